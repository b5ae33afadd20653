// The file-list document: every part a list can carry, texts that are no list (which
// leave the caller's document as it was), and a written list read back.

#include "shell/update/core/mvUpdateFileList.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using mvUpdateFileList::ParseFileList;

TEST(UpdateFileList, AListGivesItsRootAttributesTitleLinkFilesAndBasics) {
  // The root is called release here and update in the other tests, so its name is not what makes a
  // text a list. Title, notes, basics and link stand between the two release files, which must
  // still come out together and in order.
  const QString text = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<release downgrade=\"TRUE\" forceUpdate=\"false\" path=\"https://h/full.exe\" name=\"full.exe\"\n"
      "         size=\"\" checksum=\"4294967295\" uid=\"12\">\n"
      "  <file name=\"tallymar\" build=\"3219\" destdir=\"{app}\" path=\"https://h/tallymar\" size=\"2048\"\n"
      "        checksum=\"3421780262\"/>\n"
      "  <title>Tallymar 3.2.1.9 - 2026-01-12</title>\n"
      "  <notes><file name=\"not-a-release-file\"/></notes>\n"
      "  <basics>\n"
      "    <data name=\"ports.ptd\" build=\"7\" destdir=\"{comm}\" path=\"https://h/ports.ptd\" size=\"\" checksum=\"\"/>\n"
      "    <file name=\"Brennock.dll\" build=\"-1\" destdir=\"{app}\" path=\"https://h/b\" size=\"1\" checksum=\"2\"/>\n"
      "  </basics>\n"
      "  <link>https://h/details</link>\n"
      "  <file name=\"data.bin\" build=\"\" destdir=\"{app}data\" path=\"https://h/data.bin\" size=\"0\" checksum=\"0\"/>\n"
      "</release>\n");
  TmvFileListDocument list;
  QString error;
  ASSERT_TRUE(ParseFileList(text, list, &error)) << error.toStdString();
  // TRUE in capitals is read as true. Downgrade is a plain bool, so an absent attribute and false
  // look alike, unlike the optional fields after it.
  EXPECT_TRUE(list.Downgrade);
  EXPECT_EQ(list.ForceUpdate, std::optional<bool>(false));
  EXPECT_EQ(list.ForcePath, std::optional<QString>("https://h/full.exe"));
  EXPECT_EQ(list.ForceName, std::optional<QString>("full.exe"));
  EXPECT_EQ(list.ForceSize, std::optional<qint32>(0));  // empty is 0
  // 4294967295 is 2^32 - 1, the highest value the field can hold; one more is refused in the test
  // of bad texts below.
  EXPECT_EQ(list.ForceChecksum, std::optional<quint32>(4294967295u));
  EXPECT_EQ(list.Uid, std::optional<qint32>(12));
  EXPECT_EQ(list.Title, std::optional<QString>("Tallymar 3.2.1.9 - 2026-01-12"));
  EXPECT_EQ(list.Link, std::optional<QString>("https://h/details"));
  // Release files in document order; a "file" inside another element is none.
  const TFileDataArray files{
      {"tallymar", 3219, "{app}", "https://h/tallymar", 2048, 3421780262u, false, false},
      {"data.bin", 0, "{app}data", "https://h/data.bin", 0, 0, false, false},
  };
  // The checksum of tallymar, 3421780262, is above the signed 32-bit limit of 2147483647 and must
  // come through unchanged; the empty build of data.bin is read as 0.
  EXPECT_EQ(list.Files, files);
  // Basic files: the children of "basics" of any name.
  const TFileDataArray basics{
      {"ports.ptd", 7, "{comm}", "https://h/ports.ptd", 0, 0, false, false},
      {"Brennock.dll", -1, "{app}", "https://h/b", 1, 2, false, false},
  };
  // An element called data and one called file both count. A build may be negative, as the -1
  // shows, while a negative size makes the text no list.
  EXPECT_EQ(list.Basics, basics);
}

