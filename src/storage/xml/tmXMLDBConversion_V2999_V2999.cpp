// The sheet, vessel, cargo and port converters of format 2999.

#include "storage/xml/tmXMLDBConversion_V2999_V2999.h"

#include "common/system/tmmvUtility.h"
#include "common/types/tmmvType.h"
#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBAttribute.h"

#include <QDomElement>

#include <exception>

using namespace tmXMLDBAttribute;

namespace {

const QString kVessel = QStringLiteral("TYTVessel");
const QString kMVName = QStringLiteral("MVName");
// The placeholder the old program kept in a port row nobody filled in.
const QString kPortPlaceholder = QStringLiteral("Input port name here");

// One fuel's consumptions, into both the full and the economic speed.
void ReadBunker(TtmrVesselSectionData& AData, const QDomNode& AVessel, const QString& AName,
                TtmrBunker TtmrBunkerSet::*AFuel) {
  // The values are gathered in a local record first. If one of the four consumptions is empty or
  // unreadable, LocaleNumber raises before either assignment below, so this fuel keeps its earlier
  // values in both speeds instead of a half-filled mix.
  const QDomElement element = Child(AVessel, AName);
  TtmrBunker bunker;
  bunker.BunkerType = tmmvType::GetFuelGradeCode(Text(element, QStringLiteral("Type")));
  bunker.Idle = LocaleNumber(element, QStringLiteral("Idle"));
  bunker.Work = LocaleNumber(element, QStringLiteral("Work"));
  bunker.Ballast = LocaleNumber(element, QStringLiteral("Ballast"));
  bunker.Laden = LocaleNumber(element, QStringLiteral("Laden"));
  // AFuel is a pointer to member, so one function serves fuel oil and diesel oil. The element
  // gives one set of consumptions, and the full and the economic speed get the same copy.
  AData.Bunker.Full.*AFuel = bunker;
  AData.Bunker.Economic.*AFuel = bunker;
}

// Speed, fuel oil and diesel oil, stopping at the first failure.
void ReadVesselChildren(TtmrVesselSectionData& AData, const QDomNode& AVessel) {
  // The order decides what survives a failure. An unreadable "Laden" of the fuel oil, for example,
  // leaves the speeds in place but skips both fuels, because the diesel call is never reached.
  try {
    const QDomElement speed = Child(AVessel, QStringLiteral("TYTVesselSpeed"));
    AData.SpeedType = tmmvType::GetSpeedTypeCode(Text(speed, QStringLiteral("Type")));
    // Both speed figures must convert before either record is assigned; SpeedType is stored
    // earlier and stays even when a figure fails.
    TtmrSpeed full;
    full.Ballast = LocaleNumber(speed, QStringLiteral("Ballast"));
    full.Laden = LocaleNumber(speed, QStringLiteral("Laden"));
    AData.Speed.Full = full;
    AData.Speed.Economic = full;
    ReadBunker(AData, AVessel, QStringLiteral("TYTVesselIFO"), &TtmrBunkerSet::FuelOil);
    ReadBunker(AData, AVessel, QStringLiteral("TYTVesselMDO"), &TtmrBunkerSet::DieselOil);
  } catch (const std::exception&) {
    // The section keeps what was read; its own result does not depend on these.
  }
}

// The vessel's draft is kept with the sheet's loadable quantity.
void ReadVesselDraft(TtmrVesselSectionData& AData, const QDomNode& AVessel) {
  try {
    // The draft is not below the vessel element, so the path goes up to the sheet and down through
    // the vessel's sibling. AVessel must therefore still be attached to its sheet.
    const QDomElement draft = Child(Child(AVessel.parentNode(), QStringLiteral("TYTLoadableQuantity")),
                                    QStringLiteral("TYTLoadableQuantityLDraft"));
    // The unit comes first because Metric needs it to convert the value on the next line.
    AData.Draft.UnitType = Unit(draft, QStringLiteral("VesselDraftUnit"));
    AData.Draft.Value = Metric(draft, QStringLiteral("VesselDraft"), AData.Draft.UnitType);
  } catch (const std::exception&) {
    // No draft: the section keeps the new record's.
  }
}

// The liner-term list of a cargo: "Use" and the loading and discharging entries,
// stopping at the first failing entry.
void ReadLinerTerms(TtmrCargoItemData& AData, const QDomNode& ACargo) {
  try {
    const QDomElement list = Child(ACargo, QStringLiteral("TYTCargoBTList"));
    // The flag is inverted: "Use" says that the entries of the list apply, so "Use" = "true" gives
    // IsLumpSum false, and "0" gives true.
    AData.LinerTermData.LumpSum.IsLumpSum = !Boolean(list, QStringLiteral("Use"));
    for (QDomNode node = list.firstChild(); !node.isNull(); node = node.nextSibling()) {
      // The first node with another name ends the walk, and entries behind it are not read.
      if (!IsElement(node, QStringLiteral("TYTCargoBT"))) break;
      const QDomElement entry = node.toElement();
      const QString type = Text(entry, QStringLiteral("Type"));
      // Entries of another type are passed over. If a type occurs twice, the later entry
      // overwrites the earlier one. The port name is stored before the rate, so an entry with an
      // empty "BTRate" still leaves its name, then ends the whole list.
      if (type == QLatin1String("Loading")) {
        AData.LoadingPort.Name = Text(entry, QStringLiteral("PortName"));
        AData.LinerTermData.Loading.Rate = LocaleNumber(entry, QStringLiteral("BTRate"));
      } else if (type == QLatin1String("Discharging")) {
        AData.DischargingPort.Name = Text(entry, QStringLiteral("PortName"));
        AData.LinerTermData.Discharging.Rate = LocaleNumber(entry, QStringLiteral("BTRate"));
      }
    }
  } catch (const std::exception&) {
    // The cargo keeps what the list gave so far.
  }
}

// The laytime details and the port-charge list's "Use", as one chain.
void ReadLayTime(TtmrPortItemData& AData, const QDomNode& APort) {
  // Both references point into AData, so each value lands in the record as soon as it is read.
  // That is what lets the port keep the part before a failure.
  TtmrLayTimeData& layTime = AData.LayTimeData;
  auto& calculator = layTime.LayTimeCalculator;
  try {
    // One try block covers three elements on purpose: text that is no number in the charter terms
    // also skips the actual figures and the charge list's "Use". An empty number does not break
    // the chain, since Number reads it as 0.
    const QDomElement detail = Child(APort, QStringLiteral("TYTDemDesDetail"));
    layTime.Remark = Text(detail, QStringLiteral("Remark"));
    calculator.LayTimeMoney.IsApply = Boolean(detail, QStringLiteral("ApplyYoDemDes"));

    const QDomElement charter = Child(detail, QStringLiteral("TYTDemDesCP"));
    layTime.Charter.Quantity = Number(charter, QStringLiteral("CargoQuantity"));
    layTime.Charter.Demurrage = Number(charter, QStringLiteral("DemRate"));
    layTime.Charter.Despatch = Number(charter, QStringLiteral("DesRate"));
    layTime.Charter.TermType = tmmvType::GetLayTimeTermCode(Text(charter, QStringLiteral("Terms")));
    calculator.Rate.Charter.Rate = Number(charter, QStringLiteral("LDRate"));

    const QDomElement actual = Child(detail, QStringLiteral("TYTDemDesActual"));
    // ConvertPortItemFromNode copies this rate into the port's own Rate after the chain, so moving
    // it further down makes more failures cost the port its rate.
    calculator.Rate.Actual.Rate = Number(actual, QStringLiteral("LDRate"));
    // The type is fixed to manual, as the holiday figures below are taken as entered in the file.
    calculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtManual;
    calculator.HoliDay.Day = Number(actual, QStringLiteral("HolidayPortStay"));
    calculator.HoliDay.Work = Number(actual, QStringLiteral("HolidayUsed"));
    calculator.HoliDay.CountWorkRate = Number(actual, QStringLiteral("UUOtherTerm"));
    calculator.WorkDay.NotCount = Number(actual, QStringLiteral("TTMargin"));
    calculator.WorkDay.IsApply = Boolean(actual, QStringLiteral("ApplyToPortDay"));
    calculator.IdleDay.Margin = Number(actual, QStringLiteral("IdleMargin"));
    calculator.IdleDay.IsApply = Boolean(actual, QStringLiteral("ApplyToPortIdleDay"));
    calculator.PortDay.NotCountWork = Number(actual, QStringLiteral("ExceptedTime"));

    const QDomElement charges = Child(APort, QStringLiteral("TYTPortChargeList"));
    // Inverted like the cargo list's flag: itemised charges in use mean no lump sum. Standing
    // last, it is reached only when all the laytime details have converted.
    AData.PortChargeData.LumpSum.IsLumpSum = !Boolean(charges, QStringLiteral("Use"));
  } catch (const std::exception&) {
    // The port keeps what the chain gave so far.
  }
}

}  // namespace

