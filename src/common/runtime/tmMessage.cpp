/*
 * Queues calls from many threads and runs them one by one on the thread the control lives on.
 * NotifyMessage appends a record and posts an event under one mutex; event() answers it with
 * DrainQueue, which empties the list in first-in-first-out order. The static TtmMessage calls
 * reach the global control through an atomic pointer, so they have an effect only between
 * CreateGlobal and DestroyGlobal.
 */
#include "common/runtime/tmMessage.h"

#include "common/runtime/tmLog.h"

#include <QCoreApplication>
#include <QEvent>

#include <atomic>
#include <exception>
#include <memory>

namespace {

const QEvent::Type kNotifyEvent = QEvent::Type(QEvent::User + TtmMessageControl::kNotifyMessage);

}  // namespace

TtmMessageControl::TtmMessageControl(QObject* parent) : QObject(parent) {}

// Qt removes the events still posted to this object, and the queued records go
// with the list: nothing queued runs after this.
TtmMessageControl::~TtmMessageControl() = default;

void TtmMessageControl::NotifyMessage(const TtmMessageMethod& handler, const QVariant& param) {
  // A default-constructed handler holds an empty std::function, which would throw when called, so
  // it never enters the queue.
  if (!handler.IsAssigned()) return;
  std::lock_guard lock(FCriticalSection);
  TtmrMessageRecord record;
  record.Param = param;
  record.MessageType = TtmeMessageType::tmeMtMethod;
  record.MessageMethod = handler;
  FMessageList.push_back(std::move(record));
  // Runs with FCriticalSection held; the mutex is not recursive, so CheckAndPostMessage must not
  // lock it.
  CheckAndPostMessage();
}

void TtmMessageControl::NotifyMessage(TtmMessageProcedure procedure, const QVariant& param) {
  if (procedure == nullptr) return;
  std::lock_guard lock(FCriticalSection);
  TtmrMessageRecord record;
  record.Param = param;
  record.MessageType = TtmeMessageType::tmeMtProcedure;
  record.MessageProcedure = procedure;
  FMessageList.push_back(std::move(record));
  CheckAndPostMessage();
}

void TtmMessageControl::CancelMessage(const TtmMessageMethod& handler) {
  std::lock_guard lock(FCriticalSection);
  // Walks from the back: erase returns the position after the removed record, and the next --it
  // steps to the one before it. The events already posted stay, and a drain that finds the list
  // empty just returns.
  for (auto it = FMessageList.end(); it != FMessageList.begin();) {
    --it;
    if (it->MessageType == TtmeMessageType::tmeMtMethod && it->MessageMethod.Id() == handler.Id()) {
      it = FMessageList.erase(it);
    }
  }
}

int TtmMessageControl::Count() const {
  std::lock_guard lock(FCriticalSection);
  return static_cast<int>(FMessageList.size());
}

void TtmMessageControl::CheckAndPostMessage() {
  // Posting is safe from any thread; the event is handled on this object's one.
  QCoreApplication::postEvent(this, new QEvent(kNotifyEvent));
}

void TtmMessageControl::Process() { QCoreApplication::sendPostedEvents(this, kNotifyEvent); }

bool TtmMessageControl::event(QEvent* event) {
  if (event->type() != kNotifyEvent) return QObject::event(event);
  DrainQueue();
  return true;
}

// The list is tested again after each call, so calls queued by a handler run in this same drain.
// With three calls queued and three events posted, the first event runs all three and the other
// two find nothing.
void TtmMessageControl::DrainQueue() {
  for (;;) {
    TtmrMessageRecord record;
    {
      std::lock_guard lock(FCriticalSection);
      if (FMessageList.empty()) return;
      // Once taken out, the record is beyond the reach of CancelMessage, even from its own
      // handler.
      record = std::move(FMessageList.front());
      FMessageList.pop_front();
    }
    // The call runs without the lock, so it may queue or cancel calls itself.
    // No error may reach the event loop: each is logged and the next call runs.
    try {
      if (record.MessageType == TtmeMessageType::tmeMtMethod) {
        if (record.MessageMethod.IsAlive()) record.MessageMethod.Call(record.Param);
      } else if (record.MessageProcedure != nullptr) {
        record.MessageProcedure(record.Param);
      }
    } catch (const std::exception& error) {
      TtmLog::Warn("Exception occured: %s", {QString::fromUtf8(error.what())},
                   QStringLiteral("TtmMessageControl"));
    } catch (...) {
      TtmLog::Warn("Exception occured: %s", {QStringLiteral("unknown exception")},
                   QStringLiteral("TtmMessageControl"));
    }
  }
}

// --- TtmMessage ---

namespace {

// Non-owning copy of the pointer held by ControlOwner, readable from any thread.
std::atomic<TtmMessageControl*> gControl{nullptr};

std::unique_ptr<TtmMessageControl>& ControlOwner() {
  static std::unique_ptr<TtmMessageControl> owner;
  return owner;
}

}  // namespace

void TtmMessage::Notify(const TtmMessageMethod& handler, const QVariant& param) {
  if (TtmMessageControl* control = gControl.load()) control->NotifyMessage(handler, param);
}

void TtmMessage::Cancel(const TtmMessageMethod& handler) {
  if (TtmMessageControl* control = gControl.load()) control->CancelMessage(handler);
}

void TtmMessage::Process(bool onlyNotified) {
  if (onlyNotified) {
    if (TtmMessageControl* control = gControl.load()) control->Process();
  } else {
    QCoreApplication::processEvents();
  }
}

namespace tmMessage {

void CreateGlobal() {
  if (ControlOwner()) return;
  ControlOwner() = std::make_unique<TtmMessageControl>();
  gControl.store(ControlOwner().get());
}

void DestroyGlobal() {
  // Cleared before the control is destroyed, so a Notify or Cancel made during the destruction
  // finds null and does nothing.
  gControl.store(nullptr);
  ControlOwner().reset();
}

TtmMessageControl* Global() { return gControl.load(); }

}  // namespace tmMessage
