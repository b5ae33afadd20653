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
  if (In(AVersion, 1, 2999)) return 1;
  if (In(AVersion, 3000, 3999)) return 2;
  return 0;
}

std::uint8_t GetDBVersionType(std::int32_t AVersion) {
  if (In(AVersion, 1, 1999)) return 1;
  if (In(AVersion, 2000, 2999)) return 2;
  if (In(AVersion, 3000, 3099)) return 17;
  if (In(AVersion, 3100, 3999)) return 18;
  return 0;
}

std::uint8_t GetDBSubVersionType(std::int32_t AVersion) {
  if (In(AVersion, 1, 2)) return 1;
  if (In(AVersion, 3, 1998)) return 2;
  if (In(AVersion, 2000, 2999)) return 3;
  if (In(AVersion, 3000, 3099)) return 17;
  if (In(AVersion, 3100, 3150)) return 18;
  if (In(AVersion, 3151, 3168)) return 19;
  if (In(AVersion, 3169, 3209)) return 20;
  if (In(AVersion, 3210, 3999)) return 21;
  return 0;
}

std::uint8_t GetDBKindType(std::int32_t AVersion) {
  if (In(AVersion, 1, 2999)) return 1;
  if (In(AVersion, 3000, 3099)) return 17;
  if (In(AVersion, 3100, 3999)) return 18;
  return 0;
}

std::int32_t GetDBVersionNumber(std::uint8_t ASubVersionType) {
  switch (ASubVersionType) {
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
