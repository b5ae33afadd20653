#pragma once

// The voyage result: hire, operation result, total result after hire, daily figures
// and the time-charter equivalent (CBase); and the result-plus figures (profit rate,
// unit profit, daily figures, share of each expense group). All data versions.

struct TtmrCargoSectionData;
struct TtmrOperationExpenseSectionData;
struct TtmrPortSectionData;
struct TtmrResultSectionData;
struct TtmrWorkBookResultData;

class TtmResultSectionCalculation_V3000 {
 public:
  // The voyage days are the port section's Total.Duration.Total.Total (0 without it).
  // False without the result section; the others may be none.
  static bool CalculateData(TtmrResultSectionData* AResultSection,
                            const TtmrCargoSectionData* ACargoSection,
                            const TtmrOperationExpenseSectionData* AOperationExpenseSection,
                            const TtmrPortSectionData* APortSection);

 protected:
  static bool CalculateHire(TtmrResultSectionData& AData, double ADays);
  static bool CalculateOperation(TtmrResultSectionData& AData,
                                 const TtmrCargoSectionData* ACargoSection,
                                 const TtmrOperationExpenseSectionData* AOperationExpenseSection);
  static bool CalculateTotal(TtmrResultSectionData& AData);
  static bool CalculateDaily(TtmrResultSectionData& AData, double ADays);
};

class TtmResultPlusCalculation_V3000 {
 public:
  // Fills Plus from the record's sums. False without the record.
  static bool CalculateData(TtmrWorkBookResultData* AData);

  // A result record filled from one sheet's sections (each only when it exists), as
  // the sheet's own result-plus step and the workbook result read it.
  static TtmrWorkBookResultData NewSheetResultData(
      const TtmrCargoSectionData* ACargoSection, const TtmrPortSectionData* APortSection,
      const TtmrOperationExpenseSectionData* AOperationExpenseSection,
      const TtmrResultSectionData* AResultSection);
};

namespace tmResultSectionCalculation {

// Every expense line of the section except laytime money, port charges and bunkers:
// the "other" group of the result table.
double OtherExpense(const TtmrOperationExpenseSectionData& AData);

}  // namespace tmResultSectionCalculation
