#include "tmLockFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tmplatform {

namespace {

QString LockErrorWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool IsPermissionError(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool SameEntry(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the path still names what the descriptor holds.
bool PathNames(const QByteArray& path, int fd) {
  struct stat held {}, named {};
  return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && SameEntry(held, named);
}

// What QLockFile writes, so that its holders and takers of an earlier build read a
// live holder: process id, program name, host name, machine id and boot id.
QByteArray HolderLines() {
  const QString program = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).fileName();
  return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + program.toUtf8() + '\n' +
         QSysInfo::machineHostName().toUtf8() + '\n' + QSysInfo::machineUniqueId() + '\n' +
         QSysInfo::bootUniqueId() + '\n';
}

bool WriteAll(int fd, const QByteArray& bytes) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += n;
  }
  return true;
}

// The flock() of the lock's folder, held while a stale entry is taken over. A
// take-over is a few system calls: one that waits longer than a moment is another
// process's at work, and the lock counts as held.
class TTakeOverGuard {
 public:
  explicit TTakeOverGuard(const QByteArray& folder) {
    fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder this user may not read is not shared with a taker of this protocol
    // that could not read it either: the entries' own flocks still guard them.
    if (fd_ < 0) {
      free_ = true;
      return;
    }
    for (int i = 0; i < 100; ++i) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        free_ = true;
        return;
      }
      if (errno != EWOULDBLOCK && errno != EINTR) {
        free_ = true;  // a file system without flock(): nothing to share
        return;
      }
      ::usleep(2000);
    }
  }
  ~TTakeOverGuard() {
    if (fd_ >= 0) ::close(fd_);
  }
  TTakeOverGuard(const TTakeOverGuard&) = delete;
  TTakeOverGuard& operator=(const TTakeOverGuard&) = delete;
  bool Free() const { return free_; }

 private:
  int fd_ = -1;
  bool free_ = false;
};

enum class TTaken { Nothing, Held, Cleared, Failed };

struct TTakeOver {
  TTaken Result = TTaken::Failed;
  bool Permission = false;
  QString Why;
};

TTakeOver Taken(TTaken AResult) { return {AResult, false, QString()}; }

TTakeOver TakeOverFailed(int error, const QString& what) {
  return {TTaken::Failed, IsPermissionError(error), what + QStringLiteral(": ") + LockErrorWords(error)};
}

// A folder that holds files is moved aside under a free name, never emptied.
TTakeOver MoveFolderAside(const QByteArray& path) {
  for (int n = 1; n < 1000; ++n) {
    const QByteArray aside = path + (n == 1 ? QByteArray(".stale") : ".stale-" + QByteArray::number(n));
    if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, aside.constData(), RENAME_NOREPLACE) == 0)
      return Taken(TTaken::Cleared);
    if (errno != EEXIST) return TakeOverFailed(errno, QStringLiteral("the folder in its place cannot be moved aside"));
  }
  return {TTaken::Failed, false, QStringLiteral("the folder in its place cannot be moved aside")};
}

