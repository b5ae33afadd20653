// Every window the workbook window opens, on the desktops of small screens
// (openbox): 1024 x 768, 1366 x 768 (a common laptop) and 1280 x 800. The
// windows are the program's own: every kind of tool window and of modeless
// window the program names (TtmeWorkbookTool, TtmeWorkbookModeless), through
// the way a user opens it (the port charge also of the canal line Get
// Distance through Suez inserts), and every command of the menus and the
// short-cut bar, read from the running window, that opens one. The user has
// parked the workbook window at the lower right, partly beyond the screen's
// right and bottom edges, where a window centred over it would run off the
// screen. Each window opens with its whole frame inside the work area, as the
// window system has it, and every edit, grid, check box and button of it lies
// wholly inside its client area and on the screen, or inside a scroll area
// that reaches it; a popup inside the workbook window lies inside it.
//
// The same journey first runs on a 1600 x 1000 screen, where every window has
// room, and keeps each window's layout there. On the small screen a window the
// work area holds has that size, and its controls lie where they lay; a window
// of fixed layout larger than the area (the bunker simulator, 1116 x 703 and
// more, and the port charge of a canal line, 1121 wide, on a screen 1024 wide)
// keeps its layout on a panel that scrolls; only a window whose layout follows
// its size (the print previews, taller than 768 or 800) is made smaller, its
// controls moved and shrunk by no more than it was and still lying beside one
// another as they did.

#include "tmDesktopFixture.h"
#include "tmDesktopLayout.h"
#include "tmDesktopWindowSweep.h"
#include "tmDesktopWindowSystem.h"
#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"
#include "tmJourneyEnumerators.h"

#include "sheetview/workbook/tmWorkbookToolOpener.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tmjourney {
namespace {

// The large screen whose layouts the small screens are held to.
constexpr QSize kRoomyScreen{1600, 1000};
// The file the run on the large screen writes its layouts to / the run on a
// small screen reads them from.
const char kKeepLayouts[] = "TM_JOURNEY_KEEP_LAYOUTS";
const char kRoomyLayouts[] = "TM_JOURNEY_ROOMY_LAYOUTS";

class DesktopWindowsJourney : public DesktopJourneyTest {
 protected:
  void RunOnDesktop() override {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("layouts.json"));
    QProcessEnvironment keep;
    keep.insert(QString::fromLatin1(kKeepLayouts), file);
    RunOnDesktopAt(kRoomyScreen, keep);
    // Held to a reference that failed, the small screen would only repeat its faults.
    if (HasFailure()) return;
    ASSERT_TRUE(QFile::exists(file)) << "the run on the large screen kept no layouts";
    QProcessEnvironment compare;
    compare.insert(QString::fromLatin1(kRoomyLayouts), file);
    RunOnDesktopAt(ScreenSize(), compare);
  }

  // Which windows a run sweeps: the tool and modeless windows the program
  // names, or the windows of the menus' and the short-cut bar's commands (in
  // runs of their own, each within its time on a slow machine).
  enum class TSweep { Kinds, Commands };
  void Journey(TSweep ASweep);
};

class DesktopWindows1024Journey : public DesktopWindowsJourney {
 protected:
  QSize ScreenSize() const override { return {1024, 768}; }
};

class DesktopWindows1366Journey : public DesktopWindowsJourney {
 protected:
  QSize ScreenSize() const override { return {1366, 768}; }
};

class DesktopWindows1280Journey : public DesktopWindowsJourney {
 protected:
  QSize ScreenSize() const override { return {1280, 800}; }
};

using DesktopCommandWindows1024Journey = DesktopWindows1024Journey;
using DesktopCommandWindows1366Journey = DesktopWindows1366Journey;
using DesktopCommandWindows1280Journey = DesktopWindows1280Journey;

// The X window of the first visible top-level window whose title holds the
// part: the one its window has now (a window the toolkit made again has a new
// one, which the widget's own id does not follow).
WId WindowsJourneyId(const QString& ATitlePart) {
  return OnGui([ATitlePart] {
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    return window && window->windowHandle() ? window->windowHandle()->winId() : WId(0);
  });
}

// The X window the widget's window has now; 0 when it is not shown.
WId WindowsJourneyIdOf(quintptr AWindow) {
  return OnGui([AWindow] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (quintptr(w) == AWindow && w->isVisible() && w->windowHandle()) return w->windowHandle()->winId();
    }
    return WId(0);
  });
}

