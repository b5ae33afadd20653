// Links between cargo ports and port rows, the synchronisation trial and the
// synchronised mode, through the sheet view model.

#include "tmSheetRowsFixture.h"

using namespace tmtest;

namespace {

const QString kPortLimit = QStringLiteral("Port limit is 21 lines!");

}  // namespace

class SheetSyncTest : public SheetRowsTest {
 protected:
  void SetUp() override {
    SheetRowsTest::SetUp();
    NewAndActivate();
  }

  void SetSync(bool AValue) {
    Edit([&] {
      TtmrSheetData data = sheet.Data();
      data.IsSync = AValue;
      sheet.SetData(data);
    });
  }

  // 22 rows; the 20 movable rows hold P01 ... P20 (Bunker rows, no cargo).
  void FullRotation() {
    ASSERT_TRUE(vm.Full());
    Edit([&] {
      for (int i = 1; i <= 20; ++i) {
        SetPortRow(i, QString("P%1").arg(i, 2, 10, QChar('0')), TtmePortType::tmePtBunker);
      }
    });
    ASSERT_EQ(sheet.PortItemListCount(), 22);
    ASSERT_EQ(sheet.CargoItemListCount(), 20);
  }
};

TEST_F(SheetSyncTest, LoadingPortTypedIntoACargoCreatesItsLinkedRow) {
  EnterCargoPort(0, true, "TOKYO");
  const TtmrCargoItemData cargo = sheet.GetCargoItemData(0);
  EXPECT_EQ(cargo.LoadingPort.Name, "TOKYO");
  ASSERT_FALSE(cargo.LoadingPort.UID.isEmpty());
  // The first movable row was empty and is used.
  EXPECT_EQ(Rotation(), (QStringList{"B|", "L|TOKYO", "-|", "-|", "-|", "M|"}));
  EXPECT_EQ(sheet.GetPortItemData(1).Port.UID, cargo.LoadingPort.UID);

  // Its discharging port goes behind the last port; a quantity reaches both rows.
  EnterCargoPort(0, false, "NAGOYA");
  TtmrCargoViewItem row = CargoEdit(0);
  row.Quantity.SetFloat(5000);
  row.Quantity.IsChanged = true;
  vm.SetCargoItem(0, row);
  EXPECT_EQ(Rotation(), (QStringList{"B|", "L|TOKYO", "D|NAGOYA", "-|", "-|", "M|"}));
  EXPECT_EQ(sheet.GetPortItemData(2).Port.UID, sheet.GetCargoItemData(0).DischargingPort.UID);
  for (const int i : {1, 2}) {
    EXPECT_EQ(sheet.GetPortItemData(i).LayTimeData.Charter.Quantity, 5000.0) << i;
  }
  int index = -1;
  EXPECT_TRUE(vm.GetSyncLoadingPortItemIndex(CargoEdit(0), index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(vm.GetSyncDischargingPortItemIndex(CargoEdit(0), index));
  EXPECT_EQ(index, 2);

  // Emptying the loading port clears its row; clearing the cargo clears the other.
  EnterCargoPort(0, true, "");
  EXPECT_TRUE(sheet.GetCargoItemData(0).LoadingPort.UID.isEmpty());
  EXPECT_EQ(Rotation(), (QStringList{"B|", "-|", "D|NAGOYA", "-|", "-|", "M|"}));
  ASSERT_TRUE(vm.ClearCargoItem(0));
  EXPECT_EQ(Rotation(), (QStringList{"B|", "-|", "-|", "-|", "-|", "M|"}));
}

TEST_F(SheetSyncTest, TrialMatchesCargoPortsAndPortRowsOneToOne) {
  struct Case {
    const char* Name;
    std::function<void()> Arrange;
    bool Available;
    int Items;
  };
  const std::vector<Case> cases = {
      {"no cargo ports", [] {}, true, 0},
      {"discharging port without loading port",
       [&] {
         SetCargoPorts(0, "a", "TOKYO", "", "");
         SetCargoPorts(1, "", "", "b", "NAGOYA");
         SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading, "a");
         SetPortRow(2, "NAGOYA", TtmePortType::tmePtDischarging, "b");
       },
       false, 0},
      {"two cargoes loading at one port row",
       [&] {
         SetCargoPorts(0, "a", "TOKYO", "", "");
         SetCargoPorts(1, "b", "TOKYO", "", "");
         SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading, "a");
       },
       false, 0},
      {"loading row below the matched discharging row",
       [&] {
         SetCargoPorts(0, "a", "TOKYO", "b", "NAGOYA");
         SetPortRow(1, "NAGOYA", TtmePortType::tmePtDischarging, "b");
         SetPortRow(2, "TOKYO", TtmePortType::tmePtLoading, "a");
       },
       false, 0},
      {"matched by name when the keys differ",
       [&] {
         SetCargoPorts(0, "a", "TOKYO", "b", "NAGOYA");
         SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading, "x");
         SetPortRow(2, "NAGOYA", TtmePortType::tmePtDischarging, "y");
       },
       true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Edit([&] {
      for (int i = 0; i < 2; ++i) SetCargoPorts(i, "", "", "", "");
      for (int i = 1; i <= 4; ++i) SetPortRow(i, "", TtmePortType::tmePtDefaultPort);
      c.Arrange();
    });
    const TtmrSyncTryDataSet trial = vm.TrySynchonize();
    EXPECT_EQ(trial.TryResult == TtmeSyncTryResult::tmeStsAvailable, c.Available);
    EXPECT_EQ(int(trial.TryItems.size()), c.Items);
    EXPECT_FALSE(trial.IsRequiredSyncQuantity);
  }

  // An impossible trial changes nothing when executed.
  SetSync(false);
  EXPECT_FALSE(vm.ExecuteSyncPortAndCargo(TtmrSyncTryDataSet{}));
  EXPECT_FALSE(vm.GetIsSyncPortAndCargo());
}

