// Older workbooks opened the way the program opens them: through the database service,
// which asks the database storage, then the XML storage, and runs the fix-ups of the
// file's version after the read.

#include "common/system/tmSystemUtility.h"
#include "common/types/mvTypesForGEO.h"
#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmModelDataType.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "../tmStorageTestSupport.h"
#include "../v3000/tmV3000Fixture.h"
#include "common/runtime/tmError.h"
#include "common/runtime/tmLoadNotes.h"
#include "tmFolderContent.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"
#include "tmTestSupport.h"
#include "tmXMLTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace {

// A port table that knows one port, NEWCASTLE at 33°S 151.8°E; any other name gives a
// record with the name only.
class OnePortTable : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString& APortName) override {
    _PTD_PORT port{};
    tmSystemUtility::CopyToCharArray(port.Name, 49, APortName);
    if (APortName == QLatin1String("NEWCASTLE")) {
      port.Latitude = -33;
      port.Longitude = 151.8;
    }
    return port;
  }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return GetPort(QLatin1String(APort.Name)); }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool, bool) override {
    return QLatin1String(APort.Name);
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QLatin1String(APort.Name);
    item.Latitude = APort.Latitude;
    item.Longitude = APort.Longitude;
    return item;
  }
  _PTD_PORT PortItemToPort(const TtmrPortItem& APortItem) override {
    return GetPort(APortItem.Name);
  }
};

// A vessel list with vessel 77, whose draft is kept in feet.
class OneVesselList : public ItmVLS {
 public:
  TmvVesselData GetVessel(int AVesselID, bool) override {
    TmvVesselData vessel{};
    if (AVesselID == 77) vessel.DraftType = QStringLiteral("F");
    return vessel;
  }
};

class OldFormatServiceTest : public ::testing::Test {
 protected:
  OldFormatServiceTest() {
    service.SetSQLDB(&sql);
    service.SetXMLDB(&xml);
    service.SetPort(&ports);
    service.SetVessel(&vessels);
    ports.SetPTD(&portTable);
    vessels.SetVLS(&vesselList);
  }
  QString Path(const char* AName) const { return QDir(home.Path()).filePath(QLatin1String(AName)); }

  tmtest::ScopedHome home;
  TtmSQLDBStorage sql;
  TtmXMLDBManagement xml;
  OnePortTable portTable;
  OneVesselList vesselList;
  TtmPortService ports;
  TtmVesselService vessels;
  TtmDBService service;
};

TEST_F(OldFormatServiceTest, Format2999WorkbookOpens) {
  tmxmltest::TFile2999 file;
  for (const char* name : {"S0", "S1"}) {
    QDomDocument sheet = tmxmltest::DefaultSheet();
    tmxmltest::SetAttribute(sheet, QStringLiteral("TYTSheet"), QStringLiteral("SheetName"),
                            QLatin1String(name));
    file.Chunks.push_back(tmxmltest::SheetText(sheet).toUtf8());
    file.Summaries.push_back({});
  }
  const QString path = Path("old.tmd");
  tmstoragetest::WriteFile(path, tmxmltest::Make2999(file));
  TtmrWorkBookData workbook;
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_EQ(workbook.FileVersion, 2999);
  ASSERT_EQ(workbook.SheetList.size(), 2u);
  EXPECT_EQ(workbook.SheetList[1].Voyage, QStringLiteral("S1"));
  // Ports are looked up again in the port table.
  const TtmrPortItem& port = workbook.SheetList[0].PortSectionData.List.at(0).Port;
  EXPECT_EQ(port.Name, QStringLiteral("NEWCASTLE"));
  EXPECT_DOUBLE_EQ(port.Latitude, -33);
  EXPECT_EQ(port.UID.size(), 36);
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(service.LoadThumbData(&info, path));
  EXPECT_EQ(info.InfoList.size(), 2u);
  EXPECT_EQ(info.FileName, QStringLiteral("old.tmd"));
}

