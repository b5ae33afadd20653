// The port table file component: countries and aliases, look-up lists,
// display names, failed loads, the wait for a file in use, and where the table
// comes from at start-up.

#include "common/crypto/RC4.h"
#include "common/crypto/aes256.h"
#include "online/ptd/mvPTDFile.h"
#include "ptdTestFakes.h"
#include "ptdTestTables.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using mvPTDFormat::TPTDContent;
using ptdtest::Port;

namespace {

QStringList NamesOf(const _PTD_COUNTRY* ACountry) {
  QStringList names;
  if (ACountry)
    for (PPTD_PORT port : ACountry->Ports) names.append(QString::fromLatin1(port->Name));
  return names;
}

class PTDFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    user_ = dir_.filePath("user");
    installed_ = dir_.filePath("installed");
    QDir().mkpath(user_);
    QDir().mkpath(installed_);
    file_.SetUserFolder(user_);
    file_.SetInstalledFolder(installed_);
    file_.SetUserInterface(&ui_);
  }

  QString Write(const TPTDContent& AContent, const QString& AName = "table.ptd") {
    const QString path = dir_.filePath(AName);
    EXPECT_TRUE(ptdtest::WriteFile(path, ptdtest::FileBytes(AContent)));
    return path;
  }

  bool Load(const TPTDContent& AContent) { return file_.LoadFromFile(Write(AContent), false); }

  QTemporaryDir dir_;
  QString user_, installed_;
  ptdtest::FakeUserInterface ui_;
  TmvPTDFile file_;
};

TEST_F(PTDFileTest, PortsAreListedUnderTheirCountryAndItsAliases) {
  TPTDContent table;
  table.Ports = {Port(1, "ANCHORAGE", "U.S.A - Alaska", "US"),
                 Port(2, "DOVER", "U.K.", "GB"),
                 Port(3, "SYDNEY", "Australia", "AU"),
                 Port(4, "FREMANTLE", "Australia - West", "AU"),
                 Port(5, "VANCOUVER", "Canada", "CA"),
                 Port(6, "ULSAN", "South Korea", "KR")};
  ASSERT_TRUE(Load(table));

  struct Case {
    const char* country;
    QStringList ports;
    const char* code;
  };
  const Case cases[] = {
      {"U.S.A - Alaska", {"ANCHORAGE"}, "US"},
      {"U.S.A", {"ANCHORAGE"}, "US"},
      {"usa", {"ANCHORAGE"}, "US"},
      {"United States", {"ANCHORAGE"}, "US"},
      {"UK", {"DOVER"}, "GB"},
      {"British", {"DOVER"}, "GB"},
      {"United Kingdom", {"DOVER"}, "GB"},
      // "Australia" is not matched by the rule "Australia " (trailing blank) but
      // is the alias country itself; "Australia - West" is matched.
      {"Australia", {"SYDNEY", "FREMANTLE"}, "AU"},
      // A country that is its own alias holds the port once.
      {"Canada", {"VANCOUVER"}, "CA"},
      {"Korea", {"ULSAN"}, "KR"},
      {"South Korea", {"ULSAN"}, "KR"},
      {"United Arab Emirates", {}, ""},
      {"Macedonia", {}, ""},
  };
  for (const Case& c : cases) {
    const _PTD_COUNTRY* country = file_.GetCountry(c.country);
    ASSERT_NE(country, nullptr) << c.country;
    EXPECT_EQ(NamesOf(country), c.ports) << c.country;
    EXPECT_EQ(country->PortCount, c.ports.size()) << c.country;
    EXPECT_EQ(country->Code2, QString::fromLatin1(c.code)) << c.country;
  }
  // 14 alias countries + "U.S.A - Alaska", "U.K.", "Australia - West",
  // "South Korea" ("Australia" and "Canada" are aliases already) = 18.
  EXPECT_EQ(file_.CountryCount(), 18);
  EXPECT_EQ(file_.GetCountry("Norway"), nullptr);
}

