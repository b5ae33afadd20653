// The sheet view model: activation, the brackets around its section sets, the
// active row indexes and the sample sheet.

#include "tmSheetViewModelFixture.h"

#include "common/types/tmDateTime.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/sheet/tmSheetCargoHandler.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/sheetvm/tmSheetUpdater.h"

using namespace tmtest;

namespace {

// Builds an edit of the daily hire as a grid would: the current result set with one new value.
// IsChanged has to be set by hand, because the setters of the view model go by that mark and not
// by a comparison of values.
TtmrResultViewSet HireDay(TtmSheetViewModel& AViewModel, double AValue) {
  TtmrResultViewSet set = AViewModel.GetResultDataSet();
  set.HireDay.SetFloat(AValue);
  set.HireDay.IsChanged = true;
  return set;
}

}  // namespace

TEST_F(SheetViewModelTest, ActivationNeedsAnActiveSheetOfTheWorkbook) {
  // The workbook view model holds no sheet yet: its active index is -1.
  ASSERT_EQ(workbookViewModel.GetActiveSheetIndex(), -1);
  // An inactive sheet is reported at level Error, unlike a missing link, which is Fatal. The view
  // model stays deactivated after the failure.
  EXPECT_FALSE(vm.Activate());
  EXPECT_EQ(GlobalError.GetMessage(), "Sheet is not active.");
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  EXPECT_FALSE(vm.GetIsActivated());
  GlobalError.Clear();

  NewWorkbook();
  ASSERT_TRUE(vm.Activate());
  EXPECT_TRUE(vm.GetIsActivated());
  EXPECT_TRUE(workbook.GetIsActiveSheet(0));
  EXPECT_FALSE(vm.GetIsChanged());
  // The sheet model holds sheet 0 of the workbook.
  EXPECT_EQ(vm.GetSheetViewSet().ItemUID.GetItemUID(), workbook.GetSheetData(0).Status.UID);

  // Deactivating also closes the sheet's view DB, so flags cannot be read from it until the next
  // activation.
  ASSERT_TRUE(vm.Deactivate(false));
  EXPECT_FALSE(vm.GetIsActivated());
  EXPECT_FALSE(vm.SheetViewDB()->IsOpened());
}

// Each call is tried on a view model without any links. The workbook view model is checked first,
// so all four calls give the same message although the sheet model is missing too.
TEST_F(SheetViewModelTest, MissingLinksAreFatal) {
  TtmSheetViewModel bare;
  struct Case {
    const char* Name;
    std::function<bool()> Run;
  };
  const std::vector<Case> cases = {{"Activate", [&] { return bare.Activate(); }},
                                   {"Deactivate", [&] { return bare.Deactivate(true); }},
                                   {"Apply", [&] { return bare.Apply(); }},
                                   {"Duplicate", [&] { return bare.Duplicate(&vm); }}};
  for (const Case& c : cases) {
    // Cleared in each round, so the message checked below comes from this call and not from the
    // case before it.
    GlobalError.Clear();
    EXPECT_FALSE(c.Run()) << c.Name;
    EXPECT_EQ(GlobalError.GetMessage(), "WorkbookViewModel is not attached.") << c.Name;
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal) << c.Name;
  }
  // With the first link in place, Apply gets as far as the second check and names the sheet model
  // instead.
  bare.SetWorkbookViewModel(&workbookViewModel);
  GlobalError.Clear();
  EXPECT_FALSE(bare.Apply());
  EXPECT_EQ(GlobalError.GetMessage(), "SheetModel is not attached.");
  // Getters of a view model without its sheet model answer empty values.
  EXPECT_EQ(bare.GetCargoItemCount(), 0);
  EXPECT_FALSE(bare.GetIsChanged());
}

