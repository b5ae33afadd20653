// A window the user opens while one of the program's stay-on-top pages is
// open is seen whole and has the keyboard, as the window system has it
// (openbox, 1280 x 800). Each page in turn: the news page the sign-in brings
// up, the "When You Pass the (S)ECA" page of Get Distance through Suez, and
// the bunker prices page of Tools > Bunker Index. With the page open, every
// modeless window the program names (TtmeWorkbookModeless) and every window
// of the Tools menu (read from the running window: the vessel manager, the
// analyzer, Result Plus, Workbook Result, the bunker simulator, ...) is
// opened from the workbook window; where its frame meets the page's it stacks
// above the page, and the window system has given it the keyboard
// (_NET_ACTIVE_WINDOW). A popup inside the workbook window (the route
// options) counts as its window. Then the page is clicked, which brings it
// over the windows that stay open (Result Plus, Workbook Result, the bunker
// simulator), and the command that opened each one is given again: the window
// comes above the page with the keyboard.

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSweep.h"
#include "tmDesktopWindowSystem.h"
#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"
#include "tmJourneyEnumerators.h"

#include "sheetview/workbook/tmWorkbookToolOpener.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

namespace tmjourney {
namespace {

const QString kNewsPage = QStringLiteral("News from Mavrel");
const QString kSecaPage = QStringLiteral("When You Pass the (S)ECA");
const QString kBunkerPricesPage = QStringLiteral("Bunker Prices");

// Closes the news page the sign-in brought up, as a user does.
bool ClosePagesJourneyNews(TDriver& ADriver) {
  return ADriver.Eventually([&] {
    if (!ADriver.HasWindow(kNewsPage)) return true;
    if (ADriver.IsActiveWindow(kNewsPage)) {
      ADriver.Key(Qt::Key_Escape);
    } else {
      ADriver.ClickWindow(kNewsPage);
    }
    return false;
  });
}

class DesktopPagesJourney : public DesktopJourneyTest {
 protected:
  // Opens the page the suite is about, after the sign-in; false when it did not come.
  virtual bool OpenPage(TDriver& ADriver) = 0;
  virtual QString PageTitle() const = 0;
  void Journey();
};

// Two ports of a voyage, so that the bunker simulator opens on them.
bool PagesJourneyVoyage(TDriver& ADriver) {
  return ADriver.EnterCell({"PortRotationView", "PortName", 1}, QStringLiteral("Singapore")) &&
         ADriver.EnterCell({"PortRotationView", "PortName", 2}, QStringLiteral("Rotterdam"));
}

class DesktopNewsPageJourney : public DesktopPagesJourney {
 protected:
  // The voyage typed while the news stay open.
  bool OpenPage(TDriver& ADriver) override { return PagesJourneyVoyage(ADriver); }
  QString PageTitle() const override { return kNewsPage; }
};

class DesktopSecaPageJourney : public DesktopPagesJourney {
 protected:
  bool OpenPage(TDriver& ADriver) override {
    if (!ClosePagesJourneyNews(ADriver) || !GetDistanceThroughSuez(ADriver)) return false;
    const bool noticed = ADriver.Eventually([&] {
      if (ADriver.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) ADriver.Click(QStringLiteral("Yes"));
      return ADriver.ModalText().contains(QStringLiteral("You have to pay Canal charge"));
    }, 60000);
    if (!noticed) return false;
    ADriver.Key(Qt::Key_Return);
    return ADriver.WaitForNoModal() && ADriver.WaitForWindow(kSecaPage);
  }
  QString PageTitle() const override { return kSecaPage; }
};

class DesktopBunkerPricesPageJourney : public DesktopPagesJourney {
 protected:
  bool OpenPage(TDriver& ADriver) override {
    return ClosePagesJourneyNews(ADriver) && PagesJourneyVoyage(ADriver) &&
           ADriver.Menu({QStringLiteral("Tools"), QStringLiteral("Bunker Index (by VIVOZE)")}) &&
           ADriver.WaitForWindow(kBunkerPricesPage);
  }
  QString PageTitle() const override { return kBunkerPricesPage; }
};

// The X window of the swept window (of the window it lies in, for a popup);
// 0 when it is gone.
WId PagesJourneyId(quintptr AWidget) {
  return OnGui([AWidget] {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
      if (quintptr(window) == AWidget && window->isVisible() && window->windowHandle())
        return window->windowHandle()->winId();
    }
    for (QWidget* window : windows) {
      if (!window->isVisible() || !window->windowHandle()) continue;
      for (QWidget* child : window->findChildren<QWidget*>()) {
        if (quintptr(child) == AWidget && !child->isWindow()) return window->windowHandle()->winId();
      }
    }
    return WId(0);
  });
}

// The X window of the first visible top-level window whose title holds the text.
WId PagesJourneyTitled(const QString& ATitle) {
  return OnGui([ATitle] {
    QWidget* window = WindowTitled(ATitle, TitleMatch::Part);
    return window && window->windowHandle() ? window->windowHandle()->winId() : WId(0);
  });
}

// Where the swept window lies on the screen: its frame, or a popup's own
// rectangle inside its window.
QRect PagesJourneyPlace(const TSweptWindow& AWindow, WId AId) {
  if (!AWindow.IsInside) return XFrame(AId);
  const QPoint client = XClient(AId).topLeft();
  const QRect inside = OnGui([&AWindow] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      for (QWidget* child : window->findChildren<QWidget*>()) {
        if (quintptr(child) == AWindow.Widget && !child->isWindow())
          return QRect(child->mapTo(window, QPoint(0, 0)), child->size());
      }
    }
    return QRect();
  });
  return inside.translated(client);
}

