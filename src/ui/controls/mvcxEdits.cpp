#include "ui/controls/mvcxEdits.h"

#include "common/text/tmFormatFloat.h"
#include "common/widgets/tmTextCap.h"
#include "ui/controls/tmFigureTip.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <cmath>

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// A line edit draws its text this far inside its contents, on each side.
constexpr int kCurrencyTextMargin = 2;

// Lets through what can become a figure: a leading minus, digits with group
// separators, one decimal point and at most the edit's typed decimals after it.
class TFigureValidator : public QValidator {
 public:
  explicit TFigureValidator(TmvcxCurrencyEdit* AEdit) : QValidator(AEdit), FEdit(AEdit) {}

  State validate(QString& AInput, int&) const override {
    const QLocale locale;
    const QChar decimal = locale.decimalPoint().at(0);
    const QChar group = locale.groupSeparator().isEmpty() ? QChar(',') : locale.groupSeparator().at(0);
    const auto isPoint = [&](QChar c) { return c == QLatin1Char('.') || c == decimal; };
    const auto isGroup = [&](QChar c) { return !isPoint(c) && (c == QLatin1Char(',') || c == group); };
    bool point = false;
    int decimals = 0;
    for (qsizetype i = 0; i < AInput.size(); ++i) {
      const QChar c = AInput[i];
      if (c == QLatin1Char('-')) {
        if (i != 0) return Invalid;
      } else if (isPoint(c)) {
        if (point) return Invalid;
        point = true;
      } else if (isGroup(c)) {
        if (point) return Invalid;
      } else if (c.isDigit() && c.unicode() < 128) {
        if (point) ++decimals;
      } else {
        return Invalid;
      }
    }
    const int places = FEdit->TypedDecimals();
    if (places >= 0 && decimals > places) return Invalid;
    double value = 0;
    return TmvcxCurrencyEdit::ParseNumber(AInput, value) ? Acceptable : Intermediate;
  }

 private:
  TmvcxCurrencyEdit* FEdit;
};

}  // namespace

TmvcxCustomEdit::TmvcxCustomEdit(QWidget* parent) : QLineEdit(parent) {}

void TmvcxCustomEdit::keyPressEvent(QKeyEvent* event) {
  const TFocusControl& focus = FFocusControl;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      focus.MoveOnEnter();
      break;
    case Qt::Key_Left:
      if (cursorPosition() == 0) TFocusControl::TryFocus(focus.mvLeft);
      break;
    case Qt::Key_Right:
      if (cursorPosition() == text().length()) TFocusControl::TryFocus(focus.mvRight);
      break;
    case Qt::Key_Up:
      TFocusControl::TryFocus(focus.mvUp);
      break;
    case Qt::Key_Down:
      TFocusControl::TryFocus(focus.mvDown);
      break;
    default:
      break;
  }
  QLineEdit::keyPressEvent(event);
}

void TmvcxCustomEdit::focusInEvent(QFocusEvent* event) {
  FFirstClick = true;
  QLineEdit::focusInEvent(event);
}

void TmvcxCustomEdit::focusOutEvent(QFocusEvent* event) {
  FFirstClick = false;
  QLineEdit::focusOutEvent(event);
}

void TmvcxCustomEdit::mouseReleaseEvent(QMouseEvent* event) {
  QLineEdit::mouseReleaseEvent(event);
  if (FFirstClick && AutoSelectAll) selectAll();
  FFirstClick = false;
}

TmvcxHintedEdit::TmvcxHintedEdit(int hintMargin, QWidget* parent)
    : TmvcxCustomEdit(parent), FHintMargin(hintMargin) {}

bool TmvcxHintedEdit::IsTextOverflowing() const {
  return fontMetrics().horizontalAdvance(text()) > width() - FHintMargin;
}

void TmvcxHintedEdit::enterEvent(QEnterEvent* event) {
  TmvcxCustomEdit::enterEvent(event);
  if (IsTextOverflowing()) {
    FHintShown = true;
    QToolTip::showText(QCursor::pos(), text(), this);
  }
}

void TmvcxHintedEdit::leaveEvent(QEvent* event) {
  TmvcxCustomEdit::leaveEvent(event);
  if (FHintShown) QToolTip::hideText();
  FHintShown = false;
}

TmvcxTextEdit::TmvcxTextEdit(QWidget* parent) : TmvcxHintedEdit(10, parent) { TtmTextCap::Set(this, 100); }

TmvcxButtonEdit::TmvcxButtonEdit(QWidget* parent) : TmvcxHintedEdit(21, parent) {}

