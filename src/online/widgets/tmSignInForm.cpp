/*
 * Lays out the sign-in dialog and passes the user's actions to the TmvSignIn component, which does
 * the actual work. The constructor leaves the fields empty; LoadFromComponent fills them and sets
 * the focus, so it belongs before the dialog is shown. A sign-in that the component reports as
 * connected ends the dialog with Accepted, a cancel with Rejected, and a failed attempt leaves it
 * open with the entered text. The component can reach the Sign In button through the
 * ItmSignInDialog methods.
 */
#include "tmSignInForm.h"

#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmTextCap.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 496;
constexpr int kHeight = 368;
constexpr int kMaxLength = 100;

// A real push button styled as a link, so it keeps the clicked signal and keyboard access of a
// button.
QPushButton* LinkButton(const QString& AText, QWidget* AParent) {
  auto* button = new QPushButton(AText, AParent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: #1c4f9c; text-decoration: underline; "
                                       "border: none; text-align: left; padding: 0px; }"));
  return button;
}

}  // namespace

TSignInForm::TSignInForm(TmvSignIn& ASignIn, QWidget* AParent)
    : QDialog(AParent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Dialog),
      FSignInModel(ASignIn) {
  setObjectName(QStringLiteral("SignInForm"));
  setWindowTitle(tr("Sign In"));
  setFixedSize(kWidth, kHeight);
  // Without a frame the window gets no system title bar, so the form supplies its own title, close
  // button and dragging.
  setAutoFillBackground(true);
  QPalette background = palette();
  background.setColor(QPalette::Window, QColor(0xE8, 0xEF, 0xF8));
  setPalette(background);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(24, 12, 12, 16);

  auto* top = new QHBoxLayout;
  auto* title = new QLabel(tr("Sign In"), this);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.6);
  titleFont.setBold(true);
  title->setFont(titleFont);
  auto* close = new QToolButton(this);
  close->setObjectName(QStringLiteral("Close"));
  close->setText(QStringLiteral("\u2715"));
  close->setToolTip(tr("Close"));
  close->setAutoRaise(true);
  top->addWidget(title);
  top->addStretch();
  top->addWidget(close);
  root->addLayout(top);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  FUserID = new QLineEdit(this);
  FUserID->setObjectName(QStringLiteral("UserID"));
  TtmTextCap::Set(FUserID, kMaxLength);
  FPassword = new QLineEdit(this);
  FPassword->setObjectName(QStringLiteral("Password"));
  TtmTextCap::Set(FPassword, kMaxLength);
  FPassword->setEchoMode(QLineEdit::Password);
  grid->addWidget(new QLabel(tr("User ID:"), this), 0, 0);
  grid->addWidget(FUserID, 0, 1);
  grid->addWidget(new QLabel(tr("Password:"), this), 1, 0);
  grid->addWidget(FPassword, 1, 1);
  root->addLayout(grid);

  FRememberID = new QCheckBox(tr("Remember my ID"), this);
  FRememberID->setObjectName(QStringLiteral("RememberID"));
  FRememberPassword = new QCheckBox(tr("Remember my Password"), this);
  FRememberPassword->setObjectName(QStringLiteral("RememberPassword"));
  FSignInAuto = new QCheckBox(tr("Sign me in automatically"), this);
  FSignInAuto->setObjectName(QStringLiteral("SignInAuto"));
  root->addWidget(FRememberID);
  root->addWidget(FRememberPassword);
  root->addWidget(FSignInAuto);

  auto* buttons = new QHBoxLayout;
  FSignIn = new QPushButton(tr("Sign In"), this);
  FSignIn->setObjectName(QStringLiteral("SignIn"));
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName(QStringLiteral("Cancel"));
  buttons->addWidget(FSignIn);
  buttons->addWidget(cancel);
  buttons->addStretch();
  root->addLayout(buttons);

  auto* links = new QGridLayout;
  auto* network = LinkButton(tr("Network Settings"), this);
  network->setObjectName(QStringLiteral("NetworkSettings"));
  auto* forgotID = LinkButton(tr("Forgot your ID?"), this);
  auto* forgotPassword = LinkButton(tr("Forgot your password?"), this);
  auto* homepage = LinkButton(tr("Go to Homepage"), this);
  auto* contact = LinkButton(tr("Contact Us"), this);
  links->addWidget(network, 0, 0);
  links->addWidget(forgotID, 0, 1);
  links->addWidget(forgotPassword, 0, 2);
  links->addWidget(homepage, 1, 1);
  links->addWidget(contact, 1, 2);
  root->addLayout(links);

  auto* signUpRow = new QHBoxLayout;
  auto* signUpNote = new QLabel(tr("Sign Up is FREE"), this);
  auto* signUp = new QPushButton(tr("Sign Up"), this);
  signUp->setObjectName(QStringLiteral("SignUp"));
  signUpRow->addWidget(signUpNote);
  signUpRow->addWidget(signUp);
  signUpRow->addStretch();
  root->addLayout(signUpRow);
  root->addStretch();

  connect(FSignIn, &QPushButton::clicked, this, [this] { SignInClicked(); });
  connect(cancel, &QPushButton::clicked, this, [this] { CancelClicked(); });
  connect(close, &QToolButton::clicked, this, [this] { CancelClicked(); });
  connect(FUserID, &QLineEdit::returnPressed, this, [this] { FPassword->setFocus(); });
  // Enter reaches SignInClicked without going through the button, so the enabled state has to be
  // checked here. It keeps a second Enter from starting another attempt while the button is
  // disabled for a running one.
  connect(FPassword, &QLineEdit::returnPressed, this, [this] {
    if (FSignIn->isEnabled()) SignInClicked();
  });
  connect(network, &QPushButton::clicked, this, [this] { FSignInModel.HandleNetworkSettings(); });
  // Builds one click handler for each link. The inner lambda copies ALink and the form pointer, so
  // the handlers stay valid after this local helper is gone at the end of the constructor.
  const auto link = [this](TmvSignInLink ALink) { return [this, ALink] { FSignInModel.OpenWebLink(ALink); }; };
  connect(signUp, &QPushButton::clicked, this, link(TmvSignInLink::slSignUp));
  connect(forgotID, &QPushButton::clicked, this, link(TmvSignInLink::slForgotID));
  connect(forgotPassword, &QPushButton::clicked, this, link(TmvSignInLink::slForgotPassword));
  connect(homepage, &QPushButton::clicked, this, link(TmvSignInLink::slHomepage));
  connect(contact, &QPushButton::clicked, this, link(TmvSignInLink::slContactUs));
}

