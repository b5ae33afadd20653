// Texts any reader opens: hostile texts written through both Excel writers
// (.xls and .xlsx) are read back whole by python3-xlrd and, for .xlsx, every
// part of the package by an XML parser; what a format cannot hold comes back
// as U+FFFD in both, and nothing is cut. Then the places where the .xls
// writer divides a text (the shared strings' record boundary, a name of at
// most 255 units) at the bytes, and heights beyond what a row or a font holds.
#include "print/excel/tmXlsRecords.h"
#include "print/tmSpreadSheet.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmTestSupport.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <functional>
#include <map>

namespace {

// U+1F600 (a face) is the pair D83D DE00; U+1F6A2 (a ship) D83D DEA2.
const QString kFace = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kShip = QString::fromUtf8("\xF0\x9F\x9A\xA2");
const QChar kReplacement(0xFFFD);

QString Units(std::initializer_list<char16_t> AUnits) {
  QString text;
  for (const char16_t unit : AUnits) text.append(QChar(unit));
  return text;
}

struct HostileText {
  const char* Name;
  QString Written;
  QString Read;  // what every reader gets back
};

// "x" and 5,000 faces: 10,001 units. The shared strings' first record holds
// 8,224 bytes: 8 of counts, 3 of the string's count and flags, then 4,106
// whole units (8,212 bytes) would fit; unit 4,105 is the high half of the
// face at 4,105-4,106 (faces start at the odd units), so the record ends
// before it. The next record (a flag byte, room for 4,111 units) would end
// after unit 9,215, again a high half, so it too ends one unit early.
QString FacesAcrossTheBoundary() { return QStringLiteral("x") + kFace.repeated(5000); }

// A font name whose face straddles unit 255 (.xls names hold 255 units) and
// whose first face straddles byte 127 (.xlsx font names hold 127 bytes):
// 125 "F", a face (units 125-126, bytes 126-129), 127 "G" (units 127-253),
// a face (units 254-255) and "tail".
QString LongFontName() { return QString(125, 'F') + kFace + QString(127, 'G') + kFace + QStringLiteral("tail"); }

class ExcelTextsTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }

  // Writes a document made by AMake to APath; False when the facade refused.
  bool Export(const std::function<void(TtmSpreadSheetDocument&)>& AMake, const QString& APath) {
    sheet = std::make_unique<TtmSpreadSheet>();
    sheet->ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    AMake(sheet->SheetTable());
    return sheet->ExportToExcel(APath);
  }
  QString Path(const QString& AName) const { return QDir(dir.path()).filePath(AName); }

  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  QTemporaryDir dir;
  std::unique_ptr<TtmSpreadSheet> sheet;
};

// Every part of the package is well-formed XML; answers the names of the
// fonts in xl/styles.xml.
QStringList ParseEveryPart(const QString& APath) {
  const QStringList parts = tmprinttest::XlsxPartNames(APath);
  EXPECT_TRUE(parts.contains("xl/sharedStrings.xml")) << parts.join('|').toStdString();
  EXPECT_TRUE(parts.contains("xl/styles.xml")) << parts.join('|').toStdString();
  QStringList fonts;
  for (const QString& part : parts) {
    if (!part.endsWith(".xml") && !part.endsWith(".rels")) continue;
    QXmlStreamReader xml(tmprinttest::XlsxPart(APath, part));
    bool inFont = false;
    while (!xml.atEnd()) {
      xml.readNext();
      if (part != "xl/styles.xml") continue;
      if (xml.isStartElement() && xml.name() == QLatin1String("font")) inFont = true;
      if (xml.isEndElement() && xml.name() == QLatin1String("font")) inFont = false;
      if (inFont && xml.isStartElement() && xml.name() == QLatin1String("name"))
        fonts << xml.attributes().value("val").toString();
    }
    EXPECT_FALSE(xml.hasError()) << part.toStdString() << ": " << xml.errorString().toStdString() << " at line "
                                 << xml.lineNumber();
  }
  return fonts;
}

