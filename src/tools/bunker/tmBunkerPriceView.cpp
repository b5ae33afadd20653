/*
 * Shows the bunker price table of the simulator: four items (start, supply, consumption, remain)
 * with four fuels each, sixteen records in all, under a title bar with the price mode and above a
 * shortage notice. The frame keeps no figures; its cells point into the view's ItemSet, which
 * Refresh shows through UpdateFrame. An edit or a click on a price mode alters a copy of the set
 * and passes it to OnChangeItemSet, leaving the view's own set as it is. Each update ends in
 * Relayout, which sizes the frame from its contents and may widen the view.
 */
#include "tools/bunker/tmBunkerPriceView.h"

#include "common/runtime/tmLog.h"
#include "common/text/tmFormatFloat.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QButtonGroup>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace {

const QString kPriceViewSource = QStringLiteral("TtmBunkerPriceView");
constexpr int kPriceRecords = 16;

// The item block a record belongs to, by record / 4; any number outside 0 to 2 gives Remain. The
// reference points into ASet, so a write through it alters the caller's set.
TtmrBunkerSimulatorBunkerPriceViewItem& PriceItem(TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet, int AKind) {
  switch (AKind) {
    case 0: return ASet.StartROB;
    case 1: return ASet.Supply;
    case 2: return ASet.Consumption;
    default: return ASet.Remain;
  }
}

// The fuel's cells within an item, by record mod 4, in the same order as the fuel labels and the
// short names of the notice.
TtmrBunkerSimulatorBunkerPriceViewSet& PriceFuel(TtmrBunkerSimulatorBunkerPriceViewItem& AItem, int AFuel) {
  switch (AFuel) {
    case 0: return AItem.FoPrice;
    case 1: return AItem.DoPrice;
    case 2: return AItem.LsfoPrice;
    default: return AItem.LsdoPrice;
  }
}

}  // namespace

// The set is initialised in this base constructor, hence before the derived view builds the frame
// that reads it.
TtmBunkerPriceCustomView::TtmBunkerPriceCustomView(QWidget* AParent) : TtmGridView(AParent) { ItemSet.Init(); }

// --- The view ---------------------------------------------------------------------

TtmBunkerPriceView::TtmBunkerPriceView(QWidget* AParent) : TtmBunkerPriceGridView(AParent) {
  // The face is set before the frame is built, because the frame measures its texts and figures in
  // its constructor.
  TtmBunkerGrid::SetSmallFace(this);
  FFrame = new TtmBunkerPriceFrame(this);
  setObjectName(QStringLiteral("BunkerPriceView"));
  resize(FFrame->FullWidth(), FFrame->FullHeight());
}

void TtmBunkerPriceView::Refresh() {
  TtmBunkerPriceGridView::Refresh();
  TtmLog::Debug("Refresh BunkerPriceView (%d)", {RefreshSequence()}, kPriceViewSource);
  FFrame->UpdateFrame();
}

void TtmBunkerPriceView::resizeEvent(QResizeEvent* event) {
  TtmBunkerPriceGridView::resizeEvent(event);
  // FFrame is still null while the frame's own constructor runs, and that constructor already
  // calls Relayout, which may resize this view.
  if (FFrame) FFrame->Relayout(width());
}

// --- The frame --------------------------------------------------------------------

