/*
 * Shows the cargo rows of a TtmCargoView in an editable grid, with a title panel of six row
 * buttons above and a strip of totals. The view owns the rows; an edit is made on a copy of the
 * row, with just the edited cell marked as changed, and handed to the view's events, which decide
 * what is stored. Port columns take a longer way through two port field controllers that report
 * back to PortChanged. Handlers signal failure through a success flag or GlobalError, and focus
 * moves that depend on a changed row list are reserved rather than made at once. Key hooks run in
 * the order they are added, so the order of the setup calls matters.
 */
#include "sheetview/cargo/tmCargoFrame.h"

#include "common/runtime/tmError.h"
#include "sheetview/cargo/tmCargoView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmGridPortFieldController.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmPopup.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QAction>
#include <QChildEvent>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>

namespace C = tmCargoColumn;

namespace {

constexpr int kCargoRowHeight = 18;
constexpr int kButtonSize = 22;

// Columns listed here are stored as floating-point values by the cell change handler; a value
// column left out is stored as text.
bool IsNumberColumn(int AItemIndex) {
  return AItemIndex == C::Quantity || AItemIndex == C::Freight || AItemIndex == C::Revenue ||
         AItemIndex == C::AddComm || AItemIndex == C::Brokerage || AItemIndex == C::FreightTax ||
         AItemIndex == C::LinerTerm;
}

bool IsPortColumn(int AItemIndex) { return AItemIndex == C::LoadingPort || AItemIndex == C::DischargingPort; }

// Resets the change marks on a row copy, so that the one cell marked afterwards tells the receiver
// exactly what the user edited. The three UID fields lie outside the column range and are reset by
// hand.
void ClearChanged(TtmrCargoViewItem& AItem) {
  AItem.ItemUID.SetIsChanged(false);
  AItem.LoadingPortUID.SetIsChanged(false);
  AItem.DischargingPortUID.SetIsChanged(false);
  for (int item = C::Account; item < C::Count; ++item) {
    // The two lookups give null for a column that does not hold their kind of cell, so one loop
    // covers value columns, port columns and columns with neither.
    if (TtmrViewSet* cell = TtmCargoValueCell(AItem, item)) cell->IsChanged = false;
    if (TtmrPortViewSet* port = TtmCargoPortCell(AItem, item)) port->IsChanged = false;
  }
}

}  // namespace

TtmCargoFrame::TtmCargoFrame(TtmCargoView* AView) : QWidget(AView), FView(AView) {
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  CreateTopPanel();
  CreateGrid();
  CreateTotals();
  // The hooks use the grid and the delete and negative-value helpers, so this must follow
  // CreateGrid. It also places these hooks behind those the port controllers bind there.
  BindKeys();
  setMinimumWidth(kMinWidth);
}

// Posted messages call back into this object, so the ones still pending are withdrawn before it
// goes away.
TtmCargoFrame::~TtmCargoFrame() {
  TtmViewMessage::Cancel(this, &TtmCargoFrame::DoFocusLoadingPort);
  TtmViewMessage::Cancel(this, &TtmCargoFrame::DoFindPort);
  TtmViewMessage::Cancel(this, &TtmCargoFrame::DoRefuseDischargingPort);
}

void TtmCargoFrame::CreateTopPanel() {
  FTopPanel = TtmCreateTitlePanel(QStringLiteral("Cargo"), QStringLiteral("#MSG70"), FTitle, this);
  // The position in this list is also the glyph index and the TtmeCargoButton value, so texts,
  // pictures and enumerators must keep the same order.
  const QStringList tips = {"Clear", "Append", "Insert", "Remove", "Move Up", "Move Down"};
  for (int b = 0; b < 6; ++b) {
    auto* button = new QToolButton(FTopPanel);
    const auto kind = TtmeCargoButton(b);
    button->setIcon(TtmRowButtonGlyph(b));
    button->setFixedSize(kButtonSize, kButtonSize);
    // A click must not take the keyboard focus from the grid: Insert, Remove and the two moves act
    // on the focused cell and do nothing without one.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setToolTip(tips[b]);
    connect(button, &QToolButton::clicked, this, [this, kind] { ClickButton(kind); });
    FButtons[size_t(b)] = button;
  }
}

