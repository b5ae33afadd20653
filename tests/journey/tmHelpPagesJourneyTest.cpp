// The six commands of the Help menu that hand a page of the maker's web site
// to the desktop's browser, on a desktop without a browser: each tells the user
// in one warning box that no web browser was found, and the program goes on. Where
// the toolkit itself finds no browser, neither its warning nor the log carries the
// page's sign-in query.

#include "common/runtime/tmLog.h"
#include "common/widgets/tmDesktopShell.h"
#include "tmJourneyFixture.h"

#include <QRegularExpression>
#include <QScopeGuard>

namespace tmjourney {
namespace {

using HelpPagesJourney = JourneyTest;

struct HelpPageCase {
  QString Item;  // the Help menu's entry
  QString Path;  // the page it asks the browser for
};

TEST_F(HelpPagesJourney, EachPageNoBrowserTakesIsToldInOneBox) {
  const HelpPageCase cases[] = {
      {"Help", "/support/index.php?"},
      {"My Account", "/myaccount/myaccount.php?"},
      {"FAQ", "/support/product_FAQ.php?"},
      {"Quick Help", "/support/index.php?"},
      {"Contact Us", "/pages/aboutus.php?"},
      {"Go to Homepage", "/index.php?"},
  };
  ReturningUser();
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    TJourneyDesktop::SetHasBrowser(false);
    for (const HelpPageCase& c : cases) {
      SCOPED_TRACE(c.Item.toStdString());
      const qsizetype asked = d.DesktopOpened().size();
      const qsizetype shown = d.ShownWindowTitles().size();
      // Once: the window takes the command also in the moment after a box closed.
      const QString told = "Not found Web Browser.";
      ASSERT_TRUE(d.Menu("Help", c.Item));
      ASSERT_TRUE(d.WaitForModal(told)) << d.ModalBox().toStdString();
      const QString box = d.ModalTitle();
      EXPECT_EQ(d.ModalText().trimmed(), told);
      EXPECT_EQ(d.ModalButtons(), QStringList{"Ok"});
      ASSERT_EQ(d.DesktopOpened().size(), asked + 1);
      // The quick help is the support page with its topic after the sign-in query.
      const QString page = d.DesktopOpened().last();
      EXPECT_TRUE(page.contains(c.Path)) << page.toStdString();
      EXPECT_EQ(page.endsWith("&p=0"), c.Item == "Quick Help") << page.toStdString();
      d.Key(Qt::Key_Return);
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      d.Settle();
      // One box: no second one came up after it, and the workbook stays.
      EXPECT_EQ(d.ShownWindowTitles().mid(shown).count(box), 1) << d.ShownWindowTitles().join('|').toStdString();
      EXPECT_TRUE(d.ModalTitle().isEmpty()) << d.ModalBox().toStdString();
      EXPECT_EQ(d.WorkbookWindowCount(), 1);
    }
  });
  EXPECT_FALSE(ProgramEnded());
}

// With the desktop handler the program installs, on a desktop where the toolkit finds
// no browser: the toolkit's warning names the page, and the program's log names the
// command and the host, but neither the error output nor the log carries the sign-in
// query (the user id, the sign-on id); the user reads one box.
TEST_F(HelpPagesJourney, NoBrowserLeavesTheSignInQueryOutOfTheErrorOutputAndTheLog) {
  ReturningUser();
  QString errors;
  QString log;
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    TtmDesktopShell desktop;
    tmplatform::TmvShellBackend* journeyDesktop = OnGui([&desktop] {
      TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
      TtmLog::EnableLogging(TtmeLogTypes::All(), true);
      return tmplatform::TmvShellBackend::SetCurrent(&desktop);
    });
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    const auto restore = qScopeGuard([&] {
      OnGui([journeyDesktop] {
        tmplatform::TmvShellBackend::SetCurrent(journeyDesktop);
        TtmLog::SetMode(TtmeLogMode::tmeLmNone);
      });
      log = QString::fromStdString(testing::internal::GetCapturedStdout());
      errors = QString::fromStdString(testing::internal::GetCapturedStderr());
    });
    const qsizetype shown = d.ShownWindowTitles().size();
    const QString told = "Not found Web Browser.";
    ASSERT_TRUE(d.Eventually(
        [&] { return d.ModalText().contains(told) || (d.Menu("Help", "Help") && d.WaitForModal(told, 5000)); },
        60000))
        << d.ModalBox().toStdString();
    const QString box = d.ModalTitle();
    EXPECT_EQ(d.ModalText().trimmed(), told);
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    d.Settle();
    EXPECT_EQ(d.ShownWindowTitles().mid(shown).count(box), 1) << d.ShownWindowTitles().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
  // The toolkit's warning and the program's lines were there, without the query.
  EXPECT_TRUE(
      errors.contains(QRegularExpression("openUrl\\(\\) for 'https://127\\.0\\.0\\.1:\\d+/support/index\\.php'")))
      << errors.toStdString();
  EXPECT_TRUE(log.contains(QRegularExpression("OpenURL \\[https://127\\.0\\.0\\.1:\\d+/support/index\\.php\\?pc=")))
      << log.toStdString();
  EXPECT_TRUE(log.contains("No web browser took the page of 127.0.0.1")) << log.toStdString();
  for (const QString& output : {errors, log}) {
    EXPECT_FALSE(output.contains("sid=")) << output.toStdString();
    EXPECT_FALSE(output.contains("SSO-")) << output.toStdString();
    EXPECT_FALSE(output.contains("hana")) << output.toStdString();
  }
}

}  // namespace
}  // namespace tmjourney
