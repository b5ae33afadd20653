#include "shell/update/core/mvUpdateInstall.h"

#include "platform/tmLockFile.h"
#include "platform/tmRegularFile.h"
#include "platform/tmShell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QThread>

#include <unistd.h>

namespace {

QString Staged(const QString& ATarget) { return ATarget + QLatin1String(TmvUpdateInstaller::kStagedSuffix); }
QString Backup(const QString& ATarget) { return ATarget + QLatin1String(TmvUpdateInstaller::kBackupSuffix); }
// A backup copied (where no hard link can be made) is completed under this name.
QString PartialBackup(const QString& ATarget) { return Backup(ATarget) + QStringLiteral(".part"); }

constexpr char kJournalHeader[] = "tallymar-update-journal 2";
// The journal of the earlier updater: no state line.
constexpr char kOldJournalHeader[] = "tallymar-update-journal 1";
constexpr char kInstalling[] = "installing";
constexpr char kComplete[] = "complete";
// The installation failed and not every file could be put back.
constexpr char kFailed[] = "failed";
// A journal names each file of a release once: one far larger is no journal of ours.
constexpr qint64 kMaxJournalBytes = 4 * 1024 * 1024;

// A target that is there (a link to nowhere counts: it is not replaced by a backup).
bool IsPresent(const QString& APath) {
  const QFileInfo info(APath);
  return info.exists() || info.isSymLink();
}

// What a rollback acts on: a file, or a link (never followed).
bool IsFileOrLink(const QString& APath) {
  const QFileInfo info(APath);
  return info.isSymLink() || info.isFile();
}

bool SamePath(const QString& A, const QString& B) {
  const QString a = QFileInfo(A).absoluteFilePath();
  const QString b = QFileInfo(B).absoluteFilePath();
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}

QStringList FileNames(const QStringList& APaths) {
  QStringList names;
  for (const QString& path : APaths) names << QFileInfo(path).fileName();
  return names;
}

}  // namespace

TmvUpdateInstaller::TmvUpdateInstaller(const TmvUpdateFolders& AFolders, const QString& AProductCode,
                                       const QString& AExeFile)
    : IsWritable(mvUpdateFolders::CanMakeFilesIn), FCheck(AFolders) {
  FCheck.SetProductCode(AProductCode);
  FCheck.ExeFile = AExeFile;
  FCheck.BuildFileNames();
}

void TmvUpdateInstaller::AddLog(const QString& ALine) { FLog << ALine; }

void TmvUpdateInstaller::LogFailure(const QString& ALine) {
  AddLog(ALine);
  if (FRecoveryFailure.isEmpty()) FRecoveryFailure = ALine;
}

void TmvUpdateInstaller::Step() {
  ++FStep;
  if (AfterStep) AfterStep(FStep);
}

QString TmvUpdateInstaller::JournalPath() const {
  return FCheck.Folders().ProgramDir + QStringLiteral("updater") + FCheck.ProductCode() + QStringLiteral(".journal");
}

QString TmvUpdateInstaller::LockPath() const {
  return FCheck.Folders().ProgramDir + QStringLiteral("updater") + FCheck.ProductCode() + QStringLiteral(".lock");
}

bool TmvUpdateInstaller::WaitForExit() {
  if (!IsRunning) return true;
  QDeadlineTimer deadline(WaitMs);
  while (IsRunning(FCheck.ExeFile)) {
    if (deadline.hasExpired()) {
      AddLog(QStringLiteral("%1 still runs after %2 s: nothing is installed.").arg(FCheck.ExeFile).arg(WaitMs / 1000.0));
      return false;
    }
    QThread::msleep(quint32(qMax(1, PollMs)));
  }
  return true;
}

TmvUpdateInstaller::TResult TmvUpdateInstaller::End(TResult AResult, const QString& AReason) {
  using TKind = TmvUpdateOutcome::TKind;
  switch (AResult) {
    case TResult::Installed: FOutcome.Kind = TKind::Installed; break;
    case TResult::NothingToInstall: FOutcome.Kind = TKind::None; break;
    case TResult::StillRunning: FOutcome.Kind = TKind::StillRunning; break;
    case TResult::Refused: FOutcome.Kind = TKind::Refused; break;
    case TResult::Failed: FOutcome.Kind = TKind::Failed; break;
  }
  if (AResult != TResult::Installed) {
    FOutcome.NotInstalled << FOutcome.Installed;
    FOutcome.Installed.clear();
    FOutcome.Reason = AReason.isEmpty() ? FLog.value(FLog.size() - 1) : AReason;
  }
  if (AResult == TResult::Failed) FOutcome.NotPutBack = FNotPutBack;
  return AResult;
}

