// Excel 97-2003 files (.xls) of the spreadsheet document, read back by an
// independent reader (python3-xlrd, with its formatting) and compared with
// figures worked out by hand from the templates and the documents made here,
// in one table of cases; the page setup, which xlrd does not read, through the
// support's record reader. The template prints are also written as .xlsx and
// compared: the Normal font and the column widths in pixels must be the same,
// so that a spreadsheet program shows the same columns in both formats. Then
// the formats' limits, for .xls and .xlsx alike.
#include "print/template/AnalysisPrint.h"
#include "print/template/SheetPrint.h"
#include "print/template/WorkbookResultPrint.h"
#include "print/template/tmBunkerSimulatorPrintView.h"
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetFiles.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using TRgb = std::array<int, 3>;
const TRgb kBlack{0, 0, 0};
const TRgb kGrey80{128, 128, 128};  // #808080
const TRgb kGreyC0{192, 192, 192};  // #C0C0C0

struct XlsCell {
  int Row, Col;
  QString Text;
};
// What a cell looks like: its font and its XF. Lines: 0 none, 1 thin,
// 2 medium, 6 double, 7 hair; alignment: 0 general, 1 left, 2 centre,
// 3 right; vertical 0 top, 1 centre, 2 bottom.
struct XlsLook {
  int Row, Col;
  QString Font;
  int Twips;
  bool Bold;
  TRgb Colour;
  int HAlign, VAlign;
  std::array<int, 4> Lines;  // left, right, top, bottom
  TRgb LineColour;           // of the sides that have a line
  std::optional<TRgb> Fill;  // solid
  bool Wrap = false;
};

struct XlsCase {
  const char* Name;
  // Writes APath and answers the document written (nullptr on failure).
  std::function<const TtmSpreadSheetDocument*(const QString& APath)> Export;
  QList<XlsCell> Cells{};
  QStringList Texts{};                    // somewhere on the sheet
  QList<std::array<int, 4>> Merges{};     // row, row after the last, column, column after the last
  std::map<int, int> Widths{};            // column -> 1/256 of a character; 0 with the hidden flag
  std::map<int, int> Heights{};           // row -> twips; 0 with the hidden flag
  QList<XlsLook> Looks{};
  bool Landscape = false;
  std::array<int, 4> Margins{};           // left, right, top, bottom, thousandths of a mm; zeros: not checked
  // The same document as .xlsx: its Normal font is font 0 and the Normal
  // style's font of the .xls, and every column is as many pixels wide.
  bool AsXlsx = false;
};

// What an .xlsx says of its Normal style and its columns.
struct XlsxNormal {
  int StyleXf = -1;   // the XF the cell style "Normal" (built in 0) names
  int FontId = -1;    // the font of that XF
  QString Font;       // font 0: name, size in points, colour
  double Size = 0;
  QString Colour;     // "theme 1" or "rgb FF000000"
  std::map<int, std::pair<double, bool>> Columns;  // column (from 0) -> width in characters, hidden
};

