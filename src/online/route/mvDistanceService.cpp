/*
 * Turns XML into voyage legs and legs back into RDML text. ImportResponseXML, ImportResponseRDML
 * and LoadFromRDML find their container element, let a helper build a fresh list from it, and only
 * then replace FItems and call LegsChanged, so a value that raises EConvertError leaves the old
 * legs in place. The two imports share ReadLegs, which takes each child node as a leg, while
 * LoadFromRDML uses ReadSections, which passes over foreign elements. BuildRDMLText is the way
 * out, with one flag choosing between the storage and the hand-off form.
 */
#include "mvDistanceService.h"

#include "common/crypto/RC4.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"

#include <QBuffer>
#include <QDomDocument>
#include <QFile>
#include <QXmlStreamWriter>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace {

const QString kDistanceServiceSource = QStringLiteral("TDistanceData");
constexpr char kTitle[] = "Mavrel Distance Route Data Markup Language";
// Bytes per record of the compact waypoint list: id, longitude, latitude.
constexpr int kWayPointRecordSize = 20;

double ReadNumber(const QString& AText) { return mvUtils::StrToFloatAnySeparator(AText); }

// Raises EConvertError for blank text too, so a waypoint without a "wpid" attribute makes the
// whole document unreadable instead of getting the id 0.
qint32 ReadInteger(const QString& AText) {
  bool ok = false;
  const qint32 value = AText.trimmed().toInt(&ok, 10);
  if (!ok) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(AText).toStdString());
  return value;
}

// Accepts the two words in either case, or a number where anything but zero is true: "0" gives
// false, "-1" gives true. Blank text raises EConvertError and is not taken as false.
bool ReadBoolean(const QString& AText) {
  const QString text = AText.trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
  double number = 0;
  if (!text.isEmpty() && mvUtils::TryStrToFloatAnySeparator(text, number)) return number != 0;
  throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(AText).toStdString());
}

// The waypoints of a WPList element: wpid, name, lat and lon of every child.
TmvWayPoints ReadWayPointList(const QDomElement& AList) {
  const QDomNodeList children = AList.childNodes();
  TmvWayPoints points(std::size_t(children.size()));
  // Child nodes of any kind are counted, so a comment inside the list becomes a null element, its
  // "wpid" reads as empty and ReadInteger raises.
  for (int k = 0; k < children.size(); ++k) {
    const QDomElement e = children.at(k).toElement();
    _WAYPOINT& p = points[std::size_t(k)];
    p.ID = ReadInteger(e.attribute(QStringLiteral("wpid")));
    p.Name = e.attribute(QStringLiteral("name"));
    p.Latitude = ReadNumber(e.attribute(QStringLiteral("lat")));
    p.Longitude = ReadNumber(e.attribute(QStringLiteral("lon")));
    p.Seq = 0;
  }
  return points;
}

// Refuses a document with more legs than any route has.
void CheckLegCount(qsizetype ACount) {
  // The limit itself is allowed: 1000 legs pass, 1001 raise.
  if (ACount > TDistanceData::kMaxLegs)
    throw EConvertError(QStringLiteral("it holds %1 legs, more than the %2 a route may have")
                            .arg(ACount)
                            .arg(TDistanceData::kMaxLegs)
                            .toStdString());
}

// The legs of a container: one per child node, fields from child elements matched by
// exact name. Raises EConvertError for a value that cannot be read.
std::vector<_DISTANCE_DATA> ReadLegs(const QDomElement& AContainer) {
  const QDomNodeList nodes = AContainer.childNodes();
  // Checked before the vector is sized, so an oversized document costs no allocation for its legs.
  CheckLegCount(nodes.size());
  std::vector<_DISTANCE_DATA> legs(std::size_t(nodes.size()));
  for (int i = 0; i < nodes.size(); ++i) {
    _DISTANCE_DATA& leg = legs[std::size_t(i)];
    // Unknown elements are passed over, and a repeated one overwrites the earlier value. A child
    // node without known elements still yields a leg, with nothing filled in.
    for (QDomElement e = nodes.at(i).firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      const QString name = e.tagName();
      if (name == QLatin1String("FromPort")) {
        leg.FromPort = e.text();
      } else if (name == QLatin1String("ToPort")) {
        leg.ToPort = e.text();
      } else if (name == QLatin1String("Distance")) {
        leg.Distance = ReadNumber(e.text());
      } else if (name == QLatin1String("SecaDistance")) {
        leg.SecaDistance = ReadNumber(e.text());
      } else if (name == QLatin1String("WPList")) {
        leg.WayPoints = ReadWayPointList(e);
      }
    }
  }
  return legs;
}

