#pragma once

// The table catalogue of schema 3000 (file versions 3000 to 3099): every table with
// its columns in statement order (leading columns first) and the declaration of each,
// the identity column, the sort order of its SELECT and its key constraints. Every
// statement generator of the schema reads this one catalogue.
//
// The program reads this schema and migrates it; it never writes a workbook in it.

#include <QString>

#include <span>

namespace tmSQLDBTables_V3000 {

enum class TtmeTableNameType {
  tmeTntWorkBookLog,
  tmeTntSheet,
  tmeTntLoadableQuantity,
  tmeTntCargoItem,
  tmeTntPortItem,
  tmeTntOtherExpenseItem,
  tmeTntPortChargeItem,
  tmeTntPortCharge,
};
// The tables that are created, completed, read and written: sheet to fixed port
// charges, in ascending order. Only the emptying of a file also touches the log.
inline constexpr TtmeTableNameType kFirstTable = TtmeTableNameType::tmeTntSheet;
inline constexpr TtmeTableNameType kLastTable = TtmeTableNameType::tmeTntPortCharge;
inline constexpr int kTableCount = 8;

// The only storage code the generators and conversions of this schema serve.
inline constexpr int kVersionCode = 17;

struct TtmSQLColumn {
  const char* Name;
  const char* Declaration;  // with its leading blank
};

// False for a value outside the enumeration.
bool IsTable(TtmeTableNameType ATable);
QString TableName(TtmeTableNameType ATable);
// The integer column whose value becomes the UID of the record made from a row.
QString IdentityColumn(TtmeTableNameType ATable);
// The ORDER BY list of the table's SELECT, exactly as stored.
QString OrderByList(TtmeTableNameType ATable);
std::span<const TtmSQLColumn> LeadingColumns(TtmeTableNameType ATable);
std::span<const TtmSQLColumn> DataColumns(TtmeTableNameType ATable);
// The constraint clauses without the word CONSTRAINT; the foreign key is empty for
// the log and the sheet table.
QString PrimaryKeyClause(TtmeTableNameType ATable);
QString ForeignKeyClause(TtmeTableNameType ATable);

}  // namespace tmSQLDBTables_V3000
