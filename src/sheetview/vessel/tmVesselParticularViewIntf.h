#pragma once

// What the vessel particular presenter needs of the vessel section view: the
// workbook's formats (the vessel grids keep their own fixed formats), the four
// view sets and the speed mode to show, and a refresh of all four grids. The
// composite view implements it; presenter tests use a recording stand-in.

#include "ui/viewitems/core/tmVesselViewType.h"

class ItmVesselParticularView {
 public:
  virtual ~ItmVesselParticularView() = default;
  virtual void SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat, int ADecimalPlace) = 0;
  virtual void SetInfoDataSet(const TtmrVesselInfoViewSet& ASet) = 0;
  virtual void SetSpeedViewSet(const TtmrVesselSpeedViewSet& ASet) = 0;
  virtual void SetSpeedMode(const TtmViewData& ASpeedMode) = 0;
  virtual void SetFoDataSet(const TtmrVesselFoConsViewSet& ASet) = 0;
  virtual void SetDoDataSet(const TtmrVesselDoConsViewSet& ASet) = 0;
  virtual void Refresh() = 0;
};
