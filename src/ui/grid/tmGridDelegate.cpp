#include "ui/grid/tmGridDelegate.h"

#include "common/widgets/tmTextCap.h"
#include "common/widgets/tmUserInput.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridTableModel.h"
#include "common/text/tmFormatFloat.h"

#include <QFontMetrics>
#include <algorithm>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStaticText>
#include <QStyle>
#include <QThread>
#include <QTimer>

namespace {
// The text an editor opened with when it showed the stored figure in the column's
// edit format.
constexpr char kShownFigure[] = "tmShownFigure";
// The event-loop level an editor was made at.
constexpr char kMadeAtLoopLevel[] = "tmMadeAtLoopLevel";
// How often a kept editor is looked at again (ms).
constexpr int kKeptEditorCheck = 50;

int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// A line of text laid out once and kept, per font: the grids paint the same
// figures and names in a few fonts again and again, and laying a text out
// (shaping it) costs more than drawing its glyphs.
const QStaticText& ShapedText(const QFont& AFont, const QString& AText) {
  struct TFontTexts {
    QFont Font;
    QHash<QString, QStaticText> Texts;
  };
  thread_local QList<TFontTexts> known;
  qsizetype at = 0;
  while (at < known.size() && known[at].Font != AFont) ++at;
  if (at == known.size()) {
    if (known.size() >= 8) known.removeFirst();
    known.append(TFontTexts{AFont, {}});
    at = known.size() - 1;
  }
  QHash<QString, QStaticText>& texts = known[at].Texts;
  const auto found = texts.constFind(AText);
  if (found != texts.cend()) return *found;
  if (texts.size() >= 4096) texts.clear();
  QStaticText shaped(AText);
  shaped.setTextFormat(Qt::PlainText);
  shaped.prepare(QTransform(), AFont);
  return *texts.insert(AText, shaped);
}

// Where a line of ASize stands in ARoom, aligned as AAlignment says (as the
// painter places a single line it draws into a rectangle).
QPointF AlignedTopLeft(const QRect& ARoom, const QSizeF& ASize, Qt::Alignment AAlignment) {
  qreal x = ARoom.left();
  if (AAlignment & Qt::AlignRight) {
    x = ARoom.left() + ARoom.width() - ASize.width();
  } else if (AAlignment & Qt::AlignHCenter) {
    x = ARoom.left() + (ARoom.width() - ASize.width()) / 2;
  }
  qreal y = ARoom.top();
  if (AAlignment & Qt::AlignBottom) {
    y = ARoom.top() + ARoom.height() - ASize.height();
  } else if (AAlignment & Qt::AlignVCenter) {
    y = ARoom.top() + (ARoom.height() - ASize.height()) / 2;
  }
  return {x, y};
}

// Drops the list of a drop-down that opens when entered once the grid has
// placed and shown the editor and it has the keyboard: at once, or when its
// window gets the keyboard back (a box that came up meanwhile has closed).
// What the user gives until then waits (a key meant for the list reaches the
// list), while the editor is its window's focus widget and at most a while.
class TListDropper : public QObject {
 public:
  explicit TListDropper(TmvcxComboBox* ACombo) : QObject(ACombo), FCombo(ACombo) {
    ACombo->installEventFilter(this);
    QTimer::singleShot(0, this, [this] { Drop(); });
    QTimer::singleShot(kListDropWait, this, [this] { FHold.End(); });
  }

 protected:
  bool eventFilter(QObject*, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::FocusIn) QTimer::singleShot(0, this, [this] { Drop(); });
    if (AEvent->type() == QEvent::Hide) FHold.End();
    return false;
  }

 private:
  // How long what the user gives waits for the list at most (ms).
  static constexpr int kListDropWait = 2000;

  void Drop() {
    if (FIsDropped || !FCombo->isVisible()) {
      FHold.End();
      return;
    }
    if (FCombo->window()->focusWidget() != FCombo) {
      // The keyboard went elsewhere in its window: no list.
      FHold.End();
      return;
    }
    if (!FCombo->hasFocus() || QApplication::activeModalWidget()) return;
    FIsDropped = true;
    if (!FCombo->view()->isVisible()) FCombo->showPopup();
    FHold.End();
  }

