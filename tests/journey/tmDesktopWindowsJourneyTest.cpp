// The program's larger windows on a 1280 x 800 desktop (openbox): each opens
// with its whole frame inside the work area, as the window system has it. The
// user has parked the workbook window at the lower right, partly beyond the
// screen's right and bottom edges, where a window centred over it would run off
// the screen: a window the area holds is moved inside it at its own size; only
// a window larger than the area (the print previews, taller than 800) is
// shrunk to it.

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSystem.h"
#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace tmjourney {
namespace {

using DesktopWindowsJourney = DesktopJourneyTest;

// The X window of the first visible top-level window whose title holds the
// part: the one its window has now (a window the toolkit made again has a new
// one, which the widget's own id does not follow).
WId WindowId(const QString& ATitlePart) {
  return OnGui([ATitlePart] {
    QWidget* window = WindowTitled(ATitlePart, TitleMatch::Part);
    return window && window->windowHandle() ? window->windowHandle()->winId() : WId(0);
  });
}

// The program's visible top-level windows, "title 0xid" each, for the
// messages of failed checks.
std::string Windows() {
  return OnGui([] {
    QStringList windows;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible())
        windows << QStringLiteral("%1 0x%2").arg(w->windowTitle()).arg(quint64(w->windowHandle()->winId()), 0, 16);
    return windows.join(QStringLiteral(" | ")).toStdString();
  });
}

struct TPlaced {
  QRect Frame;
  QRect Client;
};

