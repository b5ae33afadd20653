// The workbook file list: sorting, merged file-name cells, the cell formats, the
// focused row, and the mouse: a double click opens, no drag starts from a click.

#include "shell/files/tmWorkbookFileView.h"
#include "../tmShellTestSupport.h"

#include <QHeaderView>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using C = TtmeWorkbookFileColumn;

TtmrWorkBookFileViewItem Row(const QString& APath, const QString& ASheetUID = {},
                             const QString& AVoyage = {}) {
  TtmrWorkBookFileViewItem item;
  item.Init();
  item.FileName.SetString(APath);
  item.SheetUID.SetItemUID(ASheetUID);
  if (!ASheetUID.isEmpty()) {
    item.Voyage.SetString(AVoyage);
    item.Quantity.SetFloat(12345.6);
    item.CBase.SetFloat(-1234.5);
    item.Hire.SetFloat(0);
    item.Profit.SetFloat(987654.321);
    // 2024-03-01 12:30:15 is 45352 days after 1899-12-30 plus 45015 s / 86400 s.
    item.Modified.Data.SetDateTime(45352.0 + 45015.0 / 86400.0);
  }
  return item;
}

class WorkbookFileViewTest : public ::testing::Test {
 protected:
  void Fill() {
    // Out of file-name order; the two sheets of b stay in their own order.
    view->AddItem(Row("/w/c.tmd3"));
    view->AddItem(Row("/w/b.tmd3", "B-1", "first"));
    view->AddItem(Row("/w/a.tmd3", "A-1", "alpha"));
    view->AddItem(Row("/w/b.tmd3", "B-2", "second"));
    view->Refresh();
  }
  QString Cell(int ARow, C AColumn) { return view->Model()->CellText(ARow, AColumn); }

  std::unique_ptr<TtmWorkbookFileView> view = std::make_unique<TtmWorkbookFileView>();
};

TEST_F(WorkbookFileViewTest, RowsAreSortedByFileNameAndOneWorkbookSharesOneCell) {
  Fill();
  ASSERT_EQ(view->Model()->rowCount(), 4);
  EXPECT_EQ(view->ItemCount(), 4);
  const QStringList expected{"a.tmd3|A-1", "b.tmd3|B-1", "b.tmd3|B-2", "c.tmd3|"};
  QStringList rows;
  for (int i = 0; i < 4; ++i) rows << Cell(i, C::FileName) + u'|' + Cell(i, C::SheetUID);
  EXPECT_EQ(rows, expected);
  QTableView* grid = view->Grid();
  EXPECT_EQ(grid->rowSpan(1, int(C::FileName)), 2);
  EXPECT_EQ(grid->rowSpan(0, int(C::FileName)), 1);
  EXPECT_EQ(grid->rowSpan(3, int(C::FileName)), 1);
  EXPECT_EQ(grid->rowSpan(1, int(C::Voyage)), 1);  // only the file name is merged
  // The full path and the sheet UID are hidden columns.
  EXPECT_TRUE(grid->isColumnHidden(int(C::AbsoluteFileName)));
  EXPECT_TRUE(grid->isColumnHidden(int(C::SheetUID)));
  EXPECT_FALSE(grid->isColumnHidden(int(C::FileName)));
  EXPECT_EQ(view->Model()->headerData(int(C::Profit), Qt::Horizontal, Qt::DisplayRole).toString(),
            "Profit/Loss");
  EXPECT_EQ(view->Model()->headerData(int(C::Voyage), Qt::Horizontal, Qt::DisplayRole).toString(),
            "Voyage No.");

  // A rebuild with fewer rows drops the old merge.
  view->ClearItems();
  view->AddItem(Row("/w/z.tmd3", "Z-1"));
  view->Refresh();
  EXPECT_EQ(grid->rowSpan(1, int(C::FileName)), 1);
  TtmrWorkBookFileViewItem item;
  EXPECT_TRUE(view->GetItem(0, item));
  EXPECT_FALSE(view->GetItem(1, item));
  EXPECT_FALSE(view->GetItem(-1, item));
}

