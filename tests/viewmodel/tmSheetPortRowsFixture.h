#pragma once

// The port rotation with its cargo handler over a sheet model whose every write
// commits (accepting tool models attached), a port table that counts its record
// look-ups, and helpers to change items and flags and to enter cells.

#include "tmSheetFixture.h"

#include "common/runtime/tmError.h"
#include "model/tmPortModel.h"
#include "storage/option/tmOptionModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModelAssert.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <functional>

namespace tmtest {

// A port table in which every named port is a table port; "ROTTERDAM" lies inside
// the ECA. Counts the look-ups of port records, one per row and rebuild.
class CountingPortService : public ItmPortService {
 public:
  int lookUps = 0;
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT GetPort(const QString& AName) override { return Record(AName); }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override {
    ++lookUps;
    return Record(AItem.Name);
  }
  QString GetDisplayPortName(const TtmrPortItem& A, bool, bool) override { return A.Name; }
  bool IsPortInECA(const TtmrPortItem& AItem, const TtmrECA&) override {
    return AItem.Name == "ROTTERDAM";
  }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString&) override { return false; }

  static _PTD_PORT Record(const QString& AName) {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (!AName.isEmpty()) port.NameType = 'P';
    return port;
  }
};

// A calculator or simulator model that takes every sheet it is fed: with these
// attached every write of the sheet model commits and moves its update count.
template <typename TRecord>
class AcceptingTool : public ItmToolModel<TRecord> {
 public:
  bool SetModelEvent(const typename ItmToolModel<TRecord>::TEvent&) override { return true; }
  bool SetApplyData(const TRecord*, int) override { return true; }
};

inline bool Blocked(const TtmrViewSet& ACell) { return ACell.Controls == kReadOnlyControls; }
inline bool Has(const TtmrViewSet& ACell, TtmeViewEffect AEffect) {
  return ACell.Effects.Contains(AEffect);
}

class PortRowsTest : public SheetViewDBTest {
 protected:
  void SetUp() override {
    SheetViewDBTest::SetUp();
    GlobalError.Clear();
    port.SetService(&ports);
    workbook.SetPortModel(&port);
    workbook.SetOptionModel(&options);
    SetTimeUnit(TtmeTimeType::tmeTtDAYS);
    handler.SetCargoHandler(&cargoHandler);
    cargoHandler.SetPortHandler(&handler);
    sheet.SetLoadableQuantity(&loadable);
    sheet.SetOtherExpense(&otherExpense);
    sheet.SetAnalysis(&sheetTool);
    sheet.SetBunkerSimulator(&sheetTool);
    sheet.SetFreightSimulator(&sheetTool);
    sheet.SetCBaseSimulator(&sheetTool);
    sheet.SetInteractionSimulator(&sheetTool);
    // Outside a bracket every write commits on its own.
    // The activator's layout: Ballast row, four rows, the margin row.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(handler.AppendItem());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(cargoHandler.AppendItem());
    SetRow(0, "", TtmePortType::tmePtBallast);
    SetRow(5, "", TtmePortType::tmePtMargin);
  }

  void SetTimeUnit(TtmeTimeType AUnit) {
    TtmrOption data = options.Data();
    data.GeneralOption.DefaultTimeType = AUnit;
    options.SetData(data);
  }

  void SetRow(int AIndex, const QString& AName, TtmePortType AType) {
    Change(AIndex, [&](TtmrPortItemData& item, TtmrPortViewDBItem&) {
      item.Port.Name = AName;
      item.PortType = AType;
    });
  }

  // Changes a port item and its flags directly in the sheet model.
  void Change(int AIndex, const std::function<void(TtmrPortItemData&, TtmrPortViewDBItem&)>& A) {
    TtmrPortItemData item = sheet.GetPortItemData(AIndex);
    TtmrPortViewDBItem flags;
    portViewDB.GetItem(item.ViewProperty, true, flags);
    A(item, flags);
    portViewDB.SetItem(item.ViewProperty, flags);
    ASSERT_TRUE(sheet.SetPortItemData(AIndex, item));
  }

  TtmrPortViewDBItem Flags(int AIndex) {
    TtmrPortViewDBItem flags;
    portViewDB.GetItem(sheet.GetPortItemData(AIndex).ViewProperty, false, flags);
    return flags;
  }

  TtmrPortViewItem Row(int AIndex) {
    TtmrPortViewItem row;
    handler.GetItem(AIndex, row);
    return row;
  }

  // Enters AValue into one cell of a copy of row AIndex.
  static void Enter(TtmrPortViewItem& ARow, TtmrViewSet TtmrPortViewItem::*ACell, double AValue) {
    (ARow.*ACell).SetFloat(AValue);
    (ARow.*ACell).IsChanged = true;
  }

  void SetSectionTotals(const std::function<void(TtmrPortSectionData&)>& A) {
    TtmrPortSectionData section = sheet.PortSectionData();
    A(section);
    ASSERT_TRUE(sheet.SetPortSectionData(section));
  }

  QStringList log;
  bool veto = false;
  TtmrPortRotationEvents Events() {
    TtmrPortRotationEvents e;
    e.Change = [this](TtmrPortViewItem& AItem, bool& CanChange) {
      log << QString("change %1").arg(AItem.ItemID.GetItemID());
      CanChange = !veto;
    };
    e.Changed = [this](const TtmrPortViewItem& AItem) {
      log << QString("changed %1").arg(AItem.ItemID.GetItemID());
    };
    e.Generate = [this](int AIndex) { log << QString("generate %1").arg(AIndex); };
    e.Cleared = [this](int AIndex) { log << QString("cleared %1").arg(AIndex); };
    return e;
  }

  AcceptingTool<TtmrLoadableQuantityData> loadable;
  AcceptingTool<TtmrOtherExpenseData> otherExpense;
  AcceptingTool<TtmrSheetData> sheetTool;
  CountingPortService ports;
  TtmPortModel port;
  TtmOptionModel options;
  TtmPortItemViewDB portViewDB;
  TtmCargoItemViewDB cargoViewDB;
  TtmSheetPortRotationHandler handler{&standIn, &portViewDB, Events()};
  TtmSheetCargoHandler cargoHandler{&standIn, &cargoViewDB, {}};
};

}  // namespace tmtest
