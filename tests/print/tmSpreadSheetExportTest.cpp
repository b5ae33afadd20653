// The print facade's page setup and its two exports: Excel files read back with
// the zip reader, PDF files with poppler's tools.
#include "print/tmSpreadSheet.h"
#include "print/tmSpreadSheetPages.h"
#include "print/tmSpreadSheetTemplate.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include "common/runtime/tmError.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

// Two captions, a tag and a reserved value cell; row 1 holds working notes,
// column A is working space.
const QByteArray kExportTemplate = R"({
  "columns": {"A": 4, "B": 20, "C": 14},
  "rows": {"2": 24},
  "styles": {"title": {"bold": true, "size": 14}, "value": {"align": "right", "border": "thin"}},
  "cells": [
    {"at": "A1", "text": "Skip"}, {"at": "B1", "text": "working note"},
    {"at": "B2", "text": "Voyage Estimation", "style": "title"},
    {"at": "B3", "text": "Vessel"}, {"at": "C3", "text": "$V_Name", "style": "value"},
    {"at": "B4", "text": "Profit"}, {"at": "C4", "style": "value"}
  ]})";

class SpreadSheetExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    ASSERT_TRUE(tmprinttest::WriteTextFile(dir_.filePath("template.json"), kExportTemplate));
    template_.SetSpreadSheet(&sheet_);
    template_.SetTemplatePath(dir_.filePath("template.json"));
    ASSERT_TRUE(template_.LoadXLSTemplete()) << GlobalError.GetMessage().toStdString();
    sheet_.BeginUpdate();
    const QPoint name = template_.GetValue("$V_Name");
    ASSERT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&sheet_.SheetTable(), name.y(), name.x(), "MavrelJ"));
    ASSERT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&sheet_.SheetTable(), 3, 2, "1,446,870.00"));
    // A value for a tag the template lacks lands in A1, the emptied marker's cell.
    const QPoint missing = template_.GetValue("$V_Missing");
    ASSERT_TRUE(TtmViewUtils::SetSpreadSheetCellValue(&sheet_.SheetTable(), missing.y(), missing.x(), "7.25"));
    sheet_.SheetTable().SetColumnWidth(0, 0);
    sheet_.EndUpdate();
  }
  void TearDown() override { GlobalError.Clear(); }

  QList<double> RowHeights() {
    QList<double> heights;
    for (int row = 0; row <= sheet_.SheetTable().LastUsedRow(); ++row) heights << sheet_.SheetTable().RowHeight(row);
    return heights;
  }
  QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }

  QTemporaryDir dir_;
  tmtest::RecordingShell shell_;
  TtmSpreadSheet sheet_;
  TtmSpreadSheetTemplate template_;
};

