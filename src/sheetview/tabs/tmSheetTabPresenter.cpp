/*
 * Turns the requests of the tab strip into calls on the workbook and sheet view models. An
 * operation that adds, removes or moves a sheet puts the active one away with DeactivateSheet,
 * changes the workbook, then goes through ActivateSheet, which ends by telling the strip which UID
 * to highlight. The UID and title handed back come from the sheet view model, so they are read
 * only after the new sheet is active.
 */
#include "sheetview/tabs/tmSheetTabPresenter.h"

#include "common/runtime/tmLog.h"
#include "model/service/tmOnlineInterfaces.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

namespace {
const QString kSheetTabPresenterSource = QStringLiteral("TtmSheetTabPresenter");
}  // namespace

TtmSheetTabPresenter::TtmSheetTabPresenter(TtmSheetTabCustomView* AView, TtmDMWorkbook* AWorkbook)
    : FView(AView), FWorkbook(AWorkbook) {}

// A sheet that is not activated counts as put away, so an operation can call this first and then
// ActivateSheet, which calls it again.
bool TtmSheetTabPresenter::DeactivateSheet(bool AIsSave) {
  TtmSheetViewModel* sheet = FWorkbook->SheetViewModel();
  if (!sheet->GetIsActivated()) return true;
  return sheet->Deactivate(AIsSave);
}

// The index is checked before anything is touched, so a bad one leaves the active sheet as it is.
// The old sheet is put away before the workbook's active index changes.
bool TtmSheetTabPresenter::ActivateSheet(int AIndex) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  if (AIndex < 0 || AIndex >= workbook->GetSheetCount()) return false;
  if (!DeactivateSheet(true)) return false;
  workbook->SetActiveSheetIndex(AIndex);
  if (!FWorkbook->SheetViewModel()->Activate()) return false;
  // The strip highlights the sheet now shown, whatever tab it had picked itself.
  SelectActiveTab();
  return true;
}

void TtmSheetTabPresenter::ActiveItem(QString& AUID, QString& ATitle) const {
  const TtmrSheetViewSet set = FWorkbook->SheetViewModel()->GetSheetViewSet();
  AUID = set.ItemUID.GetItemUID();
  ATitle = set.VoyageName.GetString();
}

void TtmSheetTabPresenter::AddSheet(QString& AUID, QString& ATitle, bool& IsSuccess) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  // The count is read after the sheet is added: with 3 sheets before, it is 4, and index 3 is
  // activated.
  IsSuccess = DeactivateSheet(true) && workbook->AddSheet() &&
              ActivateSheet(workbook->GetSheetCount() - 1);
  if (IsSuccess) ActiveItem(AUID, ATitle);
}

void TtmSheetTabPresenter::InsertSheet(const QString& ASrcUID, QString& AUID, QString& ATitle,
                                       bool& IsSuccess) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  IsSuccess = DeactivateSheet(true);
  const int index = workbook->SheetIndexByUID(ASrcUID);
  // The new sheet takes the place of its source: with the source at 2, index 2 is activated.
  IsSuccess = IsSuccess && workbook->InsertSheet(index) && ActivateSheet(index);
  if (IsSuccess) ActiveItem(AUID, ATitle);
}

void TtmSheetTabPresenter::CopySheet(const QString& ASrcUID, QString& AUID, QString& ATitle,
                                     bool& IsSuccess) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  IsSuccess = DeactivateSheet(true);
  const int index = workbook->SheetIndexByUID(ASrcUID);
  // The copy goes right behind its source: a source at 2 gives a copy at 3.
  IsSuccess = IsSuccess && index >= 0 && index < workbook->GetSheetCount() &&
              workbook->CopySheet(index, index + 1) && ActivateSheet(index + 1);
  if (IsSuccess) ActiveItem(AUID, ATitle);
}

void TtmSheetTabPresenter::DeleteSheet(const QString& AUID, bool& IsSuccess) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  const int index = workbook->SheetIndexByUID(AUID);
  IsSuccess = false;
  if (index < 0 || index >= workbook->GetSheetCount()) return;
  // The active sheet is saved only when another sheet goes.
  if (!DeactivateSheet(index != workbook->GetActiveSheetIndex())) return;
  if (!workbook->DeleteSheet(index)) return;
  // The sheet that moved into the gap is activated, or the one before it when the last went: of 3
  // sheets, deleting index 0 activates 0, deleting index 2 activates 1.
  IsSuccess = index < workbook->GetSheetCount() ? ActivateSheet(index) : ActivateSheet(index - 1);
}

