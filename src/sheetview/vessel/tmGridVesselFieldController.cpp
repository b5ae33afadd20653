/*
 * Turns the keys, text changes, commits, focus moves and list clicks of a grid's vessel column
 * into OnChangedVessel calls, or into showing, moving and hiding the drop-down list. Every
 * reported change goes through Raise, which closes the list and clears the remembered key before
 * it calls out. The key handler leaves its last key in FStatus.LastEditKey, where the text and
 * commit handlers read it, so a key must arrive here before the text change or commit it causes.
 * GridView and VesselListView may be null, and their uses are guarded for that.
 */
#include "sheetview/vessel/tmGridVesselFieldController.h"

#include "common/runtime/tmLog.h"
#include "ui/controls/tmVesselDropDownList.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridSurface.h"
#include "ui/tmViewUtils.h"

#include <QApplication>
#include <QLineEdit>
#include <QVariant>

namespace {

const QString kGridVesselFieldControllerSource = QStringLiteral("TtmGridVesselFieldController");

void LogHandler(const char* AName) { TtmLog::Debug(QString::fromLatin1(AName), kGridVesselFieldControllerSource); }

}  // namespace

bool TtmGridVesselFieldController::HasFocusedRecord() const {
  return GridView && GridView->FocusedRecordIndex() >= 0;
}

// A hidden list counts as having no selection, so a row left marked from an earlier search cannot
// be taken by Enter.
bool TtmGridVesselFieldController::SelectedVesselID(int& AVesselID) const {
  return VesselListView && VesselListView->IsListVisible() &&
         VesselListView->GetSelectedVesselID(AVesselID);
}

void TtmGridVesselFieldController::ShowList(const QString& AText, QWidget* AEditor) {
  if (!GridView) return;
  // The cell is noted before the list is tested for, so with a focused record IsListShown answers
  // true even when no VesselListView is set.
  FShowListRecordIndex = GridView->FocusedRecordIndex();
  FShowListItemIndex = GridView->FocusedItemIndex();
  if (!VesselListView) return;
  VesselListView->ShowList(AText, AEditor);
  VesselListView->RecomputeWidth();
}

void TtmGridVesselFieldController::HideList() {
  FShowListRecordIndex = -1;
  FShowListItemIndex = -1;
  if (VesselListView) VesselListView->HideList();
}

void TtmGridVesselFieldController::Raise(TtmeVesselEvent AEvent, const TtmViewData& AValue) {
  HideList();
  FStatus.LastEditKey = 0;
  if (!OnChangedVessel) return;
  TtmrViewSet cell;
  cell.Init();
  cell.Data = AValue;
  cell.IsChanged = true;
  // The cell is a local passed by reference, so a handler that needs it later must copy it.
  // Without a grid the record index is -1.
  OnChangedVessel(AEvent, GridView ? GridView->FocusedRecordIndex() : -1, VesselField, cell);
}

void TtmGridVesselFieldController::ProcessPropertiesChange(QWidget* Sender) {
  LogHandler("ProcessPropertiesChange");
  const auto* edit = qobject_cast<const QLineEdit*>(Sender);
  // A text change that follows Escape must not open the list again. A sender that is no line edit
  // has no text to search with, so it hides the list too.
  if (FStatus.LastEditKey != tmGridKey::Escape && edit) {
    ShowList(edit->text(), Sender);
  } else {
    HideList();
  }
}

