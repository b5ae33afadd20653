/*
 * Adjusts a loaded workbook in place, or stamps one before saving, with the sub-version code
 * choosing the class. The 3000 load builds on the 2999 load and repairs cargo ports, leg speeds
 * and stored distances only when that succeeded. The 3100 load relies on the save history instead.
 * Each class's load runs the workbook result calculation, and a false return is left to the caller
 * to report.
 */
#include "model/service/tmDBCalculation.h"

#include "common/types/tmDateTime.h"
#include "common/system/tmSystemUtility.h"
#include "model/calc/tmWorkBookResultCalculation.h"
#include "model/tmDataUtility.h"
#include "model/tmDistanceObject.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

#include <vector>

namespace {

const QString kInputPortName = QStringLiteral("Input port name here");

// The placeholder text counts as no name, in whatever letter case, so a port row that still shows
// it does not put a sheet in use.
bool IsUsedPortName(const QString& AName) {
  return !AName.isEmpty() && AName.compare(kInputPortName, Qt::CaseInsensitive) != 0;
}

// A sheet holds something when it names a vessel, a cargo or a port.
bool IsUsedSheet(const TtmrSheetData& ASheet) {
  if (!ASheet.VesselSectionData.MV.isEmpty()) return true;
  for (const TtmrCargoItemData& cargo : ASheet.CargoSectionData.List) {
    if (!cargo.Account.isEmpty() || !cargo.Name.isEmpty()) return true;
  }
  for (const TtmrPortItemData& item : ASheet.PortSectionData.List) {
    if (IsUsedPortName(item.Port.Name)) return true;
  }
  return false;
}

bool CalculateWorkBookResult(TtmrWorkBookData& AData) {
  return TtmWorkBookResultCalculation_V3000::CalculateData(&AData.ResultData, &AData.SheetList);
}

// Each cargo takes the port of the topmost loading and discharging call that names it.
void ApplyCargoPorts(TtmrSheetData& ASheet) {
  std::vector<TtmrCargoItemData>& cargoes = ASheet.CargoSectionData.List;
  const std::vector<TtmrPortItemData>& items = ASheet.PortSectionData.List;
  // Walking upward lets the topmost call write last: with loading calls for one cargo in rows 1
  // and 4, row 4 writes first and row 1 overwrites it. A cargo named by no call keeps the ports it
  // had.
  for (auto item = items.rbegin(); item != items.rend(); ++item) {
    const int index = TtmCargoSectionDataUtility::IndexOfUID(cargoes, item->CargoUID);
    if (index < 0) continue;
    TtmrCargoItemData& cargo = cargoes[std::size_t(index)];
    if (item->PortType == TtmePortType::tmePtLoading) {
      cargo.LoadingPort = item->Port;
    } else if (item->PortType == TtmePortType::tmePtDischarging) {
      cargo.DischargingPort = item->Port;
    }
  }
}

// The file kept one speed per leg, the one of the sheet's speed type; the other comes
// from the vessel, ballast or laden as the port the leg starts from.
void ApplySecondSpeed(TtmrSheetData& ASheet) {
  const TtmrVesselSectionData& vessel = ASheet.VesselSectionData;
  const TtmrPortItemData* previous = nullptr;
  for (TtmrPortItemData& item : ASheet.PortSectionData.List) {
    if (previous != nullptr) {
      const bool isBallast = previous->PortType == TtmePortType::tmePtBallast;
      const auto condition = [isBallast](const TtmrSpeed& ASpeed) {
        return isBallast ? ASpeed.Ballast : ASpeed.Laden;
      };
      // When the sheet runs on full speed only the economic one is filled in, and the reverse;
      // other speed types change nothing. For calls ballast A, loading B, discharging C, B takes
      // the ballast figure because its leg starts at A, and C the laden one because its leg starts
      // at B.
      if (vessel.SpeedType == TtmeSpeedType::tmeStFull) {
        item.Speed.Economic = condition(vessel.Speed.Economic);
      } else if (vessel.SpeedType == TtmeSpeedType::tmeStEconomic) {
        item.Speed.Full = condition(vessel.Speed.Full);
      }
    }
    // An unnamed or margin row can get a second speed above but starts no leg, so the next row is
    // still judged by the last port kept here.
    if (!item.Port.Name.isEmpty() && item.PortType != TtmePortType::tmePtMargin) previous = &item;
  }
}

bool LegStartsAt(const _DISTANCE_DATA& ALeg, const TtmrPortItem& APort) {
  if (ALeg.FromPort == APort.Name) return true;
  if (ALeg.WayPoints.empty()) return false;
  const _WAYPOINT& first = ALeg.WayPoints.front();
  if (first.Name == APort.Name) return true;
  return tmSystemUtility::IsSameValue(first.Latitude, APort.Latitude) &&
         tmSystemUtility::IsSameValue(first.Longitude, APort.Longitude);
}

// Whether the stored legs follow the named calls of the rotation: every pair of
// consecutive named calls needs the leg at the counter to start at the earlier call;
// the counter then moves past it and past the following legs that do not start at
// the later call, and must end at the number of legs.
bool IsMatchingRoute(const std::vector<TtmrPortItemData>& AItems,
                     const TtmDistanceObject& ADistance) {
  std::vector<_DISTANCE_DATA> legs;
  for (int i = 0; i < ADistance.Count(); ++i) legs.push_back(ADistance.GetItem(i));
  std::size_t counter = 0;
  const TtmrPortItemData* previous = nullptr;
  for (const TtmrPortItemData& item : AItems) {
    if (item.Port.Name.isEmpty()) continue;
    if (previous != nullptr) {
      if (counter >= legs.size() || !LegStartsAt(legs[counter], previous->Port)) return false;
      // Traced with calls A, B, C and legs A-X, X-B, B-C: the pair A, B moves the counter to 1,
      // then past X-B to 2, where a leg starts at B; the pair B, C moves it to 3, the number of
      // legs.
      ++counter;
      while (counter < legs.size() && !LegStartsAt(legs[counter], item.Port)) ++counter;
    }
    previous = &item;
  }
  // Leftover legs fail the match: calls A, B with legs A-B, B-C stop at 1 of 2. With fewer than
  // two named calls the counter stays 0, so only an empty list of legs matches.
  return counter == legs.size();
}

void CheckStoredDistance(TtmrSheetData& ASheet) {
  TtmrPortSectionData& section = ASheet.PortSectionData;
  // The pointer is tested before it is used; a missing distance or one with empty text is cleared
  // just like a route that no longer fits.
  if (section.Distance && !section.Distance->GetText().isEmpty() &&
      IsMatchingRoute(section.List, *section.Distance)) {
    return;
  }
  TtmPortSectionDataUtility::ClearDistance(section.Distance);
}

}  // namespace

