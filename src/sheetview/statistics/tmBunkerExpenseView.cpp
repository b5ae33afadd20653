#include "sheetview/statistics/tmBunkerExpenseView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/tmViewUtils.h"

#include <QHeaderView>
#include <QPixmap>

namespace {

constexpr int kFuelWidth = 38;
constexpr int kLabelWidth = 88;
constexpr int kMinWidth = kFuelWidth + kLabelWidth + 90 + 44 + 90;
constexpr int kMinHeight = 133;

// The cell a value column shows in a record: unit price, consumption total,
// expense total, then the same for the low-sulphur grade.
TtmrViewSet* ValueCell(TtmrBunkerExpenseViewSet& ASet, int ARecordIndex, int AItemIndex) {
  const bool fo = AItemIndex == TtmBunkerExpenseFrame::kValue1;
  if (!fo && AItemIndex != TtmBunkerExpenseFrame::kValue2) return nullptr;
  switch (ARecordIndex) {
    case 0: return fo ? &ASet.FoUnitPrice.UnitPrice : &ASet.DoUnitPrice.UnitPrice;
    case 1: return fo ? &ASet.FoConsumption.Total : &ASet.DoConsumption.Total;
    case 2: return fo ? &ASet.FoExpense.Total : &ASet.DoExpense.Total;
    case 3: return fo ? &ASet.LsfoUnitPrice.UnitPrice : &ASet.LsdoUnitPrice.UnitPrice;
    case 4: return fo ? &ASet.LsfoConsumption.Total : &ASet.LsdoConsumption.Total;
    case 5: return fo ? &ASet.LsfoExpense.Total : &ASet.LsdoExpense.Total;
    default: return nullptr;
  }
}

bool IsUnitPriceCell(int ARecordIndex, int AItemIndex) {
  return (ARecordIndex == 0 || ARecordIndex == 3) &&
         (AItemIndex == TtmBunkerExpenseFrame::kValue1 || AItemIndex == TtmBunkerExpenseFrame::kValue2);
}

// A value column: its only editable cells are the unit prices, where a price
// the user types is given even when it equals the one shown (0 over 0.000).
TtmGridColumn UnitPriceColumn(const QString& ACaption) {
  TtmGridColumn column = SectionColumn(ACaption, TtmeGridEditorKind::tmeGekCurrency, 90);
  column.RaisesTypedFigure = true;
  return column;
}

QString Lines(const QString& AFormat, std::initializer_list<const TtmrViewSet*> ACells) {
  QStringList lines;
  for (const TtmrViewSet* cell : ACells) lines << TtmViewUtils::FormatFloat(AFormat, cell->Data);
  return lines.join(QStringLiteral("\r\n"));
}

TtmrBunkerExpenseCellToolTip UnitPriceTip(const QString& AFormat, const TtmrBunkerExpenseUnitPriceViewSet& ASet) {
  return {QStringLiteral("FIFO Unit Price\r\nAverage Unit Price"),
          Lines(AFormat, {&ASet.FIFOUnitPrice, &ASet.AverageUnitPrice})};
}

TtmrBunkerExpenseCellToolTip FoTip(const QString& AFormat, const TtmrBunkerExpenseFoPriceViewSet& ASet) {
  return {QStringLiteral("Ballast\r\nLaden\r\nIdle\r\nWork"),
          Lines(AFormat, {&ASet.Ballast, &ASet.Laden, &ASet.Idle, &ASet.Work})};
}

TtmrBunkerExpenseCellToolTip DoTip(const QString& AFormat, const TtmrBunkerExpenseDoPriceViewSet& ASet) {
  return {QStringLiteral("Sea\r\nIdle\r\nWork"), Lines(AFormat, {&ASet.Sea, &ASet.Idle, &ASet.Work})};
}

QPixmap BoxPicture() {
  QPixmap picture(4, 4);
  picture.fill(Qt::red);
  return picture;
}

}  // namespace

TtmBunkerExpenseView::TtmBunkerExpenseView(QWidget* parent)
    : TtmStatisticsSectionView(QStringLiteral("TtmBunkerExpenseView"), parent) {
  SetFrame(new TtmBunkerExpenseFrame(this), QSize(kMinWidth, kMinHeight));
}

TtmBunkerExpenseView::~TtmBunkerExpenseView() = default;

