// Activation defaults of a sheet, the row initializers, and the row operations of
// the sheet view model.

#include "tmSheetRowsFixture.h"

#include "common/runtime/tmTimeUtils.h"
#include "common/types/tmDateTime.h"

#include <ctime>

using namespace tmtest;

namespace {

// Checks how activation shapes a sheet and how later row operations keep that shape. A new sheet
// takes the options and this six-row rotation; a stored one is rearranged. Tests write rows inside
// Edit, then call Reactivate or a vm operation and compare the rotation as text. Each entry is a
// type mark, a bar and the port name: B ballast, L loading, D discharging, M margin, a dash for no
// type. Row 0 and the margin row are fixed, and rows 1 to 4 are movable.
const QStringList kNewRotation = {"B|", "-|", "-|", "-|", "-|", "M|"};

// The machine's time zone (TZ) for the lifetime of the object, with the
// program's watcher of the PC's zone made again in it.
class MachineZone {
 public:
  // The old value is read in the initialiser list, before Set in the body overwrites it.
  explicit MachineZone(const char* AZone) : FPrevious(qgetenv("TZ")), FHad(qEnvironmentVariableIsSet("TZ")) {
    Set(AZone);
  }
  ~MachineZone() {
    if (FHad) {
      qputenv("TZ", FPrevious);
    } else {
      // An empty TZ is not the same as none: the C library takes empty as UTC, but uses the
      // system's zone when the variable is absent.
      qunsetenv("TZ");
    }
    Renew();
  }
  // A copy would restore TZ a second time, possibly in the middle of another test.
  MachineZone(const MachineZone&) = delete;
  MachineZone& operator=(const MachineZone&) = delete;

  // Can be called repeatedly; the saved value is not touched, so the destructor still returns to
  // the zone from before construction.
  void Set(const char* AZone) {
    qputenv("TZ", AZone);
    Renew();
  }

 private:
  // The order matters: the C library rereads TZ first, then the remembered offset is dropped, and
  // only then is the watcher made again, so that it starts in the new zone.
  static void Renew() {
    tzset();
    tmDateTime::ForgetLocalOffset();
    TtmTimeUtils::DestroyWatcher();
    TtmTimeUtils::CreateWatcher();
  }
  QByteArray FPrevious;
  // Tells an unset TZ from an empty one, since qgetenv returns an empty array for both.
  bool FHad;
};

}  // namespace

