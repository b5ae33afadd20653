/*
 * Keeps a hive in memory as a sorted map of values plus an ordered log of unwritten changes. Edits
 * go into both, queries answer from the map alone, and a flush turns the map back into file bytes.
 * A stamp of the file tells whether the map is out of date; a reload then rebuilds it from disk
 * and replays the log. Callers that want another process's writes refresh before they query. One
 * mutex per hive guards this state between threads, while the lock file orders flushes between
 * processes.
 */
#include "tmRegistryHive.h"

#include "tmLockFile.h"
#include "tmRegularFile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QThread>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tmplatform {

namespace {

// Another process writes its hive in a moment; one that holds the lock longer is
// waited for this long.
constexpr int kLockWaitMs = 3000;
constexpr int kLockRetryMs = 10;

qint64 Nanoseconds(const timespec& ATime) { return qint64(ATime.tv_sec) * 1000000000 + ATime.tv_nsec; }

QString SystemWords(int AError) { return QString::fromLocal8Bit(std::strerror(AError)); }

}  // namespace

// The map holds a reference to each hive, so pending changes outlive the accessors that made them.
// Hives are found by the exact path text: two spellings of one path would give two hives with
// separate changes.
std::shared_ptr<TmvHive> TmvHive::Of(const QString& AFile) {
  static std::mutex mutex;
  static QHash<QString, std::shared_ptr<TmvHive>> hives;
  const std::lock_guard<std::mutex> lock(mutex);
  std::shared_ptr<TmvHive>& hive = hives[AFile];
  if (!hive) hive = std::make_shared<TmvHive>(AFile);
  return hive;
}

// A file that cannot be examined gives the default stamp, so a file that appears or vanishes also
// counts as changed.
TmvHive::TStamp TmvHive::StampOf(const QString& AFile) {
  struct stat info {};
  if (::stat(QFile::encodeName(AFile).constData(), &info) != 0) return {};
  return StampFrom(info);
}

TmvHive::TStamp TmvHive::StampFrom(const struct stat& info) {
  TStamp stamp;
  stamp.Exists = true;
  stamp.Device = info.st_dev;
  stamp.Inode = info.st_ino;
  stamp.Size = info.st_size;
  stamp.Modified = Nanoseconds(info.st_mtim);
  stamp.Changed = Nanoseconds(info.st_ctim);
  return stamp;
}

void TmvHive::Load() {
  FLoaded = true;
  FReadProblem.clear();
  FValues.clear();
  QFile file(FFile);
  QString why;
  // One open, examined through its descriptor: the bytes read are those of the
  // regular file that was looked at.
  if (OpenRegularFile(file, &why)) {
    struct stat info {};
    // If a rename replaces the file during the read, this stamp still describes the old inode, so
    // the next comparison with the path loads again.
    FStamp = ::fstat(file.handle(), &info) == 0 ? StampFrom(info) : TStamp{};
    const QByteArray bytes = file.readAll();
    if (file.error() == QFileDevice::NoError)
      FValues = tmRegistryIni::Read(bytes);
    else
      FReadProblem = QStringLiteral("cannot be read (%1)").arg(file.errorString());
  } else {
    // A FIFO, socket or device holds no values and goes; a folder stays.
    RemoveSpecialFile(FFile);
    // Taken after the removal: a FIFO that went leaves no file and no problem, while a folder
    // still exists and is reported.
    FStamp = StampOf(FFile);
    if (FStamp.Exists) FReadProblem = QStringLiteral("cannot be read (%1)").arg(why);
  }
  for (const auto& [key, value] : FChanges) Apply(key, value);
}

void TmvHive::Refresh() {
  const std::lock_guard<std::mutex> lock(FMutex);
  if (!FLoaded || StampOf(FFile) != FStamp) Load();
}

// Removing "A/B" also drops "A/B/C" but keeps "A/BC", because the prefix ends in "/". The sorted
// map puts the keys below in one run.
void TmvHive::Apply(const QString& AKey, const std::optional<QString>& AValue) {
  if (AValue) {
    FValues.insert(AKey, *AValue);
    return;
  }
  FValues.remove(AKey);
  const QString below = AKey + u'/';
  for (auto it = FValues.lowerBound(below); it != FValues.end() && it.key().startsWith(below);)
    it = FValues.erase(it);
}