bool TtmXMLDBConversion_V2999_V2999::ConvertSheetFromNode(TtmrSheetData& AData,
                                                          const QDomNode& ANode, int AIndex) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTSheet"))) return false;
    const QDomElement sheet = ANode.toElement();
    // The UID is the caller's index as decimal text, so index 3 becomes "3"; it is unique only as
    // far as the caller's indexes are.
    AData.Status.UID = QString::number(AIndex);
    AData.Voyage = Text(sheet, QStringLiteral("SheetName"));
    AData.Remark = Text(sheet, QStringLiteral("Remark"));
    AData.ModifyState.ModifyTime = Number(sheet, QStringLiteral("ModifyDate"));
    AData.RouteType = TtmeRouteType::tmeRtShortest;
    AData.Bunker = {true, true, true, true};
    AData.NavigationData.NavigationType = TtmeNavigationType::tmeNtGreatCircleLine;
    AData.ECA.IsGlobal = true;
    // A sheet without a vessel element still converts here and keeps its MV as it was. ReadSheet
    // refuses such a sheet one step later, when the vessel section is read.
    const QDomElement vessel = ANode.firstChildElement(kVessel);
    if (!vessel.isNull()) AData.MV = Text(vessel, kMVName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TtmXMLDBConversion_V2999_V2999::ConvertVesselSectionFromNode(TtmrVesselSectionData& AData,
                                                                  const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, kVessel)) return false;
    const QDomElement vessel = ANode.toElement();
    AData.MV = Text(vessel, kMVName);
    // DWT is a locale number, so an empty or missing attribute fails the whole section, and the
    // speeds, bunkers and draft below are then not read.
    AData.DWT = LocaleNumber(vessel, QStringLiteral("DWT"));
  } catch (const std::exception&) {
    return false;
  }
  // From here on the result is settled as True. The two helpers catch their own failures
  // separately, so a broken speed or bunker element does not keep the draft from being read.
  ReadVesselChildren(AData, ANode);
  ReadVesselDraft(AData, ANode);
  return true;
}

