/*
 * Fills the supply grid and the day totals from the view's rows, and turns cell edits and fuel box
 * clicks into the view's OnChangeItem and OnChangeFilter events. Each port row takes four grid
 * records, one per fuel, so record r belongs to row r / 4 and fuel r % 4: record 6 is the third
 * fuel of the second row. An edit is never written into the view's rows here; it leaves in a copy,
 * and the resulting figures come back through UpdateFrame. Change and FuelBoxClicked do nothing
 * while IsUpdating().
 */
#include "tools/bunker/tmBunkerSupplyView.h"

#include "common/text/tmFormatFloat.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <QLineEdit>

namespace {

using TSupplyRow = TtmrBunkerSimulatorBunkerSupplyViewItem;

// The case numbers are the record order within a row. The fuel labels and filter boxes count
// through TtmeBunkerSimulatorBunkerViewType with the same numbers, so both orders must agree, or a
// label would stand beside another fuel's figures.
TtmrBunkerSimulatorBunkerSupplyViewSet& SupplyFuel(TSupplyRow& ARow, int AFuel) {
  switch (AFuel) {
    case 0: return ARow.FoSupplyDataSet;
    case 1: return ARow.DoSupplyDataSet;
    case 2: return ARow.LsfoSupplyDataSet;
    default: return ARow.LsdoSupplyDataSet;
  }
}

// The cell of a row a column shows (nullptr for the port, marker and fuel columns).
TtmrViewSet* SupplyCell(TSupplyRow& ARow, int AFuel, int AItemIndex) {
  using C = TtmBunkerSupplyFrame;
  TtmrBunkerSimulatorBunkerSupplyViewSet& fuel = SupplyFuel(ARow, AFuel);
  // The weather factor, speed and days belong to the row and not to a fuel, so all four records of
  // a row yield the same cell for them.
  switch (AItemIndex) {
    case C::kWeatherFactorColumn: return &ARow.WeatherFactor;
    case C::kSpeedColumn: return &ARow.Speed;
    case C::kDaysColumn: return &ARow.Days;
    case C::kArrivalROBColumn: return &fuel.ArrivalROB;
    case C::kSupplyQuantityColumn: return &fuel.SupplyQuantity;
    case C::kSupplyUnitPriceColumn: return &fuel.SupplyUnitPrice;
    case C::kSupplyPriceColumn: return &fuel.SupplyPrice;
    case C::kDepartureROBColumn: return &fuel.DepartureROB;
    case C::kSeaConsColumn: return &fuel.SeaCons;
    case C::kPortConsColumn: return &fuel.PortCons;
    default: return nullptr;
  }
}

}  // namespace

const TtmrViewSet* TtmBunkerSupplyFrame::CellOf(int r, int i) const {
  const TSupplyRow* row = FView->ItemAt(r / 4);
  // The test for a negative record is needed besides the null test: -1 / 4 is 0 in C++, which
  // finds the first row, and -1 % 4 would then index the fuel labels with -1.
  if (!row || r < 0) return nullptr;
  // UpdateFrame sizes FPortTexts, so a row added since the last fill has no text yet and yields
  // nullptr.
  if (i == kPortColumn) return size_t(r / 4) < FPortTexts.size() ? &FPortTexts[size_t(r / 4)] : nullptr;
  if (i == kFuelColumn) return &FFuelLabels[size_t(r % 4)];
  if (i == kMarkerColumn) return &row->PortLsType;
  // SupplyCell takes a mutable row because Change writes through it; here the result leaves as a
  // const pointer.
  return SupplyCell(const_cast<TSupplyRow&>(*row), r % 4, i);
}

void TtmBunkerSupplyFrame::UpdateFrame(bool AIsExceptPort) {
  const auto filling = FGuard.Fill();
  const int count = FView->ItemCount();
  // The port texts: rewritten unless the port is excepted; rows new since the
  // last fill get theirs in any case.
  const size_t kept = AIsExceptPort ? std::min(FPortTexts.size(), size_t(count)) : 0;
  FPortTexts.resize(size_t(count));
  for (int p = 0; p < count; ++p) {
    const TSupplyRow* row = FView->ItemAt(p);
    TtmrViewSet& text = FPortTexts[size_t(p)];
    // With 5 texts from the last fill and 7 rows now, an excepted port gives kept = 5: texts 0 to
    // 4 stay, 5 and 6 are written. Without the exception kept is 0 and each text is written. Texts
    // are kept by position, not by port.
    if (size_t(p) >= kept) text.SetString(row->Port.Data.GetDisplayName(FView->PTD, false));
    text.Controls = row->Port.Controls;
    text.Effects = row->Port.Effects;
  }
  // The count must be set before the model reloads below; 3 rows make 12 records.
  FRows.Records = 4 * count;
  TtmBunkerGrid::SetFormats(FModel,
                            {kArrivalROBColumn, kSupplyQuantityColumn, kSupplyUnitPriceColumn, kSupplyPriceColumn,
                             kDepartureROBColumn, kSeaConsColumn, kPortConsColumn},
                            FView->CurrencyFormat, FView->EditFormat);
  // The same ports again (a refresh after a simulator edit): only the cells
  // whose figures changed are painted anew.
  FModel->ReloadChanged();
  TtmViewUtils::UpdateChangedGridValue(FGrid);
  const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& totals = FView->TotalSet;
  const TtmViewData* cells[] = {&totals.SeaDays,      &totals.MarginSeaDays,      &totals.PortIdleDays,
                                &totals.PortWorkDays, &totals.MarginPortIdleDays, &totals.MarginPortWorkDays};
  for (int t = 0; t < 6; ++t) {
    // An empty total leaves its field blank instead of showing a zero.
    const QString text = cells[t]->IsEmpty() ? QString() : tmFormatFloat(",0.00", cells[t]->GetFloat());
    if (FTotals[size_t(t)]->text() != text) FTotals[size_t(t)]->setText(text);
  }
  // The fuel filter, before the focus is placed again, so that it never
  // stays on a hidden record.
  for (int f = 0; f < 4; ++f) {
    FBoxes[size_t(f)]->setChecked(FView->FilterTypes.Contains(TtmeBunkerSimulatorBunkerViewType(f)));
  }
  TtmBunkerGrid::ApplyFuelFilter(FGrid, FView->FilterTypes);
  FController.Refresh();
  Relayout(width(), height());
}

