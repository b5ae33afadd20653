/*
 * Turns the print preview data of one sheet into the seven tables of text the report layouts draw.
 * FillTables runs one fill method per table; each clears its own table, reads only the data passed
 * in and appends finished rows, so none depends on another having run. Cargo and port rotation get
 * one row per item, while the other five tables get exactly one row, which the layouts read with
 * FirstRow. Digits, percent signs and port names are settled here, because the layouts print the
 * cells as they are.
 */
#include "print/report/tmSheetReportTables.h"

#include "ui/viewitems/core/tmPortViewType.h"

namespace {

// number(n): an empty cell gives the empty text.
QString TablesNumber(const TtmrViewSet& ACell, int ADigits) { return ACell.GetFloatText(ADigits); }

// For values that come without a cell around them: a temporary cell carries the data, so both
// overloads format through the same GetFloatText.
QString TablesNumber(const TtmViewData& AData, int ADigits) {
  TtmrViewSet cell;
  cell.Data = AData;
  return cell.GetFloatText(ADigits);
}

// An empty text stays empty, so a cell without a number does not print a lone "%". "2.5" becomes
// "2.5%".
QString TablesPercent(const QString& AText) { return AText.isEmpty() ? AText : AText + u'%'; }

// Port names are looked up through APTD while the tables are filled, so the rows hold plain text
// and the layouts need no port table.
QString TablesPortName(const TtmrPortViewSet& ACell, ItmPortViewTable* APTD) {
  return ACell.Data.GetDisplayName(APTD, true);
}

}  // namespace

// AWidth counts UTF-16 units, not visible characters. A text that fits comes back unchanged.
QString tmCutReportText(const QString& AText, int AWidth) {
  if (AText.size() <= AWidth) return AText;
  // Example: "AB" followed by one character outside the BMP has size 4. Cut to 3 it would end on
  // the high surrogate, so length drops to 2 and "AB" is returned. The test for length > 0 keeps a
  // width of 0 from reading at index -1.
  int length = AWidth;
  // Half of a character outside the BMP is no character: drop it with its mate.
  if (length > 0 && AText.at(length - 1).isHighSurrogate()) --length;
  return AText.left(length);
}

// APrintMode must be the layout the tables will be drawn in, because FillOthers shares out its
// slots by it. The other tables come out the same for both layouts.
void TtmSheetReportTables::FillTables(const TtmrPrintPreviewData& AData, TtmePrintViewMode APrintMode,
                                      ItmPortViewTable* APTD) {
  FillVesselInfo(AData);
  FillCargo(AData, APTD);
  FillPortRotation(AData, APTD);
  FillFooter(AData);
  FillExpense(AData);
  FillResult(AData);
  FillOthers(AData, APrintMode);
}

void TtmSheetReportTables::FillVesselInfo(const TtmrPrintPreviewData& AData) {
  // Clearing first makes a refill replace the old row. Without it the new row would be appended
  // behind the old one, and FirstRow would keep giving the earlier sheet's data.
  MemVesselInfo.Clear();
  TtmrReportVesselInfo row;
  row.Approval1 = AData.ApprovalInfoSet.Approval1.GetString();
  row.Approval2 = AData.ApprovalInfoSet.Approval2.GetString();
  row.Approval3 = AData.ApprovalInfoSet.Approval3.GetString();
  row.Approval4 = AData.ApprovalInfoSet.Approval4.GetString();
  // The row is gathered from several data sets: approvals, vessel, sheet, author, speed and the
  // two consumption sets. Title prints all of it on the sheet's first page.
  const TtmrVesselInfoViewSet& vessel = AData.VesselInfoDataSet;
  row.VesselName = vessel.VesselName.GetString();
  row.VoyageName = AData.SheetDataSet.VoyageName.GetString();
  row.Department = AData.AuthorDataSet.Department.GetString();
  row.Name = AData.AuthorDataSet.Name.GetString();
  row.V_Type = vessel.VesselType.GetString();
  // The digits are fixed in this table and do not follow AData.DecimalPlace: none for the
  // deadweight, two for draft, speeds and consumptions.
  row.V_DWT = TablesNumber(vessel.VesselDWT, 0);
  row.V_Draft = TablesNumber(vessel.VesselDraft, 2);
  row.V_SpdType = AData.VesselSpeedMode.GetString();
  row.V_Ballast = TablesNumber(AData.VesselSpeedDataSet.Ballast, 2);
  row.V_Laden = TablesNumber(AData.VesselSpeedDataSet.Laden, 2);
  // The FO set carries the LSFO figures as well, and the DO set below the LSDO ones. The
  // particulars grid prints the low-sulphur values in its second pair of lines.
  const TtmrVesselFoConsViewSet& fo = AData.VesselFoConsDataSet;
  row.FO_Type = fo.FoType.GetString();
  row.FO_Ballast = TablesNumber(fo.FoBallast, 2);
  row.FO_Laden = TablesNumber(fo.FoLaden, 2);
  row.FO_Idle = TablesNumber(fo.FoIdle, 2);
  row.FO_Work = TablesNumber(fo.FoWork, 2);
  row.LSFO_Type = fo.LsfoType.GetString();
  row.LSFO_Ballast = TablesNumber(fo.LsfoBallast, 2);
  row.LSFO_Laden = TablesNumber(fo.LsfoLaden, 2);
  row.LSFO_Idle = TablesNumber(fo.LsfoIdle, 2);
  row.LSFO_Work = TablesNumber(fo.LsfoWork, 2);
  const TtmrVesselDoConsViewSet& diesel = AData.VesselDoConsDataSet;
  row.DO_Type = diesel.DoType.GetString();
  row.DO_Sea = TablesNumber(diesel.DoSea, 2);
  row.DO_Idle = TablesNumber(diesel.DoIdle, 2);
  row.DO_Work = TablesNumber(diesel.DoWork, 2);
  row.LSDO_Type = diesel.LsdoType.GetString();
  row.LSDO_Sea = TablesNumber(diesel.LsdoSea, 2);
  row.LSDO_Idle = TablesNumber(diesel.LsdoIdle, 2);
  row.LSDO_Work = TablesNumber(diesel.LsdoWork, 2);
  MemVesselInfo.Append(std::move(row));
}

