#pragma once

// The notice "Notice" (client 455 x 115) the workbook window shows once after
// it opened a workbook whose figures changed with the (S)ECA areas: a picture,
// three lines of text, the link "All (S)ECA list" (opens the list over the
// notice, 800 x 700, through the page opener given at creation) and "OK".
// Centred over its owner; OK gives OK (1), Escape and the close box Cancel (2).

#include "ui/tmForm.h"

class ItmPageOpener;
class QLabel;
class QPushButton;
class TtmSECAListLink;

class TtmProfitChangedDialog : public TtmForm {
  Q_OBJECT
 public:
  static constexpr QSize kClientSize{455, 115};

  TtmProfitChangedDialog(QWidget* AOwner, ItmPageOpener* APages);

  QLabel* Picture;
  QLabel* lblText1;
  QLabel* lblText2;
  QLabel* lblText3;
  TtmSECAListLink* lblSECAList;
  QPushButton* OKButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};
