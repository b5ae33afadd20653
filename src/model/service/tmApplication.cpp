/*
 * Port and vessel functions at workbook level hand each sheet to the sheet functions, which
 * overwrite its data in place from the table passed in. The EU option needs no table and is set on
 * the sheets directly. Nothing is reported here: a false return is left to the caller.
 */
#include "model/service/tmApplication.h"

#include "common/types/mvTypes.h"
#include "common/types/mvTypesForGEO.h"
#include "common/types/tmmvType.h"
#include "common/system/tmmvUtility.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmModelDataType.h"
#include "model/tmVersionMap.h"

namespace {

// The name is read for the lookup before the assignment replaces the whole item; the UID is set
// last because the assignment would overwrite it.
void ResolvePort(TtmrPortItem& APort, ItmPTD& APTD) {
  APort = APTD.PortItemFromPort(APTD.GetPort(APort.Name));
  APort.UID = tmmvUtility::NewGUIDText();
}

}  // namespace

bool TtmSheetApplication::ApplyPortItemData(TtmrSheetData* AData, ItmPTD* APTD) {
  if (AData == nullptr || APTD == nullptr) return false;
  for (TtmrCargoItemData& cargo : AData->CargoSectionData.List) {
    ResolvePort(cargo.LoadingPort, *APTD);
    ResolvePort(cargo.DischargingPort, *APTD);
  }
  for (TtmrPortItemData& item : AData->PortSectionData.List) ResolvePort(item.Port, *APTD);
  return true;
}

bool TtmSheetApplication::ApplyVesselSectionData(TtmrSheetData* AData, ItmVLS* AVLS) {
  if (AData == nullptr || AVLS == nullptr) return false;
  TtmrVesselSectionData& section = AData->VesselSectionData;
  if (section.ID == 0) return true;
  const TmvVesselData vessel = AVLS->GetVessel(section.ID, false);
  section.Draft.UnitType = tmmvType::GetUnitCode(vessel.DraftType);
  // Must follow the unit assignment: the conversion reads the new unit code, not the stored one.
  section.Draft.Value = tmVersionMap::ConvertUnitValue(section.Draft.UnitType, section.Draft.Value);
  return true;
}

bool TtmWorkBookApplication::ApplyPortItemData(TtmrWorkBookData* AData, ItmPTD* APTD) {
  if (AData == nullptr) return false;
  for (TtmrSheetData& sheet : AData->SheetList) {
    // Only a null table fails here, so the loop stops at the first sheet with nothing changed; an
    // empty list succeeds even without a table.
    if (!TtmSheetApplication::ApplyPortItemData(&sheet, APTD)) return false;
  }
  return true;
}

bool TtmWorkBookApplication::ApplyVesselSectionData(TtmrWorkBookData* AData, ItmVLS* AVLS) {
  if (AData == nullptr) return false;
  for (TtmrSheetData& sheet : AData->SheetList) {
    if (!TtmSheetApplication::ApplyVesselSectionData(&sheet, AVLS)) return false;
  }
  return true;
}

bool TtmWorkBookApplication::ApplyEUDirectiveECAOption(TtmrWorkBookData* AData,
                                                       bool AIsEUDirectiveECA) {
  if (AData == nullptr) return false;
  for (TtmrSheetData& sheet : AData->SheetList) {
    sheet.ECA.IsLocal = sheet.ECA.IsLocal || AIsEUDirectiveECA;
  }
  return true;
}