TmvUpdateInstaller::TResult TmvUpdateInstaller::Run() {
  FOutcome = TmvUpdateOutcome();
  TmvFileListDocument list;
  // The release's title and files, for the outcome (whatever becomes of the run).
  if (mvUpdateFileList::ReadFileList(FCheck.DownloadedListPath(), list)) {
    FOutcome.Title = list.Title.value_or(QString());
    for (const TFileData& file : list.Files)
      if (QFileInfo::exists(FCheck.DownloadPath(file))) FOutcome.Installed << file.Name;
  }
  // Only a live holder keeps the lock: one left by a killed updater, and anything
  // but a regular file at its path, is taken over.
  tmplatform::TmvLockFile lock(LockPath());
  if (!lock.TryLock()) {
    AddLog(lock.Error() == tmplatform::TmvLockFile::TError::Held
               ? QStringLiteral("Another updater of this installation is at work: nothing is installed.")
               : QStringLiteral("The lock %1 cannot be made: nothing is installed (%2).")
                     .arg(LockPath(), lock.ErrorText()));
    return End(TResult::Failed);
  }
  return RunLocked();
}

TmvUpdateInstaller::TResult TmvUpdateInstaller::RunLocked() {
  if (!WaitForExit()) return End(TResult::StillRunning);
  const TRecovery recovery = RecoverInterrupted();
  if (recovery == TRecovery::Failed) return End(TResult::Failed, FRecoveryFailure);
  if (recovery == TRecovery::SetAside) {
    // Told with the outcome, at the program's next start.
    FOutcome.SetAside = FSetAsidePath;
    FOutcome.PutBack = FPutBack;
  }
  if (!QFileInfo::exists(FCheck.DownloadedListPath())) {
    AddLog(QStringLiteral("No downloaded list: ") + FCheck.DownloadedListPath());
    return End(TResult::NothingToInstall);
  }
  QList<TEntry> entries;
  if (!Collect(entries)) return End(TResult::Refused);
  // Backups and staged copies left beside existing targets from before (an
  // installation whose journal was set aside) are not this run's: they go before the
  // journal names their targets, so that no rollback takes one for its own.
  for (const TEntry& entry : entries) {
    if (IsPresent(entry.Target)) QFile::remove(Backup(entry.Target));
    QFile::remove(PartialBackup(entry.Target));
    QFile::remove(Staged(entry.Target));
  }
  if (!WriteJournal(entries, TState::Installing)) return End(TResult::Failed);
  Step();
  QList<TDone> done(entries.size(), TDone::Nothing);
  if (!Stage(entries, done) || !Replace(entries, done)) {
    const QString reason = FLog.value(FLog.size() - 1);
    if (RollBack(entries, &done)) {
      QFile::remove(JournalPath());
    } else if (!WriteJournal(entries, TState::Failed)) {
      // It stays as it was: the next start undoes it as an interrupted one.
      AddLog(QStringLiteral("The journal cannot be marked failed."));
    }
    return End(TResult::Failed, reason);
  }
  // From here the installation counts as done: an interruption is finished, not undone.
  if (!WriteJournal(entries, TState::Complete)) AddLog(QStringLiteral("The journal cannot be marked complete."));
  Step();
  Finish(entries);
  return End(TResult::Installed);
}

QString TmvUpdateInstaller::TargetOf(const TFileData& AFile) const {
  const QString target = FCheck.TargetPath(AFile);
  if (!SelfPath.isEmpty() && SamePath(target, SelfPath))
    return FCheck.TargetDir(AFile) + QLatin1String(kDeliveredUpdater);
  return target;
}

