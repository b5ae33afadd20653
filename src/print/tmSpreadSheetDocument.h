#pragma once

// One in-memory spreadsheet sheet: the document every template print fills.
// - Cells hold text only (values are always written as text) and a style; a cell
//   exists where the template defined one (a text or a style) and nowhere else.
//   Rows and columns are 0-based here; templates name cells in A1 notation.
// - Styles are interned: cells with equal styles share one style index, so an
//   export makes one format per style. Index 0 is the default style.
// - Merges are rectangles; every cell of a merge exists, the top-left one shows
//   the text. Clearing an area or deleting rows splits the merges it touches.
// - Row heights are in points, column widths in characters (as spreadsheet
//   programs count them); a width or height of 0 hides the column or row.
// - The page setup (A4, orientation, margins and header and footer distances in
//   thousandths of a millimetre) is what the pages and the Excel export use.
// LoadFromFile reads a template (data/print/README.md); SaveToFile writes by
// extension (".xlsx" or ".xls"); the pages are drawn by TtmSpreadSheetPages. Failures
// answer False with the reason in the error record. UI thread only.

#include "ui/tmViewUtils.h"

#include <QColor>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

enum class TtmeCellBorderSide : std::uint8_t { Left, Top, Right, Bottom };
enum class TtmeCellBorderLine : std::uint8_t { None, Thin, Medium, Thick, Dashed, Dotted, Double, Hair };
// General aligns text to the left, as a spreadsheet does with text.
enum class TtmeCellHAlign : std::uint8_t { General, Left, Center, Right };
enum class TtmeCellVAlign : std::uint8_t { Top, Center, Bottom };

struct TtmrCellStyle {
  QString FontFamily = QStringLiteral("Tahoma");
  double FontSize = 8;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  QColor TextColor = QColor(0, 0, 0);
  QColor FillColor;  // invalid: no fill
  TtmeCellHAlign HAlign = TtmeCellHAlign::General;
  TtmeCellVAlign VAlign = TtmeCellVAlign::Bottom;
  bool Wrap = false;
  std::array<TtmeCellBorderLine, 4> Borders{};  // by TtmeCellBorderSide
  QColor BorderColor = QColor(0, 0, 0);

  TtmeCellBorderLine Border(TtmeCellBorderSide ASide) const { return Borders[std::size_t(ASide)]; }
  bool operator==(const TtmrCellStyle&) const = default;
};

// A rectangle of cells, 0-based and inclusive.
struct TtmrCellArea {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;

  bool Contains(int ARow, int ACol) const {
    return ARow >= Top && ARow <= Bottom && ACol >= Left && ACol <= Right;
  }
  bool Intersects(const TtmrCellArea& AOther) const {
    return AOther.Left <= Right && AOther.Right >= Left && AOther.Top <= Bottom && AOther.Bottom >= Top;
  }
  bool operator==(const TtmrCellArea&) const = default;
};

// Orientation of the printed page. Auto is a value a caller may store in the
// page setup; the page itself is only ever portrait or landscape.
enum class TtmePageOrientation : std::uint8_t { tmePoPortrait, tmePoLandscape, tmePoAuto };

// The printed page: A4; lengths in thousandths of a millimetre.
struct TtmrSpreadSheetPage {
  TtmePageOrientation Orientation = TtmePageOrientation::tmePoPortrait;
  int MarginTop = 12700;
  int MarginBottom = 12700;
  int MarginLeft = 12700;
  int MarginRight = 12700;
  int MarginHeader = 6350;
  int MarginFooter = 6350;
};

// The Normal font of the Excel files (the .xlsx as libxlsxwriter writes it,
// font 0 of the .xls): a column width counts characters of it, in the Excel
// files and on the pages alike.
inline const QString kSpreadSheetNormalFontName = QStringLiteral("Calibri");
inline constexpr double kSpreadSheetNormalFontPoints = 11;

struct TtmrSpreadSheetCell {
  QString Text;
  int Style = 0;  // index into the document's styles
};

class TtmSpreadSheetDocument : public ITmWorksheet {
 public:
  TtmSpreadSheetDocument();