bool TtmXMLDBConversion_V2999_V2999::ConvertCargoSectionFromNode(TtmrCargoSectionData&,
                                                                 const QDomNode& ANode) {
  // Nothing is taken from the element itself, hence the unnamed record; the caller reads the
  // cargoes from its children once this test has passed.
  return IsElement(ANode, QStringLiteral("TYTCargoList"));
}

bool TtmXMLDBConversion_V2999_V2999::ConvertCargoItemFromNode(TtmrCargoItemData& AData,
                                                              const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTCargo"))) return false;
    const QDomElement cargo = ANode.toElement();
    AData.Account = Text(cargo, QStringLiteral("Account"));
    AData.Name = Text(cargo, QStringLiteral("CargoItem"));
    // The ports get fresh identifiers here, while their names come later from the liner-term
    // entries. A cargo without such entries therefore has two ports with a UID and no name from
    // the file.
    AData.LoadingPort.UID = tmmvUtility::NewGUIDText();
    AData.DischargingPort.UID = tmmvUtility::NewGUIDText();
    AData.Quantity.Value = Number(cargo, QStringLiteral("Quantity"));
    AData.Quantity.UnitType = Unit(cargo, QStringLiteral("QuantityUnit"));
    AData.Freight = Number(cargo, QStringLiteral("Freight"));
    AData.TermType = tmmvType::GetLinerTermCode(Text(cargo, QStringLiteral("Term")));
    AData.Revenue = Number(cargo, QStringLiteral("Revenue"));
    // Percent turns the written percentage into a fraction: "2.5" is stored as 0.025.
    AData.Address = Percent(cargo, QStringLiteral("AddComm"));
    AData.Brokerage = Percent(cargo, QStringLiteral("Brokerage"));
    AData.Tax = Percent(cargo, QStringLiteral("FreightTax"));
    // Unlike the figures above, this is a locale number: an empty "BTCharge" fails the cargo,
    // although the earlier fields are already filled.
    AData.LinerTermData.LumpSum.Value = LocaleNumber(cargo, QStringLiteral("BTCharge"));
  } catch (const std::exception&) {
    return false;
  }
  // Called only after the attributes have converted; it adds port names, rates and the lump-sum
  // flag without changing the result.
  ReadLinerTerms(AData, ANode);
  return true;
}

