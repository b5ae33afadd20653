/*
 * Checks how the fuel and diesel oil consumption handlers carry figures between view cells and the
 * sheet's vessel section. Each handler serves one speed type and one oil, and all of them share
 * the same view DB. A write puts the number into the section's bunker record and an exist flag
 * into the view DB, which tells an entered 0 from a blank. Tests that need prepared sheet data set
 * it before opening the view DB, and use the handlers only afterwards.
 */
#include "tmSheetFixture.h"

#include "viewmodel/sheet/tmSheetVesselDoConsHandler.h"
#include "viewmodel/sheet/tmSheetVesselFoConsHandler.h"

#include <gtest/gtest.h>

namespace {

class SheetVesselConsTest : public tmtest::SheetViewDBTest {
 protected:
  TtmViewData Value(double AValue) {
    TtmViewData data;
    data.SetFloat(AValue);
    return data;
  }

  TtmSheetVesselFullFoConsHandler fullFo{&standIn, &db};
  TtmSheetVesselFullLsfoConsHandler fullLsfo{&standIn, &db};
  TtmSheetVesselEcoDoConsHandler ecoDo{&standIn, &db};
  TtmSheetVesselEcoLsdoConsHandler ecoLsdo{&standIn, &db};
};

TEST_F(SheetVesselConsTest, EnteredZeroIsShownAndFlagged) {
  ASSERT_TRUE(db.Open(true));
  EXPECT_TRUE(fullFo.Ballast().IsEmpty());
  EXPECT_TRUE(ecoDo.Sea().IsEmpty());
  EXPECT_TRUE(fullFo.BallastControls().IsEmpty());

  fullFo.SetBallast(Value(0));
  EXPECT_EQ(sheet.VesselSectionData().Bunker.Full.FuelOil.Ballast, 0.0);
  // Full speed, not low sulphur, location 1: the flag of the fuel oil ballast cell.
  EXPECT_TRUE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStFull, false, 1));
  EXPECT_FALSE(fullFo.Ballast().IsEmpty());
  EXPECT_EQ(fullFo.Ballast().GetFloat(), 0.0);
  EXPECT_TRUE(fullFo.Laden().IsEmpty());  // the other locations stay untouched

  TtmViewData cleared;
  // An empty value drops the flag, so the cell turns blank although a 0 was shown just before.
  fullFo.SetBallast(cleared);
  EXPECT_FALSE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStFull, false, 1));
  EXPECT_TRUE(fullFo.Ballast().IsEmpty());
}

TEST_F(SheetVesselConsTest, LoadedVesselShowsZerosAndHighlightsDifferences) {
  TtmrVesselSectionData section = sheet.VesselSectionData();
  section.Bunker.Full.FuelOil.Idle = 3.5;
  section.Bunker.Full.FuelOil.BunkerType = 8;
  section.ID = 77;
  sheet.SetVesselSectionData(section);
  ASSERT_TRUE(db.Open(true));
  ASSERT_TRUE(db.IsLoadedVessel());
  // The fake list's vessel gives a section of zeros (no vessel model figures).
  EXPECT_FALSE(fullFo.Work().IsEmpty());
  // Work is 0 in both the sheet and the list's vessel, so it has no highlight; idle differs, 3.5
  // against 0.
  EXPECT_TRUE(fullFo.WorkEffects().IsEmpty());
  EXPECT_TRUE(fullFo.IdleEffects().Contains(TtmeViewEffect::tmeVeHighlight));
  EXPECT_EQ(fullFo.Idle().GetFloat(), 3.5);
}

TEST_F(SheetVesselConsTest, LowSulphurFiguresAreRequiredInsideEmissionAreas) {
  TtmrPortSectionData ports = sheet.PortSectionData();
  ports.Total.Duration.ECA.Idle = 2;  // idle days inside emission control areas
  ports.Total.Duration.ECA.Sea = 1;
  sheet.SetPortSectionData(ports);
  ASSERT_TRUE(db.Open(true));
  EXPECT_TRUE(fullLsfo.IdleEffects().Contains(TtmeViewEffect::tmeVeInvalid));
  EXPECT_FALSE(fullLsfo.WorkEffects().Contains(TtmeViewEffect::tmeVeInvalid));  // no ECA work days
  EXPECT_FALSE(fullFo.IdleEffects().Contains(TtmeViewEffect::tmeVeInvalid));    // not low sulphur
  EXPECT_TRUE(ecoLsdo.SeaEffects().Contains(TtmeViewEffect::tmeVeInvalid));
  // An entered 0 meets the requirement: what counts is that a figure was given, not its size.
  fullLsfo.SetIdle(Value(0));
  EXPECT_FALSE(fullLsfo.IdleEffects().Contains(TtmeViewEffect::tmeVeInvalid));
}

TEST_F(SheetVesselConsTest, DieselSeaIsTheBallastFieldAndTypesLeaveTheFlags) {
  ASSERT_TRUE(db.Open(true));
  ecoDo.SetSea(Value(2.25));
  EXPECT_EQ(sheet.VesselSectionData().Bunker.Economic.DieselOil.Ballast, 2.25);
  // Diesel sea is location 0, even though its figure is stored in the Ballast field.
  EXPECT_TRUE(db.GetExistVesselDoCons(TtmeSpeedType::tmeStEconomic, false, 0));

  TtmViewData grade;
  grade.SetString("380");
  fullLsfo.SetFoType(grade);
  const std::uint8_t code = sheet.VesselSectionData().Bunker.Full.LSFuelOil.BunkerType;
  EXPECT_NE(code, 0);
  EXPECT_EQ(fullLsfo.FoType().GetString(), "380");
  // A grade is not a consumption, so storing its code must not make any blank location show a 0.
  for (int location = 0; location < TtmSheetViewDB::kLocationCount; ++location) {
    EXPECT_FALSE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStFull, true, location));
  }
  // Unknown grade text resets the code to 0 instead of leaving the one stored for 380.
  grade.SetString("no grade");
  fullLsfo.SetFoType(grade);
  EXPECT_EQ(sheet.VesselSectionData().Bunker.Full.LSFuelOil.BunkerType, 0);
}

}  // namespace
