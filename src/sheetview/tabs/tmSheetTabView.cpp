/*
 * Runs the tab strip: user actions reach the frame, which asks for the sheet operation through the
 * view's events and changes its tabs only when that succeeds. A tab is known by the UID in its
 * data, since indexes shift as tabs come, go and are dragged. FIsUpdating and FIsChanging keep tab
 * changes made by the code from being taken for a choice of the user. After an add, insert, copy
 * or delete the bar stays disabled until the caption animation ends in AnimationDone. Refresh
 * makes the tabs from the item list; UpdateItems makes the list from the tabs.
 */
#include "sheetview/tabs/tmSheetTabView.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabBar.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kSheetTabViewSource = QStringLiteral("TtmSheetTabView");

// Tab data: the sheet UID, the final title, and whether the tab is being erased.
enum TTabField { kUID, kTitle, kErasing };

// Padded to three entries, so that at(kErasing) is in range even for a tab just made, whose data
// is not set yet.
QStringList TabData(const QTabBar* ATabs, int AIndex) {
  QStringList data = ATabs->tabData(AIndex).toStringList();
  while (data.size() < 3) data << QString();
  return data;
}

// The erasing mark is "1" or empty, so readers test it with isEmpty. A call without the last
// argument takes the mark off again.
void SetTabData(QTabBar* ATabs, int AIndex, const QString& AUID, const QString& ATitle,
                bool AIsErasing = false) {
  ATabs->setTabData(AIndex, QStringList{AUID, ATitle, AIsErasing ? QStringLiteral("1") : QString()});
}

int IndexOfUID(const QTabBar* ATabs, const QString& AUID) {
  for (int i = 0; i < ATabs->count(); ++i) {
    if (TabData(ATabs, i).at(kUID) == AUID) return i;
  }
  return -1;
}

// Holds a flag up for a scope.
struct TFlagScope {
  bool& Flag;
  bool Saved;
  // The earlier value is kept and put back, so scopes can nest: CurrentChanged holds FIsChanging
  // while its handler may come back through SelectItem to SelectTab, which raises the flag too,
  // and it must still be up afterwards.
  explicit TFlagScope(bool& AFlag) : Flag(AFlag), Saved(AFlag) { Flag = true; }
  ~TFlagScope() { Flag = Saved; }
};

}  // namespace

// Frame --------------------------------------------------------------------------------

