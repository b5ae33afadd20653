#include "vessellist/mvVesselInput.h"

#include "common/text/mvUtils.h"
#include "online/ptd/mvPTDFormat.h"

#include <QDomDocument>

namespace mvVesselInput {

bool LoadVesselXML(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return mvUtils::TryLoadXMLDocumentFromText(AText, ADocument, AError);
}

bool LoadVesselCacheXML(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return mvUtils::TryLoadXMLDocumentFromText(AText, ADocument, AError);
}

bool InflateVesselCache(const QByteArray& AStream, QByteArray& AOutput, QString* AError) {
  QString reason;
  if (mvPTDFormat::Inflate(AStream, AOutput, reason)) return true;
  if (AError) *AError = QStringLiteral("The vessel file cannot be decompressed.");
  return false;
}

}  // namespace mvVesselInput
