#pragma once

// Service calls are synchronous. A caller that waits with a window open runs the call
// through RunWaiting: the call runs on the thread pool while the caller's event loop
// keeps the windows alive, and the messages and the sign-in dialog the call shows are
// handed to the GUI thread (the worker waits for their answer).

#include "online/tmOnlineUI.h"

#include <functional>

// Forwards each call to the target on the GUI thread, blocking the calling worker.
class TtmGUIThreadOnlineUI : public ItmOnlineUI {
 public:
  explicit TtmGUIThreadOnlineUI(ItmOnlineUI& ATarget) : FTarget(ATarget) {}
  void ShowMessageBox(const QString& AText, quint8 AKind) override;
  void OpenURLInBrowser(const QString& AURL) override;
  int ShowSignInDialog(TmvSignIn& ASignIn) override;
  void SetBusyCursor(bool ABusy) override;

 private:
  void OnGUIThread(const std::function<void()>& ACall);
  ItmOnlineUI& FTarget;
};

namespace tmOnlineCall {

// Runs AWork on the thread pool and waits in a local event loop; without an
// application or off the GUI thread it runs AWork directly. An exception of AWork
// reaches the caller.
void RunWaiting(const std::function<void()>& AWork);
// As RunWaiting, but the user's keys and clicks stay queued until AWork is done
// and then arrive in order, as under a call that blocks the interface: for a
// wait inside a flow that refuses commands meanwhile (they would be lost).
void RunHoldingInput(const std::function<void()>& AWork);
// Whether a RunHoldingInput wait runs now (GUI thread).
bool IsHoldingInput();

}  // namespace tmOnlineCall
