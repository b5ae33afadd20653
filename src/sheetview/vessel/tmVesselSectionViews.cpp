/*
 * Fills and edits the four vessel grids, each built on a column list and a function that turns a
 * row and column index into a cell of the view's set. The same function serves display (CellAt)
 * and editing (RaiseChange), so the order of the columns and the cases of the function must stay
 * in step. An edit is written into a copy of the set, which goes out with the change event; the
 * set shown changes only when a new one is assigned and Refresh runs. The vessel name is the
 * exception: its edits go through FFieldController and come back to ChangedVessel.
 */
#include "sheetview/vessel/tmVesselSectionViews.h"

#include "common/runtime/tmError.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/mvcxControls.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/controls/tmVesselDropDownList.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QResizeEvent>

namespace {

using Kind = TtmeGridEditorKind;

const QString kFigureFormat = QStringLiteral(",0.00");

// An edited value into a cell: texts for the drop-down columns, numbers else.
void Store(TtmrViewSet& ACell, const QVariant& AValue, bool AIsText) {
  // An empty text, which is also what a Null value converts to, is stored as null rather than as
  // an empty string. Either way the cell counts as changed.
  if (AIsText) {
    const QString text = AValue.toString();
    if (text.isEmpty()) ACell.SetNull();
    else ACell.SetString(text);
    ACell.IsChanged = true;
  } else {
    TtmStoreEditedValue(ACell, AValue);
  }
}

// Raises AEvent with a copy of ACurrent in which one cell holds the new value. ACellOf finds that
// cell in the copy, so ACurrent stays as it is. The build step returns false when the indexes name
// no cell.
template <typename T>
bool RaiseCellChange(IGridSurface* AGrid, const T& ACurrent, TtmrViewSet* (*ACellOf)(T&, int, int),
                     int ARecordIndex, int AItemIndex, const QVariant& AValue, bool AIsText,
                     const TtmViewChangeEvent<T>& AEvent) {
  const TtmBuildViewSet<T> build = [&](int, T& ASet) {
    // The whole set is copied, so the event also carries the other cells with their current values
    // and flags.
    ASet = ACurrent;
    TtmrViewSet* cell = ACellOf(ASet, ARecordIndex, AItemIndex);
    if (!cell) return false;
    Store(*cell, AValue, AIsText);
    return true;
  };
  return TtmViewUtils::NotifyEvent<T>(AGrid, {}, build, AEvent);
}

// The cases follow the order of InfoColumns: MV, Type, DWT, Draft. VesselID has no column, so it
// cannot be reached from here; ChangedVessel sets it.
TtmrViewSet* InfoCell(TtmrVesselInfoViewSet& ASet, int ARecordIndex, int AItemIndex) {
  if (ARecordIndex != 0) return nullptr;
  switch (AItemIndex) {
    case 0: return &ASet.VesselName;
    case 1: return &ASet.VesselType;
    case 2: return &ASet.VesselDWT;
    case 3: return &ASet.VesselDraft;
    default: return nullptr;
  }
}

TtmrViewSet* SpeedCell(TtmrVesselSpeedViewSet& ASet, int ARecordIndex, int AItemIndex) {
  // The grid has a single row; any other index yields nullptr, as an unknown column does.
  if (ARecordIndex != 0) return nullptr;
  return AItemIndex == 0 ? &ASet.Ballast : AItemIndex == 1 ? &ASet.Laden : nullptr;
}

// Row 0 is the normal grade and row 1 the low-sulphur one, so row 1, column 3 gives LsfoLaden.
// Column 0 holds the row label, which is not part of the data set, and yields nullptr.
TtmrViewSet* FoCell(TtmrVesselFoConsViewSet& ASet, int ARecordIndex, int AItemIndex) {
  const bool ls = ARecordIndex == 1;
  if (ARecordIndex != 0 && !ls) return nullptr;
  switch (AItemIndex) {
    case 1: return ls ? &ASet.LsfoType : &ASet.FoType;
    case 2: return ls ? &ASet.LsfoBallast : &ASet.FoBallast;
    case 3: return ls ? &ASet.LsfoLaden : &ASet.FoLaden;
    case 4: return ls ? &ASet.LsfoIdle : &ASet.FoIdle;
    case 5: return ls ? &ASet.LsfoWork : &ASet.FoWork;
    default: return nullptr;
  }
}

// Laid out like FoCell but with one sea figure instead of ballast and laden, so Idle is column 3
// here and column 4 there.
TtmrViewSet* DoCell(TtmrVesselDoConsViewSet& ASet, int ARecordIndex, int AItemIndex) {
  const bool ls = ARecordIndex == 1;
  if (ARecordIndex != 0 && !ls) return nullptr;
  switch (AItemIndex) {
    case 1: return ls ? &ASet.LsdoType : &ASet.DoType;
    case 2: return ls ? &ASet.LsdoSea : &ASet.DoSea;
    case 3: return ls ? &ASet.LsdoIdle : &ASet.DoIdle;
    case 4: return ls ? &ASet.LsdoWork : &ASet.DoWork;
    default: return nullptr;
  }
}

// A figure column with the format its editor opens with.
TtmGridColumn FigureColumn(const char* ACaption, const char* AKeyword, int AWidth, const QString& ADisplayFormat,
                           const char* AEditFormat, int ACap) {
  TtmGridColumn column = VesselColumn(ACaption, AKeyword, Kind::tmeGekCurrency, AWidth, ADisplayFormat, ACap);
  column.EditFormat = QString::fromLatin1(AEditFormat);
  return column;
}

QList<TtmGridColumn> InfoColumns() {
  TtmGridColumn type = VesselColumn("Type", "#MSG2", Kind::tmeGekCombo, 58);
  type.Items = {"Owned", "TCT", "LTC"};
  type.ImmediateDropDown = true;
  type.ButtonAlwaysShown = true;
  return {VesselColumn("MV", "#MSG1", Kind::tmeGekText, 143, {}, 50), type,
          FigureColumn("DWT", "#MSG3", 58, QStringLiteral(",0"), "0", 8),
          FigureColumn("Draft", "#MSG4", 58, kFigureFormat, "0.00", 5)};
}

QList<TtmGridColumn> SpeedColumns() {
  // The grid shows the speed with two decimals while the editor opens with four, so the finer
  // digits can be seen and edited.
  return {FigureColumn("Ballast", "#MSG5", 56, kFigureFormat, ",0.0000", 9),
          FigureColumn("Laden", "#MSG6", 56, kFigureFormat, ",0.0000", 9)};
}

// The first column has no caption and takes the row labels, which is why Type is column 1 and the
// figures start at column 2. FoCell, Boxer and AfterUpdate count on these positions.
QList<TtmGridColumn> FoColumns() {
  TtmGridColumn type = VesselColumn("Type", "#MSG7", Kind::tmeGekCombo, 60);
  type.Items = {"380", "280", "180", "120", "80", "60", "40", "30"};
  return {VesselColumn({}, {}, Kind::tmeGekLabel, 38), type,
          FigureColumn("Ballast", "#MSG8", 55, kFigureFormat, "0.0000", 9),
          FigureColumn("Laden", "#MSG9", 55, kFigureFormat, "0.0000", 9),
          FigureColumn("Idle", "#MSG10", 55, kFigureFormat, "0.0000", 9),
          FigureColumn("Work", "#MSG11", 55, kFigureFormat, "0.0000", 9)};
}

// The figures are columns 2 to 4, one fewer than in the FO grid; DoCell, Boxer and AfterUpdate of
// the DO view use the same range.
QList<TtmGridColumn> DoColumns() {
  TtmGridColumn type = VesselColumn("Type", "#MSG12", Kind::tmeGekCombo, 58);
  type.Items = {"DMA", "DMB", "DMC", "DMX", "MGO"};
  return {VesselColumn({}, {}, Kind::tmeGekLabel, 38), type,
          FigureColumn("Sea", "#MSG13", 55, kFigureFormat, "0.0000", 9),
          FigureColumn("Idle", "#MSG14", 55, kFigureFormat, "0.0000", 9),
          FigureColumn("Work", "#MSG15", 55, kFigureFormat, "0.0000", 9)};
}

TmvcxLabel* ClickLabel(const QString& AText, QWidget* AParent) {
  auto* label = new TmvcxLabel(AParent);
  label->setText(AText);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::PointingHandCursor);
  // Sized to its text here because the layout in resizeEvent places the labels by their width.
  label->adjustSize();
  return label;
}

}  // namespace

