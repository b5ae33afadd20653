#pragma once

// The view state of one record as a small XML text: root flags (attributes of the
// "ViewDB" element) and entries (one child element per name, its attributes as
// name/value pairs). Keys compare case-sensitively; values are held as text.
// Numbers are written with "." whatever the user's locale; reading accepts "."
// first and then the user's decimal separator, so texts written by older versions
// under a comma locale still read.

#include "common/types/tmrValue.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <cstdint>

class TtmViewDBDictionary : public QObject {
 public:
  using TtmAttributes = QMap<QString, QString>;

  explicit TtmViewDBDictionary(QObject* AOwner = nullptr);

  void Clear();
  bool IsExist(const QString& AName) const;
  bool IsExist(const QString& AName, const QString& AAttribute) const;

  // Adds what the text holds (the maps are not cleared first). False, with the error
  // record set, when the text is no view DB text; an empty text fails quietly.
  bool LoadXml(const QString& AXMLData);
  void SaveXml(QString& AXMLData) const;
  QString SaveXml() const;

  // True and the value when the element and attribute exist; else False and the
  // value untouched (callers preset their default).
  bool GetAsString(const QString& AName, const QString& AAttribute, QString& Value) const;
  bool GetAsValue(const QString& AName, const QString& AAttribute, TtmrValue& Value) const;
  // The attribute exists: True, with False/0 for a text that does not convert.
  bool GetAsBoolean(const QString& AName, const QString& AAttribute, bool& Value) const;
  bool GetAsInteger(const QString& AName, const QString& AAttribute, std::int32_t& Value) const;
  bool GetAsFloat(const QString& AName, const QString& AAttribute, double& Value) const;

  void SetAsString(const QString& AName, const QString& AAttribute, const QString& Value);
  void SetAsValue(const QString& AName, const QString& AAttribute, const TtmrValue& Value);
  void SetAsBoolean(const QString& AName, const QString& AAttribute, bool Value);
  void SetAsInteger(const QString& AName, const QString& AAttribute, std::int32_t Value);
  void SetAsFloat(const QString& AName, const QString& AAttribute, double Value);

  const QMap<QString, bool>& RootFlags() const { return FRootFlags; }
  void SetRootFlag(const QString& AName, bool AValue) { FRootFlags.insert(AName, AValue); }
  const QMap<QString, TtmAttributes>& Entries() const { return FDictionary; }

  // "True"/"False" in any case, or a number (0 is False). False when the text is
  // none of these.
  static bool TryStrToBool(const QString& AText, bool& AValue);
  // "." first, then the user's decimal separator.
  static bool TryStrToFloat(const QString& AText, double& AValue);
  // The C-locale text with at most 15 significant digits.
  static QString FloatToText(double AValue);

 private:
  QMap<QString, bool> FRootFlags;
  QMap<QString, TtmAttributes> FDictionary;
};
