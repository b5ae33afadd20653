/*
 * Adjusts sheet model records in answer to row events. Each handler reads a whole record, changes
 * a few fields and stores it again. The two initializers touch just the row they are given, while
 * the margin handler scans the rows before the last one and may then correct that last row and its
 * view flags.
 */
#include "viewmodel/sheet/rowinit/tmSheetRowInitializers.h"

#include "model/tmSheetModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/tmViewModel.h"

TtmSheetCargoItemInitializer::TtmSheetCargoItemInitializer(TtmSheetCustomViewModel* AViewModel)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel) {}

void TtmSheetCargoItemInitializer::ProcessCargoItemGenerate(int ACargoIndex) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrCargoItemData item = model->GetCargoItemData(ACargoIndex);
  // The pair sets IsLumpSum to true and Value to 0.
  item.LinerTermData.LumpSum = {true, 0};
  model->SetCargoItemData(ACargoIndex, item);
}

TtmSheetPortItemInitializer::TtmSheetPortItemInitializer(TtmSheetCustomViewModel* AViewModel)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel) {}

void TtmSheetPortItemInitializer::ProcessPortItemGenerate(int APortIndex) {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  TtmrPortItemData item = model->GetPortItemData(APortIndex);
  item.PortChargeData.LumpSum = {true, 0};
  TtmrLayTimeData::TLayTimeCalculator& laytime = item.LayTimeData.LayTimeCalculator;
  laytime.WorkDay.IsApply = false;
  laytime.IdleDay.IsApply = false;
  laytime.LayTimeMoney.IsApply = false;
  model->SetPortItemData(APortIndex, item);
}

TtmSheetPortMarginHandler::TtmSheetPortMarginHandler(TtmSheetCustomViewModel* AViewModel,
                                                     TtmPortItemViewDB* APortViewDB)
    : TtmViewModelHandler(AViewModel), FViewModel(AViewModel), FPortViewDB(APortViewDB) {}

void TtmSheetPortMarginHandler::ProcessPortItemDataChanged() {
  TtmSheetModel* model = FViewModel->GetSheetModel();
  const int last = model->PortItemListCount() - 1;
  if (last < 0) return;
  bool hasIdle = false;
  bool hasWork = false;
  // The margin row itself is not scanned, and the loop stops once both kinds are found. With a
  // single row nothing is scanned, so both of its values are cleared.
  for (int i = 0; i < last && !(hasIdle && hasWork); ++i) {
    const TtmrLocation total = model->GetPortItemData(i).Duration.Total;
    hasIdle = hasIdle || total.Idle > 0;
    hasWork = hasWork || total.Work > 0;
  }
  if (hasIdle && hasWork) return;

  TtmrPortItemData margin = model->GetPortItemData(last);
  TtmrPortViewDBItem flags;
  FPortViewDB->GetItem(margin.ViewProperty, true, flags);
  // Idle and work are judged apart: if earlier rows have 2 idle days but no work, the margin keeps
  // its idle time and loses its work time. The flag goes off with the value so that the two agree.
  if (!hasIdle) {
    margin.Duration.Total.Idle = 0;
    flags.ExistPortIdle = false;
  }
  if (!hasWork) {
    margin.Duration.Total.Work = 0;
    flags.ExistPortWork = false;
  }
  FPortViewDB->SetItem(margin.ViewProperty, flags);
  model->SetPortItemData(last, margin);
}
