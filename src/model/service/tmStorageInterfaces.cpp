/*
 * Answers every storage operation as not done, with version 0 or False, and leaves the records
 * passed in untouched. Version 0 is also what the database service reports for a file that neither
 * storage knows.
 */
#include "model/service/tmStorageInterfaces.h"

int ItmDBManagement::GetFileVersion(const QString&) { return 0; }

bool ItmDBManagement::LoadData(TtmrWorkBookData&, const QString&, int) { return false; }

bool ItmDBManagement::SaveData(const QString&, const TtmrWorkBookData&, int) { return false; }

bool ItmDBManagement::SaveHistory(const QString&, const TtmrHistoryData&, int) { return false; }

bool ItmDBManagement::LoadThumb(TtmrThumbData&, const QString&, int) { return false; }

bool ItmDBManagement::SaveThumb(const QString&, const TtmrThumbData&, int) { return false; }

bool ItmDBManagement::LoadThumbData(TtmrWorkBookInfoData&, const QString&, int) { return false; }

bool ItmDBManagement::SaveThumbData(const QString&, const TtmrWorkBookInfoData&, int) {
  return false;
}
