// The port charge window on a real sheet and its view model: the sizes by
// lines, the five standard lines, the canal port with its page (a fake view),
// the toll taken from the page's address, the refused page, the charges typed
// and confirmed, "Recent" with and without the remembered charges, the cell
// rules and the minus guard.

#include "tmToolsFixture.h"
#include "tmPortChargeFakes.h"

#include "tools/portcharge/PortCharge.h"
#include "tools/portcharge/tmPortChargeView.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/helpers/tmFakeLayer.h"
#include "ui/panels/mvRotateImage.h"
#include "ui/panels/tmPanels.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/tools/tmPortChargeViewModel.h"
#include "model/tools/tmCalculatorModel.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>

namespace tmtoolstest {
namespace {

using namespace tmportchargetest;
using TChargeFrame = TtmPortChargeFrame;

// "canalToll[1234.5]" and "CanalToll[1234.5]" in the maker's link form.
const QString kToll = QStringLiteral("#mls:Y2FuYWxUb2xsWzEyMzQuNV0=#");
// The toll test sends this on the maker's own page, so the different case of the command is the
// only thing that can make it fail.
const QString kWrongCase = QStringLiteral("#mls:Q2FuYWxUb2xsWzEyMzQuNV0=#");
// The same text as the start of the address CanalShell::CanalTollURL builds, up to its "&pname=".
// The canal test appends the port name to it, so the two must be changed together.
const QString kPage = QStringLiteral("https://www.mavrel.example/extension/portinfo/canalTollForApply.php?pc=TY");

// Runs the port charge window against a real sheet with four port lines, while the port table, the
// shell and the embedded page are fakes. Open queues a test's actions, shows the window modally
// for one line and returns its result; the actions have to close the window, or the call wouldn't
// come back. Loading, address changes and Escape in the page are played by calling the fake view's
// events. Results are then read from the window's grid, from the view model and, after OK, from
// the sheet.
class PortChargeTest : public ToolsTest {
 protected:
  // The fake port table is put in place by the constructor, which runs before SetUp, so the ports
  // entered there are already looked up in it.
  PortChargeTest() {
    rig.PortService.SetPTD(&ports);
    rig.Ports.SetService(&rig.PortService);
  }
  void SetUp() override {
    ToolsTest::SetUp();
    EnterPort(1, "ROTTERDAM");
    EnterPort(2, "SUEZ CANAL (RP)");
    EnterPort(3, "SANTOS");
    EnterPort(4, "ROTTERDAM");
    Turn();
  }
  void EnterPort(int ARow, const QString& AName) {
    TtmrPortViewItem row;
    // The row is read, changed and written back whole, so its other fields keep their values.
    vm->GetPortItem(ARow, row);
    row.Port.Data.Assign(ports.GetPort(AName), true);
    row.Port.IsChanged = true;
    vm->SetPortItem(ARow, row);
  }
  // Gives a copy of the sheet's row; changing it doesn't touch the sheet until it is written back
  // with SetPortItem.
  TtmrPortViewItem PortRow(int ARow) {
    TtmrPortViewItem row;
    vm->GetPortItem(ARow, row);
    return row;
  }
  // The port line's charges, confirmed: exactly these named lines.
  void SetLines(int ARow, int ACount) {
    TtmPortChargeViewModel* charges = module->PortChargeViewModel();
    // The charges belong to the active port line, so the line is chosen by its item id before
    // Activate opens them.
    vm->SetActivePortIndex(PortRow(ARow).ItemID.GetItemID());
    ASSERT_TRUE(charges->Activate());
    TtmPortChargeModel* model = charges->GetPortChargeModel();
    while (model->ItemListCount() > 0) ASSERT_TRUE(model->DeleteItemData(0));
    for (int i = 0; i < ACount; ++i) {
      ASSERT_TRUE(model->AddItemData());
      // LastItemData is changed in a local variable, so the name reaches the model only with
      // SetLastItemData below.
      TtmrItemData line = model->LastItemData();
      line.Name = QStringLiteral("Line %1").arg(i + 1);
      model->SetLastItemData(line);
    }
    // Deactivate(true) confirms the lines, so the window opened afterwards finds them on the port
    // line.
    ASSERT_TRUE(charges->Deactivate(true));
  }
  static TChargeFrame* Frame(TtmPortChargeForm& AForm) { return AForm.tmPortChargeView->Frame(); }
  // The text as the grid displays it, formatted and grouped, such as "1,000.00"; an empty string
  // means that no cost was entered.
  static QString Cell(TtmPortChargeForm& AForm, int ARow, int AColumn) {
    return Frame(AForm)->Grid()->model()->index(ARow, AColumn).data().toString();
  }
  static int Lines(TtmPortChargeForm& AForm) { return Frame(AForm)->Grid()->model()->rowCount(); }
  // A cost typed into its cell as a user does: the cell focused, the figure, Enter.
  static void EnterCost(TtmPortChargeForm& AForm, int ARow, const QString& AText) {
    // TryFocus refuses a line without a name, and then nothing is typed. The assertion leaves only
    // this helper, so the calling test goes on with its own checks.
    ASSERT_TRUE(Frame(AForm)->Controller().TryFocus(ARow, TChargeFrame::kCostColumn)) << ARow;
    Type(AText);
    Key(Qt::Key_Return);
    Turn();
  }
  // Opens the window on the port line; AActs runs once it has painted.
  int Open(TtmPortChargeForm& AForm, int ARow, const std::function<void(TChargeFrame&)>& AActs) {
    // Queued before ShowModal, which doesn't return while the window is open.
    ThenShow([&](QDialog&) {
      Turn();
      AActs(*Frame(AForm));
    });
    // The fallback only counts its calls, so a test can tell whether the shell had to run it.
    return AForm.ShowModal(module.get(), owner.get(), [this] { ++fallbacks; }, PortRow(ARow));
  }

