// The workbook window's answers to the events of its section views: cell
// editing is committed first, port changes that would close an open bunker
// simulator or drop a pending To Distance exchange are confirmed, the change
// goes to the section's presenter, tool windows open in one fixed pattern,
// the focused grid is tracked and the cargo/port focus boxes, the sync box
// and the canal boxes are driven.

#include "sheetview/workbook/tmWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "model/tmSheetModel.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmSheetBoundKeyHandler.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"
#include "ui/tmView.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCheckBox>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <memory>

namespace {

const QString kWorkbookFormRoutingSource = QStringLiteral("TtmWorkbookForm");

}  // namespace

void TtmWorkbookForm::Refocus(const TtmUserInput::TStamp& AFrom) {
  TtmGridView* view = FKeyboardGridView ? FKeyboardGridView.data() : FLastFocusedGridView;
  if (view && TtmUserInput::Instance().MayMove(AFrom)) view->SetFocus();
}

void TtmWorkbookForm::RefocusOrExit() {
  Refocus();
  if (!IsSignOn()) ExitBySystem();
}

void TtmWorkbookForm::SectionBoundKey(TtmGridView* AView, int& Key, int AItemIndex, int ARecordIndex,
                                      Qt::KeyboardModifiers Shift) {
  FBoundKeyHandler->HandleBoundKey(AView, Key, AItemIndex, ARecordIndex, Shift);
}

void TtmWorkbookForm::SectionFocus(TtmGridView* ASender) {
  if (!isVisible() || !ASender) return;
  FLastFocusedGridView = ASender;
  TtmLog::Debug(QStringLiteral("FocusedGridView: %1").arg(QString::fromLatin1(ASender->metaObject()->className())),
                kWorkbookFormRoutingSource);
  FBoundKeyHandler->SetFocusedView(ASender);
  TtmSheetViewModel* vm = SheetViewModel();
  if (!vm || !vm->GetIsSyncPortAndCargo()) return;

  bool shown = false;
  if (ASender == FSections.PortRotation->View()) {
    TtmrPortViewItem port;
    int cargoIndex = -1;
    if (FSections.PortRotation->GetFocusPortItem(port) && vm->GetSyncCargoItemIndex(port, cargoIndex) &&
        cargoIndex >= 0) {
      if (port.PortType.GetPortType() == TtmePortType::tmePtLoading) {
        FSections.Cargo->ShowLoadingPortBox(cargoIndex);
      } else {
        FSections.Cargo->ShowDischargingPortBox(cargoIndex);
      }
      FSections.PortRotation->ShowFocusPortBox(port.ItemID.GetItemID());
      shown = true;
    }
  } else if (ASender == FSections.Cargo->View()) {
    TtmrCargoViewItem cargo;
    int portIndex = -1;
    if (FSections.Cargo->GetFocusLoadingPortItem(cargo)) {
      if (vm->GetSyncLoadingPortItemIndex(cargo, portIndex) && portIndex >= 0) {
        FSections.Cargo->ShowLoadingPortBox(cargo.ItemID.GetItemID());
        FSections.PortRotation->ShowFocusPortBox(portIndex);
        shown = true;
      }
    } else if (FSections.Cargo->GetFocusDischargingPortItem(cargo)) {
      if (vm->GetSyncDischargingPortItemIndex(cargo, portIndex) && portIndex >= 0) {
        FSections.Cargo->ShowDischargingPortBox(cargo.ItemID.GetItemID());
        FSections.PortRotation->ShowFocusPortBox(portIndex);
        shown = true;
      }
    }
  }
  if (!shown) HideFocusPortBoxes();
}

bool TtmWorkbookForm::IsPortChangeAsked() const {
  TtmSheetViewModel* vm = SheetViewModel();
  const QString sheetUID = vm ? vm->GetSheetViewSet().ItemUID.GetItemUID() : QString();
  return IsBunkerSimulatorOpen() || (FLinks.MainForm && FLinks.MainForm->IsRDMLTarget(this, sheetUID));
}

