// What the program tells at its start about its last update, on a scratch program
// folder and home: the updater's outcome (told once), an interrupted installation
// rolled back or completed, and one it cannot finish because the program folder is
// not writable for this user (told with the command that finishes it).

#include "shell/update/mvUpdateStart.h"
#include "shell/update/core/mvUpdateOutcome.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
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
  void Journal(const QByteArray& AHeader) {
    StartWrite(P("updaterTY.journal"), AHeader + "1\t" + P("a").toUtf8() + "\n");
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
    QString told;
    QByteArray a;       // afterwards
    bool journalLeft;
  } cases[] = {
      {"an installation interrupted before it was complete", "tallymar-update-journal 2\ninstalling\n", true,
       "The last update of Tallymar was interrupted and has been undone: every file of Tallymar is as it was before "
       "the update.\nNot installed: a.",
       "old a", false},
      {"one of the earlier updater", "tallymar-update-journal 1\n", true,
       "The last update of Tallymar was interrupted and has been undone: every file of Tallymar is as it was before "
       "the update.\nNot installed: a.",
       "old a", false},
      {"one that was complete", "tallymar-update-journal 2\ncomplete\n", true,
       "The last update of Tallymar was interrupted after its files were in place; it has now been completed.",
       "new a", false},
      {"a program folder this user may not write", "tallymar-update-journal 2\ninstalling\n", false,
       "The last update of Tallymar was interrupted and could not be finished: this user may not write the program "
       "folder " + folder + ".\nTo finish it, close Tallymar and run this command as a user who may write the folder " +
           folder + ":\n\"" + folder + "/updater\" \"Tallymar\" \"tallymar\" \"\\s\" \"TY\" "
           "\"Software\\Mavrel\\Tallymar\"",
       "new a", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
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

}  // namespace
