// The installation of a downloaded release (the updater program's work) on a sandbox
// program folder: what is replaced and kept, what a wrong download, a failed
// replacement, an interrupted run and a program that does not end leave behind, and
// the updater that never replaces itself. The last tests run the updater program
// itself on a scratch folder.

#include "common/crypto/CRC32.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "shell/update/core/mvUpdateOutcome.h"
#include "tmUpdateCoreFixture.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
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

TEST_F(UpdateInstall, AFileThatCannotBePutBackKeepsAFailedJournalUntilARunPutsItBack) {
  // d is new; the replacement of b fails after a and d are in place, and a cannot be
  // put back.
  Download({{"a", "new a"}, {"d", "new d"}, {"b", "new b!"}});
  const auto failOnA = [this](const QString& ATarget) { return ATarget != P("a"); };
  TmvUpdateInstaller failed = Installer();
  failed.BeforeReplace = [](int AIndex) { return AIndex != 2; };
  failed.BeforePutBack = failOnA;
  EXPECT_EQ(failed.Run(), TResult::Failed);
  EXPECT_EQ(Read(P("a")), "new a");
  EXPECT_EQ(Read(P("a.tmold")), "old a");
  EXPECT_FALSE(QFileInfo::exists(P("d")));
  EXPECT_EQ(Read(P("b")), "old b");
  // The journal names what was to be installed, marked failed.
  EXPECT_EQ(Read(failed.JournalPath()), "tallymar-update-journal 2\nfailed\n1\t" + P("a").toUtf8() + "\n0\t" +
                                            P("d").toUtf8() + "\n1\t" + P("b").toUtf8() + "\n1\t" +
                                            check_.InstalledListPath().toUtf8() + "\n");
  EXPECT_EQ(failed.Outcome().Reason, "The replacement of " + P("b") + " was made to fail.");
  EXPECT_EQ(failed.Outcome().NotInstalled, (QStringList{"a", "d", "b"}));
  EXPECT_EQ(failed.Outcome().NotPutBack, QStringList{"a"});

  // The next run meets it first; while a still cannot be put back, nothing else happens.
  TmvUpdateInstaller again = Installer();
  again.BeforePutBack = failOnA;
  EXPECT_EQ(again.Run(), TResult::Failed);
  EXPECT_EQ(again.Outcome().Reason, P("a") + " cannot be put back from " + P("a.tmold") + ".");
  EXPECT_EQ(again.Outcome().NotPutBack, QStringList{"a"});
  EXPECT_EQ(Read(P("a")), "new a");
  EXPECT_TRUE(QFileInfo::exists(again.JournalPath()));

  // Once it can, a is put back and the release installs.
  TmvUpdateInstaller last = Installer();
  EXPECT_EQ(last.RecoverInterrupted(), TmvUpdateInstaller::TRecovery::RolledBack);
  EXPECT_TRUE(last.FoundFailedInstallation());
  EXPECT_EQ(last.PutBackFiles(), QStringList{"a"});
  ExpectProgramAsBefore();
  EXPECT_EQ(last.Run(), TResult::Installed) << last.Log().join('\n').toStdString();
  EXPECT_EQ(Read(P("a")), "new a");
  EXPECT_EQ(Read(P("d")), "new d");
  EXPECT_EQ(Read(P("b")), "new b!");
}

