/*
 * Holds the state of one workbook listing and hands it out as copies, while the service fills it
 * in place. A caller sets version, folder and filter through SetData and then calls CreateData;
 * the service puts the folder entries into ThumbList and the filtered results, which point into
 * those entries, into SearchList. Reads by index go through Result, so a single bounds check
 * guards them.
 */
#include "shell/core/tmOpenWorkBookModel.h"

#include "shell/core/tmOpenWorkBookDataUtility.h"
#include "shell/core/tmOpenWorkBookService.h"

TtmOpenWorkBookModel::TtmOpenWorkBookModel(QObject* AOwner)
    : TtmServiceModel(AOwner), FData(TtmOpenWorkBookDataUtility::NewData(0)) {}

TtmOpenWorkBookModel::~TtmOpenWorkBookModel() { TtmOpenWorkBookDataUtility::DisposeData(FData); }

// The two lists stay out of the copy: pointers in a copied SearchList would still refer to this
// model's ThumbList.
TtmrOpenWorkBookData TtmOpenWorkBookModel::Data() const {
  TtmrOpenWorkBookData data;
  data.Version = FData.Version;
  data.IsUseSheet = FData.IsUseSheet;
  data.DirectoryPath = FData.DirectoryPath;
  data.IsSubDirectory = FData.IsSubDirectory;
  data.IsSearch = FData.IsSearch;
  data.Search = FData.Search;
  return data;
}

void TtmOpenWorkBookModel::SetData(const TtmrOpenWorkBookData& AData) {
  FData.Version = AData.Version;
  FData.IsUseSheet = AData.IsUseSheet;
  FData.DirectoryPath = AData.DirectoryPath;
  FData.IsSubDirectory = AData.IsSubDirectory;
  FData.IsSearch = AData.IsSearch;
  FData.Search = AData.Search;
}

bool TtmOpenWorkBookModel::CreateData() {
  // Tested before the clearing, so a call without a service keeps the previous result.
  if (FService == nullptr) return false;
  // The references go first: they point into ThumbList.
  TtmOpenWorkBookDataUtility::ClearSearchList(FData.SearchList);
  TtmOpenWorkBookDataUtility::ClearThumbList(FData.ThumbList);
  return FService->CreateData(&FData);
}

bool TtmOpenWorkBookModel::DeleteFile(const QString& AFilePath) {
  return FService != nullptr && FService->DeleteFile(AFilePath, &FData);
}

bool TtmOpenWorkBookModel::MoveFile(const QString& ASourceFilePath,
                                    const QString& ADestFilePath) {
  return FService != nullptr && FService->MoveFile(ASourceFilePath, ADestFilePath, &FData);
}

// The pointer refers into ThumbList, so it must not be kept across CreateData, DeleteFile or
// MoveFile, which rebuild the entries.
const TtmrWorkBookInfoData* TtmOpenWorkBookModel::Result(int AIndex) const {
  if (AIndex < 0 || AIndex >= WorkBookInfoListCount()) return nullptr;
  return FData.SearchList[std::size_t(AIndex)];
}

TtmrWorkBookInfoData TtmOpenWorkBookModel::GetWorkBookInfoData(int AIndex) const {
  const TtmrWorkBookInfoData* result = Result(AIndex);
  if (result == nullptr) return {};
  TtmrWorkBookInfoData copy;
  copy.FileName = result->DirectoryPath + u'/' + result->FileName;
  copy.DirectoryPath = result->DirectoryPath;
  copy.ModifyTime = result->ModifyTime;
  return copy;
}

int TtmOpenWorkBookModel::GetSheetInfoCount(int AWorkbookIndex) const {
  const TtmrWorkBookInfoData* result = Result(AWorkbookIndex);
  return result == nullptr ? 0 : int(result->SearchList.size());
}

TtmrSheetInfoData TtmOpenWorkBookModel::GetSheetInfoData(int AWorkbookIndex,
                                                          int ASheetIndex) const {
  const TtmrWorkBookInfoData* result = Result(AWorkbookIndex);
  // The null test must come first, as the size is read through the pointer. With 3 sheets, indexes
  // 0 to 2 pass and 3 gives an empty record.
  if (result == nullptr || ASheetIndex < 0 || ASheetIndex >= int(result->SearchList.size()))
    return {};
  return *result->SearchList[std::size_t(ASheetIndex)];
}
