/*
 * Reads printed and exported files back so that tests can check their contents. PDF files go
 * through the poppler tools and .xls cells through a Python script, while the raw .xls records and
 * the parts of .xlsx files are unpacked here byte by byte. Most readers record a test failure and
 * answer an empty value when something goes wrong, so a test runs on and must not index a result
 * blindly. The zip readers answer empty without recording a failure, which lets a test ask whether
 * a part exists.
 */
#include "tmPrintTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace tmprinttest {

namespace {

// Runs a poppler tool on a file and answers what it printed.
QString RunPoppler(const QString& ATool, const QStringList& AArguments) {
  QProcess process;
  process.start(ATool, AArguments);
  // Fails when the tool is not installed, which is why the message names the package.
  if (!process.waitForStarted(10000)) {
    ADD_FAILURE() << ATool.toStdString() << " cannot be started: install poppler-utils (scripts/setup)";
    return {};
  }
  process.waitForFinished(60000);
  // The exit code means something only after a normal exit, so a crash is tested for first.
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << ATool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads a little-endian number of up to 4 bytes by starting at the highest byte: 50 4B 01 02 gives
// 0x02014b50. The caller must keep AOffset + ASize within AData. The compound-file reader uses it
// as well.
quint32 ZipWord(const QByteArray& AData, qsizetype AOffset, int ASize) {
  quint32 value = 0;
  // Without the quint8 cast a byte above 0x7F could be sign-extended and overwrite the higher
  // bits.
  for (int i = ASize - 1; i >= 0; --i) value = (value << 8) | quint8(AData[AOffset + i]);
  return value;
}

// Inflates a raw deflate stream of a known size.
QByteArray ZipInflate(const QByteArray& ACompressed, qsizetype ASize) {
  QByteArray out(ASize, Qt::Uninitialized);
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  // Negative window bits tell zlib to expect raw deflate data, as zip entries hold it, without
  // zlib's header and checksum.
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ACompressed.constData()));
  stream.avail_in = uInt(ACompressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  // One call is enough because the output buffer already has the full size. A stream that needs
  // more room does not reach Z_STREAM_END and gives an empty result.
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : QByteArray();
}

}  // namespace

QString PdfText(const QString& APath) { return RunPoppler("pdftotext", {"-layout", APath, "-"}); }

QList<QList<TtmrPdfWord>> PdfWords(const QString& APath) {
  QList<QList<TtmrPdfWord>> pages;
  const QByteArray text = RunPoppler("pdftotext", {"-bbox", APath, "-"}).toUtf8();
  QXmlStreamReader xml(text);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("page")) {
      // Added as soon as the page starts, so a page without words still has its own empty list and
      // list index + 1 stays the page number.
      pages.append(QList<TtmrPdfWord>());
    } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
      // Taken before readElementText, which moves the reader on to the end of the word element,
      // where these attributes are gone.
      const QXmlStreamAttributes at = xml.attributes();
      const QPointF from(at.value("xMin").toDouble(), at.value("yMin").toDouble());
      const QPointF to(at.value("xMax").toDouble(), at.value("yMax").toDouble());
      pages.last().append(TtmrPdfWord{QRectF(from, to), xml.readElementText()});
    }
  }
  if (xml.hasError())
    ADD_FAILURE() << "pdftotext -bbox of " << APath.toStdString() << ": " << xml.errorString().toStdString();
  return pages;
}

QString PdfInfo(const QString& APath, const QStringList& AArguments) {
  return RunPoppler("pdfinfo", QStringList(AArguments) << APath);
}

// Answers -1 when pdfinfo prints no page count, so a failed run cannot pass for a document of 0
// pages.
int PdfPageCount(const QString& APath) {
  // The multiline option lets ^ match at the start of each line, as the count is not on the first
  // one.
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = pages.match(PdfInfo(APath));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QJsonObject XlsRead(const QString& APath) {
  QProcess process;
  // Debian's interpreter: the one on PATH may be another without xlrd.
  process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(TM_XLS_DUMP_SCRIPT), APath});
  if (!process.waitForStarted(10000)) {
    ADD_FAILURE() << "/usr/bin/python3 cannot be started (scripts/setup installs python3-xlrd)";
    return {};
  }
  process.waitForFinished(60000);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << "xlrd cannot read " << APath.toStdString() << ": "
                  << process.readAllStandardError().toStdString();
    return {};
  }
  QJsonParseError error;
  const QJsonDocument json = QJsonDocument::fromJson(process.readAllStandardOutput(), &error);
  // Output that is not an object is recorded as a failure, and the return below then yields an
  // empty object.
  if (!json.isObject()) ADD_FAILURE() << "xls_dump.py: " << error.errorString().toStdString();
  return json.object();
}

