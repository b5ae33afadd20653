/*
 * Handles the keys that would empty, copy or negate a grid cell. A handler that takes Key by
 * reference uses it up by setting 0, swaps it for another key, or leaves it alone so that it
 * passes on. A posted call names a member function and the destructor cancels that same one, so it
 * cannot reach a destroyed guard. As the focus can move before the call runs, the message carries
 * the record index or value it needs.
 */
#include "ui/grid/tmGridGuards.h"

#include "common/text/tmUtils.h"
#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridSurface.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QClipboard>
#include <QGuiApplication>

void TtmGridDeleteCellController::ProcessKeyDown(int& Key) {
  if (Key != tmGridKey::Delete || !FGrid || !FRows) return;
  const int r = FGrid->FocusedRecordIndex();
  const int i = FGrid->FocusedItemIndex();
  if (r < 0 || i < 0) return;
  // The invalid QVariant stands for an emptied cell. The key is used up whatever Change answers.
  FRows->Change(FGrid, r, i, QVariant());
  Key = 0;
}

TtmGridDeleteConfirmCellController::~TtmGridDeleteConfirmCellController() {
  TtmViewMessage::Cancel(this, &TtmGridDeleteConfirmCellController::DoConfirm);
}

bool TtmGridDeleteConfirmCellController::OriginalValue(int ARecordIndex, QString& AValue) const {
  bool ok = false;
  if (OnGetOriginalCellValue) OnGetOriginalCellValue(ARecordIndex, GridField, ok, AValue);
  return ok;
}

void TtmGridDeleteConfirmCellController::ProcessKeyDown(int& Key, Qt::KeyboardModifiers) {
  if (Key != tmGridKey::Delete || !FGrid || FGrid->FocusedItemIndex() != GridField) return;
  const int r = FGrid->FocusedRecordIndex();
  if (r < 0) return;
  QString value;
  if (!OriginalValue(r, value)) return;
  if (DoNotDeleteOnEmptyOriginalCellValue && value.isEmpty()) return;
  TtmViewMessage::Notify(this, &TtmGridDeleteConfirmCellController::DoConfirm, QVariant(r));
  Key = 0;
}

// The text is tested as it stands when the key arrives. With "5" in the editor the first Backspace
// finds "5" and passes; the next finds an empty text and asks, provided the stored value is not
// empty. DoNotDeleteOnEmptyOriginalCellValue plays no part here.
void TtmGridDeleteConfirmCellController::ProcessEditKeyDown(int AItem, const QWidget* AEdit, int& Key,
                                                            Qt::KeyboardModifiers) {
  if (AItem != GridField || (Key != tmGridKey::Delete && Key != tmGridKey::Backspace)) return;
  QString text;
  if (!TtmViewUtils::GetEditingText(AEdit, text) || !FGrid) return;
  const int r = FGrid->FocusedRecordIndex();
  if (r < 0) return;
  QString value;
  if (!OriginalValue(r, value) || value.isEmpty() || !text.isEmpty()) return;
  TtmViewMessage::Notify(this, &TtmGridDeleteConfirmCellController::DoConfirm, QVariant(r));
  Key = tmGridKey::Escape;
}

void TtmGridDeleteConfirmCellController::DoConfirm(const QVariant& ARecordIndex) {
  if (OnDeleteConfirmEvent) OnDeleteConfirmEvent(ARecordIndex.toInt(), GridField);
}

TtmGridNegativeValueBlocker::~TtmGridNegativeValueBlocker() {
  TtmViewMessage::Cancel(this, &TtmGridNegativeValueBlocker::DoRestore);
}

void TtmGridNegativeValueBlocker::SaveKey(int Key) {
  if (!FGrid || FGrid->FocusedRecordIndex() < 0 || FGrid->FocusedItemIndex() < 0) return;
  FSaveRecordIndex = FGrid->FocusedRecordIndex();
  FSaveItemIndex = FGrid->FocusedItemIndex();
  FSaveKey = Key;
}

bool TtmGridNegativeValueBlocker::ResetNegativeValue() {
  // With nothing saved and nothing focused both sides are -1 and would match, so the sign of the
  // saved index is tested as well.
  if (!FGrid || FGrid->FocusedRecordIndex() != FSaveRecordIndex ||
      FGrid->FocusedItemIndex() != FSaveItemIndex || FSaveRecordIndex < 0) {
    return false;
  }
  // The key counts beside the text: a lone "-" is no number yet and would pass the test below as
  // 0.
  bool negative = FSaveKey == tmGridKey::Minus || FSaveKey == tmGridKey::NumMinus;
  QString text;
  if (FGrid->IsEditing() && TtmViewUtils::GetEditingText(FGrid->Editor(), text)) {
    // A text that is no number counts as 0.
    negative = negative || TtmUtils::DotStrToFloatDef(text, 0) < 0;
  }
  if (negative) {
    TtmViewMessage::Notify(this, &TtmGridNegativeValueBlocker::DoRestore,
                           FGrid->CellValue(FSaveRecordIndex, FSaveItemIndex));
  }
  return negative;
}

// The focus is compared again because it may have left the saved cell since the call was posted.
// The saved state is cleared either way, so an old minus key cannot condemn a later input.
void TtmGridNegativeValueBlocker::DoRestore(const QVariant& AValue) {
  if (FGrid && FGrid->FocusedRecordIndex() == FSaveRecordIndex && FGrid->FocusedItemIndex() == FSaveItemIndex) {
    FGrid->SetEditValue(AValue);
  }
  FSaveRecordIndex = -1;
  FSaveItemIndex = -1;
  FSaveKey = 0;
}

TtmGridValueCopyBlocker::~TtmGridValueCopyBlocker() {
  TtmViewMessage::Cancel(this, &TtmGridValueCopyBlocker::DoClearClipboard);
}

void TtmGridValueCopyBlocker::ProcessKeyDownEvent(int& Key, Qt::KeyboardModifiers Shift) {
  if (FGrid && FGrid->FocusedItemIndex() == FItem) Block(Key, Shift);
}

void TtmGridValueCopyBlocker::ProcessEditKeyDownEvent(int AItem, int& Key, Qt::KeyboardModifiers Shift) {
  if (AItem == FItem) Block(Key, Shift);
}

void TtmGridValueCopyBlocker::Block(int& Key, Qt::KeyboardModifiers Shift) {
  if (!Shift.testFlag(Qt::ControlModifier) || (Key != tmGridKey::C && Key != tmGridKey::X)) return;
  // Used up before the pending test, so a repeated Ctrl+C is swallowed too, while one clearing
  // call serves them all.
  Key = 0;
  if (FIsSendedMessage) return;
  FIsSendedMessage = true;
  TtmViewMessage::Notify(this, &TtmGridValueCopyBlocker::DoClearClipboard);
}

void TtmGridValueCopyBlocker::DoClearClipboard(const QVariant&) {
  FIsSendedMessage = false;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear();
}