  CanalPorts ports;
  CanalShell shell;
  FakePageViews pages;
  // How often the shell ran the fallback, which happens when a canal page is asked for without
  // being signed in.
  int fallbacks = 0;
};

// The height is 19 per line plus 185, at most 508: 3 lines give 57 + 185 = 242, while 20 lines
// would give 565 and are cut to 508.
TEST_F(PortChargeTest, TheWindowGrowsWithItsLinesUpToItsCap) {
  const struct {
    int Lines;
    QSize Size;
  } cases[] = {{3, QSize(351, 242)}, {20, QSize(351, 508)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Lines);
    // Confirmed through the view model before the window is built, so the window opens with
    // exactly this many lines.
    SetLines(3, c.Lines);
    TtmPortChargeForm form(owner.get(), &shell, &pages);
    EXPECT_EQ(Open(form, 3,
                   [&](TChargeFrame& f) {
                     EXPECT_EQ(Lines(form), c.Lines);
                     EXPECT_EQ(form.size(), c.Size);
                     // Nothing of the window lies outside it.
                     EXPECT_LE(f.CancelButton()->geometry().bottom(), c.Size.height());
                     // The total must end above the buttons in both sizes, so the grid is the part
                     // that gives way.
                     EXPECT_LE(f.TotalPanel()->geometry().bottom(), f.CancelButton()->y());
                     form.close();
                   }),
              mrCancel);
  }
  // Only ports that are canals ask for a page.
  EXPECT_EQ(pages.Made, 0);
  EXPECT_TRUE(shell.PortNames.isEmpty());
}

TEST_F(PortChargeTest, APortWithoutChargesOpensWithTheFiveStandardLinesInLumpsum) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 1,
                 [&](TChargeFrame& f) {
                   EXPECT_EQ(form.size(), QSize(351, 280));  // 19 x 5 + 185
                   EXPECT_FALSE(form.tmCanalCalcPanel->isVisible());
                   // Nothing was confirmed on this line before, so the window fills in the
                   // standard names itself and leaves the costs empty.
                   ASSERT_EQ(Lines(form), 5);
                   const QStringList names = {"Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"};
                   for (int r = 0; r < 5; ++r) {
                     EXPECT_EQ(Cell(form, r, TChargeFrame::kItemColumn), names[r]);
                     EXPECT_EQ(Cell(form, r, TChargeFrame::kCostColumn), "");
                   }
                   EXPECT_TRUE(f.LumpsumButton()->isChecked());
                   // In lump sum the grid and "Clear" are switched off, and the amount field has
                   // the focus, ready for typing.
                   EXPECT_FALSE(f.Grid()->isEnabled());
                   EXPECT_FALSE(f.ClearButton()->isEnabled());
                   EXPECT_TRUE(f.LumpsumEdit()->isEnabled());
                   EXPECT_TRUE(f.LumpsumEdit()->hasFocus());
                   EXPECT_EQ(f.PortNameLabel()->text(), "ROTTERDAM");
                   EXPECT_EQ(f.HintLabel()->text(),
                             "Choose one between detail and lumpsum.\nIn case of lumpsum, just input lumpsum amount.");
                   // Both columns in the disabled colour.
                   const QColor disabled = f.palette().color(QPalette::Button);
                   for (int c : {TChargeFrame::kItemColumn, TChargeFrame::kCostColumn}) {
                     EXPECT_EQ(f.Grid()->model()->index(0, c).data(Qt::BackgroundRole).value<QBrush>().color(), disabled);
                   }
                   tmtest::ExpectCleanRender(form, QStringLiteral("PortChargeForm"));
                   form.close();
                 }),
            mrCancel);
  EXPECT_EQ(form.windowTitle(), "Port Charge");
  // Closing with Cancel must also end the view model's activation, or the next window would meet
  // one that is still open.
  EXPECT_FALSE(module->PortChargeViewModel()->IsActivated());
}