  // Files. LoadFromFile replaces the whole content (cells, styles, merges, sizes
  // and the page orientation; the margins stay) and keeps the old content when
  // the file cannot be read. SaveToFile writes an Office Open XML workbook for
  // ".xlsx" and an Excel 97-2003 workbook for ".xls" (either case), in one
  // step: a document beyond the format's limits (rows, columns, characters a
  // cell), a missing folder ("The folder ... does not exist.") or any other
  // failure writes nothing and leaves an existing file as it was; any other
  // extension fails.
  bool LoadFromFile(const QString& APath);
  bool SaveToFile(const QString& APath) const;
  // Empties the sheet (the page setup stays).
  void Clear();

  // Nested update lock. The outermost EndUpdate raises OnChanged.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool IsLocked() const { return FUpdateCount > 0; }
  void SetOnChanged(std::function<void()> AEvent) { FOnChanged = std::move(AEvent); }

  // The last row and column holding a cell; -1 in an empty sheet.
  int LastUsedRow() const;
  int LastUsedColumn() const;

  // Cells.
  bool CellExists(int ARow, int ACol) const override;
  // The cell at the position; nullptr where none exists.
  const TtmrSpreadSheetCell* Cell(int ARow, int ACol) const;
  QString CellText(int ARow, int ACol) const;
  // Sets the text as plain text; a missing cell is made with the default style.
  void SetCellText(int ARow, int ACol, const QString& AText) override;
  void SetCellStyle(int ARow, int ACol, const TtmrCellStyle& AStyle);
  // Sets one border side of a cell. Removing a border of a missing cell makes
  // no cell (the sheet does not grow); any other line makes the cell.
  void SetCellBorder(int ARow, int ACol, TtmeCellBorderSide ASide, TtmeCellBorderLine ALine);
  // Every cell in row then column order.
  const std::map<std::pair<int, int>, TtmrSpreadSheetCell>& Cells() const { return FCells; }
  const TtmrCellStyle& Style(int AIndex) const { return FStyles[AIndex]; }
  int StyleCount() const { return int(FStyles.size()); }
  // Replaces the default style (index 0) that new cells get.
  void SetDefaultStyle(const TtmrCellStyle& AStyle) { FStyles[0] = AStyle; }

  // Areas and rows. ClearArea removes values, formats and the merges touching
  // the area; DeleteRows splits the merges touching rows AFirst to ALast, then
  // removes the rows and moves the rows below up.
  void ClearArea(const TtmrCellArea& AArea);
  void MergeCells(const TtmrCellArea& AArea);
  void UnMergeCells(const TtmrCellArea& AArea);
  void DeleteRows(int AFirst, int ALast);
  const QList<TtmrCellArea>& Merges() const { return FMerges; }
  // The merge holding the cell; nullptr when it is in none.
  const TtmrCellArea* MergeAt(int ARow, int ACol) const;

  // Sizes: heights in points, widths in characters.
  double RowHeight(int ARow) const;
  void SetRowHeight(int ARow, double AHeight);
  double ColumnWidth(int ACol) const;
  void SetColumnWidth(int ACol, double AWidth);
  double DefaultRowHeight() const { return FDefaultRowHeight; }
  double DefaultColumnWidth() const { return FDefaultColumnWidth; }
  void SetDefaultRowHeight(double AHeight) { FDefaultRowHeight = AHeight; }
  void SetDefaultColumnWidth(double AWidth) { FDefaultColumnWidth = AWidth; }
  // The rows and columns whose size differs from the default.
  const std::map<int, double>& RowHeights() const { return FRowHeights; }
  const std::map<int, double>& ColumnWidths() const { return FColumnWidths; }

  TtmrSpreadSheetPage& Page() { return FPage; }
  const TtmrSpreadSheetPage& Page() const { return FPage; }

 private:
  TtmrSpreadSheetCell& EnsureCell(int ARow, int ACol);
  int InternStyle(const TtmrCellStyle& AStyle);

  std::map<std::pair<int, int>, TtmrSpreadSheetCell> FCells;
  QList<TtmrCellStyle> FStyles;
  QList<TtmrCellArea> FMerges;
  std::map<int, double> FRowHeights;
  std::map<int, double> FColumnWidths;
  double FDefaultRowHeight = 12.75;
  double FDefaultColumnWidth = 8.43;
  TtmrSpreadSheetPage FPage;
  int FUpdateCount = 0;
  std::function<void()> FOnChanged;
};
