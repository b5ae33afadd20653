/*
 * Holds the program's options as one tree of plain values, split into defaults, status and common
 * settings. The sheet defaults reuse the records a sheet itself is made of, so a default has the
 * same shape as the value it stands for. Equality runs memberwise through the whole tree, so
 * comparing two TtmrOptionData values reveals a change in any setting.
 */
#pragma once

// The option records: defaults of new workbooks and sheets, status and common options.

#include "common/types/mvCommunicateInfo.h"
#include "model/records/tmSheetRecords.h"

#include <QString>

#include <array>
#include <cstdint>

struct TtmrWorkBookDefaultOptionData {
  std::int32_t Count = 0;  // sheets of a new workbook

  bool operator==(const TtmrWorkBookDefaultOptionData&) const = default;
};

struct TtmrSheetDefaultOptionData {
  // Carries a status block that takes part in the comparison, so equal navigation settings with
  // different UIDs still make two defaults unequal.
  TtmrNavigationData Navigation;
  bool IsSync = false;
  double Speed = 0;
  double Weather = 0;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  TtmrCanal Canal;
  TtmrECA ECA;

  bool operator==(const TtmrSheetDefaultOptionData&) const = default;
};

struct TtmrDefaultOptionData {
  TtmrWorkBookDefaultOptionData WorkBook;
  TtmrSheetDefaultOptionData Sheet;

  bool operator==(const TtmrDefaultOptionData&) const = default;
};

struct TtmrStatusOptionData {
  // Needs its own operator==: without it the defaulted comparison of the enclosing record would be
  // deleted, and with it that of TtmrOptionData.
  struct TShowNotice {
    bool IsECA = false;
    bool IsCanal = false;
    bool IsBunker = false;
    bool IsFreightSimulator = false;
    bool IsLsBunkerValue = false;
    bool operator==(const TShowNotice&) const = default;
  };
  struct TCanal {
    TtmrInsertCanal Suez;
    TtmrInsertCanal Panama;
    TtmrInsertCanal Kiel;
    bool operator==(const TCanal&) const = default;
  };
  struct TShowPortName {
    bool IsTimeZone = false;
    bool IsFullCountryName = false;
    bool operator==(const TShowPortName&) const = default;
  };
  bool IsEUDirectiveECA = false;
  bool IsShowTooltip = false;
  TShowNotice ShowNotice;
  TCanal Canal;
  bool IsDoverTSS = false;
  // The same record as a sheet's author information, status block included.
  TtmrPropertyData Information;  // the user's personal information
  bool IsHideSheetProperty = false;
  std::array<QString, 4> Approval;
  TShowPortName ShowPortName;
  std::int32_t Decimal = 0;
  bool IsHideVesselExpense = false;
  TtmeTimeType TimeType = TtmeTimeType::tmeTtDefaultTime;

  bool operator==(const TtmrStatusOptionData&) const = default;
};

struct TtmrCommonOptionData {
  TmvCommunicateInfo NetWork;

  bool operator==(const TtmrCommonOptionData&) const = default;
};

struct TtmrOptionData {
  TtmrDefaultOptionData Default;
  TtmrStatusOptionData Status;
  TtmrCommonOptionData Common;

  bool operator==(const TtmrOptionData&) const = default;
};