TEST_F(SheetViewModelTest, HireEditRecalculatesOnceAndNotifiesOnce) {
  NewAndActivate();
  ASSERT_TRUE(vm.LoadSample());
  ASSERT_FALSE(vm.GetIsChanged());
  CountingObserver observer;
  vm.AttachObserver(&observer, &CountingObserver::Changed);
  // Lets notifications still pending from the activation and the sample load arrive before the
  // counter is reset; otherwise they would be counted with the edits below.
  Turn();
  observer.Calls = 0;

  const TtmrResultViewSet before = vm.GetResultDataSet();
  // Guards the test itself: if the sample already had this hire, the edit would change nothing and
  // the rise below would be zero.
  ASSERT_NE(before.HireDay.GetFloat(), 12500.0);
  const int calculations = sheet.CalculateCount;
  vm.SetResultDataSet(HireDay(vm, 12500));
  // The setter calculates before it returns, while observers are told only on the next turn.
  EXPECT_EQ(sheet.CalculateCount, calculations + 1);
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().Hire.Daily, 12500.0);

  const TtmrResultViewSet after = vm.GetResultDataSet();
  const double hireRise = after.TotalHire.GetFloat() - before.TotalHire.GetFloat();
  EXPECT_GT(hireRise, 0.0);
  // Hire is an expense: the profit falls by exactly what the hire rose.
  EXPECT_NEAR(before.ProfitLoss.GetFloat() - after.ProfitLoss.GetFloat(), hireRise, 1e-6);

  // A second edit in the same turn: still one call on the next turn.
  vm.SetResultDataSet(HireDay(vm, 13000));
  EXPECT_EQ(observer.Calls, 0);
  Turn();
  EXPECT_EQ(observer.Calls, 1);
  EXPECT_TRUE(vm.GetIsChanged());

  // Apply makes the edits the applied state and stamps the sheet's modify time.
  TtmrSheetData data = sheet.Data();
  // An old stamp is planted first, so a time close to now can only come from Apply.
  data.ModifyState.ModifyTime = 1.0;  // 1899-12-31
  ASSERT_TRUE(sheet.SetData(data));
  ASSERT_TRUE(vm.Apply());
  EXPECT_FALSE(vm.GetIsChanged());
  // Within a minute (1/1440 of a day) of now, in the workbook's copy of the sheet.
  EXPECT_NEAR(workbook.GetSheetData(0).ModifyState.ModifyTime, tmDateTime::Now(), 1.0 / 1440);
  // The observer is a local of this test while vm belongs to the fixture and outlives it, so it
  // must be detached before it goes out of scope.
  vm.DetachObserver(&observer, &CountingObserver::Changed);
}

TEST_F(SheetViewModelTest, RefreshCountsAnUpdateOnlyAfterACalculation) {
  NewAndActivate();
  ASSERT_TRUE(vm.LoadSample());
  // This is the view model's own counter; sheet.UpdateCount(), used in other tests, belongs to the
  // sheet model.
  const int updates = vm.UpdateCount();
  const int calculations = sheet.CalculateCount;
  vm.Refresh(false);
  EXPECT_EQ(vm.UpdateCount(), updates);
  EXPECT_EQ(sheet.CalculateCount, calculations);
  vm.Refresh(true);
  EXPECT_EQ(vm.UpdateCount(), updates + 1);
  EXPECT_EQ(sheet.CalculateCount, calculations + 1);
}

TEST_F(SheetViewModelTest, GetterInsideAnOpenBracketSeesTheWorkingCopy) {
  NewAndActivate();
  const QString voyage = vm.GetSheetViewSet().VoyageName.GetString();
  const int updates = sheet.UpdateCount();

  // Opens the outer bracket. The getter called inside it opens and closes a level of its own,
  // which must neither commit the working copy nor end this bracket.
  ASSERT_TRUE(vm.BeginUpdate());
  TtmrSheetData data = sheet.Data();
  data.Voyage = QStringLiteral("Working copy");
  ASSERT_TRUE(sheet.SetData(data));
  EXPECT_EQ(vm.GetSheetViewSet().VoyageName.GetString(), "Working copy");
  EXPECT_TRUE(sheet.IsUpdating());  // the getter closed only its own level
  EXPECT_EQ(sheet.UpdateCount(), updates);
  // Passing false throws the working copy away: the old voyage name is back and the sheet model
  // has counted no update.
  ASSERT_TRUE(vm.EndUpdate(false));

  EXPECT_EQ(vm.GetSheetViewSet().VoyageName.GetString(), voyage);
  EXPECT_EQ(sheet.UpdateCount(), updates);
}

