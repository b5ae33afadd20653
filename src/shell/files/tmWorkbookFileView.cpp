/*
 * Shows workbook files as a table with one row per sheet and lets the user open a row or drag it
 * elsewhere. Refresh hands a copy of the view's items to the table model, which sorts them, and
 * then merges the file-name cells of neighbouring rows that share a path. The grid turns mouse
 * events into the view's OnOpenItem and OnBeginDragItem callbacks. A dragged row travels as text
 * that mimeData writes and ReadWorkbookRowMime reads, so those two must agree on the format. Since
 * sorting happens in the model only, grid rows and the view's own item indexes are different
 * numbers.
 */
#include "shell/files/tmWorkbookFileView.h"

#include "common/runtime/tmLog.h"
#include "common/text/tmFormatFloat.h"

#include <QApplication>
#include <QDrag>
#include <QHeaderView>
#include <QLocale>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kWorkbookFileViewSource = QStringLiteral("WorkbookFileView");
using C = TtmeWorkbookFileColumn;

// Entries are found by the numeric value of the column, so their order must follow the column
// enumeration.
struct TColumn {
  const char* Caption;
  int Width;     // default width
  int MinWidth;  // 0: hidden
};

// Captions, default widths and minimum widths in column order.
constexpr TColumn kColumns[kWorkbookFileColumnCount] = {
    {"", 0, 0},          {"FileName", 120, 50}, {"", 0, 0},
    {"Voyage No.", 150, 50}, {"M/V", 50, 50},       {"Account", 100, 50},
    {"Cargo", 100, 50},      {"Quantity", 80, 50},  {"C/Base", 80, 50},
    {"Hire", 80, 50},        {"Profit/Loss", 80, 50}, {"Modified", 150, 150},
};

// Used for cells and headers alike, so that a number column and its caption line up on the right.
bool IsNumeric(C AColumn) {
  return AColumn == C::Quantity || AColumn == C::CBase || AColumn == C::Hire ||
         AColumn == C::Profit;
}

// The locale's short date and long time (without a time-zone name); blank for 0.
QString DateTimeText(const TtmViewData& AData) {
  if (AData.IsEmpty()) return {};
  const TDateTime value = AData.GetTime();
  if (value == 0) return {};
  const QDateTime time = tmDateTime::ToQDateTime(value);
  const QLocale locale;
  // The long time format may end in a zone mark: "HH:mm:ss t" loses the letter here and the space
  // left behind in trimmed() below.
  QString timeFormat = locale.timeFormat(QLocale::LongFormat);
  timeFormat.remove(QLatin1Char('t'));
  return locale.toString(time.date(), QLocale::ShortFormat) + u' ' +
         locale.toString(time.time(), timeFormat.trimmed());
}

// Empty data gives a blank cell, so a missing figure can be told from a zero.
QString FloatText(const TtmViewData& AData, const char* AFormat) {
  if (AData.IsEmpty()) return {};
  return tmFormatFloat(QString::fromLatin1(AFormat), AData.GetFloat());
}

}  // namespace

// The text holds the file path on the first line and the sheet UID on the second. Without the
// right format AData stays untouched; with an empty path it is overwritten, yet the answer is
// still False.
bool ReadWorkbookRowMime(const QMimeData* AMime, TtmrWorkbookFileData& AData) {
  if (!AMime || !AMime->hasFormat(QString::fromLatin1(kWorkbookRowMimeType))) return false;
  const QStringList lines =
      QString::fromUtf8(AMime->data(QString::fromLatin1(kWorkbookRowMimeType))).split(u'\n');
  AData.FileName = lines.value(0);
  // value() yields an empty string when there is no second line, so a path alone is accepted.
  AData.SheetUID = lines.value(1);
  return !AData.FileName.isEmpty();
}

// --- model -------------------------------------------------------------------------

void TtmWorkbookFileTableModel::SetRows(std::vector<TtmrWorkBookFileViewItem> ARows) {
  // The reset makes an attached view drop its current row and selection, so after a refresh no row
  // is current until one is chosen. The sort is stable: rows with equal names, such as the sheets
  // of one workbook, keep the order they came in, which keeps them together for the merging in
  // Refresh if they arrived together.
  beginResetModel();
  FRows = std::move(ARows);
  std::stable_sort(FRows.begin(), FRows.end(), [](const auto& a, const auto& b) {
    return a.GetFileName().compare(b.GetFileName(), Qt::CaseInsensitive) < 0;
  });
  endResetModel();
}