TEST_F(SheetSyncTest, SynchronisingCopiesTheCargoQuantity) {
  SetSync(false);
  Edit([&] {
    SetCargoPorts(0, "a", "TOKYO", "", "", 5000);
    SetPortRow(1, "TOKYO", TtmePortType::tmePtLoading, "x");
    ChangePort(1, [](TtmrPortItemData& item) {
      item.LayTimeData.Charter.Quantity = 4000;
      item.Rate = 8000;
    });
  });
  const TtmrSyncTryDataSet trial = vm.TrySynchonize();
  ASSERT_EQ(trial.TryResult, TtmeSyncTryResult::tmeStsAvailable);
  ASSERT_EQ(trial.TryItems.size(), 1u);
  EXPECT_TRUE(trial.TryItems[0].IsLoadingPort);
  EXPECT_EQ(trial.TryItems[0].CargoIndex, 0);
  EXPECT_EQ(trial.TryItems[0].PortIndex, 1);
  EXPECT_TRUE(trial.IsRequiredSyncQuantity);

  ASSERT_TRUE(vm.ExecuteSyncPortAndCargo(trial));
  EXPECT_TRUE(vm.GetIsSyncPortAndCargo());
  const TtmrPortItemData port = sheet.GetPortItemData(1);
  EXPECT_EQ(port.LayTimeData.Charter.Quantity, 5000.0);
  EXPECT_EQ(port.Port.UID, "a");  // the cargo's port record, key included

  ASSERT_TRUE(vm.ExecuteASyncPortAndCargo());
  EXPECT_FALSE(vm.GetIsSyncPortAndCargo());
}

TEST_F(SheetSyncTest, FullRotationMakesRoomOnlyFromAnEmptyMovableRow) {
  FullRotation();
  EnterCargoPort(0, true, "TOKYO");
  EXPECT_EQ(GlobalError.GetMessage(), kPortLimit);
  EXPECT_TRUE(sheet.GetCargoItemData(0).LoadingPort.Name.isEmpty());
  EXPECT_EQ(sheet.PortItemListCount(), 22);

  // One empty movable row: it is dropped and the Loading row placed at the top.
  Edit([&] { SetPortRow(7, "", TtmePortType::tmePtDefaultPort); });
  GlobalError.Clear();
  EnterCargoPort(0, true, "TOKYO");
  EXPECT_EQ(GlobalError.GetMessage(), "");
  EXPECT_EQ(sheet.PortItemListCount(), 22);
  EXPECT_EQ(Rotation()[1], "L|TOKYO");
  EXPECT_EQ(Rotation()[2], "?|P01");  // a Bunker row
  EXPECT_FALSE(Rotation().contains("-|"));
  EXPECT_EQ(sheet.GetPortItemData(1).Port.UID, sheet.GetCargoItemData(0).LoadingPort.UID);
}

