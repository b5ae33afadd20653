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

bool OpenRegularFile(QFile& file, QString* why) {
  file.close();
  if (file.fileName().isEmpty()) {
    Say(why, QStringLiteral("no file is named"));
    return false;
  }
  // Without waiting: a FIFO opens at once (and is refused below), a device without
  // becoming the controlling terminal.
  const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    Say(why, SystemWords(errno));
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    ::close(fd);
    Say(why, info.st_mode != 0 ? KindWords(info.st_mode) : SystemWords(error));
    return false;
  }
  // A regular file never waits; reads go on as usual.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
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