TEST(SpreadSheetPageSetup, NegativeMarginsAreZeroAndOnlyTwoOrientationsReachThePage) {
  TtmSpreadSheet sheet;
  TtmPageSetup& setup = sheet.PageSetup();
  const TtmrSpreadSheetPage& page = sheet.SheetTable().Page();
  EXPECT_EQ(setup.MarginTop(), 12700);
  EXPECT_EQ(setup.MarginHeader(), 6350);
  struct Case {
    const char* Name;
    void (TtmPageSetup::*Set)(int);
    int (TtmPageSetup::*Get)() const;
    int TtmrSpreadSheetPage::*OnPage;
  };
  const Case cases[] = {
      {"top", &TtmPageSetup::SetMarginTop, &TtmPageSetup::MarginTop, &TtmrSpreadSheetPage::MarginTop},
      {"bottom", &TtmPageSetup::SetMarginBottom, &TtmPageSetup::MarginBottom, &TtmrSpreadSheetPage::MarginBottom},
      {"left", &TtmPageSetup::SetMarginLeft, &TtmPageSetup::MarginLeft, &TtmrSpreadSheetPage::MarginLeft},
      {"right", &TtmPageSetup::SetMarginRight, &TtmPageSetup::MarginRight, &TtmrSpreadSheetPage::MarginRight},
      {"header", &TtmPageSetup::SetMarginHeader, &TtmPageSetup::MarginHeader, &TtmrSpreadSheetPage::MarginHeader},
      {"footer", &TtmPageSetup::SetMarginFooter, &TtmPageSetup::MarginFooter, &TtmrSpreadSheetPage::MarginFooter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    (setup.*c.Set)(9000);
    EXPECT_EQ((setup.*c.Get)(), 9000);
    EXPECT_EQ(page.*c.OnPage, 9000);
    (setup.*c.Set)(-5);
    EXPECT_EQ((setup.*c.Get)(), 0);
    EXPECT_EQ(page.*c.OnPage, 0);
  }
  // Back to the defaults in the setup only; the page keeps what was pushed.
  sheet.SetDefaultMargin();
  EXPECT_EQ(setup.MarginLeft(), 12700);
  EXPECT_EQ(setup.MarginFooter(), 6350);
  EXPECT_EQ(page.MarginLeft, 0);

  setup.SetOrientation(TtmePageOrientation::tmePoLandscape);
  EXPECT_EQ(page.Orientation, TtmePageOrientation::tmePoLandscape);
  setup.SetOrientation(TtmePageOrientation::tmePoAuto);
  EXPECT_EQ(setup.Orientation(), TtmePageOrientation::tmePoAuto);
  EXPECT_EQ(page.Orientation, TtmePageOrientation::tmePoLandscape);
}

TEST_F(SpreadSheetExportTest, TheExcelFileHoldsTheTextsAndThePageSetup) {
  sheet_.PageSetup().SetOrientation(TtmePageOrientation::tmePoLandscape);
  const QString path = dir_.filePath("sheet.xlsx");
  ASSERT_TRUE(sheet_.ExportToExcel(path)) << GlobalError.GetMessage().toStdString();
  const QStringList strings = tmprinttest::XlsxStrings(path);
  // Every text, the one in hidden column A included; none of the working notes.
  for (const char* text : {"Voyage Estimation", "MavrelJ", "1,446,870.00", "7.25"}) {
    EXPECT_TRUE(strings.contains(text)) << text << " in " << strings.join('|').toStdString();
  }
  for (const char* note : {"Skip", "working note"}) EXPECT_FALSE(strings.contains(note)) << note;
  const QString xml = QString::fromUtf8(tmprinttest::XlsxPart(path, "xl/worksheets/sheet1.xml"));
  ASSERT_FALSE(xml.isEmpty());
  EXPECT_TRUE(xml.contains(R"(<col min="1" max="1" width="0" hidden="1")")) << xml.toStdString();
  EXPECT_TRUE(xml.contains(R"(paperSize="9")"));  // A4
  EXPECT_TRUE(xml.contains(R"(orientation="landscape")"));
  EXPECT_TRUE(xml.contains(R"(fitToHeight="0")"));  // one page wide, as many pages high as needed
  EXPECT_TRUE(xml.contains(R"(<pageSetUpPr fitToPage="1"/>)"));
  EXPECT_TRUE(xml.contains(R"(horizontalCentered="1")"));
  // 12700 thousandths of a millimetre = 0.5 inch; 6350 = 0.25 inch.
  EXPECT_TRUE(xml.contains(R"(<pageMargins left="0.5" right="0.5" top="0.5" bottom="0.5" header="0.25" footer="0.25"/>)"))
      << xml.toStdString();
  EXPECT_TRUE(xml.contains(R"(showGridLines="0")"));
  EXPECT_TRUE(xml.contains("<oddFooter>&amp;L&amp;D&amp;RPage &amp;P of &amp;N</oddFooter>"));
  // Fonts keep the template's name.
  EXPECT_TRUE(tmprinttest::XlsxPart(path, "xl/styles.xml").contains(R"(<name val="Tahoma"/>)"));
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0].toLocalFile(), path);
}

