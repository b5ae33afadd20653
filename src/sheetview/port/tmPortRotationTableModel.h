#pragma once

// The rows and the table model of the port rotation grid: the cells of each
// view item by column, the port name by the port table, the prepared arrival
// and departure texts, the currency columns by the sheet's currency format
// and the pictures of the (S)ECA and shore-crane columns. An edit is handed to
// the frame's change handler; the port-name column goes to the port field
// controller instead.

#include "ui/grid/tmGridTableModel.h"
#include "ui/viewitems/core/tmPortViewType.h"

#include <functional>

class TtmPortRotationCustomView;

class TtmPortRotationRows : public ITmGridRows {
 public:
  explicit TtmPortRotationRows(TtmPortRotationCustomView* AView) : FView(AView) {}
  std::function<bool(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue)> OnCellChange;

  int RowCount() const override;
  const TtmrViewSet* Cell(int ARecordIndex, int AItemIndex) const override;
  bool Change(IGridSurface* AGrid, int ARecordIndex, int AItemIndex, const QVariant& AValue) override {
    return OnCellChange && OnCellChange(AGrid, ARecordIndex, AItemIndex, AValue);
  }
  // The cell of a column of an item (nullptr for No, PortName and the hidden
  // columns).
  static TtmrViewSet* CellOf(TtmrPortViewItem& AItem, int AItemIndex);

 private:
  TtmPortRotationCustomView* FView;
};

class TtmPortRotationTableModel : public TtmGridTableModel {
 public:
  TtmPortRotationTableModel(QList<TtmGridColumn> AColumns, TtmPortRotationRows* ARows,
                            TtmPortRotationCustomView* AView, QObject* parent);
  ItmPortViewTable* PTD = nullptr;
  QString CurrencyFormat = QStringLiteral(",0.00");
  QVariant data(const QModelIndex& index, int role) const override;
  // The (S)ECA kind pictures: none, (custom) port, port and distance; the
  // shore-crane pictures: ship's, shore. Each is drawn once and kept.
  static QIcon SecaPicture(int AIndex);
  static QIcon CranePicture(bool AShore);

 private:
  static QIcon DrawSecaPicture(int AIndex);
  static QIcon DrawCranePicture(bool AShore);
  TtmPortRotationCustomView* FView;
};
