/*
 * Finds, opens and closes the program's windows for a sweep over them. PrepareSweepVoyage types
 * the voyage that the ways through cargo and port cells start from; the functions returning ways
 * then describe, as callbacks, how a user reaches a window, without opening it yet.
 * OpenSweptWindow notes the windows shown, takes one way and returns the window that was not there
 * before, and CloseSweptWindow uses that result and the same way to clear it off again. Between
 * these calls a window is a plain number, looked up anew among the windows shown. Widgets are read
 * on the GUI thread through OnGui, while driver steps and waits run outside it.
 */
#include "tmDesktopWindowSweep.h"

#include "tmDesktopWindowSystem.h"
#include "tmJourneyDriverFind.h"
#include "tmJourneyWorkbookFiles.h"

#include "sheetview/workbook/tmWorkbookForm.h"
#include "tools/route/tmRouteOptionWindows.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>

#include <gtest/gtest.h>

namespace tmjourney {

namespace {

// The rows of the voyage the sweep types (PrepareSweepVoyage).
const TCell kSweepSingapore{"PortRotationView", "PortName", 1};
// Compared as the beginning of a port cell's text, so whatever the line shows after the name does
// not matter.
const QString kSweepCanalName = QStringLiteral("SUEZ");

// A window a user meets as one: a framed window, dialog or tool window, or a
// frameless one that waits for the user (the sign-in dialog); not the
// progress windows, the splash or the modal processor's dummy, which come and
// go by themselves.
bool SweepCounts(const QWidget* AWindow) {
  // Qt reports a widget with WA_DontShowOnScreen as visible although it is not put on the screen,
  // so visibility alone would count windows no user sees.
  if (!AWindow->isVisible() || AWindow->testAttribute(Qt::WA_DontShowOnScreen)) return false;
  for (const char* passing : {"TtmProgressBarForm", "TProgressbarForm"}) {
    if (AWindow->inherits(passing)) return false;
  }
  // Menus and other popups, tooltips and splash screens have window types of their own and fall to
  // the default.
  switch (AWindow->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool: break;
    default: return false;
  }
  // The modal processor's dummy is frameless, untitled and 1 x 1.
  return !AWindow->windowFlags().testFlag(Qt::FramelessWindowHint) ||
         (AWindow->isModal() && !AWindow->windowTitle().isEmpty());
}

// Has to run on the GUI thread, as it reads live widgets. The order matters to NewSweptWindow,
// which takes the first new entry: top-level windows come before the route option popups.
QList<QWidget*> SweepWindows() {
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (SweepCounts(w)) windows << w;
  }
  // A popup that is a child inside the workbook window is no top-level widget, so the loop above
  // cannot meet it; it is looked for under each workbook form instead.
  for (TtmWorkbookForm* form : WorkbookForms()) {
    for (TtmRouteOptionWindow* popup : form->findChildren<TtmRouteOptionWindow*>()) {
      if (popup->isVisible()) windows << popup;
    }
  }
  return windows;
}

// Turns a stored number back into a widget by comparing it with the windows now shown, without
// following the old address. A window that has been closed or hidden therefore gives null instead
// of a dangling pointer.
QWidget* SweepWidget(quintptr AWidget) {
  for (QWidget* w : SweepWindows()) {
    if (quintptr(w) == AWidget) return w;
  }
  return nullptr;
}

// The title falls back to the object name and then to the class name in angle brackets, so an
// untitled window can still be named in a message. IsInside marks a widget that is no window of
// its own; CloseSweptWindow closes such a one by repeating the step that opened it.
TSweptWindow SweepDescribe(QWidget* AWindow) {
  TSweptWindow swept;
  swept.Widget = quintptr(AWindow);
  swept.Title = AWindow->windowTitle();
  if (swept.Title.isEmpty()) swept.Title = AWindow->objectName();
  if (swept.Title.isEmpty()) swept.Title = QStringLiteral("<%1>").arg(QString::fromLatin1(AWindow->metaObject()->className()));
  swept.IsModal = AWindow == QApplication::activeModalWidget();
  swept.IsWorkbook = qobject_cast<TtmWorkbookForm*>(AWindow) != nullptr;
  swept.IsInside = !AWindow->isWindow();
  return swept;
}

// The first row of the rotation whose port name starts with the text; -1 when none.
int SweepRow(TDriver& ADriver, const QString& AName) {
  // At most rows 0 to 19 are read; "<no cell>" ends the search sooner, at the first row the sheet
  // does not have.
  for (int row = 0; row < 20; ++row) {
    const QString text = ADriver.CellText({"PortRotationView", "PortName", row});
    if (text == QLatin1String("<no cell>")) return -1;
    if (text.startsWith(AName)) return row;
  }
  return -1;
}


// Sets the two fields a way needs in order to be taken. The rest keep their defaults until the
// caller changes them, as the longer waits and the special closings below do.
TWindowWay SweepWay(const QString& AName, std::function<bool(TDriver&)> AOpen) {
  TWindowWay way;
  way.Name = AName;
  way.Open = std::move(AOpen);
  return way;
}

// The entry of the active workbook window's menus at the path (captions as
// the user reads them); none when there is none.
QAction* SweepMenuEntry(const QStringList& APath) {
  // Goes down one menu level for each caption. An entry without a submenu leaves an empty list, so
  // a path that goes on beyond it ends in null, as does a missing workbook window. Where two
  // visible entries of a level share a caption, the later one is taken.
  TtmWorkbookForm* form = ActiveWorkbook();
  QList<QAction*> actions = form ? form->menuBar()->actions() : QList<QAction*>();
  QAction* found = nullptr;
  for (const QString& caption : APath) {
    found = nullptr;
    for (QAction* action : actions) {
      if (action->isVisible() && !action->isSeparator() && Plain(action->text()) == caption) found = action;
    }
    if (!found) return nullptr;
    actions = found->menu() ? found->menu()->actions() : QList<QAction*>();
  }
  return found;
}

// A way through a menu of the workbook window, named as the kind of window
// it opens; open while its entry is enabled (Result Plus's is not while the
// window is open).
TWindowWay SweepMenuWay(const QString& AName, const QStringList& APath) {
  // The path is kept rather than the QAction, so the entry is looked up in the workbook window
  // that is active when the way is taken. IsOn reads widgets directly and so belongs on the GUI
  // thread, where OpenSweptWindow runs it; Open drives the program from outside it.
  TWindowWay way = SweepWay(AName, [APath](TDriver& ADriver) { return ADriver.Menu(APath); });
  way.IsOn = [APath] {
    QAction* entry = SweepMenuEntry(APath);
    return entry && entry->isEnabled();
  };
  return way;
}

}  // namespace

