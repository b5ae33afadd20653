/*
 * Shows the simulator's profits, cargo lines and rate type, and reports what the user types or
 * clicks. Refresh leads to UpdateFrame, which fills the editors and the grid from the view's
 * formats, set and items under the fill guard, then places the bands and hands the wanted size to
 * TakeSize. Edits go the other way: a rate or profit passes through TtmToolEdit::Raise with
 * OnChangeViewSet, a grid line through LineChanged to OnChangeViewItem. Grid row r stands for item
 * r of the view, hidden items included.
 */
#include "tools/freight/tmFreightSimulatorView.h"

#include "common/runtime/tmLog.h"
#include "tools/frame/tmToolGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

// Cells blocked for focus (pale blue) and highlighted cells (light yellow).
const QColor kFreightBlockedColour(0xF3, 0xF5, 0xFF);
const QColor kFreightTotalColour(0xF2, 0xF2, 0xF2);
constexpr int kFreightRowHeight = 19;
// The second row of profits starts at 33 and is 21 high, so it ends at 54 and leaves 8 pixels
// above the grid.
constexpr int kFreightTopBand = 62;
constexpr int kFreightBottomBand = 62;
constexpr int kFreightMargin = 4;
constexpr int kFreightViewWidth = 480;
constexpr int kFreightProfitCap = 14;

// A figure that is only displayed: disabled, in the window's text colour.
void DisplayOnly(TtmToolCurrencyEdit* AEdit) {
  AEdit->setEnabled(false);
  AEdit->setFocusPolicy(Qt::NoFocus);
  QPalette colours = AEdit->palette();
  // Only the disabled group is changed, as the editor is never enabled again here; without this
  // the figure would be greyed.
  colours.setColor(QPalette::Disabled, QPalette::Text, colours.color(QPalette::Active, QPalette::WindowText));
  AEdit->setPalette(colours);
}

}  // namespace

TtmFreightSimulatorCustomView::TtmFreightSimulatorCustomView(QWidget* AParent) : TtmView(AParent) {
  ViewSet.Init();
}

// An index outside the list gives false and leaves AItem as it was.
bool TtmFreightSimulatorCustomView::GetItem(int AIndex, TtmrFreightSimulatorViewItem& AItem) const {
  if (AIndex < 0 || AIndex >= FItems.size()) return false;
  AItem = FItems[AIndex];
  return true;
}

// --- The view ---------------------------------------------------------------------

TtmFreightSimulatorView::TtmFreightSimulatorView(QWidget* AParent)
    : TtmFreightSimulatorCustomView(AParent), FFrame(new TtmFreightSimulatorFrame(this)) {
  setObjectName(QStringLiteral("tmFreightSimulatorView"));
  TakeSize(FFrame->WantedSize());
}

void TtmFreightSimulatorView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->DistanceRateButton()->ToolTips = AToolTips;
  FFrame->NormalRateButton()->ToolTips = AToolTips;
  FFrame->ToolTipController().ToolTips = AToolTips;
}

void TtmFreightSimulatorView::Refresh() {
  TtmFreightSimulatorCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh FreightSimulatorView (%1)").arg(RefreshSequence()),
                QStringLiteral("TtmFreightSimulatorView"));
  FFrame->UpdateFrame();
}

void TtmFreightSimulatorView::InitFocus() {
  TtmFreightSimulatorCustomView::InitFocus();
  TtmViewUtils::SetFocus(FFrame->TotalExpectedProfitEdit());
}

// OnResize is raised even when the size is unchanged. The frame is sized by hand because no layout
// ties it to the view.
void TtmFreightSimulatorView::TakeSize(QSize ASize) {
  if (size() != ASize) {
    setFixedSize(ASize);
    FFrame->setGeometry(QRect(QPoint(0, 0), ASize));
  }
  if (OnResize) OnResize(ASize);
}

// --- The frame --------------------------------------------------------------------

TtmFreightSimulatorFrame::TtmFreightSimulatorFrame(TtmFreightSimulatorView* AView) : QWidget(AView), FView(AView) {
  // The order counts: SetUpKeys needs the editors, the buttons and the grid, and PlaceBottomBand
  // reads the grid to place the widgets of the bottom band. The band is placed by a direct call
  // because a hidden widget gets its resize event only when it is shown.
  setObjectName(QStringLiteral("FreightSimulatorFrame"));
  CreateBands();
  CreateGrid();
  SetUpKeys();
  setGeometry(0, 0, kFreightViewWidth, kMinHeight);
  PlaceBottomBand();
}

