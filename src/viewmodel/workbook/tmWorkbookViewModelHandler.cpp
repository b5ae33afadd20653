#include "viewmodel/workbook/tmWorkbookViewModelHandler.h"

#include "common/runtime/tmLog.h"
#include "common/runtime/tmError.h"
#include "common/system/tmFileUtils.h"
#include "common/types/tmUserMessage.h"
#include "model/tmWorkBookModel.h"
#include "viewmodel/tmViewModel.h"

#include <QFileInfo>

namespace {
const QString kSaveSource = QStringLiteral("TtmWorkbookSaveHandler");
}

TtmWorkbookViewDB::TtmWorkbookViewDB(TtmWorkbookCustomViewModel* AViewModel)
    : TtmViewDB(AViewModel), FWorkbookViewModel(AViewModel) {}

QString TtmWorkbookViewDB::GetViewProperty() {
  TtmWorkBookModel* model = FWorkbookViewModel->GetWorkbookModel();
  return model ? model->ViewProperty() : QString();
}

void TtmWorkbookViewDB::SetViewProperty(const QString& AText) {
  TtmWorkBookModel* model = FWorkbookViewModel->GetWorkbookModel();
  if (model) model->SetViewProperty(AText);
}

TtmWorkbookUpdater::TtmWorkbookUpdater(TtmWorkbookCustomViewModel* AViewModel,
                                       TtmWorkbookViewDB* AViewDB)
    : TtmViewModelUpdater(AViewModel), FViewModel(AViewModel), FViewDB(AViewDB) {}

TtmDataModel* TtmWorkbookUpdater::GetDataModel() const { return FViewModel->GetWorkbookModel(); }
TtmViewModel* TtmWorkbookUpdater::GetViewModel() const { return FViewModel; }
TtmCustomViewDB* TtmWorkbookUpdater::GetViewDB() const { return FViewDB; }

TtmWorkbookViewModelHandler::TtmWorkbookViewModelHandler(TtmWorkbookCustomViewModel* AViewModel,
                                                         TtmWorkbookViewDB* AViewDB)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FViewDB(AViewDB) {}

bool TtmWorkbookSaveHandler::SaveWorkbook(const QString& ASavePath, const QString& ALoadPath,
                                          const QString& AHistoryPath) {
  TtmLog::StartProfile();
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  bool result = model->SetFileVersion(FViewModel->ProgramVersion());
  if (result) result = model->SaveData(ASavePath, ALoadPath, AHistoryPath);
  TtmLog::EndProfile(QStringLiteral("Workbook Saving Duration"), kSaveSource);
  return result;
}

TtmWorkbookMigrator::TtmWorkbookMigrator(TtmWorkbookCustomViewModel* AViewModel,
                                         TtmWorkbookSaveHandler* ASaveHandler,
                                         TtmWorkbookViewDB* AViewDB)
    : TtmWorkbookViewModelHandler(AViewModel, AViewDB), FSaveHandler(ASaveHandler) {}

bool TtmWorkbookMigrator::ExecuteMigration(QString& ADestFile, const QString& ASrcFile,
                                           int ASrcFileVersion) {
  TtmLog::Info(QStringLiteral("Migrate Workbook [%1] from %2").arg(ASrcFile).arg(ASrcFileVersion),
               QStringLiteral("TtmWorkbookMigrator"));
  // A ".tmd3" file keeps its name; any other gets a free ".tmd3" name beside it. The
  // storage replaces the source all or nothing, keeping it in its backup folder.
  const QFileInfo source(ASrcFile);
  const QString newPath =
      source.suffix().compare(QStringLiteral("tmd3"), Qt::CaseInsensitive) == 0
          ? ASrcFile
          : TtmFileUtils::BuildDifferentFilePath(source.absolutePath(), source.completeBaseName(),
                                                 QStringLiteral("tmd3"), 0);
  TtmWorkBookModel* model = FViewModel->GetWorkbookModel();
  if (!model->BeginUpdate()) return false;
  bool result = false;
  try {
    result = model->SetDataVersion(FViewModel->ProgramVersion());
    if (result) result = model->ApplyEUDirectiveECAOption();
    if (result) result = model->CalculateData();
    if (result) result = FSaveHandler->SaveWorkbook(newPath, ASrcFile, QString());
  } catch (...) {
    model->EndUpdate(true);
    throw;
  }
  const bool ended = model->EndUpdate(true);
  if (!result && GlobalError.HasMessage())
    GlobalError.FMessage = TtmUserMessage::MsgCannotConvertWorkbook(GlobalError.FMessage);
  if (!result || !ended) return false;
  ADestFile = newPath;
  return true;
}
