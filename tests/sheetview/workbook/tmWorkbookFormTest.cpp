// The workbook window over a new workbook: title and status panels, the
// refresh after an edit, closing, placement, options, wheel, F10, the system
// exit and the render check.

#include "tmWorkbookFormFixture.h"

#include "common/runtime/tmLog.h"
#include "sheetview/cargo/tmCargoFrame.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/statistics/tmBunkerExpenseView.h"
#include "sheetview/statistics/tmOperationExpenseView.h"
#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "ui/grid/tmControlledTableView.h"
#include "sheetview/workbook/tmSheetBoundKeyHandler.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/tmPanels.h"
#include "ui/viewitems/core/tmRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QWheelEvent>

namespace tmworkbooktest {

namespace {

// visualRect() gives viewport coordinates, so the click is sent to the grid's viewport and not to
// the grid itself. AItem defaults to the first column.
void ClickCell(TtmSectionGrid* AGrid, int ARecord, int AItem = 0) {
  QTest::mouseClick(AGrid->Grid()->viewport(), Qt::LeftButton, {},
                    AGrid->Grid()->visualRect(AGrid->Model()->index(ARecord, AItem)).center());
}

// Types the way a user does: the first character goes to the grid, which must open an editor for
// it, and the rest goes to that editor. With "12500" the grid gets "1" and the editor "2500";
// Return commits. AText must not be empty, because at(0) is read. A failed ASSERT_NE leaves just
// this helper, so the calling test runs on.
void Type(TtmSectionGrid* AGrid, const QString& AText) {
  QTest::keyClick(AGrid->Grid(), AText.at(0).toLatin1());
  QWidget* editor = AGrid->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, AText.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

// The visible buttons of a box.
QStringList Buttons(QDialog& ADialog) {
  QStringList captions;
  for (QAbstractButton* button : ADialog.findChildren<QAbstractButton*>()) {
    // isHidden() looks at the button's own state. isVisible() would also be false for a button
    // whose box is not on screen, and the closing test reads the captions before it shows the box.
    if (!button->isHidden()) captions << button->text();
  }
  // Sorted, so that expected lists don't depend on the order in which the box creates its buttons.
  captions.sort();
  return captions;
}

}  // namespace

TEST_F(WorkbookFormTest, TitleAndConnectionPanelFollowTheSession) {
  MakeWindow();
  ShowWindow();
  const QString name = form->Workbook()->WorkbookName();
  EXPECT_TRUE(name.startsWith(QStringLiteral("Work")));
  EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" - Tallymar - [u1] Signed In"));
  EXPECT_TRUE(form->IsConnectionGreen());
  // The whole list is compared, so a second "created" or any other event during creation and
  // showing fails too.
  EXPECT_EQ(events, QStringList{QStringLiteral("created")});

  session.SignOn = false;
  // Setting the field tells nobody; the window learns of it through NotifyObservers(). The checks
  // follow without a Turn(), so title and panel have to be updated within this call.
  session.NotifyObservers();
  EXPECT_EQ(form->windowTitle(), name + QStringLiteral(" - Tallymar"));
  EXPECT_FALSE(form->IsConnectionGreen());
  // A new workbook shows no "Modified" and the empty-sheet panel texts.
  EXPECT_EQ(form->StatusPanel(1)->text(), QString());
  EXPECT_EQ(form->StatusPanel(5)->text(), QStringLiteral("Disable (S)ECA option"));
  EXPECT_TRUE(form->StatusPanel(4)->text().startsWith(QStringLiteral("Anti Piracy : ")));
  EXPECT_EQ(form->LoadableQuantityLabel()->text(),
            QStringLiteral("Loadable Quantity :  ( Click to calculate loadable quantity. )"));
  EXPECT_FALSE(form->ReadOnlyBanner()->isVisible());
}