TEST_F(SheetViewModelTest, SetterBracketsForTheSheetTextsAndTheCargoTotals) {
  NewAndActivate();
  CountingObserver observer;
  vm.AttachObserver(&observer, &CountingObserver::Changed);
  Turn();
  observer.Calls = 0;
  const QString voyage = vm.GetSheetViewSet().VoyageName.GetString();
  int calculations = sheet.CalculateCount;
  const int updates = sheet.UpdateCount();

  // The cargo totals are calculated: nothing is written, committed or told.
  TtmrCargoResultViewSet totals = vm.GetCargoDataSet();
  totals.ResultOfQuantity.SetFloat(99);
  vm.SetCargoDataSet(totals);
  // A notification would arrive only on the next turn, so the zero below means something only
  // after this call.
  Turn();
  EXPECT_EQ(observer.Calls, 0);
  EXPECT_EQ(sheet.UpdateCount(), updates);
  EXPECT_EQ(sheet.CalculateCount, calculations);

  // Only the remark changed: the voyage name stays; no calculation, one notification.
  TtmrSheetViewSet set = vm.GetSheetViewSet();
  // The new name is set without the IsChanged mark, so the setter must leave it out even though
  // the value differs.
  set.VoyageName.SetString(QStringLiteral("not marked changed"));
  set.Remark.SetString(QStringLiteral("Fixture by Friday"));
  set.Remark.IsChanged = true;
  vm.SetSheetViewSet(set);
  EXPECT_EQ(vm.GetSheetViewSet().VoyageName.GetString(), voyage);
  EXPECT_EQ(vm.GetSheetViewSet().Remark.GetString(), "Fixture by Friday");
  EXPECT_EQ(sheet.CalculateCount, calculations);
  Turn();
  EXPECT_EQ(observer.Calls, 1);
  EXPECT_TRUE(vm.GetIsChanged());

  // The author block: changed cells only, no calculation.
  TtmrPersonalInfoViewSet author = vm.GetAuthorViewSet();
  author.Name.SetString(QStringLiteral("A. Broker"));
  author.Name.IsChanged = true;
  author.Company.SetString(QStringLiteral("ignored"));
  // One marked and one unmarked cell go in together: Name reaches the sheet's property data,
  // Company stays as it was.
  vm.SetAuthorViewSet(author);
  EXPECT_EQ(sheet.PropertyData().Author, "A. Broker");
  EXPECT_EQ(sheet.PropertyData().Company, "");
  EXPECT_EQ(vm.GetAuthorViewSet().Name.GetString(), "A. Broker");
  EXPECT_EQ(sheet.CalculateCount, calculations);
  vm.DetachObserver(&observer, &CountingObserver::Changed);
}

// The index is stored as given and checked against the row count when it is read. Index 5 set with
// 4 rows reads -1, still -1 with 5 rows, and 5 once a sixth row exists, without being set again.
TEST_F(SheetViewModelTest, ActiveIndexesReadMinusOneWhileTheRowIsMissing) {
  NewAndActivate();
  // Grows the cargo list inside one bracket and commits it. It only appends, so each call must ask
  // for at least as many rows as there are already. It returns nothing because the ASSERT macros
  // need a void function.
  const auto setCargoRows = [&](int ACount) {
    ASSERT_TRUE(vm.BeginUpdate());
    while (vm.CargoHandler()->ItemCount() < ACount) ASSERT_TRUE(vm.CargoHandler()->AppendItem());
    ASSERT_TRUE(vm.EndUpdate(true));
    ASSERT_EQ(vm.GetCargoItemCount(), ACount);
  };
  setCargoRows(4);
  vm.SetActiveCargoIndex(5);
  EXPECT_EQ(vm.GetActiveCargoIndex(), -1);
  setCargoRows(5);
  EXPECT_EQ(vm.GetActiveCargoIndex(), -1);  // rows 0 to 4
  setCargoRows(6);
  EXPECT_EQ(vm.GetActiveCargoIndex(), 5);
  // A negative index of any size reads as -1.
  vm.SetActiveCargoIndex(-3);
  EXPECT_EQ(vm.GetActiveCargoIndex(), -1);

  // The port index against the port rows, kept across activations.
  vm.SetActivePortIndex(0);
  // Holds whether or not a new sheet starts with port rows: index 0 is valid only if there is at
  // least one.
  EXPECT_EQ(vm.GetActivePortIndex(), vm.GetPortItemCount() > 0 ? 0 : -1);
  ASSERT_TRUE(vm.LoadSample());
  ASSERT_GT(vm.GetPortItemCount(), 2);
  // Index 2 is valid because the sample has more than two port rows; it must survive both the
  // deactivation and the new activation.
  vm.SetActivePortIndex(2);
  ASSERT_TRUE(vm.Deactivate(true));
  ASSERT_TRUE(vm.Activate());
  EXPECT_EQ(vm.GetActivePortIndex(), 2);
}

