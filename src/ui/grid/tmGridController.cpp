/*
 * Moves the focus over a grid's cells for keys, clicks, refills and reserved targets, working
 * through the abstract grid surface. A key enters through the Process methods, which pick the
 * neighbouring cell; the Try walks go on from there past blocked cells until one takes the focus
 * or the grid ends. The walks share Key by reference: 0 means used up, and any other value leaves
 * the key to the caller. They all end in one gate that checks the cell, moves the grid and records
 * the focused pair. Refresh belongs after a refill: it applies a pending reservation first, then
 * keeps the old cell or finds another.
 */
#include "ui/grid/tmGridController.h"

#include "common/runtime/tmLog.h"
#include "common/runtime/tmMessage.h"
#include "ui/grid/tmGridSurface.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

const QString kGridControllerSource = QStringLiteral("TtmGridController");

}  // namespace

// Returns 0 for a key that walks nowhere, which the Process methods ignore. Backtab and Tab share
// one code, so the direction comes from the Shift modifier passed beside the key.
int tmGridKey::FromKeyEvent(const QKeyEvent& AEvent) {
  switch (AEvent.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return Enter;
    case Qt::Key_End: return End;
    case Qt::Key_Home: return Home;
    case Qt::Key_Left: return Left;
    case Qt::Key_Up: return Up;
    case Qt::Key_Right: return Right;
    case Qt::Key_Down: return Down;
    default: return 0;
  }
}

// Asks the walking keys first, then adds the others. C and X are returned whatever modifiers are
// held, so a caller interested in Ctrl+C has to test the modifier itself.
int tmGridKey::FromKeyEventAll(const QKeyEvent& AEvent) {
  if (const int walk = FromKeyEvent(AEvent)) return walk;
  switch (AEvent.key()) {
    case Qt::Key_Backspace: return Backspace;
    case Qt::Key_Escape: return Escape;
    case Qt::Key_Delete: return Delete;
    case Qt::Key_PageUp: return PageUp;
    case Qt::Key_PageDown: return PageDown;
    case Qt::Key_C: return C;
    case Qt::Key_X: return X;
    case Qt::Key_Minus: return AEvent.modifiers().testFlag(Qt::KeypadModifier) ? NumMinus : Minus;
    default: return 0;
  }
}

// A null widget, or one that is neither a line edit nor a combo box, gives a state with
// IsTextEditor off. A combo box that is not editable has no line edit: it stays a text editor with
// caret and lengths 0, so Left and Right both leave its cell at once.
TtmrGridEditState TtmrGridEditState::Of(const QWidget* AEdit) {
  TtmrGridEditState state;
  const QLineEdit* edit = qobject_cast<const QLineEdit*>(AEdit);
  const auto* combo = qobject_cast<const QComboBox*>(AEdit);
  if (combo) {
    state.IsDropDown = true;
    edit = combo->lineEdit();
  }
  if (!edit && !combo) {
    state.IsTextEditor = false;
    return state;
  }
  if (edit) {
    state.CaretPosition = edit->cursorPosition();
    state.TextLength = int(edit->text().length());
    state.SelectionLength = int(edit->selectedText().length());
  }
  return state;
}

TtmGridController::TtmGridController(QObject* parent) : QObject(parent) {}

// Both notices are posted with this object as their target, so any still waiting are withdrawn
// before it goes.
TtmGridController::~TtmGridController() {
  TtmViewMessage::Cancel(this, &TtmGridController::DoNotifyFocusChanged);
  TtmMessage::Cancel(this, &TtmGridController::DoEndReserveHold);
}

// Also covers the missing grid, so code that runs after a true result may use FGrid without a test
// of its own.
bool TtmGridController::IsValid(int ARecordIndex, int AItemIndex) const {
  return FGrid && ARecordIndex >= 0 && ARecordIndex < FGrid->RecordCount() && AItemIndex >= 0 &&
         AItemIndex < FGrid->ItemCount();
}

