#pragma once

// The open-workbook browser's model: owns the state of one listing and reads its
// results as copies. The lists keep the last result between listings.

#include "model/tmDataModel.h"
#include "model/tmModelDataType.h"



class TtmOpenWorkBookService;

class TtmOpenWorkBookModel : public TtmServiceModel {
 public:
  explicit TtmOpenWorkBookModel(QObject* AOwner = nullptr);
  ~TtmOpenWorkBookModel() override;

  TtmOpenWorkBookService* Service() const { return FService; }
  void SetService(TtmOpenWorkBookService* AService) { FService = AService; }

  // A copy of the listing state without its lists.
  TtmrOpenWorkBookData Data() const;
  // Takes every field of AData but keeps the model's own lists.
  void SetData(const TtmrOpenWorkBookData& AData);

  int WorkBookInfoListCount() const { return int(FData.SearchList.size()); }
  // The result list always exists: 0, and count - 1 (-1 for an empty result).
  int FirstWorkBookInfoIndex() const { return 0; }
  int LastWorkBookInfoIndex() const { return WorkBookInfoListCount() - 1; }
  TtmrWorkBookInfoData FirstWorkBookInfoData() const {
    return GetWorkBookInfoData(FirstWorkBookInfoIndex());
  }
  TtmrWorkBookInfoData LastWorkBookInfoData() const {
    return GetWorkBookInfoData(LastWorkBookInfoIndex());
  }

  // Lists afresh through the service; False without one.
  bool CreateData();
  bool DeleteFile(const QString& AFilePath);
  bool MoveFile(const QString& ASourceFilePath, const QString& ADestFilePath);

  // A copy of a result with the full path as FileName and no sheet lists; an empty
  // record out of range.
  TtmrWorkBookInfoData GetWorkBookInfoData(int AIndex) const;
  // The sheets of a result that passed the filter; 0 out of range.
  int GetSheetInfoCount(int AWorkbookIndex) const;
  TtmrSheetInfoData GetSheetInfoData(int AWorkbookIndex, int ASheetIndex) const;

 private:
  const TtmrWorkBookInfoData* Result(int AIndex) const;

  TtmrOpenWorkBookData FData;
  TtmOpenWorkBookService* FService = nullptr;
};
