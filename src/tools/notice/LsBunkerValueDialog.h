#pragma once

// The question the workbook window asks when a voyage crosses an emission
// control area ((S)ECA) while the sheet lacks low-sulphur values (consumptions
// of the vessel or bunker prices): may the normal fuel values be used for the
// low-sulphur ones, and should that answer hold from now on. Caption "Absence
// of LS Bunker Value Notice", client area 550 x 444, centred over its owner.
// Below the three lines of text two sample pictures alternate every 700 ms:
// the low-sulphur lines empty, then filled with the normal values.
//
// "Yes" gives OK (1), "No", Escape and the close box give Cancel (2). The
// caller creates the dialog, asks it and frees it.

#include "ui/tmForm.h"

class QLabel;
class QPushButton;
class QTimer;
class TtmcxCheckbox;

class TtmLsBunkerValueDialog : public TtmForm {
  Q_OBJECT
 public:
  explicit TtmLsBunkerValueDialog(QWidget* AOwner);

  // The modal result; AAlwaysInputNormalValues is True only for OK with the
  // box ticked.
  int ShowModal(bool& AAlwaysInputNormalValues);
  using TtmForm::ShowModal;

  QLabel* InformationPicture;
  QLabel* EmptySample;
  QLabel* FilledSample;
  TtmcxCheckbox* DoNotShowAgainBox;
  QPushButton* YesButton;
  QPushButton* NoButton;
  QTimer* BlinkTimer;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
