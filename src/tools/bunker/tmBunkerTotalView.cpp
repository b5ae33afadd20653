/*
 * Fills and lays out the voyage totals grid with the daily-hire edit above it and the summary
 * below. The grid holds no figures of its own: the model asks CellOf, which points into the view's
 * ItemSet, so a new set shows once Refresh has run UpdateFrame. An edited hire travels the other
 * way: the event filter calls DailyHireEntered, which compares it with FShownHire and raises a
 * changed copy of the set through OnChangeItemSet. FGuard is held while the frame is filled, so
 * that filling is not taken for user input. Relayout places the parts from top to bottom and runs
 * again after each fill.
 */
#include "tools/bunker/tmBunkerTotalView.h"

#include "common/runtime/tmLog.h"
#include "common/text/tmFormatFloat.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QKeyEvent>

#include <algorithm>
#include <QLabel>

namespace {

const QString kTotalViewSource = QStringLiteral("TtmBunkerTotalView");

// The cell of row kind r (Duration ... DailyCbase) of one speed's totals.
const TtmrViewSet& TotalRowCell(const TtmrBunkerSimulatorTotalViewItem& AItem, int ARow) {
  // Row 5 and any number outside 0 to 4 end in the default, so the caller has to check the range
  // first, as CellOf does.
  switch (ARow) {
    case 0: return AItem.Duration;
    case 1: return AItem.TotalHirage;
    case 2: return AItem.Consumption;
    case 3: return AItem.ConsumptionExpense;
    case 4: return AItem.TotalExpense;
    default: return AItem.DailyCbase;
  }
}

}  // namespace

TtmBunkerTotalCustomView::TtmBunkerTotalCustomView(QWidget* AParent) : TtmGridView(AParent) { ItemSet.Init(); }

// --- The view ---------------------------------------------------------------------

TtmBunkerTotalView::TtmBunkerTotalView(QWidget* AParent) : TtmBunkerTotalGridView(AParent) {
  // Comes before the frame is built, because the frame's constructor already measures its fonts in
  // Relayout.
  TtmBunkerGrid::SetSmallFace(this);
  FFrame = new TtmBunkerTotalFrame(this);
  setObjectName(QStringLiteral("BunkerTotalView"));
  // The height can be asked for only now: FullHeight reads the grid that the frame has just set
  // up.
  resize(kMinWidth, FFrame->FullHeight());
}

void TtmBunkerTotalView::Refresh() {
  TtmBunkerTotalGridView::Refresh();
  TtmLog::Debug("Refresh BunkerTotalView (%d)", {RefreshSequence()}, kTotalViewSource);
  FFrame->UpdateFrame();
}

void TtmBunkerTotalView::FocusCell(int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
  TtmBunkerTotalCustomView::FocusCell(Key, Shift, ARecordIndex, AItemIndex);
  TtmViewUtils::SetFocus(FFrame->DailyHireEdit());
  // Zeroed after the focus has moved, so the caller finds no key left to act on. The record and
  // item asked for do not affect where the caret lands.
  Key = 0;
}

void TtmBunkerTotalView::resizeEvent(QResizeEvent* event) {
  TtmBunkerTotalGridView::resizeEvent(event);
  // A resize can arrive before the constructor has set the frame. Only the width is passed on, as
  // the frame takes its height from the grid.
  if (FFrame) FFrame->Relayout(width());
}

void TtmBunkerFocusTrapButton::focusInEvent(QFocusEvent* event) {
  QPushButton::focusInEvent(event);
  if (OnFocusIn) OnFocusIn();
}

// --- The frame --------------------------------------------------------------------

