#pragma once

#include "shell/tmShellInterfaces.h"

#include <memory>

class TtmDBService;
class TtmSheetService;
class TtmWorkBookService;

// Modules for the main-form tests, without the network, session, library and
// service data modules: workbooks are made with the storage
// services alone (new workbooks get no module), there is no session (hand-overs are always taken) and no
// background task or update.
class TtmStandInShellModules : public ItmShellModules, private ItmBackgroundTask {
 public:
  TtmStandInShellModules();
  ~TtmStandInShellModules() override;

  bool StartModules() override { return true; }
  // No module for a new workbook: the stand-in window shows an empty one.
  // Files are read with the storage services alone, which fails until the
  // vessel and port models are there ("... is not attached ...").
  bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) override;
  bool CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module, const QString& fileName,
                              const QString& sheetUID) override;
  bool IsSignedOn() override { return true; }
  void SignInAutomatically() override {}
  void SignOut() override {}
  void EnableBackgroundTask() override {}
  void DisableBackgroundTask() override {}
  ItmBackgroundTask& BackgroundTask() override { return *this; }
  TtmProgressBar& ProgressBar() override { return *progress_; }
  bool IsUpdating() override { return false; }

 private:
  bool PauseBackgroundTask() override { return true; }
  bool ResumeBackgroundTask() override { return true; }

  std::unique_ptr<TtmDBService> db_;
  std::unique_ptr<TtmWorkBookService> workbooks_;
  std::unique_ptr<TtmSheetService> sheets_;
  std::unique_ptr<TtmProgressBar> progress_;
};