TEST_F(SheetSyncTest, RefusedLoadingPortRefusesTheWholeCargoEdit) {
  FullRotation();
  // Cargo 1 discharges at row 20, which is linked to it.
  Edit([&] {
    SetCargoPorts(1, "", "", "d1", "NAGOYA");
    SetPortRow(20, "NAGOYA", TtmePortType::tmePtDischarging, "d1");
  });
  const QStringList before = Rotation();
  TtmrCargoViewItem row = CargoEdit(1);
  EnterPort(row.LoadingPort, "TOKYO");
  EnterPort(row.DischargingPort, "OSAKA");
  vm.SetCargoItem(1, row);
  // The loading port found no row: the discharging step that would succeed does
  // not run, and neither the cargo nor row 20 changes.
  EXPECT_EQ(GlobalError.GetMessage(), kPortLimit);
  const TtmrCargoItemData cargo = sheet.GetCargoItemData(1);
  EXPECT_TRUE(cargo.LoadingPort.Name.isEmpty());
  EXPECT_EQ(cargo.DischargingPort.Name, "NAGOYA");
  EXPECT_EQ(cargo.DischargingPort.UID, "d1");
  EXPECT_EQ(Rotation(), before);
}

TEST_F(SheetSyncTest, SynchronisedModeRules) {
  SetSync(true);
  // Cargo 0 without loading port: its discharging port is refused.
  int cargoIndex = 0;
  EXPECT_FALSE(vm.IsCanChangeDischargingPort(0));
  EXPECT_EQ(GlobalError.GetMessage(), "Please, input the Loading port first.");
  GlobalError.Clear();
  EnterCargoPort(0, false, "NAGOYA");
  EXPECT_EQ(GlobalError.GetMessage(), "Please, input the Loading port first.");
  EXPECT_TRUE(sheet.GetCargoItemData(0).DischargingPort.Name.isEmpty());
  EXPECT_EQ(Rotation(), (QStringList{"B|", "-|", "-|", "-|", "-|", "M|"}));

  // Cargo 1's discharging port borrows cargo 0's loading port.
  GlobalError.Clear();
  EnterCargoPort(0, true, "TOKYO");
  EnterCargoPort(0, false, "NAGOYA");
  EXPECT_TRUE(vm.IsCanChangeDischargingPort(1));
  EnterCargoPort(1, false, "OSAKA");
  EXPECT_EQ(GlobalError.GetMessage(), "");
  const TtmrCargoItemData cargo1 = sheet.GetCargoItemData(1);
  EXPECT_EQ(cargo1.LoadingPort.Name, "TOKYO");
  EXPECT_NE(cargo1.LoadingPort.UID, sheet.GetCargoItemData(0).LoadingPort.UID);
  EXPECT_EQ(Rotation(), (QStringList{"B|", "L|TOKYO", "L|TOKYO", "D|NAGOYA", "D|OSAKA", "-|",
                                     "M|"}));
  ASSERT_TRUE(vm.GetSyncCargoItemIndex(
      [&] {
        TtmrPortViewItem r;
        vm.GetPortItem(4, r);
        return r;
      }(),
      cargoIndex));
  EXPECT_EQ(cargoIndex, 1);

  // A loading row cannot go below a discharging row; an empty row may be passed.
  EXPECT_FALSE(vm.MovePortItem(1, 3));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcNotExchangePort);
  EXPECT_TRUE(vm.MovePortItem(4, 5));
  EXPECT_EQ(Rotation()[5], "D|OSAKA");

  // Renaming a synced row renames the cargo's port once: the keys stay.
  const QString key = sheet.GetCargoItemData(0).LoadingPort.UID;
  EnterRotationPort(1, "KOBE");
  EXPECT_EQ(sheet.GetCargoItemData(0).LoadingPort.Name, "KOBE");
  EXPECT_EQ(sheet.GetCargoItemData(0).LoadingPort.UID, key);
  EXPECT_EQ(sheet.GetPortItemData(1).Port.Name, "KOBE");
  EXPECT_EQ(sheet.GetPortItemData(1).Port.UID, key);
  EXPECT_EQ(sheet.PortItemListCount(), 7);

  // Clearing a synced loading row empties both ports of its cargo.
  ASSERT_TRUE(vm.ClearPortItem(1));
  const TtmrCargoItemData cargo0 = sheet.GetCargoItemData(0);
  EXPECT_TRUE(cargo0.LoadingPort.Name.isEmpty());
  EXPECT_TRUE(cargo0.DischargingPort.Name.isEmpty());
  EXPECT_EQ(Rotation(), (QStringList{"B|", "-|", "L|TOKYO", "-|", "-|", "D|OSAKA", "M|"}));
}