TtmBunkerTotalFrame::TtmBunkerTotalFrame(TtmBunkerTotalView* AView)
    : QWidget(AView),
      FView(AView),
      FModel(new TtmGridTableModel(
          {TtmBunkerGrid::Column(QString(), TtmeGridEditorKind::tmeGekLabel, 129, 0, Qt::AlignLeft),
           TtmBunkerGrid::Column(QStringLiteral("Full Speed"), TtmeGridEditorKind::tmeGekCurrency, 87, 1),
           TtmBunkerGrid::Column(QStringLiteral("Eco Speed"), TtmeGridEditorKind::tmeGekCurrency, 87, 2),
           TtmBunkerGrid::Column(QStringLiteral("Balance"), TtmeGridEditorKind::tmeGekCurrency, 87, 3)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      FTop(new QWidget(this)),
      FHireLabel(new QLabel(QStringLiteral("Hirage/Day"), FTop)),
      FDailyHire(new TtmToolCurrencyEdit(FTop, 5)),
      FTrap(new TtmBunkerFocusTrapButton(FTop)),
      FBottom(new QWidget(this)),
      FSummary(new QLabel(QStringLiteral("* C/Base : Full speed is better."), FBottom)) {
  FModel->SetBands({{QString(), QString()},
                    {QStringLiteral("Full Speed"), QString()},
                    {QStringLiteral("Eco Speed"), QString()},
                    {QStringLiteral("Balance"), QString()}});
  // Six records, one per row kind.
  FRows.Records = 6;
  FRows.OnCell = [this](int r, int i) { return CellOf(r, i); };
  FGrid->setObjectName(QStringLiteral("BunkerTotalGrid"));
  FGrid->Setup(FModel, &FController);
  TtmBunkerGrid::SetLook(FGrid, FModel, FStyler, {kItemColumn});
  FStyler.GridViewCellStyleSet.EffectSpecialCellStyle.TextColor = Qt::blue;
  TtmBunkerGrid::SetCellLooks(FController, FModel, FStyler,
                              [this](int r, int i) { return i == kItemColumn ? nullptr : CellOf(r, i); });
  // Focus changes are reported only when the grid really holds the focus and no fill is running,
  // since a refresh may move the focused cell by itself.
  FController.OnGridFocusChangedEvent = [this](int, int) {
    if (!IsUpdating() && FGrid->hasFocus()) FView->GridFocused();
  };

  FTop->setObjectName(QStringLiteral("BunkerTotalTop"));
  FHireLabel->setObjectName(QStringLiteral("HirageLabel"));
  FDailyHire->setObjectName(QStringLiteral("DailyHirageEdit"));
  FDailyHire->PlusOnly = true;
  FTrap->setObjectName(QStringLiteral("DailyHirageFocusTrap"));
  FTrap->setFixedSize(15, 15);
  FTrap->setFlat(true);
  FTrap->setFocusPolicy(Qt::TabFocus);
  // The trap must follow the edit directly, or Tab would leave for another widget and the bound
  // key would not be raised.
  setTabOrder(FDailyHire, FTrap);
  FDailyHire->installEventFilter(this);
  // An emptied hire stays empty (a null hire), not "0".
  disconnect(FDailyHire, &QLineEdit::editingFinished, FDailyHire, &TmvcxCurrencyEdit::ValidateValue);
  // Tab out of the edit: the caret goes back and the window hears a Tab.
  FTrap->OnFocusIn = [this] {
    // The focus goes back before the key is raised: a handler that moves it on has the last word,
    // and without one the caret stays in the edit. The hire has been entered by then, through the
    // edit's FocusOut.
    TtmViewUtils::SetFocus(FDailyHire);
    RaiseBoundKey(tmGridKey::Tab, Qt::NoModifier);
  };
  FSummary->setObjectName(QStringLiteral("SummaryLabel"));
  Relayout(TtmBunkerTotalView::kMinWidth);
}

const TtmrViewSet* TtmBunkerTotalFrame::CellOf(int r, int i) const {
  // Without this test TotalRowCell would answer a bad row with DailyCbase. Row 2 in column 1, for
  // example, gives the Consumption of FullSpeedTotal.
  if (r < 0 || r >= 6) return nullptr;
  const TtmrBunkerSimulatorTotalViewItemSet& set = FView->ItemSet;
  switch (i) {
    case kItemColumn: return &TotalRowCell(set.ItemTitle, r);
    case kFullSpeedColumn: return &TotalRowCell(set.FullSpeedTotal, r);
    case kEcoSpeedColumn: return &TotalRowCell(set.EcoSpeedTotal, r);
    case kBalanceColumn: return &TotalRowCell(set.BalanceTotal, r);
    default: return nullptr;
  }
}

int TtmBunkerTotalFrame::FullHeight() const {
  return TtmBunkerGrid::kPanelHeight + TtmViewUtils::CalculateGridHeight(FGrid, false) + 2 * FGrid->frameWidth() +
         TtmBunkerGrid::kPanelHeight;
}

void TtmBunkerTotalFrame::Relayout(int AWidth) {
  const int width = std::max(AWidth, int(TtmBunkerTotalView::kMinWidth));
  const int panel = TtmBunkerGrid::kPanelHeight;
  setGeometry(0, 0, width, FullHeight());
  FTop->setGeometry(0, 0, width, panel);
  FHireLabel->adjustSize();
  FHireLabel->move(4, (panel - FHireLabel->height()) / 2);
  // 60 wide, or what the largest hire needs in the view's formats.
  const QFontMetrics metrics(FDailyHire->font());
  // Both formats are measured and the wider one counts. With the 14 pixels of margin, a figure of
  // 40 pixels keeps the edit at 60, while one of 50 makes it 64.
  const int figure = std::max(metrics.horizontalAdvance(tmFormatFloat(FView->CurrencyFormat, 99999)),
                              metrics.horizontalAdvance(tmFormatFloat(FView->EditFormat, 99999)));
  FDailyHire->setGeometry(FHireLabel->x() + FHireLabel->width() + 6, 2, std::max(60, figure + 14), panel - 4);
  FTrap->move(FDailyHire->geometry().right() + 4, (panel - 15) / 2);
  // The height has to be fitted first, as the grid's geometry and the bottom panel's position are
  // both read from it.
  FGrid->FitHeight();
  FGrid->setGeometry(0, panel, width, FGrid->height());
  // Below a price view widened for its figures, the three figure columns
  // share the width the view has beyond its designed columns.
  QList<TtmrGridColumnFit> fits = TtmBunkerGrid::ColumnFits(FGrid);
  for (int item : {kFullSpeedColumn, kEcoSpeedColumn, kBalanceColumn}) fits[item].IsStretch = true;
  TtmBunkerGrid::SetColumnWidths(FGrid, TtmFitColumnWidths(fits, width - 2 * FGrid->frameWidth()));
  FBottom->setGeometry(0, panel + FGrid->height(), width, panel);
  FSummary->setGeometry(4, 0, width - 8, panel);
}

void TtmBunkerTotalFrame::UpdateFrame() {
  // Held until the method returns; meanwhile IsUpdating is true and both the grid's focus report
  // and DailyHireEntered do nothing.
  const auto filling = FGuard.Fill();
  TtmrToolFormats formats;
  formats.CurrencyFormat = FView->CurrencyFormat;
  formats.EditFormat = FView->EditFormat;
  formats.DecimalPlace = FView->DecimalPlace;
  TtmBunkerGrid::SetFormats(FModel, {kFullSpeedColumn, kEcoSpeedColumn, kBalanceColumn}, formats.CurrencyFormat,
                            formats.EditFormat);
  FDailyHire->SetFormats(formats);
  // The six records stay: only the cells whose figures changed are painted anew.
  FModel->ReloadChanged();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FController.Refresh();
  // Sets the value that DailyHireEntered compares with, so a hire that came from the view model
  // does not count as an edit.
  FShownHire = FView->ItemSet.DailyHirage.Data;
  FDailyHire->SetCell(FShownHire);
  FSummary->setText(FView->ItemSet.Summary.GetString());
  // Runs last because new formats can change the width the hire edit needs.
  Relayout(FView->width());
}

void TtmBunkerTotalFrame::DailyHireEntered() {
  if (IsUpdating()) return;
  const TtmViewData value = FDailyHire->Cell();
  // Leaving the edit without a change is no edit.
  if (value.IsEmpty() == FShownHire.IsEmpty() && (value.IsEmpty() || value.GetFloat() == FShownHire.GetFloat())) {
    return;
  }
  // Stored before the event is raised, so a second call finds no change. If 5000 is shown and 5200
  // is typed, Enter raises 5200 and the FocusOut that follows raises nothing.
  FShownHire = value;
  TtmrBunkerSimulatorTotalViewItemSet set = FView->ItemSet;
  set.DailyHirage.Data = value;
  set.DailyHirage.IsChanged = true;
  // No error handling around it: a refused hire shows again at the next refresh.
  if (FView->OnChangeItemSet) FView->OnChangeItemSet(set);
}

void TtmBunkerTotalFrame::RaiseBoundKey(int AKey, Qt::KeyboardModifiers AShift) {
  int key = AKey;
  // Whatever the handler does to the key is not read back; the Up branch swallows the key press in
  // either case.
  if (FView->OnBoundKey()) FView->OnBoundKey()(key, AShift, 0, 0);
}

bool TtmBunkerTotalFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FDailyHire) return QWidget::eventFilter(watched, event);
  // The hire is entered by Enter and when the focus leaves (also for an
  // emptied edit, which the figure editor itself does not report).
  if (event->type() == QEvent::FocusOut) DailyHireEntered();
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
    DailyHireEntered();
    // Enter stays in the edit: its figure is selected, so that the next
    // figure typed replaces it rather than being joined to it.
    FDailyHire->selectAll();
  }
  if (key->key() == Qt::Key_Up) {
    // The hire is entered before the key is raised, so the handler already works with the new
    // figure when it moves the focus.
    DailyHireEntered();
    RaiseBoundKey(tmGridKey::Up, key->modifiers());
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