// Info -----------------------------------------------------------------------------

TtmVesselInfoView::TtmVesselInfoView(QWidget* parent)
    : TtmVesselInfoCustomView(InfoColumns(), 1, QSize(317, 36), parent) {
  DataSet.Init();
  FFieldController.GridView = FGrid->Grid();
  // The MV column. RaiseChange and EditorTextChanged compare with this index to pass the name on
  // to the controller.
  FFieldController.VesselField = 0;
  FFieldController.OnChangedVessel = [this](TtmeVesselEvent AEvent, int, int, const TtmrViewSet& ACell) {
    ChangedVessel(AEvent, ACell);
  };
  // The handler already installed is kept and called after the controller has seen the change;
  // replacing it outright would cut off whoever set it.
  const auto focusChanged = FGrid->Controller.OnGridFocusChangedEvent;
  FGrid->Controller.OnGridFocusChangedEvent = [this, focusChanged](int r, int i) {
    FFieldController.ProcessFocusedItemChangedEvent();
    if (focusChanged) focusChanged(r, i);
  };
  // The grid (with its editor) losing the keyboard focus to another control.
  FFieldController.WatchGridExit(FGrid->Grid());
  // The panel and its labels must exist before the resize at the end of the constructor, since
  // resizeEvent works on them.
  FBottomPanel = new QWidget(this);
  FLeftLabel = ClickLabel(QStringLiteral("New"), FBottomPanel);
  FReadOnlyLabel = ClickLabel(QStringLiteral("Read Only"), FBottomPanel);
  FListLabel = ClickLabel(QStringLiteral("List"), FBottomPanel);
  FClearLabel = ClickLabel(QStringLiteral("Clear"), FBottomPanel);
  FHistoryLabel = ClickLabel(QStringLiteral("History"), FBottomPanel);
  FReadOnlyLabel->hide();
  connect(FLeftLabel, &TmvcxLabel::Clicked, this, &TtmVesselInfoView::LeftClick);
  connect(FReadOnlyLabel, &TmvcxLabel::Clicked, this, &TtmVesselInfoView::LeftClick);
  connect(FListLabel, &TmvcxLabel::Clicked, this, [this] { Click(OnListVessel, true); });
  connect(FClearLabel, &TmvcxLabel::Clicked, this, [this] { Click(OnClearVessel, true); });
  connect(FHistoryLabel, &TmvcxLabel::Clicked, this, [this] { Click(OnHistoryVessel, false); });
  resize(qMax(width(), FMinimumSize.width()), FullHeight());
}

