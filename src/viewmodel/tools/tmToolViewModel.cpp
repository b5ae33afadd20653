/*
 * Holds the parts of the tool pattern that need no template parameter: the constructors that pass
 * on the updater's links, the check of the attachments and the log line.
 */
#include "viewmodel/tools/tmToolViewModel.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"

#include <utility>

TtmToolUpdater::TtmToolUpdater(TtmViewModel* AViewModel, TtmCustomViewDB* AViewDB,
                               std::function<TtmDataModel*()> AGetModel)
    : TtmViewModelUpdater(AViewModel),
      FViewModel(AViewModel),
      FViewDB(AViewDB),
      FGetModel(std::move(AGetModel)) {}

TtmToolActivator::TtmToolActivator(TtmToolUpdater* AUpdater)
    : TtmViewModelActivator(AUpdater), FUpdater(AUpdater) {}

namespace tmToolViewModel {

bool FailNotAttached(const QString& AText) {
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal, AText);
  return false;
}

// Stops at the first gap, so with both links missing only AToolText is recorded. Callers may pass
// pointers, where null counts as missing.
bool CheckLinks(bool AHasToolModel, const QString& AToolText, bool AHasSheetViewModel) {
  if (!AHasToolModel) return FailNotAttached(AToolText);
  if (!AHasSheetViewModel) return FailNotAttached(QStringLiteral("SheetViewModel is not attached."));
  return true;
}

void Log(const QString& AText, const QString& ASource) { TtmLog::Info(AText, ASource); }

}  // namespace tmToolViewModel
