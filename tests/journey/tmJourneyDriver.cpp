#include "tmJourneyDriver.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "ui/grid/tmControlledTableView.h"
#include "common/widgets/tmUserInput.h"
#include "online/network/tmOnlineCall.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <thread>

namespace tmjourney {

QString Plain(QString AText) {
  AText = AText.section(QLatin1Char('\t'), 0, 0);
  AText.remove(QLatin1Char('&'));
  return AText.simplified();
}

namespace {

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

std::deque<std::function<void()>>& PendingInput() {
  static std::deque<std::function<void()>> pending;  // GUI thread only
  return pending;
}

// Set while an input activates its window first (which turns the loop).
bool GActivatingForInput = false;

// Set when input waited for the program's hold: the program finishes what it
// posted after the hold before the input goes in.
bool GInputWasHeld = false;

// One turn of the input queue: the oldest input goes in, unless held or
// another input's window is still being activated.
void DeliverNextInput() {
  if (tmOnlineCall::IsHoldingInput() || GActivatingForInput) {
    GInputWasHeld = GInputWasHeld || tmOnlineCall::IsHoldingInput();
    QMetaObject::invokeMethod(QCoreApplication::instance(), &DeliverNextInput, Qt::QueuedConnection);
    return;
  }
  if (GInputWasHeld) {
    GInputWasHeld = false;
    QTimer::singleShot(50, QCoreApplication::instance(), &DeliverNextInput);
    return;
  }
  if (PendingInput().empty()) return;
  const std::function<void()> input = std::move(PendingInput().front());
  PendingInput().pop_front();
  input();
}

// Posts the user's input (keys, clicks) for a later turn, dropped when its
// context is gone by then. While the program holds the user's input back (a
// wait that queues what is typed), it stays in the queue, as the window
// system's input does, and arrives in order after.
void PostInput(QObject* AContext, const std::function<void()>& AInput) {
  QPointer<QObject> context(AContext);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [context, AInput] {
        PendingInput().push_back([context, AInput] {
          if (context) AInput();
        });
        DeliverNextInput();
      },
      Qt::QueuedConnection);
}

// Activates the window for the input about to go in, as a window manager does.
void ActivateForInput(QWidget* AWindow) {
  GActivatingForInput = true;
  const auto done = qScopeGuard([] { GActivatingForInput = false; });
  AWindow->activateWindow();
  QCoreApplication::processEvents();
}

}  // namespace

void QueueClick(QWidget* AWidget, const QPoint& APoint, bool ADouble) {
  QPointer<QWidget> widget(AWidget);
  PostInput(AWidget, [widget, APoint, ADouble] {
    if (widget) QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, APoint);
    if (widget && ADouble) QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, APoint);
  });
}

QList<TtmWorkbookForm*> WorkbookForms() {
  QList<TtmWorkbookForm*> forms;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* form = qobject_cast<TtmWorkbookForm*>(w); form && form->isVisible()) forms << form;
  }
  return forms;
}

TtmWorkbookForm* ActiveWorkbook() {
  if (auto* form = qobject_cast<TtmWorkbookForm*>(QApplication::activeWindow())) return form;
  const QList<TtmWorkbookForm*> forms = WorkbookForms();
  return forms.size() == 1 ? forms.first() : nullptr;
}

QWidget* FrontWindow() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* active = QApplication::activeWindow();
  // Without a window manager a window that closed (the vessel list's load
  // progress after sign-in) can stay the active one, or none is active once the
  // Sign In dialog over it closed; the user then looks at the workbook window.
  if (!active || !active->isVisible()) return ActiveWorkbook();
  return active;
}

namespace {

// The offscreen platform activates every window it shows, also one shown
// without activation (the vessel list's progress window), and leaves it active
// once it is hidden; a window manager gives the keys back to the user's window.
// So before a key goes in, the user's workbook window is made active again
// when the active window is a hidden one.
void GiveKeysBackToTheUsersWindow() {
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  QWidget* active = QApplication::activeWindow();
  if (active && active->isVisible()) return;
  const QList<TtmWorkbookForm*> forms = WorkbookForms();
  if (forms.size() != 1) return;
  ActivateForInput(forms.first());
}

}  // namespace

