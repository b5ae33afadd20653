/*
 * Draws attention to cells in a table view: a frame of four picture strips around one cell, a
 * switch for showing the selection while the grid is unfocused, and the choice of cells that show
 * a drop-down button. The frame is made of labels laid over the grid, placed from the cell's
 * rectangle each time it is shown. The selection switch works through a flag on the view's
 * delegate, which has to be a TtmGridDelegate for it to have any effect.
 */
#include "ui/grid/tmGridDecorations.h"

#include "common/runtime/tmLog.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridSurface.h"

#include <QLabel>
#include <QTableView>

#include <cassert>

// Shifts the cell by the grid's position and widens it by ABoxWidePixel; ARoundPixel pushes the
// strips further out. A 50 by 16 cell at (10,20), grid at (100,200), round 2, wide 1 and strips 3
// thick give L 109, T 219, R 160, B 237; the top strip is then at (109,217), 51 by 3, and the left
// one at (107,219), 3 by 18.
TtmrBoxStrips TtmBoxStrips(const QRect& ACell, const QPoint& AGridPos, int ARoundPixel, int ABoxWidePixel,
                           int AHorizontalHeight, int AVerticalWidth) {
  TtmrBoxStrips s;
  s.T = ACell.top() + AGridPos.y() - ABoxWidePixel;
  s.L = ACell.left() + AGridPos.x() - ABoxWidePixel;
  s.R = ACell.left() + ACell.width() + AGridPos.x() + ABoxWidePixel - 1;
  s.B = ACell.top() + ACell.height() + AGridPos.y() + ABoxWidePixel;
  s.Top = QRect(s.L, s.T - ARoundPixel, s.R - s.L, AHorizontalHeight);
  s.Bottom = QRect(s.L, s.B + ARoundPixel - AHorizontalHeight, s.R - s.L, AHorizontalHeight);
  s.Left = QRect(s.L - ARoundPixel, s.T, AVerticalWidth, s.B - s.T);
  s.Right = QRect(s.R + ARoundPixel - AVerticalWidth, s.T, AVerticalWidth, s.B - s.T);
  return s;
}

TtmGridBoxer::TtmGridBoxer(QWidget* AGridControl, IGridSurface* AGrid) : FGridControl(AGridControl), FGrid(AGrid) {
  assert(AGridControl && "a boxer needs its grid control");
  // The strips are siblings of the grid, so they can reach beyond its edge, and the grid's pos()
  // is in their coordinates.
  QWidget* parent = AGridControl ? AGridControl->parentWidget() : nullptr;
  for (auto& strip : FStrips) {
    strip = new QLabel(parent);
    strip->setScaledContents(true);
    strip->setEnabled(false);
    // Clicks pass through the strips to what lies beneath.
    strip->setAttribute(Qt::WA_TransparentForMouseEvents);
    strip->resize(0, 0);
    strip->hide();
  }
}

TtmGridBoxer::~TtmGridBoxer() {
  // The parent widget owns the labels too and may have deleted them already; deleting a null
  // pointer does nothing.
  for (auto& strip : FStrips) delete strip.data();
}

// The strips are ordered top, left, bottom, right, so the horizontal ones are 0 and 2. The
// picture's height sets their thickness at the next ShowBox.
void TtmGridBoxer::SetHorizontalPicture(const QPixmap& APicture) {
  FHorizontal = APicture;
  if (FStrips[0]) FStrips[0]->setPixmap(APicture);
  if (FStrips[2]) FStrips[2]->setPixmap(APicture);
}

void TtmGridBoxer::SetVerticalPicture(const QPixmap& APicture) {
  FVertical = APicture;
  if (FStrips[1]) FStrips[1]->setPixmap(APicture);
  if (FStrips[3]) FStrips[3]->setPixmap(APicture);
}

// For a cell outside the grid the strips keep their last geometry, which is 0 by 0 until a first
// valid cell, and are still shown. The box does not follow the cell: after a scroll or resize it
// has to be shown again.
void TtmGridBoxer::ShowBox(int ARecordIndex, int AItemIndex) {
  assert(FGridControl && "a boxer needs its grid control");
  FRecordIndex = ARecordIndex;
  FItemIndex = AItemIndex;
  const bool valid = FGrid && ARecordIndex >= 0 && ARecordIndex < FGrid->RecordCount() && AItemIndex >= 0 &&
                     AItemIndex < FGrid->ItemCount();
  if (valid && FGridControl) {
    // Without a picture the pixmap measures 0, so a strip is kept at least 1 pixel thick.
    const TtmrBoxStrips s = TtmBoxStrips(FGrid->CellRect(ARecordIndex, AItemIndex), FGridControl->pos(),
                                         RoundPixel, BoxWidePixel, std::max(FHorizontal.height(), 1),
                                         std::max(FVertical.width(), 1));
    const std::array<QRect, 4> rects{s.Top, s.Left, s.Bottom, s.Right};
    for (size_t n = 0; n < FStrips.size(); ++n) {
      if (FStrips[n]) FStrips[n]->setGeometry(rects[n]);
    }
    TtmLog::Debug("DrawBox at Record %d, Item %d (T:%d/L:%d/B:%d/R:%d)",
                  {ARecordIndex, AItemIndex, s.T, s.L, s.B, s.R}, QStringLiteral("TtmGridBoxer"));
  }
  for (auto& strip : FStrips) {
    if (!strip) continue;
    strip->show();
    strip->raise();
  }
  FVisible = true;
}

void TtmGridBoxer::HideBox() {
  for (auto& strip : FStrips) {
    if (strip) strip->hide();
  }
  FVisible = false;
}

void TtmGridSelectStyleController::HideInactiveSelection() { SetHidden(true); }

void TtmGridSelectStyleController::ShowInactiveSelection() { SetHidden(false); }

// False as well when there is no view or its delegate is of another class.
bool TtmGridSelectStyleController::IsInactiveSelectionShown() const {
  const auto* delegate = FGridView ? qobject_cast<const TtmGridDelegate*>(FGridView->itemDelegate()) : nullptr;
  return delegate && !delegate->HidesUnfocusedSelection;
}

void TtmGridSelectStyleController::SetHidden(bool AHidden) {
  auto* delegate = FGridView ? qobject_cast<TtmGridDelegate*>(FGridView->itemDelegate()) : nullptr;
  // An unchanged flag returns early and spares the repaint; a changed one needs it, since setting
  // the flag draws nothing by itself.
  if (!delegate || delegate->HidesUnfocusedSelection == AHidden) return;
  delegate->HidesUnfocusedSelection = AHidden;
  FGridView->viewport()->update();
}

// A negative entry in Columns matches nothing, not even a negative index.
bool TtmGridComboBoxStyler::IsStyled(int AItemIndex) const {
  for (int column : Columns) {
    if (column >= 0 && column == AItemIndex) return true;
  }
  return false;
}

// The button appears only while the cell's edit value is null, so a filled cell shows its value
// without one.
bool TtmGridComboBoxStyler::ShowsDropDownButton(const QModelIndex& AIndex) const {
  return AIndex.isValid() && IsStyled(AIndex.column()) && AIndex.data(Qt::EditRole).isNull();
}
