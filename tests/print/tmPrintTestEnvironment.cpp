#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"

#include <gtest/gtest.h>

namespace {

// The print tests run with the common and ui services started once for the
// process, as the program starts them (the popup facade's boxes among them).
class PrintEnvironment : public ::testing::Environment {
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

[[maybe_unused]] ::testing::Environment* const g_printEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintEnvironment);

}  // namespace
