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
  // The whole text may name a port by the table's look-up (an index name of a
  // renamed port) that no entry begins with: "St John" is SAINT JOHN, while
  // ST JOHN'S begins with the text. That port comes first, so that the list
  // and Enter give what the look-up finds.
  const _PTD_PORT named = table->GetPort(AKeyword);
  const bool isTablePort = named.ID != 0 && (named.NameType == 'P' || named.NameType == 'R');
  int namedIndex = -1;
  setUpdatesEnabled(false);
  const int count = table->SortedPortCount();
  for (int index = 0; index < count; ++index) {
    const QString text = table->SortedPortText(index);
    if (!text.toUpper().startsWith(keyword)) {
      if (isTablePort && namedIndex < 0 && table->SortedPort(index)->ID == named.ID) namedIndex = index;
      continue;
    }
    addItem(MakeEntry(text, table->SortedPort(index)));
  }
  if (namedIndex >= 0) {
    insertItem(0, MakeEntry(table->SortedPortText(namedIndex), table->SortedPort(namedIndex)));
  }
  setUpdatesEnabled(true);
  return this->count() > 0;
}

QListWidgetItem* TmvcxListBoxforPortList::MakeEntry(const QString& AText, const _PTD_PORT* APort) {
  auto* item = new QListWidgetItem(AText);
  // The list is narrower than the longest names: the tip shows the whole text.
  item->setToolTip(AText);
  item->setData(kPortRole, QVariant::fromValue(reinterpret_cast<quintptr>(APort)));
  return item;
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
