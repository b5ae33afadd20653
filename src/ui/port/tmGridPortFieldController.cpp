#include "ui/port/tmGridPortFieldController.h"

#include "common/text/tmFoldAccents.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmViewMessage.h"
#include "ui/viewitems/core/tmPortListTable.h"

#include <QApplication>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

#include <climits>
#include <utility>

TtmGridPortFieldController::TtmGridPortFieldController(QObject* parent) : QObject(parent) {}

TtmGridPortFieldController::~TtmGridPortFieldController() {
  FKeyHold.reset();
  FTypeAheadHold.reset();
  TtmMessage::Cancel(this, &TtmGridPortFieldController::DoReleaseKeysTypedAhead);
  TtmViewMessage::Cancel(this, &TtmGridPortFieldController::DoDelete);
  TtmViewMessage::Cancel(this, &TtmGridPortFieldController::DoInput);
  TtmViewMessage::Cancel(this, &TtmGridPortFieldController::DoRollback);
  TtmViewMessage::Cancel(this, &TtmGridPortFieldController::DoShowCoordinates);
}

void TtmGridPortFieldController::SetGrid(TtmControlledTableView* AGrid) {
  FGrid = AGrid;
  if (FGrid && FPortField >= 0) FGridValueCopyBlocker = std::make_unique<TtmGridValueCopyBlocker>(FGrid, FPortField);
}

void TtmGridPortFieldController::SetPortField(int AItemIndex) {
  FPortField = AItemIndex;
  if (FGrid && FPortField >= 0) FGridValueCopyBlocker = std::make_unique<TtmGridValueCopyBlocker>(FGrid, FPortField);
}

void TtmGridPortFieldController::Bind() {
  if (!FGrid) return;
  TtmControlledTableView* grid = FGrid;
  grid->KeyHooks.prepend([this, grid](int& Key, Qt::KeyboardModifiers Shift) {
    ProcessKeyDownEvent(grid, Key, Shift);
    return false;
  });
  if (TtmGridDelegate* delegate = grid->Delegate()) {
    delegate->EditorKeyHooks.prepend([this, grid](QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift) {
      ProcessEditKeyDownEvent(grid, grid->FocusedItemIndex(), AEditor, Key, Shift);
      return false;
    });
  }
  if (QItemSelectionModel* selection = grid->selectionModel()) {
    connect(selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
              if (current.column() != previous.column()) {
                ProcessFocusedItemChangedEvent(previous.column(), current.column());
              }
              if (current.row() != previous.row()) ProcessFocusedRecordChangedEvent(previous.row(), current.row());
            });
  }
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* AOld, QWidget* ANow) {
    if (!FGrid) return;
    if (ANow && ANow == FGrid->Editor() && FGrid->FocusedItemIndex() == FPortField) AttachEditor(ANow);
    if (AOld && AOld == FEditor) ProcessExit(AOld);
  });
  if (PortListBox) {
    connect(PortListBox, &QListWidget::itemClicked, this, [this] { ProcessPortListClick(PortListBox); });
  }
}

void TtmGridPortFieldController::AttachEditor(QWidget* AEditor) {
  if (!AEditor || AEditor == FEditor) return;
  FEditor = AEditor;
  FEditRecordIndex = FGrid ? FGrid->FocusedRecordIndex() : -1;
  if (auto* edit = qobject_cast<QLineEdit*>(AEditor)) {
    connect(edit, &QLineEdit::textChanged, this, [this, edit] { ProcessPropertiesChange(edit); });
  }
}

bool TtmGridPortFieldController::IsListVisible() const { return PortListBox && PortListBox->isVisible(); }

bool TtmGridPortFieldController::GetPort(int ARecordIndex, TtmrPortViewData& APort) const {
  if (!OnGetPort || ARecordIndex < 0) return false;
  bool success = false;
  OnGetPort(ARecordIndex, FPortField, success, APort);
  return success;
}

void TtmGridPortFieldController::CloseList() {
  FShowListRecordIndex = -1;
  FShowListItemIndex = -1;
  if (PortListBox) PortListBox->HidePortList();
}

