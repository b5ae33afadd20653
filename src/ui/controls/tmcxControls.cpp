/*
 * Adds tips, click limits and grid handling to the basic controls. A mouse move shows a control's
 * tip and leaving hides it, after which the event goes on to the base class. A button's click runs
 * from Qt's clicked signal through the virtual ProcessClick to DoClick, which applies the throttle
 * and emits OnClick. The click paths that change the cursor, the enabled state or the grid's
 * selection undo it in a local guard, so an early return or an exception restores it too.
 */
#include "ui/controls/tmcxControls.h"

#include "common/text/tmFormatFloat.h"
#include "ui/controls/tmFigureTip.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmViewUtils.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTimer>

namespace {

// The clock starts at the first call, so a reading means something only as a difference from
// another one.
qint64 SteadyMilliseconds() {
  static QElapsedTimer clock = [] {
    QElapsedTimer started;
    started.start();
    return started;
  }();
  return clock.elapsed();
}

void HideTip(TtmToolTips* ATips) {
  if (ATips) ATips->HideToolTips();
}

}  // namespace

void TtmShowAlternateCaptionTip(TtmToolTips* ATips, QObject* ASender, const QString& AAlternateCaption) {
  if (!ATips) return;
  if (AAlternateCaption.isEmpty()) {
    ATips->HideToolTips();
    return;
  }
  ATips->ShowToolTips(TtmToolTips::GetToolTipMsgAsKeyWord(AAlternateCaption), ASender, Qt::black);
}

// Labels.

TtmcxLabel::TtmcxLabel(QWidget* parent) : TmvcxLabel(parent) {}

TtmcxLabel::TtmcxLabel(const QString& text, QWidget* parent) : TmvcxLabel(text, parent) {}

void TtmcxLabel::mouseMoveEvent(QMouseEvent* event) {
  TtmShowAlternateCaptionTip(ToolTips, this, AlternateCaption);
  TmvcxLabel::mouseMoveEvent(event);
}

void TtmcxLabel::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  TmvcxLabel::leaveEvent(event);
}

TtmcxCurrencyLabel::TtmcxCurrencyLabel(QWidget* parent) : TmvcxLabel(parent) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TtmcxCurrencyLabel::SetCurrencyFormat(const QString& AFormat) {
  FCurrencyFormat = AFormat;
  ShowValue();
}

void TtmcxCurrencyLabel::SetValue(const TtmrValue& AValue) {
  FValue = AValue;
  ShowValue();
}

void TtmcxCurrencyLabel::ShowValue() {
  const QString text = FValue.IsEmpty() ? QString() : tmFormatFloat(FCurrencyFormat, FValue.AsFloat());
  setText(text);
  // Has to follow setText: Align measures the text the label holds now.
  Align();
}

bool TtmcxCurrencyLabel::IsFigureCut() const {
  // The margin counts on both sides: a contents width of 100 with a margin of 2 leaves 96, so a
  // text of 97 is cut and one of 96 is not.
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin();
}

// TextAlignmentLength counts every character of the shown text. At 10, a text of 11 characters
// goes left, while one of 10 stays right as long as it fits; at 0 or below only the width decides.
void TtmcxCurrencyLabel::Align() {
  // A figure wider than the label starts at its first digit: right-justified
  // it would lose its leading digits.
  const bool left = (TextAlignmentLength > 0 && text().size() > TextAlignmentLength) || IsFigureCut();
  setAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
}

void TtmcxCurrencyLabel::resizeEvent(QResizeEvent* event) {
  TmvcxLabel::resizeEvent(event);
  // A new width can cut a figure that fitted before, or make room for it again.
  Align();
}

// A tool tip set on the label itself goes before the figure tip, and with ToolTips set the mouse
// moves show the value instead.
bool TtmcxCurrencyLabel::event(QEvent* event) {
  // Without ToolTips a cut figure shows whole in the label's own tip.
  if (event->type() == QEvent::ToolTip && !ToolTips && toolTip().isEmpty()) {
    return TtmShowFigureTip(this, event, IsFigureCut(), text());
  }
  return TmvcxLabel::event(event);
}

