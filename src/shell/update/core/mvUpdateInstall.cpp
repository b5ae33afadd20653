#include "shell/update/core/mvUpdateInstall.h"

#include "common/crypto/CRC32.h"
#include "platform/tmShell.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QThread>

namespace {

QString Staged(const QString& ATarget) { return ATarget + QLatin1String(TmvUpdateInstaller::kStagedSuffix); }
QString Backup(const QString& ATarget) { return ATarget + QLatin1String(TmvUpdateInstaller::kBackupSuffix); }

// The journal: one line a file, "1" or "0" (whether the target existed), a tab and
// the target path. The staged and backup names follow from the target.
constexpr char kJournalHeader[] = "tallymar-update-journal 1";

bool SamePath(const QString& A, const QString& B) {
  const QString a = QFileInfo(A).absoluteFilePath();
  const QString b = QFileInfo(B).absoluteFilePath();
  return QDir::cleanPath(a) == QDir::cleanPath(b);
}

}  // namespace

TmvUpdateInstaller::TmvUpdateInstaller(const TmvUpdateFolders& AFolders, const QString& AProductCode,
                                       const QString& AExeFile)
    : FCheck(AFolders) {
  FCheck.SetProductCode(AProductCode);
  FCheck.ExeFile = AExeFile;
  FCheck.BuildFileNames();
}

void TmvUpdateInstaller::AddLog(const QString& ALine) { FLog << ALine; }

QString TmvUpdateInstaller::JournalPath() const {
  return FCheck.Folders().ProgramDir + QStringLiteral("updater") + FCheck.ProductCode() + QStringLiteral(".journal");
}

bool TmvUpdateInstaller::WaitForExit() {
  if (!IsRunning) return true;
  QDeadlineTimer deadline(WaitMs);
  while (IsRunning(FCheck.ExeFile)) {
    if (deadline.hasExpired()) {
      AddLog(QStringLiteral("%1 still runs after %2 ms: nothing is installed.").arg(FCheck.ExeFile).arg(WaitMs));
      return false;
    }
    QThread::msleep(quint32(qMax(1, PollMs)));
  }
  return true;
}

TmvUpdateInstaller::TResult TmvUpdateInstaller::Run() {
  if (!WaitForExit()) return TResult::StillRunning;
  if (!RollBackInterrupted()) return TResult::Failed;
  if (!QFileInfo::exists(FCheck.DownloadedListPath())) {
    AddLog(QStringLiteral("No downloaded list: ") + FCheck.DownloadedListPath());
    return TResult::NothingToInstall;
  }
  QList<TEntry> entries;
  if (!Collect(entries)) return TResult::Refused;
  if (!Stage(entries)) {
    RemoveStaged(entries);
    return TResult::Failed;
  }
  if (!WriteJournal(entries)) {
    RemoveStaged(entries);
    return TResult::Failed;
  }
  if (!Replace(entries)) {
    RollBack(entries);
    QFile::remove(JournalPath());
    return TResult::Failed;
  }
  Finish(entries);
  return TResult::Installed;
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
      !mvUpdateFolders::CheckFileListTargets(list, FCheck.Folders(), reason)) {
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
  quint32 checksum = 0;
  CRC32::FileCRC32(downloaded, checksum);
  AEntries << TEntry{downloaded, installed, QFileInfo::exists(installed), QFileInfo(downloaded).size(), checksum};
  return true;
}

