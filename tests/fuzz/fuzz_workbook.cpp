// A workbook file of any content, plain or keyed: its version is detected and, when it
// has one, the workbook and its sheet summary are loaded with it.

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "tmFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString path = tmfuzz::WriteInput(QStringLiteral("input.tmd3"), AData, ASize);
  const int version = TtmSQLDBManagement::GetFileVersion(path);
  if (version != 0) {
    TtmrWorkBookData workbook;
    TtmSQLDBManagement::LoadData(&workbook, path, version);
    TtmrWorkBookInfoData info;
    TtmSQLDBManagement::LoadThumbData(&info, path, version);
  }
  GlobalError.Clear();
  return 0;
}
