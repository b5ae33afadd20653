#pragma once

#include "common/types/tmType.h"
#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmShellInterfaces.h"

#include <QStringList>

#include <memory>
#include <vector>

// Records what the main form asks of the browser.
class TtmRecordingBrowser : public ItmBrowser {
 public:
  bool OpenPage(TtmeLibraryPage, const TtmrLibraryPageRequest&) override { return false; }
  bool OpenURL(const QString& AURL, bool AIsAddLoginQuery) override {
    Opened << QStringLiteral("%1 %2").arg(AIsAddLoginQuery ? "query" : "plain", AURL);
    return true;
  }
  bool LoadURL(const QString& AURL, int AWidth, int AHeight, QWidget*) override {
    Loaded << QStringLiteral("%1 %2x%3").arg(AURL).arg(AWidth).arg(AHeight);
    return true;
  }
  bool BuildCanalTollURL(QString&, const QString&, const TtmrVesselInfoViewSet&) override { return false; }
  QStringList Opened;
  QStringList Loaded;
};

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

  bool LoadOptions(TtmrOption& option) override {
    option = options;
    return true;
  }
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
  // The background task's start and stop are noted in backgroundCalls.
  void EnableBackgroundTask() override { backgroundCalls << QStringLiteral("enable"); }
  void DisableBackgroundTask() override { backgroundCalls << QStringLiteral("disable"); }
  ItmBackgroundTask& BackgroundTask() override { return *this; }
  TtmProgressBar& ProgressBar() override { return *progress_; }
  bool IsUpdating() override { return false; }
  bool HasOptionPage(int page) override { return page == 4 || (page == 1 && hasPersonalPage); }
  int ShowOptionDialog(QWidget*, int page) override {
    optionPagesShown.push_back(page);
    return 1;
  }
  void GetOptionData(TtmrOption& option) override { option = options; }
  ItmBrowser& Browser() override { return browser; }
  ItmUserReport* UserReport() override { return report; }

  TtmrOption options;
  bool hasPersonalPage = false;
  std::vector<int> optionPagesShown;
  TtmRecordingBrowser browser;
  ItmUserReport* report = nullptr;
  QStringList backgroundCalls;

 private:
  bool PauseBackgroundTask() override { return true; }
  bool ResumeBackgroundTask() override { return true; }

  std::unique_ptr<TtmDBService> db_;
  std::unique_ptr<TtmWorkBookService> workbooks_;
  std::unique_ptr<TtmSheetService> sheets_;
  std::unique_ptr<TtmProgressBar> progress_;
};
