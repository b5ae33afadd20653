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

using namespace tmSQLDBValueRule_V3000;
using tmSQLDBConversion_V3000::Guard;
using tmSQLDBTables_V3000::IdentityColumn;
using tmSQLDBTables_V3000::TtmeTableNameType;

namespace {

constexpr TtmeStateType kUpdate = TtmeStateType::tmeStUpdate;

// Unit codes.
constexpr std::uint16_t kFeet = 17;
constexpr std::uint16_t kMetre = 18;
constexpr std::uint16_t kCubicMetre = 50;
constexpr std::uint16_t kCubicFeet = 51;
constexpr std::uint16_t kTPC = 257;
constexpr std::uint16_t kTPI = 258;

// Two distances this close count as the same.
constexpr double kDistanceTolerance = 5.96046E-8;

bool SetIdentity(TtmrStatus* AStatus, TtmSQLQuery* AQuery, TtmeTableNameType ATable) {
  if (!AStatus || !AQuery) return false;
  return Guard([&] {
    AStatus->UID = Identity(*AQuery, IdentityColumn(ATable));
    AStatus->StateType = kUpdate;
  });
}

// The value is kept metric; the unit code keeps the unit the user works in.
void ToMetric(TtmrUnit& AUnit) {
  AUnit.Value = tmVersionMap::ConvertUnitValue(AUnit.UnitType, AUnit.Value);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Identity and state

bool TtmSQLDBConversion_V3000_Base::ConvertLoadableQuantityFromQuery(
    TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  if (!AData || !AQuery) return false;
  AData->Status.StateType = kUpdate;
  return true;
}

bool TtmSQLDBConversion_V3000_Base::ConvertCargoItemFromQuery(TtmrCargoItemData* AData,
                                                              TtmSQLQuery* AQuery) {
  if (!AData || !SetIdentity(&AData->Status, AQuery, TtmeTableNameType::tmeTntCargoItem))
    return false;
  AData->LinerTermData.Status.StateType = kUpdate;
  return true;
}

bool TtmSQLDBConversion_V3000_Base::ConvertPortItemFromQuery(TtmrPortItemData* AData,
                                                             TtmSQLQuery* AQuery) {
  if (!AData || !SetIdentity(&AData->Status, AQuery, TtmeTableNameType::tmeTntPortItem))
    return false;
  AData->LayTimeData.Status.StateType = kUpdate;
  return true;
}

bool TtmSQLDBConversion_V3000_Base::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData,
                                                                     TtmSQLQuery* AQuery) {
  return AData &&
         SetIdentity(&AData->Status, AQuery, TtmeTableNameType::tmeTntOtherExpenseItem);
}

bool TtmSQLDBConversion_V3000_Base::ConvertPortChargeItemFromQuery(TtmrItemData* AData,
                                                                   TtmSQLQuery* AQuery) {
  return AData && SetIdentity(&AData->Status, AQuery, TtmeTableNameType::tmeTntPortChargeItem);
}

bool TtmSQLDBConversion_V3000_Base::ConvertPortChargeFromQuery(TtmrPortChargeData* AData,
                                                               TtmSQLQuery* AQuery) {
  if (!AData || !AQuery) return false;
  AData->Status.StateType = kUpdate;
  return true;
}

bool TtmSQLDBConversion_V3000_Base::ConvertWorkBookLogFromQuery(TtmrLogData* AData,
                                                                TtmSQLQuery* AQuery) {
  // The log of a schema-3000 file is never read.
  return AData && AQuery;
}

// ---------------------------------------------------------------------------------
// Columns

bool TtmSQLDBConversion_V3000_V3000::ConvertLoadableQuantityFromQuery(
    TtmrLoadableQuantityData* AData, TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertLoadableQuantityFromQuery(AData, AQuery))
    return false;
  return Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    auto& grainBale = AData->GrainBale;
    auto& mt = AData->MT;
    AData->QuantityType = TtmeQuantityType::tmeQtGrainBale;
    grainBale.GrainBaleType = TtmeQuantityType::tmeQtGrain;
    grainBale.Grain.UnitType = grainBale.Bale.UnitType = kCubicMetre;
    grainBale.Stowage.UnitType = grainBale.Quantity.UnitType = kCubicMetre;
    mt.Loading.Draft.UnitType = mt.Discharging.Draft.UnitType = mt.Draft.UnitType = kMetre;
    mt.Loading.TPU.UnitType = mt.Discharging.TPU.UnitType = kTPC;

