#pragma once

// Version number ranges in one place: which calculation a workbook's DataVersion
// selects, which storage format a FileVersion names, and the conversion of stored
// measures into the metric figures the model keeps. Pure functions that never fail:
// a number outside every range gives the none result.

#include <cstdint>

// Calculation version.
enum class TtmeServiceVersionType : std::uint8_t {
  tmeSvtDefaultVersion,
  tmeSvtVersion_V3000,
  tmeSvtVersion_V3100,
  tmeSvtVersion_V3151
};

// Byte order of integers read from file headers.
enum class TtmeEndianType : std::uint8_t { tmeEtDefaultEndian, tmeEtBig, tmeEtLittle };

namespace tmVersionMap {

inline constexpr std::int32_t kNoneVersion = 0;
inline constexpr std::int32_t kNoneIndex = -1;

// 0-3099 V3000, 3100-3150 V3100, 3151-3999 V3151.
TtmeServiceVersionType GetServiceVersionType(std::int32_t AVersion);
// 1 XML family (1-2999), 2 SQLite family (3000-3999).
std::uint8_t GetDBStorageType(std::int32_t AVersion);
// Storage family codes: 1, 2 (XML), 17, 18 (SQLite schemas 3000 and 3100).
std::uint8_t GetDBVersionType(std::int32_t AVersion);
// Storage sub-version codes: 1, 2, 3 (XML), 17 to 21 (SQLite schemas and revisions).
std::uint8_t GetDBSubVersionType(std::int32_t AVersion);
// 1 any XML format, 17 schema 3000, 18 schema 3100.
std::uint8_t GetDBKindType(std::int32_t AVersion);
// The version number written for a sub-version code; 0 for an unknown code.
std::int32_t GetDBVersionNumber(std::uint8_t ASubVersionType);

// The value in metric by its unit code: feet to metres, cubic feet to cubic metres,
// TPC and TPI to tonnes per metre; other codes unchanged.
double ConvertUnitValue(std::uint16_t AUnitType, double AValue);

}  // namespace tmVersionMap
