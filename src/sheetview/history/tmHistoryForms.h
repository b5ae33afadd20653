#pragma once

// The vessel and cargo history windows: the earlier estimates of one vessel or one
// cargo, read from the user's history database, newest first, read-only. The
// window opens centred over the window that asked; its size and column widths are
// remembered per window under the product's registry key ("cxPropertiesStore"); a
// remembered column width may widen a column but never cuts a figure or caption of
// the list shown (the columns are fitted to it first).
// A missing or unreadable history file shows an empty list, without a message.

#include "ui/tmForm.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QPointer>

class QTableView;
class TtmHistoryTableModel;
class TtmPortModel;

class TtmHistoryForm : public TtmSubForm {
  Q_OBJECT
 public:
  // The caption prefix is "Vessel History - " or "Cargo History - ".
  int ShowModal(const QString& AName, const QString& AHistoryDBPath, QWidget* AOwnerForm,
                const TtmrTimeZoneViewData& ATimeZone);
  // Port names through the port table (display name with time zone and country
  // as the options say); without one the stored name.
  void SetPortModel(const TtmPortModel* APortModel);

  QTableView* Grid() const { return FGrid; }
  TtmHistoryTableModel* Model() const { return FModel; }

  // Where the window's sizes are kept (below HKEY_CURRENT_USER).
  QString StoreKey() const;

 protected:
  TtmHistoryForm(bool AIsVesselHistory, QWidget* AParent);
  void showEvent(QShowEvent* AEvent) override;

 private:
  using TtmSubForm::ShowModal;
  void FitToColumns();
  void RestoreSizes();
  void SaveSizes();

  bool FIsVesselHistory;
  QTableView* FGrid;
  TtmHistoryTableModel* FModel;
  QPointer<QWidget> FCenterOver;
};

class TtmVesselHistoryForm : public TtmHistoryForm {
  Q_OBJECT
 public:
  explicit TtmVesselHistoryForm(QWidget* AParent = nullptr) : TtmHistoryForm(true, AParent) {}
};

class TtmCargoHistoryForm : public TtmHistoryForm {
  Q_OBJECT
 public:
  explicit TtmCargoHistoryForm(QWidget* AParent = nullptr) : TtmHistoryForm(false, AParent) {}
};
