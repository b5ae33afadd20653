/*
 * Checks the service envelope: text is compressed with zlib, encrypted with AES-256-CBC and, on
 * request, written as Base64 in lines. Fixtures made by other tools fix both directions, and round
 * trips and damaged input cover the rest. Two further formats are read only: a stream reply with a
 * second encrypted layer inside the first, and a data file that is decrypted without the
 * envelope's other steps. Keys come from the built-in settings, where a registry value takes
 * precedence, so tests that write one do so before the call that depends on it.
 */
#include "common/crypto/aes256.h"
#include "common/crypto/mvAES256.h"
#include "common/system/tmBuiltInSettings.h"
#include "platform/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>

using tmBuiltInSettings::TtmeBuiltInKey;

namespace {

// A file that does not open is reported but does not stop the test, which goes on with an empty
// array.
QByteArray ReadFixture(const char* name) {
  QFile file(QStringLiteral(TM_TEST_DATA_DIR "/") + name);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
  return file.readAll();
}

// The fixtures come from make_envelope_fixtures.sh (python3 zlib, the openssl
// command); the stream fixture's inner key is configured here as the test's.
class EnvelopeTest : public ::testing::Test {
 protected:
  // A failed ASSERT here leaves only this helper; the calling test carries on. The key is written
  // as hex text, unlike the raw bytes used to override the service key.
  void ConfigureStreamKey() {
    tmplatform::TmvRegistry reg;
    ASSERT_TRUE(reg.OpenKey(tmBuiltInSettings::kRegistryKey, true));
    ASSERT_TRUE(reg.WriteString(
        tmBuiltInSettings::KeyValueName(TtmeBuiltInKey::bkServiceStreamAESKey),
        "3b8e1f0a6c2d4957e1b0a3c8d6f2749e5a1c0b3d8e7f6a2901c4d5e6f7a8b9c0"));
  }
  // Members are built in declaration order, so the temporary home is in place before the cipher
  // object exists and outlives it.
  tmtest::ScopedHome home_;
  TmvAES256 aes_;
  const QByteArray plain_ = ReadFixture("envelope_plain.txt");
};

TEST_F(EnvelopeTest, DecodesAnEnvelopeMadeByOutsideTools) {
  const QByteArray envelope = ReadFixture("envelope_request.b64");
  const QString expected = QString::fromUtf8(plain_);
  // Makes sure the fixture holds letters outside ASCII, so the comparisons below also cover the
  // UTF-8 decoding.
  ASSERT_TRUE(expected.contains(QStringLiteral("SÃO SEBASTIÃO")));
  // As made, with every line break removed, and with bare line feeds.
  QByteArray joined = envelope;
  joined.replace("\r\n", "");
  QByteArray lineFeeds = envelope;
  lineFeeds.replace("\r\n", "\n");
  for (const QByteArray& form : {envelope, joined, lineFeeds}) {
    bool ok = false;
    EXPECT_EQ(aes_.Decrypt_AES256(form, true, &ok), expected);
    EXPECT_TRUE(ok);
  }
}

TEST_F(EnvelopeTest, EncryptsExactlyAsTheOutsideTools) {
  // zlib level 9, AES-256-CBC and Base64 with CR LF after every 76 characters.
  const QByteArray envelope = aes_.Encrypt_AES256(QString::fromUtf8(plain_), true);
  EXPECT_EQ(envelope, ReadFixture("envelope_request.b64"));
  EXPECT_TRUE(envelope.contains("\r\n"));
  const QList<QByteArray> lines = envelope.split('\n');
  // Splitting at the line feed leaves the carriage return on each line: 76 + 1 = 77. The last
  // piece has no line feed after it and may be shorter, so the loop stops before it.
  for (qsizetype i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 77) << i;
}

TEST_F(EnvelopeTest, RoundTripsWithAndWithoutBase64) {
  const QString texts[] = {
      QString(), QStringLiteral("<request method=\"LOGIN\"/>"),
      QString(400, QChar(u'Z')) + QStringLiteral(" Größe 12,5 t"),
  };
  for (const QString& text : texts) {
    for (bool base64 : {false, true}) {
      const QByteArray envelope = aes_.Encrypt_AES256(text, base64);
      // Even an empty text gives an envelope, since a zlib stream has a header and a checksum and
      // the padding fills up the block.
      ASSERT_FALSE(envelope.isEmpty());
      bool ok = false;
      EXPECT_EQ(aes_.Decrypt_AES256(envelope, base64, &ok), text);
      EXPECT_TRUE(ok);
    }
  }
}

TEST_F(EnvelopeTest, ACompleteLastBase64LineAlsoEndsInCrLf) {
  // 912 cipher bytes (57 blocks of 16) are exactly 16 lines of 76 characters;
  // look for texts that give that size and one that does not.
  quint32 seed = 12345;
  QString text;
  bool sawComplete = false;
  bool sawShort = false;
  for (int n = 0; n < 1100 && !(sawComplete && sawShort); ++n) {
    // Unsigned arithmetic wraps at 32 bits, as this generator needs. The upper half of the seed
    // picks one of 90 characters from '!' to 'z'.
    seed = seed * 1103515245u + 12345u;
    text += QChar(u'!' + (seed >> 16) % 90);  // hardly compressible
    const QByteArray raw = aes_.Encrypt_AES256(text, false);
    // 896 bytes give 1196 Base64 characters: 15 full lines and one of 56. 912 bytes give 1216,
    // which is 16 × 76 with nothing left over.
    if (raw.size() != 912 && raw.size() != 896) continue;
    const QByteArray b64 = aes_.Encrypt_AES256(text, true);
    QByteArray expected;
    const QByteArray plain = raw.toBase64();
    for (qsizetype i = 0; i < plain.size(); i += 76) {
      expected += plain.mid(i, 76);
      // Only a full line gets a break. With 1216 characters the last line starts at 1140, and 1140
      // + 76 = 1216 still qualifies; with 1196 it does not.
      if (i + 76 <= plain.size()) expected += "\r\n";
    }
    EXPECT_EQ(b64, expected);
    if (raw.size() == 912) {
      EXPECT_TRUE(b64.endsWith("\r\n"));
      EXPECT_EQ(b64.count("\r\n"), 16);
      sawComplete = true;
    } else {
      EXPECT_FALSE(b64.endsWith("\r\n"));
      sawShort = true;
    }
  }
  // Without these two checks the loop could end without having compared a single envelope.
  EXPECT_TRUE(sawComplete);
  EXPECT_TRUE(sawShort);
}

TEST_F(EnvelopeTest, DamagedRepliesFailCleanly) {
  const QByteArray envelope = aes_.Encrypt_AES256(QString::fromUtf8(plain_), false);
  QByteArray flippedLast = envelope;
  flippedLast[flippedLast.size() - 1] = static_cast<char>(flippedLast.back() ^ 0x5A);
  QByteArray flippedMiddle = envelope;
  // Byte 20 lies in the second block. In CBC this garbles that block and flips one bit in the
  // third, but the padding at the end stays valid, so the damage has to be noticed when the data
  // is decompressed.
  flippedMiddle[20] = static_cast<char>(flippedMiddle[20] ^ 0x01);
  // A valid envelope around data that is no zlib stream.
  QByteArray notZlib;
  ASSERT_TRUE(aes256::AES256CBCEncrypt(notZlib, "plain text, not deflated",
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)));
  // Cutting 16 bytes keeps whole blocks but loses the one with the padding; 17 bytes and "garbage"
  // are no whole number of blocks.
  const QByteArray cases[] = {envelope.left(envelope.size() - 16), envelope.left(17),
                              flippedLast, flippedMiddle, notZlib, QByteArray("garbage")};
  for (const auto& bad : cases) {
    // Preset to true, so the false expected below must come from the call.
    bool ok = true;
    EXPECT_TRUE(aes_.Decrypt_AES256(bad, false, &ok).isEmpty());
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_TRUE(aes_.Decrypt_AES256ByStream(bad, &ok).isEmpty());
    EXPECT_FALSE(ok);
  }
  bool ok = true;
  // 40 Base64 characters decode to 30 bytes, which is no multiple of 16.
  EXPECT_TRUE(aes_.Decrypt_AES256(envelope.toBase64().left(40), true, &ok).isEmpty());
  EXPECT_FALSE(ok);
}