  TmvcxComboBox* FCombo;
  TtmUserInput::THold FHold;
  bool FIsDropped = false;
};

}  // namespace

QString TtmElidePortName(const QString& AText, const QFontMetrics& AMetrics, int AWidth) {
  if (AMetrics.horizontalAdvance(AText) <= AWidth) return AText;
  const qsizetype open = AText.endsWith(QLatin1Char(']')) ? AText.lastIndexOf(QLatin1Char('[')) : -1;
  const QString name = open > 0 ? AText.left(open).trimmed() : QString();
  const QString offset = QLatin1Char(' ') + AText.mid(open);
  const int offsetWidth = AMetrics.horizontalAdvance(offset);
  if (name.isEmpty() || offsetWidth >= AWidth) return AMetrics.elidedText(AText, Qt::ElideRight, AWidth);
  // The cut name is measured again as one line with the offset: the widths of
  // its parts need not add up to the whole to the pixel.
  for (int room = AWidth - offsetWidth; room >= 0; --room) {
    const QString shown = AMetrics.elidedText(name, Qt::ElideRight, room) + offset;
    if (AMetrics.horizontalAdvance(shown) <= AWidth) return shown;
  }
  return offset.trimmed();
}

TtmGridDelegate::TtmGridDelegate(TtmGridTableModel* AModel, TtmGridController* AController, QObject* parent)
    : QStyledItemDelegate(parent), FModel(AModel), FController(AController), FKeptTimer(new QTimer(this)) {
  FKeptTimer->setSingleShot(true);
  FKeptTimer->setInterval(kKeptEditorCheck);
  connect(FKeptTimer, &QTimer::timeout, this, [this] { FreeKeptEditors(); });
}

int TtmGridDelegate::KeptEditorCount() const {
  int count = 0;
  for (const TKeptEditor& kept : FKept) count += kept.Editor ? 1 : 0;
  return count;
}

void TtmGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (editor == FEditor) FEditor = nullptr;
  const int madeAt = editor->property(kMadeAtLoopLevel).toInt();
  if (LoopLevel() <= madeAt) {
    QStyledItemDelegate::destroyEditor(editor, index);
    return;
  }
  // Let go inside a loop nested in the one that made it (a box raised while
  // the editor handled a key or a commit): code below that loop may still be
  // working with it. It stays hidden until that loop runs again.
  editor->hide();
  FKept << TKeptEditor{editor, madeAt};
  FKeptTimer->start();
}

void TtmGridDelegate::FreeKeptEditors() const {
  const int level = LoopLevel();
  for (qsizetype k = FKept.size() - 1; k >= 0; --k) {
    const TKeptEditor& kept = FKept[k];
    if (!kept.Editor) {
      FKept.removeAt(k);
    } else if (level <= kept.LoopLevel) {
      kept.Editor->deleteLater();
      FKept.removeAt(k);
    }
  }
  if (!FKept.isEmpty()) FKeptTimer->start();
}

QFont TtmGridDelegate::FittedFont(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  return FitFont(opt, index);
}

bool TtmGridDelegate::IsFigure(const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  return index.isValid() && (FModel->Columns()[index.column()].Editor == TtmeGridEditorKind::tmeGekCurrency ||
                             opt.displayAlignment.testFlag(Qt::AlignRight));
}

int TtmGridDelegate::TextRoom(const QStyleOptionViewItem& opt) const {
  const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
  // A cell without a check box or a picture gives its text the whole cell (less
  // the margins), the room the style draws it in; asking the style would lay
  // the text out once more for every cell painted.
  const bool plain = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration));
  return (plain ? opt.rect.width() : style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).width()) -
         2 * margin;
}

void TtmGridDelegate::ShortenPortName(QStyleOptionViewItem& opt, const QModelIndex& index) const {
  if (opt.text.isEmpty() || !index.isValid() || !FModel->Columns()[index.column()].IsPortName) return;
  const int room = TextRoom(opt);
  if (TextAdvance(opt.font, opt.text) <= room) return;
  opt.text = TtmElidePortName(opt.text, QFontMetrics(opt.font), room);
}

