#include "tmUIRuntimeEnvironment.h"

namespace {

// The ui tests run with the common and ui services started once for the
// process, as the program starts them.
[[maybe_unused]] ::testing::Environment* const g_environment = tmtest::AddUIRuntimeEnvironment();

}  // namespace
