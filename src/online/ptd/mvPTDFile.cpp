/*
 * Loads the port table from an encrypted, compressed file and answers look-ups of ports and
 * countries by name, id or list position. ReadPTDFile empties the object, decodes the file and
 * fills the indexes in one pass over the records; CreateSortedPortList then builds the display
 * list from the names and the display settings. Port pointers lead into FPorts and country
 * pointers to objects owned by FCountryList, so both end with the next load or UnLoad. FTexts
 * holds the decoded texts at the same positions as FPorts.
 */
#include "online/ptd/mvPTDFile.h"

#include "common/crypto/mvAES256.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFormat.h"
#include "online/ptd/mvPTDNames.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmRegularFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using tmBuiltInSettings::TtmeBuiltInKey;

// The countries made from the alias rules, created before any record is read,
// and the rules themselves in the order they apply.
const char* const kAliasCountries[] = {
    "Canada", "U.S.A",   "USA", "United States", "Australia", "British", "UK", "United Kingdom",
    "Korea",  "FYROM", "F.Y.R.O.M.", "Macedonia", "UAE", "United Arab Emirates"};

// FindStr is sought anywhere in the upper-case country name, and a match puts the port under every
// alias. A name holding "U.S.A -" thus enters its ports under "U.S.A", "USA" and "United States".
struct TCountryAliasRule {
  const char* FindStr;
  std::vector<const char*> AliasNames;
};

// The blank at the end of "Australia " keeps a country named just "Australia" out of that rule; it
// gets its ports through its own name instead.
const std::vector<TCountryAliasRule>& AliasRules() {
  static const std::vector<TCountryAliasRule> rules = {
      {"Canada", {"Canada"}},
      {"U.S.A -", {"U.S.A", "USA", "United States"}},
      {"U.K.", {"UK", "British", "United Kingdom"}},
      {"Australia ", {"Australia"}},
      {"South Korea", {"Korea"}},
      {"U.A.E", {"UAE", "United Arab Emirates"}},
      {"F.Y.R.O.M. (MACEDONIA)", {"FYROM", "F.Y.R.O.M.", "Macedonia"}},
  };
  return rules;
}

const char kRoutingPoints[] = "Routing Points";

// A field filled to its last byte has no closing zero, so the search is bounded by the array's
// size.
QByteArrayView FieldBytes(const char* AField, size_t ASize) {
  const void* end = std::memchr(AField, 0, ASize);
  const size_t length = end ? size_t(static_cast<const char*>(end) - AField) : ASize;
  return QByteArrayView(AField, qsizetype(length));
}

// The text of a field, with the code page's decoder of the caller (one
// decoder serves a whole load; making one per field would dominate it).
template <size_t N>
QString Text(const char (&AField)[N], QStringDecoder& ADecoder) {
  return ADecoder.decode(FieldBytes(AField, N));
}

// Stateless, so that a broken multi-byte character at the end of one field does not spill into the
// next. Latin-1 takes over when Qt has no decoder for the code page.
QStringDecoder AnsiDecoder() {
  QStringDecoder decoder(tmplatform::AnsiCodePage().toLatin1().constData(),
                         QStringConverter::Flag::Stateless);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringConverter::Latin1);
  return decoder;
}

bool IsRoutingPointRecord(const _PTD_PORT& APort) { return APort.NameType == 'R'; }

}  // namespace

TmvPTDFile::TmvPTDFile(QObject* AOwner) : TmvDataFile(AOwner) {
  FUserFolder = TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel");
  if (QCoreApplication::instance()) FInstalledFolder = QCoreApplication::applicationDirPath();
}

TmvPTDFile::~TmvPTDFile() { UnLoad(); }

QString TmvPTDFile::UserFilePath() const {
  return QDir(FUserFolder).filePath(QString::fromLatin1(kFileName));
}
QString TmvPTDFile::InstalledFilePath() const {
  return QDir(FInstalledFolder).filePath(QString::fromLatin1(kFileName));
}
QString TmvPTDFile::TempFilePath() const {
  return QDir(FUserFolder).filePath(QString::fromLatin1(kTempFileName));
}

