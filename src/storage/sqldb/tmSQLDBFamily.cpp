/*
 * Supplies the fallback bodies for a schema family's optional operations, which leave the
 * connection and the caller's record untouched.
 */
#include "storage/sqldb/tmSQLDBFamily.h"

bool TtmSQLDBFamily::LoadData(TtmrWorkBookData&, TtmSQLConnection&, int) const { return false; }

bool TtmSQLDBFamily::LoadThumb(TtmrThumbData&, TtmSQLConnection&, int) const { return false; }

bool TtmSQLDBFamily::LoadThumbData(TtmrWorkBookInfoData&, TtmSQLConnection&, int) const {
  return false;
}

// On this False the dispatcher's Save returns before StampVersion and Commit.
bool TtmSQLDBFamily::SaveData(TtmSQLConnection&, const TtmrWorkBookData&, int) const {
  return false;
}

bool TtmSQLDBFamily::SaveHistory(TtmSQLConnection&, const TtmrHistoryData&, int) const {
  return false;
}

bool TtmSQLDBFamily::SaveThumb(TtmSQLConnection&, const TtmrThumbData&, int) const {
  return false;
}

bool TtmSQLDBFamily::SaveThumbData(TtmSQLConnection&, const TtmrWorkBookInfoData&, int) const {
  return false;
}

// An empty list settles keyed as false in Save before CanShareKeyOf is asked.
QStringList TtmSQLDBFamily::ReplacedTables(TtmeReplaceAll) const { return {}; }
