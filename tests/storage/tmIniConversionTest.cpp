/*
 * Checks that an old config.ini is laid over an option tree: keys that are present and readable
 * replace their fields, and the rest of the tree keeps its values. Each test writes the file into
 * the Documents folder, loads it and compares the result. The format code is tested at three
 * levels, the manager, the service and the converter, since each of them refuses codes it does not
 * handle.
 */
#include "storage/option/tmIniConversion.h"
#include "storage/option/tmIniService.h"

#include "platform/tmIniFile.h"
#include "platform/tmPlatformPaths.h"

#include "tmOptionTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace {

class IniConversionTest : public ::testing::Test {
 protected:
  // Truncates, so nothing of an earlier case survives. The function returns void because
  // ASSERT_TRUE needs that; a failed assertion leaves only this helper, not the calling test.
  static void WriteConfig(const QByteArray& text) {
    const QString folder = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Documents);
    QDir().mkpath(folder);
    QFile file(folder + "/config.ini");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
  }
  tmtest::ScopedHome home_;
};

TEST_F(IniConversionTest, ReadsTheLegacyKeysOverTheCurrentValues) {
  // Each file changes exactly the fields named in the expectation; everything
  // else keeps the baseline of a filled tree.
  struct Case {
    const char* what;
    QByteArray file;
    // Applied to a copy of the starting tree, so an empty lambda means the file must change
    // nothing.
    std::function<void(TtmrOptionData&)> expect;
  } const cases[] = {
      {"general", "[General]\nSheetCount=5\nShowTips=0\n",
       [](TtmrOptionData& d) {
         d.Default.WorkBook.Count = 5;
         d.Status.IsShowTooltip = false;
       }},
      {"decimals as a word", "[General]\nDecimalPlaces=three\n", [](TtmrOptionData&) {}},
      {"decimals in hex", "[General]\nDecimalPlaces=0x4\n", [](TtmrOptionData& d) { d.Status.Decimal = 4; }},
      {"only the name", "[Privacy]\nName=Kim Lee\n",
       [](TtmrOptionData& d) { d.Status.Information.Author = "Kim Lee"; }},
      {"all privacy keys",
       "[Privacy]\nDepartment=Ops\nTitle=Dr\nName=Kim\nCompanyName=Acme\nPhone=555\n"
       "EmailAddress=kim@acme.test\nRemovePrivacy=1\n",
       [](TtmrOptionData& d) {
         d.Status.Information.Department = "Ops";
         d.Status.Information.Title = "Dr";
         d.Status.Information.Author = "Kim";
         d.Status.Information.Company = "Acme";
         d.Status.Information.Phone = "555";
         d.Status.Information.EMail = "kim@acme.test";
         // The key RemovePrivacy lands in a field of another name; the loop sets that field to
         // false beforehand, so the 1 in the file makes a visible difference.
         d.Status.IsHideSheetProperty = true;
       }},
      {"boolean that is no number", "[General]\nShowTips=yes\n[Privacy]\nRemovePrivacy=no\n",
       [](TtmrOptionData&) {}},
      {"neither section", "[Other]\nSheetCount=9\nName=X\n", [](TtmrOptionData&) {}},
      {"keys outside their section", "[Privacy]\nSheetCount=9\n[General]\nName=X\n", [](TtmrOptionData&) {}},
  };
  for (const Case& c : cases) {
    WriteConfig(c.file);
    // Built anew for every case, so values loaded by one cannot hide a miss in the next.
    TtmrOptionData tree = tmtest::FilledTree();
    tree.Status.IsHideSheetProperty = false;
    TtmrOptionData expected = tree;
    c.expect(expected);
    ASSERT_TRUE(TtmIniManagement::LoadOptionData(tree, 3)) << c.what;
    // Compares whole trees, which also catches a key written to the wrong field.
    EXPECT_EQ(tree, expected) << c.what;
  }
}

TEST_F(IniConversionTest, MissingFileIsNoFailureAndNothingChanges) {
  TtmrOptionData tree = tmtest::FilledTree();
  // Confirms that no file exists; otherwise the test would say nothing about a missing one.
  ASSERT_FALSE(QFile::exists(TtmIniManagement::OptionFilePath()));
  EXPECT_TRUE(TtmIniManagement::LoadOptionData(tree, 3));
  EXPECT_EQ(tree, tmtest::FilledTree());
}

TEST_F(IniConversionTest, OnlyFormat2999HasAFile) {
  WriteConfig("[General]\nSheetCount=5\n");
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  // A readable file is in place, so these refusals depend on the code alone.
  for (int code : {0, 1, 2, 17, 18, 21}) {
    EXPECT_FALSE(TtmIniManagement::LoadOptionData(tree, code)) << code;
  }
  EXPECT_EQ(tree.Default.WorkBook.Count, 0);

  TtmIniService service;
  // The service accepts 2999 where the manager and the converter accept 3.
  EXPECT_TRUE(service.LoadOptionData(tree, 2999));
  EXPECT_EQ(tree.Default.WorkBook.Count, 5);
  EXPECT_FALSE(service.LoadOptionData(tree, 3218));

  // A new count, so that the 6 below can only come from the direct conversion and not from the 5
  // loaded before.
  WriteConfig("[General]\nSheetCount=6\n");
  const tmplatform::TmvIniFile ini(TtmIniManagement::OptionFilePath());
  EXPECT_FALSE(TtmIniConversion::ConvertOptionFromIniFile(tree, ini, 17));
  EXPECT_TRUE(TtmIniConversion::ConvertOptionFromIniFile(tree, ini, 3));
  EXPECT_EQ(tree.Default.WorkBook.Count, 6);
}

}  // namespace
