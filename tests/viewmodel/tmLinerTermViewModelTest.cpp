// The tool view-model pattern (attachment checks, brackets, notifications) and the
// liner-term and C/Base view models over the sample sheet.

#include "ui/viewitems/tools/tmFreightAveragePerDailyCBaseViewType.h"
#include "ui/viewitems/tools/tmLinerTermViewType.h"

#include "tmToolViewModelFixture.h"

#include <functional>

namespace tmtest {
namespace {

// Drives the tool view models through activation, cell edits and closing, and compares what they
// show with the sheet and the tool models behind them. A table of callbacks lets one loop cut each
// tool's links in turn. The later tests pass view sets back and forth: read the set, alter cells,
// mark them IsChanged, hand it back. The fixture holds the shared sheet, vm, tools and view
// models; the liner term needs an active cargo chosen on vm before it can be activated.
// GlobalError is shared as well, so it is cleared before an operation whose error is checked.
struct AttachCase {
  const char* Tool;
  std::function<TtmViewModel*(ToolViewModelTest&)> ViewModel;
  std::function<void(ToolViewModelTest&)> DropToolModel;
  std::function<void(ToolViewModelTest&)> DropSheetViewModel;
  QString Text;
};

class ToolAttachTest : public ToolViewModelTest {
 protected:
  // Activate, Deactivate and Apply each fail with AText as a fatal system error.
  void ExpectAllFail(TtmViewModel* AViewModel, const QString& AText, const char* ATool) {
    // The calls are wrapped, not made here: each one runs inside the loop, after the error record
    // has been cleared for it.
    const std::function<bool()> operations[] = {
        [&] { return AViewModel->Activate(); },
        [&] { return AViewModel->Deactivate(true); },
        [&] { return AViewModel->Apply(); },
    };
    for (const auto& operation : operations) {
      // All three operations must report the same text, so a record left by the previous one would
      // satisfy the check even if this one reported nothing.
      GlobalError.Clear();
      EXPECT_FALSE(operation()) << ATool;
      EXPECT_EQ(GlobalError.GetMessage(), AText) << ATool;
      EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError) << ATool;
      EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal) << ATool;
    }
  }
};

}  // namespace

TEST_F(ToolAttachTest, EachToolNamesTheMissingLink) {
  NewAndActivate();
  // With a cargo selected, the liner term cannot fail for lack of one, which leaves the cut link
  // as the cause of the error.
  vm.SetActiveCargoIndex(0);
  const AttachCase cases[] = {
      {"liner term", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.linerTerm; },
       [](ToolViewModelTest& t) { t.linerTerm.SetLinerTermModel(nullptr); },
       [](ToolViewModelTest& t) { t.linerTerm.SetSheetViewModel(nullptr); },
       "LinerTermModel is not attached."},
      {"C/Base", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.cbase; },
       [](ToolViewModelTest& t) { t.cbase.SetCbaseSimulatorModel(nullptr); },
       [](ToolViewModelTest& t) { t.cbase.SetSheetViewModel(nullptr); },
       "CBaseSimulatorModel is not attached."},
      {"freight", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.freight; },
       [](ToolViewModelTest& t) { t.freight.SetFreightSimulatorModel(nullptr); },
       [](ToolViewModelTest& t) { t.freight.SetSheetViewModel(nullptr); },
       "FreightSimulatorModel is not attached."},
      {"analysis", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.analysis; },
       [](ToolViewModelTest& t) { t.analysis.SetAnalysisModel(nullptr); },
       [](ToolViewModelTest& t) { t.analysis.SetSheetViewModel(nullptr); },
       "AnalysisModel is not attached."},
      {"port charge", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.portCharge; },
       [](ToolViewModelTest& t) { t.portCharge.SetPortChargeModel(nullptr); },
       [](ToolViewModelTest& t) { t.portCharge.SetSheetViewModel(nullptr); },
       "PortChargeModel is not attached."},
      {"other expense", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.otherExpense; },
       [](ToolViewModelTest& t) { t.otherExpense.SetOtherExpenseModel(nullptr); },
       [](ToolViewModelTest& t) { t.otherExpense.SetSheetViewModel(nullptr); },
       "OtherExpenseModel is not attached."},
      {"laytime", [](ToolViewModelTest& t) -> TtmViewModel* { return &t.laytime; },
       [](ToolViewModelTest& t) { t.laytime.SetLaytimeModel(nullptr); },
       [](ToolViewModelTest& t) { t.laytime.SetSheetViewModel(nullptr); },
       "LaytimeModel is not attached."},
  };
  for (const AttachCase& c : cases) {
    // The Drop callbacks leave a null link in the fixture, so each round has to begin with all
    // links restored.
    Relink();
    c.DropToolModel(*this);
    ExpectAllFail(c.ViewModel(*this), c.Text, c.Tool);
    // Without this the tool model would still be null and its message would come before the
    // sheet's, as the third round shows.
    Relink();
    c.DropSheetViewModel(*this);
    ExpectAllFail(c.ViewModel(*this), "SheetViewModel is not attached.", c.Tool);
    // Both missing: the tool model is named first.
    Relink();
    c.DropToolModel(*this);
    c.DropSheetViewModel(*this);
    ExpectAllFail(c.ViewModel(*this), c.Text, c.Tool);
  }
  // Seven tools with three rounds each make 21 refused activations, and none of them may leave the
  // sheet marked as in use by these tools.
  EXPECT_FALSE(sheet.IsActiveAnalysis());
  EXPECT_FALSE(sheet.IsActiveFreightSimulator());
  EXPECT_FALSE(sheet.IsActiveCBaseSimulator());
}

