#pragma once

// The rows of a history window as a read-only table: the running number, the
// texts, the port display names, the amounts and ratios in their display formats
// and the times in the zone the sheet shows. Only the visible columns are
// columns; positions and zone times stay in the rows.

#include "storage/sqldb/tmHistoryReader.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class TtmPortModel;

class TtmHistoryTableModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum TColumn {
    kNo,
    kAccount,
    kCargoOrMV,
    kLoadingPort,
    kDischargingPort,
    kQuantity,
    kFreight,
    kAddress,
    kBrokerage,
    kTax,
    kLinerTerm,
    kLoadingTime,
    kDischargingTime,
    kModified,
    kColumnCount
  };

  // AIsVesselHistory: the third column shows the cargo ("Cargo Name"), else the
  // vessel ("MV").
  TtmHistoryTableModel(bool AIsVesselHistory, QObject* AParent = nullptr);

  void SetRows(std::vector<TtmrHistoryRow> ARows);
  const std::vector<TtmrHistoryRow>& Rows() const { return FRows; }
  // Port names are shown through the port table when one is given.
  void SetPortModel(const TtmPortModel* APortModel) { FPortModel = APortModel; }
  void SetTimeZone(const TtmrTimeZoneViewData& AZone) { FTimeZone = AZone; }

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation,
                      int ARole = Qt::DisplayRole) const override;

  // The text of one cell, as shown.
  QString Text(int ARow, int AColumn) const;

 private:
  QString PortText(const TtmrPortItem& APort) const;
  QString TimeText(TDateTime ATime, const TtmrPortItem& APort) const;

  bool FIsVesselHistory;
  std::vector<TtmrHistoryRow> FRows;
  const TtmPortModel* FPortModel = nullptr;
  TtmrTimeZoneViewData FTimeZone;
};
