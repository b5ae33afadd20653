#include "online/ptd/mvPTDFormat.h"

#include "common/crypto/RC4.h"
#include "common/text/tmBoundedInput.h"

#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_set>

static_assert(std::endian::native == std::endian::little,
              "port records are copied in the file's little-endian layout");

namespace mvPTDFormat {

namespace {

void PutInt(QByteArray& AOut, std::int32_t AValue) {
  const auto u = static_cast<std::uint32_t>(AValue);
  const char bytes[4] = {char(u & 0xFF), char((u >> 8) & 0xFF), char((u >> 16) & 0xFF),
                         char((u >> 24) & 0xFF)};
  AOut.append(bytes, 4);
}

std::int32_t GetInt(const char* AData) {
  const auto* p = reinterpret_cast<const unsigned char*>(AData);
  return static_cast<std::int32_t>(std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) |
                                   (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24));
}

bool IsTerminated(const char* AText, size_t ASize) {
  return std::memchr(AText, 0, ASize) != nullptr;
}

}  // namespace

QByteArray BuildPayload(const TPTDContent& AContent) {
  QByteArray out;
  out.reserve(kHeaderSize + qsizetype(AContent.Ports.size()) * kPortRecordSize +
              qsizetype(AContent.Maps.size() + AContent.Turns.size()) * kPairRecordSize +
              (AContent.IndexNames.empty()
                   ? 0
                   : 8 + qsizetype(AContent.IndexNames.size()) * kIndexNameRecordSize));
  PutInt(out, kVersion);
  PutInt(out, std::int32_t(AContent.Ports.size()) ^ kMaskPortCount);
  PutInt(out, std::int32_t(AContent.Maps.size()) ^ kMaskMapCount);
  PutInt(out, std::int32_t(AContent.Turns.size()) ^ kMaskTurnCount);
  for (const _PTD_PORT& port : AContent.Ports) {
    _PTD_PORT masked = port;
    masked.ID ^= kMaskMapCount;
    masked.WPID ^= kMaskTurnCount;
    // The packed record is copied as it is: the host is little-endian like the file.
    out.append(reinterpret_cast<const char*>(&masked), kPortRecordSize);
  }
  for (const TPTDPair& pair : AContent.Maps) {
    PutInt(out, pair.First);
    PutInt(out, pair.Second);
  }
  for (const TPTDPair& pair : AContent.Turns) {
    PutInt(out, pair.First);
    PutInt(out, pair.Second);
  }
  if (!AContent.IndexNames.empty()) {
    out.append(kIndexNameTag, sizeof(kIndexNameTag));
    PutInt(out, std::int32_t(AContent.IndexNames.size()));
    for (const TPTDIndexName& entry : AContent.IndexNames) {
      PutInt(out, entry.ID);
      out.append(entry.Name, sizeof(entry.Name));
    }
  }
  return out;
}