XlsxNormal ReadXlsxNormal(const QString& APath) {
  XlsxNormal normal;
  QXmlStreamReader styles(tmprinttest::XlsxPart(APath, QStringLiteral("xl/styles.xml")));
  QString list;  // the list element being read
  int fonts = 0;
  std::vector<int> styleXfFonts;
  while (!styles.atEnd()) {
    if (styles.readNext() != QXmlStreamReader::StartElement) continue;
    const QStringView name = styles.name();
    const QXmlStreamAttributes a = styles.attributes();
    if (name == u"fonts" || name == u"cellStyleXfs" || name == u"cellXfs" || name == u"cellStyles") {
      list = name.toString();
    } else if (list == u"fonts" && name == u"font") {
      ++fonts;
    } else if (list == u"fonts" && fonts == 1) {
      if (name == u"name") normal.Font = a.value(QLatin1String("val")).toString();
      if (name == u"sz") normal.Size = a.value(QLatin1String("val")).toDouble();
      if (name == u"color" && a.hasAttribute(QLatin1String("theme")))
        normal.Colour = QStringLiteral("theme ") + a.value(QLatin1String("theme")).toString();
      else if (name == u"color")
        normal.Colour = QStringLiteral("rgb ") + a.value(QLatin1String("rgb")).toString();
    } else if (list == u"cellStyleXfs" && name == u"xf") {
      styleXfFonts.push_back(a.value(QLatin1String("fontId")).toInt());
    } else if (list == u"cellStyles" && name == u"cellStyle" && a.value(QLatin1String("name")) == u"Normal" &&
               a.value(QLatin1String("builtinId")) == u"0") {
      normal.StyleXf = a.value(QLatin1String("xfId")).toInt();
    }
  }
  EXPECT_FALSE(styles.hasError()) << styles.errorString().toStdString();
  if (normal.StyleXf >= 0 && normal.StyleXf < int(styleXfFonts.size())) normal.FontId = styleXfFonts[normal.StyleXf];
  QXmlStreamReader sheet(tmprinttest::XlsxPart(APath, QStringLiteral("xl/worksheets/sheet1.xml")));
  while (!sheet.atEnd()) {
    if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != u"col") continue;
    const QXmlStreamAttributes a = sheet.attributes();
    for (int col = a.value(QLatin1String("min")).toInt(); col <= a.value(QLatin1String("max")).toInt(); ++col)
      normal.Columns[col - 1] = {a.value(QLatin1String("width")).toDouble(),
                                 a.value(QLatin1String("hidden")) == u"1"};
  }
  EXPECT_FALSE(sheet.hasError()) << sheet.errorString().toStdString();
  return normal;
}

int Word(const QByteArray& ABody, int AAt) { return qFromLittleEndian<quint16>(ABody.constData() + AAt); }
double Double(const QByteArray& ABody, int AAt) {
  double value = 0;
  std::memcpy(&value, ABody.constData() + AAt, 8);
  return value;
}
TRgb Rgb(const QJsonValue& AValue) {
  const QJsonArray rgb = AValue.toArray();
  return rgb.size() == 3 ? TRgb{rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt()} : TRgb{-1, -1, -1};
}

class SpreadSheetXlsTest : public ::testing::Test {
 protected:
  void SetUp() override { GlobalError.Clear(); }
  void TearDown() override { GlobalError.Clear(); }

  QString Path(const QString& AName) const { return QDir(dir.path()).filePath(AName); }
  QStringList Files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot); }

  // A template print's view on its shipped template, two decimals, the
  // approval block shown with "Master" as the first approval.
  template <typename TView>
  const TtmSpreadSheetDocument* TemplateExport(TView& AView, const char* ATemplate, const QString& APath) {
    AView.Frame().Template().SetTemplatePath(QStringLiteral(TM_SOURCE_DIR "/data/print/") + ATemplate);
    AView.DecimalPlace = 2;
    AView.ShowSignBlock = true;
    AView.ApprovalInfoSet.Approval1.SetString("Master");
    TtmSpreadSheet& sheet = AView.Frame().SpreadSheet();
    sheet.ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    if (!AView.Frame().UpdateFrame(true) || !sheet.ExportToExcel(APath)) return nullptr;
    return &sheet.SheetTable();
  }

  // The sample sheet of a new workbook printed in the mode.
  const TtmSpreadSheetDocument* SheetExport(TtmePrintViewMode AMode, const QString& APath) {
    module = rig.CreateNew();
    if (!module || !module->SheetViewModel()->LoadSample()) return nullptr;
    sheetForm = std::make_unique<TtmSheetPrintForm>();
    TtmSheetPrintFrame& frame = sheetForm->View().Frame();
    frame.PortraitTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
    frame.LandscapeTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");
    frame.SpreadSheet().ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    // The PDF pair reads the sheet into the view (and writes two PDFs).
    if (!sheetForm->ExportToPDFFiles(module.get(), Path("p.pdf"), nullptr, Path("l.pdf"))) return nullptr;
    sheetForm->View().PrintOption().PrintMode = AMode;
    if (!sheetForm->View().ExportToExcel(APath)) return nullptr;
    return &frame.SpreadSheet().SheetTable();
  }

  // A bare facade's document, made by AMake.
  const TtmSpreadSheetDocument* DocumentExport(const std::function<void(TtmSpreadSheetDocument&)>& AMake,
                                               const QString& APath) {
    bare = std::make_unique<TtmSpreadSheet>();
    bare->ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    AMake(bare->SheetTable());
    return bare->ExportToExcel(APath) ? &bare->SheetTable() : nullptr;
  }

  void Check(const XlsCase& ACase, const QString& APath, const TtmSpreadSheetDocument& ADocument);

  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  QTemporaryDir dir;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  std::unique_ptr<TtmSheetPrintForm> sheetForm;
  std::unique_ptr<TtmSpreadSheet> bare;
  TtmWorkbookResultPrintView resultView;
  TtmAnalysisPrintView analysisView;
  TtmBunkerSimulatorPrintView bunkerView;
};

