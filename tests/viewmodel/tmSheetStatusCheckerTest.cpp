/*
 * Tests the checker that tells whether the models are attached, whether there are enough ports to
 * ask for distances, and whether a sheet or one of its sections is empty. The fixture builds the
 * layout of a new sheet inside an update bracket, and the tests then write straight into the sheet
 * model and ask the checker. The checker reports through GlobalError only when asked to, so the
 * tests look at both its answer and that shared state.
 */
#include "tmSheetFixture.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetPortRotationHandler.h"
#include "viewmodel/sheet/tmSheetStatusChecker.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class StatusCheckerTest : public tmtest::SheetViewDBTest {
 protected:
  // The base fixture comes first because it provides the sheet. The bracket is opened before any
  // row is appended, and a fatal failure in here keeps the test body from running.
  void SetUp() override {
    tmtest::SheetViewDBTest::SetUp();
    GlobalError.Clear();
    ASSERT_TRUE(sheet.BeginUpdate());
    // A new sheet's layout: two cargo rows; Ballast row, four rows, margin row.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(cargoHandler.AppendItem());
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(portHandler.AppendItem());
    // Only the two fixed rows, first and last of the indexes 0 to 5, get a type. Rows 1 to 4 stay
    // as appended.
    SetPortType(0, TtmePortType::tmePtBallast);
    SetPortType(5, TtmePortType::tmePtMargin);
  }

  // Reads the whole item, changes its type and writes it back, so the other fields of the row
  // survive. A failing ASSERT leaves just this helper, not its caller.
  void SetPortType(int AIndex, TtmePortType AType) {
    TtmrPortItemData item = sheet.GetPortItemData(AIndex);
    item.PortType = AType;
    ASSERT_TRUE(sheet.SetPortItemData(AIndex, item));
  }

  // Members are constructed in this order: the view DBs before the handlers that point to them,
  // and the handlers before the checker. Destruction runs in reverse, so no pointer outlives its
  // target.
  TtmPortItemViewDB portViewDB;
  TtmCargoItemViewDB cargoViewDB;
  TtmSheetPortRotationHandler portHandler{&standIn, &portViewDB, {}};
  TtmSheetCargoHandler cargoHandler{&standIn, &cargoViewDB, {}};
  TtmSheetStatusChecker checker{&standIn, &portHandler, &cargoHandler};
};

// The argument of IsValid decides whether a failure is also written to GlobalError; the returned
// answer is the same either way.
TEST_F(StatusCheckerTest, AttachedModelsAreReportedInOrder) {
  EXPECT_TRUE(checker.IsValid(true));
  EXPECT_FALSE(GlobalError.IsError());

  // Both missing: the workbook view model is named first.
  standIn.Workbook = nullptr;
  standIn.Sheet = nullptr;
  EXPECT_FALSE(checker.IsValid(false));
  EXPECT_FALSE(GlobalError.IsError());  // only answers
  EXPECT_FALSE(checker.IsValid(true));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElFatal);
  EXPECT_EQ(GlobalError.GetMessage(), "WorkbookViewModel is not attached.");

  // With the workbook back and the old error cleared, the next message can only come from the
  // missing sheet model.
  GlobalError.Clear();
  standIn.Workbook = &workbook;
  EXPECT_FALSE(checker.IsValid(true));
  EXPECT_EQ(GlobalError.GetMessage(), "SheetModel is not attached.");
  standIn.Sheet = &sheet;  // the fixture's tear-down uses it
}

// Counts valid rows against a minimum of two. The Ballast type alone on row 0 does not count, nor
// does a margin row without days, so the count starts at 0 and a named port brings it to 1.
TEST_F(StatusCheckerTest, TwoValidPortsAreEnoughForDistances) {
  EXPECT_FALSE(checker.IsEnoughPortForGetDistance());
  TtmrPortItemData port = sheet.GetPortItemData(1);
  port.Port.Name = "BUSAN";
  ASSERT_TRUE(sheet.SetPortItemData(1, port));
  EXPECT_FALSE(checker.IsEnoughPortForGetDistance());  // one port
  // Margin days on the margin row make it a valid row: 1 + 1 = 2.
  TtmrPortItemData margin = sheet.GetPortItemData(5);
  // The sea days and the row total are both written, so the margin row holds a consistent 3 days.
  margin.Duration.Total.Sea = 3;
  margin.Duration.Total.Total = 3;
  ASSERT_TRUE(sheet.SetPortItemData(5, margin));
  EXPECT_TRUE(checker.IsEnoughPortForGetDistance());
}

