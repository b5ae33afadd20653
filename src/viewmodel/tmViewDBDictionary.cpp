/*
 * Converts between XML text and two maps in memory, one of root flags and one of attribute texts
 * grouped by entry name. LoadXml fills the maps and SaveXml writes them out; the getters and
 * setters touch only the maps, so a change reaches the text at the next SaveXml. Typed reads go
 * through GetAsString and typed writes end in SetAsString, so a value stays text and is converted
 * again on each read. Since loading adds to the maps, Clear has to come first when a text is to
 * replace another.
 */
#include "viewmodel/tmViewDBDictionary.h"

#include "common/runtime/tmError.h"
#include "common/text/mvUtils.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QLocale>

#include <cmath>

namespace {

const QString kRootName = QStringLiteral("ViewDB");

// Raised inside LoadXml for any text that is not of the form.
struct ParseFailure {};

void SetParseError(const QString& AText) {
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, AText);
}

}  // namespace

TtmViewDBDictionary::TtmViewDBDictionary(QObject* AOwner) : QObject(AOwner) {}

void TtmViewDBDictionary::Clear() {
  FRootFlags.clear();
  FDictionary.clear();
}

bool TtmViewDBDictionary::IsExist(const QString& AName) const {
  return FDictionary.contains(AName);
}

bool TtmViewDBDictionary::IsExist(const QString& AName, const QString& AAttribute) const {
  const auto it = FDictionary.constFind(AName);
  return it != FDictionary.cend() && it->contains(AAttribute);
}

// The words are tried before the number, so "TRUE" and "0.5" give True and "0.0" gives False. For
// a text such as "yes" the answer is False and AValue stays as it was.
bool TtmViewDBDictionary::TryStrToBool(const QString& AText, bool& AValue) {
  const QString text = AText.trimmed();
  if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) {
    AValue = true;
    return true;
  }
  if (text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) {
    AValue = false;
    return true;
  }
  double number = 0;
  if (!TryStrToFloat(text, number)) return false;
  AValue = number != 0;
  return true;
}

bool TtmViewDBDictionary::TryStrToFloat(const QString& AText, double& AValue) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) return false;
  QLocale c = QLocale::c();
  // Without this the C locale would take "1,234" as 1234. Refused here, the text goes on to the
  // user's locale, which reads it as 1.234 where the comma is the decimal separator.
  c.setNumberOptions(QLocale::RejectGroupSeparator);
  bool ok = false;
  double value = c.toDouble(text, &ok);
  if (!ok) {
    QLocale user;
    user.setNumberOptions(QLocale::RejectGroupSeparator);
    value = user.toDouble(text, &ok);
  }
  // Infinity and NaN are refused even where the conversion accepts them; AValue then keeps its old
  // value.
  if (!ok || !std::isfinite(value)) return false;
  AValue = value;
  return true;
}

QString TtmViewDBDictionary::FloatToText(double AValue) {
  // Fifteen digits hide binary rounding: 0.1 + 0.2 is written as "0.3". The last bits of a double
  // can therefore be lost between saving and loading.
  return QString::number(AValue, 'g', 15);
}

bool TtmViewDBDictionary::LoadXml(const QString& AXMLData) {
  if (AXMLData.isEmpty()) return false;
  QDomDocument document;
  // The text comes from the workbook file: it is measured (depth, length) before any
  // tree is built. It is parsed as it is; an encoding named in its declaration plays
  // no part.
  if (!mvUtils::TryLoadXMLDocumentFromText(AXMLData, document)) {
    SetParseError(QStringLiteral("Failed to parse ViewDB Xml"));
    return false;
  }
  QDomElement root;
  // Steps over the declaration and comments before the root element; its name must match in case
  // too.
  for (QDomNode node = document.firstChild(); !node.isNull(); node = node.nextSibling()) {
    if (node.isElement() && node.nodeName() == kRootName) {
      root = node.toElement();
      break;
    }
  }
  if (root.isNull()) {
    SetParseError(QStringLiteral("Fail to parse ViewDB Xml"));
    return false;
  }
  try {
    const QDomNamedNodeMap flags = root.attributes();
    for (int i = 0; i < flags.count(); ++i) {
      const QDomAttr flag = flags.item(i).toAttr();
      bool value = false;
      // One flag that does not convert fails the whole load, but flags inserted before it stay in
      // the map. TtmViewDB::Open clears them or carries on with them, depending on its argument.
      if (!TryStrToBool(flag.value(), value)) throw ParseFailure{};
      FRootFlags.insert(flag.name(), value);
    }
    // Only direct children and their attributes are taken; deeper elements and text content are
    // dropped and so are gone after the next SaveXml.
    for (QDomElement child = root.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
      // Catches a name used twice in the text, and also one left from an earlier load: reading the
      // same entries twice without Clear fails here.
      if (FDictionary.contains(child.tagName())) throw ParseFailure{};
      TtmAttributes attributes;
      const QDomNamedNodeMap map = child.attributes();
      for (int i = 0; i < map.count(); ++i) {
        const QDomAttr attribute = map.item(i).toAttr();
        attributes.insert(attribute.name(), attribute.value());
      }
      FDictionary.insert(child.tagName(), attributes);
    }
  } catch (const ParseFailure&) {
    SetParseError(QStringLiteral("Failed to parse ViewDB Xml"));
    return false;
  }
  return true;
}

