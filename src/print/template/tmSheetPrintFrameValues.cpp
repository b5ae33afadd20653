// The sheet print frame's values, other expenses and empty rows: what goes
// into which tag of the sheet templates, and in which format.
#include "print/template/tmSheetPrintView.h"

#include <QPoint>

#include <algorithm>
#include <utility>

namespace {

// Formats of the sheet print: TEXT the cell's text; N(d) a number with
// thousands separators and d decimals, an empty cell as 0; N(d)* the same with
// an empty cell left empty; "%" after a text that is not empty.
QString SheetText(const TtmrViewSet& ACell) { return ACell.GetString(); }
QString SheetText(const TtmViewData& AData) { return AData.GetString(); }
// The flag decides what an empty cell gives: true prints it as 0, false leaves it blank, as
// SheetNumberOrEmpty needs for table rows.
QString SheetNumber(const TtmrViewSet& ACell, int ADigits) { return ACell.GetFloatText(ADigits, true); }
QString SheetNumber(const TtmViewData& AData, int ADigits) { return AData.GetNumberText(ADigits); }
QString SheetNumberOrEmpty(const TtmrViewSet& ACell, int ADigits) { return ACell.GetFloatText(ADigits, false); }
QString SheetPercent(const QString& AText) { return AText.isEmpty() ? AText : AText + QLatin1Char('%'); }

// Other expenses: the portrait layout shows three groups of four, the
// landscape layout one group of eleven; the overflow row lies below them.
constexpr int kSheetOthersPerGroupPortrait = 4;
// Must stay three times the group size: the group is derived from the index, and index 12 would
// already ask for a fourth group, $O4_Item.
constexpr int kSheetOthersPortrait = 12;
constexpr int kSheetOthersLandscape = 11;
// The border a missing other-expense group leaves is taken off up to this
// many columns right of the profit.
constexpr int kSheetOthersBorderColumns = 10;

}  // namespace

