#pragma once

// The distance client's user interface over the common message boxes and the
// browser hand-off of the common widgets, and the sign-in form.

#include "online/tmOnlineUI.h"

class TtmOnlineUIWidgets : public ItmOnlineUI {
 public:
  void ShowMessageBox(const QString& AText, quint8 AKind) override;
  void OpenURLInBrowser(const QString& AURL) override;
  // The sign-in form through the modal backend.
  int ShowSignInDialog(TmvSignIn& ASignIn) override;
  // The application's override cursor (Qt::WaitCursor).
  void SetBusyCursor(bool ABusy) override;

  // Makes one TtmOnlineUIWidgets the current interface for the rest of the run.
  static void Install();
};