// Finds the first row of the empty block at the end of the rotation, not the first gap. With
// SINGAPORE, empty, ROTTERDAM, empty, empty, the gap at row 1 is dropped when row 2 proves filled,
// and the result is 3. It is -1 when the last row read is filled.
int SweepEmptyRow(TDriver& ADriver) {
  int empty = -1;
  for (int row = 0; row < 20; ++row) {
    const QString text = ADriver.CellText({"PortRotationView", "PortName", row});
    if (text == QLatin1String("<no cell>")) break;
    if (text.trimmed().isEmpty()) {
      if (empty < 0) empty = row;
    } else {
      empty = -1;
    }
  }
  return empty;
}

// Leaves a calculated voyage in the active workbook, with its notices answered and closed. AMet is
// told of the windows met on the way, as they come up here and not through a way of their own.
// False means a step failed and the sheet may be half filled.
bool PrepareSweepVoyage(TDriver& ADriver, const std::function<void(const QString&, const TSweptWindow&)>& AMet) {
  if (!ADriver.EnterCell({"CargoView", "CargoName", 0}, QStringLiteral("COAL")) ||
      !ADriver.EnterCell({"CargoView", "LoadingPort", 0}, QStringLiteral("Singapore")) ||
      !ADriver.EnterCell({"CargoView", "DischargingPort", 0}, QStringLiteral("Rotterdam")) ||
      !ADriver.EnterCell({"CargoView", "Quantity", 0}, QStringLiteral("50000")) ||
      !ADriver.EnterCell({"CargoView", "Freight", 0}, QStringLiteral("18.5")) ||
      // A fuel-oil consumption and no low-sulphur one: the (S)ECA legs ask.
      !ADriver.EnterCell({"VesselParticularView", "Ballast", 0, 1}, QStringLiteral("25.5")))
    return false;
  // The calculation must not start before the rotation has taken over the loading port: the port
  // typed in the cargo line has to show on row 1, in capitals, first.
  if (!ADriver.Eventually([&] { return ADriver.CellText(kSweepSingapore).startsWith(QStringLiteral("SINGAPORE")); }))
    return false;
  ADriver.Key(Qt::Key_F9);
  // The low-sulphur question (Yes), the canal notice (Enter) and the (S)ECA
  // page, each met once.
  QStringList met;
  // Called again and again from the polling below, so a name already reported is passed over. A
  // window not found yet is not noted as met, which lets the next look try again. AMet runs after
  // OnGui has returned, so it may use the driver itself.
  const auto meet = [&](const QString& AName, const QString& ATitle) {
    if (met.contains(AName)) return;
    const TSweptWindow window = OnGui([ATitle] {
      QWidget* w = WindowTitled(ATitle, TitleMatch::Part);
      return w ? SweepDescribe(w) : TSweptWindow();
    });
    if (!window) return;
    met << AName;
    AMet(AName, window);
  };
  // Answering the low-sulphur question returns false so that the polling goes on to the canal
  // notice, which alone ends it. If the question does not come, the notice is simply found sooner.
  const bool noticed = ADriver.Eventually([&] {
    if (ADriver.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) {
      meet(QStringLiteral("LsBunkerValue"), ADriver.ModalTitle());
      ADriver.Click(QStringLiteral("Yes"));
      return false;
    }
    return ADriver.ModalText().contains(QStringLiteral("You have to pay Canal charge"));
  }, 60000);
  if (!noticed) return false;
  meet(QStringLiteral("canal notice"), ADriver.ModalTitle());
  // This page is optional here: when it does not come, nothing is reported and the voyage can
  // still succeed.
  if (ADriver.WaitForWindow(QStringLiteral("When You Pass the (S)ECA")))
    meet(QStringLiteral("(S)ECA page"), QStringLiteral("When You Pass the (S)ECA"));
  ADriver.Key(Qt::Key_Return);
  if (!ADriver.WaitForNoModal()) return false;
  // The page was not opened through a way, so this one carries just a name for failure messages.
  // Having no Close of its own, it sends CloseSweptWindow through its general steps.
  TWindowWay page;
  page.Name = QStringLiteral("the (S)ECA page");
  const TSweptWindow seca = OnGui([] {
    QWidget* w = WindowTitled(QStringLiteral("When You Pass the (S)ECA"), TitleMatch::Part);
    return w ? SweepDescribe(w) : TSweptWindow();
  });
  if (seca && !CloseSweptWindow(ADriver, seca, page)) return false;
  // A found row is not enough: the canal has to stand below the rotation's first line. Both -1 for
  // no such line and row 0 count as failure.
  return SweepRow(ADriver, kSweepCanalName) > 0;
}

