// Writes the program's port table from the World Port Index extract, the name
// table, the supplement and the port zone table, with the look-up of the
// index's names of the records that the name table renamed:
//   genports <world-ports.csv> <ports-supplement.csv> <port-names.csv> <port-zones.csv> <ports.ptd>
// Each port's time zone comes from a supplement row, else from the port zone
// table (the time-zone boundary data at the port's position, with the zone's
// standard offset), so the build reads no time-zone database of the system.
// The table goes to a side file first, is read back and checked, and takes its
// place by one rename; any failure leaves the old table and ends with a
// message and exit code 1.

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/mvPTDFormat.h"
#include "online/ptd/mvPTDNames.h"
#include "online/ptd/tmPTD.h"
#include "portZones.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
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

// The longest name a record holds (the field keeps a terminating zero).
constexpr int kNameLength = 49;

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

// Harbour sizes of the index, largest first; a record without one (and every
// supplement record) ranks below them all.
int SizeRank(const QString& ASize) {
  static const QString order = QStringLiteral("VSML");
  return ASize.size() == 1 ? int(order.indexOf(ASize.at(0))) + 1 : 0;
}

bool IsName(const QString& AName) {
  const QString trimmed = AName.trimmed();
  if (trimmed.isEmpty() || trimmed != AName || AName.size() > kNameLength) return false;
  return std::all_of(AName.begin(), AName.end(), [](QChar c) { return c.unicode() < 128; });
}

struct TRow {
  int Index = 0;  // 0: an id is assigned
  QString Name, Code, Country;
  double Latitude = 0, Longitude = 0;
  char NameType = 'P';
  int Size = 0;  // SizeRank
  bool HasZone = false;
  double Zone = 0;
};

// A supplement row that sets the time zone of an index record.
struct TZoneOverride {
  int Index = 0;
  QString Name;
  double Zone = 0;
  int Line = 0;
};

// Reads the data lines of a CSV file (header skipped) with their line numbers.
bool ReadLines(const QString& APath, int AFields, QList<QPair<int, QStringList>>& ALines) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return Fail("cannot read " + APath);
  QTextStream in(&file);
  in.readLine();  // header
  int line = 1;
  while (!in.atEnd()) {
    const QString text = in.readLine();
    ++line;
    if (text.trimmed().isEmpty()) continue;
    const QStringList fields = text.split(',');
    if (fields.size() != AFields)
      return Fail(QString("%1:%2: %3 fields expected").arg(APath).arg(line).arg(AFields));
    ALines.append({line, fields});
  }
  return true;
}

QString Where(const QString& APath, int ALine) { return QString("%1:%2").arg(APath).arg(ALine); }

bool ReadExtract(const QString& APath, QList<TRow>& ARows) {
  QList<QPair<int, QStringList>> lines;
  if (!ReadLines(APath, 6, lines)) return false;
  for (const auto& [line, f] : lines) {
    TRow row;
    bool ok1 = false, ok2 = false, ok3 = false;
    row.Index = f[0].toInt(&ok1);
    row.Name = f[1].trimmed();
    row.Code = f[2].trimmed();
    row.Latitude = f[3].toDouble(&ok2);
    row.Longitude = f[4].toDouble(&ok3);
    row.Size = SizeRank(f[5].trimmed());
    if (!ok1 || !ok2 || !ok3 || row.Index <= 0 || !IsName(row.Name) ||
        std::fabs(row.Latitude) > 90 || std::fabs(row.Longitude) > 180)
      return Fail(Where(APath, line) + ": not a valid port row");
    ARows.append(row);
  }
  return true;
}

