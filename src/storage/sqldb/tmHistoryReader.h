#pragma once

// Reads the estimates of one vessel or one cargo back from the user's history
// database (the file SaveHistory appends to), newest first. The file is opened
// through the same keyed connection as every other database file of the program,
// so an encrypted history file reads as well as a plain one. The name is a bound
// parameter. A missing or unreadable file, or any failure while reading, gives an
// empty list: the history windows show nothing rather than a message.

#include "model/records/tmValueRecords.h"
#include "common/types/tmDateTime.h"

#include <QString>

#include <vector>

// One history row.
struct TtmrHistoryRow {
  qint64 HistoryID = 0;
  QString MV;
  QString Account;
  QString Cargo;
  // Name, position and zone time (days) of the ports.
  TtmrPortItem LoadingPort;
  TtmrPortItem DischargingPort;
  double Quantity = 0;
  double Freight = 0;
  double Address = 0;    // ratios: 0.0125 is 1.25 %
  double Brokerage = 0;
  double Tax = 0;
  double LinerTerm = 0;
  TDateTime LoadingTime = 0;
  TDateTime DischargingTime = 0;
  TDateTime ModifyTime = 0;
};

enum class TtmeHistoryKind { tmeHkVessel, tmeHkCargo };

class TtmHistoryReader {
 public:
  // The rows whose MV (vessel) or CARGO (cargo) equals AName, newest MODIFY_TIME
  // first.
  static std::vector<TtmrHistoryRow> Read(const QString& AHistoryDBPath, TtmeHistoryKind AKind,
                                          const QString& AName);
};