// The extension picks the format: ".xls" (in any case) an Excel 97-2003
// workbook; a missing folder is told as such, and an unknown extension fails;
// neither writes anything or opens anything.
TEST_F(SpreadSheetExportTest, AnXlsPathWritesExcel97AndAMissingFolderIsToldPlainly) {
  sheet_.ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
  for (const char* name : {"sheet.xls", "SHEET2.XLS"}) {
    ASSERT_TRUE(sheet_.ExportToExcel(dir_.filePath(name))) << GlobalError.GetMessage().toStdString();
    QStringList texts;
    for (const QJsonValue& cell : tmprinttest::XlsRead(dir_.filePath(name))["cells"].toArray())
      texts << cell["text"].toString();
    for (const char* text : {"Voyage Estimation", "MavrelJ", "1,446,870.00", "7.25"})
      EXPECT_TRUE(texts.contains(text)) << text << " in " << texts.join('|').toStdString();
    for (const char* note : {"Skip", "working note"}) EXPECT_FALSE(texts.contains(note)) << note;
  }
  sheet_.ExportFileOptions().ExcelOptions.AutoExcuteExcel = true;

  const QString missing = dir_.filePath("missing");
  for (const char* name : {"sheet.xlsx", "sheet.xls"}) {
    GlobalError.Clear();
    EXPECT_FALSE(sheet_.ExportToExcel(QDir(missing).filePath(name)));
    EXPECT_EQ(GlobalError.GetMessage(), "The folder " + QDir::toNativeSeparators(missing) + " does not exist.");
    EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  }
  GlobalError.Clear();
  EXPECT_FALSE(sheet_.ExportToExcel(dir_.filePath("sheet.csv")));
  EXPECT_TRUE(GlobalError.GetMessage().contains("sheet.csv")) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(Files(), (QStringList{"sheet.xls", "SHEET2.XLS", "template.json"}));
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
}

TEST_F(SpreadSheetExportTest, ThePdfShowsTheTextsWithTheFooterAndLeavesTheRowsAsTheyWere) {
  TtmPDFOptions& options = sheet_.ExportFileOptions().PDFOptions;
  options.Title = "Voyage";
  options.Author = "Chartering desk";
  const QList<double> before = RowHeights();
  const QString path = dir_.filePath("sheet.pdf");
  ASSERT_TRUE(sheet_.ExportToPDF(path)) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(RowHeights(), before);
  const QString text = tmprinttest::PdfText(path);
  EXPECT_TRUE(text.contains("MavrelJ")) << text.toStdString();
  EXPECT_TRUE(text.contains("1,446,870.00"));
  EXPECT_TRUE(text.contains("Page 1 of 1"));
  EXPECT_FALSE(text.contains("7.25"));  // column A has width 0
  EXPECT_FALSE(text.contains("working note"));
  EXPECT_EQ(tmprinttest::PdfPageCount(path), 1);
  const QString info = tmprinttest::PdfInfo(path);
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Voyage"))) << info.toStdString();
  EXPECT_TRUE(tmprinttest::PdfInfo(path, {"-meta"}).contains("Chartering desk"));
  ASSERT_EQ(shell_.OpenedUrls.size(), 1);
  EXPECT_EQ(shell_.OpenedUrls[0].toLocalFile(), path);

  // A folder as target: the export fails, opens nothing and the rows stay.
  QDir(dir_.path()).mkdir("taken.pdf");
  EXPECT_FALSE(sheet_.ExportToPDF(dir_.filePath("taken.pdf")));
  EXPECT_TRUE(GlobalError.GetMessage().contains("taken.pdf"));
  EXPECT_EQ(RowHeights(), before);
  EXPECT_EQ(shell_.OpenedUrls.size(), 1);
}

TEST_F(SpreadSheetExportTest, AnEmptyPathAsksForTheFile) {
  tmtest::ScriptedModalBackend backend;
  const QString expected = "PDF_" + QDate::currentDate().toString("yyMMdd") + ".pdf";
  backend.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    EXPECT_EQ(dialog.windowTitle(), "Save to PDF");
    EXPECT_EQ(dialog.nameFilters(), QStringList{"PDF (*.pdf)"});
    EXPECT_EQ(dialog.defaultSuffix(), "pdf");
    EXPECT_EQ(QFileInfo(dialog.selectedFiles().value(0)).fileName(), expected);
    return int(QDialog::Rejected);
  });
  EXPECT_TRUE(sheet_.ExportToPDF(QString()));
  EXPECT_EQ(backend.Shown.size(), 1);
  EXPECT_EQ(Files(), QStringList{"template.json"});
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());

  // Confirmed, without opening the file afterwards.
  sheet_.ExportFileOptions().PDFOptions.AutoExcutePDF = false;
  sheet_.ExportFileOptions().PDFOptions.DefaultPDFFileName = "Report";
  backend.Then([&](QDialog& ADialog) {
    auto& dialog = static_cast<QFileDialog&>(ADialog);
    dialog.selectFile(dir_.filePath("chosen"));
    QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
    return dialog.result();
  });
  EXPECT_TRUE(sheet_.ExportToPDF(QString()));
  EXPECT_TRUE(tmprinttest::PdfText(dir_.filePath("chosen.pdf")).contains("MavrelJ"));
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
}

