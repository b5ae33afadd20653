#include "ui/grid/tmControlledTableView.h"

#include "common/widgets/tmUserInput.h"

#include "ui/grid/tmGridBandStrip.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <memory>

TtmControlledTableView::TtmControlledTableView(QWidget* parent) : QTableView(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setTabKeyNavigation(false);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  verticalHeader()->hide();
  verticalHeader()->setDefaultSectionSize(20);
}

void TtmControlledTableView::Setup(TtmGridTableModel* AModel, TtmGridController* AController) {
  FModel = AModel;
  FController = AController;
  setModel(AModel);
  AModel->SetSurface(this);
  FDelegate = new TtmGridDelegate(AModel, AController, this);
  setItemDelegate(FDelegate);
  for (int item = 0; item < AModel->Columns().size(); ++item) {
    setColumnHidden(item, AModel->Columns()[item].Hidden);
    setColumnWidth(item, AModel->Columns()[item].Width);
  }
  AController->SetGridView(this);
  delete FBandStrip;
  FBandStrip = nullptr;
  if (!AModel->Bands().isEmpty()) {
    // Banded: the band captions are the headers.
    horizontalHeader()->hide();
    FBandStrip = new TtmGridBandStrip(this, AModel, this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, FBandStrip, qOverload<>(&QWidget::update));
    FBandStrip->show();
  }
  updateGeometries();
}

void TtmControlledTableView::SetBandHeaderHeight(int AHeight) {
  FBandHeaderHeight = AHeight;
  updateGeometries();
}

void TtmControlledTableView::updateGeometries() {
  if (!FBandStrip || FPlacingStrip) {
    QTableView::updateGeometries();
    return;
  }
  // The table lays its cells out under its own (hidden) header first, then the
  // strip's room is made above them: the viewport and the scroll bars move
  // away and back on every pass. Only where they end up elsewhere is the grid
  // painted anew; moved back to where they stood, nothing needs painting.
  struct TPlaced {
    QPointer<QWidget> Widget;
    QRect Geometry;
  };
  QList<TPlaced> placed;
  for (QObject* child : children()) {
    auto* widget = qobject_cast<QWidget*>(child);
    if (!widget || widget == FBandStrip || widget->testAttribute(Qt::WA_UpdatesDisabled)) continue;
    placed << TPlaced{widget, widget->geometry()};
  }
  // A scroll inside the pass (a scroll bar's range shrank) is not painted by
  // the viewport while it is held: it is painted anew after it.
  const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const bool ownUpdates = !testAttribute(Qt::WA_UpdatesDisabled);
  if (ownUpdates) setAttribute(Qt::WA_UpdatesDisabled, true);
  for (const TPlaced& item : placed) item.Widget->setAttribute(Qt::WA_UpdatesDisabled, true);
  QTableView::updateGeometries();
  FPlacingStrip = true;
  const int stripHeight = HeaderHeight();
  setViewportMargins(0, stripHeight, 0, 0);
  bool moved = false;
  for (const TPlaced& item : placed) {
    if (!item.Widget) continue;
    item.Widget->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (item.Widget->geometry() != item.Geometry) {
      item.Widget->update();
      moved = true;
    }
  }
  if (ownUpdates) setAttribute(Qt::WA_UpdatesDisabled, false);
  if (moved) update();
  if (QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()) != scrolled) viewport()->update();
  const QRect area = viewport()->geometry();
  const QRect strip(area.left(), area.top() - stripHeight, area.width(), stripHeight);
  FBandStrip->setGeometry(strip);
  // The captions are drawn anew when the strip or the columns under it moved
  // (a column's resize repaints them by itself): a layout pass that changed
  // nothing leaves them.
  const TStripPlace place{strip, horizontalHeader()->offset(), horizontalHeader()->length(),
                          horizontalHeader()->hiddenSectionCount()};
  if (place != FStripPlace) FBandStrip->update();
  FStripPlace = place;
  FPlacingStrip = false;
}

void TtmControlledTableView::FitHeight() {
  setFixedHeight(TtmViewUtils::CalculateGridHeight(this, false) + 2 * frameWidth());
}

