// The program on a desktop as users have it: a window manager (openbox) on a
// 1280 x 800 screen (a laptop's 1024 x 768 for the windows a busy desktop frames late),
// where it stacks, places and minimises the windows.

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSystem.h"
#include "tmJourneyDriverFind.h"

#include "sheetview/workbook/tmWorkbookForm.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QWindow>

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using DesktopJourney = DesktopJourneyTest;

// A laptop's small screen, where a workbook window of its first size does not fit.
class DesktopSmallScreenJourney : public DesktopJourneyTest {
 protected:
  QSize ScreenSize() const override { return {1024, 768}; }
};

// The boxes of the first start are seen: the splash steps aside for every one
// and the box lies on top of the stack; Enter answers the notice.
TEST_F(DesktopJourney, TheFirstStartBoxesLieAboveTheSplashAndEnterAnswersThem) {
  TM_ON_DESKTOP();
  Run([](TDriver& d) {
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("End User License Agreement")));
    EXPECT_FALSE(d.HasWindow(QStringLiteral("SplashForm"))) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.Eventually([&] { return StackingOrder().value(StackingOrder().size() - 1).startsWith("End User"); }))
        << StackingOrder().join('|').toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("I accept the agreement")));
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    // An administrator is told that the file type gets registered, while the
    // splash says "Checking Extentions ...".
    if (d.WaitForModal(QStringLiteral("registering new file format"), 10000)) {
      EXPECT_FALSE(d.HasWindow(QStringLiteral("SplashForm")));
      EXPECT_TRUE(d.Eventually([&] { return StackingOrder().value(StackingOrder().size() - 1) == "Information"; }))
          << StackingOrder().join('|').toStdString();
      EXPECT_EQ(d.ModalFocus(), "Ok");
      d.Key(Qt::Key_Return);
      EXPECT_TRUE(d.Eventually([&] { return !d.ModalText().contains(QStringLiteral("registering new file format")); }))
          << "Enter left the notice up";
    }
    // No personal information yet: Options on that page, above the splash too.
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Options"))) << d.WindowTitles().join('|').toStdString();
    EXPECT_FALSE(d.HasWindow(QStringLiteral("SplashForm")));
    EXPECT_TRUE(d.Eventually([&] { return StackingOrder().value(StackingOrder().size() - 1) == "Options"; }))
        << StackingOrder().join('|').toStdString();
    EXPECT_EQ(d.ModalCurrentTab(), "Personal Information");
    ASSERT_TRUE(d.ClickField(QStringLiteral("mvcxteName")));
    d.Type(QStringLiteral("Hana Weber"));
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    ASSERT_TRUE(SignIn(d)) << d.WindowTitles().join('|').toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

// The X window of the program's visible window whose title starts with the
// text (0 when there is none on the display).
WId XWindowTitled(const QString& ATitleStart) {
  return OnGui([ATitleStart] {
    QWidget* window = WindowTitled(ATitleStart, TitleMatch::Start);
    return window && window->windowHandle() && window->windowHandle()->handle() ? window->windowHandle()->winId()
                                                                                : WId(0);
  });
}

// On a 1280 x 800 screen the window's whole frame, title bar and status bar
// included, lies on the screen, also after a workbook was loaded into it; a
// minimised window comes back to the front when the program is started again
// with its file, or alone.
TEST_F(DesktopJourney, TheWindowStaysOnTheScreenAndComesBackWhenMinimised) {
  TM_ON_DESKTOP();
  ReturningUser();
  const QString home = HomePath();
  Run([home](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // The frame where the X server and the window manager have it, as the user
    // sees it: the toolkit's own record of a window's place can lag behind it.
    const auto onScreen = [&d](const QString& ATitle) {
      return d.Eventually([&] {
        const QRect frame = XFrame(XWindowTitled(ATitle));
        return !frame.isNull() && XWorkArea().contains(frame);
      }, 5000);
    };
    const auto describe = [&d](const QString& ATitle) {
      return Describe(XFrame(XWindowTitled(ATitle))) + " on " + Describe(XWorkArea()) + " (the toolkit's record: " +
             Describe(d.WindowFrame(ATitle)) + ")";
    };
    EXPECT_TRUE(onScreen("Work1")) << describe("Work1");

    // Saved as "Voyage 03".
    d.Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(d.WaitForModal("Save As"));
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Voyage 03");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage 03"); }));
    const QString file = FindWorkbook(home, QStringLiteral("Voyage 03"));
    ASSERT_FALSE(file.isEmpty());

    // Minimised, then started again with its file: it comes back to the front.
    ASSERT_TRUE(d.MinimizeWindow("Voyage 03"));
    ASSERT_TRUE(d.Eventually([&] { return d.IsMinimized("Voyage 03"); }));
    EXPECT_EQ(d.StartProgramAgain({file}), 0);
    EXPECT_TRUE(d.Eventually([&] { return !d.IsMinimized("Voyage 03") && d.IsActiveWindow("Voyage 03"); }))
        << "the window of the file stays minimised";
    EXPECT_EQ(d.WorkbookWindowCount(), 1);

    // Minimised, then the program alone: the current window comes back.
    ASSERT_TRUE(d.MinimizeWindow("Voyage 03"));
    ASSERT_TRUE(d.Eventually([&] { return d.IsMinimized("Voyage 03"); }));
    EXPECT_EQ(d.StartProgramAgain({}), 0);
    EXPECT_TRUE(d.Eventually([&] { return !d.IsMinimized("Voyage 03"); })) << "the window stays minimised";

    // A new window, the first one closed, and the file opened into the empty one.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.ActivateWorkbook("Voyage 03"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));
    EXPECT_EQ(d.StartProgramAgain({file}), 0);
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage 03"); }, 60000));
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_TRUE(onScreen("Voyage 03")) << describe("Voyage 03");
  });
  EXPECT_FALSE(ProgramEnded());
}

