#include "sheetview/statistics/tmOperationExpenseView.h"

#include "common/runtime/tmLog.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tmViewUtils.h"

namespace {

constexpr int kOpExMinWidth = 370;
constexpr int kOpExMinHeight = 133;
constexpr int kOpExLabelWidth = 85;
constexpr int kButtonWidth = 22;

TtmrViewSet* Grid1Cell(TtmrOperationExpenseViewSet& ASet, int ARecordIndex) {
  switch (ARecordIndex) {
    case 0: return &ASet.DemDes;
    case 1: return &ASet.AddComm;
    case 2: return &ASet.Brokerage;
    case 3: return &ASet.FreightTax;
    case 4: return &ASet.LinerTerms;
    case 5: return &ASet.PortCharge;
    default: return nullptr;
  }
}

TtmrViewSet* Grid2Cell(TtmrOperationExpenseViewSet& ASet, int ARecordIndex) {
  switch (ARecordIndex) {
    case 0: return &ASet.BunkerExpense;
    case 1: return &ASet.CEV;
    case 2: return &ASet.ILOHC;
    case 3: return &ASet.BallastBonus;
    case 4: return &ASet.RoutingService;
    case 5: return &ASet.Others;
    default: return nullptr;
  }
}

const TtmViewControls kBlocked = {TtmeViewControl::tmeVcBlockEdit, TtmeViewControl::tmeVcBlockFocus};

}  // namespace

TtmOperationExpenseView::TtmOperationExpenseView(QWidget* parent)
    : TtmStatisticsSectionView(QStringLiteral("TtmOperationExpenseView"), parent) {
  SetFrame(new TtmOperationExpenseFrame(this), QSize(kOpExMinWidth, kOpExMinHeight));
}

TtmOperationExpenseView::~TtmOperationExpenseView() = default;

