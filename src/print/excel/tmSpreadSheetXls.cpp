// The Excel 97-2003 writer of the spreadsheet document: the document's styles,
// cells, sizes, merges and page as BIFF8 records (tmXlsRecords.h) in a
// compound file (tmCompoundFile.h).
//
// Colours: the file has a palette of 56 colours (indexes 8 to 63) that starts
// as the standard one. A document colour found in it keeps its index; each
// other colour, in order of first use (text, fill, border of each style in
// style order), takes the place of a standard colour the document does not
// use, from index 63 downwards. Beyond 56 distinct colours, each further one
// is shown as the palette colour nearest to it (least squared distance of red,
// green and blue).
#include "print/excel/tmXlsRecords.h"
#include "print/excel/tmCompoundFile.h"
#include "print/tmSpreadSheetDocument.h"
#include "print/tmSpreadSheetFiles.h"


#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

using namespace tmxls;

// The standard palette, indexes 8 to 63, as 0xRRGGBB.
constexpr std::array<quint32, kPaletteSize> kXlsStandardPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF,  // 8-15
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080,  // 16-23
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF,  // 24-31
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF,  // 32-39
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99,  // 40-47
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696,  // 48-55
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333,  // 56-63
};

const QString kXlsSheetName = QStringLiteral("Sheet1");
const QString kXlsFooter = QStringLiteral("&L&D&RPage &P of &N");  // date left, "Page n of N" right
constexpr double kXlsInchInThousandthsMm = 25400.0;
constexpr int kXlsMaxRowTwips = 8192;        // 409.6 points
constexpr double kXlsMaxColumnWidth = 255;   // characters
constexpr int kXlsRowsPerBlock = 32;

quint32 XlsRgb(const QColor& AColour) { return AColour.rgb() & 0xFFFFFF; }

class XlsPalette {
 public:
  explicit XlsPalette(const QList<QColor>& AColours) : FRgb(kXlsStandardPalette) {
    std::vector<quint32> missing;
    std::set<int> taken;
    for (const QColor& colour : AColours) {
      const quint32 rgb = XlsRgb(colour);
      if (FIndex.count(rgb)) continue;
      const auto it = std::find(FRgb.cbegin(), FRgb.cend(), rgb);
      if (it != FRgb.cend()) {
        FIndex[rgb] = quint8(kFirstPaletteIndex + (it - FRgb.cbegin()));
        taken.insert(int(it - FRgb.cbegin()));
      } else if (std::find(missing.cbegin(), missing.cend(), rgb) == missing.cend()) {
        missing.push_back(rgb);
      }
    }
    int slot = kPaletteSize - 1;
    for (const quint32 rgb : missing) {
      while (slot >= 0 && taken.count(slot)) --slot;
      if (slot < 0) {
        FIndex[rgb] = Nearest(rgb, taken);
        continue;
      }
      FRgb[slot] = rgb;
      FIndex[rgb] = quint8(kFirstPaletteIndex + slot);
      taken.insert(slot--);
    }
  }

  quint8 Index(const QColor& AColour) const { return FIndex.at(XlsRgb(AColour)); }
  const std::array<quint32, kPaletteSize>& Rgb() const { return FRgb; }

 private:
  quint8 Nearest(quint32 ARgb, const std::set<int>& ATaken) const {
    const auto distance = [ARgb](quint32 AOther) {
      int sum = 0;
      for (const int shift : {16, 8, 0}) {
        const int d = int((ARgb >> shift) & 0xFF) - int((AOther >> shift) & 0xFF);
        sum += d * d;
      }
      return sum;
    };
    int best = *ATaken.begin();
    for (const int slot : ATaken)
      if (distance(FRgb[slot]) < distance(FRgb[best])) best = slot;
    return quint8(kFirstPaletteIndex + best);
  }

  std::array<quint32, kPaletteSize> FRgb;
  std::map<quint32, quint8> FIndex;
};

TLine XlsLine(TtmeCellBorderLine ALine) {
  switch (ALine) {
    case TtmeCellBorderLine::None: return lNone;
    case TtmeCellBorderLine::Thin: return lThin;
    case TtmeCellBorderLine::Medium: return lMedium;
    case TtmeCellBorderLine::Thick: return lThick;
    case TtmeCellBorderLine::Dashed: return lDashed;
    case TtmeCellBorderLine::Dotted: return lDotted;
    case TtmeCellBorderLine::Double: return lDouble;
    case TtmeCellBorderLine::Hair: return lHair;
  }
  return lNone;
}