// Follows the compound file from its header to the allocation table, from there to the directory
// and to the Workbook stream, and then splits that stream into records.
QList<TtmrXlsRecord> XlsRecords(const QString& APath) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << APath.toStdString();
    return {};
  }
  const QByteArray cfb = file.readAll();
  // The smallest header is 512 bytes. This check covers all the fixed offsets read below, the last
  // being 76 + 4 * 108, which ends exactly at 512.
  if (cfb.size() < 512 || !cfb.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) {
    ADD_FAILURE() << APath.toStdString() << " is no compound file";
    return {};
  }
  // The header stores the sector size as a power of two: 9 means 512 bytes.
  const qsizetype sectorSize = qsizetype(1) << ZipWord(cfb, 30, 2);
  // Sector numbers start after the header, which takes up the first sector's space: with 512
  // bytes, sector 0 begins at 512.
  const auto sectorAt = [&](quint32 ASector) { return (qsizetype(ASector) + 1) * sectorSize; };
  // The allocation table's sectors: 109 in the header, then the DIFAT chain.
  QList<quint32> fatSectors;
  const quint32 fatCount = ZipWord(cfb, 44, 4);
  for (int i = 0; i < 109 && quint32(fatSectors.size()) < fatCount; ++i) fatSectors << ZipWord(cfb, 76 + 4 * i, 4);
  for (quint32 difat = ZipWord(cfb, 68, 4); difat < 0xFFFFFFFA && quint32(fatSectors.size()) < fatCount;
       difat = ZipWord(cfb, sectorAt(difat) + sectorSize - 4, 4)) {
    // The last 4 bytes of such a sector point to the next one, so 512 bytes hold 127 entries and
    // not 128.
    for (qsizetype i = 0; i < sectorSize / 4 - 1 && quint32(fatSectors.size()) < fatCount; ++i)
      fatSectors << ZipWord(cfb, sectorAt(difat) + 4 * i, 4);
  }
  // All table sectors joined into one list, so that fat[s] is the sector following s.
  QList<quint32> fat;
  for (const quint32 sector : fatSectors)
    for (qsizetype i = 0; i < sectorSize / 4; ++i) fat << ZipWord(cfb, sectorAt(sector) + 4 * i, 4);
  const auto chain = [&](quint32 AStart) {
    QByteArray bytes;
    // End marks are larger than any index in the table, so they stop the loop. The size condition
    // ends a chain that runs in a circle.
    for (quint32 s = AStart; s < quint32(fat.size()) && bytes.size() <= cfb.size(); s = fat[s])
      bytes += cfb.mid(sectorAt(s), sectorSize);
    return bytes;
  };
  const QByteArray directory = chain(ZipWord(cfb, 48, 4));
  QByteArray stream;
  for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
    const int nameBytes = int(ZipWord(directory, at + 64, 2));
    QString name;
    // The stored length is in bytes and includes the closing zero character: Workbook has 18, and
    // the loop reads 8 characters.
    for (int i = 0; i + 2 < nameBytes; i += 2) name += QChar(char16_t(ZipWord(directory, at + i, 2)));
    if (name != QLatin1String("Workbook") || directory[at + 66] != 2) continue;
    const quint32 size = ZipWord(directory, at + 120, 4);
    // Streams below the size limit in the header are kept in small blocks with a table of their
    // own; following them through fat would return unrelated bytes.
    if (size < ZipWord(cfb, 56, 4)) {
      ADD_FAILURE() << "the Workbook stream lies in the mini stream, which this reader does not follow";
      return {};
    }
    // A chain consists of whole sectors, so the unused end of the last one is cut off.
    stream = chain(ZipWord(directory, at + 116, 4)).left(size);
  }
  if (stream.isEmpty()) ADD_FAILURE() << APath.toStdString() << " has no Workbook stream";
  QList<TtmrXlsRecord> records;
  for (qsizetype at = 0; at + 4 <= stream.size();) {
    const quint16 id = quint16(ZipWord(stream, at, 2));
    const qsizetype length = ZipWord(stream, at + 2, 2);
    if (id == 0 && length == 0) break;  // the padding after the last record
    records << TtmrXlsRecord{id, stream.mid(at + 4, length)};
    // Four bytes of id and length precede the body: a record at 0 with 8 bytes of data puts the
    // next one at 12.
    at += 4 + length;
  }
  return records;
}

