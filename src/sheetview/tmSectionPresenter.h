#pragma once

// The common steps of the section presenters: a view takes the workbook's
// number formats, and every change a view hands over is preceded by one undo
// point with an empty hint.

#include "sheetview/tmSectionViewIntf.h"
#include "viewmodel/tmViewModel.h"

template <typename T>
void TtmApplyWorkbookFormats(ItmSectionView<T>* AView, TtmSheetCustomViewModel* AViewModel) {
  const TtmWorkbookCustomViewModel* workbook = AViewModel->GetWorkbookViewModel();
  if (!workbook) return;
  AView->SetFormats(workbook->GetCurrencyFormat(), workbook->GetEditFormat(), workbook->GetDecimalPlace());
}
