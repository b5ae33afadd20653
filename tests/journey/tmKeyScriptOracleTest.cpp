// The key scripts' oracle walks a fresh sheet as the sheet's keyboard
// navigation says: each row a cell, a key (after a figure typed there, or
// alone) and the cell the keyboard must reach, worked out by hand from the
// grids' walk, their Enter rules and the neighbour table between grids.

#include "tmKeyScriptSheet.h"

#include <gtest/gtest.h>

namespace tmjourney {
namespace {

using namespace keysheet;

struct TOracleWalk {
  const char* Name;
  TPos From;
  TMove Key;
  bool Editing;
  // Port lines holding a port before the key.
  std::vector<int> Ports;
  // Where the keyboard must be: a cell's key, or a control's name.
  const char* To;
};

const TOracleWalk kWalks[] = {
    // The vessel section reads info, speed, FO row, DO row, LSFO row, LSDO row.
    {"EnterInTheDraftGoesToTheBallastSpeed", {gInfo, 0, 3}, TMove::Enter, true, {}, "VesselParticularView#1 row 0 Ballast"},
    {"TabFromTheLadenSpeedGoesToTheFoType", {gSpeed, 0, 1}, TMove::Tab, true, {}, "VesselParticularView#2 row 0 Type"},
    {"TabFromTheDoRowGoesToTheLsfoRow", {gDo, 0, 4}, TMove::Tab, true, {}, "VesselParticularView#2 row 1 Type"},
    {"TabFromTheLsdoRowLeavesForTheCargo", {gDo, 1, 4}, TMove::Tab, true, {}, "CargoView#0 row 0 Account"},
    // The cargo list's Enter rules, and its walk past the history button.
    {"EnterInAQuantityGoesToTheFreight", {gCargo, 1, 10}, TMove::Enter, true, {}, "CargoView#0 row 1 Freight"},
    {"EnterInAFreightGoesToTheAddressCommission", {gCargo, 0, 12}, TMove::Enter, true, {}, "CargoView#0 row 0 AddComm"},
    {"EnterInAnAccountGoesToTheCargoName", {gCargo, 0, 5}, TMove::Enter, true, {}, "CargoView#0 row 0 CargoName"},
    {"TabFromALinerTermGoesToTheNextLine", {gCargo, 0, 18}, TMove::Tab, true, {}, "CargoView#0 row 1 Account"},
    {"TabFromTheLastLinerTermLeavesForTheRotation", {gCargo, 1, 18}, TMove::Tab, true, {}, "PortRotationView#0 row 0 PortName"},
    // The rotation: a line without a port offers its type and port only.
    {"TabFromAnEmptyLinesPortGoesToTheNextLinesType", {gPort, 1, 2}, TMove::Tab, false, {}, "PortRotationView#0 row 2 Type, list open"},
    {"EnterInAPortChargeGoesToTheNextPortsRate", {gPort, 1, 15}, TMove::Enter, true, {1, 3}, "PortRotationView#0 row 3 LDRate"},
    {"EnterInTheLastPortChargeGoesToTheMarginsSeaDays", {gPort, 1, 15}, TMove::Enter, true, {1}, "PortRotationView#0 row 5 SeaDay"},
    {"EnterInWorkingDaysGoesToTheDemurrage", {gPort, 1, 11}, TMove::Enter, true, {1}, "PortRotationView#0 row 1 Demurrage"},
    {"TabAtTheRotationsEdgeGoesToTheTimeZoneBox", {gPort, 5, 8}, TMove::Tab, true, {1}, "control TtmcxComboBoxForTimeZone"},
    {"EnterAtTheRotationsEdgeGoesToTheOperationExpense", {gPort, 5, 8}, TMove::Enter, true, {1}, "ResultParticularPanel#1 row 1 Value"},
    // The sections beside each other: operation expense, bunker expense, result.
    {"TabFromTheRoutingServiceGoesToTheBunkerPrices", {gOpExp2, 4, 0}, TMove::Tab, true, {}, "BunkerExpenseView#0 row 0 Value1"},
    {"EnterInTheFoPriceGoesToTheDoPrice", {gBunker, 0, 0}, TMove::Enter, true, {}, "BunkerExpenseView#0 row 0 Value2"},
    {"EnterInTheDoPriceGoesToTheHire", {gBunker, 0, 2}, TMove::Enter, true, {}, "ResultParticularPanel#2 row 0 Value"},
    {"TabFromTheHireGoesToTheAddressCommission", {gResult1, 0, 0}, TMove::Tab, true, {}, "ResultParticularPanel#2 row 1 Value"},
    {"TabFromTheResultsLastCellStays", {gResult1, 1, 0}, TMove::Tab, true, {}, "ResultParticularPanel#2 row 1 Value"},
};

void PrintTo(const TOracleWalk& AWalk, std::ostream* AStream) { *AStream << AWalk.Name; }

class KeyScriptOracle : public ::testing::TestWithParam<TOracleWalk> {};

TEST_P(KeyScriptOracle, TheKeyLeadsWhereTheNavigationSays) {
  const TOracleWalk& walk = GetParam();
  TSheetOracle oracle;
  for (const int row : walk.Ports) oracle.SetPort(row, QStringLiteral("PORT %1").arg(row));
  oracle.Click(walk.From);
  oracle.Move(walk.Key, walk.Editing);
  EXPECT_EQ(oracle.FocusText().toStdString(), walk.To);
}

INSTANTIATE_TEST_SUITE_P(Walks, KeyScriptOracle, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<TOracleWalk>& AInfo) { return std::string(AInfo.param.Name); });

// A port taken on a line of no type gives it the type the port makes expected:
// ballast after a ballast port, bunker when no port comes before it.
TEST(KeyScriptOracleTypes, APortOnALineOfNoTypeGivesItTheExpectedType) {
  TSheetOracle afterBallast;
  afterBallast.SetPort(0, QStringLiteral("ROTTERDAM"));
  afterBallast.SetPort(2, QStringLiteral("SANTOS"));
  EXPECT_EQ(afterBallast.Expected.value(QStringLiteral("PortRotationView#0 row 2 Type")), QStringLiteral("Ballast"));
  // The first line is the ballast port whatever it holds: it keeps its type.
  EXPECT_FALSE(afterBallast.Expected.contains(QStringLiteral("PortRotationView#0 row 0 Type")));
  TSheetOracle alone;
  alone.SetPort(1, QStringLiteral("BUSAN"));
  EXPECT_EQ(alone.Expected.value(QStringLiteral("PortRotationView#0 row 1 Type")), QStringLiteral("Bunker"));
}

}  // namespace
}  // namespace tmjourney
