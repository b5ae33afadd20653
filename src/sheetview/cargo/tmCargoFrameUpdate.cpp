// The cargo frame's refresh, sizing, cell buttons and tips.

#include "sheetview/cargo/tmCargoFrame.h"
#include "ui/grid/tmGridColumnFit.h"
#include "sheetview/cargo/tmCargoView.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridBandStrip.h"
#include "ui/grid/tmGridDecorations.h"
#include "ui/grid/tmGridGuards.h"
#include "ui/port/tmCoordinates.h"
#include "ui/port/tmcxListBoxforPortList.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"

#include <QAction>
#include <QChildEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>

namespace C = tmCargoColumn;

namespace {

// Edge of a square row button; PlaceControls spaces the six buttons by this plus one pixel and
// centres them in the top panel with it.
constexpr int kUpdateButtonSize = 22;

// Paints a 12 by 12 picture in code, chosen by letter. A new pixmap has undefined contents, so it
// is made transparent before anything is drawn on it. A letter without a case of its own, such as
// the 'l' passed by EditorOpened, gets the three dots.
QIcon Picture(char AKind) {
  QPixmap picture(12, 12);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  switch (AKind) {
    case 'i':  // information
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(40, 90, 180));
      painter.drawEllipse(0, 0, 12, 12);
      painter.setBrush(Qt::white);
      painter.drawRect(5, 5, 2, 5);
      painter.drawRect(5, 2, 2, 2);
      break;
    case 'p':  // pencil
      painter.setPen(QPen(QColor(150, 90, 20), 2));
      painter.drawLine(2, 10, 10, 2);
      painter.setPen(QPen(QColor(40, 40, 40), 1));
      painter.drawLine(1, 11, 3, 9);
      break;
    case 'h':  // history: a clock
      painter.setPen(QPen(QColor(60, 60, 60), 1));
      painter.drawEllipse(1, 1, 10, 10);
      painter.drawLine(6, 6, 6, 3);
      painter.drawLine(6, 6, 8, 7);
      break;
    default:  // the liner-term editor's button
      painter.setPen(QPen(QColor(40, 40, 40), 2));
      for (int x : {2, 6, 10}) painter.drawPoint(x, 8);
      break;
  }
  return QIcon(picture);
}

// The longest shown text of a number column before its tip shows it whole.
int TipLength(int AItemIndex) {
  // CellHint shows a tip only above these lengths: a freight written 12,345.678 has ten characters
  // and gets one, 1,234.568 has nine and gets none. The -1 marks a column without a number tip,
  // which CellHint tests for before it reads the cell.
  switch (AItemIndex) {
    case C::Quantity: return 12;
    case C::Freight: return 9;
    case C::Revenue: return 14;
    case C::AddComm:
    case C::Brokerage:
    case C::FreightTax: return 5;
    case C::LinerTerm: return 8;
    default: return -1;
  }
}

}  // namespace

// A full refresh rebuilds the rows, the view's size, the totals and the history buttons; with
// AUpdateOnlyCurrencyFormat just the format changes and the rows stay as they are. Both ways end
// by fitting the columns, since another format can make the figures wider or narrower.
void TtmCargoFrame::UpdateFrame(bool AUpdateOnlyCurrencyFormat) {
  FIsUpdating = true;
  // The destructor lowers the flag on every way out of the method, so IsUpdating() can't stay true
  // after an exception.
  struct Done {
    bool& Flag;
    ~Done() { Flag = false; }
  } done{FIsUpdating};
  if (!AUpdateOnlyCurrencyFormat) {
    // Row r of the grid has to stay row r of FItemList, because tips, history buttons and editors
    // use one index for both. The model reads these rows through a pointer, so they are complete
    // before Reload.
    FRows.Rows.clear();
    for (int r = 0; r < FView->ItemCount(); ++r) {
      FRows.Rows.push_back(TtmCargoGridRowOf(FView->FItemList[size_t(r)], FView->PTD()));
    }
    // An open editor keeps what the user typed, uncommitted: a commit inside
    // the window's refresh would be dropped with its bracket.
    FModel->Reload();
    FitView();
    const TtmrCargoResultViewSet& set = FView->DataSet;
    // The order is that of FTotals, and PlaceTotals and FitColumns pair the same positions with
    // their columns. Positions 3 to 5 are the percentages, which the format loop below relies on.
    const TtmViewData* totals[7] = {&set.ResultOfQuantity,  &set.ResultOfFreight,    &set.ResultOfRevenue,
                                    &set.ResultOfAddComm,   &set.ResultOfBrokerage,  &set.ResultOfFreightTax,
                                    &set.ResultOfLinerTerm};
    for (int t = 0; t < 7; ++t) FTotals[size_t(t)]->SetValue(totals[t]->GetValue());
    // The buttons may be placed before the last FitColumns: only the No and Account columns stand
    // to the left of the history column, and their widths don't depend on the figures.
    UpdateHistoryButtons();
    FController.Refresh();
  }
  // FitView has already fitted the columns, but with the former totals and format, so the fit
  // below has to come after both are set.
  FModel->CurrencyFormat = FView->CurrencyFormat;
  const QString percent = FView->CurrencyFormat + QStringLiteral(" %");
  for (int t = 0; t < 7; ++t) FTotals[size_t(t)]->SetCurrencyFormat(t >= 3 && t <= 5 ? percent : FView->CurrencyFormat);
  // The columns follow the figures and totals now shown.
  FitColumns();
  PlaceTotals();
  // CurrencyFormat is a plain field and assigning it signals nothing, so the cells are repainted
  // explicitly.
  FGrid->viewport()->update();
}

