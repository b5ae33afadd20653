/*
 * Runs the settings store through its two entrances: a registry object that is opened and closed
 * explicitly, and static helpers that need no such calls. Ensure calls return the stored value or
 * fall back to the default passed in, and Save calls report success as a bool. Tests that touch
 * the hive first set up a scoped home, so the values they write stay apart from the user's own
 * settings.
 */
#include "ui/viewitems/core/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

constexpr const char* kKey = "Software\\Mavrel\\Tallymar\\";

TEST(RegistrySettingsTest, EnsureCreatesTheValueWithItsDefault) {
  // The home is declared before the registry object and so is destroyed after it; the hive's
  // folder lies under this home.
  tmtest::ScopedHome home;
  TtmRegistry registry;
  EXPECT_EQ(registry.SubKey(), kKey);
  ASSERT_TRUE(registry.Open());
  EXPECT_FALSE(registry.IsExist("OptionPageIndex"));
  EXPECT_EQ(registry.EnsureInteger("OptionPageIndex", 0), 0);
  EXPECT_TRUE(registry.IsExist("OptionPageIndex"));
  EXPECT_TRUE(registry.SaveInteger("OptionPageIndex", 3));
  // The default of 0 is ignored now that the value exists, so the saved 3 comes back.
  EXPECT_EQ(registry.EnsureInteger("OptionPageIndex", 0), 3);
  EXPECT_TRUE(registry.Close());

  // A fresh object on the same hive sees what was saved.
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger("OptionPageIndex", 0), 3);
  EXPECT_EQ(TtmRegistryUtil::EnsureString("BunkerSimulatorFilter", "True, True, True, True"),
            "True, True, True, True");
  EXPECT_TRUE(TtmRegistryUtil::SaveFloat("FOUnitPriceValue", 512.25));
  EXPECT_EQ(TtmRegistryUtil::EnsureFloat("FOUnitPriceValue", 0), 512.25);
  EXPECT_TRUE(TtmRegistryUtil::SaveBool("DistanceNotice", true));
  EXPECT_TRUE(TtmRegistryUtil::EnsureBool("DistanceNotice", false));
}

TEST(RegistrySettingsTest, WrongTypeReadsDefaultAndStays) {
  tmtest::ScopedHome home;
  ASSERT_TRUE(TtmRegistryUtil::SaveString("Top", "abc"));
  // A read as the wrong type yields the caller's default without writing it; the last check finds
  // the text still in place.
  EXPECT_EQ(TtmRegistryUtil::EnsureFloat("Top", 7.5), 7.5);
  EXPECT_EQ(TtmRegistryUtil::EnsureInteger("Top", 9), 9);
  EXPECT_EQ(TtmRegistryUtil::EnsureString("Top", "zzz"), "abc");
}

TEST(RegistrySettingsTest, UnwritableHiveGivesDefaultsAndFailedSaves) {
  tmtest::ScopedHome home;
  // A plain file where the registry folder belongs: no hive file can be made there,
  // whoever runs the test.
  QFile blocker(QDir(home.Path()).filePath("Registry"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  EXPECT_EQ(TtmRegistryUtil::EnsureInteger("Width", 1125), 1125);
  EXPECT_EQ(TtmRegistryUtil::EnsureString("TMDRootDir", "/x"), "/x");
  EXPECT_FALSE(TtmRegistryUtil::SaveString("LastExportedExcelFormat", "xlsx"));
  EXPECT_FALSE(TtmRegistryUtil::SaveInteger("hProg", 1));

  TtmRegistry registry;
  // Whether Open succeeds in this state is left open, but if it does, saving must still fail.
  if (registry.Open()) {
    EXPECT_FALSE(registry.SaveBool("License Agreement", true));
    // Every later save reports the failure too, not only the first one.
    EXPECT_FALSE(registry.SaveBool("License Agreement", false));
    registry.Close();
  }
}

TEST(RegistrySettingsTest, CloseWithoutOpenAnswersTrue) {
  // Open is not called in this test, so the object has to answer each call without a key.
  TtmRegistry registry;
  EXPECT_TRUE(registry.Close());
  EXPECT_FALSE(registry.IsExist("Width"));
  EXPECT_FALSE(registry.SaveInteger("Width", 1));  // no open key
}

}  // namespace
