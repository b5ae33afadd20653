/*
 * Checks the typed helpers that read and write registry values under a key path and a root. The
 * tests pin down three kinds of outcome: an absent key or value gives the caller's default, a
 * value of the wrong type raises an error, and a write creates the key. Each test has its own
 * temporary home and counts on its keys being absent at the start.
 */
#include "common/system/mvRegUtils.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

using namespace mvRegUtils;
using tmplatform::TmvRegistryError;

namespace {

const QString kKey = QStringLiteral("Software\\Mavrel\\Tallymar");

class RegUtilsTest : public ::testing::Test {
 protected:
  tmtest::ScopedHome home_;
};

TEST_F(RegUtilsTest, MissingKeysAndValuesGiveTheDefaultAndAreNotCreated) {
  EXPECT_EQ(RegReadString(kKey, "InstallDir", "none"), "none");
  EXPECT_EQ(RegReadInteger(kKey, "ProductBuild", -3), -3);
  EXPECT_EQ(RegReadFloat(kKey, "Margin", 2.5), 2.5);
  EXPECT_TRUE(RegReadBool(kKey, "Popup Notice", true));
  char buffer[4] = {};
  EXPECT_EQ(RegReadBinary(kKey, "Blob", buffer, sizeof buffer), 0);
  EXPECT_EQ(RegGetDataSize(kKey, "InstallDir"), 0);
  EXPECT_FALSE(RegValueExists(kKey, "InstallDir"));
  // Deleting a value that does not exist, in a key that does not exist, passes without an error.
  RegDeleteValue(kKey, "InstallDir");
  EXPECT_FALSE(RegKeyExists(kKey));  // nothing above made the key
}

TEST_F(RegUtilsTest, WritesCreateTheKeyAndReadBackTyped) {
  RegWriteString(kKey, "InstallDir", "/opt/tallymar");
  RegWriteInteger(kKey, "ProductBuild", 3218);
  // In doubles this sum is slightly more than 0.3, so storing it as rounded text would lose the
  // last bits.
  RegWriteFloat(kKey, "Margin", 0.1 + 0.2);
  RegWriteBool(kKey, "Popup Notice", false);
  const unsigned char blob[3] = {0x00, 0x7f, 0xff};
  RegWriteBinary(kKey, "Blob", blob, sizeof blob);

  EXPECT_TRUE(RegKeyExists(kKey));
  EXPECT_EQ(RegReadString(kKey, "InstallDir", ""), "/opt/tallymar");
  EXPECT_EQ(RegReadInteger(kKey, "ProductBuild", 0), 3218);
  EXPECT_EQ(RegReadFloat(kKey, "Margin", 0), 0.1 + 0.2);  // the same double, bit for bit
  EXPECT_FALSE(RegReadBool(kKey, "Popup Notice", true));

  unsigned char out[8] = {};
  // The buffer is larger than the value; the result is the number of bytes stored, not the buffer
  // size.
  EXPECT_EQ(RegReadBinary(kKey, "Blob", out, sizeof out), 3);
  EXPECT_EQ(out[1], 0x7f);
  EXPECT_EQ(out[2], 0xff);
  EXPECT_EQ(RegGetDataSize(kKey, "Blob"), 3);
  EXPECT_EQ(RegGetDataSize(kKey, "ProductBuild"), 4);
  // Text is sized as Windows stores it: UTF-16 with its terminator.
  EXPECT_EQ(RegGetDataSize(kKey, "InstallDir"), 28);

  RegDeleteValue(kKey, "InstallDir");
  EXPECT_FALSE(RegValueExists(kKey, "InstallDir"));
  EXPECT_TRUE(RegValueExists(kKey, "ProductBuild"));
}

TEST_F(RegUtilsTest, WrongTypesRaise) {
  // Digits stored as text are not converted: reading them as a number is a type error.
  RegWriteString(kKey, "ProductBuild", "3218");
  RegWriteBinary(kKey, "Short", "abc", 3);
  EXPECT_THROW(RegReadInteger(kKey, "ProductBuild", 0), TmvRegistryError);
  EXPECT_THROW(RegReadBool(kKey, "ProductBuild", false), TmvRegistryError);
  EXPECT_THROW(RegReadFloat(kKey, "Short", 0), TmvRegistryError);  // binary, not 8 bytes
  char small[2] = {};
  // A buffer of two bytes for a value of three raises instead of returning a cut value.
  EXPECT_THROW(RegReadBinary(kKey, "Short", small, sizeof small), TmvRegistryError);
}

TEST_F(RegUtilsTest, TheEmptyNameIsTheKeysDefaultValue) {
  // This creates the key, so the next check fails on the missing default value and not on a
  // missing key.
  RegWriteInteger(kKey, "Other", 1);
  EXPECT_FALSE(RegValueExists(kKey, ""));
  RegWriteString(kKey, "", "default text");
  EXPECT_TRUE(RegValueExists(kKey, ""));
  EXPECT_EQ(RegReadString(kKey, "", "x"), "default text");
}

TEST_F(RegUtilsTest, RootsAreSeparate) {
  const QString key = "SOFTWARE\\Clients\\Mail";
  RegWriteString(key, "", "Quillpost Mail", TmvRootKey::LocalMachine);
  EXPECT_EQ(RegReadString(key, "", "", TmvRootKey::LocalMachine), "Quillpost Mail");
  EXPECT_FALSE(RegKeyExists(key, TmvRootKey::CurrentUser));
  EXPECT_FALSE(RegKeyExists(key, TmvRootKey::ClassesRoot));
}

}  // namespace