// Follows one edit through two records: the log lines printed on stdout, and the calls the
// fixture's factory notes for the views. Both must show the six sections once each, in page order.
TEST_F(WorkbookFormTest, TypingTheHireRefreshesTheSixSectionsOnceInPageOrder) {
  MakeWindow();
  ShowWindow();
  form->activateWindow();
  // An ASSERT, because a widget has the keyboard focus only in the active window; without it the
  // click and the focus checks below would mean nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  auto* result = static_cast<TtmResultView*>(form->Sections().Result->View());
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  ClickCell(grid1, 0);
  Turn();  // the focus notification: the result view is the last focused grid
  ASSERT_EQ(form->LastFocusedGridView(), result);
  // Taken before the edit, to be compared at the end with the cell that the undo point stored.
  const TtmrGridCellPoint point = result->GetGridPoint();

  // Drops the calls from showing the window and clicking, so that the list holds those of the edit
  // alone.
  factory.Log.Calls.clear();
  // Logging has to go to the console, since the capture below reads what the process writes to
  // stdout.
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  TtmLog::EnableLogging(TtmeLogTypes::All(), true);
  testing::internal::CaptureStdout();
  Type(grid1, QStringLiteral("12500"));
  QCoreApplication::processEvents();  // the next turn: the view model's notification
  // Ends the capture, so it must come after processEvents(): the refresh lines are written in that
  // turn and would otherwise be missed.
  const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);

  QStringList refreshes;
  for (const QString& line : out.split(QLatin1Char('\n'))) {
    // "] Refresh " is 10 characters long, so mid(at + 10) starts at the view's name. Cutting at
    // the first space and then at the first "(" leaves the bare name for both spellings:
    // "ResultView (1)" gives "ResultView" and "PortRotataionView(1)" gives "PortRotataionView". A
    // line without the marker gives -1 and is passed over.
    const int at = line.indexOf(QStringLiteral("] Refresh "));
    // "Refresh <view> (n)"; the port rotation view writes "<view>(n)".
    if (at >= 0) refreshes << line.mid(at + 10).section(QLatin1Char(' '), 0, 0).section(QLatin1Char('('), 0, 0);
  }
  // Comparing complete lists checks order and number together: a view refreshed twice, left out or
  // out of turn fails. The captured output is printed on failure.
  EXPECT_EQ(refreshes, (QStringList{QStringLiteral("VesselParticularView"), QStringLiteral("CargoView"),
                                    QStringLiteral("PortRotataionView"), QStringLiteral("OperationExpenseView"),
                                    QStringLiteral("BunkerExpenseView"), QStringLiteral("ResultView")}))
      << out.toStdString();
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("UpdateView")),
            (QStringList{QStringLiteral("vessel.UpdateView"), QStringLiteral("cargo.UpdateView"),
                         QStringLiteral("port.UpdateView"), QStringLiteral("operation.UpdateView"),
                         QStringLiteral("bunker.UpdateView"), QStringLiteral("result.UpdateView")}));
  EXPECT_EQ(form->StatusPanel(1)->text(), QStringLiteral("Modified"));
  EXPECT_EQ(grid1->Model()->index(0, 0).data().toString(), QStringLiteral("12,500.00"));
  EXPECT_FALSE(form->IsRefreshing());

  // The undo point carries the result grid's cell.
  TtmrSheetUndoItem undo;
  undo.Init();
  // Stepping back hands out the stored point in undo, which is why Init() comes first and the cell
  // is read after the call.
  ASSERT_TRUE(vm->ExecuteUndo(undo));
  EXPECT_EQ(undo.GridCellPoint.ToString(), point.ToString());
}

// Checks movement between sections with real key events. Each key or click is followed by Turn(),
// because the window hears of a focus change in a later turn of the event loop.
TEST_F(WorkbookFormTest, KeysLeavingAGridMoveToTheNeighbourSectionOnTheRealWindow) {
  MakeWindow();
  ShowWindow();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  auto* result = static_cast<TtmResultView*>(form->Sections().Result->View());
  auto* bunker = static_cast<TtmBunkerExpenseView*>(form->Sections().BunkerExpense->View());
  TtmSectionGrid* grid = result->Frame()->Grid1();
  ClickCell(grid, 0, 0);
  Turn();
  ASSERT_EQ(form->LastFocusedGridView(), result);
  EXPECT_EQ(form->BoundKeyHandler()->LastResultAreaView(), result);
  // Shift+Tab in the result grid's first cell: record 3, last item of the
  // bunker expense view.
  QTest::keyClick(grid->Grid(), Qt::Key_Backtab, Qt::ShiftModifier);
  Turn();
  EXPECT_EQ(form->LastFocusedGridView(), bunker);
  EXPECT_EQ(bunker->GetFocusedRecordIndex(), 3);
  EXPECT_EQ(bunker->GetFocusedItemIndex(), bunker->GetColumnCount() - 1);
  // Tab at the result grid's end does nothing.
  ClickCell(grid, 1, 0);
  Turn();
  QTest::keyClick(grid->Grid(), Qt::Key_Tab);
  // Needed although nothing should happen: a focus change that arrives late would otherwise go
  // unseen by the check.
  Turn();
  EXPECT_EQ(form->LastFocusedGridView(), result);
}

