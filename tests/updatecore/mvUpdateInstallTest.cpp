// The installation of a downloaded release (the updater program's work) on a sandbox
// program folder: what is replaced and kept, what a wrong download, a failed
// replacement, an interrupted run and a program that does not end leave behind, and
// the updater that never replaces itself. The last tests run the updater program
// itself on a scratch folder.

#include "common/crypto/CRC32.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "tmUpdateCoreFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

#include <stdexcept>

namespace {

using tmupdatetest::FileElement;
using tmupdatetest::ListText;
using TResult = TmvUpdateInstaller::TResult;

constexpr QFileDevice::Permissions kProgramPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                         QFile::ReadGroup | QFile::ExeGroup;
constexpr QFileDevice::Permissions kDataPermissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;

quint32 Crc(const QByteArray& AContent) {
  quint32 value = 0;
  CRC32::StringCRC32(AContent, value);
  return value;
}

QByteArray Read(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file below the folder (relative paths), to compare before and after.
QMap<QString, QByteArray> Snapshot(const QString& AFolder) {
  QMap<QString, QByteArray> files;
  QDirIterator it(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(QDir(AFolder).relativeFilePath(path), Read(path));
  }
  return files;
}

// A program folder with a, b and c at build 3218; a release with a new a and b
// (and c as it is), downloaded with the release's list.
class UpdateInstall : public tmupdatetest::UpdateSandbox {
 protected:
  void SetUp() override {
    UpdateSandbox::SetUp();
    Program(QStringLiteral("a"), "old a");
    Program(QStringLiteral("b"), "old b");
    Program(QStringLiteral("c"), "old c");
    ASSERT_TRUE(QFile::setPermissions(folders_.ProgramDir + "a", kProgramPermissions));
    ASSERT_TRUE(QFile::setPermissions(folders_.ProgramDir + "b", kDataPermissions));
    Installed(ListText({FileElement("a", 3218), FileElement("b", 3218), FileElement("c", 3218)}, "uid=\"1\""));
    installedBefore_ = Read(check_.InstalledListPath());
  }

  // Downloads each file (name, content) and writes the list naming the files of the
  // release with the sizes and checksums of AListed (defaults: the downloads).
  void Download(const QList<QPair<QString, QByteArray>>& AFiles, QMap<QString, QByteArray> AListed = {}) {
    QStringList elements;
    for (const auto& [name, content] : AFiles) {
      Write(check_.UpdateDir() + name, content);
      const QByteArray listed = AListed.value(name, content);
      elements << FileElement(name, 3219, "{app}", quint32(listed.size()), Crc(listed));
    }
    elements << FileElement("c", 3218, "{app}", 5, Crc("old c"));
    Write(check_.DownloadedListPath(), ListText(elements, "uid=\"2\"").toUtf8());
    downloadedList_ = Read(check_.DownloadedListPath());
  }

  TmvUpdateInstaller Installer() {
    TmvUpdateInstaller installer(folders_, QStringLiteral("TY"), QStringLiteral("tallymar"));
    installer.IsRunning = [](const QString&) { return false; };
    return installer;
  }

  QString P(const QString& AName) const { return folders_.ProgramDir + AName; }
  // No staged copy, backup or journal anywhere in the program folder.
  void ExpectNoLeftovers() {
    for (const QString& name : QDir(folders_.ProgramDir).entryList(QDir::Files | QDir::Hidden)) {
      EXPECT_FALSE(name.endsWith(".tmnew") || name.endsWith(".tmold") || name.endsWith(".journal"))
          << name.toStdString();
    }
  }
  void ExpectProgramAsBefore() {
    EXPECT_EQ(Read(P("a")), "old a");
    EXPECT_EQ(Read(P("b")), "old b");
    EXPECT_EQ(Read(P("c")), "old c");
    EXPECT_EQ(QFile::permissions(P("a")) & ~QFile::Permissions(0x0700), kProgramPermissions);
    EXPECT_EQ(Read(check_.InstalledListPath()), installedBefore_);
    ExpectNoLeftovers();
  }

  QByteArray installedBefore_;
  QByteArray downloadedList_;
};

TEST_F(UpdateInstall, NewFilesReplaceTheOldOnesWithTheirPermissionsAndEverythingElseGoes) {
  Download({{"a", "new a"}, {"b", "new b!"}});
  TmvUpdateInstaller installer = Installer();
  EXPECT_EQ(installer.Run(), TResult::Installed) << installer.Log().join('\n').toStdString();
  EXPECT_EQ(Read(P("a")), "new a");
  EXPECT_EQ(Read(P("b")), "new b!");
  EXPECT_EQ(Read(P("c")), "old c");
  // The user-independent bits of the permissions (owner, group, other) are the old ones.
  const auto bits = [](QFileDevice::Permissions APermissions) { return APermissions & ~QFile::Permissions(0x0700); };
  EXPECT_EQ(bits(QFile::permissions(P("a"))), kProgramPermissions);
  EXPECT_EQ(bits(QFile::permissions(P("b"))), kDataPermissions);
  EXPECT_EQ(Read(check_.InstalledListPath()), downloadedList_);
  ExpectNoLeftovers();
  EXPECT_FALSE(QFileInfo::exists(check_.UpdateDir()));
  EXPECT_FALSE(QFileInfo::exists(installer.JournalPath()));
}

TEST_F(UpdateInstall, AWrongChecksumReplacesNothing) {
  // b arrived changed on the way: its checksum is not the list's.
  Download({{"a", "new a"}, {"b", "tampered"}}, {{"b", "new b!"}});
  const auto downloads = Snapshot(check_.UpdateDir());
  TmvUpdateInstaller installer = Installer();
  EXPECT_EQ(installer.Run(), TResult::Refused);
  ExpectProgramAsBefore();
  EXPECT_EQ(Snapshot(check_.UpdateDir()), downloads);
  EXPECT_TRUE(installer.Log().join('\n').contains("wrong size or checksum"));
}

TEST_F(UpdateInstall, AFailedReplacementPutsEveryFileBack) {
  // d is new; the second replacement (after d) fails.
  Download({{"d", "new d"}, {"a", "new a"}, {"b", "new b!"}});
  TmvUpdateInstaller installer = Installer();
  installer.BeforeReplace = [](int AIndex) { return AIndex != 1; };
  EXPECT_EQ(installer.Run(), TResult::Failed);
  ExpectProgramAsBefore();
  EXPECT_FALSE(QFileInfo::exists(P("d")));
  EXPECT_FALSE(QFileInfo::exists(installer.JournalPath()));
  // The downloads stay for another try.
  EXPECT_EQ(Read(check_.UpdateDir() + "a"), "new a");
}

TEST_F(UpdateInstall, AnInterruptedInstallationIsRolledBackAtTheNextStart) {
  Download({{"d", "new d"}, {"a", "new a"}, {"b", "new b!"}});
  {
    // The run ends without a word in the middle of the third replacement (d and a
    // are in place), as a killed process does.
    TmvUpdateInstaller interrupted = Installer();
    interrupted.BeforeReplace = [](int AIndex) {
      if (AIndex == 2) throw std::runtime_error("killed");
      return true;
    };
    EXPECT_THROW(interrupted.Run(), std::runtime_error);
    ASSERT_TRUE(QFileInfo::exists(interrupted.JournalPath()));
    ASSERT_EQ(Read(P("a")), "new a");
    ASSERT_EQ(Read(P("d")), "new d");
  }
  // The next start finds the journal; without a downloaded list it installs nothing.
  ASSERT_TRUE(QFile::remove(check_.DownloadedListPath()));
  TmvUpdateInstaller next = Installer();
  EXPECT_EQ(next.Run(), TResult::NothingToInstall) << next.Log().join('\n').toStdString();
  ExpectProgramAsBefore();
  EXPECT_FALSE(QFileInfo::exists(P("d")));
}

TEST_F(UpdateInstall, AProgramStillRunningPastTheWaitLeavesEverythingUntouched) {
  Download({{"a", "new a"}, {"b", "new b!"}});
  const auto downloads = Snapshot(check_.UpdateDir());
  TmvUpdateInstaller installer = Installer();
  int asked = 0;
  installer.IsRunning = [&asked](const QString& AName) {
    EXPECT_EQ(AName, "tallymar");
    ++asked;
    return true;
  };
  installer.WaitMs = 300;
  installer.PollMs = 20;
  QElapsedTimer clock;
  clock.start();
  EXPECT_EQ(installer.Run(), TResult::StillRunning);
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_GT(asked, 2);
  ExpectProgramAsBefore();
  EXPECT_EQ(Snapshot(check_.UpdateDir()), downloads);
}

TEST_F(UpdateInstall, TheUpdaterIsInstalledBesideItselfNeverOverItself) {
  Program(QStringLiteral("updater"), "running updater");
  Download({{"updater", "new updater"}});
  TmvUpdateInstaller installer = Installer();
  installer.SelfPath = P("updater");
  EXPECT_EQ(installer.Run(), TResult::Installed) << installer.Log().join('\n').toStdString();
  EXPECT_EQ(Read(P("updater")), "running updater");
  EXPECT_EQ(Read(P("updater.ex_")), "new updater");
}

TEST_F(UpdateInstall, AListThatWouldWriteElsewhereOrTwiceIsRefused) {
  Write(check_.UpdateDir() + "x", "x");
  for (const QString& list :
       {ListText({FileElement("x", 3219, "{app}../../elsewhere", 1, Crc("x"))}),
        // The same target twice.
        ListText({FileElement("x", 3219, "{app}", 1, Crc("x")), FileElement("x", 3220, "{app}", 1, Crc("x"))})}) {
    SCOPED_TRACE(list.toStdString());
    Write(check_.DownloadedListPath(), list.toUtf8());
    TmvUpdateInstaller installer = Installer();
    EXPECT_EQ(installer.Run(), TResult::Refused);
    ExpectProgramAsBefore();
  }
}

// --- The updater program ---------------------------------------------------------------

// A scratch installation: the updater program copied into a program folder with a, b
// and c, a home whose download folder holds a release, and in place of the program a
// script that notes that it was started.
class UpdaterProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    program_ = root_.filePath("program") + '/';
    home_ = root_.filePath("home");
    downloads_ = home_ + "/AppData/Roaming/Mavrel/updates/TY/";
    ASSERT_TRUE(QDir().mkpath(program_));
    ASSERT_TRUE(QDir().mkpath(downloads_));
    ASSERT_TRUE(QFile::copy(QStringLiteral(UPDATER_PROGRAM), program_ + "updater"));
    // A name no process has.
    exe_ = QStringLiteral("tm-updater-test-%1").arg(QCoreApplication::applicationPid());
    Write(program_ + exe_, "#!/bin/sh\necho started >\"$(dirname \"$0\")/restarted\"\n");
    ASSERT_TRUE(QFile::setPermissions(program_ + exe_, kProgramPermissions));
    for (const char* name : {"a", "b", "c"}) Write(program_ + name, QByteArray("old ") + name);
    ASSERT_TRUE(QFile::setPermissions(program_ + "a", kProgramPermissions));
    Write(program_ + "updaterTY.dat",
          ListText({FileElement("a", 3218), FileElement("b", 3218), FileElement("c", 3218)}).toUtf8());
  }