void SpreadSheetXlsTest::Check(const XlsCase& ACase, const QString& APath, const TtmSpreadSheetDocument& ADocument) {
  const QJsonObject book = tmprinttest::XlsRead(APath);
  ASSERT_FALSE(book.isEmpty());
  // xlrd reads the file without a note or warning about it.
  EXPECT_EQ(book["log"].toString(), "");
  EXPECT_EQ(book["sheets"].toArray(), QJsonArray{"Sheet1"});
  EXPECT_EQ(book["palette"].toInt(), 56);

  // Every cell of the document is in the file with its text (a cell without
  // text as a blank, type 6), and no other.
  std::map<std::pair<int, int>, QJsonObject> cells;
  for (const QJsonValue& cell : book["cells"].toArray())
    cells[{cell["r"].toInt(), cell["c"].toInt()}] = cell.toObject();
  EXPECT_EQ(cells.size(), ADocument.Cells().size());
  for (const auto& [position, cell] : ADocument.Cells()) {
    const auto found = cells.find(position);
    if (found == cells.end()) {
      ADD_FAILURE() << "cell " << position.first << ", " << position.second << " missing";
      continue;
    }
    EXPECT_EQ(found->second["text"].toString(), cell.Text) << position.first << ", " << position.second;
    EXPECT_EQ(found->second["type"].toInt(), cell.Text.isEmpty() ? 6 : 1);
  }
  const auto text = [&](int ARow, int ACol) { return cells[{ARow, ACol}]["text"].toString(); };
  for (const XlsCell& cell : ACase.Cells) EXPECT_EQ(text(cell.Row, cell.Col), cell.Text) << cell.Row << ", " << cell.Col;
  QStringList texts;
  for (const auto& entry : cells) texts << entry.second["text"].toString();
  for (const QString& wanted : ACase.Texts) EXPECT_TRUE(texts.contains(wanted)) << wanted.toStdString();

  QList<std::array<int, 4>> merges;
  for (const QJsonValue& merge : book["merged"].toArray()) {
    const QJsonArray m = merge.toArray();
    merges.append({m[0].toInt(), m[1].toInt(), m[2].toInt(), m[3].toInt()});
  }
  EXPECT_EQ(merges.size(), ADocument.Merges().size());
  for (const auto& merge : ACase.Merges)
    EXPECT_TRUE(merges.contains(merge)) << merge[0] << ":" << merge[1] << ", " << merge[2] << ":" << merge[3];

  const QJsonObject columns = book["columns"].toObject();
  for (const auto& [col, width] : ACase.Widths) {
    const QJsonObject info = columns[QString::number(col)].toObject();
    EXPECT_EQ(info["width"].toInt(-1), width) << "column " << col;
    EXPECT_EQ(info["hidden"].toInt(), width == 0 ? 1 : 0) << "column " << col;
  }
  const QJsonObject rows = book["rows"].toObject();
  for (const auto& [row, height] : ACase.Heights) {
    const QJsonObject info = rows[QString::number(row)].toObject();
    EXPECT_EQ(info["height"].toInt(-1), height) << "row " << row;
    EXPECT_EQ(info["hidden"].toInt(), height == 0 ? 1 : 0) << "row " << row;
  }

  const QJsonArray fonts = book["fonts"].toArray();
  const QJsonArray xfs = book["xfs"].toArray();
  for (const XlsLook& look : ACase.Looks) {
    SCOPED_TRACE(QStringLiteral("look of %1, %2").arg(look.Row).arg(look.Col).toStdString());
    const QJsonObject xf = xfs[cells[{look.Row, look.Col}]["xf"].toInt()].toObject();
    const QJsonObject font = fonts[xf["font"].toInt()].toObject();
    EXPECT_EQ(font["name"].toString(), look.Font);
    EXPECT_EQ(font["height"].toInt(), look.Twips);
    EXPECT_EQ(font["bold"].toInt(), look.Bold ? 1 : 0);
    EXPECT_EQ(Rgb(font["colour"]), look.Colour);
    EXPECT_EQ(xf["halign"].toInt(), look.HAlign);
    EXPECT_EQ(xf["valign"].toInt(), look.VAlign);
    EXPECT_EQ(xf["wrap"].toInt(), look.Wrap ? 1 : 0);
    const QJsonArray lines = xf["lines"].toArray();
    for (int side = 0; side < 4; ++side) {
      EXPECT_EQ(lines[side].toInt(), look.Lines[side]) << "side " << side;
      if (look.Lines[side] != 0) {
        EXPECT_EQ(Rgb(xf["lineColours"].toArray()[side]), look.LineColour) << "side " << side;
      }
    }
    EXPECT_EQ(xf["pattern"].toInt(), look.Fill ? 1 : 0);
    if (look.Fill) {
      EXPECT_EQ(Rgb(xf["fill"]), *look.Fill);
    }
  }

  if (ACase.AsXlsx) {
    SCOPED_TRACE("against the .xlsx");
    QByteArray xlsx;
    QString error;
    ASSERT_TRUE(tmspreadsheet::BuildXlsx(ADocument, xlsx, error)) << error.toStdString();
    const QString xlsxPath = APath + 'x';
    ASSERT_TRUE(tmprinttest::WriteTextFile(xlsxPath, xlsx));
    const XlsxNormal normal = ReadXlsxNormal(xlsxPath);
    // The .xlsx: the Normal style's XF names font 0, Calibri 11 in the
    // theme's text colour (1).
    EXPECT_EQ(normal.FontId, 0);
    EXPECT_EQ(normal.Font, "Calibri");
    EXPECT_EQ(normal.Size, 11);
    EXPECT_EQ(normal.Colour, "theme 1");
    // The .xls: the built-in Normal style is style XF 0, whose font is font
    // 0, and font 0 is that font: 11 points x 20 = 220 twips, not bold, not
    // italic, the automatic colour (as theme colour 1, the window text).
    EXPECT_EQ(book["styles"].toObject()["Normal"].toArray(), (QJsonArray{1, 0}));
    const QJsonObject styleXf = book["xfs"].toArray()[0].toObject();
    EXPECT_EQ(styleXf["style"].toInt(), 1);
    EXPECT_EQ(styleXf["font"].toInt(), 0);
    const QJsonObject font0 = book["fonts"].toArray()[0].toObject();
    EXPECT_EQ(font0["name"].toString(), normal.Font);
    EXPECT_EQ(font0["height"].toInt(), qRound(normal.Size * 20));
    EXPECT_EQ(font0["bold"].toInt(), 0);
    EXPECT_EQ(font0["italic"].toInt(), 0);
    EXPECT_TRUE(font0["colour"].isNull());
    // Both widths count characters of that font, whose digit is 7 pixels
    // wide: a column is round(width x 7) pixels wide in the .xlsx and
    // round(width / 256 x 7) in the .xls. The same columns, each as wide.
    const QJsonObject xlsColumns = book["columns"].toObject();
    EXPECT_EQ(xlsColumns.size(), qsizetype(normal.Columns.size()));
    EXPECT_EQ(normal.Columns.size(), ADocument.ColumnWidths().size());
    for (const auto& [col, width] : normal.Columns) {
      const QJsonObject info = xlsColumns[QString::number(col)].toObject();
      EXPECT_EQ(qRound(info["width"].toInt(-1000) * 7 / 256.0), qRound(width.first * 7)) << "column " << col;
      EXPECT_EQ(info["hidden"].toInt() == 1, width.second) << "column " << col;
    }
  }

  // The page setup, from the records.
  std::map<int, QByteArray> records;
  for (const tmprinttest::TtmrXlsRecord& record : tmprinttest::XlsRecords(APath)) records[record.Id] = record.Body;
  const QByteArray setup = records[0x00A1];  // SETUP
  ASSERT_EQ(setup.size(), 34);
  EXPECT_EQ(Word(setup, 0), 9);  // A4
  EXPECT_EQ(Word(setup, 6), 1);  // one page wide
  EXPECT_EQ(Word(setup, 8), 0);  // as many pages high as needed
  EXPECT_EQ(Word(setup, 10) & 0x0006, ACase.Landscape ? 0x0000 : 0x0002);  // fPortrait, fNoPls clear
  EXPECT_DOUBLE_EQ(Double(setup, 16), ADocument.Page().MarginHeader / 25400.0);
  EXPECT_DOUBLE_EQ(Double(setup, 24), ADocument.Page().MarginFooter / 25400.0);
  EXPECT_EQ(Word(records[0x0081], 0) & 0x0100, 0x0100);  // WSBOOL: fit to page
  EXPECT_EQ(Word(records[0x0083], 0), 1);                // HCENTER
  EXPECT_EQ(Word(records[0x002B], 0), 0);                // no grid lines printed
  // FOOTER: 19 characters, one byte each: date left, "Page n of N" right.
  EXPECT_EQ(records[0x0015], QByteArray("\x13\x00\x00&L&D&RPage &P of &N", 22));
  if (ACase.Margins != std::array<int, 4>{}) {
    const int ids[] = {0x0026, 0x0027, 0x0028, 0x0029};  // left, right, top, bottom
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(Double(records[ids[i]], 0), ACase.Margins[i] / 25400.0) << i;
  }
}

