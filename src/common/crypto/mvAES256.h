#pragma once

#include "common/text/tmBoundedInput.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// The envelope of the distance-service requests and replies and of the
// downloaded data files: zlib compression, AES-256-CBC under the service key
// and vector (tmBuiltInSettings), and Base64. The component keeps no state;
// the key material is read when a call needs it.
class TmvAES256 : public QObject {
 public:
  explicit TmvAES256(QObject* AOwner = nullptr);

  // The text as UTF-8, zlib-compressed at level 9, padded and enciphered; with
  // ABase64Encode in Base64 with CR LF after every 76 characters. Empty when
  // the cipher step fails.
  QByteArray Encrypt_AES256(const QString& ARequestStr, bool ABase64Encode) const;

  // The reverse: Base64-decoded when asked (characters outside the alphabet,
  // such as line breaks, are skipped), deciphered, inflated and decoded from
  // UTF-8. A reply that cannot be unwrapped (wrong length or padding, damaged
  // zlib data, past the inflate cap of AKind: the service reply's unless the
  // caller names another) gives empty text, sets *AOk to False and says why in
  // *AReason (without AReason an inflation failure is logged).
  QString Decrypt_AES256(const QByteArray& AResponseStr, bool ABase64Encode,
                         bool* AOk = nullptr, QString* AReason = nullptr,
                         tmBoundedInput::TtmeInputKind AKind = tmBoundedInput::TtmeInputKind::ikServiceReply) const;
  // The same, the plain reply left as its UTF-8 bytes (a reply of a whole vessel
  // list is read from them: its text would take twice their size).
  QByteArray Decrypt_AES256ToUtf8(const QByteArray& AResponseStr, bool ABase64Encode, bool* AOk = nullptr,
                                  QString* AReason = nullptr,
                                  tmBoundedInput::TtmeInputKind AKind = tmBoundedInput::TtmeInputKind::ikServiceReply) const;

  // A two-layer binary reply: deciphered under the service key and vector;
  // the first 16 plain bytes are the vector of the inner layer, which is
  // deciphered under the stream key and inflated. Empty and *AOk False when
  // any step fails.
  QByteArray Decrypt_AES256ByStream(const QByteArray& AResponseStr, bool* AOk = nullptr) const;

  // A data file: deciphered under the service key and vector, nothing more.
  // Empty when the decipherment fails.
  QByteArray Decrypt_AES256ForDataFile(const QByteArray& AResponseStr) const;
};