TEST_F(ToolAttachTest, InteractiveCalculatorHasNoAttachmentCheck) {
  NewAndActivate();
  GlobalError.Clear();
  ASSERT_TRUE(calculator.Activate()) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(calculator.GetIsActivated());
  EXPECT_TRUE(sheet.IsActiveInteractionSimulator());
  // Closing with false succeeds too, and it must release the sheet's mark set by Activate.
  EXPECT_TRUE(calculator.Deactivate(false));
  EXPECT_FALSE(sheet.IsActiveInteractionSimulator());

  // Without its model it does nothing and reports nothing (no fatal record).
  calculator.SetInteractiveCalculatorModel(nullptr);
  GlobalError.Clear();
  // A false result comes without any error record here, so a caller cannot count on GlobalError to
  // explain it.
  EXPECT_FALSE(calculator.Activate());
  EXPECT_FALSE(GlobalError.IsError());
}

// Liner term -----------------------------------------------------------------------

TEST_F(ToolViewModelTest, LinerTermNeedsASelectedCargoBeforeTheActivatorRuns) {
  SampleSheet();
  for (int index : {-1, 3, 99}) {  // the sample has 3 cargo rows (0..2)
    // The values cover both ends: -1 lies below the list, 3 is the first index past the last row,
    // and 99 is far outside.
    vm.SetActiveCargoIndex(index);
    GlobalError.Clear();
    EXPECT_FALSE(linerTerm.Activate()) << index;
    EXPECT_EQ(GlobalError.GetMessage(), "CargoItem is not selected.") << index;
    // The code is the same as for a missing link, but the level is only Error, not Fatal.
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
    EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  }
  // The activator did not run: the sheet model has no cargo linked to the tool.
  EXPECT_EQ(sheet.ActiveCargoItemIndex(), -1);
  EXPECT_FALSE(linerTerm.GetIsActivated());
}

TEST_F(ToolViewModelTest, LinerTermSetShowsTheSelectedCargo) {
  SampleSheet();
  vm.SetActiveCargoIndex(1);
  ASSERT_TRUE(linerTerm.Activate()) << GlobalError.GetMessage().toStdString();
  // Activation ties the tool to the row that was selected on vm, here row 1, and the sheet answers
  // per row.
  EXPECT_TRUE(sheet.GetIsActiveLinerTerm(1));

  TtmrLinerTermViewSet set;
  linerTerm.GetLinerTermSet(set);
  const TtmrCargoItemData cargo = sheet.GetCargoItemData(1);  // "aaa" / "ccc" in the sample
  EXPECT_EQ(set.Account.GetString(), "aaa");
  EXPECT_EQ(set.LoadingPortItem.CargoName.GetString(), "ccc");
  EXPECT_EQ(set.DischargingPortItem.CargoName.GetString(), "ccc");
  // Rates are expected from the row's liner-term data, while quantity and unit come from the cargo
  // itself.
  EXPECT_DOUBLE_EQ(set.LoadingPortItem.Rate.GetFloat(), cargo.LinerTermData.Loading.Rate);
  EXPECT_DOUBLE_EQ(set.DischargingPortItem.Rate.GetFloat(), cargo.LinerTermData.Discharging.Rate);
  EXPECT_DOUBLE_EQ(set.LoadingPortItem.Quantity.GetFloat(), cargo.Quantity.Value);
  EXPECT_EQ(set.LoadingPortItem.UnitType.GetUnitType(), cargo.Quantity.UnitType);
  EXPECT_DOUBLE_EQ(set.TotalLinerTerm.GetFloat(), cargo.LinerTerm);
  // A freshly read set carries no change mark on the lump sum, so handing it back unedited does
  // not count as an entry.
  EXPECT_FALSE(set.Lumpsum.IsChanged);
}

