/*
 * Keeps one process-wide interface pointer and falls back to a logging object while it is null, so
 * callers of Current() need no null check.
 */
#include "tmOnlineUI.h"

#include "common/runtime/tmLog.h"
#include "online/network/mvHttpTransport.h"

namespace {

class TtmLoggingOnlineUI final : public ItmOnlineUI {
 public:
  void ShowMessageBox(const QString& AText, quint8 AKind) override {
    TtmLog::Warn(QStringLiteral("Message (kind %1) not shown: %2").arg(AKind).arg(AText),
                 QStringLiteral("ItmOnlineUI"));
  }
  void OpenURLInBrowser(const QString& AURL) override {
    TtmLog::Warn(QStringLiteral("Page not opened: %1").arg(TmvHttpTransport::RedactedURL(AURL)),
                 QStringLiteral("ItmOnlineUI"));
  }
};

TtmLoggingOnlineUI& LoggingUI() {
  static TtmLoggingOnlineUI ui;
  return ui;
}

// Returns a reference to the pointer itself, so SetCurrent can assign through it while Current
// reads it.
ItmOnlineUI*& CurrentUI() {
  static ItmOnlineUI* ui = nullptr;
  return ui;
}

}  // namespace

int ItmOnlineUI::ShowSignInDialog(TmvSignIn&) {
  TtmLog::Warn(QStringLiteral("Sign-in dialog not shown."), QStringLiteral("ItmOnlineUI"));
  return 0;
}

ItmOnlineUI& ItmOnlineUI::Current() {
  ItmOnlineUI* ui = CurrentUI();
  return ui ? *ui : LoggingUI();
}

ItmOnlineUI* ItmOnlineUI::SetCurrent(ItmOnlineUI* AUI) {
  // Read before the overwrite, so that a caller can later put the replaced interface back.
  ItmOnlineUI* previous = CurrentUI();
  CurrentUI() = AUI;
  return previous;
}
