#pragma once

// Where outside bytes enter the vessel list: the replies of the vessel-list service,
// vessel documents (from the service and from old vessel files) and the cache file.
// Each parse and each inflate of such bytes goes through one of these functions and
// nowhere else, so that the limits on depth, size and node count apply in one place.

#include <QByteArray>
#include <QString>

class QDomDocument;

namespace mvVesselInput {

// One vessel document or the text of an old vessel file parsed into ADocument.
// False, with the parser's reason in AError, when it is not well-formed.
bool LoadVesselXML(const QString& AText, QDomDocument& ADocument, QString* AError);
// A reply of the vessel-list service (up to every vessel of a user), as above.
bool LoadVesselReply(const QString& AText, QDomDocument& ADocument, QString* AError);
// The document of a whole cache file (thousands of vessels), as above.
bool LoadVesselCacheXML(const QString& AText, QDomDocument& ADocument, QString* AError);
// The deciphered bytes of a cache file inflated (one zlib stream). False, with the
// reason, for a damaged or cut-short stream.
bool InflateVesselCache(const QByteArray& AStream, QByteArray& AOutput, QString* AError);

}  // namespace mvVesselInput