void TtmcxCurrencyLabel::mouseMoveEvent(QMouseEvent* event) {
  if (ToolTips) {
    if (FValue.IsBlank()) {
      ToolTips->HideToolTips();
    } else {
      ToolTips->ShowToolTips(FValue.AsFloat(), this, Qt::black);
    }
  }
  TmvcxLabel::mouseMoveEvent(event);
}

void TtmcxCurrencyLabel::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  TmvcxLabel::leaveEvent(event);
}

TtmcxTimerLabel::TtmcxTimerLabel(QWidget* parent) : TtmcxLabel(parent), FTimer(new QTimer(this)) {
  FTimer->setSingleShot(true);
  connect(FTimer, &QTimer::timeout, this, &TtmcxTimerLabel::TimerTick);
}

void TtmcxTimerLabel::TimerTick() {
  // Matters when this is called before the interval is over: the pending timeout must not fire
  // later and cut a newer interval short.
  FTimer->stop();
  setEnabled(true);
}

void TtmcxTimerLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (!isEnabled()) return;
  // The label also gets the release of a press that was dragged off it; such a release starts no
  // interval.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    FTimer->start(ClickInterval);
    setEnabled(false);
  }
  TtmcxLabel::mouseReleaseEvent(event);
}

// Currency edit.

TtmcxCurrencyEdit::TtmcxCurrencyEdit(QWidget* parent) : TmvcxCurrencyEdit(parent) {
  setMouseTracking(true);
}

bool TtmcxCurrencyEdit::event(QEvent* event) {
  // ToolTips show the whole figure on every move of the mouse over an enabled
  // field: no second tip.
  if (event->type() == QEvent::ToolTip && ToolTips && isEnabled()) {
    // Ignored yet reported as handled, so the base class does not answer with a tip of its own.
    event->ignore();
    return true;
  }
  return TmvcxCurrencyEdit::event(event);
}

void TtmcxCurrencyEdit::mouseMoveEvent(QMouseEvent* event) {
  if (ToolTips) {
    const TtmViewData value = TtmViewUtils::GetCurrencyEditValue(this);
    if (value.FValue.IsBlank()) {
      ToolTips->HideToolTips();
    } else {
      ToolTips->ShowToolTips(TtmViewUtils::FormatFloat(QStringLiteral(",0.000000"), value), this,
                             Qt::black);
    }
  }
  TmvcxCurrencyEdit::mouseMoveEvent(event);
}

void TtmcxCurrencyEdit::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  TmvcxCurrencyEdit::leaveEvent(event);
}

// Buttons.

TtmcxButton::TtmcxButton(QWidget* parent) : TmvcxButton(parent) { Init(); }

TtmcxButton::TtmcxButton(const QString& text, QWidget* parent) : TmvcxButton(text, parent) { Init(); }

void TtmcxButton::Init() {
  Clock = SteadyMilliseconds;
  // The lambda makes a virtual call at the time of the click, so an override of ProcessClick runs
  // although the connection is made in this base constructor.
  connect(this, &QAbstractButton::clicked, this, [this] { ProcessClick(); });
}

void TtmcxButton::ProcessClick() { DoClick(); }

