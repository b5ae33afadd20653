// The vessel drop-down list on its own, under a line edit standing in for the
// edited cell: its make-up, what it lists and how (sorted, DWT "#,##0", IDs as
// row data that outlive a reload of the client's list), where it opens with and
// without a list parent, when it stays hidden, its width for the next show, the
// selection's moves, a row click, its end with the editor it was shown under,
// and its look at the vessel section's size.

#include "vessellist/mvVLS.h"
#include "vessellist/tmVLS.h"
#include "vessellist/widgets/tmcxListViewforVesselList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

TmvVesselData ListVessel(int AID, const QString& AName, double ADWT) {
  TmvVesselData vessel;
  vessel.ID = AID;
  vessel.MV = AName;
  vessel.DWT = ADWT;
  return vessel;
}

// The texts of a row: name and DWT.
QStringList RowTexts(const QTreeWidget& AList, int ARow) {
  const QTreeWidgetItem* item = AList.topLevelItem(ARow);
  return item ? QStringList{item->text(0), item->text(1)} : QStringList{};
}

// The list as a user reads it: every header caption and every cell text whole
// inside its section, every glyph in the font, the rows one under the other
// inside the view, the columns inside it (nothing cut at the right).
void ExpectWholeRender(TtmcxListViewforVesselList& AList, const QString& AName) {
  const QPixmap picture = AList.grab();
  EXPECT_FALSE(picture.isNull());
  const QString dir = qEnvironmentVariable("TM_UI_PNG_DIR");
  if (!dir.isEmpty()) picture.save(QDir(dir).filePath(AName + QStringLiteral(".png")));
  const auto expectGlyphs = [](const QFontMetrics& AMetrics, const QString& AText) {
    for (const QChar c : AText) EXPECT_TRUE(AMetrics.inFont(c)) << "no glyph for " << QString(c).toStdString();
  };
  const QHeaderView* header = AList.header();
  const QFontMetrics headerMetrics(header->font());
  EXPECT_GE(header->height(), headerMetrics.height());
  for (int c = 0; c < AList.columnCount(); ++c) {
    const QString caption = AList.headerItem()->text(c);
    expectGlyphs(headerMetrics, caption);
    // The header keeps a margin of a few pixels on each side of its caption.
    EXPECT_LE(headerMetrics.horizontalAdvance(caption) + 8, header->sectionSize(c)) << caption.toStdString();
    EXPECT_LE(header->sectionViewportPosition(c) + header->sectionSize(c), AList.viewport()->width())
        << "column " << c << " cut at the right";
  }
  const QFontMetrics metrics(AList.font());
  QRect previous;
  for (int r = 0; r < AList.RowCount(); ++r) {
    for (int c = 0; c < AList.columnCount(); ++c) {
      const QModelIndex index = AList.model()->index(r, c);
      const QString text = index.data().toString();
      const QRect rect = AList.visualRect(index);
      expectGlyphs(metrics, text);
      EXPECT_GE(rect.height(), metrics.height()) << text.toStdString();
      EXPECT_LE(metrics.horizontalAdvance(text) + 6, rect.width()) << "cell text " << text.toStdString() << " cut";
      EXPECT_TRUE(AList.viewport()->rect().contains(rect)) << text.toStdString() << " outside the list";
    }
    const QRect row = AList.visualItemRect(AList.topLevelItem(r));
    EXPECT_FALSE(row.intersects(previous)) << "row " << r << " overlaps the one above";
    previous = row;
  }
}

// A window at a known place: an area at (10, 20) holding a panel at (30, 40)
// with the "cell" (a line edit of 143 x 20) at (5, 7); beside the area, the list
// parent at (0, 50) of the window.
class VesselDropDownListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programList.SetVLS(&client);
    list.SetVLS(&programList);
    window = std::make_unique<QWidget>();
    window->resize(600, 400);
    area = new QWidget(window.get());
    area->setGeometry(10, 20, 400, 100);
    auto* panel = new QWidget(area);
    panel->setGeometry(30, 40, 300, 50);
    cell = new QLineEdit(panel);
    cell->setGeometry(5, 7, 143, 20);
    listParent = new QWidget(window.get());
    listParent->setGeometry(0, 50, 600, 350);
  }
  void ShowWindow() {
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  // "SEA 20" down to "SEA 01" (DWT 50,020 ... 50,001, IDs 120 ... 101), then
  // "Alpha" (52,300.4, ID 7).
  void AddSeaVessels() {
    for (int n = 20; n >= 1; --n) {
      client.AddVessel(ListVessel(100 + n, QStringLiteral("SEA %1").arg(n, 2, 10, QLatin1Char('0')), 50000 + n));
    }
    client.AddVessel(ListVessel(7, QStringLiteral("Alpha"), 52300.4));
  }
  // Clicks the row's middle in the list's viewport.
  void ClickRow(int ARow) {
    const QRect rect = list.visualItemRect(list.topLevelItem(ARow));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
  }

  void TearDown() override {
    // The list is the fixture's own: out of the window before the window goes.
    list.setParent(nullptr);
  }

  TmvVLS client;
  TtmVLS programList;
  std::unique_ptr<QWidget> window;
  TtmcxListViewforVesselList list;
  QWidget* area = nullptr;
  QLineEdit* cell = nullptr;
  QWidget* listParent = nullptr;
};

