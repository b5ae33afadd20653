// The port-table generator (data/ports/genports) run on small inputs: names
// made unique or refused, the name table, and time zones from the port zone
// table with the supplement's override, refused where the table gives a sea
// zone or no offset; and run on the real inputs without the system's zone
// database, which the build does not need, and as the build runs it, writing
// nothing but the table.

#include "common/system/tmBuiltInSettings.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/tmPTD.h"
#include "platform/tmRegistry.h"

#include "tmTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class GeneratorTest : public ::testing::Test {
 protected:
  static constexpr char kExtractHeader[] = "index_no,name,country_code,latitude,longitude,harbor_size\n";
  static constexpr char kSupplementHeader[] =
      "index_no,name,country_code,country_name,latitude,longitude,name_type,time_zone,reason\n";
  static constexpr char kZonesHeader[] = "index_no,name,zone,standard_offset,search_km\n";

  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  void Write(const QString& AName, const QByteArray& AText) {
    QFile file(dir_.filePath(AName));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(AText);
  }

  // Runs the generator on the four inputs; True when it wrote the table.
  bool Run(const QByteArray& AExtract, const QByteArray& ASupplement, const QByteArray& ANames,
           const QByteArray& AZones = {}) {
    Write("world-ports.csv", kExtractHeader + AExtract);
    Write("ports-supplement.csv", kSupplementHeader + ASupplement);
    Write("port-names.csv", "index_no,name\n" + ANames);
    Write("port-zones.csv", kZonesHeader + AZones);
    return RunOn({dir_.filePath("world-ports.csv"), dir_.filePath("ports-supplement.csv"),
                  dir_.filePath("port-names.csv"), dir_.filePath("port-zones.csv")});
  }
  // Runs the generator on the inputs named, with the time-zone folder ATzDir
  // when one is given; True when it wrote the table.
  bool RunOn(const QStringList& AInputs, const QString& ATzDir = {},
             QProcessEnvironment AEnvironment = QProcessEnvironment::systemEnvironment()) {
    QFile::remove(Table());
    QProcess process;
    QProcessEnvironment environment = AEnvironment;
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    if (!ATzDir.isEmpty()) environment.insert("TZDIR", ATzDir);
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TM_GENPORTS), AInputs + QStringList{Table()});
    EXPECT_TRUE(process.waitForFinished(60000));
    errors_ = QString::fromLocal8Bit(process.readAllStandardError());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  }

  QString Table() const { return dir_.filePath("ports.ptd"); }

  QTemporaryDir dir_;
  QString errors_;
};

TEST_F(GeneratorTest, RefusesANameThatStaysShared) {
  // Two harbours of one name, size and country: nothing tells them apart.
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,M\n2,ALPHA,NL,53.0,5.0,M\n", "", ""));
  EXPECT_TRUE(errors_.contains("\"ALPHA\"")) << qPrintable(errors_);
  EXPECT_FALSE(QFile::exists(Table()));
  EXPECT_FALSE(QFile::exists(Table() + ".part"));

  // The larger keeps the name, but the smaller one's country code would be
  // the larger one's too.
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,L\n2,ALPHA,NL,53.0,5.0,V\n", "", ""));
  // The name table gives one record another's name.
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,M\n2,BETA,NL,53.0,5.0,V\n", "", "2,ALPHA\n"));
  // A qualified name that another record holds already.
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,L\n2,ALPHA,BE,51.0,4.0,V\n3,GAMMA,DE,54.0,9.0,V\n",
                   "", "3,ALPHA (BE)\n"));
  EXPECT_TRUE(errors_.contains("ALPHA (BE)")) << qPrintable(errors_);
  // A name table row for no index record, or one named twice.
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,M\n", "", "7,OMEGA\n"));
  EXPECT_FALSE(Run("1,ALPHA,NL,52.0,4.0,M\n", "", "1,OMEGA\n1,OMEGA\n"));
  // The same records parted by the name table are accepted.
  EXPECT_TRUE(Run("1,ALPHA,NL,52.0,4.0,M\n2,ALPHA,NL,53.0,5.0,M\n", "", "2,ALPHA NORTH\n",
                  "1,ALPHA,Europe/Amsterdam,+01:00,\n2,ALPHA,Europe/Amsterdam,+01:00,\n"))
      << qPrintable(errors_);
}

