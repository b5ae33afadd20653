#pragma once

// The view model between the open-workbook dialog and the open-workbook model: lists a
// folder, searches, deletes and moves workbooks, records the error texts the dialog
// shows, and hands the result out as grid rows, one per listed sheet (a workbook
// without listed sheets gives one bare row).

#include "ui/viewitems/sheet/tmWorkbookViewType.h"
#include "viewmodel/tmViewModel.h"

#include <cstdint>

class TtmOpenWorkBookModel;
class TtmSystemModel;

class TtmOpenWorkbookCustomViewModel : public TtmViewModel {
 public:
  using TtmViewModel::TtmViewModel;

  virtual TtmOpenWorkBookModel* GetOpenWorkbookModel() const = 0;
  virtual void SetOpenWorkbookModel(TtmOpenWorkBookModel* AValue) = 0;
  virtual QString GetLoadDirectory() const = 0;
  virtual bool GetIsLoaded() const = 0;
  virtual std::int32_t SheetCountOfFile(const QString& AFilePath) = 0;
  virtual TtmSystemModel* GetSystemModel() const = 0;
  virtual void SetSystemModel(TtmSystemModel* AValue) = 0;
  virtual bool Load(const QString& ADirectory) = 0;
  virtual bool Search(const QString& ADirectory, bool AIsIncludeSubDir, const QString& AFileName,
                      const QString& AMV, const QString& ACargo) = 0;
  virtual bool Delete(const QString& AFilePath) = 0;
  virtual bool Move(const QString& ASrcFilePath, const QString& ADstFilePath) = 0;
  virtual void Iterate() = 0;
  virtual bool IsNext() = 0;
  virtual void Next(TtmrWorkBookFileViewItem& AItem) = 0;
  virtual bool EnableBackgroundTask(const QString& ADirectory) = 0;
  virtual bool DisableBackgroundTask() = 0;
  virtual bool PauseBackgroundTask() = 0;
  virtual bool ResumeBackgroundTask() = 0;
};

class TtmOpenWorkbookViewModel : public TtmOpenWorkbookCustomViewModel {
 public:
  explicit TtmOpenWorkbookViewModel(QObject* AOwner = nullptr);

  // TtmViewModel
  bool GetIsActivated() const override { return FIsActivated; }
  bool Activate() override;
  bool Deactivate(bool AIsSave) override;
  bool Apply() override;
  void Refresh(bool AFlag) override { NotifyObservers(AFlag); }
  bool BeginUpdate() override { return true; }
  bool EndUpdate(bool) override { return true; }

  // TtmOpenWorkbookCustomViewModel
  TtmOpenWorkBookModel* GetOpenWorkbookModel() const override { return FOpenWorkbookModel; }
  void SetOpenWorkbookModel(TtmOpenWorkBookModel* AValue) override { FOpenWorkbookModel = AValue; }
  QString GetLoadDirectory() const override { return FLoadDirectory; }
  bool GetIsLoaded() const override { return FIsLoaded; }
  // The sheets listed for one file: its folder searched for its name alone.
  std::int32_t SheetCountOfFile(const QString& AFilePath) override;
  TtmSystemModel* GetSystemModel() const override { return FSystemModel; }
  void SetSystemModel(TtmSystemModel* AValue) override { FSystemModel = AValue; }
  bool Load(const QString& ADirectory) override;
  bool Search(const QString& ADirectory, bool AIsIncludeSubDir, const QString& AFileName,
              const QString& AMV, const QString& ACargo) override;
  bool Delete(const QString& AFilePath) override;
  bool Move(const QString& ASrcFilePath, const QString& ADstFilePath) override;
  void Iterate() override;
  bool IsNext() override;
  void Next(TtmrWorkBookFileViewItem& AItem) override;
  // Nothing runs in the background in this version: every caller may proceed.
  bool EnableBackgroundTask(const QString& ADirectory) override;
  bool DisableBackgroundTask() override;
  bool PauseBackgroundTask() override;
  bool ResumeBackgroundTask() override;

 private:
  // False (a fatal error record) when no model is attached.
  bool CheckModel() const;
  // The program's file version as one number (3.2.1.8 gives 3218); 0 without one.
  std::int32_t ProgramVersion() const;

  TtmOpenWorkBookModel* FOpenWorkbookModel = nullptr;
  TtmSystemModel* FSystemModel = nullptr;
  QString FLoadDirectory;
  bool FIsActivated = false;
  bool FIsEmptySearch = false;
  bool FIsLoaded = false;
  std::int32_t FWorkbookIndex = -1;
  std::int32_t FSheetIndex = -1;
  bool FIsNextAvailable = false;
};
