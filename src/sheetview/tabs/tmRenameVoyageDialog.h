#pragma once

// The small dialog that renames a sheet tab: it opens with its top-left corner at
// the bottom centre of the tab, holds the tab's caption in its edit, and closes
// with OK on Enter (in the edit or on the OK button) and with Cancel on Esc.

#include "ui/tmForm.h"

#include <QPoint>
#include <QRect>

class QLineEdit;
class QPushButton;

class TtmRenameVoyageDialog : public TtmForm {
  Q_OBJECT
 public:
  // The owner is the widget in whose coordinates the tab rectangles are given.
  explicit TtmRenameVoyageDialog(QWidget* AOwner = nullptr);

  // Opens at the bottom centre of ATabRect (floor of the mean of left and right,
  // bottom), in the owner's coordinates, with AVoyageName in the edit.
  int ShowModal(const QString& AVoyageName, const QRect& ATabRect);

  QString VoyageName() const;
  QLineEdit* VoyageNameEdit() const { return FVoyageNameEdit; }
  QPoint ShowPoint() const { return FShowPoint; }

 protected:
  void showEvent(QShowEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  using TtmForm::ShowModal;

  QLineEdit* FVoyageNameEdit;
  QPushButton* FOkButton;
  QPushButton* FCancelButton;
  QPoint FShowPoint;
};