void TtmViewDBDictionary::SaveXml(QString& AXMLData) const {
  QDomDocument document;
  document.appendChild(document.createProcessingInstruction(
      QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
  QDomElement root = document.createElement(kRootName);
  document.appendChild(root);
  for (auto it = FRootFlags.cbegin(); it != FRootFlags.cend(); ++it) {
    root.setAttribute(it.key(), it.value() ? QStringLiteral("true") : QStringLiteral("false"));
  }
  // QMap iterates in key order, so elements are written sorted by name, not in the order they were
  // set.
  for (auto it = FDictionary.cbegin(); it != FDictionary.cend(); ++it) {
    QDomElement element = document.createElement(it.key());
    for (auto attribute = it->cbegin(); attribute != it->cend(); ++attribute) {
      element.setAttribute(attribute.key(), attribute.value());
    }
    root.appendChild(element);
  }
  // An indent of -1 adds no line breaks or spaces between the elements.
  AXMLData = document.toString(-1);
}

QString TtmViewDBDictionary::SaveXml() const {
  QString text;
  SaveXml(text);
  return text;
}

bool TtmViewDBDictionary::GetAsString(const QString& AName, const QString& AAttribute,
                                      QString& Value) const {
  const auto it = FDictionary.constFind(AName);
  if (it == FDictionary.cend()) return false;
  const auto attribute = it->constFind(AAttribute);
  if (attribute == it->cend()) return false;
  Value = *attribute;
  return true;
}

bool TtmViewDBDictionary::GetAsValue(const QString& AName, const QString& AAttribute,
                                     TtmrValue& Value) const {
  QString text;
  if (!GetAsString(AName, AAttribute, text)) return false;
  // The text carries no type, so a number stored by SetAsValue comes back as a string.
  Value.SetString(text);
  return true;
}

bool TtmViewDBDictionary::GetAsBoolean(const QString& AName, const QString& AAttribute,
                                       bool& Value) const {
  QString text;
  if (!GetAsString(AName, AAttribute, text)) return false;
  // TryStrToBool leaves Value alone on failure, so without this the caller's default would pass
  // for the stored value.
  if (!TryStrToBool(text, Value)) Value = false;
  return true;
}

bool TtmViewDBDictionary::GetAsInteger(const QString& AName, const QString& AAttribute,
                                       std::int32_t& Value) const {
  QString text;
  if (!GetAsString(AName, AAttribute, text)) return false;
  bool ok = false;
  // Accepts whole decimal numbers within 32 bits; "2.0" and "3000000000" both end up as 0.
  const std::int32_t number = text.trimmed().toInt(&ok);
  Value = ok ? number : 0;
  return true;
}

bool TtmViewDBDictionary::GetAsFloat(const QString& AName, const QString& AAttribute,
                                     double& Value) const {
  QString text;
  if (!GetAsString(AName, AAttribute, text)) return false;
  if (!TryStrToFloat(text, Value)) Value = 0;
  return true;
}

void TtmViewDBDictionary::SetAsString(const QString& AName, const QString& AAttribute,
                                      const QString& Value) {
  // Creates the entry on first use and replaces an existing attribute. Both names become XML names
  // in SaveXml, so they must be valid as such.
  FDictionary[AName].insert(AAttribute, Value);
}

void TtmViewDBDictionary::SetAsValue(const QString& AName, const QString& AAttribute,
                                     const TtmrValue& Value) {
  // Numbers as the C locale writes them, like SetAsFloat; everything else as its text.
  const int type = Value.FValue.metaType().id();
  if (type == QMetaType::Double || type == QMetaType::Float) {
    // A Float is widened first, so 0.1f is stored as "0.100000001490116".
    SetAsFloat(AName, AAttribute, Value.FValue.toDouble());
  } else {
    SetAsString(AName, AAttribute, Value.AsString());
  }
}

void TtmViewDBDictionary::SetAsBoolean(const QString& AName, const QString& AAttribute,
                                       bool Value) {
  SetAsString(AName, AAttribute, Value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TtmViewDBDictionary::SetAsInteger(const QString& AName, const QString& AAttribute,
                                       std::int32_t Value) {
  SetAsString(AName, AAttribute, QString::number(Value));
}

void TtmViewDBDictionary::SetAsFloat(const QString& AName, const QString& AAttribute,
                                     double Value) {
  SetAsString(AName, AAttribute, FloatToText(Value));
}
