// The vessel document: the conversions between a vessel, its XML text and the
// exchange record of the service.

#include "common/runtime/tmLog.h"
#include "common/text/mvUtils.h"
#include "vessellist/mvVLS.h"
#include "vessellist/mvVesselFields.h"
#include "vessellist/mvVesselInput.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString kVesselDocumentSource = QStringLiteral("TmvVLS");

// Copies what the document leaves out: identity, owner, times and flags. MV is absent here because
// it is one of the particulars and arrives with the XML.
void CopyIdentity(const _VESSEL_RECORD& ARecord, TmvVesselData& AVessel) {
  AVessel.ID = ARecord.ID;
  AVessel.UserID = ARecord.UserID;
  AVessel.UserName = ARecord.UserName;
  AVessel.UserPhone = ARecord.UserPhone;
  AVessel.UserEmail = ARecord.UserEmail;
  AVessel.Created = ARecord.Created;
  AVessel.Modified = ARecord.Modified;
  AVessel.Shared = ARecord.Shared;
  AVessel.Linked = ARecord.Linked;
  AVessel.Grant = ARecord.Grant;
}

}  // namespace

// Writes the entries from "TreeListName" on, so the ID, the owner and the times never enter the
// document.
QString TmvVLS::VesselDataToXML(const TmvVesselData& AVessel) {
  QString xml;
  xml.reserve(4096);
  xml += QLatin1String("<Vessel version = \"") + mvUtils::FloatToDotStr(AVessel.version) +
         QLatin1String("\">");
  mvVesselFields::AppendElements(xml, AVessel, mvVesselFields::FirstParticular());
  xml += QLatin1String("</Vessel>");
  return xml;
}

// Reads into a copy that starts from the caller's vessel: a particular the document lacks keeps
// its present value, and a failure at any element leaves AVessel as it was. Unknown elements are
// skipped.
bool TmvVLS::XMLToVesselData(TmvVesselData& AVessel, const QDomElement& AElement,
                             QString* AError) {
  TmvVesselData vessel = AVessel;
  // Cleared so that a document without the attribute gives version 0, not the version the caller's
  // vessel had before.
  vessel.version = 0;
  if (AElement.hasAttribute(QStringLiteral("version")) &&
      !mvUtils::TryStrToFloatAnySeparator(AElement.attribute(QStringLiteral("version")),
                                          vessel.version)) {
    if (AError) *AError = QStringLiteral("The vessel's version is not a number.");
    return false;
  }
  const std::size_t first = mvVesselFields::FirstParticular();
  for (QDomElement child = AElement.firstChildElement(); !child.isNull();
       child = child.nextSiblingElement()) {
    // FindField answers with a pointer into the table, so comparing addresses compares positions
    // in the writing order.
    const mvVesselFields::TmvVesselField* field = mvVesselFields::FindField(child.tagName());
    // Only the particulars: the identity and owner elements belong to the cache.
    if (!field || field < mvVesselFields::Fields() + first) continue;
    if (!mvVesselFields::ReadElement(*field, child.text(), vessel, AError)) return false;
  }
  AVessel = vessel;
  return true;
}

void VesselDataToRecord(const TmvVesselData& AVesselData, _VESSEL_RECORD& ARecord) {
  ARecord.ID = AVesselData.ID;
  ARecord.UserID = AVesselData.UserID;
  ARecord.UserName = AVesselData.UserName;
  ARecord.UserPhone = AVesselData.UserPhone;
  ARecord.UserEmail = AVesselData.UserEmail;
  ARecord.MV = AVesselData.MV;
  ARecord.Created = AVesselData.Created;
  ARecord.Modified = AVesselData.Modified;
  ARecord.Shared = AVesselData.Shared;
  ARecord.Linked = AVesselData.Linked;
  ARecord.Grant = AVesselData.Grant;
  // The record carries the particulars as XML; MV is also given a member of its own above, so both
  // come from the same vessel.
  ARecord.XML = TmvVLS::VesselDataToXML(AVesselData);
}

void TmvVLS::VesselDataToRecord(const TmvVesselData& AVessel, _VESSEL_RECORD& ARecord) {
  ::VesselDataToRecord(AVessel, ARecord);
}

// Parses and reads into a copy, and hands it over only when both steps succeed. The reason for a
// failure goes to the log, since the caller gets no more than False.
bool TmvVLS::VesselRecordToData(const _VESSEL_RECORD& AVesselRecord, TmvVesselData& VesselData) {
  QDomDocument document;
  QString error;
  TmvVesselData vessel = VesselData;
  if (!mvVesselInput::LoadVesselXML(AVesselRecord.XML, document, &error) ||
      !XMLToVesselData(vessel, document.documentElement(), &error)) {
    TtmLog::Warn(QStringLiteral("The document of vessel %1 cannot be read: %2")
                     .arg(AVesselRecord.ID)
                     .arg(error),
                 kVesselDocumentSource);
    return false;
  }
  // The identity is taken from the record after the document has been read, so it replaces
  // whatever the caller's vessel held.
  CopyIdentity(AVesselRecord, vessel);
  VesselData = vessel;
  return true;
}