void TtmControlledTableView::SetRecordHidden(int ARecordIndex, bool AHidden) {
  if (ARecordIndex < 0 || ARecordIndex >= RecordCount()) return;
  setRowHidden(ARecordIndex, AHidden);
}

void TtmControlledTableView::ShowAllRecords() {
  for (int r = 0; r < RecordCount(); ++r) setRowHidden(r, false);
}

bool TtmControlledTableView::IsRecordHidden(int ARecordIndex) const { return isRowHidden(ARecordIndex); }

void TtmControlledTableView::UpdateSpans() {
  QList<TSpan> spans;
  if (FModel && MergeGroup) {
    const int count = RecordCount();
    for (int item = 0; item < FModel->Columns().size(); ++item) {
      if (!FModel->Columns()[item].IsMerged) continue;
      int r = 0;
      while (r < count) {
        // The group's records, from its first visible one to its end.
        const int group = MergeGroup(r);
        int end = r;
        while (end + 1 < count && MergeGroup(end + 1) == group) ++end;
        int first = r;
        while (first <= end && isRowHidden(first)) ++first;
        // Hidden records inside the span take no height.
        if (first < end) spans << TSpan{first, item, end - first + 1};
        r = end + 1;
      }
    }
  }
  // The same spans as laid last (a refresh that changed no record or filter):
  // laying them again would paint the whole grid anew.
  const bool same = spans == FSpans && std::all_of(spans.cbegin(), spans.cend(), [this](const TSpan& ASpan) {
                      return rowSpan(ASpan.Row, ASpan.Column) == ASpan.Rows;
                    });
  if (same) return;
  clearSpans();
  for (const TSpan& span : spans) setSpan(span.Row, span.Column, span.Rows, 1);
  FSpans = spans;
}

int TtmControlledTableView::RecordCount() const { return FModel ? FModel->rowCount() : 0; }

int TtmControlledTableView::ItemCount() const { return FModel ? FModel->columnCount() : 0; }

void TtmControlledTableView::SetRecordCount(int) {
  // The rows belong to the frame's view sets; the model is reloaded instead.
  if (FModel) FModel->Reload();
}

int TtmControlledTableView::FocusedRecordIndex() const {
  return currentIndex().isValid() ? currentIndex().row() : -1;
}

int TtmControlledTableView::FocusedItemIndex() const {
  return currentIndex().isValid() ? currentIndex().column() : -1;
}

void TtmControlledTableView::MoveCurrent(int ARecordIndex, int AItemIndex) {
  if (!FModel) return;
  setCurrentIndex(FModel->index(ARecordIndex, AItemIndex));
}

void TtmControlledTableView::SetFocusedItem(int AItemIndex) {
  MoveCurrent(std::max(FocusedRecordIndex(), 0), AItemIndex);
}

void TtmControlledTableView::SetFocusedRecord(int ARecordIndex) {
  MoveCurrent(ARecordIndex, std::max(FocusedItemIndex(), 0));
}

void TtmControlledTableView::SetKeyboardFocus() {
  // The controller puts the keyboard on a cell: that cell takes input.
  Unpark();
  setFocus(Qt::OtherFocusReason);
}

void TtmControlledTableView::Park(int ARecordIndex, int AItemIndex) {
  FParkedRecord = ARecordIndex;
  FParkedItem = AItemIndex;
  // The keyboard leaving an open editor (here or in another grid) commits it
  // and closes it, as a click elsewhere does.
  setFocus(Qt::MouseFocusReason);
  if (QWidget* editor = Editor()) {
    commitData(editor);
    if (Editor() == editor) closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
  FParked = true;
  if (selectionModel()) selectionModel()->clearSelection();
  viewport()->update();
}

TtmControlledTableView* TtmControlledTableView::KeyboardGrid() const {
  // The grid the focused widget is, or lies in (a cell editor's), within this window.
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (auto* grid = qobject_cast<TtmControlledTableView*>(w)) return grid->window() == window() ? grid : nullptr;
    if (w->isWindow()) break;
  }
  return nullptr;
}