// The table is flat: a valid parent is a cell, and cells have no children.
int TtmWorkbookFileTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(FRows.size());
}

int TtmWorkbookFileTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kWorkbookFileColumnCount;
}

// Gives the text for hidden columns too, which is how the path and the sheet UID of a row are
// read. The row is not checked here, so callers must pass an existing one.
QString TtmWorkbookFileTableModel::CellText(int ARow, C AColumn) const {
  const TtmrWorkBookFileViewItem& row = Row(ARow);
  switch (AColumn) {
    case C::AbsoluteFileName: return row.FileName.GetString();
    case C::FileName: return row.GetFileName();
    case C::SheetUID: return row.SheetUID.GetItemUID();
    case C::Voyage: return row.Voyage.GetString();
    case C::MV: return row.MV.GetString();
    case C::Account: return row.Account.GetString();
    case C::Cargo: return row.Cargo.GetString();
    case C::Quantity: return FloatText(row.Quantity.Data, ",0");
    case C::CBase: return FloatText(row.CBase.Data, ",0.00");
    case C::Hire: return FloatText(row.Hire.Data, ",0.00");
    case C::Profit: return FloatText(row.Profit.Data, ",0.00");
    case C::Modified: return DateTimeText(row.Modified.Data);
  }
  return {};
}