TEST_F(PortChargeTest, ACanalPortShowsItsPageBesideTheChargesAndTheSpinnerUntilItHasLoaded) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 2,
                 [&](TChargeFrame& f) {
                   // The page panel of 770 is added to the usual width: 351 + 770 = 1121. The
                   // height fits the 17 lines exactly: 19 x 17 + 185 = 508.
                   EXPECT_EQ(form.size(), QSize(1121, 508));
                   EXPECT_TRUE(form.tmCanalCalcPanel->isVisible());
                   EXPECT_EQ(form.tmCanalCalcPanel->geometry(), QRect(351, 0, 770, 508));
                   ASSERT_EQ(Lines(form), 17);
                   EXPECT_EQ(Cell(form, 0, TChargeFrame::kItemColumn), "Canal Toll");
                   EXPECT_EQ(Cell(form, 1, TChargeFrame::kItemColumn), "Pilotage");
                   EXPECT_EQ(Cell(form, 16, TChargeFrame::kItemColumn), "");
                   EXPECT_TRUE(f.UseDetailButton()->isChecked());
                   EXPECT_TRUE(f.Grid()->isEnabled());
                   EXPECT_FALSE(f.LumpsumEdit()->isEnabled());
                   // The page of the port's table name, asked for with the sheet's vessel.
                   ASSERT_NE(pages.Last, nullptr);
                   EXPECT_EQ(shell.PortNames, QStringList{"SUEZ CANAL (RP)"});
                   // The name is percent-encoded: the spaces become %20 and the brackets %28 and
                   // %29.
                   EXPECT_EQ(pages.Last->Loaded, QStringList{kPage + "&pname=SUEZ%20CANAL%20%28RP%29"});
                   // The spinner turns over the hidden page until the page has loaded.
                   EXPECT_TRUE(form.mvRotateImage->isVisible());
                   EXPECT_TRUE(form.mvRotateImage->PropertiesForKV().Enabled());
                   EXPECT_FALSE(pages.Last->Widget()->isVisible());
                   const QPoint middle = form.mvRotateImage->geometry().center();
                   // Measured inside the panel, not the window: half of its width of 770 is about
                   // 385. One pixel of tolerance covers the integer division.
                   EXPECT_NEAR(middle.x(), 1 + 769 / 2, 1);
                   EXPECT_NEAR(middle.y(), 508 / 2, 1);
                   // The fake view never loads anything by itself, so the test reports the end of
                   // loading. This event is what swaps the spinner for the page.
                   pages.Last->OnLoadEnd(true, 200);
                   EXPECT_FALSE(form.mvRotateImage->isVisible());
                   EXPECT_TRUE(pages.Last->Widget()->isVisible());
                   // The first line's cost has the focus.
                   EXPECT_EQ(f.Grid()->currentIndex(), f.Grid()->model()->index(0, TChargeFrame::kCostColumn));
                   tmtest::ExpectCleanRender(form, QStringLiteral("PortChargeFormCanal"));
                   form.close();
                 }),
            mrCancel);
}

