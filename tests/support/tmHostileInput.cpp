#include "tmHostileInput.h"

#include <zlib.h>

namespace tmtest {

namespace {

// The bytes as raw deflate blocks (no zlib header) ending at a byte boundary with no
// reference before them, so that such pieces can be put one after another.
QByteArray RawBlocks(const QByteArray& ABytes, int AFlush) {
  z_stream z{};
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ABytes.constData()));
  z.avail_in = uInt(ABytes.size());
  QByteArray out;
  char buffer[16384];
  do {
    z.next_out = reinterpret_cast<Bytef*>(buffer);
    z.avail_out = sizeof buffer;
    deflate(&z, AFlush);
    out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
  } while (z.avail_out == 0);
  deflateEnd(&z);
  return out;
}

}  // namespace

QByteArray ZlibBomb(qint64 ABytes, const QByteArray& AHead, char AFill) {
  // A piece of fill is deflated once and repeated: a full flush leaves each piece
  // independent of what came before it.
  constexpr qint64 kPiece = 1024 * 1024;
  const QByteArray fill(kPiece, AFill);
  QByteArray out = QByteArray::fromHex("78da");
  uLong adler = adler32(0L, Z_NULL, 0);
  qint64 left = ABytes;
  const QByteArray head = AHead.left(qsizetype(qMin<qint64>(ABytes, AHead.size())));
  if (!head.isEmpty()) {
    out += RawBlocks(head, Z_FULL_FLUSH);
    adler = adler32(adler, reinterpret_cast<const Bytef*>(head.constData()), uInt(head.size()));
    left -= head.size();
  }
  const QByteArray piece = RawBlocks(fill, Z_FULL_FLUSH);
  const uLong pieceAdler = adler32(adler32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(fill.constData()), uInt(kPiece));
  for (; left >= kPiece; left -= kPiece) {
    out += piece;
    adler = adler32_combine(adler, pieceAdler, kPiece);
  }
  const QByteArray rest = fill.left(qsizetype(left));
  out += RawBlocks(rest, Z_FINISH);
  adler = adler32(adler, reinterpret_cast<const Bytef*>(rest.constData()), uInt(rest.size()));
  for (int shift = 24; shift >= 0; shift -= 8) out += char((adler >> shift) & 0xFF);
  return out;
}

QByteArray Zlib(const QByteArray& ABytes) {
  uLongf size = compressBound(uLong(ABytes.size()));
  QByteArray out(qsizetype(size), Qt::Uninitialized);
  if (compress(reinterpret_cast<Bytef*>(out.data()), &size,
               reinterpret_cast<const Bytef*>(ABytes.constData()), uLong(ABytes.size())) != Z_OK)
    return {};
  out.resize(qsizetype(size));
  return out;
}

QString NestedXML(int ADepth, const QString& ATag, const QString& AInner) {
  const QString open = QLatin1Char('<') + ATag + QLatin1Char('>');
  const QString close = QStringLiteral("</") + ATag + QLatin1Char('>');
  return open.repeated(ADepth) + AInner + close.repeated(ADepth);
}

}  // namespace tmtest
