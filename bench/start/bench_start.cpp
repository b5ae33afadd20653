// From process start to the first workbook window, as a process: the helper beside
// tallymar runs the program's entry under a prepared home (agreement accepted,
// file type registered, signed out, offscreen) and ends once the first window
// shows. Baseline: a bare Qt Widgets application showing one empty window.
// Target: under 1 s.

#include "platform/tmRegistry.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

// A home in which the program starts straight to its first window: the agreement
// accepted and the workbook file type registered (so no box waits for a click).
bool PrepareHome(const QString& AHome) {
  qputenv("TALLYMAR_HOME", AHome.toLocal8Bit());
  tmplatform::TmvRegistry user;
  if (!user.OpenKey("\\Software\\Mavrel\\Tallymar", true)) return false;
  user.WriteBool("License Agreement", true);
  tmplatform::TmvRegistry classes(tmplatform::TmvRootKey::ClassesRoot);
  if (!classes.OpenKey("\\MavrelTallymar.tmd3", true)) return false;
  classes.WriteString("", "Tallymar Workbook");
  return true;
}

void RunProcess(benchmark::State& AState, const QString& AProgram) {
  QTemporaryDir home;
  if (!home.isValid() || !PrepareHome(home.path())) {
    AState.SkipWithError("cannot prepare the home");
    return;
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("TALLYMAR_HOME", home.path());
  env.insert("QT_QPA_PLATFORM", "offscreen");
  for (auto _ : AState) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(AProgram, {});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
      process.kill();
      process.waitForFinished();
      AState.SkipWithError("the program did not end normally");
      return;
    }
  }
}

void BM_BareApplication(benchmark::State& AState) {
  RunProcess(AState, QStringLiteral(TM_PROGRAM_DIR "/bench_bare_application"));
}
BENCHMARK(BM_BareApplication)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_StartToFirstWindow(benchmark::State& AState) {
  RunProcess(AState, QStringLiteral(TM_PROGRAM_DIR "/tallymar_firstwindow"));
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
