// The frame's geometry: the columns fitted to the width the parent gives the
// view, the view's height from its rows, and the places of the panels, the
// totals under their columns and the toolbar.

#include "common/runtime/tmTimeUtils.h"
#include "common/text/tmFormatFloat.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "sheetview/port/tmPortRotationView.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/grid/tmGridColumnFit.h"
#include "ui/panels/tmPanels.h"
#include "ui/tmViewUtils.h"

#include <cmath>

#include <QApplication>
#include <QDateTime>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

namespace C = tmPortColumn;

namespace {

// The blank the grid keeps around a cell's text (three pixels each side and
// the grid line) and around a band's caption.
constexpr int kPortCellMargin = 7;
constexpr int kPortBandMargin = 8;
// The port name gives way to the figures: its text is shortened (the whole
// name is in its tool tip), a figure never is.
constexpr int kLeastPortNameWidth = 60;
// The gap between a total and the next column.
constexpr int kPortTotalGap = 3;

// An amount of AWhole written in the grid's currency format, every digit a
// nine (the widest of the figures), so that its places follow the format.
QString PortAmountSample(const QString& ACurrencyFormat, double AWhole) {
  QString text = tmFormatFloat(ACurrencyFormat, AWhole);
  text.replace(QLatin1Char('0'), QLatin1Char('9'));
  return text;
}

// The widest text each shown column is expected to hold: the caps of the
// figures (distances 999,999, speed and weather 99, port days 2,376 hours),
// amounts up to the hundred thousands in the currency format, a date and
// time of the system format, the widest by the metrics it is measured with.
QString WidestText(int AItemIndex, const QFontMetricsF& AMetrics, const QString& ACurrencyFormat) {
  switch (AItemIndex) {
    case C::No: return QStringLiteral("22");
    case C::Distance: return QStringLiteral("999,999");
    case C::DistanceInSeca: return QStringLiteral("99,999");
    case C::WeatherFactor: return QStringLiteral("99.0 %");
    case C::Speed: return QStringLiteral("99.00");
    case C::SeaDay: return QStringLiteral("999.99");
    case C::PortIdleDay:
    case C::PortWorkDay: return QStringLiteral("2,376.00");
    case C::LDRate:
    case C::Demurrage:
    case C::Despatch: return PortAmountSample(ACurrencyFormat, 99999);
    case C::PortCharge: return PortAmountSample(ACurrencyFormat, 999999);
    case C::Arrival:
    case C::Departure: {
      // The widest month name of the system's format.
      QString widest;
      for (int month = 1; month <= 12; ++month) {
        const QString text = QLocale().toString(QDateTime(QDate(2024, month, 28), QTime(23, 58)),
                                                TtmTimeUtils::GetSystemDateTimeFormat());
        if (widest.isEmpty() || AMetrics.horizontalAdvance(text) > AMetrics.horizontalAdvance(widest)) widest = text;
      }
      return widest;
    }
    default: return QString();
  }
}

}  // namespace

void TtmPortRotationFrame::FitView() {
  const int height = qMax(kTopHeight + TtmViewUtils::CalculateGridHeight(FGrid, false) + kTotalsHeight +
                              kToolbarHeight,
                          kMinHeight);
  // As wide as the parent makes it, at least the frame's least width; the
  // columns fit that width.
  FView->resize(qMax(FView->width(), kMinWidth), height);
  LayoutFrame();
}

void TtmPortRotationFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutFrame();
}

