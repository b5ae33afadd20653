// The expense, result, loadable-quantity and property converters of format 2999.

#include "storage/xml/tmXMLDBConversion_V2999_V2999.h"

#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBAttribute.h"

#include <QDomElement>

#include <exception>

using namespace tmXMLDBAttribute;

namespace {

const QString kExpenseItem = QStringLiteral("TYTExpenseItem");
const QString kExpenseItemList = QStringLiteral("TYTExpenseItemList");

// Expense items that the section keeps in fields of its own (or that the program
// computes): they never become other-expense items.
const QStringList kNotOtherExpense = {
    QStringLiteral("Berth Terms"),    QStringLiteral("Freight Tax"),
    QStringLiteral("Add Comm."),      QStringLiteral("Brokerage"),
    QStringLiteral("Dem/Des"),        QStringLiteral("Port Charge"),
    QStringLiteral("Bunker Expense"), QStringLiteral("C/E/V"),
    QStringLiteral("Liner Terms"),    QStringLiteral("ILOHC"),
    QStringLiteral("Routing Service"), QStringLiteral("B.Bonus"),
    QStringLiteral("Ballast Bonus")};

// The fixed expense items add their cost to the section's totals, in order, until
// the first entry that is no expense item or cannot be read.
void AddExpenseTotals(TtmrOperationExpenseSectionData& AData, const QDomElement& AList) {
  try {
    // Items with other names pass through without changing a total; they do not end the loop.
    for (QDomNode node = AList.firstChild(); !node.isNull(); node = node.nextSibling()) {
      if (!IsElement(node, kExpenseItem)) break;
      const QDomElement item = node.toElement();
      const QString name = Text(item, QStringLiteral("Item"));
      // The cost is read before the name is examined, so a cost that makes Number throw ends the
      // loop even at an item that would not have counted.
      const double cost = Number(item, QStringLiteral("Cost"));
      if (name == QLatin1String("ILOHC")) {
        // Costs are added to what AData already holds: two ILOHC items of 100 and 50 raise the
        // total by 150. The caller therefore decides the starting value.
        AData.ILOHC += cost;
      } else if (name == QLatin1String("Ballast Bonus") || name == QLatin1String("B.Bonus")) {
        AData.Ballast += cost;
      } else if (name == QLatin1String("Routing Service")) {
        AData.Service += cost;
      }
    }
  } catch (const std::exception&) {
    // The totals keep what was added so far.
  }
}

// The grain/bale part: bale unless "UseGrain" says grain.
void ReadGrainBale(TtmrLoadableQuantityData& AData, const QDomNode& ANode) {
  const QDomElement element = Child(ANode, QStringLiteral("TYTLoadableQuantityGrainBale"));
  auto& grainBale = AData.GrainBale;
  // Bale is set first and only changed at the end, so the result does not depend on the type AData
  // held before.
  grainBale.GrainBaleType = TtmeQuantityType::tmeQtBale;
  // Grain and bale share the single unit "GBUnit". It is read before the values because Metric
  // needs it to read them.
  const std::uint16_t unit = Unit(element, QStringLiteral("GBUnit"));
  grainBale.Grain.UnitType = unit;
  grainBale.Bale.UnitType = unit;
  grainBale.Grain.Value = Metric(element, QStringLiteral("Grain"), unit);
  grainBale.Bale.Value = Metric(element, QStringLiteral("Bale"), unit);
  grainBale.Stowage.UnitType = Unit(element, QStringLiteral("SFUnit"));
  grainBale.Stowage.Value = Metric(element, QStringLiteral("SF"), grainBale.Stowage.UnitType);
  // Only the unit of the quantity is taken from the file; its value is not set here.
  grainBale.Quantity.UnitType = Unit(element, QStringLiteral("QTUnit"));
  if (Boolean(element, QStringLiteral("UseGrain")))
    grainBale.GrainBaleType = TtmeQuantityType::tmeQtGrain;
}

// The tonnage figures are read whether or not the sheet uses them. "Use" decides only the quantity
// type, which starts as grain/bale and becomes tonnes when the flag is set.
void ReadDeadWeight(TtmrLoadableQuantityData& AData, const QDomNode& ANode) {
  const QDomElement element = Child(ANode, QStringLiteral("TYTLoadableQuantityMT"));
  auto& mt = AData.MT;
  AData.QuantityType = TtmeQuantityType::tmeQtGrainBale;
  mt.DWT = Number(element, QStringLiteral("DWT"));
  mt.Bunker = Number(element, QStringLiteral("RemainBunker"));
  mt.Ballast = Number(element, QStringLiteral("UnpumpableBallast"));
  mt.Water = Number(element, QStringLiteral("FreshWater"));
  mt.SAGHOG = Number(element, QStringLiteral("SAGHOG"));
  mt.Constant = Number(element, QStringLiteral("Constant"));
  mt.Other = Number(element, QStringLiteral("Others"));
  if (Boolean(element, QStringLiteral("Use"))) AData.QuantityType = TtmeQuantityType::tmeQtMT;
}

// Tonnes per immersion: per inch unless "UseTPC" says per centimetre.
constexpr std::uint16_t kUnitTPC = 257;
constexpr std::uint16_t kUnitTPI = 258;

// The caller must have set TPU.UnitType to kUnitTPI beforehand, since this function only ever
// switches it to kUnitTPC. The unit has to be final before the value is read, because Metric is
// given that unit.
void ReadImmersion(TtmrDraft& ADraft, const QDomElement& AElement) {
  if (Boolean(AElement, QStringLiteral("UseTPC"))) ADraft.TPU.UnitType = kUnitTPC;
  ADraft.TPU.Value = Metric(AElement, QStringLiteral("TPCTPI"), ADraft.TPU.UnitType);
}

void ReadLoadingDraft(TtmrLoadableQuantityData& AData, const QDomNode& ANode) {
  const QDomElement element = Child(ANode, QStringLiteral("TYTLoadableQuantityLDraft"));
  TtmrDraft& loading = AData.MT.Loading;
  // The default that ReadImmersion relies on; without it a draft not marked "UseTPC" would keep
  // whatever unit AData came with.
  loading.TPU.UnitType = kUnitTPI;
  loading.Draft.UnitType = Unit(element, QStringLiteral("DraftLimitUnit"));
  loading.Draft.Value = Metric(element, QStringLiteral("DraftLimit"), loading.Draft.UnitType);
  // The vessel's own draft belongs to MT itself, while the draft limit above belongs to the
  // loading side.
  AData.MT.Draft.UnitType = Unit(element, QStringLiteral("VesselDraftUnit"));
  AData.MT.Draft.Value = Metric(element, QStringLiteral("VesselDraft"), AData.MT.Draft.UnitType);
  ReadImmersion(loading, element);
}

void ReadDischargingDraft(TtmrLoadableQuantityData& AData, const QDomNode& ANode) {
  const QDomElement element = Child(ANode, QStringLiteral("TYTLoadableQuantityDDraft"));
  TtmrDraft& discharging = AData.MT.Discharging;
  discharging.TPU.UnitType = kUnitTPI;
  discharging.Draft.UnitType = Unit(element, QStringLiteral("DPDraftUnit"));
  discharging.Draft.Value =
      Metric(element, QStringLiteral("DPDraft"), discharging.Draft.UnitType);
  // The consumption figures sit in the discharging element of the file but are kept beside the two
  // drafts, in MT.Consuming.
  AData.MT.Consuming.Bunker = Number(element, QStringLiteral("BunkerCons"));
  AData.MT.Consuming.Water = Number(element, QStringLiteral("FreshWaterCons"));
  AData.MT.Consuming.Day = Number(element, QStringLiteral("SeaDays"));
  ReadImmersion(discharging, element);
}

}  // namespace