// Nothing is opened here; the callbacks run when OpenSweptWindow takes the way. A kind may have
// several ways, as PortCharge has three, and an unknown kind gives an empty list. The cell ways
// rely on the voyage of PrepareSweepVoyage, with Singapore on row 1 and cargo on row 0.
QList<TWindowWay> ToolWindowWays(const QString& AKind, const TSweepLinks& ALinks) {
  using D = TDriver;
  // Rows of the rotation looked up when the way is taken.
  const auto canal = [](D& d) { return TCell{"PortRotationView", "PortName", SweepRow(d, kSweepCanalName)}; };
  const auto onCanalLine = [](D& d, const QString& AColumn) {
    return TCell{"PortRotationView", AColumn, SweepRow(d, kSweepCanalName)};
  };
  if (AKind == QLatin1String("LinerTerm"))
    return {SweepWay("tool LinerTerm", [](D& d) { return d.ClickCellButton({"CargoView", "LinerTerm", 0}); })};
  if (AKind == QLatin1String("LaytimeCalculator"))
    return {SweepWay("tool LaytimeCalculator",
                     [](D& d) { return d.ClickCellButton({"PortRotationView", "LDRate", kSweepSingapore.Row}); })};
  if (AKind == QLatin1String("PortCharge"))
    return {SweepWay("tool PortCharge of a port",
                     [](D& d) { return d.ClickCellButton({"PortRotationView", "PortCharge", kSweepSingapore.Row}); }),
            SweepWay("tool PortCharge of the canal line",
                     [onCanalLine](D& d) { return d.ClickCellButton(onCanalLine(d, QStringLiteral("PortCharge"))); }),
            SweepWay("tool PortCharge from the canal line's toll button",
                     [canal](D& d) { return d.ClickCellButton(canal(d), 0); })};
  // The line the cargo is loaded at: its cargo button.
  if (AKind == QLatin1String("LoadingDischargingCargo"))
    return {SweepWay("tool LoadingDischargingCargo", [](D& d) { return d.ClickCellButton(kSweepSingapore, 0); })};
  if (AKind == QLatin1String("Brokerage"))
    return {SweepWay("tool Brokerage", [](D& d) { return d.ClickRowButton(QStringLiteral("Brokerage")); })};
  if (AKind == QLatin1String("CEV"))
    return {SweepWay("tool CEV", [](D& d) { return d.ClickRowButton(QStringLiteral("C.E.V.")); })};
  if (AKind == QLatin1String("OtherExpense"))
    return {SweepWay("tool OtherExpense", [](D& d) { return d.ClickRowButton(QStringLiteral("Others")); })};
  if (AKind == QLatin1String("BunkerExpenseDetail"))
    return {SweepWay("tool BunkerExpenseDetail", [](D& d) { return d.ClickRowButton(QStringLiteral("Bunker Expense")); })};
  if (AKind == QLatin1String("FreightAveragePerDailyCBase"))
    return {SweepWay("tool FreightAveragePerDailyCBase", [](D& d) { return d.ClickRowButton(QStringLiteral("C/Base")); })};
  if (AKind == QLatin1String("CargoHistory"))
    return {SweepWay("tool CargoHistory", [](D& d) { return d.ClickCell({"CargoView", "CargoHistory", 0}); })};
  if (AKind == QLatin1String("FindPort"))
    return {SweepWay("tool FindPort", [](D& d) {
      // Looked up when the way is taken, since the rotation may have changed by then. The test for
      // a row above 0 turns away -1, when no empty line is left, as well as the first line.
      const int row = SweepEmptyRow(d);
      return row > 0 && d.ClickCellButton({"PortRotationView", "PortName", row}) &&
             d.ChoosePopupItems({QStringLiteral("Find Port")});
    })};
  if (AKind == QLatin1String("VesselDetail"))
    return {SweepWay("tool VesselDetail",
                     [](D& d) { return d.ClickLabel(QStringLiteral("New"), QStringLiteral("VesselParticularView")); })};
  if (AKind == QLatin1String("PortInfoPage"))
    // The line the cargo is loaded at shows its cargo button first.
    return {SweepWay("tool PortInfoPage", [](D& d) { return d.ClickCellButton(kSweepSingapore, 1); })};
  if (AKind == QLatin1String("SyncHelpPage")) {
    // OpenSweptWindow takes the click, lets the program settle and returns an empty result for
    // such a way instead of waiting for a window.
    TWindowWay way = SweepWay("tool SyncHelpPage", [](D& d) { return d.ClickLabel(QStringLiteral("?")); });
    // The support page opens in the system browser.
    way.LeadsOutside = true;
    return {way};
  }
  if (AKind == QLatin1String("LoadableQuantity"))
    return {SweepWay("tool LoadableQuantity",
                     [](D& d) { return d.ShortcutBar(QStringLiteral("Loadable Quantity Calculator")); })};
  if (AKind == QLatin1String("AntiPiracyRoute"))
    return {SweepWay("tool AntiPiracyRoute", [](D& d) { return d.ClickStatusPanel(4); })};
  if (AKind == QLatin1String("FreightSimulator"))
    return {SweepWay("tool FreightSimulator", [](D& d) { return d.Click(QStringLiteral("Freight Simulator")); })};
  if (AKind == QLatin1String("Analysis"))
    return {SweepWay("tool Analysis", [](D& d) { return d.Click(QStringLiteral("Estimation Analyzer")); })};
  if (AKind == QLatin1String("VesselManager"))
    return {SweepMenuWay(QStringLiteral("tool VesselManager"), {QStringLiteral("Tools"), QStringLiteral("Vessel Manager")})};
  if (AKind == QLatin1String("VesselList"))
    return {SweepWay("tool VesselList",
                     [](D& d) { return d.ClickLabel(QStringLiteral("List"), QStringLiteral("VesselParticularView")); })};
  if (AKind == QLatin1String("Remark"))
    return {SweepMenuWay(QStringLiteral("tool Remark"), {QStringLiteral("Tools"), QStringLiteral("Remark")})};
  if (AKind == QLatin1String("ProfitChangedNotice")) {
    // The workbook saved, a copy of it made to look saved by an earlier
    // release, and the copy opened as a user opens a file with the program:
    // its window shows the notice.
    const auto find = ALinks.FindWorkbook;
    // The finder is captured by value, because the way is taken after this function has returned
    // and must not depend on ALinks still being there.
    TWindowWay way = SweepWay("tool ProfitChangedNotice", [find](D& d) {
      if (!d.Menu({QStringLiteral("File"), QStringLiteral("Save As ...")}) || !d.WaitForModal(QStringLiteral("Save As")))
        return false;
      // Selects the file name the dialog offers, so that the typed name replaces it instead of
      // being added to it.
      d.Key(Qt::Key_A, Qt::ControlModifier);
      d.Type(QStringLiteral("Sweep Voyage"));
      d.Key(Qt::Key_Return);
      if (!d.WaitForNoModal(60000) ||
          !d.Eventually([&] { return d.WorkbookTitle().startsWith(QStringLiteral("Sweep Voyage")); }))
        return false;
      const QString saved = find ? find(QStringLiteral("Sweep Voyage")) : QString();
      const QString copy = QFileInfo(saved).dir().filePath(QStringLiteral("Sweep Voyage Old.tmd3"));
      // The empty name is tested before anything is copied. QFile::copy does not overwrite, so a
      // copy left under the same name makes the way fail here.
      if (saved.isEmpty() || !QFile::copy(saved, copy) || !AsSavedBeforeTheAreasChanged(copy, 1000)) return false;
      d.StartAgain({copy});
      return true;
    });
    way.SavesTheWorkbook = true;
    way.WaitMs = 60000;
    // OK on the notice, then the copy's window closed without its changes.
    way.Close = [](D& d) {
      if (!d.Click(QStringLiteral("OK")) || !d.WaitForNoModal()) return false;
      // Takes one step per look and then looks afresh: a question offering No is answered first,
      // and the copy is brought forward and closed when no box is up. It ends once a single
      // workbook window is left.
      return d.Eventually([&] {
        if (d.WorkbookWindowCount() == 1) return true;
        if (d.ModalButtons().contains(QStringLiteral("No"))) {
          d.Click(QStringLiteral("No"));
        } else if (d.ModalTitle().isEmpty() && d.ActivateWorkbook(QStringLiteral("Sweep Voyage Old"))) {
          d.Menu(QStringLiteral("File"), QStringLiteral("Close Workbook"));
        }
        return false;
      }, 60000);
    };
    return {way};
  }
  return {};
}

