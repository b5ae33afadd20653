/*
 * Exercises reading and writing the option tree in the registry at three levels: the converter for
 * one section, the management functions that run the sections, and the service that turns a
 * program version into a layout code. Code 17 reads the flat values under the product key; code 18
 * reads these first and then the sub-keys, whose values win, and can also save. Section 0 is the
 * status, 1 the workbook and 2 the sheet defaults. A missing value is no error, while a wrong type
 * fails its section without stopping the others.
 */
#include "storage/option/tmRegistryConversion.h"
#include "storage/option/tmRegistryService.h"

#include "tmOptionTestSupport.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using tmplatform::TmvRegistry;
using tmtest::kProductKey;
using tmtest::kSheetKey;
using tmtest::kStatusKey;
using tmtest::kWorkBookKey;
using tmtest::WriteKey;

namespace {

// Reads the flat values alone and has no writer, so a save with it returns false.
constexpr int kLayout3000 = 17;
// Reads the flat values, then the sub-keys, and saves into the sub-keys without touching the flat
// values.
constexpr int kLayout3100 = 18;

class RegistryConversionTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no test starts with registry values left by
  // another.
  tmtest::ScopedHome home_;
};

TEST_F(RegistryConversionTest, WithoutTheProductKeyEverySectionReadsAndNothingChanges) {
  // A filled tree rather than an empty one, so that a load which cleared fields for missing keys
  // would be noticed.
  TtmrOptionData tree = tmtest::FilledTree();
  const TtmrOptionData before = TtmOptionDataUtility::NewData(tree);
  for (int code : {kLayout3000, kLayout3100}) {
    EXPECT_TRUE(TtmRegistryManagement::LoadOptionData(tree, code)) << code;
  }
  EXPECT_EQ(tree, before);
}

