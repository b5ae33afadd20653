#include "common/text/tmBoundedInput.h"

#include <QDomDocument>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>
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
// - vessel-list service reply: the first sign-in without a cache brings every vessel
//   of the user and those shared with the user, each chart with its vessel document
//   in Base64; with every particular set a chart is about 3.6 KB, so 10,000 vessels
//   come to about 36 MB in 20,000 nodes (a vessel reported deleted is one node of
//   about 60 characters). It is read in one streaming pass without a tree. Caps:
//   those of the largest vessel list (kMaxVesselListVessels in the header): 50,000
//   vessels of 6 KiB, 307,200,000 bytes and as many characters, 8 nodes a vessel,
//   with 64 KiB and 1,024 nodes for the root and its sections.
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
// - vessel-list cache: 10,000 vessels with every particular set inflate to 26 MB in
//   1,930,000 nodes (about 193 nodes and 2.7 KB a vessel, depth 3); it is read in
//   one streaming pass without a tree. Caps: those of the largest vessel list: 50,000
//   vessels of 6 KiB (307,200,000 bytes and characters) and 200 nodes, with 4 KiB and
//   16 nodes for the declaration and the root; one token at most 4 Mi characters (a
//   field of a vessel is a name, a number or a remark: a few hundred at most). The
//   writer holds the list to the same caps.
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
    case TtmeInputKind::ikVesselReply: {
      const qint64 text = kMaxVesselListVessels * kVesselListBytesPerVessel + 64 * kKiB;
      return {{text, false}, {kMaxXMLDepth, qsizetype(text), kMaxVesselListVessels * kVesselReplyNodesPerVessel + 1024}};
    }
    case TtmeInputKind::ikWorkbookInfo:
      return {{4 * kMiB, true}, {kMaxXMLDepth, 4 * kMiB, 50000}};
    case TtmeInputKind::ikOldWorkbook:
      return {{32 * kMiB, true}, {kMaxXMLDepth, 32 * kMiB, 400000}};
    case TtmeInputKind::ikPolygonFile:
      return {{8 * kMiB, true}, {kMaxXMLDepth, 16 * kMiB, 100000}};
    case TtmeInputKind::ikPortTable:
      return {{64 * kMiB, true}, {kMaxXMLDepth, 16 * kMiB, 100000}};
    case TtmeInputKind::ikVesselCache: {
      const qint64 text = kMaxVesselListVessels * kVesselListBytesPerVessel + 4 * kKiB;
      return {{text, false},
              {kMaxXMLDepth, qsizetype(text), kMaxVesselListVessels * kVesselCacheNodesPerVessel + 16, 4 * kMiB}};
    }
    case TtmeInputKind::ikDocument:
      break;
  }
  return {{16 * kMiB, false}, {kMaxXMLDepth, 16 * kMiB, 100000}};
}

// The starts of the refusals for a size cap passed (IsOverCap knows them by these).
const QLatin1String kInflatesPast("The data inflates to more than ");
const QLatin1String kLongerThan("The document is longer than ");
const QLatin1String kMoreNodes("The document holds more than ");

void SetError(QString* AError, const QString& AText) {
  if (AError) *AError = AText;
}

QString SizeText(qint64 ABytes) {
  if (ABytes >= kMiB && ABytes % kMiB == 0) return QStringLiteral("%1 MiB").arg(ABytes / kMiB);
  return QStringLiteral("%1 bytes").arg(ABytes);
}

// Starts inflating the stream into z (inflateEnd is then the caller's). False, with
// the reason, for an empty or oversized stream or a zlib that does not start.
bool StartInflate(QByteArrayView AStream, z_stream& z, QString* AError) {
  if (AStream.isEmpty()) {
    SetError(AError, QStringLiteral("The compressed data is empty."));
    return false;
  }
  if (AStream.size() > qsizetype(std::numeric_limits<uInt>::max())) {
    SetError(AError, QStringLiteral("The compressed data is too large."));
    return false;
  }
  if (inflateInit(&z) != Z_OK) {
    SetError(AError, QStringLiteral("The compressed data cannot be read (zlib does not start)."));
    return false;
  }
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(AStream.data()));
  z.avail_in = uInt(AStream.size());
  return true;
}

// The parser's complaint with its place.
QString ParserError(const QXmlStreamReader& AReader) {
  return QStringLiteral("%1 (line %2, column %3)")
      .arg(AReader.errorString())
      .arg(AReader.lineNumber())
      .arg(AReader.columnNumber());
}

