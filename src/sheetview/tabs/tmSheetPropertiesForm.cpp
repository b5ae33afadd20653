/*
 * Edits a sheet's author details in a window built from one table. The constructor makes an edit
 * for each row of kEdits, and ShowModal walks the same rows to fill the edits and, after OK, to
 * write their texts back through the view model.
 */
#include "sheetview/tabs/tmSheetPropertiesForm.h"

#include "ui/dialogs/mvMsgBox.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/tmViewModel.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The member pointer ties an edit to its cell, so one loop can read or write all the cells without
// naming them.
struct TEditInfo {
  const char* Caption;
  const char* Name;
  TtmrViewSet TtmrPersonalInfoViewSet::*Cell;
};

// Row order is the index Edit() takes. A row too many fails to compile, but one too few leaves
// null pointers, so change kEditCount along with the rows.
const TEditInfo kEdits[TtmSheetPropertiesForm::kEditCount] = {
    {"Department :", "edtDepartment", &TtmrPersonalInfoViewSet::Department},
    {"Title/Salutation :", "edtTitleSalutation", &TtmrPersonalInfoViewSet::Title},
    {"Author Name :", "edtYourName", &TtmrPersonalInfoViewSet::Name},
    {"Company :", "edtCompany", &TtmrPersonalInfoViewSet::Company},
    {"Phone Number :", "edtYourPhone", &TtmrPersonalInfoViewSet::Phone},
    {"E-mail Address :", "edtEmailAddress", &TtmrPersonalInfoViewSet::Email},
};

}  // namespace

TtmSheetPropertiesForm::TtmSheetPropertiesForm(QWidget* AParent) : TtmSubForm(AParent) {
  setWindowTitle(QStringLiteral("Properties"));
  auto* panel = new QGroupBox(QStringLiteral("Author Information"), this);
  auto* form = new QFormLayout(panel);
  for (int i = 0; i < kEditCount; ++i) {
    auto* edit = new QLineEdit(panel);
    edit->setObjectName(QLatin1String(kEdits[i].Name));
    edit->setMinimumWidth(240);
    form->addRow(new QLabel(QLatin1String(kEdits[i].Caption), panel), edit);
    FEdits[std::size_t(i)] = edit;
  }
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->addLayout(buttons);
}

int TtmSheetPropertiesForm::ShowModal(int ATop, int ALeft,
                                      TtmSheetCustomViewModel* ASheetViewModel) {
  // The parameters come top first, while move takes the horizontal position first.
  move(ALeft, ATop);
  const QString voyage = ASheetViewModel->GetSheetViewSet().VoyageName.GetString();
  setWindowTitle(QStringLiteral("[%1] Properties").arg(voyage));
  // This local copy is used again after OK, so whatever the edits don't cover goes back as it was
  // read.
  TtmrPersonalInfoViewSet author = ASheetViewModel->GetAuthorViewSet();
  for (int i = 0; i < kEditCount; ++i) {
    FEdits[std::size_t(i)]->setText((author.*kEdits[i].Cell).GetString());
  }
  const int result = ShowModal();
  if (result != mrOk) return result;
  // Pushed after the cancel check, so a cancel leaves no undo step, and before the write, so the
  // point precedes the change.
  ASheetViewModel->PushUndoPoint(windowTitle());
  for (int i = 0; i < kEditCount; ++i) {
    TtmrViewSet& cell = author.*kEdits[i].Cell;
    cell.SetString(FEdits[std::size_t(i)]->text());
    cell.IsChanged = true;
  }
  ASheetViewModel->SetAuthorViewSet(author);
  return mrOk;
}
