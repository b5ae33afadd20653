#include "tmPGN.h"

#include "common/types/mvTypes.h"
#include "common/types/tmmvType.h"
#include "online/geo/mvPGNFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

bool TtmPGN::CreatePGNData(const QString& AFolder) {
  if (!FECAPGN) return false;
  const QDir folder(AFolder.isEmpty() ? QCoreApplication::applicationDirPath() : AFolder);
  const QString global = folder.filePath(QLatin1String(kGlobalFileName));
  const QString local = folder.filePath(QLatin1String(kLocalFileName));
  if (!QFileInfo::exists(global) || !QFileInfo::exists(local)) return false;
  return FECAPGN->LoadFromFile(global, TmvPGNFile::kGlobalClass) &&
         FECAPGN->LoadFromFile(local, TmvPGNFile::kLocalClass);
}

const TtmECAPolygonList* TtmPGN::GetECAList(const TtmrECA& AECA) {
  if (!FECAPGN) return nullptr;
  FECAPGN->SetDataClass(AECA.IsLocal ? TmvPGNFile::kBothClasses : TmvPGNFile::kGlobalClass);
  FECAList = FECAPGN->GetList();
  return &FECAList;
}

bool TtmPGN::IsPortInECA(const _PTD_PORT& APort, const TtmrECA& AECA) {
  const TtmECAPolygonList* list = GetECAList(AECA);
  if (!list) return false;
  return mvGlobeSECAPolygonUtil::IsPositionInECA(FECAList, APort, AECA.IsLocal, APort.Latitude,
                                                 APort.Longitude);
}
