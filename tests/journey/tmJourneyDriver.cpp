#include "tmJourneyDriver.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/grid/tmControlledTableView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tmjourney {

namespace {

QString Plain(QString AText) {
  AText.remove(QLatin1Char('&'));
  return AText.simplified();
}

// Where a user's key goes: the open menu, else the modal widget (its focused
// control), else the focused widget, else the active window.
QWidget* KeyTarget() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup->focusWidget() ? popup->focusWidget() : popup;
  QWidget* focus = QApplication::focusWidget();
  if (QWidget* modal = QApplication::activeModalWidget()) {
    if (focus && (focus == modal || modal->isAncestorOf(focus))) return focus;
    return modal->focusWidget() ? modal->focusWidget() : modal;
  }
  if (focus) return focus;
  return QApplication::activeWindow();
}

// The window a user looks at: the modal widget when one is up, else the active window.
QWidget* FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

QList<TtmWorkbookForm*> WorkbookForms() {
  QList<TtmWorkbookForm*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TtmWorkbookForm*>(w); form && form->isVisible()) forms << form;
  }
  return forms;
}

// The workbook window a user works in: the active one, else the only one.
TtmWorkbookForm* ActiveWorkbook() {
  if (auto* form = qobject_cast<TtmWorkbookForm*>(QApplication::activeWindow())) return form;
  const QList<TtmWorkbookForm*> forms = WorkbookForms();
  return forms.size() == 1 ? forms.first() : nullptr;
}

// Delivers a left click on the widget at the point on a later turn.
void PostClick(QWidget* AWidget, QPoint APoint) {
  QPointer<QWidget> target(AWidget);
  QMetaObject::invokeMethod(
      AWidget,
      [target, APoint] {
        if (target) QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, APoint);
      },
      Qt::QueuedConnection);
}

QAbstractButton* FindButton(QWidget* AWindow, const QString& ACaption) {
  if (!AWindow) return nullptr;
  for (QAbstractButton* button : AWindow->findChildren<QAbstractButton*>()) {
    if (button->isVisible() && Plain(button->text()) == ACaption) return button;
  }
  return nullptr;
}

// Where a user clicks a button: its middle; a check box or radio button on its
// indicator, which lies at its left whatever the width of the widget.
QPoint ClickPoint(QAbstractButton* AButton) {
  if (qobject_cast<QCheckBox*>(AButton) || qobject_cast<QRadioButton*>(AButton))
    return QPoint(qMin(8, AButton->width() / 2), AButton->height() / 2);
  return AButton->rect().center();
}

struct CellPlace {
  QTableView* View = nullptr;
  int Column = -1;
};

CellPlace FindCell(const TCell& ACell) {
  TtmWorkbookForm* form = ActiveWorkbook();
  if (!form) return {};
  QWidget* view = form->findChild<QWidget*>(ACell.View);
  if (!view) return {};
  for (TtmControlledTableView* grid : view->findChildren<TtmControlledTableView*>()) {
    if (!grid->isVisible() || !grid->model()) continue;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      if (Plain(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) == ACell.Column)
        return {grid, c};
    }
  }
  return {};
}

}  // namespace

void GuiHangs(const char* AWhat) {
  std::fprintf(stderr, "JOURNEY: the program did not answer %s within 60 s; it hangs.\n", AWhat);
  std::fflush(stderr);
  std::_Exit(3);
}

bool TDriver::WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
  for (;;) {
    if (OnGui(ACondition)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

QStringList TDriver::WindowTitles() {
  return OnGui([] {
    QStringList titles;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) titles << w->windowTitle();
    }
    return titles;
  });
}

bool TDriver::HasWindow(const QString& ATitlePart) {
  return OnGui([ATitlePart] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->windowTitle().contains(ATitlePart)) return true;
    }
    return false;
  });
}

bool TDriver::WaitForWindow(const QString& ATitlePart, int ATimeoutMs) {
  return WaitUntil(
      [ATitlePart] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
          if (w->isVisible() && w->windowTitle().contains(ATitlePart)) return true;
        }
        return false;
      },
      ATimeoutMs);
}

QString TDriver::ModalTitle() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->windowTitle() : QString();
  });
}

namespace {
QString TextOf(QWidget* AWidget) {
  if (!AWidget) return {};
  QStringList lines;
  for (QLabel* label : AWidget->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) lines << label->text();
  }
  return lines.join(QLatin1Char('\n'));
}
}  // namespace