// Supplement rows: records of their own, or (index number of an index record,
// its name, a time zone, the reason and nothing else) the time zone of that
// record.
bool ReadSupplement(const QString& APath, QList<TRow>& ARows, QList<TZoneOverride>& AOverrides) {
  QList<QPair<int, QStringList>> lines;
  if (!ReadLines(APath, 9, lines)) return false;
  for (const auto& [line, f] : lines) {
    bool okIndex = true, okZone = true, okLat = false, okLon = false;
    const bool hasZone = !f[7].trimmed().isEmpty();
    const double zone = hasZone ? f[7].toDouble(&okZone) : 0;
    const int index = f[0].isEmpty() ? 0 : f[0].toInt(&okIndex);
    const bool onlyZone = f[2].isEmpty() && f[3].isEmpty() && f[4].isEmpty() &&
                          f[5].isEmpty() && f[6].isEmpty();
    if (index > 0 && onlyZone) {
      if (!hasZone || !okZone || !okIndex || f[8].trimmed().isEmpty())
        return Fail(Where(APath, line) +
                    ": a time zone row needs an index number, a zone and its reason");
      AOverrides.append({index, f[1].trimmed(), zone, line});
      continue;
    }
    TRow row;
    row.Index = index;
    row.Name = f[1].trimmed();
    row.Code = f[2].trimmed();
    row.Country = f[3].trimmed();
    row.Latitude = f[4].toDouble(&okLat);
    row.Longitude = f[5].toDouble(&okLon);
    row.NameType = f[6].isEmpty() ? 'P' : f[6].at(0).toLatin1();
    row.HasZone = hasZone;
    row.Zone = zone;
    if (!okIndex || !okZone || !okLat || !okLon || !IsName(row.Name) ||
        std::fabs(row.Latitude) > 90 || std::fabs(row.Longitude) > 180)
      return Fail(Where(APath, line) + ": not a valid port row");
    ARows.append(row);
  }
  return true;
}

// The name table: index number -> the name the trade uses.
bool ReadNames(const QString& APath, QHash<int, QPair<QString, int>>& ANames) {
  QList<QPair<int, QStringList>> lines;
  if (!ReadLines(APath, 2, lines)) return false;
  for (const auto& [line, f] : lines) {
    bool ok = false;
    const int index = f[0].toInt(&ok);
    if (!ok || index <= 0 || !IsName(f[1]))
      return Fail(Where(APath, line) + ": not a valid name row");
    if (ANames.contains(index))
      return Fail(Where(APath, line) + QString(": index number %1 is named twice").arg(index));
    ANames.insert(index, {f[1], line});
  }
  return true;
}

// Gives every record a name of its own. Where several records share a name,
// the one largest harbour keeps it and each other takes its country code
// (" (CA)"); a group in which the code would not tell two records apart fails,
// and so does any name still shared afterwards: the name table must part them.
bool MakeNamesUnique(QList<TRow>& ARows) {
  QHash<QString, QList<qsizetype>> groups;
  for (qsizetype i = 0; i < ARows.size(); ++i) groups[ARows[i].Name.toUpper()].append(i);
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    QList<qsizetype> members = it.value();
    if (members.size() < 2) continue;
    std::stable_sort(members.begin(), members.end(),
                     [&](qsizetype a, qsizetype b) { return ARows[a].Size > ARows[b].Size; });
    const bool hasLargest = ARows[members[0]].Size > ARows[members[1]].Size;
    QHash<QString, int> codes;
    for (qsizetype i : members) ++codes[ARows[i].Code];
    for (qsizetype k = hasLargest ? 1 : 0; k < members.size(); ++k) {
      TRow& row = ARows[members[k]];
      if (codes.value(row.Code) > 1 || row.Code.isEmpty())
        return Fail(QString("the name \"%1\" is shared by several records of country \"%2\"; "
                            "give them names of their own in port-names.csv")
                        .arg(row.Name, row.Code));
      row.Name += QStringLiteral(" (") + row.Code + QLatin1Char(')');
      if (row.Name.size() > kNameLength)
        return Fail(QString("\"%1\" is longer than %2 characters").arg(row.Name).arg(kNameLength));
    }
  }
  QHash<QString, int> seen;
  for (const TRow& row : ARows) {
    const QString key = row.Name.toUpper();
    if (seen.contains(key))
      return Fail(QString("the name \"%1\" is still shared (index numbers %2 and %3)")
                      .arg(row.Name)
                      .arg(seen.value(key))
                      .arg(row.Index));
    seen.insert(key, row.Index);
  }
  return true;
}