bool TtmWorkbookForm::ConfirmPortChange() {
  TtmSheetViewModel* vm = SheetViewModel();
  const bool simulator = IsBunkerSimulatorOpen();
  const QString sheetUID = vm ? vm->GetSheetViewSet().ItemUID.GetItemUID() : QString();
  const bool target = FLinks.MainForm && FLinks.MainForm->IsRDMLTarget(this, sheetUID);
  if (!simulator && !target) return true;
  const QPointer<TtmWorkbookForm> self(this);
  const bool yes = TtmPopup::AskChangePort(simulator, target);
  // The box ran a loop of its own: everything is looked up again.
  if (!self) return false;
  vm = SheetViewModel();
  if (yes) {
    if (simulator && FBunkerSimulatorWindow) FBunkerSimulatorWindow->close();
    if (target && FLinks.MainForm) FLinks.MainForm->SetRDMLTarget(nullptr, QString());
    return true;
  }
  // The views show the unchanged values again.
  if (vm) vm->Refresh(false);
  return false;
}

void TtmWorkbookForm::AfterEdit(const std::function<void()>& AStep) {
  // Run on the next turn, on the sheet that was active, in a window still there.
  const QString sheetUID = ActiveSheetUID();
  QTimer::singleShot(0, this, [this, sheetUID, AStep] {
    if (ActiveSheetUID() == sheetUID) AStep();
  });
}

void TtmWorkbookForm::CargoRowOperation(TtmeRowOperation AOperation, int ARecordIndex, bool& IsSuccess) {
  FlushSheetEvent(false, false, true);
  ItmCargoSection* cargo = FSections.Cargo.get();
  switch (AOperation) {
    case TtmeRowOperation::Add: cargo->AddItem(IsSuccess); break;
    case TtmeRowOperation::Insert: cargo->InsertItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::MoveUp: cargo->MoveUpItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::MoveDown: cargo->MoveDownItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::Clear:
    case TtmeRowOperation::Delete:
    case TtmeRowOperation::ClearAll:
      IsSuccess = ConfirmPortChange();
      if (!IsSuccess) return;
      if (AOperation == TtmeRowOperation::Clear) cargo->ClearItem(ARecordIndex, IsSuccess);
      if (AOperation == TtmeRowOperation::Delete) cargo->DeleteItem(ARecordIndex, IsSuccess);
      if (AOperation == TtmeRowOperation::ClearAll) cargo->ClearItems(IsSuccess);
      break;
  }
}

void TtmWorkbookForm::PortRowOperation(TtmeRowOperation AOperation, int ARecordIndex, bool& IsSuccess) {
  FlushSheetEvent(false, false, true);
  ItmPortSection* port = FSections.PortRotation.get();
  if (AOperation == TtmeRowOperation::Add) {
    port->AddItem(IsSuccess);
    return;
  }
  if (AOperation == TtmeRowOperation::Insert) {
    port->InsertItem(ARecordIndex, IsSuccess);
    return;
  }
  IsSuccess = ConfirmPortChange();
  if (!IsSuccess) return;
  switch (AOperation) {
    case TtmeRowOperation::Clear: port->ClearItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::Delete: port->DeleteItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::MoveUp: port->MoveUpItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::MoveDown: port->MoveDownItem(ARecordIndex, IsSuccess); break;
    case TtmeRowOperation::ClearAll: port->ClearItems(IsSuccess); break;
    default: break;
  }
}

// A changed port that needs the question comes from a cell's key or commit:
// the question, and with it the change, wait until that is over.
void TtmWorkbookForm::CargoChangeItem(const TtmrCargoViewItem& AItem) {
  const bool portChanged = AItem.LoadingPort.IsChanged || AItem.DischargingPort.IsChanged;
  if (!portChanged || !IsPortChangeAsked()) {
    FSections.Cargo->ChangeItem(AItem);
    return;
  }
  AfterEdit([this, AItem] {
    if (!ConfirmPortChange()) return;
    GlobalError.Clear();
    FSections.Cargo->ChangeItem(AItem);
    ShowError();
  });
}

void TtmWorkbookForm::PortChangeItem(const TtmrPortViewItem& AItem) {
  const auto change = [this](const TtmrPortViewItem& AChanged) {
    FSections.PortRotation->ChangeItem(AChanged);
    if (GlobalError.IsError()) {
      TtmPopup::MsgErrorLater(GlobalError);
      if (SheetViewModel()) SheetViewModel()->Refresh(false);
    }
  };
  if (!AItem.Port.IsChanged || !IsPortChangeAsked()) {
    change(AItem);
    return;
  }
  AfterEdit([this, AItem, change] {
    if (!ConfirmPortChange()) return;
    GlobalError.Clear();
    change(AItem);
  });
}

