#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"

#include <gtest/gtest.h>

namespace {

// The shell's window tests run with the common and ui services started once
// for the process, as the program starts them.
class ShellEnvironment : public ::testing::Environment {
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

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ShellEnvironment);

}  // namespace