// With only the id remembered, the focus goes to the password. With both remembered, or with no id
// to show, it goes to the id field.
void TSignInForm::LoadFromComponent() {
  FRememberID->setChecked(FSignInModel.RememberID());
  FRememberPassword->setChecked(FSignInModel.RememberPassword());
  FSignInAuto->setChecked(FSignInModel.SignInAuto());
  FUserID->setText(FSignInModel.RememberID() ? FSignInModel.UserID() : QString());
  FPassword->setText(FSignInModel.RememberPassword() ? FSignInModel.Password() : QString());
  // The user types at once: into the id, or into the password when the id is
  // remembered (the close button comes first in the focus order otherwise).
  (FUserID->text().isEmpty() || !FPassword->text().isEmpty() ? FUserID : FPassword)->setFocus();
}

bool TSignInForm::SignInButtonEnabled() const { return FSignIn->isEnabled(); }

// The button's own enabled state is the only record kept. SignInClicked enables the button again
// when an attempt ends, whatever was set here meanwhile.
void TSignInForm::SetSignInButtonEnabled(bool AValue) { FSignIn->setEnabled(AValue); }

void TSignInForm::SignInClicked() {
  // Disabled before the handler runs, so that neither a click nor Enter can start a second attempt
  // if events are processed during the first.
  FSignIn->setEnabled(false);
  // The values are matched by position: id, password, remember id, remember password, automatic.
  // The last three are all bool, so the compiler would not notice a swap.
  const bool connected = FSignInModel.HandleSignIn({FUserID->text(), FPassword->text(),
                                                    FRememberID->isChecked(),
                                                    FRememberPassword->isChecked(),
                                                    FSignInAuto->isChecked()});
  // done() hides the dialog and sets its result but does not destroy the form, which its creator
  // owns, so the button can still be used on the next line.
  if (connected) done(QDialog::Accepted);
  FSignIn->setEnabled(true);
}

// The component is told first, while the dialog is still open; done then ends the modal run with
// Rejected.
void TSignInForm::CancelClicked() {
  FSignInModel.HandleCancel();
  done(QDialog::Rejected);
}

// Buttons and edit fields take their own presses, so what arrives here comes from the background
// or a plain label. That lets the form be moved without a title bar.
void TSignInForm::mousePressEvent(QMouseEvent* AEvent) {
  if (AEvent->button() == Qt::LeftButton) mvUtilsForUI::StartFormDrag(this);
  QDialog::mousePressEvent(AEvent);
}

// QLineEdit emits returnPressed and still lets the key travel on to the dialog. QDialog would then
// click its default button, so Enter in the id field would sign in instead of just moving to the
// password.
void TSignInForm::keyPressEvent(QKeyEvent* AEvent) {
  // Enter belongs to the fields (next field, sign in), never to a default button.
  if (AEvent->key() == Qt::Key_Return || AEvent->key() == Qt::Key_Enter) return;
  QDialog::keyPressEvent(AEvent);
}