void TtmWorkbookForm::CargoFindPort(const TtmrCargoViewItem& AItem, bool ALoadingPort) {
  FlushSheetEvent(false, false, true);
  const auto after = qScopeGuard([this] { RefocusOrExit(); });
  if (!FLinks.ToolOpener) return;
  std::unique_ptr<ItmWorkbookToolWindow> dialog = FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::FindPort, this);
  if (!dialog) return;
  TtmrWorkbookToolArgs args;
  args.Workbook = FWorkbook.get();
  args.Window = this;
  TtmrPortViewData port;
  if (dialog->ShowModal(args) != mrOk || !dialog->GetSelectedPort(port)) return;
  // A picked port changes the rotation as a typed one does: confirmed too.
  if (!ConfirmPortChange()) return;
  TtmrCargoViewItem item = AItem;
  TtmrPortViewSet& cell = ALoadingPort ? item.LoadingPort : item.DischargingPort;
  cell.Data = port;
  cell.IsChanged = true;
  FSections.Cargo->ChangeItem(item);
}

void TtmWorkbookForm::PortFindPort(const TtmrPortViewItem& AItem) {
  FlushSheetEvent(false, false, true);
  const auto after = qScopeGuard([this] { Refocus(); });
  if (!FLinks.ToolOpener) return;
  std::unique_ptr<ItmWorkbookToolWindow> dialog = FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::FindPort, this);
  if (!dialog) return;
  TtmrWorkbookToolArgs args;
  args.Workbook = FWorkbook.get();
  args.Window = this;
  TtmrPortViewData port;
  if (dialog->ShowModal(args) != mrOk || !dialog->GetSelectedPort(port)) return;
  if (!ConfirmPortChange()) return;
  TtmrPortViewItem item = AItem;
  item.Port.Data = port;
  item.Port.IsChanged = true;
  FSections.PortRotation->ChangeItem(item);
}

void TtmWorkbookForm::ShowPortInfo(const TtmrPortViewSet& APortCell) {
  if (APortCell.Data.FDataType != TtmePortViewDataType::tmePvdtPort || !FLinks.ToolOpener) return;
  std::unique_ptr<ItmWorkbookToolWindow> page = FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::PortInfoPage, this);
  if (!page) return;
  TtmrWorkbookToolArgs args;
  args.Workbook = FWorkbook.get();
  args.Window = this;
  args.PortName = APortCell.Data.GetPortName();
  args.Width = 700;
  args.Height = 500;
  args.Fallback = [this] { ExitBySystem(); };
  page->ShowModal(args);
}

void TtmWorkbookForm::CargoDischargingPortCanChange(int ACargoIndex, bool& CanInput) {
  TtmSheetViewModel* vm = SheetViewModel();
  CanInput = vm && vm->IsCanChangeDischargingPort(ACargoIndex);
}

void TtmWorkbookForm::VesselInfoChanged(const TtmrVesselInfoViewSet& ASet) {
  const QString sheetUID = ActiveSheetUID();
  if (sheetUID.isEmpty()) return;
  // A vessel of the list chosen: the sheet's vessel is no new one.
  if (ASet.VesselID.IsChanged) FNewVesselSheets.removeAll(sheetUID);
  if (!ASet.VesselName.IsChanged) return;
  if (ASet.VesselName.GetString().isEmpty()) {
    FNewVesselSheets.removeAll(sheetUID);
  } else if (!FNewVesselSheets.contains(sheetUID)) {
    // Asked before the workbook is saved or closed, not now: the user is
    // typing on into the sheet.
    FNewVesselSheets << sheetUID;
  }
}

void TtmWorkbookForm::VesselNameInput(const QString& AVesselName) {
  if (AVesselName.isEmpty()) FNewVesselSheets.removeAll(ActiveSheetUID());
}

void TtmWorkbookForm::VesselCleared() { FNewVesselSheets.removeAll(ActiveSheetUID()); }