void TtmCargoFrame::CreateGrid() {
  FModel = new TtmCargoTableModel(&FRows, this);
  FGrid = new TtmControlledTableView(this);
  FGrid->verticalHeader()->setDefaultSectionSize(kCargoRowHeight);
  FGrid->horizontalHeader()->setStretchLastSection(false);
  // The number and history columns are narrower than Qt's least section.
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->setFrameShape(QFrame::NoFrame);
  FGrid->setShowGrid(true);
  FGrid->setContextMenuPolicy(Qt::NoContextMenu);
  FGrid->Setup(FModel, &FController);
  TtmUseSectionSelectionColours(FGrid);
  // Receives a finished cell edit. Port columns are passed to their controller, which answers
  // through PortChanged; other columns are written into a copy of the row and raised as a change.
  // The result is false when the row is out of range, no change handler is set or the column holds
  // no value cell.
  FRows.OnCellChange = [this](IGridSurface* AGrid, int r, int i, const QVariant& AValue) {
    if (IsPortColumn(i)) {
      PortController(i)->ProcessEditValueChanged(FGrid, i);
      return true;
    }
    Q_UNUSED(AGrid);
    const TtmrCargoViewItem* stored = ItemOf(r);
    if (!stored || !FView->OnChangeItem || !TtmCargoValueCell(*stored, i)) return false;
    TtmrCargoViewItem item = *stored;
    ClearChanged(item);
    TtmrViewSet& cell = *TtmCargoValueCell(item, i);
    // An emptied cell becomes null instead of 0 or an empty text, so a cleared quantity stays
    // distinct from a quantity of zero.
    if (AValue.isNull() || (AValue.typeId() == QMetaType::QString && AValue.toString().isEmpty())) {
      cell.SetNull();
    } else if (IsNumberColumn(i)) {
      cell.SetFloat(AValue.toDouble());
    } else {
      cell.SetString(AValue.toString());
    }
    cell.IsChanged = true;
    RaiseChange(item);
    return true;
  };

  FController.IsLinearMoving = true;
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  FController.IsHomeEndMoving = true;
  // Model, focus controller and styler share this one lookup, so they agree on which cells may be
  // edited or focused.
  const TtmGridViewGetControls controls = [this](int r, int i, TtmViewControls& AControls) {
    GetControls(r, i, AControls);
  };
  FModel->OnGetControls = controls;
  FController.OnGetControls = controls;
  // A reserved cell may no longer exist once the rows have changed; the first account cell is then
  // the fallback.
  FController.OnReservedFocusResultEvent = [this](bool ASuccess) {
    if (!ASuccess) FController.TryFocus(0, C::Account);
  };
  // The history column works like a button: its cell refuses focus, and the refused click opens
  // the history.
  FController.OnBlockedFocusWhenClickEvent = [this](int r, int i) {
    if (i == C::CargoHistory) ClickHistory(r);
  };
  // Focus changes caused while the frame itself is updating are not reported, since the user did
  // not make them.
  FController.OnGridFocusChangedEvent = [this](int, int) {
    if (!FIsUpdating && FGrid->hasFocus()) FView->NotifyFocus();
  };
  connect(FGrid, &QAbstractItemView::pressed, this, [this] {
    if (!FIsUpdating && FGrid->hasFocus()) FView->NotifyFocus();
  });

  // Looks: the port columns on their lavender and peach containers, the
  // revenue light yellow, the row number grey.
  FModel->Styler = &FStyler;
  FStyler.GridView = FGrid;
  FStyler.HasStyleForAlternative = true;
  FStyler.OnGetControls = controls;
  FStyler.OnGetEffects = [this](int r, int i, TtmViewEffects& AEffects) { GetEffects(r, i, AEffects); };
  // The position of a column here selects its entry in ColumnCellStyleSets: 0 and 1 are the ports,
  // 2 the revenue and 3 the row number. Reordering the list means reordering the style settings
  // below; -1 marks an unused place.
  FStyler.Columns = {C::LoadingPort, C::DischargingPort, C::Revenue, C::No, -1, -1, -1, -1, -1, -1};
  const QColor containers[2] = {QColor(228, 225, 232), QColor(249, 205, 173)};
  for (int port = 0; port < 2; ++port) {
    TtmGridCellStyleSet& set = FStyler.ColumnCellStyleSets[size_t(port)];
    set.EffectHighlightCellStyle.ContainerColor = containers[port];
    set.EffectFocusCellStyle.TextColor = QColor(0, 130, 0);
    set.EffectInvalidCellStyle.TextColor = Qt::red;
  }
  FStyler.ColumnCellStyleSets[2].DefaultCellStyle.ContainerColor = QColor(254, 254, 203);
  FStyler.ColumnCellStyleSets[3].DefaultCellStyle.ContainerColor = QColor(242, 242, 242);
  FComboStyler = std::make_unique<TtmGridComboBoxStyler>();
  FComboStyler->Columns = {C::QuantityUnit, C::Term, -1, -1, -1};
  FGrid->Delegate()->ComboBoxStyler = FComboStyler.get();

  FToolTipController.WatchView(FGrid);
  FToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) { AHint = CellHint(r, i); };
  FBoxer = std::make_unique<TtmGridBoxer>(FGrid, FGrid);
  QPixmap box(4, 4);
  box.fill(QColor(0, 130, 0));
  FBoxer->SetHorizontalPicture(box);
  FBoxer->SetVerticalPicture(box);
  // The selection shows while the grid has the keyboard, and while a change
  // of the grid runs.
  FSelectStyle = std::make_unique<TtmGridSelectStyleController>(FGrid);
  FSelectStyle->HideInactiveSelection();
  FNegativeBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid);
  FDeleteCell = std::make_unique<TtmGridDeleteCellController>(FGrid, &FRows);
  FDeleteConfirm = std::make_unique<TtmGridDeleteConfirmCellController>(FGrid);
  FDeleteConfirm->GridField = C::CargoName;
  FDeleteConfirm->DoNotDeleteOnEmptyOriginalCellValue = false;
  // An existing but empty row still counts as success and leaves AValue as it was passed in; only
  // a row index out of range reports failure.
  FDeleteConfirm->OnGetOriginalCellValue = [this](int r, int, bool& IsSuccess, QString& AValue) {
    const TtmrCargoViewItem* item = ItemOf(r);
    IsSuccess = item != nullptr;
    if (item && !item->IsEmpty()) AValue = item->CargoName.GetString();
  };
  // Confirming the deletion of a cargo name clears the whole row through OnClearItem, not just the
  // name cell. The selection stays visible while the handler runs, and a failure is shown from
  // GlobalError.
  FDeleteConfirm->OnDeleteConfirmEvent = [this](int r, int) {
    const TtmrCargoViewItem* item = ItemOf(r);
    if (!item || item->IsEmpty() || !FView->OnClearItem) return;
    FSelectStyle->ShowInactiveSelection();
    bool success = false;
    FView->OnClearItem(r, success);
    if (!success) TtmPopup::MsgError(GlobalError, true);
    FSelectStyle->HideInactiveSelection();
  };

  // Port entry.
  FPortListBox = new TtmcxListBoxforPortList(this);
  FPortListBox->VisibleRowCount = 8;
  FPortListBox->ForPortListData().Width = 145;
  FPortListBox->ForPortListData().Height = 110;
  FPortListBox->ForPortListData().LeftMargin = -3;
  FPortListBox->hide();
  FCoordinates = new TtmCoordinates(this);
  FPortMenu = new QMenu(this);
  connect(FPortMenu->addAction(QStringLiteral("Find Port")), &QAction::triggered, this, &TtmCargoFrame::FindPort);
  connect(FPortMenu->addAction(QStringLiteral("Coordinates")), &QAction::triggered, this,
          &TtmCargoFrame::ShowCoordinates);
  FLoadingPortController = new TtmGridPortFieldController(this);
  FDischargingPortController = new TtmGridPortFieldController(this);
  for (TtmGridPortFieldController* controller : {FDischargingPortController, FLoadingPortController}) {
    controller->SetGrid(FGrid);
    controller->SetPortField(controller == FLoadingPortController ? C::LoadingPort : C::DischargingPort);
    controller->PortListBox = FPortListBox;
    controller->Coordinates = FCoordinates;
    // The controller is bound to a port column by SetPortField, which is why the port cell is
    // dereferenced without a null check; only the row can be absent.
    controller->OnGetPort = [this](int r, int i, bool& IsSuccess, TtmrPortViewData& APort) {
      const TtmrCargoViewItem* item = ItemOf(r);
      IsSuccess = item != nullptr;
      if (item) APort = TtmCargoPortCell(*item, i)->Data;
    };
    controller->OnChangedPort = [this](TtmePortEvent AEvent, int r, int i, const TtmrPortViewSet& APort) {
      PortChanged(AEvent, r, i, APort);
    };
    // Bind puts each controller in front: the loading port's ends up first.
    controller->Bind();
  }
  FGrid->installEventFilter(this);
  FGrid->viewport()->installEventFilter(this);
}