TEST_F(EnvelopeTest, StreamReplyNeedsTheConfiguredInnerKey) {
  const QByteArray reply = ReadFixture("envelope_stream.bin");
  bool ok = true;
  // The build ships no inner key.
  EXPECT_TRUE(aes_.Decrypt_AES256ByStream(reply, &ok).isEmpty());
  EXPECT_FALSE(ok);
  ConfigureStreamKey();
  EXPECT_EQ(aes_.Decrypt_AES256ByStream(reply, &ok), plain_);
  EXPECT_TRUE(ok);
  // A first layer that holds fewer than 16 bytes has no inner vector.
  QByteArray shortOuter;
  // Fifteen bytes encrypt to one correctly padded block, so the outer layer opens and the refusal
  // comes from its short content.
  ASSERT_TRUE(aes256::AES256CBCEncrypt(shortOuter, QByteArray(15, 'v'),
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESKey),
                                       tmBuiltInSettings::Key(TtmeBuiltInKey::bkServiceAESIV)));
  EXPECT_TRUE(aes_.Decrypt_AES256ByStream(shortOuter, &ok).isEmpty());
  EXPECT_FALSE(ok);
}

TEST_F(EnvelopeTest, DataFileIsDecipheredOnly) {
  const QByteArray file = ReadFixture("envelope_datafile.bin");
  EXPECT_EQ(aes_.Decrypt_AES256ForDataFile(file), plain_);
  // One byte less leaves no whole number of blocks, and the answer is empty rather than a partial
  // text.
  EXPECT_TRUE(aes_.Decrypt_AES256ForDataFile(file.left(file.size() - 1)).isEmpty());
  EXPECT_TRUE(aes_.Decrypt_AES256ForDataFile(QByteArray()).isEmpty());
}

TEST_F(EnvelopeTest, AnOverriddenServiceKeyIsUsed) {
  // The same text under the same key gives the same envelope, so a difference later can only come
  // from the key.
  const QByteArray before = aes_.Encrypt_AES256(QStringLiteral("ping"), false);
  tmplatform::TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey(tmBuiltInSettings::kRegistryKey, true));
  ASSERT_TRUE(reg.WriteBinaryData(tmBuiltInSettings::KeyValueName(TtmeBuiltInKey::bkServiceAESKey),
                                  QByteArray(32, '\x11')));
  // The cipher object is the one used before the override, so it must look the key up at the call
  // and not keep an earlier copy.
  const QByteArray after = aes_.Encrypt_AES256(QStringLiteral("ping"), false);
  EXPECT_NE(before, after);
  EXPECT_EQ(aes_.Decrypt_AES256(after, false), QStringLiteral("ping"));
  // The fixture made under the shipped key no longer opens.
  bool ok = true;
  EXPECT_TRUE(aes_.Decrypt_AES256(ReadFixture("envelope_request.b64"), true, &ok).isEmpty());
  EXPECT_FALSE(ok);
}

}  // namespace
