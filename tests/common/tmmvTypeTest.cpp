/*
 * Checks that the codes of the program's enumerations and code sets turn into their texts and
 * back. AllTables lists each set as code and text rows with its two conversion functions, all
 * reduced to int so that one loop can test sets of different types. Further tests cover extra
 * spellings, codes between the listed runs, workbook file extensions and the names of the port
 * charge items.
 */
#include "common/types/tmmvType.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <vector>

namespace {

// One table of an enumeration or code set: every listed code with its text, and the
// two conversions under test.
struct TextTable {
  // Used only in failure output, because all tables go through the same loop.
  const char* name;
  // Codes are plain numbers, not enumerators, so renumbering an enumeration fails the test instead
  // of passing unnoticed.
  std::vector<std::pair<int, QString>> rows;
  // Must give 0 for a text it does not know.
  std::function<int(const QString&)> toCode;
  std::function<QString(int)> toText;
};

// Wraps a pair of conversion functions whose type is a real enumeration. E is deduced from both
// pointers, so pairing functions of two different enumerations does not compile. The lambdas copy
// the pointers and stay valid after this returns.
template <typename E>
TextTable EnumTable(const char* name, std::vector<std::pair<int, QString>> rows,
                    E (*toCode)(const QString&), QString (*toText)(E)) {
  return {name, std::move(rows), [toCode](const QString& t) { return int(toCode(t)); },
          [toText](int c) { return toText(static_cast<E>(c)); }};
}

std::vector<TextTable> AllTables() {
  using namespace tmmvType;
  // Units, fuel grades and SECA kinds are written out with lambdas because their text functions
  // take 16-bit or 8-bit integers, not an enumeration. The liner terms have no row for LIO, since
  // its text reads back as BTBT and could not make the round trip.
  return {
      {"unit",
       {{1, "EA"}, {2, "UNIT"}, {17, "F"}, {18, "M"}, {49, "Barrel"}, {50, "CBM"},
        {51, "CBF"}, {52, "KL"}, {65, "LT"}, {66, "MT"}, {67, "RT"}, {68, "TON"},
        {257, "TPC"}, {258, "TPI"}},
       [](const QString& t) { return int(GetUnitCode(t)); },
       [](int c) { return GetUnitText(std::uint16_t(c)); }},
      {"fuel grade",
       {{1, "30"}, {2, "40"}, {3, "60"}, {4, "80"}, {5, "120"}, {6, "180"}, {7, "280"},
        {8, "380"}, {17, "DMA"}, {18, "DMB"}, {19, "DMC"}, {20, "DMX"}, {21, "MGO"}},
       [](const QString& t) { return int(GetFuelGradeCode(t)); },
       [](int c) { return GetFuelGradeText(std::uint8_t(c)); }},
      {"seca kind",
       {{1, "SecaPort"}, {2, "SecaCustomPort"}, {3, "SecaCustomPortAndDistance"}},
       [](const QString& t) { return int(GetSecaKindCode(t)); },
       [](int c) { return GetSecaKindText(std::uint8_t(c)); }},
      EnumTable("speed", {{1, "Full"}, {2, "Eco"}}, &GetSpeedTypeCode, &GetSpeedTypeText),
      EnumTable("quantity",
                {{1, "Grain / Bale Loadable Quantity"}, {2, "Grain"}, {3, "Bale"},
                 {4, "MT Loadable Quantity"}},
                &GetQuantityTypeCode, &GetQuantityTypeText),
      EnumTable("price", {{1, "Average"}, {2, "FIFO"}}, &GetPriceTypeCode, &GetPriceTypeText),
      EnumTable("vessel", {{1, "Owned"}, {2, "TCT"}, {3, "LTC"}}, &GetVesselTypeCode,
                &GetVesselTypeText),
      EnumTable("laytime term",
                {{1, "SHEX EIU"}, {2, "SHEX UU Half day"}, {3, "SHEX UU Full day"},
                 {4, "SHEX UU Other"}, {5, "SHINC(FHINC)"}, {6, "Other"}},
                &GetLayTimeTermCode, &GetLayTimeTermText),
      EnumTable("time", {{1, "Days"}, {2, "Hours"}}, &GetTimeTypeCode, &GetTimeTypeText),
      EnumTable("port",
                {{1, "Ballast"}, {2, "Loading"}, {3, "Dischg."}, {4, "Bunker"}, {5, "Canal"},
                 {6, "Passing"}, {7, "Margin"}},
                &GetPortTypeCode, &GetPortTypeText),
      EnumTable("liner term", {{1, "FIO"}, {2, "FILO"}, {3, "LIFO"}, {5, "BTBT"}},
                &GetLinerTermCode, &GetLinerTermText),
      EnumTable("navigation", {{1, "Great Circle Line"}, {2, "Rhumbline"}},
                &GetNavigationTypeCode, &GetNavigationTypeText),
      EnumTable("route",
                {{1, "The shortest route"},
                 {2, "250NM outer route from Somalia east coast"},
                 {3, "600NM outer route from Somalia east coast"},
                 {4, "JWLA015 (2nd Aug 2010)"},
                 {5, "JWLA016 (16th Dec 2010)"},
                 {6, "JWLA016 Up to Mumbai"},
                 {7, "JWLA016 Max Avoid Route"},
                 {8, "JWLA022"}},
                &GetRouteTypeCode, &GetRouteTypeText),
      EnumTable("freight", {{1, "Distance Rate"}, {2, "Normal Rate"}}, &GetFreightTypeCode,
                &GetFreightTypeText),
      EnumTable("holiday", {{1, "Manual"}, {2, "Constant"}, {3, "Holidays Duration"}},
                &GetHolidayTypeCode, &GetHolidayTypeText),
  };
}

TEST(EnumerationTexts, EveryMemberRoundTripsThroughItsText) {
  for (const TextTable& table : AllTables()) {
    for (const auto& [code, text] : table.rows) {
      EXPECT_EQ(table.toText(code), text) << table.name << " " << code;
      EXPECT_EQ(table.toCode(text), code) << table.name << " " << text.toStdString();
    }
    // The default member has no text and the empty text reads as 0.
    EXPECT_EQ(table.toText(0), QString()) << table.name;
    // Zero serves both as the default member and as the answer for unreadable text, so a caller
    // cannot tell the two apart from the code alone.
    EXPECT_EQ(table.toCode(QString()), 0) << table.name;
    // Texts are matched exactly: other letter case and a trailing blank do not read.
    for (const auto& [code, text] : table.rows) {
      // Texts without capitals, such as "30", equal their lower-case form and would rightly read
      // as their own code, so they are skipped.
      if (text.toLower() != text) {
        EXPECT_EQ(table.toCode(text.toLower()), 0) << table.name;
      }
      EXPECT_EQ(table.toCode(text + u' '), 0) << table.name;
    }
  }
}

TEST(EnumerationTexts, IrregularSpellingsReadAsTheirRowAndWriteTheMainText) {
  using namespace tmmvType;
  // Extra spellings read as their row and are written in the main spelling.
  EXPECT_EQ(GetPortTypeCode("Discharging"), TtmePortType::tmePtDischarging);
  // Reading and writing again normalises the spelling: "Discharging" comes back as "Dischg.".
  EXPECT_EQ(GetPortTypeText(GetPortTypeCode("Discharging")), "Dischg.");
  EXPECT_EQ(GetUnitCode("R/T"), 67);
  EXPECT_EQ(GetUnitText(GetUnitCode("R/T")), "RT");
  // LIO shares the BTBT text and reads back as BTBT.
  EXPECT_EQ(GetLinerTermText(TtmeLinerTermType::tmeLttLIO), "BTBT");
  // The one conversion here that does not return to its start: LIO is written as "BTBT", and that
  // text belongs to BTBT.
  EXPECT_EQ(GetLinerTermCode(GetLinerTermText(TtmeLinerTermType::tmeLttLIO)),
            TtmeLinerTermType::tmeLttBTBT);
  // The fallback for unknown text is the default member, so a wrong letter case loses the value
  // without any error.
  EXPECT_EQ(GetSpeedTypeCode("full"), TtmeSpeedType::tmeStDefaultSpeed);
  EXPECT_EQ(GetUnitCode("mt"), 0);
}

TEST(EnumerationTexts, GapsInTheCodeTablesHaveNoText) {
  using namespace tmmvType;
  // These are the neighbours of the listed runs 1-2, 17-18, 49-52, 65-68 and 257-258, plus the
  // largest 16-bit value. They catch a lookup that treats a run as one code too long or too short.
  for (int code : {3, 16, 19, 48, 53, 64, 69, 256, 259, 0xFFFF}) {
    EXPECT_EQ(GetUnitText(std::uint16_t(code)), QString()) << code;
  }
  // The same idea for the runs 1-8 and 17-21, with 255 as the largest 8-bit value.
  for (int code : {9, 16, 22, 255}) EXPECT_EQ(GetFuelGradeText(std::uint8_t(code)), QString());
  EXPECT_EQ(GetSecaKindText(4), QString());
  EXPECT_EQ(GetRouteTypeText(static_cast<TtmeRouteType>(9)), QString());
}

TEST(WorkbookFiles, ExtensionIsRecognisedInAnyCase) {
  // Only what follows the last dot of the last path part counts: "x.tmd3.bak" is judged by "bak",
  // and a dot in a folder name is ignored after both "/" and "\". A bare "tmd3" has no dot and so
  // no extension.
  const struct {
    const char* name;
    bool expected;
  } cases[] = {
      {"x.TMD3", true},
      {"x.tmd3", true},
      {"voyage.tmdx", true},
      {"voyage.Tmd", true},
      {"/home/user/a.b/voyage.XTMD", true},
      {"x.tmd4", false},
      {"x.tmd3.bak", false},
      {"x", false},
      {"", false},
      {"tmd3", false},
      {"x.tmd33", false},
      {"/home/user/dir.tmd3/voyage", false},
      {"C:\\dir.tmd\\voyage", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tmmvType::IsWorkbookFileExtension(c.name), c.expected) << c.name;
  }
  // Fixes the position as well as the text, so reordering the array fails here. STREQ compares the
  // characters, not the pointers.
  EXPECT_STREQ(WorkbookFileExtensions[3], "tmd3");
}

TEST(CoreRecords, PortChargeItemNamesAreTheFiveStandardItems) {
  const QStringList expected = {"Pilotage", "Tuggage", "Port Charge", "Agency Fee", "Other"};
  // Fatal because the loop below runs to the size of the array and indexes the expected list with
  // it; a longer array would read past its end.
  ASSERT_EQ(PortChargeItemNames.size(), std::size_t(expected.size()));
  for (std::size_t i = 0; i < PortChargeItemNames.size(); ++i) {
    // Compared position by position, so a changed order fails just as a changed name does.
    EXPECT_EQ(QString::fromLatin1(PortChargeItemNames[i]), expected[qsizetype(i)]);
  }
}

}  // namespace
