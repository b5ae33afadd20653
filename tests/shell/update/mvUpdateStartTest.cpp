// What the program tells at its start about its last update, on a scratch program
// folder and home: the updater's outcome (told once), an interrupted installation
// rolled back or completed, one it cannot finish because the program folder is not
// writable for this user (told with the command that finishes it) or because a file
// cannot be put back (told without it); damaged journals, met by the start or by the
// updater program, set aside and told once; a failed installation told once.

#include "common/crypto/CRC32.h"
#include "shell/update/mvUpdateStart.h"
#include "shell/update/core/mvUpdateOutcome.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

QByteArray StartFileBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void StartWrite(const QString& APath, const QByteArray& AContent) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(AContent);
}

class UpdateStart : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    check_.Folders.ProgramDir = root_.filePath("program") + '/';
    check_.Folders.AppDataDir = root_.filePath("appdata") + '/';
    check_.Folders.MyDocDir = check_.Folders.AppDataDir + "Mavrel/";
    check_.Folders.TempDir = root_.filePath("temp") + '/';
    ASSERT_TRUE(QDir().mkpath(check_.Folders.ProgramDir));
    check_.ProductCode = "TY";
    check_.ProductName = "Tallymar";
    check_.ExeFile = "tallymar";
    check_.ProductRegKey = "Software\\Mavrel\\Tallymar";
    StartWrite(P("a"), "new a");
    StartWrite(P("a.tmold"), "old a");
  }
  QString P(const QString& AName) const { return check_.Folders.ProgramDir + AName; }
  // A journal naming a, and last the installed list, as the updater writes it.
  void Journal(const QByteArray& AHeader) {
    StartWrite(P("updaterTY.journal"),
               AHeader + "1\t" + P("a").toUtf8() + "\n1\t" + P("updaterTY.dat").toUtf8() + "\n");
  }

  QTemporaryDir root_;
  TmvLastUpdateCheck check_;
  tmtest::ScriptedModalBackend backend_;
};

TEST_F(UpdateStart, TheUpdatersOutcomeIsToldOnce) {
  TmvUpdateOutcome outcome;
  outcome.Kind = TmvUpdateOutcome::TKind::Refused;
  outcome.Title = "Tallymar build 3219";
  outcome.NotInstalled = {"end_user_license_agreement.rtf"};
  outcome.Reason = "The download x has the wrong size or checksum: nothing is installed.";
  const QString path = check_.Folders.MyDocDir + "updates/updaterTY.outcome";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
  ASSERT_TRUE(mvUpdateOutcome::Write(path, outcome));
  const QString told =
      "The update \"Tallymar build 3219\" of Tallymar was not installed: The download x has the wrong size or "
      "checksum: nothing is installed.\nNot installed: end_user_license_agreement.rtf.\nEvery file of Tallymar is as "
      "it was before the update.";
  EXPECT_EQ(mvUpdateStart::CheckLastUpdate(check_), QStringList{told});
  EXPECT_EQ(backend_.Shown, QStringList{told});
  EXPECT_FALSE(QFileInfo::exists(path));
  EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(check_).isEmpty());
}

