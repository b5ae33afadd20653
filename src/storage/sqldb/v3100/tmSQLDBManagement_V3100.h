#pragma once

#include "storage/sqldb/tmSQLDBFamily.h"

// Schema 3100 (file versions 3100 to 3999): every load and save of a file of this
// schema, on a connection that the dispatcher has prepared. Each operation works on
// one table group: 1 the workbook data, 2 the folder thumbnail database, 3 the sheet
// summary of a workbook, 4 the history database. AVersion is the storage sub-version
// code (18 to 21: revisions 3100, 3151, 3169, 3210).
//
// Every operation first brings the group's tables up to the requested revision (missing
// tables are created, missing columns added; outside a transaction, so these changes
// stay), then reads or writes inside one transaction. A save replaces all rows of the
// group: the old rows are deleted and every record is inserted again; any failure rolls
// the whole save back, so the file keeps its previous rows. The history save appends its
// rows instead and then trims the table to the history's LimitCount newest rows.
//
// Failures give False; nothing raises. A file that another program holds locked
// ("database is locked") leaves tmeEcSystemError with the database's message in the
// global error record; a row that cannot be read leaves a text naming it there.
class TtmSQLDBManagement_V3100 : public TtmSQLDBFamily {
 public:
  // 3100 when the file holds the table TM_SHEET, else 0; 0 on any error.
  int GetFileVersion(TtmSQLConnection& AConnection) const override;

  bool LoadData(TtmrWorkBookData& AData, TtmSQLConnection& AConnection,
                int AVersion) const override;
  bool LoadThumb(TtmrThumbData& AData, TtmSQLConnection& AConnection,
                 int AVersion) const override;
  bool LoadThumbData(TtmrWorkBookInfoData& AData, TtmSQLConnection& AConnection,
                     int AVersion) const override;
  bool SaveData(TtmSQLConnection& AConnection, const TtmrWorkBookData& AData,
                int AVersion) const override;
  // The history database is a plain file: encryption is switched off first.
  bool SaveHistory(TtmSQLConnection& AConnection, const TtmrHistoryData& AData,
                   int AVersion) const override;
  bool SaveThumb(TtmSQLConnection& AConnection, const TtmrThumbData& AData,
                 int AVersion) const override;
  bool SaveThumbData(TtmSQLConnection& AConnection, const TtmrWorkBookInfoData& AData,
                     int AVersion) const override;
  // The tables of the save's group.
  QStringList ReplacedTables(TtmeReplaceAll AKind) const override;
};
