/*
 * Builds the supply view and lays it out: a title with four fuel boxes on top, the grid in the
 * middle and a line of six day totals below. The view only hands its refreshes to the frame, which
 * owns the grid and connects the table model to the view's rows through callbacks, CellOf for
 * reading and Change for edits. The frame's constructor depends on its order: the columns are
 * finished before the model takes them, the model exists before the grid's Setup, and BuildPanels
 * runs before Relayout, which places what it made. The width is not free but follows DesignWidth.
 */
#include "tools/bunker/tmBunkerSupplyView.h"

#include "common/runtime/tmLog.h"
#include "common/text/tmFormatFloat.h"
#include "common/widgets/tmTextCap.h"
#include "sheetview/port/tmPortRotationTableModel.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/tmViewUtils.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace {

const QString kSupplyViewSource = QStringLiteral("TtmBunkerSupplyView");
// The day totals' edits: room for "999.99" in the small face.
constexpr int kTotalEditWidth = 44;

}  // namespace

// Gives a copy, so a caller may alter it without touching the view's row; the frame's Change
// relies on that. Without such a row it returns false and leaves AItem as it was.
bool TtmBunkerSupplyCustomView::GetItem(int ARecordIndex, TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) const {
  const TtmrBunkerSimulatorBunkerSupplyViewItem* item = ItemAt(ARecordIndex);
  if (!item) return false;
  AItem = *item;
  return true;
}

TtmBunkerSupplyCustomView::TtmBunkerSupplyCustomView(QWidget* AParent) : TtmGridView(AParent) { TotalSet.Init(); }

// --- The view ---------------------------------------------------------------------

TtmBunkerSupplyView::TtmBunkerSupplyView(QWidget* AParent) : TtmBunkerSupplyGridView(AParent) {
  setObjectName(QStringLiteral("BunkerSupplyView"));
  // The small face is set before the frame is made, because the frame measures the day totals
  // while it is constructed and DesignWidth below is derived from that measure.
  TtmBunkerGrid::SetSmallFace(this);
  FFrame = new TtmBunkerSupplyFrame(this);
  resize(DesignWidth(), 300);
}

// The view is never narrower than kMinWidth and grows beyond it when the line of day totals needs
// more room in the font in use.
int TtmBunkerSupplyView::DesignWidth() const { return std::max(int(kMinWidth), FFrame->TotalsWidth()); }

void TtmBunkerSupplyView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->ToolTipController().ToolTips = AToolTips;
}

void TtmBunkerSupplyView::Refresh() {
  TtmBunkerSupplyGridView::Refresh();
  TtmLog::Debug("Refresh BunkerSupplyView (%d)", {RefreshSequence()}, kSupplyViewSource);
  FFrame->UpdateFrame(false);
}

// Unlike Refresh, this leaves out the base class's Refresh and passes true, so UpdateFrame keeps
// the texts of the port rows it already had.
void TtmBunkerSupplyView::RefreshExceptPort() {
  TtmLog::Debug("Refresh BunkerSupplyView (%d)", {RefreshSequence()}, kSupplyViewSource);
  FFrame->UpdateFrame(true);
}

void TtmBunkerSupplyView::resizeEvent(QResizeEvent* event) {
  TtmBunkerSupplyGridView::resizeEvent(event);
  // The view keeps its designed width.
  if (width() != DesignWidth()) {
    // This brings a further resize event with the designed width, and that one lays out the frame;
    // hence the return, which avoids a layout at the wrong width. The height asked for is kept.
    resize(DesignWidth(), height());
    return;
  }
  if (FFrame) FFrame->Relayout(width(), height());
}

// The marker cell holds a kind such as "SecaPort" as its text. Only its picture may show, so the
// display role is emptied here; without that the grid would get the raw kind as text. The other
// roles of this column go to the base class.
QVariant TtmBunkerSupplyTableModel::data(const QModelIndex& index, int role) const {
  if (index.isValid() && index.column() == TtmBunkerSupplyFrame::kMarkerColumn) {
    if (role == Qt::DecorationRole) return OnGetMarker ? OnGetMarker(index.row()) : QVariant();
    if (role == Qt::DisplayRole) return QVariant();
  }
  return TtmGridTableModel::data(index, role);
}

// --- The frame --------------------------------------------------------------------