int TmvcxButtonEdit::AddButton(const QIcon& icon, const QString& hint) {
  QAction* action = addAction(icon, QLineEdit::TrailingPosition);
  action->setToolTip(hint);
  const int index = int(FButtons.size());
  FButtons << action;
  connect(action, &QAction::triggered, this, [this, index] { emit OnButtonClick(this, index); });
  return index;
}

TmvcxCurrencyEdit::TmvcxCurrencyEdit(QWidget* parent) : TmvcxCustomEdit(parent) {
  // The figure rule first: the cap keeps it.
  setValidator(new TFigureValidator(this));
  TtmTextCap::Set(this, 10);
  connect(this, &QLineEdit::editingFinished, this, &TmvcxCurrencyEdit::ValidateValue);
}

int TmvcxCurrencyEdit::AddButton(const QIcon& icon, const QString& hint) {
  QAction* action = addAction(icon, QLineEdit::TrailingPosition);
  action->setToolTip(hint);
  const int index = int(FButtons.size());
  FButtons << action;
  connect(action, &QAction::triggered, this, [this, index] { emit OnButtonClick(this, index); });
  return index;
}

bool TmvcxCurrencyEdit::ParseNumber(const QString& text, double& value) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return false;
  bool ok = false;
  value = QLocale().toDouble(trimmed, &ok);
  if (!ok) value = QLocale::c().toDouble(trimmed, &ok);
  return ok;
}

double TmvcxCurrencyEdit::Value() const {
  double value = 0;
  return ParseNumber(text(), value) ? value : 0;
}

void TmvcxCurrencyEdit::SetValue(double value) { setText(QLocale().toString(value, 'g', 15)); }

void TmvcxCurrencyEdit::ValidateValue() {
  double value = 0;
  if (!ParseNumber(text(), value)) setText(QStringLiteral("0"));
}

int TmvcxCurrencyEdit::DecimalsOfFormat(const QString& AEditFormat) {
  if (AEditFormat.isEmpty()) return -1;
  const qsizetype point = AEditFormat.indexOf(QLatin1Char('.'));
  if (point < 0) return 0;
  int places = 0;
  for (qsizetype i = point + 1; i < AEditFormat.size(); ++i) {
    if (AEditFormat[i] == QLatin1Char('0') || AEditFormat[i] == QLatin1Char('#')) ++places;
  }
  return places;
}

double TmvcxCurrencyEdit::RoundedToTypedDecimals(double AValue) const {
  if (FTypedDecimals < 0 || !std::isfinite(AValue)) return AValue;
  const double scale = std::pow(10.0, FTypedDecimals);
  // The nudge keeps a decimal half (12.345, held as 12.34499...) rounding up.
  const double scaled = std::abs(AValue) * scale * (1 + 1e-12);
  return std::copysign(std::floor(scaled + 0.5) / scale, AValue);
}

int TmvcxCurrencyEdit::TextRoom() const {
  QStyleOptionFrame option;
  initStyleOption(&option);
  QRect room = style()->subElementRect(QStyle::SE_LineEditContents, &option, this).marginsRemoved(textMargins());
  // The buttons inside the field take their room at its ends.
  for (const QToolButton* button : findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (!button->isVisibleTo(this)) continue;
    if (button->geometry().center().x() > width() / 2) room.setRight(std::min(room.right(), button->x() - 1));
    else room.setLeft(std::max(room.left(), button->geometry().right() + 1));
  }
  return room.width() - 2 * kCurrencyTextMargin;
}

bool TmvcxCurrencyEdit::IsFigureCut() const { return fontMetrics().horizontalAdvance(text()) > TextRoom(); }

int TmvcxCurrencyEdit::WidthFor(const QString& AFigure) const {
  return width() - TextRoom() + int(std::ceil(QFontMetricsF(font()).horizontalAdvance(AFigure))) + 1;
}

QString TmvcxCurrencyEdit::OrdinaryFigure() { return tmFormatFloat(QStringLiteral(",0.000"), 9999999.999); }

bool TmvcxCurrencyEdit::event(QEvent* event) {
  // The whole figure in the tip of a field too narrow for it (a field with a
  // tip of its own keeps that one).
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    return TtmShowFigureTip(this, event, IsFigureCut(), text());
  }
  return TmvcxCustomEdit::event(event);
}

void TmvcxCurrencyEdit::paintEvent(QPaintEvent* event) {
  // A line edit shows the part of a long text around its caret: while the user
  // is not in the field the caret stays at the start, so that a figure wider
  // than the field shows its first digits. A whole selection stays whole (its
  // caret at its start); a part the user selected is kept as it is.
  const QWidget* window = this->window();
  const bool isUsersField = hasFocus() || (window && window->focusWidget() == this);
  if (!isUsersField && cursorPosition() != 0) {
    if (!hasSelectedText()) setCursorPosition(0);
    else if (selectedText() == text()) setSelection(int(text().size()), -int(text().size()));
  }
  TmvcxCustomEdit::paintEvent(event);
}

