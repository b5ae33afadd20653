#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <stdexcept>

// RC4, the published stream cipher. Enciphering and deciphering are the same
// operation. Every caller owns its key (see tmBuiltInSettings); this unit owns
// none.
namespace RC4 {

// Raised for a key length outside 1 to 256 bytes.
class ERC4Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TRC4State {
  std::array<quint8, 256> Current;  // the working permutation
  std::array<quint8, 256> Initial;  // the permutation right after the key schedule
};

// Fills the state from the first keyLength bytes of key. Raises ERC4Error
// ("RC4: Invalid key length") when keyLength is below 1 or above 256.
void RC4Schedule(TRC4State& state, const quint8* key, int keyLength);

// XORs the keystream over length bytes of input into output; input and output
// may be the same buffer. The keystream counters start at 0 on every call.
void RC4Apply(TRC4State& state, const quint8* input, quint8* output, qsizetype length);

// Overwrites both arrays of the state with 0xFF.
void RC4Wipe(TRC4State& state);

// One-shot: schedules a fresh state with the first keyLength bytes of key,
// applies it to length bytes and wipes the state. Raises ERC4Error when
// keyLength is outside 1 to 256 or longer than the key text.
void RC4Crypt(const QByteArray& key, int keyLength, const void* input, void* output,
              qsizetype length);

// The whole buffer enciphered (or deciphered) under the whole key text.
QByteArray RC4Crypt(const QByteArray& key, const QByteArray& data);

}  // namespace RC4
