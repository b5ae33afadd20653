#pragma once

// The view sets of the laytime calculator: charter-party terms, the actual
// loading/discharging, the result and the whole calculator.

#include "ui/viewitems/core/tmViewType.h"

struct TtmrLaytimeCharterPartyViewSet {
  TtmrViewSet CargoQuantity, QuantityUnit, LDRate, LDDuration, DemurrageRate, DespatchRate, IsDHD,
      Terms, HolidayType, Factor, StayHolidays, WorkHolidays, UURate, UUTime,
      ExceptedWorkingTime, ExceptedTotalTime, AdditionalIdleMargin;

  void Init();
  QString ToString() const;
};

struct TtmrLaytimeActualViewSet {
  TtmrViewSet LDRate, LDDuration;

  void Init();
  QString ToString() const;
};

struct TtmrLaytimeResultViewSet {
  // Saved laytime (despatch) rather than lost laytime (demurrage).
  bool IsLaytimeSaved = false;
  TtmrViewSet IsDemDesApply, IsPortWorkDayApply, IsPortIdleDayApply, SaveLossLaytime, DemDes,
      PortWorkDay, PortIdleDay, PortStayTotal;

  void Init();
  // The two amounts under "SaveLaytime"/"Despatch" when laytime was saved, else
  // under "LossLaytime"/"Demmurage".
  QString ToString() const;
};

struct TtmrLaytimeViewSet {
  TtmrViewSet Interval;
  TtmrLaytimeCharterPartyViewSet CharterPartySet;
  TtmrLaytimeActualViewSet ActualSet;
  TtmrLaytimeResultViewSet ResultSet;
  TtmrViewSet Remark;

  void Init();
  QString ToString() const;
};