quint8 XlsHAlign(TtmeCellHAlign AAlign) {
  switch (AAlign) {
    case TtmeCellHAlign::General: return 0;
    case TtmeCellHAlign::Left: return 1;
    case TtmeCellHAlign::Center: return 2;
    case TtmeCellHAlign::Right: return 3;
  }
  return 0;
}

quint8 XlsVAlign(TtmeCellVAlign AAlign) {
  switch (AAlign) {
    case TtmeCellVAlign::Top: return 0;
    case TtmeCellVAlign::Center: return 1;
    case TtmeCellVAlign::Bottom: return 2;
  }
  return 2;
}

// A width in characters as the file counts it: 1/256 of a character of font
// 0, with the cell's padding (7 pixels a character, 5 of padding), as .xlsx
// files count it too.
quint16 XlsColumnWidth(double ACharacters) {
  const double characters = std::min(ACharacters, kXlsMaxColumnWidth);
  if (characters <= 0) return 0;
  const int pixels = characters < 1 ? int(characters * 12 + 0.5) : int(characters * 7 + 0.5) + 5;
  return quint16(pixels / 7.0 * 256);
}

// Points as twips, clamped to what a row or font height holds before the
// conversion to a whole number: a height beyond any int (1e9 points) is the
// highest one, not a wrapped-around value, and one that is not a number is 0.
quint16 XlsTwips(double APoints) {
  const double twips = APoints * 20;
  if (!(twips > 0)) return 0;
  return quint16(std::lround(std::min(twips, double(kXlsMaxRowTwips))));
}

double XlsInches(int AThousandthsMm) { return AThousandthsMm / kXlsInchInThousandthsMm; }

// Font records: font 0 first, then one per distinct font of the styles; the
// number an XF names skips 4.
//
// Font 0 is the font of the Normal style, and a column width counts
// characters of it. It is the Normal font of the .xlsx files the other writer
// makes (Calibri 11 points, automatic colour, as libxlsxwriter writes it), so
// that the document's widths, which count characters of that font, give the
// same columns in both formats; the document's own fonts stay on its cells.
struct XlsFonts {
  std::vector<TFont> Records;
  std::vector<quint16> OfStyle;
};

constexpr quint16 kXlsAutomaticColour = 0x7FFF;  // the window text colour

XlsFonts XlsFontsOf(const TtmSpreadSheetDocument& ADocument, const XlsPalette& APalette) {
  XlsFonts fonts;
  TFont normal;
  normal.Name = kSpreadSheetNormalFontName;
  normal.Height = XlsTwips(kSpreadSheetNormalFontPoints);
  normal.Colour = kXlsAutomaticColour;
  fonts.Records.push_back(normal);
  for (int i = 0; i < ADocument.StyleCount(); ++i) {
    const TtmrCellStyle& style = ADocument.Style(i);
    TFont font;
    font.Name = style.FontFamily;
    font.Height = XlsTwips(style.FontSize);
    font.Bold = style.Bold;
    font.Italic = style.Italic;
    font.Underline = style.Underline;
    font.Colour = APalette.Index(style.TextColor);
    auto it = std::find(fonts.Records.begin(), fonts.Records.end(), font);
    if (it == fonts.Records.end()) it = fonts.Records.insert(fonts.Records.end(), font);
    const int record = int(it - fonts.Records.begin());
    fonts.OfStyle.push_back(quint16(record < 4 ? record : record + 1));
  }
  // Readers expect the four fonts before the missing number 4.
  while (fonts.Records.size() < 4) fonts.Records.push_back(fonts.Records.front());
  return fonts;
}

