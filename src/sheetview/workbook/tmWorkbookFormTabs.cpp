// The workbook window's sheet tabs: the tab strip above the sheet (under the
// read-only banner), its presenter, and the window's answers to the strip's
// events. Every sheet operation runs "busy": IsRefreshing is set and the
// sheet is flushed first, and the flag is cleared afterwards whatever
// happens. Also here: the sheet properties window and the vessel and cargo
// history windows. A dragged tab moves its sheet in the workbook when the
// drag ends, so the strip, the workbook and a save share one order.

#include "sheetview/workbook/tmWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/types/tmmvType.h"
#include "model/service/tmOnlineInterfaces.h"
#include "sheetview/history/tmHistoryForms.h"
#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetPropertiesForm.h"
#include "sheetview/tabs/tmSheetTabPresenter.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/tmShellIntf.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QString kWorkbookFormTabsSource = QStringLiteral("TtmWorkbookFormTabs");

// The cargo history as a tool window: the section's history button goes
// through the window's tool steps like every other tool.
class TtmCargoHistoryTool : public ItmWorkbookToolWindow {
 public:
  explicit TtmCargoHistoryTool(TtmWorkbookForm* AForm) : FForm(AForm) {}
  int ShowModal(const TtmrWorkbookToolArgs& AArgs) override {
    return FForm->ShowCargoHistory(AArgs.CargoItem.CargoName.Data.GetString());
  }

 private:
  TtmWorkbookForm* FForm;
};

// Answers the cargo history itself and leaves every other tool to the
// program's opener.
class TtmTabsToolOpener : public ItmWorkbookToolOpener {
 public:
  TtmTabsToolOpener(TtmWorkbookForm* AForm, ItmWorkbookToolOpener* AInner) : FForm(AForm), FInner(AInner) {}
  std::unique_ptr<ItmWorkbookToolWindow> CreateTool(TtmeWorkbookTool AKind, QWidget* AOwner) override {
    if (AKind == TtmeWorkbookTool::CargoHistory) return std::make_unique<TtmCargoHistoryTool>(FForm);
    return FInner ? FInner->CreateTool(AKind, AOwner) : nullptr;
  }
  QWidget* ShowModeless(TtmeWorkbookModeless AKind, QWidget* AOwner, const TtmrWorkbookModelessArgs& AArgs) override {
    return FInner ? FInner->ShowModeless(AKind, AOwner, AArgs) : nullptr;
  }
  bool HasModeless(TtmeWorkbookModeless AKind) const override { return FInner && FInner->HasModeless(AKind); }

 private:
  TtmWorkbookForm* FForm;
  ItmWorkbookToolOpener* FInner;
};

}  // namespace

// What the window keeps for its tabs; a child of the window.
class TtmWorkbookFormTabs : public QObject {
 public:
  explicit TtmWorkbookFormTabs(QObject* AParent) : QObject(AParent) {}
  std::unique_ptr<TtmSheetTabPresenter> Presenter;
  std::unique_ptr<ItmWorkbookToolOpener> ToolOpener;
};

// --- Creation --------------------------------------------------------------------

void TtmWorkbookForm::CreateSheetTabs() {
  FTabs = new TtmWorkbookFormTabs(this);
  auto* view = new TtmSheetTabView(centralWidget());
  view->setObjectName(QStringLiteral("tmSheetTabView"));
  FSheetTabView = view;
  // Top to bottom: the read-only banner, the tabs, the sheet.
  auto* layout = static_cast<QVBoxLayout*>(centralWidget()->layout());
  layout->removeWidget(FReadOnlyBanner);
  layout->insertWidget(0, FReadOnlyBanner);
  layout->insertWidget(1, view);

  view->OnAddItem = [this](QString& AUID, QString& ATitle, bool& IsSuccess) { SheetTabAdd(AUID, ATitle, IsSuccess); };
  view->OnInsertItem = [this](const QString& ASrc, QString& AUID, QString& ATitle, bool& IsSuccess) {
    SheetTabInsert(ASrc, AUID, ATitle, IsSuccess);
  };
  view->OnCopyItem = [this](const QString& ASrc, QString& AUID, QString& ATitle, bool& IsSuccess) {
    SheetTabCopy(ASrc, AUID, ATitle, IsSuccess);
  };
  view->OnChangeItem = [this](const QString& AUID, const QString& ATitle, bool& IsSuccess) {
    SheetTabChangeName(AUID, ATitle, IsSuccess);
  };
  view->OnDeleteItem = [this](const QString& AUID, bool& IsSuccess) { SheetTabDelete(AUID, IsSuccess); };
  view->OnSelectItem = [this](const QString& AUID, bool& IsSuccess) { SheetTabSelect(AUID, IsSuccess); };
  view->OnMoveItem = [this](const QString& AUID, int AIndex, bool& IsSuccess) { SheetTabMove(AUID, AIndex, IsSuccess); };
  view->OnDuplicateItem = [this](const QString& AUID, int AIndex, bool& IsSuccess) {
    SheetTabDuplicate(AUID, AIndex, IsSuccess);
  };
  view->OnGetDuplicateItems = [this](QStringList& AItems) {
    if (!FTabs->Presenter) return;
    FTabs->Presenter->UpdateDuplicateTargets();
    AItems = FTabs->Presenter->DuplicateTargets();
  };
  view->OnGetItemProgress = [this](int AIndex, int ACount) { SheetTabItemProgress(AIndex, ACount); };
  view->OnRemarkClick = [this](QObject*) {
    if (RemarkAction) RemarkAction();
  };
  view->OnPropertiesClick = [this](QObject*) { ShowSheetProperties(); };

  // The cargo rows' history buttons reach the cargo history through the
  // tool steps.
  FTabs->ToolOpener = std::make_unique<TtmTabsToolOpener>(this, FLinks.ToolOpener);
  FLinks.ToolOpener = FTabs->ToolOpener.get();
}