void TmvPTDFile::SetShowFullCountryName(bool AValue) {
  // The sorted list follows the loaded table and this setting alone: the same
  // setting again keeps the list already built for it (a start sets it twice
  // after the load has built it).
  if (AValue == FShowFullCountryName && FSortedListCurrent) return;
  FShowFullCountryName = AValue;
  CreateSortedPortList();
}

// Without a user interface the message is dropped; the same holds for ShowInfo and Terminate.
void TmvPTDFile::ShowError(const QString& AText) const {
  if (FUserInterface) FUserInterface->ShowErrorMessage(AText);
}
void TmvPTDFile::ShowInfo(const QString& AText) const {
  if (FUserInterface) FUserInterface->ShowInfoMessage(AText);
}
void TmvPTDFile::Terminate() const {
  if (FUserInterface) FUserInterface->TerminateApplication();
}

// Lists --------------------------------------------------------------------------

QStringList TmvPTDFile::PortStringList() const {
  // In the order of FNameList, so a position here is also an index for GetPortByIndex. The names
  // are the upper-case keys.
  QStringList names;
  names.reserve(qsizetype(FNameList.size()));
  for (const auto& entry : FNameList) names.append(entry.first);
  return names;
}

// Null also for a valid index between UnLoad and the next rebuild, when the names are still there
// but their ports are not.
PPTD_PORT TmvPTDFile::GetSortedPort(int AIndex) const {
  if (AIndex < 0 || size_t(AIndex) >= FSortedPorts.size()) return nullptr;
  return FSortedPorts[size_t(AIndex)];
}

// A record inside FPorts is recognised by its address, and its position gives the texts decoded at
// load. A record held elsewhere, such as a copy, is decoded afresh.
TmvPTDFile::TPortTexts TmvPTDFile::TextsOf(const _PTD_PORT& APort) const {
  if (!FPorts.empty() && &APort >= FPorts.data() && &APort < FPorts.data() + FPorts.size())
    return FTexts[size_t(&APort - FPorts.data())];
  QStringDecoder decoder = AnsiDecoder();
  return {Text(APort.Name, decoder), Text(APort.CountryName, decoder),
          Text(APort.CountryCode2, decoder)};
}

PPTD_PORT TmvPTDFile::GetRecord(int AIndex) const {
  if (AIndex < 0 || size_t(AIndex) >= FPorts.size()) return nullptr;
  return const_cast<PPTD_PORT>(&FPorts[size_t(AIndex)]);
}

// When several records share a name, this gives the first in the file.
PPTD_PORT TmvPTDFile::GetPort(const QString& APortName) const {
  return FNameIndex.value(APortName.toUpper(), nullptr);
}
// ACountry may be the two-letter code or the full name. Empty fields are skipped, so an empty
// ACountry does not match a record that lacks them.
bool TmvPTDFile::IsInCountry(const _PTD_PORT& APort, const QString& ACountry) const {
  const TPortTexts texts = TextsOf(APort);
  return (!texts.Code2.isEmpty() && texts.Code2.compare(ACountry, Qt::CaseInsensitive) == 0) ||
         (!texts.CountryName.isEmpty() &&
          texts.CountryName.compare(ACountry, Qt::CaseInsensitive) == 0);
}

// Records bearing exactly this name come first, and the first in the country wins. Only then come
// the records whose base name it is, and of those just a single match in the country counts.
PPTD_PORT TmvPTDFile::GetPortOfCountry(const QString& APortName, const QString& ACountry) const {
  const QString key = APortName.toUpper();
  for (PPTD_PORT port : FNameRecords.value(key))
    if (IsInCountry(*port, ACountry)) return port;
  PPTD_PORT single = nullptr;
  for (PPTD_PORT port : FQualifiedRecords.value(key)) {
    if (!IsInCountry(*port, ACountry)) continue;
    if (single) return nullptr;  // several: the group does not tell which
    single = port;
  }
  return single;
}

PPTD_PORT TmvPTDFile::GetPortByIndexName(const QString& AIndexName) const {
  const auto found = FIndexNames.constFind(AIndexName.toUpper());
  // Groups are created only by adding a port, so front() always has an element.
  return found == FIndexNames.cend() ? nullptr : found->front();
}

