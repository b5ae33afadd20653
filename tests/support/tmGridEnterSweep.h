#pragma once

// Enter in the last cell of a grid that the user can type into, as a user
// does it: a click on the cell, a text typed (its first key opens the cell's
// editor) and Enter. What it leaves says whether the editor was closed. For
// sweeps over every grid of a window.

#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/grid/tmGridTableModel.h"

#include <QApplication>
#include <QLineEdit>
#include <QPoint>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>

namespace tmtest {

// The last cell of the grid, from its last record and last column backwards,
// that is shown, has a text or number editor, and is neither blocked for
// editing nor for focus; (-1, -1) when there is none.
inline QPoint LastEditableCell(const TtmControlledTableView& AGrid) {
  const auto* model = static_cast<const TtmGridTableModel*>(AGrid.model());
  for (int r = model->rowCount() - 1; r >= 0; --r) {
    for (int c = model->columnCount() - 1; c >= 0; --c) {
      const TtmeGridEditorKind kind = model->Columns()[c].Editor;
      const bool typed = kind == TtmeGridEditorKind::tmeGekCurrency || kind == TtmeGridEditorKind::tmeGekText ||
                         kind == TtmeGridEditorKind::tmeGekButton;
      const TtmViewControls controls = model->ControlsOf(r, c);
      if (!typed || AGrid.isColumnHidden(c) || AGrid.isRowHidden(r) ||
          controls.Contains(TtmeViewControl::tmeVcBlockEdit) || controls.Contains(TtmeViewControl::tmeVcBlockFocus)) {
        continue;
      }
      return {r, c};
    }
  }
  return {-1, -1};
}

// The grids of the window that are shown, enabled and have a cell to type into.
inline QList<TtmControlledTableView*> EditableGrids(QWidget& AWindow) {
  QList<TtmControlledTableView*> grids;
  for (TtmControlledTableView* grid : AWindow.findChildren<TtmControlledTableView*>()) {
    if (grid->isVisible() && grid->isEnabled() && LastEditableCell(*grid).x() >= 0) grids << grid;
  }
  return grids;
}

struct TtmrGridEnter {
  // The grid's place in its window (class and object names) and the cell.
  QString Description;
  // The text went into an editor of the cell.
  bool IsTyped = false;
  // After Enter (and ASettle) the grid still has an editor open.
  bool IsEditorLeftOpen = false;
};

// Clicks the grid's last editable cell, types AText and presses Enter, each
// key to the widget that has the keyboard then; ASettle runs the work they
// posted. An editor left open is cancelled afterwards.
inline TtmrGridEnter EnterInLastEditableCell(TtmControlledTableView& AGrid, const QString& AText,
                                             const std::function<void()>& ASettle) {
  TtmrGridEnter result;
  const QPoint cell = LastEditableCell(AGrid);
  for (const QObject* o = &AGrid; o && !(o->isWidgetType() && static_cast<const QWidget*>(o)->isWindow());
       o = o->parent()) {
    result.Description.prepend(QStringLiteral("%1(%2) > ").arg(QString::fromLatin1(o->metaObject()->className()),
                                                                o->objectName()));
  }
  result.Description += QStringLiteral("cell (%1, %2)").arg(cell.x()).arg(cell.y());
  if (cell.x() < 0) return result;
  QTest::mouseClick(AGrid.viewport(), Qt::LeftButton, {}, AGrid.visualRect(AGrid.model()->index(cell.x(), cell.y())).center());
  ASettle();
  for (const QChar c : AText) {
    if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, c.toLatin1());
  }
  const auto* edit = qobject_cast<const QLineEdit*>(AGrid.Delegate()->CurrentEditor());
  result.IsTyped = edit && edit->text() == AText;
  if (QWidget* focus = QApplication::focusWidget()) QTest::keyClick(focus, Qt::Key_Return);
  ASettle();
  QWidget* left = AGrid.Delegate()->CurrentEditor();
  result.IsEditorLeftOpen = left != nullptr;
  if (left) QTest::keyClick(left, Qt::Key_Escape);
  ASettle();
  return result;
}

}  // namespace tmtest
