/*
 * Turns load, search, delete and move requests into calls on the attached model and gives its
 * results out as rows, one for each sheet. Load and Search copy the model's settings, change them,
 * set them back, have the model list the folder and then notify the observers. Rows are read by
 * calling Iterate once and then IsNext before each Next; these share the workbook and sheet
 * position and the flag that a row is ready. Failures to list or delete are also reported through
 * GlobalError.
 */
#include "shell/core/tmOpenWorkbookViewModel.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "shell/core/tmOpenWorkBookModel.h"
#include "storage/option/tmSystemModel.h"

namespace {

const QString kOpenWorkbookViewModelSource = QStringLiteral("TtmOpenWorkbookViewModel");
const QString kFailToOpenWorkbook = QStringLiteral("Fail to open workbook.");

void SetOpenFailure() {
  GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                             kFailToOpenWorkbook);
}

}  // namespace

TtmOpenWorkbookViewModel::TtmOpenWorkbookViewModel(QObject* AOwner)
    : TtmOpenWorkbookCustomViewModel(AOwner) {}

// A missing model is reported here as a fatal error. Delete and Move test the pointer themselves
// and so don't raise it.
bool TtmOpenWorkbookViewModel::CheckModel() const {
  if (FOpenWorkbookModel != nullptr) return true;
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal,
                       QStringLiteral("OpenWorkbookModel is not attached to OpenWorkbookViewModel."));
  return false;
}

// Gives 0 without a system model or for a negative number. The service chooses the document format
// by this version and reads no folder when it doesn't know the version.
std::int32_t TtmOpenWorkbookViewModel::ProgramVersion() const {
  if (FSystemModel == nullptr) return 0;
  const std::int32_t version = FSystemModel->Data().VersionInfo.FileVersionAsInteger;
  return version > 0 ? version : 0;
}

// Life cycle ---------------------------------------------------------------------------

bool TtmOpenWorkbookViewModel::Activate() {
  TtmLog::Info(QStringLiteral("Activate OpenWorkbook"), kOpenWorkbookViewModelSource);
  if (!CheckModel()) return false;
  FIsActivated = true;
  // Iterate puts the position back to 0, so it is this flag, not the -1 indexes, that keeps IsNext
  // from giving rows until a Load or Search succeeds.
  FIsLoaded = false;
  FWorkbookIndex = -1;
  FSheetIndex = -1;
  return true;
}

bool TtmOpenWorkbookViewModel::Deactivate(bool AIsSave) {
  // AIsSave only affects this log entry. The model keeps its lists, but clearing FIsLoaded below
  // stops them from being given out as rows.
  TtmLog::Info("Deactivate OpenWorkbook [%s]",
               {AIsSave ? QStringLiteral("Ok") : QStringLiteral("Cancel")}, kOpenWorkbookViewModelSource);
  if (!CheckModel()) return false;
  FIsActivated = false;
  FIsLoaded = false;
  return true;
}

bool TtmOpenWorkbookViewModel::Apply() {
  TtmLog::Info(QStringLiteral("Apply OpenWorkbook"), kOpenWorkbookViewModelSource);
  return CheckModel();
}

// Listing and search ---------------------------------------------------------------------

bool TtmOpenWorkbookViewModel::Load(const QString& ADirectory) {
  TtmLog::Info("OpenWorkbook Load [%s]", {ADirectory}, kOpenWorkbookViewModelSource);
  TtmLog::StartProfile();
  bool result = false;
  if (CheckModel()) {
    // Starting from the model's own settings carries over the fields not set below, such as the
    // terms of an earlier search; IsSearch is then turned off for a plain load.
    TtmrOpenWorkBookData data = FOpenWorkbookModel->Data();
    data.Version = ProgramVersion();
    data.DirectoryPath = ADirectory;
    data.IsSubDirectory = false;
    data.IsUseSheet = true;
    data.IsSearch = false;
    FOpenWorkbookModel->SetData(data);
    result = FOpenWorkbookModel->CreateData();
    if (result) {
      FIsLoaded = true;
      FIsEmptySearch = false;
      FLoadDirectory = ADirectory;
    } else {
      SetOpenFailure();
    }
  }
  // Observers are told of a failure too, with False, even when no model is attached. Delete and
  // Move notify on success alone.
  NotifyObservers(result);
  TtmLog::EndProfile(QStringLiteral("OpenWorkbook Load Duration"), kOpenWorkbookViewModelSource);
  return result;
}