// Keeps one button per row in a list that grows but never shrinks: after five rows become three,
// buttons 3 and 4 are hidden and wait for reuse. The places come from the grid's current cell
// rectangles, so it has to run after the rows or columns were laid out.
void TtmCargoFrame::UpdateHistoryButtons() {
  for (int r = 0; r < FView->ItemCount(); ++r) {
    const bool named = !FView->FItemList[size_t(r)].CargoName.IsEmpty();
    if (r >= FHistoryButtons.size()) {
      auto* button = new QToolButton(FGrid->viewport());
      button->setIcon(Picture('h'));
      button->setFocusPolicy(Qt::NoFocus);
      button->setAutoRaise(true);
      // The loop rises from 0, so a new button is appended exactly at index r, and the captured
      // row stays right for as long as the button is reused.
      connect(button, &QToolButton::clicked, this, [this, r] { ClickHistory(r); });
      FHistoryButtons << button;
    }
    QToolButton* button = FHistoryButtons[r];
    button->setGeometry(FGrid->visualRect(FModel->index(r, C::CargoHistory)).adjusted(1, 1, -1, -1));
    button->setVisible(named);
  }
  for (int r = FView->ItemCount(); r < FHistoryButtons.size(); ++r) FHistoryButtons[r]->hide();
}

QToolButton* TtmCargoFrame::HistoryButton(int ARecordIndex) const {
  if (ARecordIndex < 0 || ARecordIndex >= FHistoryButtons.size() || ARecordIndex >= FView->ItemCount()) return nullptr;
  QToolButton* button = FHistoryButtons[ARecordIndex];
  // Visibility is asked relative to the grid, so the answer is also right while the grid itself
  // isn't on screen yet.
  return button->isVisibleTo(FGrid) ? button : nullptr;
}

// Builds the tip from the cargo row rather than from the grid's copy. Port cells give their
// display name whatever its length, the account and cargo name only above 17 and 18 characters,
// and figures only above TipLength. An unknown row or an absent port table yields the default
// hint.
TtmrGridToolTipCellHint TtmCargoFrame::CellHint(int ARecordIndex, int AItemIndex) const {
  TtmrGridToolTipCellHint hint;
  const TtmrCargoViewItem* item = ARecordIndex >= 0 && ARecordIndex < FView->ItemCount()
                                      ? &FView->FItemList[size_t(ARecordIndex)]
                                      : nullptr;
  if (!item || !FView->PTD()) return hint;
  QString text;
  if (AItemIndex == C::Account || AItemIndex == C::CargoName) {
    const QString name = TtmCargoValueCell(*item, AItemIndex)->GetString();
    if (name.size() > (AItemIndex == C::Account ? 17 : 18)) text = name;
  } else if (const TtmrPortViewSet* port = TtmCargoPortCell(*item, AItemIndex)) {
    text = port->Data.GetDisplayName(FView->PTD(), false);
  } else if (TipLength(AItemIndex) >= 0) {
    // Each column with a tip length has a value cell, so the pointer can't be null here.
    const TtmrViewSet* cell = TtmCargoValueCell(*item, AItemIndex);
    if (!cell->IsEmpty()) {
      // The tip writes the figure with its own format instead of the view's currency format, and
      // the threshold counts the characters of that text: a commission written 12.125 has six,
      // over the limit of 5.
      const QString shown = TtmViewUtils::FormatFloat(QStringLiteral(",0.###"), cell->Data);
      if (shown.size() > TipLength(AItemIndex)) text = shown;
    }
  }
  if (!text.isEmpty()) {
    hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
    hint.TextHint = text;
  }
  return hint;
}