    grainBale.Grain.Value = Number(q, "GBGrainQty");
    grainBale.Bale.Value = Number(q, "GBBaleQty");
    grainBale.Stowage.Value = Number(q, "GBSFQty");
    mt.DWT = Number(q, "MTDWT");
    mt.Bunker = Number(q, "MTROBQty");
    mt.Ballast = Number(q, "MTUpmpBallastQty");
    mt.Water = Number(q, "MTFWQty");
    mt.SAGHOG = Number(q, "MTSHQty");
    mt.Constant = Number(q, "MTConstant");
    mt.Other = Number(q, "MTOthers");
    mt.Loading.Draft.Value = Number(q, "LPDraftQty");
    mt.Loading.TPU.Value = Number(q, "LPTPCTPIQty");
    mt.Discharging.Draft.Value = Number(q, "DPDPDraftQty");
    mt.Discharging.TPU.Value = Number(q, "DPTPCTPIQty");
    mt.Draft.Value = Number(q, "LPVesselDraft");
    mt.Consuming.Bunker = Number(q, "DPBunkerConsumption");
    mt.Consuming.Water = Number(q, "DPFWConsumption");
    mt.Consuming.Day = Number(q, "DPSeaDays");

    if (Flag(q, "MTLoadableQtyUse")) AData->QuantityType = TtmeQuantityType::tmeQtMT;
    if (Flag(q, "BaleUse")) grainBale.GrainBaleType = TtmeQuantityType::tmeQtBale;
    if (Flag(q, "GBUnitCBF")) grainBale.Grain.UnitType = grainBale.Bale.UnitType = kCubicFeet;
    if (Flag(q, "SFUnitCBF")) grainBale.Stowage.UnitType = kCubicFeet;
    if (Flag(q, "QTUnitCBF")) grainBale.Quantity.UnitType = kCubicFeet;
    if (Flag(q, "LPLoadingPortDraftUnitF")) mt.Loading.Draft.UnitType = kFeet;
    if (Flag(q, "LPTPIUse")) mt.Loading.TPU.UnitType = kTPI;
    if (Flag(q, "DPDischgPortDraftUnitF")) mt.Discharging.Draft.UnitType = kFeet;
    if (Flag(q, "DPTPIUse")) mt.Discharging.TPU.UnitType = kTPI;
    if (Flag(q, "VesselDraftUnitF")) mt.Draft.UnitType = kFeet;