// Reads the written table back and checks that the display name of every
// record, with its country code and with its country name, finds that record,
// and that every index name of the look-up finds the first port listed under it.
bool CheckDisplayNames(const QString& AFile, const std::vector<mvPTDFormat::TPTDIndexName>& AIndexNames) {
  TmvPTDFile file;
  if (!file.LoadFromFile(AFile, false)) return Fail("cannot read back " + AFile);
  TtmPTD ptd;
  ptd.SetPTD(&file);
  for (int i = 0; i < file.RecordCount(); ++i) {
    const _PTD_PORT& port = *file.GetRecord(i);
    for (const bool fullCountry : {false, true}) {
      const QString display = file.GetDisplayPortName(port, false, fullCountry);
      if (ptd.GetPort(display).ID != port.ID)
        return Fail(QString("\"%1\" does not find its own record (id %2)").arg(display).arg(port.ID));
    }
  }
  QSet<QString> checked;
  for (const mvPTDFormat::TPTDIndexName& entry : AIndexNames) {
    const QString name = QString::fromLatin1(entry.Name);
    // A name that a record bears itself finds that record.
    if (checked.contains(name) || file.GetPort(name)) continue;
    checked.insert(name);
    if (ptd.GetPort(name).ID != entry.ID)
      return Fail(QString("the index name \"%1\" does not find its port (id %2)").arg(name).arg(entry.ID));
  }
  return true;
}

// The look-up of index names: each record that the name table renamed, under
// the index's name. Records that share an index name follow the shared-name
// rule, as their names do: the one largest harbour is listed under the bare
// index name and every other one under the index name with its country code,
// so that an index name of equal harbours finds none of them alone ("PUERTO
// CALDERA (CL)" and "PUERTO CALDERA (CR)", no "PUERTO CALDERA"). Where a
// record bears an index name itself, the typed name finds that record (a
// look-up tries the records' own names first); the entry still serves the
// name with a country code.
bool IndexNames(const QList<TRow>& ARows, const QHash<qsizetype, QString>& AIndexNames,
                std::vector<mvPTDFormat::TPTDIndexName>& AEntries) {
  QMap<QString, QList<qsizetype>> groups;  // upper-case index name -> rows, in row order
  QList<qsizetype> renamed = AIndexNames.keys();
  std::sort(renamed.begin(), renamed.end());
  for (qsizetype i : renamed) groups[AIndexNames[i].toUpper()].append(i);
  QMap<QString, QList<int>> listed;  // entry name -> ids
  for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
    QList<qsizetype> members = it.value();
    std::stable_sort(members.begin(), members.end(),
                     [&](qsizetype a, qsizetype b) { return ARows[a].Size > ARows[b].Size; });
    const bool hasLargest = members.size() == 1 || ARows[members[0]].Size > ARows[members[1]].Size;
    for (qsizetype k = 0; k < members.size(); ++k) {
      const TRow& row = ARows[members[k]];
      const QString name =
          k == 0 && hasLargest ? it.key() : it.key() + QStringLiteral(" (") + row.Code + QLatin1Char(')');
      if (name.size() > kNameLength)
        return Fail(QString("the index name \"%1\" is longer than %2 characters").arg(name).arg(kNameLength));
      listed[name].append(row.Index);
    }
  }
  for (auto it = listed.cbegin(); it != listed.cend(); ++it) {
    for (int id : it.value()) {
      mvPTDFormat::TPTDIndexName entry;
      entry.ID = id;
      Put(entry.Name, sizeof(entry.Name), it.key());
      AEntries.push_back(entry);
    }
  }
  return true;
}

