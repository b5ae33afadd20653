// The maker's web pages through the running program, against the service double
// and with page views of the journey's own (no browser engine): the notice after
// the first sign-in, the pages of the Help and Tools menus, the (S)ECA notice
// after Get Distance over a route inside the ECA, the canal-toll page beside a
// canal's port charges, and Send Comments posting its report to the double.

#include "tmJourneyFixture.h"

#include "shell/dialogs/tmOptionForm.h"
#include "shell/tmProgram.h"
#include "shell/tmProgramShellModules.h"
#include "tmDoubleService.h"
#include "tmFakePageView.h"

#include <QApplication>
#include <QUrl>

namespace tmjourney {
namespace {

class WebPageJourney : public JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    ReturningUser();
    // Every page comes at once, with the double's title for its path.
    MakePageViews = [this]() -> std::unique_ptr<ItmEmbeddedPageViewFactory> {
      auto views = InstantPageViews();
      Views = views.get();
      return views;
    };
  }

  // The addresses the program's browser windows loaded, and their windows' sizes.
  QStringList Loads() {
    return OnGui([this] { return Views ? Views->Loads : QStringList(); });
  }
  static QList<QSize> WindowSizes(TDriver& ADriver) {
    (void)ADriver;
    return OnGui([] {
      QList<QSize> sizes;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("BrowserForm") && w->isVisible()) sizes << w->size();
      return sizes;
    });
  }
  // Signs in and closes the notice the first sign-in of a home shows.
  void SignInPastTheNotice(TDriver& ADriver) {
    ASSERT_TRUE(SignIn(ADriver));
    ASSERT_TRUE(ADriver.WaitForNoModal());
    ASSERT_TRUE(ADriver.WaitForWindow(QStringLiteral("News from Mavrel")));
    ASSERT_TRUE(ADriver.Eventually([&] { return Loads().size() == 1; }));
    EXPECT_TRUE(Loads()[0].contains(QStringLiteral("/extension/common/notice_popup.php?"))) << Loads()[0].toStdString();
    ADriver.Key(Qt::Key_Escape);
    ASSERT_TRUE(ADriver.Eventually([&] { return WindowSizes(ADriver).isEmpty(); }));
  }

  tmtest::FakePageViewFactory* Views = nullptr;
};

