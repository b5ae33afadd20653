/*
 * Turns a route request into a distance reply. Load fills the port table from an enciphered file,
 * Find resolves each requested name to a port or a bare position, LegPoints puts canal points
 * between the stops, and Length adds the great-circle pieces that DistanceReply writes as XML. The
 * table has to be filled before the first request; the lookups and the reply only read it. Its
 * keys are upper case, so names are raised to upper case before a look-up.
 */
#include "tmDoubleRoutes.h"

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFormat.h"
#include "online/ptd/mvPTDNames.h"

#include <QDomElement>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <numbers>

namespace tmservicedouble {

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

// The canal routing points, when the table does not hold them.
const TDoublePort kSuez{QStringLiteral("SUEZ CANAL (RP)"), 0, 30.583333, 32.316667};
// The name is both the key looked up in the table and what Touches compares; the position counts
// only when the look-up fails.
const TDoublePort kPanama{QStringLiteral("PANAMA CANAL (RP)"), 0, 9.083333, -79.683333};
const TDoublePort kKiel{QStringLiteral("KIEL CANAL (RP)"), 0, 54.1, 9.6};

// The table's own record wins because it carries the real ID and position; the default goes out
// with ID 0.
TDoublePort Canal(const TDoublePortTable& ATable, const TDoublePort& ADefault) {
  TDoublePort port;
  return ATable.Find(ADefault.Name, port) ? port : ADefault;
}

// A stretch that starts or ends at a canal does not pass it a second time: a
// rotation that already holds the canal row (a second Get Distance) asks for
// the legs to and from the canal itself.
bool Touches(const TDoublePort& A, const TDoublePort& B, const TDoublePort& ACanal) {
  return A.Name.compare(ACanal.Name, Qt::CaseInsensitive) == 0 ||
         B.Name.compare(ACanal.Name, Qt::CaseInsensitive) == 0;
}

// The rough sides of the canals.
bool InBaltic(const TDoublePort& P) {
  // Cuts off the far north and the far east first; then either box is enough. 54.3N 10.1E lies in
  // the first box, while 53.5N 10.0E misses both: too far south for the first, too far west for
  // the second.
  if (P.Latitude >= 66.0 || P.Longitude >= 31.0) return false;
  return (P.Latitude > 53.7 && P.Longitude > 9.6) || (P.Latitude > 53.0 && P.Longitude > 12.0);
}
bool WestOfSuez(const TDoublePort& P) { return P.Longitude >= -30.0 && P.Longitude <= 32.3; }
bool EastOfSuez(const TDoublePort& P) { return P.Longitude > 32.3 && P.Longitude < 150.0; }
bool AtlanticOfPanama(const TDoublePort& P) {
  return P.Longitude > -100.0 && P.Longitude < 20.0 && P.Latitude > 8.0;
}
bool PacificOfPanama(const TDoublePort& P) {
  // Longitude alone decides the open ocean on both sides of the date line. The last case adds the
  // west coast of South America: 12.0S 77.2W is on this side, although its longitude is east of
  // 100W.
  return P.Longitude <= -100.0 || P.Longitude >= 120.0 ||
         (P.Longitude < -70.0 && P.Latitude < 8.0 && P.Longitude > -100.0 && P.Longitude < -77.0);
}

// Gives 0 for a list of fewer than two points, since there is no pair to measure.
double Length(const QList<TDoublePort>& APoints) {
  double total = 0;
  for (int i = 1; i < APoints.size(); ++i)
    total += GreatCircleNM(APoints[i - 1].Latitude, APoints[i - 1].Longitude, APoints[i].Latitude,
                           APoints[i].Longitude);
  return total;
}

QString Number(double AValue) { return QString::number(AValue, 'f', 1); }

// The message is escaped here but the body goes in as markup, so callers must escape the names
// they put in the body.
QString Reply(int ACode, const QString& AMessage, const QString& ABody = {}) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><reply code=\"%1\" message=\"%2\">%3</reply>")
      .arg(ACode)
      .arg(AMessage.toHtmlEscaped(), ABody);
}

}  // namespace

