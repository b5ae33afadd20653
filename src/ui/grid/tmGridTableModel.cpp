/*
 * Presents a row source and a column table to Qt views and limits what they must repaint. Reads go
 * through data, which takes values from the row source and looks from the styler; edits go to the
 * row source's Change. Reload reports the whole model, while ReloadChanged compares each cell with
 * a snapshot in FShown and reports those that differ. Reload drops the snapshot, so ReloadChanged
 * takes a new one after calling it.
 */
#include "ui/grid/tmGridTableModel.h"

#include "ui/grid/tmGridStyler.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <array>

namespace {

// The row count the views were last reset to (kept on the model object).
constexpr char kReloadedRowCount[] = "tmReloadedRowCount";

}  // namespace

TtmGridTableModel::TtmGridTableModel(QList<TtmGridColumn> AColumns, ITmGridRows* ARows, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(AColumns)), FRows(ARows) {
  // Counts as already reported, so a first Reload with the same rows emits dataChanged and does
  // not reset the views.
  setProperty(kReloadedRowCount, rowCount());
}

void TtmGridTableModel::Reload() {
  // With the same rows the views are told that the cells changed: the current
  // cell and an editor the user is typing in stay (a refill from an earlier
  // commit often arrives meanwhile). Other rows start the views afresh.
  const int rows = rowCount();
  // What ReloadChanged last compared against is no longer what the views show.
  FShown.clear();
  // An empty FShown would also fit a model without rows; -1 matches no row count and so forces a
  // full reload.
  FShownRows = -1;
  // Both corners of the reported range must exist, so a model without rows or columns takes the
  // reset below.
  if (rows == property(kReloadedRowCount).toInt() && rows > 0 && !FColumns.isEmpty()) {
    emit dataChanged(index(0, 0), index(rows - 1, int(FColumns.size()) - 1));
    return;
  }
  beginResetModel();
  setProperty(kReloadedRowCount, rows);
  endResetModel();
}

void TtmGridTableModel::SetColumnDisplayFormat(int AItemIndex, const QString& AFormat) {
  if (AItemIndex < 0 || AItemIndex >= FColumns.size() || FColumns[AItemIndex].DisplayFormat == AFormat) return;
  FColumns[AItemIndex].DisplayFormat = AFormat;
  // Between two ReloadChanged the view knows these rows: their texts change
  // now. The next ReloadChanged reloads the whole model.
  const int rows = rowCount();
  // Without a snapshot of this row count the views may not know these rows yet, so no range is
  // reported.
  if (FShownRows == rows && rows > 0) {
    // The format enters data through DisplayRole alone, so no other role is named.
    emit dataChanged(index(0, AItemIndex), index(rows - 1, AItemIndex), {Qt::DisplayRole});
  }
  FShown.clear();
  FShownRows = -1;
}

void TtmGridTableModel::ReloadChanged() {
  const int rows = rowCount();
  const int columns = columnCount();
  // While the user types in a cell the whole model is reported, as Reload
  // reports it (the editor and its text stay).
  if (rows != FShownRows || (FSurface && FSurface->IsEditing()) ||
      FShown.size() != size_t(rows) * size_t(columns)) {
    Reload();
    // Has to follow Reload, which empties the snapshot.
    TakeShownCells();
    return;
  }
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      TShownCell now = ShownCell(r, c);
      // Cells lie row by row, as TakeShownCells pushes them: with 5 columns, row 2, column 3 is
      // element 2 * 5 + 3 = 13.
      TShownCell& shown = FShown[size_t(r) * size_t(columns) + size_t(c)];
      if (now == shown) continue;
      shown = std::move(now);
      const QModelIndex cell = index(r, c);
      emit dataChanged(cell, cell);
    }
  }
}

void TtmGridTableModel::TakeShownCells() {
  const int rows = rowCount();
  const int columns = columnCount();
  FShown.clear();
  FShown.reserve(size_t(rows) * size_t(columns));
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) FShown.push_back(ShownCell(r, c));
  }
  FShownRows = rows;
}

// Reading through multiData resolves the style once for the three look roles. The results are
// picked by position, so a role added or moved in the array shifts the indexes used below.
TtmGridTableModel::TShownCell TtmGridTableModel::ShownCell(int ARow, int AColumn) const {
  // The roles a cell is painted from, read together as the view reads them.
  std::array<QModelRoleData, 6> roles = {QModelRoleData(Qt::DisplayRole),    QModelRoleData(Qt::DecorationRole),
                                         QModelRoleData(Qt::CheckStateRole), QModelRoleData(Qt::BackgroundRole),
                                         QModelRoleData(Qt::ForegroundRole), QModelRoleData(Qt::FontRole)};
  multiData(index(ARow, AColumn), roles);
  TShownCell cell;
  cell.Text = roles[0].data().toString();
  const QVariant& picture = roles[1].data();
  if (picture.typeId() == QMetaType::QIcon) {
    cell.Picture = picture.value<QIcon>().cacheKey();
  } else if (picture.typeId() == QMetaType::QPixmap) {
    cell.Picture = picture.value<QPixmap>().cacheKey();
  } else if (picture.typeId() == QMetaType::QColor) {
    cell.Picture = picture.value<QColor>().rgba();
  } else if (picture.isValid()) {
    // Any other picture: never taken as unchanged (cache keys are positive).
    static qint64 unknownPictures = 0;
    cell.Picture = --unknownPictures;
  }
  if (roles[2].data().isValid()) cell.Check = roles[2].data().toInt();
  const QVariant& background = roles[3].data();
  const QVariant& foreground = roles[4].data();
  if (background.isValid()) cell.Background = background.value<QBrush>().color().rgba();
  if (foreground.isValid()) cell.Foreground = foreground.value<QBrush>().color().rgba();
  const QVariant& font = roles[5].data();
  // The bits keep apart what the colour values alone cannot, such as no background and one whose
  // colour equals the field's default. Bit 16 makes a change of editability count as a change of
  // the cell. An editable cell with a background and a bold font gives 1 + 4 + 8 + 16 = 29.
  cell.Flags = quint8((background.isValid() ? 1 : 0) | (foreground.isValid() ? 2 : 0) |
                      (font.isValid() ? 4 : 0) | (font.isValid() && font.value<QFont>().bold() ? 8 : 0) |
                      (flags(index(ARow, AColumn)).testFlag(Qt::ItemIsEditable) ? 16 : 0));
  return cell;
}

