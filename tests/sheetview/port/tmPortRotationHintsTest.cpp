// The cell tool tips of the port rotation grid, texts compared character for
// character.

#include "sheetview/port/tmPortRotationColumns.h"
#include "sheetview/port/tmPortRotationHints.h"

#include "tmPortRotationFixture.h"

#include <gtest/gtest.h>

namespace {

using tmporttest::FakePorts;
namespace C = tmPortColumn;
using H = TtmeGridToolTipCellHintType;

// Makes an initialised row whose only content is the port. AName must be spelled exactly as in
// FakePorts, because Find compares case and all and returns null when nothing matches.
TtmrPortViewItem RowWithPort(FakePorts& ATable, const char* AName) {
  TtmrPortViewItem item;
  item.Init(0);
  item.Port.Data.SetPort(ATable.Find(AName));
  return item;
}

// Returns the hint that GetCellHint fills through its last parameter, using a new hint object for
// each call so that no earlier result carries over. ATable is a pointer because a null table is
// one of the tested inputs.
TtmrGridToolTipCellHint Hint(const TtmrPortViewItem& AItem, int AItemIndex, FakePorts* ATable,
                             TtmeTimeType AUnit = TtmeTimeType::tmeTtDAYS) {
  TtmrGridToolTipCellHint hint;
  TtmPortRotationHints::GetCellHint(AItem, AItemIndex, AUnit, ATable, hint);
  return hint;
}

// Covers twelve pairs of port kind and coming route. The empty kind and SecaCustomPortAndDistance
// each go through all four routes; SecaPort and SecaCustomPort share the four between them, two
// each.
TEST(PortRotationHints, SecaTextsByKindAndComingRoute) {
  using R = TtmePortComingRouteType;
  struct Case {
    const char* Kind;
    R Route;
    QString Text;
  };
  // Blanks count, since the texts are compared whole: some have a blank before the line break or
  // at the end, as in "bunker. ", while similar ones have none. Trimming them here makes the test
  // fail.
  const QList<Case> cases = {
      {"", R::tmePcrtNone, "This port is not in (S)ECA.\r\nIt is calculated with high sulfur bunker."},
      {"", R::tmePcrtNormal, "This port is not in (S)ECA.\r\nIt is calculated with high sulfur bunker."},
      {"", R::tmePcrtSomeECA,
       "This port is not in (S)ECA but some of coming route is in (S)ECA.\r\n(S)ECA route is calculated with low "
       "sulfur bunker."},
      {"", R::tmePcrtFullECA,
       "This port is not in (S)ECA but all coming route is in (S)ECA.\r\n(S)ECA route is calculated with low sulfur "
       "bunker."},
      {"SecaPort", R::tmePcrtNone, "This port is in (S)ECA.\r\nIt is calculated with low sulfur bunker."},
      {"SecaCustomPort", R::tmePcrtNormal, "This port is in (S)ECA.\r\nIt is calculated with low sulfur bunker."},
      {"SecaPort", R::tmePcrtSomeECA,
       "This port and some of coming route is in (S)ECA. \r\n(S)ECA port and route are calculated with low sulfur "
       "bunker."},
      {"SecaCustomPort", R::tmePcrtFullECA,
       "This port and all coming route is in (S)ECA.\r\n(S)ECA port and route are calculated with low sulfur bunker."},
      {"SecaCustomPortAndDistance", R::tmePcrtNone, "Use low sulfur bunker at this port and steaming to this port."},
      {"SecaCustomPortAndDistance", R::tmePcrtNormal,
       "This port is in (S)ECA.\r\nIt is calculated with low sulfur bunker. "},
      {"SecaCustomPortAndDistance", R::tmePcrtSomeECA,
       "This port and some of coming route is in (S)ECA.\r\n(S)ECA port and route are calculated with low sulfur "
       "bunker."},
      {"SecaCustomPortAndDistance", R::tmePcrtFullECA,
       "This port and all coming route is in (S)ECA. \r\n(S)ECA port and route are calculated with low sulfur "
       "bunker."},
  };
  FakePorts table;
  for (const Case& c : cases) {
    TtmrPortViewItem item = RowWithPort(table, "ROTTERDAM");
    // An empty kind leaves PortLsType as Init set it, instead of storing an empty string.
    if (*c.Kind) item.PortLsType.SetString(QString::fromLatin1(c.Kind));
    item.ComingRouteType = c.Route;
    const TtmrGridToolTipCellHint hint = Hint(item, C::SecaPort, &table);
    EXPECT_EQ(hint.HintType, H::tmeGttchtSingleText) << c.Kind;
    // The route is part of the message because each kind occurs in several cases and would not
    // identify the failing one.
    EXPECT_EQ(hint.TextHint, c.Text) << c.Kind << " " << int(c.Route);
  }
}

// Captions and figures are two separate texts paired line by line, so both need the same number of
// lines in the same order.
TEST(PortRotationHints, SeaDaysShowTotalAndSecaPartWithSixDecimals) {
  FakePorts table;
  TtmrPortViewItem item = RowWithPort(table, "SINGAPORE");
  item.SeaDay.SetFloat(10.5);
  TtmrGridToolTipCellHint hint = Hint(item, C::SeaDay, &table);
  EXPECT_EQ(hint.HintType, H::tmeGttchtValue);
  EXPECT_EQ(hint.TextHint, "Total Sea Days\r\n(S)ECA Sea Days");
  // SeaDayInSeca has not been set yet, and its line still appears as 0.000000 rather than being
  // dropped.
  EXPECT_EQ(hint.TextValue, "10.500000\r\n0.000000");
  EXPECT_EQ(hint.TextValueAlignment, Qt::AlignRight);
  // In hours the unit text follows; SeaDay 0 shows nothing.
  item.SeaDayInSeca.SetFloat(1234.25);
  // The unit changes only the captions: 10.5 stays 10.500000 under hours and is not multiplied by
  // 24. The 1234.25 set above shows the thousands separator.
  hint = Hint(item, C::SeaDay, &table, TtmeTimeType::tmeTtHOURS);
  EXPECT_EQ(hint.TextHint, "Total Sea Hours\r\n(S)ECA Sea Hours");
  EXPECT_EQ(hint.TextValue, "10.500000\r\n1,234.250000");
  // SeaDayInSeca still holds 1234.25 here, so a zero total alone is enough to suppress the hint.
  item.SeaDay.SetFloat(0);
  EXPECT_EQ(Hint(item, C::SeaDay, &table).HintType, H::tmeGttchtNone);
}

TEST(PortRotationHints, EmptyRowOrNoTableGivesNothing) {
  FakePorts table;
  TtmrPortViewItem empty;
  empty.Init(0);
  // Without a port no column gives a hint, whatever its index; the index in the message names the
  // column that fails.
  for (int i = 0; i < C::Count; ++i) EXPECT_EQ(Hint(empty, i, &table).HintType, H::tmeGttchtNone) << i;
  TtmrPortViewItem item = RowWithPort(table, "ROTTERDAM");
  item.Distance.SetFloat(3000);
  // This call and the next differ only in the table, which shows that a null table suppresses the
  // hint even for a row with a port and a distance of 3000.
  EXPECT_EQ(Hint(item, C::Distance, nullptr).HintType, H::tmeGttchtNone);
  EXPECT_EQ(Hint(item, C::Distance, &table).HintType, H::tmeGttchtSingleFloat);
  // The distance is handed over as a number in FloatHint, not as formatted text like the sea days.
  EXPECT_DOUBLE_EQ(Hint(item, C::Distance, &table).FloatHint, 3000);
  // Zero values show nothing.
  item.Demurrage.SetFloat(0);
  EXPECT_EQ(Hint(item, C::Demurrage, &table).HintType, H::tmeGttchtNone);
}

// One row is changed step by step and keeps its earlier settings, so the order of the blocks
// matters: later hints are read with the canal flag and the cargo data still in place.
TEST(PortRotationHints, PortCanalCraneAndBallastTexts) {
  FakePorts table;
  TtmrPortViewItem item = RowWithPort(table, "ROTTERDAM");
  EXPECT_EQ(Hint(item, C::PortName, &table).TextHint, "ROTTERDAM [NL]");
  item.IsAutoInsertCanal.SetBoolean(true);
  EXPECT_EQ(Hint(item, C::PortName, &table).TextHint,
            "ROTTERDAM [NL]\r\nYou can disable Canal from Menu > Tools > Options > Canal.");
  // The canal flag set above brings up this text, not the name, as ROTTERDAM is no canal in the
  // table. The literal is split after \x9C because a hex escape takes in every hex digit that
  // follows, and the C and a of "Canal" would be read as part of it.
  EXPECT_EQ(Hint(item, C::PortIdleDay, &table).TextHint,
            QString::fromUtf8("The average \xE2\x80\x9C" "Canal Delay Margin\xE2\x80\x9D is applied since there can be "
                              "a delay in passing canal.\r\nYou can set the value at Tools > Options > Canal"));
  // Synchronising with a cargo turns the port hint from one text into captions with values. The
  // canal flag is still set, yet its line about the Options menu no longer appears.
  item.IsSynchronized = true;
  item.CargoName = "COAL";
  item.CargoAccount = "ACME";
  TtmrGridToolTipCellHint hint = Hint(item, C::PortName, &table);
  EXPECT_EQ(hint.HintType, H::tmeGttchtValue);
  EXPECT_EQ(hint.TextHint, "Port\r\nCargo\r\nAccount");
  EXPECT_EQ(hint.TextValue, "ROTTERDAM [NL]\r\nCOAL\r\nACME");
  item.UseShoreCrane.SetBoolean(true);
  EXPECT_EQ(Hint(item, C::UseShoreCraneInWork, &table).TextHint,
            "Using Shore Crane.\r\nIf you choose \"Using Shore Crane\", all port stay (including work time)\r\nbunker "
            "consumption will be calculated with daily idle consumption.");
  // Only the first line is checked for the ship's crane; the wording after it is left open.
  item.UseShoreCrane.SetBoolean(false);
  EXPECT_TRUE(Hint(item, C::UseShoreCraneInWork, &table).TextHint.startsWith("Using Ship's Crane.\r\n"));
  // The flag alone selects this text; the row's type itself is not set in this test.
  item.PortType.IsExpectedBallastButLaden = true;
  EXPECT_EQ(Hint(item, C::PortType, &table).TextHint,
            "All port Types will be calculated on the basis of Laden bunker consumption except Ballast type.\r\n"
            "Please select Ballast type if you want to calculate with Ballast bunker consumption.");
}

}  // namespace
