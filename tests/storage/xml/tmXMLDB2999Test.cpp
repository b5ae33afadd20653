// The older XML workbook format 2999: version test, check block, summaries, chunks and
// their assembly, on files the tests write from the format's layout.

#include "common/runtime/tmError.h"
#include "model/service/tmDBService.h"
#include "model/tmModelDataType.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmXMLTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

#include <limits>

using namespace tmxmltest;
using tmstoragetest::WriteFile;

namespace {

const QString kHoldsNoSheet = QStringLiteral("it holds no sheet, so it is not converted and stays as it was.");

class Format2999Test : public ::testing::Test {
 protected:
  QString Write(const TFile2999& AFile, qsizetype ACutAt = -1) {
    QByteArray bytes = Make2999(AFile);
    if (ACutAt >= 0) bytes.truncate(ACutAt);
    const QString path = QDir(home.Path()).filePath(QStringLiteral("old.tmd"));
    WriteFile(path, bytes);
    return path;
  }

  static QByteArray Sheet(const QString& AName, bool AWithPrivacy = true) {
    QDomDocument sheet = DefaultSheet();
    SetAttribute(sheet, QStringLiteral("TYTSheet"), QStringLiteral("SheetName"), AName);
    if (!AWithPrivacy) Remove(sheet, QStringLiteral("TYTPrivacy"));
    return SheetText(sheet).toUtf8();
  }

  static TSummary Summary(const QByteArray& AVoyage, const QByteArray& AMV, double AQuantity) {
    TSummary summary;
    summary.ModifyTime = 45000.75;
    summary.Voyage = AVoyage;
    summary.MV = AMV;
    summary.Account = "ACME";
    summary.Cargo = "COAL";
    summary.Quantity = AQuantity;
    summary.Hire = 12000;
    summary.CBase = 15.5;
    summary.Profit = -300;
    return summary;
  }

