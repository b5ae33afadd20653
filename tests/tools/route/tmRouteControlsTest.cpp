// The navigation formula control and the profit-changed notice.

#include "tmRouteWindowFixture.h"

#include "tools/route/mvNavigationFormula.h"
#include "tools/route/tmProfitChangedDialog.h"
#include "tools/route/tmSECAControls.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace tmtoolstest {
namespace {

using RouteControlsTest = ToolsTest;

// Covers both directions: clicks on the frame must reach the properties, and the setters must
// reach the frame. The interval edit is enabled exactly while rhumb line is chosen.
TEST_F(RouteControlsTest, TheFormulaStartsOnGreatCircleAndSwitchesTheIntervalWithRhumbLine) {
  TmvNavigationFormula formula;
  formula.show();
  TNavigationFormulaFrame* frame = formula.Frame();
  EXPECT_FALSE(formula.Rhumbline());
  // The property reads 0 while the edit shows 100, so the text on a new control is not yet the
  // stored interval.
  EXPECT_EQ(formula.VeerPointInterval(), 0);
  EXPECT_TRUE(frame->rbGreatCircle->isChecked());
  EXPECT_FALSE(frame->edInterval->isEnabled());
  EXPECT_EQ(frame->edInterval->text(), "100");
  EXPECT_EQ(frame->lblNote->text(), "* No turning point in case of [0] NM.");

  // The click lands 6 pixels from the left, on the round indicator. The middle of a wide radio
  // button can lie outside the part that reacts to clicks.
  QTest::mouseClick(frame->rbRhumbline, Qt::LeftButton, {}, QPoint(6, frame->rbRhumbline->height() / 2));
  EXPECT_TRUE(formula.Rhumbline());
  EXPECT_TRUE(frame->edInterval->isEnabled());
  QTest::mouseClick(frame->rbGreatCircle, Qt::LeftButton, {}, QPoint(6, frame->rbGreatCircle->height() / 2));
  EXPECT_FALSE(formula.Rhumbline());
  EXPECT_FALSE(frame->edInterval->isEnabled());

  // Setting the properties shows them.
  formula.SetRhumbline(true);
  formula.SetVeerPointInterval(250);
  EXPECT_TRUE(frame->rbRhumbline->isChecked());
  EXPECT_TRUE(frame->edInterval->isEnabled());
  EXPECT_EQ(frame->edInterval->text(), "250");
  formula.SetRhumbline(false);
  EXPECT_TRUE(frame->rbGreatCircle->isChecked());
  EXPECT_FALSE(frame->edInterval->isEnabled());
  // Going back to great circle disables the edit but keeps the 250, so the stored interval has to
  // be read together with Rhumbline().
  EXPECT_EQ(formula.VeerPointInterval(), 250);
}

// A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 2.6 goes to the nearer 3.
// The value is read straight after the keys, before the edit is left.
TEST_F(RouteControlsTest, ATypedIntervalIsRoundedHalfToEven) {
  TmvNavigationFormula formula;
  formula.show();
  // The fixture's owner window was activated first. Without this call the edit would not get the
  // keyboard focus, and the checks on leaving it would mean nothing.
  QApplication::setActiveWindow(&formula);
  formula.SetRhumbline(true);
  TmvcxCurrencyEdit* edit = formula.Frame()->edInterval;
  const struct {
    const char* Typed;
    int Stored;
  } cases[] = {{"2.5", 2}, {"3.5", 4}, {"2.6", 3}, {"0", 0}, {"999", 999}, {"12", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Typed);
    edit->setFocus();
    // Selecting the old text makes the typed keys replace it; otherwise the cases would run into
    // each other and hit the length limit.
    edit->selectAll();
    QTest::keyClicks(edit, c.Typed);
    EXPECT_EQ(formula.VeerPointInterval(), c.Stored);
  }
  // A minus is refused and no more than three characters are taken.
  edit->selectAll();
  // The minus is dropped, 1, 2 and 3 are taken, and the 4 finds the edit full, which leaves 123.
  QTest::keyClicks(edit, "-1234");
  EXPECT_EQ(edit->text(), "123");
  EXPECT_EQ(formula.VeerPointInterval(), 123);
  // Leaving the edit shows the stored whole number.
  edit->selectAll();
  QTest::keyClicks(edit, "2.5");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "2");
  // An emptied edit is no turning point, and says so once left.
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  EXPECT_EQ(formula.VeerPointInterval(), 0);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "0");
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  // Moving the focus is the second way out of the edit; it must write the 0 just as Return did
  // above.
  formula.Frame()->rbRhumbline->setFocus();
  EXPECT_FALSE(edit->hasFocus());
  EXPECT_EQ(edit->text(), "0");
  EXPECT_EQ(formula.VeerPointInterval(), 0);
}

