#include "common/runtime/tmObserver.h"

#include "common/runtime/tmLog.h"

#include <QPointer>
#include <QtGlobal>

#include <exception>

namespace {

const QString kObserverSource = QStringLiteral("TtmPullSubject");

void LogError(const std::exception& error) {
  TtmLog::Warn("Exception occured: %s", {QString::fromUtf8(error.what())}, kObserverSource);
}

}  // namespace

TtmPullSubject::TtmPullSubject(bool asyncNotification) : FAsyncNotification(asyncNotification) {}

TtmPullSubject::~TtmPullSubject() {
  if (FIsNotifying) {
    // The running notification sees the subject gone and stops.
    TtmLog::Warn(QStringLiteral("Cannot free pull-subject"), kObserverSource);
    qWarning("Cannot free pull-subject: it was destroyed by one of its own observers");
  }
  if (FAsyncNotification) TtmMessage::Cancel(this, &TtmPullSubject::DoNotifyObservers);
}

int TtmPullSubject::AttachObserver(const TtmPullObserver& observer) {
  FObserverList.push_back({observer, false});
  return static_cast<int>(FObserverList.size()) - 1;
}

bool TtmPullSubject::DetachObserver(const TtmPullObserver& observer) {
  bool found = false;
  for (auto i = FObserverList.size(); i-- > 0;) {
    if (!(FObserverList[i].Observer.Id() == observer.Id())) continue;
    found = true;
    if (FIsNotifying) {
      // Indexes must not move while the notification walks the list.
      FObserverList[i].IsDetached = true;
      FIsDetachedConcurrently = true;
    } else {
      FObserverList.erase(FObserverList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return found;
}

void TtmPullSubject::NotifyObservers() {
  if (!FAsyncNotification) {
    DoNotifyObservers(QVariant(1));
    return;
  }
  if (FIsNotifyMessageSended) return;
  TtmMessage::Notify(this, &TtmPullSubject::DoNotifyObservers, QVariant(1));
  FIsNotifyMessageSended = true;
}

void TtmPullSubject::DoNotifyObservers(const QVariant&) {
  if (FIsNotifying) return;
  // An observer may destroy the subject's owner and with it the subject; from
  // then on nothing of the subject may be touched.
  const QPointer<TtmPullSubject> self(this);
  RaiseSubjectEvent(TtmeSubjectEvent::tmeSeNotifyBegin);
  if (!self) return;
  FIsNotifyMessageSended = false;
  FIsNotifying = true;
  {
    // Clears the running mark also when an error other than std::exception
    // leaves an observer and passes to the caller.
    struct RunningMark {
      const QPointer<TtmPullSubject>& subject;
      ~RunningMark() {
        if (subject) subject->FIsNotifying = false;
      }
    } mark{self};
    // Observers attached during the notification are not called in it.
    const std::size_t count = FObserverList.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (FObserverList[i].IsDetached) continue;
      // A copy: the observer may attach others and so move the list.
      const TtmPullObserver observer = FObserverList[i].Observer;
      try {
        observer.Call();
      } catch (const std::exception& error) {
        LogError(error);
      }
      if (!self) return;
    }
  }
  RaiseSubjectEvent(TtmeSubjectEvent::tmeSeNotifyEnd);
  if (!self) return;
  if (FIsDetachedConcurrently) {
    for (auto i = FObserverList.size(); i-- > 0;) {
      if (FObserverList[i].IsDetached) {
        FObserverList.erase(FObserverList.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    FIsDetachedConcurrently = false;
  }
}

void TtmPullSubject::RaiseSubjectEvent(TtmeSubjectEvent event) {
  if (!FOnSubjectEvent) return;
  // A copy: the handler may replace itself.
  const TtmPullSubjectEvent handler = FOnSubjectEvent;
  try {
    handler(event);
  } catch (const std::exception& error) {
    LogError(error);
  }
}
