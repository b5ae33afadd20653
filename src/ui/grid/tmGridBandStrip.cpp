#include "ui/grid/tmGridBandStrip.h"

#include "ui/grid/tmGridTableModel.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyleOptionHeader>
#include <QTableView>

TtmGridBandStrip::TtmGridBandStrip(QTableView* AView, const TtmGridTableModel* AModel, QWidget* parent)
    : QWidget(parent), FView(AView), FModel(AModel) {
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setMouseTracking(true);
}

QRect TtmGridBandStrip::BandRect(int ABand) const {
  QRect band;
  const QList<TtmGridColumn>& columns = FModel->Columns();
  for (int item = 0; item < columns.size(); ++item) {
    if (columns[item].Band != ABand || FView->isColumnHidden(item)) continue;
    const QRect column(FView->columnViewportPosition(item), 0, FView->columnWidth(item), height());
    band = band.isNull() ? column : band.united(column);
  }
  return band;
}

int TtmGridBandStrip::BandAt(const QPoint& APoint) const {
  for (int b = 0; b < FModel->Bands().size(); ++b) {
    if (BandRect(b).contains(APoint)) return b;
  }
  return -1;
}

void TtmGridBandStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  for (int b = 0; b < FModel->Bands().size(); ++b) {
    const QRect area = BandRect(b);
    if (area.isEmpty()) continue;
    QStyleOptionHeader option;
    option.initFrom(this);
    option.rect = area;
    // A caption wider than its band is shortened, not cut.
    option.text = fontMetrics().elidedText(FModel->Bands()[b].Caption, Qt::ElideRight, option.rect.width() - 8);
    option.textAlignment = Qt::AlignCenter;
    option.orientation = Qt::Horizontal;
    option.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &option, &painter, this);
  }
}