void TtmGridPortFieldController::ShowList(const QString& AText, QWidget* AEditor) {
  if (!FGrid || !PortListBox) return;
  FShowListRecordIndex = FGrid->FocusedRecordIndex();
  FShowListItemIndex = FGrid->FocusedItemIndex();
  PortListBox->ShowPortList(AText, AEditor);
}

void TtmGridPortFieldController::ProcessPropertiesChange(QObject* Sender) {
  auto* edit = qobject_cast<QLineEdit*>(Sender);
  if (!edit || FIsChangedPortNameByEscapeKey) {
    CloseList();
    return;
  }
  const QString text = edit->text().trimmed();
  bool isNumber = false;
  const int number = text.toInt(&isNumber);
  if (isNumber && number != INT_MAX) {
    // A number starts a position at sea: the dialog takes the first character.
    // It opens once this text change is over, never inside it; what is typed
    // until then is held for the dialog.
    const bool isOnItsWay = FKeyHold != nullptr;
    if (!isOnItsWay) StartHoldingKeys();
    edit->setText(QString());
    if (!isOnItsWay) {
      TtmViewMessage::Notify(this, &TtmGridPortFieldController::DoShowCoordinates,
                             QVariant(QString::number(number).at(0)));
    }
    return;
  }
  ShowList(edit->text(), edit);
}

QString TtmGridPortFieldController::CellText(int ARecordIndex) const {
  if (!FGrid || !FGrid->model()) return QString();
  return FGrid->model()->index(ARecordIndex, FPortField).data(Qt::DisplayRole).toString();
}

ItmPortListTable* TtmGridPortFieldController::Table() const {
  if (PortListBox && PortListBox->PTD()) return PortListBox->PTD();
  return Coordinates ? Coordinates->PTD : nullptr;
}

void TtmGridPortFieldController::StartHoldingKeys() {
  if (FGrid) FKeyHold = std::make_unique<TtmUserInput::THold>();
}

void TtmGridPortFieldController::ShowCoordinates(QChar AInput) {
  // What is typed since the digit goes on to the dialog (nothing waits without
  // a digit); without a dialog it goes on where the keyboard is.
  const std::unique_ptr<TtmUserInput::THold> hold = std::move(FKeyHold);
  if (!FGrid || !Coordinates) return;
  const int r = FGrid->FocusedRecordIndex();
  TtmrPortViewData port;
  if (!GetPort(r, port)) return;
  // The dialog takes the keyboard: an open editor of the port cell ends
  // first, without a commit, so that nothing is left editing behind it.
  CloseList();
  if (QWidget* editor = FGrid->Editor(); editor && FGrid->IsEditing()) {
    emit FGrid->Delegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
  const QPoint point = FGrid->mapToGlobal(FGrid->CellRect(r, FPortField).topLeft());
  const QPointer<TtmGridPortFieldController> self(this);
  const int result = Coordinates->ShowModal(point, port.FDataValue, AInput, hold.get());
  // The dialog ran a loop of its own: the controller and its grid are looked
  // up again.
  if (!self || !FGrid || result != QDialog::Accepted) return;
  TtmrPortViewSet cell;
  cell.Data.SetCoordinate(Coordinates->Result());
  cell.IsChanged = true;
  if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeSelect, r, FPortField, cell);
}

void TtmGridPortFieldController::DoShowCoordinates(const QVariant& AParam) {
  if (!FGrid || FGrid->FocusedItemIndex() != FPortField) {
    FKeyHold.reset();
    return;
  }
  const QString input = AParam.toString();
  ShowCoordinates(input.isEmpty() ? QChar() : input.at(0));
}