void TtmCargoFrame::CreateTotals() {
  FTotalsPanel = new QWidget(this);
  FTotalsPanel->setAutoFillBackground(true);
  const int lengths[7] = {13, 9, 15, 8, 8, 8, 12};
  for (int t = 0; t < 7; ++t) {
    auto* label = new TtmcxCurrencyLabel(FTotalsPanel);
    label->TextAlignmentLength = lengths[t];
    FTotals[size_t(t)] = label;
  }
  FLeftLine = new QWidget(this);
  FLeftLine->setAutoFillBackground(true);
  QPalette palette = FLeftLine->palette();
  palette.setColor(QPalette::Window, QColor(160, 160, 160));
  FLeftLine->setPalette(palette);
}

void TtmCargoFrame::BindKeys() {
  // Grid keys after the two port controllers: the cargo-name delete
  // confirmation, Delete on any other cell, the negative-value blocker.
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers Shift) {
    FDeleteConfirm->ProcessKeyDown(Key, Shift);
    return Key == 0;
  };
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    if (Key == tmGridKey::Delete) {
      FSelectStyle->ShowInactiveSelection();
      FDeleteCell->ProcessKeyDown(Key);
      FSelectStyle->HideInactiveSelection();
    }
    return Key == 0;
  };
  FGrid->KeyHooks << [this](int& Key, Qt::KeyboardModifiers) {
    FNegativeBlocker->SaveKey(Key);
    return false;
  };
  // Editor keys after the port controllers: the delete confirmation, the
  // Enter shortcuts, the negative-value blocker; the controller comes last.
  TtmGridDelegate* delegate = FGrid->Delegate();
  delegate->EditorKeyHooks << [this](QWidget* AEditor, int& Key, Qt::KeyboardModifiers Shift) {
    FDeleteConfirm->ProcessEditKeyDown(FGrid->FocusedItemIndex(), AEditor, Key, Shift);
    return false;
  };
  delegate->EditorKeyHooks << [this](QWidget*, int& Key, Qt::KeyboardModifiers) { return EnterRules(Key); };
  delegate->EditorKeyHooks << [this](QWidget*, int& Key, Qt::KeyboardModifiers) {
    FNegativeBlocker->SaveKey(Key);
    return false;
  };
}

