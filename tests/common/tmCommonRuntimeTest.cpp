/*
 * Checks the life cycle of the common services: the global message control exists only between
 * Start and Stop, and logging stays harmless outside that span.
 */
#include "common/runtime/tmCommonRuntime.h"

#include "common/runtime/tmLog.h"
#include "common/runtime/tmMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(CommonRuntime, StartCreatesTheServicesOnceAndStopFreesThem) {
  EXPECT_EQ(tmMessage::Global(), nullptr);
  TtmCommonRuntime::Start();
  TtmMessageControl* control = tmMessage::Global();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(TtmLog::Mode(), TtmeLogMode::tmeLmNone);
  // A second Start keeps the same control, and one Stop is then enough: starts are not counted.
  TtmCommonRuntime::Start();
  EXPECT_EQ(tmMessage::Global(), control);
  TtmCommonRuntime::Stop();
  EXPECT_EQ(tmMessage::Global(), nullptr);
  EXPECT_FALSE(TtmCommonRuntime::IsStarted());
  // Without the services logging and queuing do nothing and never fail.
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  EXPECT_EQ(TtmLog::Mode(), TtmeLogMode::tmeLmNone);
  TtmLog::Info("dropped", "TtmTest");
}

}  // namespace
