#pragma once

// The installation of a downloaded release, as the separate updater program runs it
// once the program has ended (Qt Core only). The program downloaded the release
// files into the download folder (UpdateDir, each under the file name of its address)
// and saved the service's list there as "updater" + code + ".dat"; the installer:
//   1. takes the installation's lock (LockPath, beside the program) and holds it
//      while it works, so that the program's start leaves its journal alone; a lock
//      held by another updater of this installation ends the run;
//   2. waits until no process of this installation runs (IsRunning, polled every
//      PollMs, at most WaitMs); when one still runs it ends without touching anything;
//   3. finishes or rolls back an installation it finds interrupted
//      (RecoverInterrupted, below);
//   4. reads the downloaded list and takes it only where its files may go
//      (mvUpdateFolders::CheckFileListTargets) and when every download address lies
//      on the maker's hosts (mvUpdateFolders::CheckFileListHosts) and the journal
//      could name each target (below); checks every file of it whose download is
//      there again, size and CRC-32; a wrong one ends the run before anything is
//      copied (files without a download were current and stay as they are);
//   5. writes the journal (JournalPath), then copies each download beside its target
//      under a staged name (<target>.tmnew, checked once more, with the permissions of
//      the file it replaces), and the downloaded list beside the installed list;
//   6. replaces each target so that its path always holds the old or the new file:
//      the old file is kept as <target>.tmold by a hard link (a copy where no link can
//      be made, completed under another name first), then the staged copy is renamed
//      over the target; a failure puts back every file it replaced and removes every
//      file it added; where one of them cannot be, the journal stays, marked failed,
//      and the outcome names the files that still hold the update's;
//   7. marks the journal complete, removes the backups, the download folder and the
//      journal.
// The installer never replaces the program that runs it (SelfPath): a new copy of it
// is installed beside it as "updater.ex_", which the program's next check promotes.
//
// The journal: the line "tallymar-update-journal 2", a state line, then one line a
// file: "1" or "0" (whether the target existed), a tab and the target path; the last
// file is the installed list. Every line ends with a line break. The state is
// "installing" while the files are replaced, "complete" once they all are, and
// "failed" when the installation failed and not every file it had replaced could be
// put back: the files named stay as they are, and the next start (or the next run)
// puts back the rest. The journal the earlier updater writes ("tallymar-update-journal
// 1" and the file lines, no state line) is read as well; that updater moved a target
// aside before it put the new file in place, so its target may be missing.
// A journal is only acted upon when it is whole and every target it names lies where
// an update may write: a plain file name in an allowed folder (mvUpdateFolders: the
// list check's rule), in a folder that lies in an allowed folder on disk too, with
// every link in its path resolved (a link in the program folder that leads elsewhere
// does not take the updater there), and a target that is a file, a link or missing
// (a link is never followed: only the link itself is renamed or removed), and that is
// none of the updater's own: not the updater program, the journal, its lock or a
// temporary file of the journal, and not the program marked as added ("0": a rollback
// would remove it; "1", its backup put back, is a real rollback). The installation
// takes a downloaded list only when the journal could name each of its targets so.
//
// RecoverInterrupted: a complete journal is finished (backups and staged copies go,
// and the download folder when it holds the list now installed); any other is rolled
// back: each backup (a file or a link) is renamed over its target, files the
// installation added go, the staged copies go. A journal that cannot be read (no
// regular file, not one of this updater's, a cut last line, a target it may not act
// on) is set aside: every target missing beside its backup (one the journal names on
// a whole line, or one in the program folder) is put back by name, nothing else is
// touched, and the journal is renamed to "updater" + code + ".journal-damaged" (with
// "-2", "-3", ... when that is taken), so that it no longer stands in the way of
// updates. The temporary files
// of a journal write cut short ("updater" + code + ".journal." and six letters) are
// removed. The program runs it at its start as well (RecoverAtStart), only while no
// updater of this installation holds the lock, and only where it may make files in
// the program folder.
//
// Outcome: what the run did, for the program's next start (mvUpdateOutcome.h).