void TtmFreightSimulatorFrame::CreateBands() {
  // Top band: the current profits only display, the expected ones are typed.
  const struct {
    const char* Caption;
    const char* Name;
    TtmToolCurrencyEdit** Edit;
    int Left;
    int Top;
    bool IsExpected;
  } profits[] = {
      {"Daily Current Profit", "mvcxDailyCurrentProfit", &mvcxDailyCurrentProfit, 8, 8, false},
      {"Daily Expected Profit", "mvcxDailyExpectedProfit", &mvcxDailyExpectedProfit, 242, 8, true},
      {"Total Current Profit", "mvcxTotalCurrentProfit", &mvcxTotalCurrentProfit, 8, 33, false},
      {"Total Expected Profit", "mvcxTotalExpectedProfit", &mvcxTotalExpectedProfit, 242, 33, true},
  };
  // Each entry of the table carries the address of the member that receives its editor, so the
  // four members are set in this loop.
  for (const auto& p : profits) {
    FProfitLabels << TtmToolLayout::Caption(this, QString::fromLatin1(p.Caption), QRect(p.Left, p.Top, 126, 21));
    auto* edit = new TtmToolCurrencyEdit(this, kFreightProfitCap);
    edit->setObjectName(QString::fromLatin1(p.Name));
    edit->setGeometry(p.Left + 130, p.Top, 100, 21);
    *p.Edit = edit;
    if (p.IsExpected) {
      // An expected profit may be a loss, so negative figures are let in.
      edit->PlusOnly = false;
      // The textEdited signal comes from typing and not from a text set by code, so FEdited marks
      // an editor that the user really changed. ProfitEdited ignores an editor that was merely
      // entered and left.
      connect(edit, &QLineEdit::textEdited, this, [this, edit] { FEdited = edit; });
      connect(edit, &QLineEdit::editingFinished, this, [this, edit] { ProfitEdited(edit); });
      // The filter sees Enter and the arrows before the editor does.
      edit->installEventFilter(this);
    } else {
      DisplayOnly(edit);
    }
  }

  // Bottom band: the revenue total, the rate buttons, Apply and Close.
  lblTotal = new QLabel(QStringLiteral("Total"), this);
  lblTotal->setObjectName(QStringLiteral("lblTotal"));
  lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  mvcxTotalRevenue = new TtmToolCurrencyEdit(this, 0);
  mvcxTotalRevenue->setObjectName(QStringLiteral("mvcxTotalRevenue"));
  DisplayOnly(mvcxTotalRevenue);
  mvcxTotalRevenue->SetDisabledColour(kFreightTotalColour);

  cxrDistanceRate = new TtmcxRadioButton(QStringLiteral("Distance Rate"), this);
  cxrDistanceRate->setObjectName(QStringLiteral("cxrDistanceRate"));
  cxrDistanceRate->AlternateCaption = QStringLiteral(
      "According to port distance rate, you can calculate your freights.#13#10If your distance is long, the freight is "
      "high.");
  cxrDistanceRate->setChecked(true);
  cxrNormalRate = new TtmcxRadioButton(QStringLiteral("Normal Rate"), this);
  cxrNormalRate->setObjectName(QStringLiteral("cxrNormalRate"));
  cxrNormalRate->AlternateCaption = QStringLiteral("You can calculate freight without considering distance.");
  // The clicked signal is not sent by setChecked, so UpdateFrame can set the buttons without
  // raising a rate change.
  connect(cxrDistanceRate, &QRadioButton::clicked, this, [this] { RateClicked(TtmeFreightType::tmeFtDistance); });
  connect(cxrNormalRate, &QRadioButton::clicked, this, [this] { RateClicked(TtmeFreightType::tmeFtNormal); });

  mvcxApply = new QPushButton(QStringLiteral("Apply"), this);
  mvcxApply->setObjectName(QStringLiteral("mvcxApply"));
  mvcxClose = new QPushButton(QStringLiteral("Close"), this);
  mvcxClose->setObjectName(QStringLiteral("mvcxClose"));
  for (QPushButton* button : {mvcxApply, mvcxClose}) button->setAutoDefault(true);
  connect(mvcxApply, &QPushButton::clicked, this, [this] {
    // The callback is read at the click, which lets the form assign it after the frame is built.
    if (FView->OnApplyClick) FView->OnApplyClick();
  });
  connect(mvcxClose, &QPushButton::clicked, this, [this] {
    if (FView->OnCloseClick) FView->OnCloseClick();
  });
}

