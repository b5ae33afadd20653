// ECA polygon files: files built here by hand (RC4 under the shipped key over zlib),
// the global and local limits, the polygon the global list leaves out, broken files,
// the lists of an ECA choice, and the files the build writes beside the program.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <cstring>

#include "common/crypto/RC4.h"
#include "common/types/mvTypes.h"
#include "common/types/tmmvType.h"
#include "online/geo/mvPGNFile.h"
#include "online/geo/tmPGN.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"

namespace {

const QByteArray kPolygonKey = QByteArray::fromHex(
    "3a7c91e05bd24f68c1a9073e5d82b6f4019ce7a35b60d28f4e17ac93605bd7e2f18a4c06b93d72e5a01f6c48d9b3e750");

void PutInt32(QByteArray& AOut, qint32 AValue) {
  char b[4];
  qToLittleEndian(AValue, b);
  AOut.append(b, 4);
}
void PutDouble(QByteArray& AOut, double AValue) {
  quint64 bits = 0;
  std::memcpy(&bits, &AValue, 8);
  char b[8];
  qToLittleEndian(bits, b);
  AOut.append(b, 8);
}

// The inflated content: polygons given by their first point (longitude, latitude),
// each a small triangle from there.
QByteArray Content(const QList<TGeoPoint>& AStarts) {
  QByteArray data;
  PutInt32(data, qint32(AStarts.size()));
  for (int i = 0; i < AStarts.size(); ++i) {
    PutInt32(data, i + 1);
    QByteArray name = QByteArray("Polygon ") + QByteArray::number(i);
    name.resize(256, '\0');
    data += name;
    PutInt32(data, 3);
    const TGeoPoint& s = AStarts[i];
    for (const TGeoPoint& p : {s, TGeoPoint{s.Longitude + 1, s.Latitude}, TGeoPoint{s.Longitude, s.Latitude + 1}}) {
      PutDouble(data, p.Longitude);
      PutDouble(data, p.Latitude);
    }
  }
  return data;
}

QByteArray FileBytes(const QByteArray& AContent) {
  return RC4::RC4Crypt(kPolygonKey, qCompress(AContent).mid(4));  // qCompress: 4-byte size, then zlib
}

class PGNFile : public ::testing::Test {
 protected:
  QString Write(const QString& AName, const QByteArray& ABytes) {
    const QString path = dir_.filePath(AName);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
    return path;
  }
  static QList<TGeoPoint> Starts(int ACount) {
    QList<TGeoPoint> starts;
    for (int i = 0; i < ACount; ++i) starts << TGeoPoint{double(i), double(i)};
    return starts;
  }
  QTemporaryDir dir_;
};

TEST_F(PGNFile, LimitsAndTheDroppedPolygon) {
  // 16 polygons; numbers 5 and 10 start at 42.0 N, 124.681839 W: the later one goes.
  QList<TGeoPoint> starts = Starts(16);
  starts[5] = TGeoPoint{-124.681839, 42.0};
  starts[10] = TGeoPoint{-124.681835, 42.000004};  // within 0.00001
  TmvPGNFile file;
  ASSERT_TRUE(file.LoadFromFile(Write("g.pgn", FileBytes(Content(starts))), TmvPGNFile::kGlobalClass));
  EXPECT_EQ(file.RawPolygons().size(), 16);
  EXPECT_EQ(file.RawPolygons()[3].Name, "Polygon 3");
  const TtmECAPolygons& global = file.GetList();
  ASSERT_EQ(global.Items.size(), 14u);  // the first 15, less the dropped one
  EXPECT_EQ(global.Items[5].Points.front().Latitude, 42.0);   // the nearer one stays
  EXPECT_EQ(global.Items[10].Points.front().Latitude, 11.0);  // polygon 11 moved up
  EXPECT_EQ(global.Items[13].Points.front().Latitude, 14.0);  // polygon 15 is past the limit
  EXPECT_EQ(global.Items[0].Key, "3");

  // Local: the first 3 of 4; the global ones stay.
  ASSERT_TRUE(file.LoadFromFile(Write("l.pgn", FileBytes(Content(Starts(4)))), TmvPGNFile::kLocalClass));
  file.SetDataClass(TmvPGNFile::kLocalClass);
  EXPECT_EQ(file.GetList().Items.size(), 3u);
  file.SetDataClass(TmvPGNFile::kBothClasses);
  ASSERT_EQ(file.GetList().Items.size(), 17u);
  EXPECT_EQ(file.GetList().Items[14].Points.front().Latitude, 0.0);  // local after global
  file.SetDataClass(7);
  EXPECT_TRUE(file.GetList().Items.empty());
}

TEST_F(PGNFile, BrokenFilesFailAndKeepThePolygons) {
  TmvPGNFile file;
  ASSERT_TRUE(file.LoadFromFile(Write("g.pgn", FileBytes(Content(Starts(2)))), TmvPGNFile::kGlobalClass));
  QByteArray shortPoints = Content(Starts(2));
  shortPoints.chop(1);  // the last point runs past the data
  QByteArray tooMany = Content(Starts(2));
  qToLittleEndian<qint32>(3, tooMany.data());  // three polygons announced, two present
  QByteArray hugeCount = Content(Starts(1));
  qToLittleEndian<qint32>(0x7fffffff, hugeCount.data() + 4 + 4 + 256);
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"short points", FileBytes(shortPoints)},
      {"too many polygons", FileBytes(tooMany)},
      {"huge point count", FileBytes(hugeCount)},
      {"not enciphered", qCompress(Content(Starts(2))).mid(4)},
      {"truncated stream", FileBytes(Content(Starts(2))).left(20)},
      {"empty", QByteArray()},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(file.LoadFromFile(Write("bad.pgn", c.bytes), TmvPGNFile::kGlobalClass)) << c.name;
    EXPECT_EQ(file.GetList().Items.size(), 2u) << c.name;
  }
  EXPECT_FALSE(file.LoadFromFile(dir_.filePath("missing.pgn"), TmvPGNFile::kGlobalClass));
}

