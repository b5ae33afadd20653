// The AES envelope of service replies and data files, and the two-layer stream reply.
// The first byte chooses the reader.

#include "common/crypto/mvAES256.h"
#include "tmFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize) {
  if (ASize == 0) return 0;
  static const TmvAES256 aes;
  const QByteArray bytes(reinterpret_cast<const char*>(AData + 1), qsizetype(ASize - 1));
  bool ok = false;
  switch (AData[0] % 4) {
    case 0: aes.Decrypt_AES256(bytes, true, &ok); break;
    case 1: aes.Decrypt_AES256(bytes, false, &ok); break;
    case 2: aes.Decrypt_AES256ByStream(bytes, &ok); break;
    default: aes.Decrypt_AES256ForDataFile(bytes); break;
  }
  return 0;
}
