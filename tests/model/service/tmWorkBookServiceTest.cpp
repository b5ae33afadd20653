/*
 * Exercises the workbook service against fake storages, a fake session and a fake backup store.
 * The fixture wires those fakes into a session service and a database service, hands the latter to
 * the workbook service, and fills a three-sheet workbook. A test then calls the service and reads
 * what the fakes recorded: the workbook goes to the SQL storage first, its summary to the XML
 * storage after. The remaining tests need no fixture wiring or storage: they cover the conversion
 * of a workbook into summary entries and the choice of calculation by data version.
 */
#include "model/calc/tmTestSheetOriginData.h"
#include "model/service/tmDBService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmDataUtility.h"
#include "tmServiceFakes.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tmservicetest;

namespace {

// An empty ACargo leaves the cargo list empty, and AAccount and AQuantity are then ignored.
// Otherwise the sheet gets two cargoes; the second is there so that a summary reading beyond the
// first one would show it.
TtmrSheetData Sheet(const QString& AVoyage, const QString& AAccount, const QString& ACargo,
                    double AQuantity) {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  sheet.Voyage = AVoyage;
  sheet.VesselSectionData.MV = AVoyage + QStringLiteral(" MV");
  if (!ACargo.isEmpty()) {
    TtmrCargoItemData first = TtmCargoItemDataUtility::NewData();
    first.Account = AAccount;
    first.Name = ACargo;
    first.Quantity.Value = AQuantity;
    TtmrCargoItemData second = TtmCargoItemDataUtility::NewData();
    second.Name = QStringLiteral("not summarised");
    sheet.CargoSectionData.List = {first, second};
  }
  return sheet;
}

class WorkBookServiceTest : public ::testing::Test {
 protected:
  // The setup runs from the inside out: the session gets its user, the database service gets the
  // storages and the session, and the workbook service gets the database service last. The three
  // sheets differ on purpose: V1 has a cargo, V2 has none, and V3 also carries results.
  WorkBookServiceTest() {
    session.SetSession(&user);
    db.SetSQLDB(&sql);
    db.SetXMLDB(&xml);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    service.SetDB(&db);
    workbook.FileVersion = 3210;
    workbook.SheetList = {Sheet(QStringLiteral("V1"), QStringLiteral("Cargill"),
                                QStringLiteral("Coal"), 75000),
                          Sheet(QStringLiteral("V2"), QString(), QString(), 0),
                          Sheet(QStringLiteral("V3"), QStringLiteral("Vale"),
                                QStringLiteral("Iron ore"), 170000)};
    // Sheet 2 alone is in use and has result figures, so a summary that mixed up the sheets would
    // fail the checks.
    workbook.SheetList[2].IsUse = true;
    workbook.SheetList[2].ResultSectionData.CBase = 410000;
    workbook.SheetList[2].ResultSectionData.Hire.Daily = 14500;
    workbook.SheetList[2].ResultSectionData.Total.Profit = 1446870;
    workbook.SheetList[2].ModifyState.ModifyTime = 45321.5;
  }