TEST_F(RegistryConversionTest, FlatValuesOfTheOlderLayoutAreReadWithTheirRules) {
  WriteKey(kProductKey, [](TmvRegistry& r) {
    r.WriteBool("ShowTooltips", false);
    r.WriteBool("SECANotice", false);
    r.WriteBool("CanalNotice", false);
    r.WriteBool("BunkerNotice", false);
    r.WriteInteger("FreightNotice", 5);  // any non-zero value is true
    r.WriteString("Department", "Ops");
    r.WriteString("TitleSalutation", "Dr");
    r.WriteString("YourName", "Lee");
    r.WriteString("Company", "Acme");
    r.WriteString("YourPhone", "555");
    r.WriteString("EmailAddress", "lee@acme.test");
    r.WriteBool("RemovePersonalInfo", true);
    r.WriteBool("ShowTimeZoneOfPort", false);
    r.WriteBool("ShowFullCountryName", true);
    // This layout stores decimals and sheet count as floats although the tree holds whole numbers.
    // The two convert differently: 2.9 decimals are cut to 2, while the 2.5 sheets below are
    // rounded.
    r.WriteFloat("Decimalplaces", 2.9);
    r.WriteBool("ShowHireCEVILOHC", true);
    r.WriteBool("TimeType", true);
    r.WriteBool("ApplyEUSulphurDirective", true);
    r.WriteString("ApprovalOpt0", "A0");
    r.WriteString("ApprovalOpt2", "A2");
    r.WriteFloat("SheetsInNewWorkbook", 2.5);
    r.WriteBool("Rhumbline", true);
    r.WriteInteger("VeerPointInterval", 80);
    r.WriteBool("Sync Cargo and Port Rotation", false);
    r.WriteFloat("DefaultKnots", 14.5);
    r.WriteFloat("WeatherFactor", 0.1);
  });
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  // An expected false proves that a value was read only if the field was true before the load, so
  // such fields are set to true here. The approval texts serve the same end for slots with and
  // without a stored value.
  tree.Status.IsShowTooltip = tree.Status.ShowNotice.IsECA = true;
  tree.Status.Approval = {"x0", "x1", "x2", "x3"};
  tree.Default.Sheet.IsSync = true;
  tree.Status.ShowPortName.IsTimeZone = true;
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100));

  const TtmrStatusOptionData& s = tree.Status;
  EXPECT_FALSE(s.IsShowTooltip);
  // The one true flag comes from the 5 stored as "FreightNotice"; the true given to IsECA before
  // the load is gone.
  EXPECT_EQ(s.ShowNotice, (TtmrStatusOptionData::TShowNotice{false, false, false, true, false}));
  EXPECT_EQ(s.Information.Department, "Ops");
  EXPECT_EQ(s.Information.Title, "Dr");
  EXPECT_EQ(s.Information.Author, "Lee");
  EXPECT_EQ(s.Information.Company, "Acme");
  EXPECT_EQ(s.Information.Phone, "555");
  EXPECT_EQ(s.Information.EMail, "lee@acme.test");
  EXPECT_TRUE(s.IsHideSheetProperty);
  EXPECT_FALSE(s.ShowPortName.IsTimeZone);
  EXPECT_TRUE(s.ShowPortName.IsFullCountryName);
  EXPECT_EQ(s.Decimal, 2);                // truncated
  EXPECT_TRUE(s.IsHideVesselExpense);     // not inverted
  EXPECT_EQ(s.TimeType, TtmeTimeType::tmeTtHOURS);
  EXPECT_TRUE(s.IsEUDirectiveECA);
  // Slots 1 and 3 have no flat value and keep "x1" and "x3". Reading the status sub-key differs,
  // as it empties the slots first.
  EXPECT_EQ(s.Approval, (std::array<QString, 4>{"A0", "x1", "A2", "x3"}));

  EXPECT_EQ(tree.Default.WorkBook.Count, 2);  // 2.5 rounds to the even 2
  const TtmrSheetDefaultOptionData& d = tree.Default.Sheet;
  EXPECT_EQ(d.Navigation.NavigationType, TtmeNavigationType::tmeNtRhumbLine);
  EXPECT_EQ(d.Navigation.Point, 80.0);
  EXPECT_FALSE(d.IsSync);
  EXPECT_EQ(d.Speed, 14.5);
  EXPECT_EQ(d.Weather, 0.1);
}

// Sheet counts round to the nearest number with ties to even: 2.5 gives 2, 3.5 gives 4, 5.5 gives
// 6, and 4.4999 gives 4. Decimals are cut towards zero, so 0.99 gives 0 and -1.7 gives -1. The two
// must not be merged into one conversion.
TEST_F(RegistryConversionTest, FlatRoundingAndSwitchesThatOnlySetOneWay) {
  struct Case {
    double sheets;
    double decimals;
    int count;
    int decimal;
  } const cases[] = {{2.5, 2.9, 2, 2}, {3.5, 0.99, 4, 0}, {4.4999, -1.7, 4, -1}, {5.5, 3.0, 6, 3}};
  for (const Case& c : cases) {
    // The cases share one registry, which works because each of them rewrites all four values.
    WriteKey(kProductKey, [&c](TmvRegistry& r) {
      r.WriteFloat("SheetsInNewWorkbook", c.sheets);
      r.WriteFloat("Decimalplaces", c.decimals);
      r.WriteBool("TimeType", false);
      r.WriteBool("Rhumbline", false);
    });
    TtmrOptionData tree = TtmOptionDataUtility::NewData();
    tree.Status.TimeType = TtmeTimeType::tmeTtDAYS;
    tree.Default.Sheet.Navigation.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
    ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(tree, kLayout3000));
    EXPECT_EQ(tree.Default.WorkBook.Count, c.count) << c.sheets;
    EXPECT_EQ(tree.Status.Decimal, c.decimal) << c.decimals;
    // A stored false does not choose the opposite setting. It leaves what the tree held, here days
    // and the great circle line; only a stored true selects hours or the rhumb line.
    EXPECT_EQ(tree.Status.TimeType, TtmeTimeType::tmeTtDAYS);
    EXPECT_EQ(tree.Default.Sheet.Navigation.NavigationType,
              TtmeNavigationType::tmeNtGreatCircleLine);
  }
}