TtmSheetTabPresenter* TtmWorkbookForm::SheetTabPresenter() const {
  return FTabs ? FTabs->Presenter.get() : nullptr;
}

void TtmWorkbookForm::CreateSheetTabPresenter() {
  if (!FTabs || !FWorkbook) return;
  FTabs->Presenter = std::make_unique<TtmSheetTabPresenter>(FSheetTabView, FWorkbook.get());
  // The duplicate targets: the data modules of the open windows, by window
  // index (none where a window is not a workbook window).
  FTabs->Presenter->SetOpenWorkbooks([this] {
    std::vector<TtmDMWorkbook*> modules;
    if (!FLinks.MainForm) return modules;
    for (int i = 0; i < FLinks.MainForm->GetWorkbookFormCount(); ++i) {
      auto* window = qobject_cast<TtmWorkbookForm*>(FLinks.MainForm->GetWorkbookForm(i));
      modules.push_back(window ? window->Workbook() : nullptr);
    }
    return modules;
  });
  FTabs->Presenter->LoadTabs();
}

void TtmWorkbookForm::FreeSheetTabPresenter() {
  if (FTabs) FTabs->Presenter.reset();
}

void TtmWorkbookForm::SelectActiveSheetTab() {
  if (FTabs && FTabs->Presenter) FTabs->Presenter->SelectActiveTab();
}

// --- The strip's events --------------------------------------------------------------

namespace {

// The busy state of a sheet operation: set, the sheet flushed; on leaving
// (also when a step throws) it goes back to what it was, so an operation
// inside a refresh or another operation leaves that one busy.
using TtmSheetTabBusy = QScopedValueRollback<bool>;

}  // namespace

void TtmWorkbookForm::SheetTabAdd(QString& AUID, QString& ATitle, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter()) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(true, false, true);
  FTabs->Presenter->AddSheet(AUID, ATitle, IsSuccess);
}

void TtmWorkbookForm::SheetTabInsert(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter()) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(true, false, true);
  FTabs->Presenter->InsertSheet(ASrcUID, AUID, ATitle, IsSuccess);
}

void TtmWorkbookForm::SheetTabCopy(const QString& ASrcUID, QString& AUID, QString& ATitle, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter()) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(true, false, true);
  FTabs->Presenter->CopySheet(ASrcUID, AUID, ATitle, IsSuccess);
}

void TtmWorkbookForm::SheetTabChangeName(const QString& AUID, const QString& ATitle, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter() || !SheetViewModel()) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(false, false, true);
  ChangeSheet(QStringLiteral("Voyage Name"), [&] { FTabs->Presenter->ChangeSheetName(AUID, ATitle, IsSuccess); });
}

void TtmWorkbookForm::SheetTabDelete(const QString& AUID, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter() || !SheetViewModel()) return;
  const bool simulatorOpen = FBunkerSimulatorWindow;
  const QString name = SheetViewModel()->GetSheetViewSet().VoyageName.GetString();
  if (!TtmPopup::AskSheetDelete(name, simulatorOpen)) return;
  if (FBunkerSimulatorWindow) FBunkerSimulatorWindow->close();
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(true, false, true);
  FTabs->Presenter->DeleteSheet(AUID, IsSuccess);
}

void TtmWorkbookForm::SheetTabSelect(const QString& AUID, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter() || !FWorkbook) return;
  if (FBunkerSimulatorWindow) {
    if (!TtmPopup::AskChangeSheet(true)) return;
    if (FBunkerSimulatorWindow) FBunkerSimulatorWindow->close();
  }
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(true, false, true);
  // Switching sheets is no change of the workbook.
  const bool changed = FWorkbook->GetIsChanged();
  const auto keep = qScopeGuard([this, changed] {
    if (FWorkbook) FWorkbook->SetIsSaved(changed);
  });
  FTabs->Presenter->SelectSheet(AUID, IsSuccess);
}

void TtmWorkbookForm::SheetTabMove(const QString& AUID, int AIndex, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter() || !FWorkbook) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  FlushSheetEvent(false, false, true);
  FTabs->Presenter->MoveSheet(AUID, AIndex, IsSuccess);
  if (!IsSuccess) return;
  // A new order is a change of the workbook: the save question comes, and a save
  // stores it. It is no step of the sheets' undo: Undo and Redo leave the order
  // (and the mark) as they are.
  RestoreChangeState(true);
}

