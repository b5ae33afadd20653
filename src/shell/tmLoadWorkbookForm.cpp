/*
 * Loads one workbook file at a time into a window behind a progress dialog. LoadWorkbook keeps the
 * request in members and pauses the background task around Load, which picks the target window and
 * does the work in a callback run by the progress bar. Of the results, 1 means loaded, 2 that the
 * loader was busy or the user declined, and 3 that the load failed; form is written only for 1.
 */
#include "shell/tmLoadWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLoadNotes.h"
#include "common/system/tmFileUtils.h"
#include "shell/tmProgressBar.h"
#include "shell/tmShellInterfaces.h"
#include "ui/tmPopup.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QDir>

namespace {
constexpr qint64 kFullSize = 20971520;  // 20 MiB

void ShowNotFound() {
  TtmError error = ErrNotFoundFile;
  TtmPopup::MsgError(error, false);
}
}  // namespace

TtmLoadWorkbookForm::TtmLoadWorkbookForm(ItmWorkbookWindows& windows, TtmProgressBar& progress,
                                         ItmBackgroundTask& backgroundTask, ModuleFactory factory,
                                         QObject* parent)
    : QObject(parent),
      windows_(windows),
      progress_(progress),
      backgroundTask_(backgroundTask),
      factory_(std::move(factory)) {}

// Scales the progress range with the file size: 5 MiB gives 5242880 * 100 / 20971520 = 25. An
// empty file, a negative size and anything from 20 MiB up use the full 100.
int TtmLoadWorkbookForm::ProgressMaxForSize(qint64 bytes) {
  if (bytes <= 0 || bytes >= kFullSize) return 100;
  return int(bytes * 100 / kFullSize);
}

int TtmLoadWorkbookForm::LoadWorkbook(ItmWorkbookWindow*& form, const QString& fileName,
                                      QWidget* owner, const QString& sheetUID) {
  // A request that arrives during a load is turned away before it can overwrite the members which
  // that load is using.
  if (busy_) return 2;
  busy_ = true;
  fileName_ = fileName;
  sheetUID_ = sheetUID;
  owner_ = owner;
  target_ = nullptr;
  result_ = nullptr;
  // The pause is tried only for an existing file, and this branch has nothing to resume.
  if (!TtmFileUtils::IsExistFile(fileName) || !backgroundTask_.PauseBackgroundTask()) {
    ShowNotFound();
    busy_ = false;
    return 3;
  }
  int result = 3;
  try {
    result = Load();
  } catch (...) {
    // The state is restored before the exception goes on; with busy_ left set, every later load
    // would return 2.
    backgroundTask_.ResumeBackgroundTask();
    busy_ = false;
    throw;
  }
  backgroundTask_.ResumeBackgroundTask();
  busy_ = false;
  if (result == 1) form = result_;
  return result;
}

int TtmLoadWorkbookForm::Load() {
  ItmWorkbookWindow* open = nullptr;
  if (windows_.FindWorkbookFormByFile(open, fileName_)) {
    // Declining leaves the open window as it is; agreeing makes it the target, so its workbook is
    // replaced in place.
    if (!TtmPopup::AskReopenWorkbook()) return 2;
    target_ = open;
  } else {
    ItmWorkbookWindow* empty = nullptr;
    // An empty window is reused. A null target_ makes the callback below create a new one.
    target_ = windows_.FindEmptyWorkbookForm(empty) ? empty : nullptr;
  }
  const int max = ProgressMaxForSize(TtmFileUtils::GetFileSize(fileName_));
  // The notes are global, so those of an earlier load must not show up in this one's warning.
  GlobalLoadNotes.Clear();
  const int result = progress_.ShowModal(
      TtmeProgressType::tmePrgtLoadWorkbook,
      [this](int& modalResult) {
        // Failure is set first, so each early return below counts as one.
        modalResult = 3;
        std::unique_ptr<TtmDMWorkbook> module;
        if (!factory_(module, fileName_, sheetUID_)) return;
        if (target_) {
          target_->ReplaceWorkbook(std::move(module));
          result_ = target_;
        } else {
          ItmWorkbookWindow* created = nullptr;
          if (!windows_.CreateWorkbookForm(created, module)) return;  // module freed here
          result_ = created;
        }
        // Set last, when result_ already points to the window that LoadWorkbook hands out.
        modalResult = 1;
      },
      owner_, max, 1);
  if (result != 1) {
    TtmPopup::MsgError(GlobalError, true);
  } else if (!GlobalLoadNotes.LeftOutSheets.isEmpty()) {
    TtmPopup::Msg(LeftOutSheetsText(fileName_, GlobalLoadNotes), TMsgDlgType::mtWarning);
  }
  GlobalLoadNotes.Clear();
  return result;
}

QString TtmLoadWorkbookForm::LeftOutSheetsText(const QString& AFileName, const TtmLoadNotes& ANotes) {
  const QString file = QDir::toNativeSeparators(AFileName);
  const QString sheets = ANotes.LeftOutSheets.join(QStringLiteral(", "));
  // Both values go into one arg call, so a "%2" inside the file name is not taken for a
  // placeholder. Sheets A and B are listed as "A, B".
  QString text = ANotes.LeftOutSheets.size() == 1
                     ? QStringLiteral("This sheet of \"%1\" cannot be read and was left out: %2.").arg(file, sheets)
                     : QStringLiteral("These sheets of \"%1\" cannot be read and were left out: %2.").arg(file, sheets);
  text += QStringLiteral("\r\n\r\n");
  text += ANotes.KeptSource.isEmpty()
              ? QStringLiteral("The file itself stays as it was.")
              : QStringLiteral("The file as it was is kept as \"%1\".").arg(QDir::toNativeSeparators(ANotes.KeptSource));
  return text;
}