// Hand-worked figures. A width of w characters is stored as 1/256 of a
// character with the cell padding: w x 7 + 5 pixels (rounded), / 7 x 256,
// cut to a whole number: 9 -> 68 px -> 2486; 7 -> 54 px -> 1974; 10 -> 75 px
// -> 2742; 21 -> 152 px -> 5558; 22 -> 159 px -> 5814; 18 -> 131 px -> 4790;
// 11.5 -> 86 px -> 3145; 14 -> 103 px -> 3766; 20 -> 145 px -> 5302. Heights
// in twips are points x 20: 26 -> 520, 6 -> 120, 12.75 -> 255, 15 -> 300,
// 24 -> 480, 11.25 -> 225, 12 -> 240, 30 -> 600. Font sizes likewise: 16 ->
// 320, 8 -> 160, 9 -> 180, 14 -> 280. Every template hides row 1 and column A.
TEST_F(SpreadSheetXlsTest, EveryFileReadsBackAsWorkedOut) {
  // The templates' title: bold 16 points, centred (vertically too, as their
  // default style), a medium grey line below; the approval heads: bold, grey
  // fill, thin grey lines around, centred.
  const auto title = [](int ATwips = 320) {
    return XlsLook{1, 1, "Tahoma", ATwips, true, kBlack, 2, 1, {0, 0, 0, 2}, kGrey80, std::nullopt};
  };
  const auto head = [](int ARow, int ACol, int ATwips) {
    return XlsLook{ARow, ACol, "Tahoma", ATwips, true, kBlack, 2, 1, {1, 1, 1, 1}, kGrey80, kGreyC0};
  };
  const QString latin255 = QString("0123456789").repeated(26).left(255);
  const QString latin10000 = QString("Voyage estimate ").repeated(625);  // 16 x 625
  const QString korean5000 = QString::fromUtf8("부산항로").repeated(1250);  // two bytes each: 10,000 bytes
  const QList<XlsCase> cases = {
      {"sheet print, portrait", [&](const QString& APath) { return SheetExport(TtmePrintViewMode::tmePmPortrait, APath); },
       {{1, 1, "Voyage Estimation Report"}, {3, 1, "M.V."}, {3, 2, "MavrelJ"}},
       {"1,446,870.00", "22,920"},  // the sample's profit and its 2,400 + 9,360 + 10,080 + 1,080 miles
       {{1, 2, 1, 16}, {3, 4, 2, 6}, {3, 4, 8, 10}},  // B2:P2, C4:F4, I4:J4
       {{0, 0}, {1, 2486}, {3, 1974}},
       {{0, 0}, {1, 520}, {2, 120}, {3, 255}},
       {title(), head(3, 8, 160)},
       false,
       {9000, 9000, 6400, 12500},
       true},
      {"sheet print, landscape",
       [&](const QString& APath) { return SheetExport(TtmePrintViewMode::tmePmLandscape, APath); },
       {{1, 1, "Voyage Estimation Report"}, {3, 2, "MavrelJ"}},
       {"1,446,870.00", "22,920"},
       {{1, 2, 1, 19}, {3, 4, 10, 12}},  // B2:S2, K4:L4
       {{0, 0}, {2, 2742}, {18, 5558}},
       {{0, 0}, {1, 520}, {2, 120}},
       {title(), head(3, 10, 160)},
       true,
       {15000, 15000, 6400, 12500},
       true},
      {"workbook result",
       [&](const QString& APath) {
         resultView.ViewSet.MV.SetString("MavrelJ");
         resultView.ViewSet.UsedVoyages.SetInteger(3);
         resultView.ViewSet.Revenue.SetFloat(1234567.8);
         return TemplateExport(resultView, "Template_WorkbookResult.json", APath);
       },
       {{1, 1, "Workbook Result Report"}, {3, 2, "MavrelJ"}, {3, 5, "Master"}},
       {"3 EA", "1,234,567.80"},
       {{1, 2, 1, 9}},  // B2:I2
       {{0, 0}, {1, 5814}, {2, 4790}},
       {{0, 0}, {1, 520}, {3, 300}},
       {title(), head(3, 5, 180)},
       false,
       {9500, 9500, 6400, 12700},
       true},
      {"analysis",
       [&](const QString& APath) {
         TtmrAnalysisViewItem item;
         item.Init();
         item.Freight.SetFloat(18.5);
         item.ProfitLoss.SetFloat(-2500);
         analysisView.AddItem(TtmeAnalysisType::tmeAtFreight, item);
         return TemplateExport(analysisView, "Template_Analysis.json", APath);
       },
       {{1, 1, "Estimation Analysis Report"}, {4, 5, "Master"}},
       {"18.50", "-2,500.00"},
       {{1, 2, 1, 9}},
       {{0, 0}, {1, 3145}, {8, 3145}},
       {{0, 0}, {1, 480}, {3, 225}},
       {title(), head(4, 5, 160)},
       false,
       {},
       true},
      {"bunker simulator",
       [&](const QString& APath) {
         bunkerView.TotalItemSet.DailyHirage.SetFloat(12000);
         return TemplateExport(bunkerView, "Template_BunkerSimulator_Portrait.json", APath);
       },
       {{1, 1, "Bunker Simulation Report"}, {3, 10, "Master"}},
       {"12,000.00"},
       {{1, 2, 1, 14}},  // B2:N2
       {{0, 0}, {1, 3766}},
       {{0, 0}, {1, 520}, {3, 240}},
       {title(), head(3, 10, 160)},
       false,
       {},
       true},
      {"merged title in a colour of its own",
       [&](const QString& APath) {
         return DocumentExport(
             [](TtmSpreadSheetDocument& ADocument) {
               TtmrCellStyle style;
               style.Bold = true;
               style.FontSize = 14;
               style.HAlign = TtmeCellHAlign::Center;
               style.FillColor = QColor("#FEFECB");  // light yellow: no standard colour
               style.Wrap = true;
               ADocument.SetCellText(0, 0, "Voyage Estimation");
               ADocument.SetCellStyle(0, 0, style);
               ADocument.MergeCells({0, 0, 0, 4});
               ADocument.SetColumnWidth(0, 20);
             },
             APath);
       },
       {{0, 0, "Voyage Estimation"}, {0, 1, ""}},
       {},
       {{0, 1, 0, 5}},
       {{0, 5302}},
       {},
       {{0, 0, "Tahoma", 280, true, kBlack, 2, 2, {0, 0, 0, 0}, kBlack, TRgb{254, 254, 203}, true}}},
      {"hidden row and column",
       [&](const QString& APath) {
         return DocumentExport(
             [](TtmSpreadSheetDocument& ADocument) {
               for (int row = 0; row < 3; ++row) ADocument.SetCellText(row, 0, QStringLiteral("row %1").arg(row + 1));
               ADocument.SetCellText(0, 1, "hidden column");
               ADocument.SetRowHeight(1, 0);
               ADocument.SetRowHeight(2, 30);
               ADocument.SetColumnWidth(1, 0);
             },
             APath);
       },
       {{1, 0, "row 2"}, {0, 1, "hidden column"}},
       {},
       {},
       {{1, 0}},
       {{1, 0}, {2, 600}, {0, 255}}},
      {"255 and 10,000 characters",
       [&](const QString& APath) {
         return DocumentExport(
             [&](TtmSpreadSheetDocument& ADocument) {
               ADocument.SetCellText(0, 0, latin255);
               ADocument.SetCellText(1, 0, latin10000);
               ADocument.SetCellText(2, 0, "after the long one");
             },
             APath);
       },
       {{0, 0, latin255}, {1, 0, latin10000}, {2, 0, "after the long one"}}},
      {"Korean and accented",
       [&](const QString& APath) {
         return DocumentExport(
             [&](TtmSpreadSheetDocument& ADocument) {
               ADocument.SetCellText(0, 0, QString::fromUtf8("부산 (Busan)"));
               ADocument.SetCellText(0, 1, QString::fromUtf8("Málaga"));
               ADocument.SetCellText(1, 0, QString::fromUtf8("São Sebastião"));
               ADocument.SetCellText(2, 0, korean5000);
               ADocument.SetCellText(3, 0, QString::fromUtf8("Île-de-France"));
             },
             APath);
       },
       {{0, 0, QString::fromUtf8("부산 (Busan)")},
        {0, 1, QString::fromUtf8("Málaga")},
        {1, 0, QString::fromUtf8("São Sebastião")},
        {2, 0, korean5000},
        {3, 0, QString::fromUtf8("Île-de-France")}}},
      {"empty", [&](const QString& APath) { return DocumentExport([](TtmSpreadSheetDocument&) {}, APath); }},
      // 60 fills: fill i is (4i, 0, 255 - 4i). Black (text and border) and
      // fill 0 (0, 0, 255) are standard colours; fills 1 to 54 take the other
      // 54 places; fills 55 to 59 are shown as the nearest, fill 54
      // (216, 0, 39): for fill 55 (220, 0, 35) 4² + 4² = 32 away.
      {"60 fill colours",
       [&](const QString& APath) {
         return DocumentExport(
             [](TtmSpreadSheetDocument& ADocument) {
               for (int i = 0; i < 60; ++i) {
                 TtmrCellStyle style;
                 style.FillColor = QColor(4 * i, 0, 255 - 4 * i);
                 ADocument.SetCellText(0, i, QString::number(i));
                 ADocument.SetCellStyle(0, i, style);
               }
             },
             APath);
       },
       {{0, 59, "59"}},
       {},
       {},
       {},
       {},
       {{0, 0, "Tahoma", 160, false, kBlack, 0, 2, {0, 0, 0, 0}, kBlack, TRgb{0, 0, 255}},
        {0, 1, "Tahoma", 160, false, kBlack, 0, 2, {0, 0, 0, 0}, kBlack, TRgb{4, 0, 251}},
        {0, 54, "Tahoma", 160, false, kBlack, 0, 2, {0, 0, 0, 0}, kBlack, TRgb{216, 0, 39}},
        {0, 55, "Tahoma", 160, false, kBlack, 0, 2, {0, 0, 0, 0}, kBlack, TRgb{216, 0, 39}},
        {0, 59, "Tahoma", 160, false, kBlack, 0, 2, {0, 0, 0, 0}, kBlack, TRgb{216, 0, 39}}}},
  };
  int index = 0;
  for (const XlsCase& c : cases) {
    SCOPED_TRACE(c.Name);
    GlobalError.Clear();
    const QString path = Path(QStringLiteral("case%1.xls").arg(index++));
    const TtmSpreadSheetDocument* document = c.Export(path);
    ASSERT_NE(document, nullptr) << GlobalError.GetMessage().toStdString();
    Check(c, path, *document);
  }
}

