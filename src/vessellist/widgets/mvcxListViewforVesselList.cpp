#include "vessellist/widgets/mvcxListViewforVesselList.h"

#include "ui/tmViewUtils.h"
#include "vessellist/mvVLS.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QScopedValueRollback>

#include <algorithm>

namespace {

constexpr int kVesselIDRole = Qt::UserRole + 1;

// Names in alphabetical order, letter case aside; names that differ only in
// case keep a fixed order.
bool NameBefore(const TmvVesselListRow& A, const TmvVesselListRow& B) {
  const int blind = A.Caption.compare(B.Caption, Qt::CaseInsensitive);
  return blind != 0 ? blind < 0 : A.Caption < B.Caption;
}

// The control a focus handed back from the list lands on: the nearest one above
// the edit control that takes the focus (the grid of a cell's editor).
QWidget* FocusReturnOf(QWidget* AEditControl) {
  for (QWidget* w = AEditControl ? AEditControl->parentWidget() : nullptr; w; w = w->parentWidget()) {
    if (w->focusPolicy() != Qt::NoFocus) return w;
    if (w->isWindow()) break;
  }
  return nullptr;
}

}  // namespace

TmvcxListViewforVesselList::TmvcxListViewforVesselList(QWidget* AParent) : QTreeWidget(AParent) {
  hide();
  setColumnCount(2);
  setHeaderLabels({QStringLiteral("Vessel Name"), QStringLiteral("DWT")});
  headerItem()->setTextAlignment(0, Qt::AlignLeft | Qt::AlignVCenter);
  headerItem()->setTextAlignment(1, Qt::AlignCenter);
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(false);
  header()->setSectionsMovable(false);
  header()->setSectionResizeMode(QHeaderView::Fixed);
  setColumnWidth(0, kNameColumnWidth);
  setColumnWidth(1, kDWTColumnWidth);
  setSortingEnabled(false);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setFrameShape(QFrame::StyledPanel);
  // Out of the Tab order; a click may still focus it.
  setFocusPolicy(Qt::ClickFocus);
  KeepSelectionColours();
}

TmvcxListViewforVesselList::~TmvcxListViewforVesselList() = default;

void TmvcxListViewforVesselList::KeepSelectionColours() {
  QPalette colours = palette();
  bool same = true;
  for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    if (colours.color(QPalette::Inactive, role) == colours.color(QPalette::Active, role)) continue;
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    same = false;
  }
  if (!same) setPalette(colours);
}

void TmvcxListViewforVesselList::changeEvent(QEvent* AEvent) {
  QTreeWidget::changeEvent(AEvent);
  // A new look (the window's skin) brings its own selection colour.
  if (AEvent->type() == QEvent::PaletteChange) KeepSelectionColours();
}

void TmvcxListViewforVesselList::HideList() {
  if (FIsHiding) return;
  const QScopedValueRollback<bool> hiding(FIsHiding, true);
  if (hasFocus()) {
    QWidget* target = FEditControl && FEditControl->isVisible() ? FEditControl.data() : FFocusReturn.data();
    if (target && target->isVisible()) target->setFocus(Qt::OtherFocusReason);
  }
  hide();
  clear();
}

bool TmvcxListViewforVesselList::FilterList(const QString& AText) {
  clear();
  const TmvVLS* client = FForVesselListData.VLSModel;
  if (!client) return false;
  std::vector<TmvVesselListRow> rows = client->VesselListFilter(AText);
  std::stable_sort(rows.begin(), rows.end(), NameBefore);
  QList<QTreeWidgetItem*> items;
  items.reserve(qsizetype(rows.size()));
  for (const TmvVesselListRow& row : rows) {
    auto* item = new QTreeWidgetItem({row.Caption, row.DWTText});
    item->setTextAlignment(1, Qt::AlignCenter);
    item->setData(0, kVesselIDRole, row.Vessel ? row.Vessel->ID : 0);
    items << item;
  }
  addTopLevelItems(items);
  return !items.isEmpty();
}

void TmvcxListViewforVesselList::ShowList(const QString& AText, QWidget* AEditControl, QWidget* AParent) {
  hide();
  if (!QApplication::activeWindow() || !AEditControl || !FilterList(AText)) return;
  if (!TtmViewUtils::PlaceUnderControl(this, AEditControl, AParent,
                                       QSize(FForVesselListData.Width, FForVesselListData.Height),
                                       QPoint(FForVesselListData.LeftMargin, FForVesselListData.TopMargin))) {
    return;
  }
  Watch(AEditControl);
  raise();
  show();
  setCurrentItem(topLevelItem(0));
  scrollToTop();
}

int TmvcxListViewforVesselList::SelectedIndex() const {
  QTreeWidgetItem* item = currentItem();
  return item && item->isSelected() ? indexOfTopLevelItem(item) : -1;
}

int TmvcxListViewforVesselList::RowVesselID(int ARow) const {
  const QTreeWidgetItem* item = topLevelItem(ARow);
  return item ? item->data(0, kVesselIDRole).toInt() : 0;
}

void TmvcxListViewforVesselList::Watch(QWidget* AEditControl) {
  if (FEditControl == AEditControl) return;
  if (FEditControl) {
    FEditControl->removeEventFilter(this);
    disconnect(FEditControl, &QObject::destroyed, this, nullptr);
  }
  FEditControl = AEditControl;
  FFocusReturn = FocusReturnOf(AEditControl);
  AEditControl->installEventFilter(this);
  connect(AEditControl, &QObject::destroyed, this, [this] { EditControlEnded(); });
}

void TmvcxListViewforVesselList::EditControlEnded() {
  if (isVisible() && !hasFocus()) HideList();
}

bool TmvcxListViewforVesselList::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FEditControl && AEvent->type() == QEvent::Hide) EditControlEnded();
  return QTreeWidget::eventFilter(AWatched, AEvent);
}

void TmvcxListViewforVesselList::focusOutEvent(QFocusEvent* AEvent) {
  QTreeWidget::focusOutEvent(AEvent);
  // Focused by a click after its editor had ended: nothing is left to type into.
  if (!FIsHiding && isVisible() && (!FEditControl || !FEditControl->isVisible())) HideList();
}
