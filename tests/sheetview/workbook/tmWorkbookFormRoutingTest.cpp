// The window's answers to section events, with a fake main form, find-port
// dialog and tool windows over the real sheet view model.

#include "tmWorkbookFormFixture.h"

#include "model/tmSheetModel.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/workbook/tmSheetBoundKeyHandler.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/mvcxControls.h"
#include "ui/tmView.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QTest>

#include <optional>

namespace tmworkbooktest {

namespace {


int UndoCount(TtmSheetCustomViewModel* AViewModel) {
  int count = 0;
  TtmrSheetUndoItem item;
  while (AViewModel->GetIsEnableUndo() && count < 25) {
    item.Init();
    if (!AViewModel->ExecuteUndo(item)) break;
    ++count;
  }
  return count;
}

class WorkbookFormRoutingTest : public WorkbookFormTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    MakeWindow();
    ShowWindow();
    sheetUID = vm->GetSheetViewSet().ItemUID.GetItemUID();
  }
  int Asked() const { return int(modal.Shown.size()); }
  QString sheetUID;
};

}  // namespace

TEST_F(WorkbookFormRoutingTest, DeletingAPortLineWithAPendingExchangeAsksFirst) {
  mainForm.SetRDMLTarget(form, sheetUID);
  // No: the line stays, the target is kept and the views are redrawn.
  modal.ThenPress(QStringLiteral("No"));
  bool ok = true;
  form->PortRowOperation(TtmeRowOperation::Delete, 2, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Asked(), 1);
  EXPECT_FALSE(factory.Log.Calls.contains(QStringLiteral("port.DeleteItem 2")));
  EXPECT_EQ(mainForm.Target, form.data());
  factory.Log.Calls.clear();
  Turn();
  EXPECT_TRUE(factory.Log.Calls.contains(QStringLiteral("port.UpdateView")));

  // Yes: the line goes and the pending exchange is forgotten.
  modal.ThenPress(QStringLiteral("Yes"));
  form->PortRowOperation(TtmeRowOperation::Delete, 2, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Asked(), 2);
  EXPECT_TRUE(factory.Log.Calls.contains(QStringLiteral("port.DeleteItem 2")));
  EXPECT_EQ(mainForm.Target, nullptr);
  EXPECT_TRUE(mainForm.TargetUID.isEmpty());

  // Nothing pending: no question; adding and inserting never ask.
  form->PortRowOperation(TtmeRowOperation::MoveDown, 1, ok);
  form->PortRowOperation(TtmeRowOperation::Add, -1, ok);
  EXPECT_EQ(Asked(), 2);
  EXPECT_TRUE(factory.Log.Calls.contains(QStringLiteral("port.MoveDownItem 1")));
}

TEST_F(WorkbookFormRoutingTest, CargoQuantitiesAndMovesNeverAskButCargoPortsDo) {
  mainForm.SetRDMLTarget(form, sheetUID);
  TtmrCargoViewItem cargo;
  vm->GetCargoItem(0, cargo);
  cargo.Quantity.SetFloat(50000);
  cargo.Quantity.IsChanged = true;
  form->CargoChangeItem(cargo);
  bool ok = false;
  form->CargoRowOperation(TtmeRowOperation::MoveDown, 0, ok);
  form->CargoRowOperation(TtmeRowOperation::Insert, 1, ok);
  EXPECT_EQ(Asked(), 0);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.ChangeItem")), 1);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.MoveDownItem 0")), 1);

  // A changed loading port asks; No keeps the cargo as it was.
  TtmrCargoViewItem port;
  vm->GetCargoItem(0, port);
  port.LoadingPort.Data.SetInput(QStringLiteral("Tokyo"));
  port.LoadingPort.IsChanged = true;
  modal.ThenPress(QStringLiteral("No"));
  form->CargoChangeItem(port);
  // The change comes from a cell's key or commit: it is asked on the next turn.
  EXPECT_EQ(Asked(), 0);
  Turn();
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.ChangeItem")), 1);
  // Yes changes the cargo.
  modal.ThenPress(QStringLiteral("Yes"));
  form->CargoChangeItem(port);
  Turn();
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.ChangeItem")), 2);
  mainForm.SetRDMLTarget(form, sheetUID);
  // Clearing a cargo line asks as well.
  modal.ThenPress(QStringLiteral("Yes"));
  form->CargoRowOperation(TtmeRowOperation::Clear, 0, ok);
  EXPECT_EQ(Asked(), 3);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.ClearItem 0")), 1);
}

