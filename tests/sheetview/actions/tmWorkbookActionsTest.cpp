// Guard events, the refreshing guard, the decimal places step, the action
// states and the rendering of the menu bar and short-cut bar.
#include "tmWorkbookActionsFixture.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using Id = TtmWorkbookActionId;

TtmWorkbookActionStates States(bool AAdmin, bool AUndo = false, bool ARedo = false) {
  TtmWorkbookActionStates states;
  states.IsAdministrator = AAdmin;
  states.IsEnableUndo = AUndo;
  states.IsEnableRedo = ARedo;
  states.ProductVersion = QStringLiteral("3.2.1.8");
  return states;
}

}  // namespace

// Begin: sheet events commit editing only, workbook events also apply the
// sheet view model; both hide the updater. End: error shows the record, focus
// also refocuses the grid, modal also ends the program when signed off.
TEST(TtmWorkbookActions, GuardEventsRunAroundTheHandler) {
  struct Case {
    Id id;
    bool signedOn;
    const char* calls;
  };
  const QString exit = QString::number(static_cast<int>(Id::ExitBySystem));
  const Case cases[] = {
      {Id::NewSheet, true, "flush 0 0 1,execute %1,error"},
      {Id::Save, true, "flush 0 1 1,execute %1,error,focus"},
      {Id::CloseWorkbook, true, "flush 0 1 1,execute %1,error"},
      {Id::Options, true, "flush 0 1 1,execute %1,error,focus"},
      {Id::VesselHistory, true, "flush 0 0 1,execute %1,error,focus"},
      {Id::Comments, true, "flush 0 0 1,execute %1,error,focus"},
      // Signed off after a modal command: the system exit follows, with its
      // own guard events.
      {Id::Comments, false, "flush 0 0 1,execute %1,error,focus,flush 0 0 1,execute %2,error"},
  };
  for (const Case& c : cases) {
    TtmActionsFixture f;
    f.Target.SignedOn = c.signedOn;
    SCOPED_TRACE(f.Action(c.id)->objectName().toStdString());
    f.Action(c.id)->Execute();
    EXPECT_EQ(f.Target.Calls.join(QLatin1Char(',')),
              QString::fromLatin1(c.calls)
                  .replace(QStringLiteral("%1"), QString::number(static_cast<int>(c.id)))
                  .replace(QStringLiteral("%2"), exit));
  }
}

TEST(TtmWorkbookActions, CommandsWhileRefreshingAreIgnored) {
  TtmActionsFixture f;
  f.Target.Refreshing = true;
  f.Action(Id::Save)->Execute();
  f.Window->findChild<QAction*>(QStringLiteral("AcNewSheetEntry"))->trigger();
  f.Action(Id::IncreaseDecimal)->Execute();
  f.Action(Id::ExitBySystem)->Execute();
  // Neither handler nor begin event ran; the options were not touched.
  EXPECT_TRUE(f.Target.Executed.empty());
  EXPECT_FALSE(f.Target.Calls.join(QLatin1Char(',')).contains(QLatin1String("flush")));
  EXPECT_TRUE(f.Target.AppliedDecimals.empty());
  EXPECT_EQ(f.Options.StoreCount, 0);

  f.Target.Refreshing = false;
  f.Action(Id::Save)->Execute();
  ASSERT_EQ(f.Target.Executed.size(), 1u);
  EXPECT_EQ(f.Target.Executed[0], Id::Save);
}

TEST(TtmWorkbookActions, DecimalPlacesStepWithinZeroToThree) {
  struct Case {
    int start;
    Id id;
    int expected;
  };
  const Case cases[] = {
      {3, Id::IncreaseDecimal, 3},  // 3 + 1 = 4, clamped to 3
      {0, Id::DecreaseDecimal, 0},  // 0 - 1 = -1, clamped to 0
      {1, Id::IncreaseDecimal, 2},
      {2, Id::DecreaseDecimal, 1},
      {5, Id::DecreaseDecimal, 3},  // an out-of-range stored value comes back into range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    TtmActionsFixture f;
    f.Options.Option.GeneralOption.DefaultDecimalPlace = c.start;
    f.Options.Option.GeneralOption.DefaultSheetCount = 7;
    f.Action(c.id)->Execute();
    ASSERT_EQ(f.Target.AppliedDecimals.size(), 1u);
    EXPECT_EQ(f.Target.AppliedDecimals[0], c.expected);
    EXPECT_EQ(f.Options.StoreCount, 1);
    EXPECT_EQ(f.Options.Option.GeneralOption.DefaultDecimalPlace, c.expected);
    // The rest of the options goes back unchanged.
    EXPECT_EQ(f.Options.Option.GeneralOption.DefaultSheetCount, 7);
    EXPECT_TRUE(f.Target.Executed.empty());
  }
}

