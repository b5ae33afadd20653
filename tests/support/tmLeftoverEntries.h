#pragma once

// Entries that bear the name of a leftover file but are none: a FIFO, a socket, a
// link to a regular file and a dangling link, made and aged without ever opening
// them (an open of a FIFO would wait for a writer), and a regular file beside them
// that a leftover removal does take.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tmtest {

enum class TLeftoverKind { Regular, Fifo, Socket, Link, DanglingLink };

struct TLeftoverEntry {
  TLeftoverKind Kind;
  const char* Infix;  // six letters, as the leftover's name has them
};

// One of each kind; only the regular file is a leftover.
inline const std::vector<TLeftoverEntry>& LeftoverEntries() {
  static const std::vector<TLeftoverEntry> entries = {{TLeftoverKind::Regular, "Real01"},
                                                      {TLeftoverKind::Fifo, "Fifo01"},
                                                      {TLeftoverKind::Socket, "Sock01"},
                                                      {TLeftoverKind::Link, "Link01"},
                                                      {TLeftoverKind::DanglingLink, "Dang01"}};
  return entries;
}

inline const char* LeftoverKindName(TLeftoverKind AKind) {
  switch (AKind) {
    case TLeftoverKind::Regular: return "a regular file";
    case TLeftoverKind::Fifo: return "a FIFO";
    case TLeftoverKind::Socket: return "a socket";
    case TLeftoverKind::Link: return "a link to a regular file";
    case TLeftoverKind::DanglingLink: return "a dangling link";
  }
  return "";
}

// A socket file made by binding a socket to the path (which must be shorter than
// the 108 bytes of an address); the socket itself is closed again, its file stays.
inline bool MakeSocketFile(const QString& APath) {
  const QByteArray path = QFile::encodeName(APath);
  sockaddr_un address{};
  if (size_t(path.size()) >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::copy(path.cbegin(), path.cend(), address.sun_path);
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return bound;
}

// Sets the entry's own times (a link's, not its target's) AAgeSeconds back, without
// opening it.
inline bool AgeEntry(const QString& APath, std::time_t AAgeSeconds) {
  const std::time_t then = std::time(nullptr) - AAgeSeconds;
  const timespec times[2] = {{then, 0}, {then, 0}};
  return ::utimensat(AT_FDCWD, QFile::encodeName(APath).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// Makes the entry of the kind at the path; a link leads to ATarget (a regular file
// the caller made) or, dangling, to a name beside it that does not exist.
inline bool MakeLeftoverEntry(TLeftoverKind AKind, const QString& APath, const QString& ATarget) {
  const QByteArray path = QFile::encodeName(APath);
  switch (AKind) {
    case TLeftoverKind::Regular: {
      QFile file(APath);
      return file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && file.write("leftover") == 8;
    }
    case TLeftoverKind::Fifo: return ::mkfifo(path.constData(), 0600) == 0;
    case TLeftoverKind::Socket: return MakeSocketFile(APath);
    case TLeftoverKind::Link: return ::symlink(QFile::encodeName(ATarget).constData(), path.constData()) == 0;
    case TLeftoverKind::DanglingLink:
      return ::symlink(QFile::encodeName(ATarget + QStringLiteral(".nowhere")).constData(), path.constData()) == 0;
  }
  return false;
}

// What stands at the path, not following a link: "file", "fifo", "socket", "link",
// "nothing" or "other".
inline std::string LeftoverStanding(const QString& APath) {
  struct stat info {};
  if (::lstat(QFile::encodeName(APath).constData(), &info) != 0) return "nothing";
  if (S_ISREG(info.st_mode)) return "file";
  if (S_ISFIFO(info.st_mode)) return "fifo";
  if (S_ISSOCK(info.st_mode)) return "socket";
  if (S_ISLNK(info.st_mode)) return "link";
  return "other";
}

// What a leftover removal leaves of an entry of the kind.
inline std::string LeftoverLeft(TLeftoverKind AKind) {
  switch (AKind) {
    case TLeftoverKind::Regular: return "nothing";
    case TLeftoverKind::Fifo: return "fifo";
    case TLeftoverKind::Socket: return "socket";
    case TLeftoverKind::Link:
    case TLeftoverKind::DanglingLink: return "link";
  }
  return "";
}

}  // namespace tmtest
