// The options read from a config.ini file of any content.

#include "model/tmModelDataType.h"
#include "platform/tmIniFile.h"
#include "storage/option/tmIniConversion.h"
#include "tmFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString path = tmfuzz::WriteInput(QStringLiteral("config.ini"), AData, ASize);
  const tmplatform::TmvIniFile ini(path);
  TtmrOptionData options{};
  TtmIniConversion::ConvertOptionFromIniFile(options, ini, 3);
  return 0;
}