// The shell's ExecuteBrowserCommand accepts a link only from an https page on the maker's main
// host. Each refused address below breaks one condition, so each check is tested by itself.
TEST_F(PortChargeTest, TheTollOfThePagesAddressGoesIntoTheCanalTollLineOnlyFromTheMakersPage) {
  // German writes a comma as its decimal sign, so the point in the page's toll must be read
  // independently of the user's locale; otherwise 1234.5 would come out wrong.
  const struct {
    const char* Locale;
  } locales[] = {{"C"}, {"de_DE"}};
  for (const auto& l : locales) {
    SCOPED_TRACE(l.Locale);
    // Set before the window is built, so that its edits and its grid work with this locale from
    // the start.
    QLocale::setDefault(QLocale(QString::fromLatin1(l.Locale)));
    TtmPortChargeForm form(owner.get(), &shell, &pages);
    EXPECT_EQ(Open(form, 2,
                   [&](TChargeFrame& f) {
                     pages.Last->OnLoadEnd(true, 200);
                     // Lump sum first, so that the toll has to switch the choice back.
                     QTest::mouseClick(f.LumpsumButton(), Qt::LeftButton, {}, QPoint(8, f.LumpsumButton()->height() / 2));
                     Turn();
                     ASSERT_TRUE(f.LumpsumButton()->isChecked());
                     // Pages elsewhere, and the command in another case, change nothing.
                     pages.Last->OnAddressChange(QStringLiteral("https://evil.example/canalTollForApply.php") + kToll);
                     // The right host but http in place of https, so the scheme alone has to
                     // refuse it.
                     pages.Last->OnAddressChange(QStringLiteral("http://www.mavrel.example/canalTollForApply.php") + kToll);
                     pages.Last->OnAddressChange(kPage + kWrongCase);
                     // The events run before the check, so a toll that was taken late would still
                     // be noticed.
                     Turn();
                     EXPECT_EQ(Cell(form, 0, TChargeFrame::kCostColumn), "");
                     EXPECT_TRUE(f.LumpsumButton()->isChecked());
                     // The maker's page: the toll, the detailed charges, the total.
                     pages.Last->OnAddressChange(kPage + kToll);
                     Turn();
                     TtmrPortChargeViewItem toll;
                     module->PortChargeViewModel()->GetPortChargeItem(0, toll);
                     EXPECT_EQ(toll.Item.GetString(), "Canal Toll");
                     // The number is checked in both locales, since it doesn't depend on how the
                     // figure is written.
                     EXPECT_DOUBLE_EQ(toll.Cost.GetFloat(), 1234.5);
                     EXPECT_DOUBLE_EQ(form.tmPortChargeView->ViewSet.Total.GetFloat(), 1234.5);
                     EXPECT_TRUE(f.UseDetailButton()->isChecked());
                     // The texts below are in the form with a decimal point, so they are compared
                     // only where the locale uses one.
                     if (QLocale().decimalPoint() == QLatin1String(".")) {
                       EXPECT_EQ(Cell(form, 0, TChargeFrame::kCostColumn), "1,234.50");
                       EXPECT_EQ(f.TotalEdit()->text(), "1,234.50");
                     }
                     form.close();
                   }),
              mrCancel);
    // The default locale is global to the program, so it is put back before the next test can see
    // it.
    QLocale::setDefault(QLocale::c());
  }
}