TEST_F(WorkbookFormTest, TabAndShiftTabCrossBetweenTheVesselAndCargoSections) {
  MakeWindow();
  ShowWindow();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  auto* vessel = static_cast<TtmVesselParticularView*>(form->Sections().VesselParticular->View());
  TtmGridView* cargo = form->Sections().Cargo->View();
  TtmVesselDoConsView* doCons = vessel->VesselDoConsView();
  // Both ways to reach this view must lead to the same object, or the focus set below would belong
  // to a different grid from the one the section handles.
  ASSERT_EQ(form->Sections().VesselParticular->DoConsView(), doCons);
  // The last LSDO cell: record 1 (LSDO), item 4 (the last consumption).
  doCons->Grid()->Grid()->setFocus();
  // TryFocus() picks the cell, while setFocus() above gives the grid the keyboard. Tab needs both
  // to start from the last cell.
  ASSERT_TRUE(doCons->Grid()->Controller.TryFocus(1, 4));
  Turn();
  QTest::keyClick(doCons->Grid()->Grid(), Qt::Key_Tab);
  Turn();
  // Tab leaves the vessel section for the cargo grid's first row, Account.
  auto* cargoGrid = static_cast<TtmCargoView*>(cargo)->Frame()->Grid();
  // The focus is checked at each level, as these can drift apart: Qt's focus widget, the window's
  // last focused view, the view's own record and item, and the grid's current index.
  EXPECT_EQ(QApplication::focusWidget(), cargoGrid);
  EXPECT_EQ(form->LastFocusedGridView(), cargo);
  // Record and item are packed into a QPoint, so that one comparison covers both and a failure
  // prints the pair.
  EXPECT_EQ(QPoint(cargo->GetFocusedRecordIndex(), cargo->GetFocusedItemIndex()),
            QPoint(0, tmCargoColumn::Account));
  EXPECT_EQ(cargoGrid->currentIndex(), cargoGrid->model()->index(0, tmCargoColumn::Account));
  // Shift+Tab there brings it back to the last LSDO cell.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  Turn();
  EXPECT_TRUE(doCons->Grid()->Grid()->hasFocus());
  EXPECT_EQ(QPoint(doCons->GetFocusedRecordIndex(), doCons->GetFocusedItemIndex()), QPoint(1, 4));
}

