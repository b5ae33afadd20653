/*
 * Keeps the single message control behind the views' deferred calls and forwards to it while it
 * exists.
 */
#include "ui/tmViewMessage.h"

#include <QCoreApplication>

#include <memory>

namespace {
std::unique_ptr<TtmMessageControl> g_control;
}

void TtmViewMessage::Notify(const TtmMessageMethod& AHandler, const QVariant& AParam) {
  if (g_control) g_control->NotifyMessage(AHandler, AParam);
}

void TtmViewMessage::Cancel(const TtmMessageMethod& AHandler) {
  if (g_control) g_control->CancelMessage(AHandler);
}

void TtmViewMessage::Process(bool AIsProcessOnlyNotifiedMessage) {
  if (AIsProcessOnlyNotifiedMessage) {
    if (g_control) g_control->Process();
  } else {
    // Dispatches events for the whole application, so handlers outside the views can run before
    // this returns.
    QCoreApplication::sendPostedEvents();
  }
}

void TtmViewMessage::CreateControl() {
  // A second call keeps the existing control.
  if (!g_control) g_control = std::make_unique<TtmMessageControl>();
}

void TtmViewMessage::FreeControl() { g_control.reset(); }

// The caller does not own the result, which is nullptr outside the ui's run.
TtmMessageControl* TtmViewMessage::Control() { return g_control.get(); }
