#pragma once

// The brokerage and C/E/V records of the operation expense section as their view
// sets; a write takes only the cells marked changed.

#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModelHandler.h"

class TtmSheetBrokerageHandler : public TtmSheetViewModelHandler {
 public:
  using TtmSheetViewModelHandler::TtmSheetViewModelHandler;
  TtmrBrokerageViewSet DataSet() const;
  void SetDataSet(const TtmrBrokerageViewSet& AValue);
};

class TtmSheetCevHandler : public TtmSheetViewModelHandler {
 public:
  using TtmSheetViewModelHandler::TtmSheetViewModelHandler;
  TtmrCEVViewSet DataSet() const;
  void SetDataSet(const TtmrCEVViewSet& AValue);
};