TtmViewControls TtmGridController::ControlsOf(int ARecordIndex, int AItemIndex) const {
  return TtmViewUtils::GetViewControls(FGrid, ARecordIndex, AItemIndex, OnGetControls);
}

// The validity test has to stay first, because the tests after it use the grid and the indexes.
bool TtmGridController::IsFocusable(int ARecordIndex, int AItemIndex) const {
  // A column the grid does not let take the focus (hidden, or locked for a
  // turn after a refused click) counts as blocked.
  // A record the grid's filter hides takes no focus: the walks pass over it.
  return IsValid(ARecordIndex, AItemIndex) && !FGrid->IsRecordHidden(ARecordIndex) &&
         FGrid->IsColumnFocusable(AItemIndex) &&
         !ControlsOf(ARecordIndex, AItemIndex).Contains(TtmeViewControl::tmeVcBlockFocus);
}

// Checks the recorded cell against the grid's present size: after a refill with fewer records this
// can turn false while the recorded indexes still hold the old cell.
bool TtmGridController::IsFocused() const { return IsValid(FFocusedRecordIndex, FFocusedItemIndex); }

// Returns false and changes nothing when the cell may not take the focus. ASetFocus decides
// whether the keyboard comes to the grid as well, or only the focused cell moves.
bool TtmGridController::FocusCellIfAllowed(int ARecordIndex, int AItemIndex, bool ASetFocus) {
  if (!IsFocusable(ARecordIndex, AItemIndex)) return false;
  // Moving the grid's cell can bring its focus-changed reports back here during the call; the flag
  // keeps MouseFocusChanged from treating them as a click.
  FIsSkipFocusedEvent = true;
  TtmViewUtils::FocusGridCell(FGrid, ARecordIndex, AItemIndex);
  FIsSkipFocusedEvent = false;
  FFocusedItemIndex = AItemIndex;
  FFocusedRecordIndex = ARecordIndex;
  if (ASetFocus) FGrid->SetKeyboardFocus();
  // One notice is pending at a time. It carries no cell, so several moves before it is delivered
  // are reported once, with the last cell.
  if (OnGridFocusChangedEvent && !FIsNotifiedGridFocusChangeEvent) {
    FIsNotifiedGridFocusChangeEvent = true;
    TtmViewMessage::Notify(this, &TtmGridController::DoNotifyFocusChanged);
  }
  // A cell blocked for editing still takes the focus. Editing is switched for its whole column, so
  // it has to be decided again at each focus move, as the next record may allow it.
  const bool blockEdit = ControlsOf(ARecordIndex, AItemIndex).Contains(TtmeViewControl::tmeVcBlockEdit);
  TtmViewUtils::SetEditableColumn(FGrid, AItemIndex, !blockEdit);
  return true;
}

// The flag is cleared before the handler runs, so that a focus move made by the handler posts a
// notice of its own.
void TtmGridController::DoNotifyFocusChanged(const QVariant&) {
  FIsNotifiedGridFocusChangeEvent = false;
  if (OnGridFocusChangedEvent) OnGridFocusChangedEvent(FFocusedRecordIndex, FFocusedItemIndex);
}

bool TtmGridController::TryFocus(int ATryRecordIndex, int ATryItemIndex) {
  return FocusCellIfAllowed(ATryRecordIndex, ATryItemIndex, true);
}

bool TtmGridController::TryFocus() { return TryFocus(FFocusedRecordIndex, FFocusedItemIndex); }