void TtmPortRotationFrame::FitColumns() {
  // A column is at least as wide as the texts it holds now, its total's
  // included. The widths measured from the caps keep the layout steady while
  // there is room for them; where there is not, the band captions and what is
  // shown count; where not even that fits, only what is shown: the captions
  // are shortened and the port names give way. A figure is never cut.
  const int totalColumns[8] = {C::Distance,    C::DistanceInSeca, C::SeaDay,   C::PortIdleDay,
                               C::PortWorkDay, C::Demurrage,      C::Despatch, C::PortCharge};
  const auto shown = [&](QList<TtmrGridColumnFit> AFit) {
    for (int item = 0; item < AFit.size(); ++item) {
      if (FGrid->isColumnHidden(item) || item == C::PortName || item == C::SecaPort || item == C::UseShoreCraneInWork)
        continue;
      AFit[item].Least = qMax(AFit[item].Least, TtmColumnContentWidth(FGrid, item, kPortCellMargin));
    }
    for (int t = 0; t < 8; ++t) {
      TtmrGridColumnFit& column = AFit[totalColumns[t]];
      column.Least = qMax(column.Least, TtmLabelTextWidth(FTotals[size_t(t)]) + kPortTotalGap);
    }
    AFit[C::Arrival].Least = qMax(AFit[C::Arrival].Least, TtmLabelTextWidth(FArrivalTotal) + kPortTotalGap);
    AFit[C::Departure].Least = qMax(AFit[C::Departure].Least, TtmLabelTextWidth(FDepartureTotal) + kPortTotalGap);
    return AFit;
  };
  const auto fits = [this](const QList<TtmrGridColumnFit>& AFit) {
    int least = 0;
    for (int item = 0; item < AFit.size(); ++item) least += FGrid->isColumnHidden(item) ? 0 : AFit[item].Least;
    return least <= width();
  };
  QList<TtmrGridColumnFit> fit = shown(FColumnFit);
  if (!fits(fit)) fit = shown(FCaptionFit);
  if (!fits(fit)) {
    QList<TtmrGridColumnFit> bare = FCaptionFit;
    for (int item = 0; item < bare.size(); ++item) {
      if (item == C::SecaPort || item == C::UseShoreCraneInWork) continue;
      bare[item].Least = item == C::PortName ? kLeastPortNameWidth : kPortCellMargin;
    }
    fit = shown(bare);
  }
  const QList<int> widths = TtmFitColumnWidths(fit, width());
  for (int item = 0; item < widths.size(); ++item) {
    if (!FGrid->isColumnHidden(item) && FGrid->columnWidth(item) != widths[item]) {
      FGrid->setColumnWidth(item, widths[item]);
    }
  }
}

void TtmPortRotationFrame::MeasureColumns() {
  // Exact advances, rounded up: a text a fraction of a pixel too wide is
  // drawn cut short.
  const QFontMetricsF metricsF(FGrid->font());
  const auto need = [&metricsF](const QString& AText) {
    return int(std::ceil(metricsF.horizontalAdvance(AText))) + kPortCellMargin;
  };
  const QList<TtmGridColumn>& columns = FModel->Columns();
  const QFontMetrics bandMetrics(FGrid->BandStrip() ? FGrid->BandStrip()->font() : FGrid->font());
  // The least widths with (AWithCaps) or without the caps' sample figures.
  const auto measure = [&](bool AWithCaps) {
    QList<TtmrGridColumnFit> measured;
    for (int item = 0; item < columns.size(); ++item) {
      const TtmGridColumn& column = columns[item];
      TtmrGridColumnFit fit;
      if (!column.Hidden) {
        fit.Width = column.Width;
        fit.Least = AWithCaps ? need(WidestText(item, metricsF, FModel->CurrencyFormat)) : kPortCellMargin;
        for (const QString& text : column.Items) fit.Least = qMax(fit.Least, need(text));
        // The picture columns keep their width.
        if (item == C::SecaPort || item == C::UseShoreCraneInWork) fit.Least = column.Width;
        if (item == C::PortName) fit.Least = kLeastPortNameWidth;
        fit.IsStretch = item == C::PortName;
      }
      measured << fit;
    }
    // A band's caption fits over its columns: what they lack goes to the first.
    for (int band = 0; band < FModel->Bands().size(); ++band) {
      int first = -1;
      int least = 0;
      for (int item = 0; item < columns.size(); ++item) {
        if (columns[item].Band != band || columns[item].Hidden) continue;
        if (first < 0) first = item;
        least += measured[item].Least;
      }
      const int caption = bandMetrics.horizontalAdvance(FModel->Bands()[band].Caption) + kPortBandMargin;
      if (first >= 0 && caption > least) measured[first].Least += caption - least;
    }
    return measured;
  };
  FColumnFit = measure(true);
  FCaptionFit = measure(false);
}