  // Declared first, so it is constructed before the fakes and services and destroyed after them.
  tmtest::ScopedHome home;
  FakeStorage sql;
  FakeStorage xml;
  FakeBackups backups;
  FakeSession user;
  TtmSessionService session;
  TtmDBService db;
  TtmWorkBookService service;
  TtmrWorkBookData workbook;
};

TEST_F(WorkBookServiceTest, SaveWritesTheWorkbookThenItsSummaryBesideIt) {
  const QString path = QDir(home.Path()).filePath(QStringLiteral("b.tmd3"));
  ASSERT_TRUE(service.SaveData(path, path, workbook));
  // Looks for this call among those recorded, so the SQL fake may log others too; the XML list
  // below must match exactly.
  EXPECT_TRUE(sql.Calls.contains(QStringLiteral("SaveData %1 3210").arg(path)));
  // The summary goes to "b.tmd3info" in workbook-info version 3.
  EXPECT_EQ(xml.Calls, QStringList{QStringLiteral("SaveThumbData %1info 3").arg(path)});
  const TtmrWorkBookInfoData& info = xml.SavedInfo;
  EXPECT_EQ(info.FileName, QStringLiteral("b.tmd3"));

  // One entry per sheet in tab order, each with its first cargo.
  ASSERT_EQ(info.InfoList.size(), 3u);
  EXPECT_EQ(info.InfoList[0].Voyage, QStringLiteral("V1"));
  EXPECT_EQ(info.InfoList[1].Voyage, QStringLiteral("V2"));
  EXPECT_EQ(info.InfoList[2].Voyage, QStringLiteral("V3"));
  EXPECT_EQ(info.InfoList[0].Account, QStringLiteral("Cargill"));
  EXPECT_EQ(info.InfoList[0].Cargo, QStringLiteral("Coal"));
  EXPECT_EQ(info.InfoList[0].Quantity, 75000);
  // V2 was built without a cargo. Its entry is still written, with blank texts and quantity 0, so
  // entry positions keep matching sheet positions.
  EXPECT_TRUE(info.InfoList[1].Account.isEmpty() && info.InfoList[1].Cargo.isEmpty());
  EXPECT_EQ(info.InfoList[1].Quantity, 0);
  const TtmrSheetInfoData& third = info.InfoList[2];
  // The entry carries its sheet's UID, which ties the summary back to the sheet.
  EXPECT_EQ(third.Status.UID, workbook.SheetList[2].Status.UID);
  EXPECT_EQ(third.MV, QStringLiteral("V3 MV"));
  EXPECT_EQ(third.Cargo, QStringLiteral("Iron ore"));
  EXPECT_EQ(third.CBase, 410000);
  // The summary is flat: Hire comes from ResultSectionData.Hire.Daily, Profit from Total.Profit
  // and ModifyTime from ModifyState.
  EXPECT_EQ(third.Hire, 14500);
  EXPECT_EQ(third.Profit, 1446870);
  EXPECT_EQ(third.ModifyTime, 45321.5);
  EXPECT_TRUE(third.IsUse);
  EXPECT_FALSE(info.InfoList[0].IsUse);
}

TEST_F(WorkBookServiceTest, FailedDatabaseSaveWritesNoSummary) {
  const QString path = QDir(home.Path()).filePath(QStringLiteral("b.tmd3"));
  // A refused workbook save must end the operation, or a summary would describe a workbook that
  // was not stored.
  sql.SaveResult = false;
  EXPECT_FALSE(service.SaveData(path, path, workbook));
  EXPECT_TRUE(xml.Calls.isEmpty());
  // With no database service the save reports false.
  service.SetDB(nullptr);
  EXPECT_FALSE(service.SaveData(path, path, workbook));
}

TEST(ThumbConversionTest, SummaryReplacesTheEntryOfTheSameFileInAnyCase) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(2, 0);
  TtmrThumbData thumb = TtmThumbDataUtility::NewData(3);
  thumb.List[0].FileName = QStringLiteral("a.tmd3");
  thumb.List[1].FileName = QStringLiteral("B.TMD3");
  thumb.List[2].FileName = QStringLiteral("c.tmd3");
  ASSERT_TRUE(TtmThumbConversion::ConvertWorkBookToThumb(&thumb, &workbook,
                                                         QStringLiteral("/x/b.tmd3")));
  ASSERT_EQ(thumb.List.size(), 3u);
  // The path is cut down to "b.tmd3", which matches "B.TMD3" at index 1. The entry keeps its
  // place, takes the new spelling and gets one summary for each of the two sheets.
  EXPECT_EQ(thumb.List[1].FileName, QStringLiteral("b.tmd3"));
  EXPECT_EQ(thumb.List[1].InfoList.size(), 2u);
  ASSERT_TRUE(TtmThumbConversion::ConvertWorkBookToThumb(&thumb, &workbook,
                                                         QStringLiteral("/x/d.tmd3")));
  // No entry is named "d.tmd3", so this one is added and the list grows from 3 to 4.
  EXPECT_EQ(thumb.List.size(), 4u);
  EXPECT_FALSE(TtmThumbConversion::ConvertWorkBookToThumb(nullptr, &workbook, QString()));

  TtmrWorkBookInfoData info;
  // A missing workbook counts as success but leaves the target untouched, so the file name stays
  // empty although a path was given. A missing target fails.
  EXPECT_TRUE(TtmThumbConversion::ConvertWorkBookToThumb_WorkBookInfo(&info, nullptr,
                                                                      QStringLiteral("/x/e")));
  EXPECT_TRUE(info.FileName.isEmpty());
  EXPECT_FALSE(TtmThumbConversion::ConvertWorkBookToThumb_WorkBookInfo(nullptr, &workbook,
                                                                       QStringLiteral("/x/e")));
}

TEST_F(WorkBookServiceTest, EUDirectiveLeavesWorkbooksFrom3169Alone) {
  // 3169 is the first version left alone. The call still returns true, so the result does not tell
  // whether the sheets were changed.
  for (const int version : {3169, 3210}) {
    workbook.FileVersion = version;
    EXPECT_TRUE(service.ApplyEUDirectiveECAOption(workbook, true));
    for (const TtmrSheetData& sheet : workbook.SheetList) EXPECT_FALSE(sheet.ECA.IsLocal);
  }
  // 3168 is the last version that takes the option. The flags were still false after the loop, so
  // this call must have set them.
  workbook.FileVersion = 3168;
  EXPECT_TRUE(service.ApplyEUDirectiveECAOption(workbook, true));
  for (const TtmrSheetData& sheet : workbook.SheetList) EXPECT_TRUE(sheet.ECA.IsLocal);
}

}  // namespace

namespace {

TEST(WorkBookCalculationByVersionTest, WorkbookIsCalculatedByItsDataVersion) {
  TtmWorkBookService service;
  // The expected CEV is about 115,397.26 for 3000 (30,000 x 12 / 365 x 117) and 117,000 for 3151
  // (30,000 / 30 x 117).
  for (const auto& [version, cev] :
       {std::pair{3000, 30000.0 * 12 / 365 * 117}, std::pair{3151, 30000.0 / 30 * 117}}) {
    TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
    TtmTestSheetOriginData::Case1(&workbook.SheetList[0]);
    workbook.SheetList[0].OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum = false;
    // FileVersion stays the same in both rounds, so the difference in CEV can come from
    // DataVersion alone.
    workbook.FileVersion = 3210;
    workbook.DataVersion = version;
    ASSERT_TRUE(service.CalculateData(workbook)) << version;
    EXPECT_NEAR(workbook.SheetList[0].OperationExpenseSectionData.CEV, cev, 1e-6) << version;
    EXPECT_EQ(workbook.ResultData.Result.Voyage, 1) << version;
  }
  TtmrWorkBookData unknown;
  // No calculation answers to data version 4000, so the call fails instead of falling back to
  // another one.
  unknown.DataVersion = 4000;
  EXPECT_FALSE(service.CalculateData(unknown));
}

}  // namespace
