#pragma once

// The shell's side of the workbook window's commands: new and open workbook,
// reload, mail, sign-in, the service's notice, the option and admin dialogs,
// the port table update, the update check, the user report, the web pages and
// the about box.
// Each command goes to the part of the program that does it: the main form and
// its load dialog, the open dialog, the session, option and admin dialogs, the
// library module (its pages and the about box).

#include "sheetview/tmShellIntf.h"

#include <memory>

class TtmDirectoryExplorerForm;
class TtmMainForm;
class TtmProgramShellModules;

class TtmWorkbookCommands : public ItmWorkbookCommandLink {
 public:
  // Both outlive every window the commands are handed to.
  TtmWorkbookCommands(TtmProgramShellModules& modules, TtmMainForm& mainForm);
  ~TtmWorkbookCommands() override;

  bool CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& AModule) override;
  int OpenWorkbook(QWidget* AOwner, QWidget*& AOpenedForm) override;
  int ReloadWorkbook(QWidget* AOwner, const QString& AFileName, const QString& ASheetUID) override;
  bool SendEmail(const QString& AFileName, QWidget* AOwner) override;
  TtmeSignInOutcome SignIn(QWidget* AOwner) override;
  void ShowNotice(QWidget* AOwner) override;
  int ImportOldVessels(QWidget* AOwner) override;
  int ShowOptions(QWidget* AOwner, int APageIndex) override;
  int ShowAdmin(QWidget* AOwner) override;
  QString GetServerCaption() const override;
  void NotifyOptionObservers() override;
  bool UpdatePortTable() override;
  int ShowComments(QWidget* AOwner) override;
  int ShowAbout(QWidget* AOwner) override;
  bool IsUpdatePermissionAllowed() const override;
  bool ShowPage(TtmeWorkbookPage APage, int AWidth, int AHeight, QWidget* AOwner, QAction* AFallback) override;
  void CheckForUpdates(bool AIsShowMessage) override;

 private:
  TtmProgramShellModules& modules_;
  TtmMainForm& mainForm_;
  // The open dialog's folder chooser, made on the first open and kept for the run.
  std::unique_ptr<TtmDirectoryExplorerForm> directoryExplorer_;
};