// The status panel ways have no IsOn, while the menu ways do, so a disabled entry of the Tools
// menu is reported as disabled rather than as a failed step. An unknown kind gives an empty list.
QList<TWindowWay> ModelessWindowWays(const QString& AKind) {
  using D = TDriver;
  if (AKind == QLatin1String("NavigationOption"))
    return {SweepWay("modeless NavigationOption", [](D& d) { return d.ClickStatusPanel(3); })};
  if (AKind == QLatin1String("SECAOption"))
    return {SweepWay("modeless SECAOption", [](D& d) { return d.ClickStatusPanel(5); })};
  if (AKind == QLatin1String("BunkerSimulator"))
    return {SweepMenuWay(QStringLiteral("modeless BunkerSimulator"), {QStringLiteral("Tools"), QStringLiteral("Bunker Simulator")})};
  if (AKind == QLatin1String("ResultPlus"))
    return {SweepMenuWay(QStringLiteral("modeless ResultPlus"), {QStringLiteral("Tools"), QStringLiteral("Result Plus")})};
  if (AKind == QLatin1String("WorkbookResult"))
    return {SweepMenuWay(QStringLiteral("modeless WorkbookResult"), {QStringLiteral("Tools"), QStringLiteral("Workbook Result")})};
  return {};
}

