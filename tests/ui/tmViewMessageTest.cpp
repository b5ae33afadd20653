/*
 * Tests how TtmViewMessage queues, cancels and drops calls to handlers of a QObject. Each test
 * queues calls with Notify, runs them with Process and compares the log the receivers wrote, which
 * shows both what ran and in which order.
 */
#include "common/runtime/tmMessage.h"
#include "ui/tmViewMessage.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

namespace {

class Receiver : public QObject {
 public:
  // The receiver keeps a reference to the log, so the tests declare the log first and it outlives
  // its receivers.
  explicit Receiver(QString name, QStringList& log) : FName(std::move(name)), FLog(log) {}
  void Record(const QVariant& param) { FLog << FName + ":" + param.toString(); }
  void Other(const QVariant& param) { FLog << FName + " other:" + param.toString(); }
  // A handler that queues a call and looks whether it ran inside.
  void QueueFromInside(const QVariant&) {
    TtmViewMessage::Notify(this, &Receiver::Record, QVariant("inner"));
    FLog << FName + " queued";
  }

 private:
  QString FName;
  QStringList& FLog;
};

TEST(ViewMessage, CallsRunLaterInTheOrderQueued) {
  QStringList log;
  Receiver a("a", log);
  TtmViewMessage::Notify(&a, &Receiver::Record, QVariant(1));
  TtmViewMessage::Notify(&a, &Receiver::QueueFromInside);
  // Without an argument the handler gets a value that prints as "0", hence "a:0" below.
  TtmViewMessage::Notify(&a, &Receiver::Record);
  EXPECT_TRUE(log.isEmpty());
  TtmViewMessage::Process(true);
  // The call queued inside a handler runs after that handler returned.
  EXPECT_EQ(log, (QStringList{"a:1", "a queued", "a:0", "a:inner"}));
}

TEST(ViewMessage, CancelRemovesEveryCallOfThatHandlerOnly) {
  QStringList log;
  Receiver a("a", log);
  Receiver b("b", log);
  TtmViewMessage::Notify(&a, &Receiver::Record, QVariant(1));
  TtmViewMessage::Notify(&b, &Receiver::Record, QVariant(2));
  TtmViewMessage::Notify(&a, &Receiver::Other, QVariant(3));
  TtmViewMessage::Notify(&a, &Receiver::Record, QVariant(4));
  // Receiver and handler must both match: 1 and 4 go, while 2 has another receiver and 3 another
  // handler.
  TtmViewMessage::Cancel(&a, &Receiver::Record);
  TtmViewMessage::Process(true);
  EXPECT_EQ(log, (QStringList{"b:2", "a other:3"}));
}

TEST(ViewMessage, QueueIsApartFromTheGeneralOne) {
  QStringList log;
  Receiver a("a", log);
  TtmViewMessage::Notify(&a, &Receiver::Record, QVariant("view"));
  TtmMessage::Notify(&a, &Receiver::Record, QVariant("general"));
  // This runs the general queue only, so the view call queued first is still waiting.
  TtmMessage::Process(true);
  EXPECT_EQ(log, QStringList{"a:general"});
  // Dispatching the posted events runs the view queue too, without a nested loop.
  TtmViewMessage::Process(false);
  EXPECT_EQ(log, (QStringList{"a:general", "a:view"}));
}

TEST(ViewMessage, CallOfADestroyedReceiverIsDropped) {
  QStringList log;
  {
    Receiver gone("gone", log);
    TtmViewMessage::Notify(&gone, &Receiver::Record);
  }
  // The receiver died with its call pending; the log lives outside the block, so an entry would
  // still be seen.
  TtmViewMessage::Process(true);
  EXPECT_TRUE(log.isEmpty());
}

}  // namespace
