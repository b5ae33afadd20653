#include "vessellist/widgets/tmcxListViewforVesselList.h"

#include "vessellist/tmVLS.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

TtmcxListViewforVesselList::TtmcxListViewforVesselList(QWidget* AParent) : TmvcxListViewforVesselList(AParent) {
  setObjectName(QStringLiteral("VesselDropDownList"));
  // The vessel section's list: 263 x 140.
  ForVesselListData().Width = MinWidth;
  ForVesselListData().Height = kHeight;
  connect(this, &QTreeWidget::itemClicked, this, [this] { FIsRowClicked = true; });
}

TtmcxListViewforVesselList::~TtmcxListViewforVesselList() = default;

void TtmcxListViewforVesselList::SetVLS(ItmVLS* AVLS) {
  FVLS = dynamic_cast<TtmVLS*>(AVLS);
  ForVesselListData().VLSModel = FVLS ? FVLS->VLS() : nullptr;
}

void TtmcxListViewforVesselList::SetParentForListBox(QWidget* AParent) { FParentForListBox = AParent; }

void TtmcxListViewforVesselList::ShowList(const QString& AText, QWidget* AEditCell) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The client as the program-side list holds it now.
  ForVesselListData().VLSModel = FVLS ? FVLS->VLS() : nullptr;
  if (FIsFirstShow) {
    FIsFirstShow = false;
    TmvcxListViewforVesselList::ShowList(AText, AEditCell, FParentForListBox);
  }
  TmvcxListViewforVesselList::ShowList(AText, AEditCell, FParentForListBox);
  FTopRow = 0;
}

void TtmcxListViewforVesselList::HideList() {
  TmvcxListViewforVesselList::HideList();
  FTopRow = 0;
}

void TtmcxListViewforVesselList::MoveSelection(int ADelta) {
  const int count = RowCount();
  if (count == 0) return;
  // Rows filled on this turn are laid out now, so that the scroll bar has its range.
  executeDelayedItemsLayout();
  const int index = std::clamp(SelectedIndex() + ADelta, 0, count - 1);
  setCurrentItem(topLevelItem(index));
  while (index < FTopRow) --FTopRow;
  const int page = RowsPerPage();
  while (index - FTopRow >= page) ++FTopRow;
  verticalScrollBar()->setValue(FTopRow);
}

bool TtmcxListViewforVesselList::GetSelectedVesselID(int& AVesselID) const {
  const int row = SelectedIndex();
  if (row < 0) return false;
  AVesselID = RowVesselID(row);
  return true;
}

int TtmcxListViewforVesselList::RowHeight() const {
  if (const QTreeWidgetItem* first = topLevelItem(0)) {
    const int height = visualItemRect(first).height();
    if (height > 0) return height;
  }
  return fontMetrics().height() + 4;
}

int TtmcxListViewforVesselList::RowsPerPage() const {
  // The room under the header, inside the frame (and above a horizontal bar).
  int room = height() - 2 * frameWidth();
  if (!isHeaderHidden()) room -= header()->sizeHint().height();
  if (horizontalScrollBar()->isVisible()) room -= horizontalScrollBar()->sizeHint().height();
  return std::max(1, room / RowHeight());
}

void TtmcxListViewforVesselList::RecomputeWidth() {
  int visible = RowsPerPage();
  if (horizontalScrollBar()->isVisible()) visible += 2;
  ForVesselListData().Width = RowCount() > visible ? MinWidth + VerticalScrollWidth : MinWidth;
}

void TtmcxListViewforVesselList::resizeEvent(QResizeEvent* AEvent) {
  TmvcxListViewforVesselList::resizeEvent(AEvent);
  RecomputeWidth();
}

void TtmcxListViewforVesselList::mouseReleaseEvent(QMouseEvent* AEvent) {
  FIsRowClicked = false;
  TmvcxListViewforVesselList::mouseReleaseEvent(AEvent);
  // Raised once the view has finished with the click: the handler may hide
  // the list and remove its rows.
  if (!FIsRowClicked) return;
  FIsRowClicked = false;
  if (FOnRowClick) FOnRowClick();
}
