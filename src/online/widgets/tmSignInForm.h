#pragma once

// The sign-in dialog: user id and password, the three remember/automatic choices,
// "Sign In", "Cancel", "Sign Up", the web links and "Network Settings". It calls the
// sign-in component's handlers; a successful sign-in (the component is connected
// afterwards) closes it with Accepted. Borderless, on top, dragged by its background.

#include "online/network/mvSignIn.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

class TSignInForm : public QDialog, public ItmSignInDialog {
 public:
  explicit TSignInForm(TmvSignIn& ASignIn, QWidget* AParent = nullptr);

  // Fills the fields from the component (id and password only when remembered).
  void LoadFromComponent();

  // ItmSignInDialog
  bool IsVisible() const override { return isVisible(); }
  bool SignInButtonEnabled() const override;
  void SetSignInButtonEnabled(bool AValue) override;

  QLineEdit* UserIDEdit() const { return FUserID; }
  QLineEdit* PasswordEdit() const { return FPassword; }
  QPushButton* SignInButton() const { return FSignIn; }

 protected:
  void mousePressEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

 private:
  void SignInClicked();
  void CancelClicked();

  TmvSignIn& FSignInModel;
  QLineEdit* FUserID = nullptr;
  QLineEdit* FPassword = nullptr;
  QCheckBox* FRememberID = nullptr;
  QCheckBox* FRememberPassword = nullptr;
  QCheckBox* FSignInAuto = nullptr;
  QPushButton* FSignIn = nullptr;
};