// Beyond a format's limits nothing is written and an older file of the name
// stays; within them, the file holds every cell. The same long text that
// .xls refuses is refused by .xlsx too, not left out.
TEST_F(SpreadSheetXlsTest, TheFormatsLimitsAreCheckedBeforeAnythingIsWritten) {
  const QString longest = QString(32767, QChar('x'));
  const QString tooLong = longest + 'y';
  struct Case {
    const char* Name;
    const char* Suffix;
    std::function<void(TtmSpreadSheetDocument&)> Make;
    const char* Refusal;  // empty: written
  };
  const Case cases[] = {
      {"65,537 rows", "xls", [](TtmSpreadSheetDocument& d) { d.SetCellText(65536, 0, "x"); },
       "the sheet has 65,537 rows; an Excel 97-2003 file holds at most 65,536."},
      {"65,536 rows", "xls", [](TtmSpreadSheetDocument& d) { d.SetCellText(65535, 0, "last row"); }, ""},
      {"65,537 rows to .xlsx", "xlsx", [](TtmSpreadSheetDocument& d) { d.SetCellText(65536, 0, "x"); }, ""},
      {"a hidden row below the last", "xls", [](TtmSpreadSheetDocument& d) { d.SetRowHeight(70000, 0); },
       "the sheet has 70,001 rows"},
      {"257 columns", "xls", [](TtmSpreadSheetDocument& d) { d.SetCellText(0, 256, "x"); },
       "the sheet has 257 columns; an Excel 97-2003 file holds at most 256."},
      {"256 columns", "xls", [](TtmSpreadSheetDocument& d) { d.SetCellText(0, 255, "last column"); }, ""},
      {"32,768 characters", "xls", [&](TtmSpreadSheetDocument& d) { d.SetCellText(2, 1, tooLong); },
       "cell B3 holds 32,768 characters; a cell holds at most 32,767."},
      {"32,768 characters to .xlsx", "xlsx", [&](TtmSpreadSheetDocument& d) { d.SetCellText(2, 1, tooLong); },
       "cell B3 holds 32,768 characters; a cell holds at most 32,767."},
      {"32,767 characters", "xls", [&](TtmSpreadSheetDocument& d) { d.SetCellText(2, 1, longest); }, ""},
      {"32,767 characters to .xlsx", "xlsx", [&](TtmSpreadSheetDocument& d) { d.SetCellText(2, 1, longest); }, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    GlobalError.Clear();
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("sheet.") + c.Suffix);
    ASSERT_TRUE(tmprinttest::WriteTextFile(path, "older file"));
    TtmSpreadSheet sheet;
    sheet.ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    c.Make(sheet.SheetTable());
    const bool refused = std::strlen(c.Refusal) > 0;
    EXPECT_EQ(sheet.ExportToExcel(path), !refused) << GlobalError.GetMessage().toStdString();
    // Nothing but the one file in the folder: no part of a file stays.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(path).fileName()});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    if (refused) {
      EXPECT_EQ(bytes, "older file");
      EXPECT_TRUE(GlobalError.GetMessage().contains(c.Refusal)) << GlobalError.GetMessage().toStdString();
      EXPECT_TRUE(GlobalError.GetMessage().contains(path)) << GlobalError.GetMessage().toStdString();
      continue;
    }
    const TtmSpreadSheetDocument& document = sheet.SheetTable();
    const QString last = document.Cells().rbegin()->second.Text;
    if (QLatin1String(c.Suffix) == QLatin1String("xlsx")) {
      EXPECT_TRUE(tmprinttest::XlsxStrings(path).contains(last));
      continue;
    }
    const QJsonArray cells = tmprinttest::XlsRead(path)["cells"].toArray();
    ASSERT_EQ(cells.size(), 1);
    EXPECT_EQ(cells[0]["r"].toInt(), document.Cells().rbegin()->first.first);
    EXPECT_EQ(cells[0]["c"].toInt(), document.Cells().rbegin()->first.second);
    EXPECT_EQ(cells[0]["text"].toString(), last);
  }
}

}  // namespace
