#include "common/crypto/CRC32.h"

#include "platform/tmRegularFile.h"

#include <QFile>

#include <zlib.h>

#include <array>

namespace CRC32 {

namespace {

// The read block of the file checksum.
constexpr qsizetype kFileBlock = 65521;

}  // namespace

void FileCRC32(const QString& fileName, quint32& value) {
  // Only a regular file is read: a FIFO in its place would never answer.
  QFile file(fileName);
  value = 0;
  if (tmplatform::OpenRegularFile(file)) DeviceCRC32(file, value);
}

void DeviceCRC32(QIODevice& device, quint32& value) {
  uLong crc = crc32_z(0L, Z_NULL, 0);
  std::array<char, kFileBlock> block;
  for (;;) {
    const qint64 n = device.read(block.data(), kFileBlock);
    if (n <= 0) break;
    crc = crc32_z(crc, reinterpret_cast<const Bytef*>(block.data()), static_cast<z_size_t>(n));
  }
  value = static_cast<quint32>(crc);
}

void StringCRC32(const QByteArray& data, quint32& value) {
  BufferCRC32(data.constData(), data.size(), value);
}

void BufferCRC32(const void* buffer, qsizetype length, quint32& value) {
  uLong crc = crc32_z(0L, Z_NULL, 0);
  if (buffer && length > 0)
    crc = crc32_z(crc, static_cast<const Bytef*>(buffer), static_cast<z_size_t>(length));
  value = static_cast<quint32>(crc);
}

}  // namespace CRC32