void TtmCargoFrame::SetToolTips(TtmToolTips* AToolTips) {
  FToolTipController.ToolTips = AToolTips;
  FTitle->ToolTips = AToolTips;
  for (TtmcxCurrencyLabel* label : FTotals) label->ToolTips = AToolTips;
}

// The list box and the coordinates are handed the port table here, whereas UpdateFrame and
// CellHint ask the view for it on each call; a changed table therefore needs this call too.
void TtmCargoFrame::SetPTD() {
  FPortListBox->SetPTD(FView->PortList());
  FCoordinates->PTD = FView->PortList();
}

// A row index outside the view's items, such as -1, hides the box instead of leaving it around a
// former cell.
void TtmCargoFrame::ShowPortBox(int ARecordIndex, int AItemIndex) {
  if (ARecordIndex < 0 || ARecordIndex >= FView->ItemCount()) {
    FBoxer->HideBox();
  } else {
    FBoxer->ShowBox(ARecordIndex, AItemIndex);
  }
}

void TtmCargoFrame::HidePortBox() { FBoxer->HideBox(); }

// Resizes the view, not just this frame, to the height of its rows. The height may shrink down to
// room for two rows, while the width only grows. The minimum height has to be set first because
// the resize reads it.
void TtmCargoFrame::FitView() {
  const int height = TtmViewUtils::CalculateGridHeight(FGrid, false) + kTopHeight + kTotalsHeight;
  setMinimumHeight(kTopHeight + kTotalsHeight + FGrid->BandHeaderHeight() + 2 * FGrid->RowHeight());
  FView->resize(qMax(FView->width(), minimumWidth()), qMax(height, minimumHeight()));
  // The rows may have changed at the same height (no rows while the view
  // stood at its least height, then two): place the grid and the totals anew
  // in any case.
  PlaceControls();
}

void TtmCargoFrame::PlaceTotals() {
  const int columns[7] = {C::Quantity, C::Freight, C::Revenue, C::AddComm, C::Brokerage, C::FreightTax, C::LinerTerm};
  // Column positions count from the viewport's left edge; this offset turns them into the frame's
  // coordinates, where the totals panel starts at 0.
  const int left = FGrid->x() + FGrid->viewport()->x();
  for (int t = 0; t < 7; ++t) {
    const int x = left + FGrid->columnViewportPosition(columns[t]);
    // The 3 pixels taken off match kTotalGap in FitColumns, which widens a column to its total's
    // text plus that gap. Change both together, or totals get cut.
    FTotals[size_t(t)]->setGeometry(x, 0, FGrid->columnWidth(columns[t]) - 3, kTotalsHeight);
  }
}

void TtmCargoFrame::FitColumns() {
  // A figure column is at least as wide as the figures it shows now, its total
  // included (a figure is never cut); the port columns take what is left, never
  // more than their own widths.
  const int totalColumns[7] = {C::Quantity, C::Freight, C::Revenue, C::AddComm, C::Brokerage, C::FreightTax, C::LinerTerm};
  constexpr int kCellMargin = 7;
  constexpr int kTotalGap = 3;
  const QList<TtmGridColumn>& columns = FModel->Columns();
  int others = 0;
  // Everything except the ports is settled first. With their base widths these columns take 832
  // pixels; in a frameless grid 1085 wide that leaves 253 for the ports, below their limit of 288,
  // so they get 127 and 126.
  for (int item = 0; item < columns.size(); ++item) {
    if (columns[item].Hidden || item == C::LoadingPort || item == C::DischargingPort) continue;
    int width = columns[item].Width;
    if (item >= C::Quantity) width = qMax(width, TtmColumnContentWidth(FGrid, item, kCellMargin));
    for (int t = 0; t < 7; ++t) {
      if (totalColumns[t] == item) width = qMax(width, TtmLabelTextWidth(FTotals[size_t(t)]) + kTotalGap);
    }
    if (FGrid->columnWidth(item) != width) FGrid->setColumnWidth(item, width);
    others += width;
  }
  const int ports = qMin(FGrid->width() - 2 * FGrid->frameWidth() - others, 2 * columns[C::LoadingPort].Width);
  // The loading port takes the odd pixel, so the two widths add up to exactly what was left.
  FGrid->setColumnWidth(C::LoadingPort, ports - ports / 2);
  FGrid->setColumnWidth(C::DischargingPort, ports / 2);
  // An offset left from wider columns would shift the positions that PlaceTotals and the history
  // buttons read next.
  FGrid->horizontalScrollBar()->setValue(0);
}

void TtmCargoFrame::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceControls();
}