// Expects Fill to have loaded the template and set FDecimalPlace, FCargoCount and FPortCount. It
// must run before DeleteEmptyRows, because each Write finds its cell from the tag's place in the
// loaded template, which no longer holds once rows are gone.
void TtmSheetPrintFrame::WriteValues() {
  const TtmrApprovalInfoViewSet& approval = FView.ApprovalInfoSet;
  Write(QStringLiteral("$Approval1"), SheetText(approval.Approval1));
  Write(QStringLiteral("$Approval2"), SheetText(approval.Approval2));
  Write(QStringLiteral("$Approval3"), SheetText(approval.Approval3));
  Write(QStringLiteral("$Approval4"), SheetText(approval.Approval4));
  Write(QStringLiteral("$VesselName"), SheetText(FView.VesselInfoDataSet.VesselName));
  Write(QStringLiteral("$VoyageName"), SheetText(FView.SheetDataSet.VoyageName));
  Write(QStringLiteral("$Department"), SheetText(FView.AuthorDataSet.Department));
  Write(QStringLiteral("$Name"), SheetText(FView.AuthorDataSet.Name));
  WriteVessel();
  WriteCargoRows();
  const TtmrCargoResultViewSet& cargo = FView.CargoDataSet;
  const int d = FDecimalPlace;
  // The pairs hold pointers into the view's sets, so nothing may refill the view during this call.
  const std::pair<const char*, const TtmViewData*> cargoTotals[] = {
      {"$C_TotalQuantity", &cargo.ResultOfQuantity},   {"$C_TotalFrt", &cargo.ResultOfFreight},
      {"$C_TotalRevenue", &cargo.ResultOfRevenue},     {"$C_TotalA.Comm", &cargo.ResultOfAddComm},
      {"$C_TotalBrkg", &cargo.ResultOfBrokerage},      {"$C_TotalFrtTax", &cargo.ResultOfFreightTax},
      {"$C_TotalLinerTerm", &cargo.ResultOfLinerTerm}};
  // Totals use SheetNumber, so an empty total prints as 0, unlike the amounts in the rows above
  // it, which stay blank.
  for (const auto& [tag, data] : cargoTotals) Write(QLatin1String(tag), SheetNumber(*data, d));
  WritePortRows();
  const TtmrPortResultViewSet& ports = FView.PortDataSet;
  Write(QStringLiteral("$P_Summary"), SheetText(ports.Summary));
  Write(QStringLiteral("$P_TotalDistance"), SheetNumber(ports.ResultOfDistance, 0));
  Write(QStringLiteral("$P_TotalDistanceSECA"), SheetNumber(ports.ResultOfDistanceInSeca, 0));
  // The second port table belongs to the portrait layout. Its totals go by the print mode, its
  // rows by the tags found in the template (see WritePortRows), so both conditions matter when a
  // template is changed.
  if (FView.PrintOption().PrintMode == TtmePrintViewMode::tmePmPortrait) {
    Write(QStringLiteral("$P2_TotalDistance"), SheetNumber(ports.ResultOfDistance, 0));
    Write(QStringLiteral("$P2_TotalDistanceSECA"), SheetNumber(ports.ResultOfDistanceInSeca, 0));
  }
  Write(QStringLiteral("$P_TotalSea"), SheetNumber(ports.ResultOfSeaDay, d));
  Write(QStringLiteral("$P_TotalSeaSECA"), SheetNumber(ports.ResultOfSeaDayInSeca, d));
  Write(QStringLiteral("$P_TotalArrival"), SheetText(ports.ResultOfArrival));
  Write(QStringLiteral("$P_TotalDepature"), SheetText(ports.ResultOfDeparture));
  const std::pair<const char*, const TtmViewData*> portTotals[] = {
      {"$P_TotalPortIdle", &ports.ResultOfPortIdleDay}, {"$P_TotalPortWork", &ports.ResultOfPortWorkDay},
      {"$P_TotalDem", &ports.ResultOfDemurrage},        {"$P_TotalDes", &ports.ResultOfDespatch},
      {"$P_TotalPortCharge", &ports.ResultOfPortCharge}};
  for (const auto& [tag, data] : portTotals) Write(QLatin1String(tag), SheetNumber(*data, d));
  WriteExpensesAndResult();
  WriteOtherExpenses();
}

// Vessel figures ignore the sheet's decimal places: DWT has none; draft, speeds and consumptions
// have two. With DecimalPlace 0 a consumption of 32.5 still prints as 32.50.
void TtmSheetPrintFrame::WriteVessel() {
  const TtmrVesselInfoViewSet& info = FView.VesselInfoDataSet;
  const TtmrVesselSpeedViewSet& speed = FView.VesselSpeedDataSet;
  const TtmrVesselFoConsViewSet& fo = FView.VesselFoConsDataSet;
  const TtmrVesselDoConsViewSet& dos = FView.VesselDoConsDataSet;
  Write(QStringLiteral("$V_Type"), SheetText(info.VesselType));
  Write(QStringLiteral("$V_DWT"), SheetNumber(info.VesselDWT, 0));
  Write(QStringLiteral("$V_Draft"), SheetNumber(info.VesselDraft, 2));
  Write(QStringLiteral("$V_SpdType"), SheetText(FView.VesselSpeedMode));
  const std::pair<const char*, const TtmrViewSet*> twoDecimals[] = {
      {"$V_Ballast", &speed.Ballast},   {"$V_Laden", &speed.Laden},         {"$FO_Ballast", &fo.FoBallast},
      {"$FO_Laden", &fo.FoLaden},       {"$FO_Idle", &fo.FoIdle},           {"$FO_Work", &fo.FoWork},
      {"$DO_Sea", &dos.DoSea},          {"$DO_Idle", &dos.DoIdle},          {"$DO_Work", &dos.DoWork},
      {"$LSFO_Ballast", &fo.LsfoBallast}, {"$LSFO_Laden", &fo.LsfoLaden}, {"$LSFO_Idle", &fo.LsfoIdle},
      {"$LSFO_Work", &fo.LsfoWork},     {"$LSDO_Sea", &dos.LsdoSea},        {"$LSDO_Idle", &dos.LsdoIdle},
      {"$LSDO_Work", &dos.LsdoWork}};
  for (const auto& [tag, cell] : twoDecimals) Write(QLatin1String(tag), SheetNumber(*cell, 2));
  Write(QStringLiteral("$FO_Type"), SheetText(fo.FoType));
  Write(QStringLiteral("$DO_Type"), SheetText(dos.DoType));
  Write(QStringLiteral("$LSFO_Type"), SheetText(fo.LsfoType));
  Write(QStringLiteral("$LSDO_Type"), SheetText(dos.LsdoType));
}

