// The frame's reactions: per-row editors, keys, clicks, the port cell events,
// the toolbar, the calendar and (S)ECA actions and the section settings.

#include "common/runtime/tmError.h"
#include "common/runtime/tmTimeUtils.h"
#include "common/widgets/tmTextCap.h"
#include "sheetview/port/tmPortRotationFrame.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "sheetview/port/tmPortRotationView.h"
#include "ui/calendar/tmCalendarDialog.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmcxControls.h"
#include "ui/dialogs/mvSECAOptions.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace C = tmPortColumn;

namespace {

// The results the two modal dialogs here are checked for. The calendar takes kModalNo as a wish to
// empty the cell; a result that is neither of the two leaves the row as it was.
constexpr int kModalOk = 1;
constexpr int kModalNo = 7;

QIcon ButtonGlyph(const QString& ALetter, const QColor& AColor) {
  QPixmap picture(14, 14);
  // A new pixmap's contents are undefined, so it is made transparent first; otherwise the corners
  // outside the rounded square would show whatever the memory held.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(AColor);
  painter.drawRoundedRect(0, 0, 14, 14, 3, 3);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPointSize(7);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(0, 0, 14, 14), Qt::AlignCenter, ALetter);
  return QIcon(picture);
}

QIcon PencilGlyph() {
  QPixmap picture(14, 14);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(180, 120, 20), 3));
  painter.drawLine(3, 11, 11, 3);
  painter.setPen(QPen(QColor(60, 60, 60), 1));
  painter.drawLine(1, 13, 3, 11);
  return QIcon(picture);
}

// The two columns whose times are chosen in the calendar and not typed; keys, clicks and
// CalendarAction all test for them here.
bool IsTimeColumn(int AItemIndex) { return AItemIndex == C::Arrival || AItemIndex == C::Departure; }

}  // namespace

// Editors ---------------------------------------------------------------------------

QWidget* TtmPortRotationFrame::CreateEditor(QWidget* AParent, int ARecordIndex, int AItemIndex) {
  QWidget* editor = CreateCellEditor(AParent, ARecordIndex, AItemIndex);
  // Every number editor reports its changes to the negative value blocker.
  if (auto* number = qobject_cast<TmvcxCurrencyEdit*>(editor)) {
    // FIsValidating is set while WatchLimit writes a clamped value. WatchLimit connected its slot
    // earlier, in CreateCellEditor, so a clamped entry skips this slot for the inner change and
    // reaches the blocker once, when the outer change gets here with the flag down again.
    connect(number, &QLineEdit::textChanged, this, [this] {
      if (!FIsValidating) FNegativeBlocker->ResetNegativeValue();
    });
  }
  return editor;
}

