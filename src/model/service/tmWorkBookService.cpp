/*
 * Connects the workbook model to the database service and the calculation, and builds the
 * summaries that list a workbook without opening it. Loading and saving go to FDB and fail while
 * none is set. A save also hands FDB a callback, which FDB gives the paths and which makes the
 * summary from the workbook in memory and writes it through FDB again. Calculation follows the
 * workbook's data version, while the ECA option depends on its file version.
 */
#include "model/service/tmWorkBookService.h"

#include "common/types/tmDateTime.h"
#include "model/calc/tmWorkBookCalculation.h"
#include "model/service/tmApplication.h"
#include "model/service/tmDBService.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <QFileInfo>

namespace {

// The workbook-info format the summaries are written in.
constexpr std::uint8_t kWorkBookInfoSubVersion = tmVersionMap::kSubVersion_V0003;

TtmrSheetInfoData SheetInfoOf(const TtmrSheetData& ASheet) {
  TtmrSheetInfoData info = TtmSheetInfoDataUtility::NewData();
  info.Status = ASheet.Status;
  info.Voyage = ASheet.Voyage;
  info.IsUse = ASheet.IsUse;
  info.ModifyTime = ASheet.ModifyState.ModifyTime;
  info.MV = ASheet.VesselSectionData.MV;
  // Account, cargo and quantity describe the first cargo only; a sheet without cargo keeps the
  // values of a new summary.
  if (!ASheet.CargoSectionData.List.empty()) {
    const TtmrCargoItemData& cargo = ASheet.CargoSectionData.List.front();
    info.Account = cargo.Account;
    info.Cargo = cargo.Name;
    info.Quantity = cargo.Quantity.Value;
  }
  const TtmrResultSectionData& result = ASheet.ResultSectionData;
  info.CBase = result.CBase;
  info.Hire = result.Hire.Daily;
  info.Profit = result.Total.Profit;
  return info;
}

}  // namespace

bool TtmThumbConversion::ConvertWorkBookToThumb_WorkBookInfo(TtmrWorkBookInfoData* AInfo,
                                                             const TtmrWorkBookData* AData,
                                                             const QString& AFilePath) {
  if (AInfo == nullptr) return false;
  if (AData == nullptr) return true;
  // The summaries are appended, so the caller passes a new record; a used one would list its
  // sheets twice.
  for (const TtmrSheetData& sheet : AData->SheetList) AInfo->InfoList.push_back(SheetInfoOf(sheet));
  const QFileInfo file(AFilePath);
  AInfo->FileName = file.fileName();
  // The time is 0 when there is no file at the path.
  AInfo->ModifyTime = file.exists() ? tmDateTime::FromQDateTime(file.lastModified()) : 0;
  return true;
}

bool TtmThumbConversion::ConvertWorkBookToThumb(TtmrThumbData* AThumb,
                                                const TtmrWorkBookData* AData,
                                                const QString& AFilePath) {
  if (AThumb == nullptr) return false;
  TtmrWorkBookInfoData info = TtmWorkBookInfoDataUtility::NewData();
  if (!ConvertWorkBookToThumb_WorkBookInfo(&info, AData, AFilePath)) return false;
  // Entries are matched by file name without the folder, so one list can serve only one folder.
  const int index =
      TtmThumbDataUtility::IndexOfFileName(AThumb->List, QFileInfo(AFilePath).fileName());
  if (index >= 0) {
    AThumb->List[std::size_t(index)] = std::move(info);
  } else {
    AThumb->List.push_back(std::move(info));
  }
  return true;
}

bool TtmWorkBookService::LoadData(TtmrWorkBookData& AData, const QString& AFilePath) {
  return FDB != nullptr && FDB->LoadData(&AData, AFilePath);
}

bool TtmWorkBookService::SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                                  TtmrWorkBookData& AData) {
  if (FDB == nullptr) return false;
  // The summary names the file by the path it goes by and takes the last write time of
  // the file that holds the workbook (the same file once it is in place).
  const TtmSummaryWriter summary = [this, &AData](const QString& ASummaryPath,
                                                  const QString& AWrittenFile,
                                                  const QString& AFilePath) {
    TtmrWorkBookInfoData info = TtmWorkBookInfoDataUtility::NewData();
    if (!TtmThumbConversion::ConvertWorkBookToThumb_WorkBookInfo(&info, &AData, AWrittenFile))
      return false;
    // The conversion took the name from the file just written, which may carry a staging name, so
    // the final name has to be set after it.
    info.FileName = QFileInfo(AFilePath).fileName();
    // The summary has its own fixed format version, independent of the workbook's file version.
    return FDB->SaveThumbData(ASummaryPath, &info,
                              tmVersionMap::GetDBVersionNumber(kWorkBookInfoSubVersion));
  };
  // The callback refers to AData and this service, so it is valid only for the duration of this
  // call.
  return FDB->SaveData(ASaveFilePath, ALoadFilePath, &AData, AData.FileVersion, summary);
}

bool TtmWorkBookService::CalculateData(TtmrWorkBookData& AData) {
  return TtmWorkBookCalculation::CalculateData(
      &AData, tmVersionMap::GetServiceVersionType(AData.DataVersion));
}

bool TtmWorkBookService::ApplyEUDirectiveECAOption(TtmrWorkBookData& AData,
                                                   bool AIsEUDirectiveECA) {
  // The test names the two sub-versions singly, so a later one has to be added here or its files
  // get the option applied again.
  const std::uint8_t subVersion = tmVersionMap::GetDBSubVersionType(AData.FileVersion);
  // Files of 3169 and later were written with the option already applied.
  if (subVersion == tmVersionMap::kSubVersion_V3169 ||
      subVersion == tmVersionMap::kSubVersion_V3210)
    return true;
  return TtmWorkBookApplication::ApplyEUDirectiveECAOption(&AData, AIsEUDirectiveECA);
}