TtmSheetTabFrame::TtmSheetTabFrame(TtmSheetTabCustomView* AView, QWidget* AParent)
    : QWidget(AParent),
      FView(AView),
      FTopPanel(new QWidget(this)),
      FTrackBar(new QSlider(Qt::Horizontal, FTopPanel)),
      FTabs(new TtmSheetTabBar(this)),
      FNewTab(new QToolButton(this)),
      FMenu(new QMenu(this)),
      FDuplicateMenu(nullptr),
      FCaptionTimer(new QTimer(this)),
      FPanelTimer(new QTimer(this)) {
  FTopPanel->setObjectName(QStringLiteral("TopPanel"));
  FTopPanel->setFixedHeight(kPanelMinimum);
  auto* panelLayout = new QHBoxLayout(FTopPanel);
  panelLayout->setContentsMargins(2, 0, 2, 0);
  panelLayout->addWidget(FTrackBar);
  FTrackBar->setPageStep(1);
  FTrackBar->setRange(0, 0);

  FTabs->setObjectName(QStringLiteral("cxTC"));
  FTabs->setFocusPolicy(Qt::NoFocus);
  FTabs->setMovable(true);
  FTabs->setExpanding(false);
  FTabs->setUsesScrollButtons(true);
  FTabs->setElideMode(Qt::ElideNone);
  FTabs->setContextMenuPolicy(Qt::CustomContextMenu);
  // The filter sees a press before the bar does, so the order of tabs it notes is the one before
  // any drag.
  FTabs->installEventFilter(this);
  FNewTab->setObjectName(QStringLiteral("NewTabButton"));
  FNewTab->setText(QStringLiteral("+"));
  FNewTab->setFocusPolicy(Qt::NoFocus);
  FNewTab->setAutoRaise(true);

  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  // The stretch gives the bar all the width the new-tab button leaves, and that width decides
  // whether the slider panel opens.
  strip->addWidget(FTabs, 1);
  strip->addWidget(FNewTab);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FTopPanel);
  layout->addLayout(strip);

  FMenu->addAction(QStringLiteral("Change Sheet Name"), this, [this] { RenameTab(); });
  FMenu->addSeparator();
  FMenu->addAction(QStringLiteral("Remark"), this, [this] {
    if (FView->OnRemarkClick) FView->OnRemarkClick(FView);
  });
  FMenu->addSeparator();
  FMenu->addAction(QStringLiteral("Copy Sheet"), this, [this] { InsertTab(true); });
  FMenu->addAction(QStringLiteral("Insert Sheet"), this, [this] { InsertTab(false); });
  FMenu->addAction(QStringLiteral("Delete Sheet"), this, [this] { DeleteTab(FTabs->currentIndex()); });
  FMenu->addSeparator();
  FDuplicateMenu = FMenu->addMenu(QStringLiteral("Duplicate Sheet"));
  FMenu->addAction(QStringLiteral("Properties"), this, [this] {
    if (FView->OnPropertiesClick) FView->OnPropertiesClick(FView);
  });
  // The targets are asked for at each opening, as the list can differ from one time to the next.
  connect(FMenu, &QMenu::aboutToShow, this, [this] { BuildDuplicateMenu(); });
  // A right press has already made the tab under the pointer the current one (see eventFilter), so
  // the menu's commands work on the current tab.
  connect(FTabs, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& APos) { FMenu->popup(FTabs->mapToGlobal(APos)); });

  connect(FNewTab, &QToolButton::clicked, this, [this] { NewTab(); });
  connect(FTabs, &QTabBar::currentChanged, this, [this](int AIndex) { CurrentChanged(AIndex); });
  connect(FTabs, &QTabBar::tabCloseRequested, this, [this](int AIndex) { DeleteTab(AIndex); });
  connect(FTabs, &QTabBar::tabMoved, this, [this](int, int) {
    // The sheets follow when the drag ends (DragDone).
    FIsDragged = true;
    FSelectedIndex = FTabs->currentIndex();
    FTrackBar->setValue(FSelectedIndex);
  });
  connect(FTabs, &QTabBar::tabBarDoubleClicked, this, [this](int) {
    if (FTabs->isEnabled()) RenameTab();
  });
  // The tab changes only when the slider is let go. While it is pulled along, valueChanged just
  // shows the caption of the tab it stands for, and no sheet is switched on the way.
  connect(FTrackBar, &QSlider::sliderReleased, this,
          [this] { FTabs->setCurrentIndex(FTrackBar->value()); });
  connect(FTrackBar, &QSlider::valueChanged, this, [this](int AValue) {
    const bool isValid = AValue >= 0 && AValue < FTabs->count();
    FTrackBar->setToolTip(isValid ? FTabs->tabText(AValue).simplified() : QString());
  });
  // One letter per tick. The tab is looked up by UID each time, as its index may have changed; if
  // it is gone, AnimationDone still runs, since it enables the bar again.
  connect(FCaptionTimer, &QTimer::timeout, this, [this] {
    const int index = IndexOfUID(FTabs, FAnimatedUID);
    if (index < 0) {
      AnimationDone();
      return;
    }
    // Erasing "ABC" shows "AB", "A" and then nothing, and the third tick ends it; typing it shows
    // "A", "AB", "ABC" and also ends at the third.
    if (FIsErasing) {
      FTabs->setTabText(index, FAnimatedTitle.left(--FAnimatedLength));
      if (FAnimatedLength <= 0) AnimationDone();
    } else {
      FTabs->setTabText(index, FAnimatedTitle.left(++FAnimatedLength));
      if (FAnimatedLength >= FAnimatedTitle.size()) AnimationDone();
    }
  });
  connect(FPanelTimer, &QTimer::timeout, this, [this] { PanelStep(); });
}