// Cargo History opens centred over its workbook window; the coordinates
// dialog of a port cell opens above the cell, its frame ending 20 pixels over it.
TEST_F(DesktopJourney, HistoryAndCoordinatesOpenWhereTheyBelong) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"CargoView", "CargoName", 0}, "COAL"));
    ASSERT_TRUE(d.ClickCell({"CargoView", "CargoHistory", 0}));
    ASSERT_TRUE(d.WaitForModal("Cargo History"));
    EXPECT_TRUE(d.Eventually([&] {
      const QPoint offset = d.WindowFrame("Cargo History").center() - d.WindowFrame("Work1").center();
      return offset.manhattanLength() <= 2;
    }, 5000)) << Describe(d.WindowFrame("Cargo History")) << " over "
              << Describe(d.WindowFrame("Work1"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal());

    const QRect cell = d.CellScreenRect({"PortRotationView", "PortName", 1});
    ASSERT_TRUE(d.ClickCell({"PortRotationView", "PortName", 1}));
    d.Type("1");
    ASSERT_TRUE(d.WaitForModal("Coordinates"));
    EXPECT_TRUE(d.Eventually([&] {
      const QRect frame = d.WindowFrame("Coordinates");
      return frame.x() == cell.x() && frame.y() + frame.height() == cell.y() - 20;
    }, 5000)) << Describe(d.WindowFrame("Coordinates")) << " for the cell at "
              << Describe(cell);
    d.Key(Qt::Key_Escape);
    EXPECT_TRUE(d.WaitForNoModal());
  });
  EXPECT_FALSE(ProgramEnded());
}

// The X window of the workbook window (0 while there is none on the display).
WId XWorkbookWindow() {
  return OnGui([] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<TtmWorkbookForm*>(window) && window->isVisible() && window->windowHandle() &&
          window->windowHandle()->handle())
        return window->windowHandle()->winId();
    }
    return WId(0);
  });
}

// A busy desktop frames a window seconds after the program showed it (here the
// window manager is held for 4 s after the program started). The workbook
// window, placed before its frame was known, lies wholly on a 1024 x 768
// screen once the window manager framed it.
TEST_F(DesktopSmallScreenJourney, AWindowFramedLateLiesWhollyOnTheScreen) {
  TM_ON_DESKTOP();
  ReturningUser();
  ASSERT_TRUE(HoldWindowManager(true));
  Run([](TDriver& d) {
    WId workbook = 0;
    {
      // Let go 4 s after the program showed its workbook window.
      const auto goOn = qScopeGuard([] { HoldWindowManager(false); });
      ASSERT_TRUE(d.Eventually([&] { return (workbook = XWorkbookWindow()) != 0; }, 60000));
      std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    }
    const QRect area = XWorkArea();
    ASSERT_EQ(area, QRect(0, 0, 1024, 768)) << Describe(area);
    EXPECT_TRUE(d.Eventually([&] { return area.contains(XFrame(workbook)); }, 5000))
        << "framed late: " << Describe(XFrame(workbook));
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(area.contains(XFrame(workbook))) << "signed in: " << Describe(XFrame(workbook));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