void TtmWorkbookForm::SheetTabDuplicate(const QString& AUID, int ADuplicateItemIndex, bool& IsSuccess) {
  IsSuccess = false;
  if (!SheetTabPresenter() || !FWorkbook) return;
  const TtmSheetTabBusy busy(FIsRefreshing, true);
  // The sheet is applied first, so the copy holds the last edits.
  FlushSheetEvent(false, true, true);
  const int target = FTabs->Presenter->GetDuplicateTarget(ADuplicateItemIndex);
  TtmLog::Info(QStringLiteral("Duplicate sheet into %1").arg(target), kWorkbookFormTabsSource);
  if (target < 0) {
    std::unique_ptr<TtmDMWorkbook> copy;
    if (!TtmDMWorkbook::CreateCopy(copy, *FWorkbook)) return;
    QWidget* window = FLinks.MainForm ? FLinks.MainForm->CreateWorkbookForm(copy) : nullptr;
    // Not opened: the copy is freed here.
    if (!window) return;
    if (auto* form = qobject_cast<TtmWorkbookForm*>(window)) {
      form->ShowAndSelectSheet(QString());
    } else {
      window->show();
    }
    IsSuccess = true;
    return;
  }
  auto* form = FLinks.MainForm ? qobject_cast<TtmWorkbookForm*>(FLinks.MainForm->GetWorkbookForm(target)) : nullptr;
  if (!form || form == this || !form->Workbook() || !form->SheetTabView()) return;
  TtmWorkbookViewModel* targetBook = form->Workbook()->WorkbookViewModel();
  const int count = targetBook->GetSheetCount();
  // A new sheet in the target, added and activated through its own strip.
  form->SheetTabView()->AddNewItem();
  if (targetBook->GetSheetCount() <= count) return;
  if (!FTabs->Presenter->CopySheetInto(AUID, form->Workbook())) return;
  form->SheetTabView()->ChangeItemName(SheetViewModel()->GetSheetViewSet().VoyageName.GetString());
  form->ShowAndSelectSheet(QString());
  IsSuccess = true;
}

void TtmWorkbookForm::SheetTabItemProgress(int AIndex, int ACount) {
  Q_UNUSED(AIndex);
  Q_UNUSED(ACount);
  // Only while a load or save shows its progress window.
  if (!FLinks.Progress || !FLinks.Progress->GetVisible() || !FWorkbook) return;
  if (TtmProgress* progress = FWorkbook->Links().Progress) progress->IncreaseProgress();
}

QString TtmWorkbookForm::ActiveSheetUID() const {
  TtmWorkbookViewModel* workbook = FWorkbook ? FWorkbook->WorkbookViewModel() : nullptr;
  if (!workbook) return {};
  const int index = workbook->GetActiveSheetIndex();
  if (index < 0 || index >= workbook->GetSheetCount()) return {};
  return workbook->GetSheetViewSet(index).ItemUID.GetItemUID();
}

bool TtmWorkbookForm::SelectSheetThroughTabs(const QString& AUID) {
  if (!FWorkbook || FWorkbook->WorkbookViewModel()->SheetIndexByUID(AUID) < 0) return false;
  bool isSuccess = false;
  SheetTabSelect(AUID, isSuccess);
  if (!isSuccess) {
    ShowError();
    return false;
  }
  FSheetTabView->SelectItem(AUID);
  FWorkbook->WorkbookViewModel()->Refresh(false);
  return true;
}

// --- Windows opened from the strip and the sections --------------------------------------

void TtmWorkbookForm::ShowSheetProperties() {
  if (!SheetViewModel()) return;
  {
    TtmSheetPropertiesForm properties(this);
    const QPoint at = FSheetPanel->mapToGlobal(QPoint(0, 0));
    ChangeSheet([&] { properties.ShowModal(at.y(), at.x(), SheetViewModel()); });
  }
  RefocusOrExit();
}

namespace {

QString HistoryDBPath(const ItmSessionLink* ASession) {
  return TtmFileUtils::BuildHistoryDBDir(ASession ? ASession->SessionData().ID : QString());
}

}  // namespace

int TtmWorkbookForm::ShowVesselHistory() {
  TtmSheetViewModel* vm = SheetViewModel();
  if (!vm || !FWorkbook) return mrCancel;
  const QString name = vm->GetVesselInfoSet().VesselName.Data.GetString();
  if (name.isEmpty()) return mrCancel;
  TtmVesselHistoryForm history(this);
  history.SetPortModel(FWorkbook->Links().PortModel);
  return history.ShowModal(name, HistoryDBPath(FLinks.Session), this,
                           FSections.PortRotation->GetPortDataSet().TimeZone.Data);
}

int TtmWorkbookForm::ShowCargoHistory(const QString& ACargoName) {
  if (!FWorkbook) return mrCancel;
  TtmCargoHistoryForm history(this);
  history.SetPortModel(FWorkbook->Links().PortModel);
  return history.ShowModal(ACargoName, HistoryDBPath(FLinks.Session), this,
                           FSections.PortRotation->GetPortDataSet().TimeZone.Data);
}
