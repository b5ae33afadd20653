#pragma once

#include "storage/sqldb/tmSQLDBFamily.h"

// Schema 3000 (file versions 3000 to 3099), read so that older workbooks can be carried
// into the current schema. AVersion is the storage sub-version code, 17 for every file
// of this schema.
//
// Every operation works inside one transaction: the file is first completed (missing
// tables created, missing columns added) and then read; the transaction is committed
// only when the whole read succeeded, so a failed load or summary read leaves the file
// exactly as it was. A row that cannot be read fails the load (naming the table and the
// row in the global error record); rows whose sheet or port does not exist are skipped.
//
// The save empties the tables and writes nothing (no row writers exist for this
// schema): it succeeds only for a workbook without sheets. A file that another program
// holds locked leaves tmeEcSystemError with the database's message in the error record.
class TtmSQLDBManagement_V3000 : public TtmSQLDBFamily {
 public:
  // 3000 when the file holds the table Vessel_Manager (any letter case), else
  // 0; 0 on any error.
  int GetFileVersion(TtmSQLConnection& AConnection) const override;
  bool LoadData(TtmrWorkBookData& AData, TtmSQLConnection& AConnection,
                int AVersion) const override;
  bool LoadThumbData(TtmrWorkBookInfoData& AData, TtmSQLConnection& AConnection,
                     int AVersion) const override;
  bool SaveData(TtmSQLConnection& AConnection, const TtmrWorkBookData& AData,
                int AVersion) const override;
};
