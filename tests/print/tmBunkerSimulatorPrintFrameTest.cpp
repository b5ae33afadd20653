// The bunker simulator print frame over the shipped template, filled from view
// data made here (two decimals, the tests' English number format): the supply
// rows per port and fuel, the price items, the fuel filter, the rows that go
// and the template's tags and reserved rows at the largest lists.
#include "print/template/tmBunkerSimulatorPrintView.h"
#include "tmPrintTestSupport.h"
#include "tmPrintFormTestSupport.h"

#include "common/runtime/tmError.h"
#include "common/types/mvTypes.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <cstring>

namespace {

const QString kBunkerTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/Template_BunkerSimulator_Portrait.json");

constexpr auto kFull = TtmeSpeedType::tmeStFull;
constexpr auto kEco = TtmeSpeedType::tmeStEconomic;
constexpr auto kFO = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO;
constexpr auto kDO = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO;
constexpr auto kLSFO = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO;
constexpr auto kLSDO = TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO;

// The reserved rows of the template: 21 ports of four fuels, four price items
// of four fuels.
constexpr int kBunkerSupplyRows = 84;
constexpr int kBunkerPriceRows = 16;

// A port table that names every port "<name> (XX) [+09:00]", which the
// print shortens to "<name> -XX " (cut at the "[").
class BunkerPortTable : public ItmPortViewTable {
 public:
  QString GetDisplayPortName(const _PTD_PORT& APort) override {
    return QString::fromLatin1(APort.Name) + QStringLiteral(" (XX) [+09:00]");
  }
  bool IsCanal(const QString&) override { return false; }
};

// Port i (0-based): "PORT<i>", the first a (S)ECA port; weather factor 10 %,
// speed 12.5 knots, i + 1 days. Fuel f of it: arrival ROB 100 x (f + 1) +
// i, supply quantity 50 (none at the first port), unit price 600.
TtmrBunkerSimulatorBunkerSupplyViewItem BunkerPort(int AIndex) {
  TtmrBunkerSimulatorBunkerSupplyViewItem item;
  item.Init();
  _PTD_PORT port{};
  const QByteArray name = QStringLiteral("PORT%1").arg(AIndex).toLatin1();
  std::strncpy(port.Name, name.constData(), sizeof(port.Name) - 1);
  port.NameType = 'P';
  item.Port.Data.SetPort(&port);
  item.PortLsType.SetPortLsType(AIndex == 0 ? 1 : 0);
  item.WeatherFactor.SetFloat(10);
  item.Speed.SetFloat(12.5);
  item.Days.SetFloat(AIndex + 1);
  TtmrBunkerSimulatorBunkerSupplyViewSet* fuels[] = {&item.FoSupplyDataSet, &item.DoSupplyDataSet,
                                                     &item.LsfoSupplyDataSet, &item.LsdoSupplyDataSet};
  for (int f = 0; f < 4; ++f) {
    fuels[f]->ArrivalROB.SetFloat(100.0 * (f + 1) + AIndex);
    if (AIndex > 0) fuels[f]->SupplyQuantity.SetFloat(50);
    fuels[f]->SupplyUnitPrice.SetFloat(600);
  }
  return item;
}

// Price item k, fuel f: quantity 10 x (k + 1) + f, the item's total 1,000 x
// (k + 1).
TtmrBunkerSimulatorBunkerPriceViewItemSet BunkerPrices() {
  TtmrBunkerSimulatorBunkerPriceViewItemSet set;
  set.Init();
  set.PriceMode.SetString("Average");
  TtmrBunkerSimulatorBunkerPriceViewItem* items[] = {&set.StartROB, &set.Supply, &set.Consumption, &set.Remain};
  for (int k = 0; k < 4; ++k) {
    TtmrBunkerSimulatorBunkerPriceViewSet* fuels[] = {&items[k]->FoPrice, &items[k]->DoPrice, &items[k]->LsfoPrice,
                                                      &items[k]->LsdoPrice};
    for (int f = 0; f < 4; ++f) fuels[f]->Quantity.SetFloat(10.0 * (k + 1) + f);
    items[k]->TotalPrice.SetFloat(1000.0 * (k + 1));
  }
  return set;
}

class BunkerSimulatorPrintFrameTest : public tmprintform::TemplatePrintTest<TtmBunkerSimulatorPrintView> {
 protected:
  BunkerSimulatorPrintFrameTest() : TemplatePrintTest(kBunkerTemplate) {}
  void SetUp() override {
    TemplatePrintTest::SetUp();
    view.PTD = &ports;
  }
  void AddPorts(int ACount) {
    for (const TtmeSpeedType speed : {kFull, kEco}) {
      for (int i = 0; i < ACount; ++i) view.AddBunkerSupplyItem(speed, BunkerPort(i));
      view.SetBunkerPriceSet(speed, BunkerPrices());
    }
  }

