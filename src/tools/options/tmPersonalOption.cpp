/*
 * Builds the Personal Information page, copies its text fields and check box to and from a
 * TtmrPersonalOption record, and links the fields for keyboard movement. PersonalField makes each
 * captioned edit, and the frame's constructor then chains the edits in the order that Fields
 * returns. The page only forwards to the frame, which keeps the entered values in its controls
 * alone. A new text field has to be added to the constructor, Fields, SetData and GetData
 * together, or it would drop out of the walk or not be saved.
 */
#include "tools/options/tmPersonalOption.h"

#include "common/widgets/tmTextCap.h"
#include "ui/controls/mvcxEdits.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kPersonalTextCap = 50;
constexpr int kApprovalCap = 10;

// Puts the caption in AColumn and the edit in the column to its right, so each field takes two
// grid columns. The parent comes from the layout, which must therefore already belong to a widget,
// as the grids from TtmOptionSection do.
TmvcxTextEdit* PersonalField(QGridLayout* ALayout, int ARow, int AColumn, const QString& ACaption, int ACap,
                             const QString& AName) {
  QWidget* parent = ALayout->parentWidget();
  auto* edit = new TmvcxTextEdit(parent);
  edit->setObjectName(AName);
  TtmTextCap::Set(edit, ACap);
  ALayout->addWidget(new QLabel(ACaption, parent), ARow, AColumn);
  ALayout->addWidget(edit, ARow, AColumn + 1);
  return edit;
}

}  // namespace

// --- The page ---------------------------------------------------------------------

TtmPersonalOption::TtmPersonalOption(QWidget* AParent)
    : TtmOptionPageControl(AParent, QStringLiteral("tmPersonalOption"), kDesignSize),
      FFrame(new TtmPersonalOptionFrame(this)) {
  Host(FFrame);
}

TtmrPersonalOption TtmPersonalOption::GetOptionData() const {
  TtmrPersonalOption data;
  FFrame->GetData(data);
  return data;
}

void TtmPersonalOption::SetOptionData(const TtmrPersonalOption& AData) { FFrame->SetData(AData); }

// --- The frame --------------------------------------------------------------------