TtmBunkerSupplyFrame::TtmBunkerSupplyFrame(TtmBunkerSupplyView* AView)
    : QWidget(AView), FView(AView), FGrid(new TtmControlledTableView(this)) {
  using E = TtmeGridEditorKind;
  // A column's place in this list is its index, which the column constants used below and in
  // SupplyCell must match. The fourth argument is the place of its band in the list given to
  // SetBands: Quantity has 6. Moving a column or a band means adjusting these numbers too.
  QList<TtmGridColumn> columns = {
      TtmBunkerGrid::Column(QStringLiteral("Port"), E::tmeGekText, 111, 0, Qt::AlignLeft),
      TtmBunkerGrid::Column(QStringLiteral("(S)ECA"), E::tmeGekLabel, 22, 0, Qt::AlignHCenter),
      TtmBunkerGrid::Column(QStringLiteral("W.F"), E::tmeGekCurrency, 55, 1),
      TtmBunkerGrid::Column(QStringLiteral("Speed"), E::tmeGekCurrency, 40, 2),
      TtmBunkerGrid::Column(QStringLiteral("Days"), E::tmeGekCurrency, 40, 3),
      TtmBunkerGrid::Column(QString(), E::tmeGekLabel, 50, 0, Qt::AlignLeft),
      TtmBunkerGrid::Column(QStringLiteral("Arrival ROB"), E::tmeGekCurrency, 55, 4),
      TtmBunkerGrid::Column(QStringLiteral("Quantity"), E::tmeGekCurrency, 55, 6),
      TtmBunkerGrid::Column(QStringLiteral("Unit Price"), E::tmeGekCurrency, 52, 7),
      TtmBunkerGrid::Column(QStringLiteral("Price"), E::tmeGekCurrency, 64, 8),
      TtmBunkerGrid::Column(QStringLiteral("Departure ROB"), E::tmeGekCurrency, 55, 9),
      TtmBunkerGrid::Column(QStringLiteral("Sea"), E::tmeGekCurrency, 50, 11),
      TtmBunkerGrid::Column(QStringLiteral("Port"), E::tmeGekCurrency, 50, 12)};
  // These columns show one value for the four records of a port row. MergeGroup below gives the
  // group, r / 4, so records 4 to 7 appear as one cell.
  for (int item : {kPortColumn, kMarkerColumn, kWeatherFactorColumn, kSpeedColumn, kDaysColumn}) {
    columns[item].IsMerged = true;
  }
  columns[kPortColumn].Alignment = Qt::AlignLeft | Qt::AlignTop;
  // The formats of the weather factor, speed and days stay as set here, since UpdateFrame does not
  // name these columns when it applies the workbook's currency format.
  columns[kWeatherFactorColumn].DisplayFormat = QStringLiteral(",0.0 %");
  columns[kSpeedColumn].DisplayFormat = QStringLiteral(",0.00");
  columns[kDaysColumn].DisplayFormat = QStringLiteral(",0.00");
  columns[kWeatherFactorColumn].Cap = 13;
  columns[kSpeedColumn].Cap = 10;
  columns[kDaysColumn].Cap = 15;
  for (int item : {kArrivalROBColumn, kSupplyQuantityColumn, kSupplyUnitPriceColumn}) columns[item].Cap = 8;
  columns[kDepartureROBColumn].DisplayFormat = QStringLiteral(",0.0");
  FModel = new TtmBunkerSupplyTableModel(columns, &FRows, this);
  // The last value of a band is the place of the band above it, -1 for one at the top. Quantity,
  // Unit Price and Price name 5, which is Supply; Sea and Port name 10, which is Consumption. A
  // band inserted before them shifts these values.
  FModel->SetBands({{QString(), QString(), -1},
                    {QStringLiteral("W.F"), QString(), 0},
                    {QStringLiteral("Speed"), QString(), 0},
                    {QStringLiteral("Days"), QString(), 0},
                    {QStringLiteral("Arrival ROB"), QString(), -1},
                    {QStringLiteral("Supply"), QString(), -1},
                    {QStringLiteral("Quantity"), QString(), 5},
                    {QStringLiteral("Unit Price"), QString(), 5},
                    {QStringLiteral("Price"), QString(), 5},
                    {QStringLiteral("Departure ROB"), QString(), -1},
                    {QStringLiteral("Consumption"), QString(), -1},
                    {QStringLiteral("Sea"), QString(), 10},
                    {QStringLiteral("Port"), QString(), 10}});
  FModel->OnGetMarker = [this](int r) -> QVariant {
    const TtmrBunkerSimulatorBunkerSupplyViewItem* row = FView->ItemAt(r / 4);
    // A row without port has no picture.
    if (!row || row->Port.Data.IsNone()) return {};
    const QString kind = row->PortLsType.GetString();
    // Picture 2 marks the port together with the steaming to it, 1 the port alone, and 0 any other
    // kind.
    if (kind == QLatin1String("SecaCustomPortAndDistance")) return TtmPortRotationTableModel::SecaPicture(2);
    if (kind == QLatin1String("SecaPort") || kind == QLatin1String("SecaCustomPort")) {
      return TtmPortRotationTableModel::SecaPicture(1);
    }
    return TtmPortRotationTableModel::SecaPicture(0);
  };
  for (int f = 0; f < 4; ++f) {
    // The labels are the same for every port row, so four cells made once are enough; CellOf picks
    // one by r % 4.
    FFuelLabels[size_t(f)].Init(kReadOnlyControls);
    FFuelLabels[size_t(f)].SetString(tmBunkerSimulatorBunkerViewTypeName(TtmeBunkerSimulatorBunkerViewType(f)));
  }
  FRows.OnCell = [this](int r, int i) { return CellOf(r, i); };
  FRows.OnChange = [this](IGridSurface* AGrid, int r, int i, const QVariant& AValue) {
    return Change(AGrid, r, i, AValue);
  };

  FGrid->setObjectName(QStringLiteral("BunkerSupplyGrid"));
  FGrid->Setup(FModel, &FController);
  // The bar is kept visible at all times because Relayout takes its width off the columns without
  // asking whether the rows need scrolling.
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FGrid->MergeGroup = [](int r) { return r / 4; };
  FGrid->SetColumnFocusable(kMarkerColumn, false);
  TtmBunkerGrid::SetLook(FGrid, FModel, FStyler, {kPortColumn, kFuelColumn});
  // The marker column on white; the special effect on white.
  if (TtmGridCellStyleSet* marker = FStyler.ColumnStyleSet(kMarkerColumn)) {
    marker->DefaultCellStyle.ContainerColor = Qt::white;
    marker->ControlBlockFocusCellStyle.ContainerColor = Qt::white;
  }
  FStyler.GridViewCellStyleSet.EffectSpecialCellStyle.ContainerColor = Qt::white;
  TtmBunkerGrid::SetCellLooks(FController, FModel, FStyler, [this](int r, int i) {
    return i == kMarkerColumn || i == kFuelColumn ? nullptr : CellOf(r, i);
  });
  FNegativeBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid);
  // The frame owns this controller and the blocker above; SetEditing receives plain pointers, so
  // both must exist before that call.
  FDeleteCell = std::make_unique<TtmGridDeleteCellController>(FGrid, &FRows);
  // Arrival stock, supply quantity and unit price never turn negative.
  TtmBunkerGrid::SetEditing(
      FGrid, FController, FNegativeBlocker.get(), FDeleteCell.get(),
      {kArrivalROBColumn, kSupplyQuantityColumn, kSupplyUnitPriceColumn}, [this] { return IsUpdating(); },
      [this] { FView->GridFocused(); });
  connect(FGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &TtmBunkerSupplyFrame::Scrolled);
  // Only the marker column answers; for the others the hint stays as the controller passed it in.
  FToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) {
    if (i == kMarkerColumn) AHint = MarkerHint(r);
  };
  FToolTipController.WatchView(FGrid);
  BuildPanels();
  // This is the same maximum that DesignWidth takes. DesignWidth itself cannot be called here,
  // because it goes through the view's FFrame, which is assigned only after this constructor
  // returns.
  Relayout(std::max(int(TtmBunkerSupplyView::kMinWidth), TotalsWidth()), 300);
}

