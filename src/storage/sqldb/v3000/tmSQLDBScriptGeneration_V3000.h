#pragma once

// The schema statements of schema 3000, made from the table catalogue: CREATE TABLE
// IF NOT EXISTS of a table, and the ALTER TABLE ADD COLUMN statements that give an
// existing table the columns it lacks. Every generator serves version code 17 only and
// gives an empty text for any other code or an unknown table.

#include "storage/sqldb/v3000/tmSQLDBTables_V3000.h"

#include <QString>
#include <QStringList>

class TtmSQLDBScriptGeneration_V3000_V3000 {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3000::TtmeTableNameType;
  static QString GetCreateTableScript(TtmeTableNameType ATableNameType);
  // One statement per catalogue column whose name (in any letter case) AFieldList
  // lacks, leading columns first; empty without a field list or when nothing lacks.
  static QString GetAlterTableScript(const QStringList* AFieldList,
                                     TtmeTableNameType ATableNameType);
};

// The entry by version code.
class TtmSQLDBScriptGeneration {
 public:
  using TtmeTableNameType = tmSQLDBTables_V3000::TtmeTableNameType;
  static QString GetCreateTableScript(TtmeTableNameType ATableNameType, int AVersion);
  static QString GetAlterTableScript(const QStringList* AFieldList,
                                     TtmeTableNameType ATableNameType, int AVersion);
};
