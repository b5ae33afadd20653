#include "tmVersionMap.h"

namespace tmVersionMap {

namespace {

bool In(std::int32_t v, std::int32_t first, std::int32_t last) { return v >= first && v <= last; }

constexpr double kFoot = 0.3048;   // metres
constexpr double kInch = 0.0254;   // metres
constexpr double kCentimetre = 0.01;

}  // namespace

TtmeServiceVersionType GetServiceVersionType(std::int32_t AVersion) {
  if (In(AVersion, 0, 3099)) return TtmeServiceVersionType::tmeSvtVersion_V3000;
  if (In(AVersion, 3100, 3150)) return TtmeServiceVersionType::tmeSvtVersion_V3100;
  if (In(AVersion, 3151, 3999)) return TtmeServiceVersionType::tmeSvtVersion_V3151;
  return TtmeServiceVersionType::tmeSvtDefaultVersion;
}

std::uint8_t GetDBStorageType(std::int32_t AVersion) {
  if (In(AVersion, 1, 2999)) return kXMLStorage;
  if (In(AVersion, 3000, 3999)) return kSQLStorage;
  return 0;
}

std::uint8_t GetDBVersionType(std::int32_t AVersion) {
  if (In(AVersion, 1, 1999)) return kXMLFamily1;
  if (In(AVersion, 2000, 2999)) return kXMLFamily2;
  if (In(AVersion, 3000, 3099)) return kSQLFamily_V3000;
  if (In(AVersion, 3100, 3999)) return kSQLFamily_V3100;
  return 0;
}

std::uint8_t GetDBSubVersionType(std::int32_t AVersion) {
  if (In(AVersion, 1, 2)) return kSubVersion_V0001;
  if (In(AVersion, 3, 1998)) return kSubVersion_V0003;
  if (In(AVersion, 2000, 2999)) return kSubVersion_V2999;
  if (In(AVersion, 3000, 3099)) return kSubVersion_V3000;
  if (In(AVersion, 3100, 3150)) return kSubVersion_V3100;
  if (In(AVersion, 3151, 3168)) return kSubVersion_V3151;
  if (In(AVersion, 3169, 3209)) return kSubVersion_V3169;
  if (In(AVersion, 3210, 3999)) return kSubVersion_V3210;
  return 0;
}

std::uint8_t GetDBKindType(std::int32_t AVersion) {
  if (In(AVersion, 1, 2999)) return kXMLFamily1;
  if (In(AVersion, 3000, 3099)) return kSQLFamily_V3000;
  if (In(AVersion, 3100, 3999)) return kSQLFamily_V3100;
  return 0;
}

std::int32_t GetDBVersionNumber(std::uint8_t ASubVersionType) {
  switch (ASubVersionType) {
    case kSubVersion_V0001: return 1;
    case kSubVersion_V0003: return 3;
    case kSubVersion_V2999: return 2999;
    case kSubVersion_V3000: return 3000;
    case kSubVersion_V3100: return 3100;
    case kSubVersion_V3151: return 3151;
    case kSubVersion_V3169: return 3169;
    case kSubVersion_V3210: return 3210;
    default: return 0;
  }
}

double ConvertUnitValue(std::uint16_t AUnitType, double AValue) {
  switch (AUnitType) {
    case 17: return AValue * kFoot;
    case 51: return AValue * kFoot * kFoot * kFoot;
    case 257: return AValue / kCentimetre;
    case 258: return AValue / kInch;
    default: return AValue;
  }
}

}  // namespace tmVersionMap
