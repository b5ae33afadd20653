#pragma once

#include "common/runtime/tmCommonRuntime.h"

#include <gtest/gtest.h>

// Starts the common services (log off, deferred calls) for one test and stops
// them afterwards, so no queued call or log line outlives its test.
class CommonRuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override { TtmCommonRuntime::Start(); }
  void TearDown() override { TtmCommonRuntime::Stop(); }
};