// A node of another kind gives False before AData is touched. If a later read throws, the result
// is False too, but the fields already set keep their new values.
bool TtmXMLDBConversion_V2999_V2999::ConvertOperationExpenseSectionFromNode(
    TtmrOperationExpenseSectionData& AData, const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTOperationExpense"))) return false;
    const QDomElement expense = ANode.toElement();
    const QString brokerage = Text(expense, QStringLiteral("Brokerage"));
    AData.BrokerageData.LumpSum.Value = Number(expense, QStringLiteral("Brokerage"));
    // Brokerage counts as a lump sum when its text equals that of "LumpSum" and is not "0": "1500"
    // and "1500" give True, "1500" and "2000" give False, and "0" and "0" give False.
    AData.BrokerageData.LumpSum.IsLumpSum =
        brokerage == Text(expense, QStringLiteral("LumpSum")) && brokerage != QLatin1String("0");
    AData.CEVData.LumpSum.Value = Number(expense, QStringLiteral("CEV"));
    // A monthly rate of "0" marks the C/E/V amount as a lump sum; with any other text it is not
    // one, and the rate goes to Calculate.
    AData.CEVData.LumpSum.IsLumpSum =
        Text(expense, QStringLiteral("CEVPerMonth")) == QLatin1String("0");
    AData.CEVData.Calculate = Number(expense, QStringLiteral("CEVPerMonth"));
    // AddExpenseTotals catches its own exceptions, so an unreadable item cuts the totals short but
    // does not make the section fail.
    AddExpenseTotals(AData, Child(ANode, kExpenseItemList));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// False has two meanings here: the node could not be read, or it is an item that the expense
// section handles itself. A caller cannot take it as an error by itself.
bool TtmXMLDBConversion_V2999_V2999::ConvertOtherExpenseItemFromNode(TtmrItemData& AData,
                                                                     const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, kExpenseItem)) return false;
    const QDomElement item = ANode.toElement();
    const QString name = Text(item, QStringLiteral("Item"));
    // The names are compared exactly, including case, and before AData is changed.
    if (kNotOtherExpense.contains(name)) return false;
    // An item named "Input" is stored with an empty name; its cost is kept like that of any other
    // item.
    AData.Name = name == QLatin1String("Input") ? QString() : name;
    AData.Cost = Number(item, QStringLiteral("Cost"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Only the two prices come from this element; the other fields of AData keep the values the caller
// gave them.
bool TtmXMLDBConversion_V2999_V2999::ConvertBunkerExpenseSectionFromNode(
    TtmrBunkerExpenseSectionData& AData, const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTBunkerExpense"))) return false;
    const QDomElement bunker = ANode.toElement();
    AData.FuelOil.Price.Price = Number(bunker, QStringLiteral("IFOPrice"));
    AData.DieselOil.Price.Price = Number(bunker, QStringLiteral("MDOPrice"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TtmXMLDBConversion_V2999_V2999::ConvertResultSectionFromNode(TtmrResultSectionData& AData,
                                                                  const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTResult"))) return false;
    const QDomElement result = ANode.toElement();
    AData.Hire.Daily = Number(result, QStringLiteral("Hire"));
    // Read through Percent, unlike the plain numbers around it.
    AData.Hire.Address = Percent(result, QStringLiteral("HAddComm"));
    AData.CBase = Number(result, QStringLiteral("CBase"));
    AData.Total.Profit = Number(result, QStringLiteral("ProfitLoss"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// The four parts read different child elements and write different fields of AData. An exception
// in one skips those after it and makes the whole result False, with the earlier parts already
// stored.
bool TtmXMLDBConversion_V2999_V2999::ConvertLoadableQuantityFromNode(
    TtmrLoadableQuantityData& AData, const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTLoadableQuantity"))) return false;
    ReadGrainBale(AData, ANode);
    ReadDeadWeight(AData, ANode);
    ReadLoadingDraft(AData, ANode);
    ReadDischargingDraft(AData, ANode);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Some attribute names differ from the fields they fill: "UserName" becomes Author, "CompanyName"
// becomes Company and "EmailAddress" becomes EMail.
bool TtmXMLDBConversion_V2999_V2999::ConvertPropertyFromNode(TtmrPropertyData& AData,
                                                             const QDomNode& ANode) {
  if (!IsElement(ANode, QStringLiteral("TYTPrivacy"))) return false;
  const QDomElement property = ANode.toElement();
  AData.Department = Text(property, QStringLiteral("Department"));
  AData.Title = Text(property, QStringLiteral("Title"));
  AData.Author = Text(property, QStringLiteral("UserName"));
  AData.Company = Text(property, QStringLiteral("CompanyName"));
  AData.Phone = Text(property, QStringLiteral("Phone"));
  AData.EMail = Text(property, QStringLiteral("EmailAddress"));
  return true;
}