// Works in two passes: the first, on the GUI thread, copies what the menus and the short-cut bar
// offer, and the second turns those copies into ways. Disabled commands get no way; their names go
// to ALeftOut when the caller passes a list. Without an active workbook window the result is
// empty.
QList<TWindowWay> CommandWays(const TSweepLinks& ALinks, QStringList* ALeftOut) {
  // Holds copies of the texts and states, so the second pass touches no QAction outside the GUI
  // thread and none that has been deleted since.
  struct TCommand {
    QString Source;
    QStringList Path;
    bool IsBar = false;
    bool IsOn = false;
  };
  const QList<TCommand> commands = OnGui([] {
    QList<TCommand> found;
    TtmWorkbookForm* form = ActiveWorkbook();
    if (!form) return found;
    // Each entry's own object name is its command's with "Entry" after it.
    const auto add = [&found](QAction* AAction, const QStringList& APath, bool AIsBar) {
      found << TCommand{AAction->objectName(), APath, AIsBar, AAction->isVisible() && AAction->isEnabled()};
    };
    // A std::function, so that the walk can call itself for submenus. Only entries without a
    // submenu become commands, with the captions that lead to them: Sheet under New under File
    // gives the path File, New, Sheet.
    std::function<void(QMenu*, const QStringList&)> walk = [&](QMenu* AMenu, const QStringList& APath) {
      for (QAction* action : AMenu->actions()) {
        // Hidden entries are dropped altogether, whereas disabled ones are kept so that they can
        // be listed as left out.
        if (action->isSeparator() || !action->isVisible()) continue;
        const QStringList path = APath + QStringList{Plain(action->text())};
        if (action->menu()) {
          walk(action->menu(), path);
        } else {
          add(action, path, false);
        }
      }
    };
    for (QAction* top : form->menuBar()->actions()) {
      if (top->isVisible() && top->menu()) walk(top->menu(), {Plain(top->text())});
    }
    auto* bar = form->findChild<QToolBar*>(QStringLiteral("ShortcutBar"));
    for (QAction* action : bar ? bar->actions() : QList<QAction*>()) {
      if (action->isSeparator() || !action->isVisible()) continue;
      auto* dropDown = qobject_cast<QToolButton*>(bar->widgetForAction(action));
      // A button with a menu gives one command per visible item, with a path of two captions, the
      // button's and the item's. Other entries get one caption, and the way's Open tells the two
      // cases apart by the length of the path.
      if (qobject_cast<QWidgetAction*>(action) && dropDown && dropDown->menu()) {
        for (QAction* item : dropDown->menu()->actions()) {
          if (!item->isSeparator() && item->isVisible())
            add(item, {Plain(dropDown->text()), Plain(item->text())}, true);
        }
      } else {
        add(action, {Plain(action->text())}, true);
      }
    }
    return found;
  });
  QList<TWindowWay> ways;
  QStringList seen;
  for (const TCommand& command : commands) {
    // Commands are told apart by object name alone, so each entry needs its own. The menus were
    // collected before the bar, so a name found in both is reached through the menu. A disabled
    // command is noted too, and a second entry of that name is not looked at.
    if (seen.contains(command.Source)) continue;
    seen << command.Source;
    const QString name = (command.IsBar ? QStringLiteral("short-cut bar ") : QStringLiteral("menu ")) +
                         command.Path.join(QStringLiteral(" > "));
    if (!command.IsOn) {
      if (ALeftOut) *ALeftOut << name;
      continue;
    }
    const QStringList path = command.Path;
    const QString source = command.Source;
    // Path and kind are copied into the callback because the loop's command is gone when the way
    // is taken.
    TWindowWay way = SweepWay(name, [path, isBar = command.IsBar](TDriver& d) {
      if (!isBar) return d.Menu(path);
      return path.size() == 1 ? d.ShortcutBar(path[0]) : d.ShortcutBar(path[0], path[1]);
    });
    // Lets OpenSweptWindow accept a command that brings up no window, once the program has stayed
    // idle long enough.
    way.MayOpenNothing = true;
    // An earlier command may have disabled it (a new sheet has nothing to undo).
    way.IsOn = [source] {
      TtmWorkbookForm* form = ActiveWorkbook();
      for (QAction* action : form ? form->findChildren<QAction*>(source) : QList<QAction*>()) {
        if (action->isEnabled()) return true;
      }
      return false;
    };
    // A print preview renders the sheet first.
    way.WaitMs = 60000;
    // Signing out asks for a sign-in: the journey's user signs in again.
    if (command.Source == QLatin1String("AcSignOutEntry")) {
      const auto signIn = ALinks.SignIn;
      way.Close = [signIn](TDriver& d) {
        if (!signIn || !signIn(d) || !d.WaitForNoModal()) return false;
        // A news page the sign-in brings up is closed too.
        return d.Eventually([&] {
          if (!d.HasWindow(QStringLiteral("News from Mavrel"))) return true;
          if (d.IsActiveWindow(QStringLiteral("News from Mavrel"))) {
            d.Key(Qt::Key_Escape);
          } else {
            d.ClickWindow(QStringLiteral("News from Mavrel"));
          }
          return false;
        });
      };
    }
    ways << way;
  }
  return ways;
}

