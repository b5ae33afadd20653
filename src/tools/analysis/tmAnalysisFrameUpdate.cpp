// The estimation analyzer's frame at work: filling it from the view, the tab
// rules, and the interval, break-even and interactive edits.
#include "tools/analysis/tmAnalysisView.h"

#include "common/text/tmFormatFloat.h"
#include "common/text/tmUtils.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Orange marks the column a table varies, yellow the columns coloured as its results. Blue marks
// the base row and grey the highlight of any other row under the mouse.
const QColor kAnalysisOrange(0xF9, 0xCD, 0xAD);
const QColor kAnalysisYellow(0xFE, 0xFE, 0xCB);
const QColor kAnalysisBaseRow(0xBB, 0xDC, 0xFD);
const QColor kAnalysisGrey(0xEE, 0xEE, 0xEE);

using Col = TtmAnalysisFrame::TColumn;

// The eight cells of a row in column order.
const TtmViewData& RowCell(const TtmrAnalysisViewItem& AItem, int AColumn) {
  // The cases have to agree with the order of the captions in BuildTables, because the same index
  // picks the heading and the value. Any index without a case gives the profit or loss.
  switch (AColumn) {
    case Col::kFreight: return AItem.Freight;
    case Col::kQuantity: return AItem.Quantity;
    case Col::kRevenue: return AItem.Revenue;
    case Col::kDailyHire: return AItem.DailyHire;
    case Col::kTotalHire: return AItem.TotalHire;
    case Col::kCBase: return AItem.CBase;
    case Col::kOperationExpense: return AItem.OperationExpense;
    default: return AItem.ProfitLoss;
  }
}

// Returns a reference into the set, so InputConfirmed can change a figure of its copy through it.
// The group number is also the figure that group solves.
TtmrInteractiveCalculatorViewItem& GroupOf(TtmrInteractiveCalculatorViewSet& ASet, int AGroup) {
  switch (AGroup) {
    case TtmAnalysisFrame::kFigureFreight: return ASet.CalculatedFreight;
    case TtmAnalysisFrame::kFigureQuantity: return ASet.CalculatedQuantity;
    case TtmAnalysisFrame::kFigureHire: return ASet.CalculatedHire;
    default: return ASet.CalculatedProfit;
  }
}

TtmrViewSet& FigureOf(TtmrInteractiveCalculatorViewItem& AItem, int AFigure) {
  switch (AFigure) {
    case TtmAnalysisFrame::kFigureFreight: return AItem.Freight;
    case TtmAnalysisFrame::kFigureQuantity: return AItem.Quantity;
    case TtmAnalysisFrame::kFigureHire: return AItem.Hire;
    default: return AItem.Profit;
  }
}

// The interval presets of a table.
QStringList IntervalPresets(TtmeAnalysisType AType) {
  // The first entry matters beyond the list: FillIntervalBox shows it when the table has no stored
  // interval.
  switch (AType) {
    case TtmeAnalysisType::tmeAtFreight: {
      QStringList presets;
      for (const double step : {0.25, 0.5, 1.0, 1.5, 2.0, 3.0, 5.0}) presets << tmFormatFloat(QStringLiteral("0.00"), step);
      return presets;
    }
    case TtmeAnalysisType::tmeAtHire:
      return {"50", "100", "200", "300", "500", "700", "1000", "2000", "3000"};
    default: return {"100", "200", "300", "500", "1000", "2000", "3000"};
  }
}

// Shown where a cell has no figure: 0.
TtmViewData ZeroIfEmpty(const TtmViewData& AData) {
  if (!AData.IsEmpty()) return AData;
  TtmViewData zero;
  zero.SetFloat(0);
  return zero;
}

}  // namespace

// An invalid colour means "leave the cell as it is"; the styler callback tests for that. The base
// row is decided before the columns, so it is blue from end to end. In another row of the freight
// table, Freight is orange, Revenue yellow and Quantity uncoloured.
QColor TtmAnalysisFrame::CellColour(int ARecordIndex, int AItemIndex) const {
  if (FIsInteractiveCalculatorTap) return {};
  if (ARecordIndex == TtmAnalysisGridRows::kBaseRow) return kAnalysisBaseRow;
  switch (FAnalysisType) {
    case TtmeAnalysisType::tmeAtFreight:
    case TtmeAnalysisType::tmeAtQuantity: {
      const int varied = FAnalysisType == TtmeAnalysisType::tmeAtFreight ? kFreight : kQuantity;
      if (AItemIndex == varied) return kAnalysisOrange;
      if (AItemIndex == kRevenue || AItemIndex == kCBase || AItemIndex == kOperationExpense ||
          AItemIndex == kProfitLoss) {
        return kAnalysisYellow;
      }
      return {};
    }
    case TtmeAnalysisType::tmeAtHire:
      if (AItemIndex == kDailyHire) return kAnalysisOrange;
      if (AItemIndex == kTotalHire || AItemIndex == kProfitLoss) return kAnalysisYellow;
      return {};
    default: return {};
  }
}