// Gives Enter a special meaning in three columns and returns true when the key is used up.
// Quantity jumps to freight and freight to AddComm; setting the key to 0 keeps the usual Enter
// move from following.
bool TtmCargoFrame::EnterRules(int& Key) {
  if (Key != tmGridKey::Enter) return false;
  const int r = FGrid->FocusedRecordIndex();
  switch (FGrid->FocusedItemIndex()) {
    // With a limit of 10 and 3 rows, Enter in row index 2 appends, since 2 is the last index and
    // below 9. With 10 rows the last index is 9, which is not below 9, so nothing is added.
    case C::LinerTerm:
      // The last row appends a row while the section has room, then Enter
      // moves on as usual.
      if (r >= 0 && r == FView->ItemCount() - 1 && r < FView->MaxItemCount - 1) {
        // The typed value is posted before the append, because adding a row changes the list while
        // the editor still holds the text.
        FGrid->PostEditValue();
        ClickButton(TtmeCargoButton::Append);
      }
      return false;
    case C::Quantity:
      FController.TryFocus(r, C::Freight);
      Key = 0;
      return true;
    case C::Freight:
      FController.TryFocus(r, C::AddComm);
      Key = 0;
      return true;
    default: return false;
  }
}

// Gives null for an index outside the list, including the -1 of a grid without focus. The pointer
// leads into the view's own list, so a caller that raises an event passes a copy, as the handler
// may change that list.
const TtmrCargoViewItem* TtmCargoFrame::ItemOf(int ARecordIndex) const {
  if (ARecordIndex < 0 || ARecordIndex >= FView->ItemCount()) return nullptr;
  return &FView->FItemList[size_t(ARecordIndex)];
}

