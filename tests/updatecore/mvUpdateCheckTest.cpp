// The updater's decisions over fixture lists: which release files are marked for
// download (the version check and the must-update tests), the basic files, the forced
// installer, the refusal of a list, and the check log.

#include "tmTestSupport.h"
#include "tmUpdateCoreFixture.h"

#include <QFileInfo>

#include <optional>

namespace {

using tmupdatetest::FileElement;
using tmupdatetest::ListText;

// "123456789" has the CRC-32 0xCBF43926 (the standard check value).
constexpr quint32 kCheckValueCRC = 0xCBF43926u;
// The text is 9 bytes long and the tests take the listed size from it, so the text and the
// checksum above can only change as a pair. With "0" appended it is a 10-byte file that no longer
// fits the list.
const QByteArray kCheckValueText = "123456789";

class UpdateCheckTest : public tmupdatetest::UpdateSandbox {};

// Each row is a server list, the state of the program folder and the outcome. In these rows a file
// is marked when its target is absent, when the installed list has no entry for its name and
// folder, or when the installed build is lower. With downgrade on, a higher installed build is
// replaced as well.
TEST_F(UpdateCheckTest, TheVersionCheckMarksWhatTheInstalledListDoesNotHaveCurrent) {
  struct Case {
    const char* title;
    QStringList server;
    QString rootAttributes;
    std::optional<QString> installed;  // nothing: no installed list
    QStringList present;
    QStringList marked;
    quint64 total;
    const char* logLine;
  };
  // In the last row a.bin goes from 3217 to 3219 and adds 100, b.bin is current and adds nothing,
  // and c.bin is current too but absent from the folder and adds 3, so the total is 103 and not
  // 123.
  const Case cases[] = {
      {"installed 3217 is older", {FileElement("a.bin", 3219, "{app}", 100)}, {},
       ListText({FileElement("a.bin", 3217)}), {"a.bin"}, {"a.bin"}, 100, "a.bin:3217 < a.bin:3219"},
      {"installed 3219 is current", {FileElement("a.bin", 3219, "{app}", 100)}, {},
       ListText({FileElement("a.bin", 3219)}), {"a.bin"}, {}, 0, nullptr},
      {"installed build 0 is never replaced", {FileElement("a.bin", 3219, "{app}", 100)}, {},
       ListText({FileElement("a.bin", 0)}), {"a.bin"}, {}, 0, nullptr},
      {"downgrade replaces a newer build", {FileElement("a.bin", 3219, "{app}", 100)}, "downgrade=\"true\"",
       ListText({FileElement("a.bin", 3220)}), {"a.bin"}, {"a.bin"}, 100, "a.bin:3220 <> a.bin:3219"},
      {"without downgrade a newer build stays", {FileElement("a.bin", 3219, "{app}", 100)}, "downgrade=\"false\"",
       ListText({FileElement("a.bin", 3220)}), {"a.bin"}, {}, 0, nullptr},
      {"a missing target is marked", {FileElement("a.bin", 3219, "{app}", 100)}, {},
       ListText({FileElement("a.bin", 3219)}), {}, {"a.bin"}, 100,
       "[Not Found File] idx:0, Name:a.bin, DestDir:{app}, URL:https://download.mavrel.example/a.bin"},
      {"a file the installed list does not name is new", {FileElement("data.bin", 3219, "{app}", 7)}, {},
       ListText({FileElement("other.bin", 3219)}), {"data.bin"}, {"data.bin"}, 7, "New Server File: data.bin, Build: 3219"},
      {"names compare without case", {FileElement("data.bin", 3219, "{app}", 7)}, {},
       ListText({FileElement("DATA.BIN", 3219)}), {"data.bin"}, {}, 0, nullptr},
      {"an entry of the name in another folder is another file", {FileElement("data.bin", 3219, "{app}", 7)}, {},
       ListText({FileElement("data.bin", 3219, "{app}sub")}), {"data.bin"}, {"data.bin"}, 7,
       "New Server File: data.bin, Build: 3219"},
      {"without an installed list every file is marked",
       {FileElement("a.bin", 3219, "{app}", 100), FileElement("b.bin", 3219, "{app}", 20)}, {}, std::nullopt,
       {"a.bin", "b.bin"}, {"a.bin", "b.bin"}, 120, nullptr},
      {"an unreadable installed list marks every file",
       {FileElement("a.bin", 3219, "{app}", 100), FileElement("b.bin", 3219, "{app}", 20)}, {},
       QStringLiteral("<update><file name=\"a.bin\"</update>"), {"a.bin", "b.bin"}, {"a.bin", "b.bin"}, 120, nullptr},
      {"the total is the sum of the marked sizes",
       {FileElement("a.bin", 3219, "{app}", 100), FileElement("b.bin", 3219, "{app}", 20),
        FileElement("c.bin", 3219, "{app}", 3)},
       {}, ListText({FileElement("a.bin", 3217), FileElement("b.bin", 3219), FileElement("c.bin", 3219)}),
       {"a.bin", "b.bin"}, {"a.bin", "c.bin"}, 103, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    // The rows share one fixture object, so each starts afresh; files or marks left by an earlier
    // row could otherwise decide this one.
    Fresh();
    for (const QString& name : c.present) Program(name);
    if (c.installed) Installed(*c.installed);
    ASSERT_TRUE(check_.ApplyReply(ListText(c.server, c.rootAttributes)));
    check_.RunChecks();
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(check_.NeedUpdate(), !c.marked.isEmpty());
    EXPECT_EQ(check_.TotalDownloadSize(), c.total);
    if (c.logLine) {
      EXPECT_TRUE(LogHas(QString::fromUtf8(c.logLine))) << check_.CheckLog().join('\n').toStdString();
    }
  }
}

TEST_F(UpdateCheckTest, MissingOrUnreadableInstalledListsAreLogged) {
  Program("a.bin");
  ASSERT_TRUE(check_.ApplyReply(ListText({FileElement("a.bin", 3219)})));
  EXPECT_TRUE(check_.MustUpdateTestsFire());
  EXPECT_TRUE(LogHas("[Must Update] NotFoundFile: " + folders_.ProgramDir + "updaterTY.dat"));

  // The element is never closed, so the file exists but does not parse. That is a different case
  // from the absent file above, with its own log line.
  Installed(QStringLiteral("<update>"));
  check_.BeginCheck();
  EXPECT_TRUE(check_.MustUpdateTestsFire());
  EXPECT_TRUE(check_.CheckLog().filter("[Must Update] --- Except Get Current Files Info ---").size() == 1);

  // A readable list becomes the installed files.
  Installed(ListText({FileElement("a.bin", 3219), FileElement("tallymar", 3218)}));
  check_.BeginCheck();
  EXPECT_FALSE(check_.MustUpdateTestsFire());
  ASSERT_EQ(check_.CurrentFiles().size(), 2);
  EXPECT_EQ(check_.CurrentFiles()[1].Name, QStringLiteral("tallymar"));
  // The number in front is the zero-based index, so the second entry, tallymar at build 3218, is
  // logged as 1.
  EXPECT_TRUE(LogHas("1 file: tallymar:3218"));
  EXPECT_TRUE(LogHas(QString(34, u'-')));
}

// The verdict rests on two questions: whether the contents differ, and whether the reply's uid is
// below that of the list downloaded earlier. Both together fire the test, 3 against 5 for example.
// Differing content alone, as with 6 against 5, only removes the old list, and equal content
// leaves it in place.
TEST_F(UpdateCheckTest, AReplyIsComparedWithTheDownloadedList) {
  const QString current = ListText({FileElement("a.bin", 3219)});
  struct Case {
    const char* title;
    QString downloaded;
    QString reply;
    bool fires;
    bool downloadedKept;
  };
  // The last two rows fix the defaults. A reply without uid is 1, which is below 2, so the test
  // fires. An old list without one is 0, and a reply of 0 is not below it; were the old default 1,
  // the test would fire.
  const Case cases[] = {
      {"a smaller uid with other content marks every file", ListText({FileElement("a.bin", 3219)}, "uid=\"5\""),
       ListText({FileElement("a.bin", 3219), FileElement("b.bin", 1)}, "uid=\"3\""), true, false},
      {"the same content fires no test", ListText({FileElement("a.bin", 3219)}, "uid=\"5\""),
       ListText({FileElement("a.bin", 3219)}, "uid=\"5\""), false, true},
      {"a larger uid with other content only drops the old list", ListText({FileElement("a.bin", 3219)}, "uid=\"5\""),
       ListText({FileElement("a.bin", 3219)}, "uid=\"6\""), false, false},
      // A reply without uid counts as 1, an old list without one as 0.
      {"no uid in the reply is 1", ListText({FileElement("a.bin", 3219)}, "uid=\"2\""),
       ListText({FileElement("a.bin", 3219)}), true, false},
      {"no uid in the old list is 0", ListText({FileElement("a.bin", 3219)}),
       ListText({FileElement("a.bin", 3219)}, "uid=\"0\""), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    Program("a.bin");
    Installed(current);  // the installed files are current
    Write(check_.DownloadedListPath(), c.downloaded.toUtf8());
    ASSERT_TRUE(check_.ApplyReply(c.reply));
    EXPECT_EQ(check_.MustUpdateTestsFire(), c.fires);
    EXPECT_EQ(Marked().contains("a.bin"), c.fires);
    EXPECT_EQ(QFileInfo::exists(check_.DownloadedListPath()), c.downloadedKept);
    EXPECT_TRUE(LogHas("Compare Data Files: " + check_.DownloadedListPath() + " and " + check_.UpdateDir() +
                       "updaterTY_temp.dat"));
    EXPECT_FALSE(QFileInfo::exists(check_.UpdateDir() + "updaterTY_temp.dat"));
  }
}

TEST_F(UpdateCheckTest, BasicFilesAreCurrentWhenChecksumAndSizeAgree) {
  Write(folders_.MyDocDir + "same.dat", kCheckValueText);
  Write(folders_.MyDocDir + "changed.dat", "987654321");  // same size, other CRC-32
  Write(folders_.MyDocDir + "longer.dat", kCheckValueText + "0");
  Program("Brennock.dll", kCheckValueText + "0");
  const quint32 size = quint32(kCheckValueText.size());
  // The first argument is left empty, so the list has no release files and NeedUpdate has nothing
  // to report; only the third, the basic files, counts.
  ASSERT_TRUE(check_.ApplyReply(ListText(
      {}, {},
      {FileElement("same.dat", 2, "{comm}", size, kCheckValueCRC, "basic"),
       FileElement("changed.dat", 2, "{comm}", size, kCheckValueCRC, "basic"),
       FileElement("longer.dat", 2, "{comm}", size, kCheckValueCRC, "basic"),
       FileElement("missing.dat", 2, "{comm}", size, kCheckValueCRC, "basic"),
       // The library carries no version digits here: any newer build replaces it,
       // build 0 does not.
       FileElement("Brennock.dll", 3219, "{app}", size, kCheckValueCRC, "basic")})));
  check_.BasicFileCheck();
  EXPECT_EQ(MarkedBasics(), (QStringList{"changed.dat", "longer.dat", "missing.dat", "Brennock.dll"}));
  EXPECT_TRUE(check_.NeedUpdateForBasicFile());
  EXPECT_FALSE(check_.NeedUpdate());
  EXPECT_TRUE(LogHas("[Basic File] changed.dat:2"));
  // idx is the zero-based place among the basic files: same.dat 0, changed.dat 1, longer.dat 2,
  // missing.dat 3.
  EXPECT_TRUE(LogHas("[Not Found Basic File] idx:3, Name:missing.dat, DestDir:{comm}, URL:https://download.mavrel.example/missing.dat"));

  check_.BeginCheck();
  ASSERT_TRUE(check_.ApplyReply(ListText({}, {}, {FileElement("Brennock.dll", 0, "{app}", size, kCheckValueCRC)})));
  check_.BasicFileCheck();
  EXPECT_TRUE(MarkedBasics().isEmpty());
  EXPECT_TRUE(check_.NeedUpdateForBasicFile());  // it differs, but is not replaced

  check_.BeginCheck();
  ASSERT_TRUE(check_.ApplyReply(ListText({}, {}, {FileElement("same.dat", 2, "{comm}", size, kCheckValueCRC)})));
  check_.BasicFileCheck();
  // The flag was true in the round before, so this also shows that a round with only matching
  // files brings it back to false.
  EXPECT_FALSE(check_.NeedUpdateForBasicFile());
}

TEST_F(UpdateCheckTest, AForcedInstallerIsKeptOnlyWhileItIsVerifiedAndNewer) {
  const quint32 size = quint32(kCheckValueText.size());
  const QString forced = QStringLiteral("forceUpdate=\"true\" path=\"https://download.mavrel.example/full.exe\" "
                                        "name=\"full.exe\" size=\"%1\" checksum=\"%2\"")
                             .arg(size)
                             .arg(kCheckValueCRC);
  struct Case {
    const char* title;
    QString rootAttributes;
    QByteArray installer;
    bool installerKept;
    bool folderKept;
  };
  // The second installer is 9 bytes long as listed and fails on its checksum alone; the third is
  // 10 bytes long. In the last row the file itself is intact, but the list no longer forces an
  // update, so it is removed all the same.
  const Case cases[] = {
      // Files carry no version block here, so a verified installer never fires the
      // test: the download folder goes.
      {"a verified installer without version digits", forced, kCheckValueText, false, false},
      {"an installer with another checksum", forced, "987654321", false, true},
      {"an installer of another size", forced, kCheckValueText + "0", false, true},
      {"an installer left from an earlier forced update", QStringLiteral("forceUpdate=\"false\" name=\"full.exe\""),
       kCheckValueText, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    Fresh();
    // A readable list keeps the must-update tests quiet. Its build 3218 is below the server's
    // 3219, yet nothing gets marked, since the version check is not run here.
    Installed(ListText({FileElement("tallymar", 3218)}));
    Write(check_.UpdateDir() + "full.exe", c.installer);
    // A second file in the download folder shows how far the removal goes: it is gone when the
    // whole folder is dropped and still there when only the installer is deleted.
    Write(check_.UpdateDir() + "tallymar", "downloaded");
    ASSERT_TRUE(check_.ApplyReply(ListText({FileElement("tallymar", 3219)}, c.rootAttributes)));
    EXPECT_FALSE(check_.MustUpdateTestsFire());
    EXPECT_FALSE(check_.ForcedInstallerTestFires());
    EXPECT_EQ(QFileInfo::exists(check_.UpdateDir() + "full.exe"), c.installerKept);
    EXPECT_EQ(QFileInfo::exists(check_.UpdateDir() + "tallymar"), c.folderKept);
    EXPECT_FALSE(check_.NeedUpdate());
  }
}

TEST_F(UpdateCheckTest, ARefusedReplyChangesNothing) {
  Program("a.bin");
  // downgrade is set to true, the opposite of its default, so that a refused reply which reset it
  // would be noticed.
  ASSERT_TRUE(check_.ApplyReply(ListText({FileElement("a.bin", 3219, "{app}", 9)}, "downgrade=\"true\"")));
  const TFileDataArray before = check_.ServerFiles();
  const QString response = check_.ResponseString();
  // The replies fail for different reasons: a target folder outside the allowed ones, a name that
  // climbs out of its folder, broken XML, and no text at all.
  for (const QString& reply : {ListText({FileElement("a.bin", 3219, "{win}")}),
                               ListText({FileElement("../a", 3219)}),
                               QStringLiteral("<update><file"), QString()}) {
    SCOPED_TRACE(reply.toStdString());
    EXPECT_FALSE(check_.ApplyReply(reply));
    EXPECT_EQ(check_.ServerFiles(), before);
    EXPECT_EQ(check_.ResponseString(), response);
    EXPECT_TRUE(check_.Downgrade());
  }
  EXPECT_EQ(check_.CheckLog().filter("[Refused] The file list was not taken: ").size(), 4);
}

TEST_F(UpdateCheckTest, TheTitleLinkAndForcedFieldsKeepTheirValuesUntilAReplySaysOtherwise) {
  EXPECT_EQ(check_.UpdateTitle(), QStringLiteral("New Version"));
  ASSERT_TRUE(check_.ApplyReply(ListText({}, "forceUpdate=\"1\" name=\"full.exe\" size=\"5\" checksum=\"6\"")));
  // This reply has no root attributes, so the forced fields are unsaid rather than empty, and the
  // values from the reply before, size 5 and checksum 6 among them, have to survive it.
  ASSERT_TRUE(check_.ApplyReply(QStringLiteral("<update><title>Tallymar 3.2.1.9 - 2026-01-12</title>"
                                               "<link>https://download.mavrel.example/details</link></update>")));
  EXPECT_EQ(check_.UpdateTitle(), QStringLiteral("Tallymar 3.2.1.9 - 2026-01-12"));
  EXPECT_EQ(check_.MoreInfoLink(), QStringLiteral("https://download.mavrel.example/details"));
  EXPECT_TRUE(check_.ForceUpdate());
  EXPECT_EQ(check_.ForceFileName(), QStringLiteral("full.exe"));
  EXPECT_EQ(check_.ForceSize(), 5);
  EXPECT_EQ(check_.ForceChecksum(), 6u);
}

TEST_F(UpdateCheckTest, TheCheckLogEndsWithTheResult) {
  Program("a.bin");
  Program("b.bin");
  // Only a.bin is behind, 3218 against 3219, and the server list has no basic files, which gives
  // True and then False in the result line.
  Installed(ListText({FileElement("a.bin", 3218), FileElement("b.bin", 3219)}));
  Write(check_.LogPath(), "an old log\n");
  ASSERT_TRUE(check_.ApplyReply(ListText({FileElement("a.bin", 3219), FileElement("b.bin", 3219)})));
  check_.RunChecks();
  check_.WriteCheckLog();
  // The path is spelled out instead of taken from LogPath(), so the test also ties the log to its
  // place in the program folder.
  QFile log(folders_.ProgramDir + "updaterTY.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  // Without trimmed() a newline at the end of the file would give an empty last element, and
  // lines.last() would not be the result.
  const QStringList lines = QString::fromUtf8(log.readAll()).trimmed().split(u'\n');
  EXPECT_EQ(lines.last(), QStringLiteral("Result: True Basic Files : False"));
  EXPECT_FALSE(lines.contains("an old log"));
  EXPECT_TRUE(lines.contains("--- Start File Version Check ---"));
  EXPECT_TRUE(lines.contains("--- End Basic File Version Check ---"));
}

}  // namespace
