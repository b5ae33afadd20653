#include "sheetview/workbook/tmSheetBoundKeyHandler.h"

#include "ui/grid/tmGridController.h"
#include "ui/tmView.h"
#include "ui/tmViewUtils.h"

namespace {

enum class TKeyKind { Tab, ShiftTab, Enter, Left, Up, Right, Down, Other };

TKeyKind KindOf(int AKey, Qt::KeyboardModifiers AShift) {
  switch (AKey) {
    case tmGridKey::Tab:
      return AShift.testFlag(Qt::ShiftModifier) ? TKeyKind::ShiftTab : TKeyKind::Tab;
    case tmGridKey::Enter:
      return TKeyKind::Enter;
    case tmGridKey::Left:
      return TKeyKind::Left;
    case tmGridKey::Up:
      return TKeyKind::Up;
    case tmGridKey::Right:
      return TKeyKind::Right;
    case tmGridKey::Down:
      return TKeyKind::Down;
    default:
      return TKeyKind::Other;
  }
}

void First(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift) { AView->FocusCell(Key, Shift, 0, 0); }

void Last(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift) {
  AView->FocusCell(Key, Shift, AView->GetRowCount() - 1, AView->GetColumnCount() - 1);
}

void RowStart(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift) {
  AView->FocusCell(Key, Shift, AView->GetFocusedRecordIndex(), 0);
}

void RowEnd(TtmGridView* AView, int& Key, Qt::KeyboardModifiers Shift) {
  AView->FocusCell(Key, Shift, AView->GetFocusedRecordIndex(), AView->GetColumnCount() - 1);
}

}  // namespace

TtmSheetBoundKeyHandler::TtmSheetBoundKeyHandler(TtmGridView* AVesselParticularView, TtmGridView* ADoConsView,
                                                 TtmGridView* ACargoView, TtmGridView* APortRotationView,
                                                 TtmGridView* AOperationExpenseView,
                                                 TtmGridView* ABunkerExpenseView, TtmGridView* AResultView)
    : FVesselParticularView(AVesselParticularView),
      FDoConsView(ADoConsView ? ADoConsView : AVesselParticularView),
      FCargoView(ACargoView),
      FPortRotationView(APortRotationView),
      FOperationExpenseView(AOperationExpenseView),
      FBunkerExpenseView(ABunkerExpenseView),
      FResultView(AResultView),
      FLastResultAreaView(AOperationExpenseView) {}

void TtmSheetBoundKeyHandler::SetFocusedView(TtmGridView* AView) {
  if (AView && (AView == FOperationExpenseView || AView == FBunkerExpenseView || AView == FResultView)) {
    FLastResultAreaView = AView;
  }
}

void TtmSheetBoundKeyHandler::HandleBoundKey(TtmGridView* AView, int& Key, int AItemIndex, int ARecordIndex,
                                             Qt::KeyboardModifiers Shift) {
  Q_UNUSED(AItemIndex);
  Q_UNUSED(ARecordIndex);
  if (!AView) return;
  const TKeyKind kind = KindOf(Key, Shift);
  const auto drop = [&Key] { Key = 0; };

  if (AView == FVesselParticularView) {
    switch (kind) {
      case TKeyKind::Tab:
      case TKeyKind::Enter: First(FCargoView, Key, Shift); break;
      case TKeyKind::Down: TtmViewUtils::FocusGridView(FCargoView, Key, Shift); break;
      default: drop(); break;
    }
  } else if (AView == FCargoView) {
    switch (kind) {
      case TKeyKind::Tab:
      case TKeyKind::Enter: First(FPortRotationView, Key, Shift); break;
      case TKeyKind::ShiftTab: Last(FDoConsView, Key, Shift); break;
      case TKeyKind::Up: TtmViewUtils::FocusGridView(FVesselParticularView, Key, Shift); break;
      case TKeyKind::Down: TtmViewUtils::FocusGridView(FPortRotationView, Key, Shift); break;
      default: drop(); break;
    }
  } else if (AView == FPortRotationView) {
    switch (kind) {
      case TKeyKind::Tab:
      case TKeyKind::Enter: First(FOperationExpenseView, Key, Shift); break;
      case TKeyKind::ShiftTab: Last(FCargoView, Key, Shift); break;
      case TKeyKind::Up: TtmViewUtils::FocusGridView(FCargoView, Key, Shift); break;
      case TKeyKind::Down: TtmViewUtils::FocusGridView(FLastResultAreaView, Key, Shift); break;
      default: drop(); break;
    }
  } else if (AView == FOperationExpenseView) {
    switch (kind) {
      case TKeyKind::Tab:
      case TKeyKind::Enter: First(FBunkerExpenseView, Key, Shift); break;
      case TKeyKind::ShiftTab:
      case TKeyKind::Up: Last(FPortRotationView, Key, Shift); break;
      case TKeyKind::Right: RowStart(FBunkerExpenseView, Key, Shift); break;
      default: drop(); break;
    }
  } else if (AView == FBunkerExpenseView) {
    switch (kind) {
      case TKeyKind::Tab:
      case TKeyKind::Enter: First(FResultView, Key, Shift); break;
      case TKeyKind::ShiftTab: FOperationExpenseView->FocusCell(Key, Shift, 4, 0); break;
      case TKeyKind::Left: RowEnd(FOperationExpenseView, Key, Shift); break;
      case TKeyKind::Up: Last(FPortRotationView, Key, Shift); break;
      case TKeyKind::Right: RowStart(FResultView, Key, Shift); break;
      default: drop(); break;
    }
  } else if (AView == FResultView) {
    switch (kind) {
      case TKeyKind::ShiftTab:
        FBunkerExpenseView->FocusCell(Key, Shift, 3, FBunkerExpenseView->GetColumnCount() - 1);
        break;
      case TKeyKind::Enter: break;  // the only key left as it was
      case TKeyKind::Left: RowEnd(FBunkerExpenseView, Key, Shift); break;
      case TKeyKind::Up: Last(FPortRotationView, Key, Shift); break;
      default: drop(); break;
    }
  }
}