TtmOperationExpenseFrame::TtmOperationExpenseFrame(TtmOperationExpenseView* AView)
    : TtmStatisticsSectionFrame(AView) {
  FTopPanel = TtmCreateTitlePanel(QStringLiteral("Operation Expense"), QStringLiteral("#MSG72"), FTitle, this);
  FGrid1 = new TtmSectionGrid({{QStringLiteral(" Dem/Des"), QStringLiteral("#MSG41")},
                               {QStringLiteral(" Add Comm."), QStringLiteral("#MSG42")},
                               {QStringLiteral(" Brokerage"), QStringLiteral("#MSG43")},
                               {QStringLiteral(" Freight Tax"), QStringLiteral("#MSG44")},
                               {QStringLiteral(" Liner Terms"), QStringLiteral("#MSG45")},
                               {QStringLiteral(" Port Charge"), QStringLiteral("#MSG46")}},
                              {SectionColumn(QStringLiteral("Value"), TtmeGridEditorKind::tmeGekCurrency, 100)}, 6, kOpExLabelWidth, this);
  FGrid2 = new TtmSectionGrid({{QStringLiteral(" Bunker Expense"), QStringLiteral("#MSG47")},
                               {QStringLiteral(" C.E.V."), QStringLiteral("#MSG48")},
                               {QStringLiteral(" ILOHC"), QStringLiteral("#MSG49")},
                               {QStringLiteral(" Ballast Bonus"), QStringLiteral("#MSG50")},
                               {QStringLiteral(" Routing Service"), QStringLiteral("#MSG51")},
                               {QStringLiteral(" Others"), QStringLiteral("#MSG52")}},
                              {SectionColumn(QStringLiteral("Value"), TtmeGridEditorKind::tmeGekCurrency, 100)}, 6, kOpExLabelWidth, this);
  SetGrids({FGrid1, FGrid2}, FGrid2);
  for (TtmSectionGrid* grid : {FGrid1, FGrid2}) {
    grid->Controller.IsLinearMoving = false;
    grid->Controller.IsLinearTabMoving = true;
    grid->Controller.IsLinearReturnMoving = true;
    grid->Controller.IsHomeEndMoving = false;
    grid->HideUnfocusedSelection();
  }
  FGrid1->SetControls([](int, int, TtmViewControls& AControls) { AControls = kBlocked; });
  FGrid2->SetControls([](int r, int, TtmViewControls& AControls) {
    if (r == 0 || r == 5) AControls = kBlocked;
  });
  FGrid1->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* {
    return i == 0 ? Grid1Cell(FView->DataSet, r) : nullptr;
  };
  FGrid2->Rows.CellOf = [this](int r, int i) -> const TtmrViewSet* {
    return i == 0 ? Grid2Cell(FView->DataSet, r) : nullptr;
  };
  // Edits of grid 2: every record but the bunker expense.
  FGrid2->Rows.OnCellChange = [this](IGridSurface* AGrid, int ARecord, int, const QVariant& AValue) {
    // The edited cell's record: Enter may already have moved the focus on.
    const TtmBuildViewSet<TtmrOperationExpenseViewSet> build = [this, ARecord, &AValue](
                                                                   int, TtmrOperationExpenseViewSet& ASet) {
      if (ARecord < 1 || ARecord > 5) return false;
      ASet = FView->DataSet;
      TtmStoreEditedValue(*Grid2Cell(ASet, ARecord), AValue);
      return true;
    };
    return TtmViewUtils::NotifyEvent<TtmrOperationExpenseViewSet>(AGrid, {}, build, FView->OnChangeDataSet);
  };
  FGrid2->AddDeleteCellGuard();

  FBrokerageButton = CellButton(FGrid1);
  FBunkerExpenseButton = CellButton(FGrid2);
  FOthersButton = CellButton(FGrid2);
  FCEVButton = CellButton(FGrid2);
  connect(FBrokerageButton, &TtmcxButton::OnClick, this,
          [this] { RaiseClick(FView->OnBrokerageExpenseClick, FGrid1->Labels()[2]); });
  connect(FBunkerExpenseButton, &TtmcxButton::OnClick, this,
          [this] { RaiseClick(FView->OnBunkerExpenseDetailClick, FGrid2->Labels()[0]); });
  connect(FOthersButton, &TtmcxButton::OnClick, this,
          [this] { RaiseClick(FView->OnOtherExpenseClick, FGrid2->Labels()[5]); });
  connect(FCEVButton, &TtmcxButton::OnClick, this, &TtmOperationExpenseFrame::CEVClick);
  // A figure beside a calculator button keeps clear of it.
  FGrid1->OnCellReserve = [](int ARecord, int) { return ARecord == 2 ? kButtonWidth : 0; };
  FGrid2->OnCellReserve = [](int ARecord, int) { return ARecord == 0 || ARecord == 1 || ARecord == 5 ? kButtonWidth : 0; };
}

TtmcxButton* TtmOperationExpenseFrame::CellButton(TtmSectionGrid* AGrid) {
  auto* button = new TtmcxButton(AGrid->Grid()->viewport());
  button->setIcon(TtmCalculatorGlyph());
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoFillBackground(true);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, QColor(254, 254, 203));
  palette.setColor(QPalette::Window, QColor(254, 254, 203));
  button->setPalette(palette);
  return button;
}

void TtmOperationExpenseFrame::GridsPlaced() {
  if (!FCEVButton) return;  // not before the constructor made the buttons
  const auto place = [](TtmcxButton* AButton, TtmSectionGrid* AGrid, int ARecord) {
    const QRect cell = AGrid->Grid()->CellRect(ARecord, 0);
    AButton->setGeometry(cell.left(), cell.top(), kButtonWidth, cell.height());
  };
  place(FBrokerageButton, FGrid1, 2);
  place(FBunkerExpenseButton, FGrid2, 0);
  place(FCEVButton, FGrid2, 1);
  place(FOthersButton, FGrid2, 5);
}

void TtmOperationExpenseFrame::RaiseClick(const TtmButtonIconClickEvent& AEvent, TtmcxLabel* ALabel) {
  if (AEvent) AEvent(this, TtmLabelTopRight(ALabel, 1));
}

void TtmOperationExpenseFrame::CEVClick() {
  FGrid2->Controller.TryFocus();
  RaiseClick(FView->OnCEVClick, FGrid2->Labels()[1]);
}