TEST_F(GeneratorTest, TheLargestHarbourKeepsTheNameAndTheOthersTheirCountry) {
  ASSERT_TRUE(Run("10,KINGSTON,CA,44.233333,-76.5,V\n"
                  "11,KINGSTON,JM,17.966667,-76.783333,M\n"
                  "12,KINGSTON,NF,-29.066667,167.95,V\n"
                  "13,YOKOHAMA KO,JP,35.45,139.583333,L\n"
                  "14,SANTOS,BR,-23.95,-46.3,L\n"
                  "15,JOHNSTON ATOLL,XU,16.75,-169.516667,V\n",
                  ",SUEZ CANAL (RP),EG,,30.583333,32.316667,R,,\n"
                  "15,JOHNSTON ATOLL,,,,,,-10,keeps Hawaii time\n",
                  "13,YOKOHAMA\n",
                  "10,KINGSTON,America/Toronto,-05:00,\n11,KINGSTON,America/Jamaica,-05:00,\n"
                  "12,KINGSTON,Pacific/Norfolk,+11:00,\n13,YOKOHAMA KO,Asia/Tokyo,+09:00,\n"
                  "14,SANTOS,America/Sao_Paulo,-03:00,\n15,JOHNSTON ATOLL,Pacific/Honolulu,-10:00,\n"
                  ",SUEZ CANAL (RP),Africa/Cairo,+02:00,\n"))
      << qPrintable(errors_);
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(Table(), false));
  EXPECT_EQ(file.RecordCount(), 7);
  TtmPTD ptd;
  ptd.SetPTD(&file);
  const struct {
    const char* Typed;
    int ID;
    const char* Name;
    double Zone;
  } cases[] = {
      {"Kingston", 11, "KINGSTON", -5},
      {"KINGSTON (JM)", 11, "KINGSTON", -5},
      {"Kingston (CA)", 10, "KINGSTON (CA)", -5},  // Eastern Time, like Toronto
      {"KINGSTON (NF)", 12, "KINGSTON (NF)", 11},  // Norfolk Island
      {"yokohama", 13, "YOKOHAMA", 9},
      {"SANTOS (BR)", 14, "SANTOS", -3},
      {"JOHNSTON ATOLL", 15, "JOHNSTON ATOLL", -10},  // the supplement's zone
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(c.Typed));
    EXPECT_EQ(port.ID, c.ID) << c.Typed;
    EXPECT_STREQ(port.Name, c.Name) << c.Typed;
    EXPECT_NEAR(double(port.TimeZone), c.Zone, 1e-9) << c.Typed;
  }
  // The index's name still finds the renamed record, but is shown nowhere.
  EXPECT_EQ(ptd.GetPort("YOKOHAMA KO").ID, 13);
  EXPECT_EQ(file.GetPort("YOKOHAMA KO"), nullptr);
  EXPECT_EQ(file.IndexNameCount(), 1);
}

