/*
 * Gives Qt's label, button, check box and image their blinking, tip, focus and wait-cursor
 * behaviour. In the label, button and check box, mouse moves and leaves reach the ToolTip link
 * before the Qt base class. Blinking runs on timers whose ticks read the state now on screen and
 * switch to the other one. The label holds its hourglass within one function, while the button
 * sets it in a click handler and takes it off in event().
 */
#include "ui/controls/mvcxControls.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <optional>

// The label is the parent of this object, which is the parent of the timer, so both go with the
// label.
TForFlicker::TForFlicker(QLabel* label) : QObject(label), FLabel(label), FTimer(new QTimer(this)) {
  FTimer->setInterval(FInterval);
  connect(FTimer, &QTimer::timeout, this, &TForFlicker::Tick);
}

void TForFlicker::SetInterval(int ms) {
  // Only negative values are replaced: -1 stores 500, but 0 stays 0 and makes the timer fire as
  // often as the event loop allows.
  FInterval = ms < 0 ? 500 : ms;
  FTimer->setInterval(FInterval);
}

void TForFlicker::SetDefaultTextColor(const QColor& color) {
  FDefaultTextColor = color;
  SetLabelColor(color);
}

void TForFlicker::SetEnable(bool on) {
  FEnable = on;
  if (on) {
    FTimer->start(FInterval);
  } else {
    FTimer->stop();
    SetLabelColor(FDefaultTextColor);
  }
}

void TForFlicker::Tick() {
  const QColor shown = FLabel->palette().color(QPalette::WindowText);
  // Any colour other than FlickerColor counts as the resting state, so the next tick shows
  // FlickerColor.
  SetLabelColor(shown == FlickerColor ? FDefaultTextColor : FlickerColor);
}

void TForFlicker::SetLabelColor(const QColor& color) {
  QPalette palette = FLabel->palette();
  palette.setColor(QPalette::WindowText, color);
  FLabel->setPalette(palette);
}

TmvcxLabel::TmvcxLabel(QWidget* parent) : TmvcxLabel(QString(), parent) {}

TmvcxLabel::TmvcxLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent), FForFlicker(new TForFlicker(this)) {
  setAutoFillBackground(false);
  // Without tracking, Qt sends move events only while a button is held, and hovering would not
  // reach the tip link.
  setMouseTracking(true);
}

void TmvcxLabel::mouseMoveEvent(QMouseEvent* event) {
  ToolTip.MouseMoved();
  QLabel::mouseMoveEvent(event);
}

void TmvcxLabel::leaveEvent(QEvent* event) {
  ToolTip.MouseLeft();
  QLabel::leaveEvent(event);
}

void TmvcxLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // A release outside the label cancels the click, as on a button.
  if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
  std::optional<TmvHourGlassScope> hourGlass;
  if (AutoHourGlassCursor) hourGlass.emplace(this);
  emit Clicked();
}

TmvcxButton::TmvcxButton(QWidget* parent) : TmvcxButton(parent, false) {}

TmvcxButton::TmvcxButton(const QString& text, QWidget* parent) : TmvcxButton(parent, false) {
  setText(text);
}

TmvcxButton::TmvcxButton(QWidget* parent, bool withEnterRule)
    : QPushButton(parent), FFocusControl(withEnterRule), FWithEnterRule(withEnterRule) {
  Init();
}

void TmvcxButton::Init() {
  setMouseTracking(true);
  // Keeps a dialog from making this button its default, which Enter would press from another
  // field.
  setAutoDefault(false);
  // Connected first, so the hourglass is on before any other click handler
  // runs; event() takes it off when the click's event has been handled.
  connect(this, &QAbstractButton::clicked, this, [this] {
    if (AutoHourGlassCursor && !FHourGlassOn) {
      FHourGlassOn = true;
      setEnabled(false);
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
  });
}

bool TmvcxButton::event(QEvent* event) {
  // Only the outermost event ends the hourglass: disabling the button sends
  // events of its own while the click is still being handled.
  ++FEventDepth;
  // For a mouse click the release runs at depth 1; setEnabled(false) sends a nested event at depth
  // 2, which returns to 1 and leaves the hourglass on. The release then reaches 0 and ends it.
  struct Restore {
    TmvcxButton* button;
    ~Restore() {
      if (--button->FEventDepth > 0 || !button->FHourGlassOn) return;
      // Cleared before setEnabled(true), whose own event passes through here again and must not
      // restore the cursor twice.
      button->FHourGlassOn = false;
      QGuiApplication::restoreOverrideCursor();
      button->setEnabled(true);
    }
  } restore{this};
  return QPushButton::event(event);
}

void TmvcxButton::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (!FWithEnterRule) {
      event->accept();  // the plain button neither moves nor passes Enter on
      return;
    }
    FFocusControl.MoveOnEnter();
    QPushButton::keyPressEvent(event);
    return;
  }
  QWidget* target = nullptr;
  if (key == Qt::Key_Left) target = FFocusControl.mvLeft;
  if (key == Qt::Key_Right) target = FFocusControl.mvRight;
  if (key == Qt::Key_Up) target = FFocusControl.mvUp;
  if (key == Qt::Key_Down) target = FFocusControl.mvDown;
  // A target that does not take the focus leaves the arrow key to Qt's own handling.
  if (target && TFocusControl::TryFocus(target)) {
    event->accept();
    return;
  }
  QPushButton::keyPressEvent(event);
}

void TmvcxButton::mouseMoveEvent(QMouseEvent* event) {
  ToolTip.MouseMoved();
  QPushButton::mouseMoveEvent(event);
}

void TmvcxButton::leaveEvent(QEvent* event) {
  ToolTip.MouseLeft();
  QPushButton::leaveEvent(event);
}

TmvcxCheckbox::TmvcxCheckbox(QWidget* parent) : TmvcxCheckbox(QString(), parent) {}

TmvcxCheckbox::TmvcxCheckbox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setAutoFillBackground(false);
  setMouseTracking(true);
}

void TmvcxCheckbox::mouseMoveEvent(QMouseEvent* event) {
  ToolTip.MouseMoved();
  QCheckBox::mouseMoveEvent(event);
}

void TmvcxCheckbox::leaveEvent(QEvent* event) {
  ToolTip.MouseLeft();
  QCheckBox::leaveEvent(event);
}

TmvcxImage::TmvcxImage(QWidget* parent) : QLabel(parent), FTimer(new QTimer(this)) {
  setScaledContents(true);
  setFrameShape(QFrame::NoFrame);
  setContextMenuPolicy(Qt::NoContextMenu);
  setFocusPolicy(Qt::NoFocus);
  setAutoFillBackground(false);
  connect(FTimer, &QTimer::timeout, this, &TmvcxImage::FlickerTick);
}

void TmvcxImage::SetEnableFlickering(bool on) {
  FEnableFlickering = on;
  if (on) {
    // Interval is read only here, so a change while blinking waits for the next switch-on.
    FTimer->start(Interval);
  } else {
    FTimer->stop();
    // The timer may stop while the image is hidden.
    show();
  }
}

void TmvcxImage::FlickerTick() {
  // isHidden() tells the image's own state, so the toggle also works while its parent is not
  // visible.
  setVisible(isHidden());
  update();
}