// Call it on the GUI thread just before a way is taken; NewSweptWindow compares its own look with
// this list.
QList<quintptr> SweptWindowsNow() {
  QList<quintptr> windows;
  for (QWidget* w : SweepWindows()) windows << quintptr(w);
  return windows;
}

// An active modal window is preferred, since it takes the input while other new windows may lie
// behind it. One that was there before, or that SweepCounts turns away, is passed over for the
// first other new window. The result is empty when nothing new is shown.
TSweptWindow NewSweptWindow(const QList<quintptr>& ABefore) {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal && !ABefore.contains(quintptr(modal)) && SweepCounts(modal)) return SweepDescribe(modal);
  for (QWidget* w : SweepWindows()) {
    if (!ABefore.contains(quintptr(w))) return SweepDescribe(w);
  }
  return {};
}

bool IsSweptWindowShown(quintptr AWidget) {
  return OnGui([AWidget] { return SweepWidget(AWidget) != nullptr; });
}

namespace {

// Whether the window is the program's active one.
bool SweepIsActive(quintptr AWindow) {
  return OnGui([AWindow] { return quintptr(QApplication::activeWindow()) == AWindow; });
}

// Has the window system give the window the keyboard, as a user's pick of it
// in a task bar does.
void SweepActivate(quintptr AWindow) {
  // Without a window system to ask (offscreen), as the toolkit's own
  // activation does it.
  if (OnGui([] { return QGuiApplication::platformName() != QLatin1String("xcb"); })) {
    // A widget inside a workbook window cannot be activated itself, so the window that holds it
    // is.
    OnGui([AWindow] {
      if (QWidget* window = SweepWidget(AWindow)) window->window()->activateWindow();
    });
    return;
  }
  // The window's number is fetched on the GUI thread, but xdotool runs after OnGui has returned,
  // so the program stays free to answer the activation. An inner widget or one without a native
  // window gives an empty number, and nothing is asked.
  const QString id = OnGui([AWindow] {
    QWidget* window = SweepWidget(AWindow);
    return window && window->isWindow() && window->windowHandle() ? QString::number(window->windowHandle()->winId())
                                                                  : QString();
  });
  if (!id.isEmpty()) AskX("xdotool", {QStringLiteral("windowactivate"), id});
}

// A click on the window's enabled button with the caption; false when there is none.
bool SweepClickIn(quintptr AWindow, const QString& ACaption) {
  // True means that an enabled button was found and the click given, not that the window has
  // closed; CloseSweptWindow finds that out on its next look.
  return OnGui([AWindow, ACaption] {
    QWidget* window = SweepWidget(AWindow);
    QAbstractButton* button = window ? FindButton(window, ACaption) : nullptr;
    if (!button || !button->isEnabled()) return false;
    PostClick(button, ClickPoint(button));
    return true;
  });
}

}  // namespace

