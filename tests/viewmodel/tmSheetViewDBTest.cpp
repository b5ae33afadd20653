/*
 * Checks how the view flags of a sheet and its vessel section, and the undo item, pass between the
 * view DB and the ViewProperty texts. The sheet tests share the fixture's db and sheet: Open reads
 * the texts, the setters change values in memory, and Save writes the texts back. Close followed
 * by Open(false) makes the db read again, so a flag found afterwards has survived the trip through
 * the text. The last test needs no fixture and runs the cargo and port flag records on plain
 * strings.
 */
#include "model/service/tmOnlineInterfaces.h"
#include "model/tmDataUtility.h"
#include "model/tmPortModel.h"
#include "model/tmSheetModel.h"
#include "model/tmVesselModel.h"
#include "model/tmWorkBookModel.h"
#include "viewmodel/sheet/tmSheetViewDB.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmSheetFixture.h"

#include <gtest/gtest.h>

namespace {

using tmtest::SheetViewDBTest;

TEST_F(SheetViewDBTest, SheetWithoutViewStateOpensWithFlagsFalseAndSavesEveryAttribute) {
  ASSERT_TRUE(db.Open(true));
  EXPECT_FALSE(db.IsLoadedVessel());
  EXPECT_FALSE(db.ExistCEV());
  EXPECT_FALSE(db.ExistHireDay());
  EXPECT_FALSE(db.ExistVesselDWT());
  EXPECT_FALSE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 1));
  ASSERT_TRUE(db.Save());

  const QString sheetText = sheet.Data().ViewProperty;
  // The counts show that Save writes an attribute for a false flag too, so the size of each
  // element does not depend on which flags are set.
  EXPECT_EQ(AttributeCount(sheetText, "Operation"), 5);
  EXPECT_EQ(AttributeCount(sheetText, "Bunker"), 4);
  EXPECT_EQ(AttributeCount(sheetText, "Result"), 2);
  EXPECT_FALSE(sheetText.contains("\"True\""));
  const QString vesselText = sheet.VesselSectionData().ViewProperty;
  EXPECT_EQ(AttributeCount(vesselText, "VesselInfo"), 2);
  EXPECT_EQ(AttributeCount(vesselText, "VesselSpeed"), 4);
  EXPECT_EQ(AttributeCount(vesselText, "VesselFoCons"), 16);
  EXPECT_EQ(AttributeCount(vesselText, "VesselDoCons"), 12);
  EXPECT_FALSE(vesselText.contains("\"True\""));
}

TEST_F(SheetViewDBTest, FlagsSurviveSaveAndReopen) {
  ASSERT_TRUE(db.Open(true));
  db.SetExistHireAddComm(true);
  db.SetExistVesselDraft(true);
  db.SetExistVesselFoCons(TtmeSpeedType::tmeStEconomic, true, 3, true);   // "LsfoEcoIdle"
  db.SetExistVesselDoCons(TtmeSpeedType::tmeStFull, false, 0, true);      // "DoFullSea"
  // Index 0 has no attribute under VesselSpeed, while 1 is FullBallast and 2 is FullLaden, so this
  // flag must leave the saved count at 4.
  db.SetExistVesselSpeed(TtmeSpeedType::tmeStFull, 0, true);              // not persisted
  ASSERT_TRUE(db.Save());
  db.Close();
  ASSERT_TRUE(db.Open(false));
  EXPECT_TRUE(db.ExistHireAddComm());
  EXPECT_FALSE(db.ExistHireDay());
  EXPECT_TRUE(db.ExistVesselDraft());
  EXPECT_TRUE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStEconomic, true, 3));
  // Same speed and index but the other fuel flag: setting the Lsfo entry must not spill over to
  // its neighbour.
  EXPECT_FALSE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStEconomic, false, 3));
  EXPECT_TRUE(db.GetExistVesselDoCons(TtmeSpeedType::tmeStFull, false, 0));
  const QString vesselText = sheet.VesselSectionData().ViewProperty;
  EXPECT_TRUE(vesselText.contains("LsfoEcoIdle=\"True\""));
  EXPECT_EQ(AttributeCount(vesselText, "VesselSpeed"), 4);  // speed at sea is not kept
}

TEST_F(SheetViewDBTest, LoadedVesselSetsTheFlagsTheTextDoesNotKeep) {
  // The text sets one speed flag each way, so a read that ignored it and gave every combination
  // the same value would fail one of the two speed checks.
  SetVessel(77, "<ViewDB><VesselSpeed FullBallast=\"False\" FullLaden=\"True\"/>"
                "<VesselInfo ExistDWT=\"True\"/></ViewDB>");
  ASSERT_TRUE(db.Open(true));
  EXPECT_TRUE(db.IsLoadedVessel());
  EXPECT_EQ(db.LoadedVessel().ID, 77);
  // Persisted combinations come from the text ...
  EXPECT_FALSE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 1));
  EXPECT_TRUE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 2));
  EXPECT_TRUE(db.ExistVesselDWT());
  EXPECT_FALSE(db.ExistVesselDraft());  // missing in the text: written False
  // ... the others keep what the loaded vessel set.
  EXPECT_TRUE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 0));
  EXPECT_TRUE(db.GetExistVesselFoCons(TtmeSpeedType::tmeStDefaultSpeed, false, 0));

  // With true the vessel is dropped but its flags stay; with false, further down, the flags are
  // reset as well.
  db.ClearVessel(true);
  EXPECT_FALSE(db.IsLoadedVessel());
  EXPECT_TRUE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 0));
  EXPECT_TRUE(db.ExistVesselDWT());
  db.ClearVessel(false);
  EXPECT_FALSE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 0));
  EXPECT_FALSE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 2));
  EXPECT_FALSE(db.ExistVesselDWT());
}

