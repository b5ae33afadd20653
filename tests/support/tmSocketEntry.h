#pragma once

// A Unix socket standing where a file is expected: bound in a short folder of its own
// (a socket's path holds at most 107 bytes) and moved into place; nobody listens on
// it, so that open() fails on it and connect() is refused.

#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace tmtest {

// Empty on success, else why it could not be made.
inline std::string MakeSocketAt(const QString& APath) {
  char folder[] = "/tmp/tm-socket-XXXXXX";
  if (::mkdtemp(folder) == nullptr) return std::string("mkdtemp: ") + std::strerror(errno);
  const std::string bound = std::string(folder) + "/s";
  std::string error;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("socket: ") + std::strerror(errno);
  } else {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, bound.c_str(), sizeof(address.sun_path) - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
      error = std::string("bind: ") + std::strerror(errno);
    ::close(fd);
    if (error.empty() && ::rename(bound.c_str(), QFile::encodeName(APath).constData()) != 0)
      error = std::string("rename: ") + std::strerror(errno);
  }
  ::unlink(bound.c_str());
  ::rmdir(folder);
  return error;
}

}  // namespace tmtest