TEST_F(WebPageJourney, TheMenusPagesOpenOnceEachAtTheirSize) {
  Run([&](TDriver& d) {
    SignInPastTheNotice(d);
    // Help: the support pages in the desktop's browser, with the sign-in query.
    ASSERT_TRUE(d.Menu("Help", "FAQ"));
    ASSERT_TRUE(d.Eventually([&] { return d.DesktopOpened().size() == 1; })) << d.ModalText().toStdString();
    const QString faq = d.DesktopOpened()[0];
    EXPECT_TRUE(faq.contains(QStringLiteral("/support/product_FAQ.php?pc=TY&build=3218&userid=hana%40charterer.example&sid="))) << faq.toStdString();
    EXPECT_TRUE(faq.contains(QStringLiteral("&sid=SSO-DOUBLE-1&alter=false"))) << faq.toStdString();
    // Tools: the weather service in a window of its own, 830 x 535.
    ASSERT_TRUE(d.Menu("Tools", "Mavrel Weather Service"));
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("Mavrel Weather Service")));
    EXPECT_EQ(WindowSizes(d), QList<QSize>{QSize(830, 535)});
    ASSERT_EQ(Loads().size(), 2);
    EXPECT_TRUE(Loads()[1].contains(QStringLiteral("/extension/tallymar/weather/weather.php?")));
    d.Settle();
    EXPECT_EQ(d.DesktopOpened().size(), 1);
    EXPECT_EQ(Loads().size(), 2);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(WebPageJourney, GetDistanceInsideTheECAShowsTheNoticeUntilItsBoxIsTicked) {
  Run([&](TDriver& d) {
    SignInPastTheNotice(d);
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Aberdeen"));
    d.Key(Qt::Key_F9);
    // Low-sulphur values may be asked for first: the user takes the normal ones.
    ASSERT_TRUE(d.Eventually([&] {
      if (d.ModalTitle().contains(QStringLiteral("LS Bunker Value"))) d.Click(QStringLiteral("Yes"));
      return Loads().size() == 2;
    }, 60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    EXPECT_TRUE(Loads()[1].contains(QStringLiteral("/extension/tallymar/information/When_u_pass_the_SECA.php?")));
    ASSERT_TRUE(d.WaitForWindow(QStringLiteral("When You Pass the (S)ECA")));
    EXPECT_EQ(WindowSizes(d), QList<QSize>{QSize(672, 672)});
    EXPECT_FALSE(d.CellText({"PortRotationView", "DistanceInSeca", 2}).isEmpty());
    // Ticked and closed: the notice is not shown again.
    ASSERT_TRUE(d.Click(QStringLiteral("I do not want to see this notice anymore.")));
    d.Settle();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.Eventually([&] { return WindowSizes(d).isEmpty(); }));
    EXPECT_FALSE(OnGui([this] {
      TtmrOption option;
      Program()->Modules().OptionForm().GetOptionData(option);
      return option.GeneralOption.IsShowSecaNotice;
    }));
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.WaitForNoModal(60000));
    d.Settle();
    EXPECT_EQ(Loads().size(), 2);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(WebPageJourney, ACanalsPortChargeWindowShowsTheTollPageBesideTheCharges) {
  Run([&](TDriver& d) {
    SignInPastTheNotice(d);
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 2}, "Suez Canal"));
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "PortName", 3}, "Rotterdam"));
    // The canal's charges with the calculator page of the web site beside them:
    // 351 for the charges and 770 for the page.
    ASSERT_TRUE(d.ClickCellButton({"PortRotationView", "PortName", 2}));
    ASSERT_TRUE(d.WaitForModal("Port Charge")) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(OnGui([] {
                QWidget* window = QApplication::activeModalWidget();
                return window ? window->size() : QSize();
              }),
              QSize(351 + 770, 508));
    ASSERT_TRUE(d.Eventually([&] { return Loads().size() == 2; }));
    const QString page = Loads()[1];
    EXPECT_TRUE(page.contains(QStringLiteral("/extension/portinfo/canalTollForApply.php?pc=TY&build=3218&userid="
                                             "hana%40charterer.example&sid=SSO-DOUBLE-1&alter=false&pname=SUEZ%20CANAL")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("&shipstatus=laden&militarycargo=false&"))) << page.toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(WebPageJourney, SendCommentsPostsTheReportToTheService) {
  Run([&](TDriver& d) {
    SignInPastTheNotice(d);
    ASSERT_TRUE(d.Menu("Help", "Send Comments"));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Missing Ports and Bugs Reporting")));
    ASSERT_TRUE(d.ClickField(QStringLiteral("edtCompany")));
    d.Type(QStringLiteral("Acme & Sons"));
    d.Key(Qt::Key_Return);
    d.Type(QStringLiteral("Hana"));
    d.Key(Qt::Key_Return);
    d.Type(QStringLiteral("hana@charterer.example"));
    ASSERT_TRUE(d.Click(QStringLiteral("Send")));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Thank you, Hana!"))) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("OK")) || d.Click(QStringLiteral("Ok"))) << d.ModalButtons().join('|').toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
  });
  const QList<tmservicedouble::TDoubleReport> reports = ServiceDouble().Reports();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].Subject, "Missing port or Wrong route");
  EXPECT_TRUE(reports[0].Content.contains("<td>Acme &amp; Sons</td>")) << reports[0].Content.toStdString();
  EXPECT_TRUE(reports[0].Content.contains("<a href=\"mailto:hana@charterer.example\">"));
  EXPECT_TRUE(reports[0].Content.contains("Port name: <br>"));
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
