#include "vessellist/mvVesselInput.h"

#include "common/text/tmBoundedInput.h"

#include <QDomDocument>

namespace mvVesselInput {

using tmBoundedInput::TtmeInputKind;

bool LoadVesselXML(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return tmBoundedInput::LoadXML(AText, TtmeInputKind::ikDocument, ADocument, AError);
}

bool LoadVesselReply(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return tmBoundedInput::LoadXML(AText, TtmeInputKind::ikServiceReply, ADocument, AError);
}

bool LoadVesselCacheXML(const QString& AText, QDomDocument& ADocument, QString* AError) {
  return tmBoundedInput::LoadXML(AText, TtmeInputKind::ikVesselCache, ADocument, AError);
}

bool InflateVesselCache(const QByteArray& AStream, QByteArray& AOutput, QString* AError) {
  QString reason;
  if (tmBoundedInput::Inflate(AStream, TtmeInputKind::ikVesselCache, AOutput, &reason)) return true;
  if (AError) *AError = QStringLiteral("The vessel file cannot be decompressed (%1).").arg(reason);
  return false;
}

}  // namespace mvVesselInput