QString TtmGridDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  ShortenPortName(opt, index);
  if (opt.text.isEmpty() || IsFigure(opt, index)) return opt.text;
  const int room = TextRoom(opt);
  if (TextAdvance(opt.font, opt.text) <= room) return opt.text;
  return QFontMetrics(opt.font).elidedText(opt.text, opt.textElideMode, room);
}

QFont TtmGridDelegate::FitFont(const QStyleOptionViewItem& opt, const QModelIndex& index) const {
  if (opt.text.isEmpty() || !IsFigure(opt, index)) return opt.font;
  const int room = TextRoom(opt);
  QFont font = opt.font;
  // A figure is never cut: one wider than its cell is drawn smaller until it
  // fits, down to a size still read.
  constexpr qreal kLeastPointSize = 5;
  qreal size = font.pointSizeF() > 0 ? font.pointSizeF() : 8;
  while (TextAdvance(font, opt.text) > room && size > kLeastPointSize) {
    size = std::max(kLeastPointSize, size - 0.5);
    font.setPointSizeF(size);
  }
  return font;
}

void TtmGridDelegate::MarkKeyboardState(QPainter* APainter, QStyleOptionViewItem& AOption) const {
  // Decided here, not left to the style: Qt's inactive colour group follows
  // the window's activation, and only on some platforms also the view's focus,
  // so several grids of the active window would show the selection colour.
  const QWidget* grid = AOption.widget;
  if (grid && grid->hasFocus() && grid->isActiveWindow()) {
    AOption.state |= QStyle::State_Active;
    return;
  }
  AOption.state &= ~QStyle::State_Active;
  if (!HidesUnfocusedSelection || !(AOption.state & QStyle::State_Selected)) return;
  AOption.state &= ~QStyle::State_Selected;
  // The view has filled the cell's row panel with the highlight already: the
  // cell gets the ground an unselected cell has.
  const QPalette::ColorGroup group = (AOption.state & QStyle::State_Enabled) ? QPalette::Inactive : QPalette::Disabled;
  const bool alternate = AOption.features & QStyleOptionViewItem::Alternate;
  APainter->fillRect(AOption.rect, AOption.palette.brush(group, alternate ? QPalette::AlternateBase : QPalette::Base));
}

int TtmGridDelegate::TextAdvance(const QFont& AFont, const QString& AText) const {
  // A grid paints the same figures in the same few fonts again and again: each
  // width is measured (shaped) once and kept.
  if (AFont != FAdvanceFont) {
    FAdvanceFont = AFont;
    FAdvances.clear();
  }
  const auto found = FAdvances.constFind(AText);
  if (found != FAdvances.cend()) return *found;
  if (FAdvances.size() >= 2048) FAdvances.clear();
  return *FAdvances.insert(AText, QFontMetrics(AFont).horizontalAdvance(AText));
}

void TtmGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // The cell's data is read once: the fitting and the drawing share it.
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  MarkKeyboardState(painter, opt);
  ShortenPortName(opt, index);
  const QFont fitted = FitFont(opt, index);
  // (A line that fits is not wrapped, so a wrapping cell counts as plain too.)
  const bool plain = !(opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration));
  QStyle* cellStyle = opt.widget ? opt.widget->style() : QApplication::style();
  const int textMargin = cellStyle->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
  if (fitted == opt.font && plain && !opt.text.isEmpty() && !opt.text.contains(QLatin1Char('\n')) &&
      TextAdvance(opt.font, opt.text) <= opt.rect.width() - 2 * textMargin) {
    // A line that fits its cell: the cell as the style draws it without its
    // text, then the text in the room the style gives it. (The style would lay
    // the text out twice more, to place it and to see whether it must be cut.)
    const QString text = opt.text;
    opt.text.clear();
    cellStyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    const QRect room = opt.rect.adjusted(textMargin, 0, -textMargin, 0);
    const QStaticText& shaped = ShapedText(opt.font, text);
    // A line taller than its cell is cut at the cell's edges, as a text drawn
    // into the cell is.
    if (shaped.size().height() > room.height()) painter->setClipRect(room, Qt::IntersectClip);
    painter->drawStaticText(AlignedTopLeft(room, shaped.size(), opt.displayAlignment), shaped);
    painter->restore();
  } else if (fitted == opt.font) {
    // As QStyledItemDelegate::paint draws it, from the option already made.
    cellStyle->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
  } else {
    // The cell as usual without its text, then the figure whole in the
    // smaller font, aligned as the column says.
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->save();
    painter->setFont(fitted);
    painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
    // A figure that even so is wider than its cell keeps its leading digits:
    // left-justified, only its last decimals go.
    const QRect room = opt.rect.adjusted(margin, 0, -margin, 0);
    Qt::Alignment alignment = opt.displayAlignment;
    if (QFontMetrics(fitted).horizontalAdvance(text) > room.width()) {
      alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
    }
    painter->drawText(room, int(alignment), text);
    painter->restore();
  }
  // A column that always shows its button shows it in every cell the user can edit.
  const bool always = index.isValid() && FModel->Columns()[index.column()].ButtonAlwaysShown &&
                      FModel->flags(index).testFlag(Qt::ItemIsEditable);
  if (!always && (!ComboBoxStyler || !ComboBoxStyler->ShowsDropDownButton(index))) return;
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
      if (column.Cap > 0) TtmTextCap::Set(edit, column.Cap);
      edit->SetTypedDecimals(TmvcxCurrencyEdit::DecimalsOfFormat(column.EditFormat));
      editor = edit;
      break;
    }
    case TtmeGridEditorKind::tmeGekCombo: {
      auto* combo = new TmvcxComboBox(parent);
      combo->addItems(column.Items);
      // A key searches the list and stays in the cell. Closing the open list
      // runs after the list's own handling (the pick is made by then).
      const QPointer<TmvcxComboBox> guard(combo);
      combo->SetAnswersCloseUp(true);
      connect(
          combo, &TmvcxComboBox::CloseUp, this,
          [this, guard] {
            if (!guard) return;
            const auto answered = qScopeGuard([guard] {
              if (guard) guard->CloseUpAnswered();
            });
            if (IsOpenEditor(guard)) const_cast<TtmGridDelegate*>(this)->ListClosed(guard);
          },
          Qt::QueuedConnection);
      if (column.ImmediateDropDown) new TListDropper(combo);
      editor = combo;
      break;
    }
    case TtmeGridEditorKind::tmeGekButton: {
      auto* edit = new TmvcxButtonEdit(parent);
      if (column.Cap > 0) TtmTextCap::Set(edit, column.Cap);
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
      if (column.Cap > 0) TtmTextCap::Set(edit, column.Cap);
      editor = edit;
      break;
    }
  }
  editor->installEventFilter(const_cast<TtmGridDelegate*>(this));
  editor->setProperty(kMadeAtLoopLevel, LoopLevel());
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
  // A figure the user typed in a column that raises typed figures.
  bool isTypedFigure = false;
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    value = combo->currentText();
  } else if (auto* currency = qobject_cast<TmvcxCurrencyEdit*>(editor)) {
    const bool isTyped = FModel->Columns()[index.column()].RaisesTypedFigure && currency->isModified();
    const QVariant shown = currency->property(kShownFigure);
    if (!isTyped && shown.isValid() && shown.toString() == currency->text()) return;
    // A text that is no figure ("-", ".") changes nothing: the cell keeps its
    // figure rather than becoming 0.
    double number = 0;
    if (!currency->text().trimmed().isEmpty()) {
      if (!TmvcxCurrencyEdit::ParseNumber(currency->text(), number)) return;
      value = currency->RoundedToTypedDecimals(number);
      isTypedFigure = isTyped;
    }
    // Raised once: a later commit of the same editor (Enter, then leaving the
    // cell) finds nothing typed since.
    if (isTyped) currency->setModified(false);
  } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
    value = edit->text();
  }
  // Nothing changed: no change is raised (an empty text leaves an empty cell
  // empty), unless the user typed the figure where typing states it.
  const QVariant stored = index.data(Qt::EditRole);
  if (value == stored && !isTypedFigure) return;
  if (stored.isNull() && value.typeId() == QMetaType::QString && value.toString().isEmpty()) return;
  model->setData(index, value, Qt::EditRole);
}

