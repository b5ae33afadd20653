/*
 * Moves the option record between memory and the current user's registry, one section at a time.
 * The service methods turn a program version into a storage code and pass it to the static
 * management methods, which loop over the sections through the conversion class. Loading and
 * saving treat a failed section differently.
 */
#include "storage/option/tmRegistryService.h"

#include "storage/option/tmRegistryConversion.h"

#include "model/tmVersionMap.h"
#include "platform/tmRegistry.h"

namespace {

constexpr int kSectionCount = 3;

bool IsOptionStorageCode(int code) { return code == 17 || code == 18; }

}  // namespace

bool TtmRegistryManagement::LoadOptionData(TtmrOptionData& AData, int AStorageCode) {
  if (!IsOptionStorageCode(AStorageCode)) return false;
  // Every section is read even after one fails: a section left unread would keep
  // its defaults, and the next save would write them over the stored values.
  tmplatform::TmvRegistry registry(tmplatform::TmvRootKey::CurrentUser);
  bool ok = true;
  for (int section = 0; section < kSectionCount; ++section) {
    // The conversion stands left of && so that an earlier failure cannot short-circuit it; ok
    // still ends false if one section fails.
    ok = TtmRegistryConversion::ConvertOptionFromRegistry(AData, registry, AStorageCode, section) && ok;
  }
  return ok;
}

bool TtmRegistryManagement::SaveOptionData(const TtmrOptionData& AData, int AStorageCode) {
  if (!IsOptionStorageCode(AStorageCode)) return false;
  tmplatform::TmvRegistry registry(tmplatform::TmvRootKey::CurrentUser);
  for (int section = 0; section < kSectionCount; ++section) {
    // Saving stops at the first failure without undoing anything: sections already written stay in
    // the registry.
    if (!TtmRegistryConversion::ConvertOptionToRegistry(AData, registry, AStorageCode, section)) {
      return false;
    }
  }
  return true;
}

TtmRegistryService::TtmRegistryService(QObject* AOwner) : QObject(AOwner) {}

bool TtmRegistryService::LoadOptionData(TtmrOptionData& AData, int AVersion) const {
  return TtmRegistryManagement::LoadOptionData(AData, tmVersionMap::GetDBKindType(AVersion));
}

bool TtmRegistryService::SaveOptionData(const TtmrOptionData& AData, int AVersion) const {
  return TtmRegistryManagement::SaveOptionData(AData, tmVersionMap::GetDBKindType(AVersion));
}