  BunkerPortTable ports;
};

// Three ports of four fuels: 12 supply rows used, 72 gone; the price block
// uses its 16 rows and loses none. A filter naming all four fuels and one
// naming none print the same.
TEST_F(BunkerSimulatorPrintFrameTest, ThreePortsOfFourFuelsFillTheSupplyAndPriceTables) {
  AddPorts(3);
  view.TotalItemSet.DailyHirage.SetFloat(12000);
  view.TotalItemSet.FullSpeedTotal.Duration.SetFloat(20.5);
  view.TotalItemSet.EcoSpeedTotal.Duration.SetFloat(23.25);
  view.TotalItemSet.BalanceTotal.Duration.SetFloat(-2.75);
  for (const TtmeBunkerSimulatorBunkerViewTypes filter :
       {TtmeBunkerSimulatorBunkerViewTypes{kFO, kDO, kLSFO, kLSDO}, TtmeBunkerSimulatorBunkerViewTypes{}}) {
    SCOPED_TRACE(filter.IsEmpty() ? "no fuel named" : "all four named");
    view.BunkerFilterTypes = filter;
    Fill();
    EXPECT_EQ(view.Frame().LostWriteCount(), 0);
    EXPECT_EQ(At("$R&S_Check_F"), "F.O   D.O   L.S.F.O   L.S.D.O");
    EXPECT_EQ(At("$R&S_Port_F"), "PORT0 -XX ");
    EXPECT_EQ(At("$R&S_Port_F", 1), "");
    EXPECT_EQ(At("$R&S_Port_F", 4), "PORT1 -XX ");  // four rows below
    EXPECT_EQ(At("$R&S_Port_F", 8), "PORT2 -XX ");
    const QStringList labels = {"F.O", "D.O", "L.S.F.O", "L.S.D.O"};
    for (int j = 0; j < 4; ++j) {
      EXPECT_EQ(At("$R&S_Type_F", 4 + j), labels[j]);
      // Port 1, fuel j: arrival ROB 100 x (j + 1) + 1.
      EXPECT_EQ(At("$R&S_ArrivalROB_F", 4 + j), QStringLiteral("%1.00").arg(100 * (j + 1) + 1));
    }
    EXPECT_EQ(At("$R&S_Quantity_F"), "0.00");  // the first port's empty supply
    EXPECT_EQ(At("$R&S_Quantity_F", 4), "50.00");
    EXPECT_EQ(At("$R&S_UnitPrice_F", 4), "600.00");
    EXPECT_EQ(At("$R&S_SECA_F"), "Y");
    EXPECT_EQ(At("$R&S_SECA_F", 4), "");
    // The first port has no leg: no weather factor, speed or days.
    EXPECT_EQ(At("$R&S_W.F_F"), "");
    EXPECT_EQ(At("$R&S_Spd_F"), "");
    EXPECT_EQ(At("$R&S_Days_F"), "");
    EXPECT_EQ(At("$R&S_W.F_F", 4), "10.0%");
    EXPECT_EQ(At("$R&S_Spd_F", 4), "12.50");
    EXPECT_EQ(At("$R&S_Days_F", 8), "3.00");

    // Rows 12 to the end tag's row of the supply block are gone.
    const int gone = Row("$R&S_End_F") - (Row("$R&S_Port_F") + 12) + 1;
    EXPECT_EQ(gone, kBunkerSupplyRows - 12 + 1);
    EXPECT_EQ(At("$R&S_SeaDays_F", 0, gone), "0.00");
    EXPECT_EQ(At("$B_Check_F", 0, gone), "Average");
    const QStringList items = {"Start ROB", "Supply", "Consumption", "Remain"};
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(items[k].toStdString());
      EXPECT_EQ(At("$B_StartROB_F", 4 * k, gone), items[k]);
      for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(At("$B_Type_F", 4 * k + j, gone), labels[j]);
        EXPECT_EQ(At("$B_Quantity_F", 4 * k + j, gone), QStringLiteral("%1.00").arg(10 * (k + 1) + j));
      }
      // The item's total in the row of its last fuel.
      EXPECT_EQ(At("$B_TotalPrice_F", 4 * k, gone), "");
      EXPECT_EQ(At("$B_TotalPrice_F", 4 * k + 3, gone), QStringLiteral("%1,000.00").arg(k + 1));
    }
    // The price block lost no row: the economic supply caption moved up by
    // the full speed's unused supply rows only.
    const int ecoCaption = Row("$R&S_Check_E");
    EXPECT_EQ(Document().CellText(ecoCaption - gone, 1), "Economic Speed: ROB & Supply");
    // The economic speed's tables, below the deleted rows of both speeds.
    const int ecoGone = gone;
    EXPECT_EQ(At("$R&S_Port_E", 8, ecoGone), "PORT2 -XX ");
    EXPECT_EQ(At("$B_StartROB_E", 12, ecoGone + gone), "Remain");

