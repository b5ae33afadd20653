// The vessel-list cache file. The first byte chooses the form of the rest: 0 the file
// as it lies on disk, 1 its plain XML, compressed and enciphered here so that every
// input reaches the reader of the document. What is read is written again.

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFormat.h"
#include "tmFuzzSupport.h"
#include "vessellist/mvVLS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  QByteArray bytes(reinterpret_cast<const char*>(AData + 1), qsizetype(ASize - 1));
  if (AData[0] % 2 == 1) {
    bytes = mvPTDFormat::EncodeFile(
        bytes, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile));
  }
  const QString path = tmfuzz::WriteInput(QStringLiteral("input.vl1"),
                                          reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                          std::size_t(bytes.size()));
  TmvVLS list;
  list.LoadFromVesselFile(path);
  list.SaveToVesselFileToLocal(path);
  return 0;
}
