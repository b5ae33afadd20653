#pragma once

// The table of every stored column of schema 3100: its table, its name, the record field
// it holds and the rule by which it is converted; and record trees to run it on.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <span>
#include <type_traits>
#include <variant>

#include "model/tmModelDataType.h"

namespace tmrowtest {

enum class Rule { Amount, DateTime, Boolean, Ordinal, UnitCode, FuelGrade, Integer, Text, Bytes };

// The record trees one save writes: a workbook file, a history file, a thumbnail file.
struct Records {
  TtmrWorkBookData workbook;
  TtmrHistoryData history;
  TtmrThumbData thumb;
};

using FieldRef = std::variant<double*, bool*, QString*, std::int32_t*, std::uint16_t*,
                              std::uint8_t*, TtmDistanceHandle*>;

inline FieldRef Ref(double& f) { return &f; }
inline FieldRef Ref(bool& f) { return &f; }
inline FieldRef Ref(QString& f) { return &f; }
inline FieldRef Ref(std::int32_t& f) { return &f; }
inline FieldRef Ref(std::uint16_t& f) { return &f; }
inline FieldRef Ref(std::uint8_t& f) { return &f; }
inline FieldRef Ref(TtmDistanceHandle& f) { return &f; }
// Enumerations are stored as one byte.
template <typename E>
requires std::is_enum_v<E> FieldRef Ref(E& f) {
  static_assert(sizeof(E) == 1);
  return reinterpret_cast<std::uint8_t*>(&f);
}

// Which record of its kind a column is read from: the sheet, the item of the sheet's
// cargo, port or other-expense list (or of the log or history list), the charge line of
// the port item.
struct Pos {
  std::size_t sheet = 0;
  std::size_t item = 0;
  std::size_t charge = 0;
};

struct Column {
  const char* table;
  const char* name;
  Rule rule;
  FieldRef (*field)(Records&, const Pos&);
  int since = 18;      // the first sub-version code whose files hold the column
  int last = 0;        // the highest ordinal of an enumeration
  bool isRead = true;  // False: written for the summary, never read into the record
};

constexpr const char* kLog = "TM_WORKBOOK_LOG";
constexpr const char* kSheet = "TM_SHEET";
constexpr const char* kVessel = "TM_VESSEL_SECTION";
constexpr const char* kLQ = "TM_LOADABLE_QUANTITY";
constexpr const char* kCargo = "TM_CARGO_ITEM";
constexpr const char* kPort = "TM_PORT_ITEM";
constexpr const char* kOther = "TM_OTHER_EXPENSE_ITEM";
constexpr const char* kCharge = "TM_PORT_CHARGE_ITEM";
constexpr const char* kHistory = "TM_HISTORY";
constexpr const char* kBook = "TM_WORKBOOK_INFO";
constexpr const char* kInfo = "TM_SHEET_INFO";

using R = Rule;
// Every data column of every table (the key and index columns are the storage's own).
std::span<const Column> Columns();

// The first file version of each revision, by sub-version code 18 to 21.
inline constexpr int kFileVersion[] = {3100, 3151, 3169, 3210};

// A workbook with one of everything, a history with one cargo, a thumbnail with one
// workbook and one sheet summary; all made by the record utilities.
Records NewRecords();
// Sets every column of the revision (sub-version code) to a value no new record holds.
// Pass 0 sets every Boolean; pass p > 0 sets the Booleans whose index has bit p - 1 and
// shifts the other values, so that any two columns differ in some pass.
void SetColumns(Records& ARecords, int ACode, int APass);
// What the column must hold in the file for the field's value at the position.
QVariant Stored(const Column& AColumn, Records& ARecords, const Pos& APos = {});
QString Describe(const Column& AColumn);
bool IsTable(const Column& AColumn, const char* ATable);

// Every stored field of every record of two workbooks, list by list, and the UIDs.
void ExpectStoredFieldsEqual(Records& AExpected, Records& AActual);

// The built-in sample sheet.
TtmrSheetData SampleSheet();
// A sheet at the limits of the sheet view: 20 cargo lines, 22 port lines (a ballast
// start, 20 calls, the margin row), every charge line of every port, other-expense lines
// and every expense and price entered, and a route.
TtmrSheetData LimitSheet();

}  // namespace tmrowtest