    EXPECT_EQ(At("$B_Hirage/Day"), "12,000.00");
    EXPECT_EQ(At("$B_Duration_F"), "20.50");
    EXPECT_EQ(At("$B_Duration_E"), "23.25");
    EXPECT_EQ(At("$B_Duration_B"), "-2.75");
    EXPECT_EQ(At("$B_TotalExpense_B"), "0.00");
    for (const auto& [position, cell] : Document().Cells())
      EXPECT_FALSE(cell.Text.startsWith('$')) << cell.Text.toStdString();
  }
}

// No economic voyage (the view model left its column and the balance without
// a figure): both print empty, not as zeros, beside the full speed's figures.
TEST_F(BunkerSimulatorPrintFrameTest, ColumnsWithoutAVoyagePrintEmpty) {
  AddPorts(1);
  view.TotalItemSet.DailyHirage.SetFloat(12000);
  TtmrBunkerSimulatorTotalViewItem& full = view.TotalItemSet.FullSpeedTotal;
  full.Duration.SetFloat(20.5);
  full.TotalHirage.SetFloat(246000);  // 20.5 days x 12,000
  full.DailyCbase.SetFloat(-1250.5);
  Fill();
  const char* tags[] = {"$B_Duration", "$B_TotalHirage", "$B_Consumption(MT)", "$B_Consumption(USD)",
                        "$B_TotalExpense", "$B_DailyC/Base"};
  for (const char* tag : tags) {
    for (const char* column : {"_E", "_B"}) {
      EXPECT_EQ(At(QLatin1String(tag) + QLatin1String(column)), "") << tag << column;
    }
  }
  // The full speed's column keeps its figures, an empty one as zero.
  EXPECT_EQ(At("$B_Duration_F"), "20.50");
  EXPECT_EQ(At("$B_TotalHirage_F"), "246,000.00");
  EXPECT_EQ(At("$B_Consumption(MT)_F"), "0.00");
  EXPECT_EQ(At("$B_DailyC/Base_F"), "-1,250.50");
  EXPECT_EQ(At("$B_Hirage/Day"), "12,000.00");
}

