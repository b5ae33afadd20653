/*
 * Shows the laytime block of the tool model's port item and writes edited cells back to it.
 * Durations are converted with the unit stored in that block, so a write settles the unit before
 * it reads any duration. Edits collect in a working copy that is stored and recalculated only when
 * the holiday check passes, and the outcome is then compared with the figures from before. The
 * activator finds its port through the sheet's active index and fills in missing defaults, while
 * Activate works out the cargo link that the read path uses.
 */
#include "viewmodel/tools/tmLaytimeViewModel.h"

#include "common/runtime/tmError.h"
#include "common/system/tmSystemUtility.h"
#include "model/tmSheetModel.h"
#include "model/tools/tmCalculatorModel.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"
#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"

#include <cmath>

using tmSystemUtility::IsSameValue;

namespace {

TtmSheetModel* SheetModelOf(const TtmLaytimeCustomViewModel* AViewModel) {
  TtmSheetCustomViewModel* sheet = AViewModel->GetSheetViewModel();
  return sheet ? sheet->GetSheetModel() : nullptr;
}

// The duration cell's figure in days, for the interval unit.
double Days(const TtmrViewSet& ACell, TtmeTimeType ATimeType) {
  return ACell.Data.GetDuration(ATimeType);
}

}  // namespace

// Activator ------------------------------------------------------------------------

TtmLaytimeActivator::TtmLaytimeActivator(TtmLaytimeUpdater* AUpdater,
                                         TtmLaytimeCustomViewModel* AViewModel)
    : TtmToolActivator(AUpdater), FViewModel(AViewModel) {}

// Gives -1 both without a sheet and for an index outside the list: with three ports, 2 is returned
// as it is and 3 becomes -1.
int TtmLaytimeActivator::ActivePortIndex() const {
  TtmSheetCustomViewModel* sheet = FViewModel->GetSheetViewModel();
  if (!sheet) return -1;
  const int index = sheet->GetActivePortIndex();
  return index >= 0 && index < sheet->GetPortItemCount() ? index : -1;
}

bool TtmLaytimeActivator::CanActivate() {
  if (ActivePortIndex() != -1) return true;
  GlobalError = ErrPortNotActive;
  return false;
}

bool TtmLaytimeActivator::GetIsActivated() const {
  TtmSheetModel* model = SheetModelOf(FViewModel);
  // The index is looked up at each call, so the answer concerns the port selected at that moment,
  // not the one selected when the tool was opened.
  return model && model->GetIsActiveLayTime(ActivePortIndex());
}

void TtmLaytimeActivator::SetIsActivated(bool Value) {
  if (TtmSheetModel* model = SheetModelOf(FViewModel)) model->SetIsActiveLayTime(ActivePortIndex(), Value);
}

bool TtmLaytimeActivator::DoActivate() {
  TtmLayTimeModel* model = FViewModel->GetLaytimeModel();
  TtmrPortItemData item = model->Data();
  TtmrLayTimeData& laytime = item.LayTimeData;
  // The default term type marks a block not yet filled. Replacing it ends that state, so a later
  // activation keeps the terms and modify flags the user has set since.
  if (laytime.Charter.TermType == TtmeLayTimeTermType::tmeLtttDefaultTerm) {
    laytime.Charter.IsDHD = true;
    laytime.Charter.TermType = TtmeLayTimeTermType::tmeLtttHEX_EIU;
    laytime.Modify = {};
  }
  auto& calculator = laytime.LayTimeCalculator;
  // Tested apart from the terms, so a block that already has terms but lacks a time type or
  // holiday type still gets one.
  if (calculator.TimeType == TtmeTimeType::tmeTtDefaultTime) calculator.TimeType = TtmeTimeType::tmeTtDAYS;
  if (calculator.HoliDay.HoliDayType == TtmeHoliDayType::tmeHtDefaultHoliDay) {
    calculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtManual;
  }
  model->SetData(item);
  return true;
}

bool TtmLaytimeActivator::DoDeactivate(bool AApply) {
  // Closing without applying leaves the port item untouched and still counts as a success.
  if (!AApply) return true;
  TtmLayTimeModel* model = FViewModel->GetLaytimeModel();
  TtmrPortItemData item = model->Data();
  // Assigned in both directions: applying with the actual rate set back to 0 withdraws a mark made
  // earlier.
  item.Modify.IsLayTimeData = !IsSameValue(item.LayTimeData.LayTimeCalculator.Rate.Actual.Rate, 0);
  model->SetData(item);
  return true;
}

