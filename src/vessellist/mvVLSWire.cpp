/*
 * Turns attribute texts of a parsed reply element into values, and turns values into the text
 * forms that requests carry. The integer, time and flag readers convert into a local first, so the
 * caller's variable keeps its old value when they return False. The Base64 readers have no failure
 * result, so a damaged text shows only in what it decodes to.
 */
#include "vessellist/mvVLSWire.h"

#include "common/text/mvUtils.h"
#include "common/types/tmDateTime.h"
#include "vessellist/mvVesselFields.h"
#include "vessellist/mvVesselInput.h"

#include <QLocale>

namespace mvVLSWire {

namespace {

// Returns False on each call, so a reader can report and leave in one statement. The three texts
// go in through one arg call, so a "%1" inside the attribute's value is not replaced in turn.
bool Unreadable(const TmvReplyElement& AElement, const QString& AName, QString* AError) {
  if (AError)
    *AError = QStringLiteral("The attribute \"%1\" of \"%2\" cannot be read (\"%3\").")
                  .arg(AName, AElement.Name, AElement.Attribute(AName).left(40));
  return false;
}

}  // namespace

bool ReadInteger(const TmvReplyElement& AElement, const QString& AName, int& AValue, QString* AError) {
  bool ok = false;
  const int value = AElement.Attribute(AName).trimmed().toInt(&ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = value;
  return true;
}

bool ReadUnixTime(const TmvReplyElement& AElement, const QString& AName, TDateTime& AValue,
                  QString* AError) {
  bool ok = false;
  const qint64 seconds = AElement.Attribute(AName).trimmed().toLongLong(&ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = tmDateTime::UnixToDateTime(seconds);
  return true;
}

// Words are tried before numbers: "True" is taken by ReadFlagText, while "0.0" gives False and
// "-1" gives True through the number. A text such as "yes" fails both and is reported.
bool ReadBoolean(const TmvReplyElement& AElement, const QString& AName, bool& AValue, QString* AError) {
  const QString text = AElement.Attribute(AName).trimmed();
  if (mvVesselFields::ReadFlagText(text, AValue)) return true;
  bool ok = false;
  const double number = QLocale::c().toDouble(text, &ok);
  if (!ok) return Unreadable(AElement, AName, AError);
  AValue = number != 0;
  return true;
}

QString ReadText(const TmvReplyElement& AElement, const QString& AName) {
  return mvUtils::DecodeBase64Text(AElement.Attribute(AName));
}

void ReadOwner(const TmvReplyElement& ACharts, _VESSEL_RECORD& ARecord) {
  ARecord.UserID = ACharts.Attribute(QStringLiteral("userID"));
  ARecord.UserName = ReadText(ACharts, QStringLiteral("userName"));
  ARecord.UserPhone = ACharts.Attribute(QStringLiteral("phone"));
  ARecord.UserEmail = ACharts.Attribute(QStringLiteral("email"));
}

QString ChartDocument(const TmvReplyElement& AChart) {
  // The first child's text is kept for an element and a text node alike; another
  // kind of node carries none.
  return QString::fromUtf8(mvUtils::DecodeBase64ToBytes(AChart.FirstChildText));
}

QString TimeText(TDateTime AValue) { return QString::number(tmDateTime::DateTimeToUnix(AValue)); }

QString NameText(const QString& AText) { return mvUtils::EncodeBase64Text(AText); }

QString DocumentBody(const QString& ADocument) {
  return QString::fromLatin1(mvUtils::EncodeBase64UTF8(ADocument));
}

}  // namespace mvVLSWire
