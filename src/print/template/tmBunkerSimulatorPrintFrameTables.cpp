// The bunker simulator print frame's tables: the supply table and the price
// table of each speed, and the reserved rows they leave empty.
#include "print/template/tmBunkerSimulatorPrintView.h"

#include <QPoint>

#include <algorithm>

namespace {

// The labels of the fuels shown, joined by three blanks.
QString BunkerFuelLabels(const std::vector<TtmeBunkerSimulatorBunkerViewType>& AFuels) {
  QStringList labels;
  for (const TtmeBunkerSimulatorBunkerViewType fuel : AFuels) labels << tmBunkerSimulatorBunkerViewTypeName(fuel);
  return labels.join(QStringLiteral("   "));
}

// LSDO leaves the switch and takes the final return, so every path answers a set. The reference
// points into AItem and lives only as long as that row does.
const TtmrBunkerSimulatorBunkerSupplyViewSet& BunkerSupplyOf(const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem,
                                                             TtmeBunkerSimulatorBunkerViewType AFuel) {
  switch (AFuel) {
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO: return AItem.FoSupplyDataSet;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO: return AItem.DoSupplyDataSet;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO: return AItem.LsfoSupplyDataSet;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO: break;
  }
  return AItem.LsdoSupplyDataSet;
}

const TtmrBunkerSimulatorBunkerPriceViewSet& BunkerPriceOf(const TtmrBunkerSimulatorBunkerPriceViewItem& AItem,
                                                           TtmeBunkerSimulatorBunkerViewType AFuel) {
  switch (AFuel) {
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO: return AItem.FoPrice;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO: return AItem.DoPrice;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSFO: return AItem.LsfoPrice;
    case TtmeBunkerSimulatorBunkerViewType::tmeBsbvtLSDO: break;
  }
  return AItem.LsdoPrice;
}

}  // namespace

void TtmBunkerSimulatorPrintFrame::WriteSupplyTable(TtmeSpeedType ASpeedType) {
  // Without ports nothing is written, and DeleteUnusedRows then starts at the table's first port
  // row because its offset is 0.
  if (FPortCount == 0) return;
  const QString sfx = BunkerPrintSuffix(ASpeedType);
  const int d = FView.DecimalPlace;
  const int n = int(FFuels.size());
  const QString check = BunkerFuelLabels(FFuels);
  // Both speeds carry one supply row per port of the sheet: the full speed's
  // count rules, within the rows there are.
  const int ports = std::min(FPortCount, FView.GetBunkerSupplyItemCount(ASpeedType));
  for (int i = 0; i < ports; ++i) {
    const TtmrBunkerSimulatorBunkerSupplyViewItem& item = FView.GetBunkerSupplyItem(ASpeedType, i);
    // Each port takes one row per fuel shown: with three fuels, the port at index 2 starts at row
    // 6 and uses rows 6 to 8. The port's own values go on the first of these rows only.
    const int row = i * n;
    Write("$R&S_Port" + sfx, item.Port.Data.GetDisplayName(FView.PTD, true), row);
    // Any port type other than 0 is marked; for 0 the cell is emptied.
    Write("$R&S_SECA" + sfx, item.PortLsType.GetPortLsType() != 0 ? QStringLiteral("Y") : QString(), row);
    Write("$R&S_W.F" + sfx, Number(item.WeatherFactor, 1) + QLatin1Char('%'), row);
    Write("$R&S_Spd" + sfx, Number(item.Speed, 2), row);
    Write("$R&S_Days" + sfx, Number(item.Days, 2), row);
    for (int j = 0; j < n; ++j) {
      const TtmeBunkerSimulatorBunkerViewType fuel = FFuels[std::size_t(j)];
      const TtmrBunkerSimulatorBunkerSupplyViewSet& supply = BunkerSupplyOf(item, fuel);
      Write("$R&S_Type" + sfx, tmBunkerSimulatorBunkerViewTypeName(fuel), row + j);
      const std::pair<const char*, const TtmrViewSet*> values[] = {
          {"$R&S_ArrivalROB", &supply.ArrivalROB},    {"$R&S_Quantity", &supply.SupplyQuantity},
          {"$R&S_UnitPrice", &supply.SupplyUnitPrice}, {"$R&S_Price", &supply.SupplyPrice},
          {"$R&S_DepatureROB", &supply.DepartureROB},  {"$R&S_ConSea", &supply.SeaCons},
          {"$R&S_ConPort", &supply.PortCons}};
      for (const auto& [tag, cell] : values) Write(QLatin1String(tag) + sfx, Number(*cell, d), row + j);
    }
    // Written without a row offset, so each pass puts the same text into the same cell.
    Write("$R&S_Check" + sfx, check);
  }
  // The first port is where the voyage starts: no leg to it.
  Write("$R&S_W.F" + sfx, QString());
  // These blanks have to follow the loop, which has just written the first port's figures into the
  // same cells.
  Write("$R&S_Spd" + sfx, QString());
  Write("$R&S_Days" + sfx, QString());
  const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& total = FView.GetBunkerSupplyTotalSet(ASpeedType);
  Write("$R&S_SeaDays" + sfx, total.SeaDays.GetNumberText(d));
  // One cell holds two figures, the idle days before the slash and the work days after it; the
  // margin days below follow the same order.
  Write("$R&S_PortDays" + sfx,
        total.PortIdleDays.GetNumberText(d) + QStringLiteral(" / ") + total.PortWorkDays.GetNumberText(d));
  Write("$R&S_MarginSeaDays" + sfx, total.MarginSeaDays.GetNumberText(d));
  Write("$R&S_MarginPortDays" + sfx, total.MarginPortIdleDays.GetNumberText(d) + QStringLiteral(" / ") +
                                         total.MarginPortWorkDays.GetNumberText(d));
}