QByteArray EncodeFile(const QByteArray& APayload, const QByteArray& AKey) {
  uLongf size = compressBound(uLong(APayload.size()));
  QByteArray stream(qsizetype(size), Qt::Uninitialized);
  if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
                reinterpret_cast<const Bytef*>(APayload.constData()), uLong(APayload.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    return {};
  stream.resize(qsizetype(size));
  return RC4::RC4Crypt(AKey, stream);
}

bool Inflate(const QByteArray& AStream, QByteArray& APayload, QString& AError) {
  QString reason;
  tmBoundedInput::TtmrInflateLimit limit = tmBoundedInput::InflateLimit(tmBoundedInput::TtmeInputKind::ikPortTable);
  // The header's counts give the payload's size: inflated into one buffer of that
  // size, the table is not copied once more (its pages are costly to touch at start).
  QByteArray head;
  if (tmBoundedInput::InflateHead(AStream, kHeaderSize, head) && head.size() == kHeaderSize) {
    const std::int64_t ports = GetInt(head.constData() + 4) ^ kMaskPortCount;
    const std::int64_t pairs =
        std::int64_t(GetInt(head.constData() + 8) ^ kMaskMapCount) + (GetInt(head.constData() + 12) ^ kMaskTurnCount);
    if (ports >= 0 && pairs >= 0) limit.ExpectedBytes = kHeaderSize + ports * kPortRecordSize + pairs * kPairRecordSize;
  }
  if (tmBoundedInput::Inflate(AStream, limit, APayload, &reason)) return true;
  AError = QStringLiteral("The port table cannot be decompressed. ") + reason;
  return false;
}

bool DecipherRC4AndInflate(const QByteArray& AFileBytes, const QByteArray& AKey,
                           QByteArray& APayload, QString& AError) {
  if (AFileBytes.isEmpty()) {
    AError = QStringLiteral("The port table file is empty.");
    return false;
  }
  return Inflate(RC4::RC4Crypt(AKey, AFileBytes), APayload, AError);
}

bool ParsePayload(const QByteArray& APayload, TPTDContent& AContent, QString& AError) {
  AContent = {};
  if (APayload.size() < kHeaderSize) {
    AError = QStringLiteral("The port table header is incomplete.");
    return false;
  }
  const char* data = APayload.constData();
  if (GetInt(data) != kVersion) {
    AError = QString::fromLatin1(kMsgDifferentVersion);
    return false;
  }
  const std::int32_t portCount = GetInt(data + 4) ^ kMaskPortCount;
  const std::int32_t mapCount = GetInt(data + 8) ^ kMaskMapCount;
  const std::int32_t turnCount = GetInt(data + 12) ^ kMaskTurnCount;
  if (portCount < 0 || mapCount < 0 || turnCount < 0) {
    AError = QStringLiteral("The port table header holds a negative count.");
    return false;
  }
  const qint64 needed = qint64(kHeaderSize) + qint64(portCount) * kPortRecordSize +
                        (qint64(mapCount) + qint64(turnCount)) * kPairRecordSize;
  if (needed > APayload.size()) {
    AError = QStringLiteral("The port table holds fewer records than its header counts.");
    return false;
  }
  AContent.Ports.resize(size_t(portCount));
  const char* p = data + kHeaderSize;
  for (_PTD_PORT& port : AContent.Ports) {
    std::memcpy(&port, p, kPortRecordSize);
    port.ID ^= kMaskMapCount;
    port.WPID ^= kMaskTurnCount;
    p += kPortRecordSize;
  }
  auto readPairs = [&p](std::vector<TPTDPair>& AList, std::int32_t ACount) {
    AList.resize(size_t(ACount));
    for (TPTDPair& pair : AList) {
      pair.First = GetInt(p);
      pair.Second = GetInt(p + 4);
      p += kPairRecordSize;
    }
  };
  readPairs(AContent.Maps, mapCount);
  readPairs(AContent.Turns, turnCount);

  // The look-up of index names, when the bytes after the turn records begin
  // with its tag; any other bytes there are ignored.
  const qint64 rest = APayload.size() - (p - data);
  if (rest < qint64(sizeof(kIndexNameTag)) ||
      std::memcmp(p, kIndexNameTag, sizeof(kIndexNameTag)) != 0)
    return true;
  const std::int32_t nameCount = rest >= 8 ? GetInt(p + 4) : -1;
  if (nameCount < 0 || qint64(nameCount) * kIndexNameRecordSize > rest - 8) {
    AError = QStringLiteral("The port table's look-up of index names is damaged.");
    AContent = {};
    return false;
  }
  p += 8;
  AContent.IndexNames.resize(size_t(nameCount));
  for (TPTDIndexName& entry : AContent.IndexNames) {
    entry.ID = GetInt(p);
    std::memcpy(entry.Name, p + 4, sizeof(entry.Name));
    p += kIndexNameRecordSize;
  }
  return true;
}

bool CheckContentBounds(const TPTDContent& AContent, QString& AError) {
  if (AContent.Ports.empty()) {
    AError = QStringLiteral("The port table holds no port.");
    return false;
  }
  for (size_t i = 0; i < AContent.Ports.size(); ++i) {
    const _PTD_PORT& port = AContent.Ports[i];
    const bool named = port.Name[0] != 0 && IsTerminated(port.Name, sizeof(port.Name)) &&
                       IsTerminated(port.CountryName, sizeof(port.CountryName)) &&
                       IsTerminated(port.CountryCode2, sizeof(port.CountryCode2));
    const bool placed = std::isfinite(port.Latitude) && std::isfinite(port.Longitude) &&
                        std::isfinite(port.TimeZone) && std::fabs(port.Latitude) <= 90 &&
                        std::fabs(port.Longitude) <= 180 && std::fabs(port.TimeZone) <= 14;
    if (!named || !placed) {
      AError = QStringLiteral("Port record %1 of the port table is not valid.").arg(i + 1);
      return false;
    }
  }
  if (AContent.IndexNames.empty()) return true;
  std::unordered_set<std::int32_t> portIds;
  for (const _PTD_PORT& port : AContent.Ports)
    if (port.NameType == 'P') portIds.insert(port.ID);
  for (size_t i = 0; i < AContent.IndexNames.size(); ++i) {
    const TPTDIndexName& entry = AContent.IndexNames[i];
    if (entry.Name[0] == 0 || !IsTerminated(entry.Name, sizeof(entry.Name)) ||
        !portIds.count(entry.ID)) {
      AError = QStringLiteral("Index name %1 of the port table is not valid.").arg(i + 1);
      return false;
    }
  }
  return true;
}

bool ValidateFileBytes(const QByteArray& AFileBytes, const QByteArray& AKey, QString& AError) {
  QByteArray payload;
  TPTDContent content;
  return DecipherRC4AndInflate(AFileBytes, AKey, payload, AError) &&
         ParsePayload(payload, content, AError) && CheckContentBounds(content, AError);
}

}  // namespace mvPTDFormat