TEST_F(SheetViewModelTest, SampleSheetIsLoadedApplied) {
  NewAndActivate();
  ASSERT_TRUE(vm.GetIsEmpty());
  // Taken after the activation, so the difference below covers the load alone: filling the whole
  // sample costs a single calculation.
  const int calculations = sheet.CalculateCount;
  ASSERT_TRUE(vm.LoadSample());
  EXPECT_FALSE(vm.GetIsEmpty());
  EXPECT_FALSE(vm.GetIsChanged());
  EXPECT_EQ(sheet.CalculateCount, calculations + 1);
  EXPECT_NE(vm.GetResultDataSet().ProfitLoss.GetFloat(), 0.0);
  // The applied sample is in the workbook's sheet list.
  EXPECT_EQ(workbook.GetSheetData(0).Voyage, sheet.Data().Voyage);
  EXPECT_GT(workbook.GetSheetData(0).ModifyState.ModifyTime, 0.0);

  // Both kinds of port row are counted, so the checks after the loop can prove that each branch
  // ran.
  int named = 0;
  int unnamed = 0;
  TtmPortItemViewDB reader;
  for (int i = 0; i < sheet.PortItemListCount(); ++i) {
    const TtmrPortItemData item = sheet.GetPortItemData(i);
    TtmrPortViewDBItem flags;
    // No connection is kept, so one reader can serve all rows without carrying a text over to the
    // next.
    reader.GetItem(item.ViewProperty, false, flags);
    // Starts with the record's defaults. A row with a port name must have exactly the four flags
    // set below, and a row without a name none beyond the defaults.
    TtmrPortViewDBItem expected;
    if (!item.Port.Name.isEmpty()) {
      ++named;
      expected.ExistDistance = expected.ExistDistanceInSeca = expected.ExistWeatherFactor =
          expected.ExistSeaDay = true;
    } else {
      ++unnamed;
    }
    EXPECT_EQ(flags, expected) << "port row " << i;
  }
  EXPECT_GT(named, 1);
  EXPECT_GT(unnamed, 0);

  // A second load replaces the sheet again and leaves it unchanged.
  const double profit = vm.GetResultDataSet().ProfitLoss.GetFloat();
  // Makes the sheet differ from the sample, so the second load has an edit to replace. The profit
  // must then equal that of the first load.
  vm.SetResultDataSet(HireDay(vm, 1));
  ASSERT_TRUE(vm.GetIsChanged());
  ASSERT_TRUE(vm.LoadSample());
  EXPECT_FALSE(vm.GetIsChanged());
  EXPECT_DOUBLE_EQ(vm.GetResultDataSet().ProfitLoss.GetFloat(), profit);
}

TEST_F(SheetViewModelTest, SheetFieldsReadThroughTheSets) {
  NewAndActivate();
  // No quantity unit: both cells empty.
  EXPECT_TRUE(vm.GetLoadableQuantity().Value.IsEmpty());
  EXPECT_TRUE(vm.GetLoadableQuantity().UnitType.IsEmpty());
  TtmrSheetData data = sheet.Data();
  // A quantity of 52000 with unit type 1. With a unit set, the value cell shows the number and the
  // unit cell shows a text, where both were empty before.
  data.Quantity = {52000, 1};
  data.IsSync = true;
  // Written straight to the sheet model; the getters below read the model at each call and need no
  // refresh in between.
  ASSERT_TRUE(sheet.SetData(data));
  const TtmrLoadableQuantityViewSet quantity = vm.GetLoadableQuantity();
  EXPECT_DOUBLE_EQ(quantity.Value.GetFloat(), 52000.0);
  EXPECT_FALSE(quantity.UnitType.GetString().isEmpty());
  EXPECT_TRUE(vm.GetIsSyncPortAndCargo());
  EXPECT_FALSE(vm.GetIsValidPortDistance());
}

TEST_F(SheetViewModelTest, DuplicateTakesTheOtherSheet) {
  NewAndActivate();
  ASSERT_TRUE(vm.LoadSample());
  const double profit = vm.GetResultDataSet().ProfitLoss.GetFloat();

  // A second sheet with its own tool models, sharing only the sheet service and the workbook view
  // model with the fixture's sheet.
  CountingSheetModel otherSheet;
  otherSheet.SetService(&sheetService);
  ToolSet otherTools;
  otherTools.AttachTo(otherSheet);
  TtmrSheetData empty = TtmSheetDataUtility::NewData();
  // Gives the target sheet applied data of its own, so it has an item UID before anything is
  // copied into it.
  ASSERT_TRUE(otherSheet.SetApplyData(&empty, 3218));
  TtmSheetViewModel other;
  other.SetWorkbookViewModel(&workbookViewModel);
  other.SetSheetModel(&otherSheet);
  const QString ownUID = other.GetSheetViewSet().ItemUID.GetItemUID();
  // The target is never activated here; the workbook and sheet links are enough for Duplicate.
  ASSERT_TRUE(other.Duplicate(&vm));
  EXPECT_DOUBLE_EQ(other.GetResultDataSet().ProfitLoss.GetFloat(), profit);
  // The figures are taken over but not the identity: the copy keeps the UID it had before.
  EXPECT_EQ(other.GetSheetViewSet().ItemUID.GetItemUID(), ownUID);
}