// The row-click handler captures this view, so it is taken off the list before the view is gone.
TtmVesselInfoView::~TtmVesselInfoView() {
  // The list belongs to the window and may outlive the view.
  if (FVesselList && FVesselListObject) FVesselList->SetOnRowClick({});
}

// Stored even without a list, so the VLS and the list can be set in either order; SetVesselList
// hands the stored one on.
void TtmVesselInfoView::SetVLS(ItmVLS* AVLS) {
  FVLS = AVLS;
  if (FVesselList) FVesselList->SetVLS(AVLS);
}

// Replaces the list. The old one loses its row-click handler first, since that handler points to
// this view and would otherwise still drive it. The new one receives the VLS and the parent widget
// stored so far. Null only detaches.
void TtmVesselInfoView::SetVesselList(ItmVesselDropDownList* AList) {
  if (FVesselList && FVesselListObject) FVesselList->SetOnRowClick({});
  FVesselList = AList;
  FVesselListObject = dynamic_cast<QObject*>(AList);
  FFieldController.VesselListView = AList;
  if (!AList) return;
  AList->SetVLS(FVLS);
  AList->SetParentForListBox(FParentForListBox);
  AList->SetOnRowClick([this] { FFieldController.ProcessVesselListClick(); });
}

void TtmVesselInfoView::SetParentForListBox(QWidget* AParent) {
  FParentForListBox = AParent;
  if (FVesselList) FVesselList->SetParentForListBox(AParent);
}

TtmrViewSet* TtmVesselInfoView::CellAt(int ARecordIndex, int AItemIndex) {
  return InfoCell(DataSet, ARecordIndex, AItemIndex);
}