// Row i of the table is the tag's own cell moved i rows down, so the tags mark the first row only
// and the first item replaces the tag text. The loop ends at FCargoCount, which Fill took from the
// list, because CargoItem throws on an index past the end.
void TtmSheetPrintFrame::WriteCargoRows() {
  const int d = FDecimalPlace;
  ItmPortViewTable* ptd = FView.PTD();
  // Asked once before the loop: the port columns are optional, and a template without these tags
  // simply prints no port names.
  const bool loadingPort = FTemplate->ContainKey(QStringLiteral("$C_LoadingPort"));
  const bool dischargingPort = FTemplate->ContainKey(QStringLiteral("$C_DischargingPort"));
  for (int i = 0; i < FCargoCount; ++i) {
    const TtmrCargoViewItem& item = FView.CargoItem(i);
    Write(QStringLiteral("$C_Start"), QString::number(i + 1), i);
    Write(QStringLiteral("$C_Account"), SheetText(item.Account), i);
    Write(QStringLiteral("$C_CargoName"), SheetText(item.CargoName), i);
    if (loadingPort) Write(QStringLiteral("$C_LoadingPort"), item.LoadingPort.Data.GetDisplayName(ptd, true), i);
    if (dischargingPort)
      Write(QStringLiteral("$C_DischargingPort"), item.DischargingPort.Data.GetDisplayName(ptd, true), i);
    Write(QStringLiteral("$C_Quantity"), SheetNumberOrEmpty(item.Quantity, d), i);
    Write(QStringLiteral("$C_Frt"), SheetNumberOrEmpty(item.Freight, d), i);
    Write(QStringLiteral("$C_Revenue"), SheetNumberOrEmpty(item.Revenue, d), i);
    Write(QStringLiteral("$C_LinerTerm"), SheetNumberOrEmpty(item.LinerTerm, d), i);
    Write(QStringLiteral("$C_Unit"), SheetText(item.QuantityUnit), i);
    Write(QStringLiteral("$C_Term"), SheetText(item.Term), i);
    // The number is formatted first and the sign added after it: 3.75 with two decimals gives
    // 3.75%, an empty cell gives nothing.
    Write(QStringLiteral("$C_A.Comm"), SheetPercent(SheetNumberOrEmpty(item.AddComm, d)), i);
    Write(QStringLiteral("$C_Brkg"), SheetPercent(SheetNumberOrEmpty(item.Brokerage, d)), i);
    Write(QStringLiteral("$C_FrtTax"), SheetPercent(SheetNumberOrEmpty(item.FreightTax, d)), i);
  }
}

