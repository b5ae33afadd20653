/*
 * Drives the sheet service through its route request, the hand-over to the distance program, the
 * distance recalculation and the calculation by data version, and checks the progress service and
 * the request conversion beside it. SheetRig connects fakes to the small services and those to the
 * sheet service. A request runs from the sheet through the conversion to FakeCommunication, which
 * records it and puts legs into the sheet's route object, and that object then turns them into its
 * route text. The route table of FakeDistance and GlobalError outlive a single test, so the tests
 * that fill them also clear them.
 */
#include "model/calc/tmRouteGeometry.h"
#include "model/service/tmPortService.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmSheetService.h"
#include "common/runtime/tmError.h"
#include "model/tmDataUtility.h"
#include "tmServiceFakes.h"

#include "../../common/tmScopedSettings.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <functional>
#include <memory>

using namespace tmservicetest;

namespace {

// The position may stay zero for a named port; it matters for calls whose name contains DEC:,
// since the request is written from it.
TtmrPortItemData SheetPortCall(const QString& AName, double ALatitude = 0, double ALongitude = 0) {
  TtmrPortItemData item = TtmPortItemDataUtility::NewData();
  item.Port.Name = AName;
  item.Port.Latitude = ALatitude;
  item.Port.Longitude = ALongitude;
  return item;
}

// A sheet whose rotation runs Busan, a typed position and Rotterdam, with a full route
// object, and a sheet service wired to fakes.
struct SheetRig {
  // The services hold pointers to members of this same object, so a rig has to be built in place
  // and not copied.
  SheetRig() {
    communicationService.SetCommunication(&communication);
    sessionService.SetSession(&session);
    progressService.SetProgress(&progress);
    service.SetCommunication(&communicationService);
    service.SetSession(&sessionService);
    service.SetProgress(&progressService);

    sheet = TtmSheetDataUtility::NewData();
    auto object = std::make_unique<FakeDistance>();
    // Taken before the handle takes over the object. The sheet owns it from then on, so this
    // pointer must not be used once the sheet has let go of it.
    distance = object.get();
    distance->Text = QStringLiteral("old route");
    sheet.PortSectionData.Distance = TtmDistanceHandle(std::move(object));
    // The typed name of the second call disagrees with its stored position on purpose of the
    // checks: the request must read DEC:1.25 103.5, from the position, and not 1.5N 103E.
    sheet.PortSectionData.List = {SheetPortCall(QStringLiteral("Busan")),
                                  SheetPortCall(QStringLiteral("DEC: 1.5N 103E"), 1.25, 103.5),
                                  SheetPortCall(QStringLiteral("Rotterdam"))};
  }