TEST_F(SheetRowsTest, NewSheetTakesTheOptionsOnceAndIsNormalised) {
  // The options must be in place before the first activation, as later changes to them no longer
  // reach this sheet.
  SetOptions([](TtmrOption& o) {
    o.GeneralOption.IsSyncCargoAndPort = true;
    o.GeneralOption.DefaultTimeType = TtmeTimeType::tmeTtHOURS;
    o.NavigationOption.IsUseGlobalSeca = true;
    o.NavigationOption.IsUseSelectiveSeca = true;
    o.NavigationOption.NavigationType = TtmeNavigationType(2);
    o.NavigationOption.VeerPointInterval = 300;
    o.CanalOption.IsPassSuez = true;
    o.CanalOption.IsPassKiel = true;
  });
  NewAndActivate();

  EXPECT_EQ(sheet.CargoItemListCount(), 2);
  EXPECT_EQ(Rotation(), kNewRotation);
  const TtmrSheetData data = sheet.Data();
  EXPECT_TRUE(data.IsSync);  // a sheet without cargo ports matches trivially
  // The middle flag stays false, so an activation that simply switched everything on would fail
  // here; the canals below are checked the same way.
  EXPECT_EQ(data.ECA, (TtmrECA{true, false, true}));
  const TtmrPortSectionData section = sheet.PortSectionData();
  EXPECT_EQ(section.Option.PassCanal, (TtmrCanal{true, false, true}));
  EXPECT_EQ(section.Option.TimeType, TtmeTimeType::tmeTtHOURS);
  EXPECT_EQ(section.Option.ZoneType, TtmeZoneType::tmeZtPC_Time);
  EXPECT_EQ(sheet.NavigationData().NavigationType, TtmeNavigationType(2));
  EXPECT_EQ(sheet.NavigationData().Point, 300.0);
  const TtmrCEVData cev = sheet.OperationExpenseSectionCEVData();
  EXPECT_TRUE(cev.LumpSum.IsLumpSum);
  EXPECT_EQ(cev.LumpSum.Value, 0.0);
  EXPECT_EQ(cev.Calculate, 0.0);
  EXPECT_FALSE(sheet.OperationExpenseSectionBrokerageData().LumpSum.IsLumpSum);
  const TtmrVesselSectionData vessel = sheet.VesselSectionData();
  EXPECT_EQ(vessel.SpeedType, TtmeSpeedType::tmeStFull);
  EXPECT_EQ(vessel.Draft.UnitType, 18);  // metres

  // The new rows carry their initial lump sums and no laytime apply flags.
  for (int i = 0; i < 6; ++i) {
    const TtmrPortItemData port = sheet.GetPortItemData(i);
    EXPECT_TRUE(port.PortChargeData.LumpSum.IsLumpSum) << i;
    EXPECT_EQ(port.PortChargeData.LumpSum.Value, 0.0) << i;
    const auto& laytime = port.LayTimeData.LayTimeCalculator;
    // One check covers three flags: a single one that is set makes the expression true and the
    // test fail.
    EXPECT_FALSE(laytime.WorkDay.IsApply || laytime.IdleDay.IsApply || laytime.LayTimeMoney.IsApply)
        << i;
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(sheet.GetCargoItemData(i).LinerTermData.LumpSum.IsLumpSum) << i;
  }

  // A second activation with other options changes none of it.
  SetOptions([](TtmrOption& o) {
    o.GeneralOption.IsSyncCargoAndPort = false;
    o.NavigationOption.IsUseGlobalSeca = false;
    // Differs from the 300 taken at first, so a second reading of the options would show up as a
    // Point of 50.
    o.NavigationOption.VeerPointInterval = 50;
    o.CanalOption.IsPassSuez = false;
  });
  Edit([&] {
    TtmrCEVData changed = sheet.OperationExpenseSectionCEVData();
    // This is the opposite of the initial lump sum of 0, so running the defaults again would wipe
    // the entry and be noticed.
    changed.LumpSum = {false, 0};
    changed.Calculate = 1500;
    sheet.SetOperationExpenseSectionCEVData(changed);
  });
  Reactivate();
  EXPECT_EQ(Rotation(), kNewRotation);
  EXPECT_TRUE(sheet.Data().IsSync);
  EXPECT_EQ(sheet.Data().ECA, (TtmrECA{true, false, true}));
  EXPECT_EQ(sheet.PortSectionData().Option.PassCanal, (TtmrCanal{true, false, true}));
  EXPECT_EQ(sheet.NavigationData().Point, 300.0);
  EXPECT_FALSE(sheet.OperationExpenseSectionCEVData().LumpSum.IsLumpSum);
  EXPECT_EQ(sheet.OperationExpenseSectionCEVData().Calculate, 1500.0);
}

// A new sheet shows its times in the PC's zone and keeps that zone's offset in
// days, as the workbook file holds it (PORT_ZONE_TIME): Tokyo +9 h is 9 / 24 =
// 0.375 days, Kolkata +5:30 is 5.5 / 24 = 0.2291666..., Sao Paulo -3 h is
// -0.125 days. None of these zones keeps summer time.
TEST_F(SheetRowsTest, ANewSheetKeepsThePCZoneInDays) {
  const struct {
    const char* Zone;
    double Days;
    const char* Name;
  } cases[] = {
      {"Asia/Tokyo", 9.0 / 24.0, "GMT+09:00"},
      {"Asia/Kolkata", 5.5 / 24.0, "GMT+05:30"},
      {"America/Sao_Paulo", -3.0 / 24.0, "GMT-03:00"},
      {"UTC", 0.0, "GMT"},
  };
  // Created once outside the loop, so the machine's own zone comes back at the end, even when an
  // ASSERT leaves the test early.
  MachineZone machine(cases[0].Zone);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Zone);
    // The zone has to change before the new sheet is made, because the sheet takes its offset on
    // activation.
    machine.Set(c.Zone);
    // Makes sure the program sees the new zone, so that a wrong offset below can be put down to
    // the sheet.
    ASSERT_EQ(TtmTimeUtils::GetPCTimeZone().TimeZoneName, c.Name);
    NewAndActivate();
    const TtmrPortSectionData section = sheet.PortSectionData();
    EXPECT_EQ(section.Option.ZoneType, TtmeZoneType::tmeZtPC_Time);
    // The tolerance of 1e-12 days is under a microsecond: it allows for rounding of 5.5 / 24 but
    // not for a different offset.
    EXPECT_NEAR(section.Option.ZoneTime, c.Days, 1e-12);
  }
}

