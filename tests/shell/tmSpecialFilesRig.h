#pragma once

// The rig of the special-files tables: a scratch installation a row, what stands at
// a path, and the run of a table of rows, each with a FIFO and with a folder where
// the row's file is expected (a watchdog fails a step that waits at the FIFO, and
// opens its other end so that the test ends).

#include "common/crypto/CRC32.h"
#include "common/system/mvSystemInfo.h"
#include "online/ptd/mvPTDInterfaces.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "shell/update/mvUpdateStart.h"

#include "tmFifoWatchdog.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace tmspecialfiles {

enum class TKind { Fifo, Folder };

inline const char* KindName(TKind AKind) { return AKind == TKind::Fifo ? "a FIFO" : "a folder"; }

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

// What stands at the path, not following a link: "file", "fifo", "folder", "nothing".
inline QString StandsAt(const QString& APath) {
  struct stat info {};
  if (::lstat(QFile::encodeName(APath).constData(), &info) != 0) return QStringLiteral("nothing");
  if (S_ISREG(info.st_mode)) return QStringLiteral("file");
  if (S_ISFIFO(info.st_mode)) return QStringLiteral("fifo");
  if (S_ISDIR(info.st_mode)) return QStringLiteral("folder");
  return QStringLiteral("other");
}

inline QString KindStanding(TKind AKind) { return AKind == TKind::Fifo ? QStringLiteral("fifo") : QStringLiteral("folder"); }

// The words the program gives for what stands in a file's place.
inline QString KindWords(TKind AKind) {
  return AKind == TKind::Fifo ? QStringLiteral("it is not a regular file") : QStringLiteral("it is a folder, not a file");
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

// Each row with a FIFO and with a folder in its file's place.
inline void RunRows(const std::vector<TRow>& ARows) {
  for (const TRow& row : ARows) {
    for (const TKind kind : {TKind::Fifo, TKind::Folder}) {
      SCOPED_TRACE(std::string(row.Title) + ", " + KindName(kind) + " in its place");
      TScratch scratch;
      const QString path = row.Path(scratch);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
      QFile::remove(path);
      if (kind == TKind::Fifo)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
      else
        ASSERT_TRUE(QDir().mkdir(path)) << path.toStdString();
      EXPECT_TRUE(tmtest::ReturnsAtOnce({path}, [&] { row.Step(scratch, path, kind); }))
          << "it waited at " << path.toStdString();
    }
  }
}

}  // namespace tmspecialfiles
