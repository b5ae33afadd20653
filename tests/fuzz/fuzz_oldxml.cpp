// An XML-based file of any content read the way the database service meets one: its
// version is detected, then every summary load the versions allow and the load of an
// older XML workbook run on it (the workbook-info document beside every workbook and
// the format-2999 workbooks).

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "tmFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString path = tmfuzz::WriteInput(QStringLiteral("input.tmd3info"), AData, ASize);
  TtmXMLDBManagement xml;
  const int version = xml.GetFileVersion(path);
  for (const int asked : {version, 1, 3, 2999}) {
    TtmrWorkBookInfoData info;
    xml.LoadThumbData(info, path, asked);
  }
  TtmrWorkBookData workbook;
  xml.LoadData(workbook, path, 2999);
  GlobalError.Clear();
  return 0;
}
