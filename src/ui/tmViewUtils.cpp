/*
 * Gives the views and grid components small helpers for grids, tab bars, line edits, currency
 * editors and worksheet cells. They keep no state: each works on the object it is given, and a
 * null object makes it do nothing or answer false, 0 or an empty value. Lookups that answer bool
 * write their result through a reference, to be read only after true. The header's NotifyEvent
 * template relies on UpdateChangedGridValue to commit an edit before it builds the set.
 */
#include "ui/tmViewUtils.h"

#include "common/system/tmSystemUtility.h"
#include "common/text/tmFormatFloat.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmGridController.h"
#include "ui/tmView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

#include <cassert>

QString TtmViewUtils::FormatFloat(const QString& AFormat, const TtmViewData& AData) {
  double value = 0;
  if (!tmSystemUtility::VariantToExtended(AData.GetVariant(), value)) return QString();
  return tmFormatFloat(AFormat, value);
}

// With a header of 24, rows of 20, five records of which one is hidden, and a footer of 20, the
// height is 24 + 4 * 20 + 20 + 2 = 126. The extra 2 is added only with a footer.
int TtmViewUtils::CalculateGridHeight(const IGridSurface* AGrid, bool AIsExceptHeaderHeight) {
  if (!AGrid) return 0;
  int height = 0;
  if (AGrid->IsHeaderVisible() && !AIsExceptHeaderHeight) height += AGrid->HeaderHeight();
  int visible = 0;
  for (int r = 0; r < AGrid->RecordCount(); ++r) {
    if (!AGrid->IsRecordHidden(r)) ++visible;
  }
  height += visible * AGrid->RowHeight();
  if (AGrid->IsFooterVisible()) height += AGrid->FooterHeight() + 2;
  return height;
}

// True says that an action was given and triggered, not that its work succeeded.
bool TtmViewUtils::ExecuteAction(QAction* AAction) {
  if (!AAction) return false;
  AAction->trigger();
  return true;
}

// Both indexes are checked before either is set, so a bad position leaves the focus where it was.
bool TtmViewUtils::FocusGridCell(IGridSurface* AGrid, int ARecordIndex, int AItemIndex) {
  if (!AGrid) return false;
  if (AItemIndex < 0 || AItemIndex >= AGrid->ItemCount()) return false;
  if (ARecordIndex < 0 || ARecordIndex >= AGrid->RecordCount()) return false;
  AGrid->SetFocusedItem(AItemIndex);
  AGrid->SetFocusedRecord(ARecordIndex);
  return true;
}

void TtmViewUtils::FocusGridView(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift) {
  if (!AView) return;
  // Key goes by reference and FocusCell may change it, so the Tab test that follows sees the value
  // it left.
  AView->FocusCell(Key, Shift, AView->GetFocusedRecordIndex(), AView->GetFocusedItemIndex());
  // A grid raises its bound keys with the grid key codes.
  if (Key == tmGridKey::Tab || Key == Qt::Key_Tab || Key == Qt::Key_Backtab) Key = 0;
}

bool TtmViewUtils::GetEditingText(const QWidget* AEdit, QString& AText) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(AEdit)) {
    AText = edit->text();
    return true;
  }
  // A combo box that is not editable has no line edit; the answer is then false and AText stays as
  // it was.
  if (const auto* combo = qobject_cast<const QComboBox*>(AEdit); combo && combo->lineEdit()) {
    AText = combo->lineEdit()->text();
    return true;
  }
  return false;
}

bool TtmViewUtils::GetEditingTextLength(const QWidget* AEdit, int& ALength) {
  QString text;
  if (!GetEditingText(AEdit, text)) return false;
  ALength = int(text.length());
  return true;
}

bool TtmViewUtils::GetEditingTextPosition(const QWidget* AEdit, int& APosition) {
  const QLineEdit* edit = qobject_cast<const QLineEdit*>(AEdit);
  // The first cast gives null for a combo box, so its inner line edit is used instead; that is
  // null too when the combo is not editable.
  if (const auto* combo = qobject_cast<const QComboBox*>(AEdit)) edit = combo->lineEdit();
  if (!edit) return false;
  APosition = edit->cursorPosition();
  return true;
}