// A negative interval counts as 0; a view of another class gets 10 ms. Both the caption and the
// panel timer use it.
int TtmSheetTabFrame::Interval() const {
  const auto* view = dynamic_cast<const TtmSheetTabView*>(FView);
  return view ? std::max(0, view->AnimateInterval) : 10;
}

bool TtmSheetTabFrame::IsAnimating() const {
  return FCaptionTimer->isActive() || FPanelTimer->isActive() || FTabs->IsDragging();
}

void TtmSheetTabFrame::ShowError() { TtmPopup::MsgError(GlobalError, true); }

// Brings the tabs in line with the view's item list, matching them by UID and touching only those
// that differ. FIsUpdating stays up throughout, so a current tab that changes through a removal or
// insertion asks for no sheet.
void TtmSheetTabFrame::UpdateTabs() {
  TFlagScope updating(FIsUpdating);
  if (FCaptionTimer->isActive()) {
    // The tabs are set to their final titles below; the animation is over.
    FCaptionTimer->stop();
    FAnimatedUID.clear();
    FIsErasing = false;
    // AnimationDone, which would enable the bar, no longer comes for the animation stopped here.
    FTabs->setEnabled(true);
  }
  QList<QPair<QString, QString>> items;  // UID, title
  TtmrSheetViewSet item;
  for (int i = 0; i < FView->ItemCount(); ++i) {
    if (FView->GetItem(i, item)) items << qMakePair(item.ItemUID.GetItemUID(), item.VoyageName.GetString());
  }
  // The tabs at the front and at the back that show the same sheets stay; those
  // between are replaced.
  const int count = FTabs->count();
  const int wanted = int(items.size());
  int head = 0;
  while (head < count && head < wanted && TabData(FTabs, head).at(kUID) == items[head].first) ++head;
  // The tail stops short of the head, so that no tab counts in both. With tabs A, B, C, D and
  // items A, X, D, head and tail are 1 each: 2 tabs go and 1 comes.
  int tail = 0;
  while (tail < count - head && tail < wanted - head &&
         TabData(FTabs, count - 1 - tail).at(kUID) == items[wanted - 1 - tail].first) {
    ++tail;
  }
  QList<int> renamed;  // indexes in the new order
  for (int i = 0; i < wanted; ++i) {
    if (i >= head && i < wanted - tail) continue;
    // Turns a place in the new order into the tab's present index: in the example above, D is item
    // 2 of 3 and tab 3 of 4, as 2 - 3 + 4 = 3.
    const int tab = i < head ? i : i - wanted + count;
    const QStringList data = TabData(FTabs, tab);
    // The caption shown is compared as well as the stored title, because a stopped animation can
    // leave it half typed or half erased with the final title in the data.
    if (FTabs->tabText(tab) != items[i].second || data.at(kTitle) != items[i].second ||
        !data.at(kErasing).isEmpty()) {
      renamed << i;
    }
  }
  const int removed = count - head - tail;
  const int added = wanted - head - tail;
  {
    const TtmSheetTabBatch batch(FTabs, removed + added + renamed.size() > 1);
    if (removed > 0) FTabs->ReleaseCloseButton();
    // From the last one down, so that the indexes still to be removed stay valid.
    for (int i = removed - 1; i >= 0; --i) FTabs->removeTab(head + i);
    QStringList captions;
    for (int i = head; i < head + added; ++i) captions << items[i].second;
    FTabs->InsertTabs(head, captions);
    // InsertTabs gives the tabs their captions only; without the UID set here no later lookup
    // would find them.
    for (int i = head; i < head + added; ++i) SetTabData(FTabs, i, items[i].first, items[i].second);
    // These indexes belong to the new order, so they fit the bar only now that tabs have been
    // removed and inserted.
    for (int i : renamed) {
      FTabs->setTabText(i, items[i].second);
      SetTabData(FTabs, i, items[i].first, items[i].second);
    }
  }
  // The active sheet's tab stays highlighted, wherever the rebuild left the bar's
  // current index.
  const int active = ActiveIndex();
  if (active >= 0 && active != FTabs->currentIndex()) {
    TFlagScope changing(FIsChanging);
    FTabs->setCurrentIndex(active);
  }
  // CurrentChanged goes back to this index when a switch is refused, so it has to follow the
  // rebuilt tabs.
  FSelectedIndex = FTabs->currentIndex();
  FTrackBar->setRange(0, std::max(0, FTabs->count() - 1));
  FTrackBar->setValue(std::max(0, FTabs->currentIndex()));
  UpdateCloseButtons();
  UpdateSliderPanel();
}