TEST_F(PortChargeTest, EscapeInThePageCancels) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 2,
                 [&](TChargeFrame&) {
                   pages.Last->OnLoadEnd(true, 200);
                   // Nothing else closes the window here: the page has its own keyboard handling,
                   // so its Escape event must end the modal loop with Cancel.
                   pages.Last->OnEscape();
                 }),
            mrCancel);
  EXPECT_FALSE(module->PortChargeViewModel()->IsActivated());
}

// Signed out, the shell runs the fallback and gives no address, and the window must give up before
// it appears.
TEST_F(PortChargeTest, ACanalPortWhosePageNeedsASignInDoesNotOpen) {
  shell.IsSignedIn = false;
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  bool shown = false;
  // If the window opened after all, this would close it, so the test would fail and not hang.
  ThenShow([&](QDialog& ADialog) {
    shown = true;
    ADialog.close();
  });
  EXPECT_EQ(form.ShowModal(module.get(), owner.get(), [this] { ++fallbacks; }, PortRow(2)), mrAbort);
  EXPECT_FALSE(shown);
  // Neither the window nor a message may have appeared; the fallback is the only thing the user
  // gets.
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(fallbacks, 1);
  EXPECT_FALSE(module->PortChargeViewModel()->IsActivated());
  // The charges were given up without a trace: no activation stays open and the sheet has nothing
  // to undo.
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(PortChargeTest, WithoutAPageViewACanalPortOpensWithoutThePanel) {
  // No page factory at all: the port is still a canal with its 17 lines, so the height stays at
  // 508, but the width is that of an ordinary port.
  TtmPortChargeForm form(owner.get(), &shell, nullptr);
  EXPECT_EQ(Open(form, 2,
                 [&](TChargeFrame& f) {
                   EXPECT_EQ(form.size(), QSize(351, 508));
                   EXPECT_FALSE(form.tmCanalCalcPanel->isVisible());
                   // The toll is typed by hand.
                   EXPECT_EQ(Cell(form, 0, TChargeFrame::kItemColumn), "Canal Toll");
                   EnterCost(form, 0, "800");
                   EXPECT_EQ(f.TotalEdit()->text(), "800.00");
                   form.close();
                 }),
            mrCancel);
  // Without a view to show it in, the address of the toll page isn't even asked for.
  EXPECT_TRUE(shell.PortNames.isEmpty());
}

TEST_F(PortChargeTest, ChargesTypedAndConfirmedReachThePortLineWithOneUndoPoint) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 1,
                 [&](TChargeFrame& f) {
                   // A port without charges opens in lump sum with the grid disabled, so the
                   // detailed charges have to be chosen before a cost can be typed.
                   QTest::mouseClick(f.UseDetailButton(), Qt::LeftButton, {}, QPoint(8, f.UseDetailButton()->height() / 2));
                   Turn();
                   EXPECT_TRUE(f.Grid()->isEnabled());
                   EXPECT_TRUE(f.ClearButton()->isEnabled());
                   EXPECT_EQ(f.Grid()->model()->index(0, TChargeFrame::kItemColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                             QColor(254, 254, 203));
                   EnterCost(form, 0, "1000");
                   // Enter moved on to the next cost.
                   EXPECT_EQ(f.Grid()->currentIndex(), f.Grid()->model()->index(1, TChargeFrame::kCostColumn));
                   Type("2500");
                   Key(Qt::Key_Return);
                   Turn();
                   EXPECT_EQ(Cell(form, 0, TChargeFrame::kCostColumn), "1,000.00");
                   EXPECT_EQ(Cell(form, 1, TChargeFrame::kCostColumn), "2,500.00");
                   // 1,000 + 2,500
                   EXPECT_EQ(f.TotalEdit()->text(), "3,500.00");
                   // Enter in the last line's editor: OK has the focus.
                   EnterCost(form, 4, "0");
                   EXPECT_TRUE(f.OKButton()->hasFocus());
                   QTest::mouseClick(f.OKButton(), Qt::LeftButton);
                 }),
            mrOk);
  vm->Refresh(true);
  Turn();
  // The sheet is refreshed first; its port line then shows the sum of the two costs.
  EXPECT_EQ(PortRow(1).PortCharge.GetFloatText(2), "3,500.00");
  EXPECT_FALSE(module->PortChargeViewModel()->IsActivated());

  // Opened again: the charges are remembered, so "Recent" is not covered.
  TtmPortChargeForm again(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(again, 1,
                 [&](TChargeFrame& f) {
                   // Confirming on OK is what makes the port count as remembered; compare the port
                   // that was never confirmed, where this is false.
                   EXPECT_TRUE(again.tmPortChargeView->ViewSet.IsExistRecentData);
                   EXPECT_FALSE(f.Overlay()->Layer()->IsShown());
                   EXPECT_TRUE(f.UseDetailButton()->isChecked());
                   again.close();
                 }),
            mrCancel);

  // The same port on another line takes them with "Recent".
  TtmPortChargeForm other(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(other, 4,
                 [&](TChargeFrame& f) {
                   EXPECT_EQ(Cell(other, 0, TChargeFrame::kCostColumn), "");
                   QTest::mouseClick(f.RecentButton(), Qt::LeftButton);
                   Turn();
                   EXPECT_EQ(Cell(other, 0, TChargeFrame::kCostColumn), "1,000.00");
                   EXPECT_EQ(Cell(other, 1, TChargeFrame::kCostColumn), "2,500.00");
                   EXPECT_TRUE(f.UseDetailButton()->isChecked());
                   // "Clear" sets every cost to 0 and keeps the names.
                   QTest::mouseClick(f.ClearButton(), Qt::LeftButton);
                   Turn();
                   EXPECT_EQ(Cell(other, 0, TChargeFrame::kItemColumn), "Pilotage");
                   // A cleared cost is a real 0 and shows as "0.00", unlike the empty text of a
                   // cost that was never entered.
                   EXPECT_EQ(Cell(other, 0, TChargeFrame::kCostColumn), "0.00");
                   EXPECT_EQ(f.TotalEdit()->text(), "0.00");
                   other.close();
                 }),
            mrCancel);
  // One undo point, of the OK; the windows closed with Cancel pushed none.
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Port Charge"});
}

