// The item rows of schema 3000: loadable quantity, cargoes, ports, other expenses,
// port-charge lines and the fixed port charges.

#include "storage/sqldb/v3000/tmSQLDBConversion_V3000.h"

#include "common/system/tmSystemUtility.h"
#include "common/system/tmmvUtility.h"
#include "common/text/mvUtils.h"
#include "common/types/tmmvType.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"
#include "storage/sqldb/tmSQLQuery.h"
#include "storage/sqldb/v3000/tmSQLDBConversion_V3000_Guard.h"
#include "storage/sqldb/v3000/tmSQLDBValueRule_V3000.h"

namespace V3000Rule = tmSQLDBValueRule_V3000;
using V3000Table = tmSQLDBTables_V3000::TtmeTableNameType;

namespace {

// State put on the records and sub-records filled below, so that rows loaded from a file all carry
// the same one.
constexpr TtmeStateType kItemUpdate = TtmeStateType::tmeStUpdate;

// Unit codes.
constexpr std::uint16_t kFeet = 17;
// Starting unit of the drafts in the loadable quantity; kFeet replaces it only where the matching
// flag column is set.
constexpr std::uint16_t kMetre = 18;
// Starting unit of the grain, bale, stowage and quantity volumes, which the CBF flags can switch
// to kCubicFeet.
constexpr std::uint16_t kCubicMetre = 50;
constexpr std::uint16_t kCubicFeet = 51;
// Starting unit of both TPU values; the two TPIUse flags switch them, port by port, to kTPI.
constexpr std::uint16_t kTPC = 257;
constexpr std::uint16_t kTPI = 258;

// Two distances this close count as the same.
constexpr double kDistanceTolerance = 5.96046E-8;

// Reads the identity under Guard, so a failing column gives False with its text in LastError. The
// UID is assigned before the state, so a failed read leaves StateType as it was. A null pointer
// returns False without running Guard, and the last error then keeps its earlier text.
bool SetIdentity(TtmrStatus* AStatus, TtmSQLQuery* AQuery, V3000Table ATable) {
  if (!AStatus || !AQuery) return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    AStatus->UID = V3000Rule::Identity(*AQuery, IdentityColumn(ATable));
    AStatus->StateType = kItemUpdate;
  });
}

// The value is kept metric; the unit code keeps the unit the user works in.
void ToMetric(TtmrUnit& AUnit) {
  // Replaces the value only and leaves UnitType alone. It has to run once per value and after the
  // unit code is final: the code picks the conversion, and a second call would convert an already
  // converted value again.
  AUnit.Value = tmVersionMap::ConvertUnitValue(AUnit.UnitType, AUnit.Value);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Identity and state

bool TtmSQLDBConversion_V3000_Base::ConvertLoadableQuantityFromQuery(
    TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  // No identity is read for this record, only its state is set, so no column is touched and
  // nothing here can fail except a null pointer.
  if (!AData || !AQuery) return false;
  AData->Status.StateType = kItemUpdate;
  return true;
}

// Common part of the cargo reader: identity and state first, the columns are left to the derived
// class, which calls this before its own Guard.
bool TtmSQLDBConversion_V3000_Base::ConvertCargoItemFromQuery(TtmrCargoItemData* AData,
                                                              TtmSQLQuery* AQuery) {
  // AData is tested first, because the short circuit is what keeps &AData->Status from being
  // formed on a null pointer. SetIdentity tests AQuery itself.
  if (!AData || !SetIdentity(&AData->Status, AQuery, V3000Table::tmeTntCargoItem))
    return false;
  // The liner terms are a sub-record with a Status of their own. They come from the same row, so
  // they get the state but no UID here.
  AData->LinerTermData.Status.StateType = kItemUpdate;
  return true;
}

// Works like the cargo version, with the identity column of the port table.
bool TtmSQLDBConversion_V3000_Base::ConvertPortItemFromQuery(TtmrPortItemData* AData,
                                                             TtmSQLQuery* AQuery) {
  if (!AData || !SetIdentity(&AData->Status, AQuery, V3000Table::tmeTntPortItem))
    return false;
  // The lay time also has its own Status and must be marked separately from the port item.
  AData->LayTimeData.Status.StateType = kItemUpdate;
  return true;
}

// The item has no sub-record to mark, so the result of SetIdentity is the whole result.
bool TtmSQLDBConversion_V3000_Base::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData,
                                                                     TtmSQLQuery* AQuery) {
  return AData &&
         SetIdentity(&AData->Status, AQuery, V3000Table::tmeTntOtherExpenseItem);
}