TEST_F(WorkbookFileViewTest, CellFormats) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  Fill();
  // ",0": 12345.6 rounds to 12346 with a thousands separator.
  EXPECT_EQ(Cell(0, C::Quantity), "12,346");
  // ",0.00": two decimals, grouped, the sign kept.
  EXPECT_EQ(Cell(0, C::CBase), "-1,234.50");
  EXPECT_EQ(Cell(0, C::Hire), "0.00");
  EXPECT_EQ(Cell(0, C::Profit), "987,654.32");
  // Short date and long time of the locale: 3/1/24 12:30:15 PM in US English.
  const QString modified = Cell(0, C::Modified);
  EXPECT_TRUE(modified.startsWith("3/1/24")) << modified.toStdString();
  EXPECT_TRUE(modified.contains("12:30:15")) << modified.toStdString();
  // The bare row shows blank values; the numbers stand right-aligned.
  for (C column : {C::Voyage, C::Quantity, C::CBase, C::Hire, C::Profit, C::Modified})
    EXPECT_EQ(Cell(3, column), "") << int(column);
  const auto align = view->Model()->data(view->Model()->index(0, int(C::Quantity)),
                                         Qt::TextAlignmentRole).toInt();
  EXPECT_TRUE(align & Qt::AlignRight);

  // A Modified value of 0 is shown blank.
  TtmrWorkBookFileViewItem zero = Row("/w/d.tmd3", "D-1");
  zero.Modified.Data.SetDateTime(0);
  view->ClearItems();
  view->AddItem(zero);
  view->Refresh();
  EXPECT_EQ(Cell(0, C::Modified), "");
  QLocale::setDefault(QLocale::system());
}

TEST_F(WorkbookFileViewTest, CurrentDataAndTheDraggedRowsData) {
  Fill();
  EXPECT_EQ(view->CurrentData().FileName, "");
  EXPECT_EQ(view->CurrentData().SheetUID, "");
  view->Grid()->setCurrentIndex(view->Model()->index(2, int(C::Voyage)));
  EXPECT_EQ(view->CurrentData().FileName, "/w/b.tmd3");
  EXPECT_EQ(view->CurrentData().SheetUID, "B-2");

  std::unique_ptr<QMimeData> mime(view->Model()->mimeData({view->Model()->index(2, 0)}));
  TtmrWorkbookFileData data;
  ASSERT_TRUE(ReadWorkbookRowMime(mime.get(), data));
  EXPECT_EQ(data.FileName, "/w/b.tmd3");
  EXPECT_EQ(data.SheetUID, "B-2");
  QMimeData text;
  text.setText("/w/b.tmd3");
  EXPECT_FALSE(ReadWorkbookRowMime(&text, data));
}

TEST_F(WorkbookFileViewTest, ADoubleClickOpensOnceAndStartsNoDrag) {
  Fill();
  std::vector<TtmrWorkbookFileData> opened;
  int drags = 0;
  view->OnOpenItem = [&](QObject*, const TtmrWorkbookFileData& AData) { opened.push_back(AData); };
  view->OnBeginDragItem = [&](QObject*, const TtmrWorkbookFileData&) { ++drags; };
  view->resize(900, 300);
  view->show();
  QWidget* viewport = view->Grid()->viewport();
  const QPoint second = view->Grid()->visualRect(view->Model()->index(1, int(C::Voyage))).center();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, second);
  QTest::mouseDClick(viewport, Qt::LeftButton, {}, second);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].FileName, "/w/b.tmd3");
  EXPECT_EQ(opened[0].SheetUID, "B-1");
  EXPECT_EQ(drags, 0);

  // A press below the last row, then a move: no row, no drag.
  const QPoint below(second.x(), viewport->height() - 3);
  QTest::mousePress(viewport, Qt::LeftButton, {}, below);
  QTest::mouseMove(viewport, below + QPoint(40, -10));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, below + QPoint(40, -10));
  EXPECT_EQ(drags, 0);
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(WorkbookFileViewTest, RendersWithoutClippedText) {
  Fill();
  view->resize(1000, 300);
  view->show();
  EXPECT_TRUE(tmshelltest::RenderWindow(*view, "WorkbookFileView"));
  // Every visible caption fits its column at the default widths.
  const QFontMetrics metrics(view->Grid()->horizontalHeader()->font());
  for (int i = 0; i < kWorkbookFileColumnCount; ++i) {
    if (view->Grid()->isColumnHidden(i)) continue;
    const QString caption = view->Model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_LT(metrics.horizontalAdvance(caption), view->Grid()->columnWidth(i)) << caption.toStdString();
  }
}

}  // namespace
