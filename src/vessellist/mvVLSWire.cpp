#include "vessellist/mvVLSWire.h"

#include "common/text/mvUtils.h"
#include "common/types/tmDateTime.h"
#include "vessellist/mvVesselFields.h"

#include <QDomElement>
#include <QLocale>

namespace mvVLSWire {

namespace {

bool Unreadable(const QDomElement& AElement, const QString& AName, QString* AError) {
  if (AError)
    *AError = QStringLiteral("The attribute \"%1\" of \"%2\" cannot be read (\"%3\").")
                  .arg(AName, AElement.tagName(), AElement.attribute(AName).left(40));
  return false;
}

}  // namespace

bool ReadInteger(const QDomElement& AElement, const QString& AName, int& AValue, QString* AError) {
  bool ok = false;
  const int value = AElement.attribute(AName).trimmed().toInt(&ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = value;
  return true;
}

bool ReadUnixTime(const QDomElement& AElement, const QString& AName, TDateTime& AValue,
                  QString* AError) {
  bool ok = false;
  const qint64 seconds = AElement.attribute(AName).trimmed().toLongLong(&ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = tmDateTime::UnixToDateTime(seconds);
  return true;
}

bool ReadBoolean(const QDomElement& AElement, const QString& AName, bool& AValue, QString* AError) {
  const QString text = AElement.attribute(AName).trimmed();
  if (mvVesselFields::ReadFlagText(text, AValue)) return true;
  bool ok = false;
  const double number = QLocale::c().toDouble(text, &ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = number != 0;
  return true;
}

QString ReadText(const QDomElement& AElement, const QString& AName) {
  return mvUtils::DecodeBase64Text(AElement.attribute(AName));
}

void ReadOwner(const QDomElement& ACharts, _VESSEL_RECORD& ARecord) {
  ARecord.UserID = ACharts.attribute(QStringLiteral("userID"));
  ARecord.UserName = ReadText(ACharts, QStringLiteral("userName"));
  ARecord.UserPhone = ACharts.attribute(QStringLiteral("phone"));
  ARecord.UserEmail = ACharts.attribute(QStringLiteral("email"));
}

QString ChartDocument(const QDomElement& AChart) {
  const QDomNode first = AChart.firstChild();
  QString body;
  if (first.isElement())
    body = first.toElement().text();
  else if (first.isText())
    body = first.toText().data();
  return QString::fromUtf8(mvUtils::DecodeBase64ToBytes(body));
}

QString TimeText(TDateTime AValue) { return QString::number(tmDateTime::DateTimeToUnix(AValue)); }

QString NameText(const QString& AText) { return mvUtils::EncodeBase64Text(AText); }

QString DocumentBody(const QString& ADocument) {
  return QString::fromLatin1(mvUtils::EncodeBase64UTF8(ADocument));
}

}  // namespace mvVLSWire
