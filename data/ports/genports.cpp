// Writes the program's port table from the World Port Index extract and the
// supplement:  genports <world-ports.csv> <ports-supplement.csv> <ports.ptd>
// The table goes to a side file first and takes its place by one rename.

#include "common/system/tmBuiltInSettings.h"
#include "common/system/tmSystemUtility.h"
#include "online/ptd/mvPTDFormat.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

// Port ids that count as ECA ports at berth, and the countries whose ports
// count so anyway: no other port may carry one of these ids.
const QSet<int> kAtBerthIds = {33714, 33765, 33806, 33719, 37235, 33771, 33755,
                               33770, 39890, 33761, 39695, 33805, 42328, 33748};
const QSet<QString> kAtBerthCountries = {
    "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT",
    "LV", "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "TR", "GB"};

QString UnitedStatesRegion(double ALatitude, double ALongitude) {
  if ((ALatitude >= 51 && ALongitude < -129) || ALongitude > 170) return "Alaska";
  if (ALatitude < 23 && ALongitude < -150) return "Hawaii";
  if (ALongitude <= -115) return "West Coast";
  if (ALatitude > 41 && ALatitude < 49.5 && ALongitude > -92.5 && ALongitude < -75.9)
    return "Great Lakes";
  if (ALatitude < 31 && ALongitude > -98 && ALongitude < -81.5) return "Gulf Coast";
  return "East Coast";
}

QString CountryName(const QString& ACode, double ALatitude, double ALongitude) {
  static const QHash<QString, QString> spelled = {
      {"GB", "U.K."},          {"AE", "U.A.E"},           {"KR", "South Korea"},
      {"KP", "North Korea"},   {"XR", "Russia"},          {"XU", "Ukraine"},
      {"QM", "Unknown"},       {"QW", "Unknown"},         {"HK", "Hong Kong"},
      {"MO", "Macau"},         {"CD", "Congo (Kinshasa)"}, {"CG", "Congo (Brazzaville)"},
      {"CI", "Ivory Coast"},   {"TW", "Taiwan"}};
  if (ACode == "US") return "U.S.A - " + UnitedStatesRegion(ALatitude, ALongitude);
  if (spelled.contains(ACode)) return spelled.value(ACode);
  const QLocale::Territory territory = QLocale::codeToTerritory(ACode);
  if (territory == QLocale::AnyTerritory) return ACode;
  return QLocale::territoryToString(territory);
}

bool Fail(const QString& AText) {
  std::fprintf(stderr, "genports: %s\n", qPrintable(AText));
  return false;
}

void Put(char* AField, size_t ASize, const QString& AText) {
  const QByteArray bytes = AText.toLatin1();
  std::memset(AField, 0, ASize);
  std::memcpy(AField, bytes.constData(), std::min(size_t(bytes.size()), ASize - 1));
}

struct TRow {
  int Index = 0;  // 0: an id is assigned
  QString Name, Code, Country;
  double Latitude = 0, Longitude = 0;
  char NameType = 'P';
  bool HasZone = false;
  double Zone = 0;
};

bool ReadRows(const QString& APath, bool ASupplement, QList<TRow>& ARows) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return Fail("cannot read " + APath);
  QTextStream in(&file);
  in.readLine();  // header
  int line = 1;
  while (!in.atEnd()) {
    const QString text = in.readLine();
    ++line;
    if (text.trimmed().isEmpty()) continue;
    const QStringList f = text.split(',');
    const int wanted = ASupplement ? 8 : 6;
    if (f.size() != wanted)
      return Fail(QString("%1:%2: %3 fields expected").arg(APath).arg(line).arg(wanted));
    TRow row;
    bool ok1 = true, ok2 = false, ok3 = false;
    if (!f[0].isEmpty()) row.Index = f[0].toInt(&ok1);
    row.Name = f[1].trimmed();
    row.Code = f[2].trimmed();
    const int latColumn = ASupplement ? 4 : 3;
    row.Latitude = f[latColumn].toDouble(&ok2);
    row.Longitude = f[latColumn + 1].toDouble(&ok3);
    if (ASupplement) {
      row.Country = f[3].trimmed();
      row.NameType = f[6].isEmpty() ? 'P' : f[6].at(0).toLatin1();
      if (!f[7].trimmed().isEmpty()) {
        row.HasZone = true;
        row.Zone = f[7].toDouble(&ok1);
      }
    }
    if (!ok1 || !ok2 || !ok3 || row.Name.isEmpty() || row.Name.size() > 49 ||
        std::fabs(row.Latitude) > 90 || std::fabs(row.Longitude) > 180 ||
        (!ASupplement && row.Index <= 0))
      return Fail(QString("%1:%2: not a valid port row").arg(APath).arg(line));
    ARows.append(row);
  }
  return true;
}

bool Generate(const QString& AExtract, const QString& ASupplement, const QString& AOut) {
  QList<TRow> rows;
  if (!ReadRows(AExtract, false, rows)) return false;
  const qsizetype extractCount = rows.size();
  if (!ReadRows(ASupplement, true, rows)) return false;

  int largest = 0;
  for (const TRow& row : rows) largest = std::max(largest, row.Index);
  int next = (largest / 100000 + 1) * 100000 + 1;

  mvPTDFormat::TPTDContent content;
  QSet<int> ids;
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const TRow& row = rows[i];
    const int id = row.Index > 0 ? row.Index : next++;
    if (ids.contains(id)) return Fail(QString("id %1 is used twice").arg(id));
    ids.insert(id);
    if (kAtBerthIds.contains(id) && !kAtBerthCountries.contains(row.Code))
      return Fail(QString("%1 (%2) would carry the at-berth port id %3")
                      .arg(row.Name, row.Code)
                      .arg(id));
    _PTD_PORT port;
    std::memset(&port, 0, sizeof(port));
    port.ID = id;
    port.WPID = id;
    Put(port.Name, sizeof(port.Name), row.Name);
    const QString country =
        row.Country.isEmpty() ? CountryName(row.Code, row.Latitude, row.Longitude) : row.Country;
    Put(port.CountryName, sizeof(port.CountryName), country);
    Put(port.CountryCode2, sizeof(port.CountryCode2), row.Code);
    port.TimeZone =
        row.HasZone ? row.Zone : tmSystemUtility::TimeZoneFromLongitude(row.Longitude);
    port.Latitude = row.Latitude;
    port.Longitude = row.Longitude;
    port.NameType = row.NameType;
    content.Ports.push_back(port);
    if (row.NameType == 'R') content.Maps.push_back({id, id});
  }

  QString error;
  if (!mvPTDFormat::CheckContentBounds(content, error)) return Fail(error);
  const QByteArray bytes = mvPTDFormat::EncodeFile(
      mvPTDFormat::BuildPayload(content),
      tmBuiltInSettings::DefaultKey(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile));
  if (bytes.isEmpty()) return Fail("compression failed");
  const QString side = AOut + ".part";
  QFile out(side);
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
    return Fail("cannot write " + side);
  out.close();
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(side).toStdString(),
                          QFile::encodeName(AOut).toStdString(), ec);
  if (ec) return Fail("cannot rename " + side);
  std::printf("genports: %lld records (%lld from the index), %zu routing points\n",
              static_cast<long long>(rows.size()), static_cast<long long>(extractCount),
              content.Maps.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: genports <world-ports.csv> <ports-supplement.csv> <ports.ptd>\n");
    return 2;
  }
  return Generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                  QString::fromLocal8Bit(argv[3]))
             ? 0
             : 1;
}