// Only F.O and L.S.D.O: two rows per port and per price item.
TEST_F(BunkerSimulatorPrintFrameTest, TwoFuelsTakeTwoRowsEach) {
  AddPorts(3);
  view.BunkerFilterTypes = {kFO, kLSDO};
  Fill();
  EXPECT_EQ(At("$R&S_Check_F"), "F.O   L.S.D.O");
  EXPECT_EQ(At("$R&S_Port_F", 2), "PORT1 -XX ");
  EXPECT_EQ(At("$R&S_Port_F", 4), "PORT2 -XX ");
  const QStringList labels = {"F.O", "L.S.D.O", "F.O", "L.S.D.O", "F.O", "L.S.D.O"};
  for (int row = 0; row < labels.size(); ++row) EXPECT_EQ(At("$R&S_Type_F", row), labels[row]) << row;
  // Port 0's L.S.D.O: arrival ROB 400.
  EXPECT_EQ(At("$R&S_ArrivalROB_F", 1), "400.00");
  const int supplyGone = Row("$R&S_End_F") - (Row("$R&S_Port_F") + 6) + 1;
  const int priceGone = Row("$B_End_F") - (Row("$B_StartROB_F") + 8) + 1;
  EXPECT_EQ(priceGone, kBunkerPriceRows - 8 + 1);
  EXPECT_EQ(At("$B_StartROB_F", 2, supplyGone), "Supply");
  EXPECT_EQ(At("$B_StartROB_F", 6, supplyGone), "Remain");
  EXPECT_EQ(At("$B_Type_F", 7, supplyGone), "L.S.D.O");
  // Start ROB's L.S.D.O: quantity 10 + 3; the total of Remain on its last row.
  EXPECT_EQ(At("$B_Quantity_F", 1, supplyGone), "13.00");
  EXPECT_EQ(At("$B_TotalPrice_F", 7, supplyGone), "4,000.00");
  EXPECT_EQ(Document().CellText(Row("$R&S_Check_E") - supplyGone - priceGone, 1), "Economic Speed: ROB & Supply");
}

