// Start-up benchmark helper, built beside tallymar: runs the program's entry and
// ends it through the finish sequence as soon as the first workbook window is
// shown (on the next turn of the event loop, so the showing is complete).
#include "shell/tmDMApplication.h"
#include "shell/tmEntry.h"
#include "shell/tmMainForm.h"
#include "shell/web/engine/tmWebEngine.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {
class FirstWindowWatch : public QObject {
 public:
  explicit FirstWindowWatch(TtmMainForm& AForm) : FForm(AForm) {}
  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (!FDone && AEvent->type() == QEvent::Show && FForm.GetWorkbookFormCount() > 0 &&
        AObject == FForm.GetWorkbookForm(0)->Widget()) {
      FDone = true;
      QTimer::singleShot(0, &FForm, [this] { FForm.Application().Finish(); });
    }
    return false;
  }

 private:
  TtmMainForm& FForm;
  bool FDone = false;
};
}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<FirstWindowWatch> watch;
  TtmrEntryHooks hooks;
  // As the program: the engine linked and prepared, started by no page here.
  tmWebEngine::Install(hooks);
  hooks.OnMainForm = [&watch](TtmMainForm& AForm) {
    watch = std::make_unique<FirstWindowWatch>(AForm);
    QCoreApplication::instance()->installEventFilter(watch.get());
  };
  const int code = TallymarMain(argc, argv, hooks);
  return code;
}