// View model -----------------------------------------------------------------------

TtmLaytimeViewModel::TtmLaytimeViewModel(QObject* AOwner)
    : TtmToolViewModel(AOwner, QStringLiteral("TtmLaytimeViewModel"),
                       QStringLiteral("LaytimeCalculator")) {
  auto* viewDB = new TtmLaytimeViewDB(this);
  auto* updater = new TtmLaytimeUpdater(this, viewDB, [this] { return FModel; });
  Setup(viewDB, updater, new TtmLaytimeActivator(updater, this));
}

bool TtmLaytimeViewModel::CheckAttached() {
  return tmToolViewModel::CheckLinks(FModel, QStringLiteral("LaytimeModel is not attached."),
                                     FSheetViewModel);
}

bool TtmLaytimeViewModel::Activate() {
  if (!TtmToolViewModel::Activate()) return false;
  // Worked out once per successful activation. The link and unit are kept in fields, so a cargo
  // unit changed later shows only after the next activation.
  FIsCargoSynchronized = CheckCargo();
  return true;
}

bool TtmLaytimeViewModel::CheckCargo() {
  // Only a sheet that keeps cargo ports and port rotation in step ties a port row to
  // a cargo line; the calculator then shows that cargo's quantity unit.
  FQuantityType = 0;
  TtmSheetCustomViewModel* sheet = FSheetViewModel;
  // The unit type is already back at 0 here, so neither early return can leave the unit of a
  // previous port behind.
  if (!sheet || !sheet->GetIsSyncPortAndCargo()) return false;
  TtmrPortViewItem port;
  sheet->GetPortItem(sheet->GetActivePortIndex(), port);
  int cargoIndex = -1;
  // The lookup fills cargoIndex, which is used only after it reports success.
  if (!sheet->GetSyncCargoItemIndex(port, cargoIndex)) return false;
  TtmrCargoViewItem cargo;
  sheet->GetCargoItem(cargoIndex, cargo);
  FQuantityType = cargo.QuantityUnit.GetUnitType();
  return true;
}

void TtmLaytimeViewModel::GetLaytimeSet(TtmrLaytimeViewSet& AValue) {
  AValue.Init();
  ReadBracket([&] {
    // The block is copied into a local, so the reference taken from it below stays valid
    // throughout the body.
    const TtmrLayTimeData laytime = FModel->Data().LayTimeData;
    const auto& calc = laytime.LayTimeCalculator;
    const TtmeTimeType unit = calc.TimeType;
    // Stored durations are in days; the cell receives the days together with the unit to present
    // them in. Changing the interval therefore changes the display, not the stored length.
    auto duration = [unit](TtmrViewSet& ACell, double ADays) { ACell.Data.SetDuration(unit, ADays); };

    AValue.Interval.SetTimeType(unit);
    auto& charter = AValue.CharterPartySet;
    charter.CargoQuantity.SetFloat(laytime.Charter.Quantity);
    // Include adds to the cell's existing controls, unlike the working holidays below, where the
    // whole control set is replaced.
    if (FIsCargoSynchronized) charter.CargoQuantity.Controls.Include(TtmeViewControl::tmeVcBlockFocus);
    if (FIsCargoSynchronized) {
      charter.QuantityUnit.SetUnitType(FQuantityType);
    } else {
      // Without a tied cargo line there is no unit to take over, so a fixed text stands in.
      charter.QuantityUnit.SetString(QStringLiteral("MT"));
    }
    charter.LDRate.SetFloat(calc.Rate.Charter.Rate);
    duration(charter.LDDuration, calc.Rate.Charter.Day);
    charter.DemurrageRate.SetFloat(laytime.Charter.Demurrage);
    charter.DespatchRate.SetFloat(laytime.Charter.Despatch);
    charter.IsDHD.SetBoolean(laytime.Charter.IsDHD);
    charter.Terms.SetLayTimeTermType(laytime.Charter.TermType);
    charter.HolidayType.SetHolidayType(calc.HoliDay.HoliDayType);
    charter.Factor.SetFloat(calc.HoliDay.Factor);
    duration(charter.StayHolidays, calc.HoliDay.Day);
    duration(charter.WorkHolidays, calc.HoliDay.Work);
    // With no stay holidays, SetLaytimeSet would refuse any working holidays above 0, so the cell
    // is locked until a stay is entered.
    if (!(calc.HoliDay.Day > 0)) charter.WorkHolidays.Controls = kReadOnlyControls;
    charter.UURate.Data.SetPercent(calc.HoliDay.CountWorkRate);
    duration(charter.UUTime, calc.HoliDay.CountWork);
    duration(charter.ExceptedWorkingTime, calc.WorkDay.NotCount);
    duration(charter.ExceptedTotalTime, calc.PortDay.NotCountWork);
    duration(charter.AdditionalIdleMargin, calc.IdleDay.Margin);

    AValue.ActualSet.LDRate.SetFloat(calc.Rate.Actual.Rate);
    duration(AValue.ActualSet.LDDuration, calc.Rate.Actual.Day);

    auto& result = AValue.ResultSet;
    // The sign is kept here because the cells below show absolute values. Money of 1500 gives true
    // and -1500 gives false, and both display 1500; zero counts as not saved.
    result.IsLaytimeSaved = calc.LayTimeMoney.Money > 0;
    result.IsDemDesApply.SetBoolean(calc.LayTimeMoney.IsApply);
    result.IsPortWorkDayApply.SetBoolean(calc.WorkDay.IsApply);
    result.IsPortIdleDayApply.SetBoolean(calc.IdleDay.IsApply);
    duration(result.SaveLossLaytime, std::abs(calc.LayTimeMoney.Day));
    result.DemDes.SetFloat(std::abs(calc.LayTimeMoney.Money));
    // The same figure as the actual duration above. Only the cell in ActualSet is read back on a
    // write.
    duration(result.PortWorkDay, calc.Rate.Actual.Day);
    duration(result.PortIdleDay, calc.IdleDay.Day);
    duration(result.PortStayTotal, calc.PortDay.Day);
    AValue.Remark.SetString(laytime.Remark);
  });
}

