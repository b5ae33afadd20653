#pragma once

// Small helpers shared by the readers and writers of the XML-based files: the
// Boolean reading of both formats, the text of a child element, and the writing of
// a document with a fixed attribute order.

#include <QByteArray>
#include <QString>

class QDomDocument;
class QDomNode;

namespace tmXMLDBText {

// "true" or "false" in any letter case, or a number where 0 is false; any other
// text (the empty one included) is false.
bool ReadBoolean(const QString& AText);
// "true" or "false".
QString WriteBoolean(bool AValue);
// The text of the first child element of that name; empty when there is none.
QString ChildText(const QDomNode& ANode, const QString& AName);
// True when the node has a child element of that name with a non-empty text.
bool HasChildText(const QDomNode& ANode, const QString& AName);

// The document as indented text that starts with the declaration
// <?xml version="1.0" encoding="..."?> naming AEncoding. Attributes are written in
// the order of their names, so that the same document always gives the same text.
QString DocumentText(const QDomDocument& ADocument, const QString& AEncoding);

}  // namespace tmXMLDBText