  static void Write(const QString& APath, const QByteArray& AContent) {
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << APath.toStdString();
    file.write(AContent);
  }
  void Release(const QByteArray& AListedB) {
    Write(downloads_ + "a", "new a");
    Write(downloads_ + "b", "new b!");
    Write(downloads_ + "updaterTY.dat",
          ListText({FileElement("a", 3219, "{app}", 5, Crc("new a")),
                    FileElement("b", 3219, "{app}", quint32(AListedB.size()), Crc(AListedB)),
                    FileElement("c", 3218, "{app}", 5, Crc("old c"))})
              .toUtf8());
  }
  int RunUpdater(const QStringList& AArguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYMAR_HOME", home_);
    process.setProcessEnvironment(environment);
    process.start(program_ + "updater", AArguments);
    EXPECT_TRUE(process.waitForFinished(90000));
    output_ = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
  }
  QStringList Arguments() const {
    return {"Tallymar", exe_, "\\s", "TY", "Software\\Mavrel\\Tallymar"};
  }
  // The program was started again (the script ran) within the time.
  bool Restarted(int AWaitMs = 10000) const {
    for (int i = 0; i < AWaitMs / 50 && !QFileInfo::exists(program_ + "restarted"); ++i) QThread::msleep(50);
    return QFileInfo::exists(program_ + "restarted");
  }

