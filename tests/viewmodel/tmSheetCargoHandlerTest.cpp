#include "tmSheetFixture.h"

#include "common/runtime/tmError.h"
#include "model/tmPortModel.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/tmViewModelAssert.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstring>
#include <functional>

namespace {

// A port table in which "TOKYO" and "NAGOYA" are table ports; "DEC:" names are
// positions; any other name is unknown.
class FakePortService : public ItmPortService {
 public:
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(APort.Name);
    return item;
  }
  _PTD_PORT GetPort(const QString& AName) override {
    _PTD_PORT port{};
    const QByteArray name = AName.toLatin1().left(49);
    std::memcpy(port.Name, name.constData(), std::size_t(name.size()));
    if (AName == "TOKYO" || AName == "NAGOYA") port.NameType = 'P';
    return port;
  }
  _PTD_PORT GetPort(const TtmrPortItem& AItem) override { return GetPort(AItem.Name); }
  QString GetDisplayPortName(const TtmrPortItem& A, bool, bool) override { return A.Name; }
  bool IsPortInECA(const TtmrPortItem&, const TtmrECA&) override { return false; }
  bool IsCanal(const QString&) override { return false; }
  bool IsCoordinate(const QString& AName) override { return AName.contains("DEC:"); }
};

class CargoHandlerTest : public tmtest::SheetViewDBTest {
 protected:
  void SetUp() override {
    tmtest::SheetViewDBTest::SetUp();
    GlobalError.Clear();
    port.SetService(&ports);
    workbook.SetPortModel(&port);
    // The handler runs inside the view model's bracket: every write goes to the one
    // working copy.
    ASSERT_TRUE(sheet.BeginUpdate());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(handler.AppendItem());
    handler.SetPortHandler(&portHandler);
    log.clear();
  }

  void SetCargo(int AIndex, const QString& AAccount) {
    TtmrCargoItemData item = sheet.GetCargoItemData(AIndex);
    item.Account = AAccount;
    ASSERT_TRUE(sheet.SetCargoItemData(AIndex, item));
  }

  void SetPorts(int AIndex, const QString& ALoadUID, const QString& ALoad,
                const QString& ADischargeUID, const QString& ADischarge) {
    TtmrCargoItemData item = sheet.GetCargoItemData(AIndex);
    item.LoadingPort.UID = ALoadUID;
    item.LoadingPort.Name = ALoad;
    item.DischargingPort.UID = ADischargeUID;
    item.DischargingPort.Name = ADischarge;
    ASSERT_TRUE(sheet.SetCargoItemData(AIndex, item));
  }

  TtmrCargoViewDBItem Flags(int AIndex) {
    TtmrCargoViewDBItem flags;
    cargoViewDB.GetItem(sheet.GetCargoItemData(AIndex).ViewProperty, false, flags);
    return flags;
  }

  // Event recorders bound to the handler.
  void OnGenerate(int AIndex) { log << QString("generate %1").arg(AIndex); }
  void OnChange(TtmrCargoViewItem& AItem, bool& CanChange) {
    log << QString("change %1").arg(AItem.ItemID.GetItemID());
    if (renameOnChange) {
      AItem.CargoName.SetString("SOYBEANS");
      AItem.CargoName.IsChanged = true;
    }
    CanChange = !veto;
  }
  void OnClear(int AIndex, bool& CanChange) {
    log << QString("clear %1").arg(AIndex);
    CanChange = !veto;
  }
  void OnChanged(const TtmrCargoViewItem& AItem) {
    log << QString("changed %1 %2").arg(AItem.ItemID.GetItemID()).arg(AItem.CargoName.GetString());
  }
  void OnCleared(int AIndex) { log << QString("cleared %1").arg(AIndex); }

  TtmrCargoEvents Events() {
    return {std::bind_front(&CargoHandlerTest::OnGenerate, this),
            std::bind_front(&CargoHandlerTest::OnChange, this),
            std::bind_front(&CargoHandlerTest::OnClear, this),
            std::bind_front(&CargoHandlerTest::OnChanged, this),
            std::bind_front(&CargoHandlerTest::OnCleared, this)};
  }

  // A grid row of row AIndex with one cell entered.
  TtmrCargoViewItem Edit(int AIndex, TtmrViewSet TtmrCargoViewItem::*ACell, double AValue) {
    TtmrCargoViewItem row;
    handler.GetItem(AIndex, row);
    (row.*ACell).SetFloat(AValue);
    (row.*ACell).IsChanged = true;
    return row;
  }