TEST_F(ToolViewModelTest, LinerTermTakesOnlyChangedCells) {
  SampleSheet();
  vm.SetActiveCargoIndex(0);
  ASSERT_TRUE(linerTerm.Activate());
  const TtmrLinerTermData stored = tools.LinerTerm.Data().LinerTermData;
  // A rate of zero would let the later "rate survives" checks pass even if the rate had been
  // wiped.
  ASSERT_NE(stored.Loading.Rate, 0.0);

  CountingObserver observer;
  linerTerm.AttachObserver(&observer, &CountingObserver::Changed);
  Turn();
  // Whatever attaching the observer sets off is let through by Turn() and then dropped from the
  // count.
  observer.Calls = 0;

  TtmrLinerTermViewSet set;
  linerTerm.GetLinerTermSet(set);
  Turn();
  EXPECT_EQ(observer.Calls, 0);  // reading neither calculates nor notifies

  // A lump sum of 3,000 entered: stored, one notification.
  set.Lumpsum.SetFloat(3000);
  // SetFloat does not set this mark by itself: the 5,000 written further down without it is
  // ignored.
  set.Lumpsum.IsChanged = true;
  linerTerm.SetLinerTermSet(set);
  Turn();
  EXPECT_EQ(observer.Calls, 1);
  EXPECT_DOUBLE_EQ(tools.LinerTerm.Data().LinerTermData.LumpSum.Value, 3000.0);

  // A new value that is not marked changed is ignored, so are the read-only cells.
  linerTerm.GetLinerTermSet(set);
  // Reading the set again has removed the mark left by the 3,000; otherwise the 5,000 would count
  // as entered.
  set.Lumpsum.SetFloat(5000);
  set.LoadingPortItem.Rate.SetFloat(99);
  set.Account.SetString("zzz");
  // The account is marked as changed and still ignored, so its protection does not depend on the
  // mark.
  set.Account.IsChanged = true;
  linerTerm.SetLinerTermSet(set);
  TtmrCargoItemData cargo = tools.LinerTerm.Data();
  EXPECT_DOUBLE_EQ(cargo.LinerTermData.LumpSum.Value, 3000.0);
  EXPECT_DOUBLE_EQ(cargo.LinerTermData.Loading.Rate, stored.Loading.Rate);
  EXPECT_EQ(cargo.Account, "aaa");

  // Lump sum on, then off again: only the flag moves; value and rates survive.
  for (bool on : {true, false}) {
    // A fresh read in each pass leaves IsLumpsum as the only marked cell.
    linerTerm.GetLinerTermSet(set);
    set.IsLumpsum.SetBoolean(on);
    set.IsLumpsum.IsChanged = true;
    linerTerm.SetLinerTermSet(set);
    cargo = tools.LinerTerm.Data();
    EXPECT_EQ(cargo.LinerTermData.LumpSum.IsLumpSum, on);
    EXPECT_DOUBLE_EQ(cargo.LinerTermData.LumpSum.Value, 3000.0);
    EXPECT_DOUBLE_EQ(cargo.LinerTermData.Loading.Rate, stored.Loading.Rate);
    EXPECT_DOUBLE_EQ(cargo.LinerTermData.Discharging.Rate, stored.Discharging.Rate);
  }
  // The observer is a local variable, while the view model belongs to the fixture and outlives it,
  // so it must be detached before the test ends.
  linerTerm.DetachObserver(&observer, &CountingObserver::Changed);
}