TEST_F(UpdateInstall, AFailedReplacementPutsBackOnlyWhatItMoved) {
  // A backup of b from before this run (left beside b by an installation whose
  // journal was set aside) is not this run's: b, which the failed run never reached,
  // stays as it is.
  const struct {
    const char* title;
    bool folder;  // the old backup is a folder (it cannot be removed or renamed over b)
  } cases[] = {{"an old backup file", false}, {"an old backup folder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    SetUp();
    Download({{"a", "new a"}, {"b", "new b!"}});
    if (c.folder)
      ASSERT_TRUE(QDir().mkpath(P("b.tmold/inside")));
    else
      Write(P("b.tmold"), "stale b");
    TmvUpdateInstaller installer = Installer();
    // The first replacement (a) fails: nothing was moved.
    installer.BeforeReplace = [](int AIndex) { return AIndex != 0; };
    EXPECT_EQ(installer.Run(), TResult::Failed);
    EXPECT_EQ(Read(P("a")), "old a");
    EXPECT_EQ(Read(P("b")), "old b");
    EXPECT_EQ(Read(check_.InstalledListPath()), installedBefore_);
    EXPECT_FALSE(QFileInfo::exists(installer.JournalPath()));
    EXPECT_FALSE(installer.Log().join('\n').contains("cannot be put back")) << installer.Log().join('\n').toStdString();
    EXPECT_EQ(installer.Outcome().Reason, "The replacement of " + P("a") + " was made to fail.");
    ExpectNoLeftovers();
    // The folder could not go; the old file went before the journal named b.
    EXPECT_EQ(QFileInfo(P("b.tmold")).isDir(), c.folder);
    EXPECT_FALSE(QFileInfo(P("b.tmold")).isFile());
  }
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

// --- Interruptions, the lock and the outcome ------------------------------------------

// The program folder a, b and c at build 3218 and its list; a release of a new a and
// b and an added d (c unchanged, not downloaded), in the download folder of a home.
// The updater program runs on it as a child process.
class UpdaterInterrupt : public UpdaterProgram {
 protected:
  void SetUp() override {
    UpdaterProgram::SetUp();
    installedList_ = Read(program_ + "updaterTY.dat");
    Write(downloads_ + "a", "new a");
    Write(downloads_ + "b", "new b!");
    Write(downloads_ + "d", "new d");
    Write(downloads_ + "updaterTY.dat",
          ListText({FileElement("a", 3219, "{app}", 5, Crc("new a")), FileElement("b", 3219, "{app}", 6, Crc("new b!")),
                    FileElement("d", 3219, "{app}", 5, Crc("new d")), FileElement("c", 3218, "{app}", 5, Crc("old c"))},
                   "uid=\"2\"")
              .toUtf8());
    releaseList_ = Read(downloads_ + "updaterTY.dat");
  }
  // A new scratch installation (for each case of a table).
  void Fresh() {
    ASSERT_TRUE(QDir(root_.path()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(root_.path()));
    SetUp();
  }
  TmvUpdateFolders Folders() const {
    TmvUpdateFolders folders = TmvUpdateFolders::ForProgram(program_);
    folders.AppDataDir = home_ + "/AppData/Roaming/";
    folders.MyDocDir = folders.AppDataDir + "Mavrel/";
    return folders;
  }
  // The updater ended by itself after the step (exit code 70), or ran to its end.
  int RunUntilStep(int AStep) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYMAR_HOME", home_);
    environment.insert("TALLYMAR_UPDATER_EXIT_AFTER_STEP", QString::number(AStep));
    process.setProcessEnvironment(environment);
    process.start(program_ + "updater", Arguments());
    EXPECT_TRUE(process.waitForFinished(90000));
    output_ = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
  }
  // What the program finds at its start.
  TmvUpdateInstaller::TRecovery RecoverAtStart() {
    TmvUpdateInstaller start(Folders(), "TY", exe_);
    return start.RecoverAtStart();
  }
  void ExpectOld() {
    EXPECT_EQ(Read(program_ + "a"), "old a");
    EXPECT_EQ(Read(program_ + "b"), "old b");
    EXPECT_EQ(Read(program_ + "c"), "old c");
    EXPECT_FALSE(QFileInfo::exists(program_ + "d"));
    EXPECT_EQ(Read(program_ + "updaterTY.dat"), installedList_);
  }
  void ExpectNew() {
    EXPECT_EQ(Read(program_ + "a"), "new a");
    EXPECT_EQ(Read(program_ + "b"), "new b!");
    EXPECT_EQ(Read(program_ + "c"), "old c");
    EXPECT_EQ(Read(program_ + "d"), "new d");
    EXPECT_EQ(Read(program_ + "updaterTY.dat"), releaseList_);
  }
  void ExpectNoLeftovers() {
    for (const QString& name : QDir(program_).entryList(QDir::Files | QDir::Hidden))
      EXPECT_FALSE(name.endsWith(".tmnew") || name.endsWith(".tmold") || name.endsWith(".part") ||
                   name.endsWith(".journal"))
          << name.toStdString();
  }

  QByteArray installedList_;
  QByteArray releaseList_;
};

TEST_F(UpdaterInterrupt, AKillAfterEveryStepLeavesEveryTargetAndTheNextStartCompletesOrRollsBack) {
  using TRecovery = TmvUpdateInstaller::TRecovery;
  // The entries in journal order: a, b, d (added), the installed list. The steps:
  //  1 journal; 2-5 staged copies of a, b, d, the list; 6 backup of a, 7 rename of a;
  //  8 backup of b, 9 rename of b; 10 rename of d (no backup: it is added);
  //  11 backup of the list, 12 its rename; 13 journal complete; 14 backups removed;
  //  15 downloads removed; 16 journal removed.
  const struct {
    int step;
    const char* a;     // a right after the kill
    bool d;            // d there right after the kill
    const char* list;  // "old" or "new" installed list right after the kill
    TRecovery found;   // what the next start finds
    bool updated;      // the program folder after that start: the release
  } cases[] = {
      {1, "old a", false, "old", TRecovery::RolledBack, false},
      {2, "old a", false, "old", TRecovery::RolledBack, false},
      {5, "old a", false, "old", TRecovery::RolledBack, false},
      // Between the backup of a and its rename: a is still the old file.
      {6, "old a", false, "old", TRecovery::RolledBack, false},
      {7, "new a", false, "old", TRecovery::RolledBack, false},
      {8, "new a", false, "old", TRecovery::RolledBack, false},
      {9, "new a", false, "old", TRecovery::RolledBack, false},
      {10, "new a", true, "old", TRecovery::RolledBack, false},
      {11, "new a", true, "old", TRecovery::RolledBack, false},
      {12, "new a", true, "new", TRecovery::RolledBack, false},
      {13, "new a", true, "new", TRecovery::Completed, true},
      {14, "new a", true, "new", TRecovery::Completed, true},
      {15, "new a", true, "new", TRecovery::Completed, true},
      {16, "new a", true, "new", TRecovery::None, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    Fresh();
    ASSERT_EQ(RunUntilStep(c.step), 70) << output_.toStdString();
    // Every target is there, old or new.
    EXPECT_EQ(Read(program_ + "a"), c.a);
    EXPECT_TRUE(Read(program_ + "b") == "old b" || Read(program_ + "b") == "new b!");
    EXPECT_EQ(Read(program_ + "c"), "old c");
    EXPECT_EQ(QFileInfo::exists(program_ + "d"), c.d);
    EXPECT_EQ(Read(program_ + "updaterTY.dat"), std::string(c.list) == "old" ? installedList_ : releaseList_);
    EXPECT_FALSE(Restarted(0));

    EXPECT_EQ(RecoverAtStart(), c.found);
    if (c.updated) {
      ExpectNew();
      EXPECT_FALSE(QFileInfo::exists(downloads_));
    } else {
      ExpectOld();
      // The downloads stay for another try.
      EXPECT_EQ(Read(downloads_ + "updaterTY.dat"), releaseList_);
    }
    ExpectNoLeftovers();
    // A second start finds nothing more.
    EXPECT_EQ(RecoverAtStart(), TRecovery::None);
  }
  // Without an interruption: 16 steps, then the program starts again.
  Fresh();
  EXPECT_EQ(RunUntilStep(17), 0) << output_.toStdString();
  ExpectNew();
  ExpectNoLeftovers();
  EXPECT_TRUE(Restarted());
}

TEST_F(UpdaterInterrupt, AJournalOfTheEarlierUpdaterIsRolledBack) {
  using TRecovery = TmvUpdateInstaller::TRecovery;
  // The earlier updater moved a target aside before it renamed the new one in place.
  const struct {
    const char* title;
    QStringList journal;               // the file lines
    QMap<QString, QByteArray> files;   // the program folder's files changed from the old state
    QStringList missing;               // files removed from the old state
  } cases[] = {
      {"killed between moving a aside and putting the new a in place",
       {"1\t" + program_ + "a", "1\t" + program_ + "b", "1\t" + program_ + "updaterTY.dat"},
       {{"a.tmold", "old a"}, {"a.tmnew", "new a"}, {"b.tmnew", "new b!"}},
       {"a"}},
      {"killed after a was replaced",
       {"1\t" + program_ + "a", "1\t" + program_ + "b", "1\t" + program_ + "updaterTY.dat"},
       {{"a", "new a"}, {"a.tmold", "old a"}, {"b.tmnew", "new b!"}},
       {}},
      {"killed after the added d was put in place",
       {"1\t" + program_ + "a", "0\t" + program_ + "d", "1\t" + program_ + "updaterTY.dat"},
       {{"a", "new a"}, {"a.tmold", "old a"}, {"d", "new d"}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    Write(program_ + "updaterTY.journal", ("tallymar-update-journal 1\n" + c.journal.join('\n') + '\n').toUtf8());
    for (auto it = c.files.cbegin(); it != c.files.cend(); ++it) Write(program_ + it.key(), it.value());
    for (const QString& name : c.missing) ASSERT_TRUE(QFile::remove(program_ + name));
    EXPECT_EQ(RecoverAtStart(), TRecovery::RolledBack);
    ExpectOld();
    ExpectNoLeftovers();
  }
}

TEST_F(UpdaterInterrupt, TheStartLeavesTheJournalToAWorkingUpdaterAndToAFolderItCannotWrite) {
  using TRecovery = TmvUpdateInstaller::TRecovery;
  ASSERT_EQ(RunUntilStep(7), 70);
  const QByteArray journal = Read(program_ + "updaterTY.journal");
  {
    // An updater of this installation at work holds the lock.
    QLockFile lock(program_ + "updaterTY.lock");
    ASSERT_TRUE(lock.tryLock(0));
    EXPECT_EQ(RecoverAtStart(), TRecovery::UpdaterAtWork);
  }
  TmvUpdateInstaller start(Folders(), "TY", exe_);
  start.IsWritable = [](const QString&) { return false; };
  EXPECT_EQ(start.RecoverAtStart(), TRecovery::NotWritable);
  // Both left everything as the kill left it.
  EXPECT_EQ(Read(program_ + "updaterTY.journal"), journal);
  EXPECT_EQ(Read(program_ + "a"), "new a");
  EXPECT_EQ(Read(program_ + "a.tmold"), "old a");
  // The updater itself finishes the job when it runs next (here: rolls it back, then
  // installs the release anew).
  EXPECT_EQ(RunUpdater(Arguments()), 0) << output_.toStdString();
  ExpectNew();
  ExpectNoLeftovers();
}

TEST_F(UpdaterInterrupt, TheOutcomeIsLeftForTheProgramsNextStart) {
  using TKind = TmvUpdateOutcome::TKind;
  const QString outcomePath = home_ + "/AppData/Roaming/Mavrel/updates/updaterTY.outcome";
  const struct {
    const char* title;
    QByteArray downloadB;  // what lies in the download folder for b
    int exitCode;
    TmvUpdateOutcome outcome;
  } cases[] = {
      {"installed", "new b!", 0, {TKind::Installed, QString(), {"a", "b", "d"}, {}, QString(), QString(), {}, {}}},
      // b damaged after the download: 6 bytes, but not the listed ones.
      {"refused", "bad b!", 1,
       {TKind::Refused, QString(), {}, {"a", "b", "d"},
        "The download " + downloads_ + "b has the wrong size or checksum: nothing is installed.", QString(), {}, {}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    Write(downloads_ + "b", c.downloadB);
    EXPECT_EQ(RunUpdater(Arguments()), c.exitCode) << output_.toStdString();
    TmvUpdateOutcome outcome;
    ASSERT_TRUE(mvUpdateOutcome::Read(outcomePath, outcome));
    EXPECT_EQ(outcome.Kind, c.outcome.Kind);
    EXPECT_EQ(outcome.Installed, c.outcome.Installed);
    EXPECT_EQ(outcome.NotInstalled, c.outcome.NotInstalled);
    EXPECT_EQ(outcome.Reason, c.outcome.Reason);
  }
}

TEST_F(UpdaterInterrupt, TheWaitCountsOnlyThisInstallationsProgram) {
  // A program of the same name in another folder runs all the while: the updater does
  // not wait for it (it would end with 3 after 60 s) and installs.
  QTemporaryDir elsewhere;
  const QString other = elsewhere.filePath(exe_);
  ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable("sleep"), other));
  ASSERT_TRUE(QFile::setPermissions(other, QFile::ReadOwner | QFile::ExeOwner));
  QProcess sleeper;
  sleeper.start(other, {"120"});
  ASSERT_TRUE(sleeper.waitForStarted());
  EXPECT_EQ(RunUpdater(Arguments()), 0) << output_.toStdString();
  ExpectNew();
  sleeper.kill();
  sleeper.waitForFinished();
}

// The texts the program tells for an outcome, worked out from the rules.
TEST(UpdateOutcomeText, SaysWhatWasAndWasNotInstalled) {
  using TKind = TmvUpdateOutcome::TKind;
  const struct {
    TmvUpdateOutcome outcome;
    const char* text;
  } cases[] = {
      {{TKind::Installed, "Tallymar 3.2.1.9 - 2026-01-12", {"tallymar", "ports.ptd"}, {}, QString(), QString(), {}, {}},
       "The update \"Tallymar 3.2.1.9 - 2026-01-12\" of Tallymar was installed: tallymar, ports.ptd."},
      {{TKind::Refused, "Tallymar 3.2.1.9", {}, {"tallymar", "ports.ptd"}, "The download x has the wrong size.", QString(),
        {}, {}},
       "The update \"Tallymar 3.2.1.9\" of Tallymar was not installed: The download x has the wrong size.\n"
       "Not installed: tallymar, ports.ptd.\nEvery file of Tallymar is as it was before the update."},
      {{TKind::StillRunning, QString(), {}, {"tallymar"}, "tallymar still runs after 60 s: nothing is installed.",
        QString(), {}, {}},
       "The update of Tallymar was not installed: tallymar still runs after 60 s: nothing is installed.\n"
       "Not installed: tallymar.\nEvery file of Tallymar is as it was before the update."},
      {{TKind::Failed, QString(), {}, {}, QString(), QString(), {}, {}},
       "The update of Tallymar was not installed.\nEvery file of Tallymar is as it was before the update."},
      // Files the run could not put back are not said to be as they were, nor not
      // installed.
      {{TKind::Failed, QString(), {}, {"a", "d", "b"}, "b cannot be replaced.", QString(), {}, {"a", "d"}},
       "The update of Tallymar was not installed: b cannot be replaced.\nNot installed: b.\nStill new, as they could "
       "not be put back: a, d.\nEvery other file of Tallymar is as it was before the update.\nTallymar tries again to "
       "put them back at its next start."},
      // A journal that could not be read was set aside before the run: told first.
      {{TKind::Installed, QString(), {"a"}, {}, QString(), "/p/updaterTY.journal-damaged", {"b", "c"}, {}},
       "The journal of an earlier update of Tallymar could not be read; it has been set aside as "
       "\"/p/updaterTY.journal-damaged\", the missing files b, c have been put back from their backups, and the "
       "other files of Tallymar were left as they were.\nThe update of Tallymar was installed: a."},
      // ... also when there was nothing to install.
      {{TKind::None, QString(), {}, {}, QString(), "/p/updaterTY.journal-damaged", {}, {}},
       "The journal of an earlier update of Tallymar could not be read; it has been set aside as "
       "\"/p/updaterTY.journal-damaged\", and the files of Tallymar were left as they were."},
  };
  QTemporaryDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(mvUpdateOutcome::MessageText(c.outcome, "Tallymar"), QString::fromUtf8(c.text));
    // What is written is read back as it was.
    TmvUpdateOutcome back;
    ASSERT_TRUE(mvUpdateOutcome::Write(dir.filePath("o"), c.outcome));
    ASSERT_TRUE(mvUpdateOutcome::Read(dir.filePath("o"), back));
    EXPECT_EQ(back, c.outcome);
  }
}

TEST_F(UpdateInstall, AStillRunningOrFailedRunSaysWhyAndWhatWasNotInstalled) {
  using TKind = TmvUpdateOutcome::TKind;
  Download({{"a", "new a"}, {"b", "new b!"}});
  TmvUpdateInstaller running = Installer();
  running.IsRunning = [](const QString&) { return true; };
  running.WaitMs = 0;
  EXPECT_EQ(running.Run(), TResult::StillRunning);
  EXPECT_EQ(running.Outcome().Kind, TKind::StillRunning);
  EXPECT_EQ(running.Outcome().NotInstalled, (QStringList{"a", "b"}));
  EXPECT_EQ(running.Outcome().Reason, "tallymar still runs after 0 s: nothing is installed.");

  TmvUpdateInstaller failing = Installer();
  failing.BeforeReplace = [](int AIndex) { return AIndex != 1; };
  EXPECT_EQ(failing.Run(), TResult::Failed);
  EXPECT_EQ(failing.Outcome().Kind, TKind::Failed);
  EXPECT_EQ(failing.Outcome().NotInstalled, (QStringList{"a", "b"}));
  EXPECT_EQ(failing.Outcome().Reason, "The replacement of " + P("b") + " was made to fail.");
  ExpectProgramAsBefore();
}

TEST_F(UpdateInstall, AListNamingAnotherHostInstallsNothing) {
  Write(check_.UpdateDir() + "a", "new a");
  Write(check_.DownloadedListPath(),
        ListText({QStringLiteral("<file name=\"a\" build=\"3219\" destdir=\"{app}\" path=\"https://evil.example/a\" "
                                 "size=\"5\" checksum=\"%1\"/>")
                      .arg(Crc("new a"))})
            .toUtf8());
  TmvUpdateInstaller installer = Installer();
  EXPECT_EQ(installer.Run(), TResult::Refused);
  EXPECT_TRUE(installer.Log().join('\n').contains(
      "file \"a\": the download address \"https://evil.example/a\" is not on one of the maker's hosts over https"));
  ExpectProgramAsBefore();
}

}  // namespace
