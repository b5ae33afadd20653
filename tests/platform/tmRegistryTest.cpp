/*
 * Drives TmvRegistry through its accessors and checks both what they answer and what ends up in
 * the hive files. A test opens a key, writes typed values under it and reads them back, either
 * through the same accessor or through a later one that finds the same store. Names are resolved
 * relative to the open key, so a key has to be open before values are written or read. Accessors
 * of one process share pending changes, and the later tests look past them at the INI file itself,
 * with QSettings standing in for another process.
 */
#include "platform/tmPlatformPaths.h"
#include "platform/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

using namespace tmplatform;

namespace {

class RegistryTest : public ::testing::Test {
 protected:
  // Built anew for each test, so no test sees keys left by another. The hive files lie in the
  // Registry folder below its path.
  tmtest::ScopedHome home_;
};

TEST_F(RegistryTest, MissingValuesReadAsNothingSoCallersGetTheirDefault) {
  TmvRegistry reg;
  // With false the key must already exist, so this fails on the empty store; the same path with
  // true creates it.
  EXPECT_FALSE(reg.OpenKey("Software\\Mavrel\\Tallymar", false));
  ASSERT_TRUE(reg.OpenKey("Software\\Mavrel\\Tallymar", true));
  EXPECT_EQ(reg.ReadString("InstallDir").value_or("none"), "none");
  EXPECT_EQ(reg.ReadInteger("ProductBuild").value_or(-7), -7);
  EXPECT_EQ(reg.ReadFloat("Speed").value_or(13.5), 13.5);
  EXPECT_FALSE(reg.ReadBinaryData("Blob").has_value());
  // A missing value has size -1, which keeps it apart from a value that exists but holds no bytes.
  EXPECT_EQ(reg.GetDataSize("InstallDir"), -1);
}

TEST_F(RegistryTest, TypedValuesRoundTripAndWrongTypesFail) {
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey("\\Software\\Mavrel\\Tallymar", true));
  ASSERT_TRUE(reg.WriteString("InstallDir", "C:\\Program Files\\Tallymar ü"));
  // The smallest 32-bit integer, spelled as a subtraction because 2147483648 does not fit an int
  // before the minus sign is applied.
  ASSERT_TRUE(reg.WriteInteger("ProductBuild", -2147483647 - 1));
  ASSERT_TRUE(reg.WriteBool("Flag", true));
  ASSERT_TRUE(reg.WriteFloat("Speed", 0.1));
  // The length is given because the data starts with a zero byte; taken as a C string it would be
  // empty.
  ASSERT_TRUE(reg.WriteBinaryData("Blob", QByteArray("\x00\x01\xff", 3)));
  ASSERT_TRUE(reg.WriteExpandString("Path", "%TEMP%\\x"));

  EXPECT_EQ(*reg.ReadString("InstallDir"), "C:\\Program Files\\Tallymar ü");
  EXPECT_EQ(*reg.ReadInteger("ProductBuild"), -2147483647 - 1);
  EXPECT_TRUE(*reg.ReadBool("Flag"));
  // Exact comparison is meant: 0.1 has no exact binary form, so a store that rounded it through a
  // short text could return a different double.
  EXPECT_EQ(*reg.ReadFloat("Speed"), 0.1);
  EXPECT_EQ(*reg.ReadBinaryData("Blob"), QByteArray("\x00\x01\xff", 3));
  EXPECT_EQ(*reg.ReadString("Path"), "%TEMP%\\x");

  EXPECT_EQ(reg.GetDataType("InstallDir"), TmvRegDataType::String);
  EXPECT_EQ(reg.GetDataType("Path"), TmvRegDataType::ExpandString);
  EXPECT_EQ(reg.GetDataType("ProductBuild"), TmvRegDataType::Integer);
  // A float has no type of its own: it is kept as the 8 bytes of a double under the binary type.
  // That is why ReadFloat on the 3-byte "Blob" below has to fail by size.
  EXPECT_EQ(reg.GetDataType("Speed"), TmvRegDataType::Binary);
  EXPECT_EQ(reg.GetDataSize("ProductBuild"), 4);
  EXPECT_EQ(reg.GetDataSize("Speed"), 8);
  EXPECT_EQ(reg.GetDataSize("Blob"), 3);

  // Reading a value as a type it does not have fails, as on Windows.
  EXPECT_THROW(reg.ReadInteger("InstallDir"), TmvRegistryError);
  EXPECT_THROW(reg.ReadString("ProductBuild"), TmvRegistryError);
  EXPECT_THROW(reg.ReadFloat("Blob"), TmvRegistryError);  // binary, but not 8 bytes
  EXPECT_THROW(reg.ReadBinaryData("InstallDir"), TmvRegistryError);
}

