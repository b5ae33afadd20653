#include "tmHostileInput.h"

#include <zlib.h>

namespace tmtest {

QByteArray ZlibBomb(qint64 ABytes, const QByteArray& AHead, char AFill) {
  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) return {};
  const QByteArray fill(64 * 1024, AFill);
  QByteArray out;
  char buffer[16384];
  qint64 left = ABytes;
  bool first = true;
  int flush = Z_NO_FLUSH;
  do {
    const QByteArray& source = first && !AHead.isEmpty() ? AHead : fill;
    first = false;
    const qint64 piece = qMin<qint64>(left, source.size());
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(source.constData()));
    z.avail_in = uInt(piece);
    left -= piece;
    flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  } while (flush != Z_FINISH);
  deflateEnd(&z);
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