TtmBunkerPriceFrame::TtmBunkerPriceFrame(TtmBunkerPriceView* AView)
    : QWidget(AView), FView(AView), FGrid(new TtmControlledTableView(this)), FTop(new QWidget(this)),
      FTitle(new QLabel(QStringLiteral("Bunker Price"), FTop)),
      FAverage(new TtmcxRadioButton(QStringLiteral("Average"), FTop)),
      FFifo(new TtmcxRadioButton(QStringLiteral("FIFO"), FTop)), FBottom(new QWidget(this)),
      FNotice(new QLabel(QStringLiteral("* Bunker Supply is insufficient."), FBottom)) {
  using E = TtmeGridEditorKind;
  // The column constants index this list, here and in CellOf, so its order must match theirs. The
  // last two columns belong to no band, are hidden below and have no cell in CellOf.
  QList<TtmGridColumn> columns = {
      TtmBunkerGrid::Column(QString(), E::tmeGekLabel, 70, 0, Qt::AlignLeft),
      TtmBunkerGrid::Column(QString(), E::tmeGekLabel, 50, 0, Qt::AlignLeft),
      TtmBunkerGrid::Column(QStringLiteral("Quantity"), E::tmeGekCurrency, 55, 1),
      TtmBunkerGrid::Column(QStringLiteral("Unit Price"), E::tmeGekCurrency, 52, 2),
      TtmBunkerGrid::Column(QStringLiteral("Price"), E::tmeGekCurrency, 64, 3),
      TtmBunkerGrid::Column(QStringLiteral("Total Price"), E::tmeGekCurrency, 80, 4),
      TtmBunkerGrid::Column(QStringLiteral("Departure ROB"), E::tmeGekCurrency, 55, -1),
      TtmBunkerGrid::Column(QStringLiteral("Port"), E::tmeGekCurrency, 50, -1)};
  columns[kItemColumn].IsMerged = true;
  columns[kTotalPriceColumn].IsMerged = true;
  columns[kTotalPriceColumn].Alignment = Qt::AlignRight | Qt::AlignBottom;
  columns[kQuantityColumn].Cap = 8;
  columns[kUnitPriceColumn].Cap = 8;
  columns[kDepartureROBColumn].Hidden = true;
  columns[kPortConsColumn].Hidden = true;
  FModel = new TtmGridTableModel(columns, &FRows, this);
  FModel->SetBands({{QString(), QString()},
                    {QStringLiteral("Quantity"), QString()},
                    {QStringLiteral("Unit Price"), QString()},
                    {QStringLiteral("Price"), QString()},
                    {QStringLiteral("Total Price"), QString()}});
  // Item and fuel titles are read-only cells owned by the frame, so CellOf can return their
  // addresses like those of the figures.
  for (int k = 0; k < 4; ++k) {
    FItemLabels[size_t(k)].Init(kReadOnlyControls);
    FItemLabels[size_t(k)].SetString(
        tmBunkerSimulatorBunkerPriceViewItemTypeName(TtmeBunkerSimulatorBunkerPriceViewItemType(k)));
    FFuelLabels[size_t(k)].Init(kReadOnlyControls);
    FFuelLabels[size_t(k)].SetString(tmBunkerSimulatorBunkerViewTypeName(TtmeBunkerSimulatorBunkerViewType(k)));
  }
  // The sixteen records exist for the frame's lifetime.
  FRows.Records = kPriceRecords;
  FRows.OnCell = [this](int r, int i) { return CellOf(r, i); };
  FRows.OnChange = [this](IGridSurface* AGrid, int r, int i, const QVariant& AValue) {
    return Change(AGrid, r, i, AValue);
  };
  FGrid->setObjectName(QStringLiteral("BunkerPriceGrid"));
  FGrid->Setup(FModel, &FController);
  // Four records form a merge group: records 4 to 7 are group 1, the supply. Their item title and
  // total price thus each show as one cell.
  FGrid->MergeGroup = [](int r) { return r / 4; };
  TtmBunkerGrid::SetLook(FGrid, FModel, FStyler, {kItemColumn, kFuelColumn});
  FStyler.GridViewCellStyleSet.EffectFocusCellStyle.IsBold = true;
  // Only the columns from quantity to total price take their controls and effects from the set;
  // for the title and hidden columns the null makes them read-only.
  TtmBunkerGrid::SetCellLooks(FController, FModel, FStyler, [this](int r, int i) {
    return i >= kQuantityColumn && i <= kTotalPriceColumn ? CellOf(r, i) : nullptr;
  });
  FNegativeBlocker = std::make_unique<TtmGridNegativeValueBlocker>(FGrid);
  FDeleteCell = std::make_unique<TtmGridDeleteCellController>(FGrid, &FRows);
  // The unit price never turns negative.
  TtmBunkerGrid::SetEditing(
      FGrid, FController, FNegativeBlocker.get(), FDeleteCell.get(), {kUnitPriceColumn}, [this] { return IsUpdating(); },
      [this] { FView->GridFocused(); });

  FTitle->setObjectName(QStringLiteral("BunkerPriceTitle"));
  QFont bold = FTitle->font();
  bold.setBold(true);
  FTitle->setFont(bold);
  FAverage->setObjectName(QStringLiteral("AverageButton"));
  FFifo->setObjectName(QStringLiteral("FifoButton"));
  auto* group = new QButtonGroup(this);
  group->addButton(FAverage);
  group->addButton(FFifo);
  // The clicked signal comes from the user and not from setChecked, so the checks made by
  // UpdateFrame raise no change of mode.
  connect(FAverage, &QRadioButton::clicked, this, [this] { PriceModeClicked(false); });
  connect(FFifo, &QRadioButton::clicked, this, [this] { PriceModeClicked(true); });
  FNotice->setObjectName(QStringLiteral("ShortageNotice"));
  // A first layout gives the controls their places before any data arrives; the view's constructor
  // then takes its size from the frame.
  Relayout(TtmBunkerPriceView::kMinWidth);
}