// The program's visible top-level windows, "title 0xid" each, for the
// messages of failed checks.
std::string WindowsJourneyList() {
  return OnGui([] {
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        windows << QStringLiteral("%1 0x%2").arg(w->windowTitle()).arg(quint64(w->windowHandle()->winId()), 0, 16);
    return windows.join(QStringLiteral(" | ")).toStdString();
  });
}

QMap<QString, TLayout> WindowsJourneyRead(const QString& AFile) {
  QMap<QString, TLayout> layouts;
  QFile file(AFile);
  if (!file.open(QIODevice::ReadOnly)) return layouts;
  const QJsonObject all = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = all.begin(); it != all.end(); ++it) layouts.insert(it.key(), TLayout::FromJson(it.value().toObject()));
  return layouts;
}

bool WindowsJourneyWrite(const QString& AFile, const QMap<QString, TLayout>& ALayouts) {
  QJsonObject all;
  for (auto it = ALayouts.cbegin(); it != ALayouts.cend(); ++it) all.insert(it.key(), it.value().ToJson());
  QFile file(AFile);
  return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(all).toJson()) > 0;
}

struct TPlaced {
  QRect Frame;
  QRect Client;
};

// Whether the popup (a window inside a workbook window) lies wholly inside
// its window's client area. On the GUI thread.
bool WindowsJourneyInside(quintptr APopup) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    for (QWidget* child : window->findChildren<QWidget*>()) {
      if (quintptr(child) != APopup || child->isWindow()) continue;
      return window->rect().contains(QRect(child->mapTo(window, QPoint(0, 0)), child->size()));
    }
  }
  return false;
}

