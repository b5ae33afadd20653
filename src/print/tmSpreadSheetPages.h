#pragma once

// The printed pages of a spreadsheet document, drawn by one QPainter code for the
// preview, the printer and PDF files alike.
// - Paper A4 in the page setup's orientation; the content (columns 0 to the last
//   used column, rows 0 to the last used row) sits inside the page setup's
//   margins, shrunk (never enlarged) to the printable width and centred.
// - Page breaks fall between rows; a row taller than a page gets a page of its
//   own. A merge is drawn once, on the page of its top row.
// - Every page has the footer: the print date at left, "Page n of N" at right,
//   at the footer distance from the bottom edge. An empty sheet is one page.
// - Fonts keep their names; where a family (Tahoma) is not installed the
//   default sans is used. Column widths in characters become points as a
//   spreadsheet program counts them: a character is the widest digit of the
//   Normal font (Calibri 11, 7 pixels; where it stands in, the font that stands
//   in for it, which is wider like the cells' own stand-in) plus 5 pixels of
//   padding, at 96 pixels an inch. So the template's columns keep room for the
//   texts they were made for whatever font draws them.
// - A text is drawn in its cell and runs into empty neighbours as on screen; it
//   is cut at the edge of its cell (or of the neighbours it ran into). A figure
//   (TtmPrintFigures::IsFigure) stays inside its cell (or merge) and is never
//   cut: it is drawn smaller when it is wider than its cell.
// A layout is made from the document as it is; make a new one after a change.

#include "print/tmSpreadSheetDocument.h"

#include <QPageLayout>
#include <QRectF>
#include <QSizeF>

#include <vector>

class QPagedPaintDevice;
class QPainter;

class TtmSpreadSheetPages {
 public:
  explicit TtmSpreadSheetPages(const TtmSpreadSheetDocument& ADocument);

  int PageCount() const { return int(FPageFirstRows.size()); }
  // The first and the last row drawn on a page (last < first on a page of an
  // empty sheet).
  int FirstRow(int APage) const { return FPageFirstRows[APage]; }
  int LastRow(int APage) const;
  // The factor the content is shrunk by to fit the printable width (1 when it fits).
  double Scale() const { return FScale; }
  // A4 in the document's orientation, in full-page mode without margins: the
  // pages draw their margins themselves.
  QPageLayout PageLayout() const;
  // The paper in points.
  QSizeF PaperSize() const { return FPaper; }
  // A column width in characters as points on paper (before shrinking).
  static double ColumnPoints(double ACharacters);
  // The width of a character of a column: the widest digit of the Normal font
  // as this machine draws it, in whole pixels at 96 dpi.
  static double DigitPixels();
  // The page a cell (the merge it belongs to) is drawn on and its rectangle
  // there, in points from the paper's top-left corner; False for a cell of a
  // hidden row or column or outside the used range.
  bool CellPlace(int ARow, int ACol, int& APage, QRectF& ARect) const;

  // Sets the page layout on the device (full page on a printer) and paints
  // every page; False when the device cannot be painted on.
  bool Print(QPagedPaintDevice& ADevice) const;
  // Paints one page with a painter whose units are points from the paper's
  // top-left corner; ADeviceDpi is the resolution of the painter's device.
  void PaintPage(QPainter& APainter, int APage, double ADeviceDpi) const;

 private:
  void PaintCells(QPainter& APainter, int APage, double ADeviceDpi) const;
  void PaintFooter(QPainter& APainter, int APage, double ADeviceDpi) const;

  const TtmSpreadSheetDocument& FDocument;
  QSizeF FPaper;
  std::vector<double> FColumnX;  // left edge of each column, points, and the right edge last
  std::vector<double> FRowY;     // top edge of each row, points, and the bottom edge last
  std::vector<int> FPageFirstRows;
  double FScale = 1;
  double FLeft = 0;  // left edge of the shrunk content on paper
  double FTop = 0;
};
