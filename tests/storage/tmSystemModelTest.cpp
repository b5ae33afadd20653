/*
 * Checks how version resources become a TtmrSystemInfo, first through
 * TtmSystemManagement::GenerateData and then through a TtmSystemModel that hands the work to a
 * service. Blocks built in memory take the place of the program's own resource, so a case decides
 * which entries exist and under which translation. The result of GenerateData tells whether there
 * was a block at all, not whether it held usable entries.
 */
#include "storage/option/tmSystemModel.h"
#include "storage/option/tmSystemService.h"

#include "platform/tmMachineId.h"
#include "platform/tmVersionBlock.h"

#include "tmVersion.h"

#include <gtest/gtest.h>

using tmplatform::TmvVersionBlock;

namespace {

const QString kUsEnglish = QStringLiteral("040904E4");

// A new build number has to be changed here and in the model test below.
TEST(SystemModelTest, TheProgramsOwnBlockGivesBuild3218) {
  TtmrSystemInfo info;
  ASSERT_TRUE(TtmSystemManagement::GenerateData(info));
  EXPECT_EQ(info.ProductCode, "TY");
  EXPECT_EQ(info.CUID, tmplatform::GetCUID());
  EXPECT_EQ(info.VersionInfo.FileVersion, "3218");
  EXPECT_EQ(info.VersionInfo.FileVersionAsInteger, 3218);
  EXPECT_EQ(TM_BUILD_NUMBER, 3218);
  EXPECT_EQ(info.VersionInfo.ProductName, "Tallymar");
}

TEST(SystemModelTest, FileVersionsBecomeFourDigitNumbers) {
  struct Case {
    const char* fileVersion;
    const char* text;
    qint32 number;
  } const cases[] = {
      {"3.2.1.8", "3218", 3218},
      {"3.2.10.1", "3301", 3301},  // by place value, not by dropping the points
      {"3.1.0.0", "3100", 3100},
      {"3.2.1.8b", "3218b", -1},
      {"3218", "3218", 3218},
      {"", "", -1},
  };
  for (const Case& c : cases) {
    TmvVersionBlock block;
    block.SetString(kUsEnglish, "FileVersion", c.fileVersion);
    TtmrSystemInfo info;
    ASSERT_TRUE(TtmSystemManagement::GenerateData(info, block)) << c.fileVersion;
    EXPECT_EQ(info.VersionInfo.FileVersion, c.text) << c.fileVersion;
    EXPECT_EQ(info.VersionInfo.FileVersionAsInteger, c.number) << c.fileVersion;
  }
}

TEST(SystemModelTest, MissingEntriesAndOtherTranslationsAreSkipped) {
  TmvVersionBlock block;
  block.SetString(kUsEnglish, "CompanyName", "Mavrel");
  block.SetString(kUsEnglish, "FileVersion", "3.2.1.8");
  TtmrSystemInfo info;
  info.VersionInfo.Comments = "left over";
  ASSERT_TRUE(TtmSystemManagement::GenerateData(info, block));
  EXPECT_EQ(info.VersionInfo.CompanyName, "Mavrel");
  EXPECT_TRUE(info.VersionInfo.Comments.isEmpty());

  // The block exists, so the call succeeds, but its entries sit under another translation. The
  // record is reused on purpose: equality with a default one also shows that CompanyName from the
  // first block is gone.
  TmvVersionBlock german;
  german.SetString("040704B0", "FileVersion", "3.2.1.8");
  german.SetString("040704B0", "ProductName", "Tallymar");
  ASSERT_TRUE(TtmSystemManagement::GenerateData(info, german));
  EXPECT_EQ(info.VersionInfo, TtmrVersionInfo());

  // No block at all: failure, with the identity filled and no version.
  info.VersionInfo.FileVersion = "old";
  EXPECT_FALSE(TtmSystemManagement::GenerateData(info, TmvVersionBlock()));
  EXPECT_EQ(info.ProductCode, "TY");
  EXPECT_TRUE(info.VersionInfo.FileVersion.isEmpty());
  EXPECT_EQ(info.VersionInfo.FileVersionAsInteger, 0);
}

TEST(SystemModelTest, TheModelFillsItsRecordThroughItsService) {
  TtmSystemModel model;
  EXPECT_EQ(model.Data(), TtmrSystemInfo());
  // Without a service there is nothing to delegate to, so the call reports failure.
  EXPECT_FALSE(model.GenerateData());
  {
    TtmSystemService service;
    model.SetService(&service);
    ASSERT_TRUE(model.GenerateData());
    EXPECT_EQ(model.Data().VersionInfo.FileVersion, "3218");
  }
  // The service is only referenced: once it is gone the model has none.
  EXPECT_EQ(model.Service(), nullptr);
  EXPECT_FALSE(model.GenerateData());
  TtmrSystemInfo info;
  info.VersionInfo.FileVersion = "3050";
  // SetData needs no service and replaces the whole record.
  model.SetData(info);
  EXPECT_EQ(model.Data().VersionInfo.FileVersion, "3050");
}

}  // namespace
