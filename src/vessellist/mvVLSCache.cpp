// The per-user vessel-list cache file: the list's XML ("OV_VL", one "Vessel" per
// entry), zlib-compressed at level 9 and RC4-enciphered under the vessel-list key.

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "online/network/mvSignIn.h"
#include "online/ptd/mvPTDFormat.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselFields.h"
#include "vessellist/mvVesselInput.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QSaveFile>

#include <functional>

namespace {

const QString kVesselCacheSource = QStringLiteral("TmvVLS");

// Ends the progress display however the operation ends.
class TmvProgressGuard {
 public:
  explicit TmvProgressGuard(std::function<void()> APutAway) : FPutAway(std::move(APutAway)) {}
  ~TmvProgressGuard() { FPutAway(); }
  TmvProgressGuard(const TmvProgressGuard&) = delete;
  TmvProgressGuard& operator=(const TmvProgressGuard&) = delete;

 private:
  std::function<void()> FPutAway;
};

bool FailCache(const QString& AFileName, const QString& AReason) {
  TtmLog::Warn(QStringLiteral("The vessel file %1 cannot be used: %2").arg(AFileName, AReason),
               kVesselCacheSource);
  return false;
}

// One "Vessel" element of the cache into a new record.
bool ReadCacheVessel(const QDomElement& AElement, TmvVesselData& AVessel, QString* AError) {
  if (AElement.hasAttribute(QStringLiteral("version")) &&
      !mvUtils::TryStrToFloatAnySeparator(AElement.attribute(QStringLiteral("version")),
                                          AVessel.version)) {
    if (AError) *AError = QStringLiteral("A vessel's version is not a number.");
    return false;
  }
  for (QDomElement child = AElement.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    const mvVesselFields::TmvVesselField* field = mvVesselFields::FindField(child.tagName());
    if (field && !mvVesselFields::ReadElement(*field, child.text(), AVessel, AError)) return false;
  }
  return true;
}

}  // namespace

QString TmvVLS::VesselFileName(const QString& AUserID) {
  if (AUserID.isEmpty() || AUserID == QLatin1String(".") || AUserID == QLatin1String("..") ||
      AUserID.contains(QLatin1Char('/')) || AUserID.contains(QLatin1Char('\\')) ||
      AUserID.contains(QChar(0)))
    return {};
  const QString folder = TmvSystemInfo::GetApplicationDataDir();
  if (folder.isEmpty()) return {};
  return folder + QStringLiteral("Mavrel/") + AUserID + QStringLiteral(".vl1");
}

bool TmvVLS::SaveToVesselFile() {
  if (!FSignInModel) return false;
  const QString fileName = VesselFileName(FSignInModel->UserID());
  if (fileName.isEmpty()) {
    TtmLog::Warn(QStringLiteral("The user id names no vessel file; the list is not written."),
                 kVesselCacheSource);
    return false;
  }
  return SaveToVesselFileToLocal(fileName);
}

bool TmvVLS::SaveToVesselFileToLocal(const QString& AFileName) {
  const TmvProgressGuard guard([this] { PutProgressAway(); });
  ShowProgress(kSavingTitle, VesselCount());
  QString xml;
  xml.reserve(qsizetype(FVesselList.size()) * 4096 + 64);
  xml += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL>");
  int written = 0;
  for (const auto& vessel : FVesselList) {
    // The version with "." whatever the locale: the reader takes "." and ",".
    xml += QLatin1String("<Vessel version=\"") + mvUtils::FloatToDotStr(vessel->version) +
           QLatin1String("\">");
    mvVesselFields::AppendElements(xml, *vessel, 0);
    xml += QLatin1String("</Vessel>");
    SetProgressPosition(++written);
  }
  xml += QLatin1String("</OV_VL>");
  const QByteArray bytes = mvPTDFormat::EncodeFile(
      xml.toUtf8(), tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile));
  if (bytes.isEmpty()) return FailCache(AFileName, QStringLiteral("the list cannot be compressed"));
  // Names, phones and e-mail addresses: readable by the owner only.
  QSaveFile file(AFileName);
  if (!file.open(QIODevice::WriteOnly) ||
      !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(bytes) != bytes.size() || !file.commit())
    return FailCache(AFileName, file.errorString());
  FChangeVesselInfo = false;
  return true;
}

bool TmvVLS::LoadFromVesselFile(const QString& AFileName) {
  ClearVesselList();
  QFile file(AFileName);
  if (!file.exists()) return false;
  if (file.size() == 0) {
    file.remove();
    return FailCache(AFileName, QStringLiteral("the file is empty and is deleted"));
  }
  if (!file.open(QIODevice::ReadOnly)) return FailCache(AFileName, file.errorString());
  const QByteArray bytes = file.readAll();
  file.close();
  const TmvProgressGuard guard([this] { PutProgressAway(); });
  QByteArray plain;
  QDomDocument document;
  QString error;
  if (!mvVesselInput::InflateVesselCache(
          RC4::RC4Crypt(
              tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), bytes),
          plain, &error) ||
      !mvVesselInput::LoadVesselCacheXML(QString::fromUtf8(plain), document, &error))
    return FailCache(AFileName, error);
  plain.clear();
  const QDomElement root = document.documentElement();
  int count = 0;
  for (QDomElement child = root.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement())
    ++count;
  ShowProgress(kLoadingTitle, count);
  int read = 0;
  for (QDomElement child = root.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    std::unique_ptr<TmvVesselData> vessel = NewVessel();
    if (!ReadCacheVessel(child, *vessel, &error))
      return FailCache(AFileName, QStringLiteral("vessel %1: %2").arg(read + 1).arg(error));
    AddVessel(std::move(vessel));
    SetProgressPosition(++read);
  }
  return true;
}