// The same notice object is shown twice, first answered with OK and then with Escape, so it must
// be reusable after a result.
TEST_F(RouteControlsTest, TheNoticeSaysItsThreeLinesAndAnswersOkOrCancel) {
  RecordingPages pages;
  TtmProfitChangedDialog notice(owner.get(), &pages);
  // The step has to be queued before ShowModal(), which runs it and returns the result it left.
  ThenShow([&](QDialog& ADialog) {
    EXPECT_EQ(ADialog.windowTitle(), "Notice");
    EXPECT_EQ(notice.lblText1->text(), "Profit and other figures are changed.");
    EXPECT_EQ(notice.lblText2->text(), "Low sulfur bunker compulsory areas and ports(ECA) have been increasing.");
    EXPECT_EQ(notice.lblText3->text(), "So old estimation sheets data can be changed with changing ECA.");
    // As designed, wider where the face needs it for the longest line.
    EXPECT_EQ(ADialog.height(), TtmProfitChangedDialog::kClientSize.height());
    EXPECT_GE(ADialog.width(), TtmProfitChangedDialog::kClientSize.width());
    EXPECT_LE(ADialog.width(), notice.lblText2->sizeHint().width() + 72);
    const QPoint centre = ADialog.frameGeometry().center();
    // Centred over the owner, with two pixels allowed for halving odd sizes.
    EXPECT_LE((centre - owner->frameGeometry().center()).manhattanLength(), 2);
    tmtest::ExpectCleanRender(ADialog, QStringLiteral("ProfitChangedDialog"));
    // The link opens the list over the notice; the notice stays.
    QTest::mouseClick(notice.lblSECAList, Qt::LeftButton);
    EXPECT_TRUE(ADialog.isVisible());
    QTest::mouseClick(notice.OKButton, Qt::LeftButton);
  });
  EXPECT_EQ(notice.ShowModal(), mrOk);
  ASSERT_EQ(pages.Requests.size(), 1);
  EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::SECAList);
  EXPECT_EQ(pages.Requests[0].ClientSize, QSize(800, 700));
  // The page belongs to the notice itself, not to the window behind it.
  EXPECT_EQ(pages.Requests[0].Owner, &notice);

  ThenShow([&](QDialog&) { QTest::keyClick(notice.OKButton, Qt::Key_Escape); });
  EXPECT_EQ(notice.ShowModal(), mrCancel);
}

// Open() reports whether a page really opened. The first call has no opener and records nothing;
// the next two reach the fake, one refused and one accepted, which makes two requests.
TEST_F(RouteControlsTest, WithoutAPageOpenerTheLinkOpensNothing) {
  TtmSECAListLink link(nullptr, owner.get());
  EXPECT_FALSE(link.Open());
  RecordingPages pages;
  pages.Opens = false;
  link.SetPages(&pages);
  EXPECT_FALSE(link.Open()) << "the opener had no browser";
  pages.Opens = true;
  EXPECT_TRUE(link.Open());
  EXPECT_EQ(pages.Requests.size(), 2);
  EXPECT_EQ(pages.Requests[0].Owner, owner.get());
}

}  // namespace
}  // namespace tmtoolstest