// A tab marked as erasing is passed over, so that the tab of a deleted sheet is not highlighted
// again while its caption runs out.
int TtmSheetTabFrame::ActiveIndex() const {
  if (FActiveUID.isEmpty()) return -1;
  for (int i = 0; i < FTabs->count(); ++i) {
    const QStringList data = TabData(FTabs, i);
    if (data.at(kUID) == FActiveUID && data.at(kErasing).isEmpty()) return i;
  }
  return -1;
}

QStringList TtmSheetTabFrame::TabUIDs() const {
  QStringList uids;
  for (int i = 0; i < FTabs->count(); ++i) uids << TabData(FTabs, i).at(kUID);
  return uids;
}

// The tabs in the order shown, without those being erased. The title comes from the tab data, as
// the caption on the tab may be only partly typed.
QList<QPair<QString, QString>> TtmSheetTabFrame::Tabs() const {
  QList<QPair<QString, QString>> tabs;
  for (int i = 0; i < FTabs->count(); ++i) {
    const QStringList data = TabData(FTabs, i);
    if (!data.at(kErasing).isEmpty()) continue;
    tabs << qMakePair(data.at(kUID), data.at(kTitle));
  }
  return tabs;
}

void TtmSheetTabFrame::SetTitle(int AIndex, const QString& ATitle) {
  if (AIndex < 0 || AIndex >= FTabs->count()) return;
  const QString uid = TabData(FTabs, AIndex).at(kUID);
  // The final title is stored before the caption is dealt with, so Tabs gives the new name even
  // while it is still being typed in.
  SetTabData(FTabs, AIndex, uid, ATitle);
  if (FCaptionTimer->isActive() && !FIsErasing && uid == FAnimatedUID) {
    // The tab is still typing its caption in: it goes on with the new title.
    FAnimatedTitle = ATitle;
    // With 5 letters typed and a new title of 3, the length drops to 3 and the animation ends at
    // once; a longer title goes on from the fifth letter.
    FAnimatedLength = std::min(FAnimatedLength, int(ATitle.size()));
    FTabs->setTabText(AIndex, ATitle.left(FAnimatedLength));
    if (FAnimatedLength >= ATitle.size()) AnimationDone();
    return;
  }
  FTabs->setTabText(AIndex, ATitle);
  UpdateSliderPanel();
}

// Highlights a tab without asking for its sheet, for use when the sheet is already the active one.
// An index outside the bar changes nothing.
void TtmSheetTabFrame::SelectTab(int AIndex) {
  if (AIndex < 0 || AIndex >= FTabs->count()) return;
  FActiveUID = TabData(FTabs, AIndex).at(kUID);
  {
    // A selection made here follows the sheets; it asks nothing of them.
    TFlagScope changing(FIsChanging);
    FTabs->setCurrentIndex(AIndex);
  }
  FSelectedIndex = AIndex;
  FTrackBar->setValue(AIndex);
  // A tab out of view (the last one after a new tab, one a drag left at the far
  // end) is scrolled in; a tab in view stays where it is.
  FTabs->ShowCurrentTab();
  UpdateCloseButtons();
}

// The UID is kept even when no tab has it yet: a new sheet can be activated inside OnAddItem,
// before NewTab makes its tab. A later ActiveIndex then finds it.
void TtmSheetTabFrame::SelectItem(const QString& AUID) {
  FActiveUID = AUID;
  const int index = ActiveIndex();
  if (index >= 0) SelectTab(index);
}

