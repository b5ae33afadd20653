#pragma once

// The file formats of the spreadsheet document, used by its LoadFromFile and
// SaveToFile: the project's print templates (JSON, described in
// data/print/README.md) and Excel workbooks, Office Open XML (.xlsx, through
// libxlsxwriter) and Excel 97-2003 (.xls, BIFF8 written here, src/print/excel).
// All answer False with a reason for the user in AError.

#include <QByteArray>
#include <QString>

class TtmSpreadSheetDocument;

namespace tmspreadsheet {

// Fills an empty document from a template's text.
bool ReadTemplate(const QByteArray& AJson, TtmSpreadSheetDocument& ADocument, QString& AError);

// What a workbook format holds; a document beyond them is refused before
// anything is written.
struct TtmrSpreadSheetLimits {
  int Rows;
  int Columns;
  int TextLength;  // characters (UTF-16 units) a cell
};
constexpr TtmrSpreadSheetLimits kXlsLimits{65536, 256, 32767};
constexpr TtmrSpreadSheetLimits kXlsxLimits{1048576, 16384, 32767};
// False with the first excess named (the cell, or the row or column count).
bool CheckLimits(const TtmSpreadSheetDocument& ADocument, const TtmrSpreadSheetLimits& ALimits,
                 const QString& AFormatName, QString& AError);

// Both writers make the whole file in memory (SaveToFile writes it in one
// step) as one worksheet "Sheet1": texts as strings, one format per style,
// merges, column widths (a width of 0 hides the column), row heights (0 hides
// the row), A4 in the page's orientation, margins and header and footer
// distances, centred horizontally, one page wide, no grid lines, and a footer
// with the date at left and "Page n of N" at right. The document must be
// within the format's limits.
bool BuildXlsx(const TtmSpreadSheetDocument& ADocument, QByteArray& AFile, QString& AError);
bool BuildXls(const TtmSpreadSheetDocument& ADocument, QByteArray& AFile, QString& AError);

// "A1" notation: column letters and a 1-based row. ParseCellName answers False
// for anything else.
QString ColumnName(int ACol);
bool ParseCellName(const QString& AName, int& ARow, int& ACol);

}  // namespace tmspreadsheet
