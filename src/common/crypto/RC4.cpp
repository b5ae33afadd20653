#include "common/crypto/RC4.h"

#include <utility>

namespace RC4 {

namespace {

const char kInvalidKeyLength[] = "RC4: Invalid key length";

// Wipes the state when the one-shot call ends, also when it ends by an exception.
struct WipeOnExit {
  TRC4State& state;
  ~WipeOnExit() { RC4Wipe(state); }
};

}  // namespace

void RC4Schedule(TRC4State& state, const quint8* key, int keyLength) {
  if (keyLength < 1 || keyLength > 256) throw ERC4Error(kInvalidKeyLength);
  auto& s = state.Current;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<quint8>(i);
  quint8 j = 0;
  for (int i = 0; i < 256; ++i) {
    j = static_cast<quint8>(j + s[i] + key[i % keyLength]);
    std::swap(s[i], s[j]);
  }
  state.Initial = state.Current;
}

void RC4Apply(TRC4State& state, const quint8* input, quint8* output, qsizetype length) {
  auto& s = state.Current;
  quint8 i = 0;
  quint8 j = 0;
  for (qsizetype n = 0; n < length; ++n) {
    i = static_cast<quint8>(i + 1);
    j = static_cast<quint8>(j + s[i]);
    std::swap(s[i], s[j]);
    output[n] = input[n] ^ s[static_cast<quint8>(s[i] + s[j])];
  }
}

void RC4Wipe(TRC4State& state) {
  // Written through a volatile pointer so that the wipe of a state that is
  // about to go out of scope is not optimised away.
  volatile quint8* p = state.Current.data();
  for (int n = 0; n < 256; ++n) p[n] = 0xFF;
  p = state.Initial.data();
  for (int n = 0; n < 256; ++n) p[n] = 0xFF;
}

void RC4Crypt(const QByteArray& key, int keyLength, const void* input, void* output,
              qsizetype length) {
  if (keyLength > key.size()) throw ERC4Error(kInvalidKeyLength);
  TRC4State state;
  WipeOnExit wipe{state};
  RC4Schedule(state, reinterpret_cast<const quint8*>(key.constData()), keyLength);
  RC4Apply(state, static_cast<const quint8*>(input), static_cast<quint8*>(output), length);
}

QByteArray RC4Crypt(const QByteArray& key, const QByteArray& data) {
  QByteArray out(data.size(), Qt::Uninitialized);
  RC4Crypt(key, static_cast<int>(qMin<qsizetype>(key.size(), 257)), data.constData(),
           out.data(), data.size());
  return out;
}

}  // namespace RC4
