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

TtmOperationExpenseCustomView::TtmOperationExpenseCustomView(QWidget* parent) : TtmGridView(parent) {
  DataSet.Init();
}

void TtmOperationExpenseCustomView::SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat,
                                               int ADecimalPlace) {
  CurrencyFormat = ACurrencyFormat;
  EditFormat = AEditFormat;
  DecimalPlace = ADecimalPlace;
}

TtmOperationExpenseView::TtmOperationExpenseView(QWidget* parent) : TtmOperationExpenseCustomView(parent) {
  FFrame = new TtmOperationExpenseFrame(this);
  // Focusing the view focuses grid 2, the primary grid.
  setFocusProxy(FFrame->Grid2()->Grid());
  resize(kOpExMinWidth, kOpExMinHeight);
  FFrame->FitView();
}

TtmOperationExpenseView::~TtmOperationExpenseView() = default;

int TtmOperationExpenseView::DesignedWidth() const { return qMax(FFrame->Grid1()->PreferredWidth() + FFrame->Grid2()->PreferredWidth(), kOpExMinWidth); }

int TtmOperationExpenseView::NeededWidth() const { return FFrame->Grid1()->NeededWidth() + FFrame->Grid2()->NeededWidth(); }

void TtmOperationExpenseView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->SetToolTips(AToolTips);
}

void TtmOperationExpenseView::Refresh() {
  TtmOperationExpenseCustomView::Refresh();
  TtmLog::Debug("Refresh OperationExpenseView (%d)", {RefreshSequence()},
                QStringLiteral("TtmOperationExpenseView"));
  FFrame->UpdateFrame(false);
}

void TtmOperationExpenseView::RefreshCurrencyFormat() { FFrame->UpdateFrame(true); }

void TtmOperationExpenseView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex,
                                        int AItemIndex) {
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  FFrame->Grid2()->Controller.TryFocus(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmOperationExpenseView::GetFocusedRecordIndex() const {
  return FFrame->Grid2()->Controller.FocusedRecordIndex();
}
int TtmOperationExpenseView::GetFocusedItemIndex() const { return FFrame->Grid2()->Controller.FocusedItemIndex(); }
int TtmOperationExpenseView::GetColumnCount() const { return FFrame->Grid2()->Grid()->ItemCount(); }
int TtmOperationExpenseView::GetRowCount() const { return FFrame->Grid2()->Grid()->RecordCount(); }

TtmrGridCellPoint TtmOperationExpenseView::GetGridPoint() {
  TtmrGridCellPoint point = TtmGridView::GetGridPoint();
  const TtmGridController& grid2 = FFrame->Grid2()->Controller;
  if (grid2.IsFocused()) {
    point.FRecordIndex = grid2.FocusedRecordIndex();
    point.FItemIndex = grid2.FocusedItemIndex();
    point.FGridIndex = 1;
  } else {
    const TtmGridController& grid1 = FFrame->Grid1()->Controller;
    point.FRecordIndex = grid1.FocusedRecordIndex();
    point.FItemIndex = grid1.FocusedItemIndex();
    point.FGridIndex = 0;
  }
  return point;
}

void TtmOperationExpenseView::SetGridPoint(const TtmrGridCellPoint& APoint) {
  TtmGridView::SetGridPoint(APoint);
  TtmSectionGrid* grid = APoint.FGridIndex == 1 ? FFrame->Grid2() : FFrame->Grid1();
  grid->Controller.TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
}

void TtmOperationExpenseView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) {
  TtmGridView::SetOnBoundKey(AHandler);
  FFrame->Grid2()->Controller.OnBoundKey = AHandler;
}

void TtmOperationExpenseView::ScrollChanged(bool& AUseWheelEvent) {
  if (AUseWheelEvent) return;
  FFrame->Grid1()->EndEditing();
  FFrame->Grid2()->EndEditing();
}

void TtmOperationExpenseView::resizeEvent(QResizeEvent* event) {
  TtmOperationExpenseCustomView::resizeEvent(event);
  FFrame->setGeometry(rect());
}

TtmOperationExpenseFrame::TtmOperationExpenseFrame(TtmOperationExpenseView* AView)
    : QWidget(AView), FView(AView) {
  // The window fits the view's width to the figures (FitResultRow): the
  // frame follows the view, however narrow.
  setMinimumHeight(kOpExMinHeight);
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
  for (TtmSectionGrid* grid : {FGrid1, FGrid2}) {
    grid->Controller.IsLinearMoving = false;
    grid->Controller.IsLinearTabMoving = true;
    grid->Controller.IsLinearReturnMoving = true;
    grid->Controller.IsHomeEndMoving = false;
    grid->Controller.OnGridFocusChangedEvent = [this](int, int) { NotifyFocus(); };
    connect(grid, &TtmSectionGrid::CellClicked, this, &TtmOperationExpenseFrame::NotifyFocus);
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

void TtmOperationExpenseFrame::PlaceButtons() {
  const auto place = [](TtmcxButton* AButton, TtmSectionGrid* AGrid, int ARecord) {
    const QRect cell = AGrid->Grid()->CellRect(ARecord, 0);
    AButton->setGeometry(cell.left(), cell.top(), kButtonWidth, cell.height());
  };
  place(FBrokerageButton, FGrid1, 2);
  place(FBunkerExpenseButton, FGrid2, 0);
  place(FCEVButton, FGrid2, 1);
  place(FOthersButton, FGrid2, 5);
}

void TtmOperationExpenseFrame::SetToolTips(TtmToolTips* AToolTips) {
  FTitle->ToolTips = AToolTips;
  FGrid1->SetToolTips(AToolTips);
  FGrid2->SetToolTips(AToolTips);
}

void TtmOperationExpenseFrame::UpdateFrame(bool AUpdateOnlyCurrencyFormat) {
  FIsUpdating = true;
  if (!AUpdateOnlyCurrencyFormat) {
    FGrid1->Reload();
    FGrid2->Reload();
  }
  FGrid1->SetCurrencyFormat(FView->CurrencyFormat);
  FGrid2->SetCurrencyFormat(FView->CurrencyFormat);
  // The grids share the width by the figures they show now.
  TtmPlaceSideBySide(FGrid1, FGrid2, 25, width());
  PlaceButtons();
  FIsUpdating = false;
}

void TtmOperationExpenseFrame::NotifyFocus() {
  if (FIsUpdating) return;
  if (FGrid1->Grid()->hasFocus() || FGrid2->Grid()->hasFocus()) FView->NotifyFocus();
}

void TtmOperationExpenseFrame::RaiseClick(const TtmButtonIconClickEvent& AEvent, TtmcxLabel* ALabel) {
  if (AEvent) AEvent(this, TtmLabelTopRight(ALabel, 1));
}

void TtmOperationExpenseFrame::CEVClick() {
  FGrid2->Controller.TryFocus();
  RaiseClick(FView->OnCEVClick, FGrid2->Labels()[1]);
}

void TtmOperationExpenseFrame::FitView() {
  const int width = qMax(FGrid1->PreferredWidth() + FGrid2->PreferredWidth(), kOpExMinWidth);
  FView->resize(qMax(FView->width(), width),
                qMax(FGrid1->GridHeight() + FTopPanel->height(), minimumHeight()));
}

void TtmOperationExpenseFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FTopPanel->setGeometry(0, 0, width(), 25);
  TtmPlaceSideBySide(FGrid1, FGrid2, 25, width());
  PlaceButtons();
}