  QTemporaryDir root_;
  QString program_;
  QString home_;
  QString downloads_;
  QString exe_;
  QString output_;
};

TEST_F(UpdaterProgram, InstallsTheReleaseAndStartsTheProgramAgain) {
  Release("new b!");
  const QByteArray list = Read(downloads_ + "updaterTY.dat");
  EXPECT_EQ(RunUpdater(Arguments()), 0) << output_.toStdString();
  EXPECT_EQ(Read(program_ + "a"), "new a");
  EXPECT_EQ(Read(program_ + "b"), "new b!");
  EXPECT_EQ(Read(program_ + "c"), "old c");
  EXPECT_EQ(QFile::permissions(program_ + "a") & ~QFile::Permissions(0x0700), kProgramPermissions);
  EXPECT_EQ(Read(program_ + "updaterTY.dat"), list);
  EXPECT_FALSE(QFileInfo::exists(downloads_));
  for (const QString& name : QDir(program_).entryList(QDir::Files))
    EXPECT_FALSE(name.endsWith(".tmold") || name.endsWith(".tmnew") || name.endsWith(".journal")) << name.toStdString();
  EXPECT_TRUE(Restarted());
}

TEST_F(UpdaterProgram, AWrongChecksumInstallsNothingButStartsTheProgramAgain) {
  Release("something else");
  EXPECT_EQ(RunUpdater(Arguments()), 1) << output_.toStdString();
  EXPECT_EQ(Read(program_ + "a"), "old a");
  EXPECT_EQ(Read(program_ + "b"), "old b");
  EXPECT_TRUE(QFileInfo::exists(downloads_ + "b"));
  EXPECT_TRUE(Restarted());
}

