/*
 * Carries one save of a workbook from the choice of the target file to the result code.
 * SaveWorkbook keeps its arguments in the fields, asks for a name when it got none, and runs
 * DoSave as the callback of the modal progress window. DoSave checks the target, lets go of the
 * active sheet, runs ApplySheetOrder and then ApplyCargoHistory, writes the file and activates the
 * sheet again. The order matters because AddSheetHistory borrows the same sheet view model to
 * visit other sheets, so the user's sheet must be deactivated first and restored last.
 */
#include "shell/files/tmSaveWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/types/tmUserMessage.h"
#include "common/widgets/tmModalBackend.h"
#include "model/service/tmHistoryModel.h"
#include "model/tmSheetModel.h"
#include "shell/tmProgressBar.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QThread>

#include <functional>
#include <stdexcept>
#include <utility>

namespace {

const QString kSaveWorkbookFormSource = QStringLiteral("SaveWorkbookForm");
const QString kExtension = QStringLiteral("tmd3");

// The file dialog: the chosen folder must exist, a file that another workbook window
// holds is refused (naming that window), and an existing file is replaced only when
// the user agrees (asked through the popup facade, so that tests can answer).
class TtmSaveFileDialog : public QFileDialog {
 public:
  TtmSaveFileDialog(QWidget* AParent, std::function<QString(const QString&)> AGetOtherWindow)
      : QFileDialog(AParent), FGetOtherWindow(std::move(AGetOtherWindow)) {
    // With Qt's own widget dialog the Save button runs the accept() below, which can refuse a name
    // while the dialog is still open.
    setOption(QFileDialog::DontUseNativeDialog, true);
    // accept() asks the overwrite question itself; without this option the user would be asked
    // twice.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
  }

  void accept() override {
    const QString file = selectedFiles().value(0);
    if (file.isEmpty()) return;
    const QFileInfo info(file);
    if (info.isDir()) {
      QFileDialog::accept();  // opens the folder
      return;
    }
    // Each refusal from here on returns without the base accept(), so the dialog stays open and
    // another name can be chosen.
    if (!TtmFileUtils::IsExistDirectory(info.path())) {
      TtmPopup::Msg(QStringLiteral("Cannot save this directory."), TMsgDlgType::mtInformation, this);
      return;
    }
    // Checked before the overwrite question, so that the user is not asked to agree to a
    // replacement that is then refused.
    const QString window = FGetOtherWindow ? FGetOtherWindow(info.absoluteFilePath()) : QString();
    if (!window.isEmpty()) {
      TtmPopup::Msg(TtmUserMessage::MsgCannotReplaceRunningWorkbook(window), TMsgDlgType::mtWarning, this);
      return;
    }
    if (info.exists() &&
        !TtmPopup::Ask(QStringLiteral("%1 already exists.\r\nDo you want to replace it?")
                           .arg(info.fileName()),
                       TmvFocusType::ftNo, this))
      return;
    QFileDialog::accept();
  }

 private:
  std::function<QString(const QString&)> FGetOtherWindow;
};

// Top-most windows become ordinary while a save runs, and top-most again after it.
struct TopMostGuard {
  // Filled before the constructor body runs, so the destructor works on the same list that the
  // constructor changed.
  TDynamicHandle Handles = TtmViewUtils::GetTopMostWinHandles();
  TopMostGuard() { TtmViewUtils::SetListNoTopMost(Handles); }
  ~TopMostGuard() { TtmViewUtils::SetListTopMost(Handles); }
};

// A file that exists and is marked read-only (no write permission for its owner, as a
// read-only file of Windows), whoever the current user is.
bool IsReadOnlyFile(const QString& AFileName) {
  const QFileInfo info(AFileName);
  if (!info.exists()) return false;
  return !(info.permissions() & QFileDevice::WriteOwner);
}

}  // namespace

// The links are copied. ProgressBar is used without a null test, so it must be set and must
// outlive this object; the function links are tested before they are called.
TtmSaveWorkbookForm::TtmSaveWorkbookForm(const TtmrSaveWorkbookLinks& ALinks, QObject* AParent)
    : QObject(AParent), FLinks(ALinks) {}