TEST_F(RegistryConversionTest, SubKeyValuesWinWhileFlatOnesStillCarryOver) {
  WriteKey(kProductKey, [](TmvRegistry& r) {
    r.WriteString("YourName", "Old Name");
    r.WriteString("Company", "Old Company");
    r.WriteFloat("SheetsInNewWorkbook", 5.0);
    r.WriteFloat("DefaultKnots", 11.0);
    r.WriteFloat("WeatherFactor", 0.2);
    r.WriteString("ApprovalOpt1", "Old approval");
  });
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100));
  // No sub-key exists before the first save, so the flat values stand unchanged after the second
  // reading step.
  EXPECT_EQ(tree.Status.Information.Author, "Old Name");
  EXPECT_EQ(tree.Status.Approval[1], "Old approval");
  EXPECT_EQ(tree.Default.WorkBook.Count, 5);
  EXPECT_EQ(tree.Default.Sheet.Speed, 11.0);

  // The first save writes the sub-keys; from then on their values win, but the
  // flat values stay in the registry and are still read first.
  tree.Status.Information.Author = "New Name";
  tree.Default.WorkBook.Count = 4;
  tree.Default.Sheet.Speed = 12.5;
  ASSERT_TRUE(TtmRegistryManagement::SaveOptionData(tree, kLayout3100));
  // The save wrote 0.2 to the sheet key too. With that copy deleted, the flat value is the one
  // source left, so finding 0.2 below proves that code 18 still reads the flat layout.
  WriteKey(kSheetKey, [](TmvRegistry& r) { r.DeleteValue("WeatherFactor"); });

  TtmrOptionData again = TtmOptionDataUtility::NewData();
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(again, kLayout3100));
  EXPECT_EQ(again.Status.Information.Author, "New Name");
  EXPECT_EQ(again.Status.Information.Company, "Old Company");
  EXPECT_EQ(again.Default.WorkBook.Count, 4);
  EXPECT_EQ(again.Default.Sheet.Speed, 12.5);
  EXPECT_EQ(again.Default.Sheet.Weather, 0.2);  // only in the flat layout now
  EXPECT_EQ(again.Status.Approval[1], "Old approval");  // saved into the sub-key

  TmvRegistry reg;
  // The save left the old flat name in place, and that is what code 17 goes on reading.
  ASSERT_TRUE(reg.OpenKeyReadOnly(kProductKey));
  EXPECT_EQ(reg.ReadString("YourName").value_or(""), "Old Name");

  // Reading the older layout alone ignores the sub-keys.
  TtmrOptionData flat = TtmOptionDataUtility::NewData();
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(flat, kLayout3000));
  EXPECT_EQ(flat.Status.Information.Author, "Old Name");
  EXPECT_EQ(flat.Default.WorkBook.Count, 5);
}

