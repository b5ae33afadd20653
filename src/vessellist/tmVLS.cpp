/*
 * Passes vessel requests on to the vessel-list client, adding the sign-on check before a load, the
 * decision whether the cache needs writing, and the conversion between a vessel and the record
 * that is uploaded. The import functions are static and need neither client nor session: they read
 * old files through an importer and hand the vessels back without adding them to the list.
 */
#include "vessellist/tmVLS.h"

#include "common/system/tmFileUtils.h"
#include "common/types/mvTypesForGEO.h"
#include "vessellist/mvOldVesselFile.h"
#include "vessellist/mvVLS.h"

#include <QFile>

TtmVLS::TtmVLS(QObject* AOwner) : QObject(AOwner) {}

bool TtmVLS::LoadVLSData() {
  if (!FVLS || !FSession || !FSession->IsSignOn()) return false;
  // Cleared only after the checks, so a refused load leaves the current list as it was.
  FVLS->ClearVesselList();
  return FVLS->LoadVessels();
}

bool TtmVLS::SaveVLSData() {
  if (!FVLS || !FSession) return false;
  if (FVLS->ChangeVesselInfo()) return FVLS->SaveToVesselFile();
  // Unchanged: written only for a user who has no cache yet.
  const QString file = TmvVLS::VesselFileName(FSession->SessionData().ID);
  if (file.isEmpty() || QFile::exists(file)) return false;
  return FVLS->SaveToVesselFile();
}

bool TtmVLS::DeleteVesselExpense() { return FVLS && FVLS->DeleteHireCEVILOHC(); }

bool TtmVLS::AddToServer(const TmvVesselData& AVessel, bool AIsAddToCurrentList) {
  if (!FVLS) return false;
  _VESSEL_RECORD record;
  TmvVLS::VesselDataToRecord(AVessel, record);
  record.Deleted = false;
  const bool ok = FVLS->AddVesselToServer(record);
  if (ok && AIsAddToCurrentList) {
    // Built from the record after the upload rather than from AVessel, because the record then
    // carries what the service gave. If it does not read back, nothing is appended, yet the result
    // is still the upload's.
    std::unique_ptr<TmvVesselData> vessel = TmvVLS::NewVessel();
    // The document was made from the vessel a moment ago: it reads back.
    if (TmvVLS::VesselRecordToData(record, *vessel)) FVLS->AddVessel(std::move(vessel));
  }
  return ok;
}

TmvVesselData TtmVLS::GetVessel(int AVesselID, bool AIsSearchSharedVessel) {
  if (!FVLS) return {};
  if (const TmvVesselData* vessel = FVLS->GetVesselID(AVesselID)) return *vessel;
  if (AIsSearchSharedVessel) {
    // A request for 42 that finds no entry 42 looks for -42 here; a direct match wins.
    if (const TmvVesselData* vessel = FVLS->GetVesselID(-AVesselID)) return *vessel;
  }
  return {};
}

bool TtmVLS::IsReadOnlyVessel(const TmvVesselData& AVessel) const {
  return AVessel.Grant == QStringLiteral("R");
}

bool TtmVLS::IsEqualVessel(const TmvVesselData& AVessel) const {
  if (!FVLS) return false;
  for (int i = 0; i < FVLS->VesselCount(); ++i)
    if (FVLS->GetVesselByIndex(i)->MV == AVessel.MV) return true;
  return false;
}

bool TtmVLS::ImportOldVessel(TmvVesselData& AVessel, const QString& AFile) {
  TmvOldVesselImport import;
  // Read into a local first, so a failed read leaves AVessel untouched.
  TmvVesselData vessel;
  if (!import.Read(AFile, vessel)) return false;
  AVessel = vessel;
  return true;
}

TtmrVesselArray TtmVLS::ImportOldVesselFiles(const QString& ADirectory, TtmProgress* AProgress,
                                             TmvOldVesselImport* AImport) {
  TtmrVesselArray vessels;
  if (!TtmFileUtils::IsExistDirectory(ADirectory)) return vessels;
  QStringList files;
  TtmFileUtils::GetFiles(files, ADirectory, QStringLiteral("*.vsl"), TtmSearchOption::soAllDirectories);
  TmvOldVesselImport own;
  TmvOldVesselImport& import = AImport ? *AImport : own;
  for (const QString& file : files) {
    TmvVesselData vessel;
    if (import.Read(file, vessel)) vessels.push_back(vessel);
    if (AProgress) AProgress->IncreaseProgress();
  }
  return vessels;
}