void TtmGridDelegate::ListClosed(TmvcxComboBox* ACombo) {
  const QPointer<TmvcxComboBox> combo(ACombo);
  if (combo->CloseUpCause() == TmvcxComboBox::TCloseUpCause::Choice) {
    // A choice is committed once here and moves on to the next cell; the
    // editor is closed before the focus moves on, so that leaving the cell
    // does not commit the pick a second time.
    const TtmUserInput::TStamp closedAt = combo->CloseUpStamp();
    emit commitData(combo);
    if (combo) emit closeEditor(combo, QAbstractItemDelegate::NoHint);
    // A move made later than the choice, through the one place: not when the
    // user has gone on since.
    if (FController && TtmUserInput::Instance().MayMove(closedAt)) FController->ProcessComboBoxPropertiesCloseUp();
    return;
  }
  // Closed without a choice (Escape, a press outside the list): the edit ends
  // as it began and the keyboard stays in the cell; nothing moves on.
  const bool pressedOutside = combo->CloseUpCause() == TmvcxComboBox::TCloseUpCause::PressOutside;
  const QPointF press = combo->CloseUpPress();
  // A press on the drop-down itself only closed its list.
  const QRect comboOnScreen(combo->mapToGlobal(QPoint(0, 0)), combo->size());
  emit closeEditor(combo, QAbstractItemDelegate::RevertModelCache);
  // A press elsewhere in the program is the click the user gave there: the
  // clicked cell or control gets the keyboard, and what is typed next lands
  // there. A press outside the program's windows goes nowhere.
  if (pressedOutside && !comboOnScreen.contains(press.toPoint())) TtmUserInput::HandOnClick(press);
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
    if (FilterEditorKey(editor, static_cast<QKeyEvent*>(event))) return true;
  }
  // A key whose editor is no longer the open one goes no further.
  if (editor && event->type() == QEvent::KeyPress && !IsOpenEditor(editor)) return true;
  return QStyledItemDelegate::eventFilter(watched, event);
}

bool TtmGridDelegate::FilterEditorKey(QWidget* AEditor, QKeyEvent* AEvent) {
  // Every step may raise a box: the editor is looked up again after each.
  const QPointer<QWidget> editor(AEditor);
  const auto gone = [this, &editor] { return !editor || !IsOpenEditor(editor); };
  int key = tmGridKey::FromKeyEventAll(*AEvent);
  Qt::KeyboardModifiers shift = AEvent->modifiers();
  if (AEvent->key() == Qt::Key_Backtab) shift |= Qt::ShiftModifier;
  const int offered = key;
  for (const TEditorKeyHook& hook : EditorKeyHooks) {
    if (hook && hook(editor, key, shift)) return true;
    if (gone()) return true;
  }
  if (key == tmGridKey::Escape && offered != tmGridKey::Escape) {
    // A guard turned the key into Escape: the edit is cancelled.
    emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    return true;
  }
  if (key == 0 && offered != 0) return true;  // a guard used the key up
  if (key == 0 || !FController) return false;
  const int record = FController->FocusedRecordIndex();
  const int item = FController->FocusedItemIndex();
  FController->ProcessEditKeyDown(key, shift, editor.data());
  if (gone()) return true;
  // A Tab the grid's owner used up without going anywhere (the sheet's last
  // figure, from which Tab leads nowhere) ends the edit as a Tab left as it
  // was does; any other key the controller used is done with.
  const QWidget* focus = QApplication::focusWidget();
  const bool tabWentNowhere = (AEvent->key() == Qt::Key_Tab || AEvent->key() == Qt::Key_Backtab) && key == 0 &&
                              FController->FocusedRecordIndex() == record && FController->FocusedItemIndex() == item &&
                              focus && (focus == editor || editor->isAncestorOf(focus));
  if (key == 0 && !tabWentNowhere) return true;  // the controller used it
  if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter || AEvent->key() == Qt::Key_Tab ||
      AEvent->key() == Qt::Key_Backtab) {
    // Enter or Tab without a move (the last cell Tab reaches) commits the
    // value in place and closes the editor, as a grid's Enter does: a refill
    // keeps an open editor with its text, so a figure typed next would
    // otherwise be joined to this one.
    emit commitData(editor);
    if (!gone()) emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
  }
  return false;
}
