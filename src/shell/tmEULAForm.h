#pragma once

#include "ui/tmForm.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTextEdit;

// Asks the user once to accept the end-user agreement, whose text comes from
// "end_user_license_agreement.rtf" beside the program. The answer is kept as
// "License Agreement" under the product key; once True, later starts skip the
// dialog. Without a readable agreement file the start cannot go on: the user is
// told which file is missing and the agreement counts as not accepted.
class TtmEULAForm : public TtmForm {
  Q_OBJECT
 public:
  explicit TtmEULAForm(QWidget* parent = nullptr);

  // The folder holding the agreement files (the program's folder by default).
  void SetProgramDir(const QString& dir) { programDir_ = dir; }
  QString AgreementFilePath() const;

  // Deletes the stale "License.rtf" beside the program; failures are ignored.
  void DeleteStaleAgreementFile();
  // True when the agreement is accepted, now or at an earlier start.
  bool CheckAgreement();

  int ShowModal() override;

  QRadioButton* AcceptButton() const { return accept_; }
  QRadioButton* RejectButton() const { return reject_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QTextEdit* AgreementBox() const { return text_; }

 private:
  bool LoadAgreement();

  QString programDir_;
  QTextEdit* text_ = nullptr;
  QRadioButton* accept_ = nullptr;
  QRadioButton* reject_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};