void TtmFreightSimulatorFrame::CreateGrid() {
  using Row = TtmrFreightSimulatorGridRow;
  TtmGridColumn hidden = TtmToolGrid::Column(QString(), TtmeGridEditorKind::tmeGekLabel, 0, Qt::AlignLeft);
  hidden.Hidden = true;
  const TtmGridColumn freight =
      TtmToolGrid::Column(QStringLiteral("Freight"), TtmeGridEditorKind::tmeGekCurrency, 65, Qt::AlignRight, 10);
  FModel = new TtmGridTableModel(
      {hidden, TtmToolGrid::Column(QStringLiteral("Account"), TtmeGridEditorKind::tmeGekLabel, 120, Qt::AlignLeft),
       TtmToolGrid::Column(QStringLiteral("Cargo Name"), TtmeGridEditorKind::tmeGekLabel, 120, Qt::AlignLeft),
       TtmToolGrid::Column(QStringLiteral("Fixed"), TtmeGridEditorKind::tmeGekImageCombo, 40, Qt::AlignHCenter),
       freight,
       TtmToolGrid::Column(QStringLiteral("Revenue"), TtmeGridEditorKind::tmeGekLabel, 125, Qt::AlignRight)},
      &FRows, this);
  // The accessors stand in the order of the columns above, because a cell is asked for by its
  // column index: index 3 is Fixed and index 4 Freight in both lists. A new column needs its place
  // in both, and the cxgc constants must agree with it.
  FRows.Cells = {[](Row& R) -> TtmrViewSet& { return R.Hidden; },
                 [](Row& R) -> TtmrViewSet& { return R.Item.Account; },
                 [](Row& R) -> TtmrViewSet& { return R.Item.CargoName; },
                 [](Row& R) -> TtmrViewSet& { return R.Item.IsFixed; },
                 [](Row& R) -> TtmrViewSet& { return R.Item.Freight; },
                 [](Row& R) -> TtmrViewSet& { return R.Item.Revenue; }};
  // The row is taken by value, so it stays whole if a refresh clears FRows.Rows while the change
  // is being raised.
  FRows.OnChange = [this](Row ARow) { LineChanged(ARow); };

  FGrid = new TtmControlledTableView(this);
  // A missing or hidden line is blocked and has no effects; a line's cells
  // take the controls and effects the view model gave them.
  const auto controlsOf = [this](int r, int i, TtmViewControls& AControls) {
    const TtmrViewSet* cell = VisibleCell(r, i);
    AControls = cell ? cell->Controls : kReadOnlyControls;
  };
  // Model, controller and styler share one rule, so that what can be edited, what takes the focus
  // and what is coloured as blocked agree.
  FModel->OnGetControls = controlsOf;
  FController.OnGetControls = controlsOf;
  FStyler.OnGetControls = controlsOf;
  FStyler.OnGetEffects = [this](int r, int i, TtmViewEffects& AEffects) {
    const TtmrViewSet* cell = VisibleCell(r, i);
    AEffects = cell ? cell->Effects : TtmViewEffects();
  };
  FStyler.GridViewCellStyleSet.ControlBlockFocusCellStyle.ContainerColor = kFreightBlockedColour;
  FStyler.GridViewCellStyleSet.EffectHighlightCellStyle.ContainerColor = kToolCalculatedColour;
  FModel->Styler = &FStyler;
  TtmToolGrid::Setup(FGrid, FModel, &FController, kFreightRowHeight);
  // VisibleCell and the hiding of lines address a line by its row index, so the rows must keep the
  // order of the view's items.
  FGrid->setSortingEnabled(false);
  // PlaceBottomBand draws the total from the Revenue column to the grid's right edge, which holds
  // only while Revenue is the last column.
  FGrid->horizontalHeader()->setSectionsMovable(false);
  FStyler.GridView = FGrid;
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int, int) { BoundKey(Key, Shift); };

  // Over a freight or revenue figure the tip shows the exact value.
  FToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) {
    if (i != cxgcFreight && i != cxgcRevenue) return;
    const TtmrViewSet* cell = VisibleCell(r, i);
    if (!cell || cell->IsEmpty()) return;
    AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleFloat;
    AHint.FloatHint = cell->GetFloat();
  };
  FToolTipController.WatchView(FGrid);
}

