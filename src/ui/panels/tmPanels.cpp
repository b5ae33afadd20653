/*
 * Paints plain coloured panels, one of which lays itself as a one-pixel line along a grid's data
 * rows when ProcessResize is called.
 */
#include "ui/panels/tmPanels.h"

#include "ui/grid/tmGridSurface.h"

#include <QPainter>

TtmPanel::TtmPanel(QWidget* parent) : QWidget(parent) {}

void TtmPanel::SetColor(const QColor& AColor) {
  FColor = AColor;
  update();
}

void TtmPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), FColor);
}

TtmGridCellLeftLinePanel::TtmGridCellLeftLinePanel(QWidget* parent) : TtmPanel(parent) {
  SetColor(QColor(192, 192, 192));  // silver
  resize(30, 30);
}

void TtmGridCellLeftLinePanel::ProcessResize() {
  if (!GridView || !Grid) return;
  const int top = Grid->y() + GridView->DataAreaTop();
  setGeometry(Grid->x(), top, 1, GridView->RecordCount() * GridView->RowHeight());
}

TtmBackgroundPanel::TtmBackgroundPanel(QWidget* parent) : TtmPanel(parent) {}
