/*
 * Turns an entry of the shared vessel list into sheet data: a vessel section, the vessel's inputs
 * of the loadable quantity, and three single figures. The conversion is a set of static functions
 * that write into a record the caller supplies. The service methods forward to them, and only the
 * one for the vessel section makes the record first. Measures pass through UnitFrom and bunker
 * figures through FuelOil or DieselOil, which turn the texts into codes. Nothing is remembered
 * between calls.
 */
#include "model/service/tmVesselService.h"

#include "common/types/mvTypesForGEO.h"
#include "common/types/tmmvType.h"
#include "model/tmDataUtility.h"
#include "model/tmVersionMap.h"

namespace {

// A measure in the unit of a unit text, converted to metric.
TtmrUnit UnitFrom(const QString& AUnitText, double AValue) {
  // The code has to be set before the value, because the conversion goes by it. It keeps naming
  // the unit of the text, while the value beside it is already converted.
  TtmrUnit unit;
  unit.UnitType = tmmvType::GetUnitCode(AUnitText);
  unit.Value = tmVersionMap::ConvertUnitValue(unit.UnitType, AValue);
  return unit;
}

TtmrBunker FuelOil(const QString& AGrade, double AIdle, double AWork, double ABallast,
                   double ALaden) {
  TtmrBunker bunker;
  bunker.BunkerType = tmmvType::GetFuelGradeCode(AGrade);
  bunker.Idle = AIdle;
  bunker.Work = AWork;
  bunker.Ballast = ABallast;
  bunker.Laden = ALaden;
  return bunker;
}

// Diesel oil has one figure for the time at sea, where fuel oil has separate ballast and laden
// ones.
TtmrBunker DieselOil(const QString& AGrade, double AIdle, double AWork, double ASea) {
  TtmrBunker bunker;
  bunker.BunkerType = tmmvType::GetFuelGradeCode(AGrade);
  bunker.Idle = AIdle;
  bunker.Work = AWork;
  bunker.Sea() = ASea;
  return bunker;
}

}  // namespace

void TtmVesselConversion::ConvertVesselSectionFromVessel(TtmrVesselSectionData& AData,
                                                         const TmvVesselData& AVessel) {
  const TmvVesselData& v = AVessel;
  AData.ID = v.ID;
  AData.MV = v.MV;
  AData.DWT = v.DWT;
  AData.VesselType = tmmvType::GetVesselTypeCode(v.GeneralType);
  AData.SpeedType = TtmeSpeedType::tmeStFull;
  // Only the two times come from the entry; the UID and the state stay those the caller's record
  // already has.
  AData.Status.Create.Time = v.Created;
  AData.Status.Modify.Time = v.Modified;
  AData.Draft = UnitFrom(v.DraftType, v.Draft);

  // Both speed sets, like both bunker sets below, are filled although the speed type is set to
  // full, so the section holds the economic figures too.
  AData.Speed.Full.Ballast = v.FSBallast;
  AData.Speed.Full.Laden = v.FSLaden;
  AData.Speed.Economic.Ballast = v.ECBallast;
  AData.Speed.Economic.Laden = v.ECLaden;

  TtmrBunkerSet& full = AData.Bunker.Full;
  full.FuelOil = FuelOil(v.FSFOType, v.FSFOIdle, v.FSFOWork, v.FSFOBallast, v.FSFOLaden);
  full.DieselOil = DieselOil(v.FSDOType, v.FSDOIdle, v.FSDOWork, v.FSDOSea);
  full.LSFuelOil =
      FuelOil(v.FSLSFOType, v.FSLSFOIdle, v.FSLSFOWork, v.FSLSFOBallast, v.FSLSFOLaden);
  full.LSDieselOil = DieselOil(v.FSLSDOType, v.FSLSDOIdle, v.FSLSDOWork, v.FSLSDOSea);

  TtmrBunkerSet& economic = AData.Bunker.Economic;
  economic.FuelOil = FuelOil(v.ECFOType, v.ECFOIdle, v.ECFOWork, v.ECFOBallast, v.ECFOLaden);
  economic.DieselOil = DieselOil(v.ECDOType, v.ECDOIdle, v.ECDOWork, v.ECDOSea);
  economic.LSFuelOil =
      FuelOil(v.ECLSFOType, v.ECLSFOIdle, v.ECLSFOWork, v.ECLSFOBallast, v.ECLSFOLaden);
  economic.LSDieselOil = DieselOil(v.ECLSDOType, v.ECLSDOIdle, v.ECLSDOWork, v.ECLSDOSea);
}

bool TtmVesselConversion::ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                                            const TmvVesselData& AVessel) {
  AData.GrainBale.Grain = UnitFrom(AVessel.GrainType, AVessel.Grain);
  // The bale capacity is given in the grain capacity's unit.
  AData.GrainBale.Bale = UnitFrom(AVessel.GrainType, AVessel.Bale);
  // The deadweight and the constant are copied as they are, without a unit conversion.
  AData.MT.DWT = AVessel.DWT;
  AData.MT.Constant = AVessel.Constant;
  AData.MT.Draft = UnitFrom(AVessel.DraftType, AVessel.Draft);
  // The entry has a single immersion figure, so loading and discharging get the same value.
  const TtmrUnit immersion = UnitFrom(AVessel.TPCTPIType, AVessel.TPCTPI);
  AData.MT.Loading.TPU = immersion;
  AData.MT.Discharging.TPU = immersion;
  return true;
}

// A hidden figure comes back as 0, so the caller cannot tell it from an entry that really holds 0.
double TtmVesselConversion::GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return AIsHide ? 0 : AVessel.CEV;
}

double TtmVesselConversion::GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return AIsHide ? 0 : AVessel.DailyHire;
}

double TtmVesselConversion::GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return AIsHide ? 0 : AVessel.ILOHC;
}

TtmrVesselSectionData TtmVesselService::VesselSectionFromVessel(const TmvVesselData& AVessel) {
  // The new record comes first because the conversion leaves alone whatever the entry does not
  // supply, such as the rest of the status.
  TtmrVesselSectionData data = TtmVesselSectionDataUtility::NewData();
  TtmVesselConversion::ConvertVesselSectionFromVessel(data, AVessel);
  return data;
}

bool TtmVesselService::ConvertLoadableQuantityFromVessel(TtmrLoadableQuantityData& AData,
                                                         const TmvVesselData& AVessel) {
  return TtmVesselConversion::ConvertLoadableQuantityFromVessel(AData, AVessel);
}

double TtmVesselService::GetCEVFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return TtmVesselConversion::GetCEVFromVessel(AVessel, AIsHide);
}

double TtmVesselService::GetDailyHireFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return TtmVesselConversion::GetDailyHireFromVessel(AVessel, AIsHide);
}

double TtmVesselService::GetILOHCFromVessel(const TmvVesselData& AVessel, bool AIsHide) {
  return TtmVesselConversion::GetILOHCFromVessel(AVessel, AIsHide);
}
