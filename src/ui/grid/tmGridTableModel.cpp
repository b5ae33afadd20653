#include "ui/grid/tmGridTableModel.h"

#include "ui/grid/tmGridStyler.h"

#include <QBrush>
#include <QFont>

namespace {

// The row count the views were last reset to (kept on the model object).
constexpr char kReloadedRowCount[] = "tmReloadedRowCount";

}  // namespace

TtmGridTableModel::TtmGridTableModel(QList<TtmGridColumn> AColumns, ITmGridRows* ARows, QObject* parent)
    : QAbstractTableModel(parent), FColumns(std::move(AColumns)), FRows(ARows) {
  setProperty(kReloadedRowCount, rowCount());
}

void TtmGridTableModel::Reload() {
  // With the same rows the views are told that the cells changed: the current
  // cell and an editor the user is typing in stay (a refill from an earlier
  // commit often arrives meanwhile). Other rows start the views afresh.
  const int rows = rowCount();
  if (rows == property(kReloadedRowCount).toInt() && rows > 0 && !FColumns.isEmpty()) {
    emit dataChanged(index(0, 0), index(rows - 1, int(FColumns.size()) - 1));
    return;
  }
  beginResetModel();
  setProperty(kReloadedRowCount, rows);
  endResetModel();
}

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
      if (role == Qt::BackgroundRole) return style.ColorAssigned ? QVariant(QBrush(style.Color)) : QVariant();
      if (role == Qt::ForegroundRole) {
        return style.TextColorAssigned ? QVariant(QBrush(style.TextColor)) : QVariant();
      }
      if (!style.FontAssigned) return {};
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
  const bool editable = column.Editor != TtmeGridEditorKind::tmeGekLabel &&
                        column.Editor != TtmeGridEditorKind::tmeGekImageCombo &&
                        IsColumnEditable(index.column()) &&
                        !ControlsOf(index.row(), index.column()).Contains(TtmeViewControl::tmeVcBlockEdit);
  if (editable) flags |= Qt::ItemIsEditable;
  return flags;
}

bool TtmGridTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !FRows || (role != Qt::EditRole && role != Qt::CheckStateRole)) return false;
  return FRows->Change(FSurface, index.row(), index.column(), value);
}