void TtmSheetTabFrame::NewTab() {
  if (!FTabs->isEnabled()) return;
  if (FTabs->count() >= kTabLimit) {
    TtmPopup::MsgSheetMax();
    return;
  }
  // Blocks further tab commands until AnimationDone, or until the failure branch below enables the
  // bar again.
  FTabs->setEnabled(false);
  bool isSuccess = false;
  QString uid;
  QString title;
  if (FView->OnAddItem) FView->OnAddItem(uid, title, isSuccess);
  if (!isSuccess) {
    ShowError();
    FTabs->setEnabled(true);
    return;
  }
  int index = 0;
  {
    // The first tab of an empty bar becomes current by itself, which must not ask for its sheet.
    TFlagScope changing(FIsChanging);
    index = FTabs->addTab(QString());
  }
  // Set before the animation starts, because AnimateCaption reads the UID from the tab data.
  SetTabData(FTabs, index, uid, title);
  AnimateCaption(index, title);
}

void TtmSheetTabFrame::InsertTab(bool AIsCopy) {
  if (!FTabs->isEnabled()) return;
  if (FTabs->count() >= kTabLimit) {
    TtmPopup::MsgSheetMax();
    return;
  }
  const int current = FTabs->currentIndex();
  if (current < 0 || current >= FTabs->count()) return;
  const QString source = TabData(FTabs, current).at(kUID);
  FTabs->setEnabled(false);
  bool isSuccess = false;
  QString uid;
  QString title;
  // An event without a handler leaves isSuccess false and is treated as a failed operation.
  const TtmSheetTabInsertEvent& event = AIsCopy ? FView->OnCopyItem : FView->OnInsertItem;
  if (event) event(source, uid, title, isSuccess);
  if (!isSuccess) {
    ShowError();
    FTabs->setEnabled(true);
    return;
  }
  int index = 0;
  {
    TFlagScope changing(FIsChanging);
    // A copy goes behind its source and an inserted tab takes the source's place: with the current
    // tab at 2 they land at 3 and 2, the places the presenter gives the sheets.
    index = FTabs->insertTab(AIsCopy ? current + 1 : current, QString());
  }
  SetTabData(FTabs, index, uid, title);
  AnimateCaption(index, title);
}

void TtmSheetTabFrame::DeleteTab(int AIndex) {
  if (!FTabs->isEnabled()) return;
  FTabs->setEnabled(false);
  bool isSuccess = false;
  if (AIndex >= 0 && AIndex < FTabs->count()) {
    // The strip keeps at least one tab: a delete of the last one is not passed on.
    if (FTabs->count() > 1) {
      if (FView->OnDeleteItem) FView->OnDeleteItem(TabData(FTabs, AIndex).at(kUID), isSuccess);
    } else {
      TtmPopup::MsgCannotDeleteSheet();
    }
  }
  if (!isSuccess) {
    ShowError();
    FTabs->setEnabled(true);
    return;
  }
  const QStringList data = TabData(FTabs, AIndex);
  // The sheet is gone, but its tab stays until the caption has run out. The mark keeps it out of
  // Tabs and ActiveIndex meanwhile.
  SetTabData(FTabs, AIndex, data.at(kUID), data.at(kTitle), true);
  EraseCaption(AIndex);
}

void TtmSheetTabFrame::RenameTab() {
  const int current = FTabs->currentIndex();
  if (current < 0 || current >= FTabs->count()) return;
  const QStringList data = TabData(FTabs, current);
  FRenameDialog = new TtmRenameVoyageDialog(this);
  // tabRect is in the bar's coordinates; adding the bar's position gives them in the frame, the
  // dialog's parent.
  const int result = FRenameDialog->ShowModal(data.at(kTitle), FTabs->tabRect(current).translated(
                                                                   FTabs->pos()));
  const QString name = FRenameDialog->VoyageName();
  delete FRenameDialog;
  // The tab takes the new name only after the handler has accepted it; a cancelled dialog changes
  // nothing.
  if (result != mrOk || !FView->OnChangeItem) return;
  bool isSuccess = false;
  FView->OnChangeItem(data.at(kUID), name, isSuccess);
  if (isSuccess) SetTitle(current, name);
}