// Sheets of a format-2999 file that lack their loadable quantity section (a sheet
// needs every section). When not one sheet can be read, the open fails with the
// reason: an empty workbook is no conversion of the file. When some can, the workbook
// holds them and the others are named for the user, by place and name.
TEST_F(OldFormatServiceTest, Format2999SheetsThatCannotBeReadAreNamedAndAFileOfNoneIsRefused) {
  const struct {
    const char* Name;
    std::vector<bool> Readable;  // per sheet "Voyage A", "Voyage B", ...
    QStringList Loaded;
    QStringList LeftOut;
    QString Reason;  // of a refused file
  } cases[] = {
      {"four sheets, none readable", {false, false, false, false}, {}, {},
       "none of its 4 sheets can be read, so it is not converted and stays as it was."},
      {"four sheets, the second and fourth unreadable", {true, false, true, false}, {"Voyage A", "Voyage C"},
       {"sheet 2 \"Voyage B\"", "sheet 4 \"Voyage D\""}, {}},
      {"one sheet, unreadable", {false}, {}, {}, "its only sheet cannot be read, so it is not converted and stays as it was."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    tmxmltest::TFile2999 file;
    for (size_t i = 0; i < c.Readable.size(); ++i) {
      QDomDocument sheet = tmxmltest::DefaultSheet();
      tmxmltest::SetAttribute(sheet, QStringLiteral("TYTSheet"), QStringLiteral("SheetName"),
                              QStringLiteral("Voyage ") + QChar(u'A' + int(i)));
      if (!c.Readable[i]) tmxmltest::Remove(sheet, QStringLiteral("TYTLoadableQuantity"));
      file.Chunks.push_back(tmxmltest::SheetText(sheet).toUtf8());
      file.Summaries.push_back({});
    }
    const QString path = Path("unreadable.tmd");
    tmstoragetest::WriteFile(path, tmxmltest::Make2999(file));
    GlobalError.Clear();
    GlobalLoadNotes.Clear();
    TtmrWorkBookData workbook;
    const bool loaded = service.LoadData(&workbook, path);
    EXPECT_EQ(loaded, c.Reason.isEmpty());
    QStringList voyages;
    for (const TtmrSheetData& sheet : workbook.SheetList) voyages << sheet.Voyage;
    EXPECT_EQ(voyages, c.Loaded);
    EXPECT_EQ(GlobalLoadNotes.LeftOutSheets, c.LeftOut);
    EXPECT_EQ(GlobalError.GetMessage(),
              c.Reason.isEmpty() ? QString() : QStringLiteral("Cannot open \"%1\": %2").arg(path, c.Reason));
  }
  GlobalError.Clear();
  GlobalLoadNotes.Clear();
}

TEST_F(OldFormatServiceTest, Schema3000WorkbookOpens) {
  using namespace tmv3000test;
  const QString path = Path("old3000.tmd");
  MakeFixture(path, {}, {},
              {InsertStatement(QStringLiteral("Vessel_Manager"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("TITLE_NM"), Quote(QStringLiteral("V-1"))},
                                {QStringLiteral("VESSEL_ID"), QStringLiteral("77")},
                                {QStringLiteral("VESSEL_DRAFT"), QStringLiteral("40")}}),
               InsertStatement(QStringLiteral("CARGO_REVENUE"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("CARGO_ID"), QStringLiteral("1")},
                                {QStringLiteral("CARGO_LP"), Quote(QStringLiteral("NEWCASTLE"))}})});
  TtmrWorkBookData workbook;
  ASSERT_TRUE(service.LoadData(&workbook, path));
  EXPECT_EQ(workbook.FileVersion, 3000);
  ASSERT_EQ(workbook.SheetList.size(), 1u);
  EXPECT_EQ(workbook.SheetList[0].Voyage, QStringLiteral("V-1"));
  // The draft read as stored takes the vessel's unit from the vessel list: 40 ft is
  // 40 × 0.3048 = 12.192 m.
  EXPECT_EQ(workbook.SheetList[0].VesselSectionData.Draft.UnitType, 17);
  EXPECT_DOUBLE_EQ(workbook.SheetList[0].VesselSectionData.Draft.Value, 12.192);
  EXPECT_DOUBLE_EQ(workbook.SheetList[0].CargoSectionData.List.at(0).LoadingPort.Longitude, 151.8);
  TtmrWorkBookInfoData info;
  ASSERT_TRUE(service.LoadThumbData(&info, path));
  ASSERT_EQ(info.InfoList.size(), 1u);
  // A cargo row without name, account or quantity and no vessel: no data.
  EXPECT_FALSE(info.InfoList[0].IsUse);
}

