/*
 * Builds the line editor of the other expense dialog and keeps it in step with the view's items.
 * Refresh makes the frame copy those items into rows of its own, which the grid model shows, and
 * total their costs. Edits and button clicks go the other way, as events that the owner of the
 * view has assigned; an unassigned event does nothing. The rows are a copy, so the result of a
 * line button shows only after the owner has reloaded the items and called Refresh again.
 */
#include "tools/expense/tmOtherExpenseView.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/tmFormatFloat.h"
#include "sheetview/tmSectionGrid.h"
#include "tools/frame/tmToolGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

using TLineButton = TtmOtherExpenseFrame::TLineButton;

constexpr int kLineButtonSize = 22;
// Twelve lines of 19 pixels take 228 of the grid's 256, which leaves 28 for the header before a
// scroll bar is needed.
constexpr int kOtherExpenseRowHeight = 19;
constexpr int kFooterHeight = 20;

// The line buttons' small pictures.
QIcon LineGlyph(TLineButton AButton) {
  QPixmap picture(16, 16);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor ink(30, 70, 130);
  painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
  // Only the arrow polygons are filled with this brush; the lines use the pen alone.
  painter.setBrush(ink);
  switch (AButton) {
    case TLineButton::Append:  // a plus below a line
      painter.drawLine(3, 3, 13, 3);
      painter.drawLine(8, 6, 8, 14);
      painter.drawLine(4, 10, 12, 10);
      break;
    case TLineButton::Insert:  // a plus above a line
      painter.drawLine(8, 2, 8, 10);
      painter.drawLine(4, 6, 12, 6);
      painter.drawLine(3, 13, 13, 13);
      break;
    case TLineButton::Remove:
      painter.drawLine(3, 8, 13, 8);
      break;
    case TLineButton::MoveUp:
      painter.drawPolygon(QPolygon({QPoint(8, 3), QPoint(14, 11), QPoint(2, 11)}));
      break;
    case TLineButton::MoveDown:
      painter.drawPolygon(QPolygon({QPoint(2, 5), QPoint(14, 5), QPoint(8, 13)}));
      break;
  }
  return QIcon(picture);
}

}  // namespace

bool TtmOtherExpenseCustomView::GetItem(int AIndex, TtmrOtherExpenseViewItem& AItem) const {
  // AItem keeps its old content when the index is refused, so a caller must test the result before
  // using the line.
  if (AIndex < 0 || AIndex >= FItems.size()) return false;
  AItem = FItems[AIndex];
  return true;
}

TtmOtherExpenseCustomView::TtmOtherExpenseCustomView(QWidget* AParent) : TtmView(AParent) { ViewSet.Init(); }

// --- The view ---------------------------------------------------------------------