TEST_F(PTDFileTest, NameIdAndRoutingPointListsKeepTheFirstRecordOfAKey) {
  TPTDContent table;
  table.Ports = {Port(10, "HAMBURG", "Germany", "DE", 1, 53.55, 9.97),
                 Port(11, "Hamburg", "Germany", "DE", 1, 50, 9),
                 Port(12, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 30.5, 32.3, 'R'),
                 Port(13, "ANCHORAGE X", "Nowhere", "XX", 0, 1, 1, 'X')};
  table.Maps = {{1, 5}, {2, 5}, {3, 6}};
  table.Turns = {{7, 1}, {7, 2}, {8, 3}};
  std::vector<int> progress;
  file_.OnLoadProgress = [&](QObject*, int ATotal, PPTD_PORT, int AIndex) {
    progress.push_back(ATotal * 10 + AIndex);
  };
  int loaded = 0;
  file_.OnLoaded = [&](QObject*) { ++loaded; };
  ASSERT_TRUE(Load(table));

  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(progress, (std::vector<int>{41, 42, 43, 44}));
  EXPECT_EQ(file_.RecordCount(), 4);
  // Two records share the upper-case name HAMBURG: the first is kept.
  ASSERT_NE(file_.GetPort("hamburg"), nullptr);
  EXPECT_EQ(file_.GetPort("hamburg")->ID, 10);
  EXPECT_EQ(file_.PortCount(), 3);
  EXPECT_EQ(file_.PortStringList(),
            (QStringList{"ANCHORAGE X", "HAMBURG", "SUEZ CANAL (RP)"}));
  EXPECT_EQ(file_.GetPortByIndex(1)->ID, 10);
  EXPECT_EQ(file_.GetPortByIndex(3), nullptr);
  // Port ids: name type "P" only (10 and 11).
  EXPECT_EQ(file_.PortIdCount(), 2);
  EXPECT_NE(file_.GetPortByID(11), nullptr);
  EXPECT_EQ(file_.GetPortByID(13), nullptr);
  // The routing point is listed under "Routing Points" whatever its country.
  EXPECT_EQ(file_.RoutingPointCount(), 1);
  EXPECT_TRUE(file_.IsRoutingPoint(12));
  EXPECT_STREQ(file_.GetPort("Suez Canal (RP)")->CountryName, "Routing Points");
  EXPECT_EQ(NamesOf(file_.GetCountry("Routing Points")), QStringList{"SUEZ CANAL (RP)"});
  EXPECT_EQ(file_.GetCountry("Egypt"), nullptr);
  // Map keys 5, 5, 6 give two entries; all three turn records are kept.
  EXPECT_EQ(file_.MapCount(), 2);
  EXPECT_EQ(file_.TurnCount(), 3);

  // Ports only: the routing point is left out of the name and routing lists.
  file_.SetPortOnly(true);
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(file_.PortCount(), 2);
  EXPECT_EQ(file_.RoutingPointCount(), 0);
  EXPECT_EQ(file_.GetPort("SUEZ CANAL (RP)"), nullptr);

  // Names only: every position is zero.
  file_.SetPortOnly(false);
  file_.SetNameOnly(true);
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(double(file_.GetPort("HAMBURG")->Latitude), 0.0);
  EXPECT_EQ(double(file_.GetPort("HAMBURG")->Longitude), 0.0);
}