bool TtmControlledTableView::HasFocusableCell() const {
  if (!FController || !FModel) return false;
  for (int r = 0; r < FModel->rowCount(); ++r) {
    if (isRowHidden(r)) continue;
    for (int i = 0; i < FModel->columnCount(); ++i) {
      if (IsColumnFocusable(i) && FController->IsFocusable(r, i)) return true;
    }
  }
  return false;
}

void TtmControlledTableView::Unpark() {
  if (!FParked) return;
  FParked = false;
  // The focused cell shows as the one taking input again.
  if (selectionModel() && currentIndex().isValid())
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
  viewport()->update();
}

QItemSelectionModel::SelectionFlags TtmControlledTableView::selectionCommand(const QModelIndex& index,
                                                                             const QEvent* event) const {
  // Parked, no cell is shown as taking input, also after a refill that puts
  // the controller's cell back.
  if (FParked) return QItemSelectionModel::Clear;
  return QTableView::selectionCommand(index, event);
}

void TtmControlledTableView::focusOutEvent(QFocusEvent* event) {
  // Gone to another control or grid (an editor of this grid is no such place).
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !isAncestorOf(focus)) Unpark();
  QTableView::focusOutEvent(event);
}

void TtmControlledTableView::ParkedKey(QKeyEvent* event) {
  event->accept();
  int key = tmGridKey::FromKeyEvent(*event);
  Qt::KeyboardModifiers shift = event->modifiers();
  if (event->key() == Qt::Key_Backtab) shift |= Qt::ShiftModifier;
  // Enter walks on as it does from a cell that cannot be edited.
  if (key == tmGridKey::Enter && !(shift & (Qt::ControlModifier | Qt::AltModifier))) key = tmGridKey::Tab;
  if (!FController || key == 0 || key == tmGridKey::Enter) return;
  Unpark();
  FController->ProcessKeyDownFrom(key, shift, FParkedRecord, FParkedItem);
}

bool TtmControlledTableView::IsKeyboardFocusInAnotherGrid() const {
  // The grid the focused widget is, or lies in (a cell editor's), within its window.
  for (const QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
    if (qobject_cast<const TtmControlledTableView*>(w)) return w != this;
    if (w->isWindow()) break;
  }
  return false;
}

void TtmControlledTableView::CellEntered(int ARecordIndex, int AItemIndex) {
  if (!FModel || AItemIndex < 0 || AItemIndex >= FModel->Columns().size() ||
      !FModel->Columns()[AItemIndex].ImmediateDropDown) {
    return;
  }
  // Once the key or click that entered the cell is done (and a box that came
  // up meanwhile has closed), and only while the cell is still the focused
  // one and the user has given nothing since: the editor opens, and the list
  // drops down once it has the keyboard. What the user gives meanwhile waits
  // for it, so that a key meant for the open list reaches the list.
  TtmUserInput& input = TtmUserInput::Instance();
  const TtmUserInput::TStamp entered = input.Stamp();
  auto hold = std::make_shared<TtmUserInput::THold>();
  const QPointer<TtmControlledTableView> self(this);
  input.AfterModalWindows(entered.Level, this, [self, ARecordIndex, AItemIndex, entered, hold] {
    if (!self || self->state() == QAbstractItemView::EditingState) return;
    if (!TtmUserInput::Instance().MayMove(entered)) return;
    const QModelIndex index = self->FModel->index(ARecordIndex, AItemIndex);
    if (self->currentIndex() != index || self->window()->focusWidget() != self) return;
    if (!self->FModel->flags(index).testFlag(Qt::ItemIsEditable)) return;
    self->edit(index, QAbstractItemView::EditKeyPressed, nullptr);
  });
}

bool TtmControlledTableView::IsEditing() const {
  return !FCommitting && state() == QAbstractItemView::EditingState && Editor();
}

QWidget* TtmControlledTableView::Editor() const { return FDelegate ? FDelegate->CurrentEditor() : nullptr; }

void TtmControlledTableView::DropEditor() {
  if (QWidget* editor = Editor()) closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
}

void TtmControlledTableView::PostEditValue() {
  QWidget* editor = Editor();
  if (!editor || FCommitting) return;
  FCommitting = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{FCommitting};
  commitData(editor);
}

