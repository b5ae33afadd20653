// The index names of the port table that the build generates: records that
// the World Port Index lists under one name are renamed alike by the name
// table, and an index name that several renamed records share finds them as
// a shared name does.

#include "model/records/tmValueRecords.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/mvPTDNames.h"
#include "online/ptd/tmPTD.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A record of world-ports.csv with the generated table's record of it.
struct TIndexRecord {
  int Index = 0;
  QString Code;
  int Size = 0;  // 1 (V) to 4 (L), as the generator ranks harbour sizes
  const _PTD_PORT* Port = nullptr;
  // The table shows it under a name of the name table's, not under its index
  // name (bare, with the shared-name rule's country code, or with a group
  // that only qualifies it: "WESTPORT (OR)").
  bool Renamed = false;
};

// The records of world-ports.csv by index name, for the names that several
// records share.
QMap<QString, QList<TIndexRecord>> SharedIndexNames(const TmvPTDFile& AFile) {
  QMap<QString, QList<TIndexRecord>> names;
  QFile extract(QStringLiteral(TM_SOURCE_DIR "/data/ports/world-ports.csv"));
  if (!extract.open(QIODevice::ReadOnly | QIODevice::Text)) return names;
  QTextStream in(&extract);
  in.readLine();  // header
  while (!in.atEnd()) {
    const QStringList f = in.readLine().split(QLatin1Char(','));
    if (f.size() != 6) continue;
    TIndexRecord record;
    record.Index = f[0].toInt();
    record.Code = f[2];
    record.Size = int(QStringLiteral("VSML").indexOf(f[5])) + 1;
    record.Port = AFile.GetPortByID(record.Index);
    if (record.Port) {
      const QString name = QString::fromLatin1(record.Port->Name).trimmed();
      record.Renamed = name != f[1] && mvPTDNames::BaseName(name) != f[1];
    }
    names[f[1]].append(record);
  }
  for (auto it = names.begin(); it != names.end();) it = it->size() > 1 ? std::next(it) : names.erase(it);
  return names;
}

// Renames that part two records of one index name and one country: the
// country code cannot part them, so the name table gives one a name of its
// own and the other keeps the index's.
const struct {
  int Index;
  const char* IndexName;
  const char* Reason;
} kPartedInOneCountry[] = {
    {8120, "GLOUCESTER",
     "GLOUCESTER CITY: the town of New Jersey on the Delaware, beside GLOUCESTER of Massachusetts (index 7210)"},
    {13981, "VILLA CONSTITUCION",
     "VILLA CONSTITUCION SOUTH: the terminal south of the town's port (index 13640), on the same river bank"},
};

class GeneratedIndexNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file_.LoadFromFile(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"), false));
    ptd_.SetPTD(&file_);
  }
  TmvPTDFile file_;
  TtmPTD ptd_;
};

// Where the index lists several records under one name, the name table
// renames all of them or none (a name that only qualifies the index's counts
// as none), so the trade's name never goes to one of them while the other
// keeps the index's ("PUERTO CALDERA" of Costa Rica and of Chile, equal
// harbours: the trade calls both CALDERA). Only records of one country are
// parted by a name of their own, each listed above.
TEST_F(GeneratedIndexNamesTest, RecordsThatShareAnIndexNameAreRenamedAlike) {
  const QMap<QString, QList<TIndexRecord>> shared = SharedIndexNames(file_);
  // PORTSMOUTH, ROCKPORT and WESTPORT among them.
  ASSERT_GT(shared.size(), 30);
  QHash<int, QString> parted;
  for (const auto& entry : kPartedInOneCountry) parted.insert(entry.Index, QString::fromLatin1(entry.IndexName));
  QSet<int> partedSeen;
  for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
    int renamed = 0;
    QSet<QString> codes;
    for (const TIndexRecord& record : *it) {
      ASSERT_NE(record.Port, nullptr) << record.Index << " " << qPrintable(it.key());
      renamed += record.Renamed ? 1 : 0;
      codes.insert(record.Code);
    }
    if (renamed == 0 || renamed == it->size()) continue;
    for (const TIndexRecord& record : *it) {
      if (!record.Renamed) continue;
      if (parted.value(record.Index) == it.key()) {
        partedSeen.insert(record.Index);
        EXPECT_EQ(codes.size(), 1) << qPrintable(it.key()) << ": listed as parted in one country";
        continue;
      }
      ADD_FAILURE() << qPrintable(it.key()) << ": index " << record.Index << " (" << qPrintable(record.Code)
                    << ") shows as " << record.Port->Name << " while " << it->size() - renamed
                    << " other record(s) of the name keep the index's; rename them alike in "
                       "port-names.csv";
    }
  }
  for (const auto& entry : kPartedInOneCountry)
    EXPECT_TRUE(partedSeen.contains(entry.Index)) << entry.IndexName << " is listed but parts no records";
}