// Expects the tab's UID in its data. The tab is emptied and selected first, so it is in view while
// the caption is typed in; an empty title needs no ticks and ends at once.
void TtmSheetTabFrame::AnimateCaption(int AIndex, const QString& ATitle) {
  FAnimatedUID = TabData(FTabs, AIndex).at(kUID);
  FAnimatedTitle = ATitle;
  FAnimatedLength = 0;
  FIsErasing = false;
  FTabs->setTabText(AIndex, QString());
  SelectTab(AIndex);
  if (ATitle.isEmpty()) {
    AnimationDone();
    return;
  }
  FCaptionTimer->start(Interval());
}

// Starts from the caption shown, not the stored title, so the first tick takes away a letter that
// is on the screen.
void TtmSheetTabFrame::EraseCaption(int AIndex) {
  FAnimatedUID = TabData(FTabs, AIndex).at(kUID);
  FAnimatedTitle = FTabs->tabText(AIndex);
  FAnimatedLength = int(FAnimatedTitle.size());
  FIsErasing = true;
  if (FAnimatedLength == 0) {
    AnimationDone();
    return;
  }
  FCaptionTimer->start(Interval());
}

// The common end of both animations: an erased tab is removed, a typed one gets its full title and
// is selected. When the tab is gone already, what remains is to reset the state and enable the
// bar.
void TtmSheetTabFrame::AnimationDone() {
  FCaptionTimer->stop();
  const int index = IndexOfUID(FTabs, FAnimatedUID);
  if (FIsErasing) {
    if (index >= 0) {
      // Removing the current tab makes the bar pick another, which must not be taken for a choice
      // of the user.
      TFlagScope changing(FIsChanging);
      FTabs->removeTab(index);
    }
    FTrackBar->setRange(0, std::max(0, FTabs->count() - 1));
    // The bar picks a neighbour of the removed tab by itself; the tab of the
    // sheet the delete activated is the one highlighted.
    const int active = ActiveIndex();
    if (active >= 0) {
      SelectTab(active);
    } else {
      FSelectedIndex = FTabs->currentIndex();
      FTrackBar->setValue(std::max(0, FSelectedIndex));
    }
  } else if (index >= 0) {
    FTabs->setTabText(index, FAnimatedTitle);
    FTrackBar->setRange(0, std::max(0, FTabs->count() - 1));
    SelectTab(index);
  }
  FAnimatedUID.clear();
  FIsErasing = false;
  FTabs->setEnabled(true);
  UpdateCloseButtons();
  UpdateSliderPanel();
}

// Handles a change of tab made by the user: a click, the slider, or a right press on another tab.
// Changes made under either flag are ignored.
void TtmSheetTabFrame::CurrentChanged(int AIndex) {
  if (FIsUpdating || FIsChanging) return;
  if (AIndex >= 0 && AIndex < FTabs->count() && !FActiveUID.isEmpty() &&
      TabData(FTabs, AIndex).at(kUID) == FActiveUID) {
    // The tab of the sheet shown, at another place: the bar tells of every place
    // a dragged current tab passes as a change of its current tab. No sheet is
    // switched, so nothing is asked of the sheets (nor of the user).
    FSelectedIndex = AIndex;
    FTrackBar->setValue(AIndex);
    UpdateCloseButtons();
    return;
  }
  // Covers both the handler, which may select a tab itself, and the way back below, which would
  // otherwise ask for the old sheet again.
  TFlagScope changing(FIsChanging);
  bool isSuccess = false;
  if (FView->OnSelectItem && AIndex >= 0 && AIndex < FTabs->count()) {
    FView->OnSelectItem(TabData(FTabs, AIndex).at(kUID), isSuccess);
  }
  if (isSuccess) {
    FSelectedIndex = AIndex;
    FActiveUID = TabData(FTabs, AIndex).at(kUID);
  } else {
    ShowError();
    // The switch was refused, so the bar returns to the last tab accepted.
    FTabs->setCurrentIndex(FSelectedIndex);
  }
  FTrackBar->setValue(std::max(0, FTabs->currentIndex()));
  UpdateCloseButtons();
  UpdateSliderPanel();
}

