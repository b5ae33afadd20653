#pragma once

// The environment of the window test folders: the common and ui services
// started once for the process, as the program starts them, and stopped at
// its end. One source of a folder registers it:
//
//   [[maybe_unused]] ::testing::Environment* const g_environment = tmtest::AddUIRuntimeEnvironment();

#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"

#include <gtest/gtest.h>

namespace tmtest {

class UIRuntimeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TtmCommonRuntime::Start();
    TtmUIRuntime::Start();
  }
  void TearDown() override {
    TtmUIRuntime::Stop();
    TtmCommonRuntime::Stop();
  }
};

inline ::testing::Environment* AddUIRuntimeEnvironment() {
  return ::testing::AddGlobalTestEnvironment(new UIRuntimeEnvironment);
}

}  // namespace tmtest
