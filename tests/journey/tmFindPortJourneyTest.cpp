// The find-port dialog and the about box through the running program: the
// port rotation's find entry opens the dialog, a typed name lists its ports,
// the keys choose one while its page comes from the service double, and the
// row takes that port; Help > About shows the product with the double's year
// and closes with Escape.

#include "tmJourneyFixture.h"

#include "common/system/mvRegUtils.h"
#include "tmDoubleService.h"
#include "tmFakePageView.h"

namespace tmjourney {
namespace {

class FindPortJourney : public JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    ReturningUser();
    // The double's notice (number 1) was seen before: no window of its own
    // after the sign-in.
    mvRegUtils::RegWriteString(QStringLiteral("Software\\Mavrel\\Tallymar"), QStringLiteral("Popup Notice"),
                               QStringLiteral("1"));
    MakePageViews = [this] {
      auto views = std::make_unique<tmtest::FakePageViewFactory>();
      views->AutoStatus = 200;
      Views = views.get();
      return views;
    };
  }
  QStringList Loads() {
    return OnGui([this] { return Views ? Views->Loads : QStringList(); });
  }

  tmtest::FakePageViewFactory* Views = nullptr;
};

TEST_F(FindPortJourney, ThePortRotationsFindEntryPutsTheChosenPortIntoTheRow) {
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    const TCell port{"PortRotationView", "PortName", 0};
    ASSERT_TRUE(d.ClickCellButton(port));
    ASSERT_TRUE(d.ChoosePopupItems({"Find Port"}));
    ASSERT_TRUE(d.WaitForModal("Find Port"));
    EXPECT_TRUE(d.Eventually([&] { return d.FocusedText().isEmpty() && d.HasWidget("edtPortName"); }));
    d.Type("bus");
    EXPECT_TRUE(d.Eventually([&] { return d.FocusedText() == QStringLiteral("bus"); })) << d.FocusedText().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return !d.ViewRows("lvPorts").isEmpty(); })) << d.ModalText().toStdString();
    const QStringList rows = d.ViewRows("lvPorts");
    qsizetype busan = 0;
    while (busan < rows.size() && !rows[busan].startsWith(QStringLiteral("BUSAN | "))) ++busan;
    ASSERT_LT(busan, rows.size()) << rows.join(u'\n').toStdString();
    for (qsizetype i = 0; i <= busan; ++i) d.Key(Qt::Key_Down);
    EXPECT_TRUE(d.Eventually([&] { return d.ViewRows("lvPorts").value(busan).startsWith(QStringLiteral("> BUSAN | ")); }));
    // The port's page from the double's address, with the signed-in user.
    ASSERT_TRUE(d.Eventually([&] { return Loads().value(Loads().size() - 1).contains(QStringLiteral("&pname=BUSAN&")); }))
        << Loads().join(u'\n').toStdString();
    const QString page = Loads().last();
    EXPECT_TRUE(page.contains(QStringLiteral("/portinfo/?pc=TY&build=3218&userid=hana%40charterer.example&sid=&")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("&pname=BUSAN&portID="))) << page.toStdString();
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_TRUE(d.Eventually([&] { return d.CellText(port).startsWith(QStringLiteral("BUSAN")); }))
        << d.CellText(port).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(FindPortJourney, AboutShowsTheProductWithTheServicesYear) {
  ServiceDouble().SetYear(2031);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.Menu("Help", "About Mavrel Tallymar 3.2.1.8"));
    ASSERT_TRUE(d.WaitForModal("Tallymar 3.2.1.8"));
    EXPECT_EQ(d.ModalTitle(), QStringLiteral("Tallymar 3.2.1.8"));
    EXPECT_TRUE(d.ModalText().contains(QStringLiteral("2003-2031"))) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains(QStringLiteral("View the End User License Agreement")));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