QString TtmSaveWorkbookForm::Filter() {
  return QStringLiteral("Mavrel Tallymar 3.5 Workbook (*.%1)").arg(kExtension);
}

QString TtmSaveWorkbookForm::InitialDir() const {
  const QString root = FLinks.GetRootDir ? FLinks.GetRootDir() : QString();
  if (TtmFileUtils::IsExistDirectory(root)) return root;
  // The desktop folder is the last resort, used when no default-folder link was given.
  return FLinks.GetDefaultDataDir ? FLinks.GetDefaultDataDir() : TtmFileUtils::GetDesktopDir();
}

QString TtmSaveWorkbookForm::ProposedFileName(const QString& AFolder, const QString& AWorkbookName) {
  // completeBaseName drops only the last suffix: "Trip.12.tmd3" gives "Trip.12", so dots inside a
  // workbook name survive.
  return QFileInfo(TtmFileUtils::BuildDifferentFilePath(
                       AFolder, QFileInfo(AWorkbookName).completeBaseName(), kExtension, 0))
      .fileName();
}

int TtmSaveWorkbookForm::SaveWorkbook(TtmDMWorkbook& ADMWorkbook, QWidget* AOwnerForm,
                                      const QString& AFileName, const QStringList& ASheetOrder) {
  // Declared first so that it covers the file dialog as well and is undone on every return below,
  // the cancelled one included.
  TopMostGuard topMost;
  FDMWorkbook = &ADMWorkbook;
  FOwnerForm = AOwnerForm;
  FFileName = AFileName;
  FSheetOrder = ASheetOrder;
  // After a cancel FFileName stays empty, and FileName() answers that.
  if (FFileName.isEmpty() && !AskFileName()) return 2;
  // Paused only once the target is known, so a cancelled dialog leaves the task alone. When the
  // pause fails the method returns without calling the resume link.
  if (FLinks.PauseBackgroundTask && !FLinks.PauseBackgroundTask()) {
    TtmPopup::MsgError(GlobalError, true);
    return 3;
  }
  const int result = FLinks.ProgressBar->ShowModal(
      TtmeProgressType::tmePrgtSaveWorkbook, [this](int& AModalResult) { DoSave(AModalResult); },
      FOwnerForm, FDMWorkbook->WorkbookViewModel()->GetSheetCount(), 0);
  if (FLinks.ResumeBackgroundTask) FLinks.ResumeBackgroundTask();
  return result;
}

bool TtmSaveWorkbookForm::AskFileName() {
  const QString folder = InitialDir();
  std::function<QString(const QString&)> otherWindow;
  if (FLinks.GetOtherWindowOfFile) {
    // The owner form is passed along so that the window being saved does not count as another
    // holder of its own file.
    otherWindow = [this](const QString& AFileName) { return FLinks.GetOtherWindowOfFile(AFileName, FOwnerForm); };
  }
  TtmSaveFileDialog dialog(FOwnerForm, otherWindow);
  dialog.setWindowTitle(QStringLiteral("Save As"));
  dialog.setNameFilter(Filter());
  // Qt adds this suffix to a typed name without one, so "Report" reaches accept() as "Report.tmd3"
  // and the checks there see the real target.
  dialog.setDefaultSuffix(kExtension);
  dialog.setDirectory(folder);
  dialog.selectFile(ProposedFileName(folder, FDMWorkbook->WorkbookName()));
  if (TtmModalBackend::Execute(dialog) != QDialog::Accepted) return false;
  const QString file = dialog.selectedFiles().value(0);
  if (file.isEmpty()) return false;
  FFileName = file;
  return true;
}

