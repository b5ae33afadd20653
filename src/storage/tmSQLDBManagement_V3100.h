#pragma once

#include "storage/tmSQLDBFamily.h"

// Schema 3100 (file versions 3100 to 3999).
// TODO(row conversion): the load and save operations come with the schema-3100
// row conversion; until then the family recognises its files only.
class TtmSQLDBManagement_V3100 : public TtmSQLDBFamily {
 public:
  // 3100 when the file holds the table TM_SHEET, else 0; 0 on any error.
  int GetFileVersion(TtmSQLConnection& AConnection) const override;
};
