// Get Distance, To Distance and From Distance through the sheet view model with the
// real route object: the checks before a request, the canal rows a route brings
// (speed, weather factor, idle time, capacity), the filling of an empty rotation,
// and the routing options.

#include "tmPortDistanceFixture.h"

#include "common/types/tmUserMessage.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"

using namespace tmtest;

namespace {

const QString kSuez = QStringLiteral("SUEZ CANAL (RP)");

}  // namespace

TEST_F(PortDistanceTest, GetDistanceChecksThePortsBeforeAnyRequest) {
  NewAndActivate();
  EnterRotationPort(1, "ROTTERDAM");
  bool isNotEnough = false;
  EXPECT_FALSE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_EQ(GlobalError.GetMessage(), "Please input more than 2 ports.");
  EXPECT_FALSE(vm.ExecuteToDistance());
  EXPECT_EQ(GlobalError.GetMessage(), "Please input more than 2 ports.");

  // A port the table does not know.
  GlobalError.Clear();
  EnterRotationPort(2, "ATLANTIS");
  EXPECT_FALSE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElWarn);
  EXPECT_EQ(GlobalError.GetMessage(), "Cannot execute \"GetDistance\" with invalid ports.");
  EXPECT_EQ(communication.Calls, 0);
}

// Rotterdam and Singapore in rows 1 and 2 (the Ballast row empty); the route runs
// through the Suez canal.
class CanalRowTest : public PortDistanceTest {
 protected:
  void Arrange(bool AIsApplySuez, TtmeTimeType ATimeUnit) {
    SetOptions([&](TtmrOption& o) {
      o.CanalOption.IsApplySuezCanal = AIsApplySuez;
      o.CanalOption.SuezCanalDelayTime = 1;
      o.GeneralOption.DefaultTimeType = ATimeUnit;
    });
    NewAndActivate();
    EnterRotationPort(1, "ROTTERDAM");
    EnterRotationPort(2, "SINGAPORE");
    // The leg into Singapore: full 13.5 kn, economic 11 kn, weather factor 5 %.
    Edit([&] {
      ChangePort(2, [](TtmrPortItemData& item) {
        item.Speed.Full = 13.5;
        item.Speed.Economic = 11;
        item.Weather = 0.05;
      });
    });
    communication.Legs = RouteThrough({"ROTTERDAM", kSuez, "SINGAPORE"});
  }
};

TEST_F(CanalRowTest, AppliedCanalGetsARowWithTheLegsSpeedAndDelay) {
  struct Case {
    TtmeTimeType unit;
    double idleCell;  // 1 day of delay in the rotation's time unit
  };
  for (const Case c : {Case{TtmeTimeType::tmeTtDAYS, 1}, Case{TtmeTimeType::tmeTtHOURS, 24}}) {
    SCOPED_TRACE(int(c.unit));
    Arrange(true, c.unit);
    bool isNotEnough = true;
    ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough)) << GlobalError.GetMessage().toStdString();
    EXPECT_FALSE(isNotEnough);
    EXPECT_EQ(communication.Requested, (QStringList{"ROTTERDAM", "SINGAPORE"}));
    EXPECT_EQ(Names().mid(0, 5), (QStringList{"", "ROTTERDAM", kSuez, "SINGAPORE", ""}));

    const TtmrPortItemData canal = sheet.GetPortItemData(2);
    EXPECT_EQ(canal.PortType, TtmePortType::tmePtCanal);
    EXPECT_EQ(canal.Speed.Full, 13.5);
    EXPECT_DOUBLE_EQ(canal.Weather, 0.05);
    EXPECT_DOUBLE_EQ(canal.Duration.Total.Idle, 1.0);
    EXPECT_TRUE(Flags(2).IsAutoInsertCanal);
    EXPECT_DOUBLE_EQ(Row(2).PortIdleDay.GetFloat(), c.idleCell);
    // Both legs through the canal keep the one leg's speed and weather factor.
    const TtmrPortItemData singapore = sheet.GetPortItemData(3);
    EXPECT_EQ(singapore.Speed.Full, 13.5);
    EXPECT_DOUBLE_EQ(singapore.Weather, 0.05);
    EXPECT_FALSE(Flags(3).IsAutoInsertCanal);

    // The route was kept (not cleared by the row insertion) and split at the canal.
    EXPECT_TRUE(vm.GetIsValidPortDistance());
    EXPECT_EQ(vm.GetCanalTypes(), (TtmrCanal{true, false, false}));
    // Split: the canal now ends a leg, so it is listed even without canal filter.
    EXPECT_EQ(sheet.GetRoutePortList(TtmrCanal{}), (QStringList{"ROTTERDAM", kSuez, "SINGAPORE"}));
    TearDown();
    SetUp();
  }
}

