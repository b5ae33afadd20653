#pragma once

// Reading what the print code wrote, for the tests of every print issue:
// - PDFs through poppler's command-line tools (package poppler-utils, installed
//   by scripts/setup): PdfText runs pdftotext (layout kept, so that one line
//   of the page is one line of text), PdfWords its word boxes, PdfInfo runs pdfinfo (add "-meta" for the
//   XMP packet), PdfPageCount reads the "Pages:" line. A missing tool or an
//   unreadable file gives an empty text and a test failure naming the reason.
// - Excel files (.xlsx) through a small zip reader over zlib: XlsxPart answers
//   one part of the package ("xl/worksheets/sheet1.xml",
//   "xl/sharedStrings.xml", ...), empty when the part or the file is missing;
//   XlsxStrings answers the shared strings in order (every text cell's text);
//   XlsxPartNames the names of every part, in the order of the package.
// - Excel 97-2003 files (.xls): XlsRead runs python3-xlrd (Debian's
//   /usr/bin/python3 with package python3-xlrd, installed by scripts/setup) on
//   the file through support/xls_dump.py and answers what it read, with
//   formatting: cells, merges, column widths (1/256 of a character) and
//   hidden flags, row heights (twips) and hidden flags, fonts, XFs, the named
//   styles ("styles": name -> [1 when built in, its XF]), colours and xlrd's
//   own notes ("log"); empty and a test failure when it cannot. An .xlsx file
//   is read too, without formatting (xlrd reads none there): its cells and
//   merges.
//   XlsRecords reads the file's "Workbook" stream with a small compound-file
//   reader of its own and answers its records in order (CONTINUE records as
//   they stand), for what xlrd does not parse (the page setup).
// - ExcelCellTexts answers every text cell of an .xls or .xlsx file as XlsRead
//   finds it (hidden rows and columns included), keyed by (row, column),
//   0-based.
// - TemplateWorkingTexts answers the working texts of a print template
//   (data/print/README.md), read from the template file itself: every text of
//   the rows whose column A holds "Skip", the marker included; empty and a
//   test failure when the file cannot be read.
// - WriteTextFile writes a template or any other text for a test.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <utility>

namespace tmprinttest {

QString PdfText(const QString& APath);
// The words of every page of a PDF with where pdftotext finds each (its
// "-bbox" output): the rectangle, in points from the page's top-left corner,
// that the word's glyphs take by the font's widths, whatever a clip hides.
struct TtmrPdfWord {
  QRectF Box;
  QString Text;
};
QList<QList<TtmrPdfWord>> PdfWords(const QString& APath);
QString PdfInfo(const QString& APath, const QStringList& AArguments = {});
int PdfPageCount(const QString& APath);

QByteArray XlsxPart(const QString& APath, const QString& APartName);
QStringList XlsxStrings(const QString& APath);
QStringList XlsxPartNames(const QString& APath);

QJsonObject XlsRead(const QString& APath);

struct TtmrXlsRecord {
  quint16 Id = 0;
  QByteArray Body;
};
QList<TtmrXlsRecord> XlsRecords(const QString& APath);

QMap<std::pair<int, int>, QString> ExcelCellTexts(const QString& APath);
QStringList TemplateWorkingTexts(const QString& ATemplatePath);

bool WriteTextFile(const QString& APath, const QByteArray& AText);

}  // namespace tmprinttest
