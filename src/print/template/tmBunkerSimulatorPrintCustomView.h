#pragma once

// The data of one bunker simulator print: the author, the workbook's decimal
// places, the voyage, the approval titles, the vessel, the speed comparison
// totals and, for the full and the economic speed each, the speeds, the
// consumptions, the supply rows (one per port), the supply table's day totals
// and the price table. The print form fills it before each preview; nothing
// here reads a view model.
// - The per-speed accessors take the full or the economic speed; the default
//   speed type is refused with the internal error "SpeedType is not set!"
//   (an exception, which the print reports as its failure).
// - Clear empties the supply lists and sets every other set back to its Init
//   and the decimal places to 0.

#include "ui/tmView.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "ui/viewitems/tools/tmBunkerViewType.h"
#include "common/types/tmType.h"

#include <array>
#include <vector>

class TtmBunkerSimulatorPrintCustomView : public TtmView {
  Q_OBJECT
 public:
  explicit TtmBunkerSimulatorPrintCustomView(QWidget* AParent = nullptr);

  TtmrPersonalInfoViewSet AuthorSet;
  int DecimalPlace = 0;
  TtmrSheetViewSet SheetSet;
  TtmrApprovalInfoViewSet ApprovalInfoSet;
  TtmrVesselInfoViewSet VesselInfoSet;
  TtmrBunkerSimulatorTotalViewItemSet TotalItemSet;

  void Clear();

  void AddBunkerSupplyItem(TtmeSpeedType ASpeedType, const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem);
  int GetBunkerSupplyItemCount(TtmeSpeedType ASpeedType) const;
  // A valid index only.
  const TtmrBunkerSimulatorBunkerSupplyViewItem& GetBunkerSupplyItem(TtmeSpeedType ASpeedType, int AIndex) const;

  const TtmrVesselSpeedViewSet& GetVesselSpeedSet(TtmeSpeedType ASpeedType) const;
  const TtmrVesselFoConsViewSet& GetVesselFoConsSet(TtmeSpeedType ASpeedType) const;
  const TtmrVesselDoConsViewSet& GetVesselDoConsSet(TtmeSpeedType ASpeedType) const;
  const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& GetBunkerSupplyTotalSet(TtmeSpeedType ASpeedType) const;
  const TtmrBunkerSimulatorBunkerPriceViewItemSet& GetBunkerPriceSet(TtmeSpeedType ASpeedType) const;
  void SetVesselSpeedSet(TtmeSpeedType ASpeedType, const TtmrVesselSpeedViewSet& AValue);
  void SetVesselFoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselFoConsViewSet& AValue);
  void SetVesselDoConsSet(TtmeSpeedType ASpeedType, const TtmrVesselDoConsViewSet& AValue);
  void SetBunkerSupplyTotalSet(TtmeSpeedType ASpeedType, const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& AValue);
  void SetBunkerPriceSet(TtmeSpeedType ASpeedType, const TtmrBunkerSimulatorBunkerPriceViewItemSet& AValue);

 private:
  struct TSpeedData {
    TtmrVesselSpeedViewSet Speed;
    TtmrVesselFoConsViewSet FoCons;
    TtmrVesselDoConsViewSet DoCons;
    std::vector<TtmrBunkerSimulatorBunkerSupplyViewItem> Supply;
    TtmrBunkerSimulatorBunkerSupplyTotalViewSet SupplyTotal;
    TtmrBunkerSimulatorBunkerPriceViewItemSet Price;
  };
  // Throws for the default speed type.
  TSpeedData& Speed(TtmeSpeedType ASpeedType);
  const TSpeedData& Speed(TtmeSpeedType ASpeedType) const;

  // The full speed, then the economic speed.
  std::array<TSpeedData, 2> FSpeeds;
};
