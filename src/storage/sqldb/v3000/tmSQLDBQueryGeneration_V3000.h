#pragma once

// The row statements of schema 3000, made from the table catalogue: the SELECT of a
// table in its stored order, the INSERT with one named parameter per column (spelled
// like the column), the DELETE, and the sheet-summary query (one row per sheet with
// the cargo of the smallest CARGO_ID and the count of named ports). Every generator
// that takes a version code serves code 17 only and gives an empty text otherwise.

#include "storage/sqldb/v3000/tmSQLDBTables_V3000.h"

#include <QString>

class TtmSQLDBQueryGeneration_V3000_V3000 {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3000::TtmeTableNameType;
  static QString GetSelectTableQuery(TtmeTableNameType ATableNameType);
  // Fills the column list and the parameter list of the INSERT; True.
  static bool GenerateInsertRecordQuery(TtmeTableNameType ATableNameType, QString& AColumnQuery,
                                        QString& AValueQuery);
  static QString GetSelectTableThumbQuery();
};

class TtmSQLDBQueryGeneration_V3000 {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3000::TtmeTableNameType;
  static QString GetSelectTableQuery(TtmeTableNameType ATableNameType, int AVersion);
  static QString GetInsertRecordQuery(TtmeTableNameType ATableNameType, int AVersion);
  static QString GetDeleteTableQuery(TtmeTableNameType ATableNameType);
  static QString GetSelectTableThumbQuery(int AVersion);
};
