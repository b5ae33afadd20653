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

TtmResultCustomView::TtmResultCustomView(QWidget* parent) : TtmGridView(parent) { DataSet.Init(); }

void TtmResultCustomView::SetFormats(const QString& ACurrencyFormat, const QString& AEditFormat,
                                     int ADecimalPlace) {
  CurrencyFormat = ACurrencyFormat;
  EditFormat = AEditFormat;
  DecimalPlace = ADecimalPlace;
}

TtmResultView::TtmResultView(QWidget* parent) : TtmResultCustomView(parent) {
  FFrame = new TtmResultFrame(this);
  // Focusing the view focuses grid 1.
  setFocusProxy(FFrame->Grid1()->Grid());
  resize(kResultMinWidth, kResultMinHeight);
  FFrame->FitView();
}

TtmResultView::~TtmResultView() = default;

int TtmResultView::DesignedWidth() const { return qMax(FFrame->Grid1()->PreferredWidth() + FFrame->Grid2()->PreferredWidth(), kResultMinWidth); }

int TtmResultView::NeededWidth() const { return FFrame->Grid1()->NeededWidth() + FFrame->Grid2()->NeededWidth(); }

void TtmResultView::SetToolTips(TtmToolTips* AToolTips) {
  FToolTips = AToolTips;
  FFrame->SetToolTips(AToolTips);
}

void TtmResultView::Refresh() {
  TtmResultCustomView::Refresh();
  TtmLog::Debug("Refresh ResultView (%d)", {RefreshSequence()}, QStringLiteral("TtmResultView"));
  FFrame->UpdateFrame(false);
}

void TtmResultView::RefreshCurrencyFormat() { FFrame->UpdateFrame(true); }

void TtmResultView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  TtmGridView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  FFrame->Grid1()->Controller.TryFocus(Key, Shift, ARecordIndex, AItemIndex);
}

int TtmResultView::GetFocusedRecordIndex() const { return FFrame->Grid1()->Controller.FocusedRecordIndex(); }
int TtmResultView::GetFocusedItemIndex() const { return FFrame->Grid1()->Controller.FocusedItemIndex(); }
int TtmResultView::GetColumnCount() const { return FFrame->Grid1()->Grid()->ItemCount(); }
int TtmResultView::GetRowCount() const { return FFrame->Grid1()->Grid()->RecordCount(); }

TtmrGridCellPoint TtmResultView::GetGridPoint() {
  TtmrGridCellPoint point = TtmGridView::GetGridPoint();
  const TtmGridController& grid1 = FFrame->Grid1()->Controller;
  if (grid1.IsFocused()) {
    point.FRecordIndex = grid1.FocusedRecordIndex();
    point.FItemIndex = grid1.FocusedItemIndex();
    point.FGridIndex = 0;
  } else {
    const TtmGridController& grid2 = FFrame->Grid2()->Controller;
    point.FRecordIndex = grid2.FocusedRecordIndex();
    point.FItemIndex = grid2.FocusedItemIndex();
    point.FGridIndex = 1;
  }
  return point;
}

void TtmResultView::SetGridPoint(const TtmrGridCellPoint& APoint) {
  TtmGridView::SetGridPoint(APoint);
  TtmSectionGrid* grid = APoint.FGridIndex == 0 ? FFrame->Grid1() : FFrame->Grid2();
  grid->Controller.TryFocus(APoint.FRecordIndex, APoint.FItemIndex);
}

void TtmResultView::SetOnBoundKey(TtmGridViewBoundKeyEvent AHandler) {
  TtmGridView::SetOnBoundKey(AHandler);
  FFrame->Grid1()->Controller.OnBoundKey = AHandler;
}

void TtmResultView::resizeEvent(QResizeEvent* event) {
  TtmResultCustomView::resizeEvent(event);
  FFrame->setGeometry(rect());
}

void TtmResultView::ScrollChanged(bool& AUseWheelEvent) {
  if (AUseWheelEvent) return;
  FFrame->Grid1()->EndEditing();
  FFrame->Grid2()->EndEditing();
  AUseWheelEvent = false;
}

TtmResultFrame::TtmResultFrame(TtmResultView* AView) : QWidget(AView), FView(AView) {
  // The window fits the view's width to the figures (FitResultRow): the
  // frame follows the view, however narrow.
  setMinimumHeight(kResultMinHeight);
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
  for (TtmSectionGrid* grid : {FGrid1, FGrid2}) {
    grid->Controller.IsLinearTabMoving = true;
    grid->Controller.IsLinearReturnMoving = true;
    grid->Controller.OnGridFocusChangedEvent = [this](int, int) { NotifyFocus(); };
    connect(grid, &TtmSectionGrid::CellClicked, this, &TtmResultFrame::NotifyFocus);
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

void TtmResultFrame::SetToolTips(TtmToolTips* AToolTips) {
  FTitle->ToolTips = AToolTips;
  FGrid1->SetToolTips(AToolTips);
  FGrid2->SetToolTips(AToolTips);
}

void TtmResultFrame::UpdateFrame(bool AUpdateOnlyCurrencyFormat) {
  FIsUpdating = true;
  if (!AUpdateOnlyCurrencyFormat) {
    FGrid1->Reload();
    FGrid2->Reload();
  }
  FGrid1->SetCurrencyFormat(FView->CurrencyFormat);
  FGrid2->SetCurrencyFormat(FView->CurrencyFormat);
  // The grids share the width by the figures they show now.
  TtmPlaceSideBySide(FGrid1, FGrid2, 25, width());
  FIsUpdating = false;
}

void TtmResultFrame::NotifyFocus() {
  if (FIsUpdating) return;
  if (FGrid1->Grid()->hasFocus() || FGrid2->Grid()->hasFocus()) FView->NotifyFocus();
}

void TtmResultFrame::CbaseClick() {
  if (!FView->OnCBaseClick) return;
  FView->OnCBaseClick(this, TtmLabelTopRight(FGrid1->Labels()[3], 0));
}

void TtmResultFrame::FitView() {
  const int width = qMax(FGrid1->PreferredWidth() + FGrid2->PreferredWidth(), kResultMinWidth);
  FView->resize(qMax(FView->width(), width),
                qMax(FGrid1->GridHeight() + FTopPanel->height(), minimumHeight()));
}

void TtmResultFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FTopPanel->setGeometry(0, 0, width(), 25);
  TtmPlaceSideBySide(FGrid1, FGrid2, 25, width());
}
