#pragma once

#include <QString>

#include <span>

// The table catalogue of schema 3100: every table with its columns in order and
// the exact declaration text of each column, the key and constraint texts, and
// the columns that the later revisions 3151, 3169 and 3210 append. SQLite keeps
// the statements made from these texts in the file's schema as they are, so
// their spacing is part of the file format.
//
// Boolean columns are declared with "DEFAULT 0": the SQLite that the program
// links reads the words FALSE and TRUE in a default as texts.
namespace tmSQLDBTables_V3100 {

// The table ordinals; ordinal 10 names the sheet table read through its
// summary columns only.
enum class TtmeTableNameType {
  tmeTntWorkBookLog,
  tmeTntSheet,
  tmeTntVesselSection,
  tmeTntLoadableQuantity,
  tmeTntCargoItem,
  tmeTntPortItem,
  tmeTntOtherExpenseItem,
  tmeTntPortChargeItem,
  tmeTntWorkBookInfo,
  tmeTntSheetInfo,
  tmeTntSheetThumb,
  tmeTntHistory,
};
inline constexpr int kTableCount = 12;

// Sub-version codes of the schema's revisions.
inline constexpr int kSubVersion3100 = 18;
inline constexpr int kSubVersion3151 = 19;
inline constexpr int kSubVersion3169 = 20;
inline constexpr int kSubVersion3210 = 21;
inline bool IsSubVersion(int ASubVersion) {
  return ASubVersion >= kSubVersion3100 && ASubVersion <= kSubVersion3210;
}

// Table groups: 1 workbook data (ordinals 0 to 7), 2 folder thumbnail (8 and
// 9), 3 sheet summary (10), 4 history (11).
inline constexpr int kGroupWorkBook = 1;
inline constexpr int kGroupThumb = 2;
inline constexpr int kGroupSheetSummary = 3;
inline constexpr int kGroupHistory = 4;

struct TtmSQLColumn {
  const char* Name;
  const char* Declaration;  // with its leading space and trailing padding
};

QString TableName(TtmeTableNameType ATable);
int TableGroup(TtmeTableNameType ATable);
// The first and last ordinal of a group; false for an unknown group.
bool GroupRange(int AGroup, TtmeTableNameType& AFirst, TtmeTableNameType& ALast);
// The record key of a row and the list position of a row (empty when the
// table's rows form no list).
QString KeyColumn(TtmeTableNameType ATable);
QString IndexColumn(TtmeTableNameType ATable);

// Parent key, record key and list index, as far as the table has them.
std::span<const TtmSQLColumn> LeadingColumns(TtmeTableNameType ATable);
// The data columns of revision 3100.
std::span<const TtmSQLColumn> DataColumns(TtmeTableNameType ATable);
// The columns that exactly this revision (19, 20 or 21) appends; empty for any
// other table or code.
std::span<const TtmSQLColumn> RevisionColumns(TtmeTableNameType ATable, int ASubVersion);

// The constraint texts without the CONSTRAINT keyword; empty where the table
// has none.
QString PrimaryKeyConstraint(TtmeTableNameType ATable);
QString ForeignKeyConstraint(TtmeTableNameType ATable);

}  // namespace tmSQLDBTables_V3100