// A point of the page's client area outside the windows' frames; none when
// they cover it all.
std::optional<QPoint> PagesJourneySpot(const QRect& APage, const QList<QRect>& AWindows) {
  for (int y = 1; y < 8; ++y) {
    for (int x = 1; x < 8; ++x) {
      const QPoint point(APage.left() + APage.width() * x / 8, APage.top() + APage.height() * y / 8);
      if (std::none_of(AWindows.cbegin(), AWindows.cend(), [&](const QRect& AFrame) { return AFrame.contains(point); }))
        return point;
    }
  }
  return std::nullopt;
}

QString PagesJourneyText(const QRect& ARect) {
  return QStringLiteral("%1,%2 %3x%4").arg(ARect.x()).arg(ARect.y()).arg(ARect.width()).arg(ARect.height());
}

// Whether the window is seen whole beside or above the page and has the
// keyboard, as the window system has it now; what is wrong, else empty.
std::string PagesJourneyHidden(const TSweptWindow& AWindow, WId APage) {
  const WId id = PagesJourneyId(AWindow.Widget);
  if (!id) return "the window is gone";
  const QList<WId> stacking = XStackingOrder();
  const QRect place = PagesJourneyPlace(AWindow, id);
  const QRect page = XFrame(APage);
  if (place.intersects(page) && stacking.indexOf(id) < stacking.indexOf(APage))
    return QStringLiteral("it lies under the page: %1 under %2")
        .arg(PagesJourneyText(place), PagesJourneyText(page))
        .toStdString();
  const WId active = XActiveWindow();
  if (active != id)
    return QStringLiteral("the keyboard is with 0x%1 (%2), not with it")
        .arg(quint64(active), 0, 16)
        .arg(XTitle(active))
        .toStdString();
  return std::string();
}

