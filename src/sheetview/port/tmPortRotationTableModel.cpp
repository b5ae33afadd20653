/*
 * Supplies the port grid with texts, numbers and pictures straight from the view's items, with no
 * copy of its own. The column number doubles as the item index, so both classes switch on the same
 * constants. CellOf is the common path from a column to a field: Cell uses it for the grid's rows,
 * and data uses it for numeric columns after handling those with special text. Pictures come from
 * static caches shared by all models of this type.
 */
#include "sheetview/port/tmPortRotationTableModel.h"

#include "sheetview/port/tmPortRotationColumns.h"
#include "sheetview/port/tmPortRotationView.h"
#include "ui/tmViewUtils.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include <array>

namespace C = tmPortColumn;

int TtmPortRotationRows::RowCount() const { return FView->ItemCount(); }

// Returns a pointer into the caller's item, so it is valid only as long as that item. A new column
// with a numeric cell must be added here, or data will show it blank.
TtmrViewSet* TtmPortRotationRows::CellOf(TtmrPortViewItem& AItem, int AItemIndex) {
  switch (AItemIndex) {
    case C::PortType: return &AItem.PortType;
    case C::SecaPort: return &AItem.PortLsType;
    case C::Distance: return &AItem.Distance;
    case C::DistanceInSeca: return &AItem.DistanceInSeca;
    case C::WeatherFactor: return &AItem.WeatherFactor;
    case C::Speed: return &AItem.Speed;
    case C::SeaDay: return &AItem.SeaDay;
    case C::LDRate: return &AItem.LDRate;
    case C::PortIdleDay: return &AItem.PortIdleDay;
    case C::PortWorkDay: return &AItem.PortWorkDay;
    case C::UseShoreCraneInWork: return &AItem.UseShoreCrane;
    case C::Demurrage: return &AItem.Demurrage;
    case C::Despatch: return &AItem.Despatch;
    case C::PortCharge: return &AItem.PortCharge;
    case C::Arrival: return &AItem.Arrival;
    case C::Departure: return &AItem.Departure;
    default: return nullptr;
  }
}

const TtmrViewSet* TtmPortRotationRows::Cell(int ARecordIndex, int AItemIndex) const {
  const TtmrPortViewItem* item = FView->ItemAt(ARecordIndex);
  // The cast lets one switch serve both readers and writers. It does no harm here because the
  // result is handed out as const again.
  return item ? CellOf(const_cast<TtmrPortViewItem&>(*item), AItemIndex) : nullptr;
}

TtmPortRotationTableModel::TtmPortRotationTableModel(QList<TtmGridColumn> AColumns, TtmPortRotationRows* ARows,
                                                     TtmPortRotationCustomView* AView, QObject* parent)
    : TtmGridTableModel(std::move(AColumns), ARows, parent), FView(AView) {}

namespace {

// These columns follow the sheet's currency format; other numeric columns use the format in their
// column definition.
bool IsCurrencyColumn(int AItemIndex) {
  return AItemIndex == C::LDRate || AItemIndex == C::Demurrage || AItemIndex == C::Despatch ||
         AItemIndex == C::PortCharge;
}

QPixmap Canvas() {
  QPixmap picture(14, 14);
  // A new QPixmap has undefined content, so it must be filled before drawing. The shapes below are
  // placed for this 14 by 14 area.
  picture.fill(Qt::transparent);
  return picture;
}

}  // namespace

QIcon TtmPortRotationTableModel::SecaPicture(int AIndex) {
  // Drawn once per kind: a grid asks for the picture at every paint of the
  // cell, and one picture kept lets a refresh see that the cell is unchanged.
  static std::array<QIcon, 3> drawn;
  // An index outside 0 to 2 has no slot in the array and is drawn afresh on each call.
  if (AIndex < 0 || AIndex > 2) return DrawSecaPicture(AIndex);
  QIcon& icon = drawn[size_t(AIndex)];
  // A null icon marks a slot not drawn yet. Drawing waits for the first request, since a QPixmap
  // needs the running GUI application and cannot be made during static initialisation.
  if (icon.isNull()) icon = DrawSecaPicture(AIndex);
  return icon;
}