namespace {

struct ZipEntry {
  QByteArray Name;
  QByteArray Bytes;  // inflated; empty when the method is neither stored nor deflated
};

// The entries of a zip file in the order of its central directory; empty when
// the file is missing or is no zip file.
QList<ZipEntry> ZipEntries(const QString& APath) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray zip = file.readAll();
  // The end-of-central-directory record: within the last 64 KiB + 22 bytes.
  qsizetype end = -1;
  // The record is 22 bytes long, and the comment after it can have 65,535 more, together 65,557.
  // The search runs backwards because the record sits at the end.
  for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 65557; --i) {
    if (ZipWord(zip, i, 4) == 0x06054b50) {
      end = i;
      break;
    }
  }
  if (end < 0) return {};
  QList<ZipEntry> found;
  const quint32 entries = ZipWord(zip, end + 10, 2);
  qsizetype entry = ZipWord(zip, end + 16, 4);
  for (quint32 n = 0; n < entries && entry + 46 <= zip.size(); ++n) {
    if (ZipWord(zip, entry, 4) != 0x02014b50) return {};
    const quint32 method = ZipWord(zip, entry + 10, 2);
    const quint32 packed = ZipWord(zip, entry + 20, 4);
    const quint32 size = ZipWord(zip, entry + 24, 4);
    const quint32 nameLength = ZipWord(zip, entry + 28, 2);
    const quint32 extraLength = ZipWord(zip, entry + 30, 2);
    const quint32 commentLength = ZipWord(zip, entry + 32, 2);
    const quint32 local = ZipWord(zip, entry + 42, 4);
    if (qsizetype(local) + 30 > zip.size()) return {};
    // Uses the name and extra lengths of the local header, since its extra field may differ in
    // length from the one in the central directory.
    const qsizetype data = local + 30 + ZipWord(zip, local + 26, 2) + ZipWord(zip, local + 28, 2);
    const QByteArray bytes = zip.mid(data, packed);
    found << ZipEntry{zip.mid(entry + 46, nameLength),
                      method == 0 ? bytes : method == 8 ? ZipInflate(bytes, size) : QByteArray()};
    entry += 46 + nameLength + extraLength + commentLength;
  }
  return found;
}

}  // namespace

// The name must match exactly, including case. An empty answer can mean a missing file, a missing
// part or a part without content.
QByteArray XlsxPart(const QString& APath, const QString& APartName) {
  for (const ZipEntry& entry : ZipEntries(APath))
    if (entry.Name == APartName.toUtf8()) return entry.Bytes;
  return {};
}

QStringList XlsxPartNames(const QString& APath) {
  QStringList names;
  for (const ZipEntry& entry : ZipEntries(APath)) names << QString::fromUtf8(entry.Name);
  return names;
}

QStringList XlsxStrings(const QString& APath) {
  QStringList strings;
  QXmlStreamReader xml(XlsxPart(APath, "xl/sharedStrings.xml"));
  while (!xml.atEnd()) {
    // Child elements are included, so text split into several formatted runs comes back as one
    // string per entry.
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
      strings << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  return strings;
}

QMap<std::pair<int, int>, QString> ExcelCellTexts(const QString& APath) {
  QMap<std::pair<int, int>, QString> texts;
  for (const QJsonValue& cell : XlsRead(APath)["cells"].toArray()) {
    // Cells without text are left out, so a lookup cannot tell an empty cell from an absent one.
    if (cell["text"].toString().isEmpty()) continue;
    texts.insert({cell["r"].toInt(), cell["c"].toInt()}, cell["text"].toString());
  }
  return texts;
}

QStringList TemplateWorkingTexts(const QString& ATemplatePath) {
  QFile file(ATemplatePath);
  if (!file.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << ATemplatePath.toStdString();
    return {};
  }
  const QJsonArray cells = QJsonDocument::fromJson(file.readAll())["cells"].toArray();
  if (cells.isEmpty()) ADD_FAILURE() << ATemplatePath.toStdString() << " has no cells";
  // The row of a cell entry: that of its cell, or of its range's top-left cell.
  static const QRegularExpression cellName(QStringLiteral("^([A-Z]+)([0-9]+)"));
  const auto at = [](const QJsonValue& AEntry) {
    const QRegularExpressionMatch match = cellName.match(AEntry["at"].toString());
    // A range such as B12:D14 gives B and 12. An entry that does not match gives an empty column,
    // which cannot pass for column A below.
    return std::pair(match.captured(1), match.hasMatch() ? match.captured(2).toInt() : 0);
  };
  // Rows are collected in a pass of their own, because the mark in column A may come after other
  // cells of its row in the list.
  QSet<int> workingRows;
  for (const QJsonValue& entry : cells) {
    const auto [column, row] = at(entry);
    if (column == QLatin1String("A") && entry["text"].toString() == QLatin1String("Skip")) workingRows << row;
  }
  QStringList texts;
  for (const QJsonValue& entry : cells) {
    // Going through QVariant also turns a numeric text into a string, where toString on the JSON
    // value would give an empty one. The Skip marks are themselves part of the result.
    const QString text = entry["text"].toVariant().toString();
    if (workingRows.contains(at(entry).second) && !text.isEmpty()) texts << text;
  }
  return texts;
}

bool WriteTextFile(const QString& APath, const QByteArray& AText) {
  QFile file(APath);
  // Replaces an existing file, and a write that takes fewer bytes than given counts as failed.
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AText) == AText.size();
}

}  // namespace tmprinttest