void TtmGridVesselFieldController::ProcessEditKeyDownEvent(int AItem, int& Key, Qt::KeyboardModifiers,
                                                           QWidget* AEdit) {
  LogHandler("ProcessEditKeyDownEvent");
  if (AItem != VesselField) return;
  const bool listVisible = VesselListView && VesselListView->IsListVisible();
  switch (Key) {
    case tmGridKey::Enter:
      if (HasFocusedRecord()) {
        int id = 0;
        TtmViewData value;
        if (SelectedVesselID(id)) {
          value.SetInteger(id);
          Raise(TtmeVesselEvent::tmeVeSelect, value);
        } else {
          // The text is read from the editor because this runs on the key itself, ahead of the
          // grid's commit.
          QString text;
          TtmViewUtils::GetEditingText(AEdit, text);
          value.SetString(text);
          Raise(TtmeVesselEvent::tmeVeConfirm, value);
        }
      }
      break;
    case tmGridKey::Escape:
      // Key is left as it is, so closing the list does not use up the Escape.
      HideList();
      break;
    case tmGridKey::PageUp:
    case tmGridKey::PageDown:
      if (listVisible) {
        const int page = VesselListView->RowsPerPage();
        VesselListView->MoveSelection(Key == tmGridKey::PageUp ? -page : page);
        // Zero marks the key as used, so that the grid does not leave the row while the user moves
        // through the list. With the list hidden the key passes on unchanged.
        Key = 0;
      }
      break;
    case tmGridKey::Up:
    case tmGridKey::Down:
      if (listVisible) {
        VesselListView->MoveSelection(Key == tmGridKey::Up ? -1 : 1);
        Key = 0;
      }
      break;
    case tmGridKey::Left:
    case tmGridKey::Right: {
      const TtmrGridEditState state = TtmrGridEditState::Of(AEdit);
      // At the edge of the text an arrow key would leave the cell, and that closes the list. With
      // a text of length 3, Right is used up at caret 3 but still moves the caret at 2.
      if (listVisible && state.IsTextEditor &&
          (Key == tmGridKey::Left ? state.CaretPosition == 0 : state.CaretPosition == state.TextLength)) {
        Key = 0;
      }
      break;
    }
    default:
      break;
  }
  // Stored after the switch on purpose: Raise has just cleared the value during Enter, and writing
  // Enter back is what makes ProcessEditValueChanged skip the commit that follows. A key used up
  // above is stored as 0.
  FStatus.LastEditKey = std::uint16_t(Key);
}

void TtmGridVesselFieldController::ProcessKeyDownEvent(int& Key, Qt::KeyboardModifiers) {
  LogHandler("ProcessKeyDownEvent");
  if (!GridView || GridView->FocusedItemIndex() != VesselField || Key != tmGridKey::Delete) return;
  if (!HasFocusedRecord()) return;
  TtmViewData empty;
  empty.SetString(QString());
  Raise(TtmeVesselEvent::tmeVeInput, empty);
  Key = 0;
}

void TtmGridVesselFieldController::ProcessEditValueChanged(int AItem, const QVariant& AValue) {
  LogHandler("ProcessEditValueChanged");
  if (!HasFocusedRecord() || AItem != VesselField) return;
  // Enter has already raised Select or Confirm from the key handler, and Escape gives the edit up,
  // so neither may raise Input as well.
  if (FStatus.LastEditKey == tmGridKey::Enter || FStatus.LastEditKey == tmGridKey::Escape) return;
  // When the focus has moved into the list, the typed fragment is not the answer;
  // ProcessVesselListClick reports the chosen row.
  if (VesselListView && VesselListView->HasListFocus()) return;
  TtmViewData value;
  value.SetString(AValue.toString());
  Raise(TtmeVesselEvent::tmeVeInput, value);
}

void TtmGridVesselFieldController::ProcessExit() {
  LogHandler("ProcessExit");
  if (VesselListView && VesselListView->IsListVisible() && VesselListView->HasListFocus()) return;
  HideList();
}

void TtmGridVesselFieldController::WatchGridExit(QWidget* AGrid) {
  FExitGrid = AGrid;
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* AOld, QWidget* ANow) {
    // The new focus first: a focus that goes nowhere is no exit.
    if (!ANow || !AOld || !FExitGrid) return;
    QWidget* grid = FExitGrid;
    // The editor is a descendant of the grid, so moving between the two is no exit.
    const auto inGrid = [grid](const QWidget* AWidget) { return AWidget == grid || grid->isAncestorOf(AWidget); };
    if (inGrid(AOld) && !inGrid(ANow)) ProcessExit();
  });
}

void TtmGridVesselFieldController::ProcessFocusedItemChangedEvent() {
  LogHandler("ProcessFocusedItemChangedEvent");
  HideList();
}

void TtmGridVesselFieldController::ProcessFocusedRecordChangedEvent() {
  LogHandler("ProcessFocusedRecordChangedEvent");
  HideList();
}

void TtmGridVesselFieldController::ProcessVesselListClick() {
  LogHandler("ProcessVesselListClick");
  int id = 0;
  // The ID has to be read before Raise hides the list, since SelectedVesselID answers false for a
  // hidden one.
  if (!HasFocusedRecord() || !SelectedVesselID(id)) return;
  TtmViewData value;
  value.SetInteger(id);
  Raise(TtmeVesselEvent::tmeVeSelect, value);
}
