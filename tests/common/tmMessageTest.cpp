/*
 * Queues calls to member functions through TtmMessage and checks when, on which thread and in what
 * order they run. A test passes a Receiver and one of its methods to Notify, which only queues;
 * Turn or a Process call then delivers the queue, and the receivers append to a string list that
 * the test compares. Queuing works only while the common runtime is started, which the last test
 * shows by stopping and restarting it.
 */
#include "common/runtime/tmMessage.h"

#include "common/runtime/tmLog.h"
#include "tmCommonRuntimeFixture.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Records every call as "<name>:<param>" in a list that outlives the receiver.
class Receiver : public QObject {
 public:
  Receiver(const QString& name, QStringList& calls) : FName(name), FCalls(calls) {}
  void Handle(const QVariant& param) { FCalls.append(FName + ":" + param.toString()); }
  void Other(const QVariant& param) { FCalls.append(FName + " other:" + param.toString()); }
  void Fail(const QVariant&) { throw std::runtime_error("handler failed"); }
  // An int is not a std::exception, so a handler for that type alone would let it through.
  void FailOddly(const QVariant&) { throw 7; }
  void RecordThread(const QVariant&) { FThread = QThread::currentThread(); }
  QThread* FThread = nullptr;

 private:
  QString FName;
  QStringList& FCalls;
};

using MessageTest = CommonRuntimeTest;

using tmtest::Turn;

TEST_F(MessageTest, CallsRunOnTheNextTurnInQueueOrder) {
  QStringList calls;
  Receiver a("a", calls);
  TtmMessage::Notify(&a, &Receiver::Handle, 1);
  // Without a parameter the receiver still gets a variant, one whose text is "0", hence "a:0"
  // below.
  TtmMessage::Notify(&a, &Receiver::Handle);
  TtmMessage::Notify(&a, &Receiver::Other, "x");
  EXPECT_TRUE(calls.isEmpty());  // nothing runs inside the caller
  Turn();
  EXPECT_EQ(calls, (QStringList{"a:1", "a:0", "a other:x"}));
  // A second turn shows that delivered calls have left the queue.
  Turn();
  EXPECT_EQ(calls.size(), 3);
}

TEST_F(MessageTest, CancelRemovesEveryQueuedCallOfThatHandlerOnly) {
  QStringList calls;
  Receiver a("a", calls);
  Receiver b("b", calls);
  TtmMessage::Notify(&a, &Receiver::Handle, 1);
  TtmMessage::Notify(&b, &Receiver::Handle, 2);
  TtmMessage::Notify(&a, &Receiver::Other, 3);
  TtmMessage::Notify(&a, &Receiver::Handle, 4);
  TtmMessage::Cancel(&a, &Receiver::Handle);
  // Of four calls the two for a's Handle (1 and 4) are gone. Receiver and method must both match,
  // so b's Handle and a's Other stay.
  EXPECT_EQ(tmMessage::Global()->Count(), 2);
  Turn();
  EXPECT_EQ(calls, (QStringList{"b:2", "a other:3"}));
}

TEST_F(MessageTest, AReceiverDestroyedBeforeTheTurnIsNeverCalled) {
  QStringList calls;
  auto gone = std::make_unique<Receiver>("gone", calls);
  Receiver kept("kept", calls);
  TtmMessage::Notify(gone.get(), &Receiver::Handle, 1);
  TtmMessage::Notify(&kept, &Receiver::Handle, 2);
  // The call is still queued here; delivering it would go through a dangling pointer.
  gone.reset();
  Turn();
  EXPECT_EQ(calls, QStringList{"kept:2"});
}

TEST_F(MessageTest, AFailingCallIsLoggedAsAWarningAndTheNextOneRuns) {
  QStringList calls;
  Receiver a("a", calls);
  testing::internal::CaptureStdout();
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  TtmMessage::Notify(&a, &Receiver::Fail);
  TtmMessage::Notify(&a, &Receiver::FailOddly);
  TtmMessage::Notify(&a, &Receiver::Handle, 5);
  Turn();
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  const std::string out = testing::internal::GetCapturedStdout();

  EXPECT_EQ(calls, QStringList{"a:5"});
  // The thrown int has no message of its own, so a fixed text takes its place.
  EXPECT_EQ(out,
            "[WARNI: TtmMessageControl        ] Exception occured: handler failed\n"
            "[WARNI: TtmMessageControl        ] Exception occured: unknown exception\n");
}

TEST_F(MessageTest, CallsQueuedOnAnotherThreadRunOnTheMainThread) {
  QStringList calls;
  Receiver a("a", calls);
  std::thread worker([&a] { TtmMessage::Notify(&a, &Receiver::RecordThread); });
  // The join makes sure the call is queued before the turn; otherwise the turn could find the
  // queue empty.
  worker.join();
  Turn();
  EXPECT_EQ(a.FThread, QCoreApplication::instance()->thread());
}

TEST_F(MessageTest, ACallQueuedByACallRunsInTheSameDrain) {
  QStringList calls;
  Receiver a("a", calls);
  struct Chain : QObject {
    Receiver* next = nullptr;
    void Run(const QVariant&) { TtmMessage::Notify(next, &Receiver::Handle, "chained"); }
  } chain;
  chain.next = &a;
  TtmMessage::Notify(&chain, &Chain::Run);
  // Process is called directly, without turning the event loop, so the chained call must be picked
  // up by the drain that is already running.
  tmMessage::Global()->Process();
  EXPECT_EQ(calls, QStringList{"a:chained"});
}

TEST_F(MessageTest, ProcessOnlyNotifiedRunsNoOtherEvents) {
  QStringList calls;
  Receiver a("a", calls);
  bool otherRan = false;
  // A timer and a posted event are both left pending, so either one would give away a Process that
  // lets the event loop run.
  QTimer::singleShot(0, [&otherRan] { otherRan = true; });
  QMetaObject::invokeMethod(QCoreApplication::instance(), [&otherRan] { otherRan = true; },
                            Qt::QueuedConnection);
  TtmMessage::Notify(&a, &Receiver::Handle, 1);
  TtmMessage::Process(true);
  EXPECT_EQ(calls, QStringList{"a:1"});
  EXPECT_FALSE(otherRan);
  TtmMessage::Process(false);
  EXPECT_TRUE(otherRan);
}

TEST_F(MessageTest, CallsStillQueuedAtShutDownNeverRun) {
  QStringList calls;
  Receiver a("a", calls);
  TtmMessage::Notify(&a, &Receiver::Handle, 1);
  // Call 1 is queued at this point and call 2 follows while the runtime is stopped; the later
  // Start must revive neither.
  TtmCommonRuntime::Stop();
  Turn();
  // Without the control queuing does nothing.
  TtmMessage::Notify(&a, &Receiver::Handle, 2);
  Turn();
  TtmCommonRuntime::Start();
  Turn();
  EXPECT_TRUE(calls.isEmpty());
}

}  // namespace