bool LengthFits(qint64 ALength, const TtmrXMLLimits& ALimits, QString* AError) {
  if (ALength <= ALimits.MaxChars) return true;
  SetError(AError, QString(kLongerThan + QStringLiteral("%1 characters.")).arg(ALimits.MaxChars));
  return false;
}

// The depth and node caps over the tokens of one streaming pass.
class TLimitCounter {
 public:
  explicit TLimitCounter(const TtmrXMLLimits& ALimits) : FLimits(ALimits) {}

  // False, with the reason, when the token passes a cap.
  bool Count(const QXmlStreamReader& AReader, QString* AError) {
    switch (AReader.tokenType()) {
      case QXmlStreamReader::StartElement:
        ++FNodes;
        if (++FDepth > FLimits.MaxDepth) {
          SetError(AError, QStringLiteral("The document nests deeper than %1 levels (line %2, column %3).")
                               .arg(FLimits.MaxDepth)
                               .arg(AReader.lineNumber())
                               .arg(AReader.columnNumber()));
          return false;
        }
        break;
      case QXmlStreamReader::EndElement: --FDepth; break;
      case QXmlStreamReader::Characters:
        if (!AReader.isWhitespace()) ++FNodes;
        break;
      case QXmlStreamReader::Comment:
      case QXmlStreamReader::ProcessingInstruction:
      case QXmlStreamReader::EntityReference: ++FNodes; break;
      default: break;
    }
    if (FNodes > FLimits.MaxNodes) {
      SetError(AError, QString(kMoreNodes + QStringLiteral("%1 nodes.")).arg(FLimits.MaxNodes));
      return false;
    }
    return true;
  }

 private:
  const TtmrXMLLimits& FLimits;
  int FDepth = 0;
  qint64 FNodes = 0;
};

// Reads the tokens the reader has data for, each counted and handed to AVisit.
// With AMoreToCome a premature end only means that the next piece is awaited.
// AEnded is set when the document has ended.
// ATokenEnd, when given, is set to where the last token read ends.
bool Pump(QXmlStreamReader& AReader, TLimitCounter& ACounter, const TtmXMLVisitor* AVisit, bool AMoreToCome,
          bool& AEnded, QString* AError, qint64* ATokenEnd = nullptr) {
  // After a premature end the reader reports itself at its end until the next
  // token is asked for, so the loop asks first.
  for (;;) {
    const QXmlStreamReader::TokenType token = AReader.readNext();
    if (AReader.hasError()) {
      if (AMoreToCome && AReader.error() == QXmlStreamReader::PrematureEndOfDocumentError) return true;
      SetError(AError, ParserError(AReader));
      return false;
    }
    if (ATokenEnd) *ATokenEnd = AReader.characterOffset();
    if (!ACounter.Count(AReader, AError)) return false;
    if (AVisit && !(*AVisit)(AReader)) return false;
    if (token == QXmlStreamReader::EndDocument) {
      AEnded = true;
      return true;
    }
  }
}

// The streaming pass over a text or the bytes of a file.
template <typename TInput>
bool Measure(const TInput& AInput, const TtmrXMLLimits& ALimits, const TtmXMLVisitor* AVisit, QString* AError) {
  if (!LengthFits(AInput.size(), ALimits, AError)) return false;
  QXmlStreamReader reader(AInput);
  TLimitCounter counter(ALimits);
  bool ended = false;
  return Pump(reader, counter, AVisit, false, ended, AError);
}

// Text that follows the end of the root element in a later piece than the reader
// saw it end in: read as if the reader had met it there, where only blanks,
// comments and processing instructions may stand.
bool CheckTail(const QString& ATail, TLimitCounter& ACounter, QString* AError) {
  QXmlStreamReader reader(QStringLiteral("<r/>") + ATail);
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.hasError()) {
      SetError(AError, ParserError(reader));
      return false;
    }
    if (reader.isStartElement() || reader.isEndElement()) continue;  // the stand-in root
    if (!ACounter.Count(reader, AError)) return false;
  }
  return true;
}

// The number of UTF-16 units that valid UTF-8 decodes to: one per character, two
// for those of four bytes.
qint64 Utf16Length(QByteArrayView AValidUtf8) {
  const auto unitsOf = [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return int((byte & 0xC0) != 0x80) + int(byte >= 0xF0);
  };
  qint64 units = 0;
  const char* p = AValidUtf8.data();
  const char* const end = p + AValidUtf8.size();
  // Eight bytes at a time: eight units when they are all ASCII.
  for (; end - p >= 8; p += 8) {
    quint64 word;
    std::memcpy(&word, p, sizeof word);
    if ((word & 0x8080808080808080ULL) == 0) {
      units += 8;
      continue;
    }
    for (int k = 0; k < 8; ++k) units += unitsOf(p[k]);
  }
  for (; p < end; ++p) units += unitsOf(*p);
  return units;
}

