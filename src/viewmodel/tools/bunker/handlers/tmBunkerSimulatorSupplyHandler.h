#pragma once

// The bunker supply grid of one speed: one row per named port item of the speed's
// copy (route points without a name are skipped), with the leg that reaches it
// (weather, speed and sea days; none for the first port), and per fuel the ROBs,
// the supply the user enters and the consumption. A supply quantity is highlighted
// where a shortage follows; fuels the window does not show cannot be supplied. The
// supply written goes into the base copy. The day totals come from the copy's port
// section and its last item, which must be the margin port.

#include "viewmodel/tools/bunker/handlers/tmBunkerSimulatorVesselHandlers.h"

#include <optional>

struct TtmrBunkerSimulatorBunkerSupplyViewItem;
struct TtmrBunkerSimulatorBunkerSupplyTotalViewSet;

class TtmBunkerSimulatorBunkerSupplyCustomHandler : public TtmBunkerSimulatorViewModelHandler,
                                                    public virtual TtmBunkerSimulatorSpeedBinding {
 public:
  using TtmBunkerSimulatorViewModelHandler::TtmBunkerSimulatorViewModelHandler;

  int GetViewItemCount();
  void GetViewItem(int ARow, TtmrBunkerSimulatorBunkerSupplyViewItem& AItem);
  void SetViewItem(int ARow, const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem);
  // The day totals; raises the "Last port is not margin port" assertion when the
  // copy's last item is no margin port.
  void GetViewSet(TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AViewSet);
  void SetViewSet(const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AViewSet);
  // The fuels shown were set: the next row reads them again.
  void FilterTypesChanged() { FFilterTypes.reset(); }

 protected:
  // The copy's port items; nothing is read outside 0 to count - 1.
  int PortItemCount() const;
  TtmrPortItemData PortItem(int AIndex) const;

  // The index of the row-th named item; -1 when there is none.
  int RowToIndex(int ARow) const;

  enum class TLeg { None, Ballast, Laden };
  // The leg reaching the item at AIndex: from the nearest named item before it.
  TLeg LegOf(int AIndex) const;

 private:
  // The fuels shown, read once for the rows of one refresh: counting the rows
  // starts a refresh and lets the setting be read again.
  std::optional<TtmeBunkerSimulatorBunkerViewTypes> FFilterTypes;
};

class TtmBunkerSimulatorBunkerSupplyFullSpeedHandler
    : public TtmBunkerSimulatorBunkerSupplyCustomHandler,
      public TtmBunkerSimulatorFullSpeedBinding {
 public:
  using TtmBunkerSimulatorBunkerSupplyCustomHandler::TtmBunkerSimulatorBunkerSupplyCustomHandler;
};

class TtmBunkerSimulatorBunkerSupplyEcoSpeedHandler
    : public TtmBunkerSimulatorBunkerSupplyCustomHandler,
      public TtmBunkerSimulatorEcoSpeedBinding {
 public:
  using TtmBunkerSimulatorBunkerSupplyCustomHandler::TtmBunkerSimulatorBunkerSupplyCustomHandler;
};
