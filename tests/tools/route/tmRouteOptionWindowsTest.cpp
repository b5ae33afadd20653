// The route options as the workbook window opens them: the anti-piracy route
// (AcAntiPiracyRoute), the navigation window of status panel 3 and the (S)ECA
// window of status panel 5, on a real window with the program's tools opener.

#include "tmRouteWindowFixture.h"

#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "tools/route/mvNavigationFormula.h"
#include "tools/route/tmAntiPiracy.h"
#include "tools/route/tmAntiPiracyView.h"
#include "tools/route/tmRouteOptionWindows.h"
#include "tools/route/tmSECAControls.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tmAction.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace tmtoolstest {
namespace {

using Id = TtmWorkbookActionId;

// The option windows are not modal and free themselves when closed, so the accessors ask the form
// anew on each call instead of keeping a pointer. With no window open the cast yields null, which
// the tests check before using the result.
class RouteOptionWindowsTest : public RouteWindowTest {
 protected:
  TtmNavigationOptionForm* Navigation() const {
    return qobject_cast<TtmNavigationOptionForm*>(form->NavigationOptionWindow());
  }
  TtmSECAOptionForm* Seca() const { return qobject_cast<TtmSECAOptionForm*>(form->SECAOptionWindow()); }
  TtmrSecaOptionViewSet SecaSet() const { return vm->GetSECAOptionSet(); }
  // Puts a known state on the sheet before a window opens. The undo points are cleared last, after
  // the notifications have run, so that UndoHints() later shows just what the window under test
  // pushed.
  void SetSeca(bool AGlobal, bool ALocal, bool ASelective) {
    TtmrSecaOptionViewSet set;
    set.Init();
    set.UseGlobalSeca.SetBoolean(AGlobal);
    set.UseLocalSeca.SetBoolean(ALocal);
    set.UseSelectiveSeca.SetBoolean(ASelective);
    for (TtmrViewSet* cell : {&set.UseGlobalSeca, &set.UseLocalSeca, &set.UseSelectiveSeca}) cell->IsChanged = true;
    vm->SetSECAOptionSet(set);
    Turn();
    vm->ClearUndoPoints();
  }
  // Hides the ClickBox() of ToolsTest for the tests of this class. This one clicks at a fixed 6
  // pixels from the left, the inherited one at 8 or half the width, whichever is less.
  static void ClickBox(QAbstractButton* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton, {}, QPoint(6, AButton->height() / 2));
  }
};

// The width of the panel itself and of those after it play no part, so the shorter list gives 181
// as well. A list that ends before the panel adds nothing at all: {16, 70} with panel 3 and offset
// 5 gives 5, not 91.
TEST_F(RouteOptionWindowsTest, PanelLeftsAddTheWidthsBeforeThePanelAndTheOffset) {
  const QList<int> widths = {16, 70, 90, 150, 300, 260, 0};
  // 16 + 70 + 90 + 5 and 16 + 70 + 90 + 150 + 300 + 11.
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 3, 5), 181);
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft(widths, 5, 11), 637);
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft({16, 70, 90, 150, 300}, 3, 5), 181);
  // Beyond the panels only the offset.
  EXPECT_EQ(TtmWorkbookFormActions::StatusPanelLeft({16, 70}, 3, 5), 5);
}

