#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtGlobal>

// The standard reflected CRC-32 (polynomial 0xEDB88320, preset and final XOR
// 0xFFFFFFFF; "123456789" gives 0xCBF43926), as zlib computes it. Each
// operation returns the value through its output argument.
namespace CRC32 {

// Reads the file in one pass. A file that cannot be opened (or is no regular
// file, tmRegularFile.h) gives 0, the same value as an empty file.
void FileCRC32(const QString& fileName, quint32& value);
// Reads the open device from where it stands to its end.
void DeviceCRC32(QIODevice& device, quint32& value);
void StringCRC32(const QByteArray& data, quint32& value);
void BufferCRC32(const void* buffer, qsizetype length, quint32& value);

}  // namespace CRC32
