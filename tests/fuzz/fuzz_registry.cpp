// The option store read back from a registry hive file of any content.

#include "model/tmModelDataType.h"
#include "platform/tmPlatformPaths.h"
#include "storage/option/tmRegistryService.h"
#include "tmFuzzSupport.h"

#include <QDir>

// Puts the input in place of the HKEY_CURRENT_USER hive file in the registry folder, then loads
// option data for codes 17 and 18. QFile::copy does not overwrite, so the file of the previous run
// has to be removed first.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  tmfuzz::Home();
  const QString folder = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry);
  QDir().mkpath(folder);
  tmfuzz::WriteInput(QStringLiteral("input.ini"), AData, ASize);
  QFile::remove(folder + QStringLiteral("/HKEY_CURRENT_USER.ini"));
  QFile::copy(QDir(tmfuzz::Home()).filePath("input.ini"), folder + QStringLiteral("/HKEY_CURRENT_USER.ini"));
  for (int code : {17, 18}) {
    TtmrOptionData options{};
    TtmRegistryManagement::LoadOptionData(options, code);
  }
  return 0;
}