void TtmFreightSimulatorFrame::SetUpKeys() {
  // Enter in a freight editor takes the figure and moves down to the next
  // line's freight; past the last line the bound-key rule takes over.
  const auto enterMovesDown = [this](int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != tmGridKey::Enter || FController.FocusedItemIndex() != cxgcFreight) return false;
    FGrid->PostEditValue();
    FController.TryDown(Key, Shift, FController.FocusedRecordIndex() + 1, cxgcFreight);
    Key = 0;
    return true;
  };
  // This hook is added before CommitBeforeMoving, and by returning true it marks Enter in a
  // freight cell as done. Tab, Up and Down pass it and are left to the second hook, which posts
  // the figure and lets the grid make the move.
  FGrid->Delegate()->EditorKeyHooks << [enterMovesDown](QWidget*, int& Key, Qt::KeyboardModifiers Shift) {
    return enterMovesDown(Key, Shift);
  };
  TtmToolGrid::CommitBeforeMoving(FGrid);
  // The same step serves Enter on a freight cell whose editor is not open.
  FGrid->KeyHooks << enterMovesDown;

  // The tab order of the window.
  setTabOrder(mvcxDailyExpectedProfit, mvcxTotalExpectedProfit);
  setTabOrder(mvcxTotalExpectedProfit, FGrid);
  setTabOrder(FGrid, cxrDistanceRate);
  setTabOrder(cxrDistanceRate, cxrNormalRate);
  setTabOrder(cxrNormalRate, mvcxApply);
  setTabOrder(mvcxApply, mvcxClose);
}