bool TtmXMLDBConversion_V2999_V2999::ConvertPortSectionFromNode(TtmrPortSectionData& AData,
                                                                const QDomNode& ANode) {
  if (!IsElement(ANode, QStringLiteral("TYTPortList"))) return false;
  AData.Option.TimeType = TtmeTimeType::tmeTtDAYS;
  AData.Option.ZoneType = TtmeZoneType::tmeZtPC_Time;
  AData.Option.PassCanal = {true, true, false};
  return true;
}

bool TtmXMLDBConversion_V2999_V2999::ConvertPortItemFromNode(TtmrPortItemData& AData,
                                                             const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTPort"))) return false;
    const QDomElement port = ANode.toElement();
    AData.PortType = tmmvType::GetPortTypeCode(Text(port, QStringLiteral("Type")));
    AData.Port.UID = tmmvUtility::NewGUIDText();
    AData.Port.Name = Text(port, QStringLiteral("PortName"));
    const double miles = Number(port, QStringLiteral("Miles"));
    // The file holds one distance per port, which fills both members of the total; the speed below
    // is doubled in the same way.
    AData.Distance.Total = {miles, miles};
    AData.Weather = Percent(port, QStringLiteral("Weather"));
    const double speed = Number(port, QStringLiteral("Speed"));
    AData.Speed = {speed, speed};
    AData.Duration.Total.Sea = Number(port, QStringLiteral("SeaDay"));
    AData.Duration.Total.Idle = Number(port, QStringLiteral("PortDayIdle"));
    AData.Duration.Total.Work = Number(port, QStringLiteral("PortDayWork"));
    // Despatch counts as positive and demurrage as negative: "Des" 1500 and "Dem" 4000 give -2500.
    AData.LayTimeMoney = Number(port, QStringLiteral("Des")) - Number(port, QStringLiteral("Dem"));
    AData.ArrivalTime = Number(port, QStringLiteral("Arrival"));
    AData.DepartureTime = Number(port, QStringLiteral("Departure"));
    AData.PortChargeData.LumpSum.Value = Number(port, QStringLiteral("Charge"));
  } catch (const std::exception&) {
    return false;
  }
  ReadLayTime(AData, ANode);
  // This must follow ReadLayTime, which fills the actual rate. If its chain stopped earlier, the
  // rate the record already had is copied instead.
  AData.Rate = AData.LayTimeData.LayTimeCalculator.Rate.Actual.Rate;
  // The whole port is replaced, not just its name, so the GUID given above goes too and an
  // unfilled row does not look like a chosen port.
  if (AData.Port.Name == kPortPlaceholder) AData.Port = TtmrPortItem();
  // The charge list is required, but it is tested last: on False the record is already filled, and
  // the caller has to discard it. On True the caller can rely on the list element being there.
  return !ANode.firstChildElement(QStringLiteral("TYTPortChargeList")).isNull();
}

bool TtmXMLDBConversion_V2999_V2999::ConvertPortChargeItemFromNode(TtmrItemData& AData,
                                                                   const QDomNode& ANode) {
  try {
    if (!IsElement(ANode, QStringLiteral("TYTPortCharge"))) return false;
    const QDomElement charge = ANode.toElement();
    AData.Name = Text(charge, QStringLiteral("Item"));
    // An empty cost reads as 0 and the charge is kept; text that is no number fails it.
    AData.Cost = Number(charge, QStringLiteral("Cost"));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
