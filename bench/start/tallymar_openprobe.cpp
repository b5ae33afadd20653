// Open-workbook probe, built beside tallymar: one measurement of opening a workbook
// file in a fresh program process, as the user does it once the program runs. It runs
// the program's entry (as tallymar_firstwindow does) and, once the start-up window is
// shown and settled, measures one of:
//   TM_PROBE=window   the file through the program's open (the progress window, the
//                     workbook's load, a new workbook window, shown as the main form
//                     shows it) until that window has painted and its first-show
//                     steps have run;
//   TM_PROBE=storage  the storage's open of the same file (version check, read of every
//                     row, calculation of every sheet), the baseline of the window's.
// The progress window's designed pause before it starts the load (see eventFilter) is
// not counted. Besides the elapsed time the probe counts the processor time of the
// process (the pause takes next to none). TM_PROBE_FILE names the file, TM_PROBE_SHEETS the sheets it holds. With
// TM_PROBE_KEY=first the file's page key is derived inside the measurement (as at the
// first opening of a file in a session); otherwise it is derived before. The elapsed
// and the processor time in milliseconds are written to the file TM_PROBE_RESULT; the probe ends through the
// program's finish sequence, with exit code 0 only when the measurement succeeded.
// The probe runs signed out; the windows' first-show steps run without their sign-in
// step (see eventFilter).

#include "shell/tmDMApplication.h"
#include "shell/tmEntry.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/tmMainForm.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include "tmBenchTimes.h"
#include "tmBenchWorkbooks.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <memory>

namespace {

// The time the start-up window is given to settle before the measurement.
constexpr int kSettleMilliseconds = 300;

using Times = tmbench::TtmrTimes;

class OpenProbe : public QObject {
 public:
  explicit OpenProbe(TtmMainForm& AMain) : FMain(AMain) { FClock.start(); }

  bool Succeeded() const { return FSucceeded; }

  bool eventFilter(QObject* AObject, QEvent* AEvent) override {
    if (AEvent->type() == QEvent::Show) {
      // The probe runs signed out, where the sign-in step of a window's first-show
      // steps asks for a sign-in and ends the program without one; for a signed-in
      // user the step does nothing. It is left out (before the window's own show
      // handling arms the steps).
      if (auto* form = qobject_cast<TtmWorkbookForm*>(AObject)) form->SignInAction = nullptr;
    }
    if (AObject->objectName() == QLatin1String("tmProgressBarForm")) {
      // The progress window pauses between showing itself and starting the load
      // (a designed wait, so that it is on screen first); its own message starts the
      // load. The pause is not counted.
      if (AEvent->type() == QEvent::Show) FPauseStart = FClock.nsecsElapsed();
      if (AEvent->type() == QEvent::Type(QEvent::User + 1) && FPauseStart >= 0) {
        FPaused += FClock.nsecsElapsed() - FPauseStart;
        FPauseStart = -1;
      }
    }
    if (AEvent->type() == QEvent::Paint) {
      // Every window that has painted (a paint of any of its widgets counts: the
      // window paints them all in one pass).
      if (auto* widget = qobject_cast<QWidget*>(AObject)) FPainted.insert(widget->window());
    } else if (!FStarted && AEvent->type() == QEvent::Show && FMain.GetWorkbookFormCount() > 0 &&
               AObject == FMain.GetWorkbookForm(0)->Widget()) {
      FStarted = true;
      QTimer::singleShot(0, this, [this] { Run(); });
    }
    return false;
  }

 private:
  static TtmWorkbookForm* Form(ItmWorkbookWindow* AWindow) {
    return AWindow ? qobject_cast<TtmWorkbookForm*>(AWindow->Widget()) : nullptr;
  }