TEST_F(PTDFileTest, DisplayNamesCarryCodeOrCountryAndTimeZone) {
  struct Case {
    _PTD_PORT port;
    bool zone;
    bool full;
    const char* expected;
  };
  const Case cases[] = {
      {Port(1, "BUSAN", "South Korea", "KR", 9), true, false, "BUSAN (KR) [+09:00]"},
      {Port(1, "BUSAN", "South Korea", "KR", 9), false, true, "BUSAN (South Korea)"},
      {Port(1, "BUSAN", "South Korea", "KR", 9), true, true, "BUSAN (South Korea) [+09:00]"},
      {Port(2, "SANTOS", "Brazil", "BR", -3.30), true, false, "SANTOS (BR) [-03:30]"},
      {Port(3, "DAKAR", "Senegal", "SN", 0), true, false, "DAKAR (SN) [+00:00]"},
      {Port(4, "CHITTAGONG", "Bangladesh", "BD", 5.45), true, false,
       "CHITTAGONG (BD) [+05:45]"},
      // The code is not repeated when the name holds it already.
      {Port(5, "ULSAN (KR)", "South Korea", "KR", 9), false, false, "ULSAN (KR)"},
      // A routing point carries no code.
      {Port(6, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 0, 0, 'R'), false, false, "SUEZ CANAL (RP)"},
      {Port(7, "", "Egypt", "EG", 2), true, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(file_.GetDisplayPortName(c.port, c.zone, c.full), QString::fromLatin1(c.expected))
        << c.expected;
  // The component's own settings are used by the one-argument form.
  file_.SetShowPortGMTTime(true);
  EXPECT_EQ(file_.GetDisplayPortName(cases[0].port), "BUSAN (KR) [+09:00]");
}

TEST_F(PTDFileTest, SortedPortListUsesListNamesAndKeepsTheFirstOfADuplicate) {
  TPTDContent table;
  table.Ports = {Port(1, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 30.5, 32.3, 'R'),
                 Port(2, "PUSAN (KR)", "South Korea", "KR", 9),
                 Port(3, "BUSAN (KR)", "South Korea", "KR", 9),
                 Port(4, "BUSAN", "South Korea", "KR", 9)};
  int rebuilt = 0;
  file_.OnCreateSortedPortListCompleted = [&](QObject*) { ++rebuilt; };
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(rebuilt, 1);
  // "BUSAN" and "BUSAN (KR)" both show as "BUSAN (KR)"; the name list holds
  // "BUSAN" first (sorted), so its record is kept.
  EXPECT_EQ(file_.SortedPortList(),
            (QStringList{"BUSAN (KR)", "PUSAN (KR)", "SUEZ CANAL (RP)"}));
  EXPECT_EQ(file_.GetSortedPort(0)->ID, 4);

  file_.SetShowFullCountryName(true);
  EXPECT_EQ(rebuilt, 2);
  const QStringList full{"BUSAN <South Korea>", "PUSAN <South Korea>", "SUEZ CANAL  <Routing Point>"};
  EXPECT_EQ(file_.SortedPortList(), full);
  // The same setting again keeps the list built for it; a reload builds it anew.
  file_.SetShowFullCountryName(true);
  EXPECT_EQ(rebuilt, 2);
  EXPECT_EQ(file_.SortedPortList(), full);
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(rebuilt, 3);
  EXPECT_EQ(file_.SortedPortList(), full);
  file_.SetShowFullCountryName(false);
  EXPECT_EQ(rebuilt, 4);
  EXPECT_EQ(file_.SortedPortList(), (QStringList{"BUSAN (KR)", "PUSAN (KR)", "SUEZ CANAL (RP)"}));
}

// Where no record bears a shared base name bare (harbours of equal size in
// two countries), the namesakes follow by country code: the same first entry
// whether the list shows codes or country names, where their texts sort the
// other way round ("ROTA <Northern Mariana Islands>" before "ROTA <Spain>").
TEST_F(PTDFileTest, NamesakesOfABaseNameFollowByCountryCode) {
  TPTDContent table;
  table.Ports = {Port(1, "ROTA (MP)", "Northern Mariana Islands", "MP", 10),
                 Port(2, "ROTA (ES)", "Spain", "ES", 1),
                 Port(3, "WESTPORT (NZ)", "New Zealand", "NZ", 12),
                 Port(4, "WESTPORT (IE)", "Ireland", "IE", 0),
                 Port(5, "WESTPORT (US)", "U.S.A - West Coast", "US", -8),
                 Port(6, "LAGOS (PT)", "Portugal", "PT", 0),
                 Port(7, "LAGOS", "Nigeria", "NG", 1)};
  ASSERT_TRUE(Load(table));
  const struct {
    bool FullCountry;
    QStringList Texts;
  } cases[] = {
      {false, {"LAGOS (NG)", "LAGOS (PT)", "ROTA (ES)", "ROTA (MP)", "WESTPORT (IE)", "WESTPORT (NZ)",
               "WESTPORT (US)"}},
      {true, {"LAGOS <Nigeria>", "LAGOS <Portugal>", "ROTA <Spain>", "ROTA <Northern Mariana Islands>",
              "WESTPORT <Ireland>", "WESTPORT <New Zealand>", "WESTPORT <U.S.A - West Coast>"}},
  };
  for (const auto& c : cases) {
    file_.SetShowFullCountryName(c.FullCountry);
    EXPECT_EQ(file_.SortedPortList(), c.Texts) << c.FullCountry;
    const int ids[] = {7, 6, 2, 1, 4, 3, 5};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(file_.GetSortedPort(i)->ID, ids[i]) << c.FullCountry << " " << i;
  }
}

// The index's names of renamed ports are a look-up of their own: found by
// name (case ignored) and by name and country, in no list of names.
TEST_F(PTDFileTest, IndexNamesAreALookUpOfTheirOwn) {
  TPTDContent table;
  table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9),
                 Port(2, "GOTHENBURG", "Sweden", "SE", 1),
                 Port(3, "TRIPOLI", "Lebanon", "LB", 2),
                 Port(4, "TRIPOLI (LY)", "Libya", "LY", 2),
                 Port(5, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 30.5, 32.3, 'R'),
                 Port(6, "CALDERA (CL)", "Chile", "CL", -4),
                 Port(7, "CALDERA (CR)", "Costa Rica", "CR", -6)};
  const auto entry = [](std::int32_t AID, const char* AName) {
    mvPTDFormat::TPTDIndexName e;
    e.ID = AID;
    ptdtest::Put(e.Name, sizeof(e.Name), AName);
    return e;
  };
  // Two ports under one index name, the first one first; an entry whose id
  // the table does not hold is left out. Equal harbours of one index name
  // are listed each with its country code.
  table.IndexNames = {entry(1, "PUSAN"), entry(2, "GOTEBORG"), entry(3, "TARABULUS"),
                      entry(4, "TARABULUS"), entry(99, "NOWHERE"), entry(6, "PUERTO CALDERA (CL)"),
                      entry(7, "PUERTO CALDERA (CR)")};
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(file_.IndexNameCount(), 5);
  const struct {
    const char* Name;
    const char* Country;  // nullptr: by name alone
    int ID;               // 0: none
  } cases[] = {
      {"PUSAN", nullptr, 1},       {"pusan", nullptr, 1},        {"Goteborg", nullptr, 2},
      {"TARABULUS", nullptr, 3},   {"TARABULUS", "LY", 4},       {"Tarabulus", "Libya", 4},
      {"TARABULUS", "lb", 3},      {"GOTEBORG", "NO", 0},        {"BUSAN", nullptr, 0},
      {"NOWHERE", nullptr, 0},     {"PUSAN (KR)", nullptr, 0},
      // By the name with the code as listed; by the bare name only with the
      // country, by code or by name.
      {"PUERTO CALDERA", nullptr, 0}, {"Puerto Caldera (CL)", nullptr, 6}, {"PUERTO CALDERA", "Chile", 6},
      {"puerto caldera", "cr", 7},    {"PUERTO CALDERA", "LB", 0},
  };
  for (const auto& c : cases) {
    const _PTD_PORT* port = c.Country ? file_.GetPortOfCountryByIndexName(c.Name, c.Country)
                                      : file_.GetPortByIndexName(c.Name);
    EXPECT_EQ(port ? int(port->ID) : 0, c.ID) << c.Name << " " << (c.Country ? c.Country : "");
  }
  // Neither the name list nor the drop-down list knows them.
  EXPECT_EQ(file_.GetPort("PUSAN"), nullptr);
  EXPECT_EQ(file_.PortCount(), 7);
  for (const bool fullCountry : {false, true}) {
    file_.SetShowFullCountryName(fullCountry);
    for (const QString& text : file_.SortedPortList()) {
      EXPECT_FALSE(text.startsWith("PUSAN") || text.startsWith("GOTEBORG") || text.startsWith("TARABULUS") ||
                   text.startsWith("PUERTO"))
          << qPrintable(text);
    }
  }
  // A table of the older layout has no look-up; a reload drops the old one.
  table.IndexNames.clear();
  ASSERT_TRUE(Load(table));
  EXPECT_EQ(file_.IndexNameCount(), 0);
  EXPECT_EQ(file_.GetPortByIndexName("PUSAN"), nullptr);
  EXPECT_EQ(file_.GetPort("BUSAN")->ID, 1);
}

