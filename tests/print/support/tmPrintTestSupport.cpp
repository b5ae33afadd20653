#include "tmPrintTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cstring>

namespace tmprinttest {

namespace {

// Runs a poppler tool on a file and answers what it printed.
QString RunPoppler(const QString& ATool, const QStringList& AArguments) {
  QProcess process;
  process.start(ATool, AArguments);
  if (!process.waitForStarted(10000)) {
    ADD_FAILURE() << ATool.toStdString() << " cannot be started: install poppler-utils (scripts/setup)";
    return {};
  }
  process.waitForFinished(60000);
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    ADD_FAILURE() << ATool.toStdString() << " failed: " << process.readAllStandardError().toStdString();
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

quint32 ZipWord(const QByteArray& AData, qsizetype AOffset, int ASize) {
  quint32 value = 0;
  for (int i = ASize - 1; i >= 0; --i) value = (value << 8) | quint8(AData[AOffset + i]);
  return value;
}

// Inflates a raw deflate stream of a known size.
QByteArray ZipInflate(const QByteArray& ACompressed, qsizetype ASize) {
  QByteArray out(ASize, Qt::Uninitialized);
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return {};
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ACompressed.constData()));
  stream.avail_in = uInt(ACompressed.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  const int result = inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return result == Z_STREAM_END ? out : QByteArray();
}

}  // namespace

QString PdfText(const QString& APath) { return RunPoppler("pdftotext", {"-layout", APath, "-"}); }

QString PdfInfo(const QString& APath, const QStringList& AArguments) {
  return RunPoppler("pdfinfo", QStringList(AArguments) << APath);
}

int PdfPageCount(const QString& APath) {
  static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
  const QRegularExpressionMatch match = pages.match(PdfInfo(APath));
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QByteArray XlsxPart(const QString& APath, const QString& APartName) {
  QFile file(APath);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray zip = file.readAll();
  // The end-of-central-directory record: within the last 64 KiB + 22 bytes.
  qsizetype end = -1;
  for (qsizetype i = zip.size() - 22; i >= 0 && i >= zip.size() - 65557; --i) {
    if (ZipWord(zip, i, 4) == 0x06054b50) {
      end = i;
      break;
    }
  }
  if (end < 0) return {};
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
    const QByteArray name = zip.mid(entry + 46, nameLength);
    if (name == APartName.toUtf8()) {
      const qsizetype data = local + 30 + ZipWord(zip, local + 26, 2) + ZipWord(zip, local + 28, 2);
      const QByteArray bytes = zip.mid(data, packed);
      if (method == 0) return bytes;
      return method == 8 ? ZipInflate(bytes, size) : QByteArray();
    }
    entry += 46 + nameLength + extraLength + commentLength;
  }
  return {};
}

QStringList XlsxStrings(const QString& APath) {
  QStringList strings;
  QXmlStreamReader xml(XlsxPart(APath, "xl/sharedStrings.xml"));
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("si"))
      strings << xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  return strings;
}

bool WriteTextFile(const QString& APath, const QByteArray& AText) {
  QFile file(APath);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(AText) == AText.size();
}

}  // namespace tmprinttest
