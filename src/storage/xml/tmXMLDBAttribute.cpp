/*
 * Turns the attribute texts of XML elements into numbers, flags and unit codes. The typed readers
 * fetch their text through one accessor, where a missing attribute and an empty one look the same,
 * and leave most parsing to shared helpers.
 */
#include "storage/xml/tmXMLDBAttribute.h"

#include "common/text/mvUtils.h"
#include "common/types/tmmvType.h"
#include "model/tmVersionMap.h"
#include "storage/xml/tmXMLDBText.h"

#include <QLocale>

#include <cmath>

namespace tmXMLDBAttribute {

bool IsElement(const QDomNode& ANode, const QString& AName) {
  return ANode.isElement() && ANode.nodeName() == AName;
}

QString Text(const QDomElement& AElement, const QString& AName) {
  return AElement.attribute(AName);
}

double Number(const QDomElement& AElement, const QString& AName) {
  return mvUtils::StrToFloatAnySeparator(Text(AElement, AName));
}

double LocaleNumber(const QDomElement& AElement, const QString& AName) {
  const QString text = Text(AElement, AName);
  bool ok = false;
  const double value = QLocale().toDouble(text.trimmed(), &ok);
  // The finite check is needed because Qt's parser also accepts texts such as "inf" and "nan".
  if (!ok || !std::isfinite(value)) {
    throw EConvertError(QStringLiteral("'%1' of %2 is not a number")
                            .arg(text, AName)
                            .toStdString());
  }
  return value;
}

double Percent(const QDomElement& AElement, const QString& AName) {
  // Percentages are stored as whole numbers: "12.5" gives 0.125.
  return Number(AElement, AName) / 100;
}

bool Boolean(const QDomElement& AElement, const QString& AName) {
  return tmXMLDBText::ReadBoolean(Text(AElement, AName));
}

std::uint16_t Unit(const QDomElement& AElement, const QString& AName) {
  return tmmvType::GetUnitCode(Text(AElement, AName));
}

double Metric(const QDomElement& AElement, const QString& AName, std::uint16_t AUnitType) {
  return tmVersionMap::ConvertUnitValue(AUnitType, Number(AElement, AName));
}

QDomElement Child(const QDomNode& ANode, const QString& AName) {
  // Looks at direct children only, and the first match wins when the name repeats.
  const QDomElement child = ANode.firstChildElement(AName);
  if (child.isNull()) throw EConvertError("missing element " + AName.toStdString());
  return child;
}

}  // namespace tmXMLDBAttribute
