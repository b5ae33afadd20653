// libFuzzer target: bytes from outside read as an older (schema 3000) workbook file
// through the storage dispatcher: version detection, the load and the summaries.
// Seeds: the corpus folder "sqldb_v3000" beside this file (plain schema-3000 files).

#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"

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
  // Both reads are asked for schema 3000 whatever the file says, so that damaged
  // tables reach the row readers.
  TtmSQLDBManagement::GetFileVersion(path);
  TtmrWorkBookData workbook;
  TtmSQLDBManagement::LoadData(&workbook, path, 3000);
  TtmrWorkBookInfoData info;
  TtmSQLDBManagement::LoadThumbData(&info, path, 3000);
  return 0;
}