TEST_F(PTDFileTest, FailedLoadLeavesNothingLoaded) {
  TPTDContent table;
  table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9)};
  ASSERT_TRUE(Load(table));
  ASSERT_EQ(file_.PortCount(), 1);

  QByteArray payload = mvPTDFormat::BuildPayload(table);
  ptdtest::PokeInt(payload, 0, 3);
  const QString newer = dir_.filePath("v3.ptd");
  ASSERT_TRUE(ptdtest::WriteFile(newer, ptdtest::FileBytes(payload)));
  EXPECT_FALSE(file_.LoadFromFile(newer, false));
  EXPECT_EQ(file_.LastError(), "Different file version.");
  EXPECT_EQ(file_.PortCount(), 0);
  EXPECT_EQ(file_.RecordCount(), 0);
  EXPECT_EQ(file_.GetPort("BUSAN"), nullptr);
  EXPECT_TRUE(file_.SortedPortList().isEmpty());

  // One port counted more than present.
  payload = mvPTDFormat::BuildPayload(table);
  ptdtest::PokeInt(payload, 4, 2 ^ mvPTDFormat::kMaskPortCount);
  ASSERT_TRUE(ptdtest::WriteFile(newer, ptdtest::FileBytes(payload)));
  EXPECT_FALSE(file_.LoadFromFile(newer, false));
  EXPECT_EQ(file_.PortCount(), 0);
  // Neither is a missing or locked file: the application goes on.
  EXPECT_EQ(ui_.Terminations, 0);
}