void TtmSheetTabPresenter::MoveSheet(const QString& AUID, int AIndex, bool& IsSuccess) {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  IsSuccess = false;
  const int index = workbook->SheetIndexByUID(AUID);
  const int count = workbook->GetSheetCount();
  if (index < 0 || index >= count || AIndex < 0 || AIndex >= count) return;
  if (index == AIndex) {
    IsSuccess = true;
    return;
  }
  // The active sheet is put into the workbook first and taken up again at its new
  // place, as for a save.
  QString activeUID;
  QString title;
  ActiveItem(activeUID, title);
  if (!DeactivateSheet(true)) return;
  const bool moved = workbook->MoveSheet(index, AIndex);
  // Looked up anew, since the move can shift the active sheet: with A, B, C and A active, moving C
  // to 0 puts A at 1.
  const int active = workbook->SheetIndexByUID(activeUID);
  // Done even when the move failed, because the active sheet was put away above.
  const bool activated = ActivateSheet(active >= 0 ? active : workbook->GetActiveSheetIndex());
  IsSuccess = moved && activated;
}

void TtmSheetTabPresenter::SelectSheet(const QString& AUID, bool& IsSuccess) {
  IsSuccess = ActivateSheet(FWorkbook->WorkbookViewModel()->SheetIndexByUID(AUID));
}

// The UID is not used: the title goes to the active sheet, and the call fails when none is
// activated.
void TtmSheetTabPresenter::ChangeSheetName(const QString&, const QString& ATitle,
                                           bool& IsSuccess) {
  TtmSheetViewModel* sheet = FWorkbook->SheetViewModel();
  IsSuccess = false;
  if (!sheet->GetIsActivated()) return;
  TtmrSheetViewSet set = sheet->GetSheetViewSet();
  set.VoyageName.SetString(ATitle);
  set.VoyageName.IsChanged = true;
  sheet->SetSheetViewSet(set);
  IsSuccess = sheet->Apply();
  if (IsSuccess) FWorkbook->WorkbookViewModel()->Refresh(false);
}

bool TtmSheetTabPresenter::CopySheetInto(const QString&, TtmDMWorkbook* ATargetWorkbook) {
  if (!ATargetWorkbook) return false;
  TtmSheetViewModel* target = ATargetWorkbook->SheetViewModel();
  return target->Duplicate(FWorkbook->SheetViewModel()) && target->Apply();
}

// Fills two lists in step: the names shown and the window index behind each. With this workbook
// second of three open ones, the indexes are -1, 0, 2: the skipped window still counts, so an
// index fits the list FOpenWorkbooks gives.
void TtmSheetTabPresenter::UpdateDuplicateTargets() {
  FDuplicateTargets = {QStringLiteral("New Workbook")};
  FDuplicateObjects = {-1};
  if (!FOpenWorkbooks) return;
  const std::vector<TtmDMWorkbook*> open = FOpenWorkbooks();
  for (int i = 0; i < int(open.size()); ++i) {
    TtmDMWorkbook* module = open[std::size_t(i)];
    if (!module || module == FWorkbook) continue;
    FDuplicateTargets << module->WorkbookName();
    FDuplicateObjects.push_back(i);
  }
}

int TtmSheetTabPresenter::GetDuplicateTarget(int AIndex) const {
  if (AIndex < 0 || AIndex >= int(FDuplicateObjects.size())) return -1;
  return FDuplicateObjects[std::size_t(AIndex)];
}

void TtmSheetTabPresenter::LoadTabs() {
  TtmWorkbookViewModel* workbook = FWorkbook->WorkbookViewModel();
  workbook->BeginUpdate();
  TtmLog::StartProfile();
  // Closes the update and the profile on leaving the function by any path, and so after the view's
  // Refresh below.
  struct TEnd {
    TtmWorkbookViewModel* Workbook;
    ~TEnd() {
      Workbook->EndUpdate(false);
      TtmLog::EndProfile(QStringLiteral("SheetTab Refresh Duration"), kSheetTabPresenterSource);
    }
  } end{workbook};
  FView->ClearItems();
  TtmProgress* progress = workbook->GetProgressComponent();
  for (int i = 0; i < workbook->GetSheetCount(); ++i) {
    if (progress) progress->IncreaseProgress();
    FView->AddItem(workbook->GetSheetViewSet(i));
  }
  FView->Refresh();
}

void TtmSheetTabPresenter::SelectActiveTab() {
  QString uid;
  QString title;
  ActiveItem(uid, title);
  FView->SelectItem(uid);
}
