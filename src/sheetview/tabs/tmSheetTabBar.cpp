#include "sheetview/tabs/tmSheetTabBar.h"

#include <QAbstractButton>
#include <QEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOption>

namespace {

// The close button of the current tab, drawn by the style as a tab's close button.
class TtmTabCloseButton : public QAbstractButton {
 public:
  explicit TtmTabCloseButton(QWidget* AParent) : QAbstractButton(AParent) {
    setObjectName(QStringLiteral("TabCloseButton"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::ArrowCursor);
    setToolTip(QStringLiteral("Close Tab"));
    resize(sizeHint());
  }

  QSize sizeHint() const override {
    ensurePolished();
    return {style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this),
            style()->pixelMetric(QStyle::PM_TabCloseIndicatorHeight, nullptr, this)};
  }

 protected:
  void enterEvent(QEnterEvent* AEvent) override {
    update();
    QAbstractButton::enterEvent(AEvent);
  }
  void leaveEvent(QEvent* AEvent) override {
    update();
    QAbstractButton::leaveEvent(AEvent);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_AutoRaise | QStyle::State_Selected;
    if (isEnabled() && underMouse() && !isDown()) option.state |= QStyle::State_Raised;
    if (isDown()) option.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_IndicatorTabClose, &option, &painter, this);
  }
};

// QTabBar's gap beside a tab's button.
constexpr int kButtonPadding = 4;

}  // namespace

TtmSheetTabBar::TtmSheetTabBar(QWidget* AParent) : QTabBar(AParent) {}

QTabBar::ButtonPosition TtmSheetTabBar::CloseSide() const {
  return ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

QAbstractButton* TtmSheetTabBar::CloseButton() const {
  return HolderIndex() >= 0 ? FCloseButton.data() : nullptr;
}

int TtmSheetTabBar::HolderIndex() const {
  if (!FCloseButton) return -1;
  const ButtonPosition side = CloseSide();
  for (int i = 0; i < count(); ++i) {
    if (tabButton(i, side) == FCloseButton) return i;
  }
  return -1;
}

void TtmSheetTabBar::ReleaseCloseButton() {
  const int holder = HolderIndex();
  if (holder < 0) return;
  setTabButton(holder, CloseSide(), nullptr);
  FIsReleased = true;
}

void TtmSheetTabBar::PlaceCloseButton() {
  const int current = currentIndex();
  const int holder = HolderIndex();
  if (holder >= 0 && holder == current) return;
  if (holder >= 0) {
    ReleaseCloseButton();
  } else if (!FIsReleased) {
    // The tab that held it was removed, and the bar deletes a removed tab's button.
    FCloseButton = nullptr;
  }
  if (current < 0) return;
  if (!FCloseButton) {
    auto* button = new TtmTabCloseButton(this);
    connect(button, &QAbstractButton::clicked, this, [this] {
      const int index = HolderIndex();
      if (index >= 0) emit tabCloseRequested(index);
    });
    FCloseButton = button;
  }
  setTabButton(current, CloseSide(), FCloseButton);
  FIsReleased = false;
}

void TtmSheetTabBar::InsertTabs(int AIndex, const QStringList& ACaptions) {
  const int count = int(ACaptions.size());
  for (int i = 0; i < count; ++i) {
    insertTab(AIndex + i, ACaptions[i]);
    setTabVisible(AIndex + i, false);
  }
  for (int i = 0; i < count; ++i) setTabVisible(AIndex + i, true);
}

int TtmSheetTabBar::CloseButtonRoom() const {
  const int width = FCloseButton ? FCloseButton->width()
                                 : style()->pixelMetric(QStyle::PM_TabCloseIndicatorWidth, nullptr, this);
  return width + kButtonPadding;
}

QSize TtmSheetTabBar::KnownSize(QHash<QString, QSize>& ASizes, int AIndex, bool AIsMinimum) const {
  const QString text = tabText(AIndex);
  const auto known = ASizes.constFind(text);
  if (known != ASizes.cend()) return *known;
  QSize size = AIsMinimum ? QTabBar::minimumTabSizeHint(AIndex) : QTabBar::tabSizeHint(AIndex);
  // The tab that holds the close button counts it; the others keep room for it.
  if (tabButton(AIndex, CloseSide()) == nullptr) size.rwidth() += CloseButtonRoom();
  // Captions typed in letter by letter pass through; the store is emptied now and then.
  if (ASizes.size() > 4 * count() + 64) ASizes.clear();
  ASizes.insert(text, size);
  return size;
}

QSize TtmSheetTabBar::tabSizeHint(int AIndex) const { return KnownSize(FSizes, AIndex, false); }

QSize TtmSheetTabBar::minimumTabSizeHint(int AIndex) const {
  return KnownSize(FMinimumSizes, AIndex, true);
}

void TtmSheetTabBar::changeEvent(QEvent* AEvent) {
  if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::StyleChange) {
    FSizes.clear();
    FMinimumSizes.clear();
  }
  QTabBar::changeEvent(AEvent);
}

// Batch --------------------------------------------------------------------------------

TtmSheetTabBatch::TtmSheetTabBatch(QTabBar* ABar, bool AIsMany) {
  if (!ABar || !AIsMany || !ABar->isVisible()) return;
  FBar = ABar;
  // A bar off the screen only marks its layout as due; it is laid out when shown.
  FBar->hide();
}

TtmSheetTabBatch::~TtmSheetTabBatch() {
  if (FBar) FBar->show();
}
