// The one way in for outside compressed and XML bytes: inflation stops at the cap of
// its kind before the output grows past it, and XML is measured by a streaming pass
// (depth, length, nodes) before any tree is built; the streaming readers hold the
// same caps while they hand the tokens over, inflating piece by piece.

#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QElapsedTimer>
#include <QStringList>
#include <QXmlStreamReader>

using namespace tmBoundedInput;

namespace {

constexpr qint64 kMiB = 1024 * 1024;

TEST(BoundedInflateTest, StreamsAreReadWhole) {
  const QByteArray text = QByteArray("Voyage ").repeated(5000);
  const QByteArray stream = tmtest::Zlib(text);
  struct Case {
    const char* Name;
    QByteArray Input;
    TtmrInflateLimit Limit;
    bool Ok;
    const char* Reason;
  };
  const qint64 size = text.size();
  const Case cases[] = {
      {"whole stream", stream, {size * 2, false}, true, ""},
      {"exactly at the cap", stream, {size, false}, true, ""},
      {"one byte over the cap", stream, {size - 1, false}, false, "inflates to more than"},
      {"cap far below", stream, {100, false}, false, "inflates to more than 100 bytes"},
      {"cut short", stream.left(stream.size() / 2), {size * 2, false}, false, "cut short"},
      {"end marker missing", stream.chopped(1), {size * 2, false}, false, "cut short"},
      {"empty", QByteArray(), {size, false}, false, "empty"},
      {"not zlib", QByteArray("plain text, no stream"), {size, false}, false, "damaged"},
      {"bytes after the stream refused", stream + "tail", {size, false}, false, "follow"},
      {"bytes after the stream allowed", stream + "tail", {size, true}, true, ""},
      // The expected size is only a first guess of the output's size.
      {"expected size exact", stream, {size * 2, false, size}, true, ""},
      {"expected size too small", stream, {size * 2, false, 100}, true, ""},
      {"expected size too large", stream, {size * 2, false, size * 3}, true, ""},
      {"expected size exactly at the cap", stream, {size, false, size}, true, ""},
      {"expected size past the cap", stream, {size - 1, false, size}, false, "inflates to more than"},
      {"expected size of a stream cut short", stream.left(stream.size() / 2), {size * 2, false, size}, false,
       "cut short"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QByteArray out("left over");
    QString error;
    EXPECT_EQ(Inflate(c.Input, c.Limit, out, &error), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(out, text);
      EXPECT_TRUE(error.isEmpty());
    } else {
      EXPECT_TRUE(out.isEmpty());
      EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    }
  }
}

// An output of the expected size is inflated into one buffer and handed over as it
// is: the heap holds little more than the output. (Without a size, the pieces are
// joined at the end, and the heap holds the output twice.)
TEST(BoundedInflateTest, AnOutputOfTheExpectedSizeIsNotCopied) {
  const QByteArray text = QByteArray("Port record ").repeated(700000);  // 8.4 MB
  const QByteArray stream = tmtest::Zlib(text);
  const qint64 size = text.size();
  QByteArray out;
  const qint64 peak = tmtest::PeakHeapDuring([&] { EXPECT_TRUE(Inflate(stream, {size * 2, false, size}, out)); });
  EXPECT_EQ(out, text);
  if (peak < 0) GTEST_SKIP() << "the heap's peak cannot be measured in this build";
  EXPECT_LT(peak, size + size / 4);
  QByteArray joined;
  const qint64 joinedPeak = tmtest::PeakHeapDuring([&] { EXPECT_TRUE(Inflate(stream, {size * 2, false}, joined)); });
  EXPECT_EQ(joined, text);
  EXPECT_GT(joinedPeak, size + size / 2);
}

// The bombs of the hostile-input tests are sound zlib streams: within a cap large
// enough they inflate to exactly what they stand for.
TEST(BoundedInflateTest, TheTestBombsAreSoundStreams) {
  const QByteArray head = "<?xml version=\"1.0\"?><r>";
  for (const qint64 size : {qint64(head.size()), qint64(1), qint64(3 * 1024 * 1024 + 17)}) {
    QByteArray out;
    QString error;
    ASSERT_TRUE(Inflate(tmtest::ZlibBomb(size, head, ' '), {size, false}, out, &error)) << error.toStdString();
    EXPECT_EQ(out, (head + QByteArray(qMax<qint64>(0, size - head.size()), ' ')).left(size));
  }
}

TEST(BoundedInflateTest, EachKindHasItsCap) {
  // The caps of the table in tmBoundedInput.cpp, and which kinds ignore bytes after
  // the stream (the workbook-info writer leaves an older, longer document's tail).
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikServiceReply).MaxBytes, 16 * kMiB);
  // The vessel-list service's replies and the cache file take the largest vessel
  // list: 50,000 vessels of 6 KiB, 50,000 x 6,144 = 307,200,000 bytes, with 64 KiB
  // for a reply's root and sections (+ 65,536 = 307,265,536) and 4 KiB for the
  // cache's declaration and root (+ 4,096 = 307,204,096); 8 nodes a chart (400,000 +
  // 1,024 = 401,024), 200 nodes a cached vessel (10,000,000 + 16).
  EXPECT_EQ(kMaxVesselListVessels, 50000);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikVesselReply).MaxBytes, 307265536);
  EXPECT_EQ(XMLLimits(TtmeInputKind::ikVesselReply).MaxChars, 307265536);
  EXPECT_EQ(XMLLimits(TtmeInputKind::ikVesselReply).MaxNodes, 401024);
  EXPECT_FALSE(InflateLimit(TtmeInputKind::ikVesselReply).AllowTrailing);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikVesselCache).MaxBytes, 307204096);
  EXPECT_EQ(XMLLimits(TtmeInputKind::ikVesselCache).MaxChars, 307204096);
  EXPECT_EQ(XMLLimits(TtmeInputKind::ikVesselCache).MaxNodes, 10000016);
  EXPECT_EQ(XMLLimits(TtmeInputKind::ikVesselCache).MaxRun, 4 * kMiB);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikWorkbookInfo).MaxBytes, 4 * kMiB);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikPolygonFile).MaxBytes, 8 * kMiB);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikPortTable).MaxBytes, 64 * kMiB);
  EXPECT_FALSE(InflateLimit(TtmeInputKind::ikServiceReply).AllowTrailing);
  EXPECT_TRUE(InflateLimit(TtmeInputKind::ikWorkbookInfo).AllowTrailing);
  for (const TtmeInputKind kind : {TtmeInputKind::ikDocument, TtmeInputKind::ikServiceReply,
                                   TtmeInputKind::ikWorkbookInfo, TtmeInputKind::ikOldWorkbook})
    EXPECT_EQ(XMLLimits(kind).MaxDepth, 256);
}