TXf XlsCellXf(const TtmrCellStyle& AStyle, quint16 AFont, const XlsPalette& APalette) {
  TXf xf;
  xf.Font = AFont;
  xf.HAlign = XlsHAlign(AStyle.HAlign);
  xf.VAlign = XlsVAlign(AStyle.VAlign);
  xf.Wrap = AStyle.Wrap;
  const TtmeCellBorderSide sides[] = {TtmeCellBorderSide::Left, TtmeCellBorderSide::Right, TtmeCellBorderSide::Top,
                                      TtmeCellBorderSide::Bottom};
  for (int i = 0; i < 4; ++i) {
    xf.Lines[i] = XlsLine(AStyle.Border(sides[i]));
    if (xf.Lines[i] != lNone) xf.LineColours[i] = APalette.Index(AStyle.BorderColor);
  }
  if (AStyle.FillColor.isValid()) {
    xf.Filled = true;
    xf.FillColour = APalette.Index(AStyle.FillColor);
  }
  return xf;
}

QList<QColor> XlsColoursOf(const TtmSpreadSheetDocument& ADocument) {
  QList<QColor> colours;
  for (int i = 0; i < ADocument.StyleCount(); ++i) {
    const TtmrCellStyle& style = ADocument.Style(i);
    colours << style.TextColor;
    if (style.FillColor.isValid()) colours << style.FillColor;
    colours << style.BorderColor;
  }
  return colours;
}

// The workbook part: fonts, XFs, palette, the sheet's entry and the strings.
// Answers the position of the sheet entry's offset, to be set once the sheet
// is written.
qsizetype XlsGlobals(TStream& AStream, const TtmSpreadSheetDocument& ADocument, const XlsPalette& APalette,
                     const QStringList& AStrings, quint32 ALabels) {
  AStream.Put(rBof, Bof(kBofGlobals));
  AStream.Put(rCodePage, U16Body(1200));  // UTF-16
  AStream.Put(rWindow1, Window1());
  const XlsFonts fonts = XlsFontsOf(ADocument, APalette);
  for (const TFont& font : fonts.Records) AStream.Put(rFont, Font(font));
  // The style XFs, all on font 0; XF 0 is the Normal style's (the STYLE
  // record below), the parent of every cell XF.
  TXf style;
  style.IsStyle = true;
  for (int i = 0; i < kStyleXfCount; ++i) AStream.Put(rXf, Xf(style));
  for (int i = 0; i < ADocument.StyleCount(); ++i)
    AStream.Put(rXf, Xf(XlsCellXf(ADocument.Style(i), fonts.OfStyle[i], APalette)));
  AStream.Put(rStyle, NormalStyle());
  AStream.Put(rPalette, Palette(APalette.Rgb()));
  const qsizetype sheetEntry = AStream.Position() + 4 + kBoundSheetOffsetAt;
  AStream.Put(rBoundSheet, BoundSheet(kXlsSheetName));
  const TSst sst = SharedStrings(AStrings, ALabels);
  std::vector<qsizetype> positions;
  for (std::size_t i = 0; i < sst.Bodies.size(); ++i) {
    positions.push_back(AStream.Position());
    AStream.Put(i == 0 ? rSst : rContinue, sst.Bodies[i]);
  }
  AStream.Put(rExtSst, ExtSst(sst, positions));
  AStream.Put(rEof);
  return sheetEntry;
}

void XlsPage(TStream& AStream, const TtmrSpreadSheetPage& APage) {
  AStream.Put(rHeader);  // empty: no header
  AStream.Put(rFooter, String(kXlsFooter));
  AStream.Put(rHCenter, U16Body(1));
  AStream.Put(rVCenter, U16Body(0));
  AStream.Put(rLeftMargin, F64Body(XlsInches(APage.MarginLeft)));
  AStream.Put(rRightMargin, F64Body(XlsInches(APage.MarginRight)));
  AStream.Put(rTopMargin, F64Body(XlsInches(APage.MarginTop)));
  AStream.Put(rBottomMargin, F64Body(XlsInches(APage.MarginBottom)));
  // One page wide, as many pages high as the rows need.
  AStream.Put(rSetup, Setup(APage.Orientation != TtmePageOrientation::tmePoLandscape, 1, 0,
                            XlsInches(APage.MarginHeader), XlsInches(APage.MarginFooter)));
}