TEST_F(PTDFileTest, AesFormIsReadWhenAskedFor) {
  TPTDContent table;
  table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9)};
  // RC4 is its own inverse: deciphering the RC4 file gives the zlib stream.
  const QByteArray stream = RC4::RC4Crypt(ptdtest::PortKey(), ptdtest::FileBytes(table));
  QByteArray enciphered;
  using tmBuiltInSettings::TtmeBuiltInKey;
  ASSERT_TRUE(aes256::AES256CBCEncrypt(enciphered, stream,
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)));
  const QString path = dir_.filePath("aes.ptd");
  ASSERT_TRUE(ptdtest::WriteFile(path, enciphered));
  EXPECT_TRUE(file_.LoadFromFile(path, true));
  EXPECT_NE(file_.GetPort("BUSAN"), nullptr);
  // Read as the RC4 form, the same bytes do not inflate.
  EXPECT_FALSE(file_.LoadFromFile(path, false));
  EXPECT_EQ(file_.PortCount(), 0);
}

TEST_F(PTDFileTest, LoadWaitsForAFileInUseWithTheMessageLoopRunning) {
  TPTDContent table;
  table.Ports = {Port(1, "BUSAN", "South Korea", "KR", 9)};
  const QString path = Write(table);
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);

  // Released after 200 ms by a timer, which runs only if the wait keeps the
  // message loop going.
  file_.SetFileWaitMilliseconds(3000);
  QTimer::singleShot(200, [fd] { ::flock(fd, LOCK_UN); });
  EXPECT_TRUE(file_.LoadFromFile(path, false));
  EXPECT_EQ(file_.PortCount(), 1);
  EXPECT_TRUE(ui_.Errors.isEmpty());

  // Held past the wait: the message, and the application is asked to end.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  file_.SetFileWaitMilliseconds(300);
  EXPECT_FALSE(file_.LoadFromFile(path, false));
  EXPECT_EQ(ui_.Errors,
            QStringList{"We cannot load initial file.  Please try again after several minutes."});
  EXPECT_EQ(ui_.Terminations, 1);
  ::close(fd);

  // A missing file.
  ui_.Errors.clear();
  const QString missing = dir_.filePath("missing.ptd");
  EXPECT_FALSE(file_.LoadFromFile(missing, false));
  EXPECT_EQ(ui_.Errors, QStringList{"Cannot open file " + missing});
  EXPECT_EQ(ui_.Terminations, 2);
}

