#include "tmSheetViewTestSupport.h"

#include "ui/viewitems/core/tmPortViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include "tmUIRuntimeEnvironment.h"

namespace tmsheetviewtest {

namespace {

// The common and ui services are started once for the process, as the
// program starts them.
[[maybe_unused]] ::testing::Environment* const g_environment = tmtest::AddUIRuntimeEnvironment();

}  // namespace

void EnterPort(TtmSheetViewModel* AViewModel, int ARow, const _PTD_PORT& APort) {
  TtmrPortViewItem row;
  AViewModel->GetPortItem(ARow, row);
  row.Port.Data.Assign(APort, true);
  row.Port.IsChanged = true;
  AViewModel->SetPortItem(ARow, row);
}

}  // namespace tmsheetviewtest
