// The anti-piracy route view and dialog: the buttons in type order, what the
// dialog answers for OK and Escape, the route type it keeps, and its look.

#include "tmToolsFixture.h"

#include "tools/route/tmAntiPiracy.h"
#include "tools/route/tmAntiPiracyView.h"
#include "ui/controls/tmcxControls.h"

#include <QPushButton>
#include <QTabWidget>

namespace tmtoolstest {
namespace {

using AntiPiracyTest = ToolsTest;

// Checks the view alone, without the dialog: the numeric route types 1 to 8 each map to a button,
// and the default route stands for no button being checked.
TEST_F(AntiPiracyTest, TheViewListsTheRoutesInTypeOrderAndAnswersTheFirstCheckedOne) {
  TtmAntiPiracyView view;
  view.show();
  const QStringList expected = {"The shortest route",
                                "250NM outer route from Somalia east coast",
                                "600NM outer route from Somalia east coast",
                                "JWLA015 (2nd Aug 2010)",
                                "JWLA016 (16th Dec 2010)",
                                "JWLA021 Up to Mumbai",
                                "JWLA021 Max Avoid Route",
                                "JWLA022"};
  QStringList captions;
  // Starts below zero so that a first button at y = 0 still passes the strictly increasing check.
  int lastTop = -1;
  for (int type = 1; type <= 8; ++type) {
    TtmcxRadioButton* button = view.Button(TtmeRouteType(type));
    ASSERT_NE(button, nullptr);
    captions << button->text();
    // Stacked from the top in that order.
    EXPECT_GT(button->y(), lastTop);
    lastTop = button->y();
  }
  EXPECT_EQ(captions, expected);
  // The default route has no button, so code that looks one up by type must allow for null.
  EXPECT_EQ(view.Button(TtmeRouteType::tmeRtDefaultRoute), nullptr);

  // Nothing checked: the default route; the default route checks nothing.
  EXPECT_EQ(view.GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
  view.SetRouteType(TtmeRouteType::tmeRtDefaultRoute);
  EXPECT_EQ(view.GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
  view.SetRouteType(TtmeRouteType::tmeRtJWLA016_Max);
  EXPECT_TRUE(view.Button(TtmeRouteType::tmeRtJWLA016_Max)->isChecked());
  EXPECT_EQ(view.GetRouteType(), TtmeRouteType::tmeRtJWLA016_Max);
  // The default route leaves the checked button as it is.
  view.SetRouteType(TtmeRouteType::tmeRtDefaultRoute);
  // Setting the default route is therefore no way to clear a choice: JWLA016_Max, set before, is
  // still the answer.
  EXPECT_EQ(view.GetRouteType(), TtmeRouteType::tmeRtJWLA016_Max);
}

TEST_F(AntiPiracyTest, OkWithoutAChoiceAnswersTrueWithTheDefaultRoute) {
  TtmAntiPiracy antiPiracy;
  // Form() is read inside the callback because the form belongs to the ShowModal call made further
  // down.
  ThenShow([&](QDialog&) {
    TtmAntiPiracyForm* form = antiPiracy.Form();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->View->GetRouteType(), TtmeRouteType::tmeRtDefaultRoute);
    for (int type = 1; type <= 8; ++type) EXPECT_FALSE(form->View->Button(TtmeRouteType(type))->isChecked());
    QTest::mouseClick(form->OKButton, Qt::LeftButton);
  });
  EXPECT_TRUE(antiPiracy.ShowModal(owner.get()));
  // A true answer means OK was pressed, not that a route was picked; the caller still has to
  // handle the default route.
  EXPECT_EQ(antiPiracy.RouteType, TtmeRouteType::tmeRtDefaultRoute);
}

TEST_F(AntiPiracyTest, EscapeAnswersFalseAndKeepsTheViewsRouteType) {
  TtmAntiPiracy antiPiracy;
  antiPiracy.RouteType = TtmeRouteType::tmeRtShortest;
  ThenShow([&](QDialog&) {
    TtmAntiPiracyForm* form = antiPiracy.Form();
    EXPECT_TRUE(form->View->Button(TtmeRouteType::tmeRtShortest)->isChecked());
    TtmcxRadioButton* outer600 = form->View->Button(TtmeRouteType::tmeRtOuter600);
    // Clicks 6 pixels from the left edge at mid-height, on the indicator side, instead of the
    // widget's centre, which may lie past the caption when the button is wider than its text.
    QTest::mouseClick(outer600, Qt::LeftButton, {}, QPoint(6, outer600->height() / 2));
    EXPECT_TRUE(outer600->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  EXPECT_FALSE(antiPiracy.ShowModal(owner.get()));
  // RouteType moves from the shortest route to Outer600 even though the answer is false, so a
  // caller must test the result before using the field.
  EXPECT_EQ(antiPiracy.RouteType, TtmeRouteType::tmeRtOuter600);

  // The next call makes a new form over the route type kept.
  QPointer<TtmAntiPiracyForm> first = antiPiracy.Form();
  // The second run starts from Outer600, left by the cancelled first run, and closing the window
  // also answers false.
  ThenShow([&](QDialog&) {
    EXPECT_TRUE(antiPiracy.Form()->View->Button(TtmeRouteType::tmeRtOuter600)->isChecked());
    antiPiracy.Form()->close();
  });
  EXPECT_FALSE(antiPiracy.ShowModal(owner.get()));
  // The QPointer turns null once its form is destroyed, so a form pointer must not be kept across
  // ShowModal calls.
  EXPECT_FALSE(first) << "the earlier form is freed";
}

TEST_F(AntiPiracyTest, TheDialogRendersAtItsDesignedSizeCentredOverTheControl) {
  TtmAntiPiracy antiPiracy;
  antiPiracy.RouteType = TtmeRouteType::tmeRtJWLA022;
  ThenShow([&](QDialog& ADialog) {
    EXPECT_EQ(ADialog.windowTitle(), "Anti Piracy Route (Somalia)");
    EXPECT_EQ(ADialog.size(), TtmAntiPiracyForm::kClientSize);
    auto* tabs = ADialog.findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Anti Piracy Route");
    const QPoint centre = ADialog.frameGeometry().center();
    // Allows about one pixel on each axis, since halving odd and even sizes rounds the two centres
    // differently.
    EXPECT_LE((centre - owner->frameGeometry().center()).manhattanLength(), 2);
    tmtest::ExpectCleanRender(ADialog, QStringLiteral("AntiPiracyForm"));
    ADialog.close();
  });
  antiPiracy.ShowModal(owner.get());
}

}  // namespace
}  // namespace tmtoolstest