TEST_F(WorkbookFormRoutingTest, APortPickedThroughFindPortAsksWhileTheSimulatorIsOpen) {
  auto simulator = std::make_unique<CloseCountingWindow>();
  form->SetBunkerSimulatorWindow(simulator.get());
  opener.Results[TtmeWorkbookTool::FindPort] = 1;
  opener.SelectedPort.SetInput(QStringLiteral("Singapore"));
  TtmrPortViewItem line;
  vm->GetPortItem(1, line);

  modal.ThenPress(QStringLiteral("No"));
  form->PortFindPort(line);
  EXPECT_EQ(Asked(), 1);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.ChangeItem")), 0);
  EXPECT_EQ(simulator->Closes, 0);

  modal.ThenPress(QStringLiteral("Yes"));
  form->PortFindPort(line);
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.ChangeItem")), 1);
  EXPECT_EQ(simulator->Closes, 1);
  // Every dialog made was freed.
  EXPECT_EQ(opener.Log.Created.size(), 2);
  EXPECT_EQ(opener.Log.Freed, 2);

  // No simulator and nothing pending: the picked port goes in unasked; a
  // cancelled dialog changes nothing.
  form->SetBunkerSimulatorWindow(nullptr);
  form->PortFindPort(line);
  opener.Results[TtmeWorkbookTool::FindPort] = 2;
  form->PortFindPort(line);
  EXPECT_EQ(Asked(), 2);
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.ChangeItem")), 2);
}

TEST_F(WorkbookFormRoutingTest, SuezTickedDuringARefreshDoesNothingOutsideWritesOneUndoPoint) {
  ASSERT_FALSE(form->SuezBox()->isChecked());
  factory.DuringVesselUpdate = [this] { form->SuezBox()->click(); };
  vm->Refresh(false);
  Turn();
  factory.DuringVesselUpdate = nullptr;
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.SetPortDataSet")), 0);
  EXPECT_FALSE(vm->GetPortDataSet().IsPassSuez.GetBoolean());
  EXPECT_FALSE(form->SuezBox()->isChecked());
  EXPECT_FALSE(vm->GetIsEnableUndo());

  form->SuezBox()->click();
  Turn();
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.SetPortDataSet")), 1);
  EXPECT_TRUE(vm->GetPortDataSet().IsPassSuez.GetBoolean());
  EXPECT_FALSE(vm->GetPortDataSet().IsPassPanama.GetBoolean());
  EXPECT_TRUE(form->SuezBox()->isChecked());
  // One undo point, and undoing it takes the tick back alone.
  EXPECT_EQ(UndoCount(vm), 1);
  EXPECT_FALSE(vm->GetPortDataSet().IsPassSuez.GetBoolean());
}

// The user was in the port rotation, then clicked into the result grid and
// ticked Suez before the program got round to the result grid's notice (it
// was busy, and took both clicks in one go): the tick hands the keyboard back
// to the result grid, where the user was, not to the port rotation.
TEST_F(WorkbookFormRoutingTest, ATickHandsTheKeyboardBackToTheGridTheUserWentToLast) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  TtmGridView* port = form->Sections().PortRotation->View();
  TtmGridView* result = form->Sections().Result->View();
  port->SetFocus();
  Turn();
  ASSERT_EQ(form->LastFocusedGridView(), port);
  result->setFocus();
  ASSERT_TRUE(result->hasFocus() || result->isAncestorOf(QApplication::focusWidget()));
  form->SuezBox()->click();
  QWidget* keyboard = QApplication::focusWidget();
  EXPECT_TRUE(keyboard == result || result->isAncestorOf(keyboard))
      << (keyboard ? keyboard->metaObject()->className() : "no widget");
  Turn();
  EXPECT_EQ(form->LastFocusedGridView(), result);
  // A control of a section that is no grid is not a grid the user went to:
  // the port rotation's time-zone box, then a tick, and the keyboard is back
  // in the result grid.
  auto* timeZone = port->findChild<TtmcxComboBoxForTimeZone*>();
  ASSERT_NE(timeZone, nullptr);
  timeZone->setFocus();
  Turn();
  ASSERT_TRUE(timeZone->hasFocus());
  form->SuezBox()->click();
  keyboard = QApplication::focusWidget();
  EXPECT_TRUE(keyboard == result || result->isAncestorOf(keyboard))
      << (keyboard ? keyboard->metaObject()->className() : "no widget");
}

