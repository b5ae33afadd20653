#pragma once

// The cargo grid's column table and its cells. The grid keeps the row's item
// index, cargo UID and port UIDs as real hidden columns 0 to 3, then shows
// No (4) to Liner Term (18) under thirteen band captions. Each grid row is a
// copy of its cargo row written at the frame update: the port columns hold
// the ports' display names, the history column nothing.

#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridTableModel.h"
#include "ui/viewitems/sheet/tmCargoViewType.h"

#include <array>
#include <vector>

namespace tmCargoColumn {
inline constexpr int ID = 0;
inline constexpr int CargoUID = 1;
inline constexpr int LoadingPortUID = 2;
inline constexpr int DischargingPortUID = 3;
inline constexpr int No = 4;
inline constexpr int Account = 5;
inline constexpr int CargoHistory = 6;
inline constexpr int CargoName = 7;
inline constexpr int LoadingPort = 8;
inline constexpr int DischargingPort = 9;
inline constexpr int Quantity = 10;
inline constexpr int QuantityUnit = 11;
inline constexpr int Freight = 12;
inline constexpr int Term = 13;
inline constexpr int Revenue = 14;
inline constexpr int AddComm = 15;
inline constexpr int Brokerage = 16;
inline constexpr int FreightTax = 17;
inline constexpr int LinerTerm = 18;
inline constexpr int Count = 19;
}  // namespace tmCargoColumn

// The 19 columns and the 13 bands of the cargo grid.
QList<TtmGridColumn> TtmCargoColumns();
QList<TtmGridBand> TtmCargoBands();

// The row's editable cell of a column (Account ... LinerTerm, ports excluded);
// nullptr for the number, history, port and hidden columns.
TtmrViewSet* TtmCargoValueCell(TtmrCargoViewItem& AItem, int AItemIndex);
const TtmrViewSet* TtmCargoValueCell(const TtmrCargoViewItem& AItem, int AItemIndex);
// The port cell of a port column, else nullptr.
TtmrPortViewSet* TtmCargoPortCell(TtmrCargoViewItem& AItem, int AItemIndex);
const TtmrPortViewSet* TtmCargoPortCell(const TtmrCargoViewItem& AItem, int AItemIndex);

// The cells of one grid row.
using TtmCargoGridRow = std::array<TtmrViewSet, tmCargoColumn::Count>;

// Writes a cargo row into its grid cells (port names through the port table).
TtmCargoGridRow TtmCargoGridRowOf(const TtmrCargoViewItem& AItem, ItmPortViewTable* APTD);

// The grid's rows as the table model sees them; an edit becomes the frame's
// change (OnCellChange), nothing is stored here.
class TtmCargoGridRows : public ITmGridRows {
 public:
  std::vector<TtmCargoGridRow> Rows;
  std::function<bool(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue)> OnCellChange;

  int RowCount() const override { return int(Rows.size()); }
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    return OnCellChange && OnCellChange(AGrid, ARecordIndex, AItemIndex, AValue);
  }
};

// The cargo grid's table model: the number columns show the view's currency
// format (the three commissions followed by " %"), the others their text.
class TtmCargoTableModel : public TtmGridTableModel {
 public:
  TtmCargoTableModel(TtmCargoGridRows* ARows, QObject* parent);
  QString CurrencyFormat = QStringLiteral(",0.00");
  // The shown text of a cell.
  QString CellText(int ARecordIndex, int AItemIndex) const;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  const TtmCargoGridRows* FCells;
};
