/*
 * Exercises the editing models that wrap a sheet for the analysis and simulator tools. A model is
 * fed with SetApplyData, which takes the sheet and its version, is then read and edited through
 * getters and setters, and calculates through a service set beforehand. Results stay in the model
 * until Apply passes a sheet to the model event. UpdateCount is used to tell a committed write
 * from an ignored one.
 */
#include "model/tools/tmAnalysisModel.h"
#include "model/tools/tmSimulatorModel.h"
#include "model/tmDataUtility.h"

#include "tmToolTestSheet.h"

#include <gtest/gtest.h>

namespace {

using tmToolTest::kFreight;

TEST(AnalysisModel, FeedingStartsAnEmptyRecord) {
  TtmAnalysisModel model;
  // Before feeding there is no record to count in, which is reported as -1; after feeding an empty
  // table counts 0.
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), -1);
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), 0);
  EXPECT_EQ(model.AnalysisData(), TtmrAnalysisData{});

  // The default type stands for the record's own type, and names no table yet.
  EXPECT_FALSE(model.AddAnalysisItemData(TtmeAnalysisType::tmeAtDefaultAnalysis));
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtDefaultAnalysis), -1);
  ASSERT_TRUE(model.AddAnalysisItemData(TtmeAnalysisType::tmeAtHire));
  TtmrAnalysisData data = model.AnalysisData();
  // Once the record's own type is hire, the default type resolves to the hire table. The explicit
  // add and the default add therefore land in the same table, giving 2 rows, while the quantity
  // table stays at 0.
  data.AnalysisType = TtmeAnalysisType::tmeAtHire;
  data.Interval = {1, 2, 3};
  model.SetAnalysisData(data);
  ASSERT_TRUE(model.AddAnalysisItemData(TtmeAnalysisType::tmeAtDefaultAnalysis));
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtDefaultAnalysis), 2);
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtQuantity), 0);
  // An index past the end returns an empty item instead of failing.
  EXPECT_EQ(model.GetAnalysisItemData(5, TtmeAnalysisType::tmeAtHire), TtmrAnalysisItemData{});

  // A new feeding empties the record again.
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtHire), 0);
  EXPECT_EQ(model.AnalysisData().Interval.Hire, 0);
}

TEST(AnalysisModel, RecordWriteOutsideABracketIsKeptForTheCalculation) {
  TtmAnalysisModel model;
  TtmAnalysisService service;
  // The service is a local object, so the model only borrows it and must not delete it.
  model.SetService(&service);
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));
  // Three rows put the sheet's own figures in the middle: row 1 is the unchanged voyage and row 0
  // lies one interval below it.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(model.AddAnalysisItemData(TtmeAnalysisType::tmeAtFreight));

  // Written without a bracket: the write is committed, not dropped by the next
  // operation's fresh working copy.
  const int count = model.UpdateCount();
  TtmrAnalysisData data = model.AnalysisData();
  data.Interval.Freight = 0.5;
  // The count of 3 after the calculation shows that this resize to 9 was ignored; rows change
  // through AddAnalysisItemData.
  data.FreightList.resize(9);  // the tables are not taken from the caller
  model.SetAnalysisData(data);
  EXPECT_EQ(model.UpdateCount(), count + 1);
  EXPECT_EQ(model.AnalysisData().Interval.Freight, 0.5);
  ASSERT_TRUE(model.CalculateData());
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), 3);
  EXPECT_NEAR(model.GetAnalysisItemData(0, TtmeAnalysisType::tmeAtFreight).Freight,
              kFreight - 0.5, 1e-9);
  EXPECT_NEAR(model.GetAnalysisItemData(1, TtmeAnalysisType::tmeAtFreight).Profit, 1446870, 1e-6);
}

TEST(AnalysisModel, SheetFieldsAndClearing) {
  TtmAnalysisModel model;
  // There is nothing to clear before the first feeding, so the call reports false.
  EXPECT_FALSE(model.ClearData());
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  sheet.Voyage = "V1";
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));
  TtmrSheetData fields = model.Data();
  EXPECT_EQ(fields.Voyage, "V1");
  // Data gives the sheet's own fields without the cargo items, so an empty list here does not mean
  // that the sheet has no cargoes.
  EXPECT_TRUE(fields.CargoSectionData.List.empty());
  fields.Voyage = "V2";
  // A foreign status is put in to show that SetData takes the voyage but keeps the identity of the
  // fed sheet.
  fields.Status = TtmSheetDataUtility::NewData().Status;
  model.SetData(fields);
  EXPECT_EQ(model.Data().Voyage, "V2");
  EXPECT_EQ(model.Data().Status.UID, sheet.Status.UID);

  // Without a service nothing is calculated or committed.
  const int count = model.UpdateCount();
  EXPECT_FALSE(model.CalculateData());
  EXPECT_EQ(model.UpdateCount(), count);

  ASSERT_TRUE(model.AddAnalysisItemData(TtmeAnalysisType::tmeAtFreight));
  // Clearing empties the voyage and the analysis rows but keeps the status UID, so the model still
  // refers to the same sheet.
  ASSERT_TRUE(model.ClearData());
  EXPECT_TRUE(model.Data().Voyage.isEmpty());
  EXPECT_EQ(model.Data().Status.UID, sheet.Status.UID);
  EXPECT_EQ(model.GetAnalysisItemListCount(TtmeAnalysisType::tmeAtFreight), 0);
}