// Once BeginUpdater succeeds, the updater is closed exactly once, either in the catch block or at
// the end. An early return added inside the try block would leave it open.
void TtmLaytimeViewModel::SetLaytimeSet(const TtmrLaytimeViewSet& AValue) {
  Log(QStringLiteral("SetLaytimeViewSet: %1").arg(AValue.ToString()));
  if (!HasModel() || !FUpdater->BeginUpdater()) return;
  bool commit = true;
  try {
    TtmrPortItemData item = FModel->Data();
    // Kept unchanged until the end, where it shows which figures the recalculation moved.
    const TtmrLayTimeData before = item.LayTimeData;
    TtmrLayTimeData work = before;
    auto& calc = work.LayTimeCalculator;
    const auto& c = AValue.CharterPartySet;

    // Must precede the duration cells: if interval and durations change together, the durations
    // are read in the new unit.
    if (AValue.Interval.IsChanged) calc.TimeType = AValue.Interval.GetTimeType();
    const TtmeTimeType unit = calc.TimeType;
    bool refused = false;

    if (c.CargoQuantity.IsChanged) work.Charter.Quantity = c.CargoQuantity.GetFloat();
    if (c.LDRate.IsChanged) {
      calc.Rate.Charter.Rate = c.LDRate.GetFloat();
      // The first charter rate also serves as the actual rate. With actual at 0, entering 8000
      // sets both; a later charter rate of 10000 leaves the actual at 8000.
      if (IsSameValue(calc.Rate.Actual.Rate, 0)) {
        calc.Rate.Actual.Rate = calc.Rate.Charter.Rate;
        work.Modify.IsDayActual = false;
      }
      // The flag records whether rate or duration was written last. When both cells changed, the
      // duration is handled second and leaves it true.
      work.Modify.IsDayChater = false;
    }
    if (c.LDDuration.IsChanged) {
      calc.Rate.Charter.Day = Days(c.LDDuration, unit);
      work.Modify.IsDayChater = true;
    }
    if (c.DemurrageRate.IsChanged) {
      work.Charter.Demurrage = c.DemurrageRate.GetFloat();
      // Works like the rate and duration pair: if demurrage and despatch both changed, despatch
      // comes second and the flag ends up true.
      work.Modify.IsDespatch = false;
    }
    if (c.DespatchRate.IsChanged) {
      work.Charter.Despatch = c.DespatchRate.GetFloat();
      work.Modify.IsDespatch = true;
    }
    if (c.IsDHD.IsChanged) work.Charter.IsDHD = c.IsDHD.GetBoolean();
    if (c.Terms.IsChanged) {
      work.Charter.TermType = c.Terms.Data.GetLayTimeTermType();
      // This clears the excepted total time, but a changed cell for it in the same set is read
      // further down and replaces the 0.
      if (work.Charter.TermType == TtmeLayTimeTermType::tmeLtttOther) calc.PortDay.NotCountWork = 0;
    }
    if (c.HolidayType.IsChanged) calc.HoliDay.HoliDayType = c.HolidayType.Data.GetHolidayType();
    if (c.Factor.IsChanged) calc.HoliDay.Factor = c.Factor.GetFloat();
    if (c.StayHolidays.IsChanged) {
      const double stay = Days(c.StayHolidays, unit);
      // Equal values are allowed. With 3 working holidays stored, a stay of 3 passes and a stay of
      // 2 is refused.
      if (stay < calc.HoliDay.Work) refused = true;
      else calc.HoliDay.Day = stay;
    }
    if (!refused && c.WorkHolidays.IsChanged) {
      const double work_ = Days(c.WorkHolidays, unit);
      // Compared with the stay just taken over, so both can be raised together: from stay 1 and
      // work 1, a set with 4 and 3 passes, whereas checking work first would refuse 3 against 1.
      if (work_ > calc.HoliDay.Day) refused = true;
      else calc.HoliDay.Work = work_;
    }
    if (refused) {
      // Nothing of the set is written; the bracket still commits so that the window
      // redraws the unchanged figures.
      GlobalError = ErrFewHolidays;
    } else {
      if (c.UURate.IsChanged) calc.HoliDay.CountWorkRate = c.UURate.Data.GetPercent();
      if (c.UUTime.IsChanged) calc.HoliDay.CountWork = Days(c.UUTime, unit);
      if (c.ExceptedWorkingTime.IsChanged) calc.WorkDay.NotCount = Days(c.ExceptedWorkingTime, unit);
      if (c.ExceptedTotalTime.IsChanged) calc.PortDay.NotCountWork = Days(c.ExceptedTotalTime, unit);
      if (c.AdditionalIdleMargin.IsChanged) calc.IdleDay.Margin = Days(c.AdditionalIdleMargin, unit);

      const auto& a = AValue.ActualSet;
      // Read after the charter rate, so an actual rate entered in the same set replaces the one
      // copied from the charter.
      if (a.LDRate.IsChanged) {
        calc.Rate.Actual.Rate = a.LDRate.GetFloat();
        work.Modify.IsDayActual = false;
      }
      if (a.LDDuration.IsChanged) {
        calc.Rate.Actual.Day = Days(a.LDDuration, unit);
        work.Modify.IsDayActual = true;
      }
      const auto& r = AValue.ResultSet;
      if (r.IsDemDesApply.IsChanged) calc.LayTimeMoney.IsApply = r.IsDemDesApply.GetBoolean();
      if (r.IsPortWorkDayApply.IsChanged) calc.WorkDay.IsApply = r.IsPortWorkDayApply.GetBoolean();
      if (r.IsPortIdleDayApply.IsChanged) calc.IdleDay.IsApply = r.IsPortIdleDayApply.GetBoolean();
      if (AValue.Remark.IsChanged) work.Remark = AValue.Remark.GetString();

      // This mark lies on the port item outside the laytime block, so the assignment of the
      // working copy below does not overwrite it.
      if (FSheetViewModel->IsFirstBallastPort(FSheetViewModel->GetActivePortIndex())) {
        item.Modify.TimeType = TtmePortItemTimeModifyType::tmePitmtDepartureTime;
      }
      item.LayTimeData = work;
      // CalculateData takes no arguments and works on what the model holds, so the edits must be
      // stored first.
      FModel->SetData(item);
      commit = FModel->CalculateData();
      if (commit) {
        // Figures the recalculation changed are offered to the sheet.
        TtmrPortItemData after = FModel->Data();
        auto& done = after.LayTimeData.LayTimeCalculator;
        const auto& old = before.LayTimeCalculator;
        // These tests only switch flags on. If the actual duration moves from 3 to 4 days, the
        // work-day flag is set even if this same write had cleared it; if a figure did not move,
        // the user's choice stands.
        if (!IsSameValue(done.Rate.Actual.Day, old.Rate.Actual.Day)) done.WorkDay.IsApply = true;
        if (!IsSameValue(done.IdleDay.Day, old.IdleDay.Day)) done.IdleDay.IsApply = true;
        if (!IsSameValue(done.LayTimeMoney.Money, old.LayTimeMoney.Money)) done.LayTimeMoney.IsApply = true;
        FModel->SetData(after);
      }
    }
  } catch (...) {
    // The updater is closed without a commit before the exception travels on.
    FUpdater->EndUpdater(false, true, false);
    throw;
  }
  FUpdater->EndUpdater(commit, true, commit);
}
