/*
 * Checks the helpers that turn plain figures into what a view shows, along with port checks, the
 * undo item's text, the assertion exception and the port table adapter. The helpers are called
 * directly, with no view model or runtime set up. For the adapter, FakePTD builds names that
 * reveal which display settings reached it.
 */
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmModelDataType.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/tmPortViewTableAdapter.h"
#include "viewmodel/tmViewModel.h"
#include "viewmodel/tmViewModelAssert.h"
#include "viewmodel/tmViewModelUtils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(ViewModelUtilsTest, NegativeFiguresAreHighlighted) {
  const TtmViewEffects highlight = {TtmeViewEffect::tmeVeHighlight};
  EXPECT_EQ(TtmViewModelUtils::CheckNegativeAndGetEffects(-0.0001), highlight);
  // NaN compares False with every number, so a plain "less than zero" test would leave it without
  // the highlight. This case keeps it treated like a negative figure.
  EXPECT_EQ(TtmViewModelUtils::CheckNegativeAndGetEffects(std::nan("")), highlight);
  EXPECT_TRUE(TtmViewModelUtils::CheckNegativeAndGetEffects(0).IsEmpty());
  EXPECT_TRUE(TtmViewModelUtils::CheckNegativeAndGetEffects(12).IsEmpty());
}

TEST(ViewModelUtilsTest, ZeroShowsOnlyWhenEntered) {
  TtmViewData data;
  TtmViewModelUtils::GetViewData(false, data, 0);
  EXPECT_TRUE(data.IsEmpty());
  TtmViewModelUtils::GetViewData(true, data, 0);
  EXPECT_FALSE(data.IsEmpty());
  EXPECT_EQ(data.GetFloat(), 0.0);
  // The flag matters only for zero: 2.5 is shown although it is False.
  TtmViewModelUtils::GetViewData(false, data, 2.5);
  EXPECT_EQ(data.GetFloat(), 2.5);

  // 1.5 days in hours: 1.5 * 24 = 36.
  TtmViewModelUtils::GetViewDataFromDuration(false, TtmeTimeType::tmeTtHOURS, data, 1.5);
  EXPECT_DOUBLE_EQ(data.GetFloat(), 36.0);
  // The data still holds 36 from the call before, so this also shows that a zero clears an old
  // value instead of leaving it.
  TtmViewModelUtils::GetViewDataFromDuration(false, TtmeTimeType::tmeTtHOURS, data, 0);
  EXPECT_TRUE(data.IsEmpty());
  // 0.0125 as a percentage: 1.25.
  TtmViewModelUtils::GetViewDataFromRate(false, data, 0.0125);
  EXPECT_DOUBLE_EQ(data.GetFloat(), 1.25);
  TtmViewModelUtils::GetViewDataFromRate(true, data, 0);
  // An entered zero rate is read here as text: "0", without decimals or a percent sign.
  EXPECT_EQ(data.GetString(), "0");
  // There is no flag for a time: zero means no time and empties the data, while any fraction of a
  // day, as in 45000.5, is kept.
  TtmViewModelUtils::GetViewDataFromTime(data, 0);
  EXPECT_TRUE(data.IsEmpty());
  TtmViewModelUtils::GetViewDataFromTime(data, 45000.5);
  EXPECT_DOUBLE_EQ(data.GetTime(), 45000.5);
}

TEST(ViewModelUtilsTest, PortQuestions) {
  EXPECT_FALSE(TtmViewModelUtils::IsValidPortName(""));
  EXPECT_TRUE(TtmViewModelUtils::IsValidPortName("BUSAN"));

  TtmrPortItemData item;
  EXPECT_TRUE(TtmViewModelUtils::IsEmptyPortItemData(item));
  item.Distance.Total.Origin = 500;  // only the figure as used counts
  EXPECT_TRUE(TtmViewModelUtils::IsEmptyPortItemData(item));
  item.Charge = 1;
  EXPECT_FALSE(TtmViewModelUtils::IsEmptyPortItemData(item));

  TtmrPortViewData none;
  none.Init();
  TtmrPortItem portItem;
  portItem.Name = "OLD";
  // Works without a port table. The old name is overwritten with an empty one rather than left
  // standing, and the given UID is taken over even though there is no port.
  TtmViewModelUtils::GetPortItem(none, nullptr, portItem, "{uid}");
  EXPECT_EQ(portItem.Name, QString());
  EXPECT_EQ(portItem.UID, "{uid}");
}

TEST(ViewModelUtilsTest, UndoItemTextAndAssertions) {
  TtmrSheetUndoItem undo;
  undo.Init();
  undo.UndoHint = "Laytime";
  // The point is untouched since Init, so the text ends in its unset form, with -1 for both
  // coordinates.
  EXPECT_EQ(undo.ToString(), "UndoHint: Laytime / CellPoint [NULL] -1, -1");
  try {
    tmViewModelAssert(false, "SpeedType is not set!");
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test too.
    FAIL() << "no exception";
  } catch (const EtmViewModelAssertion& e) {
    EXPECT_EQ(e.Message(), "SpeedType is not set!");
  }
  EXPECT_NO_THROW(tmViewModelAssert(true, "never"));
}

// Shows which display settings it was asked for.
class FakePTD : public ItmPTD {
 public:
  _PTD_PORT GetPort(const QString&) override { return {}; }
  _PTD_PORT GetPort(const _PTD_PORT& APort) override { return APort; }
  QString GetDisplayPortName(const _PTD_PORT& APort, bool AIsShowTimeZone,
                             bool AIsShowFullCountryName) override {
    // Each setting adds its own suffix: with both on, "X" becomes "X [+09:00] KOREA"; with both
    // off it stays "X".
    return QString::fromLatin1(APort.Name) + (AIsShowTimeZone ? " [+09:00]" : "") +
           (AIsShowFullCountryName ? " KOREA" : "");
  }
  bool IsCanal(const QString& APortName) override { return APortName.endsWith("Canal (RP)"); }
  bool IsCoordinate(const QString&) override { return false; }
  TtmrPortItem PortItemFromPort(const _PTD_PORT&) override { return {}; }
  _PTD_PORT PortItemToPort(const TtmrPortItem&) override { return {}; }
};

TEST(PortViewTableAdapterTest, PassesTheDisplaySettings) {
  TtmPortViewTableAdapter adapter;
  // Zero-filled, so setting the first character alone gives a terminated name, "X".
  _PTD_PORT port{};
  port.Name[0] = 'X';
  port.NameType = 'P';
  EXPECT_EQ(adapter.GetDisplayPortName(port), QString());  // no port table yet
  EXPECT_FALSE(adapter.IsCanal("Suez Canal (RP)"));

  FakePTD ptd;
  adapter.SetPTD(&ptd);
  adapter.SetIsShowTimeZone(true);
  // The country is absent because that setting is still off, which shows that the two settings are
  // passed on separately.
  EXPECT_EQ(adapter.GetDisplayPortName(port), "X [+09:00]");
  adapter.SetIsShowFullCountryName(true);
  TtmrPortViewData data;
  data.Assign(port, true);
  // The adapter's full text is now "X [+09:00] KOREA". What is expected is the part before the
  // bracket, with its trailing space kept.
  EXPECT_EQ(data.GetDisplayName(&adapter, true), "X ");
  // The same name gave False before SetPTD, so the answer comes from the port table and not from
  // the adapter.
  EXPECT_TRUE(adapter.IsCanal("Suez Canal (RP)"));
}

}  // namespace