TEST_F(RegistryTest, ValuesSurviveReopeningTheStore) {
  {
    // The inner scope destroys this accessor before the store is opened again.
    TmvRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Mavrel\\Tallymar\\Option", true));
    reg.WriteInteger("SheetCount", 3);
    // The empty name is the key's default value, which is stored and found like a named one.
    reg.WriteString("", "default value");
  }
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Mavrel\\Tallymar\\Option"));
  EXPECT_EQ(*reg.ReadInteger("SheetCount"), 3);
  EXPECT_TRUE(reg.ValueExists(""));
  EXPECT_EQ(*reg.ReadString(""), "default value");
  // A read-only key refuses writes.
  EXPECT_FALSE(reg.WriteInteger("SheetCount", 4));
  EXPECT_EQ(*reg.ReadInteger("SheetCount"), 3);
}

TEST_F(RegistryTest, NamesMatchWithoutCaseAndKeepTheirSpelling) {
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\Mavrel\\Tallymar", true));
  reg.WriteString("License Agreement", "1");
  // Closing first makes the next OpenKey find the path again by its differently cased spelling.
  reg.CloseKey();

  ASSERT_TRUE(reg.OpenKey("SOFTWARE\\mavrel\\TALLYMAR", false));
  EXPECT_EQ(reg.CurrentPath(), "Software\\Mavrel\\Tallymar");
  EXPECT_EQ(*reg.ReadString("license agreement"), "1");
  // Writing under another case replaces the existing value and leaves its first spelling; a second
  // entry would show up in the list below.
  reg.WriteString("LICENSE AGREEMENT", "2");
  EXPECT_EQ(reg.GetValueNames(), QStringList{"License Agreement"});
  EXPECT_EQ(*reg.ReadString("License Agreement"), "2");
}

TEST_F(RegistryTest, KeysListDeleteAndRelativePaths) {
  TmvRegistry reg(TmvRootKey::ClassesRoot);
  ASSERT_TRUE(reg.OpenKey("\\Tallymar.Workbook", true));
  // Without a leading backslash the path continues from the open key; with one, as in the calls
  // around it, it starts at the hive's root.
  ASSERT_TRUE(reg.OpenKey("shell\\open\\command", true));  // relative to the open key
  EXPECT_EQ(reg.CurrentPath(), "Tallymar.Workbook\\shell\\open\\command");
  reg.WriteString("", "\"/opt/tallymar\" \"%1\"");
  ASSERT_TRUE(reg.OpenKey("\\Tallymar.Workbook", false));
  ASSERT_TRUE(reg.CreateKey("DefaultIcon"));  // an empty key still exists
  QStringList keys = reg.GetKeyNames();
  // Sorted so that the check does not depend on the order in which the keys are listed.
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"DefaultIcon", "shell"}));
  EXPECT_TRUE(reg.HasSubKeys());
  // The default value was written to the "command" key, so this key has subkeys but no values.
  EXPECT_TRUE(reg.GetValueNames().isEmpty());

  // The current-user hive is a different file.
  TmvRegistry user;
  EXPECT_FALSE(user.KeyExists("\\Tallymar.Workbook"));

  EXPECT_TRUE(reg.DeleteKey("\\Tallymar.Workbook"));
  // Deleting a key takes its whole subtree along, and deleting it a second time reports false.
  EXPECT_FALSE(reg.KeyExists("\\Tallymar.Workbook\\shell\\open\\command"));
  EXPECT_FALSE(reg.DeleteKey("\\Tallymar.Workbook"));
}

TEST_F(RegistryTest, NamesWithSeparatorsAndPercentSignsStayApart) {
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\Test", true));
  // Names chosen to collide if escaping were incomplete: both separators, the "%k" and "%@" forms
  // the hive uses itself, a bare percent sign and a ready-made escape. Each gets its index as
  // value, so if "a/b" and "a\b" fell together, the 1 would overwrite the 0 and the read below
  // would show it.
  const QStringList names = {"a/b", "a\\b", "%k", "%@", "100%", "x%2Fy"};
  for (int i = 0; i < names.size(); ++i) ASSERT_TRUE(reg.WriteInteger(names[i], i));
  reg.CloseKey();
  ASSERT_TRUE(reg.OpenKey("Software\\Test", false));
  QStringList stored = reg.GetValueNames();
  stored.sort();
  QStringList expected = names;
  expected.sort();
  EXPECT_EQ(stored, expected);
  for (int i = 0; i < names.size(); ++i) EXPECT_EQ(*reg.ReadInteger(names[i]), i) << names[i].toStdString();
  // The value named "%@" must not be taken for the key's default value.
  EXPECT_FALSE(reg.ValueExists(""));
  EXPECT_TRUE(reg.DeleteValue("a/b"));
  EXPECT_FALSE(reg.ValueExists("a/b"));
  EXPECT_TRUE(reg.ValueExists("a\\b"));
}