TtmOtherExpenseView::TtmOtherExpenseView(QWidget* AParent)
    : TtmOtherExpenseCustomView(AParent), FFrame(new TtmOtherExpenseFrame(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
}

void TtmOtherExpenseView::Refresh() {
  TtmOtherExpenseCustomView::Refresh();
  TtmLog::Debug("Refresh OtherExpense View (%d)", {RefreshSequence()}, QStringLiteral("TtmOtherExpenseView"));
  FFrame->UpdateFrame();
}

void TtmOtherExpenseView::InitFocus() {
  TtmOtherExpenseCustomView::InitFocus();
  FFrame->Controller().TryFocus(0, TtmOtherExpenseFrame::kItemColumn);
}

// --- The frame --------------------------------------------------------------------

TtmOtherExpenseFrame::TtmOtherExpenseFrame(TtmOtherExpenseView* AView)
    : QWidget(AView),
      FView(AView),
      FModel(new TtmGridTableModel(
          {TtmToolGrid::Column(QStringLiteral("Item"), TtmeGridEditorKind::tmeGekText, 180, Qt::AlignLeft, 0),
           TtmToolGrid::Column(QStringLiteral("Cost"), TtmeGridEditorKind::tmeGekCurrency, 145, Qt::AlignRight, 15)},
          &FRows, this)),
      FGrid(new TtmControlledTableView(this)),
      FSelectStyle(FGrid),
      FTopBar(new QWidget(this)),
      FFooter(new QWidget(this)),
      FCostSum(new QLabel(FFooter)),
      FOKButton(new QPushButton(QStringLiteral("OK"), this)),
      FCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  using Line = TtmrOtherExpenseViewItem;
  // The accessors stand in column order, Item at kItemColumn and Cost at kCostColumn, as do the
  // columns given to the model.
  FRows.Cells = {[](Line& L) -> TtmrViewSet& { return L.Item; }, [](Line& L) -> TtmrViewSet& { return L.Cost; }};
  // The designed grid holds 12 empty lines until the first refresh.
  for (int r = 0; r < 12; ++r) {
    Line line;
    line.Init();
    FRows.Rows.push_back(line);
  }
  // The grid's change pipeline built the line with only the edited cell flagged.
  FRows.OnChange = [this](Line ALine) {
    if (FView->OnChangeViewItem) FView->OnChangeViewItem(ALine);
  };

  FTopBar->setGeometry(0, 0, 340, 30);
  const QStringList tips = {QStringLiteral("Append"), QStringLiteral("Insert"), QStringLiteral("Remove"),
                            QStringLiteral("Move Up"), QStringLiteral("Move Down")};
  for (int b = 0; b < 5; ++b) {
    // The enum values 0 to 4 run in the order of the tips, so a new button needs its place in
    // both, in LineGlyph and in the size of FButtons.
    const auto kind = TLineButton(b);
    auto* button = new TtmcxButtonForGridControl(FTopBar);
    button->setIcon(LineGlyph(kind));
    button->setToolTip(tips[b]);
    button->setObjectName(QString(tips[b]).remove(' ') + QStringLiteral("Button"));
    button->setFocusPolicy(Qt::NoFocus);
    // Each button takes 24 pixels, counted from the right: Append starts at 340 - 7 - 120 + 2 =
    // 215, Move Down at 311 and ends at 333.
    button->setGeometry(340 - 7 - (5 - b) * (kLineButtonSize + 2) + 2, 4, kLineButtonSize, kLineButtonSize);
    button->Grid = FGrid;
    button->GridController = &FController;
    button->GridSelectStyleController = &FSelectStyle;
    connect(button, &TtmcxButton::OnClick, this, [this, kind] { ClickLineButton(kind); });
    FButtons[size_t(b)] = button;
  }

  FGrid->setObjectName(QStringLiteral("OtherExpenseGrid"));
  FGrid->setFrameShape(QFrame::NoFrame);
  FGrid->verticalHeader()->setDefaultSectionSize(kOtherExpenseRowHeight);
  FGrid->horizontalHeader()->setMinimumSectionSize(1);
  FGrid->horizontalHeader()->setStretchLastSection(false);
  FGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FGrid->Setup(FModel, &FController);
  TtmUseSectionSelectionColours(FGrid);
  // The selection shows while the grid has the keyboard and while a line
  // button is pressed.
  FSelectStyle.HideInactiveSelection();
  // The grid ends at 32 + 256 = 288, where the footer's 20 pixels begin; its width of 325 is the
  // sum of the wide columns, 180 and 145.
  FGrid->setGeometry(7, 32, 325, 276 - kFooterHeight);
  FController.IsLinearTabMoving = true;
  FController.IsLinearReturnMoving = true;
  // Enter on a cell that is not being edited walks on as in the editor.
  TtmToolGrid::EnterWalksOn(FGrid, &FController);
  // Past the last Cost cell the focus goes to OK.
  FController.OnBoundKey = [this](int& Key, Qt::KeyboardModifiers Shift, int, int) {
    // Shift+Tab does not count as forward and leaves the focus alone, but its key is set to 0
    // below like the others.
    const bool forward = Key == tmGridKey::Enter || (Key == tmGridKey::Tab && !Shift.testFlag(Qt::ShiftModifier));
    if (forward) TtmViewUtils::SetFocus(FOKButton);
    Key = 0;
  };
  connect(FGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &TtmOtherExpenseFrame::PlaceFooter);

  FFooter->setObjectName(QStringLiteral("OtherExpenseFooter"));
  FFooter->setGeometry(7, 32 + FGrid->height(), 325, kFooterHeight);
  FFooter->setAutoFillBackground(true);
  FCostSum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FCostSum->setObjectName(QStringLiteral("CostSum"));
  PlaceFooter();

  FOKButton->setObjectName(QStringLiteral("OKButton"));
  FCancelButton->setObjectName(QStringLiteral("CancelButton"));
  // In a QDialog an auto-default button is pressed by Enter while it has the focus, so Enter works
  // on OK after the walk through the cells.
  FOKButton->setAutoDefault(true);
  FCancelButton->setAutoDefault(true);
  FOKButton->setGeometry(340 - 8 - 75 - 6 - 75, 345 - 8 - 22, 75, 22);
  FCancelButton->setGeometry(340 - 8 - 75, 345 - 8 - 22, 75, 22);
  connect(FOKButton, &QPushButton::clicked, this, [this] {
    if (FView->OnOKClick) FView->OnOKClick();
  });
  connect(FCancelButton, &QPushButton::clicked, this, [this] {
    if (FView->OnCancelClick) FView->OnCancelClick();
  });
}

