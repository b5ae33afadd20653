// The six commands of the Help menu that hand a page of the maker's web site
// to the desktop's browser, on a desktop without a browser: each tells the user
// in one warning box that no web browser was found, and the program goes on.

#include "tmJourneyFixture.h"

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

}  // namespace
}  // namespace tmjourney