// The last child element of the root named exactly "Body"; null without one.
QDomElement LastBody(const QDomDocument& ADocument) {
  return ADocument.documentElement().lastChildElement(QStringLiteral("Body"));
}

// The compact waypoint list: Base64 of 20-byte records under the waypoint-list key.
TmvWayPoints ReadWayPointData(const QString& AText) {
  // Line breaks (CR LF or bare LF) are outside the alphabet and skipped.
  QByteArray bytes = mvUtils::DecodeBase64ToBytes(AText);
  // RC4 is symmetric, so the call that enciphers also deciphers. Text that decodes to nothing
  // skips the cipher and ends as an empty list.
  if (!bytes.isEmpty())
    bytes = RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkWaypointList),
                          bytes);
  // Integer division drops an incomplete record at the end: 45 bytes give 2 waypoints and the last
  // 5 bytes are ignored.
  const qsizetype count = bytes.size() / kWayPointRecordSize;
  TmvWayPoints points(std::size_t(count), _WAYPOINT{});
  const uchar* data = reinterpret_cast<const uchar*>(bytes.constData());
  for (qsizetype i = 0; i < count; ++i) {
    const uchar* record = data + i * kWayPointRecordSize;
    _WAYPOINT& p = points[std::size_t(i)];
    // Record layout: bytes 0-3 id, 4-11 longitude, 12-19 latitude, all little-endian whatever the
    // host. Longitude comes first, and there is no name, so Name stays empty.
    p.ID = qFromLittleEndian<qint32>(record);
    const quint64 lon = qFromLittleEndian<quint64>(record + 4);
    const quint64 lat = qFromLittleEndian<quint64>(record + 12);
    // The bit pattern is copied, not converted: assigning the integer to the double would turn the
    // raw bits into a huge number.
    std::memcpy(&p.Longitude, &lon, sizeof(double));
    std::memcpy(&p.Latitude, &lat, sizeof(double));
  }
  return points;
}

// The legs of an RDML document read by LoadFromRDML: only "Section" children count,
// child elements matched without regard to case.
std::vector<_DISTANCE_DATA> ReadSections(const QDomElement& ABody) {
  std::vector<_DISTANCE_DATA> legs;
  for (QDomElement s = ABody.firstChildElement(QStringLiteral("Section")); !s.isNull();
       s = s.nextSiblingElement(QStringLiteral("Section"))) {
    // The leg about to be added is counted in advance, so reading stops at section 1001 before
    // that section is parsed.
    CheckLegCount(qsizetype(legs.size()) + 1);
    _DISTANCE_DATA leg;
    for (QDomElement e = s.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
      const QString name = e.tagName();
      if (name.compare(QLatin1String("FromPort"), Qt::CaseInsensitive) == 0) {
        leg.FromPort = e.text();
      } else if (name.compare(QLatin1String("ToPort"), Qt::CaseInsensitive) == 0) {
        leg.ToPort = e.text();
      } else if (name.compare(QLatin1String("WPData"), Qt::CaseInsensitive) == 0) {
        // WPData and WPList both replace the waypoints as a whole, so when a section has both, the
        // one later in the document wins.
        leg.WayPoints = ReadWayPointData(e.text());
      } else if (name.compare(QLatin1String("WPList"), Qt::CaseInsensitive) == 0) {
        TmvWayPoints points;
        // Only elements are visited, so comments between waypoints do no harm here, unlike in
        // ReadWayPointList. The tag name of a waypoint is not checked.
        for (QDomElement w = e.firstChildElement(); !w.isNull(); w = w.nextSiblingElement()) {
          _WAYPOINT p;
          p.ID = ReadInteger(w.attribute(QStringLiteral("wpid")));
          p.Name = w.attribute(QStringLiteral("name"));
          p.Longitude = ReadNumber(w.attribute(QStringLiteral("lon")));
          p.Latitude = ReadNumber(w.attribute(QStringLiteral("lat")));
          points.push_back(p);
        }
        leg.WayPoints = std::move(points);
      }
    }
    legs.push_back(std::move(leg));
  }
  return legs;
}

}  // namespace

_DISTANCE_DATA TDistanceData::GetItem(int AIndex) const {
  if (AIndex < 0 || AIndex >= Count()) return {};
  return FItems[std::size_t(AIndex)];
}