// The table is four blocks of one row per fuel, and block k starts at row k * n. With two fuels
// the blocks start at rows 0, 2, 4 and 6.
void TtmBunkerSimulatorPrintFrame::WritePriceTable(TtmeSpeedType ASpeedType) {
  const QString sfx = BunkerPrintSuffix(ASpeedType);
  const int d = FView.DecimalPlace;
  const int n = int(FFuels.size());
  const TtmrBunkerSimulatorBunkerPriceViewItemSet& prices = FView.GetBunkerPriceSet(ASpeedType);
  Write("$B_Check" + sfx, prices.PriceMode.GetString());
  // The order must match the numbering of TtmeBunkerSimulatorBunkerPriceViewItemType: the label of
  // a block comes from k cast to that type, its figures from items[k].
  const TtmrBunkerSimulatorBunkerPriceViewItem* items[] = {&prices.StartROB, &prices.Supply, &prices.Consumption,
                                                           &prices.Remain};
  for (int k = 0; k < 4; ++k)
    Write("$B_StartROB" + sfx,
          tmBunkerSimulatorBunkerPriceViewItemTypeName(TtmeBunkerSimulatorBunkerPriceViewItemType(k)), k * n);
  Write("$B_End" + sfx, QString());
  // The total stands on the last row of its block, so the tag's own cell is emptied first. With
  // three fuels the totals go to rows 2, 5, 8 and 11; with one fuel the first total lands on this
  // very cell, so the blank must come before the loop.
  Write("$B_TotalPrice" + sfx, QString());
  for (int k = 0; k < 4; ++k) {
    const int start = k * n;
    for (int j = 0; j < n; ++j) {
      const TtmeBunkerSimulatorBunkerViewType fuel = FFuels[std::size_t(j)];
      const TtmrBunkerSimulatorBunkerPriceViewSet& price = BunkerPriceOf(*items[k], fuel);
      Write("$B_Type" + sfx, tmBunkerSimulatorBunkerViewTypeName(fuel), start + j);
      Write("$B_Quantity" + sfx, Number(price.Quantity, d), start + j);
      Write("$B_UnitPrice" + sfx, Number(price.UnitPrice, d), start + j);
      Write("$B_Price" + sfx, Number(price.Price, d), start + j);
    }
    // Without a fuel the first block's row would be -1.
    if (n > 0) Write("$B_TotalPrice" + sfx, Number(items[k]->TotalPrice, d), start + n - 1);
  }
}

// Relies on FFuels and FPortCount as WriteValues left them, since the offsets must equal the
// number of rows written. The full speed's port count is used for both speeds, so an economic
// table with fewer supply rows keeps blank rows up to that count.
void TtmBunkerSimulatorPrintFrame::DeleteUnusedRows() {
  const int n = int(FFuels.size());
  // Positions are those of the loaded template: from the bottom of the sheet up.
  DeleteRows(QStringLiteral("$B_StartROB_E"), 4 * n, QStringLiteral("$B_End_E"));
  DeleteRows(QStringLiteral("$R&S_Port_E"), FPortCount * n, QStringLiteral("$R&S_End_E"));
  DeleteRows(QStringLiteral("$B_StartROB_F"), 4 * n, QStringLiteral("$B_End_F"));
  DeleteRows(QStringLiteral("$R&S_Port_F"), FPortCount * n, QStringLiteral("$R&S_End_F"));
}

void TtmBunkerSimulatorPrintFrame::DeleteRows(const QString& AFirstTag, int AOffset, const QString& AEndTag) {
  // When the template lacks either tag, the table's rows are left as they are.
  if (!Template().ContainKey(AFirstTag) || !Template().ContainKey(AEndTag)) return;
  // The first unused row is the tag's row plus the rows in use: a tag at row 40 with three ports
  // and two fuels gives 46. If the end tag stands at 46 or above, the reserved rows are used up
  // and nothing is deleted.
  const int first = Template().GetValue(AFirstTag).y() + AOffset;
  const int last = Template().GetValue(AEndTag).y();
  if (first >= last) return;
  SpreadSheet().SheetTable().DeleteRows(first, last);
}
