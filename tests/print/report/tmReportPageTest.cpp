// The page recordings and drawing helpers every report uses, apart from any
// sheet: fitting and clipping texts, painting at several resolutions, writing
// pages to PDF in their orientation, and grids running over several pages.
#include "print/report/tmReportCanvas.h"
#include "print/report/tmReportPage.h"

#include "tmPrintTestSupport.h"
#include "tmReportPageCheck.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>

namespace {

const QString kPageLongText = QStringLiteral("A remark far too long for this small cell, even in the smallest type");

// The bounding box of every pixel that is not white.
QRect PageInk(const QImage& AImage) {
  QRect ink;
  for (int y = 0; y < AImage.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(AImage.constScanLine(y));
    for (int x = 0; x < AImage.width(); ++x)
      if (qRed(line[x]) < 250 || qGreen(line[x]) < 250 || qBlue(line[x]) < 250) ink |= QRect(x, y, 1, 1);
  }
  return ink;
}

TEST(ReportPageTest, TextsShrinkToTheirCellsAndNeverLeaveThem) {
  TtmReportCanvas canvas(TtmReportPage::A4(false), 10, 5);
  const QRectF small(20, 20, 15, 5);
  canvas.Text(small, kPageLongText, kReportBodyFont, Qt::AlignLeft | Qt::AlignVCenter);
  canvas.Text(QRectF(20, 40, 100, 5), QStringLiteral("Short"), kReportBodyFont, Qt::AlignLeft | Qt::AlignVCenter);
  // About 1.5 times as wide as its cell at 7 points: it fits a little under 5.
  const QString medium = QStringLiteral("Ballast Bonus");
  const QRectF mediumCell(20, 60, TtmReportPage::TextWidth(medium, kReportBodyFont) / 1.5 + 2 * kReportTextPadding, 5);
  canvas.Text(mediumCell, medium, kReportBodyFont, Qt::AlignRight | Qt::AlignVCenter);
  const TtmReportPage page = canvas.Page();
  ASSERT_EQ(page.Texts(), QStringList({kPageLongText, "Short", medium}));
  EXPECT_DOUBLE_EQ(page.Items()[0].Font.Size, 4);  // the smallest size: 55 % of 7 is under 4
  EXPECT_DOUBLE_EQ(page.Items()[1].Font.Size, 7);
  EXPECT_LT(page.Items()[2].Font.Size, 7 / 1.5 + 0.01);
  EXPECT_GT(page.Items()[2].Font.Size, 4);

  // Painted alone at three resolutions, the long text's ink stays in its cell.
  TtmReportPage alone;
  alone.AddText(small, kPageLongText, page.Items()[0].Font, Qt::AlignLeft | Qt::AlignVCenter);
  for (double dpi : {96.0, 150.0, 300.0}) {
    SCOPED_TRACE(dpi);
    const QImage image = alone.Render(dpi);
    const double k = dpi / 25.4;
    EXPECT_EQ(image.width(), int(std::ceil(210 * k)));
    const QRect ink = PageInk(image);
    ASSERT_FALSE(ink.isEmpty());
    const QRectF cell(small.x() * k, small.y() * k, small.width() * k, small.height() * k);
    EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(QRectF(ink))) << ink.x() << "," << ink.y() << " "
                                                                    << ink.width() << "x" << ink.height();
  }
}

TEST(ReportPageTest, PagesGoToPdfInTheirOwnOrientation) {
  QTemporaryDir dir;
  struct Case {
    bool Landscape;
    const char* Size;
  };
  for (const Case& c : {Case{false, "595 x 842 pts"}, Case{true, "842 x 595 pts"}}) {
    TtmReportCanvas canvas(TtmReportPage::A4(c.Landscape), 10, 5);
    canvas.Text(QRectF(10, 10, 100, 10), QStringLiteral("First page"), kReportBodyFont, Qt::AlignLeft);
    canvas.NewPage();
    canvas.Text(QRectF(10, 10, 100, 10), QStringLiteral("Second page"), kReportBodyFont, Qt::AlignLeft);
    const std::vector<TtmReportPage> pages =
        canvas.Finish([](int APage) { return std::pair{QString(), QStringLiteral("Sheet - %1").arg(APage)}; });
    const QString path = dir.filePath(c.Landscape ? "landscape.pdf" : "portrait.pdf");
    {
      QPdfWriter writer(path);
      ASSERT_TRUE(TtmReportPage::Print(writer, pages));
    }
    EXPECT_EQ(tmprinttest::PdfPageCount(path), 2);
    EXPECT_TRUE(tmprinttest::PdfInfo(path).contains(c.Size)) << tmprinttest::PdfInfo(path).toStdString();
    const QStringList text = tmprinttest::PdfText(path).split(u'\f');
    ASSERT_GE(text.size(), 2);
    EXPECT_TRUE(text[0].contains("First page") && text[0].contains("Sheet - 1"));
    EXPECT_TRUE(text[1].contains("Second page") && text[1].contains("Sheet - 2"));
  }
  QPdfWriter none(dir.filePath("none.pdf"));
  EXPECT_FALSE(TtmReportPage::Print(none, {}));
}