namespace {

// A click outside an open pop-up (a drop-down list, a menu) reaches the pop-up
// first, which closes itself on it, as the window system delivers such a click.
// The toolkit then passes the press on to the window under the mouse, unless
// the pop-up said it must not (the program hands that press on itself, or it
// only closed the pop-up): false then, and the click goes no further.
bool CloseOpenPopupsFor(QWidget* ATarget, QPoint APoint) {
  const QPoint global = ATarget->mapToGlobal(APoint);
  for (int i = 0; i < 8; ++i) {
    QPointer<QWidget> popup = QApplication::activePopupWidget();
    if (!popup || popup == ATarget->window()) return true;
    const QPoint local = popup->mapFromGlobal(global);
    if (popup->rect().contains(local)) return true;
    // The press closes it (its release goes to the window under the mouse).
    popup->setAttribute(Qt::WA_NoMouseReplay, false);
    QTest::mousePress(popup, Qt::LeftButton, Qt::NoModifier, local);
    if (!popup) return true;
    if (popup->isVisible()) popup->close();
    if (popup->testAttribute(Qt::WA_NoMouseReplay)) return false;
  }
  return true;
}

// A click as the window system delivers it now.
void ClickNow(QPointer<QWidget> ATarget, QPoint APoint) {
  if (!ATarget) return;
  if (!CloseOpenPopupsFor(ATarget, APoint)) return;
  if (!ATarget) return;
  QWidget* window = ATarget->window();
  if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget() &&
      QApplication::activeWindow() != window) {
    ActivateForInput(window);
  }
  if (ATarget) QTest::mouseClick(ATarget, Qt::LeftButton, Qt::NoModifier, APoint);
}

// A click on a cell of a section grid, found when the click goes in: while a box
// is up the window under it takes no click, as on the window system.
void ClickCellNow(const TCell& ACell) {
  const CellPlace place = FindCell(ACell);
  if (!place.View || ACell.Row >= place.View->model()->rowCount()) return;
  const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
  if (!rect.isValid()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && modal != place.View->window() && !modal->isAncestorOf(place.View)) return;
  ClickNow(place.View->viewport(), rect.center());
}

}  // namespace

void QueueInput(QObject* AContext, const std::function<void()>& AInput) { PostInput(AContext, AInput); }

void PostClick(QWidget* AWidget, QPoint APoint) {
  QPointer<QWidget> target(AWidget);
  PostInput(AWidget, [target, APoint] { ClickNow(target, APoint); });
}

namespace {

// What befell the program's windows while a menu step ran (made and read on
// the GUI thread): windows shown, hidden, activated and deactivated, presses
// and the application's state, each with the milliseconds since the step
// began; the JOURNEY line of a menu that closed by itself tells them.
class TMenuTrail : public QObject {
 public:
  TMenuTrail() {
    FClock.start();
    QCoreApplication::instance()->installEventFilter(this);
  }
  ~TMenuTrail() override { QCoreApplication::instance()->removeEventFilter(this); }
  TMenuTrail(const TMenuTrail&) = delete;
  TMenuTrail& operator=(const TMenuTrail&) = delete;

  bool eventFilter(QObject* AWatched, QEvent* AEvent) override {
    const char* what = nullptr;
    switch (AEvent->type()) {
      case QEvent::Show: what = "shown"; break;
      case QEvent::Hide: what = "hidden"; break;
      case QEvent::WindowActivate: what = "activated"; break;
      case QEvent::WindowDeactivate: what = "deactivated"; break;
      case QEvent::MouseButtonPress: what = "pressed"; break;
      case QEvent::ApplicationStateChange: what = "application state changed"; break;
      default: return false;
    }
    QString name;
    if (AWatched->isWidgetType()) {
      const auto* widget = static_cast<const QWidget*>(AWatched);
      if (!widget->isWindow() && AEvent->type() != QEvent::MouseButtonPress) return false;
      name = QStringLiteral("%1 \"%2\"")
                 .arg(QString::fromLatin1(widget->metaObject()->className()),
                      widget->isWindow() ? widget->windowTitle() : widget->objectName());
    } else if (AWatched != QCoreApplication::instance()) {
      return false;
    }
    FSteps << QStringLiteral("+%1 ms %2 %3%4")
                  .arg(FClock.elapsed())
                  .arg(name, QString::fromLatin1(what),
                       AEvent->spontaneous() ? QStringLiteral(" (by the window system)") : QString());
    return false;
  }
  QString Steps() const { return FSteps.join(QStringLiteral("; ")); }