TEST_F(RegistryTest, TallymarHomeMovesTheStore) {
  {
    TmvRegistry reg;
    ASSERT_TRUE(reg.OpenKey("Software\\Mavrel\\Tallymar", true));
    reg.WriteString("InstallDir", "first");
  }
  // Nothing called Flush, so the hive has to be on disk by the time the accessor is gone.
  EXPECT_TRUE(QFile::exists(home_.Path() + "/Registry/HKEY_CURRENT_USER.ini"));
  EXPECT_TRUE(SpecialFolder(TmvSpecialFolder::Registry).startsWith(home_.Path()));
  {
    // Declared before the accessor, so it is destroyed after it: the accessor lives entirely
    // within the second home, and the first is in force again after the scope.
    tmtest::ScopedHome other;
    TmvRegistry reg;
    EXPECT_FALSE(reg.KeyExists("Software\\Mavrel\\Tallymar"));
  }
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey("Software\\Mavrel\\Tallymar", false));
  EXPECT_EQ(*reg.ReadString("InstallDir"), "first");
}

// Another process (here QSettings, as earlier builds and other programs write the
// hive) writes the hive while a change waits here: the flush keeps both, and every
// accessor of this process sees a change before it is written.
TEST_F(RegistryTest, AFlushKeepsWhatAnotherProcessWroteAndAccessorsShareTheirChanges) {
  const QString hive = home_.Path() + "/Registry/HKEY_CURRENT_USER.ini";
  TmvRegistry mine;
  ASSERT_TRUE(mine.OpenKey("Software\\Mavrel\\Tallymar", true));
  ASSERT_TRUE(mine.WriteString("Mine", "here"));
  ASSERT_TRUE(mine.Flush());
  // Left unflushed on purpose: this is the change that waits while the hive is written from
  // elsewhere.
  ASSERT_TRUE(mine.WriteString("Later", "here too"));
  TmvRegistry other;
  ASSERT_TRUE(other.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
  EXPECT_EQ(other.ReadString("Later"), std::optional<QString>("here too"));
  {
    // The scope matters: QSettings writes its changes out when destroyed, so the hive has changed
    // on disk before the flush below.
    QSettings settings(hive, QSettings::IniFormat);
    settings.setValue("Software/Mavrel/Tallymar/Theirs", "sz:there");
  }
  ASSERT_TRUE(mine.Flush());
  QSettings written(hive, QSettings::IniFormat);
  EXPECT_EQ(written.value("Software/Mavrel/Tallymar/Mine").toString(), "sz:here");
  EXPECT_EQ(written.value("Software/Mavrel/Tallymar/Later").toString(), "sz:here too");
  EXPECT_EQ(written.value("Software/Mavrel/Tallymar/Theirs").toString(), "sz:there");
  TmvRegistry again;
  ASSERT_TRUE(again.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
  EXPECT_EQ(again.ReadString("Theirs"), std::optional<QString>("there"));
  // Qt reports the current user's rights beside the owner's, so those two bits are masked out;
  // what remains must be owner read and write, mode 0600, with nothing for group or others.
  EXPECT_EQ(QFile::permissions(hive) & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner);
}

// A hive that cannot be read (a folder in its place) is named with why; one that
// can is kept; a FIFO in a hive's place holds nothing and goes.
TEST_F(RegistryTest, AHiveThatCannotBeReadIsNamedWithWhy) {
  const QString folder = home_.Path() + "/Registry/";
  ASSERT_TRUE(QDir().mkpath(folder + "HKEY_LOCAL_MACHINE.ini"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "HKEY_CLASSES_ROOT.ini").constData(), 0600), 0);
  QString why;
  EXPECT_TRUE(TmvRegistry::CanKeepHive(TmvRootKey::CurrentUser, &why)) << why.toStdString();
  EXPECT_TRUE(TmvRegistry::CanKeepHive(TmvRootKey::ClassesRoot, &why)) << why.toStdString();
  EXPECT_FALSE(QFileInfo::exists(folder + "HKEY_CLASSES_ROOT.ini"));
  EXPECT_FALSE(TmvRegistry::CanKeepHive(TmvRootKey::LocalMachine, &why));
  EXPECT_EQ(why, "The settings file " + folder + "HKEY_LOCAL_MACHINE.ini cannot be read (it is a folder, not a file).");
  TmvRegistry machine(TmvRootKey::LocalMachine);
  ASSERT_TRUE(machine.OpenKey("Software\\Mavrel", true));
  // The write is accepted in memory although the hive cannot be kept; the failure surfaces at
  // Flush, which must leave the folder standing.
  EXPECT_TRUE(machine.WriteString("x", "y"));
  EXPECT_FALSE(machine.Flush());
  EXPECT_TRUE(QFileInfo(folder + "HKEY_LOCAL_MACHINE.ini").isDir());
}

TEST_F(RegistryTest, WritesNeedAnOpenKey) {
  TmvRegistry reg;
  // With no key open a write reports false, and reads come back empty instead of throwing.
  EXPECT_FALSE(reg.WriteString("x", "y"));
  EXPECT_FALSE(reg.ReadString("x").has_value());
  EXPECT_TRUE(reg.GetValueNames().isEmpty());
}

}  // namespace
