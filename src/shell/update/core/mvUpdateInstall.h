#pragma once

// The installation of a downloaded release, as the separate updater program runs it
// once the program has ended (Qt Core only). The program downloaded the release
// files into the download folder (UpdateDir, each under the file name of its address)
// and saved the service's list there as "updater" + code + ".dat"; the installer:
//   1. waits until no process named ExeFile runs (IsRunning, polled every PollMs, at
//      most WaitMs); when one still runs it ends without touching anything;
//   2. rolls back an installation it finds interrupted (a journal beside the installed
//      list): every replaced file gets its backup back, files it added go;
//   3. reads the downloaded list and takes it only where its files may go
//      (mvUpdateFolders::CheckFileListTargets); checks every file of it whose download
//      is there again, size and CRC-32; a wrong one ends the run before anything is
//      copied (files without a download were current and stay as they are);
//   4. copies each download beside its target under a staged name (<target>.tmnew,
//      checked once more, with the permissions of the file it replaces), and the
//      downloaded list beside the installed list;
//   5. writes the journal, then replaces each target by renames: the old file becomes
//      <target>.tmold, the staged copy the target; a failure puts every file back;
//   6. removes the journal (the installation is complete), the backups and the
//      download folder.
// The installer never replaces the program that runs it (SelfPath): a new copy of it
// is installed beside it as "updater.ex_", which the program's next check promotes.

#include "shell/update/core/mvUpdateCheck.h"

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

  // The name a new copy of the updater program is installed under.
  static constexpr char kDeliveredUpdater[] = "updater.ex_";
  static constexpr char kStagedSuffix[] = ".tmnew";
  static constexpr char kBackupSuffix[] = ".tmold";

  TmvUpdateInstaller(const TmvUpdateFolders& AFolders, const QString& AProductCode, const QString& AExeFile);

  // Whether a process with the executable name runs (procguard's IsRunExe).
  std::function<bool(const QString& AExeName)> IsRunning;
  int WaitMs = 60000;
  int PollMs = 250;
  // The updater program's own path: a list file that would replace it goes beside it.
  QString SelfPath;
  // Asked before the replacement of the file with this index (in the order of the
  // journal); False makes that replacement fail. Tests only.
  std::function<bool(int AIndex)> BeforeReplace;

  TResult Run();
  // The single steps of Run.
  bool WaitForExit();
  // True when there was nothing to roll back or everything was put back.
  bool RollBackInterrupted();

  QString JournalPath() const;
  // What happened, one line a step (the program writes it to its error output).
  const QStringList& Log() const { return FLog; }

 private:
  struct TEntry {
    QString Source;  // the verified download (or the downloaded list)
    QString Target;
    bool Existed = false;
    qint64 Size = 0;  // of the source, as verified
    quint32 Checksum = 0;
  };

  bool Collect(QList<TEntry>& AEntries);
  bool Stage(const QList<TEntry>& AEntries);
  bool WriteJournal(const QList<TEntry>& AEntries);
  bool Replace(const QList<TEntry>& AEntries);
  // Puts every entry back as it was before the installation touched it.
  bool RollBack(const QList<TEntry>& AEntries);
  void RemoveStaged(const QList<TEntry>& AEntries);
  void Finish(const QList<TEntry>& AEntries);
  QString TargetOf(const TFileData& AFile) const;
  void AddLog(const QString& ALine);

  TmvUpdateCheck FCheck;
  QStringList FLog;
};
