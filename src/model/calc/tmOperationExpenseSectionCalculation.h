#pragma once

// Bunker expense (money of the fuel burnt, by fuel and by where it is burnt) and the
// voyage's expense lines (commissions, tax, liner terms, laytime money, port charges,
// bunkers, CEV, other expenses) that the result sums.

struct TtmrBunkerExpenseSectionData;
struct TtmrBunkerPriceSectionData;
struct TtmrCargoSectionData;
struct TtmrOperationExpenseSectionData;
struct TtmrOtherExpenseData;
struct TtmrPortSectionData;

class TtmBunkerExpenseSectionCalculation_V3000 {
 public:
  // Per fuel: the average and FIFO unit prices of the two costing copies, the
  // rotation's consumption and its money at the entered unit price; then the
  // section total. False without the bunker-expense section; the others may be none.
  static bool CalculateData(TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
                            const TtmrPortSectionData* APortSection,
                            const TtmrBunkerPriceSectionData* AFIFOBunkerPriceSection,
                            const TtmrBunkerPriceSectionData* AAverageBunkerPriceSection);
};

class TtmOtherExpenseCalculation_V3000 {
 public:
  // Total = the cost of every item, named or not. False without the record.
  static bool CalculateData(TtmrOtherExpenseData* AOtherExpenseData);
};

class TtmOperationExpenseSectionCalculation_V3000 {
 public:
  // Cargo lines, port lines (laytime money, charges, CEV over a month of 365 / 12
  // days), bunkers and other expenses. False without the operation-expense section;
  // the others may be none.
  static bool CalculateData(TtmrOperationExpenseSectionData* AOperationExpenseSection,
                            const TtmrCargoSectionData* ACargoSection,
                            const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
                            const TtmrPortSectionData* APortSection);

 protected:
  static bool CalculateData(TtmrOperationExpenseSectionData* AOperationExpenseSection,
                            const TtmrCargoSectionData* ACargoSection,
                            const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
                            const TtmrPortSectionData* APortSection, double AMonthDays);
  static bool CalculateCargo(TtmrOperationExpenseSectionData& AData,
                             const TtmrCargoSectionData* ACargoSection);
  static bool CalculatePort(TtmrOperationExpenseSectionData& AData,
                            const TtmrPortSectionData* APortSection, double AMonthDays);
  static bool CalculateBunker(TtmrOperationExpenseSectionData& AData,
                              const TtmrBunkerExpenseSectionData* ABunkerExpenseSection);
  static bool CalculateOther(TtmrOperationExpenseSectionData& AData);
};

class TtmOperationExpenseSectionCalculation_V3100
    : public TtmOperationExpenseSectionCalculation_V3000 {
 public:
  // As V3000 with a CEV month of 30 days.
  static bool CalculateData(TtmrOperationExpenseSectionData* AOperationExpenseSection,
                            const TtmrCargoSectionData* ACargoSection,
                            const TtmrBunkerExpenseSectionData* ABunkerExpenseSection,
                            const TtmrPortSectionData* APortSection);
};
