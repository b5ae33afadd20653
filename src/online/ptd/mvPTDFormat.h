#pragma once

// The byte layout of the port table file "ports.ptd", in one place for the
// reader (TmvPTDFile) and the generator under data/.
//
// The file is the payload compressed as a zlib stream (RFC 1950) and then
// enciphered with RC4 under the port-file key. The payload holds, all integers
// signed 32-bit little-endian:
//   header (16 bytes): version (2), port count ^ kMaskPortCount,
//                      map count ^ kMaskMapCount, turn count ^ kMaskTurnCount
//   port records (460 bytes each, _PTD_PORT) with ID ^ kMaskMapCount and
//                      WPID ^ kMaskTurnCount
//   routing-point map records (two integers), then turn records (two integers).
// Bytes after the turn records are ignored, except for the look-up of index
// names that may follow them:
//   tag "TMIX" (4 bytes), entry count, then the entries (54 bytes each): the
//   port id of a record and, zero-padded in 50 bytes, the name under which the
//   World Port Index lists that record where the table shows it under another
//   name ("PUSAN" for BUSAN). A table of the older layout has no look-up and
//   reads all the same.

#include "common/types/mvTypes.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace mvPTDFormat {

inline constexpr std::int32_t kVersion = 2;
inline constexpr int kHeaderSize = 16;
inline constexpr int kPortRecordSize = 460;
inline constexpr int kPairRecordSize = 8;
inline constexpr char kIndexNameTag[4] = {'T', 'M', 'I', 'X'};
inline constexpr int kIndexNameRecordSize = 54;

// The three masks of the format; each fits in 16 bits. The map mask also masks
// every record's ID, the turn mask every record's WPID.
inline constexpr std::int32_t kMaskPortCount = 0x5A3C;
inline constexpr std::int32_t kMaskMapCount = 0x1E69;
inline constexpr std::int32_t kMaskTurnCount = 0x73B4;

// A routing-point map or turn record: two integers.
struct TPTDPair {
  std::int32_t First = 0;
  std::int32_t Second = 0;
};

// An entry of the look-up of index names: a port id and the index's name of it.
struct TPTDIndexName {
  std::int32_t ID = 0;
  char Name[50] = {};
};

// The content of a table, records unmasked.
struct TPTDContent {
  std::vector<_PTD_PORT> Ports;
  std::vector<TPTDPair> Maps;
  std::vector<TPTDPair> Turns;
  // Empty: no look-up is written, as in the older layout.
  std::vector<TPTDIndexName> IndexNames;
};

// The messages of a file that cannot be read.
inline constexpr char kMsgDifferentVersion[] = "Different file version.";

// Builds the plain payload of the content (records masked on the way).
QByteArray BuildPayload(const TPTDContent& AContent);
// Compresses and enciphers a payload into the bytes of a file. AKey is the
// port-file key.
QByteArray EncodeFile(const QByteArray& APayload, const QByteArray& AKey);

// RC4-deciphers file bytes and inflates the zlib stream. False, with AError,
// when the stream is damaged, truncated or inflates past the port table's cap of
// the bounded entry (tmBoundedInput: 64 MiB, the installed table's payload is
// 1.6 MB); a longer stream is refused, not read.
bool DecipherRC4AndInflate(const QByteArray& AFileBytes, const QByteArray& AKey,
                           QByteArray& APayload, QString& AError);
// Inflates a zlib stream (for the AES form, deciphered by the caller).
bool Inflate(const QByteArray& AStream, QByteArray& APayload, QString& AError);

// Reads a payload into the content. False, with AError, for a version other
// than 2 ("Different file version."), a negative count, or records that run
// past the end of the payload, the look-up of index names included; nothing
// is read beyond APayload.
bool ParsePayload(const QByteArray& APayload, TPTDContent& AContent, QString& AError);

// The checks a downloaded replacement must pass on top of ParsePayload: at
// least one port, every coordinate a finite number within latitude -90..90 and
// longitude -180..180, every name non-empty and zero-terminated; every entry of
// the look-up of index names with a non-empty, zero-terminated name and the id
// of a port record (name type "P") of the table.
bool CheckContentBounds(const TPTDContent& AContent, QString& AError);

// Reads a whole file's bytes (RC4 form) and checks them as a replacement:
// decipher, inflate, parse and bounds.
bool ValidateFileBytes(const QByteArray& AFileBytes, const QByteArray& AKey, QString& AError);

}  // namespace mvPTDFormat