// Picks the editor by column first and by the column's editor kind second. A row without an item,
// and a column that neither way covers, yields nullptr.
QWidget* TtmPortRotationFrame::CreateCellEditor(QWidget* AParent, int ARecordIndex, int AItemIndex) {
  const TtmrPortViewItem* item = FView->ItemAt(ARecordIndex);
  if (!item) return nullptr;
  const bool hasPort = !item->Port.Data.IsNone();
  const TtmGridColumn& column = FModel->Columns()[AItemIndex];
  switch (AItemIndex) {
    case C::PortName: return CreatePortEditor(AParent, ARecordIndex);
    case C::LDRate:
    case C::PortCharge: {
      auto* edit = new TmvcxCurrencyEdit(AParent);
      TtmTextCap::Set(edit, column.Cap);
      TtmViewUtils::SetCurrencyFormat(edit, FView->CurrencyFormat, FView->EditFormat, FView->DecimalPlace);
      // The amount can be edited without a port, but the button needs one, since its click event
      // hands over the row's item.
      if (hasPort) {
        edit->AddButton(ButtonGlyph(QStringLiteral("$"), QColor(60, 120, 60)));
        const bool isLDRate = AItemIndex == C::LDRate;
        // Only the column's choice is captured. The handler itself is read from the view at the
        // click, so one set after the editor was made is still the one called.
        connect(edit, &TmvcxCurrencyEdit::OnButtonClick, this, [this, isLDRate] {
          RaisePortItem(isLDRate ? FView->OnLDRateClick : FView->OnPortChargeClick);
        });
      }
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      return edit;
    }
    case C::Arrival:
    case C::Departure: {
      // Arrival and departure are blocked separately. A blocked cell gets a bare read-only edit
      // without the Calendar button, in line with CellClicked, which does not open the calendar
      // for it either.
      if (item->Arrival.Controls.Contains(TtmeViewControl::tmeVcBlockFocus) && AItemIndex == C::Arrival) {
        auto* edit = new TmvcxTextEdit(AParent);
        edit->setReadOnly(true);
        return edit;
      }
      if (item->Departure.Controls.Contains(TtmeViewControl::tmeVcBlockFocus) && AItemIndex == C::Departure) {
        auto* edit = new TmvcxTextEdit(AParent);
        edit->setReadOnly(true);
        return edit;
      }
      auto* edit = new TmvcxButtonEdit(AParent);
      edit->setReadOnly(true);
      edit->AddButton(ButtonGlyph(QStringLiteral("C"), QColor(60, 90, 160)), QStringLiteral("Calendar"));
      connect(edit, &TmvcxButtonEdit::OnButtonClick, this, [this] { CalendarAction(); });
      edit->setContextMenuPolicy(Qt::NoContextMenu);
      return edit;
    }
    default: break;
  }
  if (column.Editor == TtmeGridEditorKind::tmeGekCurrency) {
    auto* edit = new TmvcxCurrencyEdit(AParent);
    TtmTextCap::Set(edit, column.Cap);
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    // A limit of zero or less means the column has none, and its editor is not watched.
    if (LimitOf(AItemIndex) > 0) WatchLimit(edit, AItemIndex);
    return edit;
  }
  return nullptr;
}

// ItemAt is dereferenced unchecked, so the row must exist; CreateCellEditor has tested it before
// it calls this.
QWidget* TtmPortRotationFrame::CreatePortEditor(QWidget* AParent, int ARecordIndex) {
  const TtmrPortViewItem& item = *FView->ItemAt(ARecordIndex);
  const TtmrPortViewData& port = item.Port.Data;
  const bool isCoordinate = port.FDataType == TtmePortViewDataType::tmePvdtCoordinate;
  const bool isTablePort = port.FDataType == TtmePortViewDataType::tmePvdtPort;
  bool pencil = port.IsMalformed() || isCoordinate;
  // An empty row offers the pencil only where the next port may be entered: not on a margin row,
  // and only on the first row or right below a row that holds a port. With ports in rows 0 and 1,
  // row 2 gets the pencil and row 3 a plain text edit.
  if (port.IsNone()) {
    const TtmrPortViewItem* above = FView->ItemAt(ARecordIndex - 1);
    pencil = item.PortType.GetPortType() != TtmePortType::tmePtMargin &&
             (ARecordIndex == 0 || (above && !above->Port.Data.IsNone()));
  }
  QLineEdit* editor = nullptr;
  if (pencil) {
    auto* edit = new TmvcxButtonEdit(AParent);
    edit->AddButton(PencilGlyph(), QStringLiteral("Coordinates"));
    // A row that already holds coordinates opens them directly; a malformed or empty one gets the
    // port menu at the mouse pointer instead.
    connect(edit, &TmvcxButtonEdit::OnButtonClick, this, [this, isCoordinate] {
      if (isCoordinate) {
        FPortField.ShowCoordinates(QChar());
      } else {
        FPortMenu->popup(QCursor::pos());
      }
    });
    editor = edit;
  } else if (isTablePort) {
    auto* edit = new TmvcxButtonEdit(AParent);
    const bool isCanal = port.IsCanal(FView->PortViewTable());
    // The cargo button has to be added first: the click slot below knows it by index 0. Without
    // it, the toll or info button takes index 0 itself.
    if (item.IsSynchronized) {
      edit->AddButton(ButtonGlyph(QStringLiteral("C"), QColor(150, 90, 30)), QStringLiteral("Port Cargo"));
    }
    if (isCanal) {
      edit->AddButton(ButtonGlyph(QStringLiteral("T"), QColor(30, 110, 150)), QStringLiteral("Canal Toll Calculator"));
    } else {
      edit->AddButton(ButtonGlyph(QStringLiteral("i"), QColor(30, 110, 150)), QStringLiteral("Port Info"));
    }
    // The slot works with the state the buttons were built from, not the row's present one, so
    // that an index keeps meaning the button that was drawn.
    const bool synchronized = item.IsSynchronized;
    connect(edit, &TmvcxButtonEdit::OnButtonClick, this, [this, synchronized, isCanal](QObject*, int AIndex) {
      if (synchronized && AIndex == 0) {
        RaisePortItem(FView->OnLoadingDischargingCargoClick);
      } else {
        RaisePortItem(isCanal ? FView->OnCanalCalcClick : FView->OnPortInfoClick);
      }
    });
    editor = edit;
  } else {
    editor = new TmvcxTextEdit(AParent);
  }
  TtmTextCap::Set(editor, 50);
  editor->setContextMenuPolicy(Qt::NoContextMenu);
  return editor;
}

