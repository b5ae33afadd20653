#pragma once

// The program's port table as the workbook windows' port cells see it: the
// sorted port list the drop-down list searches, the coordinate records of the
// coordinates dialog, the display names and the canal test, and the display
// flags the window sets when the options change. It reads the port table
// service and its file and owns neither; without them every answer is the
// empty one.

#include "sheetview/tmShellIntf.h"
#include "ui/viewitems/core/tmPortListTable.h"
#include "ui/viewitems/core/tmPortViewType.h"

class TtmPTD;

class TtmWorkbookPortTable : public ItmPortListTable, public ItmPortViewTable, public ItmPortTableFlags {
 public:
  explicit TtmWorkbookPortTable(TtmPTD* APTD = nullptr) : FPTD(APTD) {}

  TtmPTD* PTD() const { return FPTD; }
  void SetPTD(TtmPTD* APTD) { FPTD = APTD; }

  // ItmPortListTable
  int SortedPortCount() const override;
  QString SortedPortText(int AIndex) const override;
  const _PTD_PORT* SortedPort(int AIndex) const override;
  _PTD_PORT GetPort(double ATimeZone, double ALongitude, double ALatitude) override;
  _PTD_PORT GetPort(const QString& APortName) override;
  // ItmPortViewTable: with the table's own time-zone and country settings.
  QString GetDisplayPortName(const _PTD_PORT& APort) override;
  bool IsCanal(const QString& APortName) override;
  // ItmPortTableFlags
  void SetIsShowTimeZone(bool AValue) override;
  void SetIsShowFullCountryName(bool AValue) override;

 private:
  TtmPTD* FPTD;
};
