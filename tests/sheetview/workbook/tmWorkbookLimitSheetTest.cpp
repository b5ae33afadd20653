// Figures in the assembled window. The limit sheet at the default size: 22 ports, 20
// cargoes and seven-digit figures. Every figure and total reads whole, in days
// and in hours, and no grid scrolls inside its panel. And the row buttons of
// the cargo and port rotation bars, which mean one thing each in both.

#include "tmWorkbookFormFixture.h"

#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationView.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolButton>

#include <cmath>

namespace tmworkbooktest {
namespace {

class WorkbookLimitSheetTest : public WorkbookFormTest {
 protected:
  static void Set(TtmrViewSet& ACell, double AValue) {
    ACell.Data.SetFloat(AValue);
    ACell.IsChanged = true;
  }
  static void SetText(TtmrViewSet& ACell, const QString& AValue) {
    ACell.Data.SetString(AValue);
    ACell.IsChanged = true;
  }

  // The sample sheet grown to the limits, every row filled with figures as
  // large as a voyage's get: amounts of seven digits.
  void FillLimitSheet() {
    ASSERT_TRUE(vm->LoadSample());
    Turn();
    // A port of the sample's for the rows it has none in.
    TtmrPortViewSet port;
    for (int i = 0; i < vm->GetPortItemCount(); ++i) {
      TtmrPortViewItem item;
      item.Init();
      vm->GetPortItem(i, item);
      if (!item.Port.Data.IsNone()) port = item.Port;
    }
    while (vm->GetPortItemCount() < 22) ASSERT_TRUE(vm->AppendPortItem());
    for (int i = 0; i < 22; ++i) {
      TtmrPortViewItem item;
      item.Init();
      vm->GetPortItem(i, item);
      if (item.Port.Data.IsNone()) {
        item.Port = port;
        item.Port.IsChanged = true;
        vm->SetPortItem(i, item);
        vm->GetPortItem(i, item);
      }
      Set(item.Distance, 9876);
      Set(item.DistanceInSeca, 987);
      Set(item.WeatherFactor, 12.5);
      Set(item.Speed, 12.5);
      Set(item.LDRate, 1234567.89);
      Set(item.PortIdleDay, 12.25);
      Set(item.PortWorkDay, 23.75);
      Set(item.Demurrage, 1234567.89);
      Set(item.Despatch, 1234567.89);
      Set(item.PortCharge, 1234567.89);
      vm->SetPortItem(i, item);
    }
    while (vm->GetCargoItemCount() < 20) ASSERT_TRUE(vm->AppendCargoItem());
    for (int i = 0; i < 20; ++i) {
      TtmrCargoViewItem item;
      item.Init();
      vm->GetCargoItem(i, item);
      SetText(item.Account, QStringLiteral("Account %1").arg(i + 1));
      SetText(item.CargoName, QStringLiteral("Iron ore %1").arg(i + 1));
      Set(item.Quantity, 1234567.891);
      Set(item.Freight, 5.6789);
      Set(item.AddComm, 3.75);
      Set(item.Brokerage, 1.25);
      Set(item.FreightTax, 2.5);
      Set(item.LinerTerm, 1234567.89);
      vm->SetCargoItem(i, item);
    }
    Turn();
  }

  // The section a widget lies in, by the nearest object name.
  static std::string SectionOf(const QObject* AObject) {
    QString name;
    for (const QObject* p = AObject; p && name.isEmpty(); p = p->parent()) name = p->objectName();
    return name.toStdString();
  }

  // Whether the rectangle of the widget is wholly seen: inside the widget and
  // inside every widget that holds it, up to the sheet.
  static bool Visible(const QWidget* AWidget, const QRect& ARect, const QWidget& ASheet) {
    const QRect inSheet(AWidget->mapTo(&ASheet, ARect.topLeft()), ARect.size());
    for (const QWidget* w = AWidget; w && w != &ASheet; w = w->parentWidget()) {
      if (!QRect(w->mapTo(&ASheet, QPoint(0, 0)), w->size()).contains(inSheet)) return false;
    }
    return true;
  }

  // Every figure the sheet shows, in a grid cell or a total, is drawn whole:
  // its exact width and the blank kept around it fit its cell or label, and no
  // button laid over a cell covers it. (Names may be shortened; figures never.)
  void ExpectWholeFigures(QWidget& ASheet, const char* AWhen) {
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?( %)?$"));
    int figures = 0;
    for (const QTableView* grid : ASheet.findChildren<QTableView*>()) {
      if (!grid->isVisibleTo(&ASheet) || !grid->model()) continue;
      const QAbstractItemModel* model = grid->model();
      for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
          const QModelIndex index = model->index(r, c);
          const QString text = index.data().toString();
          if (grid->isColumnHidden(c) || !figure.match(text).hasMatch()) continue;
          ++figures;
          QFont font = grid->font();
          if (const QVariant f = index.data(Qt::FontRole); f.isValid()) font = f.value<QFont>();
          const int advance = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
          const QRect cell = grid->visualRect(index);
          EXPECT_TRUE(Visible(grid->viewport(), cell, ASheet))
              << "\"" << text.toStdString() << "\" hidden in part in " << SectionOf(grid) << " " << AWhen;
          EXPECT_TRUE(grid->viewport()->rect().contains(cell))
              << "\"" << text.toStdString() << "\" outside its grid in " << SectionOf(grid) << " " << AWhen;
          EXPECT_LE(advance + 6, cell.width())
              << "\"" << text.toStdString() << "\" cut in " << SectionOf(grid) << " " << AWhen;
          const QRect drawn(cell.right() - 3 - advance, cell.top(), advance, cell.height());
          for (const QAbstractButton* button : grid->viewport()->findChildren<QAbstractButton*>()) {
            EXPECT_FALSE(button->isVisibleTo(&ASheet) && button->geometry().intersects(drawn))
                << "a button covers \"" << text.toStdString() << "\" in " << SectionOf(grid) << " " << AWhen;
          }
        }
      }
    }
    for (const QLabel* label : ASheet.findChildren<QLabel*>()) {
      if (!label->isVisibleTo(&ASheet) || !figure.match(label->text()).hasMatch()) continue;
      ++figures;
      const int advance = int(std::ceil(QFontMetricsF(label->font()).horizontalAdvance(label->text())));
      EXPECT_TRUE(Visible(label, label->contentsRect(), ASheet))
          << "total \"" << label->text().toStdString() << "\" hidden in part in " << SectionOf(label) << " " << AWhen;
      EXPECT_LE(advance, label->contentsRect().width())
          << "total \"" << label->text().toStdString() << "\" cut in " << SectionOf(label) << " " << AWhen;
    }
    EXPECT_GT(figures, 400) << AWhen;
  }

