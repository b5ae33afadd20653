// The driver at single controls of the front window: a cell editor's button,
// the text a field or label shows, and the short-cut bar's buttons.

#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/workbook/tmWorkbookForm.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QToolBar>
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

QString TDriver::FieldText(const QString& AObjectName) {
  return OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    if (!window) window = ActiveWorkbook();
    if (!window) return QStringLiteral("<none>");
    for (QWidget* field : window->findChildren<QWidget*>(AObjectName)) {
      if (!field->isVisible()) continue;
      if (auto* edit = qobject_cast<QLineEdit*>(field)) return edit->text();
      if (auto* label = qobject_cast<QLabel*>(field)) return label->text();
    }
    return QStringLiteral("<none>");
  });
}

bool TDriver::ShortcutBar(const QString& ACaption) {
  // The button of the bar's command; it may lie behind the bar's extension
  // when the window is too narrow for the whole bar.
  const auto find = [ACaption]() -> QToolButton* {
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form) return nullptr;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
      for (QToolButton* button : bar->findChildren<QToolButton*>()) {
        if (Plain(button->text()) == ACaption) return button;
      }
    }
    return nullptr;
  };
  enum { None, Clicked, Extended };
  const int step = OnGui([find]() -> int {
    QToolButton* button = find();
    if (!button || !button->isEnabled() || QApplication::activeModalWidget()) return None;
    if (button->isVisible()) {
      PostClick(button, button->rect().center());
      return Clicked;
    }
    auto* more = button->parentWidget()->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    if (!more || !more->isVisible()) return None;
    PostClick(more, more->rect().center());
    return Extended;
  });
  if (step == None) return false;
  if (step == Extended) {
    if (!WaitUntil([find] {
          QToolButton* button = find();
          return button && button->isVisible();
        })) {
      std::fprintf(stderr, "JOURNEY: the short-cut bar's extension shows no \"%s\"\n", qPrintable(ACaption));
      return false;
    }
    OnGui([find] {
      if (QToolButton* button = find()) PostClick(button, button->rect().center());
    });
  }
  Settle();
  return true;
}

}  // namespace tmjourney
