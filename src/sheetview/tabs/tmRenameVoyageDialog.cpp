/*
 * Asks for a new voyage name below a sheet tab. ShowModal works out the place and fills the edit,
 * showEvent moves the window there, and the buttons, Enter or Esc end it with mrOk or mrCancel.
 * The dialog renames nothing itself: the caller reads VoyageName() afterwards.
 */
#include "sheetview/tabs/tmRenameVoyageDialog.h"

#include "ui/dialogs/mvMsgBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

TtmRenameVoyageDialog::TtmRenameVoyageDialog(QWidget* AOwner)
    : TtmForm(AOwner),
      FVoyageNameEdit(new QLineEdit(this)),
      FOkButton(new QPushButton(QStringLiteral("OK"), this)),
      FCancelButton(new QPushButton(QStringLiteral("Cancel"), this)) {
  setWindowTitle(QStringLiteral("Rename Voyage"));
  FVoyageNameEdit->setObjectName(QStringLiteral("VoyageNameEdit"));
  auto* label = new QLabel(QStringLiteral("Please input the voyage number to be changed."), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(FOkButton);
  buttons->addWidget(FCancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(FVoyageNameEdit);
  layout->addLayout(buttons);
  FOkButton->setDefault(true);
  connect(FOkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(FVoyageNameEdit, &QLineEdit::returnPressed, this, [this] { done(mrOk); });
  setFixedSize(sizeHint().expandedTo(QSize(320, 0)));
}

QString TtmRenameVoyageDialog::VoyageName() const { return FVoyageNameEdit->text(); }

int TtmRenameVoyageDialog::ShowModal(const QString& AVoyageName, const QRect& ATabRect) {
  // Floor rounds down on both sides of zero: left 10 and right 109 give 59.5, so 59; left -4 and
  // right 1 give -1.5, so -2, where integer division would give -1.
  const QPoint local(int(std::floor((ATabRect.left() + ATabRect.right()) / 2.0)),
                     ATabRect.bottom());
  FShowPoint = parentWidget() ? parentWidget()->mapToGlobal(local) : local;
  FVoyageNameEdit->setText(AVoyageName);
  FVoyageNameEdit->selectAll();
  // The using declaration in the class keeps this base overload visible.
  return ShowModal();
}

void TtmRenameVoyageDialog::showEvent(QShowEvent* AEvent) {
  TtmForm::showEvent(AEvent);
  // Comes after the base handler, so that this position is set last.
  move(FShowPoint);
  FVoyageNameEdit->setFocus();
}

void TtmRenameVoyageDialog::keyPressEvent(QKeyEvent* AEvent) {
  if (AEvent->key() == Qt::Key_Escape) {
    AEvent->accept();
    done(mrCancel);
    return;
  }
  TtmForm::keyPressEvent(AEvent);
}