// Fills one row per port and, in the same pass, the short second table where the template has one.
// Both use the same row offset, so port i stands in row i of each, and DeleteEmptyRows can trim
// both by the same count.
void TtmSheetPrintFrame::WritePortRows() {
  const int d = FDecimalPlace;
  ItmPortViewTable* ptd = FView.PTD();
  // The second port table of the portrait layout.
  const bool second = FTemplate->ContainKey(QStringLiteral("$P2_Type")) &&
                      FTemplate->ContainKey(QStringLiteral("$P2_Port"));
  for (int i = 0; i < FPortCount; ++i) {
    const TtmrPortViewItem& item = FView.PortItem(i);
    const QString port = item.Port.Data.GetDisplayName(ptd, true);
    Write(QStringLiteral("$P_Type"), SheetText(item.PortType), i);
    Write(QStringLiteral("$P_Port"), port, i);
    Write(QStringLiteral("$P_Distance"), SheetNumberOrEmpty(item.Distance, 0), i);
    Write(QStringLiteral("$P_DistanceSECA"), SheetNumberOrEmpty(item.DistanceInSeca, 0), i);
    Write(QStringLiteral("$P_W.F"), SheetPercent(SheetNumberOrEmpty(item.WeatherFactor, 1)), i);
    Write(QStringLiteral("$P_Sea"), SheetNumberOrEmpty(item.SeaDay, d), i);
    Write(QStringLiteral("$P_SeaSECA"), SheetNumberOrEmpty(item.SeaDayInSeca, d), i);
    Write(QStringLiteral("$P_Arrival"), item.ArrivalString, i);
    Write(QStringLiteral("$P_Depature"), item.DepartureString, i);
    Write(QStringLiteral("$P_Spd"), SheetNumberOrEmpty(item.Speed, 2), i);
    Write(QStringLiteral("$P_L/Drate"), SheetNumberOrEmpty(item.LDRate, d), i);
    Write(QStringLiteral("$P_PortIdle"), SheetNumberOrEmpty(item.PortIdleDay, d), i);
    Write(QStringLiteral("$P_PortWork"), SheetNumberOrEmpty(item.PortWorkDay, d), i);
    Write(QStringLiteral("$P_Dem"), SheetNumberOrEmpty(item.Demurrage, d), i);
    Write(QStringLiteral("$P_Des"), SheetNumberOrEmpty(item.Despatch, d), i);
    Write(QStringLiteral("$P_PortCharge"), SheetNumberOrEmpty(item.PortCharge, d), i);
    // Written also when false, so the first row's tag text is overwritten with nothing.
    Write(QStringLiteral("$P_ShoreCrane"), item.UseShoreCrane.GetBoolean() ? QStringLiteral("Use") : QString(), i);
    // The rest of the body is for the second table; a new column of the first table has to go
    // above this line, or layouts without the second would lose it.
    if (!second) continue;
    Write(QStringLiteral("$P2_Type"), SheetText(item.PortType), i);
    Write(QStringLiteral("$P2_Port"), port, i);
    Write(QStringLiteral("$P2_Distance"), SheetNumberOrEmpty(item.Distance, 0), i);
    Write(QStringLiteral("$P2_DistanceSECA"), SheetNumberOrEmpty(item.DistanceInSeca, 0), i);
  }
}

