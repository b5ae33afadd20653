/*
 * Checks the RC4 cipher through its one-call forms and through the separate schedule, apply and
 * wipe steps. Published keystreams and a classic ciphertext fix the output, while the other tests
 * cover key length limits, work in place and the contents of the state. The state has to be
 * scheduled from a key before it is applied, and wiping comes last because it overwrites the
 * permutation.
 */
#include "common/crypto/RC4.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives the bytes 01, 02, 03 and so on up to n; n = 5 gives 01 02 03 04 05.
QByteArray KeyOfBytes1To(int n) {
  QByteArray key;
  for (int i = 1; i <= n; ++i) key.append(static_cast<char>(i));
  return key;
}

// Keystream (RC4 over zero bytes) at the offsets of RFC 6229.
TEST(RC4, MatchesTheRfc6229KeystreamVectors) {
  struct Case {
    int keyLength;
    int offset;
    QByteArray expected;
  };
  const Case cases[] = {
      {5, 0, "b2396305f03dc027ccc3524a0a1118a8"},
      {5, 16, "6982944f18fc82d589c403a47a0d0919"},
      {5, 4096, "ff25b58995996707e51fbdf08b34d875"},
      {16, 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
      {32, 0, "eaa6bd25880bf93d3f5d1e4ca2611d91"},
      {32, 16, "cfa45c9f7e714b54bdfa80027cb14380"},
  };
  for (const auto& c : cases) {
    // RC4 XORs its keystream into the data, so zero bytes come out as the keystream itself. For
    // offset 4096 this encrypts 4112 bytes and compares the last 16.
    const QByteArray zeros(c.offset + 16, '\0');
    const QByteArray stream = RC4::RC4Crypt(KeyOfBytes1To(c.keyLength), zeros);
    EXPECT_EQ(stream.mid(c.offset, 16).toHex(), c.expected)
        << "key length " << c.keyLength << " offset " << c.offset;
  }
}

TEST(RC4, KeyLengthMustBeOneTo256) {
  // Longer than the 257 tried below, so that length is refused for exceeding 256 and not for
  // running past the key text.
  const QByteArray longKey(300, 'k');
  char buffer[4] = {1, 2, 3, 4};
  for (int length : {0, -1, 257}) {
    try {
      RC4::RC4Crypt(longKey, length, buffer, buffer, sizeof buffer);
      ADD_FAILURE() << "no exception for key length " << length;
    } catch (const RC4::ERC4Error& e) {
      EXPECT_STREQ(e.what(), "RC4: Invalid key length");
    }
  }
  // A key length beyond the key text would read past it.
  EXPECT_THROW(RC4::RC4Crypt(QByteArray("abc"), 4, buffer, buffer, sizeof buffer), RC4::ERC4Error);
  // 256 works; only the first key-length bytes of the text count.
  QByteArray data("Ballast leg to Santos");
  const QByteArray with256 = RC4::RC4Crypt(longKey.left(256), data);
  // The copy shares its bytes until data() detaches it, so the original stays readable for the
  // last comparison.
  QByteArray inPlace = data;
  RC4::RC4Crypt(longKey, 256, inPlace.constData(), inPlace.data(), inPlace.size());
  EXPECT_EQ(inPlace, with256);
  EXPECT_NE(inPlace, data);
}

TEST(RC4, TwiceWithTheSameKeyRestoresTheInputInPlace) {
  const QByteArray key("Harbour master 42");
  QByteArray data;
  for (int i = 0; i < 1000; ++i) data.append(static_cast<char>(i * 7));
  QByteArray buffer = data;
  RC4::RC4Crypt(key, key.size(), buffer.constData(), buffer.data(), buffer.size());
  EXPECT_NE(buffer, data);
  // Each call starts the keystream afresh from the key, so the second XOR cancels the first.
  RC4::RC4Crypt(key, key.size(), buffer.constData(), buffer.data(), buffer.size());
  EXPECT_EQ(buffer, data);
}

TEST(RC4, ScheduleKeepsTheInitialPermutationAndWipeFillsFF) {
  RC4::TRC4State state;
  const QByteArray key("Key");
  RC4::RC4Schedule(state, reinterpret_cast<const quint8*>(key.constData()), key.size());
  EXPECT_EQ(state.Initial, state.Current);
  // A permutation of 0..255.
  auto sorted = state.Current;
  std::sort(sorted.begin(), sorted.end());
  // Sorted, 256 entries that each equal their index mean that no value is missing or doubled.
  for (int i = 0; i < 256; ++i) ASSERT_EQ(sorted[i], i);
  // "Plaintext" under "Key" is the classic bbf316e8d940af0ad3.
  const QByteArray plain("Plaintext");
  QByteArray out(plain.size(), '\0');
  RC4::RC4Apply(state, reinterpret_cast<const quint8*>(plain.constData()),
                reinterpret_cast<quint8*>(out.data()), plain.size());
  EXPECT_EQ(out.toHex(), "bbf316e8d940af0ad3");
  // Applying the cipher swaps entries of the current permutation as it goes, so it no longer
  // matches the initial one.
  EXPECT_NE(state.Initial, state.Current);
  RC4::RC4Wipe(state);
  for (int i = 0; i < 256; ++i) {
    ASSERT_EQ(state.Current[i], 0xFF);
    ASSERT_EQ(state.Initial[i], 0xFF);
  }
}

}  // namespace