// Runs queued after the mouse release and compares the order at the press with the order now. A
// drag that ends where it began asks for nothing; lists of different length mean tabs came or went
// since, and their places cannot be compared.
void TtmSheetTabFrame::DragDone() {
  if (!FIsDragged) return;
  FIsDragged = false;
  const QStringList before = FPressOrder;
  const QStringList after = TabUIDs();
  if (before == after || before.size() != after.size()) return;
  FTabs->setEnabled(false);
  // One tab was dragged: its sheet moves to the tab's new place. Otherwise (the
  // bar moved tabs some other way) the sheets are moved one by one into the
  // order the strip shows.
  QStringList others = after;
  others.removeAll(FPressedUID);
  QStringList othersBefore = before;
  othersBefore.removeAll(FPressedUID);
  bool isSuccess = true;
  // If the rest keep their order without the pressed tab, one move is enough: A, B, C, D turned
  // into A, C, D, B moves B to 3.
  if (!FPressedUID.isEmpty() && others == othersBefore) {
    isSuccess = MoveItem(FPressedUID, int(after.indexOf(FPressedUID)));
  } else {
    // This list follows the sheets as they move. From A, B, C to C, B, A: C goes to 0, giving C,
    // A, B; then B goes to 1, giving C, B, A; two moves in all.
    QStringList order = before;
    for (int i = 0; isSuccess && i < after.size(); ++i) {
      if (order.at(i) == after.at(i)) continue;
      isSuccess = MoveItem(after.at(i), i);
      order.move(order.indexOf(after.at(i)), i);
    }
  }
  if (!isSuccess) {
    ShowError();
    // The strip goes back to the order it had.
    TFlagScope changing(FIsChanging);
    // Settled from the left, so places below i are right already. The index is looked up again
    // each time, since every move shifts the tabs between.
    for (int i = 0; i < before.size(); ++i) {
      const int at = int(TabUIDs().indexOf(before.at(i)));
      if (at >= 0 && at != i) FTabs->moveTab(at, i);
    }
    // The moves back were reported through tabMoved too and raised the flag again; left up, a
    // later release could pass for the end of a drag.
    FIsDragged = false;
    const int active = ActiveIndex();
    if (active >= 0) FTabs->setCurrentIndex(active);
  }
  FSelectedIndex = FTabs->currentIndex();
  FTrackBar->setValue(std::max(0, FSelectedIndex));
  FTabs->setEnabled(true);
  FTabs->ShowCurrentTab();
  UpdateCloseButtons();
}

// Without a handler the move counts as failed, so DragDone puts the tabs back and the strip never
// shows an order the sheets do not have.
bool TtmSheetTabFrame::MoveItem(const QString& AUID, int AIndex) {
  if (!FView->OnMoveItem) return false;
  bool isSuccess = false;
  FView->OnMoveItem(AUID, AIndex, isSuccess);
  return isSuccess;
}

void TtmSheetTabFrame::UpdateCloseButtons() { FTabs->PlaceCloseButton(); }

void TtmSheetTabFrame::BuildDuplicateMenu() {
  QStringList targets;
  if (FView->OnGetDuplicateItems) FView->OnGetDuplicateItems(targets);
  FDuplicateMenu->clear();
  FDuplicateMenu->setEnabled(!targets.isEmpty());
  for (int i = 0; i < targets.size(); ++i) {
    // The action passes on its place in the list of targets, so that list must keep the order in
    // which the handler numbers them. The source is the tab current at the click, not at the time
    // the menu was built.
    FDuplicateMenu->addAction(targets.at(i), this, [this, i] {
      const int current = FTabs->currentIndex();
      if (current < 0 || !FView->OnDuplicateItem) return;
      bool isSuccess = false;
      FView->OnDuplicateItem(TabData(FTabs, current).at(kUID), i, isSuccess);
      if (!isSuccess) ShowError();
    });
  }
}