void TtmPortRotationFrame::LayoutFrame() {
  FitColumns();
  FTopPanel->setGeometry(0, 0, width(), kTopHeight);
  const int gridHeight = TtmViewUtils::CalculateGridHeight(FGrid, false);
  FGrid->setGeometry(0, kTopHeight, width(), gridHeight);
  FLeftLine->ProcessResize();
  FLeftLine->raise();
  const int totalsTop = kTopHeight + gridHeight;
  FTotalsPanel->setGeometry(0, totalsTop, width(), kTotalsHeight);
  // Each total stands under its column.
  const auto under = [this](int AFirst, int ALast) {
    const int left = FGrid->columnViewportPosition(AFirst);
    const int right = FGrid->columnViewportPosition(ALast) + FGrid->columnWidth(ALast);
    return QRect(left, 0, right - left - kPortTotalGap, kTotalsHeight);
  };
  FTotalLabel->setGeometry(4, 0, 100, kTotalsHeight);
  const int columns[8] = {C::Distance, C::DistanceInSeca, C::SeaDay,    C::PortIdleDay,
                          C::PortWorkDay, C::Demurrage,   C::Despatch, C::PortCharge};
  for (int t = 0; t < 8; ++t) FTotals[size_t(t)]->setGeometry(under(columns[t], columns[t]));
  FArrivalTotal->setGeometry(under(C::Arrival, C::Arrival));
  FDepartureTotal->setGeometry(under(C::Departure, C::Departure));

  const int toolbarTop = totalsTop + kTotalsHeight;
  FToolbar->setGeometry(0, toolbarTop, width(), kToolbarHeight);
  int x = 4;
  const int y = 4;
  for (QWidget* radio : {static_cast<QWidget*>(FDays), static_cast<QWidget*>(FHours)}) {
    radio->setGeometry(x, y, radio->sizeHint().width(), 22);
    x += radio->width() + 6;
  }
  x += 6;
  for (TtmcxButtonForGridControl* button : FButtons) {
    button->setGeometry(x, y, 26, 22);
    x += 28;
  }
  x += 10;
  for (TtmcxButton* button : {FPCTime, FPortLocal}) {
    button->setGeometry(x, y, button->sizeHint().width() + 4, 22);
    x += button->width() + 2;
  }
  x += 12;
  for (QLabel* label : {static_cast<QLabel*>(FGetDistance), static_cast<QLabel*>(FToDistance)}) {
    label->setGeometry(x, y, label->sizeHint().width() + 4, 22);
    x += label->width() + 12;
  }
  const int comboWidth = 260;
  FTimeZone->setGeometry(qMax(x, width() - comboWidth - 6), y, comboWidth, 22);
  FTabCatcher->setGeometry(FTimeZone->x(), y, 0, 0);
  // Over the Get Distance label, within the L/D rate column (which has no
  // total), so that it covers neither the sea-day nor the idle total.
  const int seaRight = FGrid->columnViewportPosition(C::SeaDay) + FGrid->columnWidth(C::SeaDay);
  const int idleLeft = FGrid->columnViewportPosition(C::PortIdleDay);
  const int hintLeft = qMin(FGetDistance->x(), idleLeft - FHintForGetDistance->width() - 2);
  FHintForGetDistance->move(qMax(hintLeft, seaRight + 2), toolbarTop - 23);
  FHintForGetDistance->raise();
}

