#pragma once

// A one-shot pause: SendDelayedMessage (re)starts it, and when it ends
// OnSendDelayedMessage is raised once. Cancelling or destroying the
// processor drops a pending event.

#include <QObject>
#include <QPointer>

#include <functional>

class QTimer;

class TtmDelayedProcessor : public QObject {
  Q_OBJECT
 public:
  explicit TtmDelayedProcessor(QObject* parent = nullptr);

  int DelayedMessageInterval = 1000;
  std::function<void(QObject* Sender)> OnSendDelayedMessage;

  void SendDelayedMessage();
  void CancelDelayedMessage();
  bool IsPending() const;

 private:
  void TimerFired(QTimer* ATimer);

  QPointer<QTimer> FTimer;
};