void TtmSheetTabFrame::resizeEvent(QResizeEvent* AEvent) {
  QWidget::resizeEvent(AEvent);
  // A new width can change whether the tabs fit. Resizes that come from SetPanelHeight end at once
  // in UpdateSliderPanel, through FIsSizingPanel.
  UpdateSliderPanel();
}

// Only watches: the events go on to the bar, which does its own selecting and dragging. While the
// bar is disabled nothing is noted.
bool TtmSheetTabFrame::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AWatched == FTabs && FTabs->isEnabled()) {
    if (AEvent->type() == QEvent::MouseButtonPress) {
      FIsMoving = true;
      auto* mouse = static_cast<QMouseEvent*>(AEvent);
      if (mouse->button() == Qt::LeftButton) {
        // What a drag that starts here moves.
        const int pressed = FTabs->tabAt(mouse->position().toPoint());
        // DragDone compares against this order, and restores it when the sheets cannot be moved.
        FPressOrder = TabUIDs();
        FPressedUID = pressed >= 0 ? TabData(FTabs, pressed).at(kUID) : QString();
        FIsDragged = false;
      }
      if (mouse->button() == Qt::RightButton) {
        const QPoint at = mouse->position().toPoint();
        TtmLog::Info(QStringLiteral("MouseDown X: %1, Y: %2").arg(at.x()).arg(at.y()), kSheetTabViewSource);
        const int index = FTabs->tabAt(at);
        // Goes through CurrentChanged like a left click, so the sheet is switched before the
        // context menu is used on it.
        if (index >= 0) FTabs->setCurrentIndex(index);
      }
    } else if (AEvent->type() == QEvent::MouseButtonRelease) {
      FIsMoving = false;
      // The bar ends its drag with this release; the sheets follow after it.
      if (FIsDragged) QMetaObject::invokeMethod(this, [this] { DragDone(); }, Qt::QueuedConnection);
    } else if (AEvent->type() == QEvent::Resize) {
      // Queued, because the filter runs before the bar has handled its resize, and the panel has
      // to measure the tabs afterwards.
      QMetaObject::invokeMethod(this, [this] { UpdateSliderPanel(); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

// View ---------------------------------------------------------------------------------

TtmSheetTabView::TtmSheetTabView(QWidget* AParent)
    : TtmSheetTabCustomView(AParent), FFrame(new TtmSheetTabFrame(this, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  // The same sum SetPanelHeight uses, so the view starts at the height it has with the panel
  // closed.
  setFixedHeight(FFrame->TopPanel()->height() + kTabHeight);
}

void TtmSheetTabView::AddNewItem() { FFrame->NewTab(); }

// Tabs leaves out those being erased, so a deleted sheet is not listed again while its tab is
// still on the screen.
void TtmSheetTabView::UpdateItems() {
  FItemList.clear();
  for (const auto& tab : FFrame->Tabs()) {
    TtmrSheetViewSet item;
    item.Init();
    item.ItemUID.SetItemUID(tab.first);
    item.VoyageName.SetString(tab.second);
    FItemList.push_back(item);
  }
}

void TtmSheetTabView::CopyItem() { FFrame->InsertTab(true); }

void TtmSheetTabView::ChangeItemName(const QString& AName) {
  // The tab of the active sheet (the highlighted one).
  const int active = FFrame->ActiveIndex();
  // Changes the strip only and does not call OnChangeItem. If the active sheet has no tab, the
  // bar's current one is taken; SetTitle ignores -1 from an empty bar.
  FFrame->SetTitle(active >= 0 ? active : FFrame->TabControl()->currentIndex(), AName);
}

void TtmSheetTabView::SelectItem(const QString& AUID) { FFrame->SelectItem(AUID); }

// Expects the item list to be filled already, as LoadTabs does before it calls this.
void TtmSheetTabView::Refresh() {
  TtmView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh SheetTabView (%1)").arg(RefreshSequence()), kSheetTabViewSource);
  FFrame->UpdateTabs();
}
