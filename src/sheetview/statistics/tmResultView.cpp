#include "sheetview/statistics/tmResultView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tmViewUtils.h"

namespace {

constexpr int kResultMinWidth = 380;
constexpr int kResultMinHeight = 133;
constexpr int kResultLabelWidth = 100;

// The cells of grid 1 and grid 2, record by record.
TtmrViewSet* ResultGrid1Cell(TtmrResultViewSet& ASet, int ARecordIndex) {
  switch (ARecordIndex) {
    case 0: return &ASet.HireDay;
    case 1: return &ASet.HireAddComm;
    case 2: return &ASet.NetHire;
    case 3: return &ASet.Cbase;
    default: return nullptr;
  }
}

TtmrViewSet* ResultGrid2Cell(TtmrResultViewSet& ASet, int ARecordIndex) {
  switch (ARecordIndex) {
    case 0: return &ASet.TotalRevenue;
    case 1: return &ASet.OperationExpense;
    case 2: return &ASet.OperationProfit;
    case 3: return &ASet.TotalHire;
    case 4: return &ASet.TotalExpense;
    case 5: return &ASet.ProfitLoss;
    default: return nullptr;
  }
}

const TtmViewControls kResultBlocked = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};

}  // namespace

TtmResultView::TtmResultView(QWidget* parent)
    : TtmStatisticsSectionView(QStringLiteral("TtmResultView"), parent) {
  SetFrame(new TtmResultFrame(this), QSize(kResultMinWidth, kResultMinHeight));
}

TtmResultView::~TtmResultView() = default;

TtmResultFrame::TtmResultFrame(TtmResultView* AView) : TtmStatisticsSectionFrame(AView) {
  FTopPanel = TtmCreateTitlePanel(QStringLiteral("Result"), QString(), FTitle, this);
  FGrid1 = new TtmSectionGrid({{QStringLiteral(" Hire / Day"), QStringLiteral("#MSG59")},
                               {QStringLiteral(" H/Add Comm."), QStringLiteral("#MSG60")},
                               {QStringLiteral(" Net Hire"), QStringLiteral("#MSG61")},
                               {QStringLiteral(" C/Base"), QStringLiteral("#MSG62")}},
                              {SectionColumn(QStringLiteral("Value"), TtmeGridEditorKind::tmeGekCurrency, 90)}, 4, kResultLabelWidth, this);
  FGrid2 = new TtmSectionGrid({{QStringLiteral(" Total Revenue"), QStringLiteral("#MSG63")},
                               {QStringLiteral(" Op. Expense"), QStringLiteral("#MSG64")},
                               {QStringLiteral(" Op. Profit"), QStringLiteral("#MSG65")},
                               {QStringLiteral(" Total Hire"), QStringLiteral("#MSG66")},
                               {QStringLiteral(" Total Expense"), QStringLiteral("#MSG67")},
                               {QStringLiteral(" PROFIT"), QStringLiteral("#MSG68"), true}},
                              {SectionColumn(QStringLiteral("Value"), TtmeGridEditorKind::tmeGekCurrency, 90)}, 6, kResultLabelWidth, this);
  SetGrids({FGrid1, FGrid2}, FGrid1);
  for (TtmSectionGrid* grid : {FGrid1, FGrid2}) {
    grid->Controller.IsLinearTabMoving = true;
    grid->Controller.IsLinearReturnMoving = true;
    grid->HideUnfocusedSelection();
  }
  FGrid1->SetControls([](int r, int, TtmViewControls& AControls) {
    if (r >= 2) AControls = kResultBlocked;
  });
  FGrid2->SetControls([](int, int, TtmViewControls& AControls) { AControls = kResultBlocked; });
  FGrid1->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* {
    return i == 0 ? ResultGrid1Cell(FView->DataSet, r) : nullptr;
  };
  FGrid2->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* {
    return i == 0 ? ResultGrid2Cell(FView->DataSet, r) : nullptr;
  };
  // Edits of grid 1: Hire / Day and H/Add Comm. only.
  FGrid1->Rows.OnCellChange = [this](IGridSurface* AGrid, int ARecord, int, const QVariant& AValue) {
    // The edited cell's record: Enter may already have moved the focus on.
    const TtmBuildViewSet<TtmrResultViewSet> build = [this, ARecord, &AValue](int, TtmrResultViewSet& ASet) {
      if (ARecord != 0 && ARecord != 1) return false;
      ASet = FView->DataSet;
      TtmStoreEditedValue(*ResultGrid1Cell(ASet, ARecord), AValue);
      return true;
    };
    return TtmViewUtils::NotifyEvent<TtmrResultViewSet>(AGrid, {}, build, FView->OnChangeDataSet);
  };
  FGrid1->AddDeleteCellGuard();
  FGrid1->Model()->OnDecorateText = [](int r, int, const QString& AText) {
    return r == 1 ? AText + QStringLiteral(" %") : AText;
  };

  FCbaseButton = new TtmcxButton(FGrid1->LabelPanel());
  FCbaseButton->setIcon(TtmCalculatorGlyph());
  FCbaseButton->setFocusPolicy(Qt::NoFocus);
  TtmcxLabel* cbase = FGrid1->Labels()[3];
  FCbaseButton->setGeometry(FGrid1->LabelWidth() - 20, cbase->y() + 1, 18, 16);
  connect(FCbaseButton, &TtmcxButton::OnClick, this, &TtmResultFrame::CbaseClick);
}

void TtmResultFrame::CbaseClick() {
  if (!FView->OnCBaseClick) return;
  FView->OnCBaseClick(this, TtmLabelTopRight(FGrid1->Labels()[3], 0));
}