void TtmSheetPrintFrame::WriteExpensesAndResult() {
  const int d = FDecimalPlace;
  const TtmrBunkerExpenseViewSet& bunker = FView.BunkerExpenseDataSet;
  const TtmrOperationExpenseViewSet& expense = FView.OperationExpenseDataSet;
  const TtmrResultViewSet& result = FView.ResultDataSet;
  // Takes TtmrViewSet cells only, where the cargo and port totals are TtmViewData. For bunker
  // lines the address is that of the Total or UnitPrice cell inside the set, not of the set.
  const std::pair<const char*, const TtmrViewSet*> values[] = {
      {"$FO_Price", &bunker.FoUnitPrice.UnitPrice},
      {"$LSFO_Price", &bunker.LsfoUnitPrice.UnitPrice},
      {"$DO_Price", &bunker.DoUnitPrice.UnitPrice},
      {"$LSDO_Price", &bunker.LsdoUnitPrice.UnitPrice},
      {"$FO_Consumption", &bunker.FoConsumption.Total},
      {"$LSFO_Consumption", &bunker.LsfoConsumption.Total},
      {"$DO_Consumption", &bunker.DoConsumption.Total},
      {"$LSDO_Consumption", &bunker.LsdoConsumption.Total},
      {"$FO_Expense", &bunker.FoExpense.Total},
      {"$LSFO_Expense", &bunker.LsfoExpense.Total},
      {"$DO_Expense", &bunker.DoExpense.Total},
      {"$LSDO_Expense", &bunker.LsdoExpense.Total},
      {"$B_TotalBunkerExpense", &expense.BunkerExpense},
      {"$O_PortCharge", &expense.PortCharge},
      {"$O_Dem/Des", &expense.DemDes},
      {"$O_AddComm.", &expense.AddComm},
      {"$O_Brokerage", &expense.Brokerage},
      {"$O_FreightTax", &expense.FreightTax},
      {"$O_LinerTerms", &expense.LinerTerms},
      {"$O_C.E.V", &expense.CEV},
      {"$O_ILoHC", &expense.ILOHC},
      {"$O_BallastBonus", &expense.BallastBonus},
      {"$O_RoutingService", &expense.RoutingService},
      {"$O_Others", &expense.Others},
      {"$DailyHire", &result.HireDay},
      {"$H.AddComm.", &result.HireAddComm},
      {"$TotalRevenue", &result.TotalRevenue},
      {"$Op.Expense", &result.OperationExpense},
      {"$Op.Profit", &result.OperationProfit},
      {"$TotalHire", &result.TotalHire},
      {"$TotalExpense", &result.TotalExpense},
      {"$DailyRevenue", &result.DailyRevenue},
      {"$DailyExpense", &result.DailyExpense},
      {"$DailyProfit", &result.DailyProfitLoss},
      {"$DailyC/Base", &result.Cbase},
      {"$Profit", &result.ProfitLoss}};
  for (const auto& [tag, cell] : values) Write(QLatin1String(tag), SheetNumber(*cell, d));
}

// Places the items one by one up to the layout's limit and sums the rest into one overflow row. In
// portrait the end cells are touched only on overflow; in landscape they are blanked otherwise.
// Clearing unused portrait groups is left to DeleteEmptyRows.
void TtmSheetPrintFrame::WriteOtherExpenses() {
  const int d = FDecimalPlace;
  const int count = FView.OtherItemCount();
  const bool portrait = FView.PrintOption().PrintMode == TtmePrintViewMode::tmePmPortrait;
  const int shown = portrait ? kSheetOthersPortrait : kSheetOthersLandscape;
  for (int i = 0; i < std::min(count, shown); ++i) {
    const TtmrOtherExpenseViewItem item = FView.GetOtherItem(i);
    // Portrait fills a group downwards before it starts the next: item 5 has group 5 / 4 = 1 and
    // offset 5 % 4 = 1, which is the second row of $O2_Item. In landscape it is the sixth row of
    // $O1_Item.
    const int group = portrait ? i / kSheetOthersPerGroupPortrait : 0;
    const int offset = portrait ? i % kSheetOthersPerGroupPortrait : i;
    Write(QStringLiteral("$O%1_Item").arg(group + 1), SheetText(item.Item), offset);
    Write(QStringLiteral("$O%1_Cost").arg(group + 1), SheetNumber(item.Cost, d), offset);
  }
  const QString itemEnd = QStringLiteral("$O_Item_End");
  const QString costEnd = QStringLiteral("$O_Cost_End");
  if (count > shown) {
    // The overflow row lies below the block: it stands for the items not
    // shown one by one, and sums their costs.
    double sum = 0;
    // Starts at the first item not shown: with fifteen in portrait, indexes 12 to 14 are added.
    // The values are summed, not the printed texts, so the rounding of single costs does not build
    // up.
    for (int i = shown; i < count; ++i) sum += FView.GetOtherItem(i).Cost.GetFloat();
    TtmViewData total;
    total.SetFloat(sum);
    Write(itemEnd, QStringLiteral("And %1Other(s)").arg(count - shown));
    Write(costEnd, SheetNumber(total, d));
    return;
  }
  if (portrait) return;  // the end cells keep the template's (empty) texts
  Write(itemEnd, QString());
  Write(costEnd, QString());
  // With at least one item the first row already holds its name and cost, which the two writes
  // below would wipe.
  if (count > 0) return;
  Write(QStringLiteral("$O1_Item"), QString());
  Write(QStringLiteral("$O1_Cost"), QString());
}

