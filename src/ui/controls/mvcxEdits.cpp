#include "ui/controls/mvcxEdits.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCursor>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLocale>
#include <QToolTip>

namespace {

bool IsEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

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

TmvcxTextEdit::TmvcxTextEdit(QWidget* parent) : TmvcxHintedEdit(10, parent) { setMaxLength(100); }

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
  setMaxLength(10);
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

void TmvcxCurrencyEdit::keyPressEvent(QKeyEvent* event) {
  if (event->text() == QStringLiteral("-") && (PlusOnly || text().contains('-'))) {
    event->accept();
    return;
  }
  TmvcxCustomEdit::keyPressEvent(event);
}

TmvcxComboBox::TmvcxComboBox(QWidget* parent) : QComboBox(parent) {}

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
