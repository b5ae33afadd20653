#pragma once

// One vessel of the shared vessel list as held in memory. Numbers are doubles (metric
// tonnes, knots, the measures in the unit of their ...Type text), unit and grade fields
// are texts. A new record is all empty: texts empty, numbers 0, flags False.

#include "common/types/tmDateTime.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TmvVesselData {
  std::int32_t ID = 0;  // 0 for a vessel never stored on the service
  QString UserID;
  QString UserName;
  QString UserPhone;
  QString UserEmail;
  TDateTime Created = 0;
  TDateTime Modified = 0;
  bool Shared = false;
  bool Linked = false;
  QString Grant;  // "R" or "RW" on a linked vessel, else empty
  double version = 0;
  QString TreeListName;
  QString MV;
  double DWT = 0;
  double Grain = 0;
  QString GrainType;  // "CBM" or "CBF"
  double Bale = 0;
  QString TPCTPIType;  // "TPC" or "TPI"
  double TPCTPI = 0;
  double DailyHire = 0;
  double CEV = 0;
  double ILOHC = 0;
  bool DailyHireCheck = false;
  double FSBallast = 0;
  double FSLaden = 0;
  double ECBallast = 0;
  double ECLaden = 0;
  QString FSFOType;
  double FSFOBallast = 0;
  double FSFOLaden = 0;
  double FSFOIdle = 0;
  double FSFOWork = 0;
  QString FSDOType;
  double FSDOSea = 0;
  double FSDOIdle = 0;
  double FSDOWork = 0;
  QString ECFOType;
  double ECFOBallast = 0;
  double ECFOLaden = 0;
  double ECFOIdle = 0;
  double ECFOWork = 0;
  QString ECDOType;
  double ECDOSea = 0;
  double ECDOIdle = 0;
  double ECDOWork = 0;
  QString FSLSFOType;
  double FSLSFOBallast = 0;
  double FSLSFOLaden = 0;
  double FSLSFOIdle = 0;
  double FSLSFOWork = 0;
  QString FSLSDOType;
  double FSLSDOSea = 0;
  double FSLSDOIdle = 0;
  double FSLSDOWork = 0;
  QString ECLSFOType;
  double ECLSFOBallast = 0;
  double ECLSFOLaden = 0;
  double ECLSFOIdle = 0;
  double ECLSFOWork = 0;
  QString ECLSDOType;
  double ECLSDOSea = 0;
  double ECLSDOIdle = 0;
  double ECLSDOWork = 0;
  QString IMO;
  QString ShipType;
  QString VesselClass;
  QString PNI;
  double SCNT = 0;
  double PCUMSNT = 0;
  QString VesselCode;
  QString HullNo;
  QString Owner;
  QString CallSign;
  double Built = 0;
  QString Flag;
  QString GeneralType;  // "Owned", "TCT" or "LTC"
  double Depth = 0;
  QString DepthType;  // "M" or "F"
  double Draft = 0;
  QString DraftType;
  double LOA = 0;
  QString LOAType;
  double Beam = 0;
  QString BeamType;
  double DWCC = 0;
  double Constant = 0;
  double GRT = 0;
  double NRT = 0;
  QString GearDesc;
  double HO = 0;
  double HA = 0;
  QString HOType;
  QString HAType;
  double TTSUpper = 0;
  double TTSTween = 0;
  double HatchCoverStrength = 0;
  QString Remark;

  bool operator==(const TmvVesselData&) const = default;
};

using PmvVesselData = TmvVesselData*;

// One vessel as exchanged with the vessel-list service; XML holds the vessel
// document. Deleted marks a vessel the service reports as removed.
struct _VESSEL_RECORD {
  std::int32_t ID = 0;
  QString UserID;
  QString UserName;
  QString UserPhone;
  QString UserEmail;
  QString MV;
  TDateTime Created = 0;
  TDateTime Modified = 0;
  bool Shared = false;
  bool Linked = false;
  bool Deleted = false;
  QString Grant;
  QString XML;

  bool operator==(const _VESSEL_RECORD&) const = default;
};

using _VESSEL_RECORD_ARRAY = std::vector<_VESSEL_RECORD>;
