#include "common/text/tmBoundedInput.h"

#include <QDomDocument>
#include <QXmlStreamReader>

#include <zlib.h>

#include <limits>
#include <vector>

namespace tmBoundedInput {

namespace {

constexpr qint64 kKiB = 1024;
constexpr qint64 kMiB = 1024 * kKiB;

// The caps of each kind and the largest real input they were chosen from (inflated
// bytes; XML texts in UTF-16 units; nodes are elements and text runs):
// - service reply: the development double's reply to the longest request it takes
//   (21 ports, 20 legs, every canal allowed) is 6,218 characters in 169 elements; a
//   real route with a few hundred waypoints per leg stays near 1 MB and 20,000
//   nodes. Caps: 16 MiB inflated, 16 Mi characters, 100,000 nodes.
// - workbook-info document: that of a workbook of 150 sheets (the sheet limit) with
//   every text 100 characters long is 124,178 characters in 4,051 nodes (1,295 bytes
//   in its file). Caps: 4 MiB, 4 Mi characters, 50,000 nodes.
// - older XML workbook: a sheet with one cargo and one port and every element the
//   format reads is 2,597 characters in 29 elements; with 20 cargoes and 22 ports
//   about 33,000 characters in 270 elements, so 150 such sheets come to about 5
//   million characters and 40,000 elements. Caps: 32 Mi characters, 400,000 nodes
//   (the format is not compressed).
// - ECA polygon file: the installed "seca2.pgn" inflates to 8,628 bytes (6
//   polygons). Cap: 8 MiB (15 polygons of 30,000 points each).
// - port table: the installed "ports.ptd" inflates to 1,671,680 bytes (3,634
//   records). Cap: 64 MiB (about 145,000 records).
// - vessel-list cache: 2,000 vessels inflate to 5.3 MB in 386,000 nodes (about 193
//   nodes and 2.7 KB a vessel, depth 3). Caps: 32 MiB, 32 Mi characters, 2,000,000
//   nodes (about 10,000 vessels).
// - any other document (route texts kept in workbooks, route hand-off files, view
//   state, the temporary-server reply): the reply's XML caps.
struct TKindCaps {
  TtmrInflateLimit Inflate;
  TtmrXMLLimits XML;
};

TKindCaps CapsOf(TtmeInputKind AKind) {
  switch (AKind) {
    case TtmeInputKind::ikServiceReply:
      return {{16 * kMiB, false}, {kMaxXMLDepth, 16 * kMiB, 100000}};
    case TtmeInputKind::ikWorkbookInfo:
      return {{4 * kMiB, true}, {kMaxXMLDepth, 4 * kMiB, 50000}};
    case TtmeInputKind::ikOldWorkbook:
      return {{32 * kMiB, true}, {kMaxXMLDepth, 32 * kMiB, 400000}};
    case TtmeInputKind::ikPolygonFile:
      return {{8 * kMiB, true}, {kMaxXMLDepth, 16 * kMiB, 100000}};
    case TtmeInputKind::ikPortTable:
      return {{64 * kMiB, true}, {kMaxXMLDepth, 16 * kMiB, 100000}};
    case TtmeInputKind::ikVesselCache:
      return {{32 * kMiB, false}, {kMaxXMLDepth, 32 * kMiB, 2000000}};
    case TtmeInputKind::ikDocument:
      break;
  }
  return {{16 * kMiB, false}, {kMaxXMLDepth, 16 * kMiB, 100000}};
}

void SetError(QString* AError, const QString& AText) {
  if (AError) *AError = AText;
}

QString SizeText(qint64 ABytes) {
  if (ABytes >= kMiB && ABytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(ABytes / kMiB);
  return QStringLiteral("%1 bytes").arg(ABytes);
}

// The streaming pass over a text or the bytes of a file.
template <typename TInput>
bool Measure(const TInput& AInput, const TtmrXMLLimits& ALimits, QString* AError) {
  if (AInput.size() > ALimits.MaxChars) {
    SetError(AError, QStringLiteral("The document is longer than %1 characters.").arg(ALimits.MaxChars));
    return false;
  }
  QXmlStreamReader reader(AInput);
  int depth = 0;
  qint64 nodes = 0;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement:
        ++nodes;
        if (++depth > ALimits.MaxDepth) {
          SetError(AError, QStringLiteral("The document nests deeper than %1 levels (line %2, column %3).")
                               .arg(ALimits.MaxDepth)
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber()));
          return false;
        }
        break;
      case QXmlStreamReader::EndElement: --depth; break;
      case QXmlStreamReader::Characters:
        if (!reader.isWhitespace()) ++nodes;
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference: ++nodes; break;
      default: break;
    }
    if (nodes > ALimits.MaxNodes) {
      SetError(AError, QStringLiteral("The document holds more than %1 nodes.").arg(ALimits.MaxNodes));
      return false;
    }
  }
  if (reader.hasError()) {
    SetError(AError, QStringLiteral("%1 (line %2, column %3)")
                         .arg(reader.errorString())
                         .arg(reader.lineNumber())
                         .arg(reader.columnNumber()));
    return false;
  }
  return true;
}

// The measured input parsed into the document (left untouched on failure).
template <typename TInput>
bool Load(const TInput& AInput, const TtmrXMLLimits& ALimits, QDomDocument& ADocument, QString* AError) {
  if (!Measure(AInput, ALimits, AError)) return false;
  QDomDocument loaded;
  QString message;
  int line = 0;
  int column = 0;
  if (!loaded.setContent(AInput, &message, &line, &column)) {
    SetError(AError, QStringLiteral("%1 (line %2, column %3)").arg(message).arg(line).arg(column));
    return false;
  }
  ADocument = loaded;
  return true;
}

}  // namespace

