#pragma once

// The rig of the special-files tables: a scratch installation a row, what stands at
// a path, and the run of a table of rows, each with every kind of entry that is no
// file where the row's file is expected: a FIFO, a socket, a folder, a link to
// /dev/zero, a dangling link and a link loop (a watchdog fails a step that waits at
// the FIFO, and opens its other end so that the test ends).

#include "common/crypto/CRC32.h"
#include "common/system/mvSystemInfo.h"
#include "online/ptd/mvPTDInterfaces.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "shell/update/mvUpdateStart.h"

#include "tmFifoWatchdog.h"
#include "tmScriptedModalBackend.h"
#include "tmSocketEntry.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tmspecialfiles {

enum class TKind { Fifo, Socket, Folder, DeviceLink, DanglingLink, LinkLoop };

inline constexpr TKind kEveryKind[] = {TKind::Fifo,       TKind::Socket,       TKind::Folder,
                                       TKind::DeviceLink, TKind::DanglingLink, TKind::LinkLoop};

inline const char* KindName(TKind AKind) {
  switch (AKind) {
    case TKind::Fifo: return "a FIFO";
    case TKind::Socket: return "a socket";
    case TKind::Folder: return "a folder";
    case TKind::DeviceLink: return "a link to /dev/zero";
    case TKind::DanglingLink: return "a dangling link";
    case TKind::LinkLoop: return "a link loop";
  }
  return "?";
}

// An entry that is there but holds no file: a FIFO, a socket, a device (through a link).
inline bool IsSpecial(TKind AKind) {
  return AKind == TKind::Fifo || AKind == TKind::Socket || AKind == TKind::DeviceLink;
}
// A link that leads to nothing: the file counts as missing.
inline bool IsBrokenLink(TKind AKind) { return AKind == TKind::DanglingLink || AKind == TKind::LinkLoop; }

// Where the dangling link at the path leads (nothing stands there).
inline QString DanglingTarget(const QString& APath) { return APath + QStringLiteral(".nowhere"); }

inline void WriteBytes(const QString& APath, const QByteArray& ABytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(ABytes), ABytes.size());
}

inline QByteArray ReadBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What stands at the path, not following a link: "file", "fifo", "socket", "folder",
// "link", "nothing".
inline QString StandsAt(const QString& APath) {
  struct stat info {};
  if (::lstat(QFile::encodeName(APath).constData(), &info) != 0) return QStringLiteral("nothing");
  if (S_ISREG(info.st_mode)) return QStringLiteral("file");
  if (S_ISFIFO(info.st_mode)) return QStringLiteral("fifo");
  if (S_ISSOCK(info.st_mode)) return QStringLiteral("socket");
  if (S_ISDIR(info.st_mode)) return QStringLiteral("folder");
  if (S_ISLNK(info.st_mode)) return QStringLiteral("link");
  return QStringLiteral("other");
}

inline QString KindStanding(TKind AKind) {
  switch (AKind) {
    case TKind::Fifo: return QStringLiteral("fifo");
    case TKind::Socket: return QStringLiteral("socket");
    case TKind::Folder: return QStringLiteral("folder");
    default: return QStringLiteral("link");
  }
}

// The words the program gives for what stands in a file's place.
inline QString KindWords(TKind AKind) {
  switch (AKind) {
    case TKind::Folder: return QStringLiteral("it is a folder, not a file");
    case TKind::DanglingLink: return QString::fromLocal8Bit(std::strerror(ENOENT));
    case TKind::LinkLoop: return QString::fromLocal8Bit(std::strerror(ELOOP));
    default: return QStringLiteral("it is not a regular file");
  }
}

// Puts an entry of the kind at the path (nothing may stand there). Nobody listens on
// the socket.
inline void MakeEntry(const QString& APath, TKind AKind) {
  const QByteArray path = QFile::encodeName(APath);
  switch (AKind) {
    case TKind::Fifo: ASSERT_EQ(::mkfifo(path.constData(), 0600), 0) << path.constData(); break;
    case TKind::Folder: ASSERT_TRUE(QDir().mkdir(APath)) << path.constData(); break;
    case TKind::DeviceLink: ASSERT_EQ(::symlink("/dev/zero", path.constData()), 0) << path.constData(); break;
    case TKind::DanglingLink:
      ASSERT_EQ(::symlink(QFile::encodeName(DanglingTarget(APath)).constData(), path.constData()), 0);
      break;
    case TKind::LinkLoop:
      // A link to itself.
      ASSERT_EQ(::symlink(QFile::encodeName(QFileInfo(APath).fileName()).constData(), path.constData()), 0);
      break;
    case TKind::Socket: {
      const std::string error = tmtest::MakeSocketAt(APath);
      ASSERT_TRUE(error.empty()) << error;
      break;
    }
  }
}

