// Start-up benchmark helper, built beside tallymar: runs the program's entry, as
// the program does (page views from the engine's module, which no page loads
// here), and reports once the first workbook window has painted (tmFirstPaint.h);
// then it ends through the program's finish sequence.
#include "shell/tmDMApplication.h"
#include "shell/tmEntry.h"
#include "shell/tmMainForm.h"
#include "shell/web/engine/tmWebEngine.h"
#include "tmFirstPaint.h"

#include <QCoreApplication>

#include <memory>

int main(int argc, char** argv) {
  std::unique_ptr<tmbench::TtmFirstPaintWatch> watch;
  TtmrEntryHooks hooks;
  tmWebEngine::Install(hooks);
  hooks.OnMainForm = [&watch](TtmMainForm& AForm) {
    watch = std::make_unique<tmbench::TtmFirstPaintWatch>(
        [&AForm](QWidget* AWindow) {
          return AForm.GetWorkbookFormCount() > 0 && AWindow == AForm.GetWorkbookForm(0)->Widget();
        },
        [&AForm] { AForm.Application().Finish(); });
    QCoreApplication::instance()->installEventFilter(watch.get());
  };
  return TallymarMain(argc, argv, hooks);
}