TtmrInflateLimit InflateLimit(TtmeInputKind AKind) { return CapsOf(AKind).Inflate; }

TtmrXMLLimits XMLLimits(TtmeInputKind AKind) { return CapsOf(AKind).XML; }

bool Inflate(QByteArrayView AStream, TtmeInputKind AKind, QByteArray& AOutput, QString* AError) {
  return Inflate(AStream, InflateLimit(AKind), AOutput, AError);
}

bool Inflate(QByteArrayView AStream, const TtmrInflateLimit& ALimit, QByteArray& AOutput,
             QString* AError) {
  AOutput.clear();
  if (AStream.isEmpty()) {
    SetError(AError, QStringLiteral("The compressed data is empty."));
    return false;
  }
  if (AStream.size() > qsizetype(std::numeric_limits<uInt>::max())) {
    SetError(AError, QStringLiteral("The compressed data is too large."));
    return false;
  }
  z_stream z{};
  if (inflateInit(&z) != Z_OK) {
    SetError(AError, QStringLiteral("The compressed data cannot be read (zlib does not start)."));
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AStream.data()));
  z.avail_in = uInt(AStream.size());
  const qint64 cap = qMax<qint64>(ALimit.MaxBytes, 0);
  // Inflated into pieces of exact size: the first near the usual ratio, each further
  // one as large as all before it, none past the cap, so the output never holds more
  // than the cap while it grows (a growing single buffer would hold its old and its
  // new copy at once).
  std::vector<QByteArray> pieces;
  qint64 produced = 0;
  qint64 used = 0;  // of the last piece
  int rc = Z_OK;
  QString failure;
  while (rc == Z_OK) {
    if (pieces.empty() || used == pieces.back().size()) {
      if (produced >= cap) {
        // Full at the cap: one byte more would pass it.
        unsigned char probe = 0;
        z.next_out = &probe;
        z.avail_out = 1;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_STREAM_END && z.avail_out == 1) break;  // ended exactly at the cap
        if (z.avail_out == 0) {
          failure = QStringLiteral("The data inflates to more than %1.").arg(SizeText(cap));
          rc = Z_MEM_ERROR;
        } else if (rc == Z_OK || rc == Z_STREAM_END) {
          rc = Z_BUF_ERROR;
        }
        break;
      }
      const qint64 size = pieces.empty() ? qMax<qint64>(64 * kKiB, qint64(AStream.size()) * 4) : produced;
      pieces.emplace_back(qsizetype(qMin(size, cap - produced)), Qt::Uninitialized);
      used = 0;
    }
    QByteArray& piece = pieces.back();
    z.next_out = reinterpret_cast<Bytef*>(piece.data() + used);
    z.avail_out = uInt(piece.size() - used);
    const uInt before = z.avail_out;
    rc = inflate(&z, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    used += before - z.avail_out;
    produced += before - z.avail_out;
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      rc = Z_BUF_ERROR;  // the input ends before the stream does
      break;
    }
  }
  const uInt rest = z.avail_in;
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    if (failure.isEmpty())
      failure = rc == Z_BUF_ERROR ? QStringLiteral("The compressed data is cut short.")
                                  : QStringLiteral("The compressed data is damaged (%1).")
                                        .arg(QString::fromLatin1(zError(rc)));
    SetError(AError, failure);
    return false;
  }
  if (rest != 0 && !ALimit.AllowTrailing) {
    SetError(AError, QStringLiteral("Bytes follow the end of the compressed data."));
    return false;
  }
  if (pieces.size() == 1) {
    pieces.front().truncate(qsizetype(produced));
    AOutput = std::move(pieces.front());
    return true;
  }
  QByteArray out;
  out.reserve(qsizetype(produced));
  for (std::size_t i = 0; i < pieces.size(); ++i)
    out.append(pieces[i].constData(), i + 1 < pieces.size() ? pieces[i].size() : qsizetype(used));
  AOutput = std::move(out);
  return true;
}

bool InflateHead(QByteArrayView AStream, qint64 AHeadBytes, QByteArray& AOutput) {
  AOutput.clear();
  if (AStream.isEmpty() || AHeadBytes <= 0 || AStream.size() > qsizetype(std::numeric_limits<uInt>::max()))
    return false;
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  QByteArray out(qsizetype(AHeadBytes), Qt::Uninitialized);
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AStream.data()));
  z.avail_in = uInt(AStream.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  int rc = Z_OK;
  while (rc == Z_OK && z.avail_out != 0 && z.avail_in != 0) rc = inflate(&z, Z_NO_FLUSH);
  const bool ok = rc == Z_STREAM_END || (rc == Z_OK && z.avail_out == 0);
  const qsizetype produced = out.size() - qsizetype(z.avail_out);
  inflateEnd(&z);
  if (!ok) return false;
  out.truncate(produced);
  AOutput = std::move(out);
  return true;
}

bool CheckXML(const QString& AText, const TtmrXMLLimits& ALimits, QString* AError) {
  return Measure(AText, ALimits, AError);
}

bool CheckXML(const QByteArray& ABytes, const TtmrXMLLimits& ALimits, QString* AError) {
  return Measure(ABytes, ALimits, AError);
}

bool LoadXML(const QString& AText, TtmeInputKind AKind, QDomDocument& ADocument, QString* AError) {
  return Load(AText, XMLLimits(AKind), ADocument, AError);
}

bool LoadXML(const QString& AText, const TtmrXMLLimits& ALimits, QDomDocument& ADocument,
             QString* AError) {
  return Load(AText, ALimits, ADocument, AError);
}

bool LoadXML(const QByteArray& ABytes, TtmeInputKind AKind, QDomDocument& ADocument, QString* AError) {
  return Load(ABytes, XMLLimits(AKind), ADocument, AError);
}

}  // namespace tmBoundedInput
