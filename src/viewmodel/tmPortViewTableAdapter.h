#pragma once

// The port cells' view of the port table, over the port-table wrapper of the model
// layer, with the display settings of the options (time zone and full country
// name), which the window sets when they change.

#include "ui/viewitems/core/tmPortViewType.h"

class ItmPTD;

class TtmPortViewTableAdapter : public ItmPortViewTable {
 public:
  explicit TtmPortViewTableAdapter(ItmPTD* APTD = nullptr) : FPTD(APTD) {}

  void SetPTD(ItmPTD* APTD) { FPTD = APTD; }
  void SetIsShowTimeZone(bool AValue) { FIsShowTimeZone = AValue; }
  void SetIsShowFullCountryName(bool AValue) { FIsShowFullCountryName = AValue; }

  // Empty without a port table.
  QString GetDisplayPortName(const _PTD_PORT& APort) override;
  // False without a port table.
  bool IsCanal(const QString& APortName) override;

 private:
  ItmPTD* FPTD;
  bool FIsShowTimeZone = false;
  bool FIsShowFullCountryName = false;
};
