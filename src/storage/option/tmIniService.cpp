/*
 * Finds the legacy options file and passes it to the converter. The service turns a version into a
 * storage code, and the static loader checks that code before it looks for the file.
 */
#include "storage/option/tmIniService.h"

#include "storage/option/tmIniConversion.h"

#include "common/system/tmmvUtility.h"
#include "model/tmVersionMap.h"
#include "platform/tmIniFile.h"

#include <QDir>
#include <QFileInfo>

QString TtmIniManagement::OptionFilePath() {
  return QDir(tmmvUtility::GetDocumentsFolder()).filePath("config.ini");
}

bool TtmIniManagement::LoadOptionData(TtmrOptionData& AData, int AStorageCode) {
  if (AStorageCode != 3) return false;
  const QString path = OptionFilePath();
  // Returns with AData untouched, so the caller goes on with the values it put there.
  if (!QFileInfo::exists(path)) return true;
  const tmplatform::TmvIniFile ini(path);
  return TtmIniConversion::ConvertOptionFromIniFile(AData, ini, AStorageCode);
}

TtmIniService::TtmIniService(QObject* AOwner) : QObject(AOwner) {}

bool TtmIniService::LoadOptionData(TtmrOptionData& AData, int AVersion) const {
  return TtmIniManagement::LoadOptionData(AData, tmVersionMap::GetDBSubVersionType(AVersion));
}