bool TmvUpdateInstaller::Stage(const QList<TEntry>& AEntries) {
  for (const TEntry& entry : AEntries) {
    const QString staged = Staged(entry.Target);
    QFile::remove(staged);
    if (!QDir().mkpath(QFileInfo(entry.Target).absolutePath()) || !QFile::copy(entry.Source, staged)) {
      AddLog(QStringLiteral("%1 cannot be copied to %2.").arg(entry.Source, staged));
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
  }
  return true;
}

bool TmvUpdateInstaller::WriteJournal(const QList<TEntry>& AEntries) {
  QSaveFile journal(JournalPath());
  if (!journal.open(QIODevice::WriteOnly)) {
    AddLog(QStringLiteral("The journal %1 cannot be written.").arg(JournalPath()));
    return false;
  }
  QByteArray text = QByteArray(kJournalHeader) + '\n';
  for (const TEntry& entry : AEntries)
    text += (entry.Existed ? "1\t" : "0\t") + entry.Target.toUtf8() + '\n';
  journal.write(text);
  if (!journal.commit()) {
    AddLog(QStringLiteral("The journal %1 cannot be written.").arg(JournalPath()));
    return false;
  }
  return true;
}

bool TmvUpdateInstaller::Replace(const QList<TEntry>& AEntries) {
  for (qsizetype i = 0; i < AEntries.size(); ++i) {
    const TEntry& entry = AEntries[i];
    if (BeforeReplace && !BeforeReplace(int(i))) {
      AddLog(QStringLiteral("The replacement of %1 was made to fail.").arg(entry.Target));
      return false;
    }
    if (entry.Existed) {
      QFile::remove(Backup(entry.Target));
      if (!QFile::rename(entry.Target, Backup(entry.Target))) {
        AddLog(QStringLiteral("%1 cannot be moved aside.").arg(entry.Target));
        return false;
      }
    }
    if (!QFile::rename(Staged(entry.Target), entry.Target)) {
      AddLog(QStringLiteral("%1 cannot be replaced.").arg(entry.Target));
      return false;
    }
  }
  return true;
}

bool TmvUpdateInstaller::RollBack(const QList<TEntry>& AEntries) {
  bool ok = true;
  for (qsizetype i = AEntries.size() - 1; i >= 0; --i) {
    const TEntry& entry = AEntries[i];
    const QString backup = Backup(entry.Target);
    if (QFileInfo::exists(backup)) {
      QFile::remove(entry.Target);
      if (!QFile::rename(backup, entry.Target)) {
        AddLog(QStringLiteral("%1 cannot be put back from %2.").arg(entry.Target, backup));
        ok = false;
      }
    } else if (!entry.Existed && QFileInfo::exists(entry.Target) && !QFile::remove(entry.Target)) {
      AddLog(QStringLiteral("The added file %1 cannot be removed.").arg(entry.Target));
      ok = false;
    }
    QFile::remove(Staged(entry.Target));
  }
  AddLog(ok ? QStringLiteral("Every file is as before.") : QStringLiteral("Not every file could be put back."));
  return ok;
}

bool TmvUpdateInstaller::RollBackInterrupted() {
  QFile journal(JournalPath());
  if (!journal.exists()) return true;
  AddLog(QStringLiteral("An interrupted installation is rolled back: ") + JournalPath());
  if (!journal.open(QIODevice::ReadOnly)) {
    AddLog(QStringLiteral("The journal cannot be read."));
    return false;
  }
  const QList<QByteArray> lines = journal.readAll().split('\n');
  journal.close();
  if (lines.value(0) != kJournalHeader) {
    AddLog(QStringLiteral("The journal is not one of this updater's."));
    return false;
  }
  QList<TEntry> entries;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray& line = lines[i];
    if (line.isEmpty()) continue;
    const qsizetype tab = line.indexOf('\t');
    const QString target = QString::fromUtf8(line.mid(tab + 1));
    if (tab != 1 || (line[0] != '0' && line[0] != '1') || !QDir::isAbsolutePath(target)) {
      AddLog(QStringLiteral("The journal is damaged."));
      return false;
    }
    entries << TEntry{QString(), target, line[0] == '1'};
  }
  if (!RollBack(entries)) return false;
  return QFile::remove(JournalPath());
}

void TmvUpdateInstaller::RemoveStaged(const QList<TEntry>& AEntries) {
  for (const TEntry& entry : AEntries) QFile::remove(Staged(entry.Target));
}

void TmvUpdateInstaller::Finish(const QList<TEntry>& AEntries) {
  // Without the journal the installation counts as complete.
  QFile::remove(JournalPath());
  for (const TEntry& entry : AEntries) QFile::remove(Backup(entry.Target));
  tmplatform::ShellDeletePath(QDir::cleanPath(FCheck.UpdateDir()));
  AddLog(QStringLiteral("Installed %1 files.").arg(AEntries.size() - 1));
}
