// The port rotation grid in the width the window gives it, the editors'
// opening figures and drop-down, the column looks and the left line.

#include "tmPortRotationFixture.h"

#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/panels/tmPanels.h"

#include "../tmSheetViewTestSupport.h"

#include <QAbstractItemView>
#include <QBrush>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

using namespace tmporttest;

namespace {

// Every shown column, left to right, and where the last one ends.
int ColumnsRight(const TtmControlledTableView* AGrid) {
  int right = 0;
  for (int item = 0; item < AGrid->model()->columnCount(); ++item) {
    if (!AGrid->isColumnHidden(item)) right = qMax(right, AGrid->columnViewportPosition(item) + AGrid->columnWidth(item));
  }
  return right;
}

// No cell text is drawn cut short: its exact advance and the three pixels the
// item view keeps on each side fit the cell.
void ExpectWholeCellTexts(const TtmControlledTableView* AGrid, const char* AName) {
  const QFontMetricsF metrics(AGrid->font());
  for (int r = 0; r < AGrid->model()->rowCount(); ++r) {
    for (int c = 0; c < AGrid->model()->columnCount(); ++c) {
      const QString text = AGrid->model()->index(r, c).data().toString();
      if (AGrid->isColumnHidden(c) || text.isEmpty()) continue;
      EXPECT_LE(metrics.horizontalAdvance(text) + 6, AGrid->visualRect(AGrid->model()->index(r, c)).width())
          << "\"" << text.toStdString() << "\" at " << r << "," << c << " in " << AName;
    }
  }
}

}  // namespace

class PortRotationLayoutTest : public PortRotationTest {
 protected:
  // Two ports with a leg, amounts and a departure time, so that every column
  // shows a text as wide as it usually gets.
  void FillRows() {
    PutPort(0, "ROTTERDAM");
    PutPort(1, "SINGAPORE");
    TtmrPortViewItem row;
    ASSERT_TRUE(view->GetItem(0, row));
    row.Departure.SetTime(46000.5);
    row.Departure.IsChanged = true;
    presenter->ChangeItem(row);
    NextTurn();
    ASSERT_TRUE(view->GetItem(1, row));
    const auto set = [](TtmrViewSet& ACell, double AValue) {
      ACell.SetFloat(AValue);
      ACell.IsChanged = true;
    };
    set(row.Distance, 8300);
    set(row.Speed, 12.5);
    set(row.WeatherFactor, 5);
    set(row.LDRate, 10000);
    set(row.Demurrage, 25000);
    set(row.PortCharge, 150000);
    presenter->ChangeItem(row);
    NextTurn();
  }
  // The view in a panel laid out as the workbook window lays out its port
  // panel: AWidth wide with 10 pixels of margin left and right.
  QWidget* PutInPanel(int AWidth) {
    auto* panel = new QWidget(window.get());
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 0, 10, 5);
    layout->addWidget(view);
    panel->setGeometry(0, 0, AWidth, view->height() + 5);
    window->resize(AWidth, view->height() + 5);
    panel->show();
    layout->activate();
    NextTurn();
    return panel;
  }
  void Open(int ARecord, int AItem) {
    FocusOn(ARecord, AItem);
    QTest::keyClick(Grid(), Qt::Key_F2);
    ASSERT_NE(Editor(), nullptr) << ARecord << "," << AItem;
  }
};