void TtmGridPortFieldController::ProcessEditKeyDownEvent(QObject*, int AItem, QWidget* AEdit, int& Key,
                                                         Qt::KeyboardModifiers Shift) {
  if (!FGrid || AItem != FPortField || FGrid->FocusedRecordIndex() < 0) return;
  const int r = FGrid->FocusedRecordIndex();
  TtmrPortViewData port;
  if (!GetPort(r, port)) return;
  auto* edit = qobject_cast<QLineEdit*>(AEdit);
  if (!edit) return;
  AttachEditor(edit);
  // A key typed after a commit edits anew.
  FCommittedEditor.clear();
  FIsChangedPortNameByEscapeKey = false;
  if (FGridValueCopyBlocker) FGridValueCopyBlocker->ProcessEditKeyDownEvent(AItem, Key, Shift);
  switch (Key) {
    case tmGridKey::Backspace:
      if (edit->text().isEmpty()) DeleteKey(r, port, Key);
      break;
    case tmGridKey::Delete: DeleteKey(r, port, Key); break;
    case tmGridKey::Enter: Commit(r, port, edit); break;
    case tmGridKey::Escape: FIsChangedPortNameByEscapeKey = true; break;
    case tmGridKey::Up:
    case tmGridKey::Down:
      if (IsListVisible()) {
        PortListBox->MoveItemIndex(Key == tmGridKey::Up ? -1 : 1);
        Key = 0;
      }
      break;
    case tmGridKey::PageUp:
    case tmGridKey::PageDown:
      if (IsListVisible()) {
        PortListBox->MoveItemIndex(Key == tmGridKey::PageUp ? -PortListBox->VisibleRowCount
                                                            : PortListBox->VisibleRowCount);
        Key = 0;
      }
      break;
    case tmGridKey::Left:
      if (IsListVisible() && edit->cursorPosition() == 0) Key = 0;
      break;
    case tmGridKey::Right:
      if (IsListVisible() && edit->cursorPosition() >= edit->text().length()) Key = 0;
      break;
    default: break;
  }
}

void TtmGridPortFieldController::DeleteKey(int ARecordIndex, const TtmrPortViewData& APort, int& Key) {
  if (APort.IsNone()) return;
  TtmViewMessage::Notify(this, &TtmGridPortFieldController::DoDelete, QVariant(ARecordIndex));
  FIsChangedPortNameByEscapeKey = true;
  Key = tmGridKey::Escape;
}

void TtmGridPortFieldController::Commit(int ARecordIndex, const TtmrPortViewData& APort, QLineEdit* AEdit) {
  TtmrPortViewSet cell;
  const _PTD_PORT* selected =
      IsListVisible() && PortListBox->currentItem() ? PortListBox->SelectedPort() : nullptr;
  const QString text = AEdit->text();
  bool isSelect = false;
  bool isInput = false;
  if (selected) {
    cell.Data.SetPort(selected);
    AEdit->setText(PortListBox->currentItem()->text());
    isSelect = true;
  } else if (APort.GetName() != text && CellText(ARecordIndex) != text) {
    // The stored name or the text the cell shows (an editor opened on the
    // cell and left as it was) is no change.
    isInput = true;
  }
  CloseList();
  if (isSelect || isInput) {
    FCommittedEditor = AEdit;
    HoldKeysTypedAhead();
  }
  if (isSelect) {
    cell.IsChanged = true;
    if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeSelect, ARecordIndex, FPortField, cell);
    ReleaseKeysTypedAheadAfterTheChange();
  } else if (isInput) {
    // The typed text travels with the call: the grid keeps no edited value of
    // its own to read back on the next turn.
    TtmViewMessage::Notify(this, &TtmGridPortFieldController::DoInput, QVariantList{ARecordIndex, text});
  }
}

void TtmGridPortFieldController::ProcessPortListClick(QObject*) {
  if (!FGrid || !PortListBox || FGrid->FocusedRecordIndex() < 0) return;
  const int r = FGrid->FocusedRecordIndex();
  TtmrPortViewSet cell;
  cell.Data.SetPort(PortListBox->SelectedPort());
  cell.IsChanged = true;
  if (QListWidgetItem* item = PortListBox->currentItem()) {
    if (auto* edit = qobject_cast<QLineEdit*>(FGrid->Editor())) {
      edit->setText(item->text());
      FCommittedEditor = edit;
    }
  }
  CloseList();
  HoldKeysTypedAhead();
  if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeSelect, r, FPortField, cell);
  ReleaseKeysTypedAheadAfterTheChange();
}

void TtmGridPortFieldController::ProcessKeyDownEvent(QObject*, int& Key, Qt::KeyboardModifiers Shift) {
  if (!FGrid || FGrid->FocusedItemIndex() != FPortField) return;
  if (FGridValueCopyBlocker) FGridValueCopyBlocker->ProcessKeyDownEvent(Key, Shift);
  if (Key != tmGridKey::Delete) return;
  const int r = FGrid->FocusedRecordIndex();
  TtmrPortViewData port;
  if (GetPort(r, port) && !port.IsNone()) {
    TtmViewMessage::Notify(this, &TtmGridPortFieldController::DoDelete, QVariant(r));
  }
  Key = 0;
}

