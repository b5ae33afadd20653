/*
 * Lays out a small message dialog, an information icon beside a wrapped text with a row of buttons
 * below, and reports which button was pressed. One helper makes the buttons and ties each to its
 * number. A caller sets the two texts, runs the dialog and then reads Answer.
 */
#include "vessellist/widgets/mvVLSDuplicateCheckDig.h"

#include "ui/tmViewUtils.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TVLSDuplicateCheckDigForm::TVLSDuplicateCheckDigForm(QWidget* AParent) : TtmForm(AParent) {
  setObjectName(QStringLiteral("VLSDuplicateCheckDigForm"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  // The size does not grow with the text, so a body text has to fit, wrapped, beside the icon.
  setFixedSize(kClientWidth, kClientHeight);

  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("imgInformation"));
  picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

  FlblBodyTitle = new QLabel(this);
  FlblBodyTitle->setObjectName(QStringLiteral("lblBodyTitle"));
  FlblBodyTitle->setWordWrap(true);
  FlblBodyTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addWidget(FlblBodyTitle, 1);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(AddAnswerButton(QStringLiteral("Ignore"), 1));
  buttons->addWidget(AddAnswerButton(QStringLiteral("Ignore All"), 2));
  buttons->addWidget(AddAnswerButton(QStringLiteral("Copy"), 3));
  buttons->addWidget(AddAnswerButton(QStringLiteral("Copy All"), 4));

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  // Above other windows from the start, without moving or resizing it.
  TtmViewUtils::SetTopMostWindow(this);
}

QPushButton* TVLSDuplicateCheckDigForm::AddAnswerButton(const QString& ACaption, int AAnswer) {
  auto* button = new QPushButton(ACaption, this);
  // Push buttons in a dialog are auto-default; without this, Enter could pick an answer unasked.
  button->setAutoDefault(false);
  connect(button, &QPushButton::clicked, this, [this, AAnswer] {
    // Stored before done(), which ends the modal loop, so the caller finds it set.
    Answer = AAnswer;
    done(QDialog::Accepted);
  });
  return button;
}

void TVLSDuplicateCheckDigForm::SetTitle(const QString& AText) {
  FTitle = AText;
  setWindowTitle(AText);
}

void TVLSDuplicateCheckDigForm::SetBodyTitle(const QString& AText) {
  FBodyTitle = AText;
  FlblBodyTitle->setText(AText);
}