bool TtmViewUtils::GetFocusedGridItemIndex(const IGridSurface* AGrid, int& AItemIndex) {
  if (!AGrid || AGrid->FocusedItemIndex() < 0) return false;
  AItemIndex = AGrid->FocusedItemIndex();
  return true;
}

bool TtmViewUtils::GetFocusedGridRecordIndex(const IGridSurface* AGrid, int& ARecordIndex) {
  if (!AGrid || AGrid->FocusedRecordIndex() < 0) return false;
  ARecordIndex = AGrid->FocusedRecordIndex();
  return true;
}

// The record is read first, so ARecordIndex may already be written when the item is missing and
// the answer is false.
bool TtmViewUtils::GetFocusedGridPosition(const IGridSurface* AGrid, int& ARecordIndex, int& AItemIndex) {
  return GetFocusedGridRecordIndex(AGrid, ARecordIndex) && GetFocusedGridItemIndex(AGrid, AItemIndex);
}

QScrollBar* TtmViewUtils::GetGridMainVScrollBar(const IGridSurface* AGrid) {
  return AGrid ? AGrid->VerticalScrollBar() : nullptr;
}

bool TtmViewUtils::GetGridPositionByMousePosition(const IGridSurface* AGrid, int X, int Y,
                                                  TtmrGridPosition& APosition) {
  if (!AGrid) return false;
  // Kept in a local so that a miss leaves APosition untouched.
  const TtmrGridPosition hit = AGrid->HitTest(QPoint(X, Y));
  if (hit.PositionType == TtmeGridPositionType::tmeGptNone) return false;
  APosition = hit;
  return true;
}

bool TtmViewUtils::GetCellIndexByMouseOver(const IGridSurface* AGrid, const QPoint& AMousePosition,
                                           int& ARecordIndex, int& AColumnIndex) {
  TtmrGridPosition hit;
  // Headers, footers and other parts that are not cells count as a miss here, although
  // GetGridPositionByMousePosition accepts them.
  if (!GetGridPositionByMousePosition(AGrid, AMousePosition.x(), AMousePosition.y(), hit) ||
      hit.PositionType != TtmeGridPositionType::tmeGptCell) {
    return false;
  }
  ARecordIndex = hit.RecordIndex;
  AColumnIndex = hit.ItemIndex;
  return true;
}

bool TtmViewUtils::GetRecordIndexByVisibleIndex(const IGridSurface* AGrid, int AVisibleIndex,
                                                int& ARealRecordIndex) {
  // Hidden records have no visible index.
  if (!AGrid || AVisibleIndex < 0) return false;
  int visible = -1;
  for (int r = 0; r < AGrid->RecordCount(); ++r) {
    // The count rises only for records that are not hidden, as the first test cuts off the second.
    // With record 1 hidden, visible index 1 passes record 0 (count 0), skips record 1 and stops at
    // record 2 (count 1).
    if (AGrid->IsRecordHidden(r) || ++visible != AVisibleIndex) continue;
    ARealRecordIndex = r;
    return true;
  }
  return false;
}

TtmViewControls TtmViewUtils::GetViewControls(const IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                              const TtmGridViewGetControls& AGetControls) {
  // Only the record index is checked; AItemIndex reaches the callback as given. Without a callback
  // a valid record gets the default controls, not the read-only ones.
  if (!AGrid || ARecordIndex < 0 || ARecordIndex >= AGrid->RecordCount()) return kReadOnlyControls;
  TtmViewControls controls;
  if (AGetControls) AGetControls(ARecordIndex, AItemIndex, controls);
  return controls;
}

TtmViewEffects TtmViewUtils::GetViewEffects(const IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                            const TtmGridViewGetEffects& AGetEffects) {
  if (!AGrid || ARecordIndex < 0 || ARecordIndex >= AGrid->RecordCount()) return {};
  TtmViewEffects effects;
  if (AGetEffects) AGetEffects(ARecordIndex, AItemIndex, effects);
  return effects;
}