void TtmWorkbookForm::AskNewVessels() {
  if (FNewVesselSheets.isEmpty() || !FWorkbook) return;
  const QPointer<TtmWorkbookForm> self(this);
  const QString shown = ActiveSheetUID();
  const QStringList marked = FNewVesselSheets;
  for (const QString& uid : marked) {
    if (!self) return;
    if (!FNewVesselSheets.contains(uid)) continue;
    // A sheet deleted meanwhile, or one that cannot be shown now.
    if (ActiveSheetUID() != uid && !SelectSheetThroughTabs(uid)) {
      if (FWorkbook->WorkbookViewModel()->SheetIndexByUID(uid) < 0) FNewVesselSheets.removeAll(uid);
      continue;
    }
    TtmSheetViewModel* vm = SheetViewModel();
    if (!vm) return;
    const TtmrVesselInfoViewSet vessel = vm->GetVesselInfoSet();
    const QString vesselName = vessel.VesselName.GetString();
    // A vessel of the list (as loaded, or read-only) is no new one.
    if (vesselName.isEmpty() || vessel.VesselState == TtmeVesselViewState::tmeVvsLoaded ||
        vessel.VesselState == TtmeVesselViewState::tmeVvsReadOnly) {
      FNewVesselSheets.removeAll(uid);
      continue;
    }
    const QString sheetName = vm->GetSheetViewSet().VoyageName.GetString();
    if (!TtmPopup::AskVesselSave(sheetName, vesselName)) {
      if (self) FNewVesselSheets.removeAll(uid);
      continue;
    }
    if (!self) return;
    // The sheet then refers to the list's vessel, which brings the vessel's
    // hire, C.E.V and ILOHC: those the user typed into the sheet meanwhile
    // stay as they are.
    TtmSheetModel* model = vm->GetSheetModel();
    const TtmrCEVData cev = model->OperationExpenseSectionCEVData();
    const double ilohc = model->OperationExpenseSectionData().ILOHC;
    const double hire = model->ResultSectionData().Hire.Daily;
    ShowVesselDetail(0, true, [this, cev, ilohc, hire] {
      TtmSheetViewModel* sheet = SheetViewModel();
      if (!sheet || !sheet->BeginUpdate()) return;
      TtmSheetModel* saved = sheet->GetSheetModel();
      saved->SetOperationExpenseSectionCEVData(cev);
      TtmrOperationExpenseSectionData operation = saved->OperationExpenseSectionData();
      operation.ILOHC = ilohc;
      saved->SetOperationExpenseSectionData(operation);
      TtmrResultSectionData result = saved->ResultSectionData();
      result.Hire.Daily = hire;
      saved->SetResultSectionData(result);
      sheet->EndUpdate(true);
    });
  }
  if (self && !shown.isEmpty() && ActiveSheetUID() != shown) SelectSheetThroughTabs(shown);
}

int TtmWorkbookForm::ShowVesselDetail(int AMode, bool AIsFixedName) { return ShowVesselDetail(AMode, AIsFixedName, {}); }

int TtmWorkbookForm::ShowVesselDetail(int AMode, bool AIsFixedName, const std::function<void()>& AAfterSaved) {
  if (!FLinks.ToolOpener) return mrCancel;
  std::unique_ptr<ItmWorkbookToolWindow> detail =
      FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::VesselDetail, this);
  if (!detail) return mrCancel;
  const QString sheetUID = ActiveSheetUID();
  TtmrWorkbookToolArgs args;
  args.Workbook = FWorkbook.get();
  args.Window = this;
  args.IsFixedName = AIsFixedName;
  args.Mode = AMode;
  int result = mrCancel;
  ChangeSheet([&] {
    result = detail->ShowModal(args);
    if (result == mrOk && AAfterSaved) AAfterSaved();
  });
  if (result == mrOk) {
    // The vessel is the list's now: no question for it any more.
    FNewVesselSheets.removeAll(sheetUID);
    // The list's vessel as saved, also where the sheet kept its own figures.
    if (SheetViewModel()) SheetViewModel()->Refresh(false);
  } else {
    ShowError();
  }
  return result;
}