// A disabled way comes back with the note "disabled" and is no failure. Steps that cannot be
// taken, or a window that does not come, add a test failure and give an empty result, so the
// caller can go on with the next way.
TSweptWindow OpenSweptWindow(TDriver& ADriver, const TWindowWay& AWay) {
  if (AWay.IsOn && !OnGui(AWay.IsOn)) {
    TSweptWindow off;
    off.Note = QStringLiteral("disabled");
    return off;
  }
  // Taken from the workbook window, as a user does after another window.
  ADriver.Eventually([&] {
    const QString workbook = ADriver.WorkbookTitle();
    if (ADriver.IsActiveWindow(workbook)) return true;
    if (ADriver.ModalTitle().isEmpty()) ADriver.ActivateWorkbook(workbook);
    return false;
  }, 5000);
  // Has to come before the way's steps, or the window they open would count as an old one.
  const QList<quintptr> before = OnGui(SweptWindowsNow);
  if (!AWay.Open(ADriver)) {
    ADD_FAILURE() << AWay.Name.toStdString() << ": its steps could not be taken; " << ADriver.ModalBox().toStdString();
    return {};
  }
  TSweptWindow window;
  if (AWay.LeadsOutside) {
    ADriver.Settle();
    return window;
  }
  // The window, once its title stays (a page takes its page's title); for a
  // command that may open none, nothing while the program has been idle for a
  // while.
  QString title;
  // Counts looks in a row that found the same title. Titles Loading, Result, Result, Result give
  // 0, 0, 1, 2, and the last one ends the wait if the program is not busy. The idle count works
  // likewise: a window, a busy program or an open box sets it back to 0, and 15 quiet looks are
  // needed.
  int same = 0;
  int idle = 0;
  const bool came = ADriver.Eventually([&] {
    window = OnGui([&before] { return NewSweptWindow(before); });
    same = window && window.Title == title ? same + 1 : 0;
    title = window.Title;
    const bool busy = ADriver.IsBusy() || !ADriver.ModalTitle().isEmpty();
    idle = !window && !busy ? idle + 1 : 0;
    return (same >= 2 && !ADriver.IsBusy()) || (AWay.MayOpenNothing && idle >= 15);
  }, AWay.WaitMs);
  if (!came) {
    ADD_FAILURE() << AWay.Name.toStdString() << ": no window came; windows: "
                  << ADriver.WindowTitles().join(QStringLiteral(" | ")).toStdString() << "; "
                  << ADriver.ModalBox().toStdString();
    return {};
  }
  return window;
}