TEST(BunkerSimulatorModel, SpeedCopiesAreReadOnlyAndOriginDistancesStay) {
  TtmBunkerSimulatorModel model;
  EXPECT_EQ(model.GetPortItemListCount(TtmeSpeedType::tmeStFull), -1);
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // This is a reference into the local sheet's list, so that list must not be resized while the
  // reference is in use.
  auto& port = sheet.PortSectionData.List[1];
  port.Distance.Total = {2000, 2400};
  port.Distance.ECA = {400, 480};
  // The five charges are there to be dropped: an item read from the model comes back without its
  // charge list, hence the cleared list in the expected item.
  port.PortChargeData.List = TtmItemListUtility::NewItemList(5);
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));

  // Before any calculation the speed copies are the fed sheet.
  TtmrPortItemData expected = port;
  expected.PortChargeData.List.clear();
  EXPECT_EQ(model.GetPortItemData(1, TtmeSpeedType::tmeStFull), expected);
  EXPECT_EQ(model.GetPortItemListCount(TtmeSpeedType::tmeStEconomic), 7);
  EXPECT_TRUE(model.GetPortSectionData(TtmeSpeedType::tmeStFull).List.empty());

  TtmrPortItemData edit = model.GetPortItemData(1, TtmeSpeedType::tmeStDefaultSpeed);
  // The origin of 1 must be ignored on writing, while the modified 3000 must be taken.
  edit.Distance.Total = {1, 3000};
  edit.Distance.ECA = {1, 600};
  edit.Status = TtmPortItemDataUtility::NewData().Status;
  const int count = model.UpdateCount();
  // Writing to the full speed copy has no effect and raises no update, because only the default
  // speed entry, the fed sheet itself, can be edited.
  model.SetPortItemData(1, TtmeSpeedType::tmeStFull, edit);
  EXPECT_EQ(model.UpdateCount(), count);
  EXPECT_EQ(model.GetPortItemData(1, TtmeSpeedType::tmeStFull).Distance.Total.Modify, 2400);

  model.SetPortItemData(1, TtmeSpeedType::tmeStDefaultSpeed, edit);
  const TtmrPortItemData stored = model.GetPortItemData(1, TtmeSpeedType::tmeStDefaultSpeed);
  EXPECT_EQ(stored.Distance.Total.Modify, 3000);
  EXPECT_EQ(stored.Distance.ECA.Modify, 600);
  EXPECT_EQ(stored.Distance.Total.Origin, 2000);
  EXPECT_EQ(stored.Distance.ECA.Origin, 400);
  EXPECT_EQ(stored.Status.UID, port.Status.UID);
  // The list has 7 ports, so index 7 is one past the end. The count has risen by one in total,
  // which belongs to the valid write to port 1.
  model.SetPortItemData(7, TtmeSpeedType::tmeStDefaultSpeed, edit);
  EXPECT_EQ(model.UpdateCount(), count + 1);

  TtmrBunkerPriceSectionData prices = model.GetBunkerPriceSectionData(TtmeSpeedType::tmeStFull);
  prices.Start.FuelOil.UnitPrice = 700;
  // Bunker prices follow the same rule as port items: the write to the economic copy is dropped,
  // so the editable sheet still shows 0.
  model.SetBunkerPriceSectionData(TtmeSpeedType::tmeStEconomic, prices);
  EXPECT_EQ(model.GetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed).Start.FuelOil.UnitPrice, 0);
  model.SetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed, prices);
  EXPECT_EQ(model.GetBunkerPriceSectionData(TtmeSpeedType::tmeStDefaultSpeed).Start.FuelOil.UnitPrice, 700);
  // The full speed copy does not follow an edit of the sheet by itself; without a calculation it
  // keeps the old price of 0.
  EXPECT_EQ(model.GetBunkerPriceSectionData(TtmeSpeedType::tmeStFull).Start.FuelOil.UnitPrice, 0);
}

