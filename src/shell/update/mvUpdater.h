#pragma once

// The maker's updater component: asks the update service which files make up the
// current release and compares that list with the installed files (the decisions
// themselves are TmvUpdateCheck's), guides the user through the update in its window,
// downloads the release and the basic files on threads of their own, verifies the
// downloads and hands the installation to the separate updater program. The check
// runs on the UI thread and blocks it for the requests; everything that touches the
// window, the alerts, the timers or the flow runs on the UI thread too: a download
// thread posts its end there, and an end that arrives after UpdateAbort is dropped.
//
// UpdateCheck(AShowForm):
//   1. the updater program "updater" missing beside the program: the warning
//      "Update file is not valid or corrupted.  Please download full version from
//      Download site and install again." with the one button "Download full version.",
//      which opens FullVersionLink with the service query in the browser; False;
//   2. an update running: the progress alert, False at once;
//   3. UpdateAbort;
//   4. with the window: ShowUpdateForm, False;
//   5. a newly delivered "updater.ex_" becomes "updater" (with the permissions of the
//      program it replaces);
//   6. the list of type "files" is requested (GetServerFilesInfo); when it came and was
//      taken, the checks run; the check log is written beside the program.
// The answer is whether files are marked for download.
//
// UpdateCheckForBasicFiles: as steps 2, 3 and 6 with the list of type "basicFiles" and
// the basic-file check alone; marked basic files are downloaded into the basic-file
// folder and then moved onto their targets by a timer (a target that does not exist
// receives nothing; a busy target is tried again every 500 ms, 11 times in all).
//
// GetServerFilesInfo: GET https://<main host>/update2/update_check.php with the query
// "pc=", "&build=", "&userid=", "&sid=" (empty), "&alter=", "&type=". An empty reply
// answers False: no result (and no failure). A failed request is tried once more;
// when that fails too, the error box "Failed to update check - " + the address is
// shown and the answer is False, and so is the answer for a reply that is no file
// list or whose files would go where the updater may not write
// (TmvUpdateCheck::ApplyReply); a list naming a download address off the maker's
// hosts is said in the error box "The update list was refused and nothing is
// downloaded: " + the reason. After a False answer no check runs on the previous
// check's lists; LastCheckFailed tells callers that the check could not tell, so that
// nobody reports "latest version".
//
// The window flow (ShowUpdateForm, the "&Update" button, StartDownload,
// DownloadCompleted, DownloadFailed, the downloaded-page flow and " Install Now") is
// told in mvUpdaterFlow.cpp.

#include "common/types/mvCommunicateInfo.h"
#include "shell/update/core/mvUpdateCheck.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class TUpdaterForm;
class TmvDownloadThread;
class TmvUpdaterAlert;
struct TmvDownloadCounters;
struct TmvDownloadOutcome;

class TmvUpdater : public QObject, public TmvUpdateCheck {
 public:
  // The updater program beside the program, and the name of a newly delivered copy.
  static constexpr char kUpdaterProgram[] = "updater";
  static constexpr char kDeliveredUpdater[] = "updater.ex_";
  // The update-check endpoint on the main host.
  static constexpr char kUpdateCheckPath[] = "/update2/update_check.php";
  // The pause before a basic file that could not be moved is tried again, and the
  // number of attempts in all.
  static constexpr int kBasicMoveRetryMs = 500;
  static constexpr int kBasicMoveAttempts = 11;

  // AProgramDir: the program's folder (the running program's when empty).
  explicit TmvUpdater(const QString& AProgramDir = QString());
  ~TmvUpdater() override;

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

  // What the installation needs of the program: closing every workbook window
  // through its own close sequence (False when one stays open), and the program's
  // finish sequence. Without them there is no window to close and nothing to finish.
  std::function<bool()> CloseAllWindows;
  std::function<void()> FinishProgram;
  // The count of running processes that may be this installation, given the path of
  // its program (the platform's CountInstallationProcesses unless a test puts another
  // in place); answers the one it replaced.
  using TProcessCounter = int (*)(const QString& AProgramPath);
  static TProcessCounter SetProcessCounter(TProcessCounter ACounter);