struct TPortTableUI : ItmPTDUserInterface {
  void ShowErrorMessage(const QString& AText) override { Errors << AText; }
  void ShowInfoMessage(const QString& AText) override { Infos << AText; }
  void TerminateApplication() override { Terminated = true; }
  QStringList Errors, Infos;
  bool Terminated = false;
};

// One scratch installation a row: a run home, a program folder with a file a and its
// installed list, and the start's and the updater's view of them.
class TScratch {
 public:
  TScratch() {
    Program = Root.filePath(QStringLiteral("program")) + u'/';
    Check.Folders.ProgramDir = Program;
    Check.Folders.AppDataDir = TmvSystemInfo::GetApplicationDataDir();
    Check.Folders.MyDocDir = Check.Folders.AppDataDir + QStringLiteral("Mavrel/");
    Check.Folders.TempDir = Root.filePath(QStringLiteral("temp")) + u'/';
    Check.ProductCode = QStringLiteral("TY");
    Check.ProductName = QStringLiteral("Tallymar");
    // A name no process has.
    Check.ExeFile = QStringLiteral("tm-special-files-%1").arg(QCoreApplication::applicationPid());
    Check.ProductRegKey = QStringLiteral("Software\\Mavrel\\Tallymar");
    Check.IsWritable = [](const QString&) { return true; };
    QDir().mkpath(Program);
    QDir().mkpath(Check.Folders.TempDir);
    WriteBytes(Program + QStringLiteral("a"), "old a");
    WriteBytes(Program + QStringLiteral("updaterTY.dat"), List("old a", 3218));
  }
  // A file list naming a with the given content and build.
  static QByteArray List(const QByteArray& AContent, int ABuild) {
    quint32 checksum = 0;
    CRC32::StringCRC32(AContent, checksum);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update uid=\"2\">\n<title>Release</title>\n"
                          "<file name=\"a\" build=\"%1\" destdir=\"{app}\" path=\"https://download.mavrel.example/a\" "
                          "size=\"%2\" checksum=\"%3\"/>\n</update>\n")
        .arg(ABuild)
        .arg(AContent.size())
        .arg(checksum)
        .toUtf8();
  }
  // A downloaded release of a new a.
  void Release() {
    WriteBytes(Downloads() + QStringLiteral("a"), "new a");
    WriteBytes(Downloads() + QStringLiteral("updaterTY.dat"), List("new a", 3219));
  }
  QString Downloads() const { return Check.Folders.MyDocDir + QStringLiteral("updates/TY/"); }
  TmvUpdateInstaller Installer() const {
    TmvUpdateInstaller installer(Check.Folders, Check.ProductCode, Check.ExeFile);
    installer.IsWritable = Check.IsWritable;
    return installer;
  }

  tmtest::ScopedHome Home;
  QTemporaryDir Root;
  QString Program;
  TmvLastUpdateCheck Check;
  tmtest::ScriptedModalBackend Boxes;
};

struct TRow {
  const char* Title;
  // Where the FIFO or the folder goes (what the row needs beside it is made here).
  std::function<QString(TScratch&)> Path;
  // The step (the start, the updater or the file's reader) and its checks.
  std::function<void(TScratch&, const QString& APath, TKind AKind)> Step;
};

// Each row with every kind of entry in its file's place.
inline void RunRows(const std::vector<TRow>& ARows) {
  for (const TRow& row : ARows) {
    for (const TKind kind : kEveryKind) {
      SCOPED_TRACE(std::string(row.Title) + ", " + KindName(kind) + " in its place");
      TScratch scratch;
      const QString path = row.Path(scratch);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
      QFile::remove(path);
      ASSERT_EQ(StandsAt(path), "nothing") << path.toStdString();
      MakeEntry(path, kind);
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_TRUE(tmtest::ReturnsAtOnce({path}, [&] { row.Step(scratch, path, kind); }))
          << "it waited at " << path.toStdString();
    }
  }
}

}  // namespace tmspecialfiles
