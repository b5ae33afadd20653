#pragma once

// The ECA polygons of the program: loads "seca2.pgn" (global) and "localeca.pgn"
// (local) from the program's folder, hands out the polygons of a sheet's ECA choice
// (the global ones always, the local ones after them when IsLocal is set) and tells
// whether a port counts as lying in an ECA.

#include "model/service/tmOnlineInterfaces.h"
#include "online/geo/mvGlobeSECAPolygonUtil.h"

#include <QString>

class TmvPGNFile;

class TtmPGN : public ItmPGN {
 public:
  static constexpr char kGlobalFileName[] = "seca2.pgn";
  static constexpr char kLocalFileName[] = "localeca.pgn";

  // The polygon file component; not owned.
  TmvPGNFile* ECAPGN() const { return FECAPGN; }
  void SetECAPGN(TmvPGNFile* AValue) { FECAPGN = AValue; }

  // Loads both files from the folder (the program's folder when empty). False
  // without the component, when a file is missing or when one fails to load.
  bool CreatePGNData(const QString& AFolder = QString());

  // None without the component.
  const TtmECAPolygonList* GetECAList(const TtmrECA& AECA) override;
  // The ECA test of the port's position, with the at-berth rule when IsLocal is set.
  bool IsPortInECA(const _PTD_PORT& APort, const TtmrECA& AECA) override;

 private:
  TmvPGNFile* FECAPGN = nullptr;
  TtmECAPolygons FECAList;
};
