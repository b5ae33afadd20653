/*
 * Shows the license agreement in a modal dialog and remembers the answer in the registry.
 * CheckAgreement ties the steps together: a stored True returns before any file is read; otherwise
 * LoadAgreement has to fill the text box before the dialog opens, and the answer is written back,
 * a refusal included. OK can be pressed only while the accept button is checked. Both file paths
 * are built from programDir_ at the time of the call, so SetProgramDir has to come before them.
 */
#include "shell/tmEULAForm.h"

#include "common/types/tmUserMessage.h"
#include "platform/tmRegistry.h"
#include "platform/tmRegularFile.h"
#include "shell/tmRtfText.h"
#include "ui/tmPopup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QString kEULAProductKey = QStringLiteral("\\Software\\Mavrel\\Tallymar");
const QString kAgreementValue = QStringLiteral("License Agreement");
const QString kAgreementFile = QStringLiteral("end_user_license_agreement.rtf");
const QString kStaleFile = QStringLiteral("License.rtf");

// When the value does not exist yet, False is written for it. A key that cannot be opened and a
// registry error both read as not accepted, so the user is asked rather than let through.
bool ReadAccepted() {
  tmplatform::TmvRegistry registry;
  try {
    if (!registry.OpenKey(kEULAProductKey, true)) return false;
    if (const auto value = registry.ReadBool(kAgreementValue)) return *value;
    registry.WriteBool(kAgreementValue, false);
  } catch (const tmplatform::TmvRegistryError&) {
  }
  return false;
}

void WriteAccepted(bool accepted) {
  tmplatform::TmvRegistry registry;
  // If the key cannot be opened nothing is stored, and the answer counts for this start only.
  if (registry.OpenKey(kEULAProductKey, true)) registry.WriteBool(kAgreementValue, accepted);
}
}  // namespace

TtmEULAForm::TtmEULAForm(QWidget* parent)
    : TtmForm(parent), programDir_(QCoreApplication::applicationDirPath()) {
  setWindowTitle(QStringLiteral("End User License Agreement"));
  setObjectName(QStringLiteral("EULAForm"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 8);

  auto* top = new QFrame(this);
  // Without this the frame would not paint its palette's window colour. Background and text colour
  // are set together so that the heading stays black on white under a dark desktop theme.
  top->setAutoFillBackground(true);
  QPalette palette = top->palette();
  palette.setColor(QPalette::Window, Qt::white);
  palette.setColor(QPalette::WindowText, Qt::black);
  top->setPalette(palette);
  auto* topLayout = new QVBoxLayout(top);
  auto* title = new QLabel(QStringLiteral("End User License Agreement"), top);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  topLayout->addWidget(title);
  topLayout->addWidget(
      new QLabel(QStringLiteral("Please read the following important information before continuing."), top));
  layout->addWidget(top);

  auto* body = new QVBoxLayout;
  body->setContentsMargins(12, 4, 12, 0);
  body->addWidget(new QLabel(
      QStringLiteral("Please read the following License Agreement. You must accept the terms of this\n"
                     "agreement before continuing."),
      this));
  text_ = new QTextEdit(this);
  text_->setReadOnly(true);
  text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  body->addWidget(text_, 1);
  // Clicking a radio button's text checks it, as its label does.
  accept_ = new QRadioButton(QStringLiteral("I accept the agreement"), this);
  reject_ = new QRadioButton(QStringLiteral("I do not accept the agreement"), this);
  // The two radio buttons share a parent, so checking one unchecks the other. Starting on the
  // refusal means that acceptance takes a deliberate click.
  reject_->setChecked(true);
  body->addWidget(accept_);
  body->addWidget(reject_);
  layout->addLayout(body, 1);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(12, 0, 12, 0);
  buttons->addStretch(1);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  // Set by hand because accept_ starts unchecked and sends no toggled signal until its state
  // changes.
  ok_->setEnabled(false);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  connect(accept_, &QRadioButton::toggled, ok_, &QPushButton::setEnabled);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // 450 × 487 as designed, wider when this desktop's font needs it.
  resize(qMax(450, sizeHint().width()), qMax(487, sizeHint().height()));
}

QString TtmEULAForm::AgreementFilePath() const { return QDir(programDir_).filePath(kAgreementFile); }

void TtmEULAForm::DeleteStaleAgreementFile() { QFile::remove(QDir(programDir_).filePath(kStaleFile)); }

bool TtmEULAForm::LoadAgreement() {
  // Only a regular file is read: anything else in its place is an agreement that
  // cannot be read.
  QByteArray bytes;
  if (!tmplatform::ReadRegularFile(AgreementFilePath(), bytes)) return false;
  QString text;
  // The text box is filled only after both the read and the conversion have worked, so a failure
  // leaves it as it was.
  if (!tmRtfText::ToPlainText(bytes, text)) return false;
  text_->setPlainText(text);
  return true;
}

int TtmEULAForm::ShowModal() {
  // Shown above every other window when it opens.
  ToFront();
  return TtmForm::ShowModal();
}

bool TtmEULAForm::CheckAgreement() {
  if (ReadAccepted()) return true;
  // This failure writes nothing to the registry, so the next start tries the file again.
  if (!LoadAgreement()) {
    TtmPopup::Msg(TtmUserMessage::MsgCannotLaunchApplication(
                      QStringLiteral("Cannot read the license agreement file %1.")
                          .arg(QDir::toNativeSeparators(AgreementFilePath()))),
                  TMsgDlgType::mtError);
    return false;
  }
  // Closing the dialog with Accepted is not enough by itself; the accept button must be checked as
  // well.
  const bool accepted = ShowModal() == QDialog::Accepted && accept_->isChecked();
  // A stored False has the same effect as no value: the next start asks again.
  WriteAccepted(accepted);
  return accepted;
}
