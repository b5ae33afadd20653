#include "tmRegularFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tmplatform {

namespace {

void Say(QString* why, const QString& text) {
  if (why) *why = text;
}

QString SystemWords(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString KindWords(mode_t mode) {
  return S_ISDIR(mode) ? QStringLiteral("it is a folder, not a file") : QStringLiteral("it is not a regular file");
}

bool IsSpecial(mode_t mode) {
  return S_ISFIFO(mode) || S_ISSOCK(mode) || S_ISCHR(mode) || S_ISBLK(mode);
}

}  // namespace

bool IsRegularFile(const QString& path) {
  struct stat info {};
  return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool OpenRegularFile(QFile& file, QString* why) { return OpenRegularFile(file, QIODevice::ReadOnly, why); }

bool OpenRegularFile(QFile& file, QIODevice::OpenMode mode, QString* why) {
  file.close();
  if (file.fileName().isEmpty()) {
    Say(why, QStringLiteral("no file is named"));
    return false;
  }
  const bool writes = mode & QIODevice::WriteOnly;
  int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  if (!writes) {
    flags |= O_RDONLY;
  } else {
    flags |= (mode & QIODevice::ReadOnly) ? O_RDWR : O_WRONLY;
    if (!(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
    if (mode & QIODevice::Append) flags |= O_APPEND;
  }
  // Without waiting: a FIFO opens at once (and is refused below), a device without
  // becoming the controlling terminal.
  const QByteArray native = QFile::encodeName(file.fileName());
  const int fd = ::open(native.constData(), flags, 0666);
  if (fd < 0) {
    const int error = errno;
    // A socket does not open at all (nor does a folder for writing): the reason is
    // what stands there, not the system's words for the failed open ("No such
    // device or address" for a socket).
    struct stat entry {};
    if (::stat(native.constData(), &entry) == 0 && !S_ISREG(entry.st_mode))
      Say(why, KindWords(entry.st_mode));
    else
      Say(why, SystemWords(error));
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    ::close(fd);
    Say(why, info.st_mode != 0 ? KindWords(info.st_mode) : SystemWords(error));
    return false;
  }
  // A regular file never waits; reads and writes go on as usual.
  const int status = ::fcntl(fd, F_GETFL);
  if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
  if (!file.open(fd, mode & ~QIODevice::OpenMode(QIODevice::ExistingOnly | QIODevice::NewOnly),
                 QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    Say(why, file.errorString());
    return false;
  }
  return true;
}

bool ReadRegularFile(const QString& path, QByteArray& bytes, QString* why) {
  bytes.clear();
  QFile file(path);
  if (!OpenRegularFile(file, why)) return false;
  bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    Say(why, file.errorString());
    bytes.clear();
    return false;
  }
  return true;
}

bool CopyRegularFile(const QString& source, const QString& destination, QString* why) {
  QFile from(source);
  if (!OpenRegularFile(from, why)) return false;
  QFile to(destination);
  if (!to.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
    Say(why, to.errorString());
    return false;
  }
  char buffer[64 * 1024];
  for (;;) {
    const qint64 n = from.read(buffer, sizeof buffer);
    if (n == 0) break;
    // A write the file system takes in part is written again: a second short write
    // says why.
    qint64 done = n < 0 ? -1 : 0;
    while (done >= 0 && done < n) {
      const qint64 written = to.write(buffer + done, n - done);
      done = written > 0 ? done + written : -1;
    }
    if (done < 0) {
      Say(why, n < 0 ? from.errorString() : to.errorString());
      to.remove();
      return false;
    }
  }
  if (!to.flush()) {
    Say(why, to.errorString());
    to.remove();
    return false;
  }
  to.setPermissions(from.permissions());
  return true;
}

bool IsPlainRegularFile(const QString& path) {
  struct stat entry {};
  return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &entry) == 0 && S_ISREG(entry.st_mode);
}

bool RemoveRegularFile(const QString& path) {
  return IsPlainRegularFile(path) && ::unlink(QFile::encodeName(path).constData()) == 0;
}

bool RemoveSpecialFile(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat entry {};
  if (path.isEmpty() || ::lstat(native.constData(), &entry) != 0) return true;
  struct stat target = entry;
  // A link counts by what it leads to; a dangling one leads to nothing.
  if (S_ISLNK(entry.st_mode) && ::stat(native.constData(), &target) != 0) return true;
  if (!IsSpecial(target.st_mode)) return true;
  return ::unlink(native.constData()) == 0 || errno == ENOENT;
}

}  // namespace tmplatform