bool TmvHive::Flush() {
  const std::lock_guard<std::mutex> lock(FMutex);
  if (!FLoaded || StampOf(FFile) != FStamp) Load();
  if (!FReadProblem.isEmpty()) return false;
  if (FChanges.empty()) return true;
  // Other processes write the same hive: the changes go over what the file holds
  // now, under its lock.
  TmvLockFile fileLock(FFile + QStringLiteral(".lock"));
  const QDeadlineTimer deadline(kLockWaitMs);
  while (!fileLock.TryLock()) {
    // Only a held lock is worth waiting for; other errors end the flush at once. FMutex stays
    // locked meanwhile, so other threads using this hive wait too.
    if (fileLock.Error() != TmvLockFile::TError::Held || deadline.hasExpired()) {
      FWriteProblem = QStringLiteral("cannot be written (%1)")
                          .arg(fileLock.Error() == TmvLockFile::TError::Held
                                   ? QStringLiteral("another process holds its lock")
                                   : fileLock.ErrorText());
      return false;
    }
    QThread::msleep(kLockRetryMs);
  }
  // Another process may have written between the first check and getting the lock; without this
  // second look its values would be overwritten.
  if (StampOf(FFile) != FStamp) Load();
  if (!FReadProblem.isEmpty()) return false;
  const QByteArray bytes = tmRegistryIni::Write(FValues);
  QSaveFile out(FFile);
  // Permissions are narrowed before any bytes go in, so the secrets are never in a file others can
  // open. Until the commit succeeds, the old hive stays in place.
  if (!out.open(QIODevice::WriteOnly) || !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      out.write(bytes) != bytes.size() || !out.commit()) {
    FWriteProblem = QStringLiteral("cannot be written (%1)").arg(out.errorString());
    return false;
  }
  // Without the new stamp, the next refresh would take this write for a foreign one and read it
  // back.
  FStamp = StampOf(FFile);
  FChanges.clear();
  FWriteProblem.clear();
  return true;
}

QString TmvHive::WriteProblem() const {
  // The file is replaced by a new one made beside it: its folder must take it.
  const QFileInfo file(FFile);
  if (::access(QFile::encodeName(file.absolutePath()).constData(), W_OK | X_OK) != 0)
    return QStringLiteral("cannot be written (its folder: %1)").arg(SystemWords(errno));
  if (file.exists() && ::access(QFile::encodeName(FFile).constData(), W_OK) != 0)
    return QStringLiteral("cannot be written (%1)").arg(SystemWords(errno));
  return {};
}

QString TmvHive::Problem() {
  // What is waiting to be written is tried once more first.
  if (!Flush()) {
    // Locked only after Flush returns, since Flush takes this same non-recursive mutex.
    const std::lock_guard<std::mutex> lock(FMutex);
    return FReadProblem.isEmpty() ? FWriteProblem : FReadProblem;
  }
  const std::lock_guard<std::mutex> lock(FMutex);
  return WriteProblem();
}

QStringList TmvHive::ChildGroups(const QString& AGroup) const {
  const std::lock_guard<std::mutex> lock(FMutex);
  const QString prefix = AGroup.isEmpty() ? QString() : AGroup + u'/';
  QStringList groups;
  for (auto it = FValues.lowerBound(prefix); it != FValues.end() && it.key().startsWith(prefix); ++it) {
    const qsizetype slash = it.key().indexOf(u'/', prefix.size());
    if (slash < 0) continue;
    const QString group = it.key().sliced(prefix.size(), slash - prefix.size());
    // Keys of one group are neighbours in the sorted map, so comparing with the last name is
    // enough: "A/B/x" and "A/B/y" give "B" once for group "A".
    if (groups.isEmpty() || groups.constLast() != group) groups << group;
  }
  return groups;
}

QStringList TmvHive::ChildKeys(const QString& AGroup) const {
  const std::lock_guard<std::mutex> lock(FMutex);
  const QString prefix = AGroup.isEmpty() ? QString() : AGroup + u'/';
  QStringList keys;
  for (auto it = FValues.lowerBound(prefix); it != FValues.end() && it.key().startsWith(prefix); ++it)
    if (it.key().indexOf(u'/', prefix.size()) < 0) keys << it.key().sliced(prefix.size());
  return keys;
}

std::optional<QString> TmvHive::Value(const QString& AKey) const {
  const std::lock_guard<std::mutex> lock(FMutex);
  const auto it = FValues.constFind(AKey);
  if (it == FValues.cend()) return std::nullopt;
  return *it;
}

void TmvHive::SetValue(const QString& AKey, const QString& AValue) {
  const std::lock_guard<std::mutex> lock(FMutex);
  FChanges.emplace_back(AKey, AValue);
  Apply(AKey, AValue);
}

void TmvHive::Remove(const QString& AKey) {
  const std::lock_guard<std::mutex> lock(FMutex);
  // Logged even when the key is absent here, since a reload may bring it in from another process.
  FChanges.emplace_back(AKey, std::nullopt);
  Apply(AKey, std::nullopt);
}

}  // namespace tmplatform