// Port-charge lines share the type TtmrItemData with the other expenses; only the table passed on,
// and so the identity column, differs.
bool TtmSQLDBConversion_V3000_Base::ConvertPortChargeItemFromQuery(TtmrItemData* AData,
                                                                   TtmSQLQuery* AQuery) {
  return AData && SetIdentity(&AData->Status, AQuery, V3000Table::tmeTntPortChargeItem);
}

// Like the loadable quantity, this row gets a state but no UID. List is left untouched, which the
// derived reader relies on.
bool TtmSQLDBConversion_V3000_Base::ConvertPortChargeFromQuery(TtmrPortChargeData* AData,
                                                               TtmSQLQuery* AQuery) {
  if (!AData || !AQuery) return false;
  AData->Status.StateType = kItemUpdate;
  return true;
}

// Succeeds for two non-null pointers and leaves AData as it was.
bool TtmSQLDBConversion_V3000_Base::ConvertWorkBookLogFromQuery(TtmrLogData* AData,
                                                                TtmSQLQuery* AQuery) {
  // The log of a schema-3000 file is never read.
  return AData && AQuery;
}

// ---------------------------------------------------------------------------------
// Columns

bool TtmSQLDBConversion_V3000_V3000::ConvertLoadableQuantityFromQuery(
    TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  // The base call also tests both pointers, so the body below may dereference them without a test
  // of its own.
  if (!TtmSQLDBConversion_V3000_Base::ConvertLoadableQuantityFromQuery(AData, AQuery))
    return false;
  // The body works in a fixed order: default types and units, then the numbers, then the flags
  // that replace defaults, and the metric conversion last. Values go straight into AData, so a
  // column that raises an error leaves the fields before it filled and the unit values not yet
  // converted.
  return tmSQLDBConversion_V3000::Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    auto& grainBale = AData->GrainBale;
    auto& mt = AData->MT;
    // Starting choices for a row whose flags are all off: grain/bale quantity, counted as grain,
    // in metric units.
    AData->QuantityType = TtmeQuantityType::tmeQtGrainBale;
    grainBale.GrainBaleType = TtmeQuantityType::tmeQtGrain;
    grainBale.Grain.UnitType = grainBale.Bale.UnitType = kCubicMetre;
    // Quantity gets a unit here and through QTUnitCBF, but no column fills its value, which is why
    // it is absent from the conversion loop at the end.
    grainBale.Stowage.UnitType = grainBale.Quantity.UnitType = kCubicMetre;
    mt.Loading.Draft.UnitType = mt.Discharging.Draft.UnitType = mt.Draft.UnitType = kMetre;
    mt.Loading.TPU.UnitType = mt.Discharging.TPU.UnitType = kTPC;

    grainBale.Grain.Value = V3000Rule::Number(q, "GBGrainQty");
    grainBale.Bale.Value = V3000Rule::Number(q, "GBBaleQty");
    grainBale.Stowage.Value = V3000Rule::Number(q, "GBSFQty");
    mt.DWT = V3000Rule::Number(q, "MTDWT");
    mt.Bunker = V3000Rule::Number(q, "MTROBQty");
    // The column names are used exactly as spelled here, odd ones such as MTUpmpBallastQty and
    // DPDPDraftQty included, so one can't be tidied without changing the query and the table with
    // it.
    mt.Ballast = V3000Rule::Number(q, "MTUpmpBallastQty");
    mt.Water = V3000Rule::Number(q, "MTFWQty");
    mt.SAGHOG = V3000Rule::Number(q, "MTSHQty");
    mt.Constant = V3000Rule::Number(q, "MTConstant");
    mt.Other = V3000Rule::Number(q, "MTOthers");
    mt.Loading.Draft.Value = V3000Rule::Number(q, "LPDraftQty");
    mt.Loading.TPU.Value = V3000Rule::Number(q, "LPTPCTPIQty");
    mt.Discharging.Draft.Value = V3000Rule::Number(q, "DPDPDraftQty");
    mt.Discharging.TPU.Value = V3000Rule::Number(q, "DPTPCTPIQty");
    mt.Draft.Value = V3000Rule::Number(q, "LPVesselDraft");
    mt.Consuming.Bunker = V3000Rule::Number(q, "DPBunkerConsumption");
    mt.Consuming.Water = V3000Rule::Number(q, "DPFWConsumption");
    mt.Consuming.Day = V3000Rule::Number(q, "DPSeaDays");

    // From here on a set flag overrides a default from the top of the body; a flag that is off
    // changes nothing. GBUnitCBF covers grain and bale together, while the stowage and the
    // quantity have flags of their own.
    if (V3000Rule::Flag(q, "MTLoadableQtyUse")) AData->QuantityType = TtmeQuantityType::tmeQtMT;
    if (V3000Rule::Flag(q, "BaleUse")) grainBale.GrainBaleType = TtmeQuantityType::tmeQtBale;
    if (V3000Rule::Flag(q, "GBUnitCBF")) grainBale.Grain.UnitType = grainBale.Bale.UnitType = kCubicFeet;
    if (V3000Rule::Flag(q, "SFUnitCBF")) grainBale.Stowage.UnitType = kCubicFeet;
    if (V3000Rule::Flag(q, "QTUnitCBF")) grainBale.Quantity.UnitType = kCubicFeet;
    if (V3000Rule::Flag(q, "LPLoadingPortDraftUnitF")) mt.Loading.Draft.UnitType = kFeet;
    if (V3000Rule::Flag(q, "LPTPIUse")) mt.Loading.TPU.UnitType = kTPI;
    if (V3000Rule::Flag(q, "DPDischgPortDraftUnitF")) mt.Discharging.Draft.UnitType = kFeet;
    if (V3000Rule::Flag(q, "DPTPIUse")) mt.Discharging.TPU.UnitType = kTPI;
    if (V3000Rule::Flag(q, "VesselDraftUnitF")) mt.Draft.UnitType = kFeet;

    // Runs after the flags, since the unit code must be final. A vessel draft of 30 with
    // VesselDraftUnitF set reaches this loop as 30 with code 17 and leaves it in metres, about
    // 9.14, still with code 17. Converted before the flags, it would have been taken for 30
    // metres. A new unit value read above has to be added to this list.
    for (TtmrUnit* unit : {&grainBale.Grain, &grainBale.Bale, &grainBale.Stowage, &mt.Loading.Draft,
                           &mt.Loading.TPU, &mt.Discharging.Draft, &mt.Discharging.TPU, &mt.Draft})
      ToMetric(*unit);
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertCargoItemFromQuery(TtmrCargoItemData* AData,
                                                               TtmSQLQuery* AQuery) {
  // Sets identity and state and rejects null pointers before a column is read.
  if (!TtmSQLDBConversion_V3000_Base::ConvertCargoItemFromQuery(AData, AQuery)) return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    AData->Account = V3000Rule::Text(q, "ACCOUNT_NM");
    AData->Name = V3000Rule::Text(q, "CARGO_NM");
    // The row gives only a name for the port, so the UID is made up at each read. Two loads of the
    // same row yield different port UIDs, which therefore can't be used to match ports between
    // loads.
    AData->LoadingPort.UID = tmmvUtility::NewGUIDText();
    AData->LoadingPort.Name = V3000Rule::Text(q, "CARGO_LP");
    AData->DischargingPort.UID = tmmvUtility::NewGUIDText();
    AData->DischargingPort.Name = V3000Rule::Text(q, "CARGO_DP");
    AData->Quantity.Value = V3000Rule::Number(q, "CARGO_QTY");
    AData->Freight = V3000Rule::Number(q, "CARGO_FRT");
    AData->Revenue = V3000Rule::Number(q, "CARGO_RVN");
    // Address, brokerage and tax go through the Percent rule, whereas the amounts above use
    // Number; the rule has to stay with its column.
    AData->Address = V3000Rule::Percent(q, "CARGO_ADD_COMM");
    AData->Brokerage = V3000Rule::Percent(q, "CARGO_BRKG");
    AData->Tax = V3000Rule::Percent(q, "CARGO_FRT_TAX");
    // The lump sum and both rates are loaded whatever the liner-terms code says; IsLumpSum, set at
    // the end of the body, tells which kind applies.
    AData->LinerTermData.LumpSum.Value = V3000Rule::Number(q, "LINER_TERMS");
    AData->LinerTermData.Loading.Rate = V3000Rule::Number(q, "LINER_TERMS_LP");
    AData->LinerTermData.Discharging.Rate = V3000Rule::Number(q, "LINER_TERMS_DP");
    AData->LoadingPort.ZoneTime = V3000Rule::Zone(q, "CARGO_LP_COORD_TZ");
    AData->DischargingPort.ZoneTime = V3000Rule::Zone(q, "CARGO_DP_COORD_TZ");
    // Unit and term are stored as text and become codes here. Unlike the loadable quantity, the
    // cargo quantity is not converted: its value stays in the unit named by the row.
    AData->Quantity.UnitType = tmmvType::GetUnitCode(V3000Rule::Text(q, "CARGO_QTY_UNIT"));
    AData->TermType = tmmvType::GetLinerTermCode(V3000Rule::Text(q, "CARGO_TERM"));
    // Lump sum only on the code L; a row with another code counts as rate based.
    AData->LinerTermData.LumpSum.IsLumpSum = V3000Rule::IsLetterCode(q, "LINER_TERMS_GB", "L");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortItemFromQuery(TtmrPortItemData* AData,
                                                              TtmSQLQuery* AQuery) {
  // Must succeed first: it checks the pointers and sets the states of the port item and its lay
  // time.
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortItemFromQuery(AData, AQuery)) return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    // As with the cargo ports, the UID is new at each read and only the name comes from the row.
    AData->Port.UID = tmmvUtility::NewGUIDText();
    AData->Port.Name = V3000Rule::Text(q, "PORT_CRDN");
    // The braces fill the pair by position, original distance first and the current one second, so
    // the order of the two reads matters. The ECA pair is filled by name instead, Origin here and
    // Modify further down.
    AData->Distance.Total = {V3000Rule::Number(q, "PORT_DIST_ORG"), V3000Rule::Number(q, "PORT_DIST")};
    AData->Distance.ECA.Origin = V3000Rule::Number(q, "PORT_SECA_DIST_ORG");
    AData->Weather = V3000Rule::Percent(q, "PORT_WF");
    const double speed = V3000Rule::Number(q, "PORT_SPD");
    // The row has a single speed, which fills both members of the pair.
    AData->Speed = {speed, speed};
    AData->Duration.Total.Sea = V3000Rule::Number(q, "PORT_SEA");
    AData->Duration.Total.Idle = V3000Rule::Number(q, "PORT_I");
    AData->Duration.Total.Work = V3000Rule::Number(q, "PORT_W");
    AData->Rate = V3000Rule::Number(q, "LD_RATE");
    // Two columns are folded into one signed amount: PORT_DES 500 and PORT_DEM 1200 give -700, and
    // PORT_DES 500 with PORT_DEM 0 gives 500. The separate amounts can't be recovered from the
    // result.
    AData->LayTimeMoney = V3000Rule::Number(q, "PORT_DES") - V3000Rule::Number(q, "PORT_DEM");
    AData->ArrivalTime = V3000Rule::DateTime(q, "PORT_ARVGMT");
    AData->DepartureTime = V3000Rule::DateTime(q, "PORT_DPTGMT");
    auto& supply = AData->Supply;
    supply.FuelOil.UnitPrice = V3000Rule::Number(q, "FO_UP");
    supply.FuelOil.Quantity = V3000Rule::Number(q, "FO_QTY");
    supply.DieselOil.UnitPrice = V3000Rule::Number(q, "DO_UP");
    supply.DieselOil.Quantity = V3000Rule::Number(q, "DO_QTY");
    supply.LSFuelOil.UnitPrice = V3000Rule::Number(q, "LSFO_UP");
    supply.LSFuelOil.Quantity = V3000Rule::Number(q, "LSFO_QTY");
    supply.LSDieselOil.UnitPrice = V3000Rule::Number(q, "LSDO_UP");
    supply.LSDieselOil.Quantity = V3000Rule::Number(q, "LSDO_QTY");

    auto& layTime = AData->LayTimeData;
    auto& calculator = layTime.LayTimeCalculator;
    layTime.Charter.Quantity = V3000Rule::Number(q, "CARGO_QTY");
    layTime.Charter.Demurrage = V3000Rule::Number(q, "DEM_RATE");
    layTime.Charter.Despatch = V3000Rule::Number(q, "DES_RATE");
    layTime.Remark = V3000Rule::Text(q, "LD_RATE_RMRK");
    // Not read from a column: every port of this schema counts in days, and its holidays are
    // manual, with the figures taken from HDPS, HUSED and UUOTHER.
    calculator.TimeType = TtmeTimeType::tmeTtDAYS;
    calculator.Rate.Charter.Rate = V3000Rule::Number(q, "LD_ACT_RATE");
    calculator.Rate.Actual.Rate = V3000Rule::Number(q, "LD_RATE");
    calculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtManual;
    calculator.HoliDay.Day = V3000Rule::Number(q, "HDPS");
    calculator.HoliDay.Work = V3000Rule::Number(q, "HUSED");
    calculator.HoliDay.CountWorkRate = V3000Rule::Number(q, "UUOTHER");
    calculator.WorkDay.NotCount = V3000Rule::Number(q, "WTNC");
    calculator.IdleDay.Margin = V3000Rule::Number(q, "APIM");
    calculator.PortDay.NotCountWork = V3000Rule::Number(q, "ETTBC");
    AData->PortChargeData.LumpSum.Value = V3000Rule::Number(q, "PORT_CHRG");
    // CargoUID is text, so the number is read as an integer and written in decimal: CARGO_NO 3
    // becomes "3".
    AData->CargoUID = QString::number(V3000Rule::Integer(q, "CARGO_NO"));
    AData->Port.ZoneTime = V3000Rule::Zone(q, "COORD_TZ");
    AData->PortType = tmmvType::GetPortTypeCode(V3000Rule::Text(q, "PORT_TYPE"));
    AData->IsECA = V3000Rule::Flag(q, "PORT_SECA_YN");
    // This distance is read as text and parsed tolerantly, unlike the other distances, which are
    // read as numbers. The parsed value may differ from Origin by a rounding error, which the end
    // of the body evens out.
    AData->Distance.ECA.Modify = tmSystemUtility::StrToFloatTolerant(V3000Rule::Text(q, "PORT_SECA_DIST"));
    layTime.Charter.IsDHD = V3000Rule::Flag(q, "LD_DHD");
    layTime.Charter.TermType = tmmvType::GetLayTimeTermCode(V3000Rule::Text(q, "LD_TERMS"));
    calculator.WorkDay.IsApply = V3000Rule::Flag(q, "APPLY_PORTW");
    calculator.IdleDay.IsApply = V3000Rule::Flag(q, "APPLY_PORTI");
    calculator.LayTimeMoney.IsApply = V3000Rule::Flag(q, "APPLY_DEMDES");
    // The test is the reverse of the one for the liner terms: a code other than USE makes the port
    // charge a lump sum, whereas liner terms are a lump sum only on L.
    AData->PortChargeData.LumpSum.IsLumpSum = !V3000Rule::IsLetterCode(q, "PORT_CHARGE_GB", "USE");

    auto& eca = AData->Distance.ECA;
    // Needs both ECA distances, so it comes last. With Origin 120.5 and Modify 120.50000001 the
    // gap of 0.00000001 is within the tolerance and Modify becomes exactly 120.5, so an exact
    // comparison later sees no change. A Modify of 120.6 is kept.
    if (mvUtils::IsNearlyEqual(eca.Modify, eca.Origin, kDistanceTolerance)) eca.Modify = eca.Origin;
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData,
                                                                      TtmSQLQuery* AQuery) {
  // Identity and state come first; if they fail, name and cost are not touched.
  if (!TtmSQLDBConversion_V3000_Base::ConvertOtherExpenseItemFromQuery(AData, AQuery))
    return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    AData->Name = V3000Rule::Text(*AQuery, "Caption");
    AData->Cost = V3000Rule::Number(*AQuery, "Cost");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortChargeItemFromQuery(TtmrItemData* AData,
                                                                    TtmSQLQuery* AQuery) {
  // Same two steps as for other expenses, but the columns are ITEM and COST.
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortChargeItemFromQuery(AData, AQuery))
    return false;
  return tmSQLDBConversion_V3000::Guard([&] {
    AData->Name = V3000Rule::Text(*AQuery, "ITEM");
    AData->Cost = V3000Rule::Number(*AQuery, "COST");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortChargeFromQuery(TtmrPortChargeData* AData,
                                                                TtmSQLQuery* AQuery) {
  // The port-charge lines of the same port must already be in AData->List at this point, because
  // the test below decides by that list whether the fixed amounts are used at all.
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortChargeFromQuery(AData, AQuery)) return false;
  // Itemised lines read before win over the fixed amounts.
  if (!AData->List.empty()) return true;
  return tmSQLDBConversion_V3000::Guard([&] {
    // The list gets its full length first, since the loop assigns by index.
    AData->List = TtmItemListUtility::NewItemList(int(PortChargeItemNames.size()));
    // Runs parallel to PortChargeItemNames: entry i is the column for name i, so TUGGAGE supplies
    // the cost of the second name. The loop is bounded by the names alone, so this array must have
    // an entry for each of them, in the same order.
    const char* const columns[] = {"PILOT", "TUGGAGE", "DOCKAGE", "PORT_DUE", "OTHER"};
    for (std::size_t i = 0; i < PortChargeItemNames.size(); ++i) {
      AData->List[i].Name = QString::fromLatin1(PortChargeItemNames[i]);
      AData->List[i].Cost = V3000Rule::Number(*AQuery, columns[i]);
    }
  });
}