bool TDoublePortTable::Load(const QString& AFileName, QString& AError) {
  QFile file(AFileName);
  if (!file.open(QIODevice::ReadOnly)) {
    AError = file.errorString();
    return false;
  }
  QByteArray payload;
  mvPTDFormat::TPTDContent content;
  // Deciphering, inflating and parsing each run only when the step before succeeded. Ports are
  // added after all three, so a failed load leaves the table as it was.
  if (!mvPTDFormat::DecipherRC4AndInflate(
          file.readAll(), tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile), payload,
          AError) ||
      !mvPTDFormat::ParsePayload(payload, content, AError))
    return false;
  const auto text = [](const char* AField, size_t ASize) {
    // A name may fill its whole field without a closing zero byte, so the length is bounded by the
    // field size.
    return QString::fromLatin1(AField, int(qstrnlen(AField, ASize))).trimmed();
  };
  for (const _PTD_PORT& p : content.Ports) {
    const QString name = text(p.Name, sizeof(p.Name));
    if (!name.isEmpty())
      Add({name, p.ID, p.Latitude, p.Longitude, text(p.CountryCode2, sizeof(p.CountryCode2)),
           text(p.CountryName, sizeof(p.CountryName))});
  }
  return true;
}

void TDoublePortTable::Add(const TDoublePort& APort) {
  const QString key = APort.Name.toUpper();
  FPorts[key].append(APort);
  const QString base = mvPTDNames::BaseName(key);
  // A name with a closing group is indexed a second time under its base name, so that a request
  // for the base plus a country can reach it.
  if (base != key && !base.isEmpty()) FQualified[base].append(APort);
  // Only countries that own a port of the table are known, and this set decides whether a closing
  // group in a request counts as a country.
  if (!APort.Code.isEmpty()) FCountries.insert(APort.Code.toUpper());
  if (!APort.Country.isEmpty()) FCountries.insert(APort.Country.toUpper());
  ++FCount;
}

// AName must be upper case already. The result points into the table's lists, so it must be copied
// before another Add; Find does so.
const TDoublePort* TDoublePortTable::FindOfCountry(const QString& AName, const QString& ACountry) const {
  const auto inCountry = [&ACountry](const TDoublePort& APort) {
    return (!APort.Code.isEmpty() && APort.Code.compare(ACountry, Qt::CaseInsensitive) == 0) ||
           (!APort.Country.isEmpty() && APort.Country.compare(ACountry, Qt::CaseInsensitive) == 0);
  };
  const auto named = FPorts.constFind(AName);
  if (named != FPorts.constEnd())
    for (const TDoublePort& port : *named)
      if (inCountry(port)) return &port;
  const TDoublePort* single = nullptr;
  const auto qualified = FQualified.constFind(AName);
  if (qualified != FQualified.constEnd()) {
    for (const TDoublePort& port : *qualified) {
      if (!inCountry(port)) continue;
      // With two qualified records in the same country the name is ambiguous, and none is better
      // than a guess. Among records of the exact name above, the first simply wins.
      if (single) return nullptr;
      single = &port;
    }
  }
  return single;
}

