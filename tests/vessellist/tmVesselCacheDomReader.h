#pragma once

// The reader of the vessel-list cache as it was before the streaming pass, kept for
// the tests as the reference the streaming reader is compared with: the file
// deciphered and inflated whole, the text measured by the bounded entry and built
// into Qt's DOM, then one record per child element of the root, each child element
// of known name read from the element's whole text. Header only (the tests and the
// benchmark take it alike).

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "vessellist/mvVesselFields.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>

#include <memory>
#include <vector>

namespace tmvesseltest {

struct TDomCacheRead {
  // What LoadFromVesselFile answered.
  bool Ok = false;
  // The records the list held afterwards (those read before a failure stay).
  std::vector<TmvVesselData> Vessels;
};

inline bool ReadDomCacheVessel(const QDomElement& AElement, TmvVesselData& AVessel) {
  if (AElement.hasAttribute(QStringLiteral("version")) &&
      !mvUtils::TryStrToFloatAnySeparator(AElement.attribute(QStringLiteral("version")), AVessel.version))
    return false;
  for (QDomElement child = AElement.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
    const mvVesselFields::TmvVesselField* field = mvVesselFields::FindField(child.tagName());
    if (field && !mvVesselFields::ReadElement(*field, child.text(), AVessel, nullptr)) return false;
  }
  return true;
}

// The bytes of a cache file as the former reader read them.
inline TDomCacheRead ReadCacheWithDom(const QByteArray& AFile) {
  TDomCacheRead result;
  if (AFile.isEmpty()) return result;
  QByteArray plain;
  QDomDocument document;
  using tmBoundedInput::TtmeInputKind;
  if (!tmBoundedInput::Inflate(
          RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), AFile),
          TtmeInputKind::ikVesselCache, plain) ||
      !tmBoundedInput::LoadXML(QString::fromUtf8(plain), TtmeInputKind::ikVesselCache, document))
    return result;
  for (QDomElement child = document.documentElement().firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    TmvVesselData vessel;
    if (!ReadDomCacheVessel(child, vessel)) return result;
    result.Vessels.push_back(vessel);
  }
  result.Ok = true;
  return result;
}

}  // namespace tmvesseltest
