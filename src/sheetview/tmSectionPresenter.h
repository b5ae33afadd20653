#pragma once

// The common steps of the section presenters: a view takes the workbook's
// number formats, and every change a view hands over is preceded by one undo
// point with an empty hint, taken back when the change left the sheet as it
// was without an error (a figure committed a second time, Delete on an empty
// cell).

#include "common/runtime/tmError.h"
#include "sheetview/tmSectionViewIntf.h"
#include "viewmodel/tmViewModel.h"

// One change a view hands over, after its undo point; the point is taken back
// when the sheet is still what it holds, so that every undo step undoes
// something. A change the view model refused with an error keeps its point,
// as the window shows the error for it.
template <typename F>
void TtmChangeAfterUndoPoint(TtmSheetCustomViewModel* AViewModel, const F& AChange) {
  AViewModel->PushUndoPoint(QString());
  AChange();
  if (!GlobalError.IsError()) AViewModel->PopUnchangedUndoPoint();
}

template <typename T>
void TtmApplyWorkbookFormats(ItmSectionView<T>* AView, TtmSheetCustomViewModel* AViewModel) {
  const TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  if (!workbook) return;
  AView->SetFormats(workbook->GetCurrencyFormat(), workbook->GetEditFormat(), workbook->GetDecimalPlace());
}
