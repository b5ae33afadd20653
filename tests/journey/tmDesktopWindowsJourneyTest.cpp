// The program's larger windows on the desktops of small screens (openbox):
// 1024 x 768, 1366 x 768 (a common laptop) and 1280 x 800. The user has parked
// the workbook window at the lower right, partly beyond the screen's right and
// bottom edges, where a window centred over it would run off the screen. Each
// window opens with its whole frame inside the work area, as the window system
// has it, and every edit, grid, check box and button of it lies wholly inside
// its client area and on the screen, or inside a scroll area that reaches it.
//
// The same journey first runs on a 1600 x 1000 screen, where every window has
// room, and keeps each window's layout there. On the small screen a window the
// work area holds has that size, and its controls lie where they lay; a window
// of fixed layout larger than the area (the bunker simulator, 1116 x 703 and
// more, on a screen 1024 wide) keeps its layout on a panel that scrolls; only a
// window whose layout follows its size (the print previews, taller than 768 or
// 800) is made smaller, its controls moved and shrunk by no more than it was
// and still lying beside one another as they did.

#include "tmDesktopFixture.h"
#include "tmDesktopLayout.h"
#include "tmDesktopWindowSystem.h"
#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"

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

  void Journey();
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

// The X window of the first visible top-level window whose title holds the
// part: the one its window has now (a window the toolkit made again has a new
// one, which the widget's own id does not follow).
WId WindowsJourneyId(const QString& ATitlePart) {
  return OnGui([ATitlePart] {
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    return window && window->windowHandle() ? window->windowHandle()->winId() : WId(0);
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

void DesktopWindowsJourney::Journey() {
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
    const auto placed = [&](const QString& ATitle) {
      TPlaced where;
      const bool inside = d.Eventually([&] {
        const WId window = WindowsJourneyId(ATitle);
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
    const auto look = [&](const QString& AName, const QString& ATitle) {
      const TPlaced where = placed(ATitle);
      TLayout layout;
      TLayout last;
      int same = 0;
      const bool settled = d.Eventually([&] {
        layout = LayoutOf(ATitle, XClient(WindowsJourneyId(ATitle)).topLeft(), area);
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

    // A menu of the workbook window, once the window has the keyboard again (a
    // window that closed hands it back on the window manager's time).
    const auto useMenu = [&](const QStringList& APath) {
      EXPECT_TRUE(d.Eventually([&] { return d.IsActiveWindow(QStringLiteral("Work1")); }))
          << "the workbook window did not become active; windows: " << WindowsJourneyList();
      return d.Menu(APath);
    };
    // Closes a modeless window as a user does: a click into it, and Escape once
    // it has the keyboard.
    const auto closeWindow = [&](const QString& ATitle) {
      return d.Eventually([&] {
        if (!d.HasWindow(ATitle)) return true;
        if (!d.IsActiveWindow(ATitle)) {
          d.ClickWindow(ATitle);
          return false;
        }
        d.Key(Qt::Key_Escape);
        return !d.HasWindow(ATitle);
      });
    };

    // Get Distance through Suez into the North Sea: the (S)ECA notice page
    // (672 x 672) and the canal notice, both centred over the workbook window.
    ASSERT_TRUE(GetDistanceThroughSuez(d));
    bool askedLsValues = false;
    ASSERT_TRUE(d.Eventually([&] {
      if (d.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) {
        if (!askedLsValues) look(QStringLiteral("LS Bunker Value"), QStringLiteral("LS Bunker Value"));
        askedLsValues = true;
        d.Click(QStringLiteral("Yes"));
      }
      return d.ModalText().contains(QStringLiteral("You have to pay Canal charge"));
    }, 60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    look(QStringLiteral("Canal notice"), QStringLiteral("Information"));
    EXPECT_EQ(look(QStringLiteral("(S)ECA page"), QStringLiteral("When You Pass the (S)ECA")).Client.size(),
              QSize(672, 672));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    ASSERT_TRUE(closeWindow(QStringLiteral("When You Pass the (S)ECA")));

    // The bunker simulator (client 1116 x 703 and more, as wide and tall as its
    // views): whole where the area holds it, else cut to the area and scrolled.
    ASSERT_TRUE(useMenu({"Tools", "Bunker Simulator"}));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString();
    const TPlaced simulator = look(QStringLiteral("Bunker Simulator"), QStringLiteral("Bunker Simulator"));
    if (screen == kRoomyScreen) {
      EXPECT_GE(simulator.Client.width(), 1116) << Describe(simulator.Client);
      EXPECT_GE(simulator.Client.height(), 703) << Describe(simulator.Client);
    }
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Bunker Simulator")); }));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // The vessel manager (950 x 530 after its list is shown).
    ASSERT_TRUE(useMenu({"Tools", "Vessel Manager"}));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    EXPECT_EQ(look(QStringLiteral("Vessel Manager"), QStringLiteral("Vessel Manager")).Client.size(), QSize(950, 530));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // The estimation analyzer (780 x 377).
    ASSERT_TRUE(useMenu({"Tools", "Estimation Analyzer"}));
    ASSERT_TRUE(d.WaitForModal("Estimation Analyzer"));
    EXPECT_EQ(look(QStringLiteral("Estimation Analyzer"), QStringLiteral("Estimation Analyzer")).Client.size(),
              QSize(780, 377));
    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // Result Plus (278 x 247), at the lower right corner of the sheet.
    ASSERT_TRUE(useMenu({"Tools", "Result Plus"}));
    ASSERT_TRUE(d.WaitForWindow("Result Plus"));
    EXPECT_EQ(look(QStringLiteral("Result Plus"), QStringLiteral("Result Plus")).Client.size(), QSize(278, 247));
    ASSERT_TRUE(closeWindow(QStringLiteral("Result Plus")));

    // Workbook Result (278 x 535), and the preview of its print, made 1200 x
    // 1000: as wide and as tall as that where the area holds it, else the area's.
    ASSERT_TRUE(useMenu({"Tools", "Workbook Result"}));
    ASSERT_TRUE(d.WaitForWindow("Workbook Result"));
    EXPECT_EQ(look(QStringLiteral("Workbook Result"), QStringLiteral("Workbook Result")).Client.size(),
              QSize(278, 535));
    ASSERT_TRUE(d.ClickInWindow("Workbook Result", QStringLiteral("Print")));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString();
    const TPlaced spreadsheet = look(QStringLiteral("Result preview"), QStringLiteral("Print Preview"));
    EXPECT_EQ(spreadsheet.Frame.width(), std::min(1200, area.width())) << Describe(spreadsheet.Frame);
    EXPECT_EQ(spreadsheet.Frame.height(), std::min(1000, area.height())) << Describe(spreadsheet.Frame);
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    ASSERT_TRUE(closeWindow(QStringLiteral("Workbook Result")));

    // The sheet's print preview, made 1222 x 999.
    ASSERT_TRUE(useMenu({"File", "Print Preview", "Print Preview (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    const TPlaced preview = look(QStringLiteral("Sheet preview"), QStringLiteral("Preview - "));
    EXPECT_EQ(preview.Frame.width(), std::min(1222, area.width())) << Describe(preview.Frame);
    EXPECT_EQ(preview.Frame.height(), std::min(999, area.height())) << Describe(preview.Frame);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // A page of the maker's in a browser window: the weather service, 830 x 535.
    ASSERT_TRUE(useMenu({"Tools", "Mavrel Weather Service"}));
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("Mavrel Weather Service")));
    EXPECT_EQ(look(QStringLiteral("Weather page"), QStringLiteral("Mavrel Weather Service")).Client.size(),
              QSize(830, 535));
    ASSERT_TRUE(closeWindow(QStringLiteral("Mavrel Weather Service")));

    // The options, each of their pages: at least 403 x 511, as large as the
    // pages ask for.
    ASSERT_TRUE(useMenu({"Tools", "Options"}));
    ASSERT_TRUE(d.WaitForModal("Options"));
    const QStringList pages = d.ModalTabs();
    EXPECT_GE(pages.size(), 5) << pages.join('|').toStdString();
    for (const QString& page : pages) {
      ASSERT_TRUE(d.ClickTab(page));
      const TPlaced options = look(QStringLiteral("Options: ") + page, QStringLiteral("Options"));
      EXPECT_GE(options.Client.width(), 403) << Describe(options.Client);
      EXPECT_GE(options.Client.height(), 511) << Describe(options.Client);
    }
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
  if (!keepTo.isEmpty()) {
    EXPECT_TRUE(WindowsJourneyWrite(keepTo, kept)) << keepTo.toStdString();
  }
}

TEST_F(DesktopWindows1024Journey, EveryControlOfTheLargerWindowsIsWithinReach) {
  TM_ON_DESKTOP();
  Journey();
}

TEST_F(DesktopWindows1366Journey, EveryControlOfTheLargerWindowsIsWithinReach) {
  TM_ON_DESKTOP();
  Journey();
}

TEST_F(DesktopWindows1280Journey, EveryControlOfTheLargerWindowsIsWithinReach) {
  TM_ON_DESKTOP();
  Journey();
}

}  // namespace
}  // namespace tmjourney