// The walk starts on the given cell itself, not on its neighbour, and Enter walks like Right. At
// the grid's edge the result depends on EdgeKey: without a bound-key handler the key counts as
// used up although no cell was entered.
bool TtmGridController::TryFocus(int& Key, Qt::KeyboardModifiers Shift, int ATryRecordIndex,
                                 int ATryItemIndex) {
  switch (Key) {
    case tmGridKey::Tab:
      if (Shift.testFlag(Qt::ShiftModifier)) {
        TryLeft(Key, Shift, ATryRecordIndex, ATryItemIndex);
      } else {
        TryRight(Key, Shift, ATryRecordIndex, ATryItemIndex);
      }
      break;
    case tmGridKey::Enter:
    case tmGridKey::Right: TryRight(Key, Shift, ATryRecordIndex, ATryItemIndex); break;
    case tmGridKey::Left: TryLeft(Key, Shift, ATryRecordIndex, ATryItemIndex); break;
    case tmGridKey::Up: TryUp(Key, Shift, ATryRecordIndex, ATryItemIndex); break;
    case tmGridKey::Down: TryDown(Key, Shift, ATryRecordIndex, ATryItemIndex); break;
    default: return false;
  }
  return Key == 0;
}

// The handler gets the cell that still has the focus, not the place where the walk ended, and may
// clear Key or leave it.
void TtmGridController::EdgeKey(int& Key, Qt::KeyboardModifiers Shift) {
  if (OnBoundKey) {
    OnBoundKey(Key, Shift, FFocusedRecordIndex, FFocusedItemIndex);
  } else {
    Key = 0;  // the platform must not move the focus itself
  }
}

// Tries the cell, then the ones to its right, then the next record from column 0 if the key's
// linear option is on. With 3 columns and 2 records, Tab on (0,2) arrives as (0,3), which is not
// valid, and goes on at (1,0); from (1,2) it arrives as (1,3) and ends in EdgeKey.
void TtmGridController::TryRight(int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
  if (FocusCellIfAllowed(r, i, true)) {
    Key = 0;
    FGrid->CellEntered(r, i);
    return;
  }
  if (IsValid(r, i)) {
    TryRight(Key, Shift, r, i + 1);
    return;
  }
  const bool linear = Key == tmGridKey::Tab     ? IsLinearTabMoving
                      : Key == tmGridKey::Enter ? IsLinearReturnMoving
                                                : IsLinearMoving;
  // Record -1 is let through so that a walk with nothing focused can start at (0,0). In an empty
  // grid -1 is not below -1, and the key goes to the edge.
  if (FGrid && r < FGrid->RecordCount() - 1 && r >= -1 && linear) {
    TryRight(Key, Shift, r + 1, 0);
  } else {
    EdgeKey(Key, Shift);
  }
}

// The mirror of TryRight: past column 0 it goes on at the last column of the record above. A
// record index equal to the record count is accepted, which steps back into the last record.
void TtmGridController::TryLeft(int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
  if (FocusCellIfAllowed(r, i, true)) {
    Key = 0;
    FGrid->CellEntered(r, i);
    return;
  }
  if (IsValid(r, i)) {
    TryLeft(Key, Shift, r, i - 1);
    return;
  }
  const bool linear = Key == tmGridKey::Tab && Shift.testFlag(Qt::ShiftModifier) ? IsLinearTabMoving
                                                                                 : IsLinearMoving;
  if (FGrid && r >= 1 && r <= FGrid->RecordCount() && linear) {
    TryLeft(Key, Shift, r - 1, FGrid->ItemCount() - 1);
  } else {
    EdgeKey(Key, Shift);
  }
}

// On a blocked cell, linear moving searches the same record from column 0 and then onwards;
// otherwise the walk keeps its column. If (1,2) is blocked, Down from (0,2) tries (1,0) next in
// the first case and (2,2) in the second.
void TtmGridController::TryDown(int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
  if (FocusCellIfAllowed(r, i, true)) {
    Key = 0;
    FGrid->CellEntered(r, i);
    return;
  }
  if (!IsValid(r, i)) {
    EdgeKey(Key, Shift);
  } else if (IsLinearMoving) {
    TryRight(Key, Shift, r, 0);
  } else {
    TryDown(Key, Shift, r + 1, i);
  }
}

