// The port table's byte layout: what the reader accepts and what it refuses
// before a record is taken.

#include "ptdTestTables.h"

#include <gtest/gtest.h>

#include <limits>

using namespace mvPTDFormat;

namespace {

TPTDContent TwoPorts() {
  TPTDContent content;
  content.Ports = {ptdtest::Port(101, "ALPHA", "Norway", "NO", 1, 60.5, 5.25),
                   ptdtest::Port(70002, "SUEZ CANAL (RP)", "Egypt", "EG", 2, 30.5, 32.3, 'R')};
  content.Maps = {{70002, 70002}};
  content.Turns = {{1, 2}, {3, 4}};
  return content;
}

bool Decode(const QByteArray& AFile, TPTDContent& AContent, QString& AError) {
  QByteArray payload;
  return DecipherRC4AndInflate(AFile, ptdtest::PortKey(), payload, AError) &&
         ParsePayload(payload, AContent, AError);
}

}  // namespace

TEST(PTDFormat, RoundTripKeepsEveryFieldAndIgnoresBytesAfterTheRecords) {
  const TPTDContent written = TwoPorts();
  TPTDContent read;
  QString error;
  ASSERT_TRUE(Decode(ptdtest::FileBytes(written, QByteArray(1000, '\x5a')), read, error))
      << error.toStdString();
  ASSERT_EQ(read.Ports.size(), 2u);
  EXPECT_EQ(std::memcmp(&read.Ports[0], &written.Ports[0], sizeof(_PTD_PORT)), 0);
  EXPECT_EQ(std::memcmp(&read.Ports[1], &written.Ports[1], sizeof(_PTD_PORT)), 0);
  ASSERT_EQ(read.Maps.size(), 1u);
  EXPECT_EQ(read.Maps[0].Second, 70002);
  ASSERT_EQ(read.Turns.size(), 2u);
  EXPECT_EQ(read.Turns[1].First, 3);
  EXPECT_EQ(read.Turns[1].Second, 4);
}

TEST(PTDFormat, FileIsEncipheredAndFieldsAreMasked) {
  const QByteArray payload = BuildPayload(TwoPorts());
  // Payload size: 16 + 2 x 460 + 3 x 8 = 960 bytes.
  ASSERT_EQ(payload.size(), 960);
  // The counts and ids are not stored as they are: 2 ports, id 101.
  EXPECT_NE(payload.mid(4, 4), QByteArray("\x02\x00\x00\x00", 4));
  EXPECT_NE(payload.mid(16, 4), QByteArray("\x65\x00\x00\x00", 4));
  // An enciphered file does not begin with the zlib header byte 0x78.
  const QByteArray file = ptdtest::FileBytes(payload);
  EXPECT_NE(file.at(0), '\x78');
  // Under another key it does not read.
  QByteArray inflated;
  QString error;
  EXPECT_FALSE(DecipherRC4AndInflate(file, QByteArray("another key"), inflated, error));
}

TEST(PTDFormat, HeaderThatDoesNotFitThePayloadIsRefused) {
  const QByteArray good = BuildPayload(TwoPorts());
  struct Case {
    const char* what;
    int offset;  // -1: no change to the header
    std::int32_t value;
    int cut;  // bytes removed from the end
    const char* message;
  };
  const Case cases[] = {
      {"version 3", 0, 3, 0, "Different file version."},
      {"version 1", 0, 1, 0, "Different file version."},
      // 2 ports present; a stored count of 3 asks for 460 bytes that are not there.
      {"one port more than present", 4, 3 ^ kMaskPortCount, 0, nullptr},
      {"negative port count", 4, -1 ^ kMaskPortCount, 0, nullptr},
      {"largest port count", 4, std::numeric_limits<std::int32_t>::max() ^ kMaskPortCount, 0,
       nullptr},
      {"negative map count", 8, -5 ^ kMaskMapCount, 0, nullptr},
      {"turn records cut short", -1, 0, 4, nullptr},
  };
  for (const Case& c : cases) {
    QByteArray payload = good;
    if (c.offset >= 0) ptdtest::PokeInt(payload, c.offset, c.value);
    payload.chop(c.cut);
    TPTDContent content;
    QString error;
    EXPECT_FALSE(ParsePayload(payload, content, error)) << c.what;
    EXPECT_TRUE(content.Ports.empty()) << c.what;
    if (c.message) {
      EXPECT_EQ(error, QString::fromLatin1(c.message)) << c.what;
    }
  }
  TPTDContent content;
  QString error;
  EXPECT_FALSE(ParsePayload(good.left(15), content, error)) << "header of 15 bytes";
}

TEST(PTDFormat, DamagedFilesDoNotInflate) {
  const QByteArray file = ptdtest::FileBytes(TwoPorts());
  QByteArray flipped = file;
  flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x40);
  const QByteArray cases[] = {QByteArray(), file.left(file.size() - 6), flipped,
                              QByteArray(4000, '<')};
  for (const QByteArray& bytes : cases) {
    QByteArray payload;
    QString error;
    EXPECT_FALSE(DecipherRC4AndInflate(bytes, ptdtest::PortKey(), payload, error))
        << bytes.size();
    EXPECT_FALSE(error.isEmpty());
  }
}

