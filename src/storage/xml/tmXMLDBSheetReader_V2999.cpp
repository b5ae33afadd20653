/*
 * Builds one sheet record by walking the element tree of a sheet in a fixed table of steps.
 * ReadSheet runs the steps in order, and each hands a section element to its converter. For
 * cargoes, ports and other expenses, a helper here first converts the section and then passes its
 * children to ReadList, which appends the readable ones. Failures are therefore treated at two
 * levels: a bad item is dropped, while a bad section ends the walk.
 */
#include "storage/xml/tmXMLDBConversion_V2999_V2999.h"

#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"

#include <QDomElement>

#include <functional>
#include <utility>

namespace {

using Conversion = TtmXMLDBConversion_V2999_V2999;

// Every child of the list becomes a new item; an item that cannot be read is left out.
template <typename TItem, typename TNew, typename TConvert>
void ReadList(std::vector<TItem>& AList, const QDomNode& AListNode, TNew ANew,
              TConvert AConvert) {
  // Items keep the document order. A null list node has no first child, so it simply adds nothing.
  for (QDomNode node = AListNode.firstChild(); !node.isNull(); node = node.nextSibling()) {
    // A fresh item for each child keeps values read before a failure from leaking into the next
    // item.
    TItem item = ANew();
    if (AConvert(item, node)) AList.push_back(std::move(item));
  }
}

bool ReadCargoSection(TtmrCargoSectionData& AData, const QDomNode& ANode) {
  if (!Conversion::ConvertCargoSectionFromNode(AData, ANode)) return false;
  ReadList(AData.List, ANode, [] { return TtmCargoItemDataUtility::NewData(); },
           &Conversion::ConvertCargoItemFromNode);
  return true;
}

bool ReadPortItem(TtmrPortItemData& AData, const QDomNode& ANode) {
  if (!Conversion::ConvertPortItemFromNode(AData, ANode)) return false;
  // The charge list is certain to exist here, because the port converter answers False without it.
  // ReadPortSection passes this function to ReadList, so such a port is left out and the other
  // ports are still read.
  ReadList(AData.PortChargeData.List, ANode.firstChildElement(QStringLiteral("TYTPortChargeList")),
           [] { return TtmItemDataUtility::NewData(); },
           &Conversion::ConvertPortChargeItemFromNode);
  return true;
}

bool ReadPortSection(TtmrPortSectionData& AData, const QDomNode& ANode) {
  if (!Conversion::ConvertPortSectionFromNode(AData, ANode)) return false;
  ReadList(AData.List, ANode, [] { return TtmPortItemDataUtility::NewData(0); }, &ReadPortItem);
  return true;
}

bool ReadOperationExpense(TtmrOperationExpenseSectionData& AData, const QDomNode& ANode) {
  if (!Conversion::ConvertOperationExpenseSectionFromNode(AData, ANode)) return false;
  // The converter also answers False for expense names that the section keeps elsewhere, so
  // leaving an item out here is often normal and not a sign of bad data.
  ReadList(AData.OtherExpenseData.List,
           ANode.firstChildElement(QStringLiteral("TYTExpenseItemList")),
           [] { return TtmItemDataUtility::NewData(); },
           &Conversion::ConvertOtherExpenseItemFromNode);
  return true;
}

}  // namespace

bool TtmXMLDBSheetReader_V2999::ReadSheet(TtmrSheetData& AData, const QDomNode& ANode,
                                          int AIndex, QString* AFailedPart) {
  // Looks among the sheet's direct children only and takes the first of that name.
  auto section = [&ANode](const char* AName) {
    return ANode.firstChildElement(QString::fromLatin1(AName));
  };
  // Each step with the element it reads; a missing section element is a null node,
  // which its converter refuses.
  const std::pair<const char*, std::function<bool()>> steps[] = {
      {"TYTSheet", [&] { return Conversion::ConvertSheetFromNode(AData, ANode, AIndex); }},
      {"TYTVessel",
       [&] { return Conversion::ConvertVesselSectionFromNode(AData.VesselSectionData, section("TYTVessel")); }},
      {"TYTCargoList", [&] { return ReadCargoSection(AData.CargoSectionData, section("TYTCargoList")); }},
      {"TYTPortList", [&] { return ReadPortSection(AData.PortSectionData, section("TYTPortList")); }},
      {"TYTOperationExpense",
       [&] { return ReadOperationExpense(AData.OperationExpenseSectionData, section("TYTOperationExpense")); }},
      {"TYTBunkerExpense",
       [&] {
         return Conversion::ConvertBunkerExpenseSectionFromNode(AData.BunkerExpenseSectionData,
                                                                section("TYTBunkerExpense"));
       }},
      {"TYTResult", [&] { return Conversion::ConvertResultSectionFromNode(AData.ResultSectionData, section("TYTResult")); }},
      {"TYTLoadableQuantity",
       [&] {
         return Conversion::ConvertLoadableQuantityFromNode(AData.LoadableQuantityData,
                                                            section("TYTLoadableQuantity"));
       }},
      {"TYTPrivacy", [&] { return Conversion::ConvertPropertyFromNode(AData.PropertyData, section("TYTPrivacy")); }},
  };
  // The steps write straight into AData, so a stop leaves a partly filled sheet. Without a
  // "TYTPortList", for example, the sheet, vessel and cargo data are in place, AFailedPart becomes
  // "TYTPortList" and the expense steps never run.
  for (const auto& [part, step] : steps) {
    if (step()) continue;
    // Written only on failure; after a success the caller's string still holds what it held
    // before.
    if (AFailedPart) *AFailedPart = QString::fromLatin1(part);
    return false;
  }
  return true;
}