void TtmBunkerSupplyFrame::BuildPanels() {
  FTop = new QWidget(this);
  FTop->setObjectName(QStringLiteral("BunkerSupplyTop"));
  FTitle = new QLabel(QStringLiteral("ROB & Supply"), FTop);
  FTitle->setObjectName(QStringLiteral("BunkerSupplyTitle"));
  QFont bold = FTitle->font();
  bold.setBold(true);
  FTitle->setFont(bold);
  FTitle->setStyleSheet(QStringLiteral("color: #800000"));
  for (int f = 0; f < 4; ++f) {
    const auto fuel = TtmeBunkerSimulatorBunkerViewType(f);
    auto* box = new TtmcxCheckbox(tmBunkerSimulatorBunkerViewTypeName(fuel), FTop);
    box->setObjectName(QStringLiteral("FuelBox%1").arg(f));
    box->setChecked(true);
    // Qt emits clicked for the user's clicks but not for setChecked, so UpdateFrame can set the
    // boxes without starting a filter change.
    connect(box, &QCheckBox::clicked, this, [this, fuel] { FuelBoxClicked(fuel); });
    FBoxes[size_t(f)] = box;
  }
  FBottom = new QWidget(this);
  FBottom->setObjectName(QStringLiteral("BunkerSupplyBottom"));
  const QStringList captions = {QStringLiteral("Sea Days :"), QStringLiteral("Margin Sea Days :"),
                                QStringLiteral("Port Days(I/W) :"), QStringLiteral("/"),
                                QStringLiteral("Margin Port Days(I/W) :"), QStringLiteral("/")};
  // Position t links the caption, the field and the cells array in UpdateFrame: 0 sea days, 1
  // margin sea days, 2 and 3 port idle and work days, 4 and 5 the same two for the margin. A total
  // that moves must move in both places.
  for (int t = 0; t < 6; ++t) {
    auto* label = new QLabel(captions[t], FBottom);
    FTotalLabels << label;
    // A figure field that shows its figure from the first digit when it is
    // wider, whole in its tip, never cut at a cap.
    auto* edit = new TmvcxCurrencyEdit(FBottom);
    edit->setObjectName(QStringLiteral("DayTotal%1").arg(t));
    edit->setEnabled(false);
    edit->setFocusPolicy(Qt::NoFocus);
    TtmTextCap::Set(edit, 32767);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FTotals[size_t(t)] = edit;
  }
  // As wide as the ordinary voyage's longest figure needs in their font.
  FTotals[0]->ensurePolished();
  // The sample is formatted with the same pattern UpdateFrame uses, so the width counts the
  // characters the fields will really show. One field is measured for all six, as they are made
  // alike, and kTotalEditWidth is the lower limit.
  FTotalWidth = std::max(kTotalEditWidth, static_cast<TmvcxCurrencyEdit*>(FTotals[0])->WidthFor(
                                              tmFormatFloat(QStringLiteral(",0.00"), 9999999.99)));
}