// Holds a number at its column's limit while it is typed. With a limit of 99, typing 150 turns the
// text into 99, while 99 itself and text that does not parse are left alone.
void TtmPortRotationFrame::WatchLimit(TmvcxCurrencyEdit* AEdit, int AItemIndex) {
  connect(AEdit, &QLineEdit::textChanged, this, [this, AEdit, AItemIndex] {
    // setText below raises textChanged again; the flag makes that inner call return at once and
    // also keeps it from the negative value blocker.
    if (FIsValidating) return;
    FIsValidating = true;
    double value = 0;
    const double limit = LimitOf(AItemIndex);
    if (TmvcxCurrencyEdit::ParseNumber(AEdit->text(), value) && value > limit) {
      AEdit->setText(QString::number(limit, 'f', 0));
    }
    FIsValidating = false;
  });
}

// Keys ------------------------------------------------------------------------------

bool TtmPortRotationFrame::GridKey(int& Key, Qt::KeyboardModifiers) {
  // The calendar call is posted and the focus settled first, because CalendarAction works on
  // whichever cell is focused when it runs. Setting Key to 0 marks the Enter as used up.
  if (Key == tmGridKey::Enter && IsTimeColumn(FGrid->FocusedItemIndex())) {
    TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoCalendar);
    FController.TryFocus();
    Key = 0;
    return true;
  }
  return false;
}

// Enter walks the row's figures: port work days, demurrage, port charge, then the L/D rate of the
// next port. An Enter handled here is zeroed and never reaches the blocker; other keys are saved
// there and passed on with false.
bool TtmPortRotationFrame::EditorKey(QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift) {
  if (Key == tmGridKey::Enter) {
    const int r = FController.FocusedRecordIndex();
    const int i = FController.FocusedItemIndex();
    bool handled = true;
    switch (i) {
      case C::PortName: FController.TryFocus(); break;
      case C::PortWorkDay: FController.TryRight(Key, Shift, r, C::Demurrage); break;
      case C::Demurrage: {
        QString text;
        TtmViewUtils::GetEditingText(AEditor, text);
        // The editor's present text counts, not the stored value. With nothing in it the Enter
        // stays unhandled and goes on to the blocker like any other key.
        if (text.isEmpty()) {
          handled = false;
        } else {
          FController.TryRight(Key, Shift, r, C::PortCharge);
        }
        break;
      }
      case C::PortCharge: {
        // Rows without a port are skipped. From the charge in row 2, with row 3 empty and a port
        // in row 4, the focus goes to the L/D rate of row 4; with no port further down it goes to
        // the sea days of the grid's last record.
        int next = -1;
        for (int row = r + 1; row < FView->ItemCount(); ++row) {
          if (!FView->ItemAt(row)->Port.Data.IsNone()) {
            next = row;
            break;
          }
        }
        if (next >= 0) {
          FController.TryRight(Key, Shift, next, C::LDRate);
        } else {
          FController.TryRight(Key, Shift, FGrid->RecordCount() - 1, C::SeaDay);
        }
        break;
      }
      case C::Arrival:
      case C::Departure:
        TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoCalendar);
        FController.TryFocus();
        break;
      default: handled = false; break;
    }
    if (handled) {
      Key = 0;
      return true;
    }
  }
  FNegativeBlocker->SaveKey(Key);
  return false;
}