TEST_F(UpdateStart, AnInterruptedInstallationIsFinishedOrUndoneOrToldHowToFinish) {
  const QString folder = QDir::cleanPath(check_.Folders.ProgramDir);
  const struct {
    const char* title;
    QByteArray header;
    bool writable;
    bool updater;  // the updater program lies in the program folder
    QString told;
    QByteArray a;       // afterwards
    bool journalLeft;
  } cases[] = {
      {"an installation interrupted before it was complete", "tallymar-update-journal 2\ninstalling\n", true, true,
       "The last update of Tallymar was interrupted and has been undone: every file of Tallymar is as it was before "
       "the update.\nNot installed: a.",
       "old a", false},
      {"one of the earlier updater", "tallymar-update-journal 1\n", true, true,
       "The last update of Tallymar was interrupted and has been undone: every file of Tallymar is as it was before "
       "the update.\nNot installed: a.",
       "old a", false},
      {"one that was complete", "tallymar-update-journal 2\ncomplete\n", true, true,
       "The last update of Tallymar was interrupted after its files were in place; it has now been completed.",
       "new a", false},
      {"a program folder this user may not write", "tallymar-update-journal 2\ninstalling\n", false, true,
       "The last update of Tallymar was interrupted and could not be finished: this user may not write the program "
       "folder " + folder + ".\nTo finish it, close Tallymar and run this command as a user who may write the folder " +
           folder + ":\n\"" + folder + "/updater\" \"Tallymar\" \"tallymar\" \"\\s\" \"TY\" "
           "\"Software\\Mavrel\\Tallymar\"",
       "new a", true},
      // Without the updater program no command would work: the program's own start
      // finishes it for a user who may write the folder.
      {"a program folder this user may not write, without the updater", "tallymar-update-journal 2\ninstalling\n",
       false, false,
       "The last update of Tallymar was interrupted and could not be finished: this user may not write the program "
       "folder " + folder + ".\nTo finish it, start Tallymar as a user who may write the folder " + folder + ".",
       "new a", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    QFile::remove(P("updater"));
    if (c.updater) {
      StartWrite(P("updater"), "#!/bin/sh\n");
      ASSERT_TRUE(QFile::setPermissions(P("updater"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    StartWrite(P("a"), "new a");
    StartWrite(P("a.tmold"), "old a");
    Journal(c.header);
    backend_.Shown.clear();
    check_.IsWritable = [&c](const QString&) { return c.writable; };
    EXPECT_EQ(mvUpdateStart::CheckLastUpdate(check_), QStringList{c.told});
    EXPECT_EQ(backend_.Shown, QStringList{c.told});
    EXPECT_EQ(StartFileBytes(P("a")), c.a);
    EXPECT_EQ(QFileInfo::exists(P("updaterTY.journal")), c.journalLeft);
    EXPECT_EQ(QFileInfo::exists(P("a.tmold")), c.journalLeft);
    QFile::remove(P("updaterTY.journal"));
  }
  // Nothing to tell without a journal or an outcome.
  backend_.Shown.clear();
  EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(check_).isEmpty());
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

TEST_F(UpdateStart, AFileThatCannotBePutBackIsToldWithoutACommandThatWouldFailTheSameWay) {
  // a cannot be put back: a folder of that name took its place.
  ASSERT_TRUE(QFile::remove(P("a")));
  ASSERT_TRUE(QDir().mkpath(P("a/inside")));
  StartWrite(P("updater"), "#!/bin/sh\n");
  Journal("tallymar-update-journal 2\ninstalling\n");
  const QString told = "The last update of Tallymar was interrupted and could not be finished: " + P("a") +
                       " cannot be put back from " + P("a.tmold") + ".\nTallymar tries again at its next start.";
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    backend_.Shown.clear();
    EXPECT_EQ(mvUpdateStart::CheckLastUpdate(check_), QStringList{told});
    EXPECT_EQ(backend_.Shown, QStringList{told});
    // The journal and the backup stay for the next try.
    EXPECT_TRUE(QFileInfo::exists(P("updaterTY.journal")));
    EXPECT_EQ(StartFileBytes(P("a.tmold")), "old a");
  }
}

TEST_F(UpdateStart, TheTemporaryFilesOfACutJournalWriteGoAtTheStart) {
  QFile::remove(P("a.tmold"));
  // What a write of the journal leaves when it is cut short before its rename: the
  // journal's name, a dot and six letters. Other names stay.
  StartWrite(P("updaterTY.journal.qWeRtY"), "tallymar-update-journal 2\nins");
  StartWrite(P("updaterTY.journal.AbCd12"), "");
  StartWrite(P("updaterTY.journal.notours"), "x");
  StartWrite(P("updaterTY.journal-damaged"), "x");
  EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(check_).isEmpty());
  EXPECT_TRUE(backend_.Shown.isEmpty());
  QStringList left = QDir(check_.Folders.ProgramDir).entryList(QDir::Files | QDir::Hidden);
  left.sort();
  EXPECT_EQ(left, (QStringList{"a", "updaterTY.journal-damaged", "updaterTY.journal.notours"}));
  // Where this user may not write the folder they stay, and nothing is told.
  StartWrite(P("updaterTY.journal.qWeRtY"), "");
  check_.IsWritable = [](const QString&) { return false; };
  EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(check_).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(P("updaterTY.journal.qWeRtY")));
}

// --- Damaged journals and a failed installation, through the start and the updater ---

quint32 StartCrc(const QByteArray& AContent) {
  quint32 value = 0;
  CRC32::StringCRC32(AContent, value);
  return value;
}

QString StartFileElement(const QString& AName, const QByteArray& AContent, int ABuild) {
  return QStringLiteral("<file name=\"%1\" build=\"%2\" destdir=\"{app}\" path=\"https://download.mavrel.example/%1\" "
                        "size=\"%3\" checksum=\"%4\"/>")
      .arg(AName)
      .arg(ABuild)
      .arg(AContent.size())
      .arg(StartCrc(AContent));
}

// A scratch installation below one folder: the program folder (the updater program,
// a stand-in for the program, a, b and their installed list), a home whose download
// folder holds a release of a new a, and a folder outside everything an update may
// write, holding a file of the user's.
class UpdateStartJournal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    program_ = root_.filePath("program") + '/';
    home_ = root_.filePath("home");
    outside_ = root_.filePath("outside") + '/';
    downloads_ = home_ + "/AppData/Roaming/Mavrel/updates/TY/";
    check_.Folders.ProgramDir = program_;
    check_.Folders.AppDataDir = home_ + "/AppData/Roaming/";
    check_.Folders.MyDocDir = check_.Folders.AppDataDir + "Mavrel/";
    check_.Folders.TempDir = home_ + "/Temp/";
    check_.ProductCode = "TY";
    check_.ProductName = "Tallymar";
    // A name no process has.
    check_.ExeFile = QStringLiteral("tm-journal-test-%1").arg(QCoreApplication::applicationPid());
    check_.ProductRegKey = "Software\\Mavrel\\Tallymar";
    Fresh();
  }
  void Fresh() {
    ASSERT_TRUE(QDir(root_.path()).removeRecursively());
    for (const QString& folder : {program_, downloads_, outside_, check_.Folders.TempDir})
      ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TM_PROGRAM_DIR "/updater"), program_ + "updater"));
    StartWrite(program_ + check_.ExeFile, "#!/bin/sh\n");
    ASSERT_TRUE(QFile::setPermissions(program_ + check_.ExeFile,
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    StartWrite(program_ + "a", "old a");
    StartWrite(program_ + "b", "old b");
    StartWrite(program_ + "updaterTY.dat", List({StartFileElement("a", "old a", 3218),
                                                StartFileElement("b", "old b", 3218)}));
    installedList_ = StartFileBytes(program_ + "updaterTY.dat");
    StartWrite(outside_ + "victim", "the user's");
    // The release: a new a (b as it is, not downloaded).
    StartWrite(downloads_ + "a", "new a");
    StartWrite(downloads_ + "updaterTY.dat", List({StartFileElement("a", "new a", 3219),
                                                  StartFileElement("b", "old b", 3218)}));
    backend_.Shown.clear();
  }
  static QByteArray List(const QStringList& AFiles) {
    return ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update uid=\"2\">\n" + AFiles.join('\n') + "\n</update>\n")
        .toUtf8();
  }
  // The updater program as the program starts it, with the scratch home.
  int RunUpdater() {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYMAR_HOME", home_);
    process.setProcessEnvironment(environment);
    process.start(program_ + "updater",
                  {"Tallymar", check_.ExeFile, "\\s", "TY", "Software\\Mavrel\\Tallymar"});
    EXPECT_TRUE(process.waitForFinished(90000));
    output_ = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
  }
  // What a start of the program tells (each text is also shown in a box).
  QStringList Start() {
    backend_.Shown.clear();
    const QStringList told = mvUpdateStart::CheckLastUpdate(check_);
    EXPECT_EQ(backend_.Shown, told);
    return told;
  }
  // The program folder's file names, without the updater and the program.
  QStringList ProgramFiles() const {
    QStringList names = QDir(program_).entryList(QDir::Files | QDir::Hidden);
    names.removeAll("updater");
    names.removeAll(check_.ExeFile);
    names.sort();
    return names;
  }

  QTemporaryDir root_;
  QString program_, home_, outside_, downloads_;
  QByteArray installedList_;
  QString output_;
  TmvLastUpdateCheck check_;
  tmtest::ScriptedModalBackend backend_;
};

