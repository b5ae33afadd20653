#include "tmFileAttributes.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace tmplatform {

namespace {
const char* const kAttributeName = "user.tallymar.attributes";
constexpr quint32 kStoredBits = kFileAttributeHidden | kFileAttributeSystem | kFileAttributeArchive;

bool IsDotName(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  return name.startsWith('.') && name != "." && name != "..";
}

// The explicitly set bits, 0 when none are stored or the file system keeps no
// extended attributes.
quint32 StoredBits(const QByteArray& native, bool followLinks) {
  char buffer[16] = {};
  const ssize_t length =
      followLinks ? getxattr(native.constData(), kAttributeName, buffer, sizeof(buffer) - 1)
                  : lgetxattr(native.constData(), kAttributeName, buffer, sizeof(buffer) - 1);
  if (length <= 0) return 0;
  bool ok = false;
  const quint32 bits = QByteArray(buffer, int(length)).toUInt(&ok);
  return ok ? bits & kStoredBits : 0;
}
}  // namespace

bool ReadFileAttributes(const QString& path, bool followLinks, quint32& attributes, int& error) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  const int rc = followLinks ? stat(native.constData(), &info) : lstat(native.constData(), &info);
  if (rc != 0) {
    error = errno;
    return false;
  }
  quint32 bits = StoredBits(native, followLinks);
  if (S_ISDIR(info.st_mode)) bits |= kFileAttributeDirectory;
  if (!(info.st_mode & S_IWUSR)) bits |= kFileAttributeReadOnly;
  if (IsDotName(path)) bits |= kFileAttributeHidden;
  attributes = bits == 0 ? kFileAttributeNormal : bits;
  error = 0;
  return true;
}

int WriteFileAttributes(const QString& path, quint32 attributes) {
  const QByteArray native = QFile::encodeName(path);
  struct stat info {};
  if (stat(native.constData(), &info) != 0) return errno;

  mode_t mode = info.st_mode & 07777;
  if (attributes & kFileAttributeReadOnly) {
    mode &= ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH);
  } else {
    mode |= S_IWUSR;
  }
  if (mode != (info.st_mode & 07777) && chmod(native.constData(), mode) != 0) return errno;

  quint32 stored = attributes & kStoredBits;
  if (IsDotName(path)) stored &= ~kFileAttributeHidden;  // the name says it already
  if (stored == 0) {
    if (removexattr(native.constData(), kAttributeName) != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
      return errno;
    }
    return 0;
  }
  const QByteArray text = QByteArray::number(stored);
  if (setxattr(native.constData(), kAttributeName, text.constData(), size_t(text.size()), 0) != 0) {
    return errno;
  }
  return 0;
}

namespace {

TmvFileUseCheck& CurrentFileUseCheck() {
  static TmvFileUseCheck check;
  return check;
}

// The refusals of an open that say nothing stands there that could be used: the
// entry is gone, or is no regular file any more (a FIFO or a device without a
// reader, a folder, a link loop).
bool IsNoFileError(int error) {
  return error == ENXIO || error == ENOENT || error == ELOOP || error == EISDIR || error == ENOTDIR;
}

}  // namespace

TmvFileUse SystemFileUseOf(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  // Only a regular file can be in use. Anything else in its place (a FIFO, a socket,
  // a device, a folder, a link that leads nowhere or round in a loop) is held by no
  // one: waiting for it to come free would never end.
  struct stat entry {};
  if (::stat(native.constData(), &entry) != 0 || !S_ISREG(entry.st_mode)) return TmvFileUse::NotThere;
  // Without waiting: a FIFO or a device put in the file's place since answers at once.
  TmvFileUse use = TmvFileUse::ReadWrite;
  int fd = open(native.constData(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (IsNoFileError(errno)) return TmvFileUse::NotThere;
    // Not to be written (no permission, a read-only file system, ...): perhaps read.
    fd = open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return IsNoFileError(errno) ? TmvFileUse::NotThere : TmvFileUse::Unreadable;
    use = TmvFileUse::ReadOnly;
  }
  struct stat opened {};
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    close(fd);
    return TmvFileUse::NotThere;
  }
  // Whether another process holds a lock: the probes work on a descriptor opened for
  // reading alone too.
  bool locked = false;
  struct flock probe {};
  probe.l_type = F_WRLCK;
  probe.l_whence = SEEK_SET;
  if (fcntl(fd, F_GETLK, &probe) == 0 && probe.l_type != F_UNLCK) locked = true;
  if (!locked) {
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      locked = true;
    } else {
      flock(fd, LOCK_UN);
    }
  }
  close(fd);
  return locked ? TmvFileUse::Held : use;
}

TmvFileUse FileUseOf(const QString& path) {
  const TmvFileUseCheck& check = CurrentFileUseCheck();
  return check ? check(path) : SystemFileUseOf(path);
}

TmvFileUseCheck SetFileUseCheck(TmvFileUseCheck check) {
  TmvFileUseCheck previous = std::move(CurrentFileUseCheck());
  CurrentFileUseCheck() = std::move(check);
  return previous;
}

bool IsFileLockedOrDenied(const QString& path) {
  // A refused write-open counts as denied, as a file held by another process does.
  switch (FileUseOf(path)) {
    case TmvFileUse::NotThere:
    case TmvFileUse::ReadWrite: return false;
    case TmvFileUse::ReadOnly:
    case TmvFileUse::Unreadable:
    case TmvFileUse::Held: return true;
  }
  return false;
}

}  // namespace tmplatform
