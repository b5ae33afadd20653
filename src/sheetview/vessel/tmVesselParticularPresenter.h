#pragma once

// Moves the vessel section between the sheet view model and its view: the info
// set, and the speed and consumption sets of the speed mode chosen for the sheet.
// Every change of the view is one undo point (empty hint) followed by the view
// model's setter; the speed type is read before the point is pushed, so an edit
// lands in the set that was shown. A changed vessel (ID or name) is recorded in
// the workbook's change history (kind 0). Only ClearVessel takes its point back
// when the view model refuses or throws: a setter that records an error keeps
// its point, since other cells of the same set may already have been applied.
//
// The low-sulphur gap check: which LSFO/LSDO consumptions are empty while the
// normal grade's figure is given, and filling them from the normal grade (no
// undo point; the window runs it after a distance was fetched).

#include "ui/viewitems/core/tmVesselViewType.h"

class ItmVesselParticularView;
class TtmDMWorkbook;
class TtmSheetViewModel;

struct TtmrLsConsumptionGap {
  bool FoBallast = false;
  bool FoLaden = false;
  bool FoIdle = false;
  bool FoWork = false;
  bool DoSea = false;
  bool DoIdle = false;
  bool DoWork = false;
};

class TtmVesselParticularPresenter {
 public:
  TtmVesselParticularPresenter(ItmVesselParticularView* AView, TtmDMWorkbook* AWorkbook)
      : FView(AView), FWorkbook(AWorkbook) {}

  void Refresh();
  void ChangeSpeedMode(const TtmViewData& AItem);
  void ChangeInfoViewSet(const TtmrVesselInfoViewSet& AItem);
  void ChangeSpeedViewSet(const TtmrVesselSpeedViewSet& AItem);
  void ChangeFoViewSet(const TtmrVesselFoConsViewSet& AItem);
  void ChangeDoViewSet(const TtmrVesselDoConsViewSet& AItem);
  // False when the view model refused; its undo point is taken back then.
  bool ClearVessel();

  void GetLsConsumptionGap(TtmrLsConsumptionGap& AGap);
  static bool IsAnyLsConsumptionGap(const TtmrLsConsumptionGap& AGap);
  void FillLsConsumptionGap(const TtmrLsConsumptionGap& AGap);

 private:
  TtmSheetViewModel* ViewModel() const;
  TtmeSpeedType SpeedType() const;

  ItmVesselParticularView* FView;
  TtmDMWorkbook* FWorkbook;
};