TEST_F(SheetViewDBTest, UnknownVesselAndUnreadableTextOpenEmpty) {
  // Two obstacles at once: no vessel is loaded for ID 5, and the text is cut off inside a tag.
  // Open(true) still succeeds and starts with false flags.
  SetVessel(5, "<ViewDB><broken");
  ASSERT_TRUE(db.Open(true));
  EXPECT_FALSE(db.IsLoadedVessel());
  EXPECT_FALSE(db.GetExistVesselSpeed(TtmeSpeedType::tmeStFull, 0));
  EXPECT_FALSE(db.ExistVesselDWT());
}

TEST_F(SheetViewDBTest, UndoItemSurvivesSaveAndReopen) {
  ASSERT_TRUE(db.Open(true));
  TtmrSheetUndoItem empty = db.UndoItem();
  // Without a stored undo item the grid view reads -1, not 0.
  EXPECT_EQ(empty.GridCellPoint.FGridView, -1);
  EXPECT_EQ(empty.UndoHint, QString());
  TtmrSheetUndoItem item;
  // The last value is negative on purpose: -1 must come back as a number like the others.
  item.GridCellPoint.Init(3, 2, 5, -1);
  item.UndoHint = "Hire / Day";
  db.SetUndoItem(item);
  ASSERT_TRUE(db.Save());
  db.Close();
  ASSERT_TRUE(db.Open(false));
  const TtmrSheetUndoItem back = db.UndoItem();
  EXPECT_EQ(back.GridCellPoint, item.GridCellPoint);
  EXPECT_EQ(back.UndoHint, "Hire / Day");
}

TEST(ItemViewDBsTest, CargoAndPortFlagRecords) {
  TtmCargoItemViewDB cargo;
  // All seven flags start true, so a read that merely left the record alone would fail the
  // comparison below.
  TtmrCargoViewDBItem cargoItem{true, true, true, true, true, true, true};
  cargo.GetItem("", false, cargoItem);
  EXPECT_EQ(cargoItem, TtmrCargoViewDBItem{});
  QString cargoText;
  cargoItem.ExistFreight = true;
  cargo.SetItem(cargoText, cargoItem);
  TtmViewDBDictionary d;
  ASSERT_TRUE(d.LoadXml(cargoText));
  EXPECT_EQ(d.Entries().size(), 1);
  EXPECT_EQ(d.Entries().value("Cargo").size(), 7);
  EXPECT_EQ(d.Entries().value("Cargo").value("ExistFreight"), "True");

  TtmPortItemViewDB port;
  TtmrPortViewDBItem portItem;
  // The attribute is spelled ExistSeaday although the member is ExistSeaDay; the text's spelling
  // decides.
  port.GetItem("<ViewDB><Port ExistSeaday=\"True\"/></ViewDB>", false, portItem);
  EXPECT_TRUE(portItem.ExistSeaDay);
  // portItem still holds true from the read above, so the false below also proves that a missing
  // attribute resets the member.
  port.GetItem("<ViewDB><Port ExistSeaDay=\"True\"/></ViewDB>", false, portItem);
  EXPECT_FALSE(portItem.ExistSeaDay);  // another letter case is another attribute

  QString portText;
  port.SetItem(portText, portItem);
  d.Clear();
  ASSERT_TRUE(d.LoadXml(portText));
  EXPECT_EQ(d.Entries().value("Port").size(), 13);
  // Writing uses the same spelling as reading, which keeps saved texts readable.
  EXPECT_TRUE(d.IsExist("Port", "ExistSeaday"));

  // A kept connection keeps the other elements of the item's text.
  QString text = "<ViewDB><Sync Keep=\"1\"/><Port ExistSpeed=\"True\"/></ViewDB>";
  port.GetItem(text, true, portItem);
  EXPECT_TRUE(portItem.ExistSpeed);
  // portItem now carries ExistSpeed from the text plus this flag, and SetItem writes both into the
  // dictionary kept open by the GetItem above.
  portItem.ExistPortCharge = true;
  port.SetItem(text, portItem);
  d.Clear();
  ASSERT_TRUE(d.LoadXml(text));
  EXPECT_TRUE(d.IsExist("Sync", "Keep"));
  EXPECT_EQ(d.Entries().value("Port").value("ExistPortCharge"), "True");
}

}  // namespace