TtmGridPortFieldController* TtmCargoFrame::PortController(int AItemIndex) const {
  if (AItemIndex == C::LoadingPort) return FLoadingPortController;
  if (AItemIndex == C::DischargingPort) return FDischargingPortController;
  return nullptr;
}

// Value cells and port cells carry their own controls. A column with neither, or a row out of
// range, is blocked for both editing and focus.
void TtmCargoFrame::GetControls(int ARecordIndex, int AItemIndex, TtmViewControls& AControls) const {
  const TtmrCargoViewItem* item = ItemOf(ARecordIndex);
  if (item) {
    if (const TtmrViewSet* cell = TtmCargoValueCell(*item, AItemIndex)) {
      AControls = cell->Controls;
      return;
    }
    if (const TtmrPortViewSet* port = TtmCargoPortCell(*item, AItemIndex)) {
      AControls = port->Controls;
      return;
    }
  }
  AControls = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};
}

void TtmCargoFrame::GetEffects(int ARecordIndex, int AItemIndex, TtmViewEffects& AEffects) const {
  AEffects = {};
  const TtmrCargoViewItem* item = ItemOf(ARecordIndex);
  if (!item) return;
  if (const TtmrViewSet* cell = TtmCargoValueCell(*item, AItemIndex)) AEffects = cell->Effects;
  if (const TtmrPortViewSet* port = TtmCargoPortCell(*item, AItemIndex)) AEffects = port->Effects;
}

// Clears GlobalError first so that an old error is not taken for a result of this change, then
// shows whatever the handler left there. The small guard object hides the selection again however
// the function is left.
void TtmCargoFrame::RaiseChange(const TtmrCargoViewItem& AItem) {
  if (!FView->OnChangeItem) return;
  FSelectStyle->ShowInactiveSelection();
  struct Hide {
    TtmGridSelectStyleController* Controller;
    ~Hide() { Controller->HideInactiveSelection(); }
  } hide{FSelectStyle.get()};
  GlobalError.Clear();
  FView->OnChangeItem(AItem);
  TtmPopup::MsgErrorLater(GlobalError);
}

// Takes the outcome of a port entry. Selecting and deleting change a copy of the row and raise it;
// input and rollback store nothing and refresh the view, which brings the stored port back.
void TtmCargoFrame::PortChanged(TtmePortEvent AEvent, int ARecordIndex, int AItemIndex,
                                const TtmrPortViewSet& APort) {
  const TtmrCargoViewItem* stored = ItemOf(ARecordIndex);
  if (!stored || !IsPortColumn(AItemIndex)) return;
  TtmrCargoViewItem item = *stored;
  ClearChanged(item);
  switch (AEvent) {
    case TtmePortEvent::tmePeSelect:
      *TtmCargoPortCell(item, AItemIndex) = APort;
      RaiseChange(item);
      // The next column of the row: discharging port, then quantity.
      FController.ReserveFocus(ARecordIndex, AItemIndex + 1);
      break;
    case TtmePortEvent::tmePeDelete:
      *TtmCargoPortCell(item, AItemIndex) = APort;
      if (FView->OnChangeItem) {
        RaiseChange(item);
        // Focus stays on the emptied port cell so that another port can be typed straight away,
        // unlike a selection, which moves on to the next column.
        FController.ReserveFocus(ARecordIndex, AItemIndex);
      }
      break;
    case TtmePortEvent::tmePeInput:
      // A name the port table does not resolve (the controller turned every
      // one it does into a selection), also over a port the row holds.
      if (!APort.Data.IsNone()) {
        // The message names the text that was typed, and the focus is reserved for the same cell
        // so the user can correct it. An empty entry gets neither.
        TtmPopup::MsgPortNotFound(APort.Data.GetName());
        FController.ReserveFocus(ARecordIndex, AItemIndex);
      }
      FView->Refresh();
      break;
    case TtmePortEvent::tmePeRollback: FView->Refresh(); break;
  }
}