bool TDistanceData::ImportResponseXML(const QDomDocument& AXMLDocument) {
  try {
    // firstChild takes a node of any kind, so if a comment stands before the route or the legs,
    // toElement gives a null element and the reply is refused below.
    const QDomElement route = AXMLDocument.documentElement().firstChild().toElement();
    const QDomElement legs = route.firstChild().toElement();
    if (route.isNull() || legs.isNull()) {
      TtmLog::Warn(QStringLiteral("The distance reply holds no route."), kDistanceServiceSource);
      return false;
    }
    // Everything that can raise is read into locals first. The members are assigned together only
    // after ReadLegs has succeeded, which keeps a half-read reply from mixing with the old route.
    bool cross = FCrossSECA;
    if (route.hasAttribute(QStringLiteral("crossSECA")))
      cross = ReadBoolean(route.attribute(QStringLiteral("crossSECA")));
    const double total = legs.hasAttribute(QStringLiteral("totalDistance"))
                             ? ReadNumber(legs.attribute(QStringLiteral("totalDistance")))
                             : 0.0;
    std::vector<_DISTANCE_DATA> items = ReadLegs(legs);
    FCrossSECA = cross;
    FTotalDistance = total;
    FItems = std::move(items);
    // Must come after the members are replaced: a derived class is told here that FItems now holds
    // the new legs.
    LegsChanged();
    return true;
  } catch (const EConvertError& e) {
    TtmLog::Warn(QStringLiteral("The distance reply cannot be read: %1").arg(QString::fromUtf8(e.what())),
                 kDistanceServiceSource);
    return false;
  }
}

void TDistanceData::NameLegsByWayPoints() {
  for (_DISTANCE_DATA& leg : FItems) {
    // front() and back() are undefined on an empty vector, so such legs are left alone. Only the
    // two end points count: with the names "", "X", "ROTTERDAM", FromPort stays and ToPort becomes
    // ROTTERDAM.
    if (leg.WayPoints.empty()) continue;
    if (!leg.WayPoints.front().Name.isEmpty()) leg.FromPort = leg.WayPoints.front().Name;
    if (!leg.WayPoints.back().Name.isEmpty()) leg.ToPort = leg.WayPoints.back().Name;
  }
}

bool TDistanceData::ImportResponseRDML(const QDomDocument& AXMLDocument) {
  const QDomElement body = LastBody(AXMLDocument);
  if (body.isNull()) return false;
  try {
    std::vector<_DISTANCE_DATA> items = ReadLegs(body);
    // No total is read from a Body, so the previous route's total is cleared and cannot be taken
    // for that of the new legs.
    FTotalDistance = 0;
    FItems = std::move(items);
    LegsChanged();
    return true;
  } catch (const EConvertError& e) {
    TtmLog::Warn(QStringLiteral("The route document cannot be read: %1").arg(QString::fromUtf8(e.what())),
                 kDistanceServiceSource);
    return false;
  }
}

bool TDistanceData::LoadFromRDML(const QString& AFileName, bool ACryptData) {
  QFile file(AFileName);
  if (AFileName.isEmpty() || !file.exists()) return false;
  // Only a regular file is read: a FIFO in its place would never answer.
  QString why;
  if (!tmplatform::OpenRegularFile(file, &why)) {
    TtmLog::Warn(QStringLiteral("Cannot open the route file %1: %2").arg(AFileName, why), kDistanceServiceSource);
    return false;
  }
  const QByteArray bytes = file.readAll();
  // Closed here because the branch for an empty enciphered file deletes it by name.
  file.close();
  QDomDocument document;
  QString error;
  bool parsed = false;
  // The two forms take different ways to the parser: deciphered bytes are text in the ANSI code
  // page and become a string first, while a plain file goes as raw bytes to the size-bounded
  // loader.
  if (ACryptData) {
    if (bytes.isEmpty()) {
      QFile::remove(AFileName);
      return false;
    }
    const QByteArray plain =
        RC4::RC4Crypt(tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkHandOff), bytes);
    parsed = mvUtils::TryLoadXMLDocumentFromText(tmplatform::AnsiToString(plain), document, &error);
  } else {
    parsed = tmBoundedInput::LoadXML(bytes, tmBoundedInput::TtmeInputKind::ikDocument, document, &error);
  }
  if (!parsed) {
    TtmLog::Warn(QStringLiteral("The route file %1 is no route document: %2").arg(AFileName, error),
                 kDistanceServiceSource);
    return false;
  }
  const QDomElement body = LastBody(document);
  if (body.isNull()) return false;
  try {
    // ReadSections raises before the assignment takes place, so the old legs survive a bad value.
    FItems = ReadSections(body);
    LegsChanged();
    return true;
  } catch (const EConvertError& e) {
    TtmLog::Warn(QStringLiteral("The route file %1 cannot be read: %2")
                     .arg(AFileName, QString::fromUtf8(e.what())),
                 kDistanceServiceSource);
    return false;
  }
}

