// The window's texts and its placement rules on fake monitors.

#include "sheetview/workbook/tmWorkbookFormTexts.h"
#include "ui/viewitems/core/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace tmworkbookform;

TEST(WorkbookFormTextsTest, TitleCutsLongNamesAndNamesTheSignedInUser) {
  EXPECT_EQ(Title(QStringLiteral("Work1"), QStringLiteral("Tallymar"), true, QStringLiteral("u1")),
            QStringLiteral("Work1 - Tallymar - [u1] Signed In"));
  EXPECT_EQ(Title(QStringLiteral("Work1"), QStringLiteral("Tallymar"), false, QStringLiteral("u1")),
            QStringLiteral("Work1 - Tallymar"));
  // 80 characters is the longest name shown whole. With an 81st, the first 80 are kept and "..."
  // is added after them, so a cut title is longer than the limit and not shortened to fit it.
  const QString eighty(80, QLatin1Char('a'));
  EXPECT_EQ(Title(eighty, QStringLiteral("T"), false, {}), eighty + QStringLiteral(" - T"));
  EXPECT_EQ(Title(eighty + QStringLiteral("b"), QStringLiteral("T"), false, {}), eighty + QStringLiteral("... - T"));
}

TEST(WorkbookFormTextsTest, PanelTexts) {
  // The interval is named for a rhumb line when it isn't 0. A great circle ignores it, even when
  // 30 is passed.
  EXPECT_EQ(NavigationText(TtmeNavigationType::tmeNtRhumbLine, 30), QStringLiteral("Rhumbline (Interval: 30)"));
  EXPECT_EQ(NavigationText(TtmeNavigationType::tmeNtRhumbLine, 0), QStringLiteral("Rhumbline"));
  EXPECT_EQ(NavigationText(TtmeNavigationType::tmeNtGreatCircleLine, 30), QStringLiteral("Great Circle Line"));
  EXPECT_EQ(AntiPiracyText(TtmeRouteType::tmeRtShortest), QStringLiteral("Anti Piracy : The shortest route"));
  EXPECT_EQ(SecaText(false, false, false), QStringLiteral("Disable (S)ECA option"));
  // With the option on, the second flag adds ", each country" and the third ", beta", in that
  // order.
  EXPECT_EQ(SecaText(true, false, true), QStringLiteral("Use (S)ECA regulated by IMO, beta"));
  EXPECT_EQ(SecaText(true, true, true), QStringLiteral("Use (S)ECA regulated by IMO, each country, beta"));
  // With true the hint is shown and quantity and unit go unused. With false the quantity gets
  // thousands separators and two decimals: 52345.678 becomes 52,345.68.
  EXPECT_EQ(LoadableQuantityText(true, 0, {}),
            QStringLiteral("Loadable Quantity :  ( Click to calculate loadable quantity. )"));
  EXPECT_EQ(LoadableQuantityText(false, 52345.678, QStringLiteral("MT")),
            QStringLiteral("Loadable Quantity : 52,345.68 MT"));
  EXPECT_EQ(RemarkHint({}), QStringLiteral("No Text."));
  EXPECT_EQ(RemarkHint(QStringLiteral("fix")), QStringLiteral("Remark\r\nfix"));
}

// A half goes to the even neighbour, so 562.5 goes down and 563.5 goes up. Rounding halves away
// from zero would give 563 and -1 for the first and third value. Anything but a half goes to the
// nearest whole number.
TEST(WorkbookFormTextsTest, RoundingHalvesToEven) {
  EXPECT_EQ(RoundHalfEven(562.5), 562);
  EXPECT_EQ(RoundHalfEven(563.5), 564);
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(390.4), 390);
}

// Stored values of a fake registry; Ensure writes the default the first time.
struct Store {
  // Whole numbers and fractions share one map of doubles, which a test can fill beforehand and
  // read afterwards.
  std::map<QString, double> Values;
  TtmEnsureInteger Integer() {
    // The function keeps a pointer to this Store, so the Store has to outlive it.
    return [this](const QString& AName, int ADefault) {
      // try_emplace() inserts the default if the name is missing and otherwise leaves the stored
      // value alone. Either way it returns the entry, so one expression covers the first read and
      // the later ones.
      return int(Values.try_emplace(AName, ADefault).first->second);
    };
  }
  TtmEnsureFloat Float() {
    return [this](const QString& AName, double ADefault) { return Values.try_emplace(AName, ADefault).first->second; };
  }
};

const QList<TtmrMonitor> kOneScreen = {{QRect(0, 0, 1920, 1080), true}};