bool TtmVesselInfoView::RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                    const QVariant& AValue) {
  // The name is not raised as a change here: the controller decides what the input means and
  // reports it through ChangedVessel. True tells the caller that the edit was taken.
  if (AItemIndex == FFieldController.VesselField) {
    FFieldController.ProcessEditValueChanged(AItemIndex, AValue);
    return true;
  }
  return RaiseCellChange<TtmrVesselInfoViewSet>(AGrid, DataSet, &InfoCell, ARecordIndex, AItemIndex,
                                                AValue, AItemIndex == 1, OnChangeDataSet);
}

// Turns the controller's reports into events. Input passes on just the typed cell. Select puts the
// cell into VesselID and Confirm puts it into VesselName, each in a copy of DataSet that goes out
// as an info change. Other reports are dropped.
void TtmVesselInfoView::ChangedVessel(TtmeVesselEvent AEvent, const TtmrViewSet& AVesselIDOrName) {
  if (AEvent == TtmeVesselEvent::tmeVeInput) {
    TtmViewUtils::ExecuteChangeEvent(AVesselIDOrName, {}, OnInputVesselName);
    return;
  }
  TtmrVesselInfoViewSet set = DataSet;
  if (AEvent == TtmeVesselEvent::tmeVeSelect) set.VesselID = AVesselIDOrName;
  else if (AEvent == TtmeVesselEvent::tmeVeConfirm) set.VesselName = AVesselIDOrName;
  else return;
  TtmViewUtils::ExecuteChangeEvent(set, {}, OnChangeDataSet);
}

void TtmVesselInfoView::EditorTextChanged(QLineEdit* AEditor, int AItemIndex) {
  if (AItemIndex == FFieldController.VesselField) FFieldController.ProcessPropertiesChange(AEditor);
}

void TtmVesselInfoView::EditorKey(QWidget* AEditor, int AItemIndex, int& Key, Qt::KeyboardModifiers Shift) {
  // Passed on for every column, with the column index, unlike the text changes above, which are
  // filtered to the name column.
  FFieldController.ProcessEditKeyDownEvent(AItemIndex, Key, Shift, AEditor);
}

void TtmVesselInfoView::GridKey(int& Key, Qt::KeyboardModifiers Shift) {
  FFieldController.ProcessKeyDownEvent(Key, Shift);
}

void TtmVesselInfoView::Refresh() {
  TtmVesselInfoCustomView::Refresh();
  UpdateFrame();
}

void TtmVesselInfoView::InitFocus() {
  TtmVesselInfoCustomView::InitFocus();
  FGrid->Grid()->setFocus();
  FGrid->Controller.TryFocus(0, 0);
}

// Shows the links that fit the lock and the vessel state. When locked all of them are hidden and
// the rest is skipped. Otherwise the left label offers New, Edit or Save, and in the read-only
// state it gives way to the "Read Only" label.
void TtmVesselInfoView::AfterUpdate() {
  const bool show = !FIsLocking;
  for (QWidget* label : {static_cast<QWidget*>(FLeftLabel), static_cast<QWidget*>(FListLabel),
                         static_cast<QWidget*>(FClearLabel), static_cast<QWidget*>(FHistoryLabel)}) {
    label->setVisible(show);
  }
  // Hidden first in each run, so the label disappears again once the state is no longer read-only.
  FReadOnlyLabel->setVisible(false);
  if (!show) return;
  switch (DataSet.VesselState) {
    case TtmeVesselViewState::tmeVvsNone: FLeftLabel->setText(QStringLiteral("New")); break;
    case TtmeVesselViewState::tmeVvsLoaded: FLeftLabel->setText(QStringLiteral("Edit")); break;
    case TtmeVesselViewState::tmeVvsChanged: FLeftLabel->setText(QStringLiteral("Save")); break;
    case TtmeVesselViewState::tmeVvsReadOnly:
      FLeftLabel->setVisible(false);
      FReadOnlyLabel->setVisible(true);
      break;
  }
  // The captions differ in width, and the visible left label may have changed, so the panel is
  // laid out again. The view's size is unchanged and Qt would send no resize event, so the handler
  // is called directly with the same old and new size.
  FLeftLabel->adjustSize();
  QResizeEvent event(size(), size());
  resizeEvent(&event);
}