bool TtmBunkerSupplyFrame::Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) {
  if (IsUpdating()) return false;
  const TtmBuildViewSet<TSupplyRow> build = [&](int r, TSupplyRow& ARow) {
    if (!FController.IsFocused() || r != ARecordIndex || !FView->GetItem(r / 4, ARow)) return false;
    // Only these cells take an edit; any other column gives the row unflagged.
    const bool editable = AItemIndex == kWeatherFactorColumn || AItemIndex == kSpeedColumn ||
                          AItemIndex == kArrivalROBColumn || AItemIndex == kSupplyQuantityColumn ||
                          AItemIndex == kSupplyUnitPriceColumn || AItemIndex == kDepartureROBColumn;
    if (TtmrViewSet* cell = editable ? SupplyCell(ARow, r % 4, AItemIndex) : nullptr) {
      // For the unit price column of record 6 this writes LsfoSupplyDataSet.SupplyUnitPrice of the
      // copied second row, as 6 % 4 is 2. The flag marks the one cell of the row that was edited.
      TtmBunkerGrid::WriteCell(*cell, AValue);
      cell->IsChanged = true;
    }
    return true;
  };
  return TtmViewUtils::NotifyEvent<TSupplyRow>(AGrid, {}, build, FView->OnChangeItem);
}

void TtmBunkerSupplyFrame::FuelBoxClicked(TtmeBunkerSimulatorBunkerViewType AFuel) {
  if (IsUpdating()) return;
  TtmeBunkerSimulatorBunkerViewTypes fuels;
  for (int f = 0; f < 4; ++f) {
    if (FBoxes[size_t(f)]->isChecked()) fuels.Include(TtmeBunkerSimulatorBunkerViewType(f));
  }
  if (fuels.IsEmpty()) {
    // At least one fuel stays visible.
    const auto filling = FGuard.Fill();
    // Unchecking the last box would empty the set, so the clicked box is checked again and no
    // event goes out: the filter is the same as before the click.
    FBoxes[size_t(AFuel)]->setChecked(true);
    return;
  }
  // The whole set of checked fuels is sent, not just the clicked one. The grid's records are
  // hidden or shown later, when UpdateFrame applies the filter.
  if (FView->OnChangeFilter) FView->OnChangeFilter(fuels);
}

void TtmBunkerSupplyFrame::Scrolled() {
  if (!FGrid->IsEditing()) return;
  // The edited value goes into the grid and the remembered cell takes the focus again.
  FGrid->clearSelection();
  FGrid->PostEditValue();
  FController.TryFocus();
}

// The kinds are grouped as OnGetMarker groups them for the picture; a new kind must be added in
// both places, or hint and picture would disagree.
QString TtmBunkerSupplyFrame::MarkerHintText(const QString& APortLsType) {
  if (APortLsType == QLatin1String("SecaPort") || APortLsType == QLatin1String("SecaCustomPort")) {
    return QStringLiteral("Use low sulfur bunker at this port.");
  }
  if (APortLsType == QLatin1String("SecaCustomPortAndDistance")) {
    return QStringLiteral("Use low sulfur bunker at this port and steaming to this port.");
  }
  return QStringLiteral("This port is not in (S)ECA.");
}

TtmrGridToolTipCellHint TtmBunkerSupplyFrame::MarkerHint(int ARecordIndex) const {
  TtmrGridToolTipCellHint hint;
  const TSupplyRow* row = FView->ItemAt(ARecordIndex / 4);
  // A row without a port has no picture, so it gets the default hint without text.
  if (ARecordIndex < 0 || !row || row->Port.Data.IsNone()) return hint;
  hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
  hint.TextHint = MarkerHintText(row->PortLsType.GetString());
  return hint;
}
