#pragma once

// The sheet list of a workbook: add, insert, delete, move and copy in the workbook
// model's working copy (inside the view model's bracket), the active sheet index
// and the naming of new sheets voyage1, voyage2, ... The active index follows its
// sheet when sheets are moved, so that it never names another sheet.

#include "viewmodel/workbook/tmWorkbookViewModelHandler.h"

#include "ui/viewitems/sheet/tmSheetViewType.h"

class TtmWorkbookSheetManager : public TtmWorkbookViewModelHandler {
 public:
  using TtmWorkbookViewModelHandler::TtmWorkbookViewModelHandler;

  // 0 <= AIndex < count; with AIsSetError a failure records
  // "Sheet Index is out of bound in model.".
  bool IsValidSheetIndex(int AIndex, bool AIsSetError);
  bool AddSheet();
  bool InsertSheet(int AIndex);
  bool DeleteSheet(int AIndex);
  // The copy lands right after the source; the caller passes that index as ATgtIndex.
  bool CopySheet(int ASrcIndex, int ATgtIndex);
  bool MoveSheet(int AIndex1, int AIndex2);
  void SetActiveSheetIndex(int AValue);
  int GetActiveSheetIndex() const { return FActiveSheetIndex; }
  int GetSheetCount() const;
  // The tab data of a sheet; an empty set for an index outside the list.
  TtmrSheetViewSet GetSheetData(int AIndex);
  // The next name number: one above the highest "voyage<n>" among the sheets.
  void CalculateSheetSequence();
  int SheetSequence() const { return FSheetSequence; }

 private:
  bool NameSheet(int AIndex);

  int FActiveSheetIndex = -1;
  int FSheetSequence = 1;
};