  bool UpdateCheck(bool AShowForm);
  bool UpdateCheckForBasicFiles();
  // Stops the transfers at once, waits for the download threads and clears both
  // running flags; an end they posted is dropped. Does nothing while it runs.
  void UpdateAbort();
  // Unless AHideOnly, UpdateAbort; then hides the window.
  void UpdaterFormClose(bool AHideOnly);
  bool GetServerFilesInfo(const QString& AType);

  // The window flow (mvUpdaterFlow.cpp).
  void ShowUpdateForm();
  void StartDownload();
  void DownloadCompleted();
  void DownloadFailed(const QString& ADescription);
  void GoDownloadingPage();
  void GoDownloadedPage();
  void GoNoUpdatesFoundPage();
  void GoUpdateAvaliablePage();
  void GoUpdateFailedPage();
  // The buttons of the window that start something.
  void UpdateButtonClick();
  void InstallNowClick();

  bool IsUpdating() const { return FIsUpdating; }
  bool IsUpdatingForBasicFile() const { return FIsUpdatingForBasicFile; }
  // True while " Install Now" closes the workbook windows.
  bool IsInstalling() const { return FIsInstalling; }
  // True when the last check could not tell whether an update is there: the updater
  // program is missing, or the request did not bring a list that was taken.
  bool LastCheckFailed() const { return FLastCheckFailed; }
  // The address of the last request.
  QString CheckURL() const { return FCheckURL; }
  // The download counters: the position (bytes of this run) and the maximum.
  qint64 UpdatePosition() const;
  qint64 UpdateMax() const;
  // Whether a download thread runs (or its end is not yet taken).
  bool IsDownloading() const { return bool(FDownloadThread); }
  bool IsDownloadingBasicFiles() const { return bool(FBasicDownloadThread); }
  // The window and the alert, once made.
  TUpdaterForm* Form() const { return FForm.get(); }
  TmvUpdaterAlert* Alert() const { return FAlert.get(); }

 private:
  bool UpdaterProgramExists();
  void ShowCorruptedInstallation();
  void PromoteDeliveredUpdater();
  // A new check: the list of the type requested, the checks run over it when it was
  // taken, the check log written; answers whether release files are marked.
  bool CheckList(const QString& AType, void (TmvUpdateCheck::*AChecks)());

  // mvUpdaterFlow.cpp
  TUpdaterForm& EnsureForm();
  void ShowAlert(const QString& AText);
  void ShowProgressAlert();
  void UpdateProgressViews();
  void DownloadedPageFlow();
  void OpenDetails();
  void OpenFullVersion();
  void StartForcedInstaller();
  bool StartUpdaterProgram();
  void DownloadEnded(int ARun, const TmvDownloadOutcome& AOutcome);
  void StartBasicFileDownload();
  void BasicDownloadEnded(int ARun, const TmvDownloadOutcome& AOutcome);
  void MoveBasicFiles();
  void MoveNextBasicFile();
  // The handler a download thread ends with: posts the outcome to the UI thread.
  std::function<void(const TmvDownloadOutcome&)> PostEnd(void (TmvUpdater::*AHandler)(int, const TmvDownloadOutcome&));

  int FIntervalForCommCopy = 1000;
  bool FIsUpdating = false;
  bool FIsUpdatingForBasicFile = false;
  bool FIsUpdateAborting = false;
  bool FIsInstalling = false;
  bool FLastCheckFailed = false;
  QString FCheckURL;

  std::unique_ptr<TUpdaterForm> FForm;
  std::unique_ptr<TmvUpdaterAlert> FAlert;
  bool FAlertShowsProgress = false;
  std::shared_ptr<TmvDownloadCounters> FCounters;
  std::shared_ptr<TmvDownloadCounters> FBasicCounters;
  std::unique_ptr<TmvDownloadThread> FDownloadThread;
  std::unique_ptr<TmvDownloadThread> FBasicDownloadThread;
  // Raised by UpdateAbort: ends posted by earlier threads are dropped.
  int FRun = 0;
  QTimer FProgressTimer;
  QTimer FBasicMoveTimer;
  QTimer FBasicRetryTimer;
  QList<TFileData> FBasicMoves;
  int FBasicMoveAttempt = 0;
};
