/*
 * Lets the user enter a position and a time zone, and closes with OK only for a position other
 * than 0, 0. The editor's callbacks drive the rest: a longitude change may select a zone, Enter in
 * a longitude direction box confirms, and Escape cancels. Two flags, whether the dialog is shown
 * and whether the user has touched the zone box, decide if a longitude may still change the zone.
 */
#include "ui/port/mvSetCoordinates.h"

#include "common/text/mvUtils.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "ui/dialogs/tmDialogButton.h"
#include "ui/port/mvCoordinateEdit.h"

#include <QComboBox>
#include <QKeyEvent>

const QString TSetCoordinatesForm::kNoCoordinatesMessage = QStringLiteral("Please input coordinates.");

TSetCoordinatesForm::TSetCoordinatesForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Coordinates"));
  setWindowFlag(Qt::Tool);
  // Everything is placed by hand, so the sizes depend on each other: 7 + 237 + 7 gives the width
  // of 251, and Cancel ends at 186 + 58 = 244.
  setFixedSize(251, 135);

  FCoordinateEdit = new TmvCoordinateEdit(this);
  FCoordinateEdit->SaveEditorType = true;
  FCoordinateEdit->SetExtention(false);
  FCoordinateEdit->setGeometry(7, 4, 237, 98);

  FTimeZoneBox = new QComboBox(this);
  FTimeZoneBox->setGeometry(7, 106, 110, 24);
  mvUtilsForUI::FillTimeZoneList(FTimeZones, false, QString(), false);
  // Box and list share their indexes; both zone methods below rely on it.
  for (const auto& zone : FTimeZones) FTimeZoneBox->addItem(zone.ZoneName);
  SelectTimeZoneMinutes(0);
  FTimeZoneBox->installEventFilter(this);

  FOKButton = new TtmDialogButton(QStringLiteral("OK"), this);
  FOKButton->setGeometry(123, 106, 58, 24);
  FCancelButton = new TtmDialogButton(QStringLiteral("Cancel"), this);
  FCancelButton->setGeometry(186, 106, 58, 24);
  connect(FOKButton, &QPushButton::clicked, this, &TSetCoordinatesForm::ConfirmInput);
  connect(FCancelButton, &QPushButton::clicked, this, &QDialog::reject);

  FCoordinateEdit->OnChangeLongitude = [this](QObject*, double ALongitude) {
    // A longitude written before the dialog shows leaves the zone chosen by the caller alone.
    if (FIsShown && FIsAutoTimeZone) {
      SelectTimeZoneMinutes(int(mvUtils::TimeZoneMinutesFromLongitude(ALongitude)));
    }
  };
  FCoordinateEdit->OnLonDirKeyDown = [this](QObject*, QKeyEvent* AEvent) {
    if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) {
      if (FCoordinateEdit->IsEntered()) {
        ConfirmInput();
      } else {
        mvUtilsForUI::ShowInfoMessage(kNoCoordinatesMessage, this);
      }
      // The key is used up after the message too, so it goes no further.
      return true;
    }
    return false;
  };
  FCoordinateEdit->OnKeyDown = [this](QObject*, QKeyEvent* AEvent) {
    if (AEvent->key() != Qt::Key_Escape) return false;
    FCancelButton->click();
    return true;
  };
}

void TSetCoordinatesForm::SelectTimeZoneMinutes(int AMinutes) {
  for (int index = 1; index < FTimeZones.size(); ++index) {
    // Offsets are kept as hours.minutes and compared in whole minutes; the first match wins.
    if (mvUtils::HoursMinutesToMinutes(FTimeZones[index].TimeGap) == AMinutes) {
      FTimeZoneBox->setCurrentIndex(index);
      return;
    }
  }
}

double TSetCoordinatesForm::SelectedTimeGap() const {
  const int index = FTimeZoneBox->currentIndex();
  return index >= 0 && index < FTimeZones.size() ? FTimeZones[index].TimeGap : 0;
}

void TSetCoordinatesForm::ConfirmInput() {
  // Reading aligns every page with the active one.
  const double latitude = FCoordinateEdit->GetLatitude();
  const double longitude = FCoordinateEdit->GetLongitude();
  // One non-zero value is enough: latitude 0 with longitude 10, on the equator, is accepted.
  if (latitude != 0 || longitude != 0) {
    accept();
    return;
  }
  mvUtilsForUI::ShowInfoMessage(kNoCoordinatesMessage, this);
}

bool TSetCoordinatesForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FTimeZoneBox &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)) {
    // The user chose the zone: longitude changes no longer do.
    FIsAutoTimeZone = false;
  }
  return QDialog::eventFilter(watched, event);
}

void TSetCoordinatesForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FIsShown = true;
}

void TSetCoordinatesForm::hideEvent(QHideEvent* event) {
  // Reading the editor after closing can then no longer change the zone.
  FIsShown = false;
  QDialog::hideEvent(event);
}
