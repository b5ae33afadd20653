// The driver's clicks on the buttons of a grid cell's open editor (the port
// charge of a port line, the liner term of a cargo line), its look at the box
// drawn around a cell, the mouse resting on a cell, the tip it brings up and
// what of a cell's text the cell shows.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/controls/mvToolTips.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace tmjourney {

bool TDriver::ClickCellButton(const TCell& ACell, int AButton) {
  // The double click, as a user opens the editor.
  QPointer<QWidget> viewport;
  const bool found = OnGui([ACell, &viewport] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return false;
    const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    if (!rect.isValid()) return false;
    viewport = place.View->viewport();
    QueueClick(viewport, rect.center(), true);
    return true;
  });
  if (!found)
    return StepFailed(QStringLiteral("no cell %1/%2 %3 to open").arg(ACell.View, ACell.Column).arg(ACell.Row));
  // The open editor's buttons, once it shows them.
  QPointer<QToolButton> button;
  const bool open = Await([&viewport, &button, AButton] {
    if (!viewport) return false;
    for (QLineEdit* editor : viewport->findChildren<QLineEdit*>()) {
      if (!editor->isVisible()) continue;
      QList<QToolButton*> buttons;
      for (QToolButton* b : editor->findChildren<QToolButton*>()) {
        if (b->isVisible()) buttons << b;
      }
      if (AButton < buttons.size()) {
        button = buttons.at(AButton);
        return true;
      }
    }
    return false;
  });
  if (!open)
    return StepFailed(QStringLiteral("no editor button %1 in the cell %2/%3 %4")
                          .arg(AButton)
                          .arg(ACell.View, ACell.Column)
                          .arg(ACell.Row));
  OnGui([&button] {
    if (button) PostClick(button, button->rect().center());
  });
  Settle();
  return true;
}

bool TDriver::IsCellBoxed(const TCell& ACell) {
  return OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return false;
    QWidget* surface = place.View->parentWidget();
    if (!surface) return false;
    const QRect inView = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    const QRect cell(place.View->viewport()->mapTo(surface, inView.topLeft()), inView.size());
    // A strip lies along an edge when it runs the edge's length and its middle
    // is within a few pixels of it.
    constexpr int kNear = 4;
    const auto along = [](int AFrom, int ATo, int AStripFrom, int AStripTo) {
      return AStripFrom <= AFrom + kNear && AStripTo >= ATo - kNear;
    };
    bool top = false, bottom = false, left = false, right = false;
    for (QLabel* strip : surface->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (!strip->isVisible() || strip->pixmap().isNull()) continue;
      const QRect g = strip->geometry();
      if (g.width() > g.height() && along(cell.left(), cell.right(), g.left(), g.right())) {
        top = top || std::abs(g.center().y() - cell.top()) <= kNear;
        bottom = bottom || std::abs(g.center().y() - cell.bottom()) <= kNear;
      } else if (g.height() > g.width() && along(cell.top(), cell.bottom(), g.top(), g.bottom())) {
        left = left || std::abs(g.center().x() - cell.left()) <= kNear;
        right = right || std::abs(g.center().x() - cell.right()) <= kNear;
      }
    }
    return top && bottom && left && right;
  });
}

bool TDriver::Hover(const TCell& ACell, QPoint AOffset) {
  const bool found = OnGui([ACell, AOffset] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return false;
    const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    const QPoint at = rect.center() + AOffset;
    if (!rect.isValid() || !rect.contains(at)) return false;
    // The pointer moves there as the window system moves it: the program
    // learns of it through the move alone.
    QTest::mouseMove(place.View->viewport(), at);
    return true;
  });
  Settle();
  return found ||
         StepFailed(
             QStringLiteral("no cell %1/%2 %3 to rest the mouse on").arg(ACell.View, ACell.Column).arg(ACell.Row));
}

QString TDriver::ShownCellText(const TCell& ACell) {
  return OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    auto* grid = qobject_cast<TtmControlledTableView*>(place.View);
    if (!grid || ACell.Row >= grid->model()->rowCount()) return QStringLiteral("<no cell>");
    const QModelIndex index = grid->model()->index(ACell.Row, place.Column);
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.rect = grid->visualRect(index);
    option.font = grid->font();
    option.textElideMode = grid->textElideMode();
    return grid->Delegate()->ShownText(option, index);
  });
}

QString TDriver::ToolTipText() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form) return QString();
    for (TmvToolTips* tip : form->findChildren<TmvToolTips*>()) {
      if (!tip->isVisible()) continue;
      QStringList parts;
      for (QLabel* label : {tip->HintLabel(), tip->ValueLabel()}) {
        if (label->isVisible()) parts << label->text();
      }
      return parts.join(QStringLiteral(" : "));
    }
    return QString();
  });
}

}  // namespace tmjourney