TEST_F(VesselDropDownListTest, IsMadeHiddenReadOnlyOutOfTheTabOrderWithItsTwoColumns) {
  EXPECT_TRUE(list.isHidden());
  EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);
  EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
  EXPECT_EQ(list.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(list.focusPolicy() & Qt::TabFocus);
  EXPECT_TRUE(list.focusPolicy() & Qt::ClickFocus);
  ASSERT_EQ(list.columnCount(), 2);
  EXPECT_EQ(list.headerItem()->text(0), "Vessel Name");
  EXPECT_EQ(list.headerItem()->text(1), "DWT");
  EXPECT_EQ(list.columnWidth(0), 190);
  EXPECT_EQ(list.columnWidth(1), 65);
  EXPECT_EQ(list.headerItem()->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_FALSE(list.header()->sectionsClickable());
  EXPECT_FALSE(list.isSortingEnabled());
  // The selection looks the same whether or not the list has the focus.
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    EXPECT_EQ(list.palette().color(QPalette::Inactive, role), list.palette().color(QPalette::Active, role));
  }
  // Shown 263 x 140 unless more rows match than fit.
  EXPECT_EQ(list.ForVesselListData().Width, 263);
  EXPECT_EQ(list.ForVesselListData().Height, 140);
  EXPECT_EQ(list.MinWidth, 263);
  EXPECT_EQ(list.VerticalScrollWidth, 17);
}

