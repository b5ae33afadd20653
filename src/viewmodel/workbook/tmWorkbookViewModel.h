#pragma once

// The view model of one open workbook. The data module links the workbook, vessel,
// port, option and system models and the progress component; every operation
// first checks the four models it needs (a missing one is a fatal error record).
// Loading refuses files of a newer program, migrates older formats to the current
// one (read-only files are opened as they are) and reports whether the total
// profit changed with the recalculation. Sheet operations commit without
// recalculation; observers hear of every change on the next turn of the event loop.

#include "viewmodel/tmViewModel.h"

class TtmWorkbookViewDB;
class TtmWorkbookSheetManager;
class TtmWorkbookSaveHandler;
class TtmWorkbookMigrator;
class TtmWorkbookUpdater;
class TtmWorkbookActivator;

class TtmWorkbookViewModel : public TtmWorkbookCustomViewModel {
 public:
  explicit TtmWorkbookViewModel(QObject* AOwner = nullptr);
  ~TtmWorkbookViewModel() override;

  // TtmViewModel
  bool GetIsActivated() const override;
  bool Activate() override;
  bool Deactivate(bool AIsSave) override;
  bool Apply() override;
  void Refresh(bool ACalculate) override;
  bool BeginUpdate() override;
  bool EndUpdate(bool AIsCommit) override;

  // TtmWorkbookCustomViewModel
  int GetSheetCount() override;
  TtmPortModel* GetPortModel() const override { return FPortModel; }
  TtmVesselModel* GetVesselModel() const override { return FVesselModel; }
  TtmWorkBookModel* GetWorkbookModel() const override { return FWorkbookModel; }
  void SetPortModel(TtmPortModel* AValue) override { FPortModel = AValue; }
  void SetVesselModel(TtmVesselModel* AValue) override { FVesselModel = AValue; }
  void SetWorkbookModel(TtmWorkBookModel* AValue) override { FWorkbookModel = AValue; }
  QString GetCurrencyFormat() const override;
  QString GetEditFormat() const override;
  int GetDecimalPlace() const override;
  TtmrApprovalInfoViewSet GetApprovalInfo() const override;
  TtmrPersonalInfoViewSet GetPersonalInfo() const override;
  TtmrSheetViewSet GetSheetViewSet(int AIndex) override;
  int GetActiveSheetIndex() override;
  void SetActiveSheetIndex(int AValue) override;
  TtmOptionModel* GetOptionModel() const override { return FOptionModel; }
  void SetOptionModel(TtmOptionModel* AValue) override { FOptionModel = AValue; }
  TtmrWorkBookResultViewSet GetWorkbookResult() override;
  QString GetLoadFile() const override { return FLoadFile; }
  bool GetIsLoaded() const override { return !FLoadFile.isEmpty(); }
  bool GetIsUsable() override;
  TtmSystemModel* GetSystemModel() const override { return FSystemModel; }
  void SetSystemModel(TtmSystemModel* AValue) override { FSystemModel = AValue; }
  TtmProgress* GetProgressComponent() const override { return FProgressComponent; }
  void SetProgressComponent(TtmProgress* AValue) override { FProgressComponent = AValue; }
  bool New(int AInitialSheetCount) override;
  TtmeWorkbookLoadStatus Load(const QString& AFilePath) override;
  bool Save(const QString& AFilePath, const QString& AHistoryPath) override;
  bool ApplyEUSulphurDirective() override;
  bool AddSheet() override;
  bool InsertSheet(int AIndex) override;
  bool DeleteSheet(int AIndex) override;
  bool MoveSheet(int AIndex1, int AIndex2) override;
  bool CopySheet(int ASrcIndex, int ATgtIndex) override;
  int SheetIndexByUID(const QString& ASheetUID) override;
  // The system model's file version, else this build's number.
  int ProgramVersion() const override;

  TtmWorkbookSheetManager* SheetManager() const { return FSheetManager; }
  TtmWorkbookActivator* Activator() const { return FActivator; }
  TtmWorkbookUpdater* Updater() const { return FUpdater; }

 private:
  // The four links every operation needs; the first missing one is recorded.
  bool CheckModels() const;
  bool RunSheetOperation(const std::function<bool()>& AOperation);
  TtmrOption Options() const;

  TtmWorkBookModel* FWorkbookModel = nullptr;
  TtmVesselModel* FVesselModel = nullptr;
  TtmPortModel* FPortModel = nullptr;
  TtmOptionModel* FOptionModel = nullptr;
  TtmSystemModel* FSystemModel = nullptr;
  TtmProgress* FProgressComponent = nullptr;
  QString FLoadFile;
  TtmWorkbookViewDB* FViewDB;
  TtmWorkbookSheetManager* FSheetManager;
  TtmWorkbookSaveHandler* FSaveHandler;
  TtmWorkbookMigrator* FMigrator;
  TtmWorkbookUpdater* FUpdater;
  TtmWorkbookActivator* FActivator;
};
