#include "tmSheetFixture.h"

#include "viewmodel/sheet/tmSheetBunkerExpenseHandler.h"
#include "viewmodel/sheet/tmSheetOperationExpenseHandler.h"
#include "viewmodel/sheet/tmSheetResultHandler.h"

#include <gtest/gtest.h>

namespace {

class SheetHandlersTest : public tmtest::SheetViewDBTest {
 protected:
  void SetUp() override {
    tmtest::SheetViewDBTest::SetUp();
    ASSERT_TRUE(db.Open(true));
  }
  // Setters may answer False (no tool models to feed); the value is taken.
  void SetInUse() {
    TtmrSheetData data = sheet.Data();
    data.IsUse = true;
    sheet.SetData(data);
    ASSERT_TRUE(sheet.Data().IsUse);
  }

  TtmSheetResultHandler result{&standIn, &db};
  TtmSheetOperationExpenseHandler operation{&standIn, &db};
  TtmSheetBunkerExpenseHandler bunker{&standIn, &db};
};

TEST_F(SheetHandlersTest, UntouchedSheetShowsNothingAndASheetInUseShowsZeros) {
  for (bool inUse : {false, true}) {
    SCOPED_TRACE(inUse ? "in use" : "untouched");
    if (inUse) SetInUse();
    const TtmrResultViewSet r = result.DataSet();
    const TtmrOperationExpenseViewSet o = operation.DataSet();
    const TtmrBunkerExpenseViewSet b = bunker.DataSet();
    for (const TtmrViewSet* cell :
         {&r.HireDay, &r.NetHire, &r.ProfitLoss, &r.ProfitRate, &o.DemDes, &o.CEV, &o.Others,
          &b.FoUnitPrice.UnitPrice, &b.LsdoExpense.Total}) {
      EXPECT_EQ(cell->IsEmpty(), !inUse);
    }
    EXPECT_EQ(r.NetHire.Controls, kReadOnlyControls);
    EXPECT_TRUE(r.HireDay.Controls.IsEmpty());
    EXPECT_TRUE(o.ILOHC.Controls.IsEmpty());
    // Plain numbers are always shown.
    EXPECT_FALSE(b.FoConsumption.Ballast.IsEmpty());
  }
}

TEST_F(SheetHandlersTest, EnteredHireValuesAreKeptWithTheirFlags) {
  TtmrResultViewSet set = result.DataSet();
  set.HireDay.SetFloat(0);
  set.HireDay.IsChanged = true;
  set.HireAddComm.SetFloat(1.25);  // percent on screen
  set.HireAddComm.IsChanged = true;
  result.SetDataSet(set);
  EXPECT_TRUE(db.ExistHireDay());
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Hire.Address, 0.0125);  // 1.25 * 0.01
  const TtmrResultViewSet back = result.DataSet();
  EXPECT_FALSE(back.HireDay.IsEmpty());
  EXPECT_EQ(back.HireDay.GetFloat(), 0.0);
  EXPECT_TRUE(back.NetHire.IsEmpty());
}