void DesktopWindowsJourney::Journey(TSweep ASweep) {
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  const QString keepTo = qEnvironmentVariable(kKeepLayouts);
  const QString roomyFile = qEnvironmentVariable(kRoomyLayouts);
  const QMap<QString, TLayout> roomy = roomyFile.isEmpty() ? QMap<QString, TLayout>() : WindowsJourneyRead(roomyFile);
  ASSERT_TRUE(!keepTo.isEmpty() || !roomy.isEmpty()) << "neither keeps nor compares layouts";
  QMap<QString, TLayout> kept;
  const QSize screen = DesktopScreen();
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignInPastTheNews(d));

    const QRect area = XWorkArea();
    ASSERT_EQ(area, QRect(QPoint(0, 0), screen)) << Describe(area);
    // The workbook window at its smallest (800 x 600), moved as a user drags it,
    // to reach 220 pixels past the right edge and 50 past the bottom.
    const WId workbook = WindowsJourneyId(QStringLiteral("Work1"));
    ASSERT_NE(workbook, WId(0));
    const QString id = QString::number(workbook);
    // Taken once it lies where the program put it, as a user sees it there.
    ASSERT_TRUE(d.Eventually([&] { return area.contains(XFrame(workbook)); }, 5000)) << Describe(XFrame(workbook));
    const QPoint parked(screen.width() - 580, screen.height() - 550);
    AskX("xdotool", {QStringLiteral("windowsize"), id, QStringLiteral("800"), QStringLiteral("600")});
    AskX("xdotool", {QStringLiteral("windowmove"), id, QString::number(parked.x()), QString::number(parked.y())});
    ASSERT_TRUE(d.Eventually([&] {
      const QRect frame = d.WindowFrame(QStringLiteral("Work1"));
      return XFrame(workbook).left() >= parked.x() - 10 && frame.left() >= parked.x() - 10 &&
             frame.bottom() >= screen.height();
    })) << Describe(XFrame(workbook)) << " / " << Describe(d.WindowFrame(QStringLiteral("Work1")));

    // Where the window with the title lies once the window system has placed it:
    // wholly inside the work area (for at most five seconds it may still be on
    // its way).
    const auto placed = [&](const TSweptWindow& AWindow) {
      const QString ATitle = AWindow.Title;
      TPlaced where;
      const bool inside = d.Eventually([&] {
        const WId window = WindowsJourneyIdOf(AWindow.Widget);
        if (!window) return false;
        where.Frame = XFrame(window);
        where.Client = XClient(window);
        return !where.Frame.isNull() && area.contains(where.Frame);
      }, 5000);
      EXPECT_TRUE(inside) << ATitle.toStdString() << ": " << Describe(where.Frame) << " on " << Describe(area)
                          << "; windows: " << WindowsJourneyList();
      return where;
    };
    // The window placed, and its controls once they stay where they are (a
    // window may still grow to its views): every one within reach, and, on a
    // small screen, where it lay on the large one.
    // A window whose layout follows its size (a workbook window, whose bar
    // moves its last commands into its extension when it is narrower) is
    // only held to its reach.
    const auto look = [&](const QString& AName, const TSweptWindow& AWindow) {
      const bool followsSize = AWindow.IsWorkbook;
      const TPlaced where = placed(AWindow);
      TLayout layout;
      TLayout last;
      int same = 0;
      const bool settled = d.Eventually([&] {
        layout = LayoutOfWindow(AWindow.Widget, XClient(WindowsJourneyIdOf(AWindow.Widget)).topLeft(), area);
        same = layout == last ? same + 1 : 0;
        last = layout;
        return same >= 2;
      }, 10000);
      EXPECT_TRUE(settled) << AName.toStdString() << ": its controls kept moving";
      EXPECT_FALSE(layout.Controls.isEmpty() && layout.Client.isEmpty()) << AName.toStdString() << ": not found";
      for (const QString& fault : layout.Faults) ADD_FAILURE() << AName.toStdString() << ": " << fault.toStdString();
      if (!keepTo.isEmpty()) {
        kept.insert(AName, layout);
        return where;
      }
      if (followsSize) return where;
      if (!roomy.contains(AName)) {
        ADD_FAILURE() << AName.toStdString() << ": not seen on the large screen";
        return where;
      }
      const TLayout& large = roomy.value(AName);
      for (const QString& departure : LayoutDepartures(large, layout))
        ADD_FAILURE() << AName.toStdString() << ": " << departure.toStdString();
      // The frame it had on the large screen, with the window system's frame of now.
      const QSize frame = large.Client + (where.Frame.size() - where.Client.size());
      if (frame.width() <= area.width() && frame.height() <= area.height()) {
        EXPECT_EQ(where.Client.size(), large.Client) << AName.toStdString() << " has room, but another size";
      }
      return where;
    };

    // The client sizes of windows whose size is fixed.
    const QMap<QString, QSize> clients{{QStringLiteral("When You Pass the (S)ECA"), QSize(672, 672)},
                                       {QStringLiteral("Vessel Manager"), QSize(950, 530)},
                                       {QStringLiteral("Estimation Analyzer"), QSize(780, 377)},
                                       {QStringLiteral("Result Plus"), QSize(278, 247)},
                                       {QStringLiteral("Workbook Result"), QSize(278, 535)},
                                       {QStringLiteral("Mavrel Weather Service"), QSize(830, 535)}};
    // A window a way opened, looked at: a popup inside the workbook window
    // lies inside its client area; a window of tab pages on each of its pages.
    const auto lookAt = [&](const QString& AName, const TSweptWindow& AWindow) {
      if (AWindow.IsInside) {
        EXPECT_TRUE(OnGui([&AWindow] { return WindowsJourneyInside(AWindow.Widget); }))
            << AName.toStdString() << ": the popup is cut by its window";
        return;
      }
      const TPlaced where = look(AName, AWindow);
      for (auto it = clients.cbegin(); it != clients.cend(); ++it) {
        if (AWindow.Title.startsWith(it.key())) {
          EXPECT_EQ(where.Client.size(), it.value()) << AName.toStdString() << ": " << Describe(where.Client);
        }
      }
      if (!AWindow.IsModal) return;
      const QStringList pages = d.ModalTabs();
      for (qsizetype i = 1; i < pages.size(); ++i) {
        EXPECT_TRUE(d.ClickTab(pages[i])) << AName.toStdString() << ": " << pages[i].toStdString();
        look(AName + QStringLiteral(": ") + pages[i], AWindow);
      }
    };

    // Get Distance through Suez into the North Sea, with a cargo from
    // Singapore to Rotterdam: the low-sulphur question, the canal notice and
    // the (S)ECA page.
    const TSweepLinks links{[this](const QString& AName) { return FindWorkbook(HomePath(), AName); },
                            [](TDriver& ADriver) { return SignIn(ADriver); }};
    QStringList met;
    ASSERT_TRUE(PrepareSweepVoyage(d, [&](const QString& AName, const TSweptWindow& AWindow) {
      met << AName;
      lookAt(AName, AWindow);
    })) << d.ModalBox().toStdString();
    EXPECT_TRUE(met.contains(QStringLiteral("LsBunkerValue"))) << met.join('|').toStdString();
    EXPECT_TRUE(met.contains(QStringLiteral("(S)ECA page"))) << met.join('|').toStdString();

    // Each way: the window it opens looked at and closed as a user closes it.
    QStringList outcomes;
    QList<TWindowWay> last;
    const auto take = [&](const TWindowWay& AWay) {
      const TSweptWindow window = OpenSweptWindow(d, AWay);
      outcomes << AWay.Name + QStringLiteral(": ") +
                      (window ? window.Title : window.Note.isEmpty() ? QStringLiteral("no window") : window.Note);
      if (!window) return;
      lookAt(AWay.Name, window);
      CloseSweptWindow(d, window, AWay);
    };
    // Every command of the menus and the short-cut bar, as the window has them.
    if (ASweep == TSweep::Commands) {
      QStringList leftOut;
      const QList<TWindowWay> commands = CommandWays(links, &leftOut);
      EXPECT_GE(commands.size(), 40) << leftOut.join('|').toStdString();
      for (const TWindowWay& way : commands) take(way);
      std::printf("JOURNEY: the commands and the windows they opened:\n  %s\n",
                  qPrintable(outcomes.join(QStringLiteral("\n  "))));
      return;
    }
    // Every kind of tool window and of modeless window the workbook window
    // opens, as the program names them.
    for (const TEnumerator& kind : Enumerators<TtmeWorkbookTool>()) {
      if (met.contains(kind.Name)) continue;
      const QList<TWindowWay> ways = ToolWindowWays(kind.Name, links);
      EXPECT_FALSE(ways.isEmpty()) << "no way into the tool window " << kind.Name.toStdString();
      for (const TWindowWay& way : ways) {
        if (way.SavesTheWorkbook) {
          last << way;
        } else {
          take(way);
        }
      }
    }
    for (const TEnumerator& kind : Enumerators<TtmeWorkbookModeless>()) {
      const QList<TWindowWay> ways = ModelessWindowWays(kind.Name);
      EXPECT_FALSE(ways.isEmpty()) << "no way into the modeless window " << kind.Name.toStdString();
      for (const TWindowWay& way : ways) take(way);
    }
    // The print preview of the workbook result, from its window's button.
    TWindowWay result = ModelessWindowWays(QStringLiteral("WorkbookResult")).value(0);
    const TSweptWindow resultWindow = OpenSweptWindow(d, result);
    if (resultWindow) {
      TWindowWay print;
      print.Name = QStringLiteral("the workbook result's print button");
      print.Open = [](TDriver& ADriver) { return ADriver.ClickInWindow("Workbook Result", QStringLiteral("Print")); };
      print.WaitMs = 60000;
      const TSweptWindow preview = OpenSweptWindow(d, print);
      if (preview) {
        const TPlaced spreadsheet = look(QStringLiteral("Result preview"), preview);
        EXPECT_EQ(spreadsheet.Frame.width(), std::min(1200, area.width())) << Describe(spreadsheet.Frame);
        EXPECT_EQ(spreadsheet.Frame.height(), std::min(1000, area.height())) << Describe(spreadsheet.Frame);
        CloseSweptWindow(d, preview, print);
      }
      CloseSweptWindow(d, resultWindow, result);
    }
    for (const TWindowWay& way : std::as_const(last)) take(way);
    std::printf("JOURNEY: the ways and the windows they opened:\n  %s\n",
                qPrintable(outcomes.join(QStringLiteral("\n  "))));
  });
  EXPECT_FALSE(ProgramEnded());
  if (!keepTo.isEmpty()) {
    EXPECT_TRUE(WindowsJourneyWrite(keepTo, kept)) << keepTo.toStdString();
  }
}

TEST_F(DesktopWindows1024Journey, EveryControlOfEveryToolWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Kinds);
}

TEST_F(DesktopWindows1366Journey, EveryControlOfEveryToolWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Kinds);
}

TEST_F(DesktopWindows1280Journey, EveryControlOfEveryToolWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Kinds);
}

TEST_F(DesktopCommandWindows1024Journey, EveryControlOfEveryCommandsWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Commands);
}

TEST_F(DesktopCommandWindows1366Journey, EveryControlOfEveryCommandsWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Commands);
}

TEST_F(DesktopCommandWindows1280Journey, EveryControlOfEveryCommandsWindowIsWithinReach) {
  TM_ON_DESKTOP();
  Journey(TSweep::Commands);
}

}  // namespace
}  // namespace tmjourney
