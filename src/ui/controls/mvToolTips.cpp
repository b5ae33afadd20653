/*
 * Shows two kinds of tip: a hint panel inside its parent widget that hides itself after a second,
 * and a separate tooltip window worked by a blink and a hide timer. Both ShowToolTips forms fill
 * the labels, size the panel around them and call PlaceAndShow, which asks TmvToolTipPosition for
 * the place and starts the hide timer. While the panel is disabled, a request to show it hides it
 * instead. Clicks on the tooltip window's label arrive through an event filter and leave as
 * OnToolTipClick.
 */
#include "ui/controls/mvToolTips.h"

#include <QCursor>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kIconSize = 16;

// The 16 x 16 tip icon: a small blue disc with an "i".
QPixmap TipIcon() {
  QPixmap pixmap(kIconSize, kIconSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(60, 110, 200));
  painter.drawEllipse(1, 1, 14, 14);
  // Dot and stem are both 2 wide from x = 7, which centres them on the disc's middle at 8.
  painter.setBrush(Qt::white);
  painter.drawEllipse(7, 3, 2, 2);
  painter.drawRect(7, 7, 2, 6);
  return pixmap;
}

// An empty text counts as one line, since split still returns one part.
int LineCount(const QString& text) { return int(text.split('\n').size()); }

}  // namespace

// Takes parent and cursor in screen coordinates and returns a point inside the parent. For a
// parent at (100, 100) of 400 x 300, a cursor at (450, 200) and a tip of 100 x 30, 500 < 572 puts
// the tip left of the cursor at 250, and 370 < 260 fails, so it goes below at 120.
QPoint TmvToolTipPosition(QPoint parentOrigin, QSize parentSize, QPoint cursor, QSize tip) {
  int left = 0;
  if (parentOrigin.x() + parentSize.width() < cursor.x() + tip.width() + 22) {
    left = cursor.x() - parentOrigin.x() - tip.width();
  } else {
    left = cursor.x() - parentOrigin.x() + 15;
  }
  if (left < 0) left = 0;
  int top = 0;
  if (parentOrigin.y() + parentSize.height() - 30 < cursor.y() + tip.height() + 30) {
    top = cursor.y() - parentOrigin.y() - tip.height();
  } else {
    top = cursor.y() - parentOrigin.y() + 20;
  }
  return QPoint(left, top);
}

TmvToolTips::TmvToolTips(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  // The panel lies over its parent close to the cursor; mouse events pass through it to what is
  // beneath.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(180, 30);
  FFrame = new QFrame(this);
  FFrame->setObjectName(QStringLiteral("cxpanHint"));
  FFrame->setAutoFillBackground(true);
  FFrame->setStyleSheet(
      QStringLiteral("#cxpanHint { background: #FFFBF0; border: 1px solid rgb(162, 163, 162); }"));
  FimgToolTips = new QLabel(FFrame);
  FimgToolTips->setPixmap(TipIcon());
  FimgToolTips->setGeometry(3, 3, kIconSize, kIconSize);
  FlblHint = new QLabel(FFrame);
  FlblHint->move(25, 4);
  FlblColon = new QLabel(FFrame);
  FlblColon->move(62, 4);
  FlblHintValue = new QLabel(FFrame);
  FlblHintValue->move(104, 4);
  FlblHintValue->setAlignment(FAlignValue | Qt::AlignTop);
  for (QLabel* label : {FlblHint, FlblColon, FlblHintValue}) {
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    label->hide();
  }
  FHideTimer = new QTimer(this);
  FHideTimer->setSingleShot(true);
  FHideTimer->setInterval(1000);
  connect(FHideTimer, &QTimer::timeout, this, &TmvToolTips::HideTimerTick);
  SetFontColor(FFontColor);
  hide();
}

void TmvToolTips::SetFontColor(const QColor& color) {
  FFontColor = color;
  for (QLabel* label : {FlblHint, FlblColon, FlblHintValue}) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
  }
}

void TmvToolTips::SetAlignValue(Qt::Alignment alignment) {
  FAlignValue = alignment;
  // AlignTop is added each time so that the value's lines start level with those of the hint.
  FlblHintValue->setAlignment(alignment | Qt::AlignTop);
}

// Call it after setText, as the size hint follows the text and no layout resizes the labels.
void TmvToolTips::FitLabel(QLabel* label) { label->resize(label->sizeHint()); }

void TmvToolTips::ShowToolTips(const QString& AHint, const QColor& AFontColor) {
  if (!FEnable) {
    HideToolTips();
    return;
  }
  if (!parentWidget() || AHint.trimmed().isEmpty()) return;
  // An earlier call with a value may have left these two showing.
  FlblColon->hide();
  FlblHintValue->hide();
  FlblHint->setText(AHint);
  SetFontColor(AFontColor);
  FitLabel(FlblHint);
  FlblHint->show();
  // The label starts at x = 25, so 16 + 17 leaves 8 pixels free to its right.
  resize(kIconSize + FlblHint->width() + 17, FlblHint->height() + 10);
  PlaceAndShow();
}