void TtmAnalysisFrame::SelectPage(int APageIndex) {
  // QTabWidget sends no currentChanged when the index stays the same, so the frame has to be
  // updated directly here. This happens when the stored page is the tab that is already open.
  if (cxpcAnalysis->currentIndex() == APageIndex) {
    PageChanged(APageIndex);
  } else {
    // The change of tab repaints the frame.
    cxpcAnalysis->setCurrentIndex(APageIndex);
  }
}

// The tabs and the analysis types run in the same order, one apart: tab 0 is type 1, the freight
// table. On the interactive tab FAnalysisType keeps the last table. A negative index, which Qt
// sends when no tab is current, is ignored.
void TtmAnalysisFrame::PageChanged(int APageIndex) {
  if (APageIndex < 0) return;
  FIsInteractiveCalculatorTap = APageIndex == TtmAnalysisView::kInteractivePage;
  if (!FIsInteractiveCalculatorTap) FAnalysisType = TtmeAnalysisType(APageIndex + 1);
  UpdateFrame();
}

void TtmAnalysisFrame::UpdateFrame() {
  // Held to the end of the method. The edit handlers ask IsUpdating first, so that values filled
  // in here are not sent back as the user's changes.
  const auto filling = FGuard.Fill();
  // 1. The tab state.
  const bool interactive = FIsInteractiveCalculatorTap;
  if (interactive) {
    FView->PageIndex = TtmAnalysisView::kInteractivePage;
  } else {
    // The reverse of the step in PageChanged: type 3, the quantity table, gives page 2.
    const int page = int(FAnalysisType) - 1;
    QWidget* tab = FPages.at(std::size_t(page));
    // One grid serves the three table tabs and moves to the active one. setParent hides a widget
    // and resets its position, so the geometry is saved first, then set again, and the grid is
    // shown explicitly.
    if (cxgGrid->parentWidget() != tab) {
      const QRect place = cxgGrid->geometry();
      cxgGrid->setParent(tab);
      cxgGrid->setGeometry(place);
      cxgGrid->show();
    }
    FView->PageIndex = page;
  }
  for (QWidget* control : {static_cast<QWidget*>(lblInterval), static_cast<QWidget*>(cxcbInterval),
                           static_cast<QWidget*>(imgHint), static_cast<QWidget*>(cxbPrint)}) {
    control->setVisible(!interactive);
  }
  cxbReset->setVisible(interactive);
  cxbReset->setEnabled(interactive);

  // 2. and 3. The colours of the active table (through the styler) and its rows.
  if (!interactive) {
    for (int r = 0; r < TtmAnalysisGridRows::kRowCount; ++r) {
      TtmrAnalysisViewItem item;
      // The view may hold fewer rows than the grid has. The cells without an item are set to null,
      // otherwise they would keep the figures of the table shown before.
      const bool has = FView->GetItem(FAnalysisType, r, item);
      for (int i = 0; i < TtmAnalysisGridRows::kColumnCount; ++i) {
        TtmrViewSet& cell = FRows.Cells.at(std::size_t(r)).at(std::size_t(i));
        cell.Init(TtmViewControls{TtmeViewControl::tmeVcBlockEdit});
        if (has) {
          cell.Data = RowCell(item, i);
        } else {
          cell.SetNull();
        }
      }
    }
  }

  // 5. The formats (before the figures, so that each shows once in them).
  TtmrToolFormats formats;
  formats.DecimalPlace = FView->DecimalPlace;
  formats.CurrencyFormat = FView->CurrencyFormat;
  formats.EditFormat = FView->EditFormat;
  for (int i = 0; i < TtmAnalysisGridRows::kColumnCount; ++i) FModel->SetColumnDisplayFormat(i, formats.CurrencyFormat);
  // The cells were written straight into FRows, behind the model's back, so the model has to be
  // told to read them again.
  FModel->Reload();
  cxgGrid->PostEditValue();
  cxgGrid->viewport()->update();

  // 4. The sixteen figures of the interactive calculator.
  TtmrInteractiveCalculatorViewSet& set = FView->InteractiveCalculatorViewSet;
  for (int g = 0; g < 4; ++g) {
    // A group has one solved figure, whose number equals the group's, and three inputs.
    // InputFigure turns the position 0 to 2 into the figure at that place.
    TtmrInteractiveCalculatorViewItem& group = GroupOf(set, g);
    Results.at(std::size_t(g))->SetFormats(formats);
    Results.at(std::size_t(g))->SetCell(ZeroIfEmpty(FigureOf(group, g).Data));
    for (int p = 0; p < 3; ++p) {
      TtmToolCurrencyEdit* edit = Inputs.at(std::size_t(g)).at(std::size_t(p));
      edit->SetFormats(formats);
      edit->SetCell(ZeroIfEmpty(FigureOf(group, InputFigure(g, p)).Data));
      // InputConfirmed sends only editors marked as modified, so a figure that was merely filled
      // in must not carry the mark.
      edit->setModified(false);
    }
  }

  // 6. The interval box.
  if (!interactive) FillIntervalBox();

  // 7. The break-even button.
  const bool breakEvenShown = !interactive && FAnalysisType != TtmeAnalysisType::tmeAtQuantity;
  cxbBreakEven->setVisible(breakEvenShown);
  if (breakEvenShown) {
    // The caption names what the next click does: with the flag set, a click clears it and returns
    // the table to the sheet's own value.
    const bool isSet = FAnalysisType == TtmeAnalysisType::tmeAtFreight ? FView->ViewSet.IsFreightBreakEvenPoint
                                                                        : FView->ViewSet.IsHireBreakEvenPoint;
    cxbBreakEven->setText(isSet ? QStringLiteral("Reset") : QStringLiteral("Break Even Point"));
  }
}