TEST_F(RegistryConversionTest, NewerNamesWinAndReadOnlyNamesAreNeverWritten) {
  WriteKey(kProductKey, [](TmvRegistry& r) { r.WriteBool("ApplyEUSulphurDirective", true); });
  WriteKey(kStatusKey, [](TmvRegistry& r) {
    // The old and new names of a setting get opposite values, so the result tells which one won:
    // the true of "ShowECANotice" beats the false above it, and the false of "DoverTSS" beats the
    // true of "UseDoverTSS".
    r.WriteBool("ShowSECANotice", false);
    r.WriteBool("ShowECANotice", true);
    r.WriteBool("UseDoverTSS", true);
    r.WriteBool("DoverTSS", false);
    r.WriteBool("EUDirective", false);
    r.WriteFloat("SuezCanalStayTime", 0.0);
    r.WriteFloat("PanamaCanalStayTime", -0.5);
    r.WriteFloat("KielCanalStayTime", 0.25);
    r.WriteString("Approval2", "Only two");
  });
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  // Positive start values bring out the rule for stored stay times: 0.0 and -0.5 are passed over,
  // while 0.25 replaces 0.125.
  tree.Status.Canal.Suez.StayTime = 5.0 / 24;
  tree.Status.Canal.Panama.StayTime = 0.875;
  tree.Status.Canal.Kiel.StayTime = 0.125;
  tree.Status.Approval = {"a", "b", "c", "d"};
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100));
  const TtmrStatusOptionData& s = tree.Status;
  EXPECT_TRUE(s.ShowNotice.IsECA);
  EXPECT_FALSE(s.IsDoverTSS);
  EXPECT_FALSE(s.IsEUDirectiveECA);  // the sub-key's value wins over the flat one
  EXPECT_EQ(s.Canal.Suez.StayTime, 5.0 / 24);  // 0 leaves the stay time
  EXPECT_EQ(s.Canal.Panama.StayTime, 0.875);   // a negative one too
  EXPECT_EQ(s.Canal.Kiel.StayTime, 0.25);
  // With the status sub-key present, each approval slot starts empty.
  EXPECT_EQ(s.Approval, (std::array<QString, 4>{"", "", "Only two", ""}));

  // A second, empty home from here on. The old names written above would otherwise still exist,
  // and the checks that a save does not write them would fail.
  tmtest::ScopedHome clean;
  tree.Status.IsEUDirectiveECA = true;
  ASSERT_TRUE(TtmRegistryManagement::SaveOptionData(tree, kLayout3100));
  TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKeyReadOnly(kStatusKey));
  EXPECT_TRUE(*reg.ReadBool("ShowECANotice"));
  EXPECT_FALSE(reg.ValueExists("ShowSECANotice"));
  EXPECT_FALSE(reg.ValueExists("UseDoverTSS"));
  EXPECT_FALSE(reg.ValueExists("EUDirective"));
  // Stay times are 8-byte binary values, decimals and time unit integers.
  EXPECT_EQ(reg.GetDataType("KielCanalStayTime"), tmplatform::TmvRegDataType::Binary);
  EXPECT_EQ(reg.GetDataSize("KielCanalStayTime"), 8);
  EXPECT_EQ(reg.GetDataType("Decimal"), tmplatform::TmvRegDataType::Integer);
  // 0 is the ordinal of tmeTtDefaultTime, which the tree still holds because nothing above stored
  // a time type.
  EXPECT_EQ(*reg.ReadInteger("TimeType"), 0);
  EXPECT_EQ(reg.GetDataType("Author"), tmplatform::TmvRegDataType::String);
}

TEST_F(RegistryConversionTest, SaveThenLoadGivesTheSameTree) {
  TtmrOptionData tree = tmtest::FilledTree();
  tree.Status.IsEUDirectiveECA = false;  // only ever read
  ASSERT_TRUE(TtmRegistryManagement::SaveOptionData(tree, kLayout3100));

  {
    TmvRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kSheetKey));
    // Enumerations are stored as their ordinals, 3 for tmeRtOuter600 and 2 for tmeNtRhumbLine.
    // Renumbering them would make options saved earlier load as something else.
    EXPECT_EQ(*reg.ReadInteger("RouteType"), 3);
    EXPECT_EQ(*reg.ReadInteger("NavigationType"), 2);
    EXPECT_EQ(*reg.ReadFloat("NavigationPoint"), 250.5);
    ASSERT_TRUE(reg.OpenKeyReadOnly(kWorkBookKey));
    EXPECT_EQ(*reg.ReadInteger("SheetCount"), 7);
  }

  TtmrOptionData loaded = TtmOptionDataUtility::NewData();
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(loaded, kLayout3100));
  EXPECT_EQ(loaded, tree);
}

