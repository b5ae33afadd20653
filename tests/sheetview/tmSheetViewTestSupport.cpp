#include "tmSheetViewTestSupport.h"

#include "tmUIRuntimeEnvironment.h"

namespace tmsheetviewtest {

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
[[maybe_unused]] ::testing::Environment* const g_environment = tmtest::AddUIRuntimeEnvironment();

}  // namespace

}  // namespace tmsheetviewtest