 private:
  QElapsedTimer FClock;
  QStringList FSteps;
};

// A click on a menu's item, and whether it reached the open menu.
enum class TMenuClick { Posted, Clicked, MenuClosed };

void PostMenuClick(QMenu* AMenu, QPoint APoint, const std::shared_ptr<std::atomic<TMenuClick>>& AClicked) {
  QPointer<QMenu> menu(AMenu);
  PostInput(QCoreApplication::instance(), [menu, APoint, AClicked] {
    if (!menu || !menu->isVisible()) {
      AClicked->store(TMenuClick::MenuClosed);
      return;
    }
    AClicked->store(TMenuClick::Clicked);
    ClickNow(menu.data(), APoint);
  });
}

}  // namespace

QAbstractButton* FindButton(QWidget* AWindow, const QString& ACaption) {
  if (!AWindow) return nullptr;
  for (QAbstractButton* button : AWindow->findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    if (Plain(button->text()) == ACaption) return button;
    // An icon button is known by its hint.
    if (button->text().isEmpty() && !button->icon().isNull() && button->toolTip() == ACaption) return button;
  }
  return nullptr;
}

QPoint ClickPoint(QAbstractButton* AButton) {
  if (qobject_cast<QCheckBox*>(AButton) || qobject_cast<QRadioButton*>(AButton))
    return QPoint(qMin(8, AButton->width() / 2), AButton->height() / 2);
  return AButton->rect().center();
}

CellPlace FindCell(const TCell& ACell) {
  TtmWorkbookForm* form = ActiveWorkbook();
  if (!form) return {};
  QWidget* view = form->findChild<QWidget*>(ACell.View);
  if (!view) return {};
  int matches = 0;
  for (TtmControlledTableView* grid : view->findChildren<TtmControlledTableView*>()) {
    if (!grid->isVisible() || !grid->model()) continue;
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
      if (grid->isColumnHidden(c)) continue;
      if (Plain(grid->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()) != ACell.Column) continue;
      if (matches++ == ACell.Match) return {grid, c};
      break;
    }
  }
  return {};
}

namespace {

// The section grid row of the active workbook window whose label reads the text.
struct RowPlace {
  TtmSectionGrid* Grid = nullptr;
  int Row = -1;
};

RowPlace FindRow(const QString& ALabel) {
  TtmWorkbookForm* form = ActiveWorkbook();
  if (!form) return {};
  for (TtmSectionGrid* grid : form->findChildren<TtmSectionGrid*>()) {
    if (!grid->isVisible()) continue;
    for (int r = 0; r < grid->Labels().size(); ++r) {
      if (Plain(grid->Labels()[r]->text()) == ALabel) return {grid, r};
    }
  }
  return {};
}

}  // namespace

struct TBusyProgram::TState {
  std::atomic<bool> Started{false};
  std::atomic<bool> GoOn{false};
  std::atomic<bool> Capped{false};
  std::atomic<bool> Ended{false};
  std::atomic<qint64> HeldMs{0};
};

TBusyProgram::TBusyProgram(int AMostMs) : FState(std::make_shared<TState>()) {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [state = FState, AMostMs] {
        state->Started = true;
        QElapsedTimer busy;
        busy.start();
        while (!state->GoOn && busy.elapsed() < AMostMs) QThread::msleep(1);
        state->Capped = !state->GoOn;
        state->HeldMs = busy.elapsed();
        state->Ended = true;
      },
      Qt::QueuedConnection);
  while (!FState->Started) QThread::msleep(1);
}

TBusyProgram::~TBusyProgram() { FState->GoOn = true; }

bool TBusyProgram::Stop() {
  FState->GoOn = true;
  while (!FState->Ended) QThread::msleep(1);
  return !FState->Capped;
}

qint64 TBusyProgram::HeldMs() const { return FState->HeldMs; }

QString TextOf(QWidget* AWidget) {
  if (!AWidget) return {};
  QStringList lines;
  for (QLabel* label : AWidget->findChildren<QLabel*>()) {
    if (label->isVisible() && !label->text().isEmpty()) lines << label->text();
  }
  return lines.join(QLatin1Char('\n'));
}