// Without a handler the discharging port may be changed. The handler gets a true default and needs
// to write to it only to refuse.
bool TtmCargoFrame::AskDischargingPort(int ARecordIndex) {
  bool canInput = true;
  if (FView->OnDischargingPortCanChange) FView->OnDischargingPortCanChange(ARecordIndex, canInput);
  return canInput;
}

// Ends an edit of the discharging port that the view does not allow and leads the user to the
// loading port of the same row. The editor is emptied and closed with the revert hint, so the
// typed text is not committed.
void TtmCargoFrame::RefuseDischargingPort(int ARecordIndex) {
  if (QWidget* editor = FGrid->Editor(); editor && FGrid->IsEditing()) {
    if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->clear();
    emit FGrid->Delegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  }
  TtmPopup::MsgErrorLater(GlobalError);
  // The input stamp is taken before the focus move is posted. DoFocusLoadingPort compares it when
  // the message arrives, so the move can be dropped if the user has done something else in the
  // meantime.
  FRefusedAt = TtmUserInput::Instance().Stamp();
  TtmViewMessage::Notify(this, &TtmCargoFrame::DoFocusLoadingPort, QVariant(ARecordIndex));
}

void TtmCargoFrame::DoRefuseDischargingPort(const QVariant& AParam) { RefuseDischargingPort(AParam.toInt()); }

void TtmCargoFrame::DoFocusLoadingPort(const QVariant& AParam) {
  if (TtmUserInput::Instance().MayMove(FRefusedAt)) FController.TryFocus(AParam.toInt(), C::LoadingPort);
}

// Decides between the two roles of a port button: a resolved port or a typed name offers
// information, while coordinates or an empty cell offer entry.
bool TtmCargoFrame::IsInfoButton(int ARecordIndex, int AItemIndex) const {
  const TtmrCargoViewItem* item = ItemOf(ARecordIndex);
  if (!item || !IsPortColumn(AItemIndex)) return false;
  const TtmePortViewDataType type = TtmCargoPortCell(*item, AItemIndex)->Data.FDataType;
  return type == TtmePortViewDataType::tmePvdtPort || type == TtmePortViewDataType::tmePvdtInput;
}

// Works on the focused row. An info button raises the info event and stops; otherwise the
// discharging port first needs permission, then a cell with coordinates opens them directly and an
// empty one opens the port menu.
void TtmCargoFrame::ClickPortButton(int AItemIndex) {
  const int r = FGrid->FocusedRecordIndex();
  const TtmrCargoViewItem* item = ItemOf(r);
  if (!item || !IsPortColumn(AItemIndex)) return;
  if (IsInfoButton(r, AItemIndex)) {
    FController.TryFocus();
    // The copy keeps the event argument valid even if the handler replaces the rows of the view.
    const TtmrCargoViewItem row = *item;
    const TtmNotifyCargoItemEvent& event =
        AItemIndex == C::LoadingPort ? FView->OnLoadingPortInfoClick : FView->OnDischargingPortInfoClick;
    if (event) event(row);
    return;
  }
  if (AItemIndex == C::DischargingPort && !AskDischargingPort(r)) {
    RefuseDischargingPort(r);
    return;
  }
  if (TtmCargoPortCell(*item, AItemIndex)->Data.FDataType == TtmePortViewDataType::tmePvdtCoordinate) {
    PortController(AItemIndex)->ShowCoordinates(QChar());
  } else {
    FPortMenu->popup(QCursor::pos());
  }
}

// The column is read before the focus call and travels with the message, so the search still knows
// which port was meant. Posting it lets the menu action finish before the find event runs.
void TtmCargoFrame::FindPort() {
  const int item = FGrid->FocusedItemIndex();
  if (!IsPortColumn(item)) return;
  FController.TryFocus();
  TtmViewMessage::Notify(this, &TtmCargoFrame::DoFindPort, QVariant(item));
}

