#pragma once

// The workbook of one workbook window: its sheets in tab order, its save history and
// its result table. It offers the sheet-list operations behind the sheet tabs, loads
// and saves through the workbook service, calculates all sheets and the result, and
// keeps one sheet active: the active sheet is pushed into the sheet model, and comes
// back through the handler this model gives the sheet model when that applies.
// Every operation works on the working copy and commits (see TtmDataModel).

#include "model/tmDataModel.h"
#include "model/tmDataUtility.h"
#include "model/tmModelInterfaces.h"

#include <functional>

class TtmSheetModel;

using TtmWorkBookModelEvent =
    TtmRecordDataModel<TtmrWorkBookData, TtmWorkBookDataUtility>::TEvent;

class TtmWorkBookModel : public TtmRecordDataModel<TtmrWorkBookData, TtmWorkBookDataUtility> {
 public:
  explicit TtmWorkBookModel(QObject* AOwner = nullptr);
  ~TtmWorkBookModel() override;

  // --- Model protocol

  // A new empty workbook: origin, modify and working copies; nothing is committed or
  // pushed. True when the working copy exists.
  bool CreateData();
  // Apply, SetModelEvent and ClearData are the base's.
  // The workbook becomes the new origin (copied first; AData may be the modify copy).
  bool SetApplyData(const TtmrWorkBookData* AData) {
    return TtmRecordDataModel::SetApplyData(AData, 0);
  }
  // Pushes the sheet at the active index into the sheet model, unless a sheet is
  // active there already or no index is set.
  bool SetUpdateData(const TtmrWorkBookData* AData);
  // Every sheet and the workbook result, through the workbook service.
  bool CalculateData() override;

  // --- Workbook record

  // Without the sheet and log lists (they are never copied).
  TtmrWorkBookData Data() const;
  // Keeps the stored result, sheets, log and status block.
  bool SetData(const TtmrWorkBookData& AData);
  // Single fields of the record, read without copying it. A write is an operation like
  // SetData: it changes the working copy and commits (inside a bracket, the working
  // copy only); 0 or empty and False without a workbook.
  int DataVersion() const;
  bool SetDataVersion(int AValue);
  int FileVersion() const;
  bool SetFileVersion(int AValue);
  QString ViewProperty() const;
  bool SetViewProperty(const QString& AValue);
  TtmrWorkBookResultData WorkBookResultData() const;
  bool SetWorkBookResultData(const TtmrWorkBookResultData& AData);

  // --- Sheets

  int SheetListCount() const;
  int FirstSheetIndex() const;
  int LastSheetIndex() const;
  // Without the eleven sections; empty out of range.
  TtmrSheetData GetSheetData(int AIndex) const;
  TtmrSheetData FirstSheetData() const;
  TtmrSheetData LastSheetData() const;
  // Keeps the stored sections and status block.
  bool SetSheetData(int AIndex, const TtmrSheetData& AData);
  bool SetFirstSheetData(const TtmrSheetData& AData);
  bool SetLastSheetData(const TtmrSheetData& AData);

  bool AddSheetData();
  // 0 to count - 1; appending is AddSheetData.
  bool InsertSheetData(int AIndex);
  // A copy with a new sheet UID right after the source.
  bool CopySheetData(int AIndex);
  bool MoveSheetData(int ACurrentIndex, int ANewIndex);
  bool DeleteSheetData(int AIndex);
  // -1 for an empty UID; else the last sheet with that UID.
  int GetSheetIndexOfUID(const QString& AUID) const;

  // --- Active sheet

  // Activating an index of the sheet list makes that sheet the one in the sheet model
  // (it is pushed there) and the one that the sheet model's apply writes back;
  // deactivating takes -1 or the active index. The active index stays on its sheet
  // when sheets are inserted, moved or deleted; deleting the active sheet deactivates.
  bool SetIsActiveSheet(int AIndex, bool AIsActive);
  bool GetIsActiveSheet(int AIndex) const;
  int ActiveSheetIndex() const { return FActiveSheetIndex; }
  // The sheet model's handler: writes the applied sheet over the active sheet.
  bool ApplySheetData(const TtmrSheetData* AData, bool AIsApply);

  // --- Files

  // Reads the workbook into the working copy and commits; the origin stays until the
  // caller applies. A failed load leaves the workbook as it was.
  bool LoadData(const QString& AFilePath);
  // Writes the workbook, then the cargo history; commits what the save changed.
  bool SaveData(const QString& ASaveFilePath, const QString& ALoadFilePath,
                const QString& AHistoryFilePath);
  bool ApplyEUDirectiveECAOption();

  // --- References

  ItmWorkBookService* Service() const { return FService; }
  void SetService(ItmWorkBookService* AService) { FService = AService; }
  TtmSheetModel* Sheet() const { return FSheet; }
  // Registers this model's handler with the sheet model and pushes.
  void SetSheet(TtmSheetModel* ASheet);
  ItmOptionModel* Option() const { return FOption; }
  void SetOption(ItmOptionModel* AOption) { FOption = AOption; }
  ItmHistoryModel* History() const { return FHistory; }
  void SetHistory(ItmHistoryModel* AHistory) { FHistory = AHistory; }

 protected:
  bool PushModifyData() override;

 private:
  // Moves the active index to where the active sheet is in the modify copy;
  // deactivates when it is gone.
  void FollowActiveSheet();

  ItmWorkBookService* FService = nullptr;
  TtmSheetModel* FSheet = nullptr;
  ItmOptionModel* FOption = nullptr;
  ItmHistoryModel* FHistory = nullptr;
  int FActiveSheetIndex = -1;
  QString FActiveSheetUID;
  bool FIsActiveSheet = false;
};