// Follows the command from the click on the panel through the dialog to the sheet, the distance
// run, the panel text and the undo list.
TEST_F(RouteOptionWindowsTest, AntiPiracyOkPushesOneUndoPointSetsTheRouteAndGetsDistancesOnce) {
  EXPECT_TRUE(form->WindowActions()->Action(Id::AntiPiracyRoute)->isEnabled());
  EXPECT_EQ(vm->GetRouteOptionSet().GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
  const QString before = form->StatusPanel(4)->text();
  // Queued before the click, because the command shows its dialog modally and needs the step to be
  // waiting.
  ThenShow([](QDialog& ADialog) {
    // This local form is the dialog and hides the fixture's workbook form inside the step.
    auto* form = qobject_cast<TtmAntiPiracyForm*>(&ADialog);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->View->GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
    QRadioButton* outer250 = form->View->Button(TtmeRouteType::tmeRtOuter250);
    QTest::mouseClick(outer250, Qt::LeftButton, {}, QPoint(6, outer250->height() / 2));
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  // Status panel 4 runs the command.
  ClickPanel(4);
  EXPECT_EQ(vm->GetRouteOptionSet().GetRouteType(), TtmeRouteType::tmeRtOuter250);
  EXPECT_EQ(autoDistanceRuns, 1);
  // The runner counts a silent run in both counters, so 1 and 1 mean a single run, and a silent
  // one.
  EXPECT_EQ(distanceRuns, 1);
  // Compared with the old text first, since a panel that never changed could otherwise go
  // unnoticed if both routes had the same text.
  EXPECT_NE(form->StatusPanel(4)->text(), before);
  EXPECT_EQ(form->StatusPanel(4)->text(), tmworkbookform::AntiPiracyText(TtmeRouteType::tmeRtOuter250));
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Anti Piracy"});
}

// The choice lives in the dialog until OK: picking another route and then leaving with Escape must
// not touch the sheet, push an undo point or start a distance run.
TEST_F(RouteOptionWindowsTest, AntiPiracyEscapeChangesNothing) {
  ThenShow([](QDialog& ADialog) {
    auto* form = qobject_cast<TtmAntiPiracyForm*>(&ADialog);
    ASSERT_NE(form, nullptr);
    QRadioButton* shortest = form->View->Button(TtmeRouteType::tmeRtShortest);
    QTest::mouseClick(shortest, Qt::LeftButton, {}, QPoint(6, shortest->height() / 2));
    QTest::keyClick(shortest, Qt::Key_Escape);
  });
  form->WindowActions()->Action(Id::AntiPiracyRoute)->trigger();
  // Unlike ClickPanel(), trigger() does not run the queued calls, so they are run here before the
  // sheet is read.
  Turn();
  EXPECT_EQ(vm->GetRouteOptionSet().GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
  EXPECT_EQ(distanceRuns, 0);
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

// The window stays open beside the sheet, so no modal step is queued. Changes go both ways: the
// sheet's into the open frame at once, the frame's into the sheet on OK.
TEST_F(RouteOptionWindowsTest, TheNavigationWindowFollowsTheSheetAndItsOkGetsDistances) {
  SetNavigation(TtmeNavigationType::tmeNtRhumbLine, 100);
  // SetNavigation() leaves its undo point behind, unlike SetSeca(), so the test clears it.
  vm->ClearUndoPoints();
  ClickPanel(3);
  TtmNavigationOptionForm* window = Navigation();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->isVisible());
  EXPECT_EQ(window->parentWidget(), form.data());
  TNavigationFormulaFrame* frame = window->NavigationFormula->Frame();
  EXPECT_TRUE(frame->rbRhumbline->isChecked());
  EXPECT_TRUE(frame->edInterval->isEnabled());
  EXPECT_EQ(frame->edInterval->text(), "100");

  // The sheet changes while the window is open: the window follows.
  SetNavigation(TtmeNavigationType::tmeNtGreatCircleLine, 100);
  EXPECT_TRUE(frame->rbGreatCircle->isChecked());
  EXPECT_FALSE(frame->edInterval->isEnabled());
  vm->ClearUndoPoints();

  // Rhumb line every 40 miles, OK.
  QTest::mouseClick(frame->rbRhumbline, Qt::LeftButton, {}, QPoint(6, frame->rbRhumbline->height() / 2));
  EXPECT_TRUE(frame->edInterval->isEnabled());
  frame->edInterval->setFocus();
  frame->edInterval->selectAll();
  QTest::keyClicks(frame->edInterval, "40");
  // The raw window pointer dangles once the window has freed itself; the guarded one turns null
  // and can still be tested.
  QPointer<TtmNavigationOptionForm> gone = window;
  QTest::mouseClick(window->OKButton, Qt::LeftButton);
  Flush();
  const TtmrNavigationOptionViewSet set = vm->GetNavigationOptionSet();
  EXPECT_EQ(set.NavigationType.GetNavigationType(), TtmeNavigationType::tmeNtRhumbLine);
  EXPECT_EQ(set.VeerPointInterval.GetInteger(), 40);
  // The count covers the whole test: the two earlier changes through SetNavigation() started no
  // run, only the OK did.
  EXPECT_EQ(autoDistanceRuns, 1);
  EXPECT_FALSE(gone) << "the window frees itself";
  EXPECT_EQ(form->NavigationOptionWindow(), nullptr);
  EXPECT_EQ(form->StatusPanel(3)->text(), tmworkbookform::NavigationText(TtmeNavigationType::tmeNtRhumbLine, 40));
  // Formula and interval were both changed, yet they share one undo point.
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Navigation Fomulae"});
}

// The window is a child of the workbook window, so its position and the status bar's are in the
// same coordinates and can be compared directly.
TEST_F(RouteOptionWindowsTest, TheNavigationWindowSitsOnTheStatusBarAndASecondClickClosesIt) {
  ClickPanel(3);
  QPointer<TtmNavigationOptionForm> window = Navigation();
  ASSERT_TRUE(window);
  // Over panel 3: its left edge plus 5; its bottom on the status bar's top.
  EXPECT_EQ(window->x(), form->StatusPanel(3)->mapTo(form.data(), QPoint(0, 0)).x() + 5);
  // QRect::bottom() is the last row inside the rectangle, so one more is the first row below it,
  // where the status bar has to begin.
  EXPECT_EQ(window->geometry().bottom() + 1, form->statusBar()->y());
  // As designed; wider only where the face needs it.
  EXPECT_EQ(window->height(), TtmNavigationOptionForm::kClientSize.height());
  EXPECT_GE(window->width(), TtmNavigationOptionForm::kClientSize.width());
  EXPECT_LE(window->width(), window->NavigationFormula->width() + 4);
  tmtest::ExpectCleanRender(*window, QStringLiteral("NavigationOptionForm"));
  // Kept on the status bar when the window grows.
  form->resize(form->width() + 40, form->height() + 60);
  Turn();
  EXPECT_EQ(window->geometry().bottom() + 1, form->statusBar()->y());

  ClickPanel(3);
  // ClickPanel() has already run the deferred deletion, so the guarded pointer is null here and
  // not merely pointing at a hidden window.
  EXPECT_FALSE(window);
  EXPECT_EQ(form->NavigationOptionWindow(), nullptr);
  // Closing by the panel counts as leaving without OK: no distances are fetched and nothing can be
  // undone.
  EXPECT_EQ(distanceRuns, 0);
  EXPECT_FALSE(vm->GetIsEnableUndo());

  // Escape closes it as well, and it opens again.
  ClickPanel(3);
  window = Navigation();
  ASSERT_TRUE(window);
  QTest::keyClick(window->OKButton, Qt::Key_Escape);
  Flush();
  EXPECT_FALSE(window);
  EXPECT_EQ(form->NavigationOptionWindow(), nullptr);
}

// On a workbook window at its narrowest the (S)ECA window over panel 5 would
// reach past the right edge, its buttons cut off: it moves left as far as it
// needs, and back over its panel when the window grows.
TEST_F(RouteOptionWindowsTest, TheSecaWindowStaysWhollyInsideANarrowWorkbookWindow) {
  form->resize(800, 600);
  Turn();
  // Worked out before the window opens: the place it would take if there were room, the panel's
  // left edge plus 11.
  const int overPanel = form->StatusPanel(5)->mapTo(form.data(), QPoint(0, 0)).x() + 11;
  ClickPanel(5);
  QPointer<TtmSECAOptionForm> window = Seca();
  ASSERT_TRUE(window);
  // Guards the premise. If the window fitted over its panel at this width, the checks below would
  // not show any shift.
  ASSERT_GT(overPanel + window->width(), 800) << "panel 5 lies too far left for this case";
  // Moved just far enough for its right edge to meet the right edge of the 800 pixel wide form.
  EXPECT_EQ(window->x(), 800 - window->width());
  EXPECT_TRUE(form->rect().contains(window->geometry()));
  EXPECT_EQ(window->geometry().bottom() + 1, form->statusBar()->y());
  form->resize(1400, 700);
  Turn();
  // Compared with the position taken at 800 pixels, so this also relies on panel 5 keeping its
  // left edge when the form widens.
  EXPECT_EQ(window->x(), overPanel);
  EXPECT_EQ(window->geometry().bottom() + 1, form->statusBar()->y());
  window->close();
  Flush();
}

// Uses the window twice from the same sheet state, first left with Cancel and then with OK, so the
// second half also shows that the cancelled tick was not kept.
TEST_F(RouteOptionWindowsTest, TheSecaWindowWritesAllThreeFlagsOnOkAndNothingOnCancel) {
  SetSeca(true, false, true);
  ClickPanel(5);
  TtmSECAOptionForm* window = Seca();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->x(), form->StatusPanel(5)->mapTo(form.data(), QPoint(0, 0)).x() + 11);
  EXPECT_EQ(window->geometry().bottom() + 1, form->statusBar()->y());
  EXPECT_TRUE(window->cxcbGlobalSeca->isChecked());
  // The global box shows the stored value but cannot be changed here.
  EXPECT_FALSE(window->cxcbGlobalSeca->isEnabled());
  EXPECT_FALSE(window->cxcbLocalSeca->isChecked());
  // The selective box is hidden but still carries the stored true. OK writes all three flags, so
  // this hidden box is what keeps the value from being lost.
  EXPECT_FALSE(window->cxcbSelectiveSeca->isVisible());
  EXPECT_TRUE(window->cxcbSelectiveSeca->isChecked());
  EXPECT_EQ(window->height(), TtmSECAOptionForm::kClientSize.height());
  EXPECT_GE(window->width(), TtmSECAOptionForm::kClientSize.width());
  EXPECT_LE(window->width(), window->cxcbLocalSeca->sizeHint().width() + 16);
  tmtest::ExpectCleanRender(*window, QStringLiteral("SECAOptionForm"));

  // Cancel: nothing written.
  ClickBox(window->cxcbLocalSeca);
  EXPECT_TRUE(window->cxcbLocalSeca->isChecked());
  QTest::mouseClick(window->CancelButton, Qt::LeftButton);
  Flush();
  EXPECT_EQ(form->SECAOptionWindow(), nullptr);
  // The tick existed in the window alone; the sheet still has the false from SetSeca().
  EXPECT_FALSE(SecaSet().UseLocalSeca.GetBoolean());
  EXPECT_FALSE(vm->GetIsEnableUndo());

  // OK with the country box ticked: all three under one undo point.
  ClickPanel(5);
  window = Seca();
  ASSERT_NE(window, nullptr);
  // The new window read false from the sheet, so this one click ticks the box.
  ClickBox(window->cxcbLocalSeca);
  QTest::mouseClick(window->OKButton, Qt::LeftButton);
  Flush();
  EXPECT_EQ(form->SECAOptionWindow(), nullptr);
  const TtmrSecaOptionViewSet stored = SecaSet();
  EXPECT_TRUE(stored.UseGlobalSeca.GetBoolean());
  EXPECT_TRUE(stored.UseLocalSeca.GetBoolean());
  EXPECT_TRUE(stored.UseSelectiveSeca.GetBoolean());
  EXPECT_EQ(form->StatusPanel(5)->text(), tmworkbookform::SecaText(true, true, true));
  // A single hint for the three flags: one undo takes them all back together.
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"(S)ECA Option"});
  EXPECT_EQ(distanceRuns, 0) << "the (S)ECA options need no new request";
}

// Here the request names the workbook window as owner, not the small option window that holds the
// link.
TEST_F(RouteOptionWindowsTest, TheSecaListLinkAsksThePageOpenerForTheListAt800By700) {
  ClickPanel(5);
  TtmSECAOptionForm* window = Seca();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->lblSECAList->text(), "All (S)ECA list");
  EXPECT_EQ(window->lblSECAList->cursor().shape(), Qt::PointingHandCursor);
  QTest::mouseClick(window->lblSECAList, Qt::LeftButton);
  ASSERT_EQ(pages.Requests.size(), 1);
  EXPECT_EQ(pages.Requests[0].Kind, TtmePageKind::SECAList);
  EXPECT_EQ(pages.Requests[0].ClientSize, QSize(800, 700));
  EXPECT_EQ(pages.Requests[0].Owner, form.data());
  // The hints, with their line breaks.
  EXPECT_EQ(window->cxcbGlobalSeca->toolTip(), TtmSECABoxes::IMOHint());
  EXPECT_TRUE(window->cxcbLocalSeca->toolTip().startsWith("This area and ports are regulated as (S)ECA by each "
                                                          "country's national law.\nAll vessels"));
  // The trailing spaces belong to the hint's text, so the comparison includes them.
  EXPECT_TRUE(window->cxcbSelectiveSeca->toolTip().endsWith("not effected yet.   "));
  // Escape closes the window; its close asks the deferred low-sulphur check,
  // which finds no (S)ECA leg on an empty sheet and asks nothing.
  modal.Shown.clear();
  QTest::keyClick(window->OKButton, Qt::Key_Escape);
  // Runs the deferred check. Without it the list of shown dialogs would be empty simply because
  // nothing had run yet.
  Flush();
  EXPECT_EQ(form->SECAOptionWindow(), nullptr);
  EXPECT_TRUE(modal.Shown.isEmpty());
}

// Both windows are open at once, which also shows that opening one does not close the other.
TEST_F(RouteOptionWindowsTest, AWindowClosingWithItsWorkbookLeavesNothingBehind) {
  ClickPanel(3);
  ClickPanel(5);
  QPointer<QWidget> navigation = form->NavigationOptionWindow();
  QPointer<QWidget> seca = form->SECAOptionWindow();
  ASSERT_TRUE(navigation && seca);
  // The form pointer is guarded and becomes null here, so the delete in TearDown() does nothing
  // the second time.
  delete form.data();
  // Lets calls that were queued before the deletion run now, while the test is still watching.
  Flush();
  EXPECT_FALSE(navigation);
  EXPECT_FALSE(seca);
}

}  // namespace
}  // namespace tmtoolstest
