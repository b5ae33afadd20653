/*
 * Builds the search panel's controls and keeps them in step with the filter values held as plain
 * fields. Typing flows from a control to its field through the change signals, while Refresh sends
 * the fields back to the controls with those signals ignored. OnSearch gets only the view itself,
 * whose getters give the values.
 */
#include "shell/files/tmWorkbookSearchView.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TtmWorkbookSearchView::TtmWorkbookSearchView(QWidget* AParent)
    : QWidget(AParent), FFileNameEdit(new QLineEdit(this)), FMVEdit(new QLineEdit(this)),
      FCargoEdit(new QLineEdit(this)),
      FSubFolderCheck(new QCheckBox(QStringLiteral("Include sub folders"), this)),
      FSearchButton(new QPushButton(QStringLiteral("Search"), this)),
      FClearButton(new QPushButton(QStringLiteral("Clear"), this)) {
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("Search For"), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  const auto addField = [&](const QString& ACaption, QLineEdit* AEdit) {
    layout->addWidget(new QLabel(ACaption, this));
    layout->addWidget(AEdit);
  };
  addField(QStringLiteral("Filename"), FFileNameEdit);
  addField(QStringLiteral("M.V."), FMVEdit);
  addField(QStringLiteral("Cargo Item"), FCargoEdit);
  // Runs before the handlers are connected and matches the field's initial true, so panel and
  // field agree from the start.
  FSubFolderCheck->setChecked(true);
  layout->addWidget(FSubFolderCheck);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FSearchButton);
  buttons->addWidget(FClearButton);
  layout->addLayout(buttons);
  layout->addStretch(1);

  connect(FFileNameEdit, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (!FIsUpdating) FFileName = AText;
  });
  connect(FMVEdit, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (!FIsUpdating) FMV = AText;
  });
  connect(FCargoEdit, &QLineEdit::textChanged, this, [this](const QString& AText) {
    if (!FIsUpdating) FCargoName = AText;
  });
  connect(FSubFolderCheck, &QCheckBox::toggled, this, [this](bool AChecked) {
    if (!FIsUpdating) FIsIncludeSubFolder = AChecked;
  });
  // Clearing a filled edit fires textChanged, so the handlers above empty the fields as well; no
  // search is started.
  connect(FClearButton, &QPushButton::clicked, this, [this] {
    FFileNameEdit->clear();
    FMVEdit->clear();
    FCargoEdit->clear();
  });
  connect(FSearchButton, &QPushButton::clicked, this, [this] {
    if (OnSearch) OnSearch(this);
  });
}

// The setters change only the fields, so call this after them to show the new values. The flag
// stops each setText from writing back through the handlers.
void TtmWorkbookSearchView::Refresh() {
  FIsUpdating = true;
  FFileNameEdit->setText(FFileName);
  FMVEdit->setText(FMV);
  FCargoEdit->setText(FCargoName);
  FSubFolderCheck->setChecked(FIsIncludeSubFolder);
  FIsUpdating = false;
}
