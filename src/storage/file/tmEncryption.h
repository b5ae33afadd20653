#pragma once

#include <QByteArray>

// RC4 over a buffer, for the readers and writers of the XML workbook formats
// and the workbook-info document. Enciphering and deciphering are the same
// operation.
class TtmEncryption {
 public:
  // Applies RC4 keyed with the bytes of AKey to the first ALength bytes of
  // AData in place. False (and AData unchanged) when ALength is negative or
  // beyond the buffer, or the key is empty or longer than 256 bytes.
  static bool RC4EncryptData(QByteArray& AData, qsizetype ALength, const QByteArray& AKey);
  static bool RC4DecryptData(QByteArray& AData, qsizetype ALength, const QByteArray& AKey);
};
