#pragma once

// The port service: ports of the port table and the ECA polygons, as the models ask
// for them. Without the port table or the polygons every answer is the neutral one
// (a cleared record, an empty text, no list, False).

#include "common/types/mvTypes.h"
#include "model/tmModelDataType.h"
#include "model/tmModelInterfaces.h"

class ItmPGN;
class ItmPTD;
class TtmECAPolygonList;

class TtmPortService : public ItmPortService {
 public:
  ItmPTD* PTD() const { return FPTD; }
  void SetPTD(ItmPTD* APTD) { FPTD = APTD; }
  ItmPGN* PGN() const { return FPGN; }
  void SetPGN(ItmPGN* APGN) { FPGN = APGN; }

  // The table's port, a coordinate port for a "DEC:" text, or a record holding only
  // the name.
  _PTD_PORT GetPort(const QString& APortName) override;
  // The table's record for the reference's name, else the reference as a record.
  _PTD_PORT GetPort(const TtmrPortItem& APortItem) override;
  QString GetDisplayPortName(const TtmrPortItem& APortItem, bool AIsShowTimeZone,
                             bool AIsShowFullCountryName) override;
  // The polygons of the ECA choice; they belong to the polygon wrapper.
  const TtmECAPolygonList* GetECAList(const TtmrECA& AECA);
  bool IsCanal(const QString& APortName) override;
  bool IsCoordinate(const QString& APortName) override;
  bool IsPortInECA(const TtmrPortItem& APortItem, const TtmrECA& AECA) override;
  // The port reference of a table record.
  TtmrPortItem PortItemFromPort(const _PTD_PORT& APort) override;

 private:
  ItmPTD* FPTD = nullptr;
  ItmPGN* FPGN = nullptr;
};
