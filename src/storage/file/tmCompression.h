#pragma once

#include "common/text/tmBoundedInput.h"

#include <QByteArray>

#include <stdexcept>

// Raised for data that is not a valid zlib stream.
class TtmCompressionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// zlib streams (RFC 1950) of 8-bit strings.
class TtmCompression {
 public:
  // At zlib's default compression level.
  static QByteArray ZCompressString(const QByteArray& AValue);
  // Raises TtmCompressionError for damaged or truncated data and for data that
  // inflates past the cap of its kind (the files of this layer are workbook-info
  // documents); the error's text says which.
  static QByteArray ZDecompressString(
      const QByteArray& AValue,
      tmBoundedInput::TtmeInputKind AKind = tmBoundedInput::TtmeInputKind::ikWorkbookInfo);
};