TEST_F(ExcelTextsTest, HostileTextsAreReadBackWholeFromBothFormats) {
  const QString faces = FacesAcrossTheBoundary();
  const QString r(kReplacement);
  const QList<HostileText> texts = {
      // First in the document: the first shared string, across the boundary.
      {"5,000 faces across the record boundary", faces, faces},
      {"NUL inside", QStringLiteral("before") + QChar(0) + QStringLiteral("after"), "before" + r + "after"},
      {"lone high surrogate", Units({u'a', 0xD800, u'b'}), "a" + r + "b"},
      {"lone low surrogate", Units({0xDC00, u'z'}), r + "z"},
      {"halves in the wrong order", Units({0xDE00, 0xD83D}), r + r},
      {"high surrogate at the end", Units({u'e', u'n', u'd', 0xD83D}), "end" + r},
      {"U+FFFE and U+FFFF", Units({u'x', 0xFFFE, u'y', 0xFFFF, u'z'}), "x" + r + "y" + r + "z"},
      // Tab and line feed are kept; U+0001 and U+001F are not held by XML.
      {"control characters", Units({u'a', u'\t', u'b', u'\n', u'c', 0x0001, u'd', 0x001F, u'e'}),
       "a\tb\nc" + r + "d" + r + "e"},
      {"ship and Korean", QStringLiteral("Busan ") + kShip + QString::fromUtf8(" 부산"),
       QStringLiteral("Busan ") + kShip + QString::fromUtf8(" 부산")},
  };
  const QString fontCell = QStringLiteral("in the long font");
  for (const char* suffix : {"xls", "xlsx"}) {
    SCOPED_TRACE(suffix);
    GlobalError.Clear();
    const QString path = Path(QStringLiteral("hostile.") + suffix);
    const bool written = Export(
        [&](TtmSpreadSheetDocument& ADocument) {
          for (int i = 0; i < texts.size(); ++i) ADocument.SetCellText(i, 0, texts[i].Written);
          TtmrCellStyle style;
          style.FontFamily = LongFontName();
          ADocument.SetCellText(int(texts.size()), 0, fontCell);
          ADocument.SetCellStyle(int(texts.size()), 0, style);
        },
        path);
    ASSERT_TRUE(written) << GlobalError.GetMessage().toStdString();
    EXPECT_FALSE(GlobalError.IsError());

    const QJsonObject book = tmprinttest::XlsRead(path);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(book["log"].toString(), "");
    std::map<int, QString> read;
    for (const QJsonValue& cell : book["cells"].toArray()) read[cell["r"].toInt()] = cell["text"].toString();
    for (int i = 0; i < texts.size(); ++i) {
      SCOPED_TRACE(texts[i].Name);
      EXPECT_EQ(read[i].size(), texts[i].Read.size());
      EXPECT_EQ(read[i], texts[i].Read);
    }
    EXPECT_EQ(read[int(texts.size())], fontCell);

    QStringList fonts;
    if (QLatin1String(suffix) == QLatin1String("xls")) {
      for (const QJsonValue& font : book["fonts"].toArray()) fonts << font["name"].toString();
      // Cut before the face at units 254-255: 125 + 2 + 127 = 254 units.
      EXPECT_TRUE(fonts.contains(QString(125, 'F') + kFace + QString(127, 'G'))) << fonts.size();
    } else {
      fonts = ParseEveryPart(path);
      // Cut before the face at bytes 126-129: the 125 "F".
      EXPECT_TRUE(fonts.contains(QString(125, 'F'))) << fonts.join('|').toStdString();
      const QStringList strings = tmprinttest::XlsxStrings(path);
      for (const HostileText& text : texts) EXPECT_TRUE(strings.contains(text.Read)) << text.Name;
    }
  }
}