void TtmControlledTableView::commitData(QWidget* editor) {
  // The keyboard is in the editor (or in a part of it).
  const auto holdsKeys = [](const QWidget* AEditor) {
    const QWidget* focus = QApplication::focusWidget();
    return AEditor && focus && (focus == AEditor || AEditor->isAncestorOf(focus));
  };
  const QPointer<QWidget> committed(editor);
  const bool hadKeys = holdsKeys(editor);
  QTableView::commitData(editor);
  if (!hadKeys || !committed || committed != Editor() || holdsKeys(committed)) return;
  // Gone to another control of the same window; a box or dialog the commit
  // raised gives the keyboard back to the editor when it closes.
  const QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() == committed->window()) closeEditor(committed, QAbstractItemDelegate::NoHint);
}

QVariant TtmControlledTableView::CellValue(int ARecordIndex, int AItemIndex) const {
  return FModel ? FModel->index(ARecordIndex, AItemIndex).data(Qt::EditRole) : QVariant();
}

void TtmControlledTableView::SetEditValue(const QVariant& AValue) {
  if (auto* edit = qobject_cast<QLineEdit*>(Editor())) edit->setText(AValue.toString());
}

bool TtmControlledTableView::IsColumnEditable(int AItemIndex) const {
  return FModel && FModel->IsColumnEditable(AItemIndex);
}

void TtmControlledTableView::SetColumnEditable(int AItemIndex, bool AFlag) {
  if (FModel) FModel->SetColumnEditable(AItemIndex, AFlag);
}

bool TtmControlledTableView::IsColumnFocusable(int AItemIndex) const {
  return !FNotFocusable.contains(AItemIndex) && !isColumnHidden(AItemIndex);
}

void TtmControlledTableView::SetColumnFocusable(int AItemIndex, bool AFlag) {
  if (AFlag) {
    FNotFocusable.remove(AItemIndex);
  } else {
    FNotFocusable.insert(AItemIndex);
  }
}

bool TtmControlledTableView::IsHeaderVisible() const {
  return FBandStrip || !horizontalHeader()->isHidden();
}

int TtmControlledTableView::HeaderHeight() const {
  return FBandStrip ? FBandHeaderHeight * TtmGridBandStrip::LevelCount(FModel) : horizontalHeader()->height();
}

int TtmControlledTableView::DataAreaTop() const {
  // From the frame and the captions, not from the viewport: that is placed
  // only when the view lays itself out, after the first resize.
  int top = frameWidth();
  if (FBandStrip) {
    top += HeaderHeight();
  } else if (!horizontalHeader()->isHidden()) {
    top += horizontalHeader()->height();
  }
  return top;
}

QString TtmControlledTableView::ColumnAlternateCaption(int AColumn) const {
  if (!FModel || AColumn < 0 || AColumn >= FModel->Columns().size()) return QString();
  return FModel->Columns()[AColumn].AlternateCaption;
}

QString TtmControlledTableView::BandAlternateCaption(int ABand) const {
  if (!FModel || ABand < 0 || ABand >= FModel->Bands().size()) return QString();
  return FModel->Bands()[ABand].AlternateCaption;
}

int TtmControlledTableView::RowHeight() const { return verticalHeader()->defaultSectionSize(); }

QRect TtmControlledTableView::CellRect(int ARecordIndex, int AItemIndex) const {
  if (!FModel) return {};
  return visualRect(FModel->index(ARecordIndex, AItemIndex)).translated(viewport()->pos());
}

TtmrGridPosition TtmControlledTableView::HitTest(const QPoint& APoint) const {
  TtmrGridPosition position;
  if (viewport()->geometry().contains(APoint)) {
    const QModelIndex index = indexAt(APoint - viewport()->pos());
    if (index.isValid()) {
      position.PositionType = TtmeGridPositionType::tmeGptCell;
      position.RecordIndex = index.row();
      position.ItemIndex = index.column();
    }
  } else if (FBandStrip && FBandStrip->geometry().contains(APoint)) {
    const int band = FBandStrip->BandAt(APoint - FBandStrip->pos());
    if (band >= 0) {
      position.PositionType = TtmeGridPositionType::tmeGptBandHeader;
      position.Band = band;
    }
  } else if (!horizontalHeader()->isHidden() && horizontalHeader()->geometry().contains(APoint)) {
    const int column = horizontalHeader()->logicalIndexAt(APoint.x() - horizontalHeader()->x());
    if (column >= 0) {
      position.PositionType = TtmeGridPositionType::tmeGptColumnHeader;
      position.Column = column;
    }
  }
  return position;
}