TEST_F(ToolViewModelTest, LinerTermCancelKeepsTheSheetAndOkAppliesTheRate) {
  SampleSheet();
  vm.SetActiveCargoIndex(0);
  const TtmrCargoItemData before = sheet.GetCargoItemData(0);
  // If the sample already held 2.5, neither the cancelled nor the accepted edit could be told from
  // no edit.
  ASSERT_NE(before.LinerTermData.Loading.Rate, 2.5);

  TtmrLinerTermViewSet set;
  // Reads the current set first, so that only the loading rate goes back marked as changed.
  auto enterLoadingRate = [&](double ARate) {
    linerTerm.GetLinerTermSet(set);
    set.LoadingPortItem.Rate.SetFloat(ARate);
    set.LoadingPortItem.Rate.IsChanged = true;
    linerTerm.SetLinerTermSet(set);
  };

  ASSERT_TRUE(linerTerm.Activate());
  enterLoadingRate(2.5);
  EXPECT_TRUE(linerTerm.Deactivate(false));
  EXPECT_FALSE(linerTerm.GetIsActivated());
  EXPECT_FALSE(sheet.GetIsActiveLinerTerm(0));
  // The 2.5 went no further than the tool: after closing with false, the sheet's liner-term data
  // is equal to the copy taken at the start.
  EXPECT_EQ(sheet.GetCargoItemData(0).LinerTermData, before.LinerTermData);

  ASSERT_TRUE(linerTerm.Activate());
  // The rate has to be entered again, because the cancelled one was discarded; closing with true
  // is what carries it to the sheet.
  enterLoadingRate(2.5);
  EXPECT_TRUE(linerTerm.Deactivate(true));
  EXPECT_FALSE(linerTerm.GetIsActivated());
  const TtmrCargoItemData after = sheet.GetCargoItemData(0);
  EXPECT_DOUBLE_EQ(after.LinerTermData.Loading.Rate, 2.5);
  EXPECT_DOUBLE_EQ(after.LinerTermData.Discharging.Rate, before.LinerTermData.Discharging.Rate);
  // The other cargo is untouched.
  EXPECT_EQ(sheet.GetCargoItemData(1).LinerTermData.Loading.Rate, 20.0);
}

// C/Base -----------------------------------------------------------------------------

TEST_F(ToolViewModelTest, CbaseStartsFromTheSheetOnEveryActivation) {
  SampleSheet();
  const double sheetCBase = sheet.ResultSectionData().CBase;
  ASSERT_NE(sheetCBase, 12000.0);

  ASSERT_TRUE(cbase.Activate()) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(sheet.IsActiveCBaseSimulator());
  TtmrFreightAveragePerDailyCBaseViewSet set;
  cbase.GetCbaseSet(set);
  EXPECT_NEAR(set.CBase.GetFloat(), sheetCBase, 1e-6);  // cells keep 13 digits
  // The tool model is compared more strictly than the cell, since it holds the sheet's figure
  // without the cell's rounding.
  EXPECT_DOUBLE_EQ(tools.CBaseSimulator.CBaseSimulatorData().CBase, sheetCBase);
  const double average = set.FreightAverage.GetFloat();

  set.CBase.SetFloat(12000);
  set.CBase.IsChanged = true;
  set.FreightAverage.SetFloat(1);  // the calculated figure is never taken
  set.FreightAverage.IsChanged = true;
  cbase.SetCbaseSet(set);
  // The set still holds the typed 1, so it must be read again to see the average calculated from
  // 12,000.
  cbase.GetCbaseSet(set);
  EXPECT_DOUBLE_EQ(set.CBase.GetFloat(), 12000.0);
  EXPECT_NE(set.FreightAverage.GetFloat(), 1.0);
  // A lower C/Base needs less freight.
  EXPECT_LT(set.FreightAverage.GetFloat(), average);

  EXPECT_TRUE(cbase.Deactivate(false));
  EXPECT_FALSE(sheet.IsActiveCBaseSimulator());
  // Reopening must show the sheet's figure and not the 12,000 of the cancelled session, so
  // activation has to refill the tool.
  ASSERT_TRUE(cbase.Activate());
  cbase.GetCbaseSet(set);
  EXPECT_NEAR(set.CBase.GetFloat(), sheetCBase, 1e-6);  // cells keep 13 digits
  EXPECT_DOUBLE_EQ(sheet.ResultSectionData().CBase, sheetCBase);
}

}  // namespace tmtest
