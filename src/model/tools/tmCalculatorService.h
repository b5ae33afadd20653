#pragma once

// The small calculators that open on one part of a sheet (loadable quantity, liner
// term, laytime, port charge, other expenses): per tool a dispatcher that runs the
// calculation class of a data version and a service that maps a data version number
// to that version. Laytime has a V3100 class that derives holidays from a weekly
// factor; the other tools calculate alike in every version.

#include "model/tmVersionMap.h"

#include <QObject>

struct TtmrCargoItemData;
struct TtmrLayTimeData;
struct TtmrLoadableQuantityData;
struct TtmrOtherExpenseData;
struct TtmrPortItemData;

class TtmLayTimeCalculation_V3100 {
 public:
  // The V3000 laytime steps with the holiday days derived from the factor before the
  // holiday step; the edit flags are cleared whatever the outcome. False without an
  // item or when a step fails.
  static bool CalculateData(TtmrPortItemData* APortItem);
  // With holiday type factor: holiday days = actual laytime days x factor / 7.
  static bool CalculateHoliDayFactor(TtmrLayTimeData& AData);
};

// Dispatchers: no version gives False without calculating.
class TtmLoadableQuantityCalculation {
 public:
  static bool CalculateData(TtmrLoadableQuantityData* AData, TtmeServiceVersionType AVersion);
};

class TtmLinerTermCalculation {
 public:
  static bool CalculateData(TtmrCargoItemData* AData, TtmeServiceVersionType AVersion);
};

class TtmLayTimeCalculation {
 public:
  // V3000 runs the V3000 class, V3100 and V3151 the V3100 class.
  static bool CalculateData(TtmrPortItemData* AData, TtmeServiceVersionType AVersion);
};

class TtmPortChargeCalculation {
 public:
  static bool CalculateData(TtmrPortItemData* AData, TtmeServiceVersionType AVersion);
};

class TtmOtherExpenseCalculation {
 public:
  static bool CalculateData(TtmrOtherExpenseData* AData, TtmeServiceVersionType AVersion);
};

// Services of the service data module; AVersion is the workbook's data version number.
class TtmLoadableQuantityService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrLoadableQuantityData* AData, int AVersion) const;
};

class TtmLinerTermService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrCargoItemData* AData, int AVersion) const;
};

class TtmLayTimeService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrPortItemData* AData, int AVersion) const;
};

class TtmPortChargeService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrPortItemData* AData, int AVersion) const;
};

class TtmOtherExpenseService : public QObject {
 public:
  using QObject::QObject;
  bool CalculateData(TtmrOtherExpenseData* AData, int AVersion) const;
};
