// The form of the tool window frame: border, placement, drag, Escape and Enter.
#include "tools/frame/tmToolFrame.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmTextCap.h"
#include "ui/controls/mvToolTips.h"
#include "ui/controls/mvcxControls.h"
#include "common/text/tmFormatFloat.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/tips/tmToolTips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>

namespace {

// Marks the controls a mouse press on which moves the form.
constexpr char kDragsForm[] = "tmDragsForm";

TFocusControl* FocusControlOf(QWidget* AControl) {
  if (auto* edit = qobject_cast<TmvcxCustomEdit*>(AControl)) return &edit->FocusControl();
  if (auto* combo = qobject_cast<TmvcxComboBox*>(AControl)) return &combo->FocusControl();
  if (auto* button = qobject_cast<TmvcxButton*>(AControl)) return &button->FocusControl();
  return nullptr;
}

}  // namespace

TtmToolForm::TtmToolForm(QWidget* AOwner, const QString& ACaption, QSize AClientSize, TBorder ABorder)
    : TtmCalculatorForm(AOwner) {
  // A title with the close button only: no minimise, maximise or help
  // buttons, no resizing.
  Qt::WindowFlags flags = (ABorder == TBorder::Popup ? Qt::Tool : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  setWindowTitle(ACaption);
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  setFixedSize(AClientSize);
}

void TtmToolForm::CenterOver(QWidget* AWindow) {
  FCenterBase = AWindow;
  FPoint.reset();
}

void TtmToolForm::PlaceAt(const QPoint& AScreenPoint) {
  FPoint = AScreenPoint;
  FCenterBase = nullptr;
}

void TtmToolForm::DragBy(QWidget* AControl) {
  if (!AControl || AControl->property(kDragsForm).toBool()) return;
  AControl->setProperty(kDragsForm, true);
  AControl->installEventFilter(this);
}

TtmToolTips* TtmToolForm::CreateToolTips() {
  if (FToolTips) return FToolTips;
  auto* window = new TmvToolTips(this);
  window->setObjectName(QStringLiteral("mvToolTips"));
  window->SetFontColor(Qt::black);
  window->resize(180, 30);
  FToolTips = new TtmToolTips(this);
  FToolTips->setObjectName(QStringLiteral("tmToolTips"));
  FToolTips->ToolTips = window;
  FToolTips->SetEnabled(true);
  return FToolTips;
}

int TtmToolForm::ShowModal() {
  // The form sees Escape before any control inside it, as grid editors would
  // otherwise use it up to cancel their edit.
  qApp->installEventFilter(this);
  struct Remove {
    TtmToolForm* form;
    ~Remove() { qApp->removeEventFilter(form); }
  } remove{this};
  return TtmCalculatorForm::ShowModal();
}

void TtmToolForm::Place() {
  if (FPoint) {
    // The outer bottom-left corner on the point.
    move(FPoint->x(), FPoint->y() - frameGeometry().height());
  } else if (FCenterBase) {
    // Fitted into the work area here too: placed again once framed, the
    // window must not leave the screen that it was kept on as it was shown.
    TtmViewUtils::SetFrameCenterPosition(this, FCenterBase);
  }
}

void TtmToolForm::showEvent(QShowEvent* event) {
  TtmCalculatorForm::showEvent(event);
  Place();
  // The window system adds its frame once the window is mapped: place the
  // form again when the frame is known, so the outer corner is the one that
  // lies on the point.
  const int height = frameGeometry().height();
  QTimer::singleShot(0, this, [this, height] {
    if (isVisible() && frameGeometry().height() != height) Place();
  });
  InitFocus();
}

void TtmToolForm::keyPressEvent(QKeyEvent* event) {
  // Enter reaching the form presses no default button: the focused button
  // takes Enter itself, editors move the focus along their chain.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  TtmCalculatorForm::keyPressEvent(event);
}

void TtmToolForm::mousePressEvent(QMouseEvent* event) {
  TtmCalculatorForm::mousePressEvent(event);
  mvUtilsForUI::StartFormDrag(this);
}

bool TtmToolForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // An open drop-down list keeps its own Escape (its popup is another window).
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && widget && widget->window() == this &&
        isVisible()) {
      key->accept();
      reject();
      return true;
    }
  } else if (event->type() == QEvent::MouseButtonPress && watched->property(kDragsForm).toBool()) {
    mvUtilsForUI::StartFormDrag(this);
  }
  return TtmCalculatorForm::eventFilter(watched, event);
}

// --- Building blocks --------------------------------------------------------------