// On a blocked cell, linear moving goes on to the left and then to the end of the record above,
// while otherwise the column is kept.
void TtmGridController::TryUp(int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
  if (FocusCellIfAllowed(r, i, true)) {
    Key = 0;
    FGrid->CellEntered(r, i);
    return;
  }
  if (!IsValid(r, i)) {
    EdgeKey(Key, Shift);
  } else if (IsLinearMoving) {
    TryLeft(Key, Shift, r, i - 1);
  } else {
    TryUp(Key, Shift, r - 1, i);
  }
}

bool TtmGridController::TryClick(int r, int i) {
  // A cell that cannot be entered takes no focus, and the click passes it to
  // no other cell (of its record or the one focused before): figures typed
  // after a click on a computed cell would land in a cell the user did not
  // point at.
  return FocusCellIfAllowed(r, i, false);
}

void TtmGridController::ProcessKeyDown(int& Key, Qt::KeyboardModifiers Shift) {
  ProcessKeyDownFrom(Key, Shift, FFocusedRecordIndex, FFocusedItemIndex);
}

// A key that has no case here, or whose option is off, keeps its value for the caller. End walks
// left from the last column and Home right from the first, so blocked cells at either end are
// passed over.
void TtmGridController::ProcessKeyDownFrom(int& Key, Qt::KeyboardModifiers Shift, int r, int i) {
  if (Key == 0) return;
  switch (Key) {
    case tmGridKey::Tab:
      if (Shift.testFlag(Qt::ShiftModifier)) {
        TryLeft(Key, Shift, r, i - 1);
      } else {
        TryRight(Key, Shift, r, i + 1);
      }
      break;
    case tmGridKey::End:
      if (IsHomeEndMoving && FGrid) TryLeft(Key, Shift, r, FGrid->ItemCount() - 1);
      break;
    case tmGridKey::Home:
      if (IsHomeEndMoving) TryRight(Key, Shift, r, 0);
      break;
    case tmGridKey::Left: TryLeft(Key, Shift, r, i - 1); break;
    case tmGridKey::Up: TryUp(Key, Shift, r - 1, i); break;
    case tmGridKey::Right: TryRight(Key, Shift, r, i + 1); break;
    case tmGridKey::Down: TryDown(Key, Shift, r + 1, i); break;
    default: break;  // Enter and the rest belong to the platform
  }
}

void TtmGridController::ProcessEditKeyDown(int& Key, Qt::KeyboardModifiers Shift,
                                           const TtmrGridEditState& AEdit) {
  if (Key == 0) return;
  if (!AEdit.IsTextEditor) {
    TtmLog::Warn(QStringLiteral("AEdit is not TcxCustomTextEdit"), kGridControllerSource);
    return;
  }
  const int r = FFocusedRecordIndex;
  const int i = FFocusedItemIndex;
  // Empty text does not count as selected, so in an empty editor the caret is at both ends and
  // Left and Right each leave the cell.
  const bool allSelected = AEdit.TextLength > 0 && AEdit.SelectionLength == AEdit.TextLength;
  switch (Key) {
    case tmGridKey::Tab:
      if (Shift.testFlag(Qt::ShiftModifier)) {
        TryLeft(Key, Shift, r, i - 1);
      } else {
        TryRight(Key, Shift, r, i + 1);
      }
      break;
    case tmGridKey::Enter: TryRight(Key, Shift, r, i + 1); break;
    // The arrows leave the cell only where the caret has nowhere to go. With "123" fully selected,
    // Left moves to the previous cell but Right stays with the editor; with the caret at 3 and no
    // selection, Right moves on.
    case tmGridKey::Left:
      if (AEdit.CaretPosition == 0 || allSelected) TryLeft(Key, Shift, r, i - 1);
      break;
    case tmGridKey::Right:
      if (AEdit.CaretPosition >= AEdit.TextLength && !allSelected) TryRight(Key, Shift, r, i + 1);
      break;
    case tmGridKey::Up: TryUp(Key, Shift, r - 1, i); break;
    // In a drop-down editor Down keeps its value, so it remains available to the list.
    case tmGridKey::Down:
      if (!AEdit.IsDropDown) TryDown(Key, Shift, r + 1, i);
      break;
    default: break;
  }
}