QScrollBar* TtmControlledTableView::VerticalScrollBar() const { return verticalScrollBar(); }

void TtmControlledTableView::keyPressEvent(QKeyEvent* event) {
  if (FParked) {
    ParkedKey(event);
    return;
  }
  int guarded = tmGridKey::FromKeyEventAll(*event);
  for (const auto& hook : KeyHooks) {
    if (guarded != 0 && hook && (hook(guarded, event->modifiers()) || guarded == 0)) {
      event->accept();
      return;
    }
  }
  int key = tmGridKey::FromKeyEvent(*event);
  if (FController && key == tmGridKey::Enter &&
      !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))) {
    // Enter on a cell not being edited opens its editor; on a cell that cannot
    // be edited the Enter walk goes on.
    const QModelIndex index = currentIndex();
    if (index.isValid() && FModel->flags(index).testFlag(Qt::ItemIsEditable) &&
        edit(index, QAbstractItemView::EditKeyPressed, event)) {
      event->accept();
      return;
    }
    TtmrGridEditState none;
    FController->ProcessEditKeyDown(key, Qt::NoModifier, none);
    event->accept();
    return;
  }
  if (FController && key != 0 && key != tmGridKey::Enter) {
    Qt::KeyboardModifiers shift = event->modifiers();
    if (event->key() == Qt::Key_Backtab) shift |= Qt::ShiftModifier;
    FController->ProcessKeyDown(key, shift);
    // Walking keys never reach Qt's own navigation.
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool TtmControlledTableView::focusNextPrevChild(bool) {
  // Tab belongs to the controller (keyPressEvent); Qt does not walk it.
  return false;
}

void TtmControlledTableView::mousePressEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!FController || !index.isValid()) {
    QTableView::mousePressEvent(event);
    return;
  }
  // A column refused on this turn takes no focus.
  const bool refusedColumn = !IsColumnFocusable(index.column());
  // Whether the grid has cells that take input, asked before a refusal locks
  // the clicked column for a turn.
  const bool takesInput = focusPolicy() != Qt::NoFocus && HasFocusableCell();
  if (refusedColumn || !FController->ProcessClick(index.row(), index.column()) ||
      FController->FocusedRecordIndex() != index.row() || FController->FocusedItemIndex() != index.column()) {
    if (refusedColumn && FController->OnBlockedFocusWhenClickEvent) {
      FController->OnBlockedFocusWhenClickEvent(index.row(), index.column());
    }
    // A cell that cannot be entered: no other cell is made ready for what is
    // typed next. A table that takes no input at all (one that only shows
    // figures) does not take the keyboard: the grid of the window that has it
    // keeps it, with no cell ready; a control that is no grid keeps it as it is.
    if (takesInput) {
      Park(index.row(), index.column());
    } else if (TtmControlledTableView* keyboard = KeyboardGrid(); keyboard && keyboard != this) {
      keyboard->Park(keyboard->FocusedRecordIndex(), keyboard->FocusedItemIndex());
    }
    event->accept();
    return;
  }
  Unpark();
  setFocus(Qt::MouseFocusReason);
  QTableView::mousePressEvent(event);
}

void TtmControlledTableView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  if (index.isValid() && FController &&
      (FController->FocusedRecordIndex() != index.row() || FController->FocusedItemIndex() != index.column())) {
    // The second of two clicks close together comes only as a double click
    // (the window passes its press on as nothing else). On a cell other than
    // the focused one (the keyboard went on after the first click, a figure
    // and Tab say) it is the click it is: it takes the keyboard there, as a
    // press does.
    mousePressEvent(event);
    return;
  }
  QTableView::mouseDoubleClickEvent(event);
}