// Hostile files beside or instead of workbooks: a summary document and an older XML
// workbook nested 200,000 levels deep, and a summary that inflates past its cap. Each
// is refused with its reason in the error record (under the service's "Cannot open"),
// before any tree is built and without holding much memory.
TEST_F(OldFormatServiceTest, HostileXMLFilesAreRefusedWithTheirReason) {
  constexpr qint64 kMiB = 1024 * 1024;
  const QByteArray infoHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Sheets version=\"tmd\" versionNum=\"3\">";
  const QByteArray deepInfo =
      tmxmltest::MakeInfoFile(infoHead + tmtest::NestedXML(200000, QStringLiteral("Sheet")).toUtf8() + "</Sheets>");
  // 117 KB that inflate to about 120 MB of blanks after a sound start.
  const QByteArray bombInfo = tmxmltest::RC4(tmxmltest::kInfoKey, tmtest::ZlibBomb(120 * kMiB, infoHead, ' '));
  ASSERT_LT(bombInfo.size(), 200 * 1024);
  tmxmltest::TFile2999 deepWorkbook;
  deepWorkbook.Summaries.push_back({});
  deepWorkbook.Chunks.push_back(
      ("<TYTSheet SheetName=\"deep\">" + tmtest::NestedXML(200000, QStringLiteral("TYTVessel")) + "</TYTSheet>").toUtf8());

  struct Case {
    const char* Name;
    QByteArray Bytes;
    bool Summary;  // read as a summary; else opened as a workbook
    const char* Reason;
  };
  const Case cases[] = {
      {"deep.tmd3info", deepInfo, true, "the summary's XML cannot be read: The document nests deeper than 256 levels"},
      {"bomb.tmd3info", bombInfo, true, "the summary cannot be unpacked: The data inflates to more than 4 MiB."},
      {"deep.tmd", tmxmltest::Make2999(deepWorkbook), false,
       "the workbook's XML cannot be read: The document nests deeper than 256 levels"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(c.Name);
    tmstoragetest::WriteFile(path, c.Bytes);
    GlobalError.Clear();
    bool loaded = true;
    const qint64 peak = tmtest::PeakHeapDuring([&] {
      if (c.Summary) {
        TtmrWorkBookInfoData info;
        loaded = service.LoadThumbData(&info, path);
      } else {
        TtmrWorkBookData workbook;
        loaded = service.LoadData(&workbook, path);
      }
    });
    EXPECT_FALSE(loaded);
    const QString expected = QStringLiteral("Cannot open \"%1\": %2").arg(path, QLatin1String(c.Reason));
    EXPECT_TRUE(GlobalError.GetMessage().startsWith(expected)) << GlobalError.GetMessage().toStdString();
    if (peak >= 0) {
      EXPECT_LT(peak, 64 * kMiB);
    }
  }
}

class SignedOnCaptain : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("captain"), {}, {}}; }
};

