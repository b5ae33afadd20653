#pragma once

// What the grids of the tool windows share beyond the section grids: the
// column maker, the set-up of a grid with its model and controller, the
// selection colours (a disabled grid shows none: its cells keep the disabled
// colour), Enter in the last line's editor ending on a button, and, for the
// grids whose Enter, Tab and arrows move from one line to another (the port
// charges, the liner-term rates), the open editor's figure taken before the
// move, while its line is still the focused one (the grid's change step builds
// the changed line from the focused line, so a figure taken only after the
// move would be dropped).

#include "ui/grid/tmGridColumns.h"

#include <QString>

class QWidget;
class TtmControlledTableView;
class TtmGridController;
class TtmGridTableModel;

class TtmToolGrid {
 public:
  static TtmGridColumn Column(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth, Qt::Alignment AAlignment,
                              int ACap = 0);
  // Names the grid "cxgGrid", gives it rows of ARowHeight, its last column the
  // room the others leave, the model and the controller, and the selection
  // colours.
  static void Setup(TtmControlledTableView* AGrid, TtmGridTableModel* AModel, TtmGridController* AController,
                    int ARowHeight);
  // The sections' selection colours while enabled, none while disabled.
  static void UseSelectionColours(TtmControlledTableView* AGrid);
  // Adds the editor key hook to the grid's delegate (call after the frame's
  // own guards that look at the key first).
  static void CommitBeforeMoving(TtmControlledTableView* AGrid);
  // Enter in the editor of the last line takes the figure and focuses ATarget.
  static void EnterOnLastLineFocuses(TtmControlledTableView* AGrid, QWidget* ATarget);
  // Enter on a cell that is not being edited walks on as in the editor.
  static void EnterWalksOn(TtmControlledTableView* AGrid, TtmGridController* AController);
};
