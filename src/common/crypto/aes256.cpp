#include "common/crypto/aes256.h"

#include <openssl/evp.h>

#include <memory>

namespace aes256 {

namespace {

struct CtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CtxPtr = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

// Runs AES-256-CBC without padding over a whole number of blocks.
bool RunCBC(bool encrypt, const QByteArray& input, const QByteArray& key, const QByteArray& iv,
            QByteArray& output) {
  if (key.size() != kKeySize || iv.size() != kBlockSize) return false;
  if (input.isEmpty() || input.size() % kBlockSize != 0) return false;
  if (input.size() > 0x7FFFFFF0) return false;  // beyond what one EVP call takes
  CtxPtr ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
  const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v, encrypt ? 1 : 0) != 1)
    return false;
  EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
  QByteArray out(input.size(), Qt::Uninitialized);
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                       reinterpret_cast<const unsigned char*>(input.constData()),
                       static_cast<int>(input.size())) != 1)
    return false;
  int tail = 0;
  if (EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written,
                         &tail) != 1)
    return false;
  if (written + tail != input.size()) return false;
  output = out;
  return true;
}

}  // namespace

bool AddPKCS7Padding(const QByteArray& input, QByteArray& output) {
  const int n = kBlockSize - static_cast<int>(input.size() % kBlockSize);
  output = input;
  output.append(n, static_cast<char>(n));
  return true;
}

bool RemovePKCS7Padding(const QByteArray& input, QByteArray& output) {
  if (input.isEmpty()) return false;
  const int n = static_cast<unsigned char>(input.back());
  if (n < 1 || n > kBlockSize || n > input.size()) return false;
  for (qsizetype i = input.size() - n; i < input.size(); ++i)
    if (static_cast<unsigned char>(input[i]) != n) return false;
  output = input.left(input.size() - n);
  return true;
}

bool AES256CBCEncrypt(QByteArray& output, const QByteArray& input, const QByteArray& key,
                      const QByteArray& iv) {
  QByteArray padded;
  if (!AddPKCS7Padding(input, padded)) return false;
  return RunCBC(true, padded, key, iv, output);
}

bool AES256CBCDecrypt(QByteArray& output, const QByteArray& input, const QByteArray& key,
                      const QByteArray& iv) {
  QByteArray plain;
  if (!RunCBC(false, input, key, iv, plain)) return false;
  return RemovePKCS7Padding(plain, output);
}

}  // namespace aes256