void TtmPortRotationFrame::BoundKey(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  // A plain Tab off the grid's edge goes to the time zone box and is used up here; Shift+Tab and
  // the other keys are left to the view's handler.
  if (Key == tmGridKey::Tab && !Shift.testFlag(Qt::ShiftModifier)) {
    FTimeZone->setFocus(Qt::TabFocusReason);
    Key = 0;
    return;
  }
  if (FView->OnBoundKey()) FView->OnBoundKey()(Key, Shift, ARecordIndex, AItemIndex);
}

// Unlike in BoundKey, the view's handler is told of this Tab as well, after the focus has moved.
// It gets a local key, so anything it writes there is dropped.
void TtmPortRotationFrame::TabCaught() {
  FTimeZone->setFocus(Qt::OtherFocusReason);
  if (!FView->OnBoundKey()) return;
  int key = tmGridKey::Tab;
  FView->OnBoundKey()(key, Qt::NoModifier, FController.FocusedRecordIndex(), FController.FocusedItemIndex());
}

// Mouse -----------------------------------------------------------------------------

void TtmPortRotationFrame::CellClicked(int ARecordIndex, int AItemIndex) {
  // While the frame is filling itself, a click must not start an edit on rows that are being
  // replaced.
  if (FIsUpdating) return;
  FView->NotifyFocus();
  const TtmrPortViewItem* item = FView->ItemAt(ARecordIndex);
  if (!item) return;
  const bool hasPort = !item->Port.Data.IsNone();
  if (IsTimeColumn(AItemIndex)) {
    const TtmrViewSet& cell = AItemIndex == C::Arrival ? item->Arrival : item->Departure;
    if (cell.Controls.Contains(TtmeViewControl::tmeVcBlockFocus)) return;
    // Posted before the focus moves, yet it acts on the clicked cell: the deferred call reads the
    // focused cell when it runs, and TryFocus has set that by then.
    TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoCalendar);
    FController.TryFocus(ARecordIndex, AItemIndex);
  } else if (AItemIndex == C::SecaPort && hasPort) {
    TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoSecaOption);
    FController.TryFocus(ARecordIndex, AItemIndex);
  } else if (AItemIndex == C::UseShoreCraneInWork && hasPort) {
    FController.TryFocus(ARecordIndex, AItemIndex);
    // The crane cell has no editor, so the click itself flips the value. It is flipped on a copy
    // and marked as changed, and the stored row is left for the view's handler to deal with.
    TtmrPortViewItem changed = *item;
    changed.UseShoreCrane.SetBoolean(!item->UseShoreCrane.GetBoolean());
    changed.UseShoreCrane.IsChanged = true;
    NotifyItem(changed);
    FController.TryFocus(ARecordIndex, C::PortWorkDay);
  }
}

// Change pipeline -------------------------------------------------------------------

bool TtmPortRotationFrame::NotifyItem(const TtmrPortViewItem& AItem) {
  // The builder replaces the whole item, so callers must pass a full copy of the row with their
  // change in it and not just the changed field. It holds AItem by reference and must not be kept
  // beyond this call.
  const TtmBuildViewSet<TtmrPortViewItem> build = [&AItem](int, TtmrPortViewItem& ASet) {
    ASet = AItem;
    return true;
  };
  const TtmChangeNotifyEvent notify = [this](bool AIsBefore) {
    if (AIsBefore) {
      FSelectStyle->ShowInactiveSelection();
    } else {
      FSelectStyle->HideInactiveSelection();
    }
  };
  return TtmViewUtils::NotifyEvent<TtmrPortViewItem>(FGrid, notify, build, FView->OnChangeItem);
}