TEST_F(WorkbookFormRoutingTest, AnImpossibleSyncShowsItsReasonAndLeavesTheBoxUnticked) {
  factory.SyncAnswer = [] {
    GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElWarn, QStringLiteral("Cannot sync now."));
    return false;
  };
  ASSERT_FALSE(form->SyncBox()->isChecked());
  modal.ThenAnswer(1);
  form->SyncBox()->click();
  EXPECT_EQ(factory.Log.Count(QStringLiteral("cargo.SyncPortAndCargo")), 1);
  ASSERT_EQ(Asked(), 1);
  EXPECT_TRUE(modal.Shown.last().contains(QStringLiteral("Cannot sync now.")));
  EXPECT_FALSE(form->SyncBox()->isChecked());

  // A possible one ticks the box.
  factory.SyncAnswer = [] { return true; };
  form->SyncBox()->click();
  EXPECT_TRUE(form->SyncBox()->isChecked());
}

TEST_F(WorkbookFormRoutingTest, WithSyncOnAFocusedResultGridHidesBothPortBoxes) {
  ASSERT_TRUE(vm->LoadSample());
  ASSERT_TRUE(vm->GetIsSyncPortAndCargo());
  Turn();
  factory.Log.Calls.clear();
  form->SectionFocus(form->Sections().Result->View());
  EXPECT_EQ(factory.Log.Calls,
            (QStringList{QStringLiteral("port.HideFocusPortBox"), QStringLiteral("cargo.HideFocusPortBox")}));
  EXPECT_EQ(form->LastFocusedGridView(), form->Sections().Result->View());
  // The result-area view is remembered for Down from the port rotation.
  EXPECT_EQ(form->BoundKeyHandler()->LastResultAreaView(), form->Sections().Result->View());
  // A focused port line that links no cargo hides them too.
  TtmrPortViewItem line;
  vm->GetPortItem(0, line);
  factory.FocusPort = line;
  factory.Log.Calls.clear();
  form->SectionFocus(form->Sections().PortRotation->View());
  EXPECT_EQ(factory.Log.Count(QStringLiteral("port.HideFocusPortBox")), 1);
  EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("Show")).size(), 0);
}

// The "?" beside the sync box opens the help on synchronising cargoes and
// port rotation, the program ending as its fallback when nobody is signed on.
TEST_F(WorkbookFormRoutingTest, TheSyncHintOpensTheSyncHelpPage) {
  auto* hint = form->findChild<TmvcxLabel*>(QStringLiteral("cxiHintForSync"));
  ASSERT_NE(hint, nullptr);
  opener.Results[TtmeWorkbookTool::SyncHelpPage] = 1;
  const int freed = opener.Log.Freed;
  QTest::mouseClick(hint, Qt::LeftButton, {}, hint->rect().center());
  EXPECT_EQ(opener.Log.Created, QStringList{QString::number(int(TtmeWorkbookTool::SyncHelpPage))});
  EXPECT_EQ(opener.Log.Freed, freed + 1);
  EXPECT_EQ(opener.Log.LastArgs.Window, form.data());
  EXPECT_EQ(opener.Log.LastArgs.Workbook, form->Workbook());
  EXPECT_TRUE(bool(opener.Log.LastArgs.Fallback));
}

