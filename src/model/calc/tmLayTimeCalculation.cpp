/*
 * Works out the laytime result and the port charge of one port call and writes both back into the
 * port item. The demurrage and despatch pair and the rate and day pair are completed first; the
 * holidays then feed the idle days and the uncounted work, and the remaining day difference is
 * priced. The steps share one record and read fields that earlier steps wrote, so their order
 * matters. The term type decides how holidays enter the figures.
 */
#include "model/calc/tmLayTimeCalculation.h"

#include "common/system/tmSystemUtility.h"
#include "model/tmModelDataType.h"

using tmSystemUtility::SafeDivide;

namespace {

// The terms under which holidays add idle days and uncounted work.
bool IsHolidayTerm(TtmeLayTimeTermType ATerm) {
  switch (ATerm) {
    case TtmeLayTimeTermType::tmeLtttHEX_EIU:
    case TtmeLayTimeTermType::tmeLtttHEX_UU_HD:
    case TtmeLayTimeTermType::tmeLtttHEX_UU_FD:
    case TtmeLayTimeTermType::tmeLtttHEX_UU_Other:
    case TtmeLayTimeTermType::tmeLtttHINC:
      return true;
    case TtmeLayTimeTermType::tmeLtttDefaultTerm:
    case TtmeLayTimeTermType::tmeLtttOther:
      return false;
  }
  // Reached only by a value outside the listed terms, which then has no holiday effect.
  return false;
}

}  // namespace

bool TtmLayTimeCalculation_V3000::CalculateData(TtmrPortItemData* APortItem) {
  if (APortItem == nullptr) return false;
  return CalculateLayTime(APortItem->LayTimeData);
}

bool TtmLayTimeCalculation_V3000::CalculateLayTime(TtmrLayTimeData& AData) {
  const bool result = CalculateDHD(AData) && CalculateLayTimeCalculator(AData);
  // The flags are cleared after both steps have read them, and also when a step failed, so an
  // entered despatch or day steers a single run. The next run derives it again from the demurrage
  // or the rate.
  AData.Modify.IsDespatch = false;
  AData.Modify.IsDayChater = false;
  AData.Modify.IsDayActual = false;
  return result;
}

bool TtmLayTimeCalculation_V3000::CalculateDHD(TtmrLayTimeData& AData) {
  auto& charter = AData.Charter;
  if (charter.IsDHD) {
    // Dividing by 0.5 doubles: an entered despatch of 2,500 gives a demurrage of 5,000, and the
    // next line returns 2,500. Without the flag the demurrage leads.
    if (AData.Modify.IsDespatch) charter.Demurrage = SafeDivide(charter.Despatch, 0.5);
    charter.Despatch = charter.Demurrage * 0.5;
  }
  return true;
}

bool TtmLayTimeCalculation_V3000::CalculateLayTimeCalculator(TtmrLayTimeData& AData) {
  return CalculateRate(AData) && CalculateHoliDay(AData) && CalculateIdleDay(AData) &&
         CalculatePortDay(AData) && CalculateLayTimeMoney(AData);
}

bool TtmLayTimeCalculation_V3000::CalculateRate(TtmrLayTimeData& AData) {
  auto& rate = AData.LayTimeCalculator.Rate;
  const double quantity = AData.Charter.Quantity;
  return CalculateRateDay(rate.Charter, AData.Modify.IsDayChater, quantity) &&
         CalculateRateDay(rate.Actual, AData.Modify.IsDayActual, quantity);
}

bool TtmLayTimeCalculation_V3000::CalculateRateDay(TtmrRate& ARate, bool AIsDay,
                                                   double AQuantity) {
  // For a quantity of 50,000, 5 entered days give the rate 10,000; otherwise the rate 10,000 gives
  // 5 days. The leading figure is left untouched.
  if (AIsDay) {
    ARate.Rate = SafeDivide(AQuantity, ARate.Day);
  } else {
    ARate.Day = SafeDivide(AQuantity, ARate.Rate);
  }
  return true;
}