TEST_F(UpdateStartJournal, ADamagedJournalIsSetAsideAndToldOnceAndTheNextUpdateInstalls) {
  // Random bytes, the same every run (line breaks and tabs among them).
  QByteArray random;
  quint32 seed = 115;
  for (int i = 0; i < 512; ++i) {
    seed = seed * 1103515245u + 12345u;
    random += char((seed >> 16) & 0xff);
  }
  const QByteArray p = program_.toUtf8();
  const QByteArray list = "1\t" + p + "updaterTY.dat\n";
  const struct {
    const char* title;
    QByteArray journal;
    QStringList missing;  // targets moved aside by the earlier updater: only their .tmold is there
    QStringList putBack;
  } cases[] = {
      // The earlier updater had moved b aside: put back by name, from the program folder.
      {"random bytes", random, {"b"}, {"b"}},
      {"empty", "", {}, {}},
      {"cut in its first line", "tallymar-upd", {}, {}},
      {"the header only", "tallymar-update-journal 2\n", {}, {}},
      {"the header and the state only", "tallymar-update-journal 2\ninstalling\n", {}, {}},
      {"an entry with a relative path", "tallymar-update-journal 2\ninstalling\n1\ta\n" + list, {}, {}},
      // Marked "did not exist": a rollback would delete it.
      {"an entry outside the folders an update may write",
       "tallymar-update-journal 2\ninstalling\n0\t" + outside_.toUtf8() + "victim\n" + list, {}, {}},
      {"an entry climbing out of the program folder",
       "tallymar-update-journal 2\ninstalling\n0\t" + p + "../outside/victim\n" + list, {}, {}},
      // The earlier updater's journal, cut in its last line; a was moved aside.
      {"a cut last line", "tallymar-update-journal 1\n1\t" + p + "a\n1\t" + p + "b\n1\t" + p + "updaterTY", {"a"},
       {"a"}},
  };
  const QString aside = program_ + "updaterTY.journal-damaged";
  for (const auto& c : cases) {
    for (const bool updaterFirst : {false, true}) {
      SCOPED_TRACE(std::string(c.title) + (updaterFirst ? ", met by the updater" : ", met by the start"));
      Fresh();
      StartWrite(program_ + "updaterTY.journal", c.journal);
      for (const QString& name : c.missing) {
        ASSERT_TRUE(QFile::rename(program_ + name, program_ + name + ".tmold"));
      }
      QString sentence = "The journal of an earlier update of Tallymar could not be read; it has been set aside as \"" +
                         aside + "\", ";
      if (c.putBack.isEmpty())
        sentence += "and the files of Tallymar were left as they were.";
      else
        sentence += "the missing file " + c.putBack[0] +
                    " has been put back from its backup, and the other files of Tallymar were left as they were.";
      const QString installed = "The update of Tallymar was installed: a.";

      if (!updaterFirst) {
        EXPECT_EQ(Start(), QStringList{sentence});
        // Every file whole, the journal set aside as it was.
        EXPECT_EQ(StartFileBytes(program_ + "a"), "old a");
        EXPECT_EQ(StartFileBytes(program_ + "b"), "old b");
        EXPECT_EQ(StartFileBytes(program_ + "updaterTY.dat"), installedList_);
        EXPECT_EQ(StartFileBytes(aside), c.journal);
        EXPECT_FALSE(QFileInfo::exists(program_ + "updaterTY.journal"));
        // Told once.
        EXPECT_TRUE(Start().isEmpty());
      }
      // The next update installs (or, met by the updater first, this one).
      EXPECT_EQ(RunUpdater(), 0) << output_.toStdString();
      EXPECT_EQ(StartFileBytes(program_ + "a"), "new a");
      EXPECT_EQ(StartFileBytes(program_ + "b"), "old b");
      EXPECT_EQ(StartFileBytes(aside), c.journal);
      EXPECT_EQ(Start(), QStringList{updaterFirst ? sentence + '\n' + installed : installed});
      EXPECT_TRUE(Start().isEmpty());
      // Nothing left but the files, and the journal set aside; nothing outside touched.
      EXPECT_EQ(ProgramFiles(), (QStringList{"a", "b", "updaterTY.dat", "updaterTY.journal-damaged"}));
      EXPECT_EQ(StartFileBytes(outside_ + "victim"), "the user's");
      EXPECT_EQ(QDir(outside_).entryList(QDir::Files | QDir::Hidden), QStringList{"victim"});
    }
  }
}