// Takes one step per look and then judges the screen anew, as a step may close the window, bring
// up a question or do nothing. A way with a Close of its own replaces all of this. Success means
// that the window is gone and no modal box is left either.
bool CloseSweptWindow(TDriver& ADriver, const TSweptWindow& AWindow, const TWindowWay& AWay) {
  if (AWay.Close) {
    if (AWay.Close(ADriver)) return true;
    ADD_FAILURE() << AWay.Name.toStdString() << ": " << AWindow.Title.toStdString() << " did not close; "
                  << ADriver.ModalBox().toStdString();
    return false;
  }
  // A question the closing asks: a workbook window closes without its
  // changes; anything else is kept as it was.
  const QStringList answers = AWindow.IsWorkbook ? QStringList{"No", "Cancel", "OK"}
                                                 : QStringList{"Cancel", "No", "OK", "Close"};
  const QStringList closers{"Close", "Cancel", "Close Print Preview", "OK"};
  int tries = 0;
  const bool closed = ADriver.Eventually([&] {
    const bool shown = IsSweptWindowShown(AWindow.Widget);
    const bool ownModal = OnGui([&AWindow] { return quintptr(QApplication::activeModalWidget()) == AWindow.Widget; });
    const QString modal = ADriver.ModalTitle();
    // A question can outlast the window that raised it, so a hidden window alone does not end the
    // closing.
    if (!shown && modal.isEmpty()) return true;
    // Handles a box standing in front of the window, and also the window itself when it is modal
    // and has a Cancel button. A modal window with just an OK button goes on to the steps below.
    if (!modal.isEmpty() && (!ownModal || ADriver.ModalButtons().contains(QStringLiteral("Cancel")))) {
      const QStringList buttons = ADriver.ModalButtons();
      for (const QString& answer : answers) {
        if (buttons.contains(answer)) {
          ADriver.Click(answer);
          return false;
        }
      }
      ADriver.Key(Qt::Key_Escape);
      return false;
    }
    // Rounds spent on answering boxes do not count, but rounds that merely activate the window do.
    ++tries;
    if (AWindow.IsInside) {
      // The popup's status panel once more.
      AWay.Open(ADriver);
      return false;
    }
    // Keys and menu commands go to the active window, so it has to be brought forward first; the
    // next look checks that this worked.
    if (!ownModal && !SweepIsActive(AWindow.Widget)) {
      SweepActivate(AWindow.Widget);
      return false;
    }
    // The menu command may raise the question about changes, which a later round answers with No.
    if (AWindow.IsWorkbook) {
      ADriver.Menu(QStringLiteral("File"), QStringLiteral("Close Workbook"));
      return false;
    }
    // The first three counted rounds leave the window to Escape; from the fourth on its buttons
    // are tried in the order of closers. OK is last, pressed when none of the others is there and
    // enabled. Without such a button Escape is sent again.
    if (tries > 3) {
      for (const QString& closer : closers) {
        if (SweepClickIn(AWindow.Widget, closer)) {
          ADriver.Settle();
          return false;
        }
      }
    }
    ADriver.Key(Qt::Key_Escape);
    return false;
  }, 60000);
  if (!closed) {
    ADD_FAILURE() << AWay.Name.toStdString() << ": " << AWindow.Title.toStdString() << " did not close; "
                  << ADriver.ModalBox().toStdString();
  }
  return closed;
}

}  // namespace tmjourney
