/*
 * Carries out the client's requests with Qt widgets; the sign-in form lives on the stack for one
 * modal run.
 */
#include "tmOnlineUIWidgets.h"

#include "common/widgets/mvURLMessages.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "common/widgets/tmModalBackend.h"
#include "online/widgets/tmSignInForm.h"

#include <QApplication>

void TtmOnlineUIWidgets::ShowMessageBox(const QString& AText, quint8 AKind) {
  mvUtilsForUI::ShowMessageBox(AText, AKind);
}

void TtmOnlineUIWidgets::OpenURLInBrowser(const QString& AURL) { mvURL::OpenURLInBrowser(AURL); }

int TtmOnlineUIWidgets::ShowSignInDialog(TmvSignIn& ASignIn) {
  TSignInForm form(ASignIn, mvUtilsForUI::MainForm());
  form.LoadFromComponent();
  mvUtilsForUI::CenterFormOnControl(&form);
  ASignIn.AttachDialog(&form);
  const int result = TtmModalBackend::Execute(form);
  // Detached before the form goes out of scope, so the component keeps no pointer to a destroyed
  // dialog.
  ASignIn.AttachDialog(nullptr);
  return result == QDialog::Accepted ? TmvSignIn::kOK : TmvSignIn::kCancel;
}

// Qt stacks override cursors, so nested calls work as long as each true gets its false.
void TtmOnlineUIWidgets::SetBusyCursor(bool ABusy) {
  if (ABusy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

void TtmOnlineUIWidgets::Install() {
  static TtmOnlineUIWidgets ui;
  ItmOnlineUI::SetCurrent(&ui);
}