bool TmvUpdateInstaller::Collect(QList<TEntry>& AEntries) {
  TmvFileListDocument list;
  QString reason;
  if (!mvUpdateFileList::ReadFileList(FCheck.DownloadedListPath(), list, &reason) ||
      !mvUpdateFolders::CheckFileListTargets(list, FCheck.Folders(), reason) ||
      !mvUpdateFolders::CheckFileListHosts(list, reason)) {
    AddLog(QStringLiteral("The downloaded list is not taken: ") + reason);
    return false;
  }
  // Each target once: a second entry for a file (or one for the installed list) would
  // take the first one's backup.
  QSet<QString> targets{QDir::cleanPath(FCheck.InstalledListPath())};
  for (const TFileData& file : list.Files) {
    const QString download = FCheck.DownloadPath(file);
    // Not downloaded: the installed file was current.
    if (!QFileInfo::exists(download)) continue;
    if (targets.contains(QDir::cleanPath(TargetOf(file)))) {
      AddLog(QStringLiteral("The downloaded list names %1 twice: nothing is installed.").arg(TargetOf(file)));
      return false;
    }
    targets.insert(QDir::cleanPath(TargetOf(file)));
    if (!mvUpdateFolders::IsSameFile(download, file.Size, file.Checksum)) {
      AddLog(QStringLiteral("The download %1 has the wrong size or checksum: nothing is installed.").arg(download));
      return false;
    }
    const QString target = TargetOf(file);
    AEntries << TEntry{download, target, QFileInfo::exists(target), file.Size, file.Checksum};
  }
  const QString downloaded = FCheck.DownloadedListPath();
  const QString installed = FCheck.InstalledListPath();
  qint64 size = 0;
  quint32 checksum = 0;
  if (!mvUpdateFolders::SizeAndChecksum(downloaded, size, checksum)) {
    AddLog(QStringLiteral("The downloaded list %1 cannot be read again: nothing is installed.").arg(downloaded));
    return false;
  }
  AEntries << TEntry{downloaded, installed, QFileInfo::exists(installed), size, checksum};
  // What the journal could not name, a rollback could not undo.
  for (const TEntry& entry : AEntries) {
    const QString problem = TargetProblem(entry.Target, entry.Existed);
    if (!problem.isEmpty()) {
      AddLog(QStringLiteral("%1 cannot be installed: %2; nothing is installed.").arg(entry.Target, problem));
      return false;
    }
  }
  return true;
}