TEST_F(SheetRowsTest, StoredSheetsAreNormalisedOnActivation) {
  // Arrange alters a fresh new-sheet rotation, and Expected is the rotation after the next
  // activation.
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    QStringList Expected;
  };
  const std::vector<Case> cases = {
      {"loading port in row 0 gets a ballast row before it",
       [&] { SetPortRow(0, "TOKYO", TtmePortType::tmePtLoading); },
       {"B|", "L|TOKYO", "-|", "-|", "-|", "-|", "M|"}},
      {"ballast port behind empty rows moves to row 0",
       [&] {
         // Row 0 gives up its ballast type, which leaves TOKYO in row 2 as the only ballast port.
         // The result still has six rows, so the port is moved and not copied.
         SetPortRow(0, "", TtmePortType::tmePtDefaultPort);
         SetPortRow(2, "TOKYO", TtmePortType::tmePtBallast);
       },
       {"B|TOKYO", "-|", "-|", "-|", "-|", "M|"}},
      {"margin row without a port after it moves to the end",
       [&] {
         SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading);
         SetPortRow(2, "", TtmePortType::tmePtMargin);
         // Clears the original margin row, so that the one in row 2 is the only one and has
         // nothing but empty rows behind it.
         SetPortRow(5, "", TtmePortType::tmePtDefaultPort);
       },
       {"B|", "L|TOKYO", "-|", "-|", "-|", "M|"}},
      {"margin row with a port after it: a new margin row is appended",
       [&] {
         SetPortRow(2, "", TtmePortType::tmePtMargin);
         // NAGOYA takes the place of the last margin row. The margin in row 2 stays where it is,
         // and the list grows from six rows to seven.
         SetPortRow(5, "NAGOYA", TtmePortType::tmePtDischarging);
       },
       {"B|", "-|", "M|", "-|", "-|", "D|NAGOYA", "M|"}},
      {"first port in row 1 with a leg into it: row 0 is an invalid port",
       [&] {
         SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading);
         // The distance into row 1 makes the difference: in the margin case above, TOKYO also
         // stands in row 1 but without a distance, and row 0 stays an unnamed ballast row.
         ChangePort(1, [](TtmrPortItemData& item) { item.Distance.Total.Modify = 1200; });
       },
       {"B|Invalid Port", "L|TOKYO", "-|", "-|", "-|", "M|"}},
  };
  NewAndActivate();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GlobalError.Clear();
    // A case can leave seven rows behind; clearing returns to six, which the fixed indexes 0 and 5
    // below rely on.
    ASSERT_TRUE(vm.ClearPortItems());
    Edit([&] {
      for (int i = 0; i < sheet.PortItemListCount(); ++i) {
        // The sheet is shared by all cases, so each row is overwritten with a default one to
        // remove leftovers such as the 1,200 distance.
        ChangePort(i, [](TtmrPortItemData& item) { item = TtmrPortItemData{}; });
      }
      SetPortRow(0, "", TtmePortType::tmePtBallast);
      SetPortRow(5, "", TtmePortType::tmePtMargin);
    });
    ASSERT_EQ(Rotation(), kNewRotation);
    Edit(c.Arrange);
    // The arranged rows are only put in order by an activation, not by the edit itself.
    Reactivate();
    EXPECT_EQ(Rotation(), c.Expected);
  }
}

TEST_F(SheetRowsTest, SyncedSheetWithDifferentQuantitiesActivatesUnsynced) {
  SetOptions([](TtmrOption& o) { o.GeneralOption.IsSyncCargoAndPort = true; });
  NewAndActivate();
  for (const double laytimeQuantity : {5000.0, 4000.0}) {
    SCOPED_TRACE(laytimeQuantity);
    Edit([&] {
      TtmrSheetData data = sheet.Data();
      // Switched on again in each pass, so that both start from a synced sheet.
      data.IsSync = true;
      sheet.SetData(data);
    });
    Edit([&] {
      SetCargoPorts(0, "u1", "TOKYO", "", "", 5000);
      // The cargo and the port row carry the same "u1", so the port's laytime quantity is compared
      // with the 5,000 of that cargo.
      SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading, "u1");
      ChangePort(1, [&](TtmrPortItemData& item) {
        item.LayTimeData.Charter.Quantity = laytimeQuantity;
      });
    });
    // The edit leaves the mode on even with 4,000, so a change seen below comes from the
    // activation.
    ASSERT_TRUE(vm.GetIsSyncPortAndCargo());
    Reactivate();
    // Equal quantities keep the mode; 5,000 against 4,000 would need a copy.
    EXPECT_EQ(vm.GetIsSyncPortAndCargo(), laytimeQuantity == 5000.0);
  }
}