// The rows with cells or a height of their own, in blocks of 32: the blocks'
// row records, then their cells.
void XlsRows(TStream& AStream, const TtmSpreadSheetDocument& ADocument, const std::map<QString, quint32>& AStrings) {
  std::map<int, std::pair<int, int>> rows;  // row -> first column, last column + 1
  for (const auto& entry : ADocument.RowHeights()) rows.emplace(entry.first, std::make_pair(0, 0));
  for (const auto& entry : ADocument.Cells()) {
    const auto [row, col] = entry.first;
    auto [it, added] = rows.emplace(row, std::make_pair(col, col + 1));
    if (!added) {
      auto& [first, last] = it->second;
      if (first == last) first = col;  // a row that had a height only
      first = std::min(first, col);
      last = std::max(last, col + 1);
    }
  }
  auto block = rows.cbegin();
  auto cell = ADocument.Cells().cbegin();
  while (block != rows.cend()) {
    const int blockEnd = block->first / kXlsRowsPerBlock * kXlsRowsPerBlock + kXlsRowsPerBlock;
    for (; block != rows.cend() && block->first < blockEnd; ++block) {
      const double height = ADocument.RowHeight(block->first);
      AStream.Put(rRow, Row(block->first, block->second.first, block->second.second, XlsTwips(height), height == 0));
    }
    for (; cell != ADocument.Cells().cend() && cell->first.first < blockEnd; ++cell) {
      const auto [row, col] = cell->first;
      const quint16 xf = quint16(kStyleXfCount + cell->second.Style);
      if (cell->second.Text.isEmpty()) AStream.Put(rBlank, Blank(row, col, xf));
      else AStream.Put(rLabelSst, LabelSst(row, col, xf, AStrings.at(cell->second.Text)));
    }
  }
}

void XlsSheet(TStream& AStream, const TtmSpreadSheetDocument& ADocument, const std::map<QString, quint32>& AStrings) {
  AStream.Put(rBof, Bof(kBofWorksheet));
  AStream.Put(rPrintHeaders, U16Body(0));
  AStream.Put(rPrintGridLines, U16Body(0));
  AStream.Put(rGridSet, U16Body(1));
  AStream.Put(rDefaultRowHeight, DefaultRowHeight(XlsTwips(ADocument.DefaultRowHeight())));
  AStream.Put(rWsBool, WsBool(true));
  XlsPage(AStream, ADocument.Page());
  AStream.Put(rDefColWidth, U16Body(8));
  for (const auto& [col, width] : ADocument.ColumnWidths())
    AStream.Put(rColInfo, ColInfo(col, XlsColumnWidth(width), width == 0, kStyleXfCount));
  int firstCol = 0;
  int lastCol = 0;
  if (!ADocument.Cells().empty()) {
    firstCol = ADocument.Cells().cbegin()->first.second;
    for (const auto& entry : ADocument.Cells()) firstCol = std::min(firstCol, entry.first.second);
    lastCol = ADocument.LastUsedColumn() + 1;
  }
  const int firstRow = ADocument.Cells().empty() ? 0 : ADocument.Cells().cbegin()->first.first;
  AStream.Put(rDimensions, Dimensions(firstRow, ADocument.LastUsedRow() + 1, firstCol, lastCol));
  XlsRows(AStream, ADocument, AStrings);
  AStream.Put(rWindow2, Window2(false));
  std::vector<TArea> merges;
  for (const TtmrCellArea& merge : ADocument.Merges())
    merges.push_back({merge.Top, merge.Bottom, merge.Left, merge.Right});
  for (const QByteArray& body : MergedCells(merges)) AStream.Put(rMergedCells, body);
  AStream.Put(rEof);
}

}  // namespace

namespace tmspreadsheet {

bool BuildXls(const TtmSpreadSheetDocument& ADocument, QByteArray& AFile, QString& AError) {
  // The shared strings, each text once in order of first use.
  QStringList strings;
  std::map<QString, quint32> stringIndex;
  quint32 labels = 0;
  for (const auto& entry : ADocument.Cells()) {
    const QString& text = entry.second.Text;
    if (text.isEmpty()) continue;
    ++labels;
    if (stringIndex.emplace(text, quint32(strings.size())).second) strings << text;
  }
  const XlsPalette palette(XlsColoursOf(ADocument));
  TStream stream;
  const qsizetype sheetEntry = XlsGlobals(stream, ADocument, palette, strings, labels);
  stream.Patch32(sheetEntry, quint32(stream.Position()));
  XlsSheet(stream, ADocument, stringIndex);
  AFile = tmcfb::Build(QStringLiteral("Workbook"), stream.Bytes(), AError);
  return !AFile.isEmpty();
}

}  // namespace tmspreadsheet
