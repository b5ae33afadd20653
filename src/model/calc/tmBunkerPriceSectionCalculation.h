#pragma once

// Bunker costing: from the fuel on board at the start, the supplies bought at the
// calls and the fuel burnt over the rotation, the Start, Supply, Consumption and
// Remain price sets, by average or by FIFO costing (the section's PriceType).
// V3000 takes the start quantities from the rotation; V3100 keeps the entered ones,
// flags the fuels that run short and walks the supply parcels in port order for FIFO.

struct TtmrBunkerPriceSectionData;
struct TtmrPortSectionData;

class TtmBunkerPriceSectionCalculation_V3000 {
 public:
  // False without the section or when PriceType is neither average nor FIFO (Start
  // and Supply are then already written). The port section may be none.
  static bool CalculateData(TtmrBunkerPriceSectionData* ABunkerPriceSection,
                            const TtmrPortSectionData* APortSection);

 protected:
  static bool CalculateSupply(TtmrBunkerPriceSectionData& AData,
                              const TtmrPortSectionData* APortSection);
  static bool CalculateStartPrice(TtmrBunkerPriceSectionData& AData);
  static bool CalculateConsumptionQuantity(TtmrBunkerPriceSectionData& AData,
                                           const TtmrPortSectionData* APortSection);
  static bool CalculateConsumption(TtmrBunkerPriceSectionData& AData);
  static bool CalculateRemain(TtmrBunkerPriceSectionData& AData);
  // Money of the consumption beyond the fuel available, at the start unit price.
  static double ShortageMoney(const TtmrBunkerPriceSectionData& AData, int AFuel);
};

class TtmBunkerPriceSectionCalculation_V3100 : public TtmBunkerPriceSectionCalculation_V3000 {
 public:
  static bool CalculateData(TtmrBunkerPriceSectionData* ABunkerPriceSection,
                            const TtmrPortSectionData* APortSection);

 protected:
  static bool CalculateConsumption(TtmrBunkerPriceSectionData& AData,
                                   const TtmrPortSectionData* APortSection);
  static bool CalculateFIFO(TtmrBunkerPriceSectionData& AData, int AFuel,
                            const TtmrPortSectionData* APortSection);
};