// A record renamed by the name table takes part in the shared-name rule under
// its new name, and keeps its index name in the look-up; a record that bears
// that name itself keeps it. The first six records as in world-ports.csv.
TEST_F(GeneratorTest, RenamedRecordsShareNamesAndKeepTheirIndexNames) {
  ASSERT_TRUE(Run("3440,DUNKIRK,US,42.483333,-79.333333,V\n"
                  "35730,DUNKERQUE PORT EST,FR,51.050000,2.383333,M\n"
                  "35732,DUNKERQUE PORT OUEST,FR,51.066667,2.350000,M\n"
                  "45330,MINA TARABULUS (TRIPOLI),LY,32.9,13.183333,M\n"
                  "45025,TARABULUS,LB,34.45,35.816667,M\n"
                  "60390,PUSAN,KR,35.1,129.033333,L\n"
                  "1,TARABULUS,TN,36.0,10.0,V\n"
                  "2,ALPHA HAVN,NO,60.0,5.0,S\n"
                  "3,ALPHA HAVN,DK,56.0,10.0,M\n"
                  "4,OMEGA,US,44.6,-124.0,V\n"
                  "5,OMEGA,IE,53.8,-9.5,V\n"
                  "6,OMEGA,NZ,-41.75,171.6,V\n"
                  "7,PUERTO BETA,CR,9.9,-84.7,V\n"
                  "8,PUERTO BETA,CL,-27.0,-70.8,V\n",
                  "", "35730,DUNKIRK\n35732,DUNKIRK WEST\n45330,TRIPOLI\n45025,TRIPOLI\n"
                  "60390,BUSAN\n2,ALPHA\n3,ALPHA\n4,OMEGA (OR)\n7,BETA\n8,BETA\n",
                  "3440,DUNKIRK,America/New_York,-05:00,\n35730,DUNKERQUE PORT EST,Europe/Paris,+01:00,\n"
                  "35732,DUNKERQUE PORT OUEST,Europe/Paris,+01:00,\n"
                  "45330,MINA TARABULUS (TRIPOLI),Africa/Tripoli,+02:00,\n"
                  "45025,TARABULUS,Asia/Beirut,+02:00,\n60390,PUSAN,Asia/Seoul,+09:00,\n"
                  "1,TARABULUS,Africa/Tunis,+01:00,\n2,ALPHA HAVN,Europe/Oslo,+01:00,\n"
                  "3,ALPHA HAVN,Europe/Copenhagen,+01:00,\n4,OMEGA,America/Los_Angeles,-08:00,\n"
                  "5,OMEGA,Europe/Dublin,+00:00,\n6,OMEGA,Pacific/Auckland,+12:00,\n"
                  "7,PUERTO BETA,America/Costa_Rica,-06:00,\n8,PUERTO BETA,America/Santiago,-04:00,\n"))
      << qPrintable(errors_);
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(Table(), false));
  TtmPTD ptd;
  ptd.SetPTD(&file);
  const struct {
    const char* Typed;
    int ID;
    const char* Name;
  } cases[] = {
      // France's harbour (M) is larger than Lake Erie's (V): it keeps the bare name.
      {"Dunkirk", 35730, "DUNKIRK"},
      {"DUNKIRK (US)", 3440, "DUNKIRK (US)"},
      {"Dunkirk (FR)", 35730, "DUNKIRK"},
      {"Dunkerque Port Est", 35730, "DUNKIRK"},
      {"DUNKERQUE PORT OUEST (FR)", 35732, "DUNKIRK WEST"},
      {"Pusan", 60390, "BUSAN"},
      // Two harbours of size M renamed TRIPOLI: the country code parts them.
      {"Tripoli (LB)", 45025, "TRIPOLI (LB)"},
      {"Tripoli (LY)", 45330, "TRIPOLI (LY)"},
      {"Mina Tarabulus (Tripoli)", 45330, "TRIPOLI (LY)"},
      // TARABULUS is the Tunisian record's own name: typed bare, that record;
      // with Lebanon's code, the renamed one.
      {"Tarabulus", 1, "TARABULUS"},
      {"Tarabulus (LB)", 45025, "TRIPOLI (LB)"},
      // Two renamed records of one index name: the larger harbour by the bare
      // index name, the other by its country, whatever their order in the index.
      {"Alpha", 3, "ALPHA"},
      {"Alpha Havn", 3, "ALPHA"},
      {"Alpha Havn (NO)", 2, "ALPHA (NO)"},
      // A name that only qualifies the index's leaves the bare name to the
      // shared-name rule: equal harbours, so no record bears OMEGA.
      {"Omega (OR)", 4, "OMEGA (OR)"},
      {"Omega (US)", 4, "OMEGA (OR)"},
      {"Omega (IE)", 5, "OMEGA (IE)"},
      {"Omega", 0, "Omega"},
      // Two equal harbours of one index name, both renamed BETA: neither the
      // trade's name nor the index's finds one alone; the country does, by
      // code or by name.
      {"Beta", 0, "Beta"},
      {"Puerto Beta", 0, "Puerto Beta"},
      {"Beta (CL)", 8, "BETA (CL)"},
      {"Puerto Beta (CR)", 7, "BETA (CR)"},
      {"puerto beta (Chile)", 8, "BETA (CL)"},
      {"Puerto Beta (Costa Rica)", 7, "BETA (CR)"},
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(c.Typed));
    EXPECT_EQ(port.ID, c.ID) << c.Typed;
    EXPECT_STREQ(port.Name, c.Name) << c.Typed;
  }
  // The index names are in no list: the name list holds the fourteen records.
  EXPECT_EQ(file.PortCount(), 14);
  EXPECT_EQ(file.GetPort("PUSAN"), nullptr);
  EXPECT_EQ(file.GetPort("PUERTO BETA (CL)"), nullptr);
}

