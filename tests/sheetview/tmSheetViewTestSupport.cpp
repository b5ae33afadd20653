#include "tmSheetViewTestSupport.h"

#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"

#include <gtest/gtest.h>

namespace tmsheetviewtest {

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
class SheetViewEnvironment : public ::testing::Environment {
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
    ::testing::AddGlobalTestEnvironment(new SheetViewEnvironment);

}  // namespace

}  // namespace tmsheetviewtest
