// A file of any content read as an older (schema 3000) workbook through the storage
// dispatcher: version detection, then the load and the summaries asked as schema 3000
// whatever the file says, so that damaged tables reach the row readers.

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "tmFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString path = tmfuzz::WriteInput(QStringLiteral("input.tmd"), AData, ASize);
  TtmSQLDBManagement::GetFileVersion(path);
  TtmrWorkBookData workbook;
  TtmSQLDBManagement::LoadData(&workbook, path, 3000);
  TtmrWorkBookInfoData info;
  TtmSQLDBManagement::LoadThumbData(&info, path, 3000);
  GlobalError.Clear();
  return 0;
}