TEST_F(VesselDropDownListTest, ListsTheMatchingVesselsByNameWithTheirDWTAndID) {
  AddSeaVessels();
  client.AddVessel(ListVessel(55, QStringLiteral("sea breeze"), 58000));
  ShowWindow();
  list.ShowList(QStringLiteral("al"), cell);
  ASSERT_TRUE(list.IsListVisible());
  ASSERT_EQ(list.RowCount(), 1);
  // 52,300.4 written "#,##0".
  EXPECT_EQ(RowTexts(list, 0), (QStringList{"Alpha", "52,300"}));
  int id = 0;
  ASSERT_TRUE(list.GetSelectedVesselID(id));
  EXPECT_EQ(id, 7);
  EXPECT_EQ(list.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

  // Any case; sorted by name whatever the client's order ("SEA 20" came first).
  list.ShowList(QStringLiteral("Sea"), cell);
  ASSERT_EQ(list.RowCount(), 21);
  EXPECT_EQ(RowTexts(list, 0), (QStringList{"SEA 01", "50,001"}));
  EXPECT_EQ(RowTexts(list, 19), (QStringList{"SEA 20", "50,020"}));
  EXPECT_EQ(RowTexts(list, 20), (QStringList{"sea breeze", "58,000"}));
  EXPECT_EQ(list.RowVesselID(0), 101);
  EXPECT_EQ(list.RowVesselID(19), 120);
  EXPECT_EQ(list.RowVesselID(20), 55);
  EXPECT_EQ(list.SelectedIndex(), 0);

  // The client's list reloaded (its records freed): the rows keep the IDs.
  list.MoveSelection(4);
  client.ClearVesselList();
  ASSERT_TRUE(list.GetSelectedVesselID(id));
  EXPECT_EQ(id, 105);

  // A text without a match and an empty text: hidden, no rows.
  for (const QString& text : {QStringLiteral("zz"), QStringLiteral("lpha"), QString()}) {
    list.ShowList(text, cell);
    EXPECT_FALSE(list.IsListVisible()) << text.toStdString();
    EXPECT_EQ(list.RowCount(), 0) << text.toStdString();
    EXPECT_FALSE(list.GetSelectedVesselID(id));
  }
}

TEST_F(VesselDropDownListTest, OpensRightUnderTheCellInTheListParentOrElseInTheCellsParent) {
  AddSeaVessels();
  ShowWindow();
  // Worked by hand: the cell's top left lies at (10 + 30 + 5, 20 + 40 + 7) =
  // (45, 67) of the window, its bottom left at (45, 87); the list parent starts
  // at (0, 50), so the list's top left is (45, 37) there.
  list.SetParentForListBox(listParent);
  list.ShowList(QStringLiteral("SEA 1"), cell);
  ASSERT_TRUE(list.IsListVisible());
  EXPECT_EQ(list.parentWidget(), listParent);
  EXPECT_EQ(list.pos(), QPoint(45, 37));
  EXPECT_EQ(list.mapToGlobal(QPoint(0, 0)), cell->mapToGlobal(QPoint(0, cell->height())));

  // Without a list parent: the cell's own parent, at the cell's bottom left (5, 27).
  list.SetParentForListBox(nullptr);
  list.ShowList(QStringLiteral("SEA 1"), cell);
  ASSERT_TRUE(list.IsListVisible());
  EXPECT_EQ(list.parentWidget(), cell->parentWidget());
  EXPECT_EQ(list.pos(), QPoint(5, 27));

  // Margins move it from there.
  list.ForVesselListData().LeftMargin = -3;
  list.ForVesselListData().TopMargin = 2;
  list.ShowList(QStringLiteral("SEA 1"), cell);
  EXPECT_EQ(list.pos(), QPoint(2, 29));
}

TEST_F(VesselDropDownListTest, StaysHiddenWithoutTheProgramsListOrAnActiveWindow) {
  AddSeaVessels();
  // No window of the program is active yet.
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  list.ShowList(QStringLiteral("SEA"), cell);
  EXPECT_FALSE(list.IsListVisible());

  ShowWindow();
  // A list that is not the program-side one is no list to filter.
  class OtherList : public ItmVLS {
   public:
    TmvVesselData GetVessel(int, bool) override { return {}; }
  } other;
  for (ItmVLS* vls : {static_cast<ItmVLS*>(nullptr), static_cast<ItmVLS*>(&other)}) {
    list.SetVLS(vls);
    EXPECT_EQ(list.VLS(), nullptr);
    list.ShowList(QStringLiteral("SEA"), cell);
    EXPECT_FALSE(list.IsListVisible());
  }
  list.SetVLS(&programList);
  list.ShowList(QStringLiteral("SEA"), cell);
  EXPECT_TRUE(list.IsListVisible());
  // A program-side list without its client lists nothing.
  programList.SetVLS(nullptr);
  list.ShowList(QStringLiteral("SEA"), cell);
  EXPECT_FALSE(list.IsListVisible());
}

TEST_F(VesselDropDownListTest, TheWidthForTheNextShowMakesRoomForTheScrollBarWhenRowsAreHidden) {
  AddSeaVessels();
  ShowWindow();
  list.SetParentForListBox(listParent);
  // The first show runs twice: 20 rows open 263 + 17 wide at once.
  list.ShowList(QStringLiteral("SEA"), cell);
  EXPECT_EQ(list.size(), QSize(280, 140));
  const int rows = list.RowsPerPage();
  ASSERT_GE(rows, 3);
  ASSERT_LT(rows, 20);
  // One row: this show keeps the width settled before; the next is 263 wide.
  list.ShowList(QStringLiteral("Al"), cell);
  EXPECT_EQ(list.width(), 280);
  list.RecomputeWidth();
  EXPECT_EQ(list.ForVesselListData().Width, 263);
  list.ShowList(QStringLiteral("Al"), cell);
  EXPECT_EQ(list.size(), QSize(263, 140));
  // As many rows as fit need no scroll bar; one more does.
  list.ShowList(QStringLiteral("SEA"), cell);
  list.RecomputeWidth();
  EXPECT_EQ(list.ForVesselListData().Width, 280);
  client.ClearVesselList();
  for (int n = 1; n <= rows; ++n) client.AddVessel(ListVessel(n, QStringLiteral("BAY %1").arg(n), 1000));
  list.ShowList(QStringLiteral("BAY"), cell);
  list.RecomputeWidth();
  EXPECT_EQ(list.ForVesselListData().Width, 263);
  client.AddVessel(ListVessel(99, QStringLiteral("BAY 99"), 1000));
  list.ShowList(QStringLiteral("BAY"), cell);
  list.RecomputeWidth();
  EXPECT_EQ(list.ForVesselListData().Width, 280);
}

TEST_F(VesselDropDownListTest, MovingTheSelectionHoldsItInTheListAndInView) {
  AddSeaVessels();
  ShowWindow();
  list.SetParentForListBox(listParent);
  list.ShowList(QStringLiteral("SEA"), cell);
  const int rows = list.RowsPerPage();
  ASSERT_GE(rows, 3);
  // From row 0: each step's selected row and remembered top row, worked out
  // from the rows in view (R): the top moves only when the row would leave the
  // view, one row at a time.
  struct Step {
    int Delta;
    int Row;
    int Top;
  } const steps[] = {
      {1, 1, 0},
      {rows - 2, rows - 1, 0},      // the last row in view
      {1, rows, 1},                 // one past it: one row scrolled
      {rows, 2 * rows, rows + 1},   // a page further
      {100, 19, 20 - rows},         // past the last row: the last
      {-1, 18, 20 - rows},
      {-100, 0, 0},                 // past the first: the first, at the top
      {-1, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.Delta);
    list.MoveSelection(step.Delta);
    EXPECT_EQ(list.SelectedIndex(), step.Row);
    EXPECT_EQ(list.TopRow(), step.Top);
    EXPECT_EQ(list.verticalScrollBar()->value(), step.Top);
  }
  // Hiding clears the rows and the remembered top row.
  list.MoveSelection(rows + 1);
  EXPECT_EQ(list.TopRow(), 2);
  list.HideList();
  EXPECT_FALSE(list.IsListVisible());
  EXPECT_EQ(list.RowCount(), 0);
  EXPECT_EQ(list.TopRow(), 0);
  list.MoveSelection(1);  // no rows: nothing to move
  EXPECT_EQ(list.SelectedIndex(), -1);
}

TEST_F(VesselDropDownListTest, ARowClickIsRaisedOnceTheListIsDoneWithTheClick) {
  AddSeaVessels();
  ShowWindow();
  list.SetParentForListBox(listParent);
  list.ShowList(QStringLiteral("SEA"), cell);
  int clicks = 0;
  int picked = 0;
  // The handler hides the list (its rows go) as the name cell's does.
  list.SetOnRowClick([&] {
    ++clicks;
    list.GetSelectedVesselID(picked);
    list.HideList();
  });
  ClickRow(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(picked, 103);
  EXPECT_FALSE(list.IsListVisible());
}

TEST_F(VesselDropDownListTest, EndsWithTheEditorItWasShownUnderUnlessTheUserIsClickingIntoIt) {
  AddSeaVessels();
  ShowWindow();
  list.SetParentForListBox(listParent);
  auto* grid = cell->parentWidget();
  grid->setFocusPolicy(Qt::StrongFocus);

  // The editor hidden (its edit ended): the list goes.
  list.ShowList(QStringLiteral("SEA"), cell);
  ASSERT_TRUE(list.IsListVisible());
  cell->hide();
  EXPECT_FALSE(list.IsListVisible());
  EXPECT_EQ(list.RowCount(), 0);

  // Freed: the same.
  auto* editor = new QLineEdit(grid);
  editor->setGeometry(5, 7, 143, 20);
  editor->show();
  list.ShowList(QStringLiteral("SEA"), editor);
  ASSERT_TRUE(list.IsListVisible());
  delete editor;
  EXPECT_FALSE(list.IsListVisible());

  // The user presses into the list: it takes the focus, the editor ends, the
  // list stays for the click; hidden then, it gives the focus back to the grid.
  editor = new QLineEdit(grid);
  editor->setGeometry(5, 7, 143, 20);
  editor->show();
  editor->setFocus();
  list.ShowList(QStringLiteral("SEA"), editor);
  list.setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(list.HasListFocus());
  editor->hide();
  EXPECT_TRUE(list.IsListVisible());
  list.HideList();
  EXPECT_FALSE(list.IsListVisible());
  EXPECT_TRUE(grid->hasFocus());

  // Focused without an editor left, it goes as soon as it loses the focus.
  list.ShowList(QStringLiteral("SEA"), editor);  // under a hidden editor, for the place
  ASSERT_TRUE(list.IsListVisible());
  list.setFocus(Qt::MouseFocusReason);
  editor->hide();
  grid->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(list.IsListVisible());
}

TEST_F(VesselDropDownListTest, RendersItsHeaderAndRowsWholeAtTheSectionsSize) {
  client.AddVessel(ListVessel(1, QStringLiteral("SEA BREEZE"), 58000));
  client.AddVessel(ListVessel(2, QStringLiteral("SEAWAY"), 7450));
  client.AddVessel(ListVessel(3, QStringLiteral("CAPE ORCHID 2018"), 209000));
  client.AddVessel(ListVessel(4, QStringLiteral("CAPE TOWN"), 180500));
  ShowWindow();
  list.SetParentForListBox(listParent);
  for (const QString& text : {QStringLiteral("SEA"), QStringLiteral("CAPE")}) {
    SCOPED_TRACE(text.toStdString());
    list.ShowList(text, cell);
    ASSERT_TRUE(list.IsListVisible());
    ASSERT_EQ(list.size(), QSize(263, 140));
    ASSERT_EQ(list.RowCount(), 2);
    ExpectWholeRender(list, QStringLiteral("VesselDropDownList-") + text);
  }
  EXPECT_EQ(RowTexts(list, 0), (QStringList{"CAPE ORCHID 2018", "209,000"}));
}

}  // namespace