TEST(ReportPageTest, KeepTogetherBreaksOnlyForABlockThatDoesNotFit) {
  TtmReportCanvas canvas(TtmReportPage::A4(false), 10, 5);
  EXPECT_DOUBLE_EQ(canvas.Bottom(), 282);
  // Nothing on the page yet: even a block taller than the page stays.
  EXPECT_FALSE(canvas.KeepTogether(400));
  canvas.Advance(260);
  EXPECT_FALSE(canvas.KeepTogether(12));  // 260 + 10 + 12 reaches the bottom exactly
  EXPECT_TRUE(canvas.KeepTogether(12.5));
  EXPECT_EQ(canvas.PageCount(), 2);
  EXPECT_DOUBLE_EQ(canvas.Y(), 10);
}

TEST(ReportPageTest, GridRunsOverPagesWithItsHeadingsAndBands) {
  TtmReportCanvas canvas(TtmReportPage::A4(false), 10, 5);
  const TtmReportGrid grid(canvas.Left(), canvas.Width(), {1, 3}, {Qt::AlignRight, Qt::AlignLeft});
  TtmrReportTable table;
  table.CaptionHeight = 6;
  table.Caption = [](TtmReportCanvas& ACanvas, double ATop) {
    ACanvas.Text(QRectF(ACanvas.Left(), ATop, ACanvas.Width(), 6), QStringLiteral("Rows"), kReportBoldFont,
                 Qt::AlignLeft | Qt::AlignVCenter);
  };
  table.Headings = {{{0, "No."}, {1, "Name"}}};
  const int count = 150;
  for (int i = 1; i <= count; ++i)
    table.Rows.push_back(tmReportLine({QString::number(i), QStringLiteral("Row %1").arg(i)}));
  table.HasTotals = true;
  table.Totals = {{1, QStringLiteral("Total")}};
  // 12 mm left: too little for the caption, the heading and the first row (14 mm)
  // together, which go on to the next page.
  canvas.Advance(260);
  grid.Draw(canvas, table);
  const std::vector<TtmReportPage> pages =
      canvas.Finish([](int APage) { return std::pair{QStringLiteral("left"), QStringLiteral("Page %1").arg(APage)}; });
  // Page 2: the caption, the heading and rows 1 to 65 (20 to 280 mm); page 3: the
  // heading and rows 66 to 132 (14 to 282 mm); page 4: the rest and the totals.
  ASSERT_EQ(pages.size(), 4u);
  EXPECT_TRUE(pages[0].Items().size() == 2u) << "the first page holds only its footer";
  int next = 1;
  for (std::size_t p = 1; p < pages.size(); ++p) {
    SCOPED_TRACE(testing::Message() << "page " << p + 1);
    const std::vector<TtmrReportItem> heading = tmprinttest::ReportTexts(pages[p], "No.");
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_DOUBLE_EQ(heading.front().Rect.top(), p == 1 ? 16.0 : 10.0);
    EXPECT_EQ(tmprinttest::ReportTexts(pages[p], QStringLiteral("Page %1").arg(p + 1)).size(), 1u);
    // The rows follow each other without a gap, banded by their place in the table.
    double top = heading.front().Rect.bottom();
    for (; next <= count; ++next) {
      const std::vector<TtmrReportItem> row = tmprinttest::ReportTexts(pages[p], QStringLiteral("Row %1").arg(next));
      if (row.empty()) break;
      EXPECT_DOUBLE_EQ(row.front().Rect.top(), top) << "row " << next;
      bool banded = false;
      for (const TtmrReportItem& item : pages[p].Items())
        banded |= item.Kind == TtmeReportItemKind::Fill && item.Colour == kReportBand &&
                  std::abs(item.Rect.top() - top) < 0.01;
      EXPECT_EQ(banded, next % 2 == 0) << "row " << next;
      top += kReportRowHeight;
    }
    EXPECT_LE(top, 282 + 0.01);
  }
  EXPECT_EQ(next, count + 1);
  EXPECT_EQ(tmprinttest::ReportTexts(pages.back(), "Total").size(), 1u);
  tmprinttest::ExpectCleanReportPages(pages, 10, QStringLiteral("report_grid"));
}

}  // namespace
