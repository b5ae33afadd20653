#pragma once

// The tool window stage with the built-in sample on the active sheet and no
// undo point left from loading it.

#include "tmToolsFixture.h"

namespace tmtoolstest {

class SampleSheetTest : public ToolsTest {
 protected:
  void SetUp() override {
    ToolsTest::SetUp();
    ASSERT_TRUE(vm->LoadSample());
    Turn();
    vm->ClearUndoPoints();
  }
};

}  // namespace tmtoolstest