    for (TtmrUnit* unit : {&grainBale.Grain, &grainBale.Bale, &grainBale.Stowage, &mt.Loading.Draft,
                           &mt.Loading.TPU, &mt.Discharging.Draft, &mt.Discharging.TPU, &mt.Draft})
      ToMetric(*unit);
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertCargoItemFromQuery(TtmrCargoItemData* AData,
                                                               TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertCargoItemFromQuery(AData, AQuery)) return false;
  return Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    AData->Account = Text(q, "ACCOUNT_NM");
    AData->Name = Text(q, "CARGO_NM");
    AData->LoadingPort.UID = tmmvUtility::NewGUIDText();
    AData->LoadingPort.Name = Text(q, "CARGO_LP");
    AData->DischargingPort.UID = tmmvUtility::NewGUIDText();
    AData->DischargingPort.Name = Text(q, "CARGO_DP");
    AData->Quantity.Value = Number(q, "CARGO_QTY");
    AData->Freight = Number(q, "CARGO_FRT");
    AData->Revenue = Number(q, "CARGO_RVN");
    AData->Address = Percent(q, "CARGO_ADD_COMM");
    AData->Brokerage = Percent(q, "CARGO_BRKG");
    AData->Tax = Percent(q, "CARGO_FRT_TAX");
    AData->LinerTermData.LumpSum.Value = Number(q, "LINER_TERMS");
    AData->LinerTermData.Loading.Rate = Number(q, "LINER_TERMS_LP");
    AData->LinerTermData.Discharging.Rate = Number(q, "LINER_TERMS_DP");
    AData->LoadingPort.ZoneTime = Zone(q, "CARGO_LP_COORD_TZ");
    AData->DischargingPort.ZoneTime = Zone(q, "CARGO_DP_COORD_TZ");
    AData->Quantity.UnitType = tmmvType::GetUnitCode(Text(q, "CARGO_QTY_UNIT"));
    AData->TermType = tmmvType::GetLinerTermCode(Text(q, "CARGO_TERM"));
    AData->LinerTermData.LumpSum.IsLumpSum = IsLetterCode(q, "LINER_TERMS_GB", "L");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortItemFromQuery(TtmrPortItemData* AData,
                                                              TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortItemFromQuery(AData, AQuery)) return false;
  return Guard([&] {
    const TtmSQLQuery& q = *AQuery;
    AData->Port.UID = tmmvUtility::NewGUIDText();
    AData->Port.Name = Text(q, "PORT_CRDN");
    AData->Distance.Total = {Number(q, "PORT_DIST_ORG"), Number(q, "PORT_DIST")};
    AData->Distance.ECA.Origin = Number(q, "PORT_SECA_DIST_ORG");
    AData->Weather = Percent(q, "PORT_WF");
    const double speed = Number(q, "PORT_SPD");
    AData->Speed = {speed, speed};
    AData->Duration.Total.Sea = Number(q, "PORT_SEA");
    AData->Duration.Total.Idle = Number(q, "PORT_I");
    AData->Duration.Total.Work = Number(q, "PORT_W");
    AData->Rate = Number(q, "LD_RATE");
    AData->LayTimeMoney = Number(q, "PORT_DES") - Number(q, "PORT_DEM");
    AData->ArrivalTime = DateTime(q, "PORT_ARVGMT");
    AData->DepartureTime = DateTime(q, "PORT_DPTGMT");
    auto& supply = AData->Supply;
    supply.FuelOil.UnitPrice = Number(q, "FO_UP");
    supply.FuelOil.Quantity = Number(q, "FO_QTY");
    supply.DieselOil.UnitPrice = Number(q, "DO_UP");
    supply.DieselOil.Quantity = Number(q, "DO_QTY");
    supply.LSFuelOil.UnitPrice = Number(q, "LSFO_UP");
    supply.LSFuelOil.Quantity = Number(q, "LSFO_QTY");
    supply.LSDieselOil.UnitPrice = Number(q, "LSDO_UP");
    supply.LSDieselOil.Quantity = Number(q, "LSDO_QTY");

    auto& layTime = AData->LayTimeData;
    auto& calculator = layTime.LayTimeCalculator;
    layTime.Charter.Quantity = Number(q, "CARGO_QTY");
    layTime.Charter.Demurrage = Number(q, "DEM_RATE");
    layTime.Charter.Despatch = Number(q, "DES_RATE");
    layTime.Remark = Text(q, "LD_RATE_RMRK");
    calculator.TimeType = TtmeTimeType::tmeTtDAYS;
    calculator.Rate.Charter.Rate = Number(q, "LD_ACT_RATE");
    calculator.Rate.Actual.Rate = Number(q, "LD_RATE");
    calculator.HoliDay.HoliDayType = TtmeHoliDayType::tmeHtManual;
    calculator.HoliDay.Day = Number(q, "HDPS");
    calculator.HoliDay.Work = Number(q, "HUSED");
    calculator.HoliDay.CountWorkRate = Number(q, "UUOTHER");
    calculator.WorkDay.NotCount = Number(q, "WTNC");
    calculator.IdleDay.Margin = Number(q, "APIM");
    calculator.PortDay.NotCountWork = Number(q, "ETTBC");
    AData->PortChargeData.LumpSum.Value = Number(q, "PORT_CHRG");
    AData->CargoUID = QString::number(Integer(q, "CARGO_NO"));
    AData->Port.ZoneTime = Zone(q, "COORD_TZ");
    AData->PortType = tmmvType::GetPortTypeCode(Text(q, "PORT_TYPE"));
    AData->IsECA = Flag(q, "PORT_SECA_YN");
    AData->Distance.ECA.Modify = tmSystemUtility::StrToFloatTolerant(Text(q, "PORT_SECA_DIST"));
    layTime.Charter.IsDHD = Flag(q, "LD_DHD");
    layTime.Charter.TermType = tmmvType::GetLayTimeTermCode(Text(q, "LD_TERMS"));
    calculator.WorkDay.IsApply = Flag(q, "APPLY_PORTW");
    calculator.IdleDay.IsApply = Flag(q, "APPLY_PORTI");
    calculator.LayTimeMoney.IsApply = Flag(q, "APPLY_DEMDES");
    AData->PortChargeData.LumpSum.IsLumpSum = !IsLetterCode(q, "PORT_CHARGE_GB", "USE");

    auto& eca = AData->Distance.ECA;
    if (mvUtils::IsNearlyEqual(eca.Modify, eca.Origin, kDistanceTolerance)) eca.Modify = eca.Origin;
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertOtherExpenseItemFromQuery(TtmrItemData* AData,
                                                                      TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertOtherExpenseItemFromQuery(AData, AQuery))
    return false;
  return Guard([&] {
    AData->Name = Text(*AQuery, "Caption");
    AData->Cost = Number(*AQuery, "Cost");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortChargeItemFromQuery(TtmrItemData* AData,
                                                                    TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortChargeItemFromQuery(AData, AQuery))
    return false;
  return Guard([&] {
    AData->Name = Text(*AQuery, "ITEM");
    AData->Cost = Number(*AQuery, "COST");
  });
}

bool TtmSQLDBConversion_V3000_V3000::ConvertPortChargeFromQuery(TtmrPortChargeData* AData,
                                                                TtmSQLQuery* AQuery) {
  if (!TtmSQLDBConversion_V3000_Base::ConvertPortChargeFromQuery(AData, AQuery)) return false;
  // Itemised lines read before win over the fixed amounts.
  if (!AData->List.empty()) return true;
  return Guard([&] {
    AData->List = TtmItemListUtility::NewItemList(int(PortChargeItemNames.size()));
    const char* const columns[] = {"PILOT", "TUGGAGE", "DOCKAGE", "PORT_DUE", "OTHER"};
    for (std::size_t i = 0; i < PortChargeItemNames.size(); ++i) {
      AData->List[i].Name = QString::fromLatin1(PortChargeItemNames[i]);
      AData->List[i].Cost = Number(*AQuery, columns[i]);
    }
  });
}