// Rows keep the order of CargoItems. Without items the table stays empty, and the grid has only
// headings and totals to draw.
void TtmSheetReportTables::FillCargo(const TtmrPrintPreviewData& AData, ItmPortViewTable* APTD) {
  MemCargo.Clear();
  const int d = AData.DecimalPlace;
  for (const TtmrCargoViewItem& item : AData.CargoItems) {
    TtmrReportCargo row;
    row.C_Account = item.Account.GetString();
    row.C_CargoName = item.CargoName.GetString();
    row.C_LoadingPort = TablesPortName(item.LoadingPort, APTD);
    row.C_DischargingPort = TablesPortName(item.DischargingPort, APTD);
    row.C_Quantity = TablesNumber(item.Quantity, d);
    row.C_Unit = item.QuantityUnit.GetString();
    row.C_Frt = TablesNumber(item.Freight, d);
    row.C_Term = item.Term.GetString();
    row.C_Revenue = TablesNumber(item.Revenue, d);
    // Commission, brokerage and freight tax are rates and get a percent sign. The liner term below
    // is printed as a plain number.
    row.C_AComm = TablesPercent(TablesNumber(item.AddComm, d));
    row.C_Brkg = TablesPercent(TablesNumber(item.Brokerage, d));
    row.C_FrtTax = TablesPercent(TablesNumber(item.FreightTax, d));
    row.C_LinerTerm = TablesNumber(item.LinerTerm, d);
    MemCargo.Append(std::move(row));
  }
}

void TtmSheetReportTables::FillPortRotation(const TtmrPrintPreviewData& AData, ItmPortViewTable* APTD) {
  MemPortRotation.Clear();
  const int d = AData.DecimalPlace;
  for (const TtmrPortViewItem& item : AData.PortItems) {
    TtmrReportPortRotation row;
    row.P_Type = item.PortType.GetString();
    row.P_Port = TablesPortName(item.Port, APTD);
    // Distances are printed whole, the weather factor with one digit and the speed with two,
    // whatever DecimalPlace says. Sea days, rates and amounts follow DecimalPlace.
    row.P_Distance = TablesNumber(item.Distance, 0);
    row.P_DistanceSECA = TablesNumber(item.DistanceInSeca, 0);
    row.P_WF = TablesPercent(TablesNumber(item.WeatherFactor, 1));
    row.P_Sea = TablesNumber(item.SeaDay, d);
    row.P_SeaSECA = TablesNumber(item.SeaDayInSeca, d);
    // Arrival and departure are already text in the item and are copied as they are.
    row.P_Arrival = item.ArrivalString;
    row.P_Departure = item.DepartureString;
    row.P_Spd = TablesNumber(item.Speed, 2);
    row.P_LDrate = TablesNumber(item.LDRate, d);
    row.P_PortIdle = TablesNumber(item.PortIdleDay, 2);
    row.P_PortWork = TablesNumber(item.PortWorkDay, 2);
    // A flag becomes a word: "Use" where the shore crane is used and an empty cell elsewhere, so
    // the column marks only the ports concerned.
    row.P_ShoreCrane = item.UseShoreCrane.GetBoolean() ? QStringLiteral("Use") : QString();
    row.P_Dem = TablesNumber(item.Demurrage, d);
    row.P_Des = TablesNumber(item.Despatch, d);
    row.P_PortCharge = TablesNumber(item.PortCharge, d);
    MemPortRotation.Append(std::move(row));
  }
}