// Record 6 is item 6 / 4 = 1 and fuel 6 mod 4 = 2, the supply of LSFO. The total price belongs to
// the item, so the four records of a block return the same cell.
const TtmrViewSet* TtmBunkerPriceFrame::CellOf(int r, int i) const {
  if (r < 0 || r >= kPriceRecords) return nullptr;
  // The two lookup helpers take a set they may alter; nothing is written here and the cell leaves
  // as const.
  auto& set = const_cast<TtmrBunkerSimulatorBunkerPriceViewItemSet&>(FView->ItemSet);
  TtmrBunkerSimulatorBunkerPriceViewItem& item = PriceItem(set, r / 4);
  TtmrBunkerSimulatorBunkerPriceViewSet& fuel = PriceFuel(item, r % 4);
  switch (i) {
    case kItemColumn: return &FItemLabels[size_t(r / 4)];
    case kFuelColumn: return &FFuelLabels[size_t(r % 4)];
    case kQuantityColumn: return &fuel.Quantity;
    case kUnitPriceColumn: return &fuel.UnitPrice;
    case kPriceColumn: return &fuel.Price;
    case kTotalPriceColumn: return &item.TotalPrice;
    default: return nullptr;
  }
}

// The edit is not written into the view's set here. The build step copies the set, puts the value
// into the one cell and marks it changed, and NotifyEvent is given that step together with the
// view's OnChangeItemSet.
bool TtmBunkerPriceFrame::Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) {
  if (IsUpdating()) return false;
  const TtmBuildViewSet<TtmrBunkerSimulatorBunkerPriceViewItemSet> build =
      [&](int r, TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) {
        // Declines unless the controller is focused and the record asked for is the edited one, so
        // that the value can't land in another record.
        if (!FController.IsFocused() || r != ARecordIndex || r >= kPriceRecords) return false;
        ASet = FView->ItemSet;
        TtmrBunkerSimulatorBunkerPriceViewSet& fuel = PriceFuel(PriceItem(ASet, r / 4), r % 4);
        // Only the quantity and the unit price take an edit.
        TtmrViewSet* cell = AItemIndex == kQuantityColumn    ? &fuel.Quantity
                            : AItemIndex == kUnitPriceColumn ? &fuel.UnitPrice
                                                             : nullptr;
        if (cell) {
          TtmBunkerGrid::WriteCell(*cell, AValue);
          cell->IsChanged = true;
        }
        return true;
      };
  return TtmViewUtils::NotifyEvent<TtmrBunkerSimulatorBunkerPriceViewItemSet>(AGrid, {}, build,
                                                                              FView->OnChangeItemSet);
}

// Works on a copy as Change does, but needs no focused cell. The buttons follow the stored mode
// again at the next UpdateFrame.
void TtmBunkerPriceFrame::PriceModeClicked(bool AIsFifo) {
  if (IsUpdating()) return;
  TtmrBunkerSimulatorBunkerPriceViewItemSet set = FView->ItemSet;
  set.PriceMode.SetString(AIsFifo ? QStringLiteral("FIFO") : QStringLiteral("Average"));
  set.PriceMode.IsChanged = true;
  TtmViewUtils::ExecuteChangeEvent<TtmrBunkerSimulatorBunkerPriceViewItemSet>(set, {}, FView->OnChangeItemSet);
}

// The grid's height lies between two panels of 25. With a frame one pixel wide, panels and borders
// add 25 + 2 + 25 = 52 to it.
int TtmBunkerPriceFrame::FullHeight() const {
  return TtmBunkerGrid::kPanelHeight + TtmViewUtils::CalculateGridHeight(FGrid, false) + 2 * FGrid->frameWidth() +
         TtmBunkerGrid::kPanelHeight;
}

// With the format ",0.00" the text is -9,999,999.00, and replacing the zeros makes it
// -9,999,999.99. The measured width is rounded up so that no fraction of a pixel is lost.
int TtmBunkerPriceFrame::FigureWidth() const {
  // All nines: the widest seven-digit figure also where a face's digits differ
  // in width; negative, as the remain shows a supply that falls short.
  QString figure = tmFormatFloat(FView->CurrencyFormat, -9999999.0);
  figure.replace(QLatin1Char('0'), QLatin1Char('9'));
  return int(std::ceil(QFontMetricsF(FGrid->font()).horizontalAdvance(figure))) + kCellMargin;
}

