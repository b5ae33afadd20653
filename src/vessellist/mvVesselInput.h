#pragma once

// Where outside bytes enter the vessel list: the replies of the vessel-list service,
// vessel documents (from the service and from old vessel files) and the cache file.
// Each parse and each inflate of such bytes goes through one of these functions and
// nowhere else, so that the limits on depth, size and node count apply in one place.
// The cache file and the service's replies, which hold whole lists, are read in one
// streaming pass without a document tree.

#include "common/text/tmBoundedInput.h"

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <vector>

class QDomDocument;
class QXmlStreamReader;

// One element of a vessel-list reply as its readers use it: the root, its sections
// and their charts, each with its name and attributes, and its first child node as
// Qt's DOM would see it (blank text is no node): an element's whole text, a text's
// data, or another kind (a comment, an instruction) that carries none.
struct TmvReplyElement {
  enum class TmvFirstChild { fcNone, fcElement, fcText, fcOther };

  QString Name;
  QXmlStreamAttributes Attributes;
  // The child elements, down to the charts (the root's grandchildren).
  std::vector<TmvReplyElement> Children;
  TmvFirstChild FirstChild = TmvFirstChild::fcNone;
  // The text of the first child (kept for the sections and the charts).
  QString FirstChildText;

  // The attribute's value; empty when the element has none of that name.
  QString Attribute(const QString& AName) const { return Attributes.value(AName).toString(); }
  // The first child element, or nullptr.
  const TmvReplyElement* FirstChildElement() const { return Children.empty() ? nullptr : &Children.front(); }
};

namespace mvVesselInput {

// Whether the character data under the reader is a text node as Qt's DOM keeps it
// (blank text, QChar::isSpace throughout, is none), so that a streaming reader
// reads an element's text as the DOM reads it: the runs concatenated, CDATA
// sections included.
bool IsTextNode(const QXmlStreamReader& AReader);

// One vessel document or the text of an old vessel file parsed into ADocument.
// False, with the parser's reason in AError, when it is not well-formed.
bool LoadVesselXML(const QString& AText, QDomDocument& ADocument, QString* AError);
// A reply of the vessel-list service (up to every vessel of a user) read in one
// streaming pass into its root element, under the vessel-list reply's caps and with
// at most kMaxVesselListVessels charts. False, with the reason, when it is not
// well-formed or passes a limit. ACharts receives the charts counted (one past the
// largest list when there are more).
bool ReadVesselReply(const QString& AText, TmvReplyElement& ARoot, QString* AError, int* ACharts = nullptr);
// The same from the reply's UTF-8 bytes (as its text would be read).
bool ReadVesselReply(const QByteArray& AUtf8, TmvReplyElement& ARoot, QString* AError, int* ACharts = nullptr);
// The deciphered bytes of a whole cache file (thousands of vessels), inflated and
// read in one streaming pass: each token is handed to AVisit as it comes. False,
// with the reason, for a damaged or cut-short stream, text that is not well-formed,
// or a limit passed; AOverCap, when given, tells whether a size cap was passed.
// AProgress is told the bytes of AStream consumed as the pass goes on.
bool ReadVesselCache(QByteArrayView AStream, const tmBoundedInput::TtmXMLVisitor& AVisit, QString* AError,
                     bool* AOverCap = nullptr, const tmBoundedInput::TtmInflateProgress& AProgress = {});
// The deciphered bytes of a cache file inflated whole (one zlib stream). False, with
// the reason, for a damaged or cut-short stream.
bool InflateVesselCache(const QByteArray& AStream, QByteArray& AOutput, QString* AError);

}  // namespace mvVesselInput
