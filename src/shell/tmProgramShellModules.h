#pragma once

#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmShellInterfaces.h"
#include "vessellist/tmVLS.h"

#include <functional>
#include <memory>

class TtmAdminForm;
class TtmOptionForm;
class TtmSystemModel;
struct TtmShellModules;

// The main form's modules in the program: the options and admin dialogs, then the
// network, session, library and service data modules made in that order, and the
// progress window the service module reports to. Workbook data modules are linked
// to the service module's application-wide parts. The open-workbook background
// task is not built yet: pausing and resuming always succeed.
class TtmProgramShellModules : public ItmShellModules, private ItmBackgroundTask {
 public:
  // ACommunication / AVLS: none for the program's own (tests give fakes).
  explicit TtmProgramShellModules(TtmSystemModel* ASystem,
                                  ItmShellCommunication* ACommunication = nullptr,
                                  std::unique_ptr<TtmVLS> AVLS = nullptr);
  ~TtmProgramShellModules() override;

  // The current workbook window as the data modules see it; none until set.
  void SetCurrentWindow(std::function<ItmShellWindow*()> AProvider) {
    FCurrentWindow = std::move(AProvider);
  }

  TtmShellModules& Modules() { return *FModules; }
  TtmOptionForm& OptionForm() { return *FOptionForm; }

  bool StartModules() override;
  bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) override;
  bool CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module, const QString& fileName,
                              const QString& sheetUID) override;
  bool IsSignedOn() override;
  void SignInAutomatically() override;
  void SignOut() override;
  void EnableBackgroundTask() override {}
  void DisableBackgroundTask() override {}
  ItmBackgroundTask& BackgroundTask() override { return *this; }
  TtmProgressBar& ProgressBar() override { return *FProgress; }
  bool IsUpdating() override;

 private:
  bool PauseBackgroundTask() override { return true; }
  bool ResumeBackgroundTask() override { return true; }

  TtmSystemModel* FSystem;
  std::function<ItmShellWindow*()> FCurrentWindow;
  std::unique_ptr<TtmProgressBar> FProgress;
  std::unique_ptr<TtmAdminForm> FAdminForm;
  std::unique_ptr<TtmOptionForm> FOptionForm;
  std::unique_ptr<TtmShellModules> FModules;
};
