/*
 * Runs two option readers over one tree. The INI values go in first, so a registry value read
 * afterwards wins where both hold the same option.
 */
#include "storage/option/tmOptionService.h"

#include "storage/option/tmIniService.h"
#include "storage/option/tmRegistryService.h"

#include "model/tmVersionMap.h"

namespace {
// The legacy options file belongs to format 2999 (storage sub-version code 3).
constexpr int kIniStorageCode = 3;
}  // namespace

TtmOptionService::TtmOptionService(QObject* AOwner) : QObject(AOwner) {}

bool TtmOptionService::LoadOptionData(TtmrOptionData& AData, int AVersion) const {
  if (!registry_ || !ini_) return false;
  // The INI reader gets the version belonging to storage code 3, not AVersion, so the legacy file
  // is considered whatever version is running.
  if (!ini_->LoadOptionData(AData, tmVersionMap::GetDBVersionNumber(kIniStorageCode))) return false;
  return registry_->LoadOptionData(AData, AVersion);
}

bool TtmOptionService::SaveOptionData(const TtmrOptionData& AData, int AVersion) const {
  if (!registry_) return false;
  return registry_->SaveOptionData(AData, AVersion);
}