// 100 rows of 20 points on a portrait A4 page (595 x 842 points, as PDF files
// give it): 842 - 2 x 36 = 770 points hold 38 rows (760), so the pages hold 38,
// 38 and 24 rows.
TEST_F(SpreadSheetExportTest, PagesBreakBetweenRowsAndWideContentIsShrunkToTheWidth) {
  TtmSpreadSheetDocument& document = sheet_.SheetTable();
  document.Clear();
  document.SetDefaultRowHeight(20);
  for (int row = 0; row < 100; ++row) document.SetCellText(row, 1, QStringLiteral("Line %1").arg(row + 1));
  TtmSpreadSheetPages pages(document);
  ASSERT_EQ(pages.PageCount(), 3);
  EXPECT_EQ(pages.FirstRow(1), 38);
  EXPECT_EQ(pages.LastRow(1), 75);
  EXPECT_EQ(pages.LastRow(2), 99);
  EXPECT_EQ(pages.Scale(), 1);

  const QString path = dir_.filePath("long.pdf");
  ASSERT_TRUE(sheet_.ExportToPDF(path));
  EXPECT_EQ(tmprinttest::PdfPageCount(path), 3);
  const QString text = tmprinttest::PdfText(path);
  EXPECT_TRUE(text.contains("Page 3 of 3"));
  EXPECT_TRUE(text.contains("Line 100"));
  // Pages are separated by form feeds: line 39 starts the second page.
  const QStringList paper = text.split('\f');
  ASSERT_GE(paper.size(), 3);
  EXPECT_TRUE(paper[1].contains(QRegularExpression("\\bLine 39\\b")));
  EXPECT_FALSE(paper[0].contains(QRegularExpression("\\bLine 39\\b")));

  // 20 columns of 20 characters, on 595 - 72 = 523 printable points (with
  // Calibri, 7 pixels a character: (20 x 7 + 5) x 0.75 = 108.75 points each).
  for (int col = 0; col < 20; ++col) document.SetColumnWidth(col, 20);
  document.SetCellText(0, 19, "last column");
  TtmSpreadSheetPages wide(document);
  EXPECT_NEAR(wide.Scale(), 523.0 / (20 * TtmSpreadSheetPages::ColumnPoints(20)), 1e-9);
  EXPECT_EQ(TtmSpreadSheetPages::ColumnPoints(0), 0);
}

// A column width counts characters of the Normal font (Calibri 11) as it is
// drawn here: where another font stands in for it the columns widen with it,
// as a spreadsheet program widens them, and keep room for the texts they were
// made for.
TEST_F(SpreadSheetExportTest, ColumnsCountCharactersOfTheNormalFontAsDrawnHere) {
  QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
  device.setDotsPerMeterX(3780);  // 96 dpi
  device.setDotsPerMeterY(3780);
  QFont normal(QStringLiteral("Calibri"));
  normal.setStyleHint(QFont::SansSerif);
  normal.setHintingPreference(QFont::PreferNoHinting);
  normal.setPointSizeF(110);
  double widest = 0;
  for (QChar digit : QStringLiteral("0123456789"))
    widest = std::max(widest, QFontMetricsF(normal, &device).horizontalAdvance(digit) / 10);
  // A whole pixel, at most one below the widest digit.
  const double digit = TtmSpreadSheetPages::DigitPixels();
  EXPECT_EQ(digit, std::floor(digit));
  EXPECT_GT(digit, widest - 1);
  EXPECT_LE(digit, widest);
  // 20 characters: 20 digits and 5 pixels, at 96 pixels an inch.
  EXPECT_DOUBLE_EQ(TtmSpreadSheetPages::ColumnPoints(20), (20 * digit + 5) * 0.75);
  // The default width (8.43): 64 pixels with Calibri's 7.
  EXPECT_DOUBLE_EQ(TtmSpreadSheetPages::ColumnPoints(8.43), (std::round(8.43 * digit) + 5) * 0.75);
}

}  // namespace
