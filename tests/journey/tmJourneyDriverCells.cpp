// The driver's clicks on the buttons of a grid cell's open editor (the port
// charge of a port line, the liner term of a cargo line).

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolButton>

#include <cstdio>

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
  if (!found) return false;
  // The open editor's buttons, once it shows them.
  QPointer<QToolButton> button;
  const bool open = WaitUntil([&viewport, &button, AButton] {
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
  if (!open) {
    std::fprintf(stderr, "JOURNEY: no editor button %d in the cell %s/%s %d\n", AButton, qPrintable(ACell.View),
                 qPrintable(ACell.Column), ACell.Row);
    return false;
  }
  OnGui([&button] {
    if (button) PostClick(button, button->rect().center());
  });
  Settle();
  return true;
}

}  // namespace tmjourney