QLabel* TtmToolLayout::Caption(QWidget* AParent, const QString& AText, const QRect& APlace) {
  auto* label = new QLabel(AText, AParent);
  label->setGeometry(APlace);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

TtmToolCurrencyEdit* TtmToolLayout::Calculated(TtmToolCurrencyEdit* AEdit) {
  AEdit->setEnabled(false);
  AEdit->setFocusPolicy(Qt::NoFocus);
  AEdit->SetDisabledColour(kToolCalculatedColour);
  return AEdit;
}

int TtmToolLayout::FigureWidth(QWidget* AParent, int ADesignWidth) {
  // A field of the frames' own kind measures what it needs beside the figure,
  // in the font a style sheet of the window gives it (polished first).
  if (AParent) AParent->window()->ensurePolished();
  TtmToolCurrencyEdit probe(AParent, 0);
  probe.ensurePolished();
  probe.resize(ADesignWidth, probe.sizeHint().height());
  return std::max(ADesignWidth, probe.WidthFor(TmvcxCurrencyEdit::OrdinaryFigure()));
}

// --- Keyboard ---------------------------------------------------------------------

void TtmToolFocus::ChainEnter(std::initializer_list<QWidget*> AControls) {
  const QList<QWidget*> controls(AControls);
  for (qsizetype i = 0; i + 1 < controls.size(); ++i) {
    TFocusControl* focus = FocusControlOf(controls[i]);
    if (!focus || !focus->FocusControlOnEnter()) continue;
    focus->FocusControlOnEnter()->GoToNextEditOnEnter = true;
    focus->FocusControlOnEnter()->mvNextEditor = controls[i + 1];
  }
}

TtmFocusTrap::TtmFocusTrap(QWidget* AParent, QWidget* ATarget) : QWidget(AParent), Target(ATarget) {
  setFocusPolicy(Qt::TabFocus);
  setFixedSize(10, 10);
}

void TtmFocusTrap::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (event->reason() == Qt::BacktabFocusReason) {
    focusPreviousChild();
    return;
  }
  TtmViewUtils::SetFocus(Target);
}

// --- The currency editor ----------------------------------------------------------

TtmToolCurrencyEdit::TtmToolCurrencyEdit(QWidget* AParent, int ACap) : TtmcxCurrencyEdit(AParent), FCap(ACap) {
  PlusOnly = true;
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  TtmTextCap::Set(this, FCap);
}

void TtmToolCurrencyEdit::SetFormats(const TtmrToolFormats& AFormats) {
  const TtmViewData cell = Cell();
  TtmViewUtils::SetCurrencyFormat(this, AFormats.CurrencyFormat, AFormats.EditFormat, AFormats.DecimalPlace);
  SetCell(cell);
}

void TtmToolCurrencyEdit::SetCell(const TtmViewData& AValue) {
  FValue.reset();
  if (!AValue.IsEmpty()) FValue = AValue.GetFloat();
  Show(hasFocus());
}

TtmViewData TtmToolCurrencyEdit::Cell() const {
  TtmViewData data;
  if (FValue && text() == FShownText) {
    data.SetFloat(*FValue);
  } else {
    data = TtmViewUtils::GetCurrencyEditValue(this);
  }
  return data;
}

void TtmToolCurrencyEdit::SetDisabledColour(const QColor& AColour) {
  QPalette colours = palette();
  colours.setColor(QPalette::Disabled, QPalette::Base, AColour);
  colours.setColor(QPalette::Disabled, QPalette::Window, AColour);
  setPalette(colours);
}

void TtmToolCurrencyEdit::Show(bool AIsEditing) {
  // Showing the figure in another format is no edit: no change signals.
  const QSignalBlocker quiet(this);
  const QString format = AIsEditing ? EditFormat : DisplayFormat;
  const QString shown = FValue ? tmFormatFloat(format, *FValue) : QString();
  // The display text may be longer than what may be typed (separators).
  const int cap = AIsEditing ? std::max<int>(FCap, int(shown.size())) : 32767;
  FShownText = shown;
  // The same text again keeps the caret and the selection (a new length or
  // text would reset them); a new figure in a wholly selected text is
  // selected again, so that typing still replaces it.
  if (shown == text() && maxLength() == cap) return;
  const bool isAllSelected = !text().isEmpty() && selectedText() == text();
  TtmTextCap::Set(this, 32767);
  setText(shown);
  TtmTextCap::Set(this, cap);
  if (isAllSelected) selectAll();
}

void TtmToolCurrencyEdit::focusInEvent(QFocusEvent* event) {
  // The exact figure, shown for editing.
  const TtmViewData cell = Cell();
  FValue.reset();
  if (!cell.IsEmpty()) FValue = cell.GetFloat();
  Show(true);
  TtmcxCurrencyEdit::focusInEvent(event);
  // Reached from the keyboard (Tab, Enter, an arrow) or as the first focus of
  // its window the figure is selected, so that typing replaces it; a click
  // places the caret (and its first click selects all); coming back with its
  // window (after a box, say) leaves the text as it was.
  const Qt::FocusReason reason = event->reason();
  const bool isReturning = reason == Qt::ActiveWindowFocusReason && FLeftWithWindow;
  if (reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason && !isReturning) selectAll();
  FLeftWithWindow = false;
}

void TtmToolCurrencyEdit::focusOutEvent(QFocusEvent* event) {
  FLeftWithWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
  TtmcxCurrencyEdit::focusOutEvent(event);
  const TtmViewData cell = Cell();
  FValue.reset();
  if (!cell.IsEmpty()) FValue = cell.GetFloat();
  Show(false);
}