  QStringList log;
  bool veto = false;
  bool renameOnChange = false;
  FakePortService ports;
  TtmPortModel port;
  TtmPortItemViewDB portViewDB;
  TtmSheetPortRotationHandler portHandler{&standIn, &portViewDB, {}};
  TtmCargoItemViewDB cargoViewDB;
  TtmSheetCargoHandler handler{&standIn, &cargoViewDB, Events()};
};

TEST_F(CargoHandlerTest, RowCountStaysBetweenTwoAndTwenty) {
  // One row compacts back to two.
  ASSERT_TRUE(sheet.DeleteCargoItemData(1));
  ASSERT_TRUE(handler.CompactItems(false));
  EXPECT_EQ(handler.ItemCount(), 2);
  // At two rows a delete only clears (with its events).
  SetCargo(0, "ACME");
  log.clear();
  EXPECT_TRUE(handler.DeleteItem(0));
  EXPECT_EQ(handler.ItemCount(), 2);
  EXPECT_TRUE(handler.IsEmptyCargo(0));
  EXPECT_EQ(log, (QStringList{"clear 0", "cleared 0"}));
  // Above two a row goes.
  ASSERT_TRUE(handler.InsertItem(1));
  EXPECT_TRUE(handler.DeleteItem(1));
  EXPECT_EQ(handler.ItemCount(), 2);

  log.clear();
  ASSERT_TRUE(handler.FullItems());
  EXPECT_EQ(handler.ItemCount(), 20);
  EXPECT_EQ(log.size(), 18);  // 2 -> 20: one generate per new row
  EXPECT_EQ(log.last(), "generate 19");
  log.clear();
  GlobalError.Clear();
  EXPECT_FALSE(handler.AppendItem());
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcMaxCargo);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElInfo);
  EXPECT_EQ(GlobalError.GetMessage(), "Cargo limit is 20 lines!");
  GlobalError.Clear();
  EXPECT_FALSE(handler.InsertItem(0));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcMaxCargo);
  EXPECT_TRUE(handler.FullItems());  // already full
  EXPECT_EQ(handler.ItemCount(), 20);
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(CargoHandlerTest, BadIndexesAndVetoes) {
  SetCargo(0, "ACME");
  struct Case {
    const char* name;
    std::function<bool(TtmSheetCargoHandler&)> op;
    bool vetoed;
    bool result;
    TtmeErrorCode error;
    QStringList events;
  };
  const TtmeErrorCode bound = TtmeErrorCode::tmeEcIndexOutOfBound;
  const TtmeErrorCode none = TtmeErrorCode::tmeEcNone;
  const Case cases[] = {
      {"clear 5", [](auto& h) { return h.ClearItem(5); }, false, false, bound, {}},
      {"delete -1", [](auto& h) { return h.DeleteItem(-1); }, false, false, bound, {}},
      {"move 0 2", [](auto& h) { return h.MoveItem(0, 2); }, false, false, bound, {}},
      {"insert 5", [](auto& h) { return h.InsertItem(5); }, false, false, none, {}},
      {"insert -1", [](auto& h) { return h.InsertItem(-1); }, false, false, none, {}},
      {"vetoed clear", [](auto& h) { return h.ClearItem(0); }, true, false, none, {"clear 0"}},
      {"vetoed delete", [](auto& h) { return h.DeleteItem(0); }, true, false, none, {"clear 0"}},
      // An empty row is cleared too, events included.
      {"clear empty", [](auto& h) { return h.ClearItem(1); }, false, true, none,
       {"clear 1", "cleared 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GlobalError.Clear();
    log.clear();
    veto = c.vetoed;
    EXPECT_EQ(c.op(handler), c.result);
    EXPECT_EQ(GlobalError.FCode, c.error);
    if (c.error == bound) {
      EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
      EXPECT_EQ(GlobalError.GetMessage(), "Index is out of bound error");
    }
    EXPECT_EQ(log, c.events);
    EXPECT_EQ(handler.ItemCount(), 2);
    EXPECT_EQ(sheet.GetCargoItemData(0).Account, "ACME");  // nothing changed
  }
}

TEST_F(CargoHandlerTest, CompactClearsAndRemovesEveryEmptyRow) {
  // Rows: ACME, empty, BETA, empty, empty.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(handler.AppendItem());
  SetCargo(0, "ACME");
  SetCargo(2, "BETA");
  const QString uid = sheet.GetCargoItemData(2).Status.UID;
  log.clear();
  ASSERT_TRUE(handler.CompactItems(false));
  EXPECT_EQ(log, (QStringList{"clear 4", "cleared 4", "clear 3", "cleared 3", "clear 1",
                              "cleared 1"}));
  ASSERT_EQ(handler.ItemCount(), 2);
  EXPECT_EQ(sheet.GetCargoItemData(1).Account, "BETA");
  EXPECT_EQ(sheet.GetCargoItemData(1).Status.UID, uid);

  // With the flag, a valid last row gets one empty row after it.
  log.clear();
  ASSERT_TRUE(handler.CompactItems(true));
  EXPECT_EQ(log, QStringList{"generate 2"});
  EXPECT_EQ(handler.ItemCount(), 3);
  // The spare row is removed and added again; no second spare.
  ASSERT_TRUE(handler.CompactItems(true));
  EXPECT_EQ(handler.ItemCount(), 3);

  // Twenty valid rows: no spare row.
  ASSERT_TRUE(handler.FullItems());
  for (int i = 0; i < 20; ++i) SetCargo(i, QString("C%1").arg(i));
  log.clear();
  EXPECT_TRUE(handler.CompactItems(true));
  EXPECT_EQ(handler.ItemCount(), 20);
  EXPECT_TRUE(log.isEmpty());

  // A vetoed clear stops the compaction with False.
  SetCargo(19, "");
  veto = true;
  EXPECT_FALSE(handler.CompactItems(false));
  EXPECT_EQ(handler.ItemCount(), 20);
}

TEST_F(CargoHandlerTest, QuantityFreightAndRevenueEntries) {
  // A revenue first: the revenue kind, its flag.
  handler.SetItem(0, Edit(0, &TtmrCargoViewItem::Revenue, 90000));
  TtmrCargoItemData item = sheet.GetCargoItemData(0);
  EXPECT_EQ(item.Modify.CalculationType, TtmeCargoItemModifyType::tmeCimtRevenue);
  EXPECT_EQ(item.Revenue, 90000.0);
  EXPECT_TRUE(Flags(0).ExistRevenue);

  // A quantity of 5,000 on a row without unit and term: "MT" (66) and "FIO" come with
  // it, the kind turns to freight and the revenue flag goes.
  handler.Update();
  handler.SetItem(0, Edit(0, &TtmrCargoViewItem::Quantity, 5000));
  item = sheet.GetCargoItemData(0);
  EXPECT_EQ(item.Quantity.Value, 5000.0);
  EXPECT_EQ(item.Quantity.UnitType, 66);
  EXPECT_EQ(item.TermType, TtmeLinerTermType::tmeLttFIO);
  EXPECT_EQ(item.Modify.CalculationType, TtmeCargoItemModifyType::tmeCimtFreight);
  EXPECT_TRUE(Flags(0).ExistQuantity);
  EXPECT_FALSE(Flags(0).ExistRevenue);

  // A second quantity keeps a unit and term already chosen.
  item.Quantity.UnitType = 65;  // "LT"
  item.TermType = TtmeLinerTermType::tmeLttFILO;
  ASSERT_TRUE(sheet.SetCargoItemData(0, item));
  handler.Update();
  handler.SetItem(0, Edit(0, &TtmrCargoViewItem::Quantity, 6000));
  item = sheet.GetCargoItemData(0);
  EXPECT_EQ(item.Quantity.UnitType, 65);
  EXPECT_EQ(item.TermType, TtmeLinerTermType::tmeLttFILO);

  // Revenue again, then freight: freight wins and the revenue flag goes, the
  // freight flag is set.
  handler.Update();
  handler.SetItem(0, Edit(0, &TtmrCargoViewItem::Revenue, 100000));
  EXPECT_TRUE(Flags(0).ExistRevenue);
  handler.Update();
  handler.SetItem(0, Edit(0, &TtmrCargoViewItem::Freight, 18.5));
  item = sheet.GetCargoItemData(0);
  EXPECT_EQ(item.Modify.CalculationType, TtmeCargoItemModifyType::tmeCimtFreight);
  EXPECT_EQ(item.Freight, 18.5);
  EXPECT_TRUE(Flags(0).ExistFreight);
  EXPECT_FALSE(Flags(0).ExistRevenue);
  EXPECT_TRUE(Flags(0).ExistQuantity);  // earlier flags are kept
}

TEST_F(CargoHandlerTest, RatesLumpSumAndTheChangeEvents) {
  // Percentages are kept as ratios: 2.5 % -> 0.025, 1.25 % -> 0.0125, 3.75 % -> 0.0375.
  TtmrCargoViewItem row = Edit(1, &TtmrCargoViewItem::AddComm, 2.5);
  row.Brokerage.SetFloat(1.25);
  row.Brokerage.IsChanged = true;
  row.FreightTax.SetFloat(3.75);
  row.FreightTax.IsChanged = true;
  row.LinerTerm.SetFloat(12000);
  row.LinerTerm.IsChanged = true;
  renameOnChange = true;  // the change event may alter the row
  handler.SetItem(1, row);
  const TtmrCargoItemData item = sheet.GetCargoItemData(1);
  EXPECT_DOUBLE_EQ(item.Address, 0.025);
  EXPECT_DOUBLE_EQ(item.Brokerage, 0.0125);
  EXPECT_DOUBLE_EQ(item.Tax, 0.0375);
  EXPECT_TRUE(item.LinerTermData.LumpSum.IsLumpSum);
  EXPECT_EQ(item.LinerTermData.LumpSum.Value, 12000.0);
  EXPECT_EQ(item.Name, "SOYBEANS");
  const TtmrCargoViewDBItem flags = Flags(1);
  EXPECT_TRUE(flags.ExistAddComm && flags.ExistBrokerage && flags.ExistFreightTax &&
              flags.ExistLinerTerm);
  EXPECT_EQ(log, (QStringList{"change 1", "changed 1 SOYBEANS"}));

  // A veto leaves the item as it was and fires no changed event.
  log.clear();
  veto = true;
  handler.SetItem(1, Edit(1, &TtmrCargoViewItem::AddComm, 5));
  EXPECT_DOUBLE_EQ(sheet.GetCargoItemData(1).Address, 0.025);
  EXPECT_EQ(log, QStringList{"change 1"});

  // A row outside the list: nothing happens; a row whose ItemID is not the index is a
  // caller error.
  log.clear();
  TtmrCargoViewItem outside;
  outside.Init();
  outside.ItemID.SetItemID(7);
  handler.SetItem(7, outside);
  EXPECT_TRUE(log.isEmpty());
  EXPECT_THROW(handler.SetItem(0, outside), EtmViewModelAssertion);
}

TEST_F(CargoHandlerTest, PortCellsKeepTheirLinkKeys) {
  SetPorts(0, "L-1", "", "D-1", "");
  TtmrCargoViewItem row;
  handler.Update();
  handler.GetItem(0, row);
  row.LoadingPort.Data.Assign(ports.GetPort(QString("TOKYO")), true);
  row.LoadingPort.IsChanged = true;
  row.DischargingPort.Data.Assign(ports.GetPort(QString("NAGOYA")), true);
  row.DischargingPort.IsChanged = true;
  row.DischargingPortUID.SetItemUID("D-2");
  row.DischargingPortUID.SetIsChanged(true);
  handler.SetItem(0, row);
  const TtmrCargoItemData item = sheet.GetCargoItemData(0);
  EXPECT_EQ(item.LoadingPort.Name, "TOKYO");
  EXPECT_EQ(item.LoadingPort.UID, "L-1");  // kept: its own flag is not set
  EXPECT_EQ(item.DischargingPort.Name, "NAGOYA");
  EXPECT_EQ(item.DischargingPort.UID, "D-2");
}

TEST_F(CargoHandlerTest, RowsAreCachedUntilTheModelCommitsAndFreshInsideABracket) {
  TtmrCargoItemData item = sheet.GetCargoItemData(1);
  item.Account = "ACME";
  item.Quantity = {0, 66};
  item.Address = 0.0125;
  item.TermType = TtmeLinerTermType::tmeLttFIO;
  ASSERT_TRUE(sheet.SetCargoItemData(1, item));
  TtmrCargoViewItem row;
  handler.GetItem(1, row);  // first read builds the rows
  EXPECT_EQ(row.ItemID.GetItemID(), 1);
  EXPECT_EQ(row.ItemNo.GetInteger(), 2);
  EXPECT_EQ(row.ItemUID.GetItemUID(), item.Status.UID);
  EXPECT_EQ(row.Account.GetString(), "ACME");
  EXPECT_TRUE(row.Quantity.IsEmpty());  // 0 without its flag
  EXPECT_EQ(row.QuantityUnit.GetString(), "MT");
  EXPECT_EQ(row.Term.GetString(), "FIO");
  EXPECT_DOUBLE_EQ(row.AddComm.GetFloat(), 1.25);  // 0.0125 as a percentage
  EXPECT_TRUE(row.Freight.IsEmpty());

  // Inside the bracket a write is seen by the very next read (the update count has
  // not moved: a cache keyed on it alone would still show ACME).
  const int countInside = sheet.UpdateCount();
  item.Account = "BETA";
  ASSERT_TRUE(sheet.SetCargoItemData(1, item));
  EXPECT_EQ(sheet.UpdateCount(), countInside);
  handler.GetItem(1, row);
  EXPECT_EQ(row.Account.GetString(), "BETA");

  // Committed (the hand-on to the absent tool models may answer False; the sheet is
  // taken), then a dropped bracket: the rows read inside it are not kept, although
  // the count is the same before and after it.
  sheet.EndUpdate(true);
  handler.GetItem(1, row);
  EXPECT_EQ(row.Account.GetString(), "BETA");
  ASSERT_TRUE(sheet.BeginUpdate());
  item.Account = "GAMMA";
  ASSERT_TRUE(sheet.SetCargoItemData(1, item));
  handler.GetItem(1, row);
  EXPECT_EQ(row.Account.GetString(), "GAMMA");
  sheet.EndUpdate(false);
  handler.GetItem(1, row);
  EXPECT_EQ(row.Account.GetString(), "BETA");
  ASSERT_TRUE(sheet.BeginUpdate());

  // An entered 0 shows.
  handler.SetItem(1, Edit(1, &TtmrCargoViewItem::Quantity, 0));
  handler.GetItem(1, row);
  EXPECT_FALSE(row.Quantity.IsEmpty());
  EXPECT_EQ(row.Quantity.GetFloat(), 0.0);

  // A row outside the list reads as an initialised row.
  handler.GetItem(5, row);
  EXPECT_EQ(row.ItemID.GetItemID(), -1);
  EXPECT_TRUE(row.Account.IsEmpty());
}

TEST_F(CargoHandlerTest, PortCellEffects) {
  // Rotation: Ballast, TOKYO loading (L-1), NAGOYA discharging (D-1), margin.
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(portHandler.AppendItem());
  auto setPort = [&](int AIndex, const QString& AUID, const QString& AName, TtmePortType AType) {
    TtmrPortItemData p = sheet.GetPortItemData(AIndex);
    p.Port.UID = AUID;
    p.Port.Name = AName;
    p.PortType = AType;
    ASSERT_TRUE(sheet.SetPortItemData(AIndex, p));
  };
  setPort(1, "L-1", "TOKYO", TtmePortType::tmePtLoading);
  setPort(2, "D-1", "NAGOYA", TtmePortType::tmePtDischarging);
  SetPorts(0, "L-1", "TOKYO", "D-1", "NAGOYA");
  SetPorts(1, "L-1", "DEC: 35.0N 139.0E", "D-9", "NOWHERE");
  const auto has = [](const TtmrPortViewSet& ACell, TtmeViewEffect AEffect) {
    return ACell.Data.FDataType != TtmePortViewDataType::tmePvdtNone &&
           ACell.Effects.Contains(AEffect);
  };

  TtmrCargoViewItem row;
  handler.Update();  // sync off: no highlight
  handler.GetItem(0, row);
  EXPECT_TRUE(row.LoadingPort.Effects.IsEmpty());
  EXPECT_EQ(row.LoadingPortUID.GetItemUID(), "L-1");

  TtmrSheetData data = sheet.Data();
  data.IsSync = true;
  ASSERT_TRUE(sheet.SetData(data));
  handler.Update();
  handler.GetItem(0, row);  // both ports in the rotation
  EXPECT_TRUE(has(row.LoadingPort, TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(has(row.DischargingPort, TtmeViewEffect::tmeVeHighlight));
  EXPECT_EQ(row.LoadingPort.Data.FDataType, TtmePortViewDataType::tmePvdtPort);
  handler.GetItem(1, row);  // a position and an unknown name, not paired
  EXPECT_FALSE(row.LoadingPort.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(has(row.LoadingPort, TtmeViewEffect::tmeVeFocus));
  EXPECT_TRUE(has(row.DischargingPort, TtmeViewEffect::tmeVeInvalid));
  EXPECT_FALSE(row.DischargingPort.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
}

TEST_F(CargoHandlerTest, PortSearches) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(handler.AppendItem());
  // Rows: 0 TOKYO->NAGOYA, 1 none, 2 none->KOBE, 3 TOKYO(L-2)->none, 4 none.
  SetPorts(0, "L-1", "TOKYO", "D-1", "NAGOYA");
  SetPorts(2, "", "", "D-2", "KOBE");
  SetPorts(3, "L-2", "TOKYO", "", "");
  struct Case {
    QString uid;
    TtmePortType type;
    QString name;
    bool found;
    int index;
  };
  const Case cases[] = {
      {"L-1", TtmePortType::tmePtLoading, "TOKYO", true, 0},
      {"L-2", TtmePortType::tmePtLoading, "TOKYO", true, 3},
      {"L-1", TtmePortType::tmePtLoading, "tokyo", false, -1},  // case-sensitive
      {"L-1", TtmePortType::tmePtDischarging, "TOKYO", false, -1},
      {"D-2", TtmePortType::tmePtDischarging, "KOBE", true, 2},
      {"L-1", TtmePortType::tmePtBunker, "TOKYO", false, -1},
      {"", TtmePortType::tmePtLoading, "", false, -1},  // rows 1 and 4 have empty UIDs
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.uid.toStdString() + " " + c.name.toStdString());
    int index = -1;
    EXPECT_EQ(handler.GetCargoIndex(c.uid, c.type, c.name, index), c.found);
    EXPECT_EQ(index, c.index);
  }

  int index = -1;
  EXPECT_TRUE(handler.GetNextValidLoadingCargoIndex(0, index));
  EXPECT_EQ(index, 3);
  EXPECT_TRUE(handler.GetPrevValidLoadingCargoIndex(3, index));
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(handler.GetPrevValidLoadingCargoIndex(0, index));
  EXPECT_TRUE(handler.GetNextValidDischargingCargoIndex(0, index));
  EXPECT_EQ(index, 2);
  EXPECT_TRUE(handler.GetPrevValidDischargingCargoIndex(4, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(handler.GetNextValidDischargingCargoIndex(2, index));
  EXPECT_FALSE(handler.GetNextValidLoadingCargoIndex(9, index));  // not a row
}

TEST_F(CargoHandlerTest, TotalsOnlyWhenACargoIsFilled) {
  TtmrCargoSectionData section = sheet.CargoSectionData();
  section.Total.Quantity = 5000;
  section.Total.Freight = 92500;
  section.Total.Revenue = 92500;
  section.Total.Address = 0.025;
  section.Total.Brokerage = 0.0125;
  section.Total.Tax = 0.0375;
  section.Total.Term = 1200;
  ASSERT_TRUE(sheet.SetCargoSectionData(section));
  const TtmrCargoResultViewSet empty = handler.ResultSet();
  for (const TtmViewData* cell : {&empty.ResultOfQuantity, &empty.ResultOfFreight,
                                  &empty.ResultOfRevenue, &empty.ResultOfAddComm,
                                  &empty.ResultOfBrokerage, &empty.ResultOfFreightTax,
                                  &empty.ResultOfLinerTerm}) {
    EXPECT_TRUE(cell->IsEmpty());
  }

  SetCargo(1, "ACME");
  const TtmrCargoResultViewSet set = handler.ResultSet();
  EXPECT_EQ(set.ResultOfQuantity.GetFloat(), 5000.0);
  EXPECT_EQ(set.ResultOfFreight.GetFloat(), 92500.0);
  EXPECT_EQ(set.ResultOfRevenue.GetFloat(), 92500.0);
  EXPECT_DOUBLE_EQ(set.ResultOfAddComm.GetFloat(), 2.5);  // 0.025 as a percentage
  EXPECT_DOUBLE_EQ(set.ResultOfBrokerage.GetFloat(), 1.25);
  EXPECT_DOUBLE_EQ(set.ResultOfFreightTax.GetFloat(), 3.75);
  EXPECT_EQ(set.ResultOfLinerTerm.GetFloat(), 1200.0);
}

}  // namespace
