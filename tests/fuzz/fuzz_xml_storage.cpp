// libFuzzer target: bytes from outside read as an XML-based workbook file, the way the
// database service meets one: version detection, then every load the versions allow.
// Seeds: the corpus folder "xml_storage" beside this file (workbook-info documents of
// both revisions and format-2999 workbooks).

#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBManagement.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  static QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("input.tmd"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(AData), qint64(ASize));
  }
  TtmXMLDBManagement xml;
  const int version = xml.GetFileVersion(path);
  for (const int asked : {version, 1, 3, 2999}) {
    TtmrWorkBookInfoData info;
    xml.LoadThumbData(info, path, asked);
  }
  TtmrWorkBookData workbook;
  xml.LoadData(workbook, path, 2999);
  return 0;
}