// The row is looked up again on arrival, because the list or the focus may have changed since the
// message was posted; with no focused row the request is dropped.
void TtmCargoFrame::DoFindPort(const QVariant& AParam) {
  const TtmrCargoViewItem* item = ItemOf(FGrid->FocusedRecordIndex());
  if (!item) return;
  const TtmrCargoViewItem row = *item;
  const TtmNotifyCargoItemEvent& event =
      AParam.toInt() == C::LoadingPort ? FView->OnLoadingPortFindClick : FView->OnDischargingPortFindClick;
  if (event) event(row);
  FController.TryFocus();
}

void TtmCargoFrame::ShowCoordinates() {
  if (TtmGridPortFieldController* controller = PortController(FGrid->FocusedItemIndex())) {
    controller->ShowCoordinates(QChar());
  }
}

void TtmCargoFrame::ClickLinerTermButton() {
  FController.TryFocus();
  const TtmrCargoViewItem* item = ItemOf(FGrid->FocusedRecordIndex());
  if (!item || !FView->OnLinerTermClick) return;
  const TtmrCargoViewItem row = *item;
  FView->OnLinerTermClick(row);
}

// A row without a cargo name has no history to ask for, so the click is ignored.
void TtmCargoFrame::ClickHistory(int ARecordIndex) {
  const TtmrCargoViewItem* item = ItemOf(ARecordIndex);
  if (!item || item->CargoName.IsEmpty() || !FView->OnCargoHistoryClick) return;
  const TtmrCargoViewItem row = *item;
  FView->OnCargoHistoryClick(row);
}

// Runs one row command. raised tells whether an event was sent at all and success whether its
// handler accepted it; a new focus position is reserved only on success. Append and Clear work
// without a focused cell, the other four require one.
void TtmCargoFrame::ClickButton(TtmeCargoButton AButton) {
  const int r = FController.FocusedRecordIndex();
  const int i = FController.FocusedItemIndex();
  const bool focused = FController.IsFocused();
  // Taken before any handler runs, so the comparisons below refer to the row count the user saw
  // when clicking.
  const int last = FView->ItemCount() - 1;
  bool raised = false;
  bool success = false;
  switch (AButton) {
    case TtmeCargoButton::Append:
      if ((raised = bool(FView->OnAddItem))) FView->OnAddItem(success);
      if (success) FController.ReserveFocusLast(C::Account);
      break;
    case TtmeCargoButton::Clear:
      if ((raised = bool(FView->OnClearItems))) FView->OnClearItems(success);
      if (success) FController.ReserveFocus(0, C::Account);
      break;
    case TtmeCargoButton::Insert:
      if ((raised = FView->OnInsertItem && focused)) FView->OnInsertItem(r, success);
      if (success) FController.ReserveFocus(r, i);
      break;
    case TtmeCargoButton::Remove:
      if ((raised = FView->OnDeleteItem && focused)) FView->OnDeleteItem(r, success);
      // Removing row 4 of rows 0 to 4 moves the focus to row 3, while removing row 2 keeps index
      // 2, which now holds the row that followed.
      if (success) FController.ReserveFocus(r == last ? r - 1 : r, i);
      break;
    case TtmeCargoButton::MoveUp:
      // The first row has nowhere to go: nothing is raised, nothing shown.
      if ((raised = FView->OnMoveUpItem && focused && r > 0)) FView->OnMoveUpItem(r, success);
      if (success) FController.ReserveFocus(r - 1, i);
      break;
    case TtmeCargoButton::MoveDown:
      if ((raised = FView->OnMoveDownItem && focused && r < last)) FView->OnMoveDownItem(r, success);
      if (success) FController.ReserveFocus(r + 1, i);
      break;
  }
  // A command that was not raised, for lack of a handler, a focused cell or room to move, just
  // returns the focus to the grid without an error box.
  if (!raised) {
    FController.TryFocus();
  } else if (!success) {
    // Also reached from Enter in the last liner-term cell: the box waits
    // until that key is over.
    TtmPopup::MsgErrorLater(GlobalError);
    FController.TryFocus();
  }
}