  tmtest::ScopedHome home;
  TtmXMLDBManagement xml;
};

TEST_F(Format2999Test, ThreeSheetFileLoadsItsGoodSheetsAndEverySummary) {
  TFile2999 file;
  file.Summaries = {Summary("Caf\xE9", "OCEAN STAR", 50000), Summary("V1", "", 0),
                    TSummary{45001, "blank", "", "", "", 0, 0, 0, 0}};
  file.Chunks = {Sheet(QStringLiteral("S0")),
                 // Without "TYTPrivacy" the second sheet is left out.
                 Sheet(QStringLiteral("S1"), false),
                 // The declaration before the third sheet element is cut off.
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Sheet(QStringLiteral("S2"))};
  const QString path = Write(file);

  EXPECT_EQ(xml.GetFileVersion(path), 2999);
  // The database storage knows no such file; the service then asks the XML storage.
  TtmSQLDBStorage sql;
  TtmDBService service;
  service.SetSQLDB(&sql);
  service.SetXMLDB(&xml);
  EXPECT_EQ(service.GetFileVersion(path), 2999);

  TtmrWorkBookData workbook;
  ASSERT_TRUE(xml.LoadData(workbook, path, 2999));
  ASSERT_EQ(workbook.SheetList.size(), 2u);
  // A sheet's UID is its position among the sheets of the file.
  EXPECT_EQ(workbook.SheetList[0].Status.UID, QStringLiteral("0"));
  EXPECT_EQ(workbook.SheetList[0].Voyage, QStringLiteral("S0"));
  EXPECT_EQ(workbook.SheetList[1].Status.UID, QStringLiteral("2"));
  EXPECT_EQ(workbook.SheetList[1].Voyage, QStringLiteral("S2"));

  TtmrWorkBookInfoData info;
  ASSERT_TRUE(xml.LoadThumbData(info, path, 2999));
  ASSERT_EQ(info.InfoList.size(), 3u);
  const TtmrSheetInfoData& first = info.InfoList[0];
  EXPECT_EQ(first.Status.UID, QStringLiteral("0"));
  EXPECT_EQ(first.Status.StateType, TtmeStateType::tmeStUpdate);
  EXPECT_EQ(first.Voyage, QStringLiteral("Caf\u00E9"));  // 8-bit code page
  EXPECT_EQ(first.MV, QStringLiteral("OCEAN STAR"));
  EXPECT_EQ(first.Account, QStringLiteral("ACME"));
  EXPECT_EQ(first.Cargo, QStringLiteral("COAL"));
  EXPECT_DOUBLE_EQ(first.Quantity, 50000);
  EXPECT_DOUBLE_EQ(first.Hire, 12000);
  EXPECT_DOUBLE_EQ(first.CBase, 15.5);
  EXPECT_DOUBLE_EQ(first.Profit, -300);
  EXPECT_DOUBLE_EQ(first.ModifyTime, 45000.75);
  EXPECT_TRUE(first.IsUse);
  EXPECT_TRUE(info.InfoList[1].IsUse);  // account, cargo and amounts without a vessel
  // Only a voyage name: the sheet holds no data.
  EXPECT_EQ(info.InfoList[2].Voyage, QStringLiteral("blank"));
  EXPECT_FALSE(info.InfoList[2].IsUse);
}

TEST_F(Format2999Test, FormatMarkAndCheckBlockDecide) {
  TFile2999 file;
  file.Summaries = {Summary("V0", "MV", 1)};
  file.Chunks = {Sheet(QStringLiteral("S0"))};
  struct Case { const char* Name; qint32 Mark; qint32 CheckError; int Version; bool IsRead; };
  const Case cases[] = {
      {"sound", 1, 0, 2999, true},
      {"sum one more", 1, 1, 2999, false},
      {"sum one less", 1, -1, 2999, false},
      {"mark 2", 2, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    file.Mark = c.Mark;
    file.CheckError = c.CheckError;
    const QString path = Write(file);
    EXPECT_EQ(xml.GetFileVersion(path), c.Version);
    // The loads are asked for format 2999 whatever the file says.
    TtmrWorkBookData workbook;
    EXPECT_EQ(xml.LoadData(workbook, path, 2999), c.IsRead || c.Mark != 1);
    TtmrWorkBookInfoData info;
    EXPECT_EQ(xml.LoadThumbData(info, path, 2999), c.IsRead || c.Mark != 1);
    if (c.CheckError != 0) {
      EXPECT_TRUE(workbook.SheetList.empty());
      EXPECT_TRUE(info.InfoList.empty());
    }
  }
}

TEST_F(Format2999Test, SummariesStopAtTheEndOfTheFile) {
  TFile2999 file;
  file.Count = 3;
  file.Summaries = {Summary("V0", "MV0", 10), Summary("V1", "MV1", 20), Summary("V2", "MV2", 30)};
  // The file ends 200 bytes into the second record: its voyage (offset 16) and vessel
  // (offset 117) are there, account (218) and the amounts (from 424) read as zero.
  const QString path = Write(file, 40 + 472 + 200);
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(xml.LoadThumbData(info, path, 2999));
  ASSERT_EQ(info.InfoList.size(), 2u);
  EXPECT_EQ(info.InfoList[0].Account, QStringLiteral("ACME"));
  EXPECT_DOUBLE_EQ(info.InfoList[0].Quantity, 10);
  const TtmrSheetInfoData& partial = info.InfoList[1];
  EXPECT_EQ(partial.Voyage, QStringLiteral("V1"));
  EXPECT_EQ(partial.MV, QStringLiteral("MV1"));
  EXPECT_EQ(partial.Account, QString());
  EXPECT_DOUBLE_EQ(partial.Quantity, 0);
  EXPECT_DOUBLE_EQ(partial.Profit, 0);
  // No chunk is left: a workbook without sheets is no conversion of the file, which is
  // refused with the reason.
  TtmrWorkBookData workbook;
  GlobalError.Clear();
  EXPECT_FALSE(xml.LoadData(workbook, path, 2999));
  EXPECT_TRUE(workbook.SheetList.empty());
  EXPECT_EQ(GlobalError.GetMessage(), kHoldsNoSheet);
  GlobalError.Clear();
}

TEST_F(Format2999Test, CountsAndLengthsBeyondTheFileAreNotBelieved) {
  // 2,147,483,647 sheets claimed by a file of 1 KB: 40 header bytes and 984 bytes of
  // records, two whole ones (944 bytes) and 40 bytes of a third.
  TFile2999 huge;
  huge.Count = std::numeric_limits<qint32>::max();
  huge.Summaries = {Summary("V0", "MV0", 1), Summary("V1", "MV1", 2), Summary("V2", "MV2", 3)};
  const QString path = Write(huge, 1024);
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(xml.LoadThumbData(info, path, 2999));
  EXPECT_EQ(info.InfoList.size(), 3u);
  TtmrWorkBookData workbook;
  GlobalError.Clear();
  EXPECT_FALSE(xml.LoadData(workbook, path, 2999));
  EXPECT_TRUE(workbook.SheetList.empty());
  EXPECT_EQ(GlobalError.GetMessage(), kHoldsNoSheet);
  GlobalError.Clear();

  // One chunk whose length field claims 2 GB, followed by a short sheet of bytes.
  TFile2999 longChunk;
  longChunk.Summaries = {Summary("V0", "MV0", 1)};
  longChunk.Chunks = {Sheet(QStringLiteral("S0"))};
  QByteArray bytes = Make2999(longChunk);
  const qsizetype lengthAt = 40 + 472;
  bytes[lengthAt] = '\xFF';
  bytes[lengthAt + 1] = '\xFF';
  bytes[lengthAt + 2] = '\xFF';
  bytes[lengthAt + 3] = '\x7F';
  WriteFile(path, bytes);
  workbook = {};
  // The chunk is read to the end of the file: the whole sheet is there.
  ASSERT_TRUE(xml.LoadData(workbook, path, 2999));
  ASSERT_EQ(workbook.SheetList.size(), 1u);
  EXPECT_EQ(workbook.SheetList[0].Voyage, QStringLiteral("S0"));
}

TEST_F(Format2999Test, ChunkThatIsNotUTF8IsSkipped) {
  TFile2999 file;
  file.Summaries = {Summary("V0", "MV0", 1), Summary("V1", "MV1", 2)};
  file.Chunks = {"\xFF\xFE" + Sheet(QStringLiteral("S0")), Sheet(QStringLiteral("S1"))};
  TtmrWorkBookData workbook;
  ASSERT_TRUE(xml.LoadData(workbook, Write(file), 2999));
  ASSERT_EQ(workbook.SheetList.size(), 1u);
  EXPECT_EQ(workbook.SheetList[0].Voyage, QStringLiteral("S1"));
  EXPECT_EQ(workbook.SheetList[0].Status.UID, QStringLiteral("0"));
}

TEST_F(Format2999Test, OtherVersionsAreNotLoadedHere) {
  TFile2999 file;
  file.Summaries = {Summary("V0", "MV0", 1)};
  file.Chunks = {Sheet(QStringLiteral("S0"))};
  const QString path = Write(file);
  TtmrWorkBookData workbook;
  EXPECT_FALSE(xml.LoadData(workbook, path, 3));
  EXPECT_FALSE(xml.LoadData(workbook, path, 3210));
  EXPECT_FALSE(xml.LoadData(workbook, QDir(home.Path()).filePath(QStringLiteral("none")), 2999));
  TtmrWorkBookInfoData info;
  EXPECT_FALSE(xml.LoadThumbData(info, path, 3000));
}

}  // namespace
