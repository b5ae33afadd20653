#pragma once

// What the distance client asks of the user interface: a message box of a kind, a
// page opened in the browser, the sign-in dialog and the busy cursor. The client shows nothing itself; the GUI program
// installs the widgets' implementation, tests install a recording one. Without one
// installed, the requests are written to the log and nothing is shown.

#include <QString>

class TmvSignIn;

class ItmOnlineUI {
 public:
  // Message-box kinds, as the common message boxes number them.
  static constexpr quint8 kWarning = 0;
  static constexpr quint8 kError = 1;
  static constexpr quint8 kInformation = 2;

  virtual ~ItmOnlineUI() = default;
  // A one-button box of the kind (see above), owned by the active window.
  virtual void ShowMessageBox(const QString& AText, quint8 AKind) = 0;
  // Opens the address with the desktop's browser.
  virtual void OpenURLInBrowser(const QString& AURL) = 0;
  // Shows the sign-in dialog of the component modally and answers its result
  // (TmvSignIn::kOK or kCancel); the dialog calls the component's handlers.
  virtual int ShowSignInDialog(TmvSignIn& ASignIn);
  // The busy (hourglass) cursor over the application while ABusy; calls nest, each
  // True matched by one False. Nothing by default.
  virtual void SetBusyCursor(bool ABusy) { (void)ABusy; }

  // The interface in use (a logging one until another is set).
  static ItmOnlineUI& Current();
  // Puts an implementation in place (nullptr restores the logging one) and answers
  // the one it replaced. The caller keeps ownership.
  static ItmOnlineUI* SetCurrent(ItmOnlineUI* AUI);
};
