#pragma once

#include <QByteArray>

// AES-256 (FIPS 197) in CBC mode (NIST SP 800-38A) with PKCS#7 padding. Keys
// are 32 bytes, initialisation vectors and blocks 16 bytes. Every operation
// answers False on any failure and raises nothing.
namespace aes256 {

inline constexpr int kKeySize = 32;
inline constexpr int kBlockSize = 16;

// output = input followed by n bytes of value n, n = 16 - (length mod 16):
// input whose length is a multiple of 16 gets a whole block of 0x10 bytes.
bool AddPKCS7Padding(const QByteArray& input, QByteArray& output);

// output = input without its padding. The padding is checked: False for empty
// input, for a last byte of 0 or above 16 or above the length, and when the
// padding bytes are not all equal to the last one (a wrong key or a damaged
// ciphertext gives that), so no garbage passes as plaintext.
bool RemovePKCS7Padding(const QByteArray& input, QByteArray& output);

// Pads input and enciphers it under key and iv.
bool AES256CBCEncrypt(QByteArray& output, const QByteArray& input, const QByteArray& key,
                      const QByteArray& iv);

// Deciphers input (a non-empty multiple of 16 bytes) under key and iv and
// removes the padding.
bool AES256CBCDecrypt(QByteArray& output, const QByteArray& input, const QByteArray& key,
                      const QByteArray& iv);

}  // namespace aes256
