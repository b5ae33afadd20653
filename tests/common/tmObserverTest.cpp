/*
 * Attaches methods of observers to a TtmPullSubject and checks who is called, in what order, and
 * what happens when an observer changes the subject in the middle of a notification. A subject
 * built with false calls its observers inside NotifyObservers, one built with true on the next
 * Turn. Each observer writes its name into a shared list; Changed then runs FAction, through which
 * a test detaches, attaches, notifies again or frees the subject.
 */
#include "common/runtime/tmObserver.h"

#include "common/runtime/tmLog.h"
#include "tmCommonRuntimeFixture.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>
#include <stdexcept>

namespace {

using tmtest::Turn;

// An observer that records its calls in a shared list and can be told to do
// something to the subject while it is being notified.
class Observer {
 public:
  Observer(const QString& name, QStringList& calls) : FName(name), FCalls(calls) {}
  void Changed() {
    // The name is recorded before the action, so the call is on the list whatever the action does
    // to the subject.
    FCalls.append(FName);
    // Calling an empty std::function throws std::bad_function_call, hence the test.
    if (FAction) FAction();
  }
  void Fail() {
    FCalls.append(FName);
    throw std::runtime_error("observer failed");
  }
  std::function<void()> FAction;

 private:
  QString FName;
  QStringList& FCalls;
};

using ObserverTest = CommonRuntimeTest;

TEST_F(ObserverTest, SynchronousNotificationIsFramedByTheBeginAndEndEvents) {
  QStringList calls;
  TtmPullSubject subject(false);
  subject.SetOnSubjectEvent([&](TtmeSubjectEvent event) {
    calls.append(event == TtmeSubjectEvent::tmeSeNotifyBegin ? "begin" : "end");
  });
  // Both events are raised even with nobody to notify; they are the first "begin" and "end" in the
  // list.
  subject.NotifyObservers();  // no observer attached
  Observer a("a", calls);
  Observer b("b", calls);
  // The result is the position of the new entry; attaching the same pair again adds another entry
  // instead of returning the old one.
  EXPECT_EQ(subject.AttachObserver(&a, &Observer::Changed), 0);
  EXPECT_EQ(subject.AttachObserver(&b, &Observer::Changed), 1);
  EXPECT_EQ(subject.AttachObserver(&a, &Observer::Changed), 2);  // twice: called twice
  subject.NotifyObservers();
  EXPECT_EQ(calls, (QStringList{"begin", "end", "begin", "a", "b", "a", "end"}));

  // One call removes both entries of a, so the second call finds nothing and of the three entries
  // only b's is left.
  EXPECT_TRUE(subject.DetachObserver(&a, &Observer::Changed));
  EXPECT_FALSE(subject.DetachObserver(&a, &Observer::Changed));
  EXPECT_EQ(subject.Count(), 1);
}

TEST_F(ObserverTest, AsynchronousNotificationsOfOneTurnCollapseIntoOne) {
  QStringList calls;
  TtmPullSubject subject(true);
  Observer a("a", calls);
  subject.AttachObserver(&a, &Observer::Changed);
  subject.NotifyObservers();
  subject.NotifyObservers();
  subject.NotifyObservers();
  EXPECT_TRUE(calls.isEmpty());
  Turn();
  EXPECT_EQ(calls, QStringList{"a"});

  // A notification asked for by an observer during one queues one more.
  int renotify = 1;
  // The first run takes renotify from 1 to 0 and queues another notification; the second finds 0
  // and stops. Both happen within one Turn, and with the "a" from before that makes three.
  a.FAction = [&] {
    if (renotify-- > 0) subject.NotifyObservers();
  };
  subject.NotifyObservers();
  Turn();
  EXPECT_EQ(calls, (QStringList{"a", "a", "a"}));
}

TEST_F(ObserverTest, DetachingDuringANotificationTakesEffectAtOnceAndShrinksAfterIt) {
  QStringList calls;
  TtmPullSubject subject(false);
  Observer a("a", calls);
  Observer b("b", calls);
  Observer c("c", calls);
  // Starts at a value no count can have, so an action that did not run would show.
  int countInside = -1;
  a.FAction = [&] {
    subject.DetachObserver(&a, &Observer::Changed);  // itself
    subject.DetachObserver(&c, &Observer::Changed);  // one not reached yet
    countInside = subject.Count();
  };
  subject.AttachObserver(&a, &Observer::Changed);
  subject.AttachObserver(&b, &Observer::Changed);
  subject.AttachObserver(&c, &Observer::Changed);
  subject.NotifyObservers();
  EXPECT_EQ(calls, (QStringList{"a", "b"}));
  // During the notification the two detached entries still count, although c is no longer called.
  // They go once it is over, so positions do not shift under the running loop.
  EXPECT_EQ(countInside, 3);
  EXPECT_EQ(subject.Count(), 1);
  subject.NotifyObservers();
  EXPECT_EQ(calls, (QStringList{"a", "b", "b"}));
}

TEST_F(ObserverTest, ObserversAttachedDuringANotificationWaitForTheNextOne) {
  QStringList calls;
  TtmPullSubject subject(false);
  Observer a("a", calls);
  Observer b("b", calls);
  a.FAction = [&] {
    // b joins while a is being called. The first round stays at "a"; the second adds "a" and "b".
    subject.AttachObserver(&b, &Observer::Changed);
    a.FAction = nullptr;
  };
  subject.AttachObserver(&a, &Observer::Changed);
  subject.NotifyObservers();
  EXPECT_EQ(calls, QStringList{"a"});
  subject.NotifyObservers();
  EXPECT_EQ(calls, (QStringList{"a", "a", "b"}));
}

TEST_F(ObserverTest, AFailingObserverIsLoggedAndTheOthersStillRun) {
  QStringList calls;
  TtmPullSubject subject(true);
  Observer a("a", calls);
  Observer b("b", calls);
  subject.AttachObserver(&a, &Observer::Fail);
  subject.AttachObserver(&b, &Observer::Changed);
  // The end event throws as well, so the subject has to catch errors from its event handler and
  // not just from its observers.
  subject.SetOnSubjectEvent([](TtmeSubjectEvent event) {
    if (event == TtmeSubjectEvent::tmeSeNotifyEnd) throw std::runtime_error("end handler failed");
  });
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  subject.NotifyObservers();
  Turn();  // the error must not reach the event loop
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(calls, (QStringList{"a", "b"}));
  EXPECT_EQ(out,
            "[WARNI: TtmPullSubject           ] Exception occured: observer failed\n"
            "[WARNI: TtmPullSubject           ] Exception occured: end handler failed\n");
  // The notifying state must be left even though the end handler threw.
  EXPECT_FALSE(subject.IsNotifying());
}

TEST_F(ObserverTest, AFreedSubjectNeverRunsItsQueuedNotification) {
  QStringList calls;
  Observer a("a", calls);
  auto subject = std::make_unique<TtmPullSubject>(true);
  subject->AttachObserver(&a, &Observer::Changed);
  subject->NotifyObservers();
  // The notification is still queued here; if it survived the subject, the turn would run it on
  // freed memory.
  subject.reset();
  Turn();
  EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ObserverTest, AnObserverFreeingTheSubjectEndsTheNotificationSafely) {
  QStringList calls;
  auto subject = std::make_unique<TtmPullSubject>(false);
  Observer a("a", calls);
  Observer b("b", calls);
  // Frees the subject from inside its own loop, which must then stop without touching the
  // subject's members again.
  a.FAction = [&] { subject.reset(); };
  subject->AttachObserver(&a, &Observer::Changed);
  subject->AttachObserver(&b, &Observer::Changed);
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  subject->NotifyObservers();
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const std::string out = testing::internal::GetCapturedStdout();

  // b is missing because the loop ends with the observer that freed the subject.
  EXPECT_EQ(calls, QStringList{"a"});
  EXPECT_EQ(out, "[WARNI: TtmPullSubject           ] Cannot free pull-subject\n");
}

}  // namespace
