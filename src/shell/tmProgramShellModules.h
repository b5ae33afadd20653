#pragma once

#include "shell/files/tmSaveWorkbookForm.h"
#include "shell/modules/tmShellInterfaces.h"
#include "shell/tmShellInterfaces.h"
#include "vessellist/tmVLS.h"

#include <functional>
#include <memory>

class TtmAdminForm;
class TtmOptionForm;
class TtmOptionPages;
class TtmWorkbookLibraryParts;
class TtmSystemModel;
struct TtmShellModules;

// The main form's modules in the program: the options and admin dialogs (with the
// option pages of the tools installed once the library is there), then the
// network, session, library and service data modules made in that order, and the
// progress window the service module reports to. Workbook data modules are linked
// to the service module's application-wide parts. The open-workbook background
// task is the service module's open-workbook view model's.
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
  TtmAdminForm& AdminForm() { return *FAdminForm; }
  // What the save dialog needs: the progress window, the background task's
  // pause and the workbook folders.
  TtmrSaveWorkbookLinks SaveWorkbookLinks();
  // The workbook folders the open and save dialogs and the background task
  // start from: the stored root folder ("TMDRootDir", empty when none is
  // stored) and the default workbook folder (made when missing; the desktop
  // when it cannot be made).
  QString RootDir();
  void SetRootDir(const QString& ADir);
  QString DefaultDataDir();

  bool LoadOptions(TtmrOption& AOption) override;
  bool StartModules() override;
  bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) override;
  bool CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module, const QString& fileName,
                              const QString& sheetUID) override;
  bool IsSignedOn() override;
  void SignInAutomatically() override;
  void SignOut() override;
  void EnableBackgroundTask() override;
  void DisableBackgroundTask() override;
  ItmBackgroundTask& BackgroundTask() override { return *this; }
  TtmProgressBar& ProgressBar() override { return *FProgress; }
  bool IsUpdating() override;
  bool HasOptionPage(int APage) override;
  int ShowOptionDialog(QWidget* AOwner, int APage) override;
  void GetOptionData(TtmrOption& AOption) override;
  ItmBrowser& Browser() override;
  // The library's user report.
  ItmUserReport* UserReport() override;

 private:
  bool PauseBackgroundTask() override;
  bool ResumeBackgroundTask() override;

  TtmSystemModel* FSystem;
  std::function<ItmShellWindow*()> FCurrentWindow;
  std::unique_ptr<TtmProgressBar> FProgress;
  std::unique_ptr<TtmAdminForm> FAdminForm;
  std::unique_ptr<TtmOptionForm> FOptionForm;
  std::unique_ptr<TtmShellModules> FModules;
  // The options dialog's pages, and the library's pages they open.
  std::unique_ptr<TtmWorkbookLibraryParts> FLibraryPages;
  std::unique_ptr<TtmOptionPages> FOptionPages;
};
