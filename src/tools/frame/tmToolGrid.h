#pragma once

// What the grids of the tool windows share beyond the section grids: the
// selection colours, which a disabled grid does not show (its cells keep the
// disabled colour), and, for the grids whose Enter, Tab and arrows move from
// one line to another (the port charges, the liner-term rates), the figure of
// the open editor taken before the move, while its line is still the focused
// one (the grid's change step builds the changed line from the focused line,
// so a figure taken only after the move would be dropped).

class TtmControlledTableView;

class TtmToolGrid {
 public:
  // Adds the editor key hook to the grid's delegate (call after the frame's
  // own guards that look at the key first).
  static void CommitBeforeMoving(TtmControlledTableView* AGrid);
  // The sections' selection colours while enabled, none while disabled.
  static void UseSelectionColours(TtmControlledTableView* AGrid);
};