// Runs a table of cases, each with a new window. Presses holds one entry for each question
// expected, so its length is also the number of boxes that must appear, and SaveAnswers feeds the
// save dialog in order.
TEST_F(WorkbookFormTest, ClosingAsksOnlyForUnsavedWorkAndOnlyYesOrNoDecide) {
  struct Case {
    const char* Name;
    bool Changed;
    bool SignOn;
    std::vector<const char*> Presses;  // "" = Esc
    std::deque<int> SaveAnswers;
    bool Closes;
    int SaveCalls;
  };
  // In the third case the first Yes leads to a save answered 2, which keeps the window open and
  // asks again. The second Yes gets 1 and the window closes: two questions, two save calls.
  const Case cases[] = {
      {"no changes", false, true, {}, {}, true, 0},
      {"signed out, No", true, false, {"No"}, {}, true, 0},
      {"Yes, save cancelled, Yes, saved", true, true, {"Yes", "Yes"}, {2, 1}, true, 2},
      {"Cancel", true, true, {"Cancel"}, {}, false, 0},
      {"Esc", true, true, {""}, {}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    events.clear();
    saveDialog.Calls.clear();
    session.SignOn = c.SignOn;
    MakeWindow();
    ShowWindow();
    // Despite its name, SetIsSaved(true) is what leaves the workbook with unsaved work:
    // GetIsChanged() is true after it, and SetIsSaved(false) further down clears that.
    if (c.Changed) form->Workbook()->SetIsSaved(true);
    saveDialog.Answers = c.SaveAnswers;
    QList<QStringList> offered;
    for (const char* press : c.Presses) {
      // The handlers are queued here and run later, inside close(). So press is captured by value,
      // while offered is captured by reference and has to live until the window has been closed.
      modal.Then([&offered, press](QDialog& ADialog) {
        offered << Buttons(ADialog);
        if (QString::fromLatin1(press).isEmpty()) {
          // Esc has no button to press, so the box is shown, gets the real key and returns
          // whatever result that left.
          ADialog.show();
          QTest::keyClick(&ADialog, Qt::Key_Escape);
          return ADialog.result();
        }
        return tmtest::ScriptedModalBackend::Press(ADialog, QString::fromLatin1(press));
      });
    }
    // modal.Shown keeps growing from case to case, so the boxes of this case are counted as a
    // difference.
    const int shownBefore = int(modal.Shown.size());
    form->close();
    // The window goes away in a later turn, so isNull() and the "closed" event are checked after
    // it.
    Turn();
    EXPECT_EQ(int(modal.Shown.size()) - shownBefore, int(c.Presses.size()));
    EXPECT_EQ(form.isNull(), c.Closes);
    EXPECT_EQ(events.contains(QStringLiteral("closed")), c.Closes);
    EXPECT_EQ(saveDialog.Calls.size(), c.SaveCalls);
    for (const QStringList& buttons : offered) {
      // Cancel is offered while signed in and missing when signed out. The case without changes
      // collects no captions, so this loop doesn't run for it.
      EXPECT_EQ(buttons, c.SignOn ? (QStringList{"Cancel", "No", "Yes"}) : (QStringList{"No", "Yes"}));
    }
    if (!c.Closes) {
      EXPECT_TRUE(form->isVisible());
      EXPECT_TRUE(form->Workbook()->GetIsChanged());
      // The window stayed open, so its change is cleared and it is closed without a question.
      // Otherwise it would still be there when the next case makes its own.
      form->Workbook()->SetIsSaved(false);
      form->close();
      Turn();
      EXPECT_TRUE(form.isNull());
    }
  }
}

TEST_F(WorkbookFormTest, PlacementIsRestoredAndSavedThroughTheRegistry) {
  MakeWindow();
  ShowWindow();
  // 1920 x 1080 primary, no stored values: a frame (title bar included) of
  // 1125 x 780 at (398, 150).
  EXPECT_EQ(form->frameGeometry(), QRect(398, 150, 1125, 780));
  form->move(300, 200);
  // move() places the frame, but resize() sets the size inside it. The position is therefore
  // exactly (300, 200), while the frame may be larger than 1000 x 700, which is why the stored
  // size is compared with the frame.
  form->resize(1000, 700);
  // What is stored is the frame, as it is restored.
  const QRect moved = form->frameGeometry();
  EXPECT_EQ(moved.topLeft(), QPoint(300, 200));
  form->close();
  Turn();
  ASSERT_TRUE(form.isNull());
  // The fallback 0 differs from the expected value, so a value that was never stored shows up as a
  // failure. The same holds for the fallback 5 below, where -1 is expected.
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("Width"), 0), moved.width());
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("Height"), 0), moved.height());
  EXPECT_EQ(TtmRegistryUtil::EnsureFloat(QStringLiteral("Left"), 0), 300.0);
  EXPECT_EQ(TtmRegistryUtil::EnsureFloat(QStringLiteral("Top"), 0), 200.0);
  MakeWindow();
  ShowWindow();
  EXPECT_EQ(form->frameGeometry(), moved);
  form->close();
  Turn();
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger(QStringLiteral("MaximizedMonitor"), 5), -1);

  // Written after the window has closed, because closing stores the placement and would overwrite
  // it. Monitor 0 exists, so the next window opens maximised.
  TtmRegistryUtil::SaveInteger(QStringLiteral("MaximizedMonitor"), 0);
  MakeWindow();
  ShowWindow();
  EXPECT_TRUE(form->isMaximized());
}

