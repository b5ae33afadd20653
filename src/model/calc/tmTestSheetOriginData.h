#pragma once

// The built-in sample voyage estimate, built in code: one class per record kind, each
// with numbered cases. Case0 leaves the record as it is; TtmTestSheetOriginData::Case1
// fills a cleared sheet with the whole sample by calling the Case1 of every section;
// the other numbered cases are the per-item variants the sections use. Every case does
// nothing when given no record.

struct TtmrBrokerageData;
struct TtmrBunkerExpenseSectionData;
struct TtmrBunkerPriceSectionData;
struct TtmrCargoSectionData;
struct TtmrCEVData;
struct TtmrLayTimeData;
struct TtmrLinerTermData;
struct TtmrLoadableQuantityData;
struct TtmrNavigationData;
struct TtmrOperationExpenseSectionData;
struct TtmrOtherExpenseData;
struct TtmrPortChargeData;
struct TtmrPortSectionData;
struct TtmrPropertyData;
struct TtmrResultPlusData;
struct TtmrResultSectionData;
struct TtmrSheetData;
struct TtmrVesselSectionData;

class TtmTestSheetOriginData {
 public:
  static void Case0(TtmrSheetData*) {}
  // The sample voyage: its inputs, and the figures the calculation derives from them.
  static void Case1(TtmrSheetData* AData);
};

class TtmTestVesselSectionOriginData {
 public:
  static void Case0(TtmrVesselSectionData*) {}
  static void Case1(TtmrVesselSectionData* AData);
};

class TtmTestCargoSectionOriginData {
 public:
  static void Case0(TtmrCargoSectionData*) {}
  static void Case1(TtmrCargoSectionData* AData);
};

class TtmTestLinerTermOriginData {
 public:
  static void Case0(TtmrLinerTermData*) {}
  // No lump sum, rates 0, 10 and 20.
  static void Case1(TtmrLinerTermData* AData);
  static void Case2(TtmrLinerTermData* AData);
  static void Case3(TtmrLinerTermData* AData);
};

class TtmTestPortSectionOriginData {
 public:
  static void Case0(TtmrPortSectionData*) {}
  static void Case1(TtmrPortSectionData* AData);
};

class TtmTestLayTimeOriginData {
 public:
  static void Case0(TtmrLayTimeData*) {}
  // SHEX EIU with despatch half demurrage, charter quantity 0, 10,000 and 20,000.
  static void Case1(TtmrLayTimeData* AData);
  static void Case2(TtmrLayTimeData* AData);
  static void Case3(TtmrLayTimeData* AData);
};

class TtmTestPortChargeOriginData {
 public:
  static void Case0(TtmrPortChargeData*) {}
  // Five named charges of 0, 100, 200, 300, 400 and 500 each.
  static void Case1(TtmrPortChargeData* AData);
  static void Case2(TtmrPortChargeData* AData);
  static void Case3(TtmrPortChargeData* AData);
  static void Case4(TtmrPortChargeData* AData);
  static void Case5(TtmrPortChargeData* AData);
  static void Case6(TtmrPortChargeData* AData);
};

class TtmTestOperationExpenseSectionOriginData {
 public:
  static void Case0(TtmrOperationExpenseSectionData*) {}
  static void Case1(TtmrOperationExpenseSectionData* AData);
};

class TtmTestBrokerageOriginData {
 public:
  static void Case0(TtmrBrokerageData*) {}
  static void Case1(TtmrBrokerageData* AData);
};

class TtmTestCEVOriginData {
 public:
  static void Case0(TtmrCEVData*) {}
  static void Case1(TtmrCEVData* AData);
};

class TtmTestOtherExpenseOriginData {
 public:
  static void Case0(TtmrOtherExpenseData*) {}
  static void Case1(TtmrOtherExpenseData* AData);
};

class TtmTestBunkerExpenseSectionOriginData {
 public:
  static void Case0(TtmrBunkerExpenseSectionData*) {}
  static void Case1(TtmrBunkerExpenseSectionData* AData);
};

class TtmTestResultSectionOriginData {
 public:
  static void Case0(TtmrResultSectionData*) {}
  static void Case1(TtmrResultSectionData* AData);
};

class TtmTestBunkerPriceSectionOriginData {
 public:
  static void Case0(TtmrBunkerPriceSectionData*) {}
  static void Case1(TtmrBunkerPriceSectionData* AData);
};

class TtmTestResultPlusOriginData {
 public:
  static void Case0(TtmrResultPlusData*) {}
  static void Case1(TtmrResultPlusData* AData);
};

class TtmTestLoadableQuantityOriginData {
 public:
  static void Case0(TtmrLoadableQuantityData*) {}
  static void Case1(TtmrLoadableQuantityData* AData);
};

class TtmTestNavigationOriginData {
 public:
  static void Case0(TtmrNavigationData*) {}
  static void Case1(TtmrNavigationData* AData);
};

class TtmTestPropertyOriginData {
 public:
  static void Case0(TtmrPropertyData*) {}
  static void Case1(TtmrPropertyData* AData);
};
