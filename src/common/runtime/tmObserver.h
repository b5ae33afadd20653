#pragma once

#include "common/runtime/tmMessage.h"

#include <QObject>

#include <functional>
#include <vector>

// The pull observer: a notification only says that something changed, and each
// observer asks the subject's owner for what it needs. Subjects live on the
// main thread.

// An observer: a method without parameters. Two observers are the same when
// object and method are the same.
class TtmPullObserver {
 public:
  TtmPullObserver() = default;
  template <class T>
  TtmPullObserver(T* object, void (T::*method)())
      : FId(TtmMethodId::Of(object, method)), FCall([object, method] { (object->*method)(); }) {}

  const TtmMethodId& Id() const { return FId; }
  void Call() const { FCall(); }

 private:
  TtmMethodId FId;
  std::function<void()> FCall;
};

enum class TtmeSubjectEvent { tmeSeNotifyBegin = 0, tmeSeNotifyEnd = 1 };

using TtmPullSubjectEvent = std::function<void(TtmeSubjectEvent)>;

class TtmPullSubject : public QObject {
 public:
  struct TtmrPullObserverContext {
    TtmPullObserver Observer;
    bool IsDetached = false;
  };

  // An asynchronous subject collapses every notification made before the event
  // loop turns into one, run on that turn through the deferred calls.
  explicit TtmPullSubject(bool asyncNotification);
  // A queued notification is cancelled. Destroying a subject from inside its own
  // notification is a fault of the caller: it is logged, and the notification
  // stops at once instead of touching the freed subject.
  ~TtmPullSubject() override;

  // Appends the observer and returns its index; attaching twice means two calls.
  int AttachObserver(const TtmPullObserver& observer);
  template <class T>
  int AttachObserver(T* object, void (T::*method)()) {
    return AttachObserver(TtmPullObserver(object, method));
  }
  // Removes every entry of the observer; during a notification the entries are
  // only marked and go when it ends. True when an entry matched.
  bool DetachObserver(const TtmPullObserver& observer);
  template <class T>
  bool DetachObserver(T* object, void (T::*method)()) {
    return DetachObserver(TtmPullObserver(object, method));
  }
  void NotifyObservers();

  bool IsNotifying() const { return FIsNotifying; }
  // The number of entries, including those marked detached during a notification.
  int Count() const { return static_cast<int>(FObserverList.size()); }
  const TtmPullSubjectEvent& OnSubjectEvent() const { return FOnSubjectEvent; }
  void SetOnSubjectEvent(const TtmPullSubjectEvent& handler) { FOnSubjectEvent = handler; }

 private:
  // The notification routine; the parameter is unused (it is the deferred call's).
  void DoNotifyObservers(const QVariant& param);
  void RaiseSubjectEvent(TtmeSubjectEvent event);

  std::vector<TtmrPullObserverContext> FObserverList;
  bool FIsNotifyMessageSended = false;
  bool FIsNotifying = false;
  bool FIsDetachedConcurrently = false;
  const bool FAsyncNotification;
  TtmPullSubjectEvent FOnSubjectEvent;
};
