// Stored rows of any value: the input's values are set into a workbook the program
// wrote, which is then loaded (see tmFuzzRows.h for the input's form).

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "tmFuzzRows.h"
#include "tmFuzzSupport.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  const QString base = tmfuzz::BaseWorkBookPath();
  if (base.isEmpty()) return 0;
  const QString path = QDir(tmfuzz::Home()).filePath(QStringLiteral("rows.tmd3"));
  QFile::remove(path);
  QFile::copy(base, path);
  tmfuzz::ApplyRows(path, QByteArray(reinterpret_cast<const char*>(AData), qsizetype(ASize)));
  TtmrWorkBookData workbook;
  TtmSQLDBManagement::LoadData(&workbook, path, 3210);
  GlobalError.Clear();
  return 0;
}