void TtmOtherExpenseFrame::PlaceFooter() {
  // The sum stands under the Cost column.
  const int left = FGrid->columnViewportPosition(kCostColumn) + FGrid->viewport()->x();
  FCostSum->setGeometry(left, 0, FGrid->columnWidth(kCostColumn) - 4, kFooterHeight);
}

void TtmOtherExpenseFrame::UpdateFrame() {
  // No scroll bar up to the minimum: the wide columns; else room for the bar.
  const bool isWide = FView->ItemCount() <= FView->MinItemCount;
  FGrid->setColumnWidth(kItemColumn, isWide ? 180 : 170);
  FGrid->setColumnWidth(kCostColumn, isWide ? 145 : 130);
  FModel->SetColumnDisplayFormat(kCostColumn, FView->CurrencyFormat);
  // The editor shows the figure in the display format too.
  FModel->SetColumnEditFormat(kCostColumn, FView->CurrencyFormat);
  // The model was given the address of FRows, so the rows are refilled in place and must be
  // complete before Reload.
  FRows.Rows.clear();
  double sum = 0;
  for (int i = 0; i < FView->ItemCount(); ++i) {
    TtmrOtherExpenseViewItem line;
    // The index stays below ItemCount, so the call succeeds and overwrites the line, which needs
    // no Init.
    FView->GetItem(i, line);
    sum += line.Cost.GetFloat();
    FRows.Rows.push_back(line);
  }
  FModel->Reload();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  FController.Refresh();
  // The costs are added unrounded and formatted once: two costs of 1.004 give 2.008, which two
  // decimals show as 2.01.
  FCostSum->setText(tmFormatFloat(FView->CurrencyFormat, sum));
  PlaceFooter();
}

bool TtmOtherExpenseFrame::RaiseLineEvent(const std::function<void(bool&)>& AEvent) {
  // An error left from an earlier action must not be shown as the reason for this refusal. The
  // result starts as false, so a handler that does not set it counts as refusing. The event must
  // be assigned, because calling an empty std::function throws; the callers test that first.
  GlobalError.Clear();
  bool isSuccess = false;
  AEvent(isSuccess);
  // A refusal without a reason shows nothing.
  if (!isSuccess) TtmPopup::MsgError(GlobalError, true);
  return isSuccess;
}

void TtmOtherExpenseFrame::ClickLineButton(TLineButton AButton) {
  const int record = FController.FocusedRecordIndex();
  // Without a focused column the focus calls below use the Item column.
  const int item = std::max(FController.FocusedItemIndex(), 0);
  // Read before any event is raised, so the tests and focus targets below refer to the lines as
  // they stood at the click.
  const int count = FGrid->RecordCount();
  const bool inGrid = record >= 0 && record < count;
  switch (AButton) {
    case TLineButton::Append:
      if (FView->OnAddItem && RaiseLineEvent(FView->OnAddItem)) {
        // The new line comes with the refresh on the next turn.
        FController.TryFocus(count - 1, item);
      }
      break;
    case TLineButton::Insert:
      if (FView->OnInsertItem && inGrid) RaiseLineEvent([&](bool& AOk) { FView->OnInsertItem(record, AOk); });
      break;
    case TLineButton::Remove: {
      TtmrOtherExpenseViewItem line;
      // GetItem serves as a range check against the view's own list: before the first refresh the
      // grid has 12 lines while the view may have none.
      if (!inGrid || !FView->GetItem(record, line)) break;
      // At the minimum a line is emptied instead of removed.
      const TtmGridViewDeleteEvent& event = count > FView->MinItemCount ? FView->OnDeleteItem : FView->OnClearItem;
      // Removing the last line leaves its index without a record, so the focus goes one up: record
      // 12 of 13 lines gives 11. In other places the following line takes over the index.
      if (event && RaiseLineEvent([&](bool& AOk) { event(record, AOk); }) && record == count - 1) {
        FController.TryFocus(record - 1, item);
      }
      break;
    }
    case TLineButton::MoveUp:
    case TLineButton::MoveDown: {
      const bool up = AButton == TLineButton::MoveUp;
      const TtmGridViewMoveEvent& event = up ? FView->OnMoveUpItem : FView->OnMoveDownItem;
      // The focus follows the moved line, so repeated clicks carry the same line on: from record
      // 4, up gives 3 and down gives 5. The ends of the list are not tested here; the handler has
      // to refuse a move beyond them.
      if (event && inGrid && RaiseLineEvent([&](bool& AOk) { event(record, AOk); })) {
        FController.TryFocus(up ? record - 1 : record + 1, item);
      }
      break;
    }
  }
}
