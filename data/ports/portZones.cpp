#include "portZones.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <QTimeZone>

#include <cstdlib>

namespace {

// Codes of the index that are no ISO country of the zone tables.
QString ZoneCountry(const QString& ACode) {
  if (ACode == QLatin1String("XR")) return QStringLiteral("SJ");  // Svalbard
  if (ACode == QLatin1String("XU") || ACode == QLatin1String("QM") || ACode == QLatin1String("QW"))
    return QStringLiteral("UM");  // Johnston Atoll, Midway, Wake
  return ACode;
}

}  // namespace

bool TPortZones::LoadTables(QString& AError) {
  QString folder = qEnvironmentVariable("TZDIR");
  if (folder.isEmpty()) folder = QStringLiteral("/usr/share/zoneinfo");
  FCountries.clear();
  int read = 0;
  for (const char* name : {"zone.tab", "zone1970.tab"}) {
    const QString path = folder + QLatin1Char('/') + QLatin1String(name);
    if (!QFile::exists(path)) continue;
    if (!LoadTableFile(path, AError)) return false;
    ++read;
  }
  if (read == 0) {
    AError = QStringLiteral("cannot read the time-zone table %1/zone.tab (package tzdata)").arg(folder);
    return false;
  }
  return true;
}

bool TPortZones::LoadTableFile(const QString& APath, QString& AError) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    AError = QStringLiteral("cannot read the time-zone table %1 (package tzdata)").arg(APath);
    return false;
  }
  QTextStream in(&file);
  int zones = 0;
  while (!in.atEnd()) {
    const QString line = in.readLine();
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() < 3) continue;
    for (const QString& code : f[0].split(QLatin1Char(',')))
      FCountries[code.trimmed()].insert(f[2].trimmed());
    ++zones;
  }
  if (zones == 0) {
    AError = QStringLiteral("%1 lists no zones").arg(APath);
    return false;
  }
  return true;
}

bool TPortZones::LoadPorts(const QString& APath, QString& AError) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    AError = QStringLiteral("cannot read %1").arg(APath);
    return false;
  }
  QTextStream in(&file);
  in.readLine();  // header: index_no,name,zone,search_km
  FByIndex.clear();
  FByName.clear();
  int line = 1;
  while (!in.atEnd()) {
    const QString text = in.readLine();
    ++line;
    if (text.trimmed().isEmpty()) continue;
    const QStringList f = text.split(QLatin1Char(','));
    bool ok = true;
    const int index = f.value(0).isEmpty() ? 0 : f.value(0).toInt(&ok);
    const QString name = f.value(1).trimmed(), zone = f.value(2).trimmed();
    if (f.size() != 4 || !ok || index < 0 || zone.isEmpty() || (index == 0 && name.isEmpty())) {
      AError = QStringLiteral("%1:%2: not a valid zone row").arg(APath).arg(line);
      return false;
    }
    const bool twice = index > 0 ? FByIndex.contains(index) : FByName.contains(name.toUpper());
    if (twice) {
      AError = QStringLiteral("%1:%2: the port has a zone already").arg(APath).arg(line);
      return false;
    }
    if (index > 0)
      FByIndex.insert(index, zone);
    else
      FByName.insert(name.toUpper(), zone);
  }
  return true;
}

bool TPortZones::Lists(const QString& ACode, const QString& AZone) const {
  return FCountries.value(ZoneCountry(ACode)).contains(AZone);
}

bool TPortZones::StandardOffset(const QString& AZone, int& ASeconds) {
  const QTimeZone tz(AZone.toLatin1());
  if (!tz.isValid()) return false;
  const QDateTime winter(QDate(2025, 1, 15), QTime(12, 0), QTimeZone::utc());
  const QDateTime summer(QDate(2025, 7, 15), QTime(12, 0), QTimeZone::utc());
  ASeconds = std::min(tz.offsetFromUtc(winter), tz.offsetFromUtc(summer));
  return true;
}

double TPortZones::HoursMinutes(int ASeconds) {
  const int seconds = std::abs(ASeconds);
  const double hours = seconds / 3600 + (seconds % 3600 / 60) / 100.0;
  return ASeconds < 0 ? -hours : hours;
}

bool TPortZones::StandardZone(const QString& ACode, const QString& AZone, double& AHours,
                              QString& AError) const {
  if (AZone.startsWith(QLatin1String("Etc/"))) {
    AError = QStringLiteral("the boundary data answers the sea zone %1").arg(AZone);
    return false;
  }
  if (!Lists(ACode, AZone)) {
    AError = QStringLiteral("the zone %1 is not one of the country's (zone.tab)").arg(AZone);
    return false;
  }
  int seconds = 0;
  if (!StandardOffset(AZone, seconds)) {
    AError = QStringLiteral("the system knows no time zone %1").arg(AZone);
    return false;
  }
  AHours = HoursMinutes(seconds);
  return true;
}
