/*
 * Creates, empties and filters the open-workbook listing. A filter run goes from the version
 * switch to the workbook filter, which calls the sheet filter for each summary in each folder.
 * Both filters store pointers to the elements they pass, so the lists that own those elements must
 * not be resized while a SearchList is in use.
 */
#include "shell/core/tmOpenWorkBookDataUtility.h"

#include "model/tmDataUtility.h"

TtmrOpenWorkBookData TtmOpenWorkBookDataUtility::NewData(int AItemCount) {
  TtmrOpenWorkBookData data;
  data.ThumbList = NewThumbList(AItemCount);
  return data;
}

void TtmOpenWorkBookDataUtility::DisposeData(TtmrOpenWorkBookData& AData) {
  // The references go first: they point into ThumbList.
  DisposeSearchList(AData.SearchList);
  DisposeThumbList(AData.ThumbList);
  // Also resets the search texts and the filter flags, so the record can be filled again from
  // scratch.
  AData = TtmrOpenWorkBookData{};
}

std::vector<TtmrThumbData> TtmOpenWorkBookDataUtility::NewThumbList(int AItemCount) {
  std::vector<TtmrThumbData> list;
  // A zero or negative count gives an empty list.
  for (int i = 0; i < AItemCount; ++i) list.push_back(TtmThumbDataUtility::NewData(0));
  return list;
}

bool tmContainsText(const QString& AText, const QString& ASubText) {
  return AText.toUpper().contains(ASubText.toUpper());
}

bool TtmWorkBookInfoCalculation_V3000::CalculateData(TtmrWorkBookInfoData* AData,
                                                     bool AIsUseSheet, bool AIsSearch,
                                                     const TtmrSheetSearch& ASearch) {
  if (AData == nullptr) return false;
  AData->SearchList.clear();
  for (TtmrSheetInfoData& sheet : AData->InfoList) {
    if (AIsUseSheet && !sheet.IsUse) continue;
    if (AIsSearch) {
      // An empty search text sets no condition, and filled ones must all match: MV "star" passes
      // "Sea Star", but the sheet is still dropped if its cargo does not match.
      if (!ASearch.MV.isEmpty() && !tmContainsText(sheet.MV, ASearch.MV)) continue;
      if (!ASearch.Cargo.isEmpty() && !tmContainsText(sheet.Cargo, ASearch.Cargo)) continue;
    }
    AData->SearchList.push_back(&sheet);
  }
  return true;
}

bool TtmOpenWorkBookCalculation_V3000::CalculateData(TtmrOpenWorkBookData* AData) {
  if (AData == nullptr) return false;
  AData->SearchList.clear();
  const TtmrSheetSearch sheetSearch{AData->Search.MV, AData->Search.Cargo};
  for (TtmrThumbData& folder : AData->ThumbList) {
    for (TtmrWorkBookInfoData& summary : folder.List) {
      // The sheet filter runs before the file name test, so a summary that the name then excludes
      // has a fresh SearchList too, but keeps its old DirectoryPath.
      if (!TtmWorkBookInfoCalculation_V3000::CalculateData(&summary, AData->IsUseSheet,
                                                           AData->IsSearch, sheetSearch)) {
        continue;
      }
      if (AData->IsSearch && !AData->Search.FileName.isEmpty() &&
          !tmContainsText(summary.FileName, AData->Search.FileName)) {
        continue;
      }
      summary.DirectoryPath = folder.DirectoryPath;
      AData->SearchList.push_back(&summary);
    }
  }
  return true;
}

bool TtmOpenWorkBookCalculation::CalculateData(TtmrOpenWorkBookData* AData,
                                               TtmeServiceVersionType AVersion) {
  switch (AVersion) {
    case TtmeServiceVersionType::tmeSvtVersion_V3000:
    case TtmeServiceVersionType::tmeSvtVersion_V3100:
    case TtmeServiceVersionType::tmeSvtVersion_V3151:
      return TtmOpenWorkBookCalculation_V3000::CalculateData(AData);
    // The default version runs no filter: the result is false and SearchList stays as it was, so a
    // caller has to check the result before reading the list.
    case TtmeServiceVersionType::tmeSvtDefaultVersion:
      break;
  }
  return false;
}
