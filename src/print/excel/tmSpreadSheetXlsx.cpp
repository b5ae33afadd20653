// The Excel writer of the spreadsheet document (libxlsxwriter).
#include "print/excel/tmExcelText.h"

#include "common/text/tmWholeCharacters.h"
#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace {

// Paper code of A4 in a worksheet's page setup.
constexpr uint8_t kXlsxPaperA4 = 9;
// Left: the print date; right: "Page n of N".
const char* const kXlsxFooter = "&L&D&RPage &P of &N";

constexpr double kXlsxInchInThousandthsMm = 25400.0;

double XlsxInches(int AThousandthsMm) { return AThousandthsMm / kXlsxInchInThousandthsMm; }

// The library takes C strings: a text goes in with what the format cannot
// hold replaced (tmExcelText.h), so no NUL cuts it short.
QByteArray XlsxText(const QString& AText) { return tmspreadsheet::ExcelText(AText).toUtf8(); }

// The library keeps at most 127 bytes of a font name and cuts a longer one
// wherever that falls, inside a character too; here it is cut before the
// character that would not fit whole.
constexpr qsizetype kXlsxFontNameBytes = LXW_FORMAT_FIELD_LEN - 1;
QByteArray XlsxFontName(const QString& AName) {
  const QString name = tmspreadsheet::ExcelText(AName);
  qsizetype units = name.size();
  QByteArray bytes = name.toUtf8();
  while (bytes.size() > kXlsxFontNameBytes) {
    units = tmWholeCharacters::Units(name, units - 1);
    bytes = QStringView(name).left(units).toUtf8();
  }
  return bytes;
}

lxw_color_t XlsxColour(const QColor& AColour) {
  const lxw_color_t rgb = AColour.rgb() & 0xFFFFFF;
  return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;  // 0 would mean "no colour"
}

uint8_t XlsxBorder(TtmeCellBorderLine ALine) {
  switch (ALine) {
    case TtmeCellBorderLine::None: return LXW_BORDER_NONE;
    case TtmeCellBorderLine::Thin: return LXW_BORDER_THIN;
    case TtmeCellBorderLine::Medium: return LXW_BORDER_MEDIUM;
    case TtmeCellBorderLine::Thick: return LXW_BORDER_THICK;
    case TtmeCellBorderLine::Dashed: return LXW_BORDER_DASHED;
    case TtmeCellBorderLine::Dotted: return LXW_BORDER_DOTTED;
    case TtmeCellBorderLine::Double: return LXW_BORDER_DOUBLE;
    case TtmeCellBorderLine::Hair: return LXW_BORDER_HAIR;
  }
  return LXW_BORDER_NONE;
}

uint8_t XlsxHAlign(TtmeCellHAlign AAlign) {
  switch (AAlign) {
    case TtmeCellHAlign::General: return LXW_ALIGN_NONE;
    case TtmeCellHAlign::Left: return LXW_ALIGN_LEFT;
    case TtmeCellHAlign::Center: return LXW_ALIGN_CENTER;
    case TtmeCellHAlign::Right: return LXW_ALIGN_RIGHT;
  }
  return LXW_ALIGN_NONE;
}

uint8_t XlsxVAlign(TtmeCellVAlign AAlign) {
  switch (AAlign) {
    case TtmeCellVAlign::Top: return LXW_ALIGN_VERTICAL_TOP;
    case TtmeCellVAlign::Center: return LXW_ALIGN_VERTICAL_CENTER;
    case TtmeCellVAlign::Bottom: return LXW_ALIGN_VERTICAL_BOTTOM;
  }
  return LXW_ALIGN_VERTICAL_BOTTOM;
}

