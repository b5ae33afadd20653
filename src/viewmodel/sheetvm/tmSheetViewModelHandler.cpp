/*
 * Passes the owning sheet view model to the base class and keeps it, with the sheet view DB, as
 * plain pointers for derived handlers.
 */
#include "viewmodel/sheetvm/tmSheetViewModelHandler.h"

#include "viewmodel/tmViewModel.h"

TtmSheetViewModelHandler::TtmSheetViewModelHandler(TtmSheetCustomViewModel* AViewModel,
                                                   TtmSheetViewDB* AViewDB)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FViewDB(AViewDB) {}