TEST_F(GeneratorTest, RefusesAZoneRowThatNamesAnotherRecord) {
  EXPECT_FALSE(Run("15,JOHNSTON ATOLL,XU,16.75,-169.516667,V\n", "15,WAKE ISLAND,,,,,,12,why\n", ""));
  EXPECT_TRUE(errors_.contains("WAKE ISLAND")) << qPrintable(errors_);
  EXPECT_FALSE(Run("15,JOHNSTON ATOLL,XU,16.75,-169.516667,V\n", "16,WAKE ISLAND,,,,,,12,why\n", ""));
}

// The standard time of each port is the offset the port zone table gives its
// zone, in hours.minutes; a supplement row sets it instead, named by the
// index's name or by the shown one. The offsets are the zones' standard times,
// summer time left out (Chile -04:00, Kyiv +02:00), as port-zones.js writes them.
TEST_F(GeneratorTest, ZonesComeFromThePortZoneTable) {
  ASSERT_TRUE(Run("1,WEIPA,AU,-12.666667,141.866667,S\n"
                  "2,DARWIN,AU,-12.466667,130.85,L\n"
                  "3,CORNER BROOK,CA,48.95,-57.95,M\n"
                  "4,VALPARAISO,CL,-33.033333,-71.616667,L\n"
                  "5,MUMBAI,IN,18.933333,72.833333,L\n"
                  "6,HAI PHONG,VN,20.866667,106.683333,L\n"
                  "7,BERDYANSK,UA,46.75,36.783333,M\n"
                  "8,MARIGOT BAY,FR,18.066667,-63.083333,V\n"
                  "9,PUERTO BAYO,CL,-45.0,-73.0,V\n"
                  "10,REYKJAVIK,IS,64.15,-21.933333,M\n",
                  ",SALALAH,OM,,16.95,54.0,P,,\n"
                  "8,MARIGOT BAY,,,,,,-4,the index's name names the row\n"
                  "9,BAYO,,,,,,-3.30,the shown name names the row\n",
                  "8,MARIGOT\n9,BAYO\n",
                  "1,WEIPA,Australia/Brisbane,+10:00,\n2,DARWIN,Australia/Darwin,+09:30,\n"
                  "3,CORNER BROOK,America/St_Johns,-03:30,\n4,VALPARAISO,America/Santiago,-04:00,\n"
                  "5,MUMBAI,Asia/Kolkata,+05:30,\n6,HAI PHONG,Asia/Bangkok,+07:00,\n"
                  "7,BERDYANSK,Europe/Kyiv,+02:00,12\n8,MARIGOT BAY,Europe/Paris,+01:00,\n"
                  "9,PUERTO BAYO,America/Santiago,-04:00,\n10,REYKJAVIK,Atlantic/Reykjavik,+00:00,\n"
                  ",SALALAH,Asia/Muscat,+04:00,\n"))
      << qPrintable(errors_);
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(Table(), false));
  TtmPTD ptd;
  ptd.SetPTD(&file);
  const struct {
    const char* Name;
    double Zone;
  } cases[] = {
      {"WEIPA", 10},            // Queensland
      {"DARWIN", 9.30},         // +09:30: 9 hours and 30 minutes
      {"CORNER BROOK", -3.30},  // Newfoundland, -03:30
      {"VALPARAISO", -4},
      {"MUMBAI", 5.30},
      {"HAI PHONG", 7},
      {"BERDYANSK", 2},         // a row found by the outward search
      {"REYKJAVIK", 0},
      {"SALALAH", 4},           // a supplement record, named in the table by its name
      {"MARIGOT", -4},          // the supplement's row wins over the table's +01:00
      {"BAYO", -3.30},
  };
  for (const auto& c : cases) {
    const _PTD_PORT port = ptd.GetPort(QString::fromLatin1(c.Name));
    ASSERT_EQ(port.NameType, 'P') << c.Name;
    EXPECT_NEAR(double(port.TimeZone), c.Zone, 1e-9) << c.Name;
  }
}

