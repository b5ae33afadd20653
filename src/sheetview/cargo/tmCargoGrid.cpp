/*
 * Defines the cargo grid's columns and bands and turns cargo rows into the text its cells show.
 * The constants of tmCargoColumn tie it together: the same index picks a column description, a
 * field of the cargo row and a cell of the grid row. The frame's refresh copies each cargo row
 * through TtmCargoGridRowOf into TtmCargoGridRows, and the table model reads the cells back from
 * there and formats them. The cells are copies, so a changed cargo row shows only after its grid
 * row is built again.
 */
#include "sheetview/cargo/tmCargoGrid.h"

#include "ui/tmViewUtils.h"

namespace C = tmCargoColumn;

namespace {

// ABand is a position in the list of TtmCargoBands; the builders below start from this one and add
// what their kind of column needs.
TtmGridColumn Column(const QString& ACaption, TtmeGridEditorKind AEditor, int AWidth, int ABand, int ACap = 0) {
  TtmGridColumn column;
  column.Caption = ACaption;
  column.Editor = AEditor;
  column.Width = AWidth;
  column.Band = ABand;
  column.Cap = ACap;
  return column;
}

// Belongs to no band (-1) and has no width, but still takes up a column index, so the row's
// identifiers can be stored as ordinary cells.
TtmGridColumn Hidden(const QString& ACaption) {
  TtmGridColumn column = Column(ACaption, TtmeGridEditorKind::tmeGekLabel, 0, -1);
  column.Hidden = true;
  return column;
}

// A column built here must also be listed in IsNumber, or CellText would show its plain string
// instead of a formatted figure.
TtmGridColumn Number(const QString& ACaption, int AWidth, int ABand, int ACap) {
  TtmGridColumn column = Column(ACaption, TtmeGridEditorKind::tmeGekCurrency, AWidth, ABand, ACap);
  column.Alignment = Qt::AlignRight | Qt::AlignVCenter;
  return column;
}

// A port column: its display names keep their time-zone offset when cut short.
TtmGridColumn Port(const QString& ACaption, int AWidth, int ABand, int ACap) {
  TtmGridColumn column = Column(ACaption, TtmeGridEditorKind::tmeGekText, AWidth, ABand, ACap);
  column.IsPortName = true;
  return column;
}

TtmGridColumn List(const QString& ACaption, int AWidth, int ABand, const QStringList& AItems) {
  TtmGridColumn column = Column(ACaption, TtmeGridEditorKind::tmeGekCombo, AWidth, ABand);
  column.Items = AItems;
  column.Alignment = Qt::AlignCenter;
  return column;
}

// These columns get the " %" in CellText; the frame gives their totals the same ending.
bool IsPercent(int AItemIndex) {
  return AItemIndex == C::AddComm || AItemIndex == C::Brokerage || AItemIndex == C::FreightTax;
}

bool IsNumber(int AItemIndex) {
  return AItemIndex == C::Quantity || AItemIndex == C::Freight || AItemIndex == C::Revenue ||
         AItemIndex == C::LinerTerm || IsPercent(AItemIndex);
}

}  // namespace

QList<TtmGridColumn> TtmCargoColumns() {
  // Two digits and the cell margins need 22 pixels.
  TtmGridColumn no = Column(QStringLiteral("No"), TtmeGridEditorKind::tmeGekLabel, 22, 0);
  no.Alignment = Qt::AlignCenter;
  // The place in this list is the column's index, so adding or moving an entry means changing the
  // tmCargoColumn constants with it. CargoHistory and CargoName share band 2, Quantity and
  // QuantityUnit band 5, which puts fifteen shown columns under thirteen bands.
  return {Hidden(QStringLiteral("ID")),
          Hidden(QStringLiteral("CargoUID")),
          Hidden(QStringLiteral("LoadingPortUID")),
          Hidden(QStringLiteral("DischargingPortUID")),
          no,
          Column(QStringLiteral("Account"), TtmeGridEditorKind::tmeGekText, 108, 1, 40),
          Column(QStringLiteral("CargoHistory"), TtmeGridEditorKind::tmeGekLabel, 23, 2),
          Column(QStringLiteral("CargoName"), TtmeGridEditorKind::tmeGekText, 89, 2, 50),
          Port(QStringLiteral("LoadingPort"), 144, 3, 50),
          Port(QStringLiteral("DischargingPort"), 144, 4, 50),
          Number(QStringLiteral("Quantity"), 90, 5, 13),
          List(QStringLiteral("QuantityUnit"), 30, 5,
               {"CBM", "EA", "KL", "LT", "MT", "RT", "TON", "UNIT", "Barrel"}),
          Number(QStringLiteral("Freight"), 65, 6, 10),
          List(QStringLiteral("Term"), 50, 7, {"FIO", "FILO", "LIFO", "BTBT"}),
          Number(QStringLiteral("Revenue"), 95, 8, 15),
          Number(QStringLiteral("AddComm"), 60, 9, 5),
          Number(QStringLiteral("Brokerage"), 60, 10, 5),
          Number(QStringLiteral("FreightTax"), 57, 11, 5),
          Number(QStringLiteral("LinerTerm"), 83, 12, 13)};
}