TEST_F(PortRotationLayoutTest, TheGridFitsThePanelTheWindowGivesIt) {
  FillRows();
  ASSERT_FALSE(Shown(0, C::Departure).isEmpty());
  ASSERT_FALSE(Shown(1, C::Arrival).isEmpty());
  // At the view's least width, 1,086, the columns still fit.
  ASSERT_EQ(view->width(), TtmPortRotationFrame::kMinWidth);
  EXPECT_EQ(ColumnsRight(Grid()), 1086);
  ExpectWholeCellTexts(Grid(), "least width");
  // The window's sheet panel is 1,116 wide; the port panel's margins leave
  // 1,116 - 10 - 10 = 1,096 for the view.
  QWidget* panel = PutInPanel(1116);
  EXPECT_EQ(view->width(), 1096);
  EXPECT_TRUE(panel->contentsRect().contains(view->geometry()));
  // The columns end exactly at the grid's right edge: Departure is whole.
  EXPECT_EQ(Grid()->viewport()->width(), 1096);
  EXPECT_EQ(ColumnsRight(Grid()), 1096);
  // Every band caption fits over its columns.
  const QFontMetrics metrics(Grid()->BandStrip()->font());
  for (int band = 0; band < Frame()->Model()->Bands().size(); ++band) {
    const QString caption = Frame()->Model()->Bands()[band].Caption;
    EXPECT_GE(Grid()->BandStrip()->BandRect(band).width(), metrics.horizontalAdvance(caption) + 6)
        << caption.toStdString();
  }
  tmsheetviewtest::ExpectCleanRender(*view, QStringLiteral("PortRotationViewInPanel"));
  ExpectWholeCellTexts(Grid(), "panel");
  // The Get Distance hint (shown: the distances are not valid) covers no total.
  ASSERT_TRUE(Frame()->HintForGetDistance()->isVisible());
  for (int t = 0; t < 8; ++t) {
    const QWidget* total = Frame()->Total(t);
    const QRect area(total->mapTo(Frame(), QPoint(0, 0)), total->size());
    EXPECT_FALSE(Frame()->HintForGetDistance()->geometry().intersects(area)) << "total " << t;
  }

  // A wider panel (1,400 - 20 = 1,380 for the view): the port names take the
  // room, the columns with room to spare keep their designed widths (Spd 45,
  // Sea 60, the port idle days 64).
  PutInPanel(1400);
  EXPECT_EQ(view->width(), 1380);
  EXPECT_EQ(ColumnsRight(Grid()), 1380);
  EXPECT_EQ(Grid()->columnWidth(C::Speed), 45);
  EXPECT_EQ(Grid()->columnWidth(C::SeaDay), 60);
  EXPECT_EQ(Grid()->columnWidth(C::PortIdleDay), 64);
  int others = 0;
  for (int item = 0; item < C::Count; ++item) {
    if (!Grid()->isColumnHidden(item) && item != C::PortName) others += Grid()->columnWidth(item);
  }
  EXPECT_EQ(Grid()->columnWidth(C::PortName), 1380 - others);
  tmsheetviewtest::ExpectCleanRender(*view, QStringLiteral("PortRotationViewWide"));
}

TEST_F(PortRotationLayoutTest, EditorsOpenWithTheirEditFormatsAndChangeNothingUnedited) {
  FillRows();
  changes.clear();
  struct Case {
    int Item;
    const char* Text;
  };
  // Distance, W.F and Spd by their own edit formats ("0.0000", "0.0",
  // "0.0000"); Demurrage by the workbook's edit format (two decimals).
  const Case cases[] = {{C::Distance, "8300.0000"}, {C::WeatherFactor, "5.0"}, {C::Speed, "12.5000"},
                        {C::Demurrage, "25000.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Open(1, c.Item);
    auto* edit = qobject_cast<QLineEdit*>(Editor());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.Text));
    Enter();
    NextTurn();
  }
  EXPECT_TRUE(changes.isEmpty());
}

TEST_F(PortRotationLayoutTest, TheTypeListDropsDownWhenItsEditorOpens) {
  PutPort(0, "ROTTERDAM");
  PutPort(1, "SINGAPORE");
  changes.clear();
  // The first row whose type may be edited.
  int row = -1;
  for (int r = 0; r < view->ItemCount() && row < 0; ++r) {
    if (!view->ItemAt(r)->PortType.Controls.Contains(TtmeViewControl::tmeVcBlockEdit)) row = r;
  }
  ASSERT_GE(row, 0);
  const QString before = view->ItemAt(row)->PortType.GetString();
  Open(row, C::PortType);
  auto* combo = qobject_cast<QComboBox*>(Editor());
  ASSERT_NE(combo, nullptr);
  NextTurn();
  ASSERT_TRUE(combo->view()->isVisible());
  // Another type by the keys of the list: the edit is raised and the focus
  // moves on as Right does, into the port name.
  const int next = (combo->findText(before) + 1) % combo->count();
  const QString picked = combo->itemText(next);
  combo->view()->setCurrentIndex(combo->model()->index(next, 0));
  QTest::keyClick(combo->view(), Qt::Key_Return);
  NextTurn();
  // One change (one undo point) for the one pick.
  ASSERT_EQ(changes.size(), 1);
  EXPECT_TRUE(changes[0].PortType.IsChanged);
  EXPECT_EQ(changes[0].PortType.GetString(), picked);
  EXPECT_EQ(Focus(), QPoint(row, C::PortName));
}

