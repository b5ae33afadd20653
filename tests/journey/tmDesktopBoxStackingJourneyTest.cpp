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

#include "tmDesktopFixture.h"
#include "tmDesktopWindowSystem.h"

#include "tmFakePageView.h"
#include "tmJourneyDriverFind.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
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

}  // namespace
}  // namespace tmjourney
