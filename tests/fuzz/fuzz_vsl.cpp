// Old vessel files and vessel documents. The first byte chooses the reader: 0 the
// file reader and then the parser of its text, 1 the parser of an old vessel text,
// 2 a vessel document as the service hands it over.

#include "tmFuzzSupport.h"
#include "vessellist/mvOldVesselFile.h"
#include "vessellist/mvVLS.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(AData + 1), qsizetype(ASize - 1));
  TmvVesselData vessel;
  switch (AData[0] % 3) {
    case 0: {
      const QString path = tmfuzz::WriteInput(QStringLiteral("input.vsl"), AData + 1, ASize - 1);
      QString text;
      if (ReadOldVesselFileText(path, text)) ParseOldVesselXML(text, vessel);
      break;
    }
    case 1:
      ParseOldVesselXML(QString::fromUtf8(bytes), vessel);
      break;
    default: {
      _VESSEL_RECORD record;
      record.XML = QString::fromUtf8(bytes);
      if (TmvVLS::VesselRecordToData(record, vessel)) TmvVLS::VesselDataToXML(vessel);
      break;
    }
  }
  return 0;
}