// Removes what stands at the path unless a live process holds it (its flock). The
// caller holds the folder's flock.
TTakeOver TakeOverEntry(const QByteArray& path) {
  struct stat entry {};
  if (::lstat(path.constData(), &entry) != 0)
    return errno == ENOENT ? Taken(TTaken::Nothing) : TakeOverFailed(errno, QStringLiteral("it cannot be examined"));
  // A link (never followed) and a socket cannot be opened to be examined: with the
  // folder's flock held, no taker of this kind changes the path meanwhile.
  if (S_ISLNK(entry.st_mode) || S_ISSOCK(entry.st_mode)) {
    if (::unlink(path.constData()) == 0 || errno == ENOENT) return Taken(TTaken::Cleared);
    return TakeOverFailed(errno, QStringLiteral("what stands in its place cannot be removed"));
  }
  const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return Taken(TTaken::Nothing);
    // A lock file this user may not read may be another user's live one.
    if (errno == EACCES && S_ISREG(entry.st_mode)) return Taken(TTaken::Held);
    // Anything else that cannot be opened is no lock: it goes by its name.
    if (!S_ISREG(entry.st_mode) && (::unlink(path.constData()) == 0 || errno == ENOENT)) return Taken(TTaken::Cleared);
    return TakeOverFailed(errno, QStringLiteral("it cannot be examined"));
  }
  struct stat held {};
  TTakeOver result = Taken(TTaken::Cleared);
  if (::fstat(fd, &held) != 0 || !SameEntry(held, entry)) {
    result = Taken(TTaken::Nothing);  // replaced meanwhile: looked at again
  } else if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    result = Taken(TTaken::Held);
  } else if (!PathNames(path, fd)) {
    result = Taken(TTaken::Nothing);  // removed by a taker that held it before
  } else if (S_ISDIR(held.st_mode)) {
    if (::rmdir(path.constData()) != 0) {
      const bool full = errno == ENOTEMPTY || errno == EEXIST;
      result = full ? MoveFolderAside(path)
                    : TakeOverFailed(errno, QStringLiteral("the folder in its place cannot be removed"));
    }
  } else if (::unlink(path.constData()) != 0 && errno != ENOENT) {
    result = TakeOverFailed(errno, S_ISREG(held.st_mode) ? QStringLiteral("the stale lock cannot be removed")
                                                 : QStringLiteral("what stands in its place cannot be removed"));
  }
  // Closing drops the flock only after the entry is gone.
  ::close(fd);
  return result;
}

QByteArray FolderOf(const QString& path) { return QFile::encodeName(QFileInfo(path).absolutePath()); }

}  // namespace

TmvLockFile::TmvLockFile(const QString& path) : path_(path) {}

TmvLockFile::~TmvLockFile() { Unlock(); }

bool TmvLockFile::Fail(TError error, const QString& text) {
  error_ = error;
  errorText_ = text;
  return false;
}

bool TmvLockFile::TryLock() {
  if (fd_ >= 0) return true;
  error_ = TError::NoError;
  errorText_.clear();
  if (path_.isEmpty()) return Fail(TError::Other, QStringLiteral("No lock file is named."));
  const QByteArray path = QFile::encodeName(path_);
  // Each round either takes the lock or clears a stale entry; a path that keeps
  // changing is being fought over, and counts as held.
  for (int round = 0; round < 8; ++round) {
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd >= 0) {
      // Held once flocked while the path still names it: a take-over may have removed
      // the fresh, empty file before it was flocked.
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && PathNames(path, fd)) {
        if (!WriteAll(fd, HolderLines())) {
          const int error = errno;
          ::unlink(path.constData());
          ::close(fd);
          return Fail(IsPermissionError(error) ? TError::Permission : TError::Other,
                      QStringLiteral("The lock file %1 cannot be written: %2").arg(path_, LockErrorWords(error)));
        }
        fd_ = fd;
        return true;
      }
      ::close(fd);
      continue;
    }
    const int error = errno;
    if (error != EEXIST)
      return Fail(IsPermissionError(error) ? TError::Permission : TError::Other,
                  QStringLiteral("The lock file %1 cannot be made: %2").arg(path_, LockErrorWords(error)));
    const TTakeOverGuard guard(FolderOf(path_));
    if (!guard.Free()) return Fail(TError::Held, {});
    const TTakeOver taken = TakeOverEntry(path);
    if (taken.Result == TTaken::Held) return Fail(TError::Held, {});
    if (taken.Result == TTaken::Failed)
      return Fail(taken.Permission ? TError::Permission : TError::Other,
                  QStringLiteral("The lock file %1 cannot be taken over: %2").arg(path_, taken.Why));
  }
  return Fail(TError::Held, {});
}

void TmvLockFile::Unlock() {
  if (fd_ < 0) return;
  // Removed while still flocked, and only when the path is still this lock's.
  const QByteArray path = QFile::encodeName(path_);
  if (PathNames(path, fd_)) ::unlink(path.constData());
  ::close(fd_);
  fd_ = -1;
}

}  // namespace tmplatform
