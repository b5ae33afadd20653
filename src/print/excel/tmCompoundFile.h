#pragma once

// The compound file (structured storage, version 3 with 512-byte sectors) that
// holds an Excel 97-2003 workbook: one root storage with one stream.
// - The stream is padded with zero bytes to 4,096 bytes when it is shorter,
//   so that it lives in ordinary sectors and the file needs no mini stream
//   (readers stop at the workbook's end record and ignore the padding).
// - Sector allocation table sectors beyond the 109 the header lists are
//   chained through DIFAT sectors, so a stream of any size up to the version's
//   limit (2 GB) can be held.
// Build answers the whole file, or an empty array and the reason when the
// stream is too large.

#include <QByteArray>
#include <QString>

namespace tmcfb {

// The largest stream a version 3 file may hold.
constexpr qint64 kMaxStreamSize = 0x7FFFFFFF;

QByteArray Build(const QString& AStreamName, const QByteArray& AStream, QString& AError);

}  // namespace tmcfb
