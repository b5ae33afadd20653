#include "tools/frame/tmToolGrid.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"

#include <QPointer>

void TtmToolGrid::CommitBeforeMoving(TtmControlledTableView* AGrid) {
  if (!AGrid || !AGrid->Delegate()) return;
  const QPointer<TtmControlledTableView> grid(AGrid);
  AGrid->Delegate()->EditorKeyHooks << [grid](QWidget*, int& Key, Qt::KeyboardModifiers) {
    const bool moves = Key == tmGridKey::Enter || Key == tmGridKey::Tab || Key == tmGridKey::Up ||
                       Key == tmGridKey::Down;
    if (moves && grid) grid->PostEditValue();
    return false;
  };
}

void TtmToolGrid::UseSelectionColours(TtmControlledTableView* AGrid) {
  if (!AGrid) return;
  TtmUseSectionSelectionColours(AGrid);
  QPalette palette = AGrid->palette();
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Qt::transparent);
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, palette.color(QPalette::Disabled, QPalette::Text));
  AGrid->setPalette(palette);
}
