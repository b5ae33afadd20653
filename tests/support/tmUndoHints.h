#pragma once

// The hints of a sheet's undo points, newest first, found by undoing them one
// by one (25 at the most). For tests that link the view models.

#include "viewmodel/tmViewModel.h"

#include <QList>
#include <QString>

namespace tmtest {

inline QList<QString> UndoHints(TtmSheetCustomViewModel* AViewModel) {
  QList<QString> hints;
  TtmrSheetUndoItem item;
  while (AViewModel->GetIsEnableUndo() && hints.size() < 25) {
    item.Init();
    if (!AViewModel->ExecuteUndo(item)) break;
    hints << item.UndoHint;
  }
  return hints;
}

}  // namespace tmtest