TEST_F(RegistryConversionTest, AWrongTypeFailsItsSectionAndTheOthersStillLoad) {
  // "Decimal" as text fails the status section after the values before it were
  // read; the workbook and sheet sections are read all the same, so a later save
  // does not write defaults over them.
  WriteKey(kStatusKey, [](TmvRegistry& r) {
    r.WriteBool("ShowTooltip", false);
    r.WriteString("Decimal", "2");
    r.WriteBool("HideVesselExpense", true);
  });
  WriteKey(kWorkBookKey, [](TmvRegistry& r) { r.WriteInteger("SheetCount", 9); });
  WriteKey(kSheetKey, [](TmvRegistry& r) { r.WriteFloat("VesselSpeed", 15.0); });

  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  tree.Status.IsShowTooltip = true;
  tree.Status.Decimal = 3;
  tree.Default.WorkBook.Count = 3;
  EXPECT_FALSE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100));
  // The status section stops at "Decimal": the tooltip flag read before it has changed, the 3
  // stays, and "HideVesselExpense" is not reached although it is stored as true. A failed load can
  // thus leave a partly updated tree.
  EXPECT_FALSE(tree.Status.IsShowTooltip);
  EXPECT_EQ(tree.Status.Decimal, 3);
  EXPECT_FALSE(tree.Status.IsHideVesselExpense);
  EXPECT_EQ(tree.Default.WorkBook.Count, 9);
  EXPECT_EQ(tree.Default.Sheet.Speed, 15.0);

  // Each section converts on its own as well.
  TmvRegistry reg;
  // The full load reports one result for the three sections; single calls show that the status
  // section alone is the failing one.
  EXPECT_FALSE(TtmRegistryConversion::ConvertOptionFromRegistry(tree, reg, kLayout3100, 0));
  EXPECT_TRUE(TtmRegistryConversion::ConvertOptionFromRegistry(tree, reg, kLayout3100, 1));
  EXPECT_TRUE(TtmRegistryConversion::ConvertOptionFromRegistry(tree, reg, kLayout3100, 2));
}

TEST_F(RegistryConversionTest, WrongTypesInEachLayoutFailTheirSection) {
  // Each case plants one value that its reader does not accept. Integer, float and text do not
  // stand in for one another, a float needs 8 bytes rather than 4, and 1e12 does not fit the
  // integer that holds the decimals.
  struct Case {
    const char* what;
    QString key;
    std::function<void(TmvRegistry&)> write;
    // The one section expected to fail; the other two must succeed on the same registry.
    int failingSection;
  } const cases[] = {
      {"flat float as integer", kProductKey, [](TmvRegistry& r) { r.WriteInteger("DefaultKnots", 13); }, 2},
      {"flat integer as float", kProductKey, [](TmvRegistry& r) { r.WriteFloat("VeerPointInterval", 9); }, 2},
      {"flat text as integer", kProductKey, [](TmvRegistry& r) { r.WriteInteger("YourName", 1); }, 0},
      {"flat float of 4 bytes", kProductKey,
       [](TmvRegistry& r) { r.WriteBinaryData("SheetsInNewWorkbook", QByteArray(4, '\1')); }, 1},
      {"flat decimals out of range", kProductKey, [](TmvRegistry& r) { r.WriteFloat("Decimalplaces", 1e12); }, 0},
      {"sub-key stay time as integer", kStatusKey, [](TmvRegistry& r) { r.WriteInteger("KielCanalStayTime", 1); }, 0},
      {"sub-key sheet count as text", kWorkBookKey, [](TmvRegistry& r) { r.WriteString("SheetCount", "4"); }, 1},
      {"sub-key route as float", kSheetKey, [](TmvRegistry& r) { r.WriteFloat("RouteType", 8); }, 2},
      {"sub-key boolean as text", kSheetKey, [](TmvRegistry& r) { r.WriteString("ECALocal", "1"); }, 2},
  };
  for (const Case& c : cases) {
    // A fresh home for each case, since a bad value left by an earlier one would go on failing its
    // section.
    tmtest::ScopedHome home;
    WriteKey(c.key, c.write);
    TtmrOptionData tree = TtmOptionDataUtility::NewData();
    TmvRegistry reg;
    for (int section = 0; section < 3; ++section) {
      EXPECT_EQ(TtmRegistryConversion::ConvertOptionFromRegistry(tree, reg, kLayout3100, section),
                section != c.failingSection)
          << c.what << ", section " << section;
    }
    EXPECT_FALSE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100)) << c.what;
  }
}