QIcon TtmPortRotationTableModel::DrawSecaPicture(int AIndex) {
  QPixmap picture = Canvas();
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  if (AIndex == 0) {
    painter.setPen(QColor(160, 160, 160));
    painter.drawEllipse(2, 2, 10, 10);
  } else {
    // A green leaf; with the distance a second one beside it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 150, 60));
    // Kind 1 spans x 2 to 12, centred in the canvas. Kind 2 starts at 0 to make room for the
    // second circle, which spans 6 to 14 and, being painted later, covers part of the first.
    painter.drawEllipse(AIndex == 1 ? 2 : 0, 2, 10, 10);
    if (AIndex == 2) {
      painter.setBrush(QColor(30, 110, 200));
      painter.drawEllipse(6, 4, 8, 8);
    }
  }
  return QIcon(picture);
}

QIcon TtmPortRotationTableModel::CranePicture(bool AShore) {
  static std::array<QIcon, 2> drawn;
  // Slot 0 holds the ship's crane and slot 1 the shore crane, each filled on first use.
  QIcon& icon = drawn[AShore ? 1 : 0];
  if (icon.isNull()) icon = DrawCranePicture(AShore);
  return icon;
}

QIcon TtmPortRotationTableModel::DrawCranePicture(bool AShore) {
  QPixmap picture = Canvas();
  QPainter painter(&picture);
  painter.setPen(QPen(AShore ? QColor(200, 120, 0) : QColor(90, 90, 90), 2));
  // A crane: mast and jib; the shore crane stands on a quay.
  painter.drawLine(4, 13, 4, 2);
  painter.drawLine(4, 2, 12, 5);
  painter.drawLine(12, 5, 12, 9);
  if (AShore) painter.drawLine(0, 13, 13, 13);
  return QIcon(picture);
}

// Answers text and edit values itself and the two picture columns' decoration when the row has a
// port. Other roles, and decoration not handled here, go to the base class.
QVariant TtmPortRotationTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int item = index.column();
  const TtmrPortViewItem* row = FView->ItemAt(index.row());
  const bool hasPort = row && !row->Port.Data.IsNone();
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    if (!row) return {};
    switch (item) {
      case C::No: return row->ItemNo.IsEmpty() ? QString() : row->ItemNo.GetString();
      case C::PortName:
        // Display shows the name formed with the port table, while the editor gets the item's own
        // port name.
        return role == Qt::DisplayRole ? row->Port.Data.GetDisplayName(PTD, false) : row->Port.Data.GetPortName();
      case C::SecaPort:
      // These columns show only a picture, so no text may appear beside it.
      case C::UseShoreCraneInWork: return {};
      // The arrival value decides whether there is anything to show, but the text shown is the one
      // prepared in the item. Departure works the same way.
      case C::Arrival: return row->Arrival.IsEmpty() ? QString() : row->ArrivalString;
      case C::Departure: return row->Departure.IsEmpty() ? QString() : row->DepartureString;
      case C::ItemID: return row->ItemID.GetItemID();
      case C::PortUID: return row->ItemUID.GetItemUID();
      case C::CargoUID: return {};
      case C::PortType: return row->PortType.IsEmpty() ? QString() : row->PortType.GetString();
      default: break;
    }
    const TtmrViewSet* cell = TtmPortRotationRows::CellOf(const_cast<TtmrPortViewItem&>(*row), item);
    // An empty cell stays blank, which keeps it distinct from an entered zero.
    if (!cell || cell->IsEmpty()) return {};
    // The editor receives the unformatted number, so opening a cell does not cut it to the
    // displayed decimals.
    if (role == Qt::EditRole) return cell->GetFloat();
    const QString format = IsCurrencyColumn(item) ? CurrencyFormat : Columns()[item].DisplayFormat;
    return TtmViewUtils::FormatFloat(format, cell->Data);
  }
  if (role == Qt::DecorationRole && hasPort) {
    if (item == C::SecaPort) {
      const QString kind = row->PortLsType.GetString();
      if (kind == QLatin1String("SecaCustomPortAndDistance")) return SecaPicture(2);
      if (kind == QLatin1String("SecaPort") || kind == QLatin1String("SecaCustomPort")) return SecaPicture(1);
      return SecaPicture(0);
    }
    if (item == C::UseShoreCraneInWork) return CranePicture(row->UseShoreCrane.GetBoolean());
  }
  return TtmGridTableModel::data(index, role);
}