void TtmGridController::ProcessEditKeyDown(int& Key, Qt::KeyboardModifiers Shift, const QWidget* AEdit) {
  ProcessEditKeyDown(Key, Shift, TtmrGridEditState::Of(AEdit));
}

// Walks as if Right had been pressed, so IsLinearMoving decides whether a choice in the last
// column goes on to the next record.
void TtmGridController::ProcessComboBoxPropertiesCloseUp() {
  int key = tmGridKey::Right;
  ProcessKeyDown(key, Qt::NoModifier);
}

// The argument only tells whether a column is focused at all; the cell itself is read from the
// grid, as it is for a record change.
void TtmGridController::ProcessFocusedItemChanged(int, int AFocusedItem) {
  if (AFocusedItem < 0) return;
  MouseFocusChanged();
}

void TtmGridController::ProcessFocusedRecordChanged(int, int AFocusedRecord) {
  if (AFocusedRecord < 0) return;
  MouseFocusChanged();
}

void TtmGridController::MouseFocusChanged() {
  if (FIsSkipFocusedEvent || !FGrid || FGrid->FocusedRecordIndex() < 0 || FGrid->FocusedItemIndex() < 0) {
    return;
  }
  ProcessClick(FGrid->FocusedRecordIndex(), FGrid->FocusedItemIndex());
}

bool TtmGridController::ProcessClick(int r, int i) {
  // A refused click locks nothing: the grid never moves the focus into the
  // refused cell by itself, and the user's next click (on another cell of the
  // column, handled in the same turn when the program was busy) is a click of
  // its own.
  const bool taken = TryClick(r, i);
  // The test is on the recorded focus: a refused click on the cell already recorded as focused is
  // not reported as blocked.
  if (taken && FFocusedRecordIndex == r && FFocusedItemIndex == i) FGrid->CellEntered(r, i);
  if (OnBlockedFocusWhenClickEvent && (FFocusedRecordIndex != r || FFocusedItemIndex != i)) {
    OnBlockedFocusWhenClickEvent(r, i);
  }
  return taken;
}

// Only a reservation brings the keyboard to the grid; keeping the old cell or falling back to the
// first focusable one, record by record, leaves the keyboard where it is. If no cell can take the
// focus, the recorded cell becomes -1, -1.
void TtmGridController::Refresh() {
  FocusToReserved();
  if (FocusCellIfAllowed(FFocusedRecordIndex, FFocusedItemIndex, false)) return;
  for (int r = 0; FGrid && r < FGrid->RecordCount(); ++r) {
    for (int i = 0; i < FGrid->ItemCount(); ++i) {
      if (FocusCellIfAllowed(r, i, false)) return;
    }
  }
  FFocusedRecordIndex = -1;
  FFocusedItemIndex = -1;
}

// A later reservation replaces an earlier one that was not yet applied. One made while another is
// being applied, for instance by the result handler, is dropped.
void TtmGridController::Reserve(TtmeGridFocusReserveType AType, int ARecordIndex, int AItemIndex) {
  if (FIsProcessing) return;
  FReserveType = AType;
  FReserveRecordIndex = ARecordIndex;
  FReserveItemIndex = AItemIndex;
  // The step that applies it has started: what the user gives from now waits
  // until it is applied (the refresh that applies it comes with the change's
  // notices; at the latest once they have run).
  FReserveStamp = TtmUserInput::Instance().Stamp();
  // A second reservation shares the hold already taken. The number sent with the notice ties it to
  // its hold: if hold 1 ended at a refresh and hold 2 has begun, the late notice 1 finds 2 and
  // releases nothing.
  if (!FReserveHold && tmMessage::Global()) {
    FReserveHold = std::make_unique<TtmUserInput::THold>();
    TtmMessage::Notify(this, &TtmGridController::DoEndReserveHold, QVariant(++FReserveHolds));
  }
}