// The order matters: FitColumns reads the grid's new width, and the totals and history buttons
// read the column positions it sets.
void TtmCargoFrame::PlaceControls() {
  FTopPanel->setGeometry(0, 0, width(), kTopHeight);
  for (int b = 0; b < 6; ++b) {
    // Counted from the right edge: in a frame 1086 wide the first button stands at 1086 - 6 * 23 -
    // 2 = 946 and the last at 1061, both at y = 1.
    FButtons[size_t(b)]->move(width() - (6 - b) * (kUpdateButtonSize + 1) - 2, (kTopHeight - kUpdateButtonSize) / 2);
  }
  const int gridHeight = TtmViewUtils::CalculateGridHeight(FGrid, false);
  FGrid->setGeometry(1, kTopHeight, width() - 1, gridHeight);
  FitColumns();
  FLeftLine->setGeometry(0, kTopHeight, 1, gridHeight);
  FTotalsPanel->setGeometry(0, kTopHeight + gridHeight, width(), kTotalsHeight);
  PlaceTotals();
  UpdateHistoryButtons();
}

// Watches the grid for keys and its viewport for a newly opened editor. Returning true swallows
// the key before the grid sees it.
bool TtmCargoFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FGrid && event->type() == QEvent::KeyPress) {
    // Nothing is copied out of the grid; the port columns' own guards take
    // their copy keys (and clear the clipboard).
    auto* key = static_cast<QKeyEvent*>(event);
    const int item = FGrid->FocusedItemIndex();
    if ((key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Cut)) && item != C::LoadingPort &&
        item != C::DischargingPort) {
      return true;
    }
  }
  if (watched == FGrid && event->type() == QEvent::KeyPress && !FGrid->IsEditing() &&
      FGrid->FocusedItemIndex() == C::DischargingPort) {
    // Typing into the discharging port asks first whether it may change.
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only keys that would type a character count; arrows, Enter, Delete and Ctrl shortcuts pass
    // without a question.
    if (!text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
      const int r = FGrid->FocusedRecordIndex();
      if (!AskDischargingPort(r)) {
        RefuseDischargingPort(r);
        return true;
      }
      // This key goes on to open the editor, and EditorOpened would ask the same question again
      // without the flag.
      FIsDischargingAllowed = true;
    }
  }
  // Polishing comes when the child is fully built, unlike its adding. The history buttons are
  // children of the viewport too, hence the comparison with the grid's editor.
  if (watched == FGrid->viewport() && event->type() == QEvent::ChildPolished) {
    auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
    if (child && child == FGrid->Editor()) EditorOpened(child);
  }
  return QWidget::eventFilter(watched, event);
}

// Prepares an editor for the focused cell. Editors that aren't line edits only lose their context
// menu.
void TtmCargoFrame::EditorOpened(QWidget* AEditor) {
  AEditor->setContextMenuPolicy(Qt::NoContextMenu);
  const int r = FGrid->FocusedRecordIndex();
  const int i = FGrid->FocusedItemIndex();
  const TtmrCargoViewItem* item = r >= 0 && r < FView->ItemCount() ? &FView->FItemList[size_t(r)] : nullptr;
  auto* edit = qobject_cast<QLineEdit*>(AEditor);
  if (!item || !edit) return;
  if (i == C::DischargingPort) {
    // The permission holds for one opening: it is read and cleared at once, so an editor opened
    // without typing has to ask.
    const bool allowed = FIsDischargingAllowed;
    FIsDischargingAllowed = false;
    if (!allowed && !AskDischargingPort(r)) {
      // The refusal is posted with its row instead of being run here, inside the event that is
      // still opening the editor.
      TtmViewMessage::Notify(this, &TtmCargoFrame::DoRefuseDischargingPort, QVariant(r));
      return;
    }
  }
  if (i == C::LoadingPort || i == C::DischargingPort) {
    // The picture is chosen once, at opening. The action belongs to the line edit and goes away
    // with it.
    QAction* button = edit->addAction(Picture(IsInfoButton(r, i) ? 'i' : 'p'), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, [this, i] { ClickPortButton(i); });
  } else if (i == C::LinerTerm && !item->Quantity.IsEmpty()) {
    QAction* button = edit->addAction(Picture('l'), QLineEdit::TrailingPosition);
    connect(button, &QAction::triggered, this, &TtmCargoFrame::ClickLinerTermButton);
  }
  // Without the unit and the term, the columns from Quantity on are the seven figure columns.
  if (i >= C::Quantity && i != C::QuantityUnit && i != C::Term) {
    connect(edit, &QLineEdit::textChanged, this, [this] { FNegativeBlocker->ResetNegativeValue(); });
  }
}