// One row carries the totals of both grids, the C_ fields for cargo and the P_ fields for the port
// rotation. They are read from the result data sets, not added up from the rows, so filling them
// does not depend on FillCargo or FillPortRotation.
void TtmSheetReportTables::FillFooter(const TtmrPrintPreviewData& AData) {
  MemFooter.Clear();
  const int d = AData.DecimalPlace;
  const TtmrCargoResultViewSet& cargo = AData.CargoDataSet;
  const TtmrPortResultViewSet& port = AData.PortDataSet;
  TtmrReportFooter row;
  row.C_TotalQuantity = TablesNumber(cargo.ResultOfQuantity, d);
  row.C_TotalFrt = TablesNumber(cargo.ResultOfFreight, d);
  row.C_TotalRevenue = TablesNumber(cargo.ResultOfRevenue, d);
  // The same three columns as in FillCargo get a percent sign, so a total reads like the cells
  // above it.
  row.C_TotalAComm = TablesPercent(TablesNumber(cargo.ResultOfAddComm, d));
  row.C_TotalBrkg = TablesPercent(TablesNumber(cargo.ResultOfBrokerage, d));
  row.C_TotalFrtTax = TablesPercent(TablesNumber(cargo.ResultOfFreightTax, d));
  row.C_TotalLinerTerm = TablesNumber(cargo.ResultOfLinerTerm, d);
  // Not a total: the layouts print this text beside the port rotation caption.
  row.P_Summary = port.Summary.GetString();
  row.P_TotalDistance = TablesNumber(port.ResultOfDistance, 0);
  row.P_TotalDistanceSECA = TablesNumber(port.ResultOfDistanceInSeca, 0);
  row.P_TotalSea = TablesNumber(port.ResultOfSeaDay, d);
  row.P_TotalSeaSECA = TablesNumber(port.ResultOfSeaDayInSeca, d);
  row.P_TotalArrival = port.ResultOfArrival.GetString();
  row.P_TatalDeparture = port.ResultOfDeparture.GetString();
  row.P_TotalPortIdle = TablesNumber(port.ResultOfPortIdleDay, d);
  row.P_TotalPortWork = TablesNumber(port.ResultOfPortWorkDay, d);
  row.P_TotalDem = TablesNumber(port.ResultOfDemurrage, d);
  row.P_TotalDes = TablesNumber(port.ResultOfDespatch, d);
  row.P_TotalPortCharge = TablesNumber(port.ResultOfPortCharge, d);
  MemFooter.Append(std::move(row));
}

// Joins two data sets in one row: prices, consumptions and expenses by fuel come from the bunker
// set, the O_ fields from the operation set.
void TtmSheetReportTables::FillExpense(const TtmrPrintPreviewData& AData) {
  MemExpense.Clear();
  const int d = AData.DecimalPlace;
  const TtmrBunkerExpenseViewSet& bunker = AData.BunkerExpenseDataSet;
  const TtmrOperationExpenseViewSet& operation = AData.OperationExpenseDataSet;
  TtmrReportExpense row;
  row.FO_Price = TablesNumber(bunker.FoUnitPrice.UnitPrice, d);
  row.LSFO_Price = TablesNumber(bunker.LsfoUnitPrice.UnitPrice, d);
  row.DO_Price = TablesNumber(bunker.DoUnitPrice.UnitPrice, d);
  row.LSDO_Price = TablesNumber(bunker.LsdoUnitPrice.UnitPrice, d);
  row.FO_Consumption = TablesNumber(bunker.FoConsumption.Total, d);
  row.FO_Expense = TablesNumber(bunker.FoExpense.Total, d);
  row.LSFO_Consumption = TablesNumber(bunker.LsfoConsumption.Total, d);
  row.LSFO_Expense = TablesNumber(bunker.LsfoExpense.Total, d);
  row.DO_Consumption = TablesNumber(bunker.DoConsumption.Total, d);
  row.DO_Expense = TablesNumber(bunker.DoExpense.Total, d);
  row.LSDO_Consumption = TablesNumber(bunker.LsdoConsumption.Total, d);
  row.LSDO_Expense = TablesNumber(bunker.LsdoExpense.Total, d);
  // The bunker total comes from the operation set, although it is printed under the fuel lines in
  // the bunker block.
  row.B_TotalBunkerExpense = TablesNumber(operation.BunkerExpense, d);
  row.O_PortCharge = TablesNumber(operation.PortCharge, d);
  row.O_DemDes = TablesNumber(operation.DemDes, d);
  row.O_AddComm = TablesNumber(operation.AddComm, d);
  row.O_Brokerage = TablesNumber(operation.Brokerage, d);
  row.O_FreightTax = TablesNumber(operation.FreightTax, d);
  row.O_LinerTerms = TablesNumber(operation.LinerTerms, d);
  row.O_CEV = TablesNumber(operation.CEV, d);
  row.O_ILoHC = TablesNumber(operation.ILOHC, d);
  row.O_BallastBonus = TablesNumber(operation.BallastBonus, d);
  row.O_RoutingService = TablesNumber(operation.RoutingService, d);
  row.O_Others = TablesNumber(operation.Others, d);
  MemExpense.Append(std::move(row));
}

