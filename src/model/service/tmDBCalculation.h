#pragma once

// The fix-ups that make a workbook read from a file fit the current program, and the
// step that stamps a workbook before it is written, one class per file format.

#include <QString>

#include <cstdint>

struct TtmrWorkBookData;

// XML format 2999: the data version is the file version, each sheet's in-use flag
// follows its content, and the workbook result is recalculated.
class TtmDBCalculation_V2999 {
 public:
  static bool LoadWorkBookCalculation(TtmrWorkBookData& AData);
  static bool SaveWorkBookCalculation(TtmrWorkBookData& AData);
};

// Database schema 3000: the 2999 fix-up, then each cargo's ports taken from the
// rotation, the second speed of every leg taken from the vessel, and stored legs that
// no longer match the rotation dropped.
class TtmDBCalculation_V3000 {
 public:
  static bool LoadWorkBookCalculation(TtmrWorkBookData& AData);
  static bool SaveWorkBookCalculation(TtmrWorkBookData& AData, const QString& AUserID);
};

// Database schema 3100 and its revisions: the data version and view state come from
// the last save-history record; a save appends one.
class TtmDBCalculation_V3100 {
 public:
  static bool LoadWorkBookCalculation(TtmrWorkBookData& AData);
  static bool SaveWorkBookCalculation(TtmrWorkBookData& AData, const QString& AUserID);
};

// Dispatch by storage sub-version code: 3 the 2999 class, 17 the 3000 class, 18 to 21
// the 3100 class; any other code fails.
class TtmDBCalculation {
 public:
  static bool LoadWorkBookCalculation(TtmrWorkBookData& AData, std::uint8_t ASubVersionType);
  static bool SaveWorkBookCalculation(TtmrWorkBookData& AData, const QString& AUserID,
                                      std::uint8_t ASubVersionType);
};
