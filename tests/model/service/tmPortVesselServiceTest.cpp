/*
 * Checks how the port, vessel and session services answer with and without their sources, and how
 * sheets and workbooks take fresh data from the port table and the vessel list. The services get a
 * source through a setter, while the Apply functions are static and take the table or list as a
 * pointer on each call. FeetVessel and SheetWithPorts supply the input that several tests share,
 * so a changed figure there has to be followed into the expected values. The fakes live on the
 * stack of each test and must outlast the calls that use them.
 */
#include "common/types/tmmvType.h"
#include "model/service/tmApplication.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmVesselService.h"
#include "model/tmDataUtility.h"
#include "tmServiceFakes.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstring>

using namespace tmservicetest;

namespace {

// Codes expected in a draft's UnitType: 17 for a vessel whose DraftType is F, 18 for M.
constexpr std::uint16_t kFeet = 17;
constexpr std::uint16_t kMetres = 18;

// Compares the raw bytes, so a record with an empty name but characters left behind the terminator
// does not count as zero.
bool IsZeroRecord(const _PTD_PORT& APort) {
  const _PTD_PORT zero{};
  return std::memcmp(&APort, &zero, sizeof zero) == 0;
}

TEST(PortServiceTest, WithoutPortTableOrPolygonsEveryAnswerIsNeutral) {
  TtmPortService service;
  TtmrPortItem port;
  port.Name = QStringLiteral("Busan");
  EXPECT_TRUE(IsZeroRecord(service.GetPort(QStringLiteral("Busan"))));
  EXPECT_TRUE(IsZeroRecord(service.GetPort(port)));
  EXPECT_TRUE(service.GetDisplayPortName(port, true, true).isEmpty());
  // Without polygons the answer is a null pointer and not an empty list, so a caller has to test
  // it before use.
  EXPECT_EQ(service.GetECAList(TtmrECA{true, true, false}), nullptr);
  EXPECT_FALSE(service.IsPortInECA(port, TtmrECA{true, true, true}));
  EXPECT_FALSE(service.IsCanal(QStringLiteral("Suez Canal (RP)")));
  EXPECT_FALSE(service.IsCoordinate(QStringLiteral("DEC:1 2")));
  // Even a filled record comes back as a default reference, because the conversion needs the port
  // table.
  EXPECT_TRUE(service.PortItemFromPort(PortRecord(QStringLiteral("Busan"), 35, 129, 9)) ==
              TtmrPortItem{});
}

TEST(PortServiceTest, ReferencesAreLookedUpByName) {
  FakePTD table;
  table.Ports = {PortRecord(QStringLiteral("Busan"), 35.1, 129.04, 9)};
  TtmPortService service;
  service.SetPTD(&table);
  TtmrPortItem stale;
  stale.Name = QStringLiteral("Busan");
  // Differs from the table's 35.1, so the check below shows that the position comes from the table
  // and not from the reference passed in.
  stale.Latitude = 1;
  const double latitude = service.GetPort(stale).Latitude;  // a packed field: copied out
  EXPECT_EQ(latitude, 35.1);
  EXPECT_EQ(service.GetDisplayPortName(stale, false, false), QStringLiteral("Busan"));
}

// A vessel of the list in feet and cubic feet.
TmvVesselData FeetVessel() {
  TmvVesselData v;
  // The draft test further down finds this entry by its ID, so its case table must change along
  // with it.
  v.ID = 4711;
  v.MV = QStringLiteral("Mavrel Star");
  v.DWT = 82000;
  v.GeneralType = QStringLiteral("TCT");
  v.Created = 45000.5;
  v.Modified = 45100.25;
  v.Draft = 10;
  v.DraftType = QStringLiteral("F");
  v.Grain = 100000;
  // Half of the grain figure, so capacities that got swapped in the conversion would show.
  v.Bale = 50000;
  v.GrainType = QStringLiteral("CBF");
  v.TPCTPI = 70;
  v.TPCTPIType = QStringLiteral("TPC");
  v.Constant = 350;
  // The four speeds all differ, so a value that lands under the wrong speed type or loading
  // condition is noticed.
  v.FSBallast = 14;
  v.FSLaden = 13.5;
  v.ECBallast = 12;
  v.ECLaden = 11.5;
  v.FSFOType = QStringLiteral("380");
  v.FSFOBallast = 30;
  v.FSFOLaden = 32;
  v.FSFOIdle = 3;
  v.FSFOWork = 5;
  v.FSDOType = QStringLiteral("MGO");
  v.FSDOSea = 0.2;
  v.ECLSDOType = QStringLiteral("DMA");
  v.ECLSDOSea = 1.5;
  v.ECLSDOWork = 0.7;
  v.DailyHire = 15000;
  v.CEV = 1250;
  v.ILOHC = 5000;
  return v;
}

TEST(VesselConversionTest, VesselSectionTakesTheEntryInMetricUnits) {
  TtmVesselService service;
  const TtmrVesselSectionData section = service.VesselSectionFromVessel(FeetVessel());
  EXPECT_EQ(section.ID, 4711);
  EXPECT_EQ(section.MV, QStringLiteral("Mavrel Star"));
  EXPECT_EQ(section.DWT, 82000);
  EXPECT_EQ(section.VesselType, TtmeVesselType::tmeVtTCT);
  // The entry carries both full and economic speeds but no choice between them; the section comes
  // out set to full.
  EXPECT_EQ(section.SpeedType, TtmeSpeedType::tmeStFull);
  EXPECT_EQ(section.Status.Create.Time, 45000.5);
  EXPECT_EQ(section.Status.Modify.Time, 45100.25);
  EXPECT_FALSE(section.Status.UID.isEmpty());
  // 10 feet are 3.048 m; the unit stays feet for the display.
  EXPECT_EQ(section.Draft.UnitType, kFeet);
  EXPECT_NEAR(section.Draft.Value, 3.048, 1e-12);
  EXPECT_EQ(section.Speed.Full.Laden, 13.5);
  EXPECT_EQ(section.Speed.Economic.Ballast, 12);
  const TtmrBunker& fuel = section.Bunker.Full.FuelOil;
  EXPECT_EQ(fuel.BunkerType, tmmvType::GetFuelGradeCode(QStringLiteral("380")));
  // The line above would also hold if the lookup gave 0 on both sides, so the code itself must be
  // nonzero.
  EXPECT_NE(fuel.BunkerType, 0);
  EXPECT_EQ(fuel.Idle, 3);
  EXPECT_EQ(fuel.Work, 5);
  EXPECT_EQ(fuel.Ballast, 30);
  EXPECT_EQ(fuel.Laden, 32);
  // Fuel oil has separate ballast and laden figures in the entry; diesel oil has one figure at
  // sea, read back through Sea().
  EXPECT_EQ(section.Bunker.Full.DieselOil.Sea(), 0.2);
  EXPECT_EQ(section.Bunker.Economic.LSDieselOil.BunkerType,
            tmmvType::GetFuelGradeCode(QStringLiteral("DMA")));
  EXPECT_EQ(section.Bunker.Economic.LSDieselOil.Sea(), 1.5);
  EXPECT_EQ(section.Bunker.Economic.LSDieselOil.Work, 0.7);
}

TEST(VesselConversionTest, LoadableQuantityTakesCapacitiesDraftAndImmersion) {
  TtmrLoadableQuantityData data = TtmLoadableQuantityDataUtility::NewData();
  data.MT.Water = 120;  // not from the vessel: kept
  TtmVesselService service;
  EXPECT_TRUE(service.ConvertLoadableQuantityFromVessel(data, FeetVessel()));
  // 100,000 cubic feet are 2,831.68 cubic metres.
  EXPECT_NEAR(data.GrainBale.Grain.Value, 2831.68, 0.01);
  EXPECT_NEAR(data.GrainBale.Bale.Value, 1415.84, 0.01);
  // The entry has a single GrainType for both capacities, so both must end up in the same unit.
  EXPECT_EQ(data.GrainBale.Bale.UnitType, data.GrainBale.Grain.UnitType);
  EXPECT_EQ(data.MT.DWT, 82000);
  EXPECT_EQ(data.MT.Constant, 350);
  EXPECT_NEAR(data.MT.Draft.Value, 3.048, 1e-12);
  // 70 tonnes per centimetre are 7,000 tonnes per metre.
  EXPECT_NEAR(data.MT.Loading.TPU.Value, 7000, 1e-9);
  // The vessel has one immersion figure, which serves loading and discharging alike.
  EXPECT_EQ(data.MT.Discharging.TPU, data.MT.Loading.TPU);
  EXPECT_EQ(data.MT.Water, 120);
}

// The second argument says whether the amount is hidden: false passes on the vessel's figure, true
// gives 0 whatever the vessel holds.
TEST(VesselConversionTest, HiddenExpensesAreZero) {
  TtmVesselService service;
  const TmvVesselData vessel = FeetVessel();
  EXPECT_EQ(service.GetDailyHireFromVessel(vessel, false), 15000);
  EXPECT_EQ(service.GetCEVFromVessel(vessel, false), 1250);
  EXPECT_EQ(service.GetILOHCFromVessel(vessel, false), 5000);
  EXPECT_EQ(service.GetDailyHireFromVessel(vessel, true), 0);
  EXPECT_EQ(service.GetCEVFromVessel(vessel, true), 0);
  EXPECT_EQ(service.GetILOHCFromVessel(vessel, true), 0);
}

TEST(SessionServiceTest, WithoutSessionNobodyIsSignedOn) {
  TtmSessionService service;
  EXPECT_FALSE(service.IsSignOn());
  EXPECT_TRUE(service.SessionData() == TtmrSession{});
  // FakeSession starts signed on as captain, so attaching it is enough to change both answers.
  FakeSession session;
  service.SetSession(&session);
  EXPECT_TRUE(service.IsSignOn());
  EXPECT_EQ(service.SessionData().ID, QStringLiteral("captain"));
}

// One cargo from Busan to a port the table lacks, and two calls at Busan. All three Busan
// references start with the same UID, L-UID, which lets the test see whether each one gets its
// own.
TtmrSheetData SheetWithPorts() {
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  TtmrCargoItemData cargo = TtmCargoItemDataUtility::NewData();
  // None of these positions and zones match the table's Busan, so an old value that survived would
  // show.
  cargo.LoadingPort = {QStringLiteral("L-UID"), QStringLiteral("Busan"), 1, 2, 0.1};
  cargo.DischargingPort = {QStringLiteral("D-UID"), QStringLiteral("Nowhere"), 5, 6, 0.2};
  sheet.CargoSectionData.List = {cargo};
  TtmrPortItemData call = TtmPortItemDataUtility::NewData();
  call.Port = cargo.LoadingPort;
  sheet.PortSectionData.List = {call, call};
  return sheet;
}

TEST(SheetApplicationTest, PortsAreResolvedAgainstTheTableUnderNewUIDs) {
  FakePTD table;
  table.Ports = {PortRecord(QStringLiteral("Busan"), 35.1, 129.04, 9)};
  TtmrSheetData sheet = SheetWithPorts();
  ASSERT_TRUE(TtmSheetApplication::ApplyPortItemData(&sheet, &table));

  const TtmrPortItem& loading = sheet.CargoSectionData.List[0].LoadingPort;
  EXPECT_EQ(loading.Name, QStringLiteral("Busan"));
  EXPECT_EQ(loading.Latitude, 35.1);
  EXPECT_EQ(loading.Longitude, 129.04);
  // The table holds 9 hours and the reference keeps days: 9 / 24 = 0.375.
  EXPECT_DOUBLE_EQ(loading.ZoneTime, 9.0 / 24);
  // A name the table does not know keeps its name with zero position and zone.
  const TtmrPortItem& discharging = sheet.CargoSectionData.List[0].DischargingPort;
  EXPECT_TRUE(discharging.Name == QStringLiteral("Nowhere") && discharging.Latitude == 0 &&
              discharging.Longitude == 0 && discharging.ZoneTime == 0);

  // The set starts with the old UIDs and takes in each new one after its check, so one loop proves
  // both that the UIDs were replaced and that no two references share one.
  QSet<QString> uids{QStringLiteral("L-UID"), QStringLiteral("D-UID")};
  const std::vector<const TtmrPortItem*> ports = {&loading, &discharging,
                                                   &sheet.PortSectionData.List[0].Port,
                                                   &sheet.PortSectionData.List[1].Port};
  for (const TtmrPortItem* port : ports) {
    EXPECT_EQ(port->UID.size(), 36);
    EXPECT_FALSE(uids.contains(port->UID)) << port->UID.toStdString();
    uids.insert(port->UID);
  }
  EXPECT_EQ(sheet.PortSectionData.List[1].Port.Latitude, 35.1);

  // A missing sheet or table is answered with false.
  EXPECT_FALSE(TtmSheetApplication::ApplyPortItemData(&sheet, nullptr));
  EXPECT_FALSE(TtmSheetApplication::ApplyPortItemData(nullptr, &table));
}

TEST(SheetApplicationTest, DraftIsConvertedByTheUnitOfTheListedVessel) {
  // Same vessel under another ID and with its draft in metres, so the unit letter alone makes the
  // difference.
  FakeVLS list;
  list.Vessels = {FeetVessel()};
  TmvVesselData metric = FeetVessel();
  metric.ID = 9;
  metric.DraftType = QStringLiteral("M");
  list.Vessels.push_back(metric);

  // The stored draft goes in as the sheet holds it; unit and value are what must come out.
  struct Case {
    int id;
    double stored;
    std::uint16_t unit;
    double value;
  };
  // The feet row works out as 32.8 × 0.3048 = 9.99744.
  const Case cases[] = {
      {4711, 32.8, kFeet, 9.99744},  // 32.8 ft
      {9, 12.5, kMetres, 12.5},
      {77, 12.5, 0, 12.5},  // not in the list: no unit, value as stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TtmrSheetData sheet = TtmSheetDataUtility::NewData();
    sheet.VesselSectionData.ID = c.id;
    // 66 is neither of the expected codes, so each case also proves that the old unit is
    // overwritten, with 0 for the vessel that is not listed.
    sheet.VesselSectionData.Draft = {c.stored, 66};
    ASSERT_TRUE(TtmSheetApplication::ApplyVesselSectionData(&sheet, &list));
    EXPECT_EQ(sheet.VesselSectionData.Draft.UnitType, c.unit);
    EXPECT_NEAR(sheet.VesselSectionData.Draft.Value, c.value, 1e-9);
  }

  TtmrSheetData unlinked = TtmSheetDataUtility::NewData();
  unlinked.VesselSectionData.Draft = {32.8, 66};
  // A sheet that keeps the vessel ID from NewData is left entirely alone, old unit 66 included.
  // That differs from ID 77 above, which is looked up, not found and gets unit 0.
  const TtmrSheetData before = unlinked;
  EXPECT_TRUE(TtmSheetApplication::ApplyVesselSectionData(&unlinked, &list));
  EXPECT_TRUE(unlinked == before);
  EXPECT_FALSE(TtmSheetApplication::ApplyVesselSectionData(&unlinked, nullptr));
}

TEST(WorkBookApplicationTest, EUDirectiveOnlyEverSetsLocalECAs) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(3, 0);
  // One sheet of the three is already local. Switching the option off must not clear it, and
  // switching it on must reach the other two.
  workbook.SheetList[1].ECA.IsLocal = true;
  const TtmrWorkBookData before = workbook;
  ASSERT_TRUE(TtmWorkBookApplication::ApplyEUDirectiveECAOption(&workbook, false));
  EXPECT_TRUE(workbook == before);
  ASSERT_TRUE(TtmWorkBookApplication::ApplyEUDirectiveECAOption(&workbook, true));
  for (const TtmrSheetData& sheet : workbook.SheetList) EXPECT_TRUE(sheet.ECA.IsLocal);
  EXPECT_FALSE(TtmWorkBookApplication::ApplyEUDirectiveECAOption(nullptr, true));
}

TEST(WorkBookApplicationTest, EverySheetIsResolved) {
  FakePTD table;
  table.Ports = {PortRecord(QStringLiteral("Busan"), 35.1, 129.04, 9)};
  TtmrWorkBookData workbook;
  // Two sheets, so that stopping after the first one would be noticed.
  workbook.SheetList = {SheetWithPorts(), SheetWithPorts()};
  ASSERT_TRUE(TtmWorkBookApplication::ApplyPortItemData(&workbook, &table));
  for (const TtmrSheetData& sheet : workbook.SheetList)
    EXPECT_EQ(sheet.PortSectionData.List[0].Port.Latitude, 35.1);
}

}  // namespace