TEST_F(DesktopWindowsJourney, TheLargerWindowsOpenWhollyInsideTheWorkAreaAtTheirOwnSize) {
  TM_ON_DESKTOP();
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  Run([](TDriver& d) {
    ASSERT_TRUE(SignInPastTheNews(d));

    const QRect area = XWorkArea();
    ASSERT_EQ(area, QRect(0, 0, kScreenWidth, kScreenHeight)) << Describe(area);
    // The workbook window at its smallest (800 x 600), moved as a user drags it,
    // to 700, 250: it reaches 220 pixels past the right edge and 50 past the bottom.
    const WId workbook = WindowId(QStringLiteral("Work1"));
    ASSERT_NE(workbook, WId(0));
    const QString id = QString::number(workbook);
    AskX("xdotool", {QStringLiteral("windowsize"), id, QStringLiteral("800"), QStringLiteral("600")});
    AskX("xdotool", {QStringLiteral("windowmove"), id, QStringLiteral("700"), QStringLiteral("250")});
    ASSERT_TRUE(d.Eventually([&] {
      const QRect frame = d.WindowFrame(QStringLiteral("Work1"));
      return XFrame(workbook).left() >= 690 && frame.left() >= 690 && frame.bottom() >= kScreenHeight;
    })) << Describe(XFrame(workbook)) << " / " << Describe(d.WindowFrame(QStringLiteral("Work1")));

    // Where the window with the title lies once the window system has placed it:
    // wholly inside the work area (for at most five seconds it may still be on
    // its way).
    const auto placed = [&](const QString& ATitle) {
      TPlaced where;
      const bool inside = d.Eventually([&] {
        const WId window = WindowId(ATitle);
        if (!window) return false;
        where.Frame = XFrame(window);
        where.Client = XClient(window);
        return !where.Frame.isNull() && area.contains(where.Frame);
      }, 5000);
      EXPECT_TRUE(inside) << ATitle.toStdString() << ": " << Describe(where.Frame) << " on " << Describe(area)
                          << "; windows: " << Windows();
      return where;
    };

    // Get Distance through Suez into the North Sea: the (S)ECA notice page
    // (672 x 672) and the canal notice, both centred over the workbook window.
    ASSERT_TRUE(GetDistanceThroughSuez(d));
    bool askedLsValues = false;
    ASSERT_TRUE(d.Eventually([&] {
      if (d.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) {
        if (!askedLsValues) placed(QStringLiteral("LS Bunker Value"));
        askedLsValues = true;
        d.Click(QStringLiteral("Yes"));
      }
      return d.ModalText().contains(QStringLiteral("You have to pay Canal charge"));
    }, 60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    placed(QStringLiteral("Information"));
    EXPECT_EQ(placed(QStringLiteral("When You Pass the (S)ECA")).Client.size(), QSize(672, 672));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.ClickWindow(QStringLiteral("When You Pass the (S)ECA")));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("When You Pass the (S)ECA")); }));

    // The bunker simulator (client 1116 x 703 and more, as wide and tall as its views).
    ASSERT_TRUE(d.Menu("Tools", "Bunker Simulator"));
    ASSERT_TRUE(d.WaitForWindow("Bunker Simulator")) << d.ModalTitle().toStdString();
    const TPlaced simulator = placed(QStringLiteral("Bunker Simulator"));
    EXPECT_GE(simulator.Client.width(), 1116) << Describe(simulator.Client);
    EXPECT_GE(simulator.Client.height(), 703) << Describe(simulator.Client);
    ASSERT_TRUE(d.ClickInWindow("Bunker Simulator", "Close"));
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Bunker Simulator")); }));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();

    // The vessel manager (950 x 530 after its list is shown).
    ASSERT_TRUE(d.Menu("Tools", "Vessel Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    EXPECT_EQ(placed(QStringLiteral("Vessel Manager")).Client.size(), QSize(950, 530));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // The estimation analyzer (780 x 377).
    ASSERT_TRUE(d.Menu("Tools", "Estimation Analyzer"));
    ASSERT_TRUE(d.WaitForModal("Estimation Analyzer"));
    EXPECT_EQ(placed(QStringLiteral("Estimation Analyzer")).Client.size(), QSize(780, 377));
    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // Result Plus (278 x 247), at the lower right corner of the sheet.
    ASSERT_TRUE(d.Menu("Tools", "Result Plus"));
    ASSERT_TRUE(d.WaitForWindow("Result Plus"));
    EXPECT_EQ(placed(QStringLiteral("Result Plus")).Client.size(), QSize(278, 247));
    ASSERT_TRUE(d.ClickWindow("Result Plus"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Result Plus")); }));

    // Workbook Result (278 x 535), and the preview of its print, made 1200 x
    // 1000: 1200 wide, and as tall as the area.
    ASSERT_TRUE(d.Menu("Tools", "Workbook Result"));
    ASSERT_TRUE(d.WaitForWindow("Workbook Result"));
    EXPECT_EQ(placed(QStringLiteral("Workbook Result")).Client.size(), QSize(278, 535));
    ASSERT_TRUE(d.ClickInWindow("Workbook Result", QStringLiteral("Print")));
    ASSERT_TRUE(d.WaitForModal("Print Preview", 60000)) << d.ModalTitle().toStdString();
    const TPlaced spreadsheet = placed(QStringLiteral("Print Preview"));
    EXPECT_EQ(spreadsheet.Frame.width(), 1200) << Describe(spreadsheet.Frame);
    EXPECT_EQ(spreadsheet.Frame.height(), area.height()) << Describe(spreadsheet.Frame);
    ASSERT_TRUE(d.Click("Close Print Preview"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    ASSERT_TRUE(d.ClickWindow("Workbook Result"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Workbook Result")); }));

    // The sheet's print preview, made 1222 x 999.
    ASSERT_TRUE(d.Menu({"File", "Print Preview", "Print Preview (Portrait)"}));
    ASSERT_TRUE(d.WaitForModal("Preview - ", 60000)) << d.ModalTitle().toStdString();
    const TPlaced preview = placed(QStringLiteral("Preview - "));
    EXPECT_EQ(preview.Frame.width(), 1222) << Describe(preview.Frame);
    EXPECT_EQ(preview.Frame.height(), area.height()) << Describe(preview.Frame);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();

    // A page of the maker's in a browser window: the weather service, 830 x 535.
    ASSERT_TRUE(d.Menu("Tools", "Mavrel Weather Service"));
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("Mavrel Weather Service")));
    EXPECT_EQ(placed(QStringLiteral("Mavrel Weather Service")).Client.size(), QSize(830, 535));
    ASSERT_TRUE(d.ClickWindow(QStringLiteral("Mavrel Weather Service")));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return !d.HasWindow(QStringLiteral("Mavrel Weather Service")); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