// Brings the box in line with the active table: its presets when the table has changed, then the
// text for the stored interval. Text the user is still typing is left alone as long as the table
// is the same.
void TtmAnalysisFrame::FillIntervalBox() {
  const bool otherTable = FIntervalBoxType != FAnalysisType;
  // The user is typing here: the figure sent is the one shown, as typed.
  if (!otherTable && FIsTypingInterval && (cxcbInterval->hasFocus() || cxcbInterval->lineEdit()->hasFocus())) return;
  FIsTypingInterval = false;
  // Read before the list is cleared below, since clearing also empties the edit field.
  const QString typed = cxcbInterval->currentText();
  const QStringList presets = IntervalPresets(FAnalysisType);
  // The presets change with the table; refilling the same list would empty the text.
  if (otherTable) {
    // Both clear and addItems change the current text, and filling an empty combo box selects its
    // first entry. The signals are held back so that none of this counts as a chosen interval; the
    // index -1 then removes that selection.
    const QSignalBlocker quiet(cxcbInterval);
    cxcbInterval->clear();
    cxcbInterval->addItems(presets);
    cxcbInterval->setCurrentIndex(-1);
    FIntervalBoxType = FAnalysisType;
  }
  const TtmrViewSet& step = FView->ViewSet.Step(FAnalysisType);
  QString text;
  double shown = 0;
  if (step.IsEmpty()) {
    text = presets.first();
  } else if (!otherTable && TtmUtils::DotStrToFloat(typed, shown) && shown == step.GetFloat()) {
    text = typed;
  } else {
    text = QString::number(step.GetFloat(), 'g', 15);
  }
  // Setting equal text again would still move the caret to the end.
  if (text != cxcbInterval->currentText()) cxcbInterval->setEditText(text);
}

// Text that was no valid interval left the stored one in force, so the box must return to it:
// after "abc" over a stored 100 it shows 100 again.
void TtmAnalysisFrame::IntervalTypingEnded() {
  if (IsUpdating() || !FIsTypingInterval) return;
  // Cleared before the fill, because Enter leaves the focus in the box and FillIntervalBox would
  // otherwise take the text as still being typed.
  FIsTypingInterval = false;
  if (FIsInteractiveCalculatorTap) return;
  const auto filling = FGuard.Fill();
  FillIntervalBox();
}