void TtmcxButton::DoClick() {
  const qint64 now = Clock ? Clock() : SteadyMilliseconds();
  // With ClickInterval 500 and a click accepted at 1000, one at 1400 is dropped and one at 1500
  // runs. A dropped click leaves FLastClick alone, so rapid clicking cannot block the button for
  // good. FHasLastClick lets the first click through even when the clock still reads near 0.
  if (ClickInterval > 0 && FHasLastClick && now - FLastClick < ClickInterval) return;
  FHasLastClick = true;
  // Taken before the handler runs, so the handler's own duration counts towards the interval.
  FLastClick = now;
  if (!IsSynchronousClick) {
    emit OnClick();
    return;
  }
  // Disabled under the hourglass while the click runs; cursor, button and
  // focus come back also when the handler throws.
  struct Restore {
    TtmcxButton* button;
    ~Restore() {
      QGuiApplication::restoreOverrideCursor();
      // Comes before the focus call, as a disabled widget cannot take the focus.
      button->setEnabled(true);
      TtmViewUtils::SetFocus(button);
    }
  };
  setEnabled(false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // Created only after the cursor is set, so that each override is matched by one restore. The
  // guard uses the button after the handler, which therefore must not delete it.
  Restore restore{this};
  emit OnClick();
}

void TtmcxButton::mouseMoveEvent(QMouseEvent* event) {
  TtmShowAlternateCaptionTip(ToolTips, this, AlternateCaption);
  TmvcxButton::mouseMoveEvent(event);
}

void TtmcxButton::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  TmvcxButton::leaveEvent(event);
}

TtmcxRadioButton::TtmcxRadioButton(QWidget* parent) : TtmcxRadioButton(QString(), parent) {}

TtmcxRadioButton::TtmcxRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent) {
  // Without tracking Qt sends move events only while a mouse button is down, and the tip would not
  // come up on hovering.
  setMouseTracking(true);
}

void TtmcxRadioButton::mouseMoveEvent(QMouseEvent* event) {
  TtmShowAlternateCaptionTip(ToolTips, this, AlternateCaption);
  QRadioButton::mouseMoveEvent(event);
}

void TtmcxRadioButton::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  QRadioButton::leaveEvent(event);
}

TtmcxCheckbox::TtmcxCheckbox(QWidget* parent) : TtmcxCheckbox(QString(), parent) {}

TtmcxCheckbox::TtmcxCheckbox(const QString& text, QWidget* parent) : TmvcxCheckbox(text, parent) {
  setMouseTracking(true);
}

void TtmcxCheckbox::mouseMoveEvent(QMouseEvent* event) {
  TtmShowAlternateCaptionTip(ToolTips, this, AlternateCaption);
  TmvcxCheckbox::mouseMoveEvent(event);
}

void TtmcxCheckbox::leaveEvent(QEvent* event) {
  HideTip(ToolTips);
  TmvcxCheckbox::leaveEvent(event);
}

TtmcxButtonForGridControl::TtmcxButtonForGridControl(QWidget* parent) : TtmcxButton(parent) {}

TtmcxButtonForGridControl::TtmcxButtonForGridControl(const QString& text, QWidget* parent)
    : TtmcxButton(text, parent) {}

// The guard stands before the reservation test, so a refused click also hides the inactive
// selection and hands the focus to the grid. With a synchronous click DoClick's own guard focuses
// the button first; this one runs after it, and the grid ends up with the focus.
void TtmcxButtonForGridControl::ProcessClick() {
  if (GridSelectStyleController) GridSelectStyleController->ShowInactiveSelection();
  struct Restore {
    TtmcxButtonForGridControl* button;
    ~Restore() {
      // Tested again here because the click handler may have changed the pointer. It is a plain
      // pointer, so whoever deletes the controller has to clear it first.
      if (button->GridSelectStyleController) button->GridSelectStyleController->HideInactiveSelection();
      TtmViewUtils::SetFocus(button->Grid);
    }
  } restore{this};
  if (GridController && GridController->IsReserved()) return;
  DoClick();
}

void TtmcxButtonForGridControl::focusInEvent(QFocusEvent* event) {
  TtmcxButton::focusInEvent(event);
  if (GridSelectStyleController) GridSelectStyleController->ShowInactiveSelection();
}

void TtmcxButtonForGridControl::focusOutEvent(QFocusEvent* event) {
  TtmcxButton::focusOutEvent(event);
  if (GridSelectStyleController) GridSelectStyleController->HideInactiveSelection();
}