// Where the last, unfinished UTF-8 sequence of the bytes starts (their size when the
// last sequence is complete): it is kept for the next piece, so that a character cut
// by the piece's end is decoded whole.
qsizetype CompleteUtf8(QByteArrayView ABytes) {
  const qsizetype size = ABytes.size();
  for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(ABytes[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const qsizetype length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

// The measured input parsed into the document (left untouched on failure).
template <typename TInput>
bool Load(const TInput& AInput, const TtmrXMLLimits& ALimits, QDomDocument& ADocument, QString* AError) {
  if (!Measure(AInput, ALimits, nullptr, AError)) return false;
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

qint64 EnvelopeLimit(TtmeInputKind AKind) {
  const qint64 plain = CapsOf(AKind).Inflate.MaxBytes;
  // zlib's compressBound: what a stream of incompressible bytes can grow to.
  const qint64 compressed = plain + (plain >> 12) + (plain >> 14) + (plain >> 25) + 13;
  const qint64 padded = (compressed / 16 + 1) * 16;
  const qint64 base64 = (padded + 2) / 3 * 4;
  return base64 + (base64 + 75) / 76 * 2;
}

bool IsOverCap(const QString& AReason) {
  return AReason.startsWith(kInflatesPast) || AReason.startsWith(kLongerThan) || AReason.startsWith(kMoreNodes);
}

bool Inflate(QByteArrayView AStream, TtmeInputKind AKind, QByteArray& AOutput, QString* AError) {
  return Inflate(AStream, InflateLimit(AKind), AOutput, AError);
}

bool Inflate(QByteArrayView AStream, const TtmrInflateLimit& ALimit, QByteArray& AOutput,
             QString* AError) {
  AOutput.clear();
  z_stream z{};
  if (!StartInflate(AStream, z, AError)) return false;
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
          failure = QString(kInflatesPast + QStringLiteral("%1.")).arg(SizeText(cap));
          rc = Z_MEM_ERROR;
        } else if (rc == Z_OK || rc == Z_STREAM_END) {
          rc = Z_BUF_ERROR;
        }
        break;
      }
      // An expected size gets one byte more, so that the stream's end is read into
      // the same piece.
      const qint64 first = ALimit.ExpectedBytes > 0 ? ALimit.ExpectedBytes + 1
                                                    : qMax<qint64>(64 * kKiB, qint64(AStream.size()) * 4);
      const qint64 size = pieces.empty() ? first : produced;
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
  return Measure(AText, ALimits, nullptr, AError);
}

bool CheckXML(const QByteArray& ABytes, const TtmrXMLLimits& ALimits, QString* AError) {
  return Measure(ABytes, ALimits, nullptr, AError);
}

bool StreamXML(const QString& AText, const TtmrXMLLimits& ALimits, const TtmXMLVisitor& AVisit,
               QString* AError) {
  return Measure(AText, ALimits, &AVisit, AError);
}

bool StreamXMLUtf8(const QByteArray& AUtf8, const TtmrXMLLimits& ALimits, const TtmXMLVisitor& AVisit,
                   QString* AError) {
  if (!LengthFits(AUtf8.size(), ALimits, AError)) return false;
  // Text first: the reader then takes the bytes as UTF-8 whatever the declaration says.
  QXmlStreamReader reader;
  reader.addData(QString());
  TLimitCounter counter(ALimits);
  bool ended = false;
  // In pieces, each ending after a whole character: handed over whole, the reader
  // would hold the text of all of them at once (twice the bytes).
  constexpr qsizetype kPiece = 256 * 1024;
  for (qsizetype start = 0; start < AUtf8.size() && !ended;) {
    qsizetype end = qMin(AUtf8.size(), start + kPiece);
    if (end < AUtf8.size()) end = start + CompleteUtf8(QByteArrayView(AUtf8.constData() + start, end - start));
    if (end == start) end = qMin(AUtf8.size(), start + kPiece);  // no whole character: let the reader judge
    reader.addData(AUtf8.mid(start, end - start));
    start = end;
    if (!Pump(reader, counter, &AVisit, start < AUtf8.size(), ended, AError)) return false;
  }
  if (ended) return true;
  // Empty bytes, or a document that did not end: the reader says why.
  return Pump(reader, counter, &AVisit, false, ended, AError);
}

bool InflateXML(QByteArrayView AStream, TtmeInputKind AKind, const TtmXMLVisitor& AVisit, QString* AError,
                const TtmInflateProgress& AProgress) {
  return InflateXML(AStream, InflateLimit(AKind), XMLLimits(AKind), AVisit, AError, AProgress);
}

bool InflateXML(QByteArrayView AStream, const TtmrInflateLimit& AInflate, const TtmrXMLLimits& ALimits,
                const TtmXMLVisitor& AVisit, QString* AError, const TtmInflateProgress& AProgress) {
  z_stream z{};
  if (!StartInflate(AStream, z, AError)) return false;
  const auto end = qScopeGuard([&z] { inflateEnd(&z); });
  const qint64 cap = qMax<qint64>(AInflate.MaxBytes, 0);
  // The text is UTF-8 whatever its declaration says, as the program writes it.
  QXmlStreamReader reader;
  reader.addData(QString());
  TLimitCounter counter(ALimits);
  // The pieces as they inflate; a character cut by a piece's end waits for the next.
  constexpr qsizetype kPiece = 64 * 1024;
  QByteArray pending;
  pending.reserve(kPiece + 4);
  qint64 produced = 0;
  qint64 characters = 0;
  // The text the reader has turned into tokens, by the end of its last token.
  qint64 consumed = 0;
  bool ended = false;
  QString tail;
  // Hands the complete characters of the pending bytes to the reader (all of them
  // at the stream's end).
  const auto feed = [&](bool AAtEnd) {
    const qsizetype complete = AAtEnd ? pending.size() : CompleteUtf8(pending);
    const QByteArrayView bytes(pending.constData(), complete);
    QString text;
    const bool valid = bytes.isValidUtf8();
    if (!valid) {
      // Bytes that are no UTF-8 read as U+FFFD, as QString::fromUtf8 reads them; a
      // mark of byte order inside the text stays a character.
      QStringDecoder decoder(QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
      text = decoder.decode(bytes);
    }
    characters += valid ? Utf16Length(bytes) : text.size();
    bool ok = LengthFits(characters, ALimits, AError);
    if (ok && ended) {
      tail += valid ? QString::fromUtf8(bytes) : text;
    } else if (ok) {
      if (valid) {
        reader.addData(bytes.toByteArray());
      } else {
        reader.addData(text);
      }
      ok = Pump(reader, counter, &AVisit, !AAtEnd, ended, AError, &consumed);
    }
    // What the reader gathers beyond its last token (after the root: what follows).
    if (ok && ALimits.MaxRun > 0 && characters - consumed > ALimits.MaxRun) {
      SetError(AError, QStringLiteral("The document holds a run longer than %1 characters.").arg(ALimits.MaxRun));
      ok = false;
    }
    pending.remove(0, complete);
    return ok;
  };
  int rc = Z_OK;
  while (rc == Z_OK) {
    const qsizetype start = pending.size();
    pending.resize(start + kPiece);
    z.next_out = reinterpret_cast<Bytef*>(pending.data() + start);
    z.avail_out = uInt(kPiece);
    rc = inflate(&z, Z_NO_FLUSH);
    const qsizetype made = kPiece - qsizetype(z.avail_out);
    pending.resize(start + made);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      rc = Z_BUF_ERROR;  // the input ends before the stream does
      break;
    }
    produced += made;
    if (produced > cap) {
      SetError(AError, QString(kInflatesPast + QStringLiteral("%1.")).arg(SizeText(cap)));
      return false;
    }
    if (rc == Z_OK) {
      if (!feed(false)) return false;
      if (AProgress) AProgress(qint64(z.total_in));
    }
  }
  if (rc != Z_STREAM_END) {
    SetError(AError, rc == Z_BUF_ERROR ? QStringLiteral("The compressed data is cut short.")
                                       : QStringLiteral("The compressed data is damaged (%1).")
                                             .arg(QString::fromLatin1(zError(rc))));
    return false;
  }
  if (z.avail_in != 0 && !AInflate.AllowTrailing) {
    SetError(AError, QStringLiteral("Bytes follow the end of the compressed data."));
    return false;
  }
  if (!feed(true)) return false;
  if (AProgress) AProgress(qint64(z.total_in));
  return tail.isEmpty() || CheckTail(tail, counter, AError);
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