void TtmWorkbookForm::ShowVesselManager(bool AIsSelectMode) {
  FlushSheetEvent(false, false, true);
  const auto after = qScopeGuard([this] { Refocus(); });
  if (!FLinks.ToolOpener) return;
  std::unique_ptr<ItmWorkbookToolWindow> manager = FLinks.ToolOpener->CreateTool(
      AIsSelectMode ? TtmeWorkbookTool::VesselList : TtmeWorkbookTool::VesselManager, this);
  if (!manager) return;
  TtmrWorkbookToolArgs args;
  args.Workbook = FWorkbook.get();
  args.Window = this;
  const int result = manager->ShowModal(args);
  TtmrVesselInfoViewSet picked;
  if (AIsSelectMode && result == mrOk && manager->GetSelectedVessel(picked)) {
    ChangeSheet([&] { FSections.VesselParticular->ChangeInfoViewSet(picked); });
  }
}

void TtmWorkbookForm::OpenTool(TtmeWorkbookTool AKind, TtmrWorkbookToolArgs AArgs) {
  FlushSheetEvent(false, false, true);
  std::unique_ptr<ItmWorkbookToolWindow> tool;
  // The form is freed first, then the focus returns (or the program exits
  // when the session ended meanwhile), also when a step throws.
  const auto after = qScopeGuard([this, &tool] {
    tool.reset();
    RefocusOrExit();
  });
  if (!FLinks.ToolOpener) return;
  tool = FLinks.ToolOpener->CreateTool(AKind, this);
  if (!tool) return;
  AArgs.Workbook = FWorkbook.get();
  AArgs.Window = this;
  if (AKind == TtmeWorkbookTool::PortCharge) AArgs.Fallback = [this] { ExitBySystem(); };
  ChangeSheet([&] { tool->ShowModal(AArgs); });
}

void TtmWorkbookForm::ChangeSheet(const std::function<void()>& AStep) {
  TtmSheetViewModel* vm = SheetViewModel();
  const int before = vm ? vm->OpenUndoPoint() : 0;
  // A box of the step runs a loop of its own: the window is looked up again.
  const QPointer<TtmWorkbookForm> self(this);
  AStep();
  vm = self ? SheetViewModel() : nullptr;
  if (!vm) return;
  const int point = vm->OpenUndoPoint();
  if (point == 0 || point == before) return;
  // The sheet as it calculates what the step wrote (a tool hands over figures
  // of its own calculation), counted as a change ...
  vm->Refresh(true);
  // ... unless it is still what it was at the point: then the point, and the
  // count with it, go back, and the mark and Undo are shown as they were.
  if (vm->PopUnchangedUndoPoint()) vm->Refresh(false);
}

void TtmWorkbookForm::ChangeSheet(const QString& AUndoHint, const std::function<void()>& AStep) {
  ChangeSheet([&] {
    if (TtmSheetViewModel* vm = SheetViewModel()) vm->PushUndoPoint(AUndoHint);
    AStep();
  });
}

void TtmWorkbookForm::ClickSync() {
  if (FSyncBox->property("Tag").toInt() == 1) return;
  Refocus();
  const bool wanted = FSyncBox->isChecked();
  if (FIsRefreshing) {
    // The refresh itself sets the box.
    FSyncBox->setChecked(!wanted);
    return;
  }
  FSyncBox->setProperty("Tag", 1);
  const auto untag = qScopeGuard([this] { FSyncBox->setProperty("Tag", 0); });
  FSyncBox->setChecked(!wanted);
  bool ok = false;
  ChangeSheet([&] { ok = wanted ? FSections.Cargo->SyncPortAndCargo() : FSections.Cargo->ASyncPortAndCargo(); });
  if (ok) {
    FSyncBox->setChecked(wanted);
  } else {
    ShowError();
  }
}

void TtmWorkbookForm::ClickCanal(QCheckBox* ABox) {
  Refocus();
  if (FIsRefreshing) {
    ABox->setChecked(!ABox->isChecked());
    return;
  }
  TtmSheetViewModel* vm = SheetViewModel();
  if (!vm) return;
  TtmrPortResultViewSet set = FSections.PortRotation->GetPortDataSet();
  TtmrViewSet& cell = ABox == FSuezBox ? set.IsPassSuez : ABox == FPanamaBox ? set.IsPassPanama : set.IsPassKiel;
  cell.Data.SetBoolean(ABox->isChecked());
  cell.IsChanged = true;
  // One undo point, so that Undo reverts the tick alone.
  ChangeSheet(QString(), [&] { FSections.PortRotation->SetPortDataSet(set); });
}
