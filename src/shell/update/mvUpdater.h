#pragma once

// The maker's updater component, its check side: asks the update service which files
// make up the current release and compares that list with the installed files (the
// decisions themselves are TmvUpdateCheck's). Runs on the UI thread and blocks it for
// the requests.
//
// UpdateCheck(False):
//   1. the updater program "updater" missing beside the program: the warning
//      "Update file is not valid or corrupted.  Please download full version from
//      Download site and install again." with the one button "Download full version.",
//      which opens FullVersionLink with the service query in the browser; False;
//   2. an update running: False at once;
//   3. a newly delivered "updater.ex_" becomes "updater" (with the permissions of the
//      program it replaces);
//   4. the list of type "files" is requested (GetServerFilesInfo); when it came and was
//      taken, the checks run; the check log is written beside the program.
// The answer is whether files are marked for download. The window, the downloads and
// the installation are not part of this component yet: with the window (True) the
// check stops after step 2 and answers False.
//
// UpdateCheckForBasicFiles: as steps 2 and 4 with the list of type "basicFiles" and
// the basic-file check alone (marked basic files are downloaded with the downloads).
//
// GetServerFilesInfo: GET https://<main host>/update2/update_check.php with the query
// "pc=", "&build=", "&userid=", "&sid=" (empty), "&alter=", "&type=". An empty reply
// answers False: no result (and no failure). A failed request is tried once more;
// when that fails too, the error box "Failed to update check - " + the address is
// shown and the answer is False, and so is the answer for a reply that is no file
// list or whose files would go where the updater may not write
// (TmvUpdateCheck::ApplyReply). After a False answer no check runs on the previous
// check's lists; LastCheckFailed tells callers that the check could not tell, so that
// nobody reports "latest version".

#include "common/types/mvCommunicateInfo.h"
#include "shell/update/core/mvUpdateCheck.h"

#include <QString>

class TmvUpdater : public TmvUpdateCheck {
 public:
  // The updater program beside the program, and the name of a newly delivered copy.
  static constexpr char kUpdaterProgram[] = "updater";
  static constexpr char kDeliveredUpdater[] = "updater.ex_";
  // The update-check endpoint on the main host.
  static constexpr char kUpdateCheckPath[] = "/update2/update_check.php";

  // AProgramDir: the program's folder (the running program's when empty).
  explicit TmvUpdater(const QString& AProgramDir = QString());

  // Settings.
  QString MavrelUserID;
  QString ProductBuild;
  QString ProductRegKey;
  QString ProductName;
  QString FullVersionLink;
  QString ExeParameter;
  bool AutoUpdate = true;
  bool AutoUpdateAndShowInstall = false;
  int IntervalForCommCopy() const { return FIntervalForCommCopy; }
  // Values below 1000 become 1000.
  void SetIntervalForCommCopy(int AMilliseconds);
  // Proxies and the alternative-server flag.
  TmvCommunicateInfo CommunicateInfo;

  bool UpdateCheck(bool AShowForm);
  bool UpdateCheckForBasicFiles();
  // Clears the running flags.
  void UpdateAbort();
  bool GetServerFilesInfo(const QString& AType);

  bool IsUpdating() const { return FIsUpdating; }
  bool IsUpdatingForBasicFile() const { return FIsUpdatingForBasicFile; }
  // True when the last check could not tell whether an update is there: the updater
  // program is missing, or the request did not bring a list that was taken.
  bool LastCheckFailed() const { return FLastCheckFailed; }
  // The address of the last request.
  QString CheckURL() const { return FCheckURL; }

 private:
  bool UpdaterProgramExists();
  void ShowCorruptedInstallation();
  void PromoteDeliveredUpdater();
  // A new check: the list of the type requested, the checks run over it when it was
  // taken, the check log written; answers whether release files are marked.
  bool CheckList(const QString& AType, void (TmvUpdateCheck::*AChecks)());

  int FIntervalForCommCopy = 1000;
  bool FIsUpdating = false;
  bool FIsUpdatingForBasicFile = false;
  bool FLastCheckFailed = false;
  QString FCheckURL;
};
