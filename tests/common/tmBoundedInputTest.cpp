// The one way in for outside compressed and XML bytes: inflation stops at the cap of
// its kind before the output grows past it, and XML is measured by a streaming pass
// (depth, length, nodes) before any tree is built.

#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "tmHeapPeak.h"
#include "tmHostileInput.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QElapsedTimer>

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
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikWorkbookInfo).MaxBytes, 4 * kMiB);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikPolygonFile).MaxBytes, 8 * kMiB);
  EXPECT_EQ(InflateLimit(TtmeInputKind::ikPortTable).MaxBytes, 64 * kMiB);
  EXPECT_FALSE(InflateLimit(TtmeInputKind::ikServiceReply).AllowTrailing);
  EXPECT_TRUE(InflateLimit(TtmeInputKind::ikWorkbookInfo).AllowTrailing);
  for (const TtmeInputKind kind : {TtmeInputKind::ikDocument, TtmeInputKind::ikServiceReply,
                                   TtmeInputKind::ikWorkbookInfo, TtmeInputKind::ikOldWorkbook})
    EXPECT_EQ(XMLLimits(kind).MaxDepth, 256);
}

// 256 MiB of zeros in about 260 KB: refused at the reply cap, and the output never
// held more than that cap (the peak is measured, not the time).
TEST(BoundedInflateTest, ABombIsRefusedBeforeItsOutputPassesTheCap) {
  const QByteArray bomb = tmtest::ZlibBomb(256 * kMiB);
  ASSERT_LT(bomb.size(), 400 * 1024);
  for (const TtmeInputKind kind : {TtmeInputKind::ikServiceReply, TtmeInputKind::ikWorkbookInfo,
                                   TtmeInputKind::ikPolygonFile, TtmeInputKind::ikPortTable}) {
    SCOPED_TRACE(int(kind));
    QByteArray out;
    QString error;
    bool ok = true;
    const qint64 peak = tmtest::PeakHeapDuring([&] { ok = Inflate(bomb, kind, out, &error); });
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith(QLatin1String("The data inflates to more than"))) << error.toStdString();
    if (peak < 0) continue;  // not measurable in this build
    EXPECT_LE(peak, InflateLimit(kind).MaxBytes + kMiB);
    if (kind != TtmeInputKind::ikPortTable) {
      EXPECT_LT(peak, 64 * kMiB);
    }
  }
}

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
  };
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

}  // namespace