TEST_F(CanalRowTest, EconomicSpeedModeTakesTheEconomicSpeed) {
  Arrange(true, TtmeTimeType::tmeTtDAYS);
  Edit([&] {
    TtmrVesselSectionData vessel = sheet.VesselSectionData();
    vessel.SpeedType = TtmeSpeedType::tmeStEconomic;
    ASSERT_TRUE(sheet.SetVesselSectionData(vessel));
  });
  bool isNotEnough = false;
  ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_EQ(sheet.GetPortItemData(2).Speed.Economic, 11.0);
  EXPECT_EQ(sheet.GetPortItemData(3).Speed.Economic, 11.0);
}

TEST_F(CanalRowTest, CanalNotAppliedGivesNoRow) {
  Arrange(false, TtmeTimeType::tmeTtDAYS);
  bool isNotEnough = true;
  ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_FALSE(isNotEnough);
  EXPECT_EQ(Names().mid(0, 4), (QStringList{"", "ROTTERDAM", "SINGAPORE", ""}));
  EXPECT_TRUE(vm.GetIsValidPortDistance());
}

TEST_F(PortDistanceTest, CanalRowsBeyondTheCapacityAreLeftOut) {
  SetOptions([](TtmrOption& o) { o.CanalOption.IsApplySuezCanal = true; });
  NewAndActivate();
  // Twenty ports in the movable rows 1..20: one more would make 21.
  QStringList route;
  for (int i = 1; i <= 20; ++i) {
    EnterRotationPort(i, PortName(i));
    route << PortName(i);
  }
  route.insert(1, kSuez);
  communication.Legs = RouteThrough(route);
  bool isNotEnough = false;
  ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough)) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(isNotEnough);
  EXPECT_FALSE(Names().contains(kSuez));
  EXPECT_EQ(Names().at(2), PortName(2));
  EXPECT_TRUE(vm.GetIsValidPortDistance());
}

TEST_F(PortDistanceTest, FailedRequestDropsTheWholeCommand) {
  NewAndActivate();
  EnterRotationPort(1, "ROTTERDAM");
  EnterRotationPort(3, "SINGAPORE");  // an empty row between: compacted by the command
  const QStringList before = Names();
  communication.Reply = false;
  bool isNotEnough = false;
  EXPECT_FALSE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_EQ(communication.Calls, 1);
  EXPECT_EQ(Names(), before);
  EXPECT_FALSE(vm.GetIsValidPortDistance());
}

TEST_F(PortDistanceTest, ToDistanceNeedsARoute) {
  NewAndActivate();
  EnterRotationPort(1, "ROTTERDAM");
  EnterRotationPort(2, "SINGAPORE");
  EXPECT_FALSE(vm.ExecuteToDistance());
  EXPECT_EQ(GlobalError.GetMessage(), "Please click \"Get Distance\" first.");
  EXPECT_EQ(routeService.ToDistanceCalls, 0);

  communication.Legs = RouteThrough({"ROTTERDAM", "SINGAPORE"});
  bool isNotEnough = false;
  ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough));
  EXPECT_TRUE(vm.ExecuteToDistance());
  EXPECT_EQ(routeService.ToDistanceCalls, 1);
}

// From Distance into an empty rotation: 21 ports and 4 canal points along the route.
TEST_F(PortDistanceTest, FromDistanceFillsAnEmptyRotation) {
  SetOptions([](TtmrOption& o) {
    o.CanalOption.IsApplySuezCanal = true;
    o.CanalOption.IsApplyPanamaCanal = true;
    o.CanalOption.IsApplyKielCanal = true;
  });
  struct Case {
    int ports;
    bool result;
  };
  for (const Case c : {Case{21, true}, Case{22, false}}) {
    SCOPED_TRACE(c.ports);
    NewAndActivate();
    QStringList route;
    for (int i = 1; i <= c.ports; ++i) route << PortName(i);
    // 25 names with canals for 21 ports: more than the 22 rows can take.
    route.insert(2, "KIEL CANAL (RP)");
    route.insert(5, "suez canal (rp)");
    route.insert(9, "PANAMA CANAL (RP)");
    route.insert(14, "SUEZ CANAL (RP)");
    bool isNotEnough = false;
    const bool result = vm.ExecuteFromDistance(RouteText(RouteThrough(route)), isNotEnough);
    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(isNotEnough);
    if (c.result) {
      const QStringList names = Names();
      ASSERT_EQ(names.size(), 22);  // 21 ports and the margin row
      EXPECT_EQ(names.first(), PortName(1));
      EXPECT_EQ(names.at(20), PortName(21));
      EXPECT_FALSE(names.contains(kSuez));
      EXPECT_TRUE(vm.GetIsValidPortDistance());
    } else {
      EXPECT_EQ(GlobalError.GetMessage(), "Failed to apply distance data.");
      EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
      EXPECT_TRUE(Names().filter(QStringLiteral("PORT")).isEmpty());  // rolled back
    }
    TearDown();
    SetUp();
  }
}