PPTD_PORT TmvPTDFile::GetPortOfCountryByIndexName(const QString& AIndexName,
                                                  const QString& ACountry) const {
  // The one port listed under the name, else the one listed under the name
  // with a country code ("PUERTO CALDERA (CL)" for "PUERTO CALDERA"), that lies
  // in the country; none where several do.
  const QString key = AIndexName.toUpper();
  // Stricter than GetPortOfCountry: two matches under the exact name already end the search with
  // none, without trying the second group.
  for (const QHash<QString, std::vector<PPTD_PORT>>* names : {&FIndexNames, &FQualifiedIndexNames}) {
    PPTD_PORT single = nullptr;
    for (PPTD_PORT port : names->value(key)) {
      if (!IsInCountry(*port, ACountry)) continue;
      if (single) return nullptr;  // several: the group does not tell which
      single = port;
    }
    if (single) return single;
  }
  return nullptr;
}

bool TmvPTDFile::IsCountry(const QString& ACountry) const {
  // The keys come from the records' own names and codes. An alias such as "USA" counts only if a
  // record bears it.
  return !ACountry.isEmpty() && FCountryKeys.contains(ACountry.toUpper());
}

PPTD_PORT TmvPTDFile::GetPortByID(int AID) const { return FPortIdList.value(AID, nullptr); }
PPTD_PORT TmvPTDFile::GetPortByWPID(int AWPID) const { return FPortList.value(AWPID, nullptr); }
// Stays false for every record when the table was loaded with FPortOnly set.
bool TmvPTDFile::IsRoutingPoint(int AWPID) const { return FRoutingPointList.contains(AWPID); }

PPTD_COUNTRY TmvPTDFile::GetCountry(const QString& ACountryName) const {
  return FCountryIndex.value(ACountryName.toUpper(), nullptr);
}

PPTD_PORT TmvPTDFile::GetPortByIndex(int AIndex) const {
  if (AIndex < 0 || size_t(AIndex) >= FNameList.size()) return nullptr;
  return FNameList[size_t(AIndex)].second;
}

PPTD_COUNTRY TmvPTDFile::GetCountryByIndex(int AIndex) const {
  if (AIndex < 0 || size_t(AIndex) >= FCountryList.size()) return nullptr;
  return FCountryList[size_t(AIndex)].get();
}

// An existing country is returned unchanged and ACode2 is ignored. The stored name is cut to 50
// characters, but the index key is the whole name, so longer names remain distinct.
PPTD_COUNTRY TmvPTDFile::AddCountry(const QString& AName, const QString& ACode2) {
  const QString key = AName.toUpper();
  if (PPTD_COUNTRY found = FCountryIndex.value(key, nullptr)) return found;
  // Each country is an object of its own, so pointers to it stay valid while FCountryList grows
  // and is sorted.
  auto country = std::make_unique<_PTD_COUNTRY>();
  country->Name = AName.left(50);
  country->Code2 = ACode2;
  PPTD_COUNTRY raw = country.get();
  FCountryList.push_back(std::move(country));
  FCountryIndex.insert(key, raw);
  return raw;
}

// Loading ------------------------------------------------------------------------

bool TmvPTDFile::CreateFile(TtmSQLConnection*, const QString&, bool) { return false; }

void TmvPTDFile::UnLoad() {
  // Makes the next SetShowFullCountryName rebuild the list even when its value does not change.
  FSortedListCurrent = false;
  FNameList.clear();
  FNameIndex.clear();
  FNameRecords.clear();
  FQualifiedRecords.clear();
  FIndexNames.clear();
  FQualifiedIndexNames.clear();
  FCountryKeys.clear();
  FPortList.clear();
  FPortIdList.clear();
  FRoutingPointList.clear();
  FCountryIndex.clear();
  FCountryList.clear();
  FMapCount = 0;
  FTurnCount = 0;
  // The sorted list keeps its names until the next rebuild, but never a
  // pointer to a freed record.
  std::fill(FSortedPorts.begin(), FSortedPorts.end(), nullptr);
  FPorts.clear();
  FTexts.clear();
}