TEST_F(PortChargeTest, APortNeverConfirmedCoversRecentAndItsClickDoesNothing) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 3,
                 [&](TChargeFrame& f) {
                   EXPECT_FALSE(form.tmPortChargeView->ViewSet.IsExistRecentData);
                   ASSERT_TRUE(f.Overlay()->Layer()->IsShown());
                   QWidget* cover = f.Overlay()->Layer()->Form();
                   // The cover lies exactly over the button, so no edge of it stays free to be
                   // clicked.
                   EXPECT_EQ(cover->geometry(), f.RecentButton()->geometry());
                   // A user's click lands on the cover, and nothing changes.
                   QWidget* under = f.childAt(f.RecentButton()->geometry().center());
                   ASSERT_NE(under, nullptr);
                   EXPECT_TRUE(under == cover || cover->isAncestorOf(under));
                   QTest::mouseClick(under, Qt::LeftButton);
                   // Even the button itself does nothing while nothing is remembered.
                   QTest::mouseClick(f.RecentButton(), Qt::LeftButton);
                   Turn();
                   // Still the five standard lines in lump sum, so neither click brought in
                   // charges or switched the choice.
                   EXPECT_EQ(Lines(form), 5);
                   EXPECT_TRUE(f.LumpsumButton()->isChecked());
                   // One entry is the window itself; a message box opened by either click would be
                   // a second one.
                   EXPECT_TRUE(modal.Shown.size() == 1) << modal.Shown.join('|').toStdString();
                   form.close();
                 }),
            mrCancel);
}

