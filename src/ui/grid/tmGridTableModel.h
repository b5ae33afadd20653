#pragma once

#include "ui/grid/tmGridColumns.h"
#include "ui/grid/tmGridStyler.h"

#include <QAbstractTableModel>
#include <QRgb>
#include <QSet>

#include <vector>

class TtmGridStyler;

// The one table model of every section and tool grid: rows from the frame's
// view sets, columns from its column table. Cells show their value through
// the column's display format; editing is refused in cells blocked for
// editing, in label columns and in columns the controller switched off.
// setData stores nothing: it raises the row's change through the pipeline.
class TtmGridTableModel : public QAbstractTableModel {
 public:
  TtmGridTableModel(QList<TtmGridColumn> AColumns, ITmGridRows* ARows, QObject* parent = nullptr);

  const QList<TtmGridColumn>& Columns() const { return FColumns; }
  // The bands of a banded grid (none: a plain grid with column headers).
  const QList<TtmGridBand>& Bands() const { return FBands; }
  void SetBands(QList<TtmGridBand> ABands) { FBands = std::move(ABands); }
  // A frame that follows the workbook's formats changes a column's edit
  // format (the next editor opens with it).
  void SetColumnEditFormat(int AItemIndex, const QString& AFormat) {
    if (AItemIndex >= 0 && AItemIndex < FColumns.size()) FColumns[AItemIndex].EditFormat = AFormat;
  }
  // ... and its display format (the column's cells are painted anew when it
  // differs).
  void SetColumnDisplayFormat(int AItemIndex, const QString& AFormat);
  void SetSurface(IGridSurface* ASurface) { FSurface = ASurface; }
  TtmGridViewGetControls OnGetControls;
  // Gives the cells their colours and fonts (none: the view's palette).
  const TtmGridStyler* Styler = nullptr;
  // Call after the rows were refilled.
  void Reload();
  // Call after the rows were refilled with the same records (a refresh of a
  // view whose rows stay): only the cells that now show something else are
  // painted anew, the view keeps its focus, selection and hidden rows. The
  // first call, another number of rows, or an open editor reload the whole
  // model as Reload does.
  void ReloadChanged();

  bool IsColumnEditable(int AItemIndex) const { return !FNotEditable.contains(AItemIndex); }
  void SetColumnEditable(int AItemIndex, bool AFlag);
  TtmViewControls ControlsOf(int ARecordIndex, int AItemIndex) const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  QList<TtmGridColumn> FColumns;
  QList<TtmGridBand> FBands;
  ITmGridRows* FRows;
  IGridSurface* FSurface = nullptr;
  QSet<int> FNotEditable;
  // What each cell showed at the last reload (row by row), for ReloadChanged.
  struct TShownCell {
    QString Text;
    qint64 Picture = 0;
    int Check = -1;
    QRgb Background = 0;
    QRgb Foreground = 0;
    quint8 Flags = 0;
    bool operator==(const TShownCell& AOther) const = default;
  };
  TShownCell ShownCell(int ARow, int AColumn) const;
  void TakeShownCells();
  std::vector<TShownCell> FShown;
  int FShownRows = -1;
  // The look of the cell whose roles multiData is reading now.
  TtmGridContentStyle StyleOf(const QModelIndex& index) const;
  mutable bool FStyleScope = false;
  mutable bool FStyleKnown = false;
  mutable int FStyleRow = -1;
  mutable int FStyleColumn = -1;
  mutable TtmGridContentStyle FStyle;
};