TEST(PTDFormat, ReplacementChecksRecordBounds) {
  QString error;
  EXPECT_TRUE(ValidateFileBytes(ptdtest::FileBytes(TwoPorts()), ptdtest::PortKey(), error));

  struct Case {
    const char* what;
    void (*spoil)(TPTDContent&);
  };
  const Case cases[] = {
      {"no port", [](TPTDContent& c) { c.Ports.clear(); }},
      {"latitude 90.5", [](TPTDContent& c) { c.Ports[1].Latitude = 90.5; }},
      {"longitude -181", [](TPTDContent& c) { c.Ports[0].Longitude = -181; }},
      {"NaN latitude",
       [](TPTDContent& c) { c.Ports[0].Latitude = std::numeric_limits<double>::quiet_NaN(); }},
      {"empty name", [](TPTDContent& c) { c.Ports[0].Name[0] = 0; }},
      {"name without its zero", [](TPTDContent& c) { std::memset(c.Ports[0].Name, 'A', 50); }},
  };
  for (const Case& c : cases) {
    TPTDContent content = TwoPorts();
    c.spoil(content);
    EXPECT_FALSE(ValidateFileBytes(ptdtest::FileBytes(content), ptdtest::PortKey(), error))
        << c.what;
  }
}

namespace {

mvPTDFormat::TPTDIndexName IndexName(std::int32_t AID, const char* AName) {
  mvPTDFormat::TPTDIndexName entry;
  entry.ID = AID;
  ptdtest::Put(entry.Name, sizeof(entry.Name), AName);
  return entry;
}

TPTDContent WithIndexNames() {
  TPTDContent content = TwoPorts();
  content.IndexNames = {IndexName(101, "ALPHA HAVN"), IndexName(101, "PORT OF ALPHA")};
  return content;
}

}  // namespace

// The look-up of index names follows the turn records behind its tag; a table
// of the older layout, without it, reads as before.
TEST(PTDFormat, IndexNamesFollowTheTurnRecords) {
  const QByteArray payload = BuildPayload(WithIndexNames());
  // 960 bytes as above, then the tag, the count and 2 x 54 bytes: 960 + 8 + 108.
  ASSERT_EQ(payload.size(), 1076);
  EXPECT_EQ(payload.mid(960, 4), QByteArray("TMIX"));
  TPTDContent read;
  QString error;
  ASSERT_TRUE(ParsePayload(payload, read, error)) << error.toStdString();
  ASSERT_EQ(read.IndexNames.size(), 2u);
  EXPECT_EQ(read.IndexNames[0].ID, 101);
  EXPECT_STREQ(read.IndexNames[1].Name, "PORT OF ALPHA");
  EXPECT_EQ(read.Ports.size(), 2u);
  EXPECT_TRUE(ValidateFileBytes(ptdtest::FileBytes(payload), ptdtest::PortKey(), error));

  // The older layout: nothing after the turn records, or bytes without the tag.
  for (const QByteArray& trailer : {QByteArray(), QByteArray(1000, '\x5a'), QByteArray("TMI")}) {
    ASSERT_TRUE(ParsePayload(BuildPayload(TwoPorts()) + trailer, read, error)) << trailer.size();
    EXPECT_TRUE(read.IndexNames.empty()) << trailer.size();
    EXPECT_EQ(read.Ports.size(), 2u);
    EXPECT_TRUE(ValidateFileBytes(ptdtest::FileBytes(BuildPayload(TwoPorts()) + trailer),
                                  ptdtest::PortKey(), error));
  }
}

// A look-up that does not fit the payload is refused when read; a replacement
// whose entries are unsound is refused by the download's checks.
TEST(PTDFormat, DamagedIndexNamesAreRefused) {
  const QByteArray good = BuildPayload(WithIndexNames());
  struct Case {
    const char* what;
    std::int32_t count;  // stored at offset 964
    int cut;             // bytes removed from the end
  };
  const Case cases[] = {
      {"one entry more than present", 3, 0},
      {"negative count", -1, 0},
      {"largest count", std::numeric_limits<std::int32_t>::max(), 0},
      {"last entry cut short", 2, 1},
      {"tag without a count", 2, 2 * 54 + 2},
  };
  for (const Case& c : cases) {
    QByteArray payload = good;
    if (c.cut < 2 * 54 + 2) ptdtest::PokeInt(payload, 964, c.count);
    payload.chop(c.cut);
    TPTDContent content;
    QString error;
    EXPECT_FALSE(ParsePayload(payload, content, error)) << c.what;
    EXPECT_TRUE(content.Ports.empty()) << c.what;
    EXPECT_TRUE(content.IndexNames.empty()) << c.what;
    EXPECT_FALSE(ValidateFileBytes(ptdtest::FileBytes(payload), ptdtest::PortKey(), error)) << c.what;
  }

  struct Spoil {
    const char* what;
    void (*spoil)(TPTDContent&);
  };
  const Spoil spoils[] = {
      {"empty name", [](TPTDContent& c) { c.IndexNames[0].Name[0] = 0; }},
      {"name without its zero", [](TPTDContent& c) { std::memset(c.IndexNames[1].Name, 'A', 50); }},
      {"id of no record", [](TPTDContent& c) { c.IndexNames[0].ID = 102; }},
      // 70002 is the routing point's id: no port.
      {"id of a routing point", [](TPTDContent& c) { c.IndexNames[1].ID = 70002; }},
  };
  for (const Spoil& s : spoils) {
    TPTDContent content = WithIndexNames();
    s.spoil(content);
    QString error;
    EXPECT_FALSE(ValidateFileBytes(ptdtest::FileBytes(content), ptdtest::PortKey(), error)) << s.what;
    EXPECT_FALSE(error.isEmpty()) << s.what;
  }
}
