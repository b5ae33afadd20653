#pragma once

// The parts of the workbook view model: its view DB (bound to the workbook
// record's view-state text), its updater, the handler base, the save handler
// (stamps the program's version, then saves) and the migrator (older files are
// recalculated with the current data version and saved in the current format as
// "<name>.tmd3", all or nothing; the storage keeps the source in its backup folder).

#include "viewmodel/tmViewDB.h"
#include "viewmodel/tmViewModelHandler.h"

class TtmWorkbookCustomViewModel;

class TtmWorkbookViewDB : public TtmViewDB {
 public:
  explicit TtmWorkbookViewDB(TtmWorkbookCustomViewModel* AViewModel);

 protected:
  QString GetViewProperty() override;
  void SetViewProperty(const QString& AText) override;

 private:
  TtmWorkbookCustomViewModel* FWorkbookViewModel;
};

class TtmWorkbookUpdater : public TtmViewModelUpdater {
 public:
  TtmWorkbookUpdater(TtmWorkbookCustomViewModel* AViewModel, TtmWorkbookViewDB* AViewDB);

 protected:
  TtmDataModel* GetDataModel() const override;
  TtmViewModel* GetViewModel() const override;
  TtmCustomViewDB* GetViewDB() const override;

 private:
  TtmWorkbookCustomViewModel* FViewModel;
  TtmWorkbookViewDB* FViewDB;
};

class TtmWorkbookViewModelHandler : public TtmViewModelHandler {
 public:
  TtmWorkbookViewModelHandler(TtmWorkbookCustomViewModel* AViewModel, TtmWorkbookViewDB* AViewDB);

 protected:
  TtmWorkbookCustomViewModel* FViewModel;
  TtmWorkbookViewDB* FViewDB;
};

class TtmWorkbookSaveHandler : public TtmWorkbookViewModelHandler {
 public:
  using TtmWorkbookViewModelHandler::TtmWorkbookViewModelHandler;

  // Stamps the program's version as the file version, then saves; the profile line
  // "Workbook Saving Duration" is written in every case.
  bool SaveWorkbook(const QString& ASavePath, const QString& ALoadPath,
                    const QString& AHistoryPath);
};

class TtmWorkbookMigrator : public TtmWorkbookViewModelHandler {
 public:
  static constexpr int kCurrentFormatVersion = 3210;

  TtmWorkbookMigrator(TtmWorkbookCustomViewModel* AViewModel, TtmWorkbookSaveHandler* ASaveHandler,
                      TtmWorkbookViewDB* AViewDB);

  // Files written before the current format.
  static bool IsRequiedMigration(int AFileVersion) { return AFileVersion < kCurrentFormatVersion; }
  // Saves the loaded workbook in the current format; ADestFile becomes the migrated
  // file (the source path again for a ".tmd3" source) only on success. On failure the
  // source's folder is as it was and the error record says why.
  bool ExecuteMigration(QString& ADestFile, const QString& ASrcFile, int ASrcFileVersion);

 private:
  TtmWorkbookSaveHandler* FSaveHandler;
};