TEST_F(SheetRowsTest, RowOperationsKeepTheFixedRowsAndCompactTheOtherList) {
  NewAndActivate();
  ASSERT_TRUE(vm.AppendPortItem());
  // The appended row goes in before the margin row, so it has index 5 and the margin row moves to
  // 6.
  EXPECT_EQ(Rotation(), (QStringList{"B|", "-|", "-|", "-|", "-|", "-|", "M|"}));
  EXPECT_TRUE(sheet.GetPortItemData(5).PortChargeData.LumpSum.IsLumpSum);  // initialised
  ASSERT_TRUE(vm.DeletePortItem(5));
  EXPECT_EQ(Rotation(), kNewRotation);

  // 20 filled cargo rows without ports; four ports in the movable rows.
  ASSERT_TRUE(vm.Full());
  EXPECT_EQ(sheet.CargoItemListCount(), 20);
  // 20 movable rows plus the fixed ballast and margin rows make 22.
  EXPECT_EQ(sheet.PortItemListCount(), 22);
  ASSERT_TRUE(vm.Compact());
  Edit([&] {
    for (int i = 0; i < 20; ++i) {
      if (i >= sheet.CargoItemListCount()) {
        ASSERT_TRUE(sheet.AddCargoItemData());
      }
      SetCargoPorts(i, "", "", "", "", 100);
    }
    const QStringList names = {"TOKYO", "NAGOYA", "OSAKA", "KOBE"};
    for (int i = 0; i < 4; ++i) SetPortRow(i + 1, names[i], TtmePortType::tmePtLoading);
  });
  // A failed ASSERT inside the lambda leaves only the lambda, so the counts are checked again here
  // before the test goes on.
  ASSERT_EQ(sheet.CargoItemListCount(), 20);
  ASSERT_EQ(sheet.PortItemListCount(), 6);

  ASSERT_TRUE(vm.ClearCargoItems()) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(sheet.CargoItemListCount(), 2);
  EXPECT_TRUE(vm.IsCleanCargoSection());
  // The ports stay; the rotation gains an empty row before the margin row.
  EXPECT_EQ(Rotation(),
            (QStringList{"B|", "L|TOKYO", "L|NAGOYA", "L|OSAKA", "L|KOBE", "-|", "M|"}));

  ASSERT_TRUE(vm.ClearPortItems());
  EXPECT_EQ(Rotation(), kNewRotation);
  EXPECT_EQ(sheet.CargoItemListCount(), 2);

  // With two cargo rows a delete only clears.
  Edit([&] { SetCargoPorts(1, "", "", "", "", 100); });
  // The call succeeds although no row goes away: two cargo rows remain, and the quantity of 100
  // just entered is gone.
  ASSERT_TRUE(vm.DeleteCargoItem(1));
  EXPECT_EQ(sheet.CargoItemListCount(), 2);
  EXPECT_TRUE(vm.IsCleanCargoSection());

  // Fixed rows: no insert at row 0, no move of the margin row.
  EXPECT_FALSE(vm.InsertPortItem(0));
  EXPECT_FALSE(vm.MovePortItem(5, 2));
  EXPECT_EQ(Rotation(), kNewRotation);
}

TEST_F(SheetRowsTest, EcaKindChangeWhoseRecalculationFailsKeepsTheOldKind) {
  NewAndActivate();
  Edit([&] {
    SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading);
    SetPortRow(2, "NAGOYA", TtmePortType::tmePtDischarging);
    ASSERT_TRUE(sheet.FromDistance("ROUTE"));
  });
  // The route must be valid at the start, so that changing the ECA kind has a distance to
  // recalculate.
  ASSERT_TRUE(vm.GetIsValidPortDistance());

  for (const bool recalculates : {false, true}) {
    SCOPED_TRACE(recalculates);
    // The failing pass comes first, while the port is still outside the ECA; after a successful
    // one the flags would already be true.
    distanceService.Recalculates = recalculates;
    distanceService.CalculateDistanceCalls = 0;
    TtmrPortViewItem row;
    vm.GetPortItem(2, row);
    row.PortLsType.Data.SetPortLsType(tmPortRows::kSecaCustomPort);
    row.PortLsType.IsChanged = true;
    vm.SetPortItem(2, row);
    // One request is expected in either pass, so the failure is met by trying and not by skipping
    // the calculation.
    EXPECT_EQ(distanceService.CalculateDistanceCalls, 1);
    const TtmrPortItemData item = sheet.GetPortItemData(2);
    // Both flags follow the outcome together: false and false after the failure, true and true
    // after the success.
    EXPECT_EQ(item.IsECA, recalculates);
    EXPECT_EQ(item.LSOption.IsPort, recalculates);
  }
}

