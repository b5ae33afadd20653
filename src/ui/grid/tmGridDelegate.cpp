#include "ui/grid/tmGridDelegate.h"

#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridTableModel.h"
#include "common/text/tmFormatFloat.h"

#include <QIcon>
#include <QKeyEvent>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>

namespace {
// The text an editor opened with when it showed the stored figure in the column's
// edit format.
constexpr char kShownFigure[] = "tmShownFigure";
}  // namespace

TtmGridDelegate::TtmGridDelegate(TtmGridTableModel* AModel, TtmGridController* AController, QObject* parent)
    : QStyledItemDelegate(parent), FModel(AModel), FController(AController) {}

void TtmGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  if (!ComboBoxStyler || !ComboBoxStyler->ShowsDropDownButton(index)) return;
  // The drop-down button at the right end of an empty cell.
  QStyleOptionButton button;
  const int width = std::min(option.rect.height(), 18);
  button.rect = QRect(option.rect.right() - width + 1, option.rect.top(), width, option.rect.height());
  button.state = QStyle::State_Enabled;
  QStyle* style = option.widget ? option.widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_PushButtonBevel, &button, painter, option.widget);
  QStyleOption arrow;
  arrow.rect = button.rect.adjusted(3, 3, -3, -3);
  arrow.state = QStyle::State_Enabled;
  arrow.palette = option.palette;
  style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter, option.widget);
}

QWidget* TtmGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                       const QModelIndex& index) const {
  const TtmGridColumn& column = FModel->Columns()[index.column()];
  QWidget* editor = OnGetProperties ? OnGetProperties(parent, index) : nullptr;
  if (!editor) switch (column.Editor) {
    case TtmeGridEditorKind::tmeGekLabel:
    case TtmeGridEditorKind::tmeGekImageCombo:
      return nullptr;
    case TtmeGridEditorKind::tmeGekCurrency: {
      auto* edit = new TmvcxCurrencyEdit(parent);
      if (column.Cap > 0) edit->setMaxLength(column.Cap);
      editor = edit;
      break;
    }
    case TtmeGridEditorKind::tmeGekCombo: {
      auto* combo = new TmvcxComboBox(parent);
      combo->addItems(column.Items);
      connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this, combo] {
        // Committed once here; the editor is closed before the focus moves on,
        // so that leaving the cell does not commit the same pick a second time.
        auto* self = const_cast<TtmGridDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
        if (FController) FController->ProcessComboBoxPropertiesCloseUp();
      });
      if (column.ImmediateDropDown) {
        // The list drops down once the grid has placed and shown the editor.
        QTimer::singleShot(0, combo, [combo] {
          if (combo->isVisible() && !combo->view()->isVisible()) combo->showPopup();
        });
      }
      editor = combo;
      break;
    }
    case TtmeGridEditorKind::tmeGekButton: {
      auto* edit = new TmvcxButtonEdit(parent);
      if (column.Cap > 0) edit->setMaxLength(column.Cap);
      const int item = index.column();
      edit->AddButton(QIcon());
      connect(edit, &TmvcxButtonEdit::OnButtonClick, this, [this, item] {
        if (OnButtonClick) OnButtonClick(item);
      });
      editor = edit;
      break;
    }
    case TtmeGridEditorKind::tmeGekText: {
      auto* edit = new TmvcxTextEdit(parent);
      if (column.Cap > 0) edit->setMaxLength(column.Cap);
      editor = edit;
      break;
    }
  }
  editor->installEventFilter(const_cast<TtmGridDelegate*>(this));
  FEditor = editor;
  return editor;
}

void TtmGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QVariant value = index.data(Qt::EditRole);
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    combo->setCurrentIndex(combo->findText(value.toString()));
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    // An editor opened by typing keeps what was typed.
    if (!edit->text().isEmpty()) return;
    const QString& format = FModel->Columns()[index.column()].EditFormat;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    if (!format.isEmpty() && isNumber && qobject_cast<TmvcxCurrencyEdit*>(editor) &&
        value.typeId() != QMetaType::QString) {
      // The figure as the edit format writes it may be rounded: an editor left
      // with that text unchanged must not write the rounded figure back.
      edit->setText(tmFormatFloat(format, number));
      edit->setProperty(kShownFigure, edit->text());
    } else {
      edit->setText(value.toString());
    }
  }
}

void TtmGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  QVariant value;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    value = combo->currentText();
  } else if (auto* currency = qobject_cast<TmvcxCurrencyEdit*>(editor)) {
    const QVariant shown = currency->property(kShownFigure);
    if (shown.isValid() && shown.toString() == currency->text()) return;
    currency->ValidateValue();
    if (!currency->text().isEmpty()) value = currency->Value();
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    value = edit->text();
  }
  // Nothing changed: no change is raised.
  if (value == index.data(Qt::EditRole)) return;
  model->setData(index, value, Qt::EditRole);
}

bool TtmGridDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  const TtmGridColumn& column = FModel->Columns()[index.column()];
  if (column.Editor == TtmeGridEditorKind::tmeGekImageCombo && event->type() == QEvent::MouseButtonRelease &&
      FModel->flags(index).testFlag(Qt::ItemIsEnabled) &&
      !FModel->ControlsOf(index.row(), index.column()).Contains(TtmeViewControl::tmeVcBlockEdit) &&
      FModel->IsColumnEditable(index.column())) {
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    model->setData(index, !checked, Qt::CheckStateRole);
    return true;
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool TtmGridDelegate::eventFilter(QObject* watched, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(watched);
  if (editor && event->type() == QEvent::KeyPress) {
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    int key = tmGridKey::FromKeyEventAll(*keyEvent);
    Qt::KeyboardModifiers shift = keyEvent->modifiers();
    if (keyEvent->key() == Qt::Key_Backtab) shift |= Qt::ShiftModifier;
    const int offered = key;
    for (const TEditorKeyHook& hook : EditorKeyHooks) {
      if (hook && hook(editor, key, shift)) return true;
    }
    if (key == tmGridKey::Escape && offered != tmGridKey::Escape) {
      // A guard turned the key into Escape: the edit is cancelled.
      emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
      return true;
    }
    if (key == 0 && offered != 0) return true;  // a guard used the key up
    if (key != 0 && FController) {
      FController->ProcessEditKeyDown(key, shift, editor);
      if (key == 0) return true;  // the controller used it
      if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab) return true;
      if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter) {
        // Enter without a move commits the value in place.
        emit commitData(editor);
        return true;
      }
    }
  }
  return QStyledItemDelegate::eventFilter(watched, event);
}