  // Members are destroyed in reverse order, so with the fakes declared first they are still there
  // while the services that point to them go.
  FakeCommunication communication;
  FakeSession session;
  FakeProgress progress;
  TtmCommunicationService communicationService;
  TtmSessionService sessionService;
  TtmProgressService progressService;
  TtmSheetService service;
  TtmrSheetData sheet;
  FakeDistance* distance = nullptr;
};

// Tests reach the rig's members directly through this base; tests that run several cases build a
// new SheetRig for each one, so no case inherits the state of another.
class SheetServiceTest : public ::testing::Test, protected SheetRig {};

TEST_F(SheetServiceTest, DistanceRequestNeedsASignedOnUserAndChangesNothingOtherwise) {
  struct Case {
    const char* name;
    std::function<void(SheetRig&)> breakIt;
  };
  // Each case takes away one thing the request needs and leaves the rest of the rig working.
  const Case cases[] = {
      {"not signed on", [](SheetRig& t) { t.session.SignedOn = false; }},
      {"no session service", [](SheetRig& t) { t.service.SetSession(nullptr); }},
      {"no session", [](SheetRig& t) { t.sessionService.SetSession(nullptr); }},
      {"no communication", [](SheetRig& t) { t.service.SetCommunication(nullptr); }},
      {"no route object", [](SheetRig& t) { t.sheet.PortSectionData.Distance.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SheetRig t;
    c.breakIt(t);
    // Copied after the break, because one case changes the sheet itself by dropping its route
    // object.
    const TtmrSheetData before = t.sheet;
    EXPECT_FALSE(t.service.CommunicateDistance(t.sheet, false));
    EXPECT_EQ(t.communication.Requests, 0);
    // A refused request must not touch the progress window at all, not even to set it to 0; it
    // stays at the 50 the fake starts with.
    EXPECT_TRUE(t.progress.Received.empty());
    EXPECT_EQ(t.progress.Value, 50);
    EXPECT_TRUE(t.sheet == before);
  }
}

TEST_F(SheetServiceTest, DistanceRequestReportsProgressInOrderWhateverTheReply) {
  for (const bool reply : {true, false}) {
    SCOPED_TRACE(reply ? "reply" : "failed reply");
    SheetRig t;
    t.communication.Reply = reply;
    EXPECT_EQ(t.service.CommunicateDistance(t.sheet, true), reply);
    EXPECT_EQ(t.communication.Requests, 1);
    // The steps run to 100 after a failed reply too, so the window does not stop halfway.
    EXPECT_EQ(t.progress.Received, (std::vector<int>{0, 33, 67, 100}));
    // The route object always takes the legs it holds as its route: the new legs after a
    // reply, none after a failure.
    EXPECT_EQ(t.distance->Type, TtmeDistanceType::tmeDtCommunicateDistance);
    // The fake communication joins the port names with hyphens into one leg. After a failure there
    // are no legs, joining them gives an empty text, and the old route is gone as well.
    EXPECT_EQ(t.distance->Text, reply ? QStringLiteral("Busan-DEC:1.25 103.5-Rotterdam") : QString());
  }
}

TEST_F(SheetServiceTest, DistanceRequestRunsWithoutAProgressWindow) {
  // The window can be absent in two ways: no progress service at all, or a progress service with
  // no window behind it. The request must succeed in both.
  service.SetProgress(nullptr);
  EXPECT_TRUE(service.CommunicateDistance(sheet, false));
  progressService.SetProgress(nullptr);
  service.SetProgress(&progressService);
  EXPECT_TRUE(service.CommunicateDistance(sheet, false));
  EXPECT_TRUE(progress.Received.empty());
}

TEST_F(SheetServiceTest, RequestCarriesTheSheetsRouteChoicesAndNamedCallsInOrder) {
  sheet.RouteType = TtmeRouteType(2);
  sheet.NavigationData.NavigationType = TtmeNavigationType::tmeNtRhumbLine;
  sheet.NavigationData.Point = 150;
  sheet.PortSectionData.Option.PassCanal.IsPanama = true;
  // A call without a name between Busan and the typed position; the request must leave it out and
  // keep the order of the others.
  sheet.PortSectionData.List.insert(sheet.PortSectionData.List.begin() + 1, SheetPortCall(QString()));
  ASSERT_TRUE(service.CommunicateDistance(sheet, true));
  EXPECT_EQ(communication.PortList,
            (QStringList{QStringLiteral("Busan"), QStringLiteral("DEC:1.25 103.5"),
                         QStringLiteral("Rotterdam")}));
  EXPECT_EQ(communication.RouteType, TtmeRouteType(2));
  EXPECT_TRUE(communication.IsDoverTSS);
  EXPECT_TRUE(communication.IsRhumbLine);
  // The navigation Point of the sheet travels as the veer interval of the request.
  EXPECT_EQ(communication.VeerInterval, 150);
  EXPECT_TRUE(communication.PassCanal.IsPanama);
  EXPECT_FALSE(communication.PassCanal.IsSuez);

  // The fake keeps the latest request, so the flag that was true a moment ago must now be
  // overwritten with false.
  sheet.NavigationData.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  ASSERT_TRUE(service.CommunicateDistance(sheet, false));
  EXPECT_FALSE(communication.IsRhumbLine);
}

TEST(CommunicationConversionTest, CoordinatesAreWrittenWithPointDecimalsUnderAnyLocale) {
  const tmtest::ScopedLocale german(QLocale(QLocale::German, QLocale::Germany));
  // If the default locale did not use a decimal comma, the checks below would pass without proving
  // anything.
  ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  // DEC: counts anywhere in the name, not just at its start, and the rest of the name is dropped
  // from the request.
  sheet.PortSectionData.List = {SheetPortCall(QStringLiteral("near DEC: Hamburg"), 53.5461, -9.9661),
                                SheetPortCall(QStringLiteral("DEC:"), -33.8688197, 151.2092955)};
  TtmrCommunicateDistance request;
  ASSERT_TRUE(TtmCommunicationConversion::ConvertSheetToCommunicateDistance(request, &sheet));
  // The longitude needs all ten digits: written with six significant digits, 151.2092955 would
  // shrink to 151.209.
  EXPECT_EQ(request.PortList, (QStringList{QStringLiteral("DEC:53.5461 -9.9661"),
                                           QStringLiteral("DEC:-33.8688197 151.2092955")}));
  // The request points to the sheet's own route object and not to a copy, so legs put into it
  // arrive in the sheet.
  EXPECT_EQ(request.Distance, sheet.PortSectionData.Distance.get());
}

TEST(CommunicationConversionTest, WithoutASheetTheRequestIsLeftAlone) {
  TtmrCommunicateDistance request;
  request.PortList = QStringList{QStringLiteral("kept")};
  request.IsDoverTSS = true;
  // The result is true although nothing was converted, so it does not tell a caller whether there
  // was a sheet.
  EXPECT_TRUE(TtmCommunicationConversion::ConvertSheetToCommunicateDistance(request, nullptr));
  EXPECT_EQ(request.PortList, QStringList{QStringLiteral("kept")});
  EXPECT_TRUE(request.IsDoverTSS);
}

TEST_F(SheetServiceTest, RouteGoesToTheDistanceProgramOnlyWithASignOnId) {
  // Without a sign-on id nothing is handed over, and the error record says why.
  const QString signIn = QStringLiteral("Please sign in first: Mavrel Distance takes the route of a signed-in user.");
  // The error record keeps its message between calls. It is cleared before each refusal, or a
  // message left from the previous one would satisfy the check.
  GlobalError.Clear();
  // The component can answer with an error text in place of an ID. It is not empty, yet it must
  // not be handed over as an ID.
  communication.SSOID = QStringLiteral("Error: No Login");
  EXPECT_FALSE(service.ToDistance(sheet));
  EXPECT_TRUE(distance->ExportedWith.isEmpty());
  EXPECT_EQ(GlobalError.GetMessage(), signIn);

  GlobalError.Clear();
  communication.SSOID.clear();
  EXPECT_FALSE(service.ToDistance(sheet));
  EXPECT_EQ(GlobalError.GetMessage(), signIn);

  communication.SSOID = QStringLiteral("SSO-7");
  EXPECT_TRUE(service.ToDistance(sheet));
  EXPECT_EQ(distance->ExportedWith.last(), QStringLiteral("SSO-7"));

  GlobalError.Clear();
  // With no communication service there is no ID to ask for, and the user gets the same message.
  service.SetCommunication(nullptr);
  EXPECT_FALSE(service.ToDistance(sheet));
  EXPECT_EQ(GlobalError.GetMessage(), signIn);
  GlobalError.Clear();
}

TEST(ProgressServiceTest, PercentagesOutsideZeroToHundredAreIgnored) {
  FakeProgress progress;
  TtmProgressService service;
  // With no window attached the value is dropped and not kept for later: the percentage still
  // reads 0.
  service.SetPercentage(40);
  EXPECT_EQ(service.Percentage(), 0);
  EXPECT_FALSE(service.IncreaseProgress());

  service.SetProgress(&progress);
  // Both ends of the range count as valid, so of these four values just 0 and 100 reach the
  // window.
  for (const int value : {101, -1, 0, 100}) service.SetPercentage(value);
  EXPECT_EQ(progress.Received, (std::vector<int>{0, 100}));
  EXPECT_EQ(service.Percentage(), 100);
  // FakeProgress does nothing on an increase, so true here means that a window was there, not that
  // the value moved.
  EXPECT_TRUE(service.IncreaseProgress());
}

TEST_F(SheetServiceTest, DistanceRecalculationNeedsARouteText) {
  TtmPortService port;
  service.SetPort(&port);
  distance->Text.clear();
  const TtmrSheetData before = sheet;
  EXPECT_FALSE(service.CalculateDistance(sheet, 3210));
  EXPECT_TRUE(sheet == before);
  // The fake changes its type when it accepts a distance change, so the default type shows that
  // the route object was left as it was.
  EXPECT_EQ(distance->Type, TtmeDistanceType::tmeDtDefaultDistance);

  // The other way round: a route text is present, but the port service is gone.
  service.SetPort(nullptr);
  distance->Text = QStringLiteral("route");
  EXPECT_FALSE(service.CalculateDistance(sheet, 3210));
}

}  // namespace

namespace {

// Needs no content, since FakePGN hands out its address and StepGeometry ignores what it is given.
class FakeECAList : public TtmECAPolygonList {};

class FakePGN : public ItmPGN {
 public:
  // Returns a list whatever is asked, so an ECA distance can be worked out, and remembers the
  // choice so the test can compare it with the sheet's.
  const TtmECAPolygonList* GetECAList(const TtmrECA& AECA) override {
    Asked = AECA;
    return &List;
  }
  bool IsPortInECA(const _PTD_PORT&, const TtmrECA&) override { return false; }
  FakeECAList List;
  TtmrECA Asked;
};

// 60 nm per waypoint step; a tenth of it inside the ECA polygons when there are any.
class StepGeometry : public TtmRouteGeometry {
 public:
  // The steps are one fewer than the points: 4 waypoints give 3 steps and 180 nm.
  double CalcWayPointsDistance(const TmvWayPoints& AWayPoints, bool, int, int) const override {
    return 60.0 * double(AWayPoints.size() - 1);
  }
  double CalcWayPointsECADistance(const TmvWayPoints& AWayPoints, const TtmECAPolygonList&,
                                  const TGeoPoints&, int, bool) const override {
    return 6.0 * double(AWayPoints.size() - 1);
  }
  // Adds no veer points; the ECA distance above does not look at them.
  void GetVeerPoints(const TmvWayPoints&, int, TGeoPoints&) const override {}
};

TEST_F(SheetServiceTest, DistanceRecalculationReadsAFreshRouteAndUsesTheSheetsECAs) {
  FakePGN polygons;
  TtmPortService port;
  port.SetPGN(&polygons);
  StepGeometry geometry;
  service.SetPort(&port);
  service.SetGeometry(&geometry);
  sheet.ECA.IsLocal = true;
  // With the typed position removed, the single leg below covers the whole rotation.
  sheet.PortSectionData.List.erase(sheet.PortSectionData.List.begin() + 1);  // Busan, Rotterdam
  _DISTANCE_DATA leg;
  leg.FromPort = QStringLiteral("Busan");
  leg.WayPoints.resize(4);
  distance->Text = QStringLiteral("busan-rotterdam");
  // The fake finds its legs under its current text, so the text has to be set before it is used as
  // the key here.
  FakeDistance::Routes()[distance->Text] = {leg};

  EXPECT_TRUE(service.CalculateDistance(sheet, 3210));
  // The table is static and would otherwise hand these legs to later tests.
  FakeDistance::Routes().clear();
  EXPECT_TRUE(polygons.Asked.IsLocal);
  const TtmrPortItemData& rotterdam = sheet.PortSectionData.List[1];
  // The leg's distance is booked on the call it arrives at: 3 steps of 60 make 180 in total, 3
  // steps of 6 make 18 inside the ECA.
  EXPECT_EQ(rotterdam.Distance.Total.Modify, 180);
  EXPECT_EQ(rotterdam.Distance.ECA.Modify, 18);
  // The route was read afresh, so the distances are also the origin ones.
  EXPECT_EQ(rotterdam.Distance.Total.Origin, 180);
  EXPECT_EQ(service.CalculateDistance(sheet, 5000), false);
}

// Fills one sheet with the sample voyage and switches its C/E/V to a monthly amount. The versions
// are just recorded in the workbook; the calculation goes by the version the test passes to
// CalculateData.
TtmrWorkBookData SampleWorkBook(int AFileVersion, int ADataVersion) {
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(1, 0);
  TtmSheetService service;
  // EXPECT and not ASSERT, because the ASSERT macros can only be used in functions that return
  // void.
  EXPECT_TRUE(service.TestData(workbook.SheetList[0]));
  // A monthly C/E/V amount, which V3000 spreads by the year and later versions by 30 days.
  workbook.SheetList[0].OperationExpenseSectionData.CEVData.LumpSum.IsLumpSum = false;
  workbook.FileVersion = AFileVersion;
  workbook.DataVersion = ADataVersion;
  return workbook;
}

// The sample voyage lasts 117 days at C/E/V 30,000 a month.
constexpr double kCEVByYear = 30000.0 * 12 / 365 * 117;
// 1,000 a day for 117 days make 117,000. Spread over the year the same amount is about 986.30 a
// day and 115,397.26 in all, far enough apart for the test to tell the two rules from each other.
constexpr double kCEVByMonth = 30000.0 / 30 * 117;

TEST(SheetCalculationByVersionTest, SheetIsCalculatedByItsDataVersion) {
  TtmSheetService service;
  for (const auto& [version, cev] : {std::pair{3000, kCEVByYear}, std::pair{3100, kCEVByMonth},
                                     std::pair{3210, kCEVByMonth}}) {
    // A new sheet for each version, so no calculation starts from the results of the one before.
    TtmrSheetData sheet = SampleWorkBook(3210, version).SheetList[0];
    ASSERT_TRUE(service.CalculateData(sheet, version)) << version;
    EXPECT_NEAR(sheet.OperationExpenseSectionData.CEV, cev, 1e-6) << version;
  }
  TtmrSheetData sheet = SampleWorkBook(3210, 3210).SheetList[0];
  const TtmrSheetData before = sheet;
  // An unknown version is refused and leaves the sheet unchanged; there is no falling back to the
  // newest known rule.
  EXPECT_FALSE(service.CalculateData(sheet, 4000));
  EXPECT_TRUE(sheet == before);
}

TEST(SheetCalculationByVersionTest, SampleSheetReplacesWhateverTheSheetHeld) {
  TtmSheetService service;
  TtmrSheetData fresh = TtmSheetDataUtility::NewData();
  TtmrSheetData used = TtmSheetDataUtility::NewData();
  used.Voyage = QStringLiteral("mine");
  // Rows are put in beforehand so that any left standing beside the sample's own would show in the
  // size checks below.
  used.CargoSectionData.List.assign(5, TtmCargoItemDataUtility::NewData());
  used.PortSectionData.List.assign(9, TtmPortItemDataUtility::NewData());
  // The UID is the one thing here that must survive; the sample replaces the content but not the
  // identity of the sheet.
  const QString uid = used.Status.UID;
  ASSERT_TRUE(service.TestData(fresh));
  ASSERT_TRUE(service.TestData(used));
  EXPECT_EQ(used.Status.UID, uid);
  EXPECT_EQ(used.Voyage, fresh.Voyage);
  EXPECT_NE(used.Voyage, QStringLiteral("mine"));
  EXPECT_EQ(used.VesselSectionData.MV, fresh.VesselSectionData.MV);
  // The sizes are asserted because the loop below indexes both lists by the size of one.
  ASSERT_EQ(used.CargoSectionData.List.size(), fresh.CargoSectionData.List.size());
  ASSERT_EQ(used.PortSectionData.List.size(), fresh.PortSectionData.List.size());
  for (std::size_t i = 0; i < used.PortSectionData.List.size(); ++i)
    EXPECT_EQ(used.PortSectionData.List[i].Port.Name, fresh.PortSectionData.List[i].Port.Name);
  EXPECT_EQ(used.ResultSectionData.Total.Profit, fresh.ResultSectionData.Total.Profit);
}

}  // namespace