// The path for changes to the section's settings, as NotifyItem is for a row. AChange edits a copy
// of the data set, which then goes to the view's handler.
void TtmPortRotationFrame::NotifyDataSet(const std::function<void(TtmrPortResultViewSet&)>& AChange) {
  // Filling the controls can make them report a change of their own; the flag keeps that from
  // coming back as a user's edit.
  if (FIsUpdating || !FView->OnChangeDataSet) return;
  TtmrPortResultViewSet set = FView->DataSet;
  AChange(set);
  // Cleared before the change goes out, so that the message at the end cannot show an error left
  // over from an earlier action.
  GlobalError.Clear();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FView->OnChangeDataSet(set);
  TtmPopup::MsgErrorLater(GlobalError);
}

// AKind 0 is the PC's time and 1 the port's local time; any other value takes the zone now chosen
// in the box.
void TtmPortRotationFrame::ChangeTimeZone(int AKind) {
  if (FIsUpdating) return;
  NotifyDataSet([this, AKind](TtmrPortResultViewSet& ASet) {
    switch (AKind) {
      case 0: ASet.TimeZone.Data.InitPCTime(); break;
      case 1: ASet.TimeZone.Data.InitPortLocal(); break;
      default: ASet.TimeZone.Data = FTimeZone->GetTimeZone(); break;
    }
    ASet.TimeZone.IsChanged = true;
  });
}

void TtmPortRotationFrame::ChangeTimeUnit(bool AIsHours) {
  NotifyDataSet([AIsHours](TtmrPortResultViewSet& ASet) {
    ASet.TimeUnit.Data.SetTimeType(AIsHours ? TtmeTimeType::tmeTtHOURS : TtmeTimeType::tmeTtDAYS);
    ASet.TimeUnit.IsChanged = true;
  });
}

void TtmPortRotationFrame::NotifyFocus() {
  if (FIsUpdating) return;
  // An open cell editor holds the keyboard focus in place of the grid, so both are asked.
  if (FGrid->hasFocus() || (FGrid->Editor() && FGrid->Editor()->hasFocus())) FView->NotifyFocus();
}

void TtmPortRotationFrame::ShowError() { TtmPopup::MsgError(GlobalError, true); }

bool TtmPortRotationFrame::IsFocusInGrid() const {
  const int r = FController.FocusedRecordIndex();
  return r >= 0 && r < FGrid->RecordCount();
}

QPoint TtmPortRotationFrame::CellCorner(int ARecordIndex, int AItemIndex) const {
  return FGrid->mapToGlobal(FGrid->CellRect(ARecordIndex, AItemIndex).bottomRight());
}

// Raises a click event for the focused row; without a handler or a row nothing happens, and the
// focus is not touched either. The item is copied out before TryFocus, so the handler gets the row
// as it was at the click.
void TtmPortRotationFrame::RaisePortItem(const std::function<void(const TtmrPortViewItem&)>& AEvent) {
  TtmrPortViewItem item;
  if (!AEvent || !FView->GetItem(FController.FocusedRecordIndex(), item)) return;
  FController.TryFocus();
  AEvent(item);
}

// Port cell events ------------------------------------------------------------------

