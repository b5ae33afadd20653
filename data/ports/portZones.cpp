#include "portZones.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <QTimeZone>

#include <cmath>
#include <numbers>

namespace {

// "+DDMM" / "+DDMMSS" (latitude) and "+DDDMM" / "+DDDMMSS" (longitude).
bool ParseAngle(const QString& AText, int ADegreeDigits, double& AValue) {
  if (AText.size() < 1 + ADegreeDigits + 2) return false;
  const int sign = AText.at(0) == QLatin1Char('-') ? -1 : 1;
  bool ok1 = false, ok2 = false, ok3 = true;
  const double degrees = AText.mid(1, ADegreeDigits).toInt(&ok1);
  const double minutes = AText.mid(1 + ADegreeDigits, 2).toInt(&ok2);
  const QString rest = AText.mid(3 + ADegreeDigits);
  const double seconds = rest.isEmpty() ? 0 : rest.toInt(&ok3);
  AValue = sign * (degrees + minutes / 60 + seconds / 3600);
  return ok1 && ok2 && ok3;
}

// The central angle between two places, in radians.
double Angle(double ALat1, double ALon1, double ALat2, double ALon2) {
  constexpr double radian = std::numbers::pi / 180;
  const double dLat = (ALat2 - ALat1) * radian, dLon = (ALon2 - ALon1) * radian;
  const double a = std::pow(std::sin(dLat / 2), 2) +
                   std::cos(ALat1 * radian) * std::cos(ALat2 * radian) * std::pow(std::sin(dLon / 2), 2);
  return 2 * std::asin(std::min(1.0, std::sqrt(a)));
}

// Codes of the index that are no ISO country of the zone table.
QString ZoneCountry(const QString& ACode) {
  if (ACode == QLatin1String("XR")) return QStringLiteral("SJ");  // Svalbard
  if (ACode == QLatin1String("XU") || ACode == QLatin1String("QM") || ACode == QLatin1String("QW"))
    return QStringLiteral("UM");  // Johnston Atoll, Midway, Wake
  return ACode;
}

}  // namespace

bool TPortZones::Load(QString& AError) {
  QString folder = qEnvironmentVariable("TZDIR");
  if (folder.isEmpty()) folder = QStringLiteral("/usr/share/zoneinfo");
  return LoadFile(folder + QStringLiteral("/zone.tab"), AError);
}

bool TPortZones::LoadFile(const QString& APath, QString& AError) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    AError = QStringLiteral("cannot read the time-zone table %1 (package tzdata)").arg(APath);
    return false;
  }
  const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), QTimeZone::utc());
  const QDateTime summer(QDate(2025, 7, 15), QTime(12, 0), QTimeZone::utc());
  QTextStream in(&file);
  FZones.clear();
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() < 3) continue;
    const QString& place = f[1];
    qsizetype split = 1;
    while (split < place.size() && place[split] != QLatin1Char('+') && place[split] != QLatin1Char('-'))
      ++split;
    TZone zone;
    zone.Id = f[2].trimmed();
    if (!ParseAngle(place.left(split), 2, zone.Latitude) ||
        !ParseAngle(place.mid(split), 3, zone.Longitude)) {
      AError = QStringLiteral("%1: unreadable place of %2").arg(APath, zone.Id);
      return false;
    }
    const QTimeZone tz(zone.Id.toLatin1());
    if (!tz.isValid()) {
      AError = QStringLiteral("the system knows no time zone %1").arg(zone.Id);
      return false;
    }
    zone.Offset = std::min(tz.offsetFromUtc(winter), tz.offsetFromUtc(summer));
    FZones[f[0]].append(zone);
  }
  if (FZones.isEmpty()) {
    AError = QStringLiteral("%1 lists no zones").arg(APath);
    return false;
  }
  return true;
}

bool TPortZones::StandardZone(const QString& ACode, double ALatitude, double ALongitude,
                              double& AZone, QString& AError) const {
  const QList<TZone> zones = FZones.value(ZoneCountry(ACode));
  if (zones.isEmpty()) {
    AError = QStringLiteral("the time-zone table knows no country \"%1\"").arg(ACode);
    return false;
  }
  const auto best = [&zones](const auto& ADistance) {
    const TZone* chosen = &zones.first();
    for (const TZone& zone : zones)
      if (ADistance(zone) < ADistance(*chosen)) chosen = &zone;
    return chosen->Offset;
  };
  const int byOffset = best([&](const TZone& AZone) {
    return std::fabs(std::remainder(AZone.Offset / 240.0 - ALongitude, 360.0));
  });
  const int byPlace = best([&](const TZone& AZone) {
    return Angle(ALatitude, ALongitude, AZone.Latitude, AZone.Longitude);
  });
  const int byMeridian = best([&](const TZone& AZone) {
    return std::fabs(std::remainder(ALongitude - AZone.Longitude, 360.0));
  });
  const int offset = (byPlace == byOffset || byPlace == byMeridian) ? byPlace
                     : byOffset == byMeridian                       ? byOffset
                                                                    : byMeridian;
  const int seconds = std::abs(offset);
  const double zone = seconds / 3600 + (seconds % 3600 / 60) / 100.0;
  AZone = offset < 0 ? -zone : zone;
  return true;
}