TEST(FreightSimulatorModel, FixedFlagsBelongToTheSimulator) {
  TtmFreightSimulatorModel model;
  TtmFreightSimulatorService service;
  model.SetService(&service);
  TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  // Set in the source sheet so that the clearing on feeding can be observed.
  sheet.CargoSectionData.List[1].IsFix = true;
  ASSERT_TRUE(model.SetApplyData(&sheet, 3151));
  EXPECT_FALSE(model.GetCargoItemData(1).IsFix);  // cleared on feeding
  EXPECT_EQ(model.CargoItemListCount(), 3);
  EXPECT_EQ(model.LastCargoItemIndex(), 2);

  // Fix the first cargo: the second is simulated back to its freight of 200.
  TtmrCargoItemData first = model.FirstCargoItemData();
  first.IsFix = true;
  model.SetFirstCargoItemData(first);
  TtmrFreightSimulatorData data = model.FreightSimulatorData();
  data.RateType = TtmeFreightType::tmeFtNormal;
  // This is the profit the sheet already makes, at a revenue of 5,000,000. The fixed cargo brings
  // 10,000 t at 100, or 1,000,000, so the other must bring 4,000,000 on 20,000 t, which is 200 a
  // tonne.
  data.Profit.Expect.Total = 1446870;
  model.SetFreightSimulatorData(data);
  ASSERT_TRUE(model.CalculateData());
  EXPECT_NEAR(model.GetCargoItemData(1).Freight, 200, 1e-9);
  EXPECT_TRUE(model.FirstCargoItemData().IsFix);
  EXPECT_NEAR(model.FreightSimulatorData().Profit.Current.Total, 1446870, 1e-6);

  // The cargo section write keeps the items.
  TtmrCargoSectionData section = model.CargoSectionData();
  EXPECT_TRUE(section.List.empty());
  section.Thumb.Name = "ore";
  model.SetCargoSectionData(section);
  EXPECT_EQ(model.CargoItemListCount(), 3);
  EXPECT_EQ(model.CargoSectionData().Thumb.Name, "ore");

  // Handed back without fixed flags.
  TtmrSheetData handed;
  // The event copies the sheet so that it can be examined after Apply has returned; returning true
  // lets Apply succeed.
  model.SetModelEvent([&](const TtmrSheetData* AData, bool) {
    handed = *AData;
    return true;
  });
  ASSERT_TRUE(model.Apply(true));
  ASSERT_EQ(handed.CargoSectionData.List.size(), 3u);
  for (const auto& item : handed.CargoSectionData.List) EXPECT_FALSE(item.IsFix);
  EXPECT_NEAR(handed.CargoSectionData.List[1].Freight, 200, 1e-9);
}

TEST(SimulatorModels, CBaseAndInteractionCalculateOnTheirCopy) {
  const TtmrSheetData sheet = tmToolTest::NewCargoSheet();
  TtmCBaseSimulatorModel cbase;
  TtmCBaseSimulatorService cbaseService;
  cbase.SetService(&cbaseService);
  ASSERT_TRUE(cbase.SetApplyData(&sheet, 3151));
  // Revenue of 5,000,000 less operation expense of 3,437,300 leaves 1,562,700, here spread over
  // 117 days. Solving back from it must give the average freight, 5,000,000 / 30,000.
  cbase.SetCBaseSimulatorData({1562700.0 / 117, 0});
  ASSERT_TRUE(cbase.CalculateData());
  EXPECT_NEAR(cbase.CBaseSimulatorData().Freight, kFreight, 1e-9);

  TtmInteractionSimulatorModel interaction;
  TtmInteractionSimulatorService interactionService;
  interaction.SetService(&interactionService);
  ASSERT_TRUE(interaction.SetApplyData(&sheet, 3100));
  TtmrInteractionSimulatorData data;
  // The flag makes the first calculation fill the record from the sheet and clear the flag. The
  // second call then finds it cleared and solves, so the order of the two calls matters.
  data.Modify.IsReset = true;
  interaction.SetInteractionSimulatorData(data);
  ASSERT_TRUE(interaction.CalculateData());
  EXPECT_FALSE(interaction.InteractionSimulatorData().Modify.IsReset);
  EXPECT_EQ(interaction.InteractionSimulatorData().Quantity.Quantity, 30000);
  ASSERT_TRUE(interaction.CalculateData());
  EXPECT_NEAR(interaction.InteractionSimulatorData().Quantity.Quantity, 30000, 1e-6);

  // A V3000 workbook has no interactive calculation; the record stays.
  ASSERT_TRUE(interaction.SetApplyData(&sheet, 3000));
  // The local record still has its reset flag set, so the comparison below also shows that a
  // refused calculation does not use up the flag.
  data.Hire.Hire = 5;
  interaction.SetInteractionSimulatorData(data);
  EXPECT_FALSE(interaction.CalculateData());
  EXPECT_EQ(interaction.InteractionSimulatorData(), data);
}

}  // namespace