void TtmPortRotationFrame::ChangedPort(TtmePortEvent AEvent, int ARecordIndex, int, const TtmrPortViewSet& APort) {
  const TtmrPortViewItem* stored = FView->ItemAt(ARecordIndex);
  if (!stored) return;
  switch (AEvent) {
    case TtmePortEvent::tmePeSelect: {
      TtmrPortViewItem item = *stored;
      item.Port = APort;
      NotifyItem(item);
      // The last row that may take a port is MaxItemCount - 2. With a maximum of 10, rows 0 to 7
      // pass the focus to the next row, while row 8 keeps it and brings up the message that the
      // list is full.
      if (ARecordIndex < FView->MaxItemCount - 2) {
        FController.ReserveFocus(ARecordIndex + 1, C::PortName);
      } else {
        // The keyboard stays on the last line; the keys typed behind the
        // Enter were meant for a line that cannot be.
        FController.ReserveFocus(ARecordIndex, C::PortName);
        // A hold that is already there is kept: a second selection before the message has run
        // shares it, and DoPortMax ends it.
        if (!FRefusedHold) FRefusedHold = std::make_unique<TtmUserInput::THold>();
        TtmViewMessage::Notify(this, &TtmPortRotationFrame::DoPortMax);
      }
      break;
    }
    case TtmePortEvent::tmePeDelete: ClearRow(ARecordIndex); break;
    case TtmePortEvent::tmePeInput:
      // A name the port table does not resolve (the controller turned every
      // one it does into a selection), also over a port the row holds.
      if (!APort.Data.IsNone()) {
        // The unresolved name is not passed to NotifyItem, so the row keeps the port it had, and
        // the focus returns to the same cell for another try.
        TtmPopup::MsgPortNotFound(APort.Data.GetName());
        FController.ReserveFocus(ARecordIndex, C::PortName);
      } else if (ARecordIndex + 1 < FView->MaxItemCount - 1) {
        // The same bound as for a selection, written for the next row: with a maximum of 10, row 7
        // moves on to row 8, and row 8 goes to the last line.
        FController.ReserveFocus(ARecordIndex + 1, C::PortName);
      } else {
        FController.ReserveFocusLast(C::PortName);
      }
      FView->Refresh();
      break;
    case TtmePortEvent::tmePeRollback: FView->Refresh(); break;
  }
}

// Toolbar ---------------------------------------------------------------------------

void TtmPortRotationFrame::AppendClick() {
  if (!FView->OnAddItem) return;
  // As in the other toolbar actions, ok starts as false, so a handler that returns without setting
  // it counts as having refused and the error is shown.
  bool ok = false;
  FView->OnAddItem(ok);
  if (ok) {
    FController.ReserveFocusLast(C::PortName);
  } else {
    ShowError();
    FController.TryFocus();
  }
}

void TtmPortRotationFrame::InsertClick() {
  const int r = FController.FocusedRecordIndex();
  if (!FView->OnInsertItem || !IsFocusInGrid()) {
    FController.TryFocus();
    return;
  }
  bool ok = false;
  FView->OnInsertItem(r, ok);
  if (ok) {
    // The index stays the same, so the focus lands on whatever row now stands at r.
    FController.ReserveFocus(r, FController.FocusedItemIndex());
  } else {
    ShowError();
    FController.TryFocus();
  }
}

// Empties a row but keeps its line. It serves the port cell's delete event, and RemoveClick when
// no line may go.
void TtmPortRotationFrame::ClearRow(int ARecordIndex) {
  if (FView->OnClearItem && FView->ItemAt(ARecordIndex)) {
    bool ok = false;
    FSelectStyle->ShowInactiveSelection();
    try {
      FView->OnClearItem(ARecordIndex, ok);
    } catch (...) {
      // The selection shown for the handler has to be taken back on this path too, or it would
      // stay on after the exception has left.
      FSelectStyle->HideInactiveSelection();
      ShowError();
      throw;
    }
    FSelectStyle->HideInactiveSelection();
    if (!ok) ShowError();
  }
  FController.TryFocus();
}

void TtmPortRotationFrame::RemoveClick() {
  const int r = FController.FocusedRecordIndex();
  // At the least number of rows a line cannot be removed, so it is only cleared.
  if (FView->ItemCount() <= FView->MinItemCount) {
    ClearRow(r);
    return;
  }
  if (!FView->OnDeleteItem || !FView->ItemAt(r)) {
    FController.TryFocus();
    return;
  }
  bool ok = false;
  try {
    FView->OnDeleteItem(r, ok);
  } catch (...) {
    ShowError();
    throw;
  }
  if (!ok) {
    ShowError();
    FController.TryFocus();
  } else if (FGrid->RecordCount() == r + 2) {
    // Reached when the grid counts r + 2 records, for example five with row 3 removed. The focus
    // then goes to the last line's port name; further up it stays at the same index and column.
    FController.ReserveFocusLast(C::PortName);
  } else {
    FController.ReserveFocus(r, FController.FocusedItemIndex());
  }
}