TEST_F(PTDFileTest, StartUpTakesTheUserCopyOrTheInstalledOne) {
  TPTDContent first, second;
  first.Ports = {Port(1, "FIRST", "Norway", "NO")};
  second.Ports = {Port(2, "SECOND", "Norway", "NO")};
  const QString user = file_.UserFilePath();
  const QString installed = file_.InstalledFilePath();

  // No user copy: the installed one is copied to the user's place.
  ASSERT_TRUE(ptdtest::WriteFile(installed, ptdtest::FileBytes(first)));
  EXPECT_TRUE(file_.LoadAndSetPortList(true));
  EXPECT_TRUE(file_.ShowFullCountryName());
  EXPECT_NE(file_.GetPort("FIRST"), nullptr);
  EXPECT_EQ(ptdtest::ReadFile(user), ptdtest::ReadFile(installed));

  // An older installed copy leaves the user's copy alone...
  ASSERT_TRUE(ptdtest::WriteFile(user, ptdtest::FileBytes(second)));
  const QDateTime now = QDateTime::currentDateTime();
  auto touch = [](const QString& APath, const QDateTime& ATime) {
    QFile f(APath);
    return f.open(QIODevice::ReadWrite) && f.setFileTime(ATime, QFileDevice::FileModificationTime);
  };
  ASSERT_TRUE(touch(installed, now.addDays(-2)));
  ASSERT_TRUE(touch(user, now.addDays(-1)));
  EXPECT_TRUE(file_.LoadAndSetPortList(false));
  EXPECT_NE(file_.GetPort("SECOND"), nullptr);
  // ...a newer one replaces it.
  ASSERT_TRUE(touch(installed, now));
  EXPECT_TRUE(file_.LoadAndSetPortList(false));
  EXPECT_NE(file_.GetPort("FIRST"), nullptr);
  EXPECT_EQ(file_.GetPort("SECOND"), nullptr);
  EXPECT_TRUE(ui_.Errors.isEmpty());
  EXPECT_EQ(ui_.Terminations, 0);
}