bool TtmOpenWorkbookViewModel::Search(const QString& ADirectory, bool AIsIncludeSubDir,
                                      const QString& AFileName, const QString& AMV,
                                      const QString& ACargo) {
  TtmLog::Info("OpenWorkbook Search [%s]", {ADirectory}, kOpenWorkbookViewModelSource);
  TtmLog::StartProfile();
  bool result = false;
  if (CheckModel()) {
    TtmrOpenWorkBookData data = FOpenWorkbookModel->Data();
    data.Version = ProgramVersion();
    data.DirectoryPath = ADirectory;
    data.IsSubDirectory = AIsIncludeSubDir;
    data.IsUseSheet = true;
    data.IsSearch = true;
    data.Search.FileName = AFileName;
    data.Search.MV = AMV;
    data.Search.Cargo = ACargo;
    FOpenWorkbookModel->SetData(data);
    // A search without terms succeeds without asking the model to list, so the model still holds
    // its previous results. This flag makes IsNext hide them: three empty terms answer True and
    // give no rows.
    FIsEmptySearch = AFileName.isEmpty() && AMV.isEmpty() && ACargo.isEmpty();
    result = FIsEmptySearch || FOpenWorkbookModel->CreateData();
    if (result) {
      FIsLoaded = true;
      FLoadDirectory = ADirectory;
    } else {
      SetOpenFailure();
    }
  }
  NotifyObservers(result);
  TtmLog::EndProfile(QStringLiteral("OpenWorkbook Search Duration"), kOpenWorkbookViewModelSource);
  return result;
}

// Works by running a real Search for the file's name in its own folder, so it replaces the current
// listing and its settings and notifies the observers. For "/plans/a.tmd" the last slash is at 6,
// which gives the folder "/plans" and the name "a.tmd".
std::int32_t TtmOpenWorkbookViewModel::SheetCountOfFile(const QString& AFilePath) {
  const int slash = AFilePath.lastIndexOf(u'/');
  const QString folder = slash < 0 ? QString() : AFilePath.left(slash);
  const QString name = AFilePath.mid(slash + 1);
  if (!Search(folder, false, name, QString(), QString())) return 0;
  for (int i = 0; i < FOpenWorkbookModel->WorkBookInfoListCount(); ++i) {
    // The model's copy carries the full path in FileName, so it compares directly with AFilePath.
    // The match is exact, letter case included, and passes over other files the search may have
    // found.
    if (FOpenWorkbookModel->GetWorkBookInfoData(i).FileName == AFilePath)
      return FOpenWorkbookModel->GetSheetInfoCount(i);
  }
  return 0;
}

// Delete and move --------------------------------------------------------------------------

bool TtmOpenWorkbookViewModel::Delete(const QString& AFilePath) {
  TtmLog::Info("Delete [%s]", {AFilePath}, kOpenWorkbookViewModelSource);
  // False covers a missing model, a deletion that was refused and a failed filter run after the
  // folder was rebuilt.
  const bool result = FOpenWorkbookModel != nullptr && FOpenWorkbookModel->DeleteFile(AFilePath);
  if (result) {
    NotifyObservers(true);
  } else {
    GlobalError.SetErrorIfNone(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                               TtmUserMessage::MsgCannotDeleteFile());
  }
  return result;
}

bool TtmOpenWorkbookViewModel::Move(const QString& ASrcFilePath, const QString& ADstFilePath) {
  TtmLog::Info("Move [%s] -> [%s]", {ASrcFilePath, ADstFilePath}, kOpenWorkbookViewModelSource);
  const bool result =
      FOpenWorkbookModel != nullptr && FOpenWorkbookModel->MoveFile(ASrcFilePath, ADstFilePath);
  // The service counts equal source and destination paths as success without listing again, so
  // observers are notified then as well.
  if (result) NotifyObservers(true);
  return result;
}