// A port whose zone the table does not give, gives as a sea zone, or gives
// without a standard offset stops the build with the port's name or the
// table's line; so does a zone row without its reason. (Whether a zone is one
// of the port's country's, and its offset the zone's, the tests check against
// the system's zone database: the build reads none.)
TEST_F(GeneratorTest, RefusesAPortWithoutAZoneAndItsOffset) {
  const QByteArray extract = "1,ALPHA,NL,52.0,4.0,M\n2,BETA,NL,53.0,5.0,V\n";
  const QByteArray alpha = "1,ALPHA,Europe/Amsterdam,+01:00,\n";
  const struct {
    const char* What;
    QByteArray Supplement, Zones, Error;
  } cases[] = {
      {"no row", "", alpha, "BETA (NL)"},
      {"sea zone", "", alpha + "2,BETA,Etc/GMT-1,+01:00,\n", "Etc/GMT-1"},
      {"zone row without reason", "2,BETA,,,,,,1,\n", alpha + "2,BETA,Etc/GMT-1,+01:00,\n", "reason"},
      {"row twice", "", alpha + "2,BETA,Europe/Amsterdam,+01:00,\n2,BETA,Europe/Amsterdam,+01:00,\n", ":4:"},
      {"no offset", "", alpha + "2,BETA,Europe/Amsterdam,,\n", ":3:"},
      {"offset without sign", "", alpha + "2,BETA,Europe/Amsterdam,01:00,\n", ":3:"},
      {"offset in hours.minutes", "", alpha + "2,BETA,Europe/Amsterdam,+1.00,\n", ":3:"},
      {"minutes past 59", "", alpha + "2,BETA,Europe/Amsterdam,+00:60,\n", ":3:"},
      {"the older layout", "", "1,ALPHA,Europe/Amsterdam,\n2,BETA,Europe/Amsterdam,\n", ":2:"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Run(extract, c.Supplement, "", c.Zones)) << c.What;
    EXPECT_TRUE(errors_.contains(QString::fromLatin1(c.Error))) << c.What << ": " << qPrintable(errors_);
    EXPECT_FALSE(QFile::exists(Table())) << c.What;
  }
  // The sea zone's port is named.
  EXPECT_FALSE(Run(extract, "", "", alpha + "2,BETA,Etc/GMT-1,+01:00,\n"));
  EXPECT_TRUE(errors_.contains("BETA (NL)")) << qPrintable(errors_);
  // A zone row with its reason sets the zone the table could not give.
  EXPECT_TRUE(Run(extract, "2,BETA,,,,,,1,an oil terminal at sea\n", "",
                  alpha + "2,BETA,Etc/GMT-1,+01:00,\n"))
      << qPrintable(errors_);
}