void TtmViewUtils::SetGridRecordCount(IGridSurface* AGrid, int ACount) {
  if (!AGrid) return;
  AGrid->SetRecordCount(ACount);
  // A check for debug builds only; with NDEBUG it disappears, so nothing may depend on it.
  assert(AGrid->RecordCount() == ACount);
}

// Tabs are dropped from and added at the end, so the leading tabs keep their texts. New tabs have
// no caption until the caller sets one.
void TtmViewUtils::SetTabCount(QTabBar* ATabControl, int ACount) {
  if (!ATabControl) return;
  while (ATabControl->count() > ACount) ATabControl->removeTab(ATabControl->count() - 1);
  while (ATabControl->count() < ACount) ATabControl->addTab(QString());
  assert(ATabControl->count() == ACount);
}

void TtmViewUtils::SetEditableColumn(IGridSurface* AGrid, int AItemIndex, bool AFlag) {
  if (AGrid) AGrid->SetColumnEditable(AItemIndex, AFlag);
}

void TtmViewUtils::SetFocusableColumn(IGridSurface* AGrid, int AItemIndex, bool AFlag) {
  if (AGrid) AGrid->SetColumnFocusable(AItemIndex, AFlag);
}

// Needed before reading a record during an edit, as the typed value is otherwise still in the
// editor and not in the grid.
void TtmViewUtils::UpdateChangedGridValue(IGridSurface* AGrid) {
  if (AGrid && AGrid->IsEditing()) AGrid->PostEditValue();
}

void TtmViewUtils::SetCurrencyEditValue(TmvcxCurrencyEdit* AEdit, const TtmViewData& AValue) {
  if (!AEdit) return;
  // Empty data shows as a blank editor, which GetCurrencyEditValue reads back as null; 0 stays a
  // real value in both directions.
  if (AValue.IsEmpty()) {
    AEdit->clear();
  } else {
    AEdit->SetValue(AValue.GetFloat());
  }
}

TtmViewData TtmViewUtils::GetCurrencyEditValue(const TmvcxCurrencyEdit* AEdit) {
  TtmViewData data;
  if (!AEdit || AEdit->text().isEmpty()) {
    data.SetNull();
  } else {
    data.SetFloat(AEdit->Value());
  }
  return data;
}

// An empty format or a negative number of places means "keep the current one", so a caller can
// change a single setting; 0 places is a valid choice.
void TtmViewUtils::SetCurrencyFormat(TmvcxCurrencyEdit* AEdit, const QString& ADisplayFormat,
                                     const QString& AEditFormat, int ADecimalPlace) {
  if (!AEdit) return;
  if (!ADisplayFormat.isEmpty()) AEdit->DisplayFormat = ADisplayFormat;
  if (!AEditFormat.isEmpty()) AEdit->EditFormat = AEditFormat;
  if (ADecimalPlace >= 0) AEdit->DecimalPlaces = ADecimalPlace;
}

void TtmViewUtils::SetEditValue(TmvcxCurrencyEdit* AEdit, double AValue, bool AIsSetGreaterThan) {
  if (!AEdit) return;
  // With the flag the value acts as an upper limit: for 100, an editor at 120 becomes 100, while
  // one at 80 stays and raises no signal.
  if (AIsSetGreaterThan && !(AEdit->Value() > AValue)) return;
  AEdit->SetValue(AValue);
  // Setting a value from code does not count as finishing an edit, so the signal is raised by hand
  // to make listeners take the value over.
  emit AEdit->editingFinished();
}

void TtmViewUtils::SetFocus(QWidget* AControl) {
  if (AControl && AControl->isVisible() && AControl->isEnabled()) AControl->setFocus();
}

// Writes only into cells that already exist and does not create one; false tells the caller that
// nothing was written.
bool TtmViewUtils::SetSpreadSheetCellValue(ITmWorksheet* ASheet, int ARow, int ACol,
                                           const QString& AValue) {
  if (!ASheet || !ASheet->CellExists(ARow, ACol)) return false;
  ASheet->SetCellText(ARow, ACol, AValue);
  return true;
}