QString TDriver::ModalText() {
  return OnGui([] { return TextOf(QApplication::activeModalWidget()); });
}

bool TDriver::WaitForModal(const QString& APart, int ATimeoutMs) {
  return WaitUntil(
      [APart] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal->isVisible() &&
               (modal->windowTitle().contains(APart) || TextOf(modal).contains(APart));
      },
      ATimeoutMs);
}

bool TDriver::WaitForNoModal(int ATimeoutMs) {
  return WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }, ATimeoutMs);
}

QStringList TDriver::ModalButtons() {
  return OnGui([] {
    QStringList captions;
    if (QWidget* modal = QApplication::activeModalWidget()) {
      for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
        if (button->isVisible()) captions << Plain(button->text());
      }
    }
    return captions;
  });
}

int TDriver::WorkbookWindowCount() {
  return OnGui([] { return int(WorkbookForms().size()); });
}

QString TDriver::WorkbookTitle() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    return form ? form->windowTitle() : QString();
  });
}

QString TDriver::StatusPanelText(int APanel) {
  return OnGui([APanel] {
    TtmWorkbookForm* form = ActiveWorkbook();
    QLabel* panel = form ? form->StatusPanel(APanel) : nullptr;
    return panel ? panel->text() : QString();
  });
}

void TDriver::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
  // Resolved when the key is delivered, as the keyboard focus is then.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [AKey, AModifiers] {
        if (QWidget* target = KeyTarget()) QTest::keyClick(target, Qt::Key(AKey), AModifiers);
      },
      Qt::QueuedConnection);
  Settle();
}

void TDriver::Type(const QString& AText) {
  for (const QChar ch : AText) {
    const char c = ch.toLatin1();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [c] {
          if (QWidget* target = KeyTarget()) QTest::keyClick(target, c);
        },
        Qt::QueuedConnection);
    Settle();
  }
}

bool TDriver::Click(const QString& ACaption) {
  const bool found = OnGui([ACaption] {
    QAbstractButton* button = FindButton(FrontWindow(), ACaption);
    if (!button || !button->isEnabled()) return false;
    PostClick(button, ClickPoint(button));
    return true;
  });
  Settle();
  return found;
}

bool TDriver::Menu(const QString& AMenu, const QString& AItem) {
  const bool opened = OnGui([AMenu] {
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form || QApplication::activeModalWidget()) return false;
    QMenuBar* bar = form->menuBar();
    for (QAction* action : bar->actions()) {
      if (action->isVisible() && Plain(action->text()) == AMenu) {
        PostClick(bar, bar->actionGeometry(action).center());
        return true;
      }
    }
    return false;
  });
  if (!opened) return false;
  if (!WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; })) return false;
  const bool chosen = OnGui([AItem] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return false;
    for (QAction* action : menu->actions()) {
      if (action->isVisible() && !action->isSeparator() && Plain(action->text()) == AItem) {
        if (!action->isEnabled()) break;
        PostClick(menu, menu->actionGeometry(action).center());
        return true;
      }
    }
    menu->close();  // as a user leaves a menu without the item
    return false;
  });
  Settle();
  return chosen;
}

bool TDriver::ClickField(const QString& AObjectName) {
  const bool found = OnGui([AObjectName] {
    QWidget* window = FrontWindow();
    QWidget* field = window ? window->findChild<QWidget*>(AObjectName) : nullptr;
    if (!field || !field->isVisible()) return false;
    PostClick(field, field->rect().center());
    return true;
  });
  Settle();
  return found;
}

bool TDriver::ClickCell(const TCell& ACell) {
  const bool found = OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return false;
    const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    if (!rect.isValid()) return false;
    PostClick(place.View->viewport(), rect.center());
    return true;
  });
  Settle();
  return found;
}

QString TDriver::CellText(const TCell& ACell) {
  return OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return QStringLiteral("<no cell>");
    return place.View->model()->index(ACell.Row, place.Column).data(Qt::DisplayRole).toString();
  });
}

bool TDriver::EnterCell(const TCell& ACell, const QString& AText) {
  if (!ClickCell(ACell)) return false;
  Type(AText);
  Key(Qt::Key_Return);
  return true;
}

void TDriver::Settle() {
  OnGui([] {});
  std::this_thread::sleep_for(std::chrono::milliseconds(KeyPause));
  OnGui([] {});
}

}  // namespace tmjourney