// Picks the event by the same state that chose the caption in AfterUpdate; the two switches must
// agree, or a label would do something other than it says.
void TtmVesselInfoView::LeftClick() {
  switch (DataSet.VesselState) {
    case TtmeVesselViewState::tmeVvsNone: Click(OnNewVessel, true); break;
    case TtmeVesselViewState::tmeVvsLoaded: Click(OnEditVessel, true); break;
    case TtmeVesselViewState::tmeVvsChanged: Click(OnSaveVessel, true); break;
    case TtmeVesselViewState::tmeVvsReadOnly: break;
  }
}

// Without a handler nothing happens, not even the focus change. With AIsFocusFirst the view asks
// for the focus before the handler runs; History passes false and leaves the focus alone.
void TtmVesselInfoView::Click(const TtmVesselNotifyEvent& AEvent, bool AIsFocusFirst) {
  if (!AEvent) return;
  if (AIsFocusFirst) setFocus();
  AEvent(this);
}

void TtmVesselInfoView::resizeEvent(QResizeEvent* event) {
  TtmVesselInfoCustomView::resizeEvent(event);
  const int top = FGrid->y() + FGrid->height();
  // The panel takes the space below the grid but at least 18 pixels: with 6 pixels left it is
  // still 18 high and reaches past the view's lower edge.
  FBottomPanel->setGeometry(0, top, width(), qMax(18, height() - top));
  // The left label (or "Read Only") at the left, List, Clear and History at the right.
  QWidget* left = FReadOnlyLabel->isVisible() ? static_cast<QWidget*>(FReadOnlyLabel) : FLeftLabel;
  left->move(2, 2);
  int x = width() - 4;
  // Placed from right to left, hence the reversed order. In a width of 317 the right edge is 313;
  // a History label 40 wide goes to x = 273, and Clear ends at 265, 8 pixels to its left.
  for (TmvcxLabel* label : {FHistoryLabel, FClearLabel, FListLabel}) {
    x -= label->width();
    label->move(x, 2);
    x -= 8;
  }
}

// Speed ----------------------------------------------------------------------------

namespace {
constexpr int kModePanelWidth = 40;
}

TtmVesselSpeedView::TtmVesselSpeedView(QWidget* parent)
    : TtmVesselSpeedCustomView(SpeedColumns(), 1, QSize(151, 38), parent) {
  ViewSet.Init();
  FModePanel = new QWidget(this);
  FFull = new QRadioButton(QStringLiteral("Full"), FModePanel);
  FEco = new QRadioButton(QStringLiteral("Eco"), FModePanel);
  for (QRadioButton* button : {FFull, FEco}) {
    QFont font = button->font();
    font.setPointSize(8);
    button->setFont(font);
    // The buttons take no focus by click or Tab, so the grid keeps it while the mode is switched.
    button->setFocusPolicy(Qt::NoFocus);
    button->adjustSize();
  }
  FFull->setChecked(true);
  FFull->move(0, 0);
  FEco->move(0, FFull->height());
  // Qt emits clicked for user clicks but not for setChecked, so checking a button here or in
  // AfterUpdate does not raise a mode change.
  connect(FFull, &QRadioButton::clicked, this, [this] { ModeClicked(true); });
  connect(FEco, &QRadioButton::clicked, this, [this] { ModeClicked(false); });
  // The height must hold the two stacked buttons even when the grid is lower than that.
  resize(qMax(width(), FMinimumSize.width()), qMax(FullHeight(), FFull->height() * 2));
}

TtmrViewSet* TtmVesselSpeedView::CellAt(int ARecordIndex, int AItemIndex) {
  return SpeedCell(ViewSet, ARecordIndex, AItemIndex);
}

bool TtmVesselSpeedView::RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                     const QVariant& AValue) {
  // Capping writes into the open editor; an edit reported during that write is refused here, so
  // the correction does not raise a change of its own.
  if (FIsCapping) return false;
  return RaiseCellChange<TtmrVesselSpeedViewSet>(AGrid, ViewSet, &SpeedCell, ARecordIndex, AItemIndex,
                                                 AValue, false, OnChangeViewSet);
}

