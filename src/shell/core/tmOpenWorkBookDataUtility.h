#pragma once

// The open-workbook browser's records and its filters. The result list of a listing
// (SearchList) refers to workbook summaries inside ThumbList, and each summary's own
// SearchList refers to sheet summaries inside its InfoList: a filter run rebuilds both
// after every change of ThumbList, before anything reads them.

#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <vector>

class TtmOpenWorkBookDataUtility {
 public:
  // A zeroed record whose ThumbList holds AItemCount empty folder entries.
  static TtmrOpenWorkBookData NewData(int AItemCount);
  // Empties both lists and the record.
  static void DisposeData(TtmrOpenWorkBookData& AData);
  static std::vector<TtmrThumbData> NewThumbList(int AItemCount);
  // The same references in the same order.
  static std::vector<TtmrWorkBookInfoData*> NewSearchList(
      const std::vector<TtmrWorkBookInfoData*>& ASource) {
    return ASource;
  }
  static void DisposeThumbList(std::vector<TtmrThumbData>& AList) { AList = {}; }
  // Drops the references; the summaries stay where they are owned.
  static void DisposeSearchList(std::vector<TtmrWorkBookInfoData*>& AList) { AList = {}; }
  static void ClearThumbList(std::vector<TtmrThumbData>& AList) { AList = {}; }
  static void ClearSearchList(std::vector<TtmrWorkBookInfoData*>& AList) { AList = {}; }
};

// Case-insensitive substring test: both texts upper-cased, then searched.
bool tmContainsText(const QString& AText, const QString& ASubText);

// The sheet filter of one workbook summary: rebuilds its SearchList.
class TtmWorkBookInfoCalculation_V3000 {
 public:
  // A sheet passes unless AIsUseSheet is set and its IsUse is clear, and, under a
  // search, when each non-empty text of ASearch is contained in its M/V and cargo.
  static bool CalculateData(TtmrWorkBookInfoData* AData, bool AIsUseSheet, bool AIsSearch,
                            const TtmrSheetSearch& ASearch);
};

// The workbook filter: rebuilds the result list over every folder entry.
class TtmOpenWorkBookCalculation_V3000 {
 public:
  // Every summary is listed (with the sheets that passed, possibly none) unless a
  // file-name search text is not contained in its file name. Each listed summary gets
  // the folder it was found in as its DirectoryPath.
  static bool CalculateData(TtmrOpenWorkBookData* AData);
};

class TtmOpenWorkBookCalculation {
 public:
  // The filter of the service version; False for the default (unknown) one.
  static bool CalculateData(TtmrOpenWorkBookData* AData, TtmeServiceVersionType AVersion);
};