TEST_F(UpdaterProgram, AnInterruptedInstallationIsRolledBackWhenItStarts) {
  Release("new b!");
  {
    TmvUpdateFolders folders = TmvUpdateFolders::ForProgram(program_);
    folders.AppDataDir = home_ + "/AppData/Roaming/";
    folders.MyDocDir = folders.AppDataDir + "Mavrel/";
    TmvUpdateInstaller interrupted(folders, "TY", exe_);
    interrupted.BeforeReplace = [](int AIndex) {
      if (AIndex == 1) throw std::runtime_error("killed");
      return true;
    };
    EXPECT_THROW(interrupted.Run(), std::runtime_error);
    ASSERT_EQ(Read(program_ + "a"), "new a");
  }
  ASSERT_TRUE(QFile::remove(downloads_ + "updaterTY.dat"));
  EXPECT_EQ(RunUpdater(Arguments()), 0) << output_.toStdString();
  EXPECT_EQ(Read(program_ + "a"), "old a");
  EXPECT_EQ(Read(program_ + "b"), "old b");
  EXPECT_FALSE(QFileInfo::exists(program_ + "updaterTY.journal"));
  EXPECT_FALSE(QFileInfo::exists(program_ + "a.tmold"));
  EXPECT_TRUE(Restarted());
}

TEST_F(UpdaterProgram, WrongArgumentsTouchNothing) {
  Release("new b!");
  EXPECT_EQ(RunUpdater({"Tallymar", exe_}), 2);
  EXPECT_EQ(RunUpdater({"Tallymar", "../" + exe_, "\\s", "TY", "Software\\Mavrel\\Tallymar"}), 2);
  EXPECT_EQ(RunUpdater({"Tallymar", exe_, "\\s", "../TY", "Software\\Mavrel\\Tallymar"}), 2);
  EXPECT_EQ(Read(program_ + "a"), "old a");
  EXPECT_FALSE(Restarted(500));
}

}  // namespace
