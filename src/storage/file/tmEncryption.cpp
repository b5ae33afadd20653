/*
 * Applies RC4 in place; the same key yields the same key stream, so a second pass restores the
 * data and deciphering can simply call enciphering.
 */
#include "storage/file/tmEncryption.h"

#include "common/crypto/RC4.h"

bool TtmEncryption::RC4EncryptData(QByteArray& AData, qsizetype ALength, const QByteArray& AKey) {
  if (ALength < 0 || ALength > AData.size()) return false;
  try {
    char* data = AData.data();
    RC4::RC4Crypt(AKey, static_cast<int>(AKey.size()), data, data, ALength);
    return true;
  } catch (const RC4::ERC4Error&) {
    return false;
  }
}

bool TtmEncryption::RC4DecryptData(QByteArray& AData, qsizetype ALength, const QByteArray& AKey) {
  return RC4EncryptData(AData, ALength, AKey);
}
