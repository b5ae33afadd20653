#pragma once

#include "storage/sqldb/tmSQLDBFamily.h"

// Schema 3000 (file versions 3000 to 3099).
// TODO(schema 3000): the load and save operations come with the schema-3000
// row conversion; until then the family recognises its files only.
class TtmSQLDBManagement_V3000 : public TtmSQLDBFamily {
 public:
  // 3000 when the file holds the table Vessel_Manager (any letter case), else
  // 0; 0 on any error.
  int GetFileVersion(TtmSQLConnection& AConnection) const override;
};