// Adds up the same steps as the last loop of Relayout, so both must change together. The gaps and
// margins come to 48: at a field width of 44 the result is the six label widths plus 264 plus 48.
// At the end the last gap of 8 gives way to the right margin of 4.
int TtmBunkerSupplyFrame::TotalsWidth() const {
  int x = 4;
  for (int t = 0; t < 6; ++t) {
    x += FTotalLabels[t]->sizeHint().width() + 2;
    x += FTotalWidth + (t == 2 || t == 4 ? 2 : 8);
  }
  return x - 8 + 4;
}

void TtmBunkerSupplyFrame::Relayout(int AWidth, int AHeight) {
  const int panel = TtmBunkerGrid::kPanelHeight;
  setGeometry(0, 0, AWidth, AHeight);
  FTop->setGeometry(0, 0, AWidth, panel);
  FTitle->adjustSize();
  FTitle->move(4, (panel - FTitle->height()) / 2);
  // The boxes are placed from the right edge inwards, last fuel first, so they read in fuel order
  // from left to right. At a width of 719 the last box ends at 715; if it is 60 wide it starts at
  // 655, and the next one ends at 649.
  int right = AWidth - 4;
  for (int f = 3; f >= 0; --f) {
    FBoxes[size_t(f)]->adjustSize();
    right -= FBoxes[size_t(f)]->width();
    FBoxes[size_t(f)]->move(right, (panel - FBoxes[size_t(f)]->height()) / 2);
    right -= 6;
  }
  // The grid takes what the two panels leave, but at least three row heights. In a view too low
  // for that, the totals panel moves down past the lower edge instead of covering the grid.
  const int gridHeight = std::max(AHeight - 2 * panel, TtmBunkerGrid::kRowHeight * 3);
  FGrid->setGeometry(0, panel, AWidth, gridHeight);
  const int scrollBar = FGrid->verticalScrollBar()->sizeHint().width();
  // The columns share the width left inside both frame edges and beside the scroll bar. The bar's
  // size hint is used because its actual width need not be settled at the first layout.
  TtmBunkerGrid::FitColumns(FGrid, AWidth - 2 * FGrid->frameWidth() - scrollBar);
  FBottom->setGeometry(0, panel + gridHeight, AWidth, panel);
  // The totals in one line: a label, its edit; the port days' two edits
  // joined by "/".
  int x = 4;
  for (int t = 0; t < 6; ++t) {
    QLabel* label = FTotalLabels[t];
    label->adjustSize();
    label->move(x, (panel - label->height()) / 2);
    x += label->width() + 2;
    FTotals[size_t(t)]->setGeometry(x, 2, FTotalWidth, panel - 4);
    // A field followed by "/" (t of 2 or 4) gets a gap of 2 so that the pair reads as one figure;
    // the others get 8.
    x += FTotalWidth + (t == 2 || t == 4 ? 2 : 8);
  }
}