namespace {

// "file:line" of a journey's call, for the line a wait that ended writes.
QString CallerPlace(const std::source_location& AWhere) {
  return QStringLiteral("%1:%2")
      .arg(QString::fromUtf8(AWhere.file_name()).section(QLatin1Char('/'), -1))
      .arg(AWhere.line());
}

}  // namespace

bool TDriver::Await(const std::function<bool()>& ACondition, int ATimeoutMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
  for (;;) {
    if (OnGui(ACondition)) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

bool TDriver::WaitUntil(const std::function<bool()>& ACondition, int ATimeoutMs, std::source_location AWhere) {
  return Await(ACondition, ATimeoutMs) ||
         StepFailed(QStringLiteral("the wait at %1 ended without its condition after %2 ms")
                        .arg(CallerPlace(AWhere))
                        .arg(ATimeoutMs));
}

bool TDriver::Eventually(const std::function<bool()>& ACheck, int ATimeoutMs, std::source_location AWhere) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
  for (;;) {
    if (ACheck()) return true;
    if (std::chrono::steady_clock::now() >= end) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return StepFailed(
      QStringLiteral("the check at %1 did not hold within %2 ms").arg(CallerPlace(AWhere)).arg(ATimeoutMs));
}

QString TDriver::ModalTitle() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal->windowTitle() : QString();
  });
}

QString TDriver::ModalText() {
  return OnGui([] { return TextOf(QApplication::activeModalWidget()); });
}

QString TDriver::FocusedText() {
  return OnGui([] {
    QWidget* focus = QApplication::focusWidget();
    if (auto* edit = qobject_cast<QLineEdit*>(focus)) return edit->text();
    if (auto* edit = focus ? focus->findChild<QLineEdit*>() : nullptr) return edit->text();
    return QString();
  });
}

bool TDriver::WaitForModal(const QString& APart, int ATimeoutMs) {
  // The user has a box once it is shown and takes what the user gives: until
  // it has the keyboard and has been up long enough to be seen the program
  // keeps input back from it (input given before the user could see it
  // answers no box).
  return Await(
             [APart] {
               QWidget* modal = QApplication::activeModalWidget();
               return modal && modal->isVisible() &&
                      (modal->windowTitle().contains(APart) || TextOf(modal).contains(APart)) &&
                      (TtmUserInput::Instance().IsAnswerable(modal) || !TtmUserInput::Instance().IsCapturing());
             },
             ATimeoutMs) ||
         StepFailed(APart.isEmpty()
                        ? QStringLiteral("no box came within %1 ms").arg(ATimeoutMs)
                        : QStringLiteral("no box titled or saying \"%1\" within %2 ms").arg(APart).arg(ATimeoutMs));
}

bool TDriver::WaitForNoModal(int ATimeoutMs) {
  return Await([] { return QApplication::activeModalWidget() == nullptr; }, ATimeoutMs) ||
         StepFailed(QStringLiteral("a box stayed up for %1 ms").arg(ATimeoutMs));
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

QString TDriver::ModalCurrentTab() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* tabs = modal ? modal->findChild<QTabWidget*>() : nullptr;
    return tabs ? Plain(tabs->tabText(tabs->currentIndex())) : QString();
  });
}

QStringList TDriver::ModalTabs() {
  return OnGui([] {
    QStringList shown;
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* tabs = modal ? modal->findChild<QTabWidget*>() : nullptr) {
      for (int i = 0; i < tabs->count(); ++i)
        if (tabs->isTabVisible(i)) shown << Plain(tabs->tabText(i));
    }
    return shown;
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

QString TDriver::ModalFocus() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    auto* button = modal ? qobject_cast<QAbstractButton*>(modal->focusWidget()) : nullptr;
    return button && button->isVisible() ? Plain(button->text()) : QString();
  });
}


QRect TDriver::CellScreenRect(const TCell& ACell) {
  return OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return QRect();
    const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    return QRect(place.View->viewport()->mapToGlobal(rect.topLeft()), rect.size());
  });
}