TtmBunkerExpenseFrame::TtmBunkerExpenseFrame(TtmBunkerExpenseView* AView) : TtmStatisticsSectionFrame(AView) {
  FTopPanel = TtmCreateTitlePanel(QStringLiteral("Bunker Exp."), QStringLiteral("#MSG73"), FTitle, this);
  FGrid = new TtmSectionGrid({{QStringLiteral(" Price / MT"), QStringLiteral("#MSG53")},
                              {QStringLiteral(" Consumption"), QStringLiteral("#MSG54")},
                              {QStringLiteral(" Expense"), QStringLiteral("#MSG55")},
                              {QStringLiteral(" Price / MT"), QStringLiteral("#MSG56")},
                              {QStringLiteral(" Consumption"), QStringLiteral("#MSG57")},
                              {QStringLiteral(" Expense"), QStringLiteral("#MSG58")}},
                             {UnitPriceColumn(QStringLiteral("Value1")),
                              SectionColumn(QStringLiteral("Title2"), TtmeGridEditorKind::tmeGekLabel, 44),
                              UnitPriceColumn(QStringLiteral("Value2"))},
                             6, kFuelWidth + kLabelWidth, this);
  // The row labels stand right of the FO / LS FO titles.
  for (TtmcxLabel* label : FGrid->Labels()) label->setGeometry(kFuelWidth, label->y(), kLabelWidth, label->height());
  FGrid->Grid()->horizontalHeader()->setStretchLastSection(false);
  const int row = FGrid->Grid()->RowHeight();
  // The fuel titles: FO and LS FO left of the row labels, DO and LS DO in the
  // title column between the two value columns.
  const auto fuel = [this](const QString& AText, QWidget* AParent, QPoint APosition) {
    auto* label = new TtmcxLabel(AText, AParent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->adjustSize();
    label->move(APosition);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    FFuelLabels << label;
  };
  fuel(QStringLiteral(" FO"), FGrid->LabelPanel(), {0, row});
  fuel(QStringLiteral(" LS"), FGrid->LabelPanel(), {0, 3 * row + row / 2 - 8});
  fuel(QStringLiteral(" FO"), FGrid->LabelPanel(), {0, 4 * row + row / 2 - 8});
  QWidget* viewport = FGrid->Grid()->viewport();
  fuel(QStringLiteral(" DO"), viewport, {90, row});
  fuel(QStringLiteral(" LS"), viewport, {90, 3 * row + row / 2 - 8});
  fuel(QStringLiteral(" DO"), viewport, {90, 4 * row + row / 2 - 8});

  FGrid->SetControls([](int r, int i, TtmViewControls& AControls) {
    if (!IsUnitPriceCell(r, i)) AControls = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};
  });
  FGrid->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* { return ValueCell(FView->DataSet, r, i); };
  FGrid->Rows.OnCellChange = [this](IGridSurface* AGrid, int ARecord, int item, const QVariant& AValue) {
    // The edited cell: Enter or Tab may already have moved the focus on.
    const TtmBuildViewSet<TtmrBunkerExpenseViewSet> build = [this, ARecord, item, &AValue](
                                                                int, TtmrBunkerExpenseViewSet& ASet) {
      if (!IsUnitPriceCell(ARecord, item)) return false;
      ASet = FView->DataSet;
      TtmStoreEditedValue(*ValueCell(ASet, ARecord, item), AValue);
      return true;
    };
    return TtmViewUtils::NotifyEvent<TtmrBunkerExpenseViewSet>(AGrid, {}, build, FView->OnChangeDataSet);
  };
  FGrid->AddDeleteCellGuard();
  SetGrids({FGrid}, FGrid);
  FGrid->ToolTipController.OnGetCellHint = [this](int r, int i, TtmrGridToolTipCellHint& AHint) {
    if (i != kValue1 && i != kValue2) return;
    const TtmrBunkerExpenseCellToolTip tip = CellToolTip(r, i);
    AHint.HintType = TtmeGridToolTipCellHintType::tmeGttchtValue;
    AHint.TextHint = tip.Hint;
    AHint.TextValue = tip.Value;
    AHint.TextValueAlignment = Qt::AlignRight;
  };
  FLsfoBoxer = std::make_unique<TtmGridBoxer>(FGrid->Grid(), FGrid->Grid());
  FLsdoBoxer = std::make_unique<TtmGridBoxer>(FGrid->Grid(), FGrid->Grid());
  for (TtmGridBoxer* boxer : {FLsfoBoxer.get(), FLsdoBoxer.get()}) {
    boxer->SetHorizontalPicture(BoxPicture());
    boxer->SetVerticalPicture(BoxPicture());
  }
}

TtmBunkerExpenseFrame::~TtmBunkerExpenseFrame() = default;

TtmrBunkerExpenseCellToolTip TtmBunkerExpenseFrame::CellToolTip(int ARecordIndex, int AItemIndex) const {
  if (ARecordIndex < 0 || ARecordIndex > 5) return {};
  if (AItemIndex == kValue1) return FFoCellToolTips[size_t(ARecordIndex)];
  if (AItemIndex == kValue2) return FDoCellToolTips[size_t(ARecordIndex)];
  return {};
}

void TtmBunkerExpenseFrame::UpdateCellToolTips() {
  const QString& format = FView->CurrencyFormat;
  const TtmrBunkerExpenseViewSet& set = FView->DataSet;
  FFoCellToolTips = {UnitPriceTip(format, set.FoUnitPrice),      FoTip(format, set.FoConsumption),
                     FoTip(format, set.FoExpense),              UnitPriceTip(format, set.LsfoUnitPrice),
                     FoTip(format, set.LsfoConsumption),        FoTip(format, set.LsfoExpense)};
  FDoCellToolTips = {UnitPriceTip(format, set.DoUnitPrice),      DoTip(format, set.DoConsumption),
                     DoTip(format, set.DoExpense),              UnitPriceTip(format, set.LsdoUnitPrice),
                     DoTip(format, set.LsdoConsumption),        DoTip(format, set.LsdoExpense)};
}

void TtmBunkerExpenseFrame::Reloaded() {
  const TtmrBunkerExpenseViewSet& set = FView->DataSet;
  if (set.LsfoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid)) {
    FLsfoBoxer->ShowBox(3, kValue1);
  } else {
    FLsfoBoxer->HideBox();
  }
  if (set.LsdoUnitPrice.UnitPrice.Effects.Contains(TtmeViewEffect::tmeVeInvalid)) {
    FLsdoBoxer->ShowBox(3, kValue2);
  } else {
    FLsdoBoxer->HideBox();
  }
  UpdateCellToolTips();
}