// No signal goes out from here; ReloadChanged notices the switch through the editable bit in
// ShownCell.
void TtmGridTableModel::SetColumnEditable(int AItemIndex, bool AFlag) {
  if (AFlag) {
    FNotEditable.remove(AItemIndex);
  } else {
    FNotEditable.insert(AItemIndex);
  }
}

TtmViewControls TtmGridTableModel::ControlsOf(int ARecordIndex, int AItemIndex) const {
  TtmViewControls controls;
  if (OnGetControls) OnGetControls(ARecordIndex, AItemIndex, controls);
  return controls;
}

// A valid parent is a cell, and the cells of a table have no children.
int TtmGridTableModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !FRows ? 0 : FRows->RowCount();
}

int TtmGridTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(FColumns.size());
}

QVariant TtmGridTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const TtmGridColumn& column = FColumns[index.column()];
  const TtmrViewSet* cell = FRows ? FRows->Cell(index.row(), index.column()) : nullptr;
  switch (role) {
    case Qt::DisplayRole:
      // An image combo shows its state through CheckStateRole, so it gives no text.
      if (!cell || column.Editor == TtmeGridEditorKind::tmeGekImageCombo) return {};
      return column.DisplayFormat.isEmpty() ? cell->GetString()
                                            : TtmViewUtils::FormatFloat(column.DisplayFormat, cell->Data);
    case Qt::EditRole:
      return cell && !cell->IsEmpty() ? cell->GetVariant() : QVariant();
    case Qt::CheckStateRole:
      if (!cell || column.Editor != TtmeGridEditorKind::tmeGekImageCombo) return {};
      return cell->GetBoolean() ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
      return QVariant(column.Alignment);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
      if (!Styler) return {};
      const TtmGridContentStyle style = StyleOf(index);
      // An invalid variant leaves the view's own colour in place.
      if (role == Qt::BackgroundRole) return style.ColorAssigned ? QVariant(QBrush(style.Color)) : QVariant();
      if (role == Qt::ForegroundRole) {
        return style.TextColorAssigned ? QVariant(QBrush(style.TextColor)) : QVariant();
      }
      if (!style.FontAssigned) return {};
      // Just the weight is set on this font: Qt's styled delegate fills in family and size from
      // the view's font.
      QFont font;
      font.setBold(style.Bold);
      return font;
    }
    default:
      return {};
  }
}

void TtmGridTableModel::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const {
  // A view asks a cell's roles together (for every paint of it): its colours
  // and font come from one look-up for all of them.
  struct Scope {
    explicit Scope(const TtmGridTableModel* AModel) : Model(AModel) { Model->FStyleScope = true; }
    // Closes the scope on every way out, so a cached style does not outlive the call; the styler's
    // settings and callbacks may give another look next time.
    ~Scope() {
      Model->FStyleScope = false;
      Model->FStyleKnown = false;
    }
    const TtmGridTableModel* Model;
  } scope(this);
  FStyleKnown = false;
  QAbstractTableModel::multiData(index, roleDataSpan);
}

TtmGridContentStyle TtmGridTableModel::StyleOf(const QModelIndex& index) const {
  if (!FStyleScope) return Styler->CellStyle(index.row(), index.column());
  // Row and column are compared too, so a data call for another cell inside the scope does not get
  // this cell's look.
  if (!FStyleKnown || FStyleRow != index.row() || FStyleColumn != index.column()) {
    FStyle = Styler->CellStyle(index.row(), index.column());
    FStyleRow = index.row();
    FStyleColumn = index.column();
    FStyleKnown = true;
  }
  return FStyle;
}

QVariant TtmGridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FColumns.size()) {
    return FColumns[section].Caption;
  }
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags TtmGridTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  const TtmGridColumn& column = FColumns[index.column()];
  // ControlsOf stands last because it runs a callback, which is then asked just for cells whose
  // column already permits editing.
  const bool editable = column.Editor != TtmeGridEditorKind::tmeGekLabel &&
                        column.Editor != TtmeGridEditorKind::tmeGekImageCombo &&
                        IsColumnEditable(index.column()) &&
                        !ControlsOf(index.row(), index.column()).Contains(TtmeViewControl::tmeVcBlockEdit);
  if (editable) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TtmGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !FRows || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
  // Both roles end in the same change, and the row source's answer is returned. This method emits
  // no dataChanged itself; Reload and ReloadChanged do the reporting.
  return FRows->Change(FSurface, index.row(), index.column(), value);
}