TEST(WorkbookFormTextsTest, FirstStartCentresTheDefaultSizeOnThePrimaryMonitor) {
  Store store;
  const TtmrPlacement placement = RestorePlacement(kOneScreen, store.Integer(), store.Float());
  // left = 960 - round(1125 / 2) = 960 - 562 (562.5 to even) = 398;
  // top = 540 - round(780 / 2) = 540 - 390 = 150.
  EXPECT_EQ(placement.Rect, QRect(398, 150, 1125, 780));
  EXPECT_FALSE(placement.IsMaximized);
  // The defaults were written.
  EXPECT_EQ(store.Values.at(QStringLiteral("Left")), 398);
  EXPECT_EQ(store.Values.at(QStringLiteral("Top")), 150);
  EXPECT_EQ(store.Values.at(QStringLiteral("MaximizedMonitor")), -1);
}

TEST(WorkbookFormTextsTest, StoredPlacementCases) {
  // The second monitor starts where the first one ends, at x = 1920, and is smaller, so a position
  // can be valid on one of them and outside the other.
  const QList<TtmrMonitor> twoScreens = {{QRect(0, 0, 1920, 1080), true}, {QRect(1920, 0, 1280, 1024), false}};
  struct Case {
    const char* Name;
    QList<TtmrMonitor> Monitors;
    std::map<QString, double> Stored;
    QRect Expected;
    bool Maximized;
  };
  // Each case stores all five values, so no default plays a part. The second asks for monitor 1 in
  // a list that has just monitor 0, and so opens unmaximised. In the last, centring would give 960
  // - 1200 = -240 and push the left edge off the screen, hence 0.
  const Case cases[] = {
      // Maximised on monitor 1: reopens there, at that monitor's corner.
      {"maximised", twoScreens,
       {{"Width", 1000}, {"Height", 700}, {"Top", 10}, {"Left", 2000}, {"MaximizedMonitor", 1}},
       QRect(1920, 0, 1000, 700), true},
      // Monitor 1 gone, bounds inside monitor 0: kept (1.4 and 20.6 round).
      {"monitor gone, inside", kOneScreen,
       {{"Width", 1000}, {"Height", 700}, {"Top", 20.6}, {"Left", 1.4}, {"MaximizedMonitor", 1}},
       QRect(1, 21, 1000, 700), false},
      // Outside every monitor: centred per axis, 960 - 500 = 460, 540 - 350 = 190.
      {"outside", kOneScreen,
       {{"Width", 1000}, {"Height", 700}, {"Top", 900}, {"Left", 2500}, {"MaximizedMonitor", -1}},
       QRect(460, 190, 1000, 700), false},
      // Wider than the monitor: left 0; top centred 540 - 350 = 190.
      {"wider", kOneScreen,
       {{"Width", 2400}, {"Height", 700}, {"Top", 100}, {"Left", -50}, {"MaximizedMonitor", -1}},
       QRect(0, 190, 2400, 700), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Store store;
    store.Values = c.Stored;
    const TtmrPlacement placement = RestorePlacement(c.Monitors, store.Integer(), store.Float());
    EXPECT_EQ(placement.Rect, c.Expected);
    EXPECT_EQ(placement.IsMaximized, c.Maximized);
  }
}

TEST(WorkbookFormTextsTest, PlacementReadsTheRegistry) {
  tmtest::ScopedHome home;
  // Thin wrappers that give the registry functions the same shape as the fake store's, so
  // RestorePlacement() runs unchanged on real stored values.
  const auto ensureInteger = [](const QString& AName, int ADefault) {
    return TtmRegistryUtil::EnsureInteger(AName, ADefault);
  };
  const auto ensureFloat = [](const QString& AName, double ADefault) {
    return TtmRegistryUtil::EnsureFloat(AName, ADefault);
  };
  // This first call also writes the defaults. The second one below then finds Top 150 and Height
  // 780 from here, next to the Left and Width saved in between.
  EXPECT_EQ(RestorePlacement(kOneScreen, ensureInteger, ensureFloat).Rect, QRect(398, 150, 1125, 780));
  ASSERT_TRUE(TtmRegistryUtil::SaveFloat(QStringLiteral("Left"), 100.0));
  ASSERT_TRUE(TtmRegistryUtil::SaveInteger(QStringLiteral("Width"), 900));
  // The stored Left is used as it is: 100 + 900 = 1000 and 150 + 780 = 930 lie inside 1920 x 1080,
  // so the window isn't centred again for its new width, which would give 960 - 450 = 510.
  EXPECT_EQ(RestorePlacement(kOneScreen, ensureInteger, ensureFloat).Rect, QRect(100, 150, 900, 780));
}

}  // namespace