bool TtmDBCalculation_V2999::LoadWorkBookCalculation(TtmrWorkBookData& AData) {
  // FileVersion has to be set before this call, as TtmDBService::LoadData does.
  AData.DataVersion = AData.FileVersion;
  for (TtmrSheetData& sheet : AData.SheetList) sheet.IsUse = IsUsedSheet(sheet);
  return CalculateWorkBookResult(AData);
}

bool TtmDBCalculation_V2999::SaveWorkBookCalculation(TtmrWorkBookData&) { return true; }

bool TtmDBCalculation_V3000::LoadWorkBookCalculation(TtmrWorkBookData& AData) {
  if (!TtmDBCalculation_V2999::LoadWorkBookCalculation(AData)) return false;
  for (TtmrSheetData& sheet : AData.SheetList) ApplyCargoPorts(sheet);
  for (TtmrSheetData& sheet : AData.SheetList) ApplySecondSpeed(sheet);
  for (TtmrSheetData& sheet : AData.SheetList) CheckStoredDistance(sheet);
  return true;
}

bool TtmDBCalculation_V3000::SaveWorkBookCalculation(TtmrWorkBookData&, const QString&) {
  return true;
}

bool TtmDBCalculation_V3100::LoadWorkBookCalculation(TtmrWorkBookData& AData) {
  // Without a save record the data version and view state stay as they were before the call.
  if (!AData.LogList.empty()) {
    const TtmrLogData& last = AData.LogList.back();
    AData.DataVersion = last.Version;
    AData.ViewProperty = last.ViewProperty;
  }
  return CalculateWorkBookResult(AData);
}

bool TtmDBCalculation_V3100::SaveWorkBookCalculation(TtmrWorkBookData& AData,
                                                     const QString& AUserID) {
  TtmrLogData log = TtmLogDataUtility::NewData();
  // The record carries the workbook's data version, not the version of the file being written; the
  // load above takes it back from the last record.
  log.Version = AData.DataVersion;
  log.ViewProperty = AData.ViewProperty;
  log.Log.User = AUserID;
  log.Log.Time = tmDateTime::Now();
  AData.LogList.push_back(std::move(log));
  return true;
}

bool TtmDBCalculation::LoadWorkBookCalculation(TtmrWorkBookData& AData,
                                               std::uint8_t ASubVersionType) {
  switch (ASubVersionType) {
    case tmVersionMap::kSubVersion_V2999:
      return TtmDBCalculation_V2999::LoadWorkBookCalculation(AData);
    case tmVersionMap::kSubVersion_V3000:
      return TtmDBCalculation_V3000::LoadWorkBookCalculation(AData);
    case tmVersionMap::kSubVersion_V3100:
    case tmVersionMap::kSubVersion_V3151:
    case tmVersionMap::kSubVersion_V3169:
    case tmVersionMap::kSubVersion_V3210:
      return TtmDBCalculation_V3100::LoadWorkBookCalculation(AData);
    default: return false;
  }
}

bool TtmDBCalculation::SaveWorkBookCalculation(TtmrWorkBookData& AData, const QString& AUserID,
                                               std::uint8_t ASubVersionType) {
  switch (ASubVersionType) {
    case tmVersionMap::kSubVersion_V2999:
      return TtmDBCalculation_V2999::SaveWorkBookCalculation(AData);
    case tmVersionMap::kSubVersion_V3000:
      return TtmDBCalculation_V3000::SaveWorkBookCalculation(AData, AUserID);
    case tmVersionMap::kSubVersion_V3100:
    case tmVersionMap::kSubVersion_V3151:
    case tmVersionMap::kSubVersion_V3169:
    case tmVersionMap::kSubVersion_V3210:
      return TtmDBCalculation_V3100::SaveWorkBookCalculation(AData, AUserID);
    // On this false TtmDBService::WriteData stops before the storage is asked to write.
    default: return false;
  }
}