TEST_F(PortChargeTest, AMinusPutsTheCostBackAndAnUnnamedLineTakesNoFocus) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  EXPECT_EQ(Open(form, 2,
                 [&](TChargeFrame& f) {
                   pages.Last->OnLoadEnd(true, 200);
                   // A stored cost is needed first, so that there is a figure for the minus to
                   // bring back.
                   EnterCost(form, 1, "700");
                   EXPECT_EQ(Cell(form, 1, TChargeFrame::kCostColumn), "700.00");
                   // A minus typed into the cost: the stored figure comes back.
                   ASSERT_TRUE(f.Controller().TryFocus(1, TChargeFrame::kCostColumn));
                   Type("-");
                   Turn();
                   ASSERT_NE(f.Grid()->Editor(), nullptr);
                   EXPECT_DOUBLE_EQ(f.Grid()->Editor()->property("text").toString().remove(',').toDouble(), 700);
                   Key(Qt::Key_Return);
                   Turn();
                   EXPECT_EQ(Cell(form, 1, TChargeFrame::kCostColumn), "700.00");
                   TtmrPortChargeViewItem line;
                   module->PortChargeViewModel()->GetPortChargeItem(1, line);
                   // The stored cost is checked as well as the text, so the minus may not have
                   // reached the view model either.
                   EXPECT_DOUBLE_EQ(line.Cost.GetFloat(), 700);
                   // The lines without a name (6 to 16) and every Item cell refuse the focus.
                   EXPECT_FALSE(f.Controller().TryFocus(10, TChargeFrame::kCostColumn));
                   EXPECT_FALSE(f.Controller().TryFocus(1, TChargeFrame::kItemColumn));
                   // A click on such a cost leaves the focus where it was.
                   const QModelIndex before = f.Grid()->currentIndex();
                   const QRect cell = f.Grid()->visualRect(f.Grid()->model()->index(10, TChargeFrame::kCostColumn));
                   if (cell.isValid()) {
                     QTest::mouseClick(f.Grid()->viewport(), Qt::LeftButton, {}, cell.center());
                     Turn();
                     // The click must not make the unnamed line current, which the keyboard route
                     // through TryFocus has already been refused.
                     EXPECT_NE(f.Grid()->currentIndex().row(), 10);
                   }
                   // The cost of an unnamed line has the same tint as the name cells, while a cost
                   // that can be typed has the normal base colour, so the colour shows where
                   // typing is possible.
                   EXPECT_EQ(f.Grid()->model()->index(10, TChargeFrame::kCostColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                             QColor(254, 254, 203));
                   EXPECT_EQ(f.Grid()->model()->index(1, TChargeFrame::kCostColumn).data(Qt::BackgroundRole).value<QBrush>().color(),
                             f.palette().color(QPalette::Base));
                   (void)before;
                   form.close();
                 }),
            mrCancel);
}

TEST_F(PortChargeTest, ARefusedActivationOpensNothing) {
  TtmPortChargeForm form(owner.get(), &shell, &pages);
  TtmrPortViewItem gone = PortRow(1);
  // A copy of a valid row with only its item id changed, so the id is the one thing that can make
  // the activation fail.
  gone.ItemID.SetItemID(99);
  bool shown = false;
  ThenShow([&](QDialog& ADialog) {
    shown = true;
    ADialog.close();
  });
  // Called directly and not through Open, whose actions expect a window that has painted.
  EXPECT_EQ(form.ShowModal(module.get(), owner.get(), [this] { ++fallbacks; }, gone), mrAbort);
  EXPECT_FALSE(shown);
  EXPECT_TRUE(modal.Shown.isEmpty());
  // Unlike the missing sign-in, this refusal comes before the shell is involved, and the port
  // isn't a canal anyway, so the fallback isn't run.
  EXPECT_EQ(fallbacks, 0);
  // The refusal is reported by mrAbort alone and leaves no error behind for later code to pick up.
  EXPECT_FALSE(GlobalError.IsError());
}

}  // namespace
}  // namespace tmtoolstest