bool TtmLayTimeCalculation_V3000::CalculateHoliDay(TtmrLayTimeData& AData) {
  auto& holiday = AData.LayTimeCalculator.HoliDay;
  // Cleared first, because the terms that merely break out of the switch would otherwise keep the
  // count of an earlier term.
  holiday.CountWork = 0;
  // Worked holidays cannot exceed the holidays.
  if (holiday.Work > holiday.Day) holiday.Work = holiday.Day;
  switch (AData.Charter.TermType) {
    case TtmeLayTimeTermType::tmeLtttHEX_UU_HD:
      holiday.CountWork = holiday.Work * 0.5;
      break;
    case TtmeLayTimeTermType::tmeLtttHEX_UU_FD:
    case TtmeLayTimeTermType::tmeLtttHINC:
      holiday.CountWork = holiday.Work;
      break;
    case TtmeLayTimeTermType::tmeLtttHEX_UU_Other:
      holiday.CountWork = holiday.Work * holiday.CountWorkRate;
      break;
    case TtmeLayTimeTermType::tmeLtttDefaultTerm:
    case TtmeLayTimeTermType::tmeLtttHEX_EIU:
    case TtmeLayTimeTermType::tmeLtttOther:
      break;
  }
  return true;
}

bool TtmLayTimeCalculation_V3000::CalculateIdleDay(TtmrLayTimeData& AData) {
  auto& calculator = AData.LayTimeCalculator;
  calculator.IdleDay.Day = calculator.IdleDay.Margin;
  if (IsHolidayTerm(AData.Charter.TermType)) {
    // Only holidays not worked lie idle: a margin of 0.5 with 4 holidays, 1 of them worked, gives
    // 3.5 days. CalculateHoliDay must have capped Work before this, or the difference could turn
    // negative.
    calculator.IdleDay.Day += calculator.HoliDay.Day - calculator.HoliDay.Work;
  }
  return true;
}

bool TtmLayTimeCalculation_V3000::CalculatePortDay(TtmrLayTimeData& AData) {
  auto& calculator = AData.LayTimeCalculator;
  // Under the default term and "Other" the uncounted work stays as entered.
  if (IsHolidayTerm(AData.Charter.TermType)) {
    // With 3 worked holidays at half count, 1.5 days are uncounted and come on top of the
    // uncounted working days.
    calculator.PortDay.NotCountWork = calculator.WorkDay.NotCount + calculator.HoliDay.Work -
                                      calculator.HoliDay.CountWork;
  }
  calculator.PortDay.Day = calculator.IdleDay.Day + calculator.Rate.Actual.Day;
  return true;
}

bool TtmLayTimeCalculation_V3000::CalculateLayTimeMoney(TtmrLayTimeData& AData) {
  auto& calculator = AData.LayTimeCalculator;
  auto& money = calculator.LayTimeMoney;
  money.Day = calculator.Rate.Actual.Day - calculator.Rate.Charter.Day -
              calculator.PortDay.NotCountWork;
  if (AData.Charter.TermType == TtmeLayTimeTermType::tmeLtttHINC) {
    // CountWork equals the worked holidays under this term, so the days added are the unworked
    // ones.
    money.Day += calculator.HoliDay.Day - calculator.HoliDay.CountWork;
  }
  const double rate = money.Day >= 0 ? AData.Charter.Demurrage : AData.Charter.Despatch;
  // The minus makes lost time a negative amount: 0.5 days at a demurrage of 10,000 give -5,000,
  // while -2 days at a despatch of 5,000 give 10,000.
  money.Money = -money.Day * rate;
  return true;
}

bool TtmPortChargeCalculation_V3000::CalculateData(TtmrPortItemData* APortItem) {
  if (APortItem == nullptr) return false;
  auto& charge = APortItem->PortChargeData;
  charge.Total = 0;
  // Items without a name do not count.
  for (const TtmrItemData& item : charge.List) {
    if (!item.Name.isEmpty()) charge.Total += item.Cost;
  }
  // Total keeps the itemised sum even when the lump sum takes its place in Charge.
  APortItem->Charge = charge.LumpSum.IsLumpSum ? charge.LumpSum.Value : charge.Total;
  return true;
}
