#pragma once

// Vessel and cargo steps of the sheet calculation: freight or revenue of every cargo,
// its liner-term cost, and the section totals the expenses and the result read. All
// data versions use these classes.

struct TtmrCargoItemData;
struct TtmrCargoSectionData;
struct TtmrCargoTotal;
struct TtmrVesselSectionData;

class TtmVesselSectionCalculation_V3000 {
 public:
  // True when the section exists; nothing is computed.
  static bool CalculateData(const TtmrVesselSectionData* AVesselSection);
};

class TtmLinerTermCalculation_V3000 {
 public:
  // Loading and discharging term = quantity x rate; the liner term is their sum, or
  // the lump sum when one is set. False without an item.
  static bool CalculateData(TtmrCargoItemData* ACargoItem);
};

class TtmCargoSectionCalculation_V3000 {
 public:
  // Every item (freight or revenue, liner terms), then the section totals and thumb.
  // The vessel section is passed on to the item step only. False without a section;
  // the totals are written only when every item succeeded.
  static bool CalculateData(TtmrCargoSectionData* ACargoSection,
                            const TtmrVesselSectionData* AVesselSection);

 protected:
  static bool CalculateItem(TtmrCargoItemData* ACargoItem,
                            const TtmrVesselSectionData* AVesselSection);
  static bool AddItem(TtmrCargoTotal& ATotal, const TtmrCargoItemData& ACargoItem);
  static bool SetTotal(TtmrCargoSectionData& ACargoSection, const TtmrCargoTotal& ATotal);
};
