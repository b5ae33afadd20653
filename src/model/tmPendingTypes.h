/*
 * Gives small value records with field-by-field comparison, a mapping between data version numbers
 * and one-byte codes, and short machine and user queries. The version functions work on ranges, so
 * a number turned into a code and back keeps its range but not its exact value.
 */
#pragma once

// TEMPORARY: the least of the model types and identity helpers that the option
// code needs, until the branches that own them land. Removed on merge.

#include "common/tmDateTime.h"
#include "common/tmType.h"
#include "common/tmmvType.h"
#include "platform/tmMachineId.h"

#include <QString>

#include <cstdint>

struct TtmrLog {
  QString User;
  TDateTime Time = 0;
  bool operator==(const TtmrLog&) const = default;
};
struct TtmrStatus {
  QString UID;
  TtmrLog Create;
  TtmrLog Modify;
  TtmeStateType StateType = TtmeStateType::tmeStDefaultState;
  // Compares the UID and both logs as well, so records that embed a status differ even when only
  // their identity does.
  bool operator==(const TtmrStatus&) const = default;
};
struct TtmrNavigationData {
  TtmrStatus Status;
  TtmeNavigationType NavigationType = TtmeNavigationType::tmeNtDefaultNavigation;
  double Point = 0;
  bool operator==(const TtmrNavigationData&) const = default;
};
struct TtmrPropertyData {
  TtmrStatus Status;
  QString Department, Title, Author, Company, Phone, EMail;
  bool operator==(const TtmrPropertyData&) const = default;
};
struct TtmrInsertCanal {
  bool IsInsert = false;
  TDateTime StayTime = 0;
  bool operator==(const TtmrInsertCanal&) const = default;
};

namespace tmVersionMap {
// The three ranges join without a gap from 1 to 3999; a version outside them, such as 0 or 4000,
// gives 0.
inline std::uint8_t GetDBKindType(std::int32_t v) {
  if (v >= 1 && v <= 2999) return 1;
  if (v >= 3000 && v <= 3099) return 17;
  if (v >= 3100 && v <= 3999) return 18;
  return 0;
}
inline std::uint8_t GetDBSubVersionType(std::int32_t v) {
  if (v >= 1 && v <= 2) return 1;
  if (v >= 3 && v <= 1998) return 2;
  if (v >= 2000 && v <= 2999) return 3;
  if (v >= 3000 && v <= 3099) return 17;
  if (v >= 3100 && v <= 3150) return 18;
  if (v >= 3151 && v <= 3168) return 19;
  if (v >= 3169 && v <= 3209) return 20;
  if (v >= 3210 && v <= 3999) return 21;
  return 0;
}
// Answers with the lowest version of the code's range, except for code 3, which gives the highest.
// Version 3160 has code 19 and so comes back as 3151.
inline std::int32_t GetDBVersionNumber(std::uint8_t code) {
  switch (code) {
    case 1: return 1;
    case 2: return 3;
    case 3: return 2999;
    case 17: return 3000;
    case 18: return 3100;
    case 19: return 3151;
    case 20: return 3169;
    case 21: return 3210;
    default: return 0;
  }
}
}  // namespace tmVersionMap

inline QString GetMachineCUID() { return tmplatform::GetCUID(); }
inline QString GetDiskSerial() { return QString(); }
inline bool IsAdministrator() { return false; }
