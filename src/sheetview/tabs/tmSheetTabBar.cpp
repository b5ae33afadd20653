#include "sheetview/tabs/tmSheetTabBar.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QStyleOption>
#include <QTimer>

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
// How long a dropped tab slides to its place (QTabBar's 250 ms), and a little.
constexpr int kSlideMs = 300;

}  // namespace

TtmSheetTabBar::TtmSheetTabBar(QWidget* AParent) : QTabBar(AParent), FSlideTimer(new QTimer(this)) {
  FSlideTimer->setSingleShot(true);
  FSlideTimer->setInterval(kSlideMs);
  connect(FSlideTimer, &QTimer::timeout, this, [this] { PlaceCloseButton(); });
}

bool TtmSheetTabBar::IsDragging() const { return FIsDragging || FSlideTimer->isActive(); }

QTabBar::ButtonPosition TtmSheetTabBar::CloseSide() const {
  return ButtonPosition(style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, this));
}

QAbstractButton* TtmSheetTabBar::CloseButton() const {
  return count() > 0 ? FCloseButton.data() : nullptr;
}

int TtmSheetTabBar::CloseButtonIndex() const {
  return FCloseButton && FCloseButton->isVisible() && count() > 0 ? currentIndex() : -1;
}

void TtmSheetTabBar::PlaceCloseButton() {
  const int current = currentIndex();
  if (current < 0) {
    if (FCloseButton) FCloseButton->hide();
    return;
  }
  if (!FCloseButton) {
    auto* button = new TtmTabCloseButton(this);
    connect(button, &QAbstractButton::clicked, this, [this] {
      const int index = CloseButtonIndex();
      if (index >= 0) emit tabCloseRequested(index);
    });
    FCloseButton = button;
  }
  // In the room every tab keeps at its side, centred in the tab's height.
  const QRect tab = tabRect(current);
  const QSize size = FCloseButton->sizeHint();
  const int y = tab.top() + (tab.height() - size.height()) / 2;
  const int x = CloseSide() == LeftSide ? tab.left() + kButtonPadding / 2
                                        : tab.right() - kButtonPadding / 2 - size.width() + 1;
  const QRect place(QPoint(x, y), size);
  // Shown only while the tab it closes is in view (not under the scroll buttons,
  // not scrolled off) and lies at its place (is not dragged).
  const bool isShown = place.left() >= 0 && place.right() < ViewRight() && !IsDragging();
  if (FCloseButton->geometry() != place) FCloseButton->setGeometry(place);
  if (FCloseButton->isVisible() != isShown) FCloseButton->setVisible(isShown);
  // Under the scroll buttons, never over them.
  FCloseButton->lower();
}

int TtmSheetTabBar::ViewRight() const {
  int right = width();
  for (const QObject* child : children()) {
    const auto* arrow = qobject_cast<const QAbstractButton*>(child);
    if (arrow && arrow != FCloseButton && arrow->isVisible()) right = std::min(right, arrow->x());
  }
  return right;
}

bool TtmSheetTabBar::IsTabWhollyShown(int AIndex) const {
  if (AIndex < 0 || AIndex >= count()) return false;
  const QRect tab = tabRect(AIndex);
  return tab.left() >= 0 && tab.right() < ViewRight();
}

void TtmSheetTabBar::ShowCurrentTab() {
  const int current = currentIndex();
  if (current < 0 || IsTabWhollyShown(current) || !isVisible()) return;
  // The same caption again: the bar lays its tabs out, its current one in view.
  setTabText(current, tabText(current));
  PlaceCloseButton();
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
  // Every tab keeps room for the close button.
  size.rwidth() += CloseButtonRoom();
  // Captions typed in letter by letter pass through; the store is emptied now and then.
  if (ASizes.size() > 4 * count() + 64) ASizes.clear();
  ASizes.insert(text, size);
  return size;
}

QSize TtmSheetTabBar::tabSizeHint(int AIndex) const { return KnownSize(FSizes, AIndex, false); }

QSize TtmSheetTabBar::minimumTabSizeHint(int AIndex) const {
  return KnownSize(FMinimumSizes, AIndex, true);
}

void TtmSheetTabBar::tabLayoutChange() {
  QTabBar::tabLayoutChange();
  PlaceCloseButton();
}

void TtmSheetTabBar::resizeEvent(QResizeEvent* AEvent) {
  QTabBar::resizeEvent(AEvent);
  PlaceCloseButton();
}

void TtmSheetTabBar::paintEvent(QPaintEvent* AEvent) {
  QTabBar::paintEvent(AEvent);
  PlaceCloseButton();
}

void TtmSheetTabBar::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() == Qt::LeftButton) FPressAt = AEvent->position().toPoint();
  QTabBar::mousePressEvent(AEvent);
}

void TtmSheetTabBar::mouseMoveEvent(QMouseEvent* AEvent) {
  QTabBar::mouseMoveEvent(AEvent);
  // The bar starts a drag of the pressed tab once the pointer went this far.
  if (!FIsDragging && isMovable() && (AEvent->buttons() & Qt::LeftButton) && tabAt(FPressAt) >= 0 &&
      (AEvent->position().toPoint() - FPressAt).manhattanLength() > QApplication::startDragDistance()) {
    FIsDragging = true;
    PlaceCloseButton();
  }
}

void TtmSheetTabBar::mouseReleaseEvent(QMouseEvent* AEvent) {
  QTabBar::mouseReleaseEvent(AEvent);
  if (!FIsDragging || AEvent->button() != Qt::LeftButton) return;
  FIsDragging = false;
  FSlideTimer->start();
  PlaceCloseButton();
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
