#include "ui/port/mvcxListBoxforPortList.h"

#include "common/text/tmFoldAccents.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortListTable.h"

#include <QApplication>

namespace {
constexpr int kPortRole = Qt::UserRole + 1;
}

TmvcxListBoxforPortList::TmvcxListBoxforPortList(QWidget* parent) : QListWidget(parent) {
  // The list never takes the focus: the cell's editor keeps it while the user
  // walks the list with the keys or clicks an entry.
  setFocusPolicy(Qt::NoFocus);
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setUniformItemSizes(true);
  hide();
}

bool TmvcxListBoxforPortList::FillPortList(const QString& AKeyword) {
  clear();
  ItmPortListTable* table = FForPortListData.PTDFile;
  if (AKeyword.length() < FForPortListData.MinVisualKeywordLength() || !table) return false;
  // Typed accents are folded: "Gdańsk" finds GDANSK.
  const QString keyword = tmFoldAccents::Fold(AKeyword).toUpper();
  setUpdatesEnabled(false);
  const int count = table->SortedPortCount();
  for (int index = 0; index < count; ++index) {
    const QString text = table->SortedPortText(index);
    if (!text.toUpper().startsWith(keyword)) continue;
    auto* item = new QListWidgetItem(text, this);
    // The list is narrower than the longest names: the tip shows the whole text.
    item->setToolTip(text);
    item->setData(kPortRole, QVariant::fromValue(reinterpret_cast<quintptr>(table->SortedPort(index))));
  }
  setUpdatesEnabled(true);
  return this->count() > 0;
}

void TmvcxListBoxforPortList::ShowPortList(const QString& AKeyword, QWidget* AControl, QWidget* AParent) {
  hide();
  if (!QApplication::activeWindow() || !FillPortList(AKeyword) || !AControl) return;
  if (!TtmViewUtils::PlaceUnderControl(this, AControl, AParent, QSize(FForPortListData.Width, FForPortListData.Height),
                                       QPoint(FForPortListData.LeftMargin, FForPortListData.TopMargin))) {
    return;
  }
  raise();
  show();
  setCurrentRow(0);
}

void TmvcxListBoxforPortList::HidePortList() {
  hide();
  clear();
}

const _PTD_PORT* TmvcxListBoxforPortList::EntryPort(int AIndex) const {
  const QListWidgetItem* entry = item(AIndex);
  return entry ? reinterpret_cast<const _PTD_PORT*>(entry->data(kPortRole).value<quintptr>()) : nullptr;
}
