#pragma once

// Workbooks the benchmarks open, save and show, made the same way in every benchmark
// program: N copies of the built-in sample sheet (7 port calls, 3 cargoes, charge and
// expense lines), each under a new UID and voyage name, calculated; and the storage's
// open of such a file, the baseline of everything that opens one.

#include "model/calc/tmTestSheetOriginData.h"
#include "model/calc/tmWorkBookCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"

#include <QString>

#include <cstddef>

namespace tmbench {

inline constexpr auto kCalculation = TtmeServiceVersionType::tmeSvtVersion_V3151;
// The file version the program writes.
inline constexpr int kFileVersion = 3218;

inline TtmrWorkBookData SampleWorkBook(int ASheets) {
  TtmrSheetData sample = TtmSheetDataUtility::NewData();
  TtmTestSheetOriginData::Case1(&sample);
  TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(0, 1);
  for (int i = 0; i < ASheets; ++i) {
    TtmrSheetData sheet = sample;
    sheet.Status = tmDataUtility::NewStatus();
    sheet.Voyage = QStringLiteral("Voyage %1").arg(i);
    workbook.SheetList.push_back(std::move(sheet));
  }
  TtmWorkBookCalculation::CalculateData(&workbook, kCalculation);
  return workbook;
}

// The storage's open of a workbook file as the program starts it: the version check,
// the decryption and read of every row and the calculation of every sheet, into
// AWorkbook (which the caller frees when it likes: the program keeps what it opened).
// False unless the file held ASheets sheets.
inline bool StorageOpen(const QString& APath, std::size_t ASheets, TtmrWorkBookData& AWorkbook) {
  AWorkbook = TtmrWorkBookData{};
  const int version = TtmSQLDBManagement::GetFileVersion(APath);
  return TtmSQLDBManagement::LoadData(&AWorkbook, APath, version) &&
         AWorkbook.SheetList.size() == ASheets &&
         TtmWorkBookCalculation::CalculateData(&AWorkbook, kCalculation);
}

}  // namespace tmbench
