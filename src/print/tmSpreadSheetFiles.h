#pragma once

// The two file formats of the spreadsheet document, used by its LoadFromFile and
// SaveToFile: the project's print templates (JSON, described in
// data/print/README.md) and Excel workbooks (.xlsx, through libxlsxwriter).
// Both answer False with a reason for the user in AError.

#include <QByteArray>
#include <QString>

class TtmSpreadSheetDocument;

namespace tmspreadsheet {

// Fills an empty document from a template's text.
bool ReadTemplate(const QByteArray& AJson, TtmSpreadSheetDocument& ADocument, QString& AError);

// Writes the document as one worksheet: texts as strings, one format per
// style, merges, column widths (a width of 0 hides the column), row heights,
// A4 in the page's orientation, margins and header and footer distances,
// centred horizontally, one page wide, no grid lines, and a footer with the
// date at left and "Page n of N" at right.
bool WriteXlsx(const TtmSpreadSheetDocument& ADocument, const QString& APath, QString& AError);

// "A1" notation: column letters and a 1-based row. ParseCellName answers False
// for anything else.
QString ColumnName(int ACol);
bool ParseCellName(const QString& AName, int& ARow, int& ACol);

}  // namespace tmspreadsheet