QVariant TtmWorkbookFileTableModel::data(const QModelIndex& index, int role) const {
  // The row test also turns away an index that was kept from a longer list.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const auto column = C(index.column());
  if (role == Qt::DisplayRole) return CellText(index.row(), column);
  if (role == Qt::TextAlignmentRole) {
    return IsNumeric(column) ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                             : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant TtmWorkbookFileTableModel::headerData(int section, Qt::Orientation orientation,
                                               int role) const {
  // Checked before kColumns is indexed; row headers have no text.
  if (orientation != Qt::Horizontal || section < 0 || section >= kWorkbookFileColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromLatin1(kColumns[section].Caption);
  // Other captions return no alignment and so follow the header view's default.
  if (role == Qt::TextAlignmentRole && IsNumeric(C(section)))
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

Qt::ItemFlags TtmWorkbookFileTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Rows can be dragged away but nothing can be dropped on them, as the drop flag is left out.
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

QStringList TtmWorkbookFileTableModel::mimeTypes() const {
  return {QString::fromLatin1(kWorkbookRowMimeType)};
}

// Only the first index counts, which is enough because the grid selects single rows. The caller
// owns the returned object.
QMimeData* TtmWorkbookFileTableModel::mimeData(const QModelIndexList& indexes) const {
  if (indexes.isEmpty() || !indexes.first().isValid()) return nullptr;
  const int row = indexes.first().row();
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kWorkbookRowMimeType),
                (CellText(row, C::AbsoluteFileName) + u'\n' + CellText(row, C::SheetUID)).toUtf8());
  return mime;
}

// --- grid --------------------------------------------------------------------------

// The table with the mouse handling of the list: a double click opens the focused
// row, a left-button press on a data cell followed by a move past the drag distance
// drags that row.
class TtmWorkbookFileGrid : public QTableView {
 public:
  TtmWorkbookFileGrid(TtmWorkbookFileView* AView, QWidget* AParent)
      : QTableView(AParent), FView(AView) {}

 protected:
  // The base handler is not called, so the table's own doubleClicked signal is not sent; opening
  // has to go through OnOpenItem.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    FPressRow = -1;
    if (!FView->OnOpenItem || !currentIndex().isValid()) return;
    // The double click takes the place of its second press: no drag follows it.
    TtmLog::Debug(QStringLiteral("OpenItem"), kWorkbookFileViewSource);
    FView->OnOpenItem(this, FView->CurrentData());
    event->accept();
  }

  void mousePressEvent(QMouseEvent* event) override {
    // Disarmed first, so that a press with another button or outside the rows cannot leave an
    // earlier row ready for dragging.
    FPressRow = -1;
    // The base class runs before the checks so that the pressed row becomes the current one even
    // when no drag can follow.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !FView->OnBeginDragItem) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid()) return;  // the header or below the last row
    auto* model = static_cast<TtmWorkbookFileTableModel*>(this->model());
    // A row without a path cannot be dragged; the reading side would refuse its data anyway.
    if (model->CellText(index.row(), C::AbsoluteFileName).isEmpty()) return;
    FPressRow = index.row();
    FPressPos = event->position().toPoint();
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    // The base handler is never called for moves, so pulling the mouse over other rows with the
    // button held does not change the selection.
    if (FPressRow < 0 || !(event->buttons() & Qt::LeftButton)) return;
    // Distance is the horizontal plus the vertical way: with a drag distance of 10, a move of 6
    // right and 4 down adds up to 10 and starts the drag.
    if ((event->position().toPoint() - FPressPos).manhattanLength() <
        QApplication::startDragDistance())
      return;
    const int row = FPressRow;
    // Cleared before the drag starts because exec() handles events of its own, and a further move
    // must not start a second drag.
    FPressRow = -1;
    auto* model = static_cast<TtmWorkbookFileTableModel*>(this->model());
    const TtmrWorkbookFileData data{model->CellText(row, C::AbsoluteFileName),
                                    model->CellText(row, C::SheetUID)};
    TtmLog::Debug(QStringLiteral("BeginDrag"), kWorkbookFileViewSource);
    // The receiver learns the row before the drag runs. It must leave the list as it is, because
    // the mime data below is read by row number after this call.
    FView->OnBeginDragItem(this, data);
    auto* drag = new QDrag(this);
    // Column 0 is hidden but still gives a valid index, and mimeData looks at its row only. The
    // drag takes ownership of the mime data.
    drag->setMimeData(model->mimeData({model->index(row, 0)}));
    // Returns only when the row has been dropped or the drag cancelled.
    drag->exec(Qt::MoveAction);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    FPressRow = -1;
    QTableView::mouseReleaseEvent(event);
  }

 private:
  TtmWorkbookFileView* FView;
  int FPressRow = -1;
  QPoint FPressPos;
};

// --- view --------------------------------------------------------------------------

TtmWorkbookFileView::TtmWorkbookFileView(QWidget* AParent)
    : QWidget(AParent), FModel(new TtmWorkbookFileTableModel(this)),
      FGrid(new TtmWorkbookFileGrid(this, this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FGrid);
  FGrid->setObjectName(QStringLiteral("tmWorkbookFileGrid"));
  FGrid->setModel(FModel);
  FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  FGrid->setDragEnabled(false);  // the grid starts its drags itself
  // Header sorting would reorder rows under the merged cells, which are tied to row numbers.
  FGrid->setSortingEnabled(false);
  FGrid->setWordWrap(false);
  FGrid->verticalHeader()->hide();
  FGrid->horizontalHeader()->setSectionsMovable(false);
  FGrid->horizontalHeader()->setHighlightSections(false);
  // One lower limit for all sections; the larger minimum of the Modified column, 150, is applied
  // in SetColumnWidth.
  FGrid->horizontalHeader()->setMinimumSectionSize(50);
  // Must come after setModel, since the columns exist only once the model is set.
  for (int i = 0; i < kWorkbookFileColumnCount; ++i) {
    if (kColumns[i].MinWidth == 0) {
      FGrid->setColumnHidden(i, true);
    } else {
      FGrid->setColumnWidth(i, kColumns[i].Width);
    }
  }
}

// The index counts in the order of the view's items, not in the sorted order of the grid, so a
// grid row must not be passed here. On False AItem is left unchanged.
bool TtmWorkbookFileView::GetItem(int ARecordIndex, TtmrWorkBookFileViewItem& AItem) const {
  if (ARecordIndex < 0 || ARecordIndex >= ItemCount()) return false;
  AItem = FItems[std::size_t(ARecordIndex)];
  return true;
}

void TtmWorkbookFileView::Refresh() {
  FGrid->setUpdatesEnabled(false);
  // Merged cells belong to row numbers, so old ones would join unrelated rows of the new list.
  FGrid->clearSpans();
  FModel->SetRows(FItems);
  const int count = FModel->rowCount();
  const int fileColumn = int(C::FileName);
  // Each turn handles one run of rows with the same path. For the paths A, A, A, B it merges rows
  // 0 to 2 into a span of 3, goes on at row 3 and leaves B alone.
  for (int first = 0; first < count;) {
    const QString path = FModel->CellText(first, C::AbsoluteFileName);
    int last = first;
    while (last + 1 < count && FModel->CellText(last + 1, C::AbsoluteFileName) == path) ++last;
    // The path decides, not the shown name, so files with the same name in different folders stay
    // apart. Single rows are skipped because a span needs at least two cells.
    if (last > first) FGrid->setSpan(first, fileColumn, last - first + 1, 1);
    first = last + 1;
  }
  FGrid->setUpdatesEnabled(true);
  FGrid->viewport()->update();
}

// Read from the model, whose rows match the grid, and not from the unsorted items. Without a
// current row both fields are empty.
TtmrWorkbookFileData TtmWorkbookFileView::CurrentData() const {
  const QModelIndex index = FGrid->currentIndex();
  if (!index.isValid()) return {};
  return {FModel->CellText(index.row(), C::AbsoluteFileName),
          FModel->CellText(index.row(), C::SheetUID)};
}

// Defined here because turning the grid pointer into a QTableView pointer needs the full grid
// class, which this source file defines.
QTableView* TtmWorkbookFileView::Grid() const { return FGrid; }

// A hidden column answers 0.
int TtmWorkbookFileView::ColumnWidth(C AColumn) const { return FGrid->columnWidth(int(AColumn)); }

void TtmWorkbookFileView::SetColumnWidth(C AColumn, int AValue) {
  const int minimum = kColumns[int(AColumn)].MinWidth;
  // Hidden columns ignore the call and stay hidden.
  if (minimum == 0) return;
  // Too small a value is raised, not refused: 100 for the Modified column becomes 150.
  FGrid->setColumnWidth(int(AColumn), std::max(AValue, minimum));
}

// The named pairs from here on all pass through the two methods above, so a width read back can be
// larger than the one set: SetMVWidth(10) gives 50.
int TtmWorkbookFileView::FileNameWidth() const { return ColumnWidth(C::FileName); }
void TtmWorkbookFileView::SetFileNameWidth(int AValue) { SetColumnWidth(C::FileName, AValue); }
int TtmWorkbookFileView::VoyageWidth() const { return ColumnWidth(C::Voyage); }
void TtmWorkbookFileView::SetVoyageWidth(int AValue) { SetColumnWidth(C::Voyage, AValue); }
int TtmWorkbookFileView::MVWidth() const { return ColumnWidth(C::MV); }
void TtmWorkbookFileView::SetMVWidth(int AValue) { SetColumnWidth(C::MV, AValue); }
int TtmWorkbookFileView::AccountWidth() const { return ColumnWidth(C::Account); }
void TtmWorkbookFileView::SetAccountWidth(int AValue) { SetColumnWidth(C::Account, AValue); }
int TtmWorkbookFileView::CargoWidth() const { return ColumnWidth(C::Cargo); }
void TtmWorkbookFileView::SetCargoWidth(int AValue) { SetColumnWidth(C::Cargo, AValue); }
int TtmWorkbookFileView::QuantityWidth() const { return ColumnWidth(C::Quantity); }
void TtmWorkbookFileView::SetQuantityWidth(int AValue) { SetColumnWidth(C::Quantity, AValue); }
int TtmWorkbookFileView::CBaseWidth() const { return ColumnWidth(C::CBase); }
void TtmWorkbookFileView::SetCBaseWidth(int AValue) { SetColumnWidth(C::CBase, AValue); }
int TtmWorkbookFileView::HireWidth() const { return ColumnWidth(C::Hire); }
void TtmWorkbookFileView::SetHireWidth(int AValue) { SetColumnWidth(C::Hire, AValue); }
int TtmWorkbookFileView::ProfitWidth() const { return ColumnWidth(C::Profit); }
void TtmWorkbookFileView::SetProfitWidth(int AValue) { SetColumnWidth(C::Profit, AValue); }
int TtmWorkbookFileView::ModifiedWidth() const { return ColumnWidth(C::Modified); }
void TtmWorkbookFileView::SetModifiedWidth(int AValue) { SetColumnWidth(C::Modified, AValue); }