// Each column counts with the larger of its designed and its needed width. The visible designed
// widths add up to 371; a quantity column designed at 55 whose figures need 70 raises that by 15.
int TtmBunkerPriceFrame::FullWidth() const {
  int width = 2 * FGrid->frameWidth();
  for (const TtmrGridColumnFit& fit : TtmBunkerGrid::ColumnFits(FGrid, NumberColumnLeast()))
    width += std::max(fit.Width, fit.Least);
  return std::max(width, int(TtmBunkerPriceView::kMinWidth));
}

// The figure is measured once and captured by value, so asking for each column costs no further
// measuring.
std::function<int(int)> TtmBunkerPriceFrame::NumberColumnLeast() const {
  const int figure = FigureWidth();
  return [figure](int AItemIndex) {
    return AItemIndex >= kQuantityColumn && AItemIndex <= kTotalPriceColumn ? figure : 0;
  };
}

// Never goes below FullWidth, even if the view is narrower. Resizing the view at the end can bring
// this method back through resizeEvent; that ends once the view has the frame's height and at
// least its width.
void TtmBunkerPriceFrame::Relayout(int AWidth) {
  const int width = std::max(AWidth, FullWidth());
  const int panel = TtmBunkerGrid::kPanelHeight;
  setGeometry(0, 0, width, FullHeight());
  FTop->setGeometry(0, 0, width, panel);
  FTitle->adjustSize();
  FTitle->move(4, (panel - FTitle->height()) / 2);
  FFifo->adjustSize();
  FAverage->adjustSize();
  // The buttons are placed from the right edge, FIFO first because Average is measured from it. At
  // a width of 400, with buttons 50 and 70 wide, FIFO starts at 346 and Average at 346 - 70 - 8 =
  // 268.
  FFifo->move(width - FFifo->width() - 4, (panel - FFifo->height()) / 2);
  FAverage->move(FFifo->x() - FAverage->width() - 8, (panel - FAverage->height()) / 2);
  // The height must be fitted first: the next line keeps it, and the bottom panel is placed below
  // it.
  FGrid->FitHeight();
  FGrid->setGeometry(0, panel, width, FGrid->height());
  TtmBunkerGrid::FitColumns(FGrid, width - 2 * FGrid->frameWidth(), NumberColumnLeast());
  FBottom->setGeometry(0, panel + FGrid->height(), width, panel);
  FNotice->setGeometry(4, 0, width - 8, panel);
  // The view follows the visible records and widens for its figures; the
  // window follows the view.
  if (FView->height() != height()) FView->setFixedHeight(height());
  // The width is only ever raised here; a view wider than the frame needs keeps its size.
  if (FView->width() < width) FView->resize(width, height());
}

void TtmBunkerPriceFrame::UpdateFrame() {
  // Held in a local until the method returns, so that all the steps below, the layout included,
  // run under the guard.
  const auto filling = FGuard.Fill();
  // Formats come before the layout, since the column widths are measured from the formatted texts.
  TtmBunkerGrid::SetFormats(FModel, {kQuantityColumn, kUnitPriceColumn, kPriceColumn, kTotalPriceColumn},
                            FView->CurrencyFormat, FView->EditFormat);
  // The sixteen records stay: only the cells whose figures changed are painted anew.
  FModel->ReloadChanged();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  // The filter first, so that the focus never stays on a hidden record.
  TtmBunkerGrid::ApplyFuelFilter(FGrid, FView->FilterTypes);
  FController.Refresh();
  const QString mode = FView->ItemSet.PriceMode.GetString();
  // Any other mode leaves the buttons as they are.
  if (mode == QLatin1String("Average")) FAverage->setChecked(true);
  if (mode == QLatin1String("FIFO")) FFifo->setChecked(true);
  QString names;
  const char* shortNames[] = {"FO", "DO", "LSFO", "LSDO"};
  for (int f = 0; f < 4; ++f) {
    // Only the consumption item's flags are read. With FO and LSFO flagged, the names become "FO,
    // LSFO"; with none, the notice is emptied, which also clears the text it was created with.
    if (!PriceFuel(FView->ItemSet.Consumption, f).IsShortageComplement) continue;
    names = names.isEmpty() ? QString::fromLatin1(shortNames[f])
                            : QStringLiteral("%1, %2").arg(names, QString::fromLatin1(shortNames[f]));
  }
  FNotice->setText(names.isEmpty() ? QString() : QStringLiteral("* Bunker supply (%1) is insufficient.").arg(names));
  // Comes last because it measures the texts now shown and the records the filter has left
  // visible.
  Relayout(FView->width());
}
