#pragma once

// The product's side of the program updater, as the library module calls it. Every
// operation first configures the updater from the session and the communication
// component (user id, build, product name and code, the program's file name, the
// product's registry key, the full-version link of the built-in settings, the
// session communicator's network settings); without all three, or without a session
// communicator, it does nothing and answers False.
//
// IsPermissionAllowed answers whether this user may write the program's folder and
// its files (the updater cannot ask for more rights). The automatic-download choice
// is cleared by configuring only while no update runs, so that the run Update started
// keeps it. IsUpdating holds while a
// release or basic-file download runs and while " Install Now" closes the workbook
// windows, so that the last window's close keeps the program alive meanwhile.

#include "shell/modules/tmShellInterfaces.h"

class ItmSession;
class ItmSessionCommunication;
class TmvUpdater;

class TtmUpdate : public ItmUpdate {
 public:
  static constexpr char kProductRegKey[] = "Software\\Mavrel\\Tallymar";

  void SetUpdater(TmvUpdater* AUpdater) { FUpdater = AUpdater; }
  void SetSession(ItmSession* ASession) { FSession = ASession; }
  void SetCommunication(ItmSessionCommunication* ACommunication) { FCommunication = ACommunication; }
  TmvUpdater* Updater() const { return FUpdater; }

  bool Configure();

  // Logs "Execute Update Silent" or "... Window" and runs the check with the window.
  void Update(bool AIsAutoUpdate) override;
  // The check without the window.
  bool IsNeedUpdate() override;
  bool IsCheckFailed() override;
  // The basic-file check.
  void UpdateBasicFiles() override;
  bool IsUpdating() override;
  bool IsPermissionAllowed() override;
  // The check without the window, which shows the progress while an update runs.
  void ShowUpdateProgress() override;
  void HideUpdateForm() override;
  void SetProgramEnd(std::function<bool()> ACloseAllWindows, std::function<void()> AFinish) override;

 private:
  TmvUpdater* FUpdater = nullptr;
  ItmSession* FSession = nullptr;
  ItmSessionCommunication* FCommunication = nullptr;
  bool FCheckFailed = false;
  std::function<bool()> FCloseAllWindows;
  std::function<void()> FFinish;
};
