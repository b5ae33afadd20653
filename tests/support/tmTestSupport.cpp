/*
 * Makes one temporary root folder on first need and keeps it for the process; each ScopedHome
 * works in its own uniquely named subfolder of it.
 */
#include "tmTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace tmtest {

namespace {
// QTemporaryDir removes the folder when this static is destroyed at exit.
std::unique_ptr<QTemporaryDir>& RootDir() {
  static std::unique_ptr<QTemporaryDir> dir;
  return dir;
}
}  // namespace

QString HomeDir() {
  auto& dir = RootDir();
  if (!dir) {
    dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/tallymar-test-XXXXXX");
  }
  return dir->path();
}

ScopedHome::ScopedHome() : previous_(qEnvironmentVariable("TALLYMAR_HOME")) {
  path_ = HomeDir() + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces);
  QDir().mkpath(path_);
  qputenv("TALLYMAR_HOME", path_.toLocal8Bit());
}

// Nested objects must end in reverse order, or the restored path may name a removed folder.
ScopedHome::~ScopedHome() {
  qputenv("TALLYMAR_HOME", previous_.toLocal8Bit());
  QDir(path_).removeRecursively();
}

void Turn() { QCoreApplication::processEvents(); }

}  // namespace tmtest