bool TmvUpdateInstaller::Stage(const QList<TEntry>& AEntries, QList<TDone>& ADone) {
  for (qsizetype i = 0; i < AEntries.size(); ++i) {
    const TEntry& entry = AEntries[i];
    const QString staged = Staged(entry.Target);
    QFile::remove(staged);
    ADone[i] = TDone::Staged;
    QString why;
    if (!QDir().mkpath(QFileInfo(entry.Target).absolutePath()) || !tmplatform::CopyRegularFile(entry.Source, staged, &why)) {
      AddLog(QStringLiteral("%1 cannot be copied to %2%3.").arg(entry.Source, staged, why.isEmpty() ? QString() : " (" + why + ")"));
      return false;
    }
    // The copy is what gets installed: it must be what was verified.
    if (!mvUpdateFolders::IsSameFile(staged, entry.Size, entry.Checksum)) {
      AddLog(QStringLiteral("The copy %1 differs from its download.").arg(staged));
      return false;
    }
    const QFileDevice::Permissions permissions =
        entry.Existed ? QFile::permissions(entry.Target)
                      : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                            QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (!QFile::setPermissions(staged, permissions | QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      AddLog(QStringLiteral("The permissions of %1 cannot be set.").arg(staged));
      return false;
    }
    if (!(permissions & QFileDevice::WriteOwner)) QFile::setPermissions(staged, permissions);
    Step();
  }
  return true;
}

bool TmvUpdateInstaller::WriteJournal(const QList<TEntry>& AEntries, TState AState) {
  QSaveFile journal(JournalPath());
  const char* state = AState == TState::Complete ? kComplete : AState == TState::Failed ? kFailed : kInstalling;
  QByteArray text = QByteArray(kJournalHeader) + '\n' + state + '\n';
  for (const TEntry& entry : AEntries)
    text += (entry.Existed ? "1\t" : "0\t") + entry.Target.toUtf8() + '\n';
  if (!journal.open(QIODevice::WriteOnly) || journal.write(text) != text.size() || !journal.commit()) {
    AddLog(QStringLiteral("The journal %1 cannot be written.").arg(JournalPath()));
    return false;
  }
  return true;
}

bool TmvUpdateInstaller::Replace(const QList<TEntry>& AEntries, QList<TDone>& ADone) {
  for (qsizetype i = 0; i < AEntries.size(); ++i) {
    const TEntry& entry = AEntries[i];
    if (BeforeReplace && !BeforeReplace(int(i))) {
      AddLog(QStringLiteral("The replacement of %1 was made to fail.").arg(entry.Target));
      return false;
    }
    if (entry.Existed) {
      // The old file stays where it is; the backup is a second name for it.
      const QString backup = Backup(entry.Target);
      QFile::remove(backup);
      QFile::remove(PartialBackup(entry.Target));
      const bool linked = ::link(QFile::encodeName(entry.Target).constData(), QFile::encodeName(backup).constData()) == 0;
      if (!linked && !(tmplatform::CopyRegularFile(entry.Target, PartialBackup(entry.Target)) &&
                       mvUpdateFolders::RenameOver(PartialBackup(entry.Target), backup))) {
        QFile::remove(PartialBackup(entry.Target));
        AddLog(QStringLiteral("%1 cannot be replaced: no backup of it can be made as %2.").arg(entry.Target, backup));
        return false;
      }
      ADone[i] = TDone::BackedUp;
      Step();
    }
    if (!mvUpdateFolders::RenameOver(Staged(entry.Target), entry.Target)) {
      AddLog(QStringLiteral("%1 cannot be replaced.").arg(entry.Target));
      return false;
    }
    ADone[i] = TDone::Replaced;
    Step();
  }
  return true;
}

bool TmvUpdateInstaller::RollBack(const QList<TEntry>& AEntries, const QList<TDone>* ADone) {
  bool ok = true;
  // Both in the journal's order (the rollback goes backwards).
  QStringList putBack;
  QStringList notPutBack;
  const auto putBackStep = [&](const TEntry& AEntry, bool AOk, const QString& AFailure) {
    const QString name = QFileInfo(AEntry.Target).fileName();
    if (AOk) {
      putBack.prepend(name);
      return true;
    }
    LogFailure(AFailure);
    notPutBack.prepend(name);
    ok = false;
    return false;
  };
  // The hook comes first: a step it fails is not taken.
  const auto mayPutBack = [this](const TEntry& AEntry) { return !BeforePutBack || BeforePutBack(AEntry.Target); };
  const auto putBackFrom = [&](const TEntry& AEntry, const QString& ABackup) {
    return putBackStep(AEntry, mayPutBack(AEntry) && mvUpdateFolders::RenameOver(ABackup, AEntry.Target),
                       QStringLiteral("%1 cannot be put back from %2.").arg(AEntry.Target, ABackup));
  };
  const auto removeAdded = [&](const TEntry& AEntry) {
    return putBackStep(AEntry, mayPutBack(AEntry) && QFile::remove(AEntry.Target),
                       QStringLiteral("The added file %1 cannot be removed.").arg(AEntry.Target));
  };
  for (qsizetype i = AEntries.size() - 1; i >= 0; --i) {
    const TEntry& entry = AEntries[i];
    const QString backup = Backup(entry.Target);
    if (ADone) {
      // This run knows what it moved: only that is put back, and only its own
      // backups and copies go.
      const TDone done = (*ADone)[i];
      if (done == TDone::Replaced && entry.Existed) {
        putBackFrom(entry, backup);
      } else if (done == TDone::Replaced) {
        removeAdded(entry);
      } else if (done == TDone::BackedUp) {
        // The target was not replaced: the backup is a second name or a copy of it.
        QFile::remove(backup);
      }
      if (done != TDone::Nothing) {
        QFile::remove(PartialBackup(entry.Target));
        QFile::remove(Staged(entry.Target));
      }
      continue;
    }
    // A backup is a file or a link; anything else of that name is not one.
    if (IsFileOrLink(backup)) {
      // One rename: the target holds the new or the old file throughout (the earlier
      // updater's kill could leave it missing; this puts it back too). A backup that
      // is a second name of the target itself (the target was not replaced yet) is
      // left by the rename: it is the same file and goes.
      if (putBackFrom(entry, backup)) QFile::remove(backup);
    } else if (!entry.Existed && IsPresent(entry.Target)) {
      removeAdded(entry);
    }
    QFile::remove(PartialBackup(entry.Target));
    QFile::remove(Staged(entry.Target));
  }
  if (!ADone) FPutBack = putBack;
  FNotPutBack = notPutBack;
  AddLog(ok ? QStringLiteral("Every file is as before.") : QStringLiteral("Not every file could be put back."));
  return ok;
}

QString TmvUpdateInstaller::TargetProblem(const QString& ATarget, bool AExisted) const {
  if (!QDir::isAbsolutePath(ATarget)) return QStringLiteral("it is no absolute path");
  const qsizetype slash = ATarget.lastIndexOf(u'/');
  const QString folder = ATarget.left(slash + 1);
  const QString name = ATarget.mid(slash + 1);
  if (!mvUpdateFolders::IsPlainFileName(name) || !mvUpdateFolders::IsAllowedFolder(folder, FCheck.Folders()))
    return QStringLiteral("it lies outside the folders an update may write");
  if (!mvUpdateFolders::IsAllowedFolderOnDisk(folder, FCheck.Folders()))
    return QStringLiteral("its folder leads outside the folders an update may write");
  const QString problem = OwnFileProblem(folder, name, AExisted);
  if (!problem.isEmpty()) return problem;
  const QFileInfo target(ATarget);
  if (!target.isSymLink() && target.exists() && !target.isFile()) return QStringLiteral("it is no file");
  return {};
}

QString TmvUpdateInstaller::OwnFileProblem(const QString& AFolder, const QString& AName, bool AExisted) const {
  // Where the folder is on disk: a link in the program folder that leads back into
  // it names the same files.
  const QString folder = mvUpdateFolders::ResolvedPath(AFolder);
  const QString target = folder + u'/' + AName;
  if (!SelfPath.isEmpty() && target == mvUpdateFolders::ResolvedPath(SelfPath))
    return QStringLiteral("it is the updater itself");
  if (folder != mvUpdateFolders::ResolvedPath(FCheck.Folders().ProgramDir)) return {};
  // The rollback removes a file marked added and puts a backup in place of one marked
  // existing: neither may touch the updater or what it works with, nor remove the
  // program (a new program replaces the old one, whose backup a rollback puts back).
  if (AName == QLatin1String(kUpdaterProgram)) return QStringLiteral("it is the updater itself");
  const QString journal = QFileInfo(JournalPath()).fileName();
  if (AName == journal) return QStringLiteral("it is the journal itself");
  if (AName == QFileInfo(LockPath()).fileName()) return QStringLiteral("it is the journal's lock");
  if (IsJournalTemporary(journal, AName)) return QStringLiteral("it is a temporary file of the journal");
  if (!AExisted && AName == FCheck.ExeFile) return QStringLiteral("it marks the program as added by the update");
  return {};
}

bool TmvUpdateInstaller::ReadJournal(QList<TEntry>& AEntries, TState& AState, QStringList& AKnown,
                                     QString& AWhy) const {
  // A FIFO, a folder or a device in its place is a journal that cannot be read.
  QFile journal(JournalPath());
  QString cannot;
  if (!tmplatform::OpenRegularFile(journal, &cannot)) {
    AWhy = QStringLiteral("it cannot be opened (%1)").arg(cannot);
    return false;
  }
  const QByteArray text = journal.read(kMaxJournalBytes + 1);
  journal.close();
  if (text.size() > kMaxJournalBytes) {
    AWhy = QStringLiteral("it is larger than any journal");
    return false;
  }
  // Every line ends with a line break: what follows the last one is a cut line.
  QList<QByteArray> lines = text.split('\n');
  const bool cut = !lines.takeLast().isEmpty();
  // The whole file lines that name a target it may act on, wherever they are; for
  // every other line, what is wrong with it.
  QList<TEntry> entries;
  QStringList problems;
  for (const QByteArray& line : lines) {
    const QString target = QString::fromUtf8(line.mid(2));
    QString problem = QStringLiteral("names no file");
    if (line.size() > 2 && (line[0] == '0' || line[0] == '1') && line[1] == '\t') {
      problem = TargetProblem(target, line[0] == '1');
      if (!problem.isEmpty()) problem = QStringLiteral("names %1: %2").arg(target, problem);
    }
    problems << problem;
    if (problem.isEmpty()) {
      entries << TEntry{QString(), target, line[0] == '1'};
      AKnown << target;
    }
  }
  qsizetype first = 1;
  AState = TState::Installing;
  if (lines.value(0) == kJournalHeader) {
    if (lines.value(1) == kComplete)
      AState = TState::Complete;
    else if (lines.value(1) == kFailed)
      AState = TState::Failed;
    else if (lines.value(1) != kInstalling) {
      AWhy = QStringLiteral("it has no state line");
      return false;
    }
    first = 2;
  } else if (lines.value(0) != kOldJournalHeader) {
    AWhy = QStringLiteral("it is not one of this updater's");
    return false;
  }
  if (cut) {
    AWhy = QStringLiteral("its last line is cut");
    return false;
  }
  for (qsizetype i = first; i < lines.size(); ++i)
    if (!problems[i].isEmpty()) {
      AWhy = QStringLiteral("its line %1 %2").arg(i + 1).arg(problems[i]);
      return false;
    }
  if (entries.isEmpty()) {
    AWhy = QStringLiteral("it names no file");
    return false;
  }
  // This updater journals the installed list last.
  if (first == 2 && !SamePath(entries.constLast().Target, FCheck.InstalledListPath())) {
    AWhy = QStringLiteral("it ends before the installed list");
    return false;
  }
  AEntries = entries;
  return true;
}

bool TmvUpdateInstaller::IsJournalTemporary(const QString& AJournalName, const QString& AName) {
  // A journal write cut short leaves its temporary file: the journal's name, a dot
  // and six random letters.
  static const QRegularExpression kSuffix(QStringLiteral("^\\.[A-Za-z0-9]{6}$"));
  return AName.startsWith(AJournalName) && kSuffix.match(AName.mid(AJournalName.size())).hasMatch();
}

QStringList TmvUpdateInstaller::JournalTemporaries() const {
  const QString journal = QFileInfo(JournalPath()).fileName();
  QStringList paths;
  const QDir folder(FCheck.Folders().ProgramDir);
  if (FCheck.Folders().ProgramDir.isEmpty()) return paths;
  // A cut write leaves a regular file: a link, a FIFO or a socket of such a name is
  // none of its leftovers.
  for (const QString& name : folder.entryList({journal + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System))
    if (IsJournalTemporary(journal, name) && tmplatform::IsPlainRegularFile(folder.filePath(name)))
      paths << folder.filePath(name);
  return paths;
}

void TmvUpdateInstaller::RemoveJournalTemporaries() {
  for (const QString& path : JournalTemporaries())
    if (tmplatform::RemoveRegularFile(path)) AddLog(QStringLiteral("The temporary journal %1 is removed.").arg(path));
}

TmvUpdateInstaller::TRecovery TmvUpdateInstaller::SetAside(const QStringList& AKnown) {
  // The targets that may be missing beside their backups: those the journal names on
  // a whole line, and any backup's in the program folder (where a release goes).
  QStringList targets = AKnown;
  const QDir program(FCheck.Folders().ProgramDir);
  for (const QString& name : program.entryList({QStringLiteral("*") + QLatin1String(kBackupSuffix)},
                                               QDir::Files | QDir::Hidden | QDir::System))
    targets << program.filePath(name.chopped(qsizetype(qstrlen(kBackupSuffix))));
  QSet<QString> seen;
  for (const QString& target : targets) {
    const QString clean = QDir::cleanPath(target);
    if (seen.contains(clean)) continue;
    seen.insert(clean);
    if (IsPresent(target) || !QFileInfo(Backup(target)).isFile()) continue;
    if (!mvUpdateFolders::RenameOver(Backup(target), target)) {
      LogFailure(QStringLiteral("%1 cannot be put back from %2.").arg(target, Backup(target)));
      return TRecovery::Failed;
    }
    AddLog(QStringLiteral("%1 is put back from its backup.").arg(target));
    FPutBack << QFileInfo(target).fileName();
  }
  // Set aside, not deleted: it may still tell someone what happened.
  const QString base = JournalPath() + QStringLiteral("-damaged");
  QString aside = base;
  for (int n = 2; IsPresent(aside); ++n) aside = base + QStringLiteral("-%1").arg(n);
  if (!mvUpdateFolders::RenameOver(JournalPath(), aside)) {
    LogFailure(QStringLiteral("The journal %1 cannot be set aside.").arg(JournalPath()));
    return TRecovery::Failed;
  }
  AddLog(QStringLiteral("The journal is set aside as %1.").arg(aside));
  FSetAsidePath = aside;
  return TRecovery::SetAside;
}

void TmvUpdateInstaller::ClearFindings() {
  FRecoveredFiles.clear();
  FSetAsidePath.clear();
  FPutBack.clear();
  FNotPutBack.clear();
  FFoundFailed = false;
  FRecoveryFailure.clear();
}

TmvUpdateInstaller::TRecovery TmvUpdateInstaller::RecoverInterrupted() {
  ClearFindings();
  RemoveJournalTemporaries();
  if (!IsPresent(JournalPath())) return TRecovery::None;
  AddLog(QStringLiteral("An interrupted installation is found: ") + JournalPath());
  QList<TEntry> entries;
  TState state = TState::Installing;
  QStringList known;
  QString why;
  if (!ReadJournal(entries, state, known, why)) {
    AddLog(QStringLiteral("The journal cannot be read: %1.").arg(why));
    return SetAside(known);
  }
  for (const TEntry& entry : entries)
    if (!SamePath(entry.Target, FCheck.InstalledListPath())) FRecoveredFiles << entry.Target;
  FRecoveredFiles = FileNames(FRecoveredFiles);
  if (state == TState::Complete) {
    AddLog(QStringLiteral("The interrupted installation was complete: it is finished."));
    Finish(entries);
    return TRecovery::Completed;
  }
  FFoundFailed = state == TState::Failed;
  AddLog(FFoundFailed ? QStringLiteral("The failed installation's files are put back.")
                      : QStringLiteral("The interrupted installation is rolled back."));
  if (!RollBack(entries)) return TRecovery::Failed;
  QFile::remove(JournalPath());
  return TRecovery::RolledBack;
}

void TmvUpdateInstaller::FindNotPutBack() {
  QList<TEntry> entries;
  TState state = TState::Installing;
  QStringList known;
  QString why;
  if (!ReadJournal(entries, state, known, why) || state == TState::Complete) return;
  FFoundFailed = state == TState::Failed;
  // What its rollback would act on: a backup to put back, an added file to remove.
  for (const TEntry& entry : entries)
    if (IsFileOrLink(Backup(entry.Target)) || (!entry.Existed && IsPresent(entry.Target)))
      FNotPutBack << QFileInfo(entry.Target).fileName();
}

TmvUpdateInstaller::TRecovery TmvUpdateInstaller::RecoverAtStart() {
  ClearFindings();
  const bool journal = IsPresent(JournalPath());
  if (!journal && JournalTemporaries().isEmpty()) return TRecovery::None;
  if (!IsWritable || !IsWritable(FCheck.Folders().ProgramDir)) {
    // Temporary journal files alone are left where this user may not remove them.
    if (!journal) return TRecovery::None;
    AddLog(QStringLiteral("The program folder %1 cannot be written.").arg(FCheck.Folders().ProgramDir));
    FindNotPutBack();
    return TRecovery::NotWritable;
  }
  tmplatform::TmvLockFile lock(LockPath());
  if (!lock.TryLock()) {
    if (lock.Error() != tmplatform::TmvLockFile::TError::Held) {
      AddLog(lock.ErrorText());
      FindNotPutBack();
      return TRecovery::NotWritable;
    }
    AddLog(QStringLiteral("An updater of this installation is at work."));
    return TRecovery::UpdaterAtWork;
  }
  return RecoverInterrupted();
}

void TmvUpdateInstaller::Finish(const QList<TEntry>& AEntries) {
  for (const TEntry& entry : AEntries) {
    QFile::remove(Backup(entry.Target));
    QFile::remove(PartialBackup(entry.Target));
    QFile::remove(Staged(entry.Target));
  }
  Step();
  // The downloads go once their list is the installed one (a finish at the program's
  // start may meet another user's folders, or a newer download).
  const QString downloaded = FCheck.DownloadedListPath();
  QByteArray a, b;
  if (tmplatform::ReadRegularFile(downloaded, a) && tmplatform::ReadRegularFile(FCheck.InstalledListPath(), b) && a == b)
    tmplatform::ShellDeletePath(QDir::cleanPath(FCheck.UpdateDir()));
  Step();
  // Without the journal the installation counts as finished.
  QFile::remove(JournalPath());
  Step();
  AddLog(QStringLiteral("Installed %1 files.").arg(AEntries.size() - 1));
}