namespace {

// A user answers a box once it has come up and been seen: the program holds
// back from a box what is given before (it goes on once the box has closed).
// Input for the front window waits for that, as the user's eyes do.
void AwaitTheFrontBoxSeen() {
  const auto seen = [] {
    return OnGui([] {
      QWidget* modal = QApplication::activeModalWidget();
      return !modal || TtmUserInput::Instance().IsAnswerable(modal) || !TtmUserInput::Instance().IsCapturing();
    });
  };
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!seen() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

}  // namespace

void TDriver::Key(int AKey, Qt::KeyboardModifiers AModifiers) {
  // A user who gives input while the program is busy does not look first.
  if (WaitsForInput) AwaitTheFrontBoxSeen();
  // Resolved when the key is delivered, as the keyboard focus is then.
  PostInput(QCoreApplication::instance(), [AKey, AModifiers] {
    GiveKeysBackToTheUsersWindow();
    if (QWidget* target = KeyTarget()) QTest::keyClick(target, Qt::Key(AKey), AModifiers);
  });
  AfterInput();
}

void TDriver::Type(const QString& AText) {
  // A user who gives input while the program is busy does not look first.
  if (WaitsForInput) AwaitTheFrontBoxSeen();
  for (const char32_t code : AText.toUcs4()) {
    PostInput(QCoreApplication::instance(), [code] {
      GiveKeysBackToTheUsersWindow();
      QWidget* target = KeyTarget();
      if (!target) return;
      if (code < 0x80) {
        QTest::keyClick(target, char(code));
      } else {
        // A character beyond ASCII (CJK, an emoji) comes as the window system
        // delivers it: one key press, its code point as the key and the
        // whole character as the text.
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(code), QString::fromUcs4(&code, 1), Qt::NoModifier);
      }
    });
    AfterInput();
  }
}

bool TDriver::Click(const QString& ACaption) {
  // A user who gives input while the program is busy does not look first.
  if (WaitsForInput) AwaitTheFrontBoxSeen();
  const bool found = OnGui([ACaption] {
    QAbstractButton* button = FindButton(FrontWindow(), ACaption);
    if (!button || !button->isEnabled()) return false;
    PostClick(button, ClickPoint(button));
    return true;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no enabled button \"%1\" in the front window").arg(ACaption));
}

QString TDriver::CheckState(const QString& ACaption) {
  return OnGui([ACaption] {
    QAbstractButton* button = FindButton(FrontWindow(), ACaption);
    if (!button || !button->isCheckable()) return QStringLiteral("<no button>");
    return button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
  });
}

bool TDriver::Menu(const QString& AMenu, const QString& AItem) { return Menu(QStringList{AMenu, AItem}); }

bool TDriver::Menu(const QStringList& APath) {
  if (APath.size() < 2)
    return StepFailed(QStringLiteral("a menu path without an item: %1").arg(APath.join(QStringLiteral(" > "))));
  const QString top = APath.first();
  const bool opened = OnGui([top] {
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form || QApplication::activeModalWidget()) return false;
    QMenuBar* bar = form->menuBar();
    for (QAction* action : bar->actions()) {
      if (action->isVisible() && Plain(action->text()) == top) {
        PostClick(bar, bar->actionGeometry(action).center());
        return true;
      }
    }
    return false;
  });
  if (!opened) return StepFailed(QStringLiteral("no menu \"%1\" in an active workbook window without a box").arg(top));
  if (!ChoosePopupItems(APath.mid(1)))
    return StepFailed(QStringLiteral("the menu command %1 was not given").arg(APath.join(QStringLiteral(" > "))));
  Settle();
  return true;
}

