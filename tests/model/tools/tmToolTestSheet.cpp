/*
 * Builds a small voyage sheet in memory by filling in only the inputs and a few section totals,
 * then lets the tool calculation derive the rest. The helpers start from the utilities' new
 * records, so fields not named here keep their defaults. Cargo items and port calls are tied
 * together by the UID strings shared between them.
 */
#include "tmToolTestSheet.h"

#include "model/tmDataUtility.h"
#include "model/tools/tmToolCalculation.h"

namespace tmToolTest {

namespace {

// ATermRate is used for loading and discharging alike, so a rate of 10 costs 20 per unit carried.
TtmrCargoItemData Cargo(double AQuantity, double AFreight, double ATermRate,
                        const QString& ALoadingUID, const QString& ADischargingUID) {
  TtmrCargoItemData item = TtmCargoItemDataUtility::NewData();
  item.Quantity.Value = AQuantity;
  item.Freight = AFreight;
  item.Modify.CalculationType = TtmeCargoItemModifyType::tmeCimtFreight;
  // An item without quantity keeps the commissions of a new record, which makes the third cargo a
  // truly empty row.
  if (AQuantity > 0) {
    item.Address = 0.01;
    item.Brokerage = 0.02;
    item.Tax = 0.03;
  }
  item.LinerTermData.Loading.Rate = ATermRate;
  item.LinerTermData.Discharging.Rate = ATermRate;
  item.LoadingPort.UID = ALoadingUID;
  item.DischargingPort.UID = ADischargingUID;
  return item;
}

TtmrPortItemData Port(const QString& AName, const QString& AUID, double ADistance) {
  TtmrPortItemData item = TtmPortItemDataUtility::NewData();
  item.Port.Name = AName;
  item.Port.UID = AUID;
  item.Distance.Total.Modify = ADistance;
  return item;
}

}  // namespace

TtmrSheetData NewCargoSheet() {
  const QString amsterdam = "{DFAD8863-1076-4457-B861-AF49A9E1CF66}";
  const QString bedford = "{503A471E-2616-44BF-80A7-EA202E791EE2}";
  const QString castle = "{34997408-FF52-4A20-A62A-98288BFB1351}";
  const QString glasgow = "{3069F292-EDD4-492C-8E91-2622E84E54F8}";

  TtmrSheetData sheet = TtmSheetDataUtility::NewData();
  auto& cargo = sheet.CargoSectionData.List;
  cargo.push_back(Cargo(10000, 100, 10, amsterdam, bedford));
  cargo.push_back(Cargo(20000, 200, 20, castle, glasgow));
  cargo.push_back(Cargo(0, 0, 0, QString(), QString()));

  auto& port = sheet.PortSectionData;
  port.List.push_back(Port("New York", QString(), 0));
  port.List.push_back(Port("New Amsterdam", amsterdam, 2400));
  port.List.push_back(Port("New Castle (AU)", castle, 9360));
  port.List.push_back(Port("New Bedford", bedford, 10080));
  port.List.push_back(Port("New Glasgow", glasgow, 1080));
  port.List.push_back(Port(QString(), QString(), 0));
  port.List.push_back(Port(QString(), QString(), 0));
  // Despatch less demurrage, 6,000 - 9,000, is the laytime money of -3,000 in the operation
  // expense.
  port.Total.Duration.Total.Total = 117;
  port.Total.Demurrage = 9000;
  port.Total.Despatch = 6000;
  port.Total.Charge = 7500;

  sheet.BunkerExpenseSectionData.Total = 1931800;
  auto& expense = sheet.OperationExpenseSectionData;
  expense.CEVData.LumpSum = {true, 200000};
  expense.ILOHC = 1000;
  sheet.ResultSectionData.Hire.Daily = 1000;
  sheet.ResultSectionData.Hire.Address = 0.01;

  // Has to come after all inputs, since the results are derived from them. Commissions are 6 % of
  // 5,000,000 = 300,000 and liner terms 10,000 x 20 + 20,000 x 40 = 1,000,000; with bunkers, port
  // charges, laytime money, CEV and ILOHC that makes 3,437,300.
  tmToolCalculation::RecalculateCopy(sheet);
  return sheet;
}

}  // namespace tmToolTest