lxw_format* XlsxFormat(lxw_workbook* AWorkbook, const TtmrCellStyle& AStyle) {
  lxw_format* format = workbook_add_format(AWorkbook);
  if (!format) return nullptr;
  const QByteArray family = XlsxFontName(AStyle.FontFamily);
  format_set_font_name(format, family.constData());
  format_set_font_size(format, AStyle.FontSize);
  if (AStyle.Bold) format_set_bold(format);
  if (AStyle.Italic) format_set_italic(format);
  if (AStyle.Underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
  format_set_font_color(format, XlsxColour(AStyle.TextColor));
  if (AStyle.FillColor.isValid()) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, XlsxColour(AStyle.FillColor));
  }
  if (AStyle.HAlign != TtmeCellHAlign::General) format_set_align(format, XlsxHAlign(AStyle.HAlign));
  format_set_align(format, XlsxVAlign(AStyle.VAlign));
  if (AStyle.Wrap) format_set_text_wrap(format);
  format_set_left(format, XlsxBorder(AStyle.Border(TtmeCellBorderSide::Left)));
  format_set_top(format, XlsxBorder(AStyle.Border(TtmeCellBorderSide::Top)));
  format_set_right(format, XlsxBorder(AStyle.Border(TtmeCellBorderSide::Right)));
  format_set_bottom(format, XlsxBorder(AStyle.Border(TtmeCellBorderSide::Bottom)));
  format_set_border_color(format, XlsxColour(AStyle.BorderColor));
  return format;
}

// The workbook is freed by closing it; a workbook never closed would leak.
struct XlsxWorkbookCloser {
  void operator()(lxw_workbook* AWorkbook) const { workbook_close(AWorkbook); }
};

// The first failing call of the library names the failure; later calls are
// not made. Every result counts: a cell the library refused is a failed
// export, never a file with the cell missing.
class XlsxResult {
 public:
  bool Ok() const { return FError.isEmpty(); }
  const QString& Error() const { return FError; }
  // Records the failure of AWhat when AError is one.
  bool Check(lxw_error AError, const QString& AWhat) {
    if (AError != LXW_NO_ERROR && Ok()) FError = QStringLiteral("%1: %2").arg(AWhat, QString::fromUtf8(lxw_strerror(AError)));
    return Ok();
  }
  bool Check(const void* AMade, const QString& AWhat) {
    if (!AMade && Ok()) FError = QStringLiteral("%1 cannot be made").arg(AWhat);
    return Ok();
  }

 private:
  QString FError;
};

QString XlsxCellName(int ARow, int ACol) { return tmspreadsheet::ColumnName(ACol) + QString::number(ARow + 1); }

void XlsxSizes(const TtmSpreadSheetDocument& ADocument, lxw_worksheet* ASheet, XlsxResult& AResult) {
  worksheet_set_default_row(ASheet, ADocument.DefaultRowHeight(), LXW_FALSE);
  for (const auto& [col, width] : ADocument.ColumnWidths()) {
    lxw_row_col_options options = {};
    options.hidden = width == 0 ? 1 : 0;
    if (!AResult.Check(worksheet_set_column_opt(ASheet, lxw_col_t(col), lxw_col_t(col), width, nullptr, &options),
                       QStringLiteral("column %1").arg(tmspreadsheet::ColumnName(col))))
      return;
  }
  for (const auto& [row, height] : ADocument.RowHeights()) {
    lxw_row_col_options options = {};
    options.hidden = height == 0 ? 1 : 0;
    if (!AResult.Check(worksheet_set_row_opt(ASheet, lxw_row_t(row), height, nullptr, &options),
                       QStringLiteral("row %1").arg(row + 1)))
      return;
  }
}

// Merges first: the merge writes its top-left format into every cell, and
// each cell then gets its own (the borders of a merge differ by side).
void XlsxCells(const TtmSpreadSheetDocument& ADocument, lxw_worksheet* ASheet, const std::vector<lxw_format*>& AFormats,
               XlsxResult& AResult) {
  for (const TtmrCellArea& merge : ADocument.Merges()) {
    const TtmrSpreadSheetCell* topLeft = ADocument.Cell(merge.Top, merge.Left);
    const QByteArray text = topLeft ? XlsxText(topLeft->Text) : QByteArray();
    if (!AResult.Check(worksheet_merge_range(ASheet, lxw_row_t(merge.Top), lxw_col_t(merge.Left),
                                             lxw_row_t(merge.Bottom), lxw_col_t(merge.Right), text.constData(),
                                             AFormats[topLeft ? topLeft->Style : 0]),
                       QStringLiteral("the merge at %1").arg(XlsxCellName(merge.Top, merge.Left))))
      return;
  }
  for (const auto& [position, cell] : ADocument.Cells()) {
    const auto [row, col] = position;
    lxw_format* format = AFormats[cell.Style];
    lxw_error error = LXW_NO_ERROR;
    if (cell.Text.isEmpty()) {
      error = worksheet_write_blank(ASheet, lxw_row_t(row), lxw_col_t(col), format);
    } else {
      const QByteArray text = XlsxText(cell.Text);
      error = worksheet_write_string(ASheet, lxw_row_t(row), lxw_col_t(col), text.constData(), format);
    }
    if (!AResult.Check(error, QStringLiteral("cell %1").arg(XlsxCellName(row, col)))) return;
  }
}

