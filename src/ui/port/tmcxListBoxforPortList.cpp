/*
 * Opens the port list through the base class, moves it above the control when it would overrun the
 * parent area, and scrolls it from its own top-row counter.
 */
#include "ui/port/tmcxListBoxforPortList.h"

#include <QScrollBar>

TtmcxListBoxforPortList::TtmcxListBoxforPortList(QWidget* parent) : TmvcxListBoxforPortList(parent) {}

void TtmcxListBoxforPortList::ShowPortList(const QString& AKeyword, QWidget* AControl) {
  TmvcxListBoxforPortList::ShowPortList(AKeyword, AControl, FParentForListBox);
  if (!isVisible() || !AControl || !FParentForListBox) return;
  const int listBottom = mapToGlobal(QPoint(0, height())).y();
  const int areaBottom = FParentForListBox->mapToGlobal(QPoint(0, FParentForListBox->height())).y();
  if (listBottom <= areaBottom) return;
  // Worked out in screen coordinates, then shifted by the parent's origin because move() takes
  // parent coordinates: a control top at 300, height 120 and origin 50 give 130.
  const int top = AControl->mapToGlobal(QPoint(0, 0)).y() - height();
  const QPoint origin = parentWidget() ? parentWidget()->mapToGlobal(QPoint(0, 0)) : QPoint();
  move(x(), top - origin.y());
}

void TtmcxListBoxforPortList::HidePortList() {
  TmvcxListBoxforPortList::HidePortList();
  FTopRow = 0;
}

void TtmcxListBoxforPortList::MoveItemIndex(int ADelta) {
  if (count() == 0) return;
  // With nothing selected currentRow() is -1, so a step of 1 lands on row 0.
  int index = currentRow() + ADelta;
  if (index < 0) index = 0;
  if (index >= count()) index = count() - 1;
  setCurrentRow(index);
  while (index < FTopRow) --FTopRow;
  while (index - FTopRow >= VisibleRowCount) ++FTopRow;
  verticalScrollBar()->setValue(FTopRow);
}