TEST_F(StatusCheckerTest, AnyEntryMakesTheSheetNotEmpty) {
  // A new sheet with its port types but no names is empty.
  EXPECT_TRUE(checker.IsEmpty());
  EXPECT_TRUE(checker.IsEmptyPortSection());

  using Edit = std::function<void(TtmSheetModel&)>;
  // One table row: the edit to make, the section check that has to notice it, and the expected
  // answers for the whole sheet and for that section.
  struct Case {
    const char* name;
    Edit edit;
    bool sheetEmpty;
    std::function<bool(const TtmSheetStatusChecker&)> section;
    bool sectionEmpty;
  };
  // Wraps a change of the vessel data into an Edit that reads, changes and writes the section.
  // AChange is captured by value because the returned lambda outlives this call.
  auto vessel = [](std::function<void(TtmrVesselSectionData&)> AChange) {
    return [AChange](TtmSheetModel& s) {
      TtmrVesselSectionData v = s.VesselSectionData();
      AChange(v);
      s.SetVesselSectionData(v);
    };
  };
  auto isVessel = [](const TtmSheetStatusChecker& c) { return c.IsEmptyVesselSection(); };
  // Each case makes one small entry on an otherwise fresh sheet, so a check that overlooked that
  // field fails under its own name. Two cases expect the sheet to stay empty: a vessel list ID and
  // a port type without a name are not entries.
  const Case cases[] = {
      {"deadweight only", vessel([](auto& v) { v.DWT = 58000; }), false, isVessel, false},
      {"economic DO consumption only",
       vessel([](auto& v) { v.Bunker.Economic.DieselOil.Sea() = 2.5; }), false, isVessel, false},
      {"vessel list ID only", vessel([](auto& v) { v.ID = 77; }), true, isVessel, true},
      {"laden speed only", vessel([](auto& v) { v.Speed.Full.Laden = 12; }), false, isVessel,
       false},
      {"named port row",
       [](TtmSheetModel& s) {
         TtmrPortItemData p = s.GetPortItemData(2);
         p.Port.Name = "KOBE";
         s.SetPortItemData(2, p);
       },
       false, [](const auto& c) { return c.IsEmptyPortSection(); }, false},
      {"port type without name",
       [](TtmSheetModel& s) {
         TtmrPortItemData p = s.GetPortItemData(2);
         p.PortType = TtmePortType::tmePtLoading;
         s.SetPortItemData(2, p);
       },
       true, [](const auto& c) { return c.IsEmptyPortSection(); }, true},
      {"cargo account",
       [](TtmSheetModel& s) {
         // Uses the second cargo row, so a check that stopped at the first one would miss it.
         TtmrCargoItemData c = s.GetCargoItemData(1);
         c.Account = "ACME";
         s.SetCargoItemData(1, c);
       },
       false, [](const auto& c) { return c.IsEmptyCargoSection(); }, false},
      {"other operation expense",
       [](TtmSheetModel& s) {
         TtmrOperationExpenseSectionData o = s.OperationExpenseSectionData();
         o.Other = 1500;
         s.SetOperationExpenseSectionData(o);
       },
       false, [](const auto& c) { return c.IsEmptyOperationExpenseSection(); }, false},
      {"C/E/V lump sum",
       [](TtmSheetModel& s) {
         TtmrCEVData cev = s.OperationExpenseSectionCEVData();
         cev.LumpSum.IsLumpSum = true;
         cev.LumpSum.Value = 3000;
         s.SetOperationExpenseSectionCEVData(cev);
       },
       false, [](const auto& c) { return c.IsEmptyOperationExpenseSection(); }, false},
      {"brokerage lump sum",
       [](TtmSheetModel& s) {
         TtmrBrokerageData brokerage = s.OperationExpenseSectionBrokerageData();
         brokerage.LumpSum.IsLumpSum = true;
         brokerage.LumpSum.Value = 800;
         s.SetOperationExpenseSectionBrokerageData(brokerage);
       },
       false, [](const auto& c) { return c.IsEmptyOperationExpenseSection(); }, false},
      {"bunker expense total",
       [](TtmSheetModel& s) {
         TtmrBunkerExpenseSectionData b = s.BunkerExpenseSectionData();
         b.Total = 42000;
         s.SetBunkerExpenseSectionData(b);
       },
       false, [](const auto& c) { return c.IsEmptyBunkerExpenseSection(); }, false},
      {"result total",
       [](TtmSheetModel& s) {
         TtmrResultSectionData r = s.ResultSectionData();
         r.Total.Revenue = 92500;
         s.SetResultSectionData(r);
       },
       false, [](const auto& c) { return c.IsEmptyResultSection(); }, false},
  };
  // The fresh working copy, read through the section and row getters.
  TtmrSheetData fresh;
  fresh.VesselSectionData = sheet.VesselSectionData();
  fresh.OperationExpenseSectionData = sheet.OperationExpenseSectionData();
  // Brokerage and C/E/V data have getters and setters of their own, so they are copied here, and
  // later restored, apart from their section.
  fresh.OperationExpenseSectionData.BrokerageData = sheet.OperationExpenseSectionBrokerageData();
  fresh.OperationExpenseSectionData.CEVData = sheet.OperationExpenseSectionCEVData();
  fresh.BunkerExpenseSectionData = sheet.BunkerExpenseSectionData();
  fresh.ResultSectionData = sheet.ResultSectionData();
  // The lists start empty and are filled in row order, so position i holds row i. The counts 6 and
  // 2 must match the rows appended in SetUp.
  for (int i = 0; i < 6; ++i) fresh.PortSectionData.List.push_back(sheet.GetPortItemData(i));
  for (int i = 0; i < 2; ++i) fresh.CargoSectionData.List.push_back(sheet.GetCargoItemData(i));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Back to the fresh sheet, section by section (SetData keeps the sections).
    ASSERT_TRUE(sheet.SetVesselSectionData(fresh.VesselSectionData));
    // The section setters keep the rows: the rows are put back one by one.
    for (int i = 0; i < 6; ++i) {
      ASSERT_TRUE(sheet.SetPortItemData(i, fresh.PortSectionData.List[std::size_t(i)]));
    }
    for (int i = 0; i < 2; ++i) {
      ASSERT_TRUE(sheet.SetCargoItemData(i, fresh.CargoSectionData.List[std::size_t(i)]));
    }
    // The section goes in before its C/E/V and brokerage parts, so their own setters have the last
    // word on those values.
    ASSERT_TRUE(sheet.SetOperationExpenseSectionData(fresh.OperationExpenseSectionData));
    ASSERT_TRUE(sheet.SetOperationExpenseSectionCEVData(fresh.OperationExpenseSectionData.CEVData));
    ASSERT_TRUE(sheet.SetOperationExpenseSectionBrokerageData(
        fresh.OperationExpenseSectionData.BrokerageData));
    ASSERT_TRUE(sheet.SetBunkerExpenseSectionData(fresh.BunkerExpenseSectionData));
    ASSERT_TRUE(sheet.SetResultSectionData(fresh.ResultSectionData));
    // Proves that the restore was complete. Something left over from an earlier case would make
    // the sheet non-empty without the edit, so the test stops here rather than accept a false
    // pass.
    ASSERT_TRUE(checker.IsEmpty());
    c.edit(sheet);
    // The sheet and the section are checked separately: an account of "ACME", for example, must
    // make both IsEmpty and IsEmptyCargoSection answer false.
    EXPECT_EQ(checker.IsEmpty(), c.sheetEmpty);
    EXPECT_EQ(c.section(checker), c.sectionEmpty);
  }
}

}  // namespace
