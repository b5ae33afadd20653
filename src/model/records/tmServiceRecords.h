#pragma once

// Records exchanged by the model services.

#include "model/records/tmSheetRecords.h"
#include "model/records/tmSummaryRecords.h"
#include "model/tmDistanceObject.h"

#include <QString>
#include <QStringList>

#include <cstdint>

struct TtmrCargoTotal {
  QString Account;
  QString Name;
  double ItemQuantity = 0;
  double TotalQuantity = 0;
  double Revenue = 0;
  double Address = 0;
  double Brokerage = 0;
  double Tax = 0;
  double Term = 0;

  bool operator==(const TtmrCargoTotal&) const = default;
};

struct TtmrSheetSearch {
  QString MV;
  QString Cargo;

  bool operator==(const TtmrSheetSearch&) const = default;
};

// A distance request. Distance refers to the sheet's route object, which the port
// section owns; the request only borrows it.
struct TtmrCommunicateDistance {
  TtmDistanceObject* Distance = nullptr;
  QStringList PortList;
  TtmeRouteType RouteType = TtmeRouteType::tmeRtDefaultRoute;
  bool IsDoverTSS = false;
  TtmrCanal PassCanal;
  TtmrNavigationData Navigation;

  bool operator==(const TtmrCommunicateDistance&) const = default;
};

struct TtmrOpenWorkBookThreadData {
  QString Path;
  TtmrWorkBookInfoData Data;
  std::int32_t Version = 0;
  bool IsRepetition = false;

  bool operator==(const TtmrOpenWorkBookThreadData&) const = default;
};