void TtmPortRotationFrame::ClearClick() {
  bool allEmpty = true;
  bool anySynchronized = false;
  for (int r = 0; r < FView->ItemCount(); ++r) {
    const TtmrPortViewItem& item = *FView->ItemAt(r);
    // A fixed row is judged by its port alone, so its other values do not make the list count as
    // filled; any other row has to be empty altogether.
    if (item.IsFixedItem ? !item.Port.Data.IsNone() : !item.IsEmpty()) allEmpty = false;
    anySynchronized = anySynchronized || item.IsSynchronized;
  }
  bool clear = false;
  if (allEmpty) {
    // With nothing to lose there is no question, and clearing only makes sense to drop surplus
    // lines. With a minimum of 5, seven empty rows are cleared at once, while five are left alone.
    clear = FView->ItemCount() > FView->MinItemCount;
  } else {
    clear = TtmPopup::AskPortClear(anySynchronized);
  }
  if (!clear || !FView->OnClearItems) {
    FController.TryFocus();
    return;
  }
  bool ok = false;
  FView->OnClearItems(ok);
  if (ok) {
    FController.ReserveFocus(0, C::PortName);
  } else {
    ShowError();
    FController.TryFocus();
  }
}

// The focus follows the moved row to r - 1. No bound is checked here: the handler must refuse the
// first row through ok, or the focus would be reserved at -1.
void TtmPortRotationFrame::MoveUpClick() {
  const int r = FController.FocusedRecordIndex();
  if (!FView->OnMoveUpItem || !IsFocusInGrid()) {
    FController.TryFocus();
    return;
  }
  bool ok = false;
  FView->OnMoveUpItem(r, ok);
  if (ok) {
    FController.ReserveFocus(r - 1, FController.FocusedItemIndex());
  } else {
    ShowError();
    FController.TryFocus();
  }
}

// The counterpart of MoveUpClick: the focus follows to r + 1, and it is again the handler that
// must refuse a row that cannot go lower.
void TtmPortRotationFrame::MoveDownClick() {
  const int r = FController.FocusedRecordIndex();
  if (!FView->OnMoveDownItem || !IsFocusInGrid()) {
    FController.TryFocus();
    return;
  }
  bool ok = false;
  FView->OnMoveDownItem(r, ok);
  if (ok) {
    FController.ReserveFocus(r + 1, FController.FocusedItemIndex());
  } else {
    ShowError();
    FController.TryFocus();
  }
}

// Calendar and (S)ECA ---------------------------------------------------------------

void TtmPortRotationFrame::CalendarAction() {
  const int r = FController.FocusedRecordIndex();
  const int i = FController.FocusedItemIndex();
  const TtmrPortViewItem* stored = FView->ItemAt(r);
  if (!stored || !IsTimeColumn(i)) return;
  const QPoint corner = CellCorner(r, i);
  FController.TryFocus();
  const TtmrTimeZoneViewData& zone = FView->DataSet.TimeZone.Data;
  // The calendar takes its gap in days; the section's zone keeps hours.
  const double gap =
      zone.ZoneType == TtmeZoneType::tmeZtPortLocal ? stored->Port.Data.GetTimeZone() : zone.GmtTime / 24.0;
  TtmrPortViewItem item = *stored;
  // A reference into the copy, so what is written to cell below travels with item to NotifyItem.
  TtmrViewSet& cell = i == C::Arrival ? item.Arrival : item.Departure;
  // A time of 0 stands for no time, so the calendar then opens at the present UTC time. The same 0
  // is written back below when the user chooses to have none.
  const TDateTime start = cell.IsEmpty() || cell.GetTime() == 0 ? TtmTimeUtils::UtcNow() : cell.GetTime();
  const QPointer<TtmPortRotationFrame> self(this);
  const int result = FCalendar->ShowModal(corner.y(), corner.x(), start, gap);
  // The frame may be destroyed while the dialog runs, so this test has to come before FCalendar or
  // any other member is used again.
  if (!self) return;
  if (result == kModalOk) {
    cell.SetTime(FCalendar->UtcTime());
  } else if (result == kModalNo) {
    cell.SetTime(0);
  } else {
    return;
  }
  cell.IsChanged = true;
  NotifyItem(item);
}