// A 1 MB file that inflates to a gigabyte behind an empty polygon list is refused at
// the polygon files' cap without holding more; a global file without a polygon is no
// polygon file, while the local one may hold none (the installed one does not).
TEST_F(PGNFile, HostileFilesAreRefusedWithinTheCap) {
  constexpr qint64 kMiB = 1024 * 1024;
  TmvPGNFile file;
  ASSERT_TRUE(file.LoadFromFile(Write("g.pgn", FileBytes(Content(Starts(2)))), TmvPGNFile::kGlobalClass));
  const QByteArray bomb = RC4::RC4Crypt(kPolygonKey, tmtest::ZlibBomb(1024 * kMiB, Content({})));
  ASSERT_LT(bomb.size(), 1200 * 1024);
  const QString bombPath = Write("bomb.pgn", bomb);
  bool loaded = true;
  const qint64 peak = tmtest::PeakHeapDuring([&] { loaded = file.LoadFromFile(bombPath, TmvPGNFile::kLocalClass); });
  EXPECT_FALSE(loaded);
  if (peak >= 0) {
    EXPECT_LT(peak, 64 * kMiB);
  }
  const QString empty = Write("empty.pgn", FileBytes(Content({})));
  EXPECT_FALSE(file.LoadFromFile(empty, TmvPGNFile::kGlobalClass));
  EXPECT_EQ(file.GetList().Items.size(), 2u);
  EXPECT_TRUE(file.LoadFromFile(empty, TmvPGNFile::kLocalClass));
}