void TtmSaveWorkbookForm::DoSave(int& AModalResult) {
  // Failure is the result until the end proves otherwise, which lets the early returns below leave
  // it alone.
  AModalResult = 3;
  // Checked here and not in the file dialog, because a save under the known name never shows that
  // dialog.
  if (IsReadOnlyFile(FFileName)) {
    TtmPopup::Msg(QStringLiteral("Cannot save to read-only file."), TMsgDlgType::mtError, FOwnerForm);
    return;
  }
  if (!TtmFileUtils::EnsureDirectory(QFileInfo(FFileName).path())) {
    TtmPopup::Msg(QStringLiteral("Cannot save file."), TMsgDlgType::mtError, FOwnerForm);
    return;
  }
  TtmWorkbookViewModel* workbook = FDMWorkbook->WorkbookViewModel();
  TtmSheetViewModel* sheet = FDMWorkbook->SheetViewModel();
  QString activeSheetUID;
  // The active sheet is remembered by UID, since ApplySheetOrder may change its index: if sheet 2
  // moves to the front, index 2 then names a different sheet. With no active sheet the UID stays
  // empty and nothing is reactivated below.
  const int active = workbook->GetActiveSheetIndex();
  if (active >= 0 && active < workbook->GetSheetCount()) {
    activeSheetUID = workbook->GetSheetViewSet(active).ItemUID.GetItemUID();
    // The sheet view model edits a working copy of the active sheet: deactivating it
    // with apply puts the edits made since the last apply into the workbook, which
    // is what is saved (without it the last edits would be lost).
    sheet->Deactivate(true);
  }
  bool ok = false;
  bool raised = false;
  // Exceptions are caught here so that the active sheet is restored and the progress completed
  // after a failed save too.
  try {
    ok = ApplySheetOrder();
    if (ok) {
      // Missing history rows are only logged; the workbook itself is still saved.
      if (!ApplyCargoHistory()) TtmLog::Warn(QStringLiteral("Failed to apply history"), kSaveWorkbookFormSource);
      ok = FDMWorkbook->SaveWorkbook(FFileName);
    }
  } catch (const std::exception& e) {
    TtmLog::Warn(QStringLiteral("Save failed: %1").arg(QString::fromLocal8Bit(e.what())), kSaveWorkbookFormSource);
    ok = false;
    raised = true;
  }
  if (!activeSheetUID.isEmpty()) {
    workbook->SetActiveSheetIndex(workbook->SheetIndexByUID(activeSheetUID));
    // Activate() stands on the left of && on purpose: the other way round, a failed save would
    // skip it and leave the window without an active sheet.
    ok = sheet->Activate() && ok;
  }
  FLinks.ProgressBar->CompleteProgress();
  if (ok && !raised) {
    AModalResult = 1;
    FDMWorkbook->SetIsSaved(false);
  } else {
    AModalResult = 3;
    // The general message is only a fallback for a failure that left no error of its own.
    GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                               QStringLiteral("Failed to save workbook."));
    TtmPopup::MsgError(GlobalError, true);
  }
}

// Sorts by placing one tab after another from the left, so after each turn the sheets up to that
// tab are final. With sheets A, B, C and the order C, A, B, the first turn moves C from 2 to 0,
// and A and B are then already in place.
bool TtmSaveWorkbookForm::ApplySheetOrder() {
  TtmWorkbookViewModel* workbook = FDMWorkbook->WorkbookViewModel();
  if (!workbook->BeginUpdate()) return false;
  bool moved = true;
  for (int tab = 0; tab < FSheetOrder.size(); ++tab) {
    // Looked up afresh in each turn, because an earlier move shifts the sheets behind it.
    const int index = workbook->SheetIndexByUID(FSheetOrder[tab]);
    if (index != tab && !workbook->MoveSheet(index, tab)) {
      moved = false;
      break;
    }
    QThread::msleep(5);
    FLinks.ProgressBar->IncreaseProgress();
  }
  // Called after a failed move as well, to pair the BeginUpdate above. The new order is applied
  // only if both the moves and this call succeeded.
  const bool ended = workbook->EndUpdate(true);
  if (!moved || !ended) return false;
  return workbook->Apply();
}