void TtmGridController::DoEndReserveHold(const QVariant& AParam) {
  // Only the hold it was posted for (a later one waits for its own notices).
  if (AParam.toInt() == FReserveHolds) FReserveHold.reset();
}

void TtmGridController::ReserveFocus(int AFocusRecordIndex, int AFocusItemIndex) {
  Reserve(TtmeGridFocusReserveType::tmeGfrtDirect, AFocusRecordIndex, AFocusItemIndex);
}

// The target is fixed now, from the present focus: with record 4 focused, -1 reserves record 3.
// The range is checked only when the reservation is applied.
void TtmGridController::ReserveFocus(int ARelativeRecordIndexFromCurrent) {
  ReserveFocus(FFocusedRecordIndex + ARelativeRecordIndexFromCurrent, FFocusedItemIndex);
}

void TtmGridController::ReserveFocusLast(int AFocusItemIndex) {
  Reserve(TtmeGridFocusReserveType::tmeGfrtLast, -1, AFocusItemIndex);
}

// Tests FIsProcessing itself, because Reserve returns silently and the match fields would
// otherwise change under the reservation being applied.
void TtmGridController::ReserveFocus(int AMatchItemIndex, const QVariant& AMatchValue, int AFocusItemIndex) {
  if (FIsProcessing) return;
  Reserve(TtmeGridFocusReserveType::tmeGfrtMatch, -1, AFocusItemIndex);
  FMatchItemIndex = AMatchItemIndex;
  FMatchValue = AMatchValue;
}

void TtmGridController::FocusToReserved() {
  if (!IsReserved()) return;
  FIsProcessing = true;
  bool success = false;
  // The reservation is spent and reported whatever happens while applying it.
  struct Finish {
    TtmGridController& c;
    bool& success;
    // Runs at every return and reads success as it stands then. The type is cleared before the
    // report, so the handler sees no reservation pending, while FIsProcessing stays set until the
    // handler is done.
    ~Finish() {
      c.FReserveType = TtmeGridFocusReserveType::tmeGfrtDefault;
      if (c.OnReservedFocusResultEvent) c.OnReservedFocusResultEvent(success);
      c.FIsProcessing = false;
      // Applied: what waited goes on from where it put the focus.
      c.FReserveHold.reset();
    }
  } finish{*this, success};
  int r = -1;
  int i = -1;
  if (!ReservedCell(r, i)) return;
  if (!TtmUserInput::Instance().MayMove(FReserveStamp)) {
    // The user has gone on since (another grid or cell, a control that is no
    // grid, a list): the reservation is spent where the user is.
    success = true;
    return;
  }
  success = FocusCellIfAllowed(r, i, true);
}

// Match and last are resolved against the records present now, so they fit the refilled grid.
// Match takes the first equal value even if that cell turns out to be blocked, and the reservation
// then fails; last passes over records whose cell cannot take the focus. On false, ARecordIndex is
// left as it was.
bool TtmGridController::ReservedCell(int& ARecordIndex, int& AItemIndex) const {
  AItemIndex = FReserveItemIndex;
  switch (FReserveType) {
    case TtmeGridFocusReserveType::tmeGfrtDirect:
      ARecordIndex = FReserveRecordIndex;
      return true;
    case TtmeGridFocusReserveType::tmeGfrtMatch:
      for (int r = 0; FGrid && r < FGrid->RecordCount(); ++r) {
        if (FGrid->CellValue(r, FMatchItemIndex) == FMatchValue) {
          ARecordIndex = r;
          return true;
        }
      }
      return false;
    case TtmeGridFocusReserveType::tmeGfrtLast:
      for (int r = FGrid ? FGrid->RecordCount() - 1 : -1; r >= 0; --r) {
        if (IsFocusable(r, AItemIndex)) {
          ARecordIndex = r;
          return true;
        }
      }
      return false;
    case TtmeGridFocusReserveType::tmeGfrtDefault: break;
  }
  return false;
}