// Setting the editor's value can change its text and lead back here; FIsCapping stops that second
// pass. Editors other than the currency edit are left alone.
void TtmVesselSpeedView::EditorTextChanged(QLineEdit* AEditor, int) {
  auto* edit = qobject_cast<TmvcxCurrencyEdit*>(AEditor);
  if (!edit || FIsCapping) return;
  FIsCapping = true;
  // The flag has to be cleared on an exception too: left set, it would make RaiseChange refuse
  // every later speed edit.
  try {
    // A speed above 99 knots is taken as 99.
    TtmViewUtils::SetEditValue(edit, kMaximumSpeed, true);
  } catch (...) {
    FIsCapping = false;
    throw;
  }
  FIsCapping = false;
}

void TtmVesselSpeedView::Refresh() {
  TtmVesselSpeedCustomView::Refresh();
  UpdateFrame();
}

void TtmVesselSpeedView::InitFocus() {
  TtmVesselSpeedCustomView::InitFocus();
  FGrid->Grid()->setFocus();
  FGrid->Controller.TryFocus(0, 0);
}

void TtmVesselSpeedView::AfterUpdate() {
  switch (SpeedMode.GetSpeedType()) {
    case TtmeSpeedType::tmeStFull: FFull->setChecked(true); break;
    case TtmeSpeedType::tmeStEconomic: FEco->setChecked(true); break;
    // The default speed type has no button of its own, so the one checked before stays checked.
    case TtmeSpeedType::tmeStDefaultSpeed: break;
  }
}

void TtmVesselSpeedView::ModeClicked(bool AIsFull) {
  if (FIsUpdating) return;
  // The event carries a fresh item with just the speed type. SpeedMode keeps its old value until a
  // new one is assigned, and the next AfterUpdate checks the button by SpeedMode, not by the
  // click.
  TtmViewData mode;
  mode.SetSpeedType(AIsFull ? TtmeSpeedType::tmeStFull : TtmeSpeedType::tmeStEconomic);
  TtmViewUtils::ExecuteChangeEvent(mode, {}, OnChangeSpeedMode);
}

void TtmVesselSpeedView::resizeEvent(QResizeEvent* event) {
  TtmVesselSpeedCustomView::resizeEvent(event);
  FModePanel->setGeometry(0, 0, kModePanelWidth, height());
  // The base call comes first, because the grid keeps the height it has after it. The grid is then
  // moved right of the mode panel and narrowed: a view 151 wide leaves it 111.
  FGrid->setGeometry(kModePanelWidth, 0, width() - kModePanelWidth, FGrid->height());
}

// FO and DO ------------------------------------------------------------------------

TtmVesselFoConsView::TtmVesselFoConsView(QWidget* parent)
    : TtmVesselFoConsCustomView(FoColumns(), 2, QSize(318, 19), parent) {
  DataSet.Init();
  // The row captions are view-set cells owned by the view, not by DataSet, so assigning a new data
  // set does not touch them. CellAt returns them for column 0.
  FRowLabels[0].Init();
  FRowLabels[0].SetString(QStringLiteral("FO"));
  FRowLabels[1].Init();
  FRowLabels[1].SetString(QStringLiteral("LSFO"));
  // One boxer per figure column, drawing on the grid itself.
  for (auto& boxer : FBoxers) {
    boxer = std::make_unique<TtmGridBoxer>(FGrid->Grid(), FGrid->Grid());
    boxer->RoundPixel = 0;
    boxer->BoxWidePixel = 0;
  }
  resize(qMax(width(), FMinimumSize.width()), FullHeight());
}

TtmVesselFoConsView::~TtmVesselFoConsView() = default;

TtmGridBoxer* TtmVesselFoConsView::Boxer(int AItemIndex) const {
  // Columns 2 to 5 map to boxers 0 to 3, so Idle (column 4) uses boxer 2. The label and type
  // columns have none.
  return AItemIndex >= 2 && AItemIndex <= 5 ? FBoxers[size_t(AItemIndex - 2)].get() : nullptr;
}

