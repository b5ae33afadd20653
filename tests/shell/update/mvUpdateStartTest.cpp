// What the program tells at its start about its last update, on a scratch program
// folder and home: the updater's outcome (told once), an interrupted installation
// rolled back or completed, one it cannot finish because the program folder is not
// writable for this user (told with the command that finishes it) or because a file
// cannot be put back (told without it); damaged journals, met by the start or by the
// updater program, set aside and told once; a failed installation told once.

#include "common/crypto/CRC32.h"
#include "shell/update/mvUpdateStart.h"
#include "shell/update/core/mvUpdateOutcome.h"
#include "tmFifoWatchdog.h"
#include "tmLeftoverEntries.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

QByteArray StartFileBytes(const QString& APath) {
  // A FIFO is told by its kind: reading it would wait for a writer.
  if (QFileInfo(APath).exists() && !QFileInfo(APath).isFile() && !QFileInfo(APath).isDir()) return "<fifo>";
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
  // a cannot be put back (a folder of that name in its place would make the journal
  // one that is set aside: it names no file).
  check_.BeforePutBack = [this](const QString& ATarget) { return ATarget != P("a"); };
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
    EXPECT_EQ(StartFileBytes(P("a")), "new a");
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
  int RunUpdater(const QMap<QString, QString>& AEnvironment = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TALLYMAR_HOME", home_);
    for (auto it = AEnvironment.cbegin(); it != AEnvironment.cend(); ++it) environment.insert(it.key(), it.value());
    process.setProcessEnvironment(environment);
    process.start(program_ + "updater",
                  {"Tallymar", check_.ExeFile, "\\s", "TY", "Software\\Mavrel\\Tallymar"});
    EXPECT_TRUE(process.waitForFinished(90000));
    output_ = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitCode();
  }
  // What a start of the program tells (each text is also shown in a box). A start
  // that waits at a FIFO where the journal stands fails (tmtest::ReturnsAtOnce).
  QStringList Start() {
    backend_.Shown.clear();
    QStringList told;
    EXPECT_TRUE(tmtest::ReturnsAtOnce({program_ + "updaterTY.journal"},
                                      [&] { told = mvUpdateStart::CheckLastUpdate(check_); }))
        << "the start waited at the journal";
    EXPECT_EQ(backend_.Shown, told);
    return told;
  }
  // The program folder's file names (FIFOs too), without the updater and the program.
  QStringList ProgramFiles() const {
    QStringList names = QDir(program_).entryList(QDir::Files | QDir::Hidden | QDir::System);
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
  const QByteArray exe = check_.ExeFile.toUtf8();
  const QByteArray list = "1\t" + p + "updaterTY.dat\n";
  const QByteArray installing = "tallymar-update-journal 2\ninstalling\n";
  const qint64 updaterSize = QFileInfo(program_ + "updater").size();
  // What the program folder holds besides the files (the program folder and the
  // folder outside as arguments).
  using TPrepare = void (*)(const QString&, const QString&);
  const TPrepare noLinks = nullptr;
  const struct {
    const char* title;
    QByteArray journal;
    QStringList missing;  // targets moved aside by the earlier updater: only their .tmold is there
    QStringList putBack;
    TPrepare prepare;
    bool damaged;         // else a whole journal, rolled back
    QString notInstalled; // a whole journal: the file its rollback puts back or removes
    QStringList left;     // files of the program folder that stay besides
  } cases[] = {
      // The earlier updater had moved b aside: put back by name, from the program folder.
      {"random bytes", random, {"b"}, {"b"}, noLinks, true, "", {}},
      {"empty", "", {}, {}, noLinks, true, "", {}},
      {"cut in its first line", "tallymar-upd", {}, {}, noLinks, true, "", {}},
      {"the header only", "tallymar-update-journal 2\n", {}, {}, noLinks, true, "", {}},
      {"the header and the state only", installing, {}, {}, noLinks, true, "", {}},
      {"an entry with a relative path", installing + "1\ta\n" + list, {}, {}, noLinks, true, "", {}},
      // Marked "did not exist": a rollback would delete it.
      {"an entry outside the folders an update may write", installing + "0\t" + outside_.toUtf8() + "victim\n" + list,
       {}, {}, noLinks, true, "", {}},
      {"an entry climbing out of the program folder", installing + "0\t" + p + "../outside/victim\n" + list, {}, {},
       noLinks, true, "", {}},
      // The earlier updater's journal, cut in its last line; a was moved aside.
      {"a cut last line", "tallymar-update-journal 1\n1\t" + p + "a\n1\t" + p + "b\n1\t" + p + "updaterTY", {"a"},
       {"a"}, noLinks, true, "", {}},
      // In the program folder's text, outside on disk: sub is a link to the outside
      // folder.
      {"an entry through a linked folder that leads outside", installing + "0\t" + p + "sub/victim\n" + list, {}, {},
       [](const QString& AProgram, const QString& AOutside) {
         ASSERT_TRUE(QFile::link(QDir::cleanPath(AOutside), AProgram + "sub"));
       },
       true, "", {}},
      // A link the update added, to the user's file: only the link goes.
      {"an entry that is a link to a file outside", installing + "0\t" + p + "link\n" + list, {}, {},
       [](const QString& AProgram, const QString& AOutside) {
         ASSERT_TRUE(QFile::link(AOutside + "victim", AProgram + "link"));
       },
       false, "link", {}},
      // A folder where the journal names a file the update added.
      {"an entry that is a folder", installing + "0\t" + p + "folder\n" + list, {}, {},
       [](const QString& AProgram, const QString&) {
         ASSERT_TRUE(QDir().mkpath(AProgram + "folder/inside"));
         StartWrite(AProgram + "folder/inside/kept", "kept");
       },
       true, "", {}},
      // A FIFO where the journal stands: opening it would wait for a writer for ever.
      {"a FIFO", "<fifo>", {}, {},
       [](const QString& AProgram, const QString&) {
         ASSERT_TRUE(QFile::remove(AProgram + "updaterTY.journal"));
         ASSERT_EQ(::mkfifo(QFile::encodeName(AProgram + "updaterTY.journal").constData(), 0600), 0);
       },
       true, "", {}},
      // The journal's own files and the updater: a rollback would remove or replace them.
      {"an entry marking the updater as added", installing + "0\t" + p + "updater\n" + list, {}, {}, noLinks, true,
       "", {}},
      // Its backup would take the updater's place.
      {"an entry naming the updater, with a backup", installing + "1\t" + p + "updater\n" + list, {}, {},
       [](const QString& AProgram, const QString&) { StartWrite(AProgram + "updater.tmold", "junk"); }, true, "",
       {"updater.tmold"}},
      // Through a link in the program folder that leads back into it.
      {"an entry naming the updater through a link to the program folder",
       installing + "0\t" + p + "self/updater\n" + list, {}, {},
       [](const QString& AProgram, const QString&) {
         ASSERT_TRUE(QFile::link(QDir::cleanPath(AProgram), AProgram + "self"));
       },
       true, "", {}},
      {"an entry that is the journal itself", installing + "0\t" + p + "updaterTY.journal\n" + list, {}, {}, noLinks,
       true, "", {}},
      {"an entry that is the journal's lock", installing + "0\t" + p + "updaterTY.lock\n" + list, {}, {}, noLinks,
       true, "", {}},
      {"an entry that is a temporary file of the journal", installing + "0\t" + p + "updaterTY.journal.AbC123\n" + list,
       {}, {}, noLinks, true, "", {}},
      // A rollback would remove the program.
      {"an entry marking the program as added", installing + "0\t" + p + exe + "\n" + list, {}, {}, noLinks, true, "",
       {}},
      // A release that replaced the program: its backup is put back, a real rollback.
      {"an entry naming the program, with its backup", installing + "1\t" + p + exe + "\n" + list, {}, {},
       [](const QString& AProgram, const QString&) {
         for (const QString& name : QDir(AProgram).entryList({"tm-journal-test-*"}, QDir::Files)) {
           ASSERT_TRUE(QFile::rename(AProgram + name, AProgram + name + ".tmold"));
           StartWrite(AProgram + name, "#!/bin/sh\n# new\n");
           ASSERT_TRUE(QFile::setPermissions(AProgram + name, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
         }
       },
       false, check_.ExeFile, {}},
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
      if (c.prepare) c.prepare(program_, outside_);
      const bool linkedFolder = QFileInfo(program_ + "sub").isSymLink();
      const bool folder = QFileInfo(program_ + "folder/inside/kept").isFile();
      QString sentence = "The journal of an earlier update of Tallymar could not be read; it has been set aside as \"" +
                         aside + "\", ";
      if (c.putBack.isEmpty())
        sentence += "and the files of Tallymar were left as they were.";
      else
        sentence += "the missing file " + c.putBack[0] +
                    " has been put back from its backup, and the other files of Tallymar were left as they were.";
      const QString installed = "The update of Tallymar was installed: a.";
      // A whole journal is rolled back: the link it names goes, not what it leads to;
      // the program's backup takes its place.
      const QString undone = "The last update of Tallymar was interrupted and has been undone: every file of Tallymar "
                             "is as it was before the update.\nNot installed: " + c.notInstalled + ".";

      if (!updaterFirst) {
        EXPECT_EQ(Start(), QStringList{c.damaged ? sentence : undone});
        // Every file whole, the journal set aside as it was.
        EXPECT_EQ(StartFileBytes(program_ + "a"), "old a");
        EXPECT_EQ(StartFileBytes(program_ + "b"), "old b");
        EXPECT_EQ(StartFileBytes(program_ + "updaterTY.dat"), installedList_);
        EXPECT_EQ(StartFileBytes(aside), c.damaged ? c.journal : QByteArray("<missing>"));
        EXPECT_FALSE(QFileInfo::exists(program_ + "updaterTY.journal"));
        // Told once.
        EXPECT_TRUE(Start().isEmpty());
      }
      // The next update installs (or, met by the updater first, this one).
      EXPECT_EQ(RunUpdater(), 0) << output_.toStdString();
      EXPECT_EQ(StartFileBytes(program_ + "a"), "new a");
      EXPECT_EQ(StartFileBytes(program_ + "b"), "old b");
      EXPECT_EQ(StartFileBytes(aside), c.damaged ? c.journal : QByteArray("<missing>"));
      EXPECT_EQ(Start(), QStringList{updaterFirst && c.damaged ? sentence + '\n' + installed : installed});
      EXPECT_TRUE(Start().isEmpty());
      // Nothing left but the files, and the journal set aside; nothing outside touched;
      // the updater and the program as they were.
      QStringList files = QStringList{"a", "b", "updaterTY.dat"} + c.left;
      if (c.damaged) files << "updaterTY.journal-damaged";
      files.sort();
      EXPECT_EQ(ProgramFiles(), files);
      EXPECT_EQ(QFileInfo(program_ + "updater").size(), updaterSize);
      EXPECT_EQ(StartFileBytes(program_ + check_.ExeFile), "#!/bin/sh\n");
      EXPECT_FALSE(QFileInfo(program_ + "link").isSymLink());
      EXPECT_EQ(StartFileBytes(outside_ + "victim"), "the user's");
      EXPECT_EQ(QDir(outside_).entryList(QDir::Files | QDir::Hidden), QStringList{"victim"});
      // The linked folder and the folder stay as they were.
      EXPECT_EQ(QFileInfo(program_ + "sub").isSymLink(), linkedFolder);
      EXPECT_EQ(StartFileBytes(program_ + "folder/inside/kept"), folder ? QByteArray("kept") : QByteArray("<missing>"));
    }
  }
}

// Entries named as the temporary files of a cut journal write that are none (a FIFO,
// a socket, a link and a dangling link) stay, met by the start and by the updater,
// and a link's target stays as it was; a regular file of such a name goes.
TEST_F(UpdateStartJournal, OnlyRegularFilesGoAsTheTemporaryFilesOfACutJournalWrite) {
  for (const bool updater : {false, true}) {
    SCOPED_TRACE(updater ? "met by the updater" : "met by the start");
    Fresh();
    for (const tmtest::TLeftoverEntry& entry : tmtest::LeftoverEntries())
      ASSERT_TRUE(tmtest::MakeLeftoverEntry(entry.Kind, program_ + "updaterTY.journal." + entry.Infix,
                                            outside_ + "victim"))
          << tmtest::LeftoverKindName(entry.Kind);
    if (updater) {
      EXPECT_EQ(RunUpdater(), 0) << output_.toStdString();
      EXPECT_EQ(StartFileBytes(program_ + "a"), "new a");
    } else {
      EXPECT_TRUE(Start().isEmpty());
    }
    for (const tmtest::TLeftoverEntry& entry : tmtest::LeftoverEntries())
      EXPECT_EQ(tmtest::LeftoverStanding(program_ + "updaterTY.journal." + entry.Infix), tmtest::LeftoverLeft(entry.Kind))
          << tmtest::LeftoverKindName(entry.Kind);
    EXPECT_EQ(StartFileBytes(outside_ + "victim"), "the user's");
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

TEST_F(UpdateStartJournal, AReleaseFileWhereAFolderStandsIsRefusedAndToldOnce) {
  // A folder stands where the release brings a new b: no journal could name it, so
  // nothing is installed.
  ASSERT_TRUE(QFile::remove(program_ + "b"));
  ASSERT_TRUE(QDir().mkpath(program_ + "b/inside"));
  StartWrite(downloads_ + "b", "new b");
  StartWrite(downloads_ + "updaterTY.dat", List({StartFileElement("a", "new a", 3219),
                                                StartFileElement("b", "new b", 3219)}));
  EXPECT_EQ(RunUpdater(), 1) << output_.toStdString();
  EXPECT_EQ(StartFileBytes(program_ + "a"), "old a");
  EXPECT_TRUE(QFileInfo(program_ + "b/inside").isDir());
  EXPECT_EQ(StartFileBytes(program_ + "updaterTY.dat"), installedList_);
  EXPECT_EQ(ProgramFiles(), (QStringList{"a", "updaterTY.dat"}));
  const QString told = "The update of Tallymar was not installed: " + program_ + "b cannot be installed: it is no "
                       "file; nothing is installed.\nNot installed: a, b.\nEvery file of Tallymar is as it was before "
                       "the update.";
  EXPECT_EQ(Start(), QStringList{told});
  EXPECT_TRUE(Start().isEmpty());
}

// The release a (replaced), d (added) and b; b cannot be replaced, as a folder stands
// where its backup would go. The updater puts back what it replaced, but the put-back
// of some files fails (in the updater, and at the program's start or not): the start
// tells one box, every sentence of it true of the files as they are then, and the
// next start puts back the rest.
TEST_F(UpdateStartJournal, AFailedInstallationThatCannotPutEveryFileBackIsToldTrulyInOneBox) {
  const QString folder = QDir::cleanPath(program_);
  const QString head = "The update of Tallymar was not installed: " + program_ + "b cannot be replaced: no backup of it "
                       "can be made as " + program_ + "b.tmold.\n";
  const struct {
    const char* title;
    QString failInUpdater;    // the file names whose put-back fails in the updater
    QStringList failAtStart;  // ... and at the start
    bool writable;            // the start may write the program folder
    QString told;
    QByteArray a;             // a after the start
    bool d;                   // d there after the start
    QStringList stillNew;     // what the next start puts back
  } cases[] = {
      {"every file put back", "", {}, true,
       head + "Not installed: a, d, b.\nEvery file of Tallymar is as it was before the update.", "old a", false, {}},
      {"one file not put back", "a", {"a"}, true,
       head + "Not installed: d, b.\nStill new, as they could not be put back: a.\nEvery other file of Tallymar is as "
              "it was before the update.\nTallymar tries again to put them back at its next start.",
       "new a", false, {"a"}},
      {"no file put back", "a,d", {"a", "d"}, true,
       head + "Not installed: b.\nStill new, as they could not be put back: a, d.\nEvery other file of Tallymar is as "
              "it was before the update.\nTallymar tries again to put them back at its next start.",
       "new a", true, {"a", "d"}},
      {"one file not put back by the updater, put back by the start", "a", {}, true,
       head + "Not installed: a, d, b.\nPut back at this start: a.\nEvery file of Tallymar is as it was before the "
              "update.",
       "old a", false, {}},
      {"no file put back, and a start that may not write the folder", "a,d", {}, false,
       head + "Not installed: b.\nStill new, as they could not be put back: a, d.\nEvery other file of Tallymar is as "
              "it was before the update.\nThis user may not write the program folder " + folder + ".\nTo put them "
              "back, close Tallymar and run this command as a user who may write the folder " + folder + ":\n\"" +
              folder + "/updater\" \"Tallymar\" \"" + check_.ExeFile + "\" \"\\s\" \"TY\" \"Software\\Mavrel\\Tallymar\"",
       "new a", true, {"a", "d"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    ASSERT_TRUE(QDir().mkpath(program_ + "b.tmold/inside"));
    StartWrite(downloads_ + "d", "new d");
    StartWrite(downloads_ + "b", "new b");
    StartWrite(downloads_ + "updaterTY.dat", List({StartFileElement("a", "new a", 3219), StartFileElement("d", "new d", 3219),
                                                  StartFileElement("b", "new b", 3219)}));
    EXPECT_EQ(RunUpdater({{"TALLYMAR_UPDATER_FAIL_PUT_BACK", c.failInUpdater}}), 1) << output_.toStdString();
    check_.BeforePutBack = [&c](const QString& ATarget) { return !c.failAtStart.contains(QFileInfo(ATarget).fileName()); };
    check_.IsWritable = [&c](const QString&) { return c.writable; };
    EXPECT_EQ(Start(), QStringList{c.told});
    EXPECT_EQ(StartFileBytes(program_ + "a"), c.a);
    EXPECT_EQ(StartFileBytes(program_ + "d"), c.d ? QByteArray("new d") : QByteArray("<missing>"));
    EXPECT_EQ(StartFileBytes(program_ + "b"), "old b");
    EXPECT_EQ(StartFileBytes(program_ + "updaterTY.dat"), installedList_);
    // The journal stays, marked failed, while files are still new.
    EXPECT_EQ(QFileInfo::exists(program_ + "updaterTY.journal"), !c.stillNew.isEmpty());
    check_.BeforePutBack = nullptr;
    check_.IsWritable = nullptr;
    if (!c.stillNew.isEmpty()) {
      // The next start puts back the rest, and says so as a failed installation.
      EXPECT_EQ(Start(), QStringList{"The last update of Tallymar was not installed.\nPut back at this start: " +
                                     c.stillNew.join(", ") + ".\nEvery file of Tallymar is as it was before the update."});
      EXPECT_EQ(StartFileBytes(program_ + "a"), "old a");
      EXPECT_FALSE(QFileInfo::exists(program_ + "d"));
    }
    EXPECT_TRUE(Start().isEmpty());
    EXPECT_EQ(ProgramFiles(), (QStringList{"a", "b", "updaterTY.dat"}));
  }
}

}  // namespace