TEST_F(SheetHandlersTest, NegativeFiguresAreHighlighted) {
  TtmrResultSectionData r = sheet.ResultSectionData();
  r.Total.Profit = -250;
  r.Hire.Daily = -1;
  sheet.SetResultSectionData(r);
  SetInUse();
  const TtmrResultViewSet set = result.DataSet();
  EXPECT_TRUE(set.ProfitLoss.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(set.HireDay.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_TRUE(set.NetHire.Effects.IsEmpty());
}

TEST_F(SheetHandlersTest, LowSulphurPriceIsRequiredInsideEmissionAreas) {
  TtmrPortSectionData ports = sheet.PortSectionData();
  ports.Total.Duration.ECA.Total = 1.5;  // days inside emission control areas
  sheet.SetPortSectionData(ports);
  TtmrBunkerExpenseViewSet set = bunker.DataSet();
  EXPECT_TRUE(set.LsfoUnitPrice.UnitPrice.IsEmpty());
  EXPECT_TRUE(set.LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
  EXPECT_FALSE(set.FoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));

  set.LsfoUnitPrice.UnitPrice.SetFloat(0);
  set.LsfoUnitPrice.UnitPrice.IsChanged = true;
  bunker.SetDataSet(set);
  EXPECT_TRUE(db.ExistLsfoUnitPrice());
  set = bunker.DataSet();
  EXPECT_EQ(set.LsfoUnitPrice.UnitPrice.GetString(), "0");
  EXPECT_FALSE(set.LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
  EXPECT_TRUE(set.LsdoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid));
}

// A unit price is given when it was entered (its flag) or is not 0 (stored
// sheets carry no flags). Inside emission control areas a low-sulphur price
// that is not given is marked, although a sheet in use shows it as 0; it is
// missing when the normal grade's price is given, and only then filled from
// it. Both grades follow the same rule (LSFO from FO, LSDO from DO).
TEST_F(SheetHandlersTest, LowSulphurPriceIsGivenByItsFlagOrItsValue) {
  const struct {
    const char* Name;
    bool InUse;
    double Ls;
    bool LsFlag;
    double Normal;
    bool NormalFlag;
    bool Marked;
    bool Missing;
    double LsAfterFill;
  } cases[] = {
      {"never entered, normal price from a stored sheet", true, 0, false, 500, false, true, true, 500},
      {"typed 0", true, 0, true, 500, true, false, false, 0},
      {"from a stored sheet", true, 650, false, 600, false, false, false, 650},
      {"entered", true, 640, true, 600, true, false, false, 640},
      {"no normal price either", true, 0, false, 0, false, true, false, 0},
      {"normal price typed 0", true, 0, false, 0, true, true, true, 0},
      {"untouched sheet", false, 0, false, 500, true, true, true, 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmrSheetData data = sheet.Data();
    data.IsUse = c.InUse;
    sheet.SetData(data);
    ASSERT_EQ(sheet.Data().IsUse, c.InUse);
    TtmrPortSectionData ports = sheet.PortSectionData();
    ports.Total.Duration.ECA.Total = 1.5;  // days inside emission control areas
    sheet.SetPortSectionData(ports);
    TtmrBunkerExpenseSectionData b = sheet.BunkerExpenseSectionData();
    b.FuelOil.Price.Price = b.DieselOil.Price.Price = c.Normal;
    b.LSFuelOil.Price.Price = b.LSDieselOil.Price.Price = c.Ls;
    sheet.SetBunkerExpenseSectionData(b);
    db.SetExistFoUnitPrice(c.NormalFlag);
    db.SetExistDoUnitPrice(c.NormalFlag);
    db.SetExistLsfoUnitPrice(c.LsFlag);
    db.SetExistLsdoUnitPrice(c.LsFlag);

    const TtmrBunkerExpenseViewSet set = bunker.DataSet();
    for (const TtmrViewSet* cell : {&set.LsfoUnitPrice.UnitPrice, &set.LsdoUnitPrice.UnitPrice}) {
      // Shown when entered or in use, whatever its value.
      EXPECT_EQ(cell->IsEmpty(), !c.InUse && !c.LsFlag);
      EXPECT_EQ(cell->Effects.Contains(TtmeViewEffect::tmeVeInvalid), c.Marked);
    }
    bool lsfo = !c.Missing;
    bool lsdo = !c.Missing;
    bunker.MissingLsUnitPrices(lsfo, lsdo);
    EXPECT_EQ(lsfo, c.Missing);
    EXPECT_EQ(lsdo, c.Missing);

    // Asked for both grades, the fill copies only what is missing.
    EXPECT_EQ(bunker.FillLsUnitPrices(true, true), c.Missing);
    b = sheet.BunkerExpenseSectionData();
    EXPECT_DOUBLE_EQ(b.LSFuelOil.Price.Price, c.LsAfterFill);
    EXPECT_DOUBLE_EQ(b.LSDieselOil.Price.Price, c.LsAfterFill);
    EXPECT_EQ(db.ExistLsfoUnitPrice(), c.LsFlag || c.Missing);
    EXPECT_EQ(db.ExistLsdoUnitPrice(), c.LsFlag || c.Missing);
    // A filled price is given: no longer marked, no longer missing.
    EXPECT_EQ(bunker.DataSet().LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid),
              c.Marked && !c.Missing);
    bunker.MissingLsUnitPrices(lsfo, lsdo);
    EXPECT_FALSE(lsfo);
    EXPECT_FALSE(lsdo);
  }
}

TEST_F(SheetHandlersTest, UnchangedSetsLeaveTheSectionsEqual) {
  TtmrResultSectionData r = sheet.ResultSectionData();
  r.Hire.Daily = 12000;
  sheet.SetResultSectionData(r);
  const TtmrResultSectionData resultBefore = sheet.ResultSectionData();
  const TtmrOperationExpenseSectionData operationBefore = sheet.OperationExpenseSectionData();
  const TtmrBunkerExpenseSectionData bunkerBefore = sheet.BunkerExpenseSectionData();
  TtmrResultViewSet rs = result.DataSet();
  rs.HireDay.SetFloat(99);  // a value without the changed mark is not written
  result.SetDataSet(rs);
  operation.SetDataSet(operation.DataSet());
  bunker.SetDataSet(bunker.DataSet());
  EXPECT_EQ(sheet.ResultSectionData(), resultBefore);
  EXPECT_EQ(sheet.OperationExpenseSectionData(), operationBefore);
  EXPECT_EQ(sheet.BunkerExpenseSectionData(), bunkerBefore);
  EXPECT_FALSE(db.ExistHireDay());
}

TEST_F(SheetHandlersTest, TypedAndClearedOperationExpenses) {
  TtmrOperationExpenseViewSet set = operation.DataSet();
  set.CEV.SetFloat(1500);
  set.CEV.IsChanged = true;
  set.ILOHC.SetFloat(3000);
  set.ILOHC.IsChanged = true;
  operation.SetDataSet(set);
  TtmrCEVData cev = sheet.OperationExpenseSectionCEVData();
  EXPECT_TRUE(cev.LumpSum.IsLumpSum);
  EXPECT_EQ(cev.LumpSum.Value, 1500.0);
  EXPECT_EQ(sheet.OperationExpenseSectionData().ILOHC, 3000.0);
  EXPECT_TRUE(db.ExistCEV());
  EXPECT_TRUE(db.ExistILOHC());

  set = operation.DataSet();
  set.CEV.SetNull();
  set.CEV.IsChanged = true;
  operation.SetDataSet(set);
  cev = sheet.OperationExpenseSectionCEVData();
  EXPECT_TRUE(cev.LumpSum.IsLumpSum);
  EXPECT_EQ(cev.LumpSum.Value, 0.0);
  EXPECT_FALSE(db.ExistCEV());
  EXPECT_TRUE(db.ExistILOHC());
}

TEST_F(SheetHandlersTest, DetailSetCopiesTheGrades) {
  TtmrBunkerExpenseSectionData b = sheet.BunkerExpenseSectionData();
  b.DieselOil.Consumption.Sea = 4.5;
  b.LSFuelOil.Expense.Total = 7200;
  sheet.SetBunkerExpenseSectionData(b);
  const TtmrBunkerExpenseDetailViewSet detail = bunker.DetailViewSet();
  EXPECT_EQ(detail.MDOConsumption.SeaTotal.GetFloat(), 4.5);
  EXPECT_EQ(detail.LSFOExpense.Total.GetFloat(), 7200.0);
  EXPECT_FALSE(detail.IFOConsumption.Idle.IsEmpty());
}

}  // namespace
