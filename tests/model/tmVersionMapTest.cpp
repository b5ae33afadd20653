/*
 * Checks the tables that map data and file version numbers to calculation families and storage
 * codes, the way back from a code to a version number, and the conversion of stored measures to
 * metric. The tests walk through tables of inputs and expected results, with the values chosen at
 * the edges of the ranges.
 */
#include "model/tmVersionMap.h"

#include <gtest/gtest.h>

namespace {

using namespace tmVersionMap;
using S = TtmeServiceVersionType;

TEST(VersionMap, DataVersionsSelectTheCalculationFamily) {
  // Each range is probed at its borders: 3099 and 3100 fall on different sides, as do 3150 and
  // 3151. Negative numbers and those from 4000 up give the default.
  const struct {
    int version;
    S expected;
  } cases[] = {
      {-1, S::tmeSvtDefaultVersion},  {0, S::tmeSvtVersion_V3000},
      {1, S::tmeSvtVersion_V3000},    {2999, S::tmeSvtVersion_V3000},
      {3099, S::tmeSvtVersion_V3000}, {3100, S::tmeSvtVersion_V3100},
      {3150, S::tmeSvtVersion_V3100}, {3151, S::tmeSvtVersion_V3151},
      {3218, S::tmeSvtVersion_V3151}, {3999, S::tmeSvtVersion_V3151},
      {4000, S::tmeSvtDefaultVersion}, {INT32_MIN, S::tmeSvtDefaultVersion},
      {INT32_MAX, S::tmeSvtDefaultVersion},
  };
  for (const auto& c : cases) EXPECT_EQ(GetServiceVersionType(c.version), c.expected) << c.version;
}

TEST(VersionMap, FileVersionsSelectTheStorageFamilies) {
  // The four lookups divide the same versions differently. From 3150 to 3151, for example, the
  // sub-version goes from 18 to 19 while storage, family and kind stay as they are.
  const struct {
    int version;
    int storage, family, subVersion, kind;
  } cases[] = {
      // version  storage family sub kind
      {-1, 0, 0, 0, 0},
      {0, 0, 0, 0, 0},
      {1, 1, 1, 1, 1},
      {2, 1, 1, 1, 1},
      {3, 1, 1, 2, 1},
      {1998, 1, 1, 2, 1},
      {1999, 1, 1, 0, 1},  // a gap of the sub-version ranges only
      {2000, 1, 2, 3, 1},
      {2999, 1, 2, 3, 1},
      {3000, 2, 17, 17, 17},
      {3099, 2, 17, 17, 17},
      {3100, 2, 18, 18, 18},
      {3150, 2, 18, 18, 18},
      {3151, 2, 18, 19, 18},
      {3168, 2, 18, 19, 18},
      {3169, 2, 18, 20, 18},
      {3200, 2, 18, 20, 18},
      {3209, 2, 18, 20, 18},
      {3210, 2, 18, 21, 18},
      {3218, 2, 18, 21, 18},
      {3999, 2, 18, 21, 18},
      {4000, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetDBStorageType(c.version), c.storage) << c.version;
    EXPECT_EQ(GetDBVersionType(c.version), c.family) << c.version;
    EXPECT_EQ(GetDBSubVersionType(c.version), c.subVersion) << c.version;
    EXPECT_EQ(GetDBKindType(c.version), c.kind) << c.version;
  }
}

TEST(VersionMap, SubVersionCodesGiveTheFirstVersionOfTheirRange) {
  // Codes without a range give 0. Code 3 is written as 2999, although 2000 already maps to it.
  const struct {
    int code;
    int version;
  } cases[] = {{1, 1},     {2, 3},     {3, 2999},  {17, 3000}, {18, 3100},
               {19, 3151}, {20, 3169}, {21, 3210}, {0, 0},     {4, 0},
               {16, 0},    {22, 0},    {255, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetDBVersionNumber(std::uint8_t(c.code)), c.version) << c.code;
  }
  // The way through a code loses detail: 3200 has code 20, and that code is written as 3169.
  EXPECT_EQ(GetDBVersionNumber(GetDBSubVersionType(3200)), 3169);
  EXPECT_EQ(GetDBVersionNumber(GetDBSubVersionType(3210)), 3210);
  EXPECT_EQ(GetDBVersionNumber(GetDBSubVersionType(3999)), 3210);
  // Every number written for a code maps back to that code.
  for (int code : {1, 2, 3, 17, 18, 19, 20, 21}) {
    EXPECT_EQ(GetDBSubVersionType(GetDBVersionNumber(std::uint8_t(code))), code);
  }
}

TEST(UnitConversion, StoredMeasuresBecomeMetric) {
  // Independent figures: 1 ft = 0.3048 m exactly; 1 m3 = 35.3147 ft3 (to 6 digits);
  // 1 in = 2.54 cm, so 1 tonne per inch = 1 / 0.0254 t/m = 39.37007874 t/m, and
  // 1 tonne per centimetre = 100 t/m.
  EXPECT_DOUBLE_EQ(ConvertUnitValue(17, 1.0), 0.3048);
  EXPECT_DOUBLE_EQ(ConvertUnitValue(17, 100.0), 30.48);
  // The tolerance is wider here because 35.3147 is itself rounded to six digits.
  EXPECT_NEAR(ConvertUnitValue(51, 35.3147), 1.0, 1e-6);
  // Follows from the exact foot: 0.3048 cubed is 0.028316846592, times 1000.
  EXPECT_NEAR(ConvertUnitValue(51, 1000.0), 28.316846592, 1e-9);
  EXPECT_NEAR(ConvertUnitValue(258, 1.0), 39.37007874, 1e-8);
  EXPECT_DOUBLE_EQ(ConvertUnitValue(257, 1.0), 100.0);
  EXPECT_NEAR(ConvertUnitValue(257, 45.5), 4550.0, 1e-9);
  // Other codes, and none, keep the value.
  for (int code : {0, 1, 2, 18, 49, 50, 52, 65, 66, 67, 68, 300}) {
    // An exact comparison is right here, since these codes must return the value without any
    // arithmetic.
    EXPECT_EQ(ConvertUnitValue(std::uint16_t(code), 12.375), 12.375) << code;
  }
}

}  // namespace

// The named codes keep the numbers that stored files and the storage layer use, and
// each sub-version name says the version number written for it.
TEST(VersionMap, NamedCodesKeepTheirNumbers) {
  using namespace tmVersionMap;
  const struct {
    std::uint8_t named;
    int code;
    int written;
  } subVersions[] = {{kSubVersion_V0001, 1, 1},       {kSubVersion_V0003, 2, 3},
                     {kSubVersion_V2999, 3, 2999},    {kSubVersion_V3000, 17, 3000},
                     {kSubVersion_V3100, 18, 3100},   {kSubVersion_V3151, 19, 3151},
                     {kSubVersion_V3169, 20, 3169},   {kSubVersion_V3210, 21, 3210}};
  for (const auto& c : subVersions) {
    // Guards against renumbering: a changed constant would no longer match codes in files already
    // stored.
    EXPECT_EQ(c.named, c.code) << c.written;
    EXPECT_EQ(GetDBVersionNumber(c.named), c.written) << c.code;
  }
  EXPECT_EQ(kXMLStorage, 1);
  EXPECT_EQ(kSQLStorage, 2);
  EXPECT_EQ(kXMLFamily1, 1);
  EXPECT_EQ(kXMLFamily2, 2);
  EXPECT_EQ(kSQLFamily_V3000, 17);
  EXPECT_EQ(kSQLFamily_V3100, 18);
}