// The body a reply may take on the wire: the vessel-list reply's 307,265,536 bytes
// at worst compressed by zlib's bound (+ 75,016 + 18,754 + 9 + 13 = 307,359,328),
// padded to whole AES blocks (307,359,344), in Base64 (4 x 102,453,115 =
// 409,812,460) with CR LF after every 76 characters (+ 2 x 5,392,270 = 420,597,000).
TEST(BoundedInflateTest, TheEnvelopeOfTheLargestReplyAndWhatCountsAsOverACap) {
  EXPECT_EQ(EnvelopeLimit(TtmeInputKind::ikVesselReply), 420597000);
  // Far above the 64 MiB a transfer takes by default; a distance reply's is below it.
  EXPECT_LT(EnvelopeLimit(TtmeInputKind::ikServiceReply), 64 * kMiB);
  struct Case {
    const char* Name;
    QString Text;
    TtmrXMLLimits Limits;
    bool OverCap;
  };
  const Case cases[] = {
      {"too long", QStringLiteral("<r>abcdef</r>"), {256, 5, 100}, true},
      {"too many nodes", QStringLiteral("<r><a/><a/><a/></r>"), {256, 100, 3}, true},
      {"too deep", QStringLiteral("<r><a><a/></a></r>"), {2, 100, 100}, false},
      {"not well-formed", QStringLiteral("<r><a></r>"), {256, 100, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QString error;
    EXPECT_FALSE(CheckXML(c.Text, c.Limits, &error));
    EXPECT_EQ(IsOverCap(error), c.OverCap) << error.toStdString();
  }
  QByteArray out;
  QString error;
  EXPECT_FALSE(Inflate(tmtest::ZlibBomb(1000), {999, false}, out, &error));
  EXPECT_TRUE(IsOverCap(error)) << error.toStdString();
  const QByteArray small = tmtest::ZlibBomb(1000);
  EXPECT_FALSE(Inflate(small.left(small.size() - 4), {2000, false}, out, &error));
  EXPECT_FALSE(IsOverCap(error)) << error.toStdString();
}

// 320 MiB of zeros in about 330 KB: refused at the reply cap (the vessel-list
// reply's is 293 MiB), and the output never held more than that cap (the peak is
// measured, not the time).
TEST(BoundedInflateTest, ABombIsRefusedBeforeItsOutputPassesTheCap) {
  const QByteArray bomb = tmtest::ZlibBomb(320 * kMiB);
  ASSERT_LT(bomb.size(), 400 * 1024);
  for (const TtmeInputKind kind : {TtmeInputKind::ikServiceReply, TtmeInputKind::ikVesselReply,
                                   TtmeInputKind::ikWorkbookInfo, TtmeInputKind::ikPolygonFile,
                                   TtmeInputKind::ikPortTable}) {
    SCOPED_TRACE(int(kind));
    QByteArray out;
    QString error;
    bool ok = true;
    const qint64 peak = tmtest::PeakHeapDuring([&] { ok = Inflate(bomb, kind, out, &error); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith(QLatin1String("The data inflates to more than"))) << error.toStdString();
    if (peak < 0) continue;  // not measurable in this build
    EXPECT_LE(peak, InflateLimit(kind).MaxBytes + kMiB);
    if (InflateLimit(kind).MaxBytes < 64 * kMiB) {
      EXPECT_LT(peak, 64 * kMiB);
    }
  }
}

// The inflated stream of a text, read with caps wide enough for any case here.
const TtmrInflateLimit kWide{64 * kMiB, false};

// The caps hold alike for the measuring pass before a tree, the measuring pass alone
// and the two streaming passes (the text whole, and inflated piece by piece).
TEST(BoundedXMLTest, DepthLengthAndNodesAreMeasuredFirst) {
  const TtmrXMLLimits limits{256, 10000, 300};
  struct Case {
    const char* Name;
    QString Text;
    bool Ok;
    const char* Reason;
  };
  const Case cases[] = {
      {"256 levels", tmtest::NestedXML(256, "a", "x"), true, ""},
      {"257 levels", tmtest::NestedXML(257, "a", "x"), false, "nests deeper than 256 levels"},
      {"300 nodes", QStringLiteral("<r>%1</r>").arg(QStringLiteral("<b/>").repeated(299)), true, ""},
      {"301 nodes", QStringLiteral("<r>%1</r>").arg(QStringLiteral("<b/>").repeated(300)), false,
       "more than 300 nodes"},
      {"text runs count", QStringLiteral("<r>%1</r>").arg(QStringLiteral("x<b/>").repeated(160)), false,
       "more than 300 nodes"},
      {"blank runs do not", QStringLiteral("<r>%1</r>").arg(QStringLiteral(" <b/>").repeated(290)), true, ""},
      {"too long", QStringLiteral("<r>%1</r>").arg(QString(10000, QLatin1Char('x'))), false,
       "longer than 10000 characters"},
      {"not well-formed", QStringLiteral("<r><b></r>"), false, "(line 1, column"},
      {"cut short", QStringLiteral("<r><b>"), false, "Premature end of document"},
  };
  const auto any = [](const QXmlStreamReader&) { return true; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QDomDocument document;
    QString error;
    EXPECT_EQ(LoadXML(c.Text, limits, document, &error), c.Ok);
    if (c.Ok) {
      EXPECT_EQ(document.documentElement().tagName(), c.Text.mid(1, 1));
    } else {
      EXPECT_TRUE(document.isNull());
      EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    }
    EXPECT_EQ(CheckXML(c.Text, limits), c.Ok);
    for (const bool inflated : {false, true}) {
      error.clear();
      EXPECT_EQ(inflated ? InflateXML(tmtest::Zlib(c.Text.toUtf8()), kWide, limits, any, &error)
                         : StreamXML(c.Text, limits, any, &error),
                c.Ok)
          << inflated;
      EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    }
  }
}

// 200,000 levels through the common entry every reader uses: refused by the depth
// limit with no tree built (Qt's DOM would take minutes and then overflow the stack
// freeing it), so the call holds little memory.
TEST(BoundedXMLTest, DeepNestingIsRefusedBeforeAnyTreeIsBuilt) {
  const QString deep = tmtest::NestedXML(200000);
  QDomDocument document;
  QString error;
  bool ok = true;
  const qint64 peak =
      tmtest::PeakHeapDuring([&] { ok = mvUtils::TryLoadXMLDocumentFromText(deep, document, &error); });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(error.startsWith(QLatin1String("The document nests deeper than 256 levels"))) << error.toStdString();
  EXPECT_TRUE(document.isNull());
  // The UTF-8 copy of the text (1.4 MB) is the largest piece; a tree would take far more.
  if (peak >= 0) {
    EXPECT_LT(peak, 8 * kMiB);
  }
  EXPECT_THROW(mvUtils::LoadXMLDocumentFromText(deep), EConvertError);
}


// The tokens a streaming pass hands over, one line each.
class TTokenLog {
 public:
  bool Visit(const QXmlStreamReader& AReader) {
    QString line = AReader.tokenString();
    if (AReader.isStartElement() || AReader.isEndElement())
      line += QLatin1Char(' ') + AReader.qualifiedName().toString();
    if (AReader.isCharacters() || AReader.isComment()) line += QLatin1Char(' ') + AReader.text().toString();
    if (AReader.isCDATA()) line += QStringLiteral(" (cdata)");
    Lines << line;
    return true;
  }
  TtmXMLVisitor Visitor() {
    return [this](const QXmlStreamReader& AReader) { return Visit(AReader); };
  }
  QStringList Lines;
};

// The tokens handed over as the reader reads them, the text whole or inflated.
TEST(BoundedXMLStreamTest, TheTokensComeAsTheReaderReadsThem) {
  const TtmrXMLLimits limits{256, 10000, 300};
  // Every token, in order; blank runs are tokens too.
  const QString text = QStringLiteral("<?xml version=\"1.0\"?><r a=\"1\"> <b>x &amp; y</b><![CDATA[<z>]]><!--c--></r>");
  TTokenLog whole;
  ASSERT_TRUE(StreamXML(text, limits, whole.Visitor()));
  EXPECT_EQ(whole.Lines, (QStringList{"StartDocument", "StartElement r", "Characters  ", "StartElement b",
                                      "Characters x & y", "EndElement b", "Characters <z> (cdata)", "Comment c",
                                      "EndElement r", "EndDocument"}));
  TTokenLog inflated;
  ASSERT_TRUE(InflateXML(tmtest::Zlib(text.toUtf8()), kWide, limits, inflated.Visitor()));
  EXPECT_EQ(inflated.Lines, whole.Lines);

  // A visitor that answers False ends the pass there.
  int seen = 0;
  EXPECT_FALSE(StreamXML(text, limits, [&seen](const QXmlStreamReader& AReader) {
    ++seen;
    return !AReader.isStartElement();
  }));
  EXPECT_EQ(seen, 2);
}

TEST(BoundedXMLStreamTest, TheStreamIsInflatedWithinItsCap) {
  const QByteArray text = "<r>" + QByteArray("<b>Voyage</b>").repeated(2000) + "</r>";
  const QByteArray stream = tmtest::Zlib(text);
  const qint64 size = text.size();
  const TtmrXMLLimits limits{256, 1000000, 100000};
  struct Case {
    const char* Name;
    QByteArray Input;
    TtmrInflateLimit Limit;
    bool Ok;
    const char* Reason;
  };
  const Case cases[] = {
      {"exactly at the cap", stream, {size, false}, true, ""},
      {"one byte over the cap", stream, {size - 1, false}, false, "inflates to more than"},
      {"cut short", stream.left(stream.size() / 2), {size, false}, false, "cut short"},
      {"end marker missing", stream.chopped(1), {size, false}, false, "cut short"},
      {"empty", QByteArray(), {size, false}, false, "empty"},
      {"not zlib", QByteArray("plain text, no stream"), {size, false}, false, "damaged"},
      {"bytes after the stream refused", stream + "tail", {size, false}, false, "follow"},
      {"bytes after the stream allowed", stream + "tail", {size, true}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QString error;
    int elements = 0;
    const bool ok = InflateXML(c.Input, c.Limit, limits, [&elements](const QXmlStreamReader& AReader) {
      elements += AReader.isStartElement() ? 1 : 0;
      return true;
    }, &error);
    EXPECT_EQ(ok, c.Ok);
    if (c.Ok) {
      EXPECT_EQ(elements, 2001);  // the root and 2,000 "b"
    } else {
      EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    }
  }
}

// The progress of an inflating pass: after each piece whose text the reader has
// read, the bytes of the stream the inflater has consumed, rising to the whole
// stream at its end.
TEST(BoundedXMLStreamTest, TheConsumedStreamIsToldPieceByPiece) {
  // 40,000 elements of scattered numbers (about 13 bytes each, 520 KB): eight pieces
  // of 64 KiB, and a stream that shrinks evenly.
  constexpr int kElements = 40000;
  QByteArray text = "<r>";
  for (int i = 0; i < kElements; ++i) text += "<b>" + QByteArray::number(qint64(i) * 7919 % 100003) + "</b>";
  text += "</r>";
  const QByteArray stream = tmtest::Zlib(text);
  const TtmrXMLLimits limits{256, 10000000, 1000000};
  int elements = 0;
  QList<qint64> consumed;
  QList<int> elementsAt;
  ASSERT_TRUE(InflateXML(
      stream, kWide, limits,
      [&elements](const QXmlStreamReader& AReader) {
        elements += AReader.isStartElement() ? 1 : 0;
        return true;
      },
      nullptr,
      [&](qint64 AConsumed) {
        consumed << AConsumed;
        elementsAt << elements;
      }));
  ASSERT_EQ(elements, kElements + 1);
  ASSERT_GE(consumed.size(), int(text.size() / (64 * 1024)));
  EXPECT_EQ(consumed.last(), stream.size());
  for (qsizetype i = 1; i < consumed.size(); ++i) {
    EXPECT_GT(consumed[i], consumed[i - 1]) << i;
    EXPECT_GE(elementsAt[i], elementsAt[i - 1]) << i;
  }
  // Told as the text is read, not at the end: after the first piece (64 KiB of
  // 520 KB) about an eighth of the elements are in.
  EXPECT_GT(elementsAt.first(), 0);
  EXPECT_LT(elementsAt.first(), kElements / 4);
  EXPECT_LT(consumed.first(), stream.size() / 4);
}

// The text reaches the reader in pieces of 64 KiB. A character cut by a piece's end
// is read whole, and text that follows the root in a later piece than the one the
// root ended in is held to what may stand after a root: blanks, comments and
// instructions.
TEST(BoundedXMLStreamTest, PiecesJoinAsIfTheTextCameWhole) {
  const qsizetype piece = 64 * 1024;
  const TtmrXMLLimits limits{256, 1000000, 1000};
  // "<r>", then "x" up to the euro sign (3 bytes) that straddles the first piece's
  // end, then "</r>".
  const QByteArray euro = "\xE2\x82\xAC";
  const QByteArray straddling = "<r>" + QByteArray(piece - 3 - 1, 'x') + euro + "</r>";
  TTokenLog log;
  ASSERT_TRUE(InflateXML(tmtest::Zlib(straddling), kWide, limits, log.Visitor()));
  ASSERT_EQ(log.Lines.size(), 5);
  EXPECT_EQ(log.Lines[2], QStringLiteral("Characters ") + QString(piece - 4, QLatin1Char('x')) + QChar(0x20AC));

  // The root ends exactly at the first piece's end: 3 + 65,529 + 4 bytes.
  const QByteArray filled = "<r>" + QByteArray(piece - 7, 'y') + "</r>";
  ASSERT_EQ(filled.size(), piece);
  struct Case {
    const char* Name;
    QByteArray After;
    bool Ok;
    const char* Reason;
  };
  const Case cases[] = {
      {"nothing", "", true, ""},
      {"blanks", " \r\n\t", true, ""},
      {"a comment and an instruction", "<!-- end --><?app done?>", true, ""},
      {"text", "junk", false, "Extra content"},
      {"an element", "<b/>", false, "Extra content"},
      {"an unfinished comment", "<!-- end", false, "Premature end of document"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const QByteArray& text : {filled + c.After, "<r/>" + c.After}) {
      QString error;
      EXPECT_EQ(InflateXML(tmtest::Zlib(text), kWide, limits, [](const QXmlStreamReader&) { return true; }, &error),
                c.Ok);
      EXPECT_EQ(CheckXML(QString::fromUtf8(text), limits), c.Ok);
      EXPECT_TRUE(error.contains(QLatin1String(c.Reason))) << error.toStdString();
    }
  }
  // Comments after the root count as nodes wherever they stand: 1 root + 1 text +
  // 999 comments pass the cap of 1,000.
  EXPECT_FALSE(InflateXML(tmtest::Zlib(filled + QByteArray("<!---->").repeated(999)), kWide, limits,
                          [](const QXmlStreamReader&) { return true; }));
}

// The text is UTF-8 whatever its declaration names; bytes that are no UTF-8 read as
// U+FFFD, as QString::fromUtf8 reads them, in the first piece and in a later one.
TEST(BoundedXMLStreamTest, TheTextIsReadAsUtf8) {
  const TtmrXMLLimits limits{256, 1000000, 1000};
  struct Case {
    const char* Name;
    QByteArray Text;
    QString Characters;
  };
  const QByteArray later(70000, ' ');  // a second piece
  const Case cases[] = {
      {"another encoding named", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>caf\xC3\xA9</r>",
       QStringLiteral("café")},
      {"a mark of byte order", "\xEF\xBB\xBF<r>\xC3\xA9</r>", QStringLiteral("é")},
      {"bytes that are no UTF-8", "<r>a\xFF" "b\xE2\x82</r>", QStringLiteral("a\uFFFDb\uFFFD\uFFFD")},
      {"the same in a later piece", "<r>" + later + "<b>a\xFF" "b\xE2\x82</b></r>",
       QStringLiteral("a\uFFFDb\uFFFD\uFFFD")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QStringList texts;
    ASSERT_TRUE(InflateXML(tmtest::Zlib(c.Text), kWide, limits, [&texts](const QXmlStreamReader& AReader) {
      if (AReader.isCharacters() && !AReader.isWhitespace()) texts << AReader.text().toString();
      return true;
    }));
    EXPECT_EQ(texts, QStringList{c.Characters});
  }
}

// A run longer than the run cap is refused while the text comes in pieces, before the
// reader holds it; whole texts have only the length cap. 256 MiB of blanks inside a
// root, in about 260 KB, are refused at the vessel cache's run cap of 4 Mi
// characters: the blank run the reader gathers up to the cap (8 MiB as UTF-16) is the
// most held, not the 64 MiB of the inflate cap.
TEST(BoundedXMLStreamTest, ALongRunIsRefusedAtTheRunCap) {
  const TtmrXMLLimits limits{256, 1000000, 1000, 100000};
  const QString longRun = QStringLiteral("<r>%1</r>").arg(QString(200000, QLatin1Char('x')));
  const QString shortRuns = QStringLiteral("<r>%1</r>").arg(QStringLiteral("<b>%1</b>").arg(QString(90000, 'x')).repeated(3));
  QString error;
  EXPECT_FALSE(InflateXML(tmtest::Zlib(longRun.toUtf8()), kWide, limits, [](const QXmlStreamReader&) { return true; },
                          &error));
  EXPECT_TRUE(error.contains(QLatin1String("a run longer than 100000 characters"))) << error.toStdString();
  EXPECT_TRUE(InflateXML(tmtest::Zlib(shortRuns.toUtf8()), kWide, limits, [](const QXmlStreamReader&) { return true; }));
  EXPECT_TRUE(StreamXML(longRun, limits, [](const QXmlStreamReader&) { return true; }));

  const QByteArray bomb = tmtest::ZlibBomb(256 * kMiB, "<r>", ' ');
  bool ok = true;
  error.clear();
  const qint64 peak = tmtest::PeakHeapDuring([&] {
    ok = InflateXML(bomb, TtmeInputKind::ikVesselCache, [](const QXmlStreamReader&) { return true; }, &error);
  });
  EXPECT_FALSE(ok);
  EXPECT_TRUE(error.contains(QLatin1String("a run longer than 4194304 characters"))) << error.toStdString();
  if (peak >= 0) {
    EXPECT_LT(peak, 64 * kMiB);
  }
}

}  // namespace