bool TDriver::ChoosePopupItems(const QStringList& AItems) {
  // Kept on the journey's thread, made and ended on the GUI thread.
  std::shared_ptr<TMenuTrail> trail = OnGui([] { return std::make_shared<TMenuTrail>(); });
  const auto endTrail = qScopeGuard([&trail] { OnGui([&trail] { trail.reset(); }); });
  const auto closed = [&trail](const QString& AStep) {
    return StepFailed(AStep + QStringLiteral(" (") + OnGui([&trail] { return trail->Steps(); }) + QLatin1Char(')'));
  };
  QPointer<QMenu> previous;
  for (int i = 0; i < AItems.size(); ++i) {
    const QString item = AItems.at(i);
    // The menu that opened last (a sub-menu opens over its parent).
    if (!Await([previous] {
          auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
          return menu && menu != previous;
        }))
      return closed(QStringLiteral("the menu before \"%1\" did not open").arg(item));
    const bool last = i + 1 == AItems.size();
    QPointer<QMenu> current;
    const auto clicked = std::make_shared<std::atomic<TMenuClick>>(TMenuClick::Posted);
    // Why the item was not chosen; empty when its click was posted.
    const QString missed = OnGui([item, last, &current, clicked] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return QStringLiteral("the menu before \"%1\" closed before its item was chosen").arg(item);
      current = menu;
      QString why;
      for (QAction* action : menu->actions()) {
        if (!action->isVisible() || action->isSeparator() || Plain(action->text()) != item) continue;
        if (!action->isEnabled() || last == (action->menu() != nullptr)) {
          why = QStringLiteral("the menu item \"%1\" is %2")
                    .arg(item, action->isEnabled() ? QStringLiteral("of another kind") : QStringLiteral("disabled"));
          break;
        }
        PostMenuClick(menu, menu->actionGeometry(action).center(), clicked);
        return QString();
      }
      if (why.isEmpty()) {
        QStringList items;
        for (QAction* action : menu->actions()) items << Plain(action->text());
        why = QStringLiteral("no item \"%1\" in the menu \"%2\" (%3)")
                  .arg(item, Plain(menu->title()), items.join(QStringLiteral(", ")));
      }
      // As a user leaves the menus without the item.
      while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
      return why;
    });
    if (!missed.isEmpty()) return closed(missed);
    // The click reached the item while its menu was still open: a menu that
    // closed before it came would drop it, and the command would not be given.
    Await([clicked] { return clicked->load() != TMenuClick::Posted; });
    if (clicked->load() != TMenuClick::Clicked)
      return closed(QStringLiteral("the menu with \"%1\" closed before the click on it came").arg(item));
    previous = current;
  }
  return true;
}

namespace {

// Clicks (or double-clicks) the first row of the list or grid with this object
// name, in the front window, one of whose cells shows the text.
bool ClickRowShowing(const QString& AViewName, const QString& AText, bool ADouble) {
  return OnGui([AViewName, AText, ADouble] {
    QWidget* window = FrontWindow();
    auto* view = window ? window->findChild<QAbstractItemView*>(AViewName) : nullptr;
    if (!view || !view->model()) return false;
    QAbstractItemModel* model = view->model();
    for (int r = 0; r < model->rowCount(); ++r) {
      for (int c = 0; c < model->columnCount(); ++c) {
        const QModelIndex index = model->index(r, c);
        if (!index.data(Qt::DisplayRole).toString().contains(AText)) continue;
        const QRect rect = view->visualRect(index);
        if (!rect.isValid()) continue;
        QueueClick(view->viewport(), rect.center(), ADouble);
        return true;
      }
    }
    return false;
  });
}

}  // namespace

bool TDriver::DoubleClickRow(const QString& AViewName, const QString& AText) {
  const bool found = ClickRowShowing(AViewName, AText, true);
  Settle();
  return found ||
         StepFailed(QStringLiteral("no row showing \"%1\" in the view %2 to double-click").arg(AText, AViewName));
}

bool TDriver::ClickRow(const QString& AViewName, const QString& AText) {
  const bool found = ClickRowShowing(AViewName, AText, false);
  Settle();
  return found || StepFailed(QStringLiteral("no row showing \"%1\" in the view %2 to click").arg(AText, AViewName));
}

