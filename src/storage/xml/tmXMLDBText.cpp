/*
 * Reads Booleans and child-element text from XML nodes, and turns a whole DOM document into
 * indented text. DocumentText puts its own declaration into the string and then hands the
 * top-level nodes to WriteNode in document order, which recurses through the children.
 * HasChildText builds on ChildText, so a missing element and an empty one give the same answer.
 */
#include "storage/xml/tmXMLDBText.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QXmlStreamWriter>

#include <algorithm>
#include <vector>

namespace tmXMLDBText {

namespace {

// Node kinds without a branch are dropped. A declaration held by the DOM is a processing
// instruction, so it goes too and the one from DocumentText stays the only one. CDATA must be
// tested before text, because isText is also true for a CDATA section.
void WriteNode(QXmlStreamWriter& AWriter, const QDomNode& ANode) {
  if (ANode.isElement()) {
    const QDomElement element = ANode.toElement();
    AWriter.writeStartElement(element.tagName());
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<std::pair<QString, QString>> ordered;
    for (int i = 0; i < attributes.count(); ++i) {
      const QDomAttr attribute = attributes.item(i).toAttr();
      ordered.emplace_back(attribute.name(), attribute.value());
    }
    // The DOM's attribute map has no dependable order. Sorting compares code units, so "B" comes
    // before "a".
    std::sort(ordered.begin(), ordered.end());
    for (const auto& [name, value] : ordered) AWriter.writeAttribute(name, value);
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling())
      WriteNode(AWriter, child);
    AWriter.writeEndElement();
  } else if (ANode.isCDATASection()) {
    AWriter.writeCDATA(ANode.nodeValue());
  } else if (ANode.isText()) {
    AWriter.writeCharacters(ANode.nodeValue());
  } else if (ANode.isComment()) {
    AWriter.writeComment(ANode.nodeValue());
  }
}

}  // namespace

// " TRUE " and "2" give true, "0.0" gives false.
bool ReadBoolean(const QString& AText) {
  const QString text = AText.trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const double number = text.toDouble(&ok);
  return ok && number != 0;
}

QString WriteBoolean(bool AValue) {
  return AValue ? QStringLiteral("true") : QStringLiteral("false");
}

QString ChildText(const QDomNode& ANode, const QString& AName) {
  return ANode.firstChildElement(AName).text();
}

bool HasChildText(const QDomNode& ANode, const QString& AName) {
  return !ChildText(ANode, AName).isEmpty();
}

QString DocumentText(const QDomDocument& ADocument, const QString& AEncoding) {
  QString text;
  QXmlStreamWriter writer(&text);
  writer.setAutoFormatting(true);
  writer.setAutoFormattingIndent(2);
  // The declaration is written by hand: the stream writer would name UTF-8 for a
  // text written to a string whatever the bytes become.
  text = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n").arg(AEncoding);
  // The writer appends to this same string, so the declaration must be in place before the first
  // node is written.
  for (QDomNode node = ADocument.firstChild(); !node.isNull(); node = node.nextSibling())
    WriteNode(writer, node);
  if (!text.endsWith(QLatin1Char('\n'))) text += QLatin1Char('\n');
  return text;
}

}  // namespace tmXMLDBText