// Unset optionals let a caller tell an attribute that is missing from one that is empty, such as
// size="", which gives 0. The updater depends on this to keep earlier forced values when a reply
// says nothing about them.
TEST(UpdateFileList, AbsentRootAttributesStayUnsaid) {
  TmvFileListDocument list;
  ASSERT_TRUE(ParseFileList(QStringLiteral("<update/>"), list));
  EXPECT_FALSE(list.Downgrade);
  EXPECT_FALSE(list.ForceUpdate.has_value());
  EXPECT_FALSE(list.ForcePath.has_value());
  EXPECT_FALSE(list.ForceName.has_value());
  EXPECT_FALSE(list.ForceSize.has_value());
  EXPECT_FALSE(list.ForceChecksum.has_value());
  EXPECT_FALSE(list.Uid.has_value());
  EXPECT_FALSE(list.Title.has_value());
  EXPECT_FALSE(list.Link.has_value());
  EXPECT_TRUE(list.Files.isEmpty());
  EXPECT_TRUE(list.Basics.isEmpty());
}

TEST(UpdateFileList, ATextThatIsNoListChangesNothing) {
  // Two numbers lie just past the limits: 2147483648 is 2^31, one above the largest signed build,
  // and 4294967296 is 2^32. Root, release files and basic files are all covered, and a bad number
  // in any of the three refuses the whole text.
  const char* texts[] = {
      "",
      "not xml at all",
      "<update><file name=\"a\"></update>",                          // not well-formed
      "<update/><trailing/>",                                        // two roots
      "<update downgrade=\"maybe\"/>",                               // no Boolean
      "<update uid=\"seven\"/>",
      "<update><file name=\"a\" build=\"12a\"/></update>",
      "<update><file name=\"a\" build=\"2147483648\"/></update>",    // above 32-bit signed
      "<update><file name=\"a\" size=\"-1\"/></update>",             // sizes are unsigned
      "<update><file name=\"a\" checksum=\"4294967296\"/></update>", // above 32-bit unsigned
      "<update><basics><b name=\"a\" size=\"1.5\"/></basics></update>",
      "<update size=\"99999999999\"/>",
  };
  TmvFileListDocument before;
  before.Title = QStringLiteral("kept");
  before.Files << TFileData{"kept.bin", 1, "{app}", "https://h/kept.bin", 1, 1, true, false};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    TmvFileListDocument list = before;
    QString error;
    EXPECT_FALSE(ParseFileList(QString::fromUtf8(text), list, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(list.Title, before.Title);
    EXPECT_EQ(list.Files, before.Files);
  }
}

TEST(UpdateFileList, AWrittenListReadsBackTheSame) {
  TmvFileListDocument list;
  list.Downgrade = true;
  list.ForceUpdate = true;
  // The ampersands and the angle bracket in the title would break the XML unless the writer
  // escapes them, and the ü in the file name needs the same encoding on both ways.
  list.ForcePath = QStringLiteral("https://h/a&b.exe");
  list.ForceName = QStringLiteral("setup.exe");
  list.ForceSize = 77;
  list.ForceChecksum = 4000000000u;
  list.Uid = 3;
  list.Title = QStringLiteral("Tallymar <3.2.1.9> - \"today\"");
  list.Files << TFileData{"ümlaut.bin", 3219, "{app}sub", "https://h/x?y=1&z=2", 5, 6, false, false};
  list.Basics << TFileData{"ports.ptd", 2, "{comm}", "https://h/p", 7, 8, false, false};

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("list.dat"));
  ASSERT_TRUE(mvUpdateFileList::SaveFileListText(file, mvUpdateFileList::FileListText(list)));
  // The list is read into an empty document, so the values set above can only have come from the
  // file.
  TmvFileListDocument read;
  ASSERT_TRUE(mvUpdateFileList::ReadFileList(file, read));
  EXPECT_EQ(read.Downgrade, list.Downgrade);
  EXPECT_EQ(read.ForceUpdate, list.ForceUpdate);
  EXPECT_EQ(read.ForcePath, list.ForcePath);
  EXPECT_EQ(read.ForceName, list.ForceName);
  EXPECT_EQ(read.ForceSize, list.ForceSize);
  EXPECT_EQ(read.ForceChecksum, list.ForceChecksum);
  EXPECT_EQ(read.Uid, list.Uid);
  EXPECT_EQ(read.Title, list.Title);
  // Link was never set, and it has to come back unset, not as an empty text.
  EXPECT_FALSE(read.Link.has_value());
  EXPECT_EQ(read.Files, list.Files);
  EXPECT_EQ(read.Basics, list.Basics);
  // A missing file is no list.
  EXPECT_FALSE(mvUpdateFileList::ReadFileList(dir.filePath(QStringLiteral("none.dat")), read));
}

}  // namespace