// Runs after all values are in place. The row counts handed to DeleteItemRows must be the ones
// WriteCargoRows and WritePortRows looped over.
void TtmSheetPrintFrame::DeleteEmptyRows() {
  const bool portrait = FView.PrintOption().PrintMode == TtmePrintViewMode::tmePmPortrait;
  TtmSpreadSheetDocument& document = FSpreadSheet.SheetTable();
  // Positions are those of the loaded template: the blocks go from the bottom
  // of the sheet up.
  if (portrait) {
    // None: all groups are cleared and their rows removed. One to four: groups 2 and 3 go. Five to
    // eight: only group 3 goes. From nine on all three are in use and nothing is cleared.
    const int others = FView.OtherItemCount();
    if (others == 0) ClearOtherGroups(QStringLiteral("$O1_Item"), true);
    else if (others <= kSheetOthersPerGroupPortrait) ClearOtherGroups(QStringLiteral("$O2_Item"), false);
    else if (others <= 2 * kSheetOthersPerGroupPortrait) ClearOtherGroups(QStringLiteral("$O3_Item"), false);
    FTemplate->DeleteItemRows(QStringLiteral("$P2_Type"), FPortCount, QStringLiteral("$P2_End"));
  }
  document.SetColumnWidth(0, 0);
  // Ports come before cargo because removing cargo rows first would shift the port block: taking
  // three rows out above a block tagged at row 30 would leave it at row 27, while its tag position
  // still said 30.
  FTemplate->DeleteItemRows(QStringLiteral("$P_Type"), FPortCount, QStringLiteral("$P_End"));
  FTemplate->DeleteItemRows(QStringLiteral("$C_Account"), FCargoCount, QStringLiteral("$C_End"));
}

// Clears from ATag's group rightwards, so the tag of the first unused group is enough to take the
// later ones with it. ADeleteRows is for the case with no items at all; otherwise the rows stay,
// as the earlier groups still print in them.
void TtmSheetPrintFrame::ClearOtherGroups(const QString& ATag, bool ADeleteRows) {
  const QString costEnd = QStringLiteral("$O_Cost_End");
  if (!FTemplate->ContainKey(ATag) || !FTemplate->ContainKey(costEnd)) return;
  TtmSpreadSheetDocument& document = FSpreadSheet.SheetTable();
  const QPoint first = FTemplate->GetValue(ATag);
  const QPoint last = FTemplate->GetValue(costEnd);
  // Starts one column left of the tag, held at 0 for a tag in the first column, and reaches the
  // rightmost of the last used column and the two tag columns.
  document.ClearArea({first.y(), std::max(first.x() - 1, 0), last.y() + 1,
                      std::max({document.LastUsedColumn(), first.x(), last.x()})});
  // The rule above the groups goes with them.
  const int right = FTemplate->GetValue(QStringLiteral("$Profit")).x() + kSheetOthersBorderColumns;
  // The right end is measured from the $Profit cell: with it in column 20, borders are taken off
  // up to column 30.
  for (int col = first.x(); col <= right; ++col)
    document.SetCellBorder(first.y(), col, TtmeCellBorderSide::Top, TtmeCellBorderLine::None);
  if (first.y() > 0) TtmViewUtils::SetSpreadSheetCellValue(&document, first.y() - 1, first.x(), QString());
  // Last, because the steps above address cells by the rows this removes.
  if (ADeleteRows) document.DeleteRows(first.y(), last.y());
}