bool TDoublePortTable::Find(const QString& AName, TDoublePort& APort) const {
  QString name = AName.trimmed().toUpper();
  if (name.startsWith(QLatin1String("VIA:"))) name = name.mid(4).trimmed();
  static const QRegularExpression position(
      QStringLiteral("^(\\d+(?:\\.\\d+)?)([NS]) (\\d+(?:\\.\\d+)?)([EW])$"));
  const QRegularExpressionMatch m = position.match(name);
  if (m.hasMatch()) {
    const double lat = m.captured(1).toDouble() * (m.captured(2) == QLatin1String("S") ? -1 : 1);
    const double lon = m.captured(3).toDouble() * (m.captured(4) == QLatin1String("W") ? -1 : 1);
    // A position out of range, such as "95N 10E", is refused at once and not tried as a port name.
    // "12.5N 45.25W" becomes 12.5 and -45.25.
    if (std::abs(lat) > 90 || std::abs(lon) > 180) return false;
    APort = TDoublePort{{}, 0, lat, lon};
    return true;
  }
  static const QRegularExpression zone(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
  // The program's own rule: the first record of a plain name, the record of the
  // country that a closing group names, a group that names no country dropped.
  const auto first = [this](const QString& AName) -> const TDoublePort* {
    const auto it = FPorts.constFind(AName);
    return it == FPorts.constEnd() ? nullptr : &it->first();
  };
  const auto isCountry = [this](const QString& AGroup) { return FCountries.contains(AGroup.toUpper()); };
  const auto ofCountry = [this](const QString& AName, const QString& ACountry) {
    return FindOfCountry(AName, ACountry);
  };
  // The name is tried as given first, then without a closing bracket group: "ROTTERDAM [+01:00]"
  // is looked up again as "ROTTERDAM".
  for (const QString& candidate : {name, QString(name).remove(zone)}) {
    if (const TDoublePort* port = mvPTDNames::ResolveName(candidate, first, isCountry, ofCountry)) {
      APort = *port;
      return true;
    }
  }
  return false;
}

double GreatCircleNM(double ALatitude1, double ALongitude1, double ALatitude2, double ALongitude2) {
  const double dLat = (ALatitude2 - ALatitude1) * kRadian;
  const double dLon = (ALongitude2 - ALongitude1) * kRadian;
  // The haversine form. From 0N 0E to 0N 90E, a is 0.5, the angle is 90 degrees and the result
  // 5400 miles.
  const double a = std::pow(std::sin(dLat / 2), 2) +
                   std::cos(ALatitude1 * kRadian) * std::cos(ALatitude2 * kRadian) * std::pow(std::sin(dLon / 2), 2);
  // Rounding can lift the root just above 1 for opposite points, where asin would give no number.
  const double angle = 2 * std::asin(std::min(1.0, std::sqrt(a)));
  return angle / kRadian * 60.0;
}

QList<TDoublePort> LegPoints(const TDoublePortTable& ATable, const TDoublePort& AFrom,
                             const QList<TDoublePort>& AVia, const TDoublePort& ATo,
                             const TRouteOptions& AOptions) {
  const bool suezOpen = AOptions.CanalBlock != QLatin1String("SUEZ") && AOptions.CanalBlock != QLatin1String("BOTH");
  const bool panamaOpen =
      AOptions.CanalBlock != QLatin1String("PANAMA") && AOptions.CanalBlock != QLatin1String("BOTH");
  // Each stretch between the start, the via points and the end is judged alone.
  QList<TDoublePort> stops{AFrom};
  stops += AVia;
  stops << ATo;
  // The start is put in once and each stretch adds its canals and its end, so a stop shared by two
  // stretches appears a single time.
  QList<TDoublePort> result{AFrom};
  for (int i = 1; i < stops.size(); ++i) {
    const TDoublePort& a = stops[i - 1];
    const TDoublePort& b = stops[i];
    QList<TDoublePort> head, tail;
    if (AOptions.KielAllowed && InBaltic(a) != InBaltic(b) && !Touches(a, b, kKiel)) {
      (InBaltic(a) ? head : tail) << Canal(ATable, kKiel);
    }
    QList<QList<TDoublePort>> middles;
    if (suezOpen && !Touches(a, b, kSuez) &&
        ((WestOfSuez(a) && EastOfSuez(b)) || (EastOfSuez(a) && WestOfSuez(b))))
      middles << QList<TDoublePort>{Canal(ATable, kSuez)};
    // Both canals can apply at once: 50N 0E is west of Suez and Atlantic, 35N 140E is east of Suez
    // and Pacific.
    if (panamaOpen && !Touches(a, b, kPanama) && ((AtlanticOfPanama(a) && PacificOfPanama(b)) || (PacificOfPanama(a) && AtlanticOfPanama(b))))
      middles << QList<TDoublePort>{Canal(ATable, kPanama)};
    // Of two canals that both apply, the shorter way.
    QList<TDoublePort> best = head + tail;
    double bestLength = -1;
    for (const QList<TDoublePort>& middle : middles) {
      const QList<TDoublePort> way = QList<TDoublePort>{a} + head + middle + tail + QList<TDoublePort>{b};
      // The first way is taken whatever its length, and an equal second one does not replace it.
      // The direct way is not measured: once a canal applies, it is used.
      if (bestLength < 0 || Length(way) < bestLength) {
        bestLength = Length(way);
        best = head + middle + tail;
      }
    }
    result += best;
    result << b;
  }
  return result;
}

QString DistanceReply(const TDoublePortTable& ATable, const QDomElement& ARequest) {
  const QDomElement list = ARequest.firstChildElement(QStringLiteral("RoutingPoints"));
  TRouteOptions options;
  options.CanalBlock = list.attribute(QStringLiteral("canalBlock"), QStringLiteral("NONE")).toUpper();
  // Kiel is closed only by the exact text "false"; a missing attribute leaves it open.
  options.KielAllowed = list.attribute(QStringLiteral("kielAllowed"), QStringLiteral("true")) != QLatin1String("false");
  struct TStop {
    TDoublePort Port;
    QString RequestName;
    QList<TDoublePort> Via;
  };
  QList<TStop> stops;
  for (QDomElement p = list.firstChildElement(QStringLiteral("RoutingPoint")); !p.isNull();
       p = p.nextSiblingElement(QStringLiteral("RoutingPoint"))) {
    TStop stop;
    stop.RequestName = p.attribute(QStringLiteral("name"));
    if (!ATable.Find(stop.RequestName, stop.Port))
      return Reply(230, QStringLiteral("The service double does not know the port \"%1\".").arg(stop.RequestName));
    for (QDomElement v = p.firstChildElement(QStringLiteral("Via")); !v.isNull();
         v = v.nextSiblingElement(QStringLiteral("Via"))) {
      TDoublePort via;
      // An unknown via point is dropped and the leg goes on without it, unlike an unknown routing
      // point, which ends the request.
      if (ATable.Find(v.attribute(QStringLiteral("name")), via)) stop.Via << via;
    }
    stops << stop;
  }
  // The count is checked after the names, so a list that is too long and holds an unknown port
  // gets 230, not 232.
  if (stops.size() > 21) return Reply(232, {});
  if (stops.size() < 2) return Reply(230, QStringLiteral("A route needs two routing points."));
  QString legs;
  double total = 0;
  for (int i = 1; i < stops.size(); ++i) {
    // The via points of a routing point lie on the way to it.
    const QList<TDoublePort> points = LegPoints(ATable, stops[i - 1].Port, stops[i].Via, stops[i].Port, options);
    const double length = Length(points);
    // The total adds unrounded lengths and can differ from the sum of the printed legs: two legs
    // of 10.04 print as 10.0 each, with a total of 20.1.
    total += length;
    QString list;
    for (int k = 0; k < points.size(); ++k)
      list += QStringLiteral("<wp wpid=\"%1\" name=\"%2\" lat=\"%3\" lon=\"%4\"/>")
                  .arg(points[k].ID)
                  .arg(points[k].Name.toHtmlEscaped())
                  .arg(points[k].Latitude, 0, 'f', 6)
                  .arg(points[k].Longitude, 0, 'f', 6);
    legs += QStringLiteral("<leg><FromPort>%1</FromPort><ToPort>%2</ToPort><Distance>%3</Distance>"
                           "<SecaDistance>0</SecaDistance><WPList>%4</WPList></leg>")
                .arg(stops[i - 1].RequestName.toHtmlEscaped(), stops[i].RequestName.toHtmlEscaped(),
                     Number(length), list);
  }
  return Reply(100, {},
               QStringLiteral("<route crossSECA=\"false\"><legs totalDistance=\"%1\">%2</legs></route>")
                   .arg(Number(total), legs));
}

}  // namespace tmservicedouble