void DesktopPagesJourney::Journey() {
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  const QString pageTitle = PageTitle();
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForWindow(kNewsPage));
    ASSERT_TRUE(OpenPage(d)) << d.ModalBox().toStdString() << " / " << d.WindowTitles().join('|').toStdString();
    const WId page = PagesJourneyTitled(pageTitle);
    ASSERT_NE(page, WId(0)) << d.WindowTitles().join('|').toStdString();

    // The ways: the modeless windows and the Tools menu's commands, each once.
    QList<TWindowWay> ways;
    QStringList names;
    QStringList modeless;
    for (const TEnumerator& kind : Enumerators<TtmeWorkbookModeless>()) {
      const QList<TWindowWay> kindWays = ModelessWindowWays(kind.Name);
      EXPECT_FALSE(kindWays.isEmpty()) << "no way into the modeless window " << kind.Name.toStdString();
      for (const TWindowWay& way : kindWays) {
        ways << way;
        names << way.Name;
        modeless << way.Name;
      }
    }
    for (const TWindowWay& way : CommandWays({})) {
      if (way.Name.startsWith(QStringLiteral("menu Tools > ")) && !names.contains(way.Name)) {
        ways << way;
        names << way.Name;
      }
    }
    EXPECT_GE(ways.size(), 12) << names.join('|').toStdString();

    // Each opened from the workbook window while the page is open; the windows
    // that stay open are kept for the second call.
    QList<QPair<TWindowWay, TSweptWindow>> open;
    for (const TWindowWay& way : std::as_const(ways)) {
      ASSERT_TRUE(XViewable(page)) << way.Name.toStdString() << ": the page is gone";
      const TSweptWindow window = OpenSweptWindow(d, way);
      if (!window) continue;
      std::string hidden;
      EXPECT_TRUE(d.Eventually([&] { return (hidden = PagesJourneyHidden(window, page)).empty(); }, 10000))
          << way.Name.toStdString() << " (" << window.Title.toStdString() << "): " << hidden;
      // A modeless window of the workbook window stays for the second call.
      if (modeless.contains(way.Name) && !window.IsInside && !window.IsModal) {
        open << qMakePair(way, window);
        continue;
      }
      CloseSweptWindow(d, window, way);
    }

    // The page clicked comes over the windows left open; the command once
    // more brings each above it, with the keyboard (Result Plus's command is
    // disabled while it is open).
    for (const auto& [way, window] : std::as_const(open)) {
      ASSERT_TRUE(IsSweptWindowShown(window.Widget)) << way.Name.toStdString();
      if (way.IsOn && !OnGui(way.IsOn)) continue;
      // A click into the page where none of the windows left open lies over
      // it (the one brought above it last among them), as the user's; where
      // they cover the whole page, the page picked from a task bar.
      QList<QRect> over;
      for (const auto& kept : std::as_const(open)) {
        if (const WId id = PagesJourneyId(kept.second.Widget)) over << XFrame(id);
      }
      const std::optional<QPoint> spot = PagesJourneySpot(XClient(page), over);
      if (!spot) {
        AskX("xdotool", {QStringLiteral("windowactivate"), QString::number(page)});
      } else {
        AskX("xdotool", {QStringLiteral("mousemove"), QString::number(spot->x()), QString::number(spot->y()),
                         QStringLiteral("click"), QStringLiteral("1")});
      }
      ASSERT_TRUE(d.Eventually([&] { return XActiveWindow() == page; })) << way.Name.toStdString();
      ASSERT_TRUE(way.Open(d)) << way.Name.toStdString();
      std::string hidden;
      EXPECT_TRUE(d.Eventually([&] { return (hidden = PagesJourneyHidden(window, page)).empty(); }, 10000))
          << way.Name.toStdString() << " again: " << hidden;
    }
    for (const auto& [way, window] : std::as_const(open)) CloseSweptWindow(d, window, way);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(DesktopNewsPageJourney, AWindowOpenedOverTheNewsIsSeenWholeWithTheKeyboard) {
  TM_ON_DESKTOP();
  Journey();
}

TEST_F(DesktopSecaPageJourney, AWindowOpenedOverTheSecaPageIsSeenWholeWithTheKeyboard) {
  TM_ON_DESKTOP();
  Journey();
}

TEST_F(DesktopBunkerPricesPageJourney, AWindowOpenedOverTheBunkerPricesIsSeenWholeWithTheKeyboard) {
  TM_ON_DESKTOP();
  Journey();
}

}  // namespace
}  // namespace tmjourney