TtmrViewSet* TtmVesselFoConsView::CellAt(int ARecordIndex, int AItemIndex) {
  // Column 0 has to be answered before FoCell, which returns nullptr for it. The row is checked
  // because FRowLabels is indexed with it.
  if (AItemIndex == 0) return ARecordIndex == 0 || ARecordIndex == 1 ? &FRowLabels[size_t(ARecordIndex)] : nullptr;
  return FoCell(DataSet, ARecordIndex, AItemIndex);
}

bool TtmVesselFoConsView::RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                      const QVariant& AValue) {
  // Column 1, the fuel type, is stored as text; the other columns as numbers.
  return RaiseCellChange<TtmrVesselFoConsViewSet>(AGrid, DataSet, &FoCell, ARecordIndex, AItemIndex, AValue,
                                                  AItemIndex == 1, OnChangeDataSet);
}

void TtmVesselFoConsView::Refresh() {
  TtmVesselFoConsCustomView::Refresh();
  UpdateFrame();
}

// Boxes the low-sulphur figures marked invalid; the normal row is not looked at. For row 1 and
// columns 2 to 5 both FoCell and Boxer return an object, so neither result is tested; a change of
// this range must keep that true. Valid cells hide their box, which clears one left by an earlier
// refresh.
void TtmVesselFoConsView::AfterUpdate() {
  for (int item = 2; item <= 5; ++item) {
    const TtmrViewSet* cell = FoCell(DataSet, 1, item);
    if (cell->Effects.Contains(TtmeViewEffect::tmeVeInvalid)) Boxer(item)->ShowBox(1, item);
    else Boxer(item)->HideBox();
  }
}

TtmVesselDoConsView::TtmVesselDoConsView(QWidget* parent)
    : TtmVesselDoConsCustomView(DoColumns(), 2, QSize(261, 19), parent) {
  DataSet.Init();
  // Held apart from DataSet in the same way as the captions of the FO grid.
  FRowLabels[0].Init();
  FRowLabels[0].SetString(QStringLiteral("DO"));
  FRowLabels[1].Init();
  FRowLabels[1].SetString(QStringLiteral("LSDO"));
  for (auto& boxer : FBoxers) {
    boxer = std::make_unique<TtmGridBoxer>(FGrid->Grid(), FGrid->Grid());
    boxer->RoundPixel = 0;
    boxer->BoxWidePixel = 0;
  }
  resize(qMax(width(), FMinimumSize.width()), FullHeight());
}

TtmVesselDoConsView::~TtmVesselDoConsView() = default;

TtmGridBoxer* TtmVesselDoConsView::Boxer(int AItemIndex) const {
  // Three figure columns here: columns 2 to 4 map to boxers 0 to 2, and column 5 yields nullptr.
  return AItemIndex >= 2 && AItemIndex <= 4 ? FBoxers[size_t(AItemIndex - 2)].get() : nullptr;
}

TtmrViewSet* TtmVesselDoConsView::CellAt(int ARecordIndex, int AItemIndex) {
  if (AItemIndex == 0) return ARecordIndex == 0 || ARecordIndex == 1 ? &FRowLabels[size_t(ARecordIndex)] : nullptr;
  return DoCell(DataSet, ARecordIndex, AItemIndex);
}

bool TtmVesselDoConsView::RaiseChange(IGridSurface* AGrid, int ARecordIndex, int AItemIndex,
                                      const QVariant& AValue) {
  // Only the grade in column 1 is text. DoCell gives nullptr for the label column, so an edit
  // there builds no change.
  return RaiseCellChange<TtmrVesselDoConsViewSet>(AGrid, DataSet, &DoCell, ARecordIndex, AItemIndex, AValue,
                                                  AItemIndex == 1, OnChangeDataSet);
}

void TtmVesselDoConsView::Refresh() {
  TtmVesselDoConsCustomView::Refresh();
  UpdateFrame();
}

void TtmVesselDoConsView::AfterUpdate() {
  // The upper bound is 4, the last column that both DoCell and Boxer know; one step further both
  // would return nullptr and be dereferenced.
  for (int item = 2; item <= 4; ++item) {
    const TtmrViewSet* cell = DoCell(DataSet, 1, item);
    if (cell->Effects.Contains(TtmeViewEffect::tmeVeInvalid)) Boxer(item)->ShowBox(1, item);
    else Boxer(item)->HideBox();
  }
}
