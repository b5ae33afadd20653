#pragma once

// The whole sheet view model (real workbook, sheet model and sheet service) with a
// port table in which every named port is a table port, and helpers to arrange
// stored rows, enter cargo ports and read the rotation back compactly.

#include "tmSheetPortRowsFixture.h"
#include "tmSheetViewModelFixture.h"

#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheet/portrows/tmPortRowsShared.h"
#include "viewmodel/sheet/tmSheetViewDB.h"

namespace tmtest {

// The real sheet service with the distance operations under the test's control:
// FromDistance stores a route text, CalculateDistance answers Recalculates.
class DistanceSheetService : public TtmSheetService {
 public:
  bool Recalculates = true;
  int CalculateDistanceCalls = 0;
  bool FromDistance(TtmrSheetData& AData, const QString& ARoute) override {
    if (!AData.PortSectionData.Distance) return false;
    AData.PortSectionData.Distance->SetText(ARoute);
    return true;
  }
  bool CalculateDistance(TtmrSheetData&, int) override {
    ++CalculateDistanceCalls;
    return Recalculates;
  }
};

class SheetRowsTest : public SheetViewModelTest {
 protected:
  void SetUp() override {
    SheetViewModelTest::SetUp();
    sheet.SetService(&distanceService);
    ports.SetService(&portService);
  }

  void SetOptions(const std::function<void(TtmrOption&)>& A) {
    TtmrOption data = options.Data();
    A(data);
    options.SetData(data);
  }

  // Writes straight into the sheet model inside one committed bracket.
  void Edit(const std::function<void()>& A) {
    ASSERT_TRUE(vm.BeginUpdate());
    A();
    vm.EndUpdate(true);
  }

  void ChangePort(int AIndex, const std::function<void(TtmrPortItemData&)>& A) {
    TtmrPortItemData item = sheet.GetPortItemData(AIndex);
    A(item);
    ASSERT_TRUE(sheet.SetPortItemData(AIndex, item));
  }
  void SetPortRow(int AIndex, const QString& AName, TtmePortType AType, const QString& AUID = {}) {
    ChangePort(AIndex, [&](TtmrPortItemData& item) {
      item.Port.Name = AName;
      item.Port.UID = AUID;
      item.PortType = AType;
    });
  }
  void SetCargoPorts(int AIndex, const QString& ALoadUID, const QString& ALoad,
                     const QString& ADischargeUID, const QString& ADischarge, double AQuantity = 0) {
    TtmrCargoItemData item = sheet.GetCargoItemData(AIndex);
    item.Account = QStringLiteral("ACME");
    item.LoadingPort.UID = ALoadUID;
    item.LoadingPort.Name = ALoad;
    item.DischargingPort.UID = ADischargeUID;
    item.DischargingPort.Name = ADischarge;
    item.Quantity = {AQuantity, 66};
    ASSERT_TRUE(sheet.SetCargoItemData(AIndex, item));
  }

  // A cargo row with one or both port cells entered (an empty name empties it).
  TtmrCargoViewItem CargoEdit(int AIndex) {
    TtmrCargoViewItem row;
    vm.GetCargoItem(AIndex, row);
    return row;
  }
  static void EnterPort(TtmrPortViewSet& ACell, const QString& AName) {
    if (AName.isEmpty()) {
      ACell.Data.Init();
    } else {
      ACell.Data.Assign(CountingPortService::Record(AName), true);
    }
    ACell.IsChanged = true;
  }
  void EnterCargoPort(int AIndex, bool ALoading, const QString& AName) {
    TtmrCargoViewItem row = CargoEdit(AIndex);
    EnterPort(ALoading ? row.LoadingPort : row.DischargingPort, AName);
    vm.SetCargoItem(AIndex, row);
  }
  void EnterRotationPort(int AIndex, const QString& AName) {
    TtmrPortViewItem row;
    vm.GetPortItem(AIndex, row);
    EnterPort(row.Port, AName);
    vm.SetPortItem(AIndex, row);
  }

  // The rotation as "type letter|name" per row: B ballast, L loading, D
  // discharging, M margin, - none, ? any other type.
  QStringList Rotation() {
    QStringList rows;
    for (int i = 0; i < sheet.PortItemListCount(); ++i) {
      const TtmrPortItemData item = sheet.GetPortItemData(i);
      QString type = QStringLiteral("?");
      switch (item.PortType) {
        case TtmePortType::tmePtDefaultPort: type = "-"; break;
        case TtmePortType::tmePtBallast: type = "B"; break;
        case TtmePortType::tmePtLoading: type = "L"; break;
        case TtmePortType::tmePtDischarging: type = "D"; break;
        case TtmePortType::tmePtMargin: type = "M"; break;
        default: break;
      }
      rows << type + "|" + item.Port.Name;
    }
    return rows;
  }

  void Reactivate() {
    ASSERT_TRUE(vm.Deactivate(true)) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(vm.Activate()) << GlobalError.GetMessage().toStdString();
  }

  DistanceSheetService distanceService;
  CountingPortService portService;
};

}  // namespace tmtest
