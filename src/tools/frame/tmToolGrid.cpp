/*
 * Sets up the shared look and key handling of the tool windows' grids. Setup joins a grid to its
 * model and controller and ends by giving it the selection colours. The three key methods add
 * hooks to the grid or its delegate; a hook that has dealt with a key sets it to 0 and returns
 * true, and one that returns false lets the key go on. The hooks hold guarded pointers, so one
 * that outlives its grid or controller does nothing.
 */
#include "tools/frame/tmToolGrid.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridController.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/tmViewUtils.h"

#include <QHeaderView>
#include <QPointer>

TtmGridColumn TtmToolGrid::Column(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth,
                                  Qt::Alignment AAlignment, int ACap) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Width = AWidth;
  // Vertical centring is added here, so callers pass only the horizontal alignment.
  column.Alignment = AAlignment | Qt::AlignVCenter;
  column.Cap = ACap;
  return column;
}

void TtmToolGrid::Setup(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridController* AController,
                        int ARowHeight) {
  AGrid->setObjectName(QStringLiteral("cxgGrid"));
  AGrid->verticalHeader()->setDefaultSectionSize(ARowHeight);
  // The style's own minimum would otherwise widen columns narrower than it.
  AGrid->horizontalHeader()->setMinimumSectionSize(1);
  AGrid->horizontalHeader()->setStretchLastSection(true);
  AGrid->Setup(AModel, AController);
  UseSelectionColours(AGrid);
}

void TtmToolGrid::UseSelectionColours(TtmControlledTableView* AGrid) {
  TtmUseSectionSelectionColours(AGrid);
  QPalette palette = AGrid->palette();
  palette.setColor(QPalette::Disabled, QPalette::Highlight, Qt::transparent);
  // A transparent highlight alone would leave selected text in the highlight's text colour, so a
  // disabled grid takes its plain disabled text colour instead.
  palette.setColor(QPalette::Disabled, QPalette::HighlightedText, palette.color(QPalette::Disabled, QPalette::Text));
  AGrid->setPalette(palette);
}

void TtmToolGrid::CommitBeforeMoving(TtmControlledTableView* AGrid) {
  const QPointer<TtmControlledTableView> grid(AGrid);
  AGrid->Delegate()->EditorKeyHooks << [grid](QWidget*, int& Key, Qt::KeyboardModifiers) {
    const bool moves = Key == tmGridKey::Enter || Key == tmGridKey::Tab || Key == tmGridKey::Up ||
                       Key == tmGridKey::Down;
    if (moves && grid) grid->PostEditValue();
    // The key is only watched: after the figure is posted, the usual move still follows.
    return false;
  };
}

void TtmToolGrid::EnterOnLastLineFocuses(TtmControlledTableView* AGrid, QWidget* ATarget) {
  const QPointer<TtmControlledTableView> grid(AGrid);
  const QPointer<QWidget> target(ATarget);
  AGrid->Delegate()->EditorKeyHooks << [grid, target](QWidget*, int& Key, Qt::KeyboardModifiers) {
    // With three lines only record 2 passes this test; on records 0 and 1 Enter goes on to the
    // next hook.
    if (Key != tmGridKey::Enter || !grid || grid->FocusedRecordIndex() != grid->RecordCount() - 1) return false;
    grid->PostEditValue();
    TtmViewUtils::SetFocus(target);
    Key = 0;
    return true;
  };
}

void TtmToolGrid::EnterWalksOn(TtmControlledTableView* AGrid, TtmGridController* AController) {
  const QPointer<TtmGridController> controller(AController);
  AGrid->KeyHooks << [controller](int& Key, Qt::KeyboardModifiers Shift) {
    if (Key != tmGridKey::Enter || !controller) return false;
    // Asks for the next cell of the same line; the key counts as used whatever TryFocus finds.
    controller->TryFocus(Key, Shift, controller->FocusedRecordIndex(), controller->FocusedItemIndex() + 1);
    Key = 0;
    return true;
  };
}
