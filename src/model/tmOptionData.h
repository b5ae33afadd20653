#pragma once

#include "model/tmPendingTypes.h"

#include <QString>

#include <array>
#include <memory>

// The option-data tree: the program's options as they are kept in the registry,
// split into the defaults for new workbooks and sheets, the status options
// (display and notice switches, canal insertion, author details, decimals, time
// unit) and the common options (network settings, kept elsewhere). Each part is
// owned by its parent and may be missing; the option data utilities create,
// copy and free the tree.

struct TtmrWorkBookDefaultOptionData {
  qint32 Count = 0;  // sheets of a new workbook
  bool operator==(const TtmrWorkBookDefaultOptionData&) const = default;
};

struct TtmrSheetDefaultOptionData {
  TtmrNavigationData Navigation;  // NavigationType and Point (veer-point interval, nm)
  bool IsSync = false;            // keep the cargo ports in step with the rotation
  double Speed = 0;               // knots
  double Weather = 0;             // weather factor
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  TtmrCanal Canal;  // canals to pass
  TtmrECA ECA;
  bool operator==(const TtmrSheetDefaultOptionData&) const = default;
};

struct TtmrStatusOptionData {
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
  TCanal Canal;  // canal insertion with the stay time in days
  bool IsDoverTSS = false;
  TtmrPropertyData Information;  // the author defaults
  bool IsHideSheetProperty = false;
  std::array<QString, 4> Approval;
  TShowPortName ShowPortName;
  qint32 Decimal = 0;
  bool IsHideVesselExpense = false;
  TtmeTimeType TimeType = TtmeTimeType::tmeTtDefaultTime;
  bool operator==(const TtmrStatusOptionData&) const = default;
};

struct TtmrCommonOptionData {
  TmvCommunicateInfo NetWork;
  bool operator==(const TtmrCommonOptionData&) const = default;
};

struct TtmrDefaultOptionData {
  std::unique_ptr<TtmrWorkBookDefaultOptionData> WorkBook;
  std::unique_ptr<TtmrSheetDefaultOptionData> Sheet;
};

struct TtmrOptionData {
  std::unique_ptr<TtmrDefaultOptionData> Default;
  std::unique_ptr<TtmrStatusOptionData> Status;
  std::unique_ptr<TtmrCommonOptionData> Common;
};
