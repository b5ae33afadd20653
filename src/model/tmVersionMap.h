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

// The codes the maps below answer; 0 is none for each of them.
// Storage kind (GetDBStorageType): the XML formats or the SQLite database formats.
inline constexpr std::uint8_t kXMLStorage = 1;
inline constexpr std::uint8_t kSQLStorage = 2;
// Storage family (GetDBVersionType; GetDBKindType answers kXMLFamily1 for every XML
// format): two XML families and the SQLite schemas 3000 and 3100.
inline constexpr std::uint8_t kXMLFamily1 = 1;
inline constexpr std::uint8_t kXMLFamily2 = 2;
inline constexpr std::uint8_t kSQLFamily_V3000 = 17;
inline constexpr std::uint8_t kSQLFamily_V3100 = 18;
// Storage sub-version (GetDBSubVersionType), named by the version number written for
// it (GetDBVersionNumber): three XML formats, the SQLite schema 3000, and the schema
// 3100 with its revisions 3151, 3169 and 3210.
inline constexpr std::uint8_t kSubVersion_V0001 = 1;
inline constexpr std::uint8_t kSubVersion_V0003 = 2;
inline constexpr std::uint8_t kSubVersion_V2999 = 3;
inline constexpr std::uint8_t kSubVersion_V3000 = 17;
inline constexpr std::uint8_t kSubVersion_V3100 = 18;
inline constexpr std::uint8_t kSubVersion_V3151 = 19;
inline constexpr std::uint8_t kSubVersion_V3169 = 20;
inline constexpr std::uint8_t kSubVersion_V3210 = 21;

// 0-3099 V3000, 3100-3150 V3100, 3151-3999 V3151.
TtmeServiceVersionType GetServiceVersionType(std::int32_t AVersion);
// kXMLStorage (1-2999), kSQLStorage (3000-3999).
std::uint8_t GetDBStorageType(std::int32_t AVersion);
// Storage family codes: kXMLFamily1, kXMLFamily2, kSQLFamily_V3000, kSQLFamily_V3100.
std::uint8_t GetDBVersionType(std::int32_t AVersion);
// Storage sub-version codes: the kSubVersion_ constants.
std::uint8_t GetDBSubVersionType(std::int32_t AVersion);
// kXMLFamily1 for any XML format, else the SQLite family.
std::uint8_t GetDBKindType(std::int32_t AVersion);
// The version number written for a sub-version code; 0 for an unknown code.
std::int32_t GetDBVersionNumber(std::uint8_t ASubVersionType);

// The value in metric by its unit code: feet to metres, cubic feet to cubic metres,
// TPC and TPI to tonnes per metre; other codes unchanged.
double ConvertUnitValue(std::uint16_t AUnitType, double AValue);

}  // namespace tmVersionMap