// Opens the (S)ECA choice for the focused port. The row's string is turned into one of three
// options and back again after the dialog; a null or unknown string shows as the regulation
// option, which is stored as null.
void TtmPortRotationFrame::SecaOptionAction() {
  const int r = FController.FocusedRecordIndex();
  const TtmrPortViewItem* stored = FView->ItemAt(r);
  if (FController.FocusedItemIndex() != C::SecaPort || !stored || stored->Port.Data.IsNone()) return;
  FController.TryFocus();
  const QPoint corner = CellCorner(r, C::SecaPort);
  FSecaOptions->Left = corner.x();
  FSecaOptions->Top = corner.y();
  const QString kind = stored->PortLsType.GetString();
  if (kind == QLatin1String("SecaCustomPort")) {
    FSecaOptions->SECAOption = TmveSECAOption::mvesoInSECA;
  } else if (kind == QLatin1String("SecaCustomPortAndDistance")) {
    FSecaOptions->SECAOption = TmveSECAOption::mvesoInSECAonComingRoute;
  } else {
    FSecaOptions->SECAOption = TmveSECAOption::mvesoSECARagulation;
  }
  const TtmrPortViewData& port = stored->Port.Data;
  FSecaOptions->PortName = port.FDataType == TtmePortViewDataType::tmePvdtCoordinate
                               ? port.GetDisplayName(FView->PortViewTable(), true)
                               : port.GetPortName();
  // Taken as a string before the dialog opens, because stored may no longer point to a row
  // afterwards.
  const QString uid = stored->ItemUID.GetItemUID();
  const QPointer<TtmPortRotationFrame> self(this);
  const int result = FSecaOptions->Execute();
  // The dialog ran a loop of its own, in which the rows may have been built
  // again: the row is looked up afresh and must still be the same one.
  if (!self || result != kModalOk) return;
  stored = FView->ItemAt(r);
  if (!stored || stored->ItemUID.GetItemUID() != uid) return;
  TtmrPortViewItem item = *stored;
  switch (FSecaOptions->SECAOption) {
    case TmveSECAOption::mvesoSECARagulation: item.PortLsType.SetNull(); break;
    case TmveSECAOption::mvesoInSECA: item.PortLsType.SetString(QStringLiteral("SecaCustomPort")); break;
    case TmveSECAOption::mvesoInSECAonComingRoute:
      item.PortLsType.SetString(QStringLiteral("SecaCustomPortAndDistance"));
      break;
  }
  // Set after every OK, even if the option is the one the row already had.
  item.PortLsType.IsChanged = true;
  NotifyItem(item);
}

// Deferred calls --------------------------------------------------------------------

void TtmPortRotationFrame::DoCalendar(const QVariant&) { CalendarAction(); }

void TtmPortRotationFrame::DoPortMax(const QVariant&) {
  // The hold is moved into a local, so it lasts through the message without relying on the frame,
  // and the member is free for the next refusal. If two calls were posted, the second finds none
  // and only shows the message.
  const std::unique_ptr<TtmUserInput::THold> refused = std::move(FRefusedHold);
  TtmPopup::MsgPortMax();
  // Dropped only after the message, so that keys typed until then are discarded too and do not
  // land in the last line.
  if (refused) refused->Drop();
}

void TtmPortRotationFrame::DoFindPort(const QVariant&) { RaisePortItem(FView->OnFindPortClick); }

void TtmPortRotationFrame::DoSecaOption(const QVariant&) { SecaOptionAction(); }