TEST(TtmWorkbookActions, AdministratorModeShowsAdminMenuAndButtonsAndEnablesItsActions) {
  TtmActionsFixture f;
  const Id adminActions[] = {Id::Sample, Id::FullFilling, Id::Compaction, Id::MakeFullSheet,
                             Id::MakeWorkbook, Id::Admin};
  const char* adminButtons[] = {"AcFullFillingEntry", "AcCompactionEntry", "AcSampleEntry",
                                "AcAdminEntry"};
  auto buttonVisible = [&](const char* AName) {
    for (QAction* a : f.Actions->ShortcutBar()->actions())
      if (a->objectName() == QLatin1String(AName)) return a->isVisible();
    ADD_FAILURE() << AName << " not on the short-cut bar";
    return false;
  };
  for (bool admin : {false, true, false}) {
    SCOPED_TRACE(admin);
    f.Actions->ApplyStates(States(admin));
    EXPECT_EQ(f.Actions->AdminMenu()->menuAction()->isVisible(), admin);
    for (Id id : adminActions) {
      EXPECT_EQ(f.Action(id)->isEnabled(), admin);
    }
    for (const char* name : adminButtons) {
      EXPECT_EQ(buttonVisible(name), admin);
    }
    // The two entries of the "New" drop-down that make sheets and workbooks.
    for (const char* name : {"AcMakeWorkbookEntry", "AcMakeFullSheetEntry"}) {
      int seen = 0;
      for (QAction* a : f.Window->findChildren<QAction*>(QLatin1String(name)))
        if (!qobject_cast<QMenu*>(a->parent()) || a->parent() != f.Actions->AdminMenu()) {
          EXPECT_EQ(a->isVisible(), admin);
          ++seen;
        }
      EXPECT_EQ(seen, 1);
    }
  }
  // A refused admin command does nothing outside administrator mode.
  f.Action(Id::Sample)->trigger();
  EXPECT_TRUE(f.Target.Executed.empty());
}

TEST(TtmWorkbookActions, UndoRedoAboutAndCheckForUpdatesFollowTheStates) {
  TtmActionsFixture f;
  f.Actions->ApplyStates(States(false, true, false));
  EXPECT_TRUE(f.Action(Id::Undo)->isEnabled());
  EXPECT_FALSE(f.Action(Id::Redo)->isEnabled());
  auto* redoEntry = f.Window->findChild<QAction*>(QStringLiteral("AcRedoEntry"));
  EXPECT_FALSE(redoEntry->isEnabled());
  f.Actions->ApplyStates(States(false, false, true));
  EXPECT_FALSE(f.Action(Id::Undo)->isEnabled());
  EXPECT_TRUE(f.Action(Id::Redo)->isEnabled());
  EXPECT_TRUE(redoEntry->isEnabled());

  EXPECT_EQ(f.Action(Id::About)->text(), QStringLiteral("About Mavrel Tallymar 3.2.1.8"));
  auto* aboutEntry = f.Window->findChild<QAction*>(QStringLiteral("AcAboutEntry"));
  EXPECT_EQ(aboutEntry->text(), QStringLiteral("About Mavrel Tallymar 3.2.1.8"));

  auto* updatesEntry = f.Window->findChild<QAction*>(QStringLiteral("AcCheckForUpdatesEntry"));
  EXPECT_TRUE(updatesEntry->isVisible());
  TtmWorkbookActionStates states = States(false);
  states.IsCheckForUpdatesVisible = false;
  f.Actions->ApplyStates(states);
  EXPECT_FALSE(updatesEntry->isVisible());
  // The check itself stays available.
  EXPECT_TRUE(f.Action(Id::CheckForUpdates)->isEnabled());
}

// The window at its default size with menus and short-cut bar: every menu
// title and every shown button has room for its whole text.
TEST(TtmWorkbookActions, MenuBarAndShortcutBarRenderWithoutClippedText) {
  TtmActionsFixture f;
  f.Actions->ApplyStates(States(true));
  f.Window->setCentralWidget(new QWidget);
  f.Window->resize(1280, 720);
  f.Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(f.Window.get()));
  const QPixmap shot = f.Window->grab();
  EXPECT_FALSE(shot.isNull());
  shot.save(QStringLiteral("/tmp/tm_workbook_actions.png"));

  QMenuBar* bar = f.Window->menuBar();
  const QFontMetrics barMetrics(bar->font());
  int titles = 0;
  QRect previous;
  for (QAction* title : bar->actions()) {
    const QRect r = bar->actionGeometry(title);
    QString text = title->text();
    text.remove(QLatin1Char('&'));
    EXPECT_GE(r.width(), barMetrics.horizontalAdvance(text)) << text.toStdString();
    EXPECT_TRUE(bar->rect().contains(r)) << text.toStdString();
    if (previous.isValid()) {
      EXPECT_FALSE(previous.intersects(r)) << text.toStdString();
    }
    previous = r;
    ++titles;
  }
  EXPECT_EQ(titles, 5);

  QToolBar* tools = f.Actions->ShortcutBar();
  int shown = 0;
  QRect last;
  for (QAction* a : tools->actions()) {
    auto* button = qobject_cast<QToolButton*>(tools->widgetForAction(a));
    if (!button || !button->isVisible()) continue;
    const QRect r = button->geometry();
    EXPECT_TRUE(tools->rect().contains(r)) << button->text().toStdString();
    EXPECT_GE(r.width(), button->sizeHint().width()) << button->text().toStdString();
    if (last.isValid()) {
      EXPECT_GE(r.left(), last.right()) << button->text().toStdString();
    }
    last = r;
    ++shown;
  }
  // At least the first groups (New .. Remark) fit at this width; the rest
  // goes to the bar's overflow menu rather than being cut.
  EXPECT_GE(shown, 10);
}