// An index name that several renamed records of different countries share
// follows the shared-name rule: the one largest harbour is found by it, equal
// harbours are not (the name says no more than the trade's shared name), and
// with its country code each one is.
TEST_F(GeneratedIndexNamesTest, AnIndexNameOfSeveralRenamedRecordsIsASharedName) {
  const QMap<QString, QList<TIndexRecord>> shared = SharedIndexNames(file_);
  int checked = 0;
  for (auto it = shared.cbegin(); it != shared.cend(); ++it) {
    QSet<QString> codes;
    bool allRenamed = true;
    for (const TIndexRecord& record : *it) {
      codes.insert(record.Code);
      allRenamed = allRenamed && record.Renamed;
    }
    if (!allRenamed || codes.size() != it->size()) continue;
    ++checked;
    for (const TIndexRecord& record : *it) {
      const QString typed = QStringLiteral("%1 (%2)").arg(it.key(), record.Code);
      EXPECT_EQ(ptd_.GetPort(typed).ID, record.Port->ID) << qPrintable(typed);
    }
    QList<TIndexRecord> bySize = *it;
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](const TIndexRecord& a, const TIndexRecord& b) { return a.Size > b.Size; });
    const _PTD_PORT found = ptd_.GetPort(it.key());
    if (bySize[0].Size > bySize[1].Size) {
      EXPECT_EQ(found.ID, bySize[0].Port->ID) << qPrintable(it.key());
    } else {
      EXPECT_EQ(found.NameType, 0) << qPrintable(it.key()) << " finds " << found.Name;
    }
  }
  // PUERTO CALDERA of Costa Rica and of Chile.
  EXPECT_GE(checked, 1);
}

// A workbook holds a port as its name, position and zone, and loading looks
// the name up again. The earlier tables named the two PUERTO CALDERA
// "PUERTO CALDERA (CR)" and "PUERTO CALDERA (CL)" (before any rename), then
// "CALDERA" (Costa Rica's) and "PUERTO CALDERA" (Chile's). The first two
// still find their ports; the bare two name both harbours alike now and find
// neither, so the line keeps what the workbook stored. Positions and zones
// quoted from world-ports.csv and port-zones.csv.
TEST_F(GeneratedIndexNamesTest, StoredNamesOfTheTwoCalderasOfEarlierTables) {
  const struct {
    const char* Stored;
    double Latitude, Longitude, Zone;
    int ID;  // 0: no port of the table
  } cases[] = {
      {"PUERTO CALDERA (CR)", 9.916667, -84.716667, -6, 15500},
      {"PUERTO CALDERA (CL)", -27.05, -70.833333, -4, 14630},
      {"CALDERA", 9.916667, -84.716667, -6, 0},
      {"PUERTO CALDERA", -27.05, -70.833333, -4, 0},
  };
  for (const auto& c : cases) {
    TtmrPortItem item;
    item.Name = QString::fromLatin1(c.Stored);
    item.Latitude = c.Latitude;
    item.Longitude = c.Longitude;
    _PTD_PORT stored = ptd_.PortItemToPort(item);
    stored.TimeZone = c.Zone;
    const _PTD_PORT loaded = ptd_.GetPort(stored);
    EXPECT_EQ(loaded.ID, c.ID) << c.Stored;
    if (c.ID == 0) {
      EXPECT_EQ(loaded.NameType, 0) << c.Stored;
      EXPECT_STREQ(loaded.Name, c.Stored);
      EXPECT_EQ(double(loaded.TimeZone), c.Zone) << c.Stored;
    } else {
      EXPECT_EQ(loaded.NameType, 'P') << c.Stored;
      EXPECT_STREQ(loaded.Name, c.ID == 15500 ? "CALDERA (CR)" : "CALDERA (CL)");
    }
    EXPECT_NEAR(loaded.Latitude, c.Latitude, 1e-6) << c.Stored;
    EXPECT_NEAR(loaded.Longitude, c.Longitude, 1e-6) << c.Stored;
  }
}

}  // namespace