// The .xls writer's two places of division, at the bytes: the shared strings'
// records end before a pair rather than between its halves, and a name of
// more than 255 units (a sheet or font name) keeps whole characters only.
TEST(XlsRecordsTest, APairIsNeverDividedBetweenRecordsOrCutFromAName) {
  const tmxls::TSst sst = tmxls::SharedStrings({FacesAcrossTheBoundary()}, 1);
  // 8 + 3 + 4,105 x 2 = 8,221; 1 + 4,110 x 2 = 8,221 (units 4,105 to 9,214);
  // the 1,786 units left: 1 + 3,572 = 3,573.
  ASSERT_EQ(sst.Bodies.size(), 3u);
  EXPECT_EQ(sst.Bodies[0].size(), 8221);
  EXPECT_EQ(sst.Bodies[1].size(), 8221);
  EXPECT_EQ(sst.Bodies[2].size(), 3573);
  for (std::size_t i = 0; i < sst.Bodies.size(); ++i) {
    // Each record's characters decode on their own: no record starts with a
    // low half or ends with a high half.
    const QByteArray& body = sst.Bodies[i];
    const qsizetype start = i == 0 ? 11 : 1;
    EXPECT_EQ(quint8(body[start - 1]), 1) << "wide characters, record " << i;
    const char16_t first = qFromLittleEndian<quint16>(body.constData() + start);
    const char16_t last = qFromLittleEndian<quint16>(body.constData() + body.size() - 2);
    EXPECT_FALSE(QChar::isLowSurrogate(first)) << "record " << i;
    EXPECT_FALSE(QChar::isHighSurrogate(last)) << "record " << i;
  }

  struct NameCase {
    const char* Name;
    QString Written;
    int Count;  // units kept
    int Flags;  // 0 one byte a character, 1 UTF-16
    QString Kept;
  };
  const NameCase names[] = {
      // 254 "S" and a face at units 254-255: the face does not fit whole.
      {"face at 254-255", QString(254, 'S') + kFace, 254, 0, QString(254, 'S')},
      // 253 "S" and a face at units 253-254: it fits.
      {"face at 253-254", QString(253, 'S') + kFace + "x", 255, 1, QString(253, 'S') + kFace},
      {"lone high surrogate at 254", QString(254, 'S') + QChar(0xD800), 255, 1, QString(254, 'S') + kReplacement},
      {"NUL inside", QStringLiteral("Sheet") + QChar(0) + "1", 7, 1, QStringLiteral("Sheet") + kReplacement + "1"},
  };
  for (const NameCase& c : names) {
    SCOPED_TRACE(c.Name);
    // BOUNDSHEET: the sheet's offset (4 bytes), state, type, then the name.
    const QByteArray body = tmxls::BoundSheet(c.Written);
    ASSERT_GE(body.size(), 8);
    EXPECT_EQ(quint8(body[6]), c.Count);
    EXPECT_EQ(quint8(body[7]), c.Flags);
    const QByteArray characters = body.mid(8);
    ASSERT_EQ(characters.size(), c.Count * (c.Flags ? 2 : 1));
    QString kept;
    for (int i = 0; i < c.Count; ++i)
      kept.append(c.Flags ? QChar(qFromLittleEndian<quint16>(characters.constData() + 2 * i))
                          : QChar(quint8(characters[i])));
    EXPECT_EQ(kept, c.Kept);
  }
}

// Heights beyond what the format holds are written as the highest, 409.6
// points (8,192 twips), never wrapped round to 0 (an invisible row); the same
// for a font and for the default row height. 1e9 points are 2e10 twips.
TEST_F(ExcelTextsTest, HeightsBeyondTheFormatAreWrittenAsTheHighest) {
  struct HeightCase {
    const char* Name;
    double Points;
    int Twips;
  };
  const HeightCase cases[] = {
      {"1e9 points", 1e9, 8192},
      {"just beyond: 409.65 points", 409.65, 8192},
      {"the highest: 409.6 points", 409.6, 8192},
      {"an ordinary 15 points", 15, 300},
  };
  for (const HeightCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString path = Path(QStringLiteral("heights.xls"));
    ASSERT_TRUE(Export(
        [&](TtmSpreadSheetDocument& ADocument) {
          ADocument.SetCellText(0, 0, "row");
          ADocument.SetRowHeight(0, c.Points);
          ADocument.SetDefaultRowHeight(c.Points);
          TtmrCellStyle style;
          style.FontFamily = QStringLiteral("Measured");
          style.FontSize = c.Points;
          ADocument.SetCellText(1, 0, "font");
          ADocument.SetCellStyle(1, 0, style);
        },
        path))
        << GlobalError.GetMessage().toStdString();
    const QJsonObject book = tmprinttest::XlsRead(path);
    ASSERT_FALSE(book.isEmpty());
    EXPECT_EQ(book["log"].toString(), "");
    const QJsonObject row = book["rows"].toObject()["0"].toObject();
    EXPECT_EQ(row["height"].toInt(-1), c.Twips);
    EXPECT_EQ(row["hidden"].toInt(-1), 0);
    EXPECT_EQ(book["defaultRowHeight"].toInt(-1), c.Twips);
    int fontTwips = -1;
    for (const QJsonValue& font : book["fonts"].toArray())
      if (font["name"].toString() == "Measured") fontTwips = font["height"].toInt();
    EXPECT_EQ(fontTwips, c.Twips);
  }
}

}  // namespace
