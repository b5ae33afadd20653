#pragma once

// Attribute conversions of the format-2999 element converters. Each throws
// EConvertError (common/text/mvUtils.h) for a text it cannot convert; the converters
// catch it and answer False.

#include <QDomElement>
#include <QString>

#include <cstdint>

namespace tmXMLDBAttribute {

// True when the node is an element of that name.
bool IsElement(const QDomNode& ANode, const QString& AName);
// The attribute's text; empty when missing.
QString Text(const QDomElement& AElement, const QString& AName);
// "." or "," as separator; empty or missing is 0.
double Number(const QDomElement& AElement, const QString& AName);
// In the current default locale; empty or missing throws.
double LocaleNumber(const QDomElement& AElement, const QString& AName);
double Percent(const QDomElement& AElement, const QString& AName);
bool Boolean(const QDomElement& AElement, const QString& AName);
std::uint16_t Unit(const QDomElement& AElement, const QString& AName);
// A number converted to metric by the unit code.
double Metric(const QDomElement& AElement, const QString& AName, std::uint16_t AUnitType);
// The child element of that name; throws when there is none.
QDomElement Child(const QDomNode& ANode, const QString& AName);

}  // namespace tmXMLDBAttribute
