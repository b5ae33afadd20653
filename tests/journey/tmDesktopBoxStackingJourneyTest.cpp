// The boxes of Get Distance on a voyage through Suez with the (S)ECA notice on,
// as the window system has them (openbox, 1280 x 800): the low-sulphur question
// when it is asked and the canal notice "Information", which closes itself after
// its count-down, each lie above every other window of the program for as long
// as they are mapped, also above the "When You Pass the (S)ECA" page that opened
// just before the notice. While the notice counts down, the page is brought
// forward through the window system (as a late request of the page window to be
// activated, or the user's pick in a task bar, would): the page stays under the
// notice, and the notice has the keyboard again; then the workbook window, which
// the notice does not belong to, is brought forward too and stays under it.
//
// The modal "(S)ECA Options" form of a port line opens above that page too, with
// the keyboard, also where the page lies over the place it opens at.
//
// When the notice closes by itself, the program takes the keyboard back only if
// the user stayed in it: a user who went to another program's window (a second
// X client, started from a helper built with the journeys) while the notice
// counted down stays there, with that window above the workbook window.

#include "tmDesktopFixture.h"
#include "tmDesktopOtherProgram.h"
#include "tmDesktopWindowSystem.h"

#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>

namespace tmjourney {
namespace {

using DesktopBoxStackingJourney = DesktopJourneyTest;

const QString kSecaPageTitle = QStringLiteral("When You Pass the (S)ECA");

struct TProgramWindow {
  WId Id = 0;
  QString Title;
  // A modal dialog with a title bar: a box, a question, a notice (not a
  // progress window).
  bool IsBox = false;
};

// The program's visible top-level windows with the X windows they have now.
QList<TProgramWindow> ProgramWindows() {
  return OnGui([] {
    QList<TProgramWindow> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (!w->isVisible() || !w->windowHandle()) continue;
      const auto* dialog = qobject_cast<QDialog*>(w);
      const bool framed = !w->windowFlags().testFlag(Qt::FramelessWindowHint);
      windows << TProgramWindow{w->windowHandle()->winId(), w->windowTitle(), dialog && dialog->isModal() && framed};
    }
    return windows;
  });
}

// The X window of the program's first visible top-level window whose title
// contains the text; 0 when there is none.
WId ProgramWindowId(const QString& ATitlePart) {
  for (const TProgramWindow& window : ProgramWindows()) {
    if (window.Title.contains(ATitlePart)) return window.Id;
  }
  return 0;
}

// Answers the low-sulphur question when it is asked and waits until the canal
// notice of Get Distance is mapped; its X window, 0 when it did not come.
WId AwaitCanalNotice(TDriver& ADriver) {
  WId notice = 0;
  ADriver.Eventually([&] {
    if (ADriver.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) ADriver.Click(QStringLiteral("Yes"));
    if (!ADriver.ModalText().contains(QStringLiteral("You have to pay Canal charge"))) return false;
    notice = ProgramWindowId(QStringLiteral("Information"));
    return notice != 0 && XViewable(notice);
  }, 60000);
  return notice;
}

TEST_F(DesktopBoxStackingJourney, EachBoxOfGetDistanceLiesAboveEveryOtherWindowWhileItIsOpen) {
  TM_ON_DESKTOP();
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  Run([](TDriver& d) {
    ASSERT_TRUE(SignInPastTheNews(d));

    ASSERT_TRUE(GetDistanceThroughSuez(d));

    // Looks at the windows again and again until the notice has come and gone
    // (no key is pressed for it: it closes itself).
    QStringList violations;
    QString noticeTitle;
    WId notice = 0;
    bool pageAsked = false;
    bool keyboardBack = false;
    bool workbookAsked = false;
    QElapsedTimer clock;
    clock.start();
    qint64 noticeMapped = -1;
    qint64 noticeGone = -1;
    while (clock.elapsed() < 90000 && noticeGone < 0) {
      const QList<TProgramWindow> windows = ProgramWindows();
      const QList<WId> stack = XStackingOrder();
      bool anyBox = false;
      for (const TProgramWindow& box : windows) {
        if (!box.IsBox) continue;
        anyBox = true;
        const qsizetype position = stack.indexOf(box.Id);
        if (position < 0 || !XViewable(box.Id)) continue;
        if (box.Title == QLatin1String("Information") && noticeMapped < 0) {
          // Read from the window system while the window is mapped.
          noticeTitle = XTitle(box.Id);
          notice = box.Id;
          noticeMapped = clock.elapsed();
        }
        for (const TProgramWindow& other : windows) {
          if (other.IsBox || stack.indexOf(other.Id) < position) continue;
          violations << QStringLiteral("%1 under %2 at %3 ms").arg(box.Title, other.Title).arg(clock.elapsed());
        }
      }
      if (noticeMapped >= 0 && !anyBox) noticeGone = clock.elapsed();
      // The low-sulphur question, once looked at: the user takes the normal values.
      if (d.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) d.Click(QStringLiteral("Yes"));
      if (noticeMapped >= 0 && noticeGone < 0 && !pageAsked) {
        // The page raised through the window system (once it has its title).
        for (const TProgramWindow& window : windows) {
          if (!window.Title.startsWith(kSecaPageTitle)) continue;
          AskX("xdotool", {QStringLiteral("windowraise"), QString::number(window.Id)});
          pageAsked = true;
        }
      } else if (pageAsked && noticeGone < 0 && !keyboardBack) {
        keyboardBack = XActiveWindow() == notice;
      } else if (keyboardBack && noticeGone < 0 && !workbookAsked) {
        // Then the workbook window, as a click on it would.
        for (const TProgramWindow& window : windows) {
          if (!window.Title.contains(QStringLiteral("Signed In"))) continue;
          AskX("xdotool", {QStringLiteral("windowraise"), QString::number(window.Id)});
          workbookAsked = true;
        }
      }
    }
    ASSERT_GE(noticeMapped, 0) << "the notice was never seen mapped";
    EXPECT_TRUE(pageAsked) << "the page never came while the notice was up";
    EXPECT_TRUE(noticeTitle.startsWith(QStringLiteral("Information"))) << noticeTitle.toStdString();
    EXPECT_TRUE(violations.isEmpty()) << violations.mid(0, 10).join('\n').toStdString();
    EXPECT_TRUE(keyboardBack) << "the page kept the keyboard while the notice was up";
    EXPECT_TRUE(workbookAsked) << "the workbook window was never raised while the notice was up";
    // It closed by itself after its five seconds (give or take the time to look).
    ASSERT_GE(noticeGone, 0) << "the notice is still up";
    EXPECT_GE(noticeGone - noticeMapped, 3500);
    EXPECT_LE(noticeGone - noticeMapped, 9000);
    EXPECT_TRUE(d.HasWindow(kSecaPageTitle));
  });
  EXPECT_FALSE(ProgramEnded());
}


using DesktopModalAbovePageJourney = DesktopJourneyTest;

// The page stays open after Get Distance; the user drags it beside the
// ROTTERDAM line, over the place where that line's "(S)ECA Options" form opens
// (at the bottom right corner of its (S)ECA cell), and clicks the (S)ECA circle. The
// form lies above the page, over it, and has the keyboard: Escape typed on the
// X keyboard closes it. The page is on top again afterwards.
TEST_F(DesktopModalAbovePageJourney, TheSecaOptionsFormOpensAboveTheSecaPageWithTheKeyboard) {
  TM_ON_DESKTOP();
  ReturningUser();
  MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
  Run([](TDriver& d) {
    ASSERT_TRUE(SignInPastTheNews(d));
    ASSERT_TRUE(GetDistanceThroughSuez(d));
    ASSERT_NE(AwaitCanalNotice(d), WId(0)) << d.ModalBox().toStdString();
    // The user does not wait for the count-down.
    ASSERT_TRUE(d.Click(QStringLiteral("Ok")));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    const WId page = ProgramWindowId(kSecaPageTitle);
    const WId workbook = ProgramWindowId(QStringLiteral("Signed In"));
    ASSERT_NE(page, WId(0)) << d.WindowTitles().join('|').toStdString();
    ASSERT_NE(workbook, WId(0)) << d.WindowTitles().join('|').toStdString();

    int rotterdam = -1;
    for (int row = 0; row < 8 && rotterdam < 0; ++row) {
      if (d.CellText({"PortRotationView", "PortName", row}).startsWith(QStringLiteral("ROTTERDAM"))) rotterdam = row;
    }
    ASSERT_GE(rotterdam, 0);
    const TCell seca{"PortRotationView", "SecaPort", rotterdam};
    const QRect cell = d.CellScreenRect(seca);
    ASSERT_FALSE(cell.isNull());
    // Where the form comes: its frame's top left at the cell's bottom right.
    const QPoint corner = cell.bottomRight();
    const QPoint insideTheForm = corner + QPoint(100, 70);
    // The page is dragged to the right of the cell, over the place (the window
    // manager keeps it inside the screen, and it is too tall to lie below the line).
    AskX("xdotool", {QStringLiteral("windowmove"), QString::number(page), QString::number(corner.x() + 8),
                     QStringLiteral("60")});
    ASSERT_TRUE(d.Eventually([&] {
      const QRect frame = XFrame(page);
      return frame.left() > cell.right() && frame.contains(insideTheForm);
    }, 5000)) << Describe(XFrame(page)) << " for the cell " << Describe(cell);

    ASSERT_TRUE(d.ClickCell(seca));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("(S)ECA Options - ROTTERDAM"))) << d.ModalBox().toStdString();
    const WId form = ProgramWindowId(QStringLiteral("(S)ECA Options - ROTTERDAM"));
    ASSERT_NE(form, WId(0));
    const auto aboveThePageWithTheKeyboard = [&] {
      const QList<WId> stack = XStackingOrder();
      return stack.indexOf(page) >= 0 && stack.indexOf(form) > stack.indexOf(page) && XActiveWindow() == form;
    };
    EXPECT_TRUE(d.Eventually(aboveThePageWithTheKeyboard, 5000))
        << StackingOrder().join('|').toStdString() << ", active " << XTitle(XActiveWindow()).toStdString();
    EXPECT_TRUE(XFrame(form).intersects(XFrame(page))) << Describe(XFrame(form)) << " " << Describe(XFrame(page));

    AskX("xdotool", {QStringLiteral("key"), QStringLiteral("Escape")});
    EXPECT_TRUE(d.WaitForNoModal(5000)) << d.ModalBox().toStdString();
    EXPECT_TRUE(d.Eventually([&] {
      const QList<WId> stack = XStackingOrder();
      return stack.indexOf(page) > stack.indexOf(workbook) && stack.indexOf(workbook) >= 0;
    }, 5000)) << StackingOrder().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// How long the program is given to take the keyboard back once the notice
// closed: the wait for it where the user stayed, and as long the watch that it
// does not take it where the user left.
constexpr int kKeyboardBackMs = 5000;

class DesktopKeyboardAfterNoticeJourney : public DesktopJourneyTest {
 protected:
  // Get Distance through Suez with another program's window on the desktop;
  // while the canal notice counts down, the user goes to that window
  // (AUserLeaves) or stays in the program. Looks at the keyboard and the
  // stacking once the notice has closed by itself.
  void NoticeClosesWhileTheUser(bool AUserLeaves) {
    ReturningUser();
    MakePageViews = [] { return std::unique_ptr<ItmEmbeddedPageViewFactory>(InstantPageViews()); };
    Run([AUserLeaves](TDriver& d) {
      ASSERT_TRUE(SignInPastTheNews(d));
      const WId workbook = ProgramWindowId(QStringLiteral("Signed In"));
      ASSERT_NE(workbook, WId(0)) << d.WindowTitles().join('|').toStdString();
      const TOtherProgram other(QStringLiteral("Other Program"), QRect(300, 200, 560, 380));
      ASSERT_NE(other.Id(), WId(0)) << "the other program did not start";
      ASSERT_TRUE(d.Eventually([&] { return XViewable(other.Id()); }, 10000));
      // The user starts in the program.
      AskX("xdotool", {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(workbook)});
      ASSERT_TRUE(d.Eventually([&] { return XActiveWindow() == workbook; }, 5000));

      ASSERT_TRUE(GetDistanceThroughSuez(d));
      const WId notice = AwaitCanalNotice(d);
      ASSERT_NE(notice, WId(0)) << d.ModalBox().toStdString();
      ASSERT_TRUE(d.Eventually([&] { return XActiveWindow() == notice; }, 5000)) << "the notice never had the keyboard";
      if (AUserLeaves) {
        AskX("xdotool", {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(other.Id())});
        ASSERT_EQ(XActiveWindow(), other.Id());
        // The program has seen the keyboard go, and the notice still counts down.
        ASSERT_TRUE(d.WaitUntil([] { return QApplication::activeWindow() == nullptr; }, 5000));
        ASSERT_TRUE(d.ModalText().contains(QStringLiteral("You have to pay Canal charge")))
            << "the notice closed before the user left";
      }

      ASSERT_TRUE(d.WaitForNoModal(15000)) << d.ModalBox().toStdString();
      d.Settle();
      if (AUserLeaves) {
        // Given time to take it, the program leaves the keyboard where the user put it.
        EXPECT_FALSE(d.Eventually([&] { return XActiveWindow() != other.Id(); }, kKeyboardBackMs))
            << "active: " << XTitle(XActiveWindow()).toStdString();
        const QList<WId> stack = XStackingOrder();
        EXPECT_GT(stack.indexOf(other.Id()), stack.indexOf(workbook)) << StackingOrder().join('|').toStdString();
      } else {
        EXPECT_TRUE(d.Eventually([&] { return XActiveWindow() == workbook; }, kKeyboardBackMs))
            << "active: " << XTitle(XActiveWindow()).toStdString();
      }
    });
    EXPECT_FALSE(ProgramEnded());
  }
};

using DesktopKeyboardLeftJourney = DesktopKeyboardAfterNoticeJourney;
using DesktopKeyboardStayedJourney = DesktopKeyboardAfterNoticeJourney;

TEST_F(DesktopKeyboardLeftJourney, TheNoticeClosingLeavesTheUserInTheOtherProgram) {
  TM_ON_DESKTOP();
  NoticeClosesWhileTheUser(true);
}

// The control: the user stays in the program, which has the keyboard again.
TEST_F(DesktopKeyboardStayedJourney, TheNoticeClosingGivesTheKeyboardBackToTheWorkbookWindow) {
  TM_ON_DESKTOP();
  NoticeClosesWhileTheUser(false);
}

}  // namespace
}  // namespace tmjourney