#include "shell/update/core/mvUpdateCheck.h"
#include "shell/update/core/mvUpdateOutcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class TmvUpdateInstaller {
 public:
  enum class TResult {
    Installed,        // every downloaded file and the list are in place
    NothingToInstall, // no downloaded list
    StillRunning,     // the program did not end within the wait: nothing touched
    Refused,          // a download or the list is wrong: nothing replaced
    Failed            // copying or replacing failed: every file as before
  };

  // What the look for an interrupted installation found.
  enum class TRecovery {
    None,           // no journal
    UpdaterAtWork,  // an updater of this installation holds the lock: left alone
    Completed,      // the journal was complete: finished
    RolledBack,     // every file is as before the installation
    NotWritable,    // this user may not write the program folder: left alone
    SetAside,       // the journal could not be read: set aside, no target missing
    Failed          // not every file could be put back, or the journal not set aside
  };

  // The updater program beside the program, and the name a new copy of it is
  // installed under.
  static constexpr char kUpdaterProgram[] = "updater";
  static constexpr char kDeliveredUpdater[] = "updater.ex_";
  static constexpr char kStagedSuffix[] = ".tmnew";
  static constexpr char kBackupSuffix[] = ".tmold";

  TmvUpdateInstaller(const TmvUpdateFolders& AFolders, const QString& AProductCode, const QString& AExeFile);

  // Whether a process of this installation runs (given the program's file name).
  std::function<bool(const QString& AExeName)> IsRunning;
  int WaitMs = 60000;
  int PollMs = 250;
  // The updater program's own path: a list file that would replace it goes beside it.
  QString SelfPath;
  // Asked before the replacement of the file with this index (in the order of the
  // journal); False makes that replacement fail. Tests only.
  std::function<bool(int AIndex)> BeforeReplace;
  // Asked before a rollback puts a target back from its backup or removes a file the
  // installation added; False makes that step fail. Tests only.
  std::function<bool(const QString& ATarget)> BeforePutBack;
  // Called after every step that changes a file, numbered from 1 in the order of
  // Run (the journal, each staged copy, each backup and each rename, the complete
  // mark, the backups removed, the downloads removed, the journal removed). Tests
  // end the process here to see what an interruption leaves.
  std::function<void(int AStep)> AfterStep;
  // Whether this user may make files in the program folder (mvUpdateFolders::CanMakeFilesIn
  // unless a test puts another in place).
  std::function<bool(const QString& AFolder)> IsWritable;

  TResult Run();
  // The single steps of Run.
  bool WaitForExit();
  // Finishes or rolls back an interrupted installation (the caller holds the lock).
  TRecovery RecoverInterrupted();
  // The same from the program's start: takes the lock first and leaves the journal
  // alone while an updater holds it, or where the folder cannot be written.
  TRecovery RecoverAtStart();

  QString JournalPath() const;  // P + "updater" + code + ".journal"
  QString LockPath() const;     // P + "updater" + code + ".lock"
  // What happened, one line a step (the program writes it to its error output).
  const QStringList& Log() const { return FLog; }
  // The run's outcome (result, title, files, reason), once Run returned.
  const TmvUpdateOutcome& Outcome() const { return FOutcome; }
  // The files an interrupted installation would have installed (the journal's
  // targets, file names only), after RecoverInterrupted.
  const QStringList& RecoveredFiles() const { return FRecoveredFiles; }
  // Where a journal that could not be read was set aside (SetAside), and the targets
  // put back from their backups then (file names); after the rollback of a journal,
  // the targets it put back or removed (file names, in the journal's order).
  const QString& SetAsidePath() const { return FSetAsidePath; }
  const QStringList& PutBackFiles() const { return FPutBack; }
  // The targets a rollback could not put back or remove, so that they still hold the
  // update's files (file names, in the journal's order): after a failed Run or
  // recovery; for NotWritable, those the journal found still has to put back.
  const QStringList& NotPutBackFiles() const { return FNotPutBack; }
  // Whether the journal found was left by an installation that failed and could not
  // put every file back (its state "failed"), after RecoverInterrupted or
  // RecoverAtStart.
  bool FoundFailedInstallation() const { return FFoundFailed; }
  // Why the recovery failed (Failed): the first step that did not succeed.
  const QString& RecoveryFailure() const { return FRecoveryFailure; }

 private:
  struct TEntry {
    QString Source;  // the verified download (or the downloaded list)
    QString Target;
    bool Existed = false;
    qint64 Size = 0;  // of the source, as verified
    quint32 Checksum = 0;
  };
  // How far this run got with an entry: a rollback puts back only what it moved.
  enum class TDone { Nothing, Staged, BackedUp, Replaced };
  // The journal's state line.
  enum class TState { Installing, Complete, Failed };

  // Reads the journal: False when it is not whole or names a target it may not act
  // on (AWhy says why); AKnown gets the targets of its whole, allowed file lines in
  // every case.
  bool ReadJournal(QList<TEntry>& AEntries, TState& AState, QStringList& AKnown, QString& AWhy) const;
  // Why the journal may not name this target (marked existing or, AExisted False, as
  // added by the update); empty when it may.
  QString TargetProblem(const QString& ATarget, bool AExisted) const;
  // Why a target in AFolder may not be named: the updater itself, the journal, its lock
  // or a temporary file of it, or the program marked as added; empty when it may.
  QString OwnFileProblem(const QString& AFolder, const QString& AName, bool AExisted) const;
  static bool IsJournalTemporary(const QString& AJournalName, const QString& AName);
  void ClearFindings();
  // For a journal found where this user may not write: what it still has to put back.
  void FindNotPutBack();
  TRecovery SetAside(const QStringList& AKnown);
  QStringList JournalTemporaries() const;
  void RemoveJournalTemporaries();
  // Logs a step that failed; the first one of a recovery is its RecoveryFailure.
  void LogFailure(const QString& ALine);

  TResult RunLocked();
  bool Collect(QList<TEntry>& AEntries);
  bool Stage(const QList<TEntry>& AEntries, QList<TDone>& ADone);
  bool WriteJournal(const QList<TEntry>& AEntries, TState AState);
  bool Replace(const QList<TEntry>& AEntries, QList<TDone>& ADone);
  // Puts back what this run moved (ADone), or, for a journal found at the start of a
  // run, every entry whose backup is there (PutBackFiles, NotPutBackFiles).
  bool RollBack(const QList<TEntry>& AEntries, const QList<TDone>* ADone = nullptr);
  void Finish(const QList<TEntry>& AEntries);
  QString TargetOf(const TFileData& AFile) const;
  void AddLog(const QString& ALine);
  void Step();
  TResult End(TResult AResult, const QString& AReason = QString());

  TmvUpdateCheck FCheck;
  QStringList FLog;
  int FStep = 0;
  TmvUpdateOutcome FOutcome;
  QStringList FRecoveredFiles;
  QString FSetAsidePath;
  QStringList FPutBack;
  QStringList FNotPutBack;
  bool FFoundFailed = false;
  QString FRecoveryFailure;
};
