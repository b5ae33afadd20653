// The find-port dialog's right pane and placement: the port page is asked for
// once, 500 ms after the last move of the list, at its address; its status
// shows it or the error panels; the page's mouse link takes the focus; without
// page views nothing is asked. The dialog centres over its base, the program's
// wrapper hands the dialog its table and communicator and the workbook window
// its port, and each state of the pane renders cleanly.

#include "tmFindPortFixture.h"

#include "online/ptd/tmPTD.h"
#include "tools/findport/tmFindPortAndInfo.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace tmtoolstest {
namespace {

const QString kAandB =
    kPortPage + QStringLiteral("?pc=TY&build=3.2.1.8&userid=u1&sid=&alter=false&pname=A%20%26%20B&portID=6");

using FindPortPageTest = FindPortTest;

TEST_F(FindPortPageTest, ThePageOfTheLastSelectedPortIsAskedForOnceAfterTheDelay) {
  ThenFind([this](TFindPortAndInfoForm& F) {
    ASSERT_NE(F.PageView(), nullptr);
    tmtest::FakePageView& view = *pages.Views.last();
    EXPECT_FALSE(view.Widget()->isVisible());
    EXPECT_FALSE(F.panLoadingWeb->isVisible());
    EXPECT_FALSE(F.gbTitle2->isVisible());
    SearchName(F, QStringLiteral("A &"));
    EXPECT_EQ(Names(F), QStringList{"A & B"});
    // Rows without a selection ask for nothing.
    F.ShowWebDelayTimerTimer();
    EXPECT_TRUE(view.Loads.isEmpty());
    Key(Qt::Key_Down);
    EXPECT_EQ(SelectedName(F), QStringLiteral("A & B"));
    // Meanwhile the loading panel with its running bar.
    EXPECT_TRUE(F.panLoadingWeb->isVisible());
    EXPECT_FALSE(F.panBodyRightEmpty->isVisible());
    EXPECT_EQ(F.pbLoadingWeb->maximum(), 0);
    EXPECT_TRUE(F.ShowWebDelayTimer->isActive());
    EXPECT_EQ(F.ShowWebDelayTimer->interval(), 500);
    F.ShowWebDelayTimerTimer();
    EXPECT_FALSE(F.ShowWebDelayTimer->isActive());
    EXPECT_EQ(view.Loads, QStringList{kAandB});

    // Two moves before the timer fires: only the last port's page.
    F.edtPortName->clear();
    SearchName(F, QStringLiteral("bus"));
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    F.ShowWebDelayTimerTimer();
    ASSERT_EQ(view.Loads.size(), 2);
    EXPECT_TRUE(view.Loads.last().endsWith(QStringLiteral("&pname=BUSHEHR&portID=4"))) << view.Loads.last().toStdString();
    EXPECT_EQ(pages.Made, 1);
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(finder.ShowModal(owner.get()), 0);
}

TEST_F(FindPortPageTest, TheStatusShowsThePageOrTheErrorAndThePortCanStillBeChosen) {
  ThenFind([this](TFindPortAndInfoForm& F) {
    tmtest::FakePageView& view = *pages.Views.last();
    SearchName(F, QStringLiteral("bus"));
    Key(Qt::Key_Down);
    F.ShowWebDelayTimerTimer();
    ASSERT_EQ(view.Loads.size(), 1);
    // A frame other than the main one only takes the panels away.
    view.FinishFrame(200);
    EXPECT_FALSE(F.panLoadingWeb->isVisible());
    EXPECT_FALSE(view.Widget()->isVisible());
    // 200: the page fills the pane and the list has the focus back.
    view.Finish(200);
    EXPECT_TRUE(view.Widget()->isVisible());
    EXPECT_EQ(view.Widget()->geometry(), F.panBodyRight->rect());
    EXPECT_FALSE(F.gbTitle2->isVisible());
    EXPECT_TRUE(F.lvPorts->hasFocus());
    EXPECT_EQ(SelectedName(F), QStringLiteral("BUSAN"));
    // A click into the page: the page's link gives it the focus.
    view.ChangeAddress(kPortPage + QStringLiteral("?pc=TY#mls:TW91c2VEb3duW10=#"));
    EXPECT_EQ(view.FocusTaken, 1);
    view.ChangeAddress(kPortPage + QStringLiteral("#mls:Q2xpY2tbXQ==#"));
    EXPECT_EQ(view.FocusTaken, 1);
    tmtest::ExpectCleanRender(F, QStringLiteral("FindPortWithPage"));

    // Another port whose page does not come: the error panels.
    ClickRow(F, 1);
    EXPECT_TRUE(F.panLoadingWeb->isVisible());
    EXPECT_FALSE(view.Widget()->isVisible());
    F.ShowWebDelayTimerTimer();
    view.Finish(404);
    EXPECT_FALSE(view.Widget()->isVisible());
    EXPECT_TRUE(F.gbTitle1->isVisible());
    EXPECT_TRUE(F.gbTitle2->isVisible());
    EXPECT_EQ(F.gbTitle2->text(), QStringLiteral("Can not connect to Server"));
    tmtest::ExpectCleanRender(F, QStringLiteral("FindPortCannotConnect"));
    ASSERT_TRUE(F.btnOk->isEnabled());
    QTest::mouseClick(F.btnOk, Qt::LeftButton);
  });
  EXPECT_EQ(finder.ShowModal(owner.get()), 1);
  EXPECT_EQ(ChosenName(), QStringLiteral("BUSHEHR"));
}

TEST_F(FindPortPageTest, WithoutPageViewsNothingIsAskedAndChoosingWorks) {
  for (const bool factory : {false, true}) {
    SCOPED_TRACE(factory ? "a factory that makes no view" : "no factory");
    pages.MakesViews = false;
    finder.SetPageViews(factory ? &pages : nullptr);
    ThenFind([](TFindPortAndInfoForm& F) {
      EXPECT_EQ(F.PageView(), nullptr);
      SearchName(F, QStringLiteral("ulsan"));
      Key(Qt::Key_Down);
      F.ShowWebDelayTimerTimer();
      Key(Qt::Key_Return);
    });
    EXPECT_EQ(finder.ShowModal(owner.get()), 1);
    EXPECT_EQ(ChosenName(), QStringLiteral("ULSAN"));
    EXPECT_TRUE(pages.Loads.isEmpty());
  }
}

TEST_F(FindPortPageTest, TheDialogStandsCentredOverItsBaseAndRendersEachPanel) {
  QWidget base;
  base.setGeometry(100, 50, 1125, 780);
  base.show();
  ThenFind([](TFindPortAndInfoForm& F) {
    EXPECT_EQ(F.frameGeometry().topLeft(), QPoint(174, 186));
    // The placeholder, then rows with the loading panel.
    EXPECT_TRUE(F.panBodyRightEmpty->isVisible());
    EXPECT_TRUE(F.lblEmpty->text().startsWith(QStringLiteral("Please search a port")));
    tmtest::ExpectCleanRender(F, QStringLiteral("FindPortPlaceholder"));
    F.edtPortName->setFocus();
    Type(QStringLiteral("bu"));
    EXPECT_TRUE(Names(F).isEmpty());
    Key(Qt::Key_Return);
    F.FindTimerTimer();
    Key(Qt::Key_Down);
    EXPECT_TRUE(F.panLoadingWeb->isVisible());
    tmtest::ExpectCleanRender(F, QStringLiteral("FindPortLoading"));
    // A press on the body starts a move of the window (which the offscreen
    // platform cannot make) and leaves the dialog as it was.
    QTest::mousePress(F.panBodyRight, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(F.panBodyRight, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(F.isVisible());
    EXPECT_EQ(Names(F), (QStringList{"BU TINAH", "BUSAN", "BUSHEHR"}));
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(finder.ShowModal(&base), 0);
}

TEST_F(FindPortPageTest, TheProgramsWrapperFeedsTheDialogAndHandsTheWindowThePort) {
  TtmPTD ptd;
  ptd.SetPTD(&table);
  TtmFindPortAndInfo program;
  program.SetPTD(&ptd);
  program.SetCommunication([this] { return &communicator; });
  program.SetPageViews(&pages);
  TtmFindPortTool tool(program, owner.get());
  TtmrWorkbookToolArgs args;
  args.Window = owner.get();
  ThenFind([this](TFindPortAndInfoForm& F) {
    SearchName(F, QStringLiteral("A &"));
    Key(Qt::Key_Down);
    F.ShowWebDelayTimerTimer();
    Key(Qt::Key_Return);
  });
  EXPECT_EQ(tool.ShowModal(args), 1);
  EXPECT_EQ(pages.Loads, QStringList{kAandB});
  TtmrPortViewData port;
  ASSERT_TRUE(tool.GetSelectedPort(port));
  EXPECT_EQ(port.FDataType, TtmePortViewDataType::tmePvdtPort);
  EXPECT_EQ(port.GetPortName(), QStringLiteral("A & B"));
  const int id = port.FDataValue.ID;  // a packed field: read by value
  EXPECT_EQ(id, 6);
  // Cancel hands no port, and neither does a wrapper without a table.
  ThenFind([](TFindPortAndInfoForm& F) { QTest::mouseClick(F.btnCancel, Qt::LeftButton); });
  EXPECT_EQ(tool.ShowModal(args), 0);
  EXPECT_FALSE(tool.GetSelectedPort(port));
  program.SetPTD(nullptr);
  ThenFind([](TFindPortAndInfoForm& F) {
    EXPECT_EQ(F.cbxCountry->count(), 0);
    SearchName(F, QStringLiteral("bus"));
    EXPECT_TRUE(Names(F).isEmpty());
    Key(Qt::Key_Tab);
    EXPECT_FALSE(F.btnOk->isEnabled());
    Key(Qt::Key_Escape);
  });
  EXPECT_EQ(tool.ShowModal(args), 0);
  EXPECT_FALSE(tool.GetSelectedPort(port));
}

}  // namespace
}  // namespace tmtoolstest
