#include "portZones.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdlib>

bool TPortZones::LoadPorts(const QString& APath, QString& AError) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    AError = QStringLiteral("cannot read %1").arg(APath);
    return false;
  }
  QTextStream in(&file);
  in.readLine();  // header: index_no,name,zone,standard_offset,search_km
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
    const QString name = f.value(1).trimmed();
    TPortZone zone;
    zone.Zone = f.value(2).trimmed();
    if (f.size() != 5 || !ok || index < 0 || zone.Zone.isEmpty() || (index == 0 && name.isEmpty()) ||
        !ParseOffset(f.value(3).trimmed(), zone.Seconds)) {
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

bool TPortZones::ParseOffset(const QString& AText, int& ASeconds) {
  static const QRegularExpression pattern(QStringLiteral("^([+-])(\\d\\d):([0-5]\\d)$"));
  const QRegularExpressionMatch match = pattern.match(AText);
  if (!match.hasMatch()) return false;
  const int seconds = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60;
  ASeconds = match.captured(1) == QLatin1String("-") ? -seconds : seconds;
  return true;
}

double TPortZones::HoursMinutes(int ASeconds) {
  const int seconds = std::abs(ASeconds);
  const double hours = seconds / 3600 + (seconds % 3600 / 60) / 100.0;
  return ASeconds < 0 ? -hours : hours;
}

bool TPortZones::StandardZone(const TPortZone& AZone, double& AHours, QString& AError) {
  if (AZone.Zone.startsWith(QLatin1String("Etc/"))) {
    AError = QStringLiteral("the boundary data answers the sea zone %1").arg(AZone.Zone);
    return false;
  }
  AHours = HoursMinutes(AZone.Seconds);
  return true;
}
