// The Excel writer of the spreadsheet document (libxlsxwriter).
#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"

#include <QFile>

#include <xlsxwriter.h>

#include <memory>
#include <vector>

namespace {

// Paper code of A4 in a worksheet's page setup.
constexpr uint8_t kXlsxPaperA4 = 9;
// Left: the print date; right: "Page n of N".
const char* const kXlsxFooter = "&L&D&RPage &P of &N";

// One inch is 25.4 mm, so a margin of 12700 becomes 0.5 inch.
constexpr double kXlsxInchInThousandthsMm = 25400.0;

double XlsxInches(int AThousandthsMm) { return AThousandthsMm / kXlsxInchInThousandthsMm; }

lxw_color_t XlsxColour(const QColor& AColour) {
  // The mask drops the alpha byte that QColor puts above the red.
  const lxw_color_t rgb = AColour.rgb() & 0xFFFFFF;
  return rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb;  // 0 would mean "no colour"
}

// The switch names every line without a default, so that a compiler can warn when a new one is
// added. The last return covers a value outside the enumeration.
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

// Makes one workbook format from a document style. The workbook owns the format and frees it on
// closing, so the pointer must not be used after workbook_close.
lxw_format* XlsxFormat(lxw_workbook* AWorkbook, const TtmrCellStyle& AStyle) {
  lxw_format* format = workbook_add_format(AWorkbook);
  const QByteArray family = AStyle.FontFamily.toUtf8();
  format_set_font_name(format, family.constData());
  format_set_font_size(format, AStyle.FontSize);
  if (AStyle.Bold) format_set_bold(format);
  if (AStyle.Italic) format_set_italic(format);
  if (AStyle.Underline) format_set_underline(format, LXW_UNDERLINE_SINGLE);
  format_set_font_color(format, XlsxColour(AStyle.TextColor));
  // An invalid colour means no fill, so the pattern stays unset.
  if (AStyle.FillColor.isValid()) {
    format_set_pattern(format, LXW_PATTERN_SOLID);
    format_set_bg_color(format, XlsxColour(AStyle.FillColor));
  }
  // General sets no horizontal alignment and leaves the choice to the spreadsheet program.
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

}  // namespace

namespace tmspreadsheet {

// Builds the workbook in the library and writes it to APath on closing. Everything the sheet needs
// must be set before that last step, which is also where a file that cannot be written is noticed.
bool WriteXlsx(const TtmSpreadSheetDocument& ADocument, const QString& APath, QString& AError) {
  const QByteArray path = QFile::encodeName(APath);
  std::unique_ptr<lxw_workbook, XlsxWorkbookCloser> workbook(workbook_new(path.constData()));
  if (!workbook) {
    AError = QStringLiteral("the workbook cannot be made");
    return false;
  }
  lxw_worksheet* sheet = workbook_add_worksheet(workbook.get(), nullptr);

  // Kept in the order of the document's styles, because a cell's Style number is used directly as
  // the index into this list.
  std::vector<lxw_format*> formats;
  for (int i = 0; i < ADocument.StyleCount(); ++i) formats.push_back(XlsxFormat(workbook.get(), ADocument.Style(i)));

  // LXW_FALSE keeps the rows without content visible.
  worksheet_set_default_row(sheet, ADocument.DefaultRowHeight(), LXW_FALSE);
  for (const auto& [col, width] : ADocument.ColumnWidths()) {
    lxw_row_col_options options = {};
    // A width of zero is written as a hidden column, and a height of zero below as a hidden row.
    options.hidden = width == 0 ? 1 : 0;
    worksheet_set_column_opt(sheet, lxw_col_t(col), lxw_col_t(col), width, nullptr, &options);
  }
  for (const auto& [row, height] : ADocument.RowHeights()) {
    lxw_row_col_options options = {};
    options.hidden = height == 0 ? 1 : 0;
    worksheet_set_row_opt(sheet, lxw_row_t(row), height, nullptr, &options);
  }

  // Merges first: the merge writes its top-left format into every cell, and
  // each cell then gets its own (the borders of a merge differ by side).
  for (const TtmrCellArea& merge : ADocument.Merges()) {
    // The top-left cell may be missing; the merge then gets an empty text and the format of style
    // 0.
    const TtmrSpreadSheetCell* topLeft = ADocument.Cell(merge.Top, merge.Left);
    const QByteArray text = topLeft ? topLeft->Text.toUtf8() : QByteArray();
    worksheet_merge_range(sheet, lxw_row_t(merge.Top), lxw_col_t(merge.Left), lxw_row_t(merge.Bottom),
                          lxw_col_t(merge.Right), text.constData(), formats[topLeft ? topLeft->Style : 0]);
  }
  for (const auto& [position, cell] : ADocument.Cells()) {
    const auto [row, col] = position;
    lxw_format* format = formats[cell.Style];
    if (cell.Text.isEmpty()) {
      // Empty cells are written too, because their borders and fill would be lost otherwise.
      worksheet_write_blank(sheet, lxw_row_t(row), lxw_col_t(col), format);
    } else {
      const QByteArray text = cell.Text.toUtf8();
      // Every text is written as a string, so digits stay text and a leading "=" does not make a
      // formula.
      worksheet_write_string(sheet, lxw_row_t(row), lxw_col_t(col), text.constData(), format);
    }
  }

  const TtmrSpreadSheetPage& page = ADocument.Page();
  worksheet_set_paper(sheet, kXlsxPaperA4);
  if (page.Orientation == TtmePageOrientation::tmePoLandscape) worksheet_set_landscape(sheet);
  else worksheet_set_portrait(sheet);
  // The library takes the margins in the order left, right, top, bottom.
  worksheet_set_margins(sheet, XlsxInches(page.MarginLeft), XlsxInches(page.MarginRight),
                        XlsxInches(page.MarginTop), XlsxInches(page.MarginBottom));
  lxw_header_footer_options header = {};
  header.margin = XlsxInches(page.MarginHeader);
  // The header has no text; it is set for the sake of its margin.
  worksheet_set_header_opt(sheet, "", &header);
  lxw_header_footer_options footer = {};
  footer.margin = XlsxInches(page.MarginFooter);
  worksheet_set_footer_opt(sheet, kXlsxFooter, &footer);
  worksheet_center_horizontally(sheet);
  // One page wide and, with 0, as many pages tall as the rows need.
  worksheet_fit_to_pages(sheet, 1, 0);
  worksheet_gridlines(sheet, LXW_HIDE_ALL_GRIDLINES);

  // release() gives up the ownership first, so that XlsxWorkbookCloser does not close the workbook
  // a second time. Closing by hand is needed for the error code, which the closer drops. The
  // workbook is freed even when an error is returned.
  const lxw_error error = workbook_close(workbook.release());
  if (error != LXW_NO_ERROR) {
    AError = QString::fromUtf8(lxw_strerror(error));
    return false;
  }
  return true;
}

}  // namespace tmspreadsheet