bool TmvPTDFile::ReadPTDFile(const QString& AFileName, bool AAES256Encrypt) {
  // The old table goes before the new file is opened, so a failed load leaves an empty table and
  // the reason in FLastError.
  UnLoad();
  FLastError.clear();
  mvPTDFormat::TPTDContent content;
  bool ok = false;
  {
    QByteArray payload;
    QByteArray bytes;
    QString why;
    // Only a regular file is read: a FIFO in its place would never answer.
    if (!tmplatform::ReadRegularFile(AFileName, bytes, &why)) {
      FLastError = QStringLiteral("Cannot open file %1 (%2)").arg(AFileName, why);
    } else {
      if (AAES256Encrypt) {
        TmvAES256 aes;
        ok = mvPTDFormat::Inflate(aes.Decrypt_AES256ForDataFile(bytes), payload, FLastError);
      } else {
        ok = mvPTDFormat::DecipherRC4AndInflate(
            bytes, tmBuiltInSettings::Key(TtmeBuiltInKey::bkPortFile), payload, FLastError);
      }
      // Parsing is skipped after a failed decode, which keeps the first reason in FLastError.
      ok = ok && mvPTDFormat::ParsePayload(payload, content, FLastError);
    }
  }
  if (!ok) {
    // With no names left this empties the sorted list. Its completion handler is called, but
    // OnLoaded is not.
    CreateSortedPortList();
    return false;
  }

  // From here on FPorts must not change its size, because the indexes below keep pointers to its
  // elements.
  FPorts = std::move(content.Ports);
  FTexts.resize(FPorts.size());
  for (const char* alias : kAliasCountries) AddCountry(QString::fromLatin1(alias), QString());
  // The rules' search texts in upper case and their countries, found once.
  struct TRule {
    QString FindStr;
    std::vector<PPTD_COUNTRY> Countries;
  };
  std::vector<TRule> rules;
  for (const TCountryAliasRule& rule : AliasRules()) {
    TRule r{QString::fromLatin1(rule.FindStr).toUpper(), {}};
    // Not null, since each alias in the rules is also in kAliasCountries and was added just above.
    // A new alias must be put in both.
    for (const char* alias : rule.AliasNames) r.Countries.push_back(GetCountry(alias));
    rules.push_back(std::move(r));
  }
  QStringDecoder decoder = AnsiDecoder();

  const int total = int(FPorts.size());
  for (int i = 0; i < total; ++i) {
    _PTD_PORT& port = FPorts[size_t(i)];
    if (FNameOnly) {
      port.Longitude = 0;
      port.Latitude = 0;
    }
    const bool routing = IsRoutingPointRecord(port);
    if (routing) {
      // Done before the texts are decoded, so that all routing points gather under one country.
      // Clearing the field first removes the rest of a longer name.
      std::memset(port.CountryName, 0, sizeof(port.CountryName));
      std::memcpy(port.CountryName, kRoutingPoints, sizeof(kRoutingPoints) - 1);
    }
    TPortTexts& texts = FTexts[size_t(i)];
    texts = {Text(port.Name, decoder), Text(port.CountryName, decoder),
             Text(port.CountryCode2, decoder)};
    // With FPortOnly set, routing points stay out of the look-ups by name and WPID, and so out of
    // the display list. They are still entered under their country below.
    if (!routing || !FPortOnly) {
      if (routing) FRoutingPointList.insert(port.WPID, &port);
      if (!FPortList.contains(port.WPID)) FPortList.insert(port.WPID, &port);
      const QString key = texts.Name.toUpper();
      // FNameList gets one entry per name. Later namesakes are kept in FNameRecords, where
      // GetPortOfCountry tells them apart.
      if (!FNameIndex.contains(key)) {
        FNameIndex.insert(key, &port);
        FNameList.emplace_back(key, &port);
      }
      FNameRecords[key].push_back(&port);
      const QString base = mvPTDNames::BaseName(key);
      if (base != key && !base.isEmpty()) FQualifiedRecords[base].push_back(&port);
    }
    // Only records of type 'P' are found by ID, and the index names below are resolved through
    // this list.
    if (port.NameType == 'P' && !FPortIdList.contains(port.ID)) FPortIdList.insert(port.ID, &port);

    const QString upperCountry = texts.CountryName.toUpper();
    if (!upperCountry.isEmpty()) FCountryKeys.insert(upperCountry);
    if (!texts.Code2.isEmpty()) FCountryKeys.insert(texts.Code2.toUpper());
    for (const TRule& rule : rules) {
      if (!upperCountry.contains(rule.FindStr)) continue;
      for (PPTD_COUNTRY country : rule.Countries) {
        // Each match overwrites the alias's code, so the one of the last matching record stays.
        country->Code2 = texts.Code2;
        country->Ports.push_back(&port);
      }
    }
    // A country that is its own alias ("Canada") has the record already.
    PPTD_COUNTRY own = AddCountry(texts.CountryName, texts.Code2);
    // If a rule has just entered this port under the same country, it is the last in the list, so
    // comparing with back() is enough to avoid a second entry.
    if (own->Ports.empty() || own->Ports.back() != &port) own->Ports.push_back(&port);

    if (OnLoadProgress) OnLoadProgress(this, total, &port, i + 1);
  }
  for (auto& country : FCountryList) country->PortCount = int(country->Ports.size());
  // Sorting moves the pairs, not the records, so the port pointers stay valid. GetPortByIndex
  // counts in this order.
  std::sort(FNameList.begin(), FNameList.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::sort(FCountryList.begin(), FCountryList.end(),
            [](const auto& a, const auto& b) { return a->Name.toUpper() < b->Name.toUpper(); });

  // The look-up of index names points at the port records by their id; an
  // entry of an id the table does not hold is left out.
  for (const mvPTDFormat::TPTDIndexName& entry : content.IndexNames) {
    PPTD_PORT port = FPortIdList.value(entry.ID, nullptr);
    const QString name = Text(entry.Name, decoder).trimmed().toUpper();
    if (!port || name.isEmpty()) continue;
    FIndexNames[name].push_back(port);
    const QString base = mvPTDNames::BaseName(name);
    if (base != name && !base.isEmpty()) FQualifiedIndexNames[base].push_back(port);
  }

  // The map list is keyed by the second integer (a repeated key is kept once);
  // the turn list keeps every record. Nothing is looked up in either.
  QSet<int> mapKeys;
  // Second integers of 7, 7 and 9 give a count of 2.
  for (const auto& pair : content.Maps) mapKeys.insert(pair.Second);
  FMapCount = int(mapKeys.size());
  FTurnCount = int(content.Turns.size());

  // The handler runs before the sorted list is rebuilt, so GetSortedPort gives it null unless the
  // handler itself causes a rebuild.
  if (OnLoaded) OnLoaded(this);
  CreateSortedPortList();
  return true;
}

// Display names ----------------------------------------------------------------------

QString TmvPTDFile::FormatTimeZone(double ATimeZone) {
  // The pattern "00.00" with ":" for the separator and "+" when not negative.
  const bool negative = ATimeZone < 0;
  // The sign is added separately so that the zero padding applies to the digits: -3 becomes
  // "03.00" and then "-03:00". The digits after the colon are the decimals of the value,
  // unconverted, so 5.3 gives "+05:30".
  QString text = QString::asprintf("%05.2f", std::fabs(ATimeZone));
  text.replace(QLatin1Char('.'), QLatin1Char(':'));
  return (negative ? QStringLiteral("-") : QStringLiteral("+")) + text;
}

QString TmvPTDFile::GetDisplayPortName(const _PTD_PORT& APort) const {
  return GetDisplayPortName(APort, FShowPortGMTTime, FShowFullCountryName);
}

QString TmvPTDFile::GetDisplayPortName(const _PTD_PORT& APort, bool AShowPortGMTTime,
                                       bool AShowFullCountryName) const {
  const TPortTexts texts = TextsOf(APort);
  QString text = texts.Name;
  if (text.isEmpty()) return text;
  // "Hamburg" with code "DE" becomes "Hamburg (DE)", or "Hamburg (Germany)" with full names. A
  // name already holding "(DE)" does not get the code twice. Routing points go without a code but
  // do get their country name.
  if (AShowFullCountryName) {
    text += QStringLiteral(" (") + texts.CountryName + QLatin1Char(')');
  } else if (!IsRoutingPointRecord(APort)) {
    const QString& code = texts.Code2;
    if (!text.contains(QLatin1Char('(') + code + QLatin1Char(')')))
      text += QStringLiteral(" (") + code + QLatin1Char(')');
  }
  if (AShowPortGMTTime)
    text += QStringLiteral(" [") + FormatTimeZone(APort.TimeZone) + QLatin1Char(']');
  return text;
}

// Unlike GetDisplayPortName, this trims the name, sets the country in angle brackets and leaves
// out the time zone. CreateSortedPortList uses the result to drop duplicates, so a change here
// also changes which ports are listed.
QString TmvPTDFile::GetListPortName(const _PTD_PORT& APort) const {
  const TPortTexts texts = TextsOf(APort);
  const QString name = texts.Name.trimmed();
  const QString& code = texts.Code2;
  const QString bare = QLatin1Char('(') + code + QLatin1Char(')');
  const QString spaced = QLatin1Char(' ') + bare;
  if (!FShowFullCountryName) {
    if (!IsRoutingPointRecord(APort) && !name.contains(bare) && !name.contains(spaced))
      return name + spaced;
    return name;
  }
  if (IsRoutingPointRecord(APort)) {
    QString text = name;
    return text.replace(QStringLiteral("(RP)"), QStringLiteral(" <Routing Point>"));
  }
  const QString country = QStringLiteral(" <") + texts.CountryName + QLatin1Char('>');
  // The full country replaces a code in the name: "Caldera (CL)" becomes "Caldera <Chile>". A code
  // without a blank before it stays in the name.
  if (!name.contains(spaced)) return name + country;
  QString text = name;
  return text.remove(bare).trimmed() + country;
}

void TmvPTDFile::CreateSortedPortList() {
  struct TEntry {
    QString Name;  // list display name
    QString Base;  // base of the record's own name
    bool IsBare;   // the record's own name is its base
    QString Code;  // two-letter country code
    PPTD_PORT Port;
  };
  std::vector<TEntry> entries;
  QSet<QString> seen;
  entries.reserve(FNameList.size());
  for (const auto& entry : FNameList) {
    const QString name = GetListPortName(*entry.second);
    // Different names can give the same text: "CALDERA" with code CL and "CALDERA (CL)" both read
    // "CALDERA (CL)". The first in name order is kept, here the bare one.
    if (seen.contains(name)) continue;
    seen.insert(name);
    const QString own = TextsOf(*entry.second).Name.trimmed();
    const QString base = mvPTDNames::BaseName(own);
    entries.push_back({name, base, base == own, TextsOf(*entry.second).Code2, entry.second});
  }
  // Case counts only between texts that are otherwise equal, so just identical texts compare as 0.
  const auto compare = [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c : a.compare(b);
  };
  std::sort(entries.begin(), entries.end(), [&compare](const TEntry& a, const TEntry& b) {
    if (const int c = compare(a.Base, b.Base); c != 0) return c < 0;
    // Within one base name the port that bears it bare leads: "CALDERA" comes before "CALDERA
    // (CL)".
    if (a.IsBare != b.IsBare) return a.IsBare;
    // The namesakes by country code first: the list text differs between the
    // two list settings, the code does not, so a base name that no record
    // bears bare gives the same first port in both.
    if (const int c = compare(a.Code, b.Code); c != 0) return c < 0;
    // The list names are unique by now, so this last step leaves no ties and the order is the same
    // at each rebuild.
    return compare(a.Name, b.Name) < 0;
  });
  // Names and ports are filled side by side; an index into one is valid for the other.
  FSortedNames.clear();
  FSortedPorts.clear();
  FSortedNames.reserve(qsizetype(entries.size()));
  FSortedPorts.reserve(entries.size());
  for (auto& entry : entries) {
    FSortedNames.append(std::move(entry.Name));
    FSortedPorts.push_back(entry.Port);
  }
  // Set before the handler is called, so that a handler setting the same country option again
  // returns at once instead of starting another rebuild.
  FSortedListCurrent = true;
  if (OnCreateSortedPortListCompleted) OnCreateSortedPortListCompleted(this);
}