  // Runs the event loop until the condition holds; False after 60 s.
  template <typename TCondition>
  static bool WaitFor(const TCondition& ACondition) {
    QElapsedTimer wait;
    wait.start();
    while (!ACondition()) {
      if (wait.elapsed() > 60000) return false;
      QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
  }

  // The measured parts (functions of their own, so that a profiler can be told to
  // count them alone).
  [[gnu::noinline]] bool OpenInStorage(const QString& AFile, std::size_t ASheets, Times& ATimes) {
    TtmrWorkBookData workbook;  // kept past the measurement, as the program keeps it
    const double cpu = tmbench::ProcessCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    const bool ok = tmbench::StorageOpen(AFile, ASheets, workbook);
    ATimes.Wall = double(timer.nsecsElapsed()) / 1e9;
    ATimes.Cpu = tmbench::ProcessCpuSeconds() - cpu;
    return ok;
  }

  [[gnu::noinline]] bool OpenIntoWindow(const QString& AFile, TtmWorkbookForm* AStart, Times& ATimes) {
    FPaused = 0;
    const double cpu = tmbench::ProcessCpuSeconds();
    const qint64 begin = FClock.nsecsElapsed();
    ItmWorkbookWindow* created = nullptr;
    bool ok = FMain.LoadWorkbookForm().LoadWorkbook(created, AFile, AStart, QString()) == 1;
    // As the main form goes on after a load.
    if (ok && created) created->ShowAndSelectSheet(QString());
    QPointer<TtmWorkbookForm> form = Form(created);
    ok = ok && form && form != AStart && WaitFor([&] { return !form || FPainted.contains(form); });
    if (!ok || !form) return false;
    form->CompleteFirstShow();
    QApplication::processEvents();
    ATimes.Wall = double(FClock.nsecsElapsed() - begin - FPaused) / 1e9;
    ATimes.Cpu = tmbench::ProcessCpuSeconds() - cpu;
    return form && form->IsFirstShowDone() && FPaused > 0 && FPauseStart < 0;
  }

  void Run() {
    const QString mode = qEnvironmentVariable("TM_PROBE");
    const QString file = qEnvironmentVariable("TM_PROBE_FILE");
    const auto sheets = std::size_t(qEnvironmentVariableIntValue("TM_PROBE_SHEETS"));
    QPointer<TtmWorkbookForm> start = Form(FMain.GetWorkbookForm(0));
    // The start-up window settles first, as it has long done when a user opens a file:
    // painted, its first-show steps run, and whatever they leave to later turns done.
    bool ok = start && WaitFor([&] { return !start || FPainted.contains(start); });
    if (ok && start) start->CompleteFirstShow();
    QElapsedTimer settle;
    settle.start();
    WaitFor([&] { return settle.elapsed() >= kSettleMilliseconds; });
    ok = ok && start && start->Workbook() && QFile::exists(file);
    if (ok) {
      if (qEnvironmentVariable("TM_PROBE_KEY") == QStringLiteral("first")) {
        TtmSQLConnection::ForgetDerivedKeys();
      } else {
        ok = TtmSQLDBManagement::GetFileVersion(file) > 0;  // derives the page key
      }
    }
    Times times;
    if (ok && mode == QStringLiteral("storage")) {
      ok = OpenInStorage(file, sheets, times);
    } else if (ok && mode == QStringLiteral("window")) {
      // The start-up window holds a change, so that the file gets a window of its own
      // instead of replacing the untouched new workbook.
      start->Workbook()->SetIsSaved(true);
      ok = OpenIntoWindow(file, start, times);
      if (start && start->Workbook()) start->Workbook()->SetIsSaved(false);
    } else {
      ok = false;
    }
    if (ok) {
      QFile result(qEnvironmentVariable("TM_PROBE_RESULT"));
      ok = result.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           result.write(QByteArray::number(times.Wall * 1e3, 'f', 6) + ' ' +
                        QByteArray::number(times.Cpu * 1e3, 'f', 6)) > 0;
    }
    FSucceeded = ok;
    FMain.Application().Finish();
  }

  TtmMainForm& FMain;
  bool FStarted = false;
  bool FSucceeded = false;
  QSet<QWidget*> FPainted;
  QElapsedTimer FClock;
  // The progress window's pause: where the running one began, and the total.
  qint64 FPauseStart = -1;
  qint64 FPaused = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<OpenProbe> probe;
  TtmrEntryHooks hooks;
  hooks.OnMainForm = [&probe](TtmMainForm& AForm) {
    probe = std::make_unique<OpenProbe>(AForm);
    QCoreApplication::instance()->installEventFilter(probe.get());
  };
  const int code = TallymarMain(argc, argv, hooks);
  return code == 0 && probe && probe->Succeeded() ? 0 : 1;
}
