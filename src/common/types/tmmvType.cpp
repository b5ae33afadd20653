/*
 * Converts the numeric codes and enum values of the voyage-estimation types to their display texts
 * and back by walking small constant tables. For each type a text-to-code function passes the
 * table to CodeOf and casts the int it gets, and its partner passes the same table to TextOf, so a
 * row added or changed takes effect in both directions. Code 0 is the answer for a text without a
 * match, so no table has a row with code 0. The tables are constant and nothing is cached, so the
 * functions can be called in any order. The last function stands apart and tests a file name
 * against the list of workbook extensions.
 */
#include "common/types/tmmvType.h"

#include <span>

namespace tmmvType {

namespace {

// One row of a text table. A row marked write-only gives its text for its code but
// is skipped when a text is read back (two codes share that text). The alias is a
// second spelling that reads as the same code and is never written.
struct TextRow {
  // Must be unique within a table, since TextOf stops at the first row that has the code, and must
  // not be 0, which CodeOf gives for no match.
  int code;
  // A view into a string literal, which lives as long as the program; a view of a temporary string
  // would dangle here.
  QStringView text;
  QStringView alias = {};
  bool writeOnly = false;
};

// The first matching row wins, and the text is neither trimmed nor case-folded: in kUnitRows "R/T"
// gives 67 through the alias, while "ea" or " EA" gives 0.
int CodeOf(std::span<const TextRow> rows, const QString& text) {
  for (const TextRow& row : rows) {
    if (row.writeOnly) continue;
    if (text == row.text) return row.code;
    // Rows without a second spelling have an empty alias. Without the isEmpty check an empty input
    // would match the first such row and give its code instead of 0.
    if (!row.alias.isEmpty() && text == row.alias) return row.code;
  }
  return 0;
}

// Write-only rows are not skipped here, and the alias is not looked at: liner term 4 gives "BTBT"
// and unit 67 gives "RT", never "R/T".
QString TextOf(std::span<const TextRow> rows, int code) {
  for (const TextRow& row : rows) {
    if (row.code == code) return row.text.toString();
  }
  return {};
}

// The codes 257 and 258 do not fit in eight bits, so unit codes need the 16-bit type: cut to a
// byte, 257 would become 1 and read as "EA".
const TextRow kUnitRows[] = {
    {1, u"EA"},      {2, u"UNIT"}, {17, u"F"},   {18, u"M"},          {49, u"Barrel"},
    {50, u"CBM"},    {51, u"CBF"}, {52, u"KL"},  {65, u"LT"},         {66, u"MT"},
    {67, u"RT", u"R/T"},           {68, u"TON"}, {257, u"TPC"},       {258, u"TPI"},
};

const TextRow kSpeedTypeRows[] = {{1, u"Full"}, {2, u"Eco"}};

// The numeric grades are matched as texts, not as numbers: "380" gives code 8, while "380.0" gives
// 0.
const TextRow kFuelGradeRows[] = {
    {1, u"30"},   {2, u"40"},   {3, u"60"},   {4, u"80"},   {5, u"120"},
    {6, u"180"},  {7, u"280"},  {8, u"380"},  {17, u"DMA"}, {18, u"DMB"},
    {19, u"DMC"}, {20, u"DMX"}, {21, u"MGO"},
};

const TextRow kQuantityTypeRows[] = {
    {1, u"Grain / Bale Loadable Quantity"},
    {2, u"Grain"},
    {3, u"Bale"},
    {4, u"MT Loadable Quantity"},
};

const TextRow kPriceTypeRows[] = {{1, u"Average"}, {2, u"FIFO"}};

const TextRow kVesselTypeRows[] = {{1, u"Owned"}, {2, u"TCT"}, {3, u"LTC"}};

const TextRow kLayTimeTermRows[] = {
    {1, u"SHEX EIU"},      {2, u"SHEX UU Half day"}, {3, u"SHEX UU Full day"},
    {4, u"SHEX UU Other"}, {5, u"SHINC(FHINC)"},     {6, u"Other"},
};

const TextRow kTimeTypeRows[] = {{1, u"Days"}, {2, u"Hours"}};

// "Discharging" is accepted when read, but code 3 is written as "Dischg.", so reading and writing
// a value turns the long spelling into the short one.
const TextRow kPortTypeRows[] = {
    {1, u"Ballast"}, {2, u"Loading"}, {3, u"Dischg.", u"Discharging"}, {4, u"Bunker"},
    {5, u"Canal"},   {6, u"Passing"}, {7, u"Margin"},
};

// LIO is written as "BTBT" too; "BTBT" reads back as BTBT.
const TextRow kLinerTermRows[] = {
    {1, u"FIO"}, {2, u"FILO"}, {3, u"LIFO"}, {4, u"BTBT", {}, true}, {5, u"BTBT"},
};

const TextRow kNavigationTypeRows[] = {{1, u"Great Circle Line"}, {2, u"Rhumbline"}};

// TtmrValue holds these texts, not the codes. If a text is reworded, a value stored with the old
// wording reads as 0 unless the old wording is kept as the row's alias.
const TextRow kRouteTypeRows[] = {
    {1, u"The shortest route"},
    {2, u"250NM outer route from Somalia east coast"},
    {3, u"600NM outer route from Somalia east coast"},
    {4, u"JWLA015 (2nd Aug 2010)"},
    {5, u"JWLA016 (16th Dec 2010)"},
    {6, u"JWLA016 Up to Mumbai"},
    {7, u"JWLA016 Max Avoid Route"},
    {8, u"JWLA022"},
};

const TextRow kFreightTypeRows[] = {{1, u"Distance Rate"}, {2, u"Normal Rate"}};

const TextRow kHolidayTypeRows[] = {
    {1, u"Manual"}, {2, u"Constant"}, {3, u"Holidays Duration"}};

const TextRow kSecaKindRows[] = {
    {1, u"SecaPort"}, {2, u"SecaCustomPort"}, {3, u"SecaCustomPortAndDistance"}};

// The cast relies on the table codes being the numeric values of the enumerators. An unknown text
// becomes the enum value 0, which none of the rows uses.
template <typename E>
E EnumOf(std::span<const TextRow> rows, const QString& text) {
  return static_cast<E>(CodeOf(rows, text));
}

template <typename E>
QString EnumText(std::span<const TextRow> rows, E value) {
  return TextOf(rows, static_cast<int>(value));
}

}  // namespace

std::uint16_t GetUnitCode(const QString& text) {
  return static_cast<std::uint16_t>(CodeOf(kUnitRows, text));
}
QString GetUnitText(std::uint16_t code) { return TextOf(kUnitRows, code); }

TtmeSpeedType GetSpeedTypeCode(const QString& text) {
  return EnumOf<TtmeSpeedType>(kSpeedTypeRows, text);
}
QString GetSpeedTypeText(TtmeSpeedType value) { return EnumText(kSpeedTypeRows, value); }

// The cast loses nothing while the codes stay below 256; the highest one in the table is 21.
std::uint8_t GetFuelGradeCode(const QString& text) {
  return static_cast<std::uint8_t>(CodeOf(kFuelGradeRows, text));
}
QString GetFuelGradeText(std::uint8_t code) { return TextOf(kFuelGradeRows, code); }

TtmeQuantityType GetQuantityTypeCode(const QString& text) {
  return EnumOf<TtmeQuantityType>(kQuantityTypeRows, text);
}
QString GetQuantityTypeText(TtmeQuantityType value) {
  return EnumText(kQuantityTypeRows, value);
}

TtmePriceType GetPriceTypeCode(const QString& text) {
  return EnumOf<TtmePriceType>(kPriceTypeRows, text);
}
QString GetPriceTypeText(TtmePriceType value) { return EnumText(kPriceTypeRows, value); }

TtmeVesselType GetVesselTypeCode(const QString& text) {
  return EnumOf<TtmeVesselType>(kVesselTypeRows, text);
}
QString GetVesselTypeText(TtmeVesselType value) { return EnumText(kVesselTypeRows, value); }

TtmeLayTimeTermType GetLayTimeTermCode(const QString& text) {
  return EnumOf<TtmeLayTimeTermType>(kLayTimeTermRows, text);
}
QString GetLayTimeTermText(TtmeLayTimeTermType value) {
  return EnumText(kLayTimeTermRows, value);
}

TtmeTimeType GetTimeTypeCode(const QString& text) {
  return EnumOf<TtmeTimeType>(kTimeTypeRows, text);
}
QString GetTimeTypeText(TtmeTimeType value) { return EnumText(kTimeTypeRows, value); }

TtmePortType GetPortTypeCode(const QString& text) {
  return EnumOf<TtmePortType>(kPortTypeRows, text);
}
QString GetPortTypeText(TtmePortType value) { return EnumText(kPortTypeRows, value); }

TtmeLinerTermType GetLinerTermCode(const QString& text) {
  return EnumOf<TtmeLinerTermType>(kLinerTermRows, text);
}
QString GetLinerTermText(TtmeLinerTermType value) { return EnumText(kLinerTermRows, value); }

TtmeNavigationType GetNavigationTypeCode(const QString& text) {
  return EnumOf<TtmeNavigationType>(kNavigationTypeRows, text);
}
QString GetNavigationTypeText(TtmeNavigationType value) {
  return EnumText(kNavigationTypeRows, value);
}

TtmeRouteType GetRouteTypeCode(const QString& text) {
  return EnumOf<TtmeRouteType>(kRouteTypeRows, text);
}
QString GetRouteTypeText(TtmeRouteType value) { return EnumText(kRouteTypeRows, value); }

TtmeFreightType GetFreightTypeCode(const QString& text) {
  return EnumOf<TtmeFreightType>(kFreightTypeRows, text);
}
QString GetFreightTypeText(TtmeFreightType value) { return EnumText(kFreightTypeRows, value); }

TtmeHoliDayType GetHolidayTypeCode(const QString& text) {
  return EnumOf<TtmeHoliDayType>(kHolidayTypeRows, text);
}
QString GetHolidayTypeText(TtmeHoliDayType value) { return EnumText(kHolidayTypeRows, value); }

std::uint8_t GetSecaKindCode(const QString& text) {
  return static_cast<std::uint8_t>(CodeOf(kSecaKindRows, text));
}
QString GetSecaKindText(std::uint8_t code) { return TextOf(kSecaKindRows, code); }

// Looks at the name alone; the file is not opened and need not exist.
bool IsWorkbookFileExtension(const QString& fileName) {
  // The extension starts at the last dot, unless a folder separator or a drive
  // colon follows that dot (then the name has none).
  const qsizetype dot = fileName.lastIndexOf(u'.');
  if (dot < 0) return false;
  const QStringView ext = QStringView(fileName).mid(dot);
  // For "data.old/report" the last dot belongs to the folder, and the part after it is
  // "old/report"; the slash shows that the file name itself has no extension.
  if (ext.contains(u'/') || ext.contains(u'\\') || ext.contains(u':')) return false;
  for (const char* known : WorkbookFileExtensions) {
    // The view still begins with the dot, so a dot is put before the list entry. The whole
    // extension has to match, not just its beginning.
    const QString candidate = QStringLiteral(".") + QLatin1StringView(known);
    if (ext.compare(candidate, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace tmmvType