TEST_F(WorkbookFormTest, OnlyAChangedDecimalPlaceReformatsTheSixViewsOnce) {
  MakeWindow();
  ShowWindow();
  factory.Log.Calls.clear();
  TtmrOption option;
  // Starts from the current options, so each SetOptionData() below differs in just the field that
  // was changed.
  optionLink->GetOptionData(option);
  option.GeneralOption.IsShowTooltips = !option.GeneralOption.IsShowTooltips;
  optionLink->SetOptionData(option);  // decimal places unchanged (2)
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("ApplyFormats")).size(), 0);

  option.GeneralOption.DefaultDecimalPlace = 3;
  optionLink->SetOptionData(option);
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("ApplyFormats")),
            (QStringList{"vessel.ApplyFormats 3", "cargo.ApplyFormats 3", "port.ApplyFormats 3",
                         "operation.ApplyFormats 3", "bunker.ApplyFormats 3", "result.ApplyFormats 3"}));
  EXPECT_EQ(form->DecimalPlace(), 3);
  factory.Log.Calls.clear();
  // The same options again: 3 is no longer a change against what the window holds, so no view is
  // reformatted.
  optionLink->SetOptionData(option);
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("ApplyFormats")).size(), 0);
}

TEST_F(WorkbookFormTest, TheHoursOptionReactivatesTheSheetWithoutAnUndoPoint) {
  MakeWindow();
  ShowWindow();
  ASSERT_TRUE(vm->LoadSample());
  // Clears the changed state after loading, so that the last check shows the effect of the option
  // alone.
  form->Workbook()->SetIsSaved(false);
  // The sample's second port line is a leg of 5 sea days.
  TtmrPortViewItem leg;
  // Index 1 is the second line, since items count from 0. GetPortItem() fills leg at the time of
  // the call, so it has to be read again after the option changes.
  vm->GetPortItem(1, leg);
  ASSERT_DOUBLE_EQ(leg.SeaDay.Data.GetFloat(), 5.0);
  const int undoBefore = vm->GetIsEnableUndo();
  TtmrOption option;
  optionLink->GetOptionData(option);
  option.GeneralOption.DefaultTimeType = TtmeTimeType::tmeTtHOURS;
  optionLink->SetOptionData(option);
  EXPECT_TRUE(vm->GetIsActivated());
  vm->GetPortItem(1, leg);
  // 5 days x 24 = 120 hours.
  EXPECT_DOUBLE_EQ(leg.SeaDay.Data.GetFloat(), 120.0);
  EXPECT_EQ(int(vm->GetIsEnableUndo()), undoBefore);
  EXPECT_FALSE(form->Workbook()->GetIsChanged());
}

TEST_F(WorkbookFormTest, AWheelTurnOverTheBackgroundScrollsOneLine) {
  MakeWindow();
  ShowWindow();
  // Lower than the default 780, so the sheet no longer fits and the scroll bar gets a range. The
  // ASSERT below makes sure of it, since a bar without a range could not move.
  form->resize(1125, 620);
  Turn();
  QScrollBar* bar = form->ScrollBox()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(0);
  factory.Log.Calls.clear();
  QWidget* viewport = form->ScrollBox()->viewport();
  const QPointF at(viewport->width() - 3, 3);
  // 120 is one wheel notch in Qt, and a negative y turns the wheel towards the user, which scrolls
  // down. sendEvent() delivers at once, so no Turn() is needed before the checks.
  QWheelEvent down(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &down);
  // Offered to the six sections in page order, none took it: one line down.
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("ScrollChanged")).size(), 6);
  // One single step. Qt's own scroll bar handling would move by QApplication::wheelScrollLines(),
  // three by default.
  EXPECT_EQ(bar->value(), bar->singleStep());
  QWheelEvent up(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                 Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &up);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(WorkbookFormTest, F10RunsToDistanceAndEscDoesNotClose) {
  MakeWindow();
  int runs = 0;
  // Replaces the action with a counter, so the test sees that F10 reached it without opening
  // anything.
  form->ToDistanceAction = [&runs] { ++runs; };
  ShowWindow();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  QTest::keyClick(form.data(), Qt::Key_F10);
  EXPECT_EQ(runs, 1);
  QTest::keyClick(form.data(), Qt::Key_Escape);
  // Gives a posted close the chance to run, so that the window is seen to survive Esc.
  Turn();
  EXPECT_FALSE(form.isNull());
  EXPECT_TRUE(form->isVisible());
}