// From Distance on a rotation with ports: the canal rows of the route, names from
// the port table (a route's lower-case canal name becomes the table's).
TEST_F(PortDistanceTest, FromDistanceIntoARotationInsertsCanalRows) {
  SetOptions([](TtmrOption& o) {
    o.CanalOption.IsApplyKielCanal = true;
    o.GeneralOption.DefaultVesselSpeed = 12.5;
  });
  NewAndActivate();
  EnterRotationPort(0, "ROTTERDAM");
  EnterRotationPort(1, "NEW YORK");
  bool isNotEnough = true;
  ASSERT_TRUE(vm.ExecuteFromDistance(
      RouteText(RouteThrough({"ROTTERDAM", "kiel canal (rp)", "NEW YORK"})), isNotEnough))
      << GlobalError.GetMessage().toStdString();
  EXPECT_FALSE(isNotEnough);
  EXPECT_EQ(Names().mid(0, 3), (QStringList{"ROTTERDAM", "KIEL CANAL (RP)", "NEW YORK"}));
  EXPECT_TRUE(Flags(1).IsAutoInsertCanal);
  EXPECT_EQ(Row(1).PortIdleDay.IsEmpty(), true);  // no delay set for Kiel
  // The default speed was filled in by the import.
  EXPECT_EQ(sheet.VesselSectionData().Speed.Full.Laden, 12.5);
}

TEST_F(PortDistanceTest, OptionSetsWriteOnlyChangedCells) {
  NewAndActivate();
  TtmrNavigationOptionViewSet navigation = vm.GetNavigationOptionSet();
  navigation.NavigationType.SetNavigationType(TtmeNavigationType::tmeNtRhumbLine);
  navigation.NavigationType.IsChanged = true;
  navigation.VeerPointInterval.SetInteger(300);  // not marked: not written
  vm.SetNavigationOptionSet(navigation);
  EXPECT_EQ(sheet.NavigationData().NavigationType, TtmeNavigationType::tmeNtRhumbLine);
  EXPECT_EQ(sheet.NavigationData().Point, 0.0);
  EXPECT_EQ(vm.GetNavigationOptionSet().NavigationType.GetString(), "Rhumbline");

  TtmrViewSet route = vm.GetRouteOptionSet();
  route.SetRouteType(TtmeRouteType::tmeRtOuter600);
  vm.SetRouteOptionSet(route);  // always written
  EXPECT_EQ(sheet.Data().RouteType, TtmeRouteType::tmeRtOuter600);

  TtmrSecaOptionViewSet seca = vm.GetSECAOptionSet();
  seca.UseLocalSeca.SetBoolean(true);
  seca.UseLocalSeca.IsChanged = true;
  seca.UseGlobalSeca.SetBoolean(!seca.UseGlobalSeca.GetBoolean());  // not marked
  const bool global = sheet.Data().ECA.IsGlobal;
  vm.SetSECAOptionSet(seca);  // no route: committed
  EXPECT_TRUE(sheet.Data().ECA.IsLocal);
  EXPECT_EQ(sheet.Data().ECA.IsGlobal, global);
}

TEST_F(PortDistanceTest, SecaChangeWithAFailedRecalculationIsRolledBack) {
  NewAndActivate();
  EnterRotationPort(1, "ROTTERDAM");
  EnterRotationPort(2, "SINGAPORE");
  communication.Legs = RouteThrough({"ROTTERDAM", "SINGAPORE"});
  bool isNotEnough = false;
  ASSERT_TRUE(vm.ExecuteGetDistance(isNotEnough));
  const int calls = routeService.CalculateDistanceCalls;
  routeService.Recalculates = false;
  TtmrSecaOptionViewSet seca = vm.GetSECAOptionSet();
  seca.UseSelectiveSeca.SetBoolean(!seca.UseSelectiveSeca.GetBoolean());
  seca.UseSelectiveSeca.IsChanged = true;
  const TtmrECA before = sheet.Data().ECA;
  vm.SetSECAOptionSet(seca);
  EXPECT_EQ(routeService.CalculateDistanceCalls, calls + 1);
  EXPECT_EQ(sheet.Data().ECA, before);
  routeService.Recalculates = true;
  vm.SetSECAOptionSet(seca);
  EXPECT_NE(sheet.Data().ECA, before);
}