void TtmGridPortFieldController::ProcessEditValueChanged(QObject*, int AItem) {
  if (!FGrid || FGrid->FocusedRecordIndex() < 0 || AItem != FPortField) return;
  if (PortListBox && PortListBox->hasFocus()) return;
  // The value of an editor that Enter or the list committed: the commit
  // answers for it. Nor does the refresh that answers a rollback ask for
  // another (an editor left open would ask again and again).
  if ((FEditor && FEditor == FCommittedEditor) || FIsRollingBack) return;
  const int r = FEditor && FEditRecordIndex >= 0 ? FEditRecordIndex : FGrid->FocusedRecordIndex();
  TtmViewMessage::Notify(this, &TtmGridPortFieldController::DoRollback, QVariant(r));
}

void TtmGridPortFieldController::ProcessExit(QObject*) {
  if (PortListBox && PortListBox->hasFocus()) return;
  CloseList();
}

void TtmGridPortFieldController::ProcessFocusedItemChangedEvent(int, int AFocusedItem) {
  if (AFocusedItem != FShowListItemIndex) CloseList();
}

void TtmGridPortFieldController::ProcessFocusedRecordChangedEvent(int, int AFocusedRecord) {
  if (AFocusedRecord != FShowListRecordIndex) CloseList();
}

void TtmGridPortFieldController::DoDelete(const QVariant& AParam) {
  CloseList();
  TtmrPortViewSet cell;
  cell.IsChanged = true;
  if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeDelete, AParam.toInt(), FPortField, cell);
}

void TtmGridPortFieldController::DoInput(const QVariant& AParam) {
  // The keys typed since Enter wait for what the input changes.
  const auto release = qScopeGuard([this] { ReleaseKeysTypedAheadAfterTheChange(); });
  const QVariantList values = AParam.toList();
  const int r = values.value(0).toInt();
  // Accents folded, so that the look-up can match and the cell never holds
  // characters its single-byte name cannot keep.
  const QString text = tmFoldAccents::Fold(values.value(1).toString());
  TtmrPortViewSet cell;
  cell.IsChanged = true;
  if (text.trimmed().isEmpty()) {
    // Emptied text names no port: the owner shows the stored port again.
    if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeInput, r, FPortField, cell);
    return;
  }
  if (ItmPortListTable* table = Table()) {
    TtmrPortViewData found;
    found.Assign(table->GetPort(text), true);
    if (found.FDataType == TtmePortViewDataType::tmePvdtPort ||
        found.FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
      cell.Data = found;
      if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeSelect, r, FPortField, cell);
      return;
    }
  }
  cell.Data.SetInput(text);
  if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeInput, r, FPortField, cell);
}

void TtmGridPortFieldController::HoldKeysTypedAhead() {
  // Without the deferred calls' control nothing would let them go.
  if (!FGrid || FTypeAheadHold || !tmMessage::Global()) return;
  FTypeAheadHold = std::make_unique<TtmUserInput::THold>();
}

void TtmGridPortFieldController::ReleaseKeysTypedAheadAfterTheChange() {
  // Queued behind the notices the change queued: the owner's refresh has run
  // (and applied the focus it reserved) when this call comes.
  if (FTypeAheadHold) TtmMessage::Notify(this, &TtmGridPortFieldController::DoReleaseKeysTypedAhead);
}

void TtmGridPortFieldController::DoReleaseKeysTypedAhead(const QVariant&) {
  // What waits goes on, in order, where the refreshed grid put the focus.
  FTypeAheadHold.reset();
}

void TtmGridPortFieldController::DoRollback(const QVariant& AParam) {
  CloseList();
  TtmrPortViewSet cell;
  const QPointer<TtmGridPortFieldController> self(this);
  FIsRollingBack = true;
  if (OnChangedPort) OnChangedPort(TtmePortEvent::tmePeRollback, AParam.toInt(), FPortField, cell);
  if (self) FIsRollingBack = false;
}
