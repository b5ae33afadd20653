#pragma once

// The one way in for compressed and XML bytes that come from outside the program:
// service replies, workbook-info documents beside workbooks, older XML workbooks,
// ECA polygon files, the port table, route documents and view state kept in
// workbooks. zlib inflates without bound and Qt's DOM parses deep nesting in
// quadratic time and frees it recursively, so every such input is measured first:
//
// - Inflate stops as soon as the output would pass the cap of its kind; the
//   output buffer never grows past the cap.
// - LoadXML runs a streaming pass over the text (no tree is built) that refuses a
//   text longer than the size cap, nesting deeper than the depth cap or more nodes
//   than the node cap, and only then builds the DOM.
// - StreamXML and InflateXML hold the same caps while they hand the tokens to the
//   caller as they come, for large inputs that are read into records without any
//   tree; InflateXML also inflates piece by piece, so neither the inflated bytes nor
//   the text are ever held whole.
//
// The caps are far above the largest real input of each kind (see the table in
// tmBoundedInput.cpp); beyond them the input is refused with a reason.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

class QDomDocument;
class QXmlStreamReader;

namespace tmBoundedInput {

// What the bytes are; each kind has its own caps.
enum class TtmeInputKind {
  ikDocument,       // any other XML from outside (route texts, view state, small replies)
  ikServiceReply,   // the distance service's reply
  ikVesselReply,    // a reply of the vessel-list service (up to every vessel of a user)
  ikWorkbookInfo,   // the workbook-info document beside a workbook
  ikOldWorkbook,    // a workbook of the older XML format
  ikPolygonFile,    // an ECA polygon file
  ikPortTable,      // the port table
  ikVesselCache,    // the user's vessel-list cache file
};

// The depth of nesting every XML text is held to.
inline constexpr int kMaxXMLDepth = 256;

// The largest vessel list the program reads and writes, from which every cap on the
// way of a vessel list takes its value: the cache file's inflate, length and node
// caps, the vessel-list service's reply caps and the reply's size on the wire.
// 50,000 vessels of up to 6 KiB of text each in the cache file and in a reply (the
// fullest vessel, every particular set, is about 2.7 KB in the cache and 3.6 KB as a
// reply's chart). A cache vessel is at most 193 nodes (its element, 96 particulars
// and their texts), a reply's chart a handful (the chart, its body and its text).
inline constexpr int kMaxVesselListVessels = 50000;
inline constexpr qint64 kVesselListBytesPerVessel = 6 * 1024;
inline constexpr qint64 kVesselCacheNodesPerVessel = 200;
inline constexpr qint64 kVesselReplyNodesPerVessel = 8;

struct TtmrInflateLimit {
  qint64 MaxBytes = 0;         // the longest output accepted
  bool AllowTrailing = false;  // bytes may follow the end of the stream (and are ignored)
  // The output size the caller expects (a header inside the stream told it), 0 when
  // not known: an output of that size is inflated into one buffer and handed over
  // without a copy. Only a first guess: the output may be shorter or longer.
  qint64 ExpectedBytes = 0;
};

struct TtmrXMLLimits {
  int MaxDepth = kMaxXMLDepth;
  qsizetype MaxChars = 0;  // the longest text accepted, in UTF-16 units
  qint64 MaxNodes = 0;     // elements, text runs, comments and instructions
  // Where the text comes in pieces (InflateXML): the most text the reader may gather
  // for one token (a text run, a comment, a tag), in UTF-16 units, so that a run as
  // long as the whole text is refused before the reader holds it; 0: no cap but
  // MaxChars.
  qsizetype MaxRun = 0;
};

TtmrInflateLimit InflateLimit(TtmeInputKind AKind);
TtmrXMLLimits XMLLimits(TtmeInputKind AKind);

// The longest body a reply of this kind may take on the wire in the service's
// envelope: its inflate cap compressed at worst (zlib's bound), padded to whole AES
// blocks and in Base64 with CR LF after every 76 characters.
qint64 EnvelopeLimit(TtmeInputKind AKind);

// Whether a refusal's reason (of Inflate, CheckXML, StreamXML, InflateXML, LoadXML)
// is a size cap passed (more bytes, characters or nodes than the kind takes) rather
// than damage.
bool IsOverCap(const QString& AReason);

// Inflates one complete zlib stream (RFC 1950) into AOutput. False, with a reason in
// AError, for an empty, damaged or cut-short stream, for bytes after the stream
// where the kind allows none, and for output beyond the cap: that is refused before
// the buffer grows past the cap. AOutput is empty after a failure.
bool Inflate(QByteArrayView AStream, TtmeInputKind AKind, QByteArray& AOutput,
             QString* AError = nullptr);
bool Inflate(QByteArrayView AStream, const TtmrInflateLimit& ALimit, QByteArray& AOutput,
             QString* AError = nullptr);

// The first AHeadBytes of what the stream inflates to (all of it when it is shorter),
// for a look at a document's start without inflating the rest. False when the stream
// is damaged or cut short before those bytes.
bool InflateHead(QByteArrayView AStream, qint64 AHeadBytes, QByteArray& AOutput);

// The streaming pass alone: True when the text is well-formed XML within the limits.
// False with the reason (the parser's message with its line and column, or the cap
// that was passed).
bool CheckXML(const QString& AText, const TtmrXMLLimits& ALimits, QString* AError = nullptr);
// The same for the bytes of a file, decoded as their declaration says (the length
// cap counts bytes).
bool CheckXML(const QByteArray& ABytes, const TtmrXMLLimits& ALimits, QString* AError = nullptr);

// The checked text parsed into ADocument (left untouched on failure). The text is
// parsed as it is (its UTF-16 form stands for its UTF-8 bytes), whatever encoding its
// declaration names.
bool LoadXML(const QString& AText, TtmeInputKind AKind, QDomDocument& ADocument,
             QString* AError = nullptr);
bool LoadXML(const QString& AText, const TtmrXMLLimits& ALimits, QDomDocument& ADocument,
             QString* AError = nullptr);
// The bytes of a file, decoded as their declaration says.
bool LoadXML(const QByteArray& ABytes, TtmeInputKind AKind, QDomDocument& ADocument,
             QString* AError = nullptr);

// Sees the reader on each token of a streaming pass (StartDocument to EndDocument;
// tokens after the root element's end may be left out) and answers False to end the
// pass there: the pass then answers False and leaves AError to the caller.
using TtmXMLVisitor = std::function<bool(const QXmlStreamReader& AReader)>;

// One streaming pass over the text with the limits held, each token handed to AVisit
// as it comes; no tree is built. False, with the reason in AError, as CheckXML; the
// tokens before the failure have been handed over.
bool StreamXML(const QString& AText, const TtmrXMLLimits& ALimits, const TtmXMLVisitor& AVisit,
               QString* AError = nullptr);
// The same over UTF-8 bytes, read as UTF-8 whatever encoding the declaration names
// (as the text of those bytes would be read); the length cap counts the bytes.
bool StreamXMLUtf8(const QByteArray& AUtf8, const TtmrXMLLimits& ALimits, const TtmXMLVisitor& AVisit,
                   QString* AError = nullptr);

// Sees how many bytes of the compressed stream the inflater has consumed, once the
// text inflated from them has been read (the stream's whole length at its end), so
// that a long read can show how far it has come.
using TtmInflateProgress = std::function<void(qint64 AConsumed)>;

// One zlib stream inflated piece by piece and read as UTF-8 XML on the way (whatever
// encoding its declaration names; bytes that are no UTF-8 read as U+FFFD), with the
// inflate cap and the XML limits of the kind held and each token handed to AVisit as
// it comes. The length cap counts the text's UTF-16 units; the run cap the text
// handed to the reader since its last token. False, with the reason in
// AError, for any failure of Inflate or CheckXML; the tokens before it have been
// handed over. AProgress, when given, is told after each piece.
bool InflateXML(QByteArrayView AStream, TtmeInputKind AKind, const TtmXMLVisitor& AVisit,
                QString* AError = nullptr, const TtmInflateProgress& AProgress = {});
bool InflateXML(QByteArrayView AStream, const TtmrInflateLimit& AInflate, const TtmrXMLLimits& ALimits,
                const TtmXMLVisitor& AVisit, QString* AError = nullptr, const TtmInflateProgress& AProgress = {});

}  // namespace tmBoundedInput