// The build needs no zone database: with TZDIR at a copy of the system's
// that lacks America/Coyhaique (Chile's Aysen region, which tzdata knows only
// since 2025b, the zone of PUERTO CHACABUCO), the generator writes the very
// table the build wrote.
TEST_F(GeneratorTest, WritesTheBuildsTableWithoutTheZoneDatabase) {
  namespace fs = std::filesystem;
  const QString system = qEnvironmentVariable("TZDIR", QStringLiteral("/usr/share/zoneinfo"));
  const fs::path copy = QFile::encodeName(dir_.filePath("zoneinfo")).toStdString();
  if (QDir(system).exists()) {
    std::error_code ec;
    fs::copy(QFile::encodeName(system).toStdString(), copy,
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
    ASSERT_FALSE(ec) << ec.message();
    fs::remove(copy / "America" / "Coyhaique", ec);
    for (const char* table : {"zone.tab", "zone1970.tab", "zonenow.tab"}) {
      QFile file(QString::fromStdString((copy / table).string()));
      if (!file.open(QIODevice::ReadOnly)) continue;
      QByteArrayList kept;
      for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.contains("America/Coyhaique")) kept << line;
      file.close();
      ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(kept.join('\n'));
    }
  } else {
    fs::create_directory(copy);
  }
  ASSERT_FALSE(fs::exists(copy / "America" / "Coyhaique"));

  const QString data = QStringLiteral(TM_SOURCE_DIR "/data/ports/");
  ASSERT_TRUE(RunOn({data + "world-ports.csv", data + "ports-supplement.csv", data + "port-names.csv",
                     data + "port-zones.csv"},
                    QString::fromStdString(copy.string())))
      << qPrintable(errors_);
  QFile written(Table()), built(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_GT(bytes.size(), 100000);
  EXPECT_TRUE(bytes == built.readAll());

  // PUERTO CHACABUCO keeps Aysen's -03:00 all the same.
  TmvPTDFile file;
  ASSERT_TRUE(file.LoadFromFile(Table(), false));
  const _PTD_PORT* chacabuco = file.GetPortByID(14197);
  ASSERT_NE(chacabuco, nullptr);
  EXPECT_EQ(double(chacabuco->TimeZone), -3.0);
}

// The generator is a build step: run as the build runs it, on the real inputs,
// it writes only the table. The builder's home (a fresh one here, with no
// program home named) is left empty, and a program home named in the
// builder's environment whose registry holds a port file key of its own
// changes nothing: the table is the build's, written and checked with the
// shipped key, and that home keeps only what it held.
TEST_F(GeneratorTest, TheBuildStepWritesNothingOutsideTheTableAndReadsNoSettings) {
  const QString data = QStringLiteral(TM_SOURCE_DIR "/data/ports/");
  const QStringList inputs = {data + "world-ports.csv", data + "ports-supplement.csv", data + "port-names.csv",
                              data + "port-zones.csv"};
  const auto entries = [](const QString& AFolder) {
    QStringList found;
    QDirIterator it(AFolder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(AFolder).relativeFilePath(it.next());
    found.sort();
    return found;
  };
  QFile built(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"));
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  const QByteArray shipped = built.readAll();

  QTemporaryDir builderHome;
  ASSERT_TRUE(builderHome.isValid());
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* variable : {"TALLYMAR_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    environment.remove(QString::fromLatin1(variable));
  environment.insert("HOME", builderHome.path());
  ASSERT_TRUE(RunOn(inputs, {}, environment)) << qPrintable(errors_);
  EXPECT_EQ(entries(builderHome.path()), QStringList()) << "the builder's home";
  EXPECT_EQ(entries(dir_.path()), QStringList{"ports.ptd"}) << "the table's folder";

  // A program home with a port file key of its own (48 bytes, as the shipped one).
  tmtest::ScopedHome programHome;
  {
    tmplatform::TmvRegistry registry(tmplatform::TmvRootKey::CurrentUser);
    ASSERT_TRUE(registry.OpenKey(QString::fromLatin1(tmBuiltInSettings::kRegistryKey), true));
    ASSERT_TRUE(registry.WriteBinaryData(tmBuiltInSettings::KeyValueName(tmBuiltInSettings::TtmeBuiltInKey::bkPortFile),
                                         QByteArray(48, '\x5a')));
  }
  const QStringList held = entries(programHome.Path());
  ASSERT_FALSE(held.isEmpty());
  environment.insert("TALLYMAR_HOME", programHome.Path());
  ASSERT_TRUE(RunOn(inputs, {}, environment)) << qPrintable(errors_);
  QFile written(Table());
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll() == shipped);
  EXPECT_EQ(entries(programHome.Path()), held) << "the program home named";
  EXPECT_EQ(entries(builderHome.path()), QStringList()) << "the builder's home";
}

}  // namespace
