#pragma once

// Brings the data of workbooks read from older formats in line with the current
// reference data: port references re-resolved against the port table, vessel drafts
// completed from the shared vessel list, and the local-ECA choice switched on where
// the EU sulphur directive applies. Only missing inputs fail.

struct TtmrSheetData;
struct TtmrWorkBookData;
class ItmPTD;
class ItmVLS;

class TtmSheetApplication {
 public:
  // Every cargo's loading and discharging port, then every port call's port, is looked
  // up again by name and replaced by the table's reference under a new UID. False
  // without a sheet or a port table.
  static bool ApplyPortItemData(TtmrSheetData* AData, ItmPTD* APTD);
  // For a vessel section that names a vessel of the list, the draft unit becomes the
  // unit of the vessel's draft and the stored value is converted to metric by it.
  // False without a sheet or a vessel list.
  static bool ApplyVesselSectionData(TtmrSheetData* AData, ItmVLS* AVLS);
};

class TtmWorkBookApplication {
 public:
  // The sheet operations for every sheet in order, stopping at the first failure.
  static bool ApplyPortItemData(TtmrWorkBookData* AData, ItmPTD* APTD);
  static bool ApplyVesselSectionData(TtmrWorkBookData* AData, ItmVLS* AVLS);
  // Sets every sheet's local-ECA choice when the flag is set; never clears it.
  static bool ApplyEUDirectiveECAOption(TtmrWorkBookData* AData, bool AIsEUDirectiveECA);
};
