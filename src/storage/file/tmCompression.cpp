/*
 * Packs and unpacks byte strings with zlib, turning failures into TtmCompressionError; unpacking
 * goes through the bounded reader, which holds the output to the cap of its input kind.
 */
#include "storage/file/tmCompression.h"

#include <zlib.h>

#include <limits>

QByteArray TtmCompression::ZCompressString(const QByteArray& AValue) {
  // Worst-case output size, so the buffer cannot be too small. compress2 then overwrites size with
  // the length really used, and the resize below cuts the rest.
  uLongf size = compressBound(static_cast<uLong>(AValue.size()));
  QByteArray result(static_cast<qsizetype>(size), Qt::Uninitialized);
  const int rc = compress2(reinterpret_cast<Bytef*>(result.data()), &size,
                           reinterpret_cast<const Bytef*>(AValue.constData()),
                           static_cast<uLong>(AValue.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw TtmCompressionError(zError(rc));
  result.resize(static_cast<qsizetype>(size));
  return result;
}

QByteArray TtmCompression::ZDecompressString(const QByteArray& AValue,
                                             tmBoundedInput::TtmeInputKind AKind) {
  QByteArray result;
  QString error;
  if (!tmBoundedInput::Inflate(AValue, AKind, result, &error))
    throw TtmCompressionError(error.toStdString());
  return result;
}