// Every tool window goes the window's one way of a change made outside the
// grids: its OK pushes its point (labelled with its caption) and writes. An OK
// that changed the sheet is one undo step, recalculated and counted (the mark,
// Undo); an OK that changed nothing, and a Cancel, leave the undo and redo
// history, the figures and the mark as they were. The form is always freed.
TEST_F(WorkbookFormRoutingTest, AToolsOkCountsWhatItChangedAndNothingElse) {
  // A saved workbook with a history: two hires, the second one undone.
  const auto writeHire = [this](double AHire) {
    TtmrResultViewSet set = vm->GetResultDataSet();
    set.HireDay.SetFloat(AHire);
    set.HireDay.IsChanged = true;
    vm->SetResultDataSet(set);
  };
  for (double hire : {1000.0, 2000.0}) {
    ASSERT_TRUE(vm->PushUndoPoint(QStringLiteral("Hire")));
    writeHire(hire);
  }
  TtmrSheetUndoItem item;
  ASSERT_TRUE(vm->ExecuteUndo(item));
  form->Workbook()->SetIsSaved(false);
  Turn();
  const auto hire = [this] { return vm->GetResultDataSet().HireDay.GetFloat(); };
  const auto undoAction = [this] { return form->WindowActions()->Action(TtmWorkbookActionId::Undo); };
  ASSERT_DOUBLE_EQ(hire(), 1000.0);
  ASSERT_TRUE(undoAction()->isEnabled());
  ASSERT_EQ(form->StatusPanel(1)->text(), QString());

  struct Case {
    const char* Name;
    TtmeWorkbookTool Kind;
    int Result;
    bool Pushes;                 // the window pushes its point
    std::optional<double> Hire;  // and writes this hire after it
  };
  const Case cases[] = {
      {"liner term Cancel", TtmeWorkbookTool::LinerTerm, 2, false, std::nullopt},
      {"brokerage OK, nothing changed", TtmeWorkbookTool::Brokerage, 1, true, 1000.0},
      {"freight simulator OK, nothing changed", TtmeWorkbookTool::FreightSimulator, 1, true, 1000.0},
      {"remark OK, nothing written", TtmeWorkbookTool::Remark, 1, true, std::nullopt},
      {"loading/discharging cargo OK", TtmeWorkbookTool::LoadingDischargingCargo, 1, false, std::nullopt},
      {"analyzer Close", TtmeWorkbookTool::Analysis, 11, false, std::nullopt},
      {"laytime OK, a new figure", TtmeWorkbookTool::LaytimeCalculator, 1, true, 1500.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const bool changes = c.Hire && *c.Hire != hire();
    opener.Results.clear();
    opener.Results[c.Kind] = c.Result;
    opener.OnShow = [&] {
      if (c.Pushes) vm->PushUndoPoint(QStringLiteral("Tool"));
      if (c.Hire) writeHire(*c.Hire);
    };
    const int freed = opener.Log.Freed;
    const int undo = form->Workbook()->tmSheetModel()->UndoStorageCount();
    factory.Log.Calls.clear();
    TtmrWorkbookToolArgs args;
    args.IconPosition = QPoint(7, 9);
    form->OpenTool(c.Kind, args);
    EXPECT_EQ(opener.Log.Freed, freed + 1);
    EXPECT_EQ(opener.Log.LastArgs.Workbook, form->Workbook());
    EXPECT_EQ(opener.Log.LastArgs.Window, form.data());
    EXPECT_EQ(opener.Log.LastArgs.IconPosition, QPoint(7, 9));
    Turn();
    EXPECT_EQ(form->Workbook()->tmSheetModel()->UndoStorageCount(), changes ? undo + 1 : undo);
    EXPECT_EQ(form->Workbook()->tmSheetModel()->RedoStorageCount(), changes ? 0 : 1);
    EXPECT_EQ(form->Workbook()->GetIsChanged(), changes);
    EXPECT_EQ(form->StatusPanel(1)->text(), changes ? QStringLiteral("Modified") : QString());
    EXPECT_TRUE(undoAction()->isEnabled());
    // The views follow whatever the window pushed: the figure, or the mark as it was.
    EXPECT_EQ(factory.Log.Count(QStringLiteral("result.UpdateView")) > 0, c.Pushes);
  }
  opener.OnShow = nullptr;
  // The one step undone brings the figure back.
  EXPECT_DOUBLE_EQ(hire(), 1500.0);
  ASSERT_TRUE(vm->ExecuteUndo(item));
  EXPECT_DOUBLE_EQ(hire(), 1000.0);
  EXPECT_EQ(item.UndoHint, "Tool");
  EXPECT_EQ(closeAllCalls, 0);

  // Signed out while the tool was open: freed, then the system exit runs.
  opener.Results.clear();
  opener.Results[TtmeWorkbookTool::LaytimeCalculator] = 1;
  opener.OnShow = [this] { session.SignOn = false; };
  form->OpenTool(TtmeWorkbookTool::LaytimeCalculator, {});
  Turn();
  EXPECT_EQ(closeAllCalls, 1);

  // A tool nobody provides does nothing.
  const int created = int(opener.Log.Created.size());
  form->OpenTool(TtmeWorkbookTool::OtherExpense, {});
  EXPECT_EQ(opener.Log.Created.size(), created);
}

}  // namespace tmworkbooktest