TEST_F(PGNFile, ListsOfAnECAChoice) {
  TmvPGNFile file;
  TtmPGN pgn;
  EXPECT_EQ(pgn.GetECAList(TtmrECA{true, true, true}), nullptr);  // without the component
  EXPECT_FALSE(pgn.CreatePGNData(dir_.path()));
  pgn.SetECAPGN(&file);
  Write(TtmPGN::kGlobalFileName, FileBytes(Content(Starts(2))));
  EXPECT_FALSE(pgn.CreatePGNData(dir_.path()));  // the local file is missing
  Write(TtmPGN::kLocalFileName, FileBytes(Content(Starts(1))));
  ASSERT_TRUE(pgn.CreatePGNData(dir_.path()));

  const auto count = [&pgn](const TtmrECA& AECA) {
    return static_cast<const TtmECAPolygons*>(pgn.GetECAList(AECA))->Items.size();
  };
  EXPECT_EQ(count({true, false, false}), 2u);
  EXPECT_EQ(count({false, false, false}), 2u);  // the global ones also without IsGlobal
  EXPECT_EQ(count({false, false, true}), 2u);
  EXPECT_EQ(count({false, true, false}), 3u);
}

_PTD_PORT PGNPort(const char* AName, const char* ACountry, double ALat, double ALon,
               const char* ARemark = "") {
  _PTD_PORT port{};
  std::strncpy(port.Name, AName, sizeof(port.Name) - 1);
  std::strncpy(port.CountryCode2, ACountry, sizeof(port.CountryCode2) - 1);
  std::strncpy(port.Remark, ARemark, sizeof(port.Remark) - 1);
  port.Latitude = ALat;
  port.Longitude = ALon;
  return port;
}

// The files the build writes from the public definitions.
TEST(GeneratedECAFiles, PortsInAndOutOfTheAreas) {
  TmvPGNFile file;
  TtmPGN pgn;
  pgn.SetECAPGN(&file);
  ASSERT_TRUE(pgn.CreatePGNData(TM_PROGRAM_DIR));
  EXPECT_EQ(file.GetList().Items.size(), 6u);  // global only: none local

  const struct {
    _PTD_PORT port;
    bool inside;
  } cases[] = {
      {PGNPort("ROTTERDAM", "NL", 51.95, 4.05), true},
      {PGNPort("HAMBURG", "DE", 53.55, 9.97), true},
      {PGNPort("GOTHENBURG", "SE", 57.70, 11.95), true},
      {PGNPort("ST PETERSBURG", "RU", 59.93, 30.30), true},
      {PGNPort("NEW YORK", "US", 40.70, -74.00), true},
      {PGNPort("HOUSTON", "US", 29.75, -95.30), true},
      {PGNPort("VANCOUVER", "CA", 49.29, -123.11), true},
      {PGNPort("HONOLULU", "US", 21.30, -157.86), true},
      {PGNPort("SAN JUAN", "PR", 18.47, -66.10), true},
      {PGNPort("LISBON", "PT", 38.70, -9.17), false},
      {PGNPort("DUBLIN", "IE", 53.35, -6.26), false},
      {PGNPort("AVONMOUTH", "GB", 51.50, -2.70), false},
      {PGNPort("BILBAO", "ES", 43.35, -3.05), false},
      {PGNPort("VERACRUZ", "MX", 19.20, -96.13), false},
      {PGNPort("SINGAPORE", "SG", 1.26, 103.83), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pgn.IsPortInECA(c.port, TtmrECA{true, false, false}), c.inside) << c.port.Name;

  // At berth with IsLocal: Lisbon (PT) counts, unless its remark says otherwise.
  EXPECT_TRUE(pgn.IsPortInECA(PGNPort("LISBON", "PT", 38.70, -9.17), TtmrECA{false, true, false}));
  EXPECT_FALSE(pgn.IsPortInECA(PGNPort("LISBON", "PT", 38.70, -9.17, "exception AT berth"),
                               TtmrECA{false, true, false}));
  EXPECT_FALSE(pgn.IsPortInECA(PGNPort("SINGAPORE", "SG", 1.26, 103.83), TtmrECA{false, true, false}));
}

}  // namespace