void XlsxPage(const TtmrSpreadSheetPage& APage, lxw_worksheet* ASheet, XlsxResult& AResult) {
  worksheet_set_paper(ASheet, kXlsxPaperA4);
  if (APage.Orientation == TtmePageOrientation::tmePoLandscape) worksheet_set_landscape(ASheet);
  else worksheet_set_portrait(ASheet);
  worksheet_set_margins(ASheet, XlsxInches(APage.MarginLeft), XlsxInches(APage.MarginRight),
                        XlsxInches(APage.MarginTop), XlsxInches(APage.MarginBottom));
  lxw_header_footer_options header = {};
  header.margin = XlsxInches(APage.MarginHeader);
  if (!AResult.Check(worksheet_set_header_opt(ASheet, "", &header), QStringLiteral("the header"))) return;
  lxw_header_footer_options footer = {};
  footer.margin = XlsxInches(APage.MarginFooter);
  if (!AResult.Check(worksheet_set_footer_opt(ASheet, kXlsxFooter, &footer), QStringLiteral("the footer"))) return;
  worksheet_center_horizontally(ASheet);
  worksheet_fit_to_pages(ASheet, 1, 0);
  worksheet_gridlines(ASheet, LXW_HIDE_ALL_GRIDLINES);
}

}  // namespace

namespace tmspreadsheet {

// The library writes a file; it is made in the temporary folder and read
// back, so that the target is written in one step by the caller.
bool BuildXlsx(const TtmSpreadSheetDocument& ADocument, QByteArray& AFile, QString& AError) {
  QTemporaryFile scratch(QDir(QDir::tempPath()).filePath(QStringLiteral("tallymar-XXXXXX.xlsx")));
  if (!scratch.open()) {
    AError = QStringLiteral("no temporary file can be made: %1").arg(scratch.errorString());
    return false;
  }
  scratch.close();
  const QByteArray path = QFile::encodeName(scratch.fileName());
  XlsxResult result;
  std::unique_ptr<lxw_workbook, XlsxWorkbookCloser> workbook(workbook_new(path.constData()));
  lxw_worksheet* sheet = nullptr;
  if (result.Check(workbook.get(), QStringLiteral("the workbook")))
    result.Check(sheet = workbook_add_worksheet(workbook.get(), nullptr), QStringLiteral("the worksheet"));
  std::vector<lxw_format*> formats;
  for (int i = 0; result.Ok() && i < ADocument.StyleCount(); ++i) {
    formats.push_back(XlsxFormat(workbook.get(), ADocument.Style(i)));
    result.Check(formats.back(), QStringLiteral("a cell format"));
  }
  if (result.Ok()) XlsxSizes(ADocument, sheet, result);
  if (result.Ok()) XlsxCells(ADocument, sheet, formats, result);
  if (result.Ok()) XlsxPage(ADocument.Page(), sheet, result);
  if (!result.Ok()) {
    AError = result.Error();
    return false;  // the workbook is closed (and freed) by its owner
  }
  if (!result.Check(workbook_close(workbook.release()), QStringLiteral("the workbook"))) {
    AError = result.Error();
    return false;
  }
  QFile written(scratch.fileName());
  if (!written.open(QIODevice::ReadOnly)) {
    AError = written.errorString();
    return false;
  }
  AFile = written.readAll();
  return true;
}

}  // namespace tmspreadsheet
