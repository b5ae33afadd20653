#pragma once

// The workbook file list of the open-workbook dialog: a read-only grid with one row
// per listed sheet (a workbook without listed sheets gives one bare row). Twelve
// columns, two of them hidden (the full path and the sheet UID); the rows are kept
// sorted by file name (stable, so the order within one workbook stays), and the
// consecutive rows of one workbook share one merged file-name cell. A double click
// on a row raises OnOpenItem; dragging a row raises OnBeginDragItem and carries the
// row as kWorkbookRowMimeType, which only the folder tree accepts. The view holds no
// model of its own: the dialog fills it and reacts to its events.

#include "ui/viewitems/sheet/tmWorkbookViewType.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QWidget>

#include <functional>
#include <vector>

class QMimeData;

// A grid row as the events and CurrentData name it.
struct TtmrWorkbookFileData {
  QString FileName;  // the workbook's full path
  QString SheetUID;  // empty for a row without a sheet
};

using TtmWorkbookFileEvent = std::function<void(QObject* ASender, const TtmrWorkbookFileData& AData)>;

// The MIME type of a dragged row: the full path and the sheet UID, one per line.
inline constexpr char kWorkbookRowMimeType[] = "application/x-tallymar-workbook-row";
// The row carried by a drag; False for data of another kind.
bool ReadWorkbookRowMime(const QMimeData* AMime, TtmrWorkbookFileData& AData);

// The grid's columns, in order.
enum class TtmeWorkbookFileColumn {
  AbsoluteFileName,
  FileName,
  SheetUID,
  Voyage,
  MV,
  Account,
  Cargo,
  Quantity,
  CBase,
  Hire,
  Profit,
  Modified,
};
inline constexpr int kWorkbookFileColumnCount = 12;

// The rows behind the grid, already sorted; the text of every cell as shown.
class TtmWorkbookFileTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;

  // Takes the rows, sorted stably by file name.
  void SetRows(std::vector<TtmrWorkBookFileViewItem> ARows);
  const TtmrWorkBookFileViewItem& Row(int ARow) const { return FRows[std::size_t(ARow)]; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;

  // The text a cell shows.
  QString CellText(int ARow, TtmeWorkbookFileColumn AColumn) const;

 private:
  std::vector<TtmrWorkBookFileViewItem> FRows;
};

class TtmWorkbookFileGrid;

class TtmWorkbookFileView : public QWidget {
  Q_OBJECT
 public:
  explicit TtmWorkbookFileView(QWidget* AParent = nullptr);

  void AddItem(const TtmrWorkBookFileViewItem& AItem) { FItems.push_back(AItem); }
  void ClearItems() { FItems.clear(); }
  int ItemCount() const { return int(FItems.size()); }
  bool GetItem(int ARecordIndex, TtmrWorkBookFileViewItem& AItem) const;
  // Rebuilds the grid from the items: sorted, merged, the focus on no row.
  void Refresh();

  // The focused row; both texts empty when no row is focused.
  TtmrWorkbookFileData CurrentData() const;

  int FileNameWidth() const;
  void SetFileNameWidth(int AValue);
  int VoyageWidth() const;
  void SetVoyageWidth(int AValue);
  int MVWidth() const;
  void SetMVWidth(int AValue);
  int AccountWidth() const;
  void SetAccountWidth(int AValue);
  int CargoWidth() const;
  void SetCargoWidth(int AValue);
  int QuantityWidth() const;
  void SetQuantityWidth(int AValue);
  int CBaseWidth() const;
  void SetCBaseWidth(int AValue);
  int HireWidth() const;
  void SetHireWidth(int AValue);
  int ProfitWidth() const;
  void SetProfitWidth(int AValue);
  int ModifiedWidth() const;
  void SetModifiedWidth(int AValue);
  int ColumnWidth(TtmeWorkbookFileColumn AColumn) const;
  void SetColumnWidth(TtmeWorkbookFileColumn AColumn, int AValue);

  QTableView* Grid() const;
  TtmWorkbookFileTableModel* Model() const { return FModel; }

  TtmWorkbookFileEvent OnOpenItem;
  TtmWorkbookFileEvent OnBeginDragItem;

 private:
  std::vector<TtmrWorkBookFileViewItem> FItems;
  TtmWorkbookFileTableModel* FModel;
  TtmWorkbookFileGrid* FGrid;
};
