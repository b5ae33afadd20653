/*
 * Runs a callback after a quiet interval by putting a new single-shot timer in place of the old
 * one at each request, so a burst of requests ends in one call.
 */
#include "ui/helpers/tmDelayedProcessor.h"

#include <QTimer>

TtmDelayedProcessor::TtmDelayedProcessor(QObject* parent) : QObject(parent) {}

void TtmDelayedProcessor::SendDelayedMessage() {
  CancelDelayedMessage();
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  timer->setInterval(DelayedMessageInterval);
  connect(timer, &QTimer::timeout, this, [this, timer] { TimerFired(timer); });
  FTimer = timer;
  timer->start();
}

void TtmDelayedProcessor::CancelDelayedMessage() {
  if (!FTimer) return;
  FTimer->stop();
  FTimer->deleteLater();
  FTimer = nullptr;
}

bool TtmDelayedProcessor::IsPending() const { return FTimer && FTimer->isActive(); }

void TtmDelayedProcessor::TimerFired(QTimer* ATimer) {
  // A replaced timer lives on until deleteLater takes effect, so a timeout from a timer other than
  // the current one is dropped.
  if (ATimer != FTimer) return;
  ATimer->stop();
  if (OnSendDelayedMessage) OnSendDelayedMessage(this);
}