// Leads the keys through the top band: Enter or Right goes from the daily to the total editor,
// Down from either one into the grid, and Enter from the total into the grid. Right leaves the
// daily editor wherever its caret stands. A key handled here never reaches the editor, so the
// typed figure is taken by the editingFinished that follows from losing the focus.
bool TtmFreightSimulatorFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == mvcxDailyExpectedProfit && (isEnter || key == Qt::Key_Right)) {
      TtmViewUtils::SetFocus(mvcxTotalExpectedProfit);
      return true;
    }
    if ((watched == mvcxDailyExpectedProfit && key == Qt::Key_Down) ||
        (watched == mvcxTotalExpectedProfit && (isEnter || key == Qt::Key_Down))) {
      FocusGrid();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TtmFreightSimulatorFrame::FocusGrid() {
  // The first line's freight, or the next cell that takes the focus.
  int key = tmGridKey::Down;
  FController.TryDown(key, Qt::NoModifier, 0, cxgcFreight);
  // A key of 0 does not prove that a cell has the focus, because BoundKey sets it to 0 as well;
  // hence the second test. The other try starts at the Fixed cell of the first line and goes to
  // the right.
  if (key != 0 || !FController.IsFocused()) {
    key = tmGridKey::Right;
    FController.TryFocus(key, Qt::NoModifier, 0, cxgcFixed);
  }
  // With no cell to focus, the grid itself does not take the focus either.
  if (FController.IsFocused()) TtmViewUtils::SetFocus(FGrid);
}

// Decides where the focus goes when a key would leave the grid: Up to the daily expected profit,
// Shift+Tab to the total one, and Down, Enter or Tab to the rate buttons, or to Apply when
// Distance Rate is disabled. Any other key, such as Left in the first cell, is swallowed without a
// move.
void TtmFreightSimulatorFrame::BoundKey(int& Key, Qt::KeyboardModifiers Shift) {
  const bool back = Shift.testFlag(Qt::ShiftModifier);
  if (Key == tmGridKey::Up || (Key == tmGridKey::Tab && back)) {
    TtmViewUtils::SetFocus(Key == tmGridKey::Up ? mvcxDailyExpectedProfit : mvcxTotalExpectedProfit);
  } else if (Key == tmGridKey::Down || Key == tmGridKey::Enter || Key == tmGridKey::Tab) {
    TtmViewUtils::SetFocus(cxrDistanceRate->isEnabled() ? static_cast<QWidget*>(cxrDistanceRate) : mvcxApply);
  }
  Key = 0;
}

const TtmrViewSet* TtmFreightSimulatorFrame::VisibleCell(int ARecordIndex, int AItemIndex) const {
  const TtmrViewSet* cell = FRows.Cell(ARecordIndex, AItemIndex);
  // The cell is tested before Rows is indexed, so that a missing line ends here and is not looked
  // up.
  if (!cell || FRows.Rows[size_t(ARecordIndex)].Item.IsHidden) return nullptr;
  return cell;
}

void TtmFreightSimulatorFrame::UpdateFrame() {
  {
    // The guard holds to the end of this block. Until then LineChanged raises nothing, so figures
    // that come from the view model are not sent back to it as edits.
    const auto filling = FGuard.Fill();
    // Formats.
    const TtmrToolFormats& formats = FView->Formats;
    for (TtmToolCurrencyEdit* edit : {mvcxDailyCurrentProfit, mvcxDailyExpectedProfit, mvcxTotalCurrentProfit,
                                      mvcxTotalExpectedProfit, mvcxTotalRevenue}) {
      edit->SetFormats(formats);
    }
    for (int column : {int(cxgcFreight), int(cxgcRevenue)}) FModel->SetColumnDisplayFormat(column, formats.CurrencyFormat);
    // Freight is the only column with a currency editor; Revenue is a label and needs just the
    // display format.
    FModel->SetColumnEditFormat(cxgcFreight, formats.EditFormat);

    // Top and bottom values; an unset rate type checks neither button.
    const TtmrFreightSimulatorViewSet& set = FView->ViewSet;
    const auto zeroIfEmpty = [](const TtmrViewSet& ACell) {
      TtmViewData data = ACell.Data;
      if (ACell.IsEmpty()) data.SetFloat(0);
      return data;
    };
    mvcxDailyCurrentProfit->SetCell(zeroIfEmpty(set.DailyCurrentProfit));
    mvcxDailyExpectedProfit->SetCell(zeroIfEmpty(set.DailyExpectedProfit));
    mvcxTotalCurrentProfit->SetCell(zeroIfEmpty(set.TotalCurrentProfit));
    mvcxTotalExpectedProfit->SetCell(zeroIfEmpty(set.TotalExpectedProfit));
    // The refill has replaced the typed text, so a pending edit is dropped. Otherwise leaving the
    // editor would raise the refilled figure as if the user had typed it.
    if (FEdited == mvcxDailyExpectedProfit || FEdited == mvcxTotalExpectedProfit) FEdited = nullptr;
    const TtmeFreightType rate = set.RateType.IsEmpty() ? TtmeFreightType::tmeFtDefaultFreight
                                                        : set.RateType.GetFreightType();
    // An auto-exclusive group refuses to uncheck its checked button. The rule is lifted while both
    // states are set, so that both can end unchecked, and is then put back for the user's clicks.
    for (TtmcxRadioButton* button : {cxrDistanceRate, cxrNormalRate}) button->setAutoExclusive(false);
    cxrDistanceRate->setChecked(rate == TtmeFreightType::tmeFtDistance);
    cxrNormalRate->setChecked(rate == TtmeFreightType::tmeFtNormal);
    for (TtmcxRadioButton* button : {cxrDistanceRate, cxrNormalRate}) button->setAutoExclusive(true);
    // Unlike the four profits, an empty total is passed on as empty and not as 0.
    mvcxTotalRevenue->SetCell(set.TotalRevenue.Data);

    // Rows: every line in the row of its index.
    FRows.Rows.clear();
    // Hidden items get a row too; leaving them out would shift the index of every line after them.
    for (int i = 0; i < FView->ItemCount(); ++i) {
      TtmrFreightSimulatorGridRow row;
      FView->GetItem(i, row.Item);
      row.Hidden.SetBoolean(row.Item.IsHidden);
      FRows.Rows.push_back(row);
    }
    FModel->Reload();
    TtmViewUtils::UpdateChangedGridValue(FGrid);

    // Filter: hidden lines do not show.
    for (int r = 0; r < FGrid->RecordCount(); ++r) FGrid->SetRecordHidden(r, FRows.Rows[size_t(r)].Item.IsHidden);
    FController.Refresh();
  }
  // The frame lays itself out again over the rows it shows now.
  PlaceBottomBand();
  FView->TakeSize(WantedSize());
}

// The height is that of the grid with its frame, both bands and 4 pixels more, but at least
// kMinHeight: a grid 200 high asks for 200 + 62 + 62 + 4 = 328.
QSize TtmFreightSimulatorFrame::WantedSize() const {
  const int rows = TtmViewUtils::CalculateGridHeight(FGrid, false) + 2 * FGrid->frameWidth();
  const int height = rows + kFreightTopBand + kFreightBottomBand + 4;
  return {std::max(kFreightViewWidth, kMinWidth), std::max(height, kMinHeight)};
}

void TtmFreightSimulatorFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceBottomBand();
}

