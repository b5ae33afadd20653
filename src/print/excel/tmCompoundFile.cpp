// The compound file writer. The file is laid out in one pass, sector by sector:
//   header (512 bytes) | allocation table sectors | DIFAT sectors | stream | directory
// so every chain is a run of consecutive sectors.
#include "print/excel/tmCompoundFile.h"

#include <QtEndian>

#include <cstdint>

namespace {

constexpr int kCfbSector = 512;
constexpr int kCfbEntriesPerSector = kCfbSector / 4;  // allocation table entries
constexpr int kCfbHeaderDifat = 109;                   // table sectors listed in the header
constexpr int kCfbDifatPerSector = kCfbEntriesPerSector - 1;  // the last one chains on
constexpr int kCfbMiniStreamCutoff = 4096;
constexpr int kCfbDirectoryEntry = 128;

constexpr quint32 kCfbFreeSect = 0xFFFFFFFF;
constexpr quint32 kCfbEndOfChain = 0xFFFFFFFE;
constexpr quint32 kCfbFatSect = 0xFFFFFFFD;
constexpr quint32 kCfbDifSect = 0xFFFFFFFC;
constexpr quint32 kCfbNoStream = 0xFFFFFFFF;

constexpr quint8 kCfbTypeStream = 2;
constexpr quint8 kCfbTypeRoot = 5;
constexpr quint8 kCfbBlack = 1;

void CfbPut16(QByteArray& ABytes, qsizetype AAt, quint16 AValue) { qToLittleEndian(AValue, ABytes.data() + AAt); }
void CfbPut32(QByteArray& ABytes, qsizetype AAt, quint32 AValue) { qToLittleEndian(AValue, ABytes.data() + AAt); }

// One 128-byte directory entry at AAt; an empty name makes an unused entry.
void CfbDirectoryEntry(QByteArray& ABytes, qsizetype AAt, const QString& AName, quint8 AType, quint32 AChild,
                       quint32 AStart, quint32 ASize) {
  CfbPut32(ABytes, AAt + 68, kCfbNoStream);  // left sibling
  CfbPut32(ABytes, AAt + 72, kCfbNoStream);  // right sibling
  CfbPut32(ABytes, AAt + 76, AChild);
  if (AName.isEmpty()) return;
  const QString name = AName.left(31);  // 32 UTF-16 units with the terminating zero
  for (qsizetype i = 0; i < name.size(); ++i) CfbPut16(ABytes, AAt + 2 * i, name[i].unicode());
  CfbPut16(ABytes, AAt + 64, quint16((name.size() + 1) * 2));
  ABytes[AAt + 66] = char(AType);
  ABytes[AAt + 67] = char(kCfbBlack);
  CfbPut32(ABytes, AAt + 116, AStart);
  CfbPut32(ABytes, AAt + 120, ASize);
}

}  // namespace

namespace tmcfb {

QByteArray Build(const QString& AStreamName, const QByteArray& AStream, QString& AError) {
  if (AStream.size() > kMaxStreamSize) {
    AError = QStringLiteral("the workbook is larger than an Excel 97-2003 file can hold (2 GB)");
    return {};
  }
  const qint64 streamSize = std::max<qint64>(AStream.size(), kCfbMiniStreamCutoff);
  const qint64 streamSectors = (streamSize + kCfbSector - 1) / kCfbSector;
  // The table covers every sector, its own and the DIFAT sectors included.
  qint64 fatSectors = 1;
  qint64 difatSectors = 0;
  for (;;) {
    const qint64 sectors = fatSectors + difatSectors + streamSectors + 1;
    const qint64 fat = (sectors + kCfbEntriesPerSector - 1) / kCfbEntriesPerSector;
    const qint64 difat =
        fat > kCfbHeaderDifat ? (fat - kCfbHeaderDifat + kCfbDifatPerSector - 1) / kCfbDifatPerSector : 0;
    if (fat == fatSectors && difat == difatSectors) break;
    fatSectors = fat;
    difatSectors = difat;
  }
  const quint32 firstDifat = quint32(fatSectors);
  const quint32 firstStream = quint32(fatSectors + difatSectors);
  const quint32 directory = quint32(firstStream + streamSectors);
  const qint64 sectorCount = directory + 1;

  QByteArray file((1 + sectorCount) * kCfbSector, '\0');
  const auto sector = [](qint64 AIndex) { return (AIndex + 1) * kCfbSector; };

  // Header.
  static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
  std::copy(kSignature, kSignature + 8, file.data());
  CfbPut16(file, 24, 0x003E);  // minor version
  CfbPut16(file, 26, 0x0003);  // major version 3: 512-byte sectors
  CfbPut16(file, 28, 0xFFFE);  // little-endian
  CfbPut16(file, 30, 9);       // sector size 2^9
  CfbPut16(file, 32, 6);       // mini sector size 2^6
  CfbPut32(file, 44, quint32(fatSectors));
  CfbPut32(file, 48, directory);
  CfbPut32(file, 56, kCfbMiniStreamCutoff);
  CfbPut32(file, 60, kCfbEndOfChain);  // no mini allocation table
  CfbPut32(file, 68, difatSectors > 0 ? firstDifat : kCfbEndOfChain);
  CfbPut32(file, 72, quint32(difatSectors));
  for (int i = 0; i < kCfbHeaderDifat; ++i)
    CfbPut32(file, 76 + 4 * i, i < fatSectors ? quint32(i) : kCfbFreeSect);

  // DIFAT sectors: the table sectors after the first 109, chained.
  for (qint64 d = 0; d < difatSectors; ++d) {
    const qint64 at = sector(firstDifat + d);
    for (int i = 0; i < kCfbDifatPerSector; ++i) {
      const qint64 fat = kCfbHeaderDifat + d * kCfbDifatPerSector + i;
      CfbPut32(file, at + 4 * i, fat < fatSectors ? quint32(fat) : kCfbFreeSect);
    }
    CfbPut32(file, at + 4 * kCfbDifatPerSector, d + 1 < difatSectors ? quint32(firstDifat + d + 1) : kCfbEndOfChain);
  }

  // The allocation table: what each sector is, and each chain's next sector.
  for (qint64 s = 0; s < fatSectors * kCfbEntriesPerSector; ++s) {
    quint32 entry = kCfbFreeSect;
    if (s < fatSectors) entry = kCfbFatSect;
    else if (s < firstStream) entry = kCfbDifSect;
    else if (s < directory) entry = s + 1 < directory ? quint32(s + 1) : kCfbEndOfChain;
    else if (s == directory) entry = kCfbEndOfChain;
    CfbPut32(file, sector(s / kCfbEntriesPerSector) + 4 * (s % kCfbEntriesPerSector), entry);
  }

  // The stream, then the directory: the root (no mini stream) and the stream
  // as its only child; the other two entries of the sector are unused.
  std::copy(AStream.cbegin(), AStream.cend(), file.begin() + sector(firstStream));
  const qint64 dir = sector(directory);
  CfbDirectoryEntry(file, dir, QStringLiteral("Root Entry"), kCfbTypeRoot, 1, kCfbEndOfChain, 0);
  CfbDirectoryEntry(file, dir + kCfbDirectoryEntry, AStreamName, kCfbTypeStream, kCfbNoStream, firstStream,
                    quint32(streamSize));
  CfbDirectoryEntry(file, dir + 2 * kCfbDirectoryEntry, QString(), 0, kCfbNoStream, 0, 0);
  CfbDirectoryEntry(file, dir + 3 * kCfbDirectoryEntry, QString(), 0, kCfbNoStream, 0, 0);
  return file;
}

}  // namespace tmcfb