QString TDistanceData::FormatGeneral(double AValue) {
  // Zero, infinity and NaN have no exponent to choose a notation by, so they go to the plain
  // formatter.
  if (!std::isfinite(AValue) || AValue == 0) return mvUtils::FloatToDotStr(AValue);
  // The significant digits after rounding to 15 decide the notation.
  const QString scientific = QString::number(AValue, 'e', 14);
  // The exponent is taken from the rounded text, not from the value: 9.999999999999999 rounds to
  // 1.00000000000000e+01, so the exponent is 1 and the result is "10".
  const int exponent = scientific.mid(scientific.indexOf(QLatin1Char('e')) + 1).toInt();
  if (exponent < -5 || exponent > 14) return mvUtils::FloatToDotStr(AValue);
  // 14 - exponent decimals make 15 significant digits: 51.95 has exponent 1, gets 13 decimals as
  // 51.9500000000000 and is trimmed to "51.95". The accepted range of exponents keeps the count
  // between 0 and 19.
  QString text = QString::number(AValue, 'f', 14 - exponent);
  // Zeros are cut only behind a decimal point. With exponent 14 there is none, and cutting would
  // turn 100000000000000 into 1.
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text;
}

QString TDistanceData::BuildRDMLText(bool AHandOff) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter w(&buffer);
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument(QStringLiteral("1.0"));
  w.writeStartElement(QStringLiteral("RDML"));
  w.writeStartElement(QStringLiteral("Header"));
  w.writeTextElement(QStringLiteral("Title"), QLatin1String(kTitle));
  if (AHandOff) w.writeTextElement(QStringLiteral("Author"), QString());
  w.writeEndElement();
  w.writeStartElement(QStringLiteral("Body"));
  const auto name = [AHandOff](const QString& AText) { return AHandOff ? AText.trimmed() : AText; };
  // Distance, SecaDistance and the total are not written, so legs read back from this text come
  // without them.
  for (const _DISTANCE_DATA& leg : FItems) {
    w.writeStartElement(QStringLiteral("Section"));
    w.writeTextElement(QStringLiteral("FromPort"), name(leg.FromPort));
    w.writeTextElement(QStringLiteral("ToPort"), name(leg.ToPort));
    w.writeStartElement(QStringLiteral("WPList"));
    for (const _WAYPOINT& p : leg.WayPoints) {
      // The empty element stays open for attributes until the next element is written, so all
      // writeAttribute calls for a point must follow directly.
      w.writeEmptyElement(QStringLiteral("WayPoint"));
      w.writeAttribute(QStringLiteral("wpid"), QString::number(p.ID));
      w.writeAttribute(QStringLiteral("name"), name(p.Name));
      w.writeAttribute(QStringLiteral("lon"), FormatGeneral(p.Longitude));
      w.writeAttribute(QStringLiteral("lat"), FormatGeneral(p.Latitude));
      // Written for storage only; the readers above do not take "seca" back.
      if (!AHandOff) w.writeAttribute(QStringLiteral("seca"), p.Seca);
    }
    w.writeEndElement();  // WPList
    w.writeEndElement();  // Section
  }
  w.writeEndElement();  // Body
  w.writeEndElement();  // RDML
  w.writeEndDocument();
  // The writer emits UTF-8 with bare LF line ends. Line ends at the close are cut first, so the
  // text stops at the root's end tag, and the remaining ones become CR LF.
  QString text = QString::fromUtf8(bytes);
  while (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QDomDocument TDistanceData::GetRDMLDocument() const {
  // Built by parsing the storage text, so the document and RDMLString cannot differ in content.
  return mvUtils::LoadXMLDocumentFromText(RDMLString());
}

QString TDistanceData::RDMLString() const { return BuildRDMLText(false); }

QString TDistanceData::HandOffRDMLString() const { return BuildRDMLText(true); }