void TtmAnalysisFrame::IntervalChanged() {
  if (IsUpdating() || FIsInteractiveCalculatorTap) return;
  // The change is made in a copy that is handed to the callback. The view's own set is replaced
  // when LoadTables reads the view model again.
  TtmrAnalysisViewSet set = FView->ViewSet;
  TtmrViewSet& step = set.Step(FAnalysisType);
  const double current = step.GetFloat();
  double number = 0;
  // Text that is no number, a negative number or the current one keeps the
  // current interval; zero is a valid interval (every row the base value).
  if (!TtmUtils::DotStrToFloat(cxcbInterval->currentText(), number) || number == current || number < 0) {
    number = current;
  }
  step.SetFloat(number);
  step.IsChanged = true;
  // Sent also when nothing changed: the tables are calculated again.
  TtmViewUtils::ExecuteChangeEvent<TtmrAnalysisViewSet>(set, {}, FView->OnchangeViewSet);
}

// Turns over the flag of the active table only; the other tables keep theirs. The button's caption
// follows with the next UpdateFrame.
void TtmAnalysisFrame::BreakEvenClick() {
  if (IsUpdating() || FIsInteractiveCalculatorTap) return;
  TtmrAnalysisViewSet set = FView->ViewSet;
  switch (FAnalysisType) {
    case TtmeAnalysisType::tmeAtFreight: set.IsFreightBreakEvenPoint = !set.IsFreightBreakEvenPoint; break;
    case TtmeAnalysisType::tmeAtHire: set.IsHireBreakEvenPoint = !set.IsHireBreakEvenPoint; break;
    case TtmeAnalysisType::tmeAtQuantity: set.IsQuantityBreakEvenPoint = !set.IsQuantityBreakEvenPoint; break;
    default: return;
  }
  TtmViewUtils::ExecuteChangeEvent<TtmrAnalysisViewSet>(set, {}, FView->OnchangeViewSet);
}

// Sends the whole interactive set with one figure replaced and marked as changed, so the receiver
// can tell which input the user touched.
void TtmAnalysisFrame::InputConfirmed(int AGroup, int APosition) {
  if (IsUpdating()) return;
  TtmToolCurrencyEdit* edit = Inputs.at(std::size_t(AGroup)).at(std::size_t(APosition));
  // Only a figure the user changed is sent; leaving an editor is no edit.
  if (!edit->isModified()) return;
  // Cleared before sending: editingFinished can come on Enter and again when the focus leaves, and
  // the second one must not send the figure twice.
  edit->setModified(false);
  TtmrInteractiveCalculatorViewSet set = FView->InteractiveCalculatorViewSet;
  TtmrViewSet& cell = FigureOf(GroupOf(set, AGroup), InputFigure(AGroup, APosition));
  // An emptied editor counts as 0, not as a missing figure.
  cell.Data = ZeroIfEmpty(TtmToolEdit::ValueOf(edit));
  cell.IsChanged = true;
  TtmViewUtils::ExecuteChangeEvent<TtmrInteractiveCalculatorViewSet>(set, {}, FView->OnChangeInteractiveViewSet);
}

// rowAt gives -1 below the last row; the highlight then stays on the row it had.
void TtmAnalysisFrame::HoverRow(int ARecordIndex) {
  if (ARecordIndex < 0 || ARecordIndex >= TtmAnalysisGridRows::kRowCount) return;
  // The row is highlighted by making it current, so the selection follows the mouse without a
  // click.
  if (cxgGrid->currentIndex().row() != ARecordIndex) cxgGrid->setCurrentIndex(FModel->index(ARecordIndex, kFreight));
  // The selection of the focused and of the unfocused grid alike.
  const QColor colour = ARecordIndex == TtmAnalysisGridRows::kBaseRow ? kAnalysisBaseRow : kAnalysisGrey;
  QPalette palette = cxgGrid->palette();
  // This runs on every mouse move, so the palette is set only when the colour really changes,
  // which is on entering or leaving the base row.
  if (palette.color(QPalette::Active, QPalette::Highlight) == colour) return;
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    palette.setColor(group, QPalette::Highlight, colour);
    // The ordinary text colour is kept for the selected row, as the style's highlighted text is
    // meant for a darker background.
    palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
  }
  cxgGrid->setPalette(palette);
}

bool TtmAnalysisFrame::eventFilter(QObject* watched, QEvent* event) {
  // Moves are only observed and go on to the grid. A press on the hint image ends here, so it does
  // not reach the panel behind it.
  if (watched == cxgGrid->viewport() && event->type() == QEvent::MouseMove) {
    HoverRow(cxgGrid->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y()));
  } else if (watched == imgHint && event->type() == QEvent::MouseButtonPress) {
    if (FView->OnHintClick) FView->OnHintClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