void TmvToolTips::ShowToolTips(const QString& AHint, const QString& AValue,
                               const QColor& AFontColor) {
  if (!FEnable) {
    HideToolTips();
    return;
  }
  if (!parentWidget() || AHint.trimmed().isEmpty() || AValue.trimmed().isEmpty()) return;
  // One colon for each line of the longer text: two hint lines and three value lines give three
  // colons.
  const int lines = std::max(LineCount(AHint), LineCount(AValue));
  QStringList colons;
  for (int i = 0; i < lines; ++i) colons << QStringLiteral(":");
  FlblHint->setText(AHint);
  FlblHintValue->setText(AValue);
  FlblColon->setText(colons.join('\n'));
  SetFontColor(AFontColor);
  for (QLabel* label : {FlblHint, FlblColon, FlblHintValue}) FitLabel(label);
  // Each column starts 3 pixels after the one before, so the labels must have their new sizes by
  // now.
  FlblColon->move(FlblHint->x() + FlblHint->width() + 3, FlblHint->y());
  FlblHintValue->move(FlblColon->x() + FlblColon->width() + 3, FlblHint->y());
  for (QLabel* label : {FlblHint, FlblColon, FlblHintValue}) label->show();
  // The tallest label sets the height, so that a name of more lines than its
  // value is not cut off.
  const int height = std::max({FlblHint->height(), FlblColon->height(), FlblHintValue->height()});
  // 16 + 22 = 38 is the left offset of 25, two gaps of 3 and 7 pixels on the right.
  resize(kIconSize + FlblHint->width() + FlblColon->width() + FlblHintValue->width() + 22,
         height + 10);
  PlaceAndShow();
}

void TmvToolTips::PlaceAndShow() {
  QWidget* parent = parentWidget();
  // The frame is in no layout and has to follow every resize of the panel.
  FFrame->setGeometry(rect());
  move(TmvToolTipPosition(parent->mapToGlobal(QPoint(0, 0)), parent->size(), QCursor::pos(),
                          size()));
  // A tip that is already visible only moves and changes its text; its timer runs on, so it hides
  // one second after it first appeared.
  if (!isVisible()) {
    raise();
    show();
    FHideTimer->start();
  }
}

void TmvToolTips::HideToolTips() {
  for (QLabel* label : {FlblHint, FlblColon, FlblHintValue}) label->hide();
  hide();
}

void TmvToolTips::HideTimerTick() {
  FHideTimer->stop();
  HideToolTips();
}

TmvcxEditorToolTip::TmvcxEditorToolTip(QObject* parent) : QObject(parent) {
  // Has no parent, being a window of its own, so the destructor deletes it.
  FPanel = new QWidget(nullptr, Qt::ToolTip);
  FPanel->hide();
  auto* label = new QLabel(FPanel);
  label->installEventFilter(this);
  FBlinkTimer = new QTimer(this);
  FBlinkTimer->setInterval(EffectFlickerInterval);
  connect(FBlinkTimer, &QTimer::timeout, this, &TmvcxEditorToolTip::BlinkTimerTick);
  FHideTimer = new QTimer(this);
  FHideTimer->setInterval(FEffectHideToolTipInterval);
  connect(FHideTimer, &QTimer::timeout, this, &TmvcxEditorToolTip::HideTimerTick);
}

TmvcxEditorToolTip::~TmvcxEditorToolTip() { delete FPanel; }

void TmvcxEditorToolTip::SetEffectHideToolTip(bool on) {
  FEffectHideToolTip = on;
  if (on) {
    FHideTimer->start(FEffectHideToolTipInterval);
  } else {
    FHideTimer->stop();
  }
}

void TmvcxEditorToolTip::SetEffectHideToolTipInterval(int ms) {
  // Shorter times are raised to 5000 ms, so 2000 becomes 5000. Setting the interval of a running
  // timer starts its wait again.
  FEffectHideToolTipInterval = std::max(ms, 5000);
  FHideTimer->setInterval(FEffectHideToolTipInterval);
}

void TmvcxEditorToolTip::HideToolTip() {
  // A blink timer left running would show the panel again at its next tick.
  FBlinkTimer->stop();
  FHideTimer->stop();
  FPanel->hide();
}

void TmvcxEditorToolTip::BlinkTimerTick() { FPanel->setVisible(!FPanel->isVisible()); }

void TmvcxEditorToolTip::HideTimerTick() {
  FHideTimer->stop();
  HideToolTip();
}

bool TmvcxEditorToolTip::eventFilter(QObject* watched, QEvent* event) {
  // Matches direct children of the panel and any mouse button; the event then goes on to the label
  // as usual.
  if (event->type() == QEvent::MouseButtonRelease && watched->parent() == FPanel) {
    emit OnToolTipClick();
  }
  return QObject::eventFilter(watched, event);
}