void TmvcxCurrencyEdit::keyPressEvent(QKeyEvent* event) {
  if (event->text() == QStringLiteral("-") && (PlusOnly || text().contains('-'))) {
    event->accept();
    return;
  }
  TmvcxCustomEdit::keyPressEvent(event);
}

TmvcxComboBox::TmvcxComboBox(QWidget* parent) : QComboBox(parent) {}

void TmvcxComboBox::showPopup() {
  FCloseUpCause = TCloseUpCause::Other;
  QComboBox::showPopup();
  // Ahead of the list's own handling: the keys and clicks that close it are
  // seen before it acts on them.
  for (QObject* watched : {static_cast<QObject*>(view()), static_cast<QObject*>(view()->viewport()),
                           static_cast<QObject*>(view()->window())}) {
    watched->removeEventFilter(this);
    watched->installEventFilter(this);
  }
}

void TmvcxComboBox::hidePopup() {
  const bool wasOpen = view() && view()->isVisible();
  QComboBox::hidePopup();
  if (!wasOpen || FIsQuietClose) return;
  FCloseUpStamp = TtmUserInput::Instance().Stamp();
  if (FAnswersCloseUp) FCloseUpHold = std::make_unique<TtmUserInput::THold>();
  emit CloseUp();
}

bool TmvcxComboBox::eventFilter(QObject* watched, QEvent* event) {
  QAbstractItemView* list = view();
  if (watched == list && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
    const bool emptyEnter = IsEnterKey(key->key()) && !list->currentIndex().isValid();
    if (tab || emptyEnter) {
      // The list closes without a pick; the key goes on as the combo box's own.
      FIsQuietClose = true;
      QComboBox::hidePopup();
      FIsQuietClose = false;
      QKeyEvent forwarded(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
      QCoreApplication::sendEvent(this, &forwarded);
      return true;
    }
    NoteClosingKey(*key);
  } else if (watched == list && event->type() == QEvent::ShortcutOverride) {
    // The list acts on its closing keys as they are tried as short-cuts,
    // before they come as keys.
    NoteClosingKey(*static_cast<QKeyEvent*>(event));
  } else if (watched == list->viewport() && event->type() == QEvent::MouseButtonRelease) {
    // A click on an entry picks it.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (list->indexAt(mouse->position().toPoint()).isValid()) FCloseUpCause = TCloseUpCause::Choice;
  } else if (watched == list->window() && watched != window() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (!list->window()->rect().contains(mouse->position().toPoint())) {
      // The press closes the list. An owner that answers the close-up hands
      // it on when it lands elsewhere in the program, after its answer: the
      // toolkit does not pass it on then. Otherwise the toolkit passes it on
      // to the window under the mouse, as ever.
      FCloseUpCause = TCloseUpCause::PressOutside;
      FCloseUpPress = mouse->globalPosition();
      if (FAnswersCloseUp) list->window()->setAttribute(Qt::WA_NoMouseReplay);
    }
  }
  return QComboBox::eventFilter(watched, event);
}

void TmvcxComboBox::NoteClosingKey(const QKeyEvent& AKey) {
  const bool marked = view()->currentIndex().isValid();
  if (IsEnterKey(AKey.key()) && marked) {
    FCloseUpCause = TCloseUpCause::Choice;
  } else if (AKey.key() == Qt::Key_Escape || AKey.key() == Qt::Key_F4 ||
             (AKey.key() == Qt::Key_Down && AKey.modifiers().testFlag(Qt::AltModifier))) {
    FCloseUpCause = TCloseUpCause::Escape;
  }
}

void TmvcxComboBox::keyPressEvent(QKeyEvent* event) {
  const bool listOpen = view() && view()->isVisible();
  const TFocusControl& focus = FFocusControl;
  if (!listOpen) {
    const int key = event->key();
    if (IsEnterKey(key)) {
      focus.MoveOnEnter();
    } else if (key == Qt::Key_Left) {
      const bool atStart = !lineEdit() || lineEdit()->cursorPosition() == 0;
      if (atStart) TFocusControl::TryFocus(focus.mvLeft);
    } else if (key == Qt::Key_Right) {
      TFocusControl::TryFocus(focus.mvRight);
    } else if (key == Qt::Key_Up || key == Qt::Key_Down) {
      if (TFocusControl::TryFocus(key == Qt::Key_Up ? focus.mvUp : focus.mvDown)) {
        event->accept();
        return;
      }
    }
  }
  QComboBox::keyPressEvent(event);
}
