#pragma once

// The element converters of format 2999: each fills one record of the sheet tree
// from one element of a "TYTSheet" and its attributes. Each checks the element's name
// first and answers False, never raising, when the element is not the expected one or
// an attribute cannot be converted; values read before the failure stay in the record.
// Fields the old format does not hold keep the values of a new record, and a few get
// fixed values (see each converter).
//
// Attribute conversions: numbers take "." or "," as the decimal separator and read an
// empty or missing attribute as 0; "locale numbers" (vessel and liner-term figures)
// follow the current default QLocale and fail when empty or missing; percentages are
// divided by 100; Booleans are "true"/"false" in any case or a number (0 false);
// measures are converted to metric by their unit code.

class QDomNode;
class QString;
struct TtmrCargoItemData;
struct TtmrCargoSectionData;
struct TtmrBunkerExpenseSectionData;
struct TtmrItemData;
struct TtmrLoadableQuantityData;
struct TtmrOperationExpenseSectionData;
struct TtmrPortItemData;
struct TtmrPortSectionData;
struct TtmrPropertyData;
struct TtmrResultSectionData;
struct TtmrSheetData;
struct TtmrVesselSectionData;

class TtmXMLDBConversion_V2999_V2999 {
 public:
  // "TYTSheet": UID is AIndex, the voyage, remark and modify time come from the
  // element; route shortest, all four fuels in use, great-circle navigation and the
  // global ECAs are fixed. The vessel name is taken when "TYTVessel" gives one.
  static bool ConvertSheetFromNode(TtmrSheetData& AData, const QDomNode& ANode, int AIndex);
  // "TYTVessel": fails only when "MVName" or "DWT" fails. Speed, fuel and diesel
  // consumptions (stopping at the first failing child) and the vessel draft from the
  // sheet's loadable quantity are read as well.
  static bool ConvertVesselSectionFromNode(TtmrVesselSectionData& AData, const QDomNode& ANode);
  static bool ConvertCargoSectionFromNode(TtmrCargoSectionData& AData, const QDomNode& ANode);
  // "TYTCargo" with its liner-term list (whose failure does not fail the item).
  static bool ConvertCargoItemFromNode(TtmrCargoItemData& AData, const QDomNode& ANode);
  // "TYTPortList": the rotation's options are fixed (days, PC time, Suez and Panama).
  static bool ConvertPortSectionFromNode(TtmrPortSectionData& AData, const QDomNode& ANode);
  // "TYTPort" with its laytime details; fails without a "TYTPortChargeList".
  static bool ConvertPortItemFromNode(TtmrPortItemData& AData, const QDomNode& ANode);
  // "TYTPortCharge" ("Item", "Cost").
  static bool ConvertPortChargeItemFromNode(TtmrItemData& AData, const QDomNode& ANode);
  // "TYTOperationExpense": brokerage, C/E/V and the totals of the fixed expense items
  // (ILOHC, ballast bonus, routing service); fails without a "TYTExpenseItemList".
  static bool ConvertOperationExpenseSectionFromNode(TtmrOperationExpenseSectionData& AData,
                                                     const QDomNode& ANode);
  // "TYTExpenseItem" as an other-expense item; False for the names the section
  // keeps elsewhere. "Input" becomes the empty name.
  static bool ConvertOtherExpenseItemFromNode(TtmrItemData& AData, const QDomNode& ANode);
  static bool ConvertBunkerExpenseSectionFromNode(TtmrBunkerExpenseSectionData& AData,
                                                  const QDomNode& ANode);
  static bool ConvertResultSectionFromNode(TtmrResultSectionData& AData, const QDomNode& ANode);
  // "TYTLoadableQuantity": its four children are required, read in order.
  static bool ConvertLoadableQuantityFromNode(TtmrLoadableQuantityData& AData,
                                              const QDomNode& ANode);
  static bool ConvertPropertyFromNode(TtmrPropertyData& AData, const QDomNode& ANode);
};

// The walk over one "TYTSheet": the sheet converter, then every section with its items
// in a fixed order, stopping at the first failing section, whose element name goes to
// AFailedPart ("TYTSheet" for the sheet itself). A failing item is left out of its list.
class TtmXMLDBSheetReader_V2999 {
 public:
  static bool ReadSheet(TtmrSheetData& AData, const QDomNode& ANode, int AIndex,
                        QString* AFailedPart = nullptr);
};