QList<TtmGridBand> TtmCargoBands() {
  // The place in this list is the band number used by the columns; the first band, above No, has
  // no caption.
  return {{QString(), QString()},
          {QStringLiteral("Account"), QStringLiteral("#MSG16")},
          {QStringLiteral("Cargo Name"), QStringLiteral("#MSG17")},
          {QStringLiteral("Loading Port"), QStringLiteral("#MSG18")},
          {QStringLiteral("Discharging Port"), QStringLiteral("#MSG19")},
          {QStringLiteral("Quantity"), QStringLiteral("#MSG20")},
          {QStringLiteral("Frt"), QStringLiteral("#MSG21")},
          {QStringLiteral("Term"), QStringLiteral("#MSG22")},
          {QStringLiteral("Revenue"), QStringLiteral("#MSG23")},
          {QStringLiteral("A. Comm"), QStringLiteral("#MSG24")},
          {QStringLiteral("Brkg"), QStringLiteral("#MSG25")},
          {QStringLiteral("Frt Tax"), QStringLiteral("#MSG26")},
          {QStringLiteral("Liner Term"), QStringLiteral("#MSG27")}};
}

// Returns a pointer into AItem, so writing through it changes the cargo row itself, and it is
// valid only as long as that row stays where it is.
TtmrViewSet* TtmCargoValueCell(TtmrCargoViewItem& AItem, int AItemIndex) {
  switch (AItemIndex) {
    case C::Account: return &AItem.Account;
    case C::CargoName: return &AItem.CargoName;
    case C::Quantity: return &AItem.Quantity;
    case C::QuantityUnit: return &AItem.QuantityUnit;
    case C::Freight: return &AItem.Freight;
    case C::Term: return &AItem.Term;
    case C::Revenue: return &AItem.Revenue;
    case C::AddComm: return &AItem.AddComm;
    case C::Brokerage: return &AItem.Brokerage;
    case C::FreightTax: return &AItem.FreightTax;
    case C::LinerTerm: return &AItem.LinerTerm;
    default: return nullptr;
  }
}

const TtmrViewSet* TtmCargoValueCell(const TtmrCargoViewItem& AItem, int AItemIndex) {
  // The cast only lets both versions share one switch: the other overload writes nothing, and the
  // result is const again.
  return TtmCargoValueCell(const_cast<TtmrCargoViewItem&>(AItem), AItemIndex);
}

TtmrPortViewSet* TtmCargoPortCell(TtmrCargoViewItem& AItem, int AItemIndex) {
  if (AItemIndex == C::LoadingPort) return &AItem.LoadingPort;
  if (AItemIndex == C::DischargingPort) return &AItem.DischargingPort;
  return nullptr;
}

const TtmrPortViewSet* TtmCargoPortCell(const TtmrCargoViewItem& AItem, int AItemIndex) {
  return TtmCargoPortCell(const_cast<TtmrCargoViewItem&>(AItem), AItemIndex);
}

// Copies value cells whole and builds port cells from the port's looks and its display name. The
// history column matches neither kind and keeps its default cell.
TtmCargoGridRow TtmCargoGridRowOf(const TtmrCargoViewItem& AItem, ItmPortViewTable* APTD) {
  TtmCargoGridRow row;
  row[C::ID].SetInteger(AItem.ItemID.GetItemID());
  row[C::CargoUID].SetString(AItem.ItemUID.GetItemUID());
  row[C::LoadingPortUID].SetString(AItem.LoadingPortUID.GetItemUID());
  row[C::DischargingPortUID].SetString(AItem.DischargingPortUID.GetItemUID());
  row[C::No].SetData(AItem.ItemNo);
  // Starts at Account because the five cells before it were written above.
  for (int item = C::Account; item < C::Count; ++item) {
    if (const TtmrViewSet* cell = TtmCargoValueCell(AItem, item)) {
      row[size_t(item)] = *cell;
    } else if (const TtmrPortViewSet* port = TtmCargoPortCell(AItem, item)) {
      TtmrViewSet& shown = row[size_t(item)];
      shown.Init(port->Controls, port->Effects);
      const QString name = port->Data.GetDisplayName(APTD, false);
      // A port without a display name keeps the cell as Init left it, instead of receiving an
      // empty string.
      if (!name.isEmpty()) shown.SetString(name);
    }
  }
  return row;
}

const TtmrViewSet* TtmCargoGridRows::Cell(int ARecordIndex, int AItemIndex) const {
  // The range is checked before the casts, since -1 as a size_t would become a huge index. The
  // pointer returned below is valid until the rows are rebuilt.
  if (ARecordIndex < 0 || ARecordIndex >= RowCount() || AItemIndex < 0 || AItemIndex >= C::Count) return nullptr;
  return &Rows[size_t(ARecordIndex)][size_t(AItemIndex)];
}

// The model keeps only a pointer to ARows, which therefore has to outlive it.
TtmCargoTableModel::TtmCargoTableModel(TtmCargoGridRows* ARows, QObject* parent)
    : TtmGridTableModel(TtmCargoColumns(), ARows, parent), FCells(ARows) {
  SetBands(TtmCargoBands());
}

QString TtmCargoTableModel::CellText(int ARecordIndex, int AItemIndex) const {
  const TtmrViewSet* cell = FCells->Cell(ARecordIndex, AItemIndex);
  // An empty cell shows nothing rather than a formatted zero.
  if (!cell || cell->IsEmpty() || AItemIndex == C::CargoHistory) return QString();
  if (!IsNumber(AItemIndex)) return cell->GetString();
  // With the format ",0.00", a commission of 2.5 becomes "2.50 %" and a freight of 2.5 becomes
  // "2.50".
  const QString text = TtmViewUtils::FormatFloat(CurrencyFormat, cell->Data);
  return IsPercent(AItemIndex) ? text + QStringLiteral(" %") : text;
}

QVariant TtmCargoTableModel::data(const QModelIndex& index, int role) const {
  // Only the displayed text is replaced; the other roles, editing among them, get the base model's
  // answer.
  if (role == Qt::DisplayRole && index.isValid()) return CellText(index.row(), index.column());
  return TtmGridTableModel::data(index, role);
}
