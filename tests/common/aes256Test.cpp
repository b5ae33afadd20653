/*
 * Checks AES-256 in CBC mode with PKCS#7 padding, both as whole encrypt and decrypt calls and as
 * the padding steps alone. A published vector fixes the ciphertext, and decrypting it again closes
 * the circle. The refusal tests give the output a known text beforehand, because a failed call
 * must return false and leave the output as it was.
 */
#include "common/crypto/aes256.h"

#include <gtest/gtest.h>

namespace {

// NIST SP 800-38A, F.2.5 CBC-AES256.Encrypt.
const QByteArray kNistKey =
    QByteArray::fromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const QByteArray kNistIV = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
const QByteArray kNistPlain = QByteArray::fromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const QByteArray kNistCipher = QByteArray::fromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");

TEST(AES256, EncryptMatchesTheNistVectorThenAddsAPaddingBlock) {
  QByteArray cipher;
  ASSERT_TRUE(aes256::AES256CBCEncrypt(cipher, kNistPlain, kNistKey, kNistIV));
  // 64 bytes of plaintext are a whole number of blocks: a full padding block follows.
  ASSERT_EQ(cipher.size(), 80);
  EXPECT_EQ(cipher.left(64).toHex(), kNistCipher.toHex());

  QByteArray plain;
  ASSERT_TRUE(aes256::AES256CBCDecrypt(plain, cipher, kNistKey, kNistIV));
  EXPECT_EQ(plain, kNistPlain);
}

TEST(AES256, DecryptRefusesBadInputInsteadOfGivingGarbage) {
  QByteArray cipher;
  // Six bytes take ten of padding and fill one block, so the 15-byte cut further down is no whole
  // block.
  ASSERT_TRUE(aes256::AES256CBCEncrypt(cipher, "voyage", kNistKey, kNistIV));
  QByteArray plain = "untouched";
  // The NIST ciphertext alone ends in no valid padding.
  EXPECT_FALSE(aes256::AES256CBCDecrypt(plain, kNistCipher, kNistKey, kNistIV));
  // Lengths that are no whole number of blocks, or nothing at all.
  EXPECT_FALSE(aes256::AES256CBCDecrypt(plain, cipher.left(15), kNistKey, kNistIV));
  EXPECT_FALSE(aes256::AES256CBCDecrypt(plain, QByteArray(), kNistKey, kNistIV));
  // Keys and vectors of the wrong size.
  EXPECT_FALSE(aes256::AES256CBCDecrypt(plain, cipher, kNistKey.left(16), kNistIV));
  EXPECT_FALSE(aes256::AES256CBCEncrypt(plain, "x", kNistKey, kNistIV.left(8)));
  EXPECT_EQ(plain, "untouched");
  // A wrong key: the padding check catches it (the last byte alone cannot).
  int refused = 0;
  // Flips one bit in a different key byte each time. A garbled block still passes the padding
  // check if it happens to end in 01, about once in 256 tries, so up to two of the 32 keys may
  // slip through. Inputs are fixed, so the count does not vary between runs.
  for (int i = 0; i < 32; ++i) {
    QByteArray wrongKey = kNistKey;
    wrongKey[i] = static_cast<char>(wrongKey[i] ^ 0x01);
    if (!aes256::AES256CBCDecrypt(plain, cipher, wrongKey, kNistIV)) ++refused;
  }
  EXPECT_GE(refused, 30);
}

TEST(AES256, PaddingAddsOneToSixteenBytes) {
  struct Case {
    int length;
    int padded;
    char last;
  };
  // The padding value is the number of bytes added: 17 bytes need 15 more to reach 32, while 16
  // already fill a block and get 16 more, so that removal can always find a padding byte.
  const Case cases[] = {{0, 16, 16}, {1, 16, 15}, {15, 16, 1}, {16, 32, 16}, {17, 32, 15}};
  for (const auto& c : cases) {
    QByteArray out;
    ASSERT_TRUE(aes256::AddPKCS7Padding(QByteArray(c.length, 'a'), out));
    ASSERT_EQ(out.size(), c.padded) << c.length;
    EXPECT_EQ(out.mid(c.length), QByteArray(c.padded - c.length, c.last)) << c.length;
  }
}

TEST(AES256, RemovePaddingChecksEveryPaddingByte) {
  struct Case {
    const char* name;
    QByteArray input;
    bool ok;
    QByteArray output;
  };
  const QByteArray block = QByteArray(15, 'x');
  // Each refusal isolates one rule. The 0x11 case is 32 bytes long, so a padding of 17 would fit
  // and only the limit of 16 rejects it; the 0x05 case has just three bytes to take five from. The
  // "abcde" case is eight bytes in all, so removal does not ask for whole blocks.
  const Case cases[] = {
      {"full block", QByteArray("0123456789abcdef") + QByteArray(16, '\x10'), true,
       "0123456789abcdef"},
      {"only a padding block", QByteArray(16, '\x10'), true, ""},
      {"one byte", block + QByteArray(1, '\x01'), true, block},
      {"three bytes", QByteArray("abcde") + QByteArray(3, '\x03'), true, "abcde"},
      {"empty", QByteArray(), false, ""},
      {"last byte zero", block + QByteArray(1, '\0'), false, ""},
      {"last byte above 16", QByteArray(31, 'x') + QByteArray(1, '\x11'), false, ""},
      {"last byte above the length", QByteArray("ab\x05", 3), false, ""},
      {"unequal padding bytes", QByteArray("abcdefghijklm\x02\x01\x03", 16), false, ""},
      {"corrupt inside the padding", QByteArray(12, 'x') + QByteArray("\x04\x04\x05\x04", 4),
       false, ""},
  };
  for (const auto& c : cases) {
    QByteArray out = "before";
    EXPECT_EQ(aes256::RemovePKCS7Padding(c.input, out), c.ok) << c.name;
    EXPECT_EQ(out, c.ok ? c.output : QByteArray("before")) << c.name;
  }
}

}  // namespace