// Rows ---------------------------------------------------------------------------------------

void TtmOpenWorkbookViewModel::Iterate() {
  FWorkbookIndex = 0;
  FSheetIndex = 0;
  // Until IsNext has confirmed a row, Next gives only an initialised item.
  FIsNextAvailable = false;
}

bool TtmOpenWorkbookViewModel::IsNext() {
  bool answer = false;
  if (FIsLoaded && !FIsEmptySearch && FOpenWorkbookModel != nullptr) {
    const int count = FOpenWorkbookModel->WorkBookInfoListCount();
    // A result whose sheets are all given moves the position on to the next result.
    while (FWorkbookIndex >= 0 && FWorkbookIndex < count) {
      const int sheets = FOpenWorkbookModel->GetSheetInfoCount(FWorkbookIndex);
      // A workbook without sheets still gets one row, at sheet index 0. With 2 sheets, indexes 0
      // and 1 answer True and 2 moves on to the next workbook. Calling IsNext again without Next
      // stays on the same row.
      answer = sheets > 0 ? (FSheetIndex >= 0 && FSheetIndex < sheets) : FSheetIndex == 0;
      if (answer) break;
      ++FWorkbookIndex;
      FSheetIndex = 0;
    }
  }
  FIsNextAvailable = answer;
  return answer;
}

void TtmOpenWorkbookViewModel::Next(TtmrWorkBookFileViewItem& AItem) {
  // Done before the test below, so a refused call doesn't leave the values of the previous row in
  // the item. Next doesn't clear FIsNextAvailable, which is why IsNext has to come before each
  // call.
  AItem.Init();
  if (!FIsNextAvailable || FOpenWorkbookModel == nullptr) return;
  const TtmrWorkBookInfoData result = FOpenWorkbookModel->GetWorkBookInfoData(FWorkbookIndex);
  const int sheets = FOpenWorkbookModel->GetSheetInfoCount(FWorkbookIndex);
  AItem.FileName.SetString(result.FileName);
  // Without sheets the row carries the file path alone; the other fields keep what Init gave them.
  if (sheets > 0) {
    const TtmrSheetInfoData sheet = FOpenWorkbookModel->GetSheetInfoData(FWorkbookIndex, FSheetIndex);
    AItem.SheetUID.SetItemUID(sheet.Status.UID);
    AItem.Voyage.SetString(sheet.Voyage);
    AItem.MV.SetString(sheet.MV);
    AItem.Account.SetString(sheet.Account);
    AItem.Cargo.SetString(sheet.Cargo);
    AItem.Quantity.SetFloat(sheet.Quantity);
    AItem.CBase.SetFloat(sheet.CBase);
    AItem.Hire.SetFloat(sheet.Hire);
    AItem.Profit.SetFloat(sheet.Profit);
    AItem.Modified.SetDateTime(sheet.ModifyTime);
  }
  // Moves the position past the row just given. With 2 sheets the index goes from 0 to 1, then
  // reaches 2 and passes to sheet 0 of the next workbook; with no sheets, 1 is already past the
  // end. After the last workbook the index becomes -1, which ends the loop in IsNext until Iterate
  // starts again.
  ++FSheetIndex;
  if (FSheetIndex >= sheets) {
    ++FWorkbookIndex;
    if (FWorkbookIndex >= FOpenWorkbookModel->WorkBookInfoListCount()) FWorkbookIndex = -1;
    if (FWorkbookIndex != -1) FSheetIndex = 0;
  }
}

// Background tasks ---------------------------------------------------------------------------

bool TtmOpenWorkbookViewModel::EnableBackgroundTask(const QString&) { return true; }
// No background work is run here, so these calls change no state and simply report success.
bool TtmOpenWorkbookViewModel::DisableBackgroundTask() { return true; }
bool TtmOpenWorkbookViewModel::PauseBackgroundTask() { return true; }
bool TtmOpenWorkbookViewModel::ResumeBackgroundTask() { return true; }