TEST_F(WorkbookFormTest, TheSystemExitIsDeferredAndGuardedAgainstReentry) {
  MakeWindow();
  ShowWindow();
  form->ExitBySystem();
  EXPECT_EQ(closeAllCalls, 0);  // posted, not run
  Turn();
  EXPECT_EQ(closeAllCalls, 1);
  // The running flag is set during the exit and cleared again when it has finished.
  EXPECT_TRUE(exitRunningInside);
  EXPECT_FALSE(TtmWorkbookForm::IsExitBySystemRunning());
  // An exit that runs while another one is running is swallowed.
  reenterExit = true;
  form->ExitBySystem();
  Turn();
  // One call from the first exit and one from this one. A nested exit that was let through would
  // make it 3.
  EXPECT_EQ(closeAllCalls, 2);
  EXPECT_FALSE(TtmWorkbookForm::IsExitBySystemRunning());
}

TEST_F(WorkbookFormTest, RendersAtItsDefaultSizeWithoutClippedText) {
  MakeWindow();
  ShowWindow();
  EXPECT_EQ(form->windowTitle().isEmpty(), false);
  // An ASSERT, as the pixel values below hold for the default size alone.
  ASSERT_EQ(form->frameGeometry().size(), QSize(1125, 780));
  // The cargo section fits its panel (1,116 less 10 + 10 margin = 1,096)
  // and its grid shows the new sheet's two rows: 19 + 2 x 18 = 55 pixels.
  auto* cargo = static_cast<TtmCargoView*>(form->Sections().Cargo->View());
  EXPECT_EQ(cargo->width(), 1096);
  EXPECT_EQ(cargo->Frame()->width(), 1096);
  EXPECT_EQ(cargo->Frame()->Grid()->height(), 55);
  tmsheetviewtest::ExpectCleanRender(*form, QStringLiteral("WorkbookForm"));
  // The whole sheet panel too (parts of it may be scrolled away).
  tmsheetviewtest::ExpectCleanRender(*form->SheetPanel(), QStringLiteral("WorkbookFormSheet"));
  // Operation expense, bunker expense and result side by side in their panel,
  // none under its neighbour and none past the panel's edge: together they
  // take 1,116 - 4 x 2 (gaps) = 1,108 at the most.
  QWidget* opex = form->Sections().OperationExpense->View();
  QWidget* bunker = form->Sections().BunkerExpense->View();
  QWidget* result = form->Sections().Result->View();
  EXPECT_LE(opex->width() + bunker->width() + result->width(), 1108);
  // QRect::right() is x + width - 1, the last column inside. A view at 0 with width 300 ends at
  // 299 and its neighbour may start at 300, so "less than" means that they share no column.
  EXPECT_LT(opex->geometry().right(), bunker->x());
  EXPECT_LT(bunker->geometry().right(), result->x());
  EXPECT_LE(result->geometry().right(), result->parentWidget()->width() - 1);
}

TEST_F(WorkbookFormTest, NavigationPanelNamesTheSheetsFormula) {
  // A new sheet takes the options' navigation formula; the panel names it.
  TtmrOption option = options.Data();
  option.NavigationOption.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  option.NavigationOption.VeerPointInterval = 100;
  // Set before MakeWindow(), because the sheet takes its formula when it is created. The interval
  // of 100 must not appear in the panel for a great circle.
  options.SetData(option);
  MakeWindow();
  ShowWindow();
  EXPECT_EQ(form->StatusPanel(3)->text(), QStringLiteral("Great Circle Line"));

  // Rhumb lines with a veer-point interval name the interval too.
  TtmrNavigationOptionViewSet set;
  set.Init();
  set.NavigationType.SetNavigationType(TtmeNavigationType::tmeNtRhumbLine);
  // Init() comes first and then two fields are marked as changed, so the set carries the formula
  // and the interval and nothing else.
  set.NavigationType.IsChanged = true;
  set.VeerPointInterval.SetInteger(60);
  set.VeerPointInterval.IsChanged = true;
  form->SheetViewModel()->SetNavigationOptionSet(set);
  Turn();
  EXPECT_EQ(form->StatusPanel(3)->text(), QStringLiteral("Rhumbline (Interval: 60)"));
}

}  // namespace tmworkbooktest