TEST_F(RegistryConversionTest, StoredOrdinalsOutsideTheirEnumerationAreIgnored) {
  WriteKey(kStatusKey, [](TmvRegistry& r) { r.WriteInteger("TimeType", 7); });
  WriteKey(kSheetKey, [](TmvRegistry& r) {
    // 8 is the last route type, so 9 lies just past it, and -1 lies below the first navigation
    // type. These numbers have the right registry type, so the load succeeds and the field keeps
    // its value, unlike a wrong type, which fails the section.
    r.WriteInteger("RouteType", 9);
    r.WriteInteger("NavigationType", -1);
  });
  TtmrOptionData tree = TtmOptionDataUtility::NewData();
  tree.Status.TimeType = TtmeTimeType::tmeTtDAYS;
  tree.Default.Sheet.RouteType = TtmeRouteType::tmeRtJWLA022;
  tree.Default.Sheet.Navigation.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
  ASSERT_TRUE(TtmRegistryManagement::LoadOptionData(tree, kLayout3100));
  EXPECT_EQ(tree.Status.TimeType, TtmeTimeType::tmeTtDAYS);
  EXPECT_EQ(tree.Default.Sheet.RouteType, TtmeRouteType::tmeRtJWLA022);
  EXPECT_EQ(tree.Default.Sheet.Navigation.NavigationType, TtmeNavigationType::tmeNtGreatCircleLine);
}

TEST_F(RegistryConversionTest, CodesWithoutAWriterOrAFormatFail) {
  TtmrOptionData tree = tmtest::FilledTree();
  EXPECT_FALSE(TtmRegistryManagement::SaveOptionData(tree, kLayout3000));
  // The refused save must not even leave an empty status key behind.
  EXPECT_FALSE(TmvRegistry().KeyExists(kStatusKey));
  // 16 and 19 are the direct neighbours of the two known codes.
  for (int code : {0, 1, 3, 16, 19, 21}) {
    EXPECT_FALSE(TtmRegistryManagement::SaveOptionData(tree, code)) << code;
    EXPECT_FALSE(TtmRegistryManagement::LoadOptionData(tree, code)) << code;
  }

  // An unknown section fails at the dispatcher.
  TmvRegistry reg;
  // Valid sections are 0 to 2, so these are the first numbers outside on either side.
  for (int section : {-1, 3}) {
    EXPECT_FALSE(TtmRegistryConversion::ConvertOptionFromRegistry(tree, reg, kLayout3100, section));
    EXPECT_FALSE(TtmRegistryConversion::ConvertOptionToRegistry(tree, reg, kLayout3100, section));
  }

  // The service maps program versions to layouts: 3000-3099 read the flat
  // layout only (and cannot save), 3100-3999 the sub-keys.
  TtmRegistryService service;
  EXPECT_TRUE(service.SaveOptionData(tree, 3218));
  EXPECT_TRUE(service.LoadOptionData(tree, 3100));
  EXPECT_TRUE(service.LoadOptionData(tree, 3050));
  EXPECT_FALSE(service.SaveOptionData(tree, 3050));
  // 2999 and 4000 lie just outside the accepted range, and -3218 would pass if the sign were
  // dropped.
  for (int version : {0, 2999, 4000, -3218}) {
    EXPECT_FALSE(service.LoadOptionData(tree, version)) << version;
  }
}

}  // namespace