TEST_F(PortRotationLayoutTest, ColumnLooksAndTheLeftLine) {
  FillRows();
  const auto background = [this](int r, int i) {
    return Grid()->model()->index(r, i).data(Qt::BackgroundRole).value<QBrush>().color();
  };
  const auto text = [this](int r, int i) {
    return Grid()->model()->index(r, i).data(Qt::ForegroundRole).value<QBrush>().color();
  };
  // The row number on grey; the calculated sea days blocked (pale yellow)
  // in dark blue, not in the red of a figure changed by hand.
  EXPECT_EQ(background(0, C::No), QColor(242, 242, 242));
  EXPECT_EQ(background(1, C::SeaDay), QColor(254, 254, 203));
  EXPECT_EQ(text(1, C::SeaDay), QColor(0, 0, 160));
  // A speed other than the vessel's stays red.
  ASSERT_TRUE(view->ItemAt(1)->Speed.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_EQ(text(1, C::Speed), QColor(Qt::red));

  // The line at the grid's left: from under the 19-pixel band captions over
  // the six 19-pixel rows (114 high); seven rows make it 133.
  EXPECT_EQ(Frame()->LeftLine()->geometry(), QRect(0, TtmPortRotationFrame::kTopHeight + 19, 1, 114));
  bool ok = false;
  presenter->AddItem(ok);
  ASSERT_TRUE(ok);
  NextTurn();
  EXPECT_EQ(Frame()->LeftLine()->geometry(), QRect(0, TtmPortRotationFrame::kTopHeight + 19, 1, 133));
}

TEST_F(PortRotationLayoutTest, OnlyColumnsWithALookOfTheirOwnTakeAStyleSlot) {
  // The styler has ten slots. Port name, sea days, arrival, departure, row
  // number and (S)ECA picture look different from the grid-wide set: six
  // slots taken, four left for others. Distance, (S)ECA distance and type
  // keep the grid-wide set and take none.
  const TtmGridStyler* styler = Frame()->Model()->Styler;
  ASSERT_NE(styler, nullptr);
  int taken = 0;
  for (int item : styler->Columns) taken += item >= 0 ? 1 : 0;
  EXPECT_EQ(taken, 6);
  for (int item : {C::Distance, C::DistanceInSeca, C::PortType}) {
    EXPECT_EQ(std::count(styler->Columns.begin(), styler->Columns.end(), item), 0) << item;
  }
  // Their looks are still the grid-wide ones: red when changed by hand.
  FillRows();
  ASSERT_TRUE(view->ItemAt(1)->Distance.Effects.Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_EQ(Grid()->model()->index(1, C::Distance).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
}

TEST_F(PortRotationLayoutTest, AmountsOfMorePlacesStillFitTheirColumns) {
  FillRows();
  ASSERT_EQ(view->width(), TtmPortRotationFrame::kMinWidth);
  TtmrPortViewItem row;
  ASSERT_TRUE(view->GetItem(1, row));
  row.PortCharge.SetFloat(999999.9999);
  row.PortCharge.IsChanged = true;
  row.Demurrage.SetFloat(99999.9999);
  row.Demurrage.IsChanged = true;
  presenter->ChangeItem(row);
  NextTurn();
  // Four places: the widest port charge, 999,999.9999, is two digits wider
  // than the 999,999.99 the columns were first measured with.
  view->SetFormats(QStringLiteral(",0.0000"), QStringLiteral("0.0000"), 4);
  view->RefreshCurrencyFormat();
  NextTurn();
  ASSERT_EQ(Shown(1, C::PortCharge), QStringLiteral("999,999.9999"));
  ASSERT_EQ(Shown(1, C::Demurrage), QStringLiteral("99,999.9999"));
  // The columns keep their least widths even where that is past the view's
  // width (the grid then scrolls): no figure is cut.
  ExpectWholeCellTexts(Grid(), "four places");
}