void TtmSheetReportTables::FillResult(const TtmrPrintPreviewData& AData) {
  MemResult.Clear();
  const int d = AData.DecimalPlace;
  const TtmrResultViewSet& result = AData.ResultDataSet;
  TtmrReportResult row;
  row.DailyHire = TablesNumber(result.HireDay, d);
  // The only rate among the results, hence the percent sign.
  row.H_AddComm = TablesPercent(TablesNumber(result.HireAddComm, d));
  row.TotalRevenue = TablesNumber(result.TotalRevenue, d);
  row.Op_Expense = TablesNumber(result.OperationExpense, d);
  row.Op_Profit = TablesNumber(result.OperationProfit, d);
  row.TotalHire = TablesNumber(result.TotalHire, d);
  row.TotalExpense = TablesNumber(result.TotalExpense, d);
  row.DailyRevenue = TablesNumber(result.DailyRevenue, d);
  row.DailyExpense = TablesNumber(result.DailyExpense, d);
  row.DailyProfit = TablesNumber(result.DailyProfitLoss, d);
  row.DailyCBase = TablesNumber(result.Cbase, d);
  // Kept in the same row as the result lines but drawn apart from them, in large type, by Profit.
  row.Profit = TablesNumber(result.ProfitLoss, d);
  MemResult.Append(std::move(row));
}

// Each item gets a slot while there is room. Beyond that the last slot holds the sum of the
// remaining items and says how many they are.
void TtmSheetReportTables::FillOthers(const TtmrPrintPreviewData& AData, TtmePrintViewMode APrintMode) {
  MemOthers.Clear();
  const int d = AData.DecimalPlace;
  // The slots match what is drawn: eleven in the single landscape column, otherwise twelve in
  // three columns of four.
  const int slotCount = APrintMode == TtmePrintViewMode::tmePmLandscape ? 11 : 12;
  const int count = AData.OtherItemCount();
  // With more items than slotCount the last slot stands for the rest.
  const int single = count > slotCount ? slotCount - 1 : count;
  TtmrReportOthers row;
  // Example in portrait: 12 items fill the 12 slots one by one. With 15, single is 11, so items 0
  // to 10 keep their own slots and items 11 to 14 share the last.
  for (int k = 0; k < single; ++k) {
    const TtmrOtherExpenseViewItem item = AData.GetOtherItem(k);
    row.Item[k] = item.Item.GetString();
    row.Cost[k] = TablesNumber(item.Cost, d);
  }
  // The shared slot stands for at least two items, because the item whose place it takes joins the
  // rest: 12 items in landscape leave 10 single ones and a last slot for 2.
  if (count > slotCount) {
    double sum = 0;
    // Adds the unrounded costs and formats only the sum, so rounding happens once and not for each
    // item.
    for (int i = single; i < count; ++i) sum += AData.GetOtherItem(i).Cost.Data.GetFloat();
    TtmrViewSet total;
    total.SetFloat(sum);
    row.Item[slotCount - 1] = QStringLiteral("And %1Other(s)").arg(count - single);
    row.Cost[slotCount - 1] = TablesNumber(total, d);
  }
  // Appended even when there are no items, so the layouts find a row and draw its slots as empty
  // lines.
  MemOthers.Append(std::move(row));
}