  // No grid of the window scrolls: its columns end inside its viewport.
  void ExpectNoGridScrolls(const char* AWhen) {
    for (const TtmControlledTableView* grid : form->findChildren<TtmControlledTableView*>()) {
      if (!grid->isVisible() || !grid->model()) continue;
      int right = 0;
      for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (!grid->isColumnHidden(c)) right = qMax(right, grid->columnViewportPosition(c) + grid->columnWidth(c));
      }
      QString name;
      for (const QObject* p = grid; p && name.isEmpty(); p = p->parent()) name = p->objectName();
      EXPECT_LE(right, grid->viewport()->width()) << name.toStdString() << " " << AWhen;
      EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0) << name.toStdString() << " " << AWhen;
    }
  }
};

TEST_F(WorkbookLimitSheetTest, EveryFigureAndTotalReadsWholeInDaysAndInHours) {
  // Three places, as a user who has asked for one more sees them.
  TtmrOption option = options.Data();
  option.GeneralOption.DefaultDecimalPlace = 3;
  options.SetData(option);
  UsePortTable();
  MakeWindow();
  ShowWindow();
  FillLimitSheet();
  ASSERT_EQ(vm->GetPortItemCount(), 22);
  ASSERT_EQ(vm->GetCargoItemCount(), 20);
  // The figures are as large as intended: a seven-digit port charge total
  // (22 x 1,234,567.89) and a seven-digit bunker expense.
  EXPECT_GE(vm->GetPortDataSet().ResultOfPortCharge.GetFloat(), 1e7);
  QWidget* sheet = form->findChild<QWidget*>(QStringLiteral("SheetPanel"));
  ASSERT_NE(sheet, nullptr);
  tmsheetviewtest::SaveRender(*sheet, QStringLiteral("LimitSheetDays"));
  ExpectWholeFigures(*sheet, "in days");
  ExpectNoGridScrolls("in days");

  // Hours, as the user chooses them under the port rotation.
  QRadioButton* hours = nullptr;
  for (QRadioButton* radio : form->findChildren<QRadioButton*>()) {
    if (radio->text() == QStringLiteral("Hours")) hours = radio;
  }
  ASSERT_NE(hours, nullptr);
  QTest::mouseClick(hours, Qt::LeftButton, Qt::NoModifier, QPoint(6, hours->height() / 2));
  Turn();
  ASSERT_EQ(vm->GetPortDataSet().TimeUnit.Data.GetTimeType(), TtmeTimeType::tmeTtHOURS);
  tmsheetviewtest::SaveRender(*sheet, QStringLiteral("LimitSheetHours"));
  ExpectWholeFigures(*sheet, "in hours");
  ExpectNoGridScrolls("in hours");
}

}  // namespace
}  // namespace tmworkbooktest

namespace tmworkbooktest {
namespace {

// The row buttons over the cargo grid and under the port rotation: the same
// six in the same order, and one picture means one thing in both bars.
TEST_F(WorkbookFormTest, TheRowButtonsOfCargoAndPortRotationMeanTheSame) {
  MakeWindow();
  ShowWindow();
  const QStringList order = {"Clear", "Append", "Insert", "Remove", "Move Up", "Move Down"};
  QList<QImage> cargo;
  QStringList cargoTips;
  for (const QToolButton* button : form->Sections().Cargo->View()->findChildren<QToolButton*>()) {
    if (!order.contains(button->toolTip())) continue;
    cargoTips << button->toolTip();
    cargo << button->icon().pixmap(14, 14).toImage();
  }
  auto* ports = static_cast<TtmPortRotationView*>(form->Sections().PortRotation->View());
  QList<QImage> port;
  QStringList portTips;
  for (int b = 0; b < 6; ++b) {
    portTips << ports->Frame()->Button(b)->AlternateCaption;
    port << ports->Frame()->Button(b)->icon().pixmap(14, 14).toImage();
  }
  EXPECT_EQ(cargoTips, order);
  EXPECT_EQ(portTips, order);
  ASSERT_EQ(cargo.size(), 6);
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(cargo[b], port[b]) << order[b].toStdString() << " looks different in the two bars";
    for (int other = 0; other < b; ++other) EXPECT_NE(port[b], port[other]) << order[b].toStdString();
  }
}

}  // namespace
}  // namespace tmworkbooktest