bool Generate(const QString& AExtract, const QString& ASupplement, const QString& ANames,
              const QString& AZones, const QString& AOut) {
  QList<TRow> rows;
  QList<TZoneOverride> overrides;
  QHash<int, QPair<QString, int>> names;
  if (!ReadExtract(AExtract, rows)) return false;
  const qsizetype extractCount = rows.size();
  if (!ReadSupplement(ASupplement, rows, overrides) || !ReadNames(ANames, names)) return false;
  // The names of the source rows: the zone table and the zone rows name records by them.
  QStringList sourceNames;
  for (const TRow& row : rows) sourceNames.append(row.Name);

  QHash<int, qsizetype> byIndex;
  for (qsizetype i = 0; i < extractCount; ++i) byIndex.insert(rows[i].Index, i);
  // The index's own name of each renamed record (row -> name).
  QHash<qsizetype, QString> indexNames;
  for (auto it = names.cbegin(); it != names.cend(); ++it) {
    if (!byIndex.contains(it.key()))
      return Fail(Where(ANames, it.value().second) +
                  QString(": no index record has the number %1").arg(it.key()));
    TRow& row = rows[byIndex.value(it.key())];
    // A name that only qualifies the index's ("WESTPORT (OR)" for WESTPORT)
    // leaves the bare name to the shared-name rule: no look-up for it.
    if (mvPTDNames::BaseName(it.value().first).compare(row.Name, Qt::CaseInsensitive) != 0)
      indexNames.insert(byIndex.value(it.key()), row.Name);
    row.Name = it.value().first;
  }
  if (!MakeNamesUnique(rows)) return false;
  // A zone row names its record as the table shows it or as the index does.
  for (const TZoneOverride& zone : overrides) {
    if (!byIndex.contains(zone.Index))
      return Fail(Where(ASupplement, zone.Line) +
                  QString(": no index record has the number %1").arg(zone.Index));
    TRow& row = rows[byIndex.value(zone.Index)];
    if (row.Name.compare(zone.Name, Qt::CaseInsensitive) != 0 &&
        sourceNames[byIndex.value(zone.Index)].compare(zone.Name, Qt::CaseInsensitive) != 0)
      return Fail(Where(ASupplement, zone.Line) +
                  QString(": index number %1 is \"%2\", not \"%3\"").arg(zone.Index).arg(row.Name, zone.Name));
    row.HasZone = true;
    row.Zone = zone.Zone;
  }

  TPortZones zones;
  QString error;
  if (!zones.LoadPorts(AZones, error)) return Fail(error);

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
    double zone = row.Zone;  // the packed record's field cannot be bound to a reference
    if (!row.HasZone) {
      const TPortZone portZone =
          row.Index > 0 ? zones.IndexZone(row.Index) : zones.NamedZone(sourceNames[i]);
      if (portZone.Zone.isEmpty())
        return Fail(QString("%1 (%2): %3 gives no zone; run port-zones.js again (README)")
                        .arg(row.Name, row.Code, AZones));
      if (!TPortZones::StandardZone(portZone, zone, error))
        return Fail(QString("%1 (%2): %3; set its zone by a row of %4 with the reason")
                        .arg(row.Name, row.Code, error, ASupplement));
    }
    port.TimeZone = zone;
    port.Latitude = row.Latitude;
    port.Longitude = row.Longitude;
    port.NameType = row.NameType;
    content.Ports.push_back(port);
    if (row.NameType == 'R') content.Maps.push_back({id, id});
  }

  if (!IndexNames(rows, indexNames, content.IndexNames)) return false;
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
  if (!CheckDisplayNames(side, content.IndexNames)) {
    QFile::remove(side);
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(QFile::encodeName(side).toStdString(),
                          QFile::encodeName(AOut).toStdString(), ec);
  if (ec) return Fail("cannot rename " + side);
  std::printf("genports: %lld records (%lld from the index, %lld renamed, %zu found by their "
              "index name too), %zu routing points\n",
              static_cast<long long>(rows.size()), static_cast<long long>(extractCount),
              static_cast<long long>(names.size()), content.IndexNames.size(), content.Maps.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 6) {
    std::fprintf(stderr,
                 "usage: genports <world-ports.csv> <ports-supplement.csv> <port-names.csv> "
                 "<port-zones.csv> <ports.ptd>\n");
    return 2;
  }
  const QString out = QString::fromLocal8Bit(argv[5]);
  // The table is read back as the program reads it, and that reading looks for
  // the user's settings (a key of the user's own in the registry, whose folder
  // it makes). The generator is a build step: it runs with an empty home of its
  // own beside the table, removed when it ends, so that a build writes nothing
  // into the builder's home and no setting found there changes what it checks.
  QTemporaryDir home(QFileInfo(out).absolutePath() + "/genports-home-XXXXXX");
  if (!home.isValid()) {
    Fail("cannot make a home folder beside " + out);
    return 1;
  }
  qputenv("TALLYMAR_HOME", QFile::encodeName(home.path()));
  return Generate(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                  QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]), out)
             ? 0
             : 1;
}