// Stacks the total and the buttons under the grid. With a grid 200 high the total stands at 62 +
// 200 + 2 = 264 and the buttons at 264 + 21 + 8 = 293, ending at 316. In a frame 480 wide Close
// starts at 397 and Apply at 316.
void TtmFreightSimulatorFrame::PlaceBottomBand() {
  const int gridHeight = TtmViewUtils::CalculateGridHeight(FGrid, false) + 2 * FGrid->frameWidth();
  // The grid takes its new geometry first, because the place and width of the total are read from
  // it below.
  FGrid->setGeometry(kFreightMargin, kFreightTopBand, width() - 2 * kFreightMargin, gridHeight);
  const int top = kFreightTopBand + gridHeight + 2;
  // The total stands under the Revenue column.
  const int revenueLeft = FGrid->x() + FGrid->frameWidth() + FGrid->columnViewportPosition(cxgcRevenue);
  const int revenueWidth = FGrid->x() + FGrid->width() - FGrid->frameWidth() - revenueLeft;
  mvcxTotalRevenue->setGeometry(revenueLeft, top, revenueWidth, 21);
  // The label ends 6 pixels left of the total, as it starts 96 before it and is 90 wide.
  lblTotal->setGeometry(revenueLeft - 96, top, 90, 21);
  const int buttons = top + 21 + 8;
  cxrDistanceRate->setGeometry(8, buttons, 112, 23);
  cxrNormalRate->setGeometry(124, buttons, 112, 23);
  mvcxClose->setGeometry(width() - 8 - 75, buttons, 75, 23);
  mvcxApply->setGeometry(width() - 8 - 75 - 6 - 75, buttons, 75, 23);
}

void TtmFreightSimulatorFrame::RateClicked(TtmeFreightType AType) {
  TtmViewData value;
  value.SetFreightType(AType);
  // The accessor names the cell of the set that the value is meant for; ProfitEdited uses Raise in
  // the same way.
  TtmToolEdit::Raise(FGuard, FView->ViewSet, [](TtmrFreightSimulatorViewSet& S) -> TtmrViewSet& { return S.RateType; },
                     value, FView->OnChangeViewSet);
}

void TtmFreightSimulatorFrame::ProfitEdited(TtmToolCurrencyEdit* AEdit) {
  if (FEdited != AEdit) return;
  // The mark is cleared before the change is raised, so a further editingFinished for the same
  // typing finds nothing to report.
  FEdited = nullptr;
  const bool isDaily = AEdit == mvcxDailyExpectedProfit;
  TtmToolEdit::Raise(
      FGuard, FView->ViewSet,
      [isDaily](TtmrFreightSimulatorViewSet& S) -> TtmrViewSet& {
        return isDaily ? S.DailyExpectedProfit : S.TotalExpectedProfit;
      },
      TtmToolEdit::ValueOf(AEdit), FView->OnChangeViewSet);
}

void TtmFreightSimulatorFrame::LineChanged(const TtmrFreightSimulatorGridRow& ARow) {
  // Inside the grid's change step, which shows the error record afterwards.
  if (FGuard.IsFilling() || !FView->OnChangeViewItem) return;
  // Fixed and Freight are the cells a user can change here; a step that marked neither as changed
  // is not reported.
  if (!ARow.Item.IsFixed.IsChanged && !ARow.Item.Freight.IsChanged) return;
  FView->OnChangeViewItem(ARow.Item);
}