TtmPersonalOptionFrame::TtmPersonalOptionFrame(QWidget* AParent) : QWidget(AParent) {
  setObjectName(QStringLiteral("tmPersonalOptionFrame"));
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(2, 2, 2, 2);
  root->setSpacing(0);

  const auto [personal, personalLayout] = TtmOptionSection(QStringLiteral("Personal Information"), this);
  mvcxteDepartment = PersonalField(personalLayout, 0, 0, QStringLiteral("Department :"), kPersonalTextCap,
                                   QStringLiteral("mvcxteDepartment"));
  mvcxteTitle = PersonalField(personalLayout, 1, 0, QStringLiteral("Title/Salutation :"), kPersonalTextCap,
                              QStringLiteral("mvcxteTitle"));
  mvcxteName =
      PersonalField(personalLayout, 2, 0, QStringLiteral("Your Name :"), kPersonalTextCap, QStringLiteral("mvcxteName"));
  mvcxteCompany = PersonalField(personalLayout, 3, 0, QStringLiteral("Company :"), kPersonalTextCap,
                                QStringLiteral("mvcxteCompany"));
  mvcxtePhone = PersonalField(personalLayout, 4, 0, QStringLiteral("Your Phone :"), kPersonalTextCap,
                              QStringLiteral("mvcxtePhone"));
  mvcxteEmail = PersonalField(personalLayout, 5, 0, QStringLiteral("E-mail Address :"), kPersonalTextCap,
                              QStringLiteral("mvcxteEmail"));
  root->addWidget(personal);

  const auto [privacy, privacyLayout] = TtmOptionSection(QStringLiteral("Privacy Option"), this);
  cxcbRemoveAuthorOnSave =
      TtmOptionRow(new QCheckBox(QStringLiteral("Hide author information for printing or file exporting."), privacy));
  cxcbRemoveAuthorOnSave->setObjectName(QStringLiteral("cxcbRemoveAuthorOnSave"));
  privacyLayout->addWidget(cxcbRemoveAuthorOnSave, 0, 0);
  root->addWidget(privacy);

  const auto [approval, approvalLayout] = TtmOptionSection(QStringLiteral("Approval"), this);
  // Two approvals share a row: i / 2 is the row and (i % 2) * 2 the caption's column. For i = 3
  // that is row 1, with the caption "Approval 4 :" in column 2 and its edit in column 3.
  for (int i = 0; i < int(mvcxteApproval.size()); ++i) {
    mvcxteApproval[i] = PersonalField(approvalLayout, i / 2, (i % 2) * 2, QStringLiteral("Approval %1 :").arg(i + 1),
                                      kApprovalCap, QStringLiteral("mvcxteApproval%1").arg(i + 1));
  }
  root->addWidget(approval);
  root->addStretch(1);

  // Enter and Down to the next field, Up to the previous one.
  const QList<TmvcxTextEdit*> fields = Fields();
  // The ten fields make one open chain: the first gets no Up target, and the last gets no Down or
  // Enter target. The sixth, the e-mail field, leads on to the first approval. Down from Approval
  // 1 goes to Approval 2 beside it, not to Approval 3 below.
  for (qsizetype i = 0; i < fields.size(); ++i) {
    TFocusControl& focus = fields[i]->FocusControl();
    if (i + 1 < fields.size()) {
      focus.mvDown = fields[i + 1];
      focus.FocusControlOnEnter()->GoToNextEditOnEnter = true;
      focus.FocusControlOnEnter()->mvNextEditor = fields[i + 1];
    }
    if (i > 0) focus.mvUp = fields[i - 1];
  }
}

// Collects the pointers anew on each call, so it may be called only once the constructor has made
// all the fields; before that the approvals are null and the other pointers unset.
QList<TmvcxTextEdit*> TtmPersonalOptionFrame::Fields() const {
  QList<TmvcxTextEdit*> fields = {mvcxteDepartment, mvcxteTitle, mvcxteName, mvcxteCompany, mvcxtePhone, mvcxteEmail};
  for (TmvcxTextEdit* approval : mvcxteApproval) fields << approval;
  return fields;
}

void TtmPersonalOptionFrame::SetData(const TtmrPersonalOption& AData) {
  mvcxteDepartment->setText(AData.Department);
  mvcxteTitle->setText(AData.Title);
  mvcxteName->setText(AData.Name);
  mvcxteCompany->setText(AData.Company);
  mvcxtePhone->setText(AData.Phone);
  mvcxteEmail->setText(AData.Email);
  cxcbRemoveAuthorOnSave->setChecked(AData.IsRemoveAuthorOnSave);
  for (size_t i = 0; i < mvcxteApproval.size(); ++i) mvcxteApproval[i]->setText(AData.Approval[i]);
}

void TtmPersonalOptionFrame::GetData(TtmrPersonalOption& AData) const {
  AData.Department = mvcxteDepartment->text();
  AData.Title = mvcxteTitle->text();
  AData.Name = mvcxteName->text();
  AData.Company = mvcxteCompany->text();
  AData.Phone = mvcxtePhone->text();
  AData.Email = mvcxteEmail->text();
  AData.IsRemoveAuthorOnSave = cxcbRemoveAuthorOnSave->isChecked();
  for (size_t i = 0; i < mvcxteApproval.size(); ++i) AData.Approval[i] = mvcxteApproval[i]->text();
}

void TtmPersonalOptionFrame::keyPressEvent(QKeyEvent* event) {
  // Enter in a field walks the fields; it does not press the dialog's OK.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // An ignored key event goes on to the parent widget, and a QDialog answers Enter by pressing
    // its default button; accepting the event ends its way here.
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}