// A user copy that does not read (damaged, cut short, another version), whatever the
// dates: kept aside as "ports.ptd.damaged", the installed copy takes its place, and the
// notice for the start-up names both. Only when the installed copy does not read either does the
// start fail, with the reason.
TEST_F(PTDFileTest, ADamagedUserCopyGivesWayToTheInstalledOne) {
  TPTDContent table;
  table.Ports = {Port(1, "FIRST", "Norway", "NO")};
  const QString user = file_.UserFilePath();
  const QString installed = file_.InstalledFilePath();
  const QByteArray good = ptdtest::FileBytes(table);
  QByteArray otherVersion = mvPTDFormat::BuildPayload(table);
  ptdtest::PokeInt(otherVersion, 0, 3);
  const struct {
    const char* Name;
    QByteArray Bytes;
    const char* Reason;
  } cases[] = {
      {"garbage", QByteArray(4096, 'x'), "The port table cannot be decompressed."},
      {"cut short", good.left(good.size() / 2), "The port table cannot be decompressed. The compressed data is cut short."},
      {"another version", ptdtest::FileBytes(otherVersion), "Different file version."},
  };
  const QDateTime now = QDateTime::currentDateTime();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_TRUE(ptdtest::WriteFile(installed, good));
    ASSERT_TRUE(ptdtest::WriteFile(user, c.Bytes));
    {
      QFile f(installed);  // older: no reason to copy it over by date
      ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(now.addDays(-3), QFileDevice::FileModificationTime));
    }
    EXPECT_TRUE(file_.LoadAndSetPortList(false));
    EXPECT_NE(file_.GetPort("FIRST"), nullptr);
    EXPECT_EQ(ptdtest::ReadFile(user), good);
    EXPECT_EQ(ptdtest::ReadFile(user + ".damaged"), c.Bytes);
    const QString notice = file_.StartUpNotice();
    EXPECT_TRUE(notice.startsWith("The port table " + QDir::toNativeSeparators(user) + " cannot be read (" +
                                  c.Reason)) << notice.toStdString();
    EXPECT_TRUE(notice.contains("kept as " + QDir::toNativeSeparators(user + ".damaged")));
  }
  // A sound user copy has nothing to tell.
  EXPECT_TRUE(file_.LoadAndSetPortList(false));
  EXPECT_TRUE(file_.StartUpNotice().isEmpty());
  EXPECT_TRUE(ui_.Errors.isEmpty());
  EXPECT_EQ(ui_.Terminations, 0);

  // Both unreadable: the start fails with the installed copy's reason.
  ASSERT_TRUE(ptdtest::WriteFile(installed, QByteArray(100, 'y')));
  ASSERT_TRUE(ptdtest::WriteFile(user, QByteArray(100, 'x')));
  EXPECT_FALSE(file_.LoadAndSetPortList(false));
  EXPECT_TRUE(file_.LastError().startsWith("The port table cannot be decompressed.")) << file_.LastError().toStdString();
  EXPECT_EQ(ptdtest::ReadFile(user + ".damaged"), QByteArray(100, 'x'));
}

TEST_F(PTDFileTest, StartUpWithoutAnyReadableTableEndsTheApplication) {
  const QString failed = "Failed to load port data file.\r\nPlease restart \"Mavrel Distance\"";
  // Neither copy and nothing to download from.
  EXPECT_FALSE(file_.LoadAndSetPortList(false));
  EXPECT_EQ(ui_.Errors, QStringList{failed});
  EXPECT_EQ(ui_.Terminations, 1);

  // An installed copy of another version.
  TPTDContent table;
  table.Ports = {Port(1, "FIRST", "Norway", "NO")};
  QByteArray payload = mvPTDFormat::BuildPayload(table);
  ptdtest::PokeInt(payload, 0, 3);
  ASSERT_TRUE(ptdtest::WriteFile(file_.InstalledFilePath(), ptdtest::FileBytes(payload)));
  ui_.Errors.clear();
  EXPECT_FALSE(file_.LoadAndSetPortList(false));
  EXPECT_EQ(file_.LastError(), "Different file version.");
  EXPECT_EQ(ui_.Errors, QStringList{failed});
  EXPECT_EQ(ui_.Terminations, 2);
}

TEST_F(PTDFileTest, StartUpDownloadsAFirstTableWhenThereIsNone) {
  TPTDContent table;
  table.Ports = {Port(1, "FIRST", "Norway", "NO")};
  ptdtest::FakeDownload download;
  // Random bytes after the records do not compress: the file passes the
  // 350,000 bytes a download must exceed.
  download.Bodies["getDistancePortFile.php"] =
      ptdtest::FileBytes(table, ptdtest::RandomBytes(360000));
  file_.SetCommunicator(&download);
  EXPECT_TRUE(file_.LoadAndSetPortList(false));
  EXPECT_NE(file_.GetPort("FIRST"), nullptr);
  ASSERT_EQ(download.Requests.size(), 1);
  EXPECT_EQ(download.Requests[0],
            "https://www.mavrel.example/getDistancePortFile.php"
            "?pc=TM&build=3218&userid=u1&sid=&alter=false");
  EXPECT_TRUE(QFileInfo::exists(file_.UserFilePath()));
  EXPECT_FALSE(QFileInfo::exists(file_.TempFilePath()));
  EXPECT_TRUE(ui_.Errors.isEmpty());
  EXPECT_EQ(ui_.Terminations, 0);
}

}  // namespace
