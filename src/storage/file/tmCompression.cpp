#include "storage/file/tmCompression.h"

#include <zlib.h>

#include <limits>

QByteArray TtmCompression::ZCompressString(const QByteArray& AValue) {
  uLongf size = compressBound(static_cast<uLong>(AValue.size()));
  QByteArray result(static_cast<qsizetype>(size), Qt::Uninitialized);
  const int rc = compress2(reinterpret_cast<Bytef*>(result.data()), &size,
                           reinterpret_cast<const Bytef*>(AValue.constData()),
                           static_cast<uLong>(AValue.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw TtmCompressionError(zError(rc));
  result.resize(static_cast<qsizetype>(size));
  return result;
}

QByteArray TtmCompression::ZDecompressString(const QByteArray& AValue) {
  if (AValue.size() > std::numeric_limits<uInt>::max())
    throw TtmCompressionError("zlib input too large");
  z_stream stream{};
  if (inflateInit(&stream) != Z_OK) throw TtmCompressionError("zlib initialisation failed");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AValue.constData()));
  stream.avail_in = static_cast<uInt>(AValue.size());
  QByteArray result;
  char chunk[16384];
  int rc = Z_OK;
  do {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    result.append(chunk, static_cast<qsizetype>(sizeof(chunk) - stream.avail_out));
    // Output space was left over without reaching the end: the data is cut short.
    if (rc == Z_OK && stream.avail_out != 0 && stream.avail_in == 0) {
      rc = Z_BUF_ERROR;
      break;
    }
  } while (rc != Z_STREAM_END);
  inflateEnd(&stream);
  if (rc != Z_STREAM_END)
    throw TtmCompressionError(rc == Z_BUF_ERROR ? "zlib data is incomplete" : zError(rc));
  return result;
}