// Older workbooks, XML format 2999 and schema 3000 (and one of format 2999 already
// named ".tmd3"), saved in the current format the way their migration saves them: in
// place of the file they came from. While no backup folder can be made (a real
// failure: a file stands where the ".backup" folder goes, so the source cannot be kept)
// the save fails and leaves the folder byte for byte as it was, twice over; afterwards
// it succeeds, and the workbook and its summary stand under the file's own name, the
// source kept byte for byte in the backup folder.
TEST_F(OldFormatServiceTest, OlderWorkbooksAreReplacedAllOrNothing) {
  tmxmltest::TFile2999 xml2999;
  QDomDocument sheet = tmxmltest::DefaultSheet();
  tmxmltest::SetAttribute(sheet, QStringLiteral("TYTSheet"), QStringLiteral("SheetName"), QStringLiteral("S0"));
  xml2999.Chunks.push_back(tmxmltest::SheetText(sheet).toUtf8());
  xml2999.Summaries.push_back({});
  SignedOnCaptain captain;
  TtmSessionService session;
  session.SetSession(&captain);
  TtmFileStorage files;
  service.SetSession(&session);
  service.SetFileManagement(&files);
  TtmWorkBookService workbooks;
  workbooks.SetDB(&service);

  const struct {
    const char* Name;
    const char* Target;
    int Version;
  } cases[] = {{"readonly.tmd", "readonly.tmd3", 2999}, {"old3000.tmd", "old3000.tmd3", 3000},
               {"legacy.tmd3", "legacy.tmd3", 2999}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString folder = Path(c.Name) + QStringLiteral(".folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QLatin1Char('/') + QLatin1String(c.Name);
    if (c.Version == 2999) {
      tmstoragetest::WriteFile(source, tmxmltest::Make2999(xml2999));
    } else {
      tmv3000test::MakeFixture(source, {}, {}, {});
    }
    const QByteArray original = tmstoragetest::ReadFile(source);
    const QString target = folder + QLatin1Char('/') + QLatin1String(c.Target);
    TtmrWorkBookData workbook;
    ASSERT_TRUE(service.LoadData(&workbook, source));
    ASSERT_EQ(workbook.FileVersion, c.Version);
    workbook.FileVersion = workbook.DataVersion = 3210;

    tmstoragetest::WriteFile(folder + QStringLiteral("/.backup"), "not a folder");
    const QMap<QString, QByteArray> before = tmtest::FolderContent(folder);
    for (int attempt = 0; attempt < 2; ++attempt) {
      GlobalError.Clear();
      TtmrWorkBookData copy = workbook;
      EXPECT_FALSE(workbooks.SaveData(target, source, copy));
      EXPECT_EQ(tmtest::FolderContent(folder), before);
      EXPECT_EQ(GlobalError.GetMessage(),
                QStringLiteral("Cannot move into the backup folder \"%1\": the backup folder \"%2\" cannot be made.")
                    .arg(source, folder + QStringLiteral("/.backup")));
    }

    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/.backup")));
    GlobalError.Clear();
    ASSERT_TRUE(workbooks.SaveData(target, source, workbook)) << GlobalError.GetMessage().toStdString();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                                                     QDir::Name);
    EXPECT_EQ(names, (QStringList{QStringLiteral(".backup"), QLatin1String(c.Target),
                                  QLatin1String(c.Target) + QStringLiteral("info")}));
    EXPECT_EQ(service.GetFileVersion(target), 3210);
    TtmrWorkBookInfoData info;
    ASSERT_TRUE(service.LoadThumbData(&info, target + QStringLiteral("info")));
    EXPECT_EQ(info.InfoList.size(), c.Version == 2999 ? 1u : 0u);  // the schema 3000 file holds no sheet
    const QStringList kept = QDir(folder + QStringLiteral("/.backup")).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(tmstoragetest::ReadFile(folder + QStringLiteral("/.backup/") + kept[0]), original);
    // Where the file as it was is kept, for the open that converted it to tell.
    EXPECT_EQ(GlobalLoadNotes.KeptSource, folder + QStringLiteral("/.backup/") + kept[0]);
  }
  GlobalError.Clear();
}

}  // namespace