// The shipped template: every tag once, the blocks from top to bottom full
// supply, full price, economic supply, economic price with 84 and 16 reserved
// rows and the end tag right below them; at 21 ports of four fuels for both
// speeds no write is lost and no row goes.
TEST_F(BunkerSimulatorPrintFrameTest, TheShippedTemplateHoldsTheLargestSimulation) {
  AddPorts(21);
  Fill();
  EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  QSet<QString> expected = {"$S_Start",   "$S_End",     "$Approval1", "$Approval2",      "$Approval3",
                            "$Approval4", "$VesselName", "$VoyageName", "$Department", "$Name",
                            "$Info_VesselName", "$V_Type", "$V_DWT", "$V_Draft", "$B_Hirage/Day"};
  for (const QString sfx : {"_F", "_E"}) {
    for (const char* tag : {"$Ballast", "$Laden", "$FOType", "$LSFOType", "$FOBallast", "$FOLaden", "$FOIdle",
                            "$FOWork", "$LSFOBallast", "$LSFOLaden", "$LSFOIdle", "$LSFOWork", "$DOType", "$LSDOType",
                            "$DOSea", "$DOIdle", "$DOWork", "$LSDOSea", "$LSDOIdle", "$LSDOWork", "$R&S_Port",
                            "$R&S_SECA", "$R&S_W.F", "$R&S_Spd", "$R&S_Days", "$R&S_Type", "$R&S_ArrivalROB",
                            "$R&S_Quantity", "$R&S_UnitPrice", "$R&S_Price", "$R&S_DepatureROB", "$R&S_ConSea",
                            "$R&S_ConPort", "$R&S_Check", "$R&S_End", "$R&S_SeaDays", "$R&S_PortDays",
                            "$R&S_MarginSeaDays", "$R&S_MarginPortDays", "$B_Check", "$B_StartROB", "$B_Type",
                            "$B_Quantity", "$B_UnitPrice", "$B_Price", "$B_TotalPrice", "$B_End"})
      expected << QLatin1String(tag) + sfx;
  }
  for (const QString column : {"_F", "_E", "_B"}) {
    for (const char* tag : {"$B_Duration", "$B_TotalHirage", "$B_Consumption(MT)", "$B_Consumption(USD)",
                            "$B_TotalExpense", "$B_DailyC/Base"})
      expected << QLatin1String(tag) + column;
  }
  EXPECT_EQ(Tags(), expected);

  int above = Row("$S_End");
  for (const QString sfx : {"_F", "_E"}) {
    SCOPED_TRACE(sfx.toStdString());
    EXPECT_GT(Row("$R&S_Port" + sfx), above);
    EXPECT_EQ(Row("$R&S_End" + sfx), Row("$R&S_Port" + sfx) + kBunkerSupplyRows);
    EXPECT_GT(Row("$B_StartROB" + sfx), Row("$R&S_End" + sfx));
    EXPECT_EQ(Row("$B_End" + sfx), Row("$B_StartROB" + sfx) + kBunkerPriceRows);
    above = Row("$B_End" + sfx);
    // The last port's last fuel and the last price row are in place.
    EXPECT_EQ(At("$R&S_Port" + sfx, 80), "PORT20 -XX ");
    EXPECT_EQ(At("$R&S_ArrivalROB" + sfx, 83), "420.00");
    EXPECT_EQ(At("$B_TotalPrice" + sfx, 15), "4,000.00");
  }
  // The speeds and the comparison lie above the tables.
  for (const char* tag : {"$LSDOWork_E", "$B_DailyC/Base_B", "$B_Hirage/Day", "$V_Draft"})
    EXPECT_LT(Row(tag), Row("$R&S_Port_F")) << tag;

  QTemporaryDir dir;
  const QString path = dir.filePath("bunker.pdf");
  ASSERT_TRUE(view.Frame().SpreadSheet().ExportToPDF(path)) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(tmprinttest::PdfInfo(path).contains("595 x 842"));
  const QString text = tmprinttest::PdfText(path);
  EXPECT_TRUE(text.contains("Bunker Simulation Report"));
  EXPECT_TRUE(text.contains("PORT20 -XX "));
  EXPECT_FALSE(text.contains('$'));
}

TEST_F(BunkerSimulatorPrintFrameTest, ThePageAndTheDefaultSpeedType) {
  Fill();
  TtmPageSetup& setup = view.Frame().SpreadSheet().PageSetup();
  EXPECT_EQ(setup.MarginTop(), 6400);
  EXPECT_EQ(setup.MarginBottom(), 12700);
  EXPECT_EQ(setup.MarginLeft(), 10000);
  EXPECT_EQ(setup.MarginRight(), 10000);
  EXPECT_EQ(setup.MarginHeader(), 6350);
  EXPECT_EQ(setup.MarginFooter(), 6350);
  EXPECT_EQ(Document().ColumnWidth(0), 0);
  EXPECT_EQ(view.Frame().SpreadSheet().ExportFileOptions().PDFOptions.DefaultPDFFileName, "BunkerSimulationReport");
  // No ports: the supply tables are empty and their reserved rows all go.
  EXPECT_EQ(At("$R&S_Check_F"), "");
  EXPECT_THROW(view.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStDefaultSpeed), std::logic_error);
  EXPECT_THROW(view.SetVesselSpeedSet(TtmeSpeedType::tmeStDefaultSpeed, {}), std::logic_error);
}

}  // namespace
