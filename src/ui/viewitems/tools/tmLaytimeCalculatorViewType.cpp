#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"

void TtmrLaytimeCharterPartyViewSet::Init() {
  for (TtmrViewSet* cell :
       {&CargoQuantity, &QuantityUnit, &LDRate, &LDDuration, &DemurrageRate, &DespatchRate,
        &IsDHD, &Terms, &HolidayType, &Factor, &StayHolidays, &WorkHolidays, &UURate, &UUTime,
        &ExceptedWorkingTime, &ExceptedTotalTime, &AdditionalIdleMargin}) {
    cell->Init();
  }
}

QString TtmrLaytimeCharterPartyViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("CargoQuantity", CargoQuantity);
    d.Field("QuantityUnit", QuantityUnit);
    d.Field("LDRate", LDRate);
    d.Field("LDDuration", LDDuration);
    d.Field("DemurrageRate", DemurrageRate);
    d.Field("DespatchRate", DespatchRate);
    d.Field("IsDHD", IsDHD);
    d.Field("Terms", Terms);
    d.Field("HolidayType", HolidayType);
    d.Field("Factor", Factor);
    d.Field("StayHolidays", StayHolidays);
    d.Field("WorkHolidays", WorkHolidays);
    d.Field("UURate", UURate);
    d.Field("UUTime", UUTime);
    d.Field("ExceptedWorkingTime", ExceptedWorkingTime);
    d.Field("ExceptedTotalTime", ExceptedTotalTime);
    d.Field("AdditionalIdleMargin", AdditionalIdleMargin);
  });
}

void TtmrLaytimeActualViewSet::Init() {
  LDRate.Init();
  LDDuration.Init();
}

QString TtmrLaytimeActualViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("LDRate", LDRate);
    d.Field("LDDuration", LDDuration);
  });
}

void TtmrLaytimeResultViewSet::Init() {
  IsLaytimeSaved = false;
  for (TtmrViewSet* cell : {&IsDemDesApply, &IsPortWorkDayApply, &IsPortIdleDayApply,
                            &SaveLossLaytime, &DemDes, &PortWorkDay, &PortIdleDay,
                            &PortStayTotal}) {
    cell->Init();
  }
}

QString TtmrLaytimeResultViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field(IsLaytimeSaved ? "SaveLaytime" : "LossLaytime", SaveLossLaytime);
    d.Field(IsLaytimeSaved ? "Despatch" : "Demmurage", DemDes);
    d.Field("IsDemDesApply", IsDemDesApply);
    d.Field("IsPortWorkDayApply", IsPortWorkDayApply);
    d.Field("IsPortIdleDayApply", IsPortIdleDayApply);
    d.Field("PortWorkDay", PortWorkDay);
    d.Field("PortIdleDay", PortIdleDay);
    d.Field("PortStayTotal", PortStayTotal);
  });
}

void TtmrLaytimeViewSet::Init() {
  Interval.Init();
  CharterPartySet.Init();
  ActualSet.Init();
  ResultSet.Init();
  Remark.Init();
}

QString TtmrLaytimeViewSet::ToString() const {
  return tmDescribeRecord([this](TtmViewTypeDescriptor& d) {
    d.Field("Interval", Interval);
    d.Nested("CharterPartySet", CharterPartySet.ToString());
    d.Nested("ActualSet", ActualSet.ToString());
    d.Nested("ResultSet", ResultSet.ToString());
    d.Field("Remark", Remark);
  });
}