bool TtmSaveWorkbookForm::ApplyCargoHistory() {
  TtmWorkbookHistory* history = FDMWorkbook->WorkbookHistory();
  TtmWorkbookViewModel* workbook = FDMWorkbook->WorkbookViewModel();
  // Pairs of a sheet UID and the UIDs of its edited cargoes, handled from the last pair to the
  // first. The list is a copy, independent of the Clear() below.
  const auto texts = history->GetHistoryTexts();
  bool ok = true;
  for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
    FLinks.ProgressBar->IncreaseProgress();
    const int index = workbook->SheetIndexByUID(it->first);
    if (index < 0) continue;  // the sheet is gone
    if (!AddSheetHistory(index, it->second)) {
      ok = false;
      break;
    }
  }
  // Emptied on success and failure alike, so the next save deals only with edits recorded after
  // this one.
  history->Clear();
  return ok;
}

// Makes the sheet active for a while and reads its cargoes through the view model and the sheet
// model. It leaves its own sheet active in the workbook, and DoSave sets the user's one again
// afterwards.
bool TtmSaveWorkbookForm::AddSheetHistory(int ASheetIndex, const QStringList& ACargoUIDs) {
  TtmWorkbookViewModel* workbook = FDMWorkbook->WorkbookViewModel();
  TtmSheetViewModel* sheet = FDMWorkbook->SheetViewModel();
  TtmSheetModel* model = FDMWorkbook->tmSheetModel();
  workbook->SetActiveSheetIndex(ASheetIndex);
  if (!sheet->Activate()) return false;
  if (!sheet->BeginUpdate()) {
    sheet->Deactivate(false);
    return false;
  }
  std::vector<int> cargoes;
  // An empty list stands for the whole sheet, not for no cargo.
  if (ACargoUIDs.isEmpty()) {
    for (int i = 0; i < sheet->GetCargoItemCount(); ++i) cargoes.push_back(i);
  } else {
    for (const QString& uid : ACargoUIDs) {
      // A cargo deleted since its edit has no index any more and is left out.
      const int index = model->GetCargoItemIndexOfUID(uid);
      if (index >= 0) cargoes.push_back(index);
    }
  }
  // Read once, since all cargoes of a sheet get the same value.
  const QString mv = model->VesselSectionData().MV;
  bool ok = true;
  for (const int index : cargoes) {
    TtmrCargoViewItem item;
    sheet->GetCargoItem(index, item);
    if (item.IsEmpty()) continue;
    // The same index addresses the cargo in the view model and in the sheet model. The view item
    // serves to find the ports, the model data becomes the history row.
    TtmrCargoItemData data = model->GetCargoItemData(index);
    data.MV = mv;
    // A port's time counts only when the port stands in the rotation with a time shown.
    data.LoadingTime = 0;
    int port = -1;
    if (sheet->GetSyncLoadingPortItemIndex(item, port) && port >= 0) {
      TtmrPortViewItem row;
      sheet->GetPortItem(port, row);
      if (!row.ArrivalString.isEmpty()) data.LoadingTime = model->GetPortItemData(port).ArrivalTime;
    }
    data.DischargingTime = 0;
    // Reset because it may still hold the row of the loading port.
    port = -1;
    if (sheet->GetSyncDischargingPortItemIndex(item, port) && port >= 0) {
      TtmrPortViewItem row;
      sheet->GetPortItem(port, row);
      // Discharging takes the departure from its port, whereas loading above takes the arrival.
      if (!row.DepartureString.isEmpty())
        data.DischargingTime = model->GetPortItemData(port).DepartureTime;
    }
    TtmLog::Debug("Add History MV: %s, Cargo: %s, Loading: %s, Discharging: %s",
                  {data.MV, data.Name, data.LoadingPort.Name, data.DischargingPort.Name}, kSaveWorkbookFormSource);
    if (!FDMWorkbook->tmHistoryModel()->AddItemData(data)) {
      ok = false;
      break;
    }
  }
  // Both calls are made before their results are combined, so a failed EndUpdate cannot skip the
  // Deactivate. The sheet was only read, hence no apply.
  const bool ended = sheet->EndUpdate(false);
  const bool deactivated = sheet->Deactivate(false);
  return ok && ended && deactivated;
}