TEST_F(SheetRowsTest, IdleDaysOnlyOnTheMarginRowAreReset) {
  NewAndActivate();
  for (const bool otherRowIdle : {true, false}) {
    SCOPED_TRACE(otherRowIdle);
    Edit([&] {
      ChangePort(5, [](TtmrPortItemData& item) { item.Duration.Total.Idle = 2; });
      ChangePort(2, [&](TtmrPortItemData& item) {
        item.Port.Name = "NAGOYA";
        item.Duration.Total.Idle = otherRowIdle ? 1 : 0;
      });
    });
    // The edit alone leaves the 2 days in place, so a reset seen below comes from the port entry.
    ASSERT_EQ(sheet.GetPortItemData(5).Duration.Total.Idle, 2.0);
    // Any port change runs the tidy-up.
    EnterRotationPort(1, otherRowIdle ? "TOKYO" : "KOBE");
    // With 1 idle day on row 2 the margin row keeps its 2; with 0 there it drops to 0. The second
    // pass enters KOBE, since TOKYO is already in the row and would be no change.
    EXPECT_EQ(sheet.GetPortItemData(5).Duration.Total.Idle, otherRowIdle ? 2.0 : 0.0);
  }
}

TEST_F(SheetRowsTest, ClearingTheFirstPortKeepsTheNextPortsDate) {
  NewAndActivate();
  const TDateTime march1 = 42795;  // 2017-03-01: days since 1899-12-30
  struct Case {
    const char* Name;
    TtmePortType SecondType;
    bool FirstHasDate;
    TtmePortItemTimeModifyType Expected;
  };
  const std::vector<Case> cases = {
      {"loading port keeps its arrival", TtmePortType::tmePtLoading, true,
       TtmePortItemTimeModifyType::tmePitmtArrivalTime},
      {"ballast port keeps its departure", TtmePortType::tmePtBallast, true,
       TtmePortItemTimeModifyType::tmePitmtDepartureTime},
      {"a port without shown dates restores nothing", TtmePortType::tmePtLoading, false,
       TtmePortItemTimeModifyType::tmePitmtDefaultModify},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(vm.ClearPortItems());
    Edit([&] {
      // The user entered the first port's departure; the calculation carries it on
      // to the next port (no distance: it arrives the same day).
      SetPortRow(0, "ROTTERDAM", TtmePortType::tmePtBallast);
      ChangePort(0, [&](TtmrPortItemData& item) {
        // A departure of 0 counts as no date, so the next port shows no arrival either.
        item.DepartureTime = c.FirstHasDate ? march1 : 0;
        item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
      });
      SetPortRow(1, "TOKYO", c.SecondType);
    });
    TtmrPortViewItem shown;
    vm.GetPortItem(1, shown);
    // Confirms the starting point: the second port shows an arrival exactly when the first one has
    // a date to pass on.
    ASSERT_EQ(shown.ArrivalString.isEmpty(), !c.FirstHasDate);

    // The handler's own write, before any calculation: the shown date is written
    // back as entered (arrival, or departure for a Ballast port).
    ASSERT_TRUE(vm.BeginUpdate());
    ASSERT_TRUE(vm.PortHandler()->ClearItem(0));
    // Copied before EndUpdate, because a calculation after the bracket could change what the
    // handler wrote.
    const TtmrPortItemData second = sheet.GetPortItemData(1);
    vm.EndUpdate(false);
    EXPECT_EQ(second.Port.Name, "TOKYO");
    // The loading port is marked by its arrival and the ballast port by its departure; without a
    // shown date the mark stays at the default and no date is compared.
    EXPECT_EQ(second.Modify.TimeType, c.Expected);
    if (c.Expected == TtmePortItemTimeModifyType::tmePitmtArrivalTime) {
      EXPECT_DOUBLE_EQ(second.ArrivalTime, march1);
    }
    if (c.Expected == TtmePortItemTimeModifyType::tmePitmtDepartureTime) {
      EXPECT_DOUBLE_EQ(second.DepartureTime, march1);
    }
  }
}