bool TDriver::DoubleClickTab(const QString& ABarName, int AIndex) {
  const bool found = OnGui([ABarName, AIndex] {
    QWidget* window = FrontWindow();
    auto* bar = window ? window->findChild<QTabBar*>(ABarName) : nullptr;
    if (!bar || !bar->isVisible() || AIndex < 0 || AIndex >= bar->count()) return false;
    QueueClick(bar, bar->tabRect(AIndex).center(), true);
    return true;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no tab %1 in the tab bar %2 to double-click").arg(AIndex).arg(ABarName));
}

bool TDriver::ActivateWorkbook(const QString& ATitleStart) {
  const bool found = OnGui([ATitleStart] {
    for (TtmWorkbookForm* form : WorkbookForms()) {
      if (!form->windowTitle().startsWith(ATitleStart)) continue;
      form->activateWindow();
      return true;
    }
    return false;
  });
  if (!found) return StepFailed(QStringLiteral("no workbook window \"%1...\" to activate").arg(ATitleStart));
  return Await([ATitleStart] {
           auto* form = qobject_cast<TtmWorkbookForm*>(QApplication::activeWindow());
           return form && form->windowTitle().startsWith(ATitleStart);
         }) ||
         StepFailed(QStringLiteral("the workbook window \"%1...\" did not become active").arg(ATitleStart));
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
  return found || StepFailed(QStringLiteral("no field %1 to click in the front window").arg(AObjectName));
}

bool TDriver::ClickCell(const TCell& ACell) {
  if (!WaitsForInput) {
    // Found when the click goes in, as the user aims at what is shown then.
    PostInput(QCoreApplication::instance(), [ACell] { ClickCellNow(ACell); });
    AfterInput();
    return true;
  }
  const bool found = OnGui([ACell] {
    const CellPlace place = FindCell(ACell);
    if (!place.View || ACell.Row >= place.View->model()->rowCount()) return false;
    const QRect rect = place.View->visualRect(place.View->model()->index(ACell.Row, place.Column));
    if (!rect.isValid()) return false;
    PostClick(place.View->viewport(), rect.center());
    return true;
  });
  AfterInput();
  return found || StepFailed(QStringLiteral("no cell %1/%2 %3 to click in the active workbook window")
                                 .arg(ACell.View, ACell.Column)
                                 .arg(ACell.Row));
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

bool TDriver::ClickRowButton(const QString& ALabel) {
  const bool found = OnGui([ALabel] {
    const RowPlace place = FindRow(ALabel);
    if (!place.Grid) return false;
    QTableView* view = place.Grid->Grid();
    const QRect cell = view->visualRect(view->model()->index(place.Row, 0));
    // A button over the value cell, else one over the row's label.
    QWidget* label = place.Grid->Labels()[place.Row];
    const struct {
      QWidget* Surface;
      QRect Row;
    } surfaces[] = {{view->viewport(), cell}, {label->parentWidget(), label->geometry()}};
    for (const auto& s : surfaces) {
      for (QAbstractButton* button : s.Surface->findChildren<QAbstractButton*>()) {
        const QRect area = button->geometry();
        if (!button->isVisible() || area.bottom() < s.Row.top() || area.top() > s.Row.bottom()) continue;
        PostClick(button, button->rect().center());
        return true;
      }
    }
    return false;
  });
  Settle();
  return found || StepFailed(QStringLiteral("no button on the row \"%1\" to click").arg(ALabel));
}

QString TDriver::RowText(const QString& ALabel) {
  return OnGui([ALabel] {
    const RowPlace place = FindRow(ALabel);
    if (!place.Grid) return QStringLiteral("<no row>");
    return place.Grid->Grid()->model()->index(place.Row, 0).data(Qt::DisplayRole).toString();
  });
}

namespace {

// The section a grid belongs to: the nearest named widget above it.
QString SectionOf(const QWidget* AGrid) {
  QString section;
  for (QObject* p = AGrid->parent(); p && section.isEmpty(); p = p->parent()) section = p->objectName();
  return section;
}

// The visible section grids of a window with their keys' prefixes
// ("<section>#<place in the section>").
QList<QPair<TtmControlledTableView*, QString>> SectionGrids(QWidget* AWindow) {
  QList<QPair<TtmControlledTableView*, QString>> grids;
  QMap<QString, int> numbers;
  for (TtmControlledTableView* grid : AWindow->findChildren<TtmControlledTableView*>()) {
    if (!grid->isVisible() || !grid->model()) continue;
    const QString section = SectionOf(grid);
    grids << qMakePair(grid, QStringLiteral("%1#%2").arg(section).arg(numbers[section]++));
  }
  return grids;
}

QString CellKey(const QString& AGrid, const QAbstractItemModel* AModel, int ARow, int AColumn) {
  return QStringLiteral("%1 row %2 %3").arg(AGrid).arg(ARow).arg(AModel->headerData(AColumn, Qt::Horizontal).toString());
}

}  // namespace

QMap<QString, QString> TDriver::SheetTexts() {
  return OnGui([] {
    QMap<QString, QString> texts;
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form) return texts;
    for (const auto& [grid, name] : SectionGrids(form)) {
      const QAbstractItemModel* model = grid->model();
      for (int r = 0; r < model->rowCount(); ++r) {
        for (int c = 0; c < model->columnCount(); ++c) {
          if (grid->isColumnHidden(c)) continue;
          texts.insert(CellKey(name, model, r, c), model->index(r, c).data(Qt::DisplayRole).toString());
        }
      }
    }
    return texts;
  });
}


QString TDriver::FocusedCell() {
  return OnGui([] {
    TtmWorkbookForm* form = ActiveWorkbook();
    QWidget* focus = QApplication::focusWidget();
    if (!form || !focus) return QString();
    // An open drop-down list is a window of its own above its editor.
    const auto inside = [](const QWidget* AGrid, const QWidget* AWidget) {
      for (; AWidget; AWidget = AWidget->parentWidget()) {
        if (AWidget == AGrid) return true;
      }
      return false;
    };
    for (const auto& [grid, name] : SectionGrids(form)) {
      if (!inside(grid, focus)) continue;
      // A grid parked by a click on a cell that takes no input has the
      // keyboard with no cell ready.
      if (const auto* table = qobject_cast<const TtmControlledTableView*>(grid); table && table->IsParked())
        return name + QStringLiteral(" parked");
      const QModelIndex current = grid->currentIndex();
      if (!current.isValid()) return QString();
      return CellKey(name, grid->model(), current.row(), current.column());
    }
    return QString();
  });
}

bool TDriver::IsListOpen() {
  return OnGui([] {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->findChild<QAbstractItemView*>() != nullptr;
  });
}

namespace {

// A shown view's rows, each its cells' texts joined by " | ", the current row
// marked by a leading "> ".
QStringList RowsOf(const QAbstractItemView* AView) {
  QStringList rows;
  if (!AView || !AView->isVisible() || !AView->model()) return rows;
  const QAbstractItemModel* model = AView->model();
  for (int r = 0; r < model->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < model->columnCount(); ++c) cells << model->index(r, c).data(Qt::DisplayRole).toString();
    const bool current = AView->currentIndex().isValid() && AView->currentIndex().row() == r;
    rows << (current ? QStringLiteral("> ") : QString()) + cells.join(QStringLiteral(" | "));
  }
  return rows;
}

}  // namespace

QStringList TDriver::ViewRows(const QString& AViewName) {
  return OnGui([AViewName] {
    QWidget* window = FrontWindow();
    return RowsOf(window ? window->findChild<QAbstractItemView*>(AViewName) : nullptr);
  });
}

QStringList TDriver::WindowViewRows(const QString& ATitlePart, const QString& AViewName) {
  return OnGui([ATitlePart, AViewName] {
    QStringList rows;
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    if (!window) return rows;
    for (const QAbstractItemView* view : window->findChildren<QAbstractItemView*>(AViewName)) rows << RowsOf(view);
    return rows;
  });
}

bool TDriver::EnterRow(const QString& ALabel, const QString& AText) {
  if (!WaitsForInput) {
    PostInput(QCoreApplication::instance(), [ALabel] {
      const RowPlace place = FindRow(ALabel);
      if (!place.Grid) return;
      QTableView* view = place.Grid->Grid();
      QWidget* modal = QApplication::activeModalWidget();
      if (modal && modal != view->window() && !modal->isAncestorOf(view)) return;
      ClickNow(view->viewport(), view->visualRect(view->model()->index(place.Row, 0)).center());
    });
    AfterInput();
    Type(AText);
    Key(Qt::Key_Return);
    return true;
  }
  const bool found = OnGui([ALabel] {
    const RowPlace place = FindRow(ALabel);
    if (!place.Grid) return false;
    QTableView* view = place.Grid->Grid();
    PostClick(view->viewport(), view->visualRect(view->model()->index(place.Row, 0)).center());
    return true;
  });
  AfterInput();
  if (!found) return StepFailed(QStringLiteral("no row \"%1\" to type into").arg(ALabel));
  Type(AText);
  Key(Qt::Key_Return);
  return true;
}

void TDriver::AfterInput() {
  if (WaitsForInput) {
    Settle();
  } else {
    std::this_thread::sleep_for(std::chrono::milliseconds(KeyPause));
  }
}

void TDriver::Settle() {
  OnGui([] {});
  std::this_thread::sleep_for(std::chrono::milliseconds(KeyPause));
  OnGui([] {});
}

}  // namespace tmjourney
