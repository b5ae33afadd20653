/*
 * Draws the band captions from the model's bands and the view's current column geometry, and keeps
 * no layout of its own, so every repaint or query works from the present widths, positions and
 * hidden columns. Painting and BandAt both go through BandRect, which picks the caption row and
 * has ColumnsRect unite the visible columns IsUnder accepts; what is drawn for a band is therefore
 * what a point is tested against.
 */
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

// One second-level band is enough for two rows; a model without bands still gives 1, so BandRect
// can divide by the result.
int TtmGridBandStrip::LevelCount(const TtmGridTableModel* AModel) {
  for (const TtmGridBand& band : AModel->Bands()) {
    if (band.Parent >= 0) return 2;
  }
  return 1;
}

bool TtmGridBandStrip::HasChildren(int ABand) const {
  for (const TtmGridBand& band : FModel->Bands()) {
    if (band.Parent == ABand) return true;
  }
  return false;
}

// Looks one parent up and no further, so bands nest two levels at most. A column whose band index
// is outside the list stands under no band.
bool TtmGridBandStrip::IsUnder(int AItem, int ABand) const {
  const int own = FModel->Columns()[AItem].Band;
  if (own == ABand) return true;
  return own >= 0 && own < FModel->Bands().size() && FModel->Bands()[own].Parent == ABand;
}

// The positions are the view's viewport coordinates used as strip coordinates, so the strip's left
// edge has to line up with the viewport's. A null result means no visible column matched.
QRect TtmGridBandStrip::ColumnsRect(int ATop, int AHeight, const std::function<bool(int AItem)>& AIsIn) const {
  QRect area;
  for (int item = 0; item < FModel->Columns().size(); ++item) {
    if (FView->isColumnHidden(item) || !AIsIn(item)) continue;
    const QRect column(FView->columnViewportPosition(item), ATop, FView->columnWidth(item), AHeight);
    area = area.isNull() ? column : area.united(column);
  }
  return area;
}

QRect TtmGridBandStrip::BandRect(int ABand) const {
  if (ABand < 0 || ABand >= FModel->Bands().size()) return {};
  const int levels = LevelCount(FModel);
  // With two levels a height of 38 gives rows of 19.
  const int rowHeight = height() / levels;
  const bool isSecond = FModel->Bands()[ABand].Parent >= 0;
  // A top-level band without bands under it fills both rows.
  const int top = isSecond ? rowHeight : 0;
  const int bandHeight = isSecond || HasChildren(ABand) ? rowHeight : height();
  return ColumnsRect(top, bandHeight, [&](int AItem) { return IsUnder(AItem, ABand); });
}

int TtmGridBandStrip::BandAt(const QPoint& APoint) const {
  for (int b = 0; b < FModel->Bands().size(); ++b) {
    if (BandRect(b).contains(APoint)) return b;
  }
  return -1;
}

void TtmGridBandStrip::PaintSection(QPainter& APainter, const QRect& ARect, const QString& ACaption) {
  QStyleOptionHeader option;
  option.initFrom(this);
  option.rect = ARect;
  // A caption wider than its band is shortened, not cut.
  option.text = fontMetrics().elidedText(ACaption, Qt::ElideRight, option.rect.width() - 8);
  option.textAlignment = Qt::AlignCenter;
  option.orientation = Qt::Horizontal;
  option.position = QStyleOptionHeader::Middle;
  style()->drawControl(QStyle::CE_Header, &option, &APainter, this);
}

void TtmGridBandStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  for (int b = 0; b < FModel->Bands().size(); ++b) {
    const QRect area = BandRect(b);
    if (!area.isEmpty()) PaintSection(painter, area, FModel->Bands()[b].Caption);
  }
  if (LevelCount(FModel) < 2) return;
  // Columns directly under a top-level band that has second-level bands: a
  // blank caption in the second row over each run of them.
  const int rowHeight = height() / 2;
  QRect run;
  for (int item = 0; item < FModel->Columns().size(); ++item) {
    // A hidden column does not end the run, since its visible neighbours touch on screen.
    if (FView->isColumnHidden(item)) continue;
    const int own = FModel->Columns()[item].Band;
    const bool blank = own >= 0 && own < FModel->Bands().size() && FModel->Bands()[own].Parent < 0 &&
                       HasChildren(own);
    if (blank) {
      const QRect column(FView->columnViewportPosition(item), rowHeight, FView->columnWidth(item), rowHeight);
      run = run.isNull() ? column : run.united(column);
      continue;
    }
    if (!run.isNull()) PaintSection(painter, run, QString());
    run = QRect();
  }
  // A run that reaches the last column has no later column to close it, so it is painted here.
  if (!run.isNull()) PaintSection(painter, run, QString());
}
