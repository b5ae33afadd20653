#pragma once

// The "Coordinates" dialog: a coordinate editor and a time-zone box. While the
// dialog is shown and the user has not touched the zone box, every longitude
// change picks the zone of that longitude's 15-degree band. OK needs a
// position other than 0, 0 ("Please input coordinates.").

#include "common/text/mvUtilsForUI.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class TmvCoordinateEdit;

class TSetCoordinatesForm : public QDialog {
  Q_OBJECT
 public:
  explicit TSetCoordinatesForm(QWidget* parent = nullptr);

  static const QString kNoCoordinatesMessage;  // "Please input coordinates."

  TmvCoordinateEdit* CoordinateEdit() const { return FCoordinateEdit; }
  QComboBox* TimeZoneBox() const { return FTimeZoneBox; }
  QPushButton* OKButton() const { return FOKButton; }
  QPushButton* CancelButton() const { return FCancelButton; }
  const QList<TTimeZoneData>& TimeZones() const { return FTimeZones; }

  // Selects the zone whose offset in minutes is AMinutes, searching from the
  // second entry; no match leaves the selection.
  void SelectTimeZoneMinutes(int AMinutes);
  // The selected zone's offset in hours.minutes (0 when none is selected).
  double SelectedTimeGap() const;
  bool IsAutoTimeZone() const { return FIsAutoTimeZone; }

  // The OK step: closes with OK when a position is entered, else tells so.
  void ConfirmInput();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TmvCoordinateEdit* FCoordinateEdit;
  QComboBox* FTimeZoneBox;
  QPushButton* FOKButton;
  QPushButton* FCancelButton;
  QList<TTimeZoneData> FTimeZones;
  bool FIsAutoTimeZone = true;
  bool FIsShown = false;
};