TEST_F(UpdateStartJournal, AJournalSetAsideBeforeKeepsItsNameAndTheNextOneTakesAnother) {
  StartWrite(program_ + "updaterTY.journal-damaged", "the first");
  StartWrite(program_ + "updaterTY.journal", "the second");
  const QStringList told = Start();
  ASSERT_EQ(told.size(), 1);
  EXPECT_TRUE(told[0].contains("set aside as \"" + program_ + "updaterTY.journal-damaged-2\"")) << told[0].toStdString();
  EXPECT_EQ(StartFileBytes(program_ + "updaterTY.journal-damaged"), "the first");
  EXPECT_EQ(StartFileBytes(program_ + "updaterTY.journal-damaged-2"), "the second");
}

TEST_F(UpdateStartJournal, AFailedInstallationIsToldOnceInOneBoxAndLeavesNoJournalOrBackup) {
  // b cannot be replaced: a folder of that name stands in the program folder, and the
  // release brings a new b.
  ASSERT_TRUE(QFile::remove(program_ + "b"));
  ASSERT_TRUE(QDir().mkpath(program_ + "b/inside"));
  StartWrite(downloads_ + "b", "new b");
  StartWrite(downloads_ + "updaterTY.dat", List({StartFileElement("a", "new a", 3219),
                                                StartFileElement("b", "new b", 3219)}));
  EXPECT_EQ(RunUpdater(), 1) << output_.toStdString();
  // a was replaced before b failed, and is put back.
  EXPECT_EQ(StartFileBytes(program_ + "a"), "old a");
  EXPECT_TRUE(QFileInfo(program_ + "b/inside").isDir());
  EXPECT_EQ(StartFileBytes(program_ + "updaterTY.dat"), installedList_);
  EXPECT_EQ(ProgramFiles(), (QStringList{"a", "updaterTY.dat"}));
  const QString told = "The update of Tallymar was not installed: " + program_ + "b cannot be replaced: no backup "
                       "of it can be made as " + program_ + "b.tmold.\nNot installed: a, b.\nEvery file of Tallymar "
                       "is as it was before the update.";
  EXPECT_EQ(Start(), QStringList{told});
  EXPECT_TRUE(Start().isEmpty());
}

}  // namespace
