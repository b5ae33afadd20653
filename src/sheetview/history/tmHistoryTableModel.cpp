/*
 * Turns history rows into display texts for a flat grid, working out each cell when the view asks
 * for it. data passes display requests to Text, which picks the field by column and leaves ports
 * to PortText and port times to TimeText. Column numbers come from one enumeration shared by
 * captions, texts and alignment, so its order matters. The port model and time zone only affect
 * later requests and send no change signal, so they belong before SetRows.
 */
#include "sheetview/history/tmHistoryTableModel.h"

#include "common/runtime/tmTimeUtils.h"
#include "common/text/tmFormatFloat.h"
#include "common/types/tmDateTime.h"
#include "model/tmPortModel.h"

namespace {

const QString kAmountFormat = QStringLiteral("0.00;-,0.00");
const QString kPercentFormat = QStringLiteral("0.00 %;-,0.00 %");
// The grid's own text of a time shown without a zone.
const QString kDefaultTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm");

}  // namespace

TtmHistoryTableModel::TtmHistoryTableModel(bool AIsVesselHistory, QObject* AParent)
    : QAbstractTableModel(AParent), FIsVesselHistory(AIsVesselHistory) {
  // Gives the zone a defined state for requests that come before SetTimeZone.
  FTimeZone.Init();
}

void TtmHistoryTableModel::SetRows(std::vector<TtmrHistoryRow> ARows) {
  // The reset pair tells attached views to drop their indexes and read everything again; the rows
  // may only be replaced between the two calls.
  beginResetModel();
  FRows = std::move(ARows);
  endResetModel();
}

int TtmHistoryTableModel::rowCount(const QModelIndex& AParent) const {
  // A valid parent means a cell, and cells have no children in a flat table.
  return AParent.isValid() ? 0 : int(FRows.size());
}

int TtmHistoryTableModel::columnCount(const QModelIndex& AParent) const {
  // kColumnCount stands last in the enumeration and so equals the number of columns, 14; a new
  // column has to go before it.
  return AParent.isValid() ? 0 : kColumnCount;
}

QVariant TtmHistoryTableModel::headerData(int ASection, Qt::Orientation AOrientation,
                                          int ARole) const {
  if (AOrientation != Qt::Horizontal || ARole != Qt::DisplayRole) return {};
  switch (ASection) {
    case kNo: return QStringLiteral("No");
    case kAccount: return QStringLiteral("Account");
    // Must agree with the field Text chooses for this column, which depends on the same flag.
    case kCargoOrMV: return FIsVesselHistory ? QStringLiteral("Cargo Name") : QStringLiteral("MV");
    case kLoadingPort: return QStringLiteral("Loading port");
    case kDischargingPort: return QStringLiteral("Discharging Port");
    case kQuantity: return QStringLiteral("Quantity");
    case kFreight: return QStringLiteral("Frt");
    case kAddress: return QStringLiteral("A.Comm");
    case kBrokerage: return QStringLiteral("Brkg");
    case kTax: return QStringLiteral("Frt Tax");
    case kLinerTerm: return QStringLiteral("Liner Term");
    case kLoadingTime: return QStringLiteral("Loading Time");
    case kDischargingTime: return QStringLiteral("Discharging Time");
    case kModified: return QStringLiteral("Modified");
    default: return {};
  }
}

QVariant TtmHistoryTableModel::data(const QModelIndex& AIndex, int ARole) const {
  if (!AIndex.isValid()) return {};
  if (ARole == Qt::DisplayRole) return Text(AIndex.row(), AIndex.column());
  if (ARole == Qt::TextAlignmentRole) {
    const int column = AIndex.column();
    // Relies on the enumeration order: the columns from quantity to liner term, 5 to 10, are
    // right-aligned together with the running number. A text column placed among them would be
    // right-aligned too.
    const bool isNumber = column == kNo || (column >= kQuantity && column <= kLinerTerm);
    return QVariant::fromValue(Qt::AlignVCenter |
                               (isNumber ? Qt::AlignRight : Qt::AlignLeft));
  }
  return {};
}

// Falls back to the stored name both without a port model and when the model has no display name,
// so a known port does not show as a blank cell.
QString TtmHistoryTableModel::PortText(const TtmrPortItem& APort) const {
  if (!FPortModel) return APort.Name;
  const QString text = FPortModel->GetDisplayPortName(APort);
  return text.isEmpty() ? APort.Name : text;
}

QString TtmHistoryTableModel::TimeText(TDateTime ATime, const TtmrPortItem& APort) const {
  TtmViewData value;
  value.SetDateTime(ATime);
  switch (FTimeZone.ZoneType) {
    // Each time is shown in the zone of its own port, so loading and discharging times in one row
    // may use different offsets.
    case TtmeZoneType::tmeZtPortLocal: return value.GetDateTimeText(APort.ZoneTime);
    case TtmeZoneType::tmeZtPC_Time:
    // The offset is passed as a fraction of a day: a GmtTime of 9 becomes 0.375. The divisor is
    // 24.0 because a whole-number division of 9 by 24 would give 0.
    case TtmeZoneType::tmeZtUTC_Time: return value.GetDateTimeText(FTimeZone.GmtTime / 24.0);
    default:
      // Zero stands for no time and gives an empty cell rather than the date at which the count of
      // days begins.
      if (ATime == 0) return {};
      return tmDateTime::ToQDateTimeUtc(ATime).toString(kDefaultTimeFormat);
  }
}

QString TtmHistoryTableModel::Text(int ARow, int AColumn) const {
  // Text is public and may be called without a model index, so it checks the row itself.
  if (ARow < 0 || ARow >= int(FRows.size())) return {};
  const TtmrHistoryRow& row = FRows[std::size_t(ARow)];
  switch (AColumn) {
    // The number is the position in the list, not a stored value: row 0 shows 1.
    case kNo: return tmFormatFloat(QStringLiteral("0.;0."), ARow + 1);
    case kAccount: return row.Account;
    case kCargoOrMV: return FIsVesselHistory ? row.Cargo : row.MV;
    case kLoadingPort: return PortText(row.LoadingPort);
    case kDischargingPort: return PortText(row.DischargingPort);
    case kQuantity: return tmFormatFloat(kAmountFormat, row.Quantity);
    case kFreight: return tmFormatFloat(kAmountFormat, row.Freight);
    // The ratios are stored as fractions and scaled here: 0.0375 is formatted as 3.75.
    case kAddress: return tmFormatFloat(kPercentFormat, row.Address * 100);
    case kBrokerage: return tmFormatFloat(kPercentFormat, row.Brokerage * 100);
    case kTax: return tmFormatFloat(kPercentFormat, row.Tax * 100);
    case kLinerTerm: return tmFormatFloat(kAmountFormat, row.LinerTerm);
    case kLoadingTime: return TimeText(row.LoadingTime, row.LoadingPort);
    case kDischargingTime: return TimeText(row.DischargingTime, row.DischargingPort);
    case kModified: {
      if (row.ModifyTime == 0) return {};
      // The modified time does not go through TimeText, so the zone chosen for the sheet does not
      // shift it; it follows the system's date and time format.
      return QLocale().toString(tmDateTime::ToQDateTimeUtc(row.ModifyTime),
                                TtmTimeUtils::GetSystemDateTimeFormat());
    }
    default: return {};
  }
}
