// From process start to the first painted workbook window, as a process, paired
// with a bare Qt Widgets application showing one empty window (both helpers are
// beside tallymar and report their first paint, tmFirstPaint.h). The program's
// helper runs its entry under a prepared home (agreement accepted, file type
// registered, signed out). Both run on an X display: the one named by DISPLAY,
// else a virtual one (Xvfb) the benchmark starts for its run; without either, on
// the offscreen platform. Counter x_bare: the program's time divided by the bare
// window's (target: at most 2.5).

#include "tmBenchPairs.h"
#include "tmBenchProgram.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <optional>

namespace {

// The display the helpers run on: DISPLAY's, else a virtual one of this run.
class TDisplay {
 public:
  TDisplay() {
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
      FName = qEnvironmentVariable("DISPLAY");
      FKind = "x11";
      return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) return;
    // Xvfb picks a free display number and writes it to the given descriptor
    // (its standard output here) once it accepts clients.
    FServer = std::make_unique<QProcess>();
    FServer->setProcessChannelMode(QProcess::SeparateChannels);
    FServer->setStandardErrorFile(QProcess::nullDevice());
    FServer->start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                          QStringLiteral("tcp")});
    QByteArray number;
    QElapsedTimer wait;
    wait.start();
    while (!number.contains('\n') && wait.elapsed() < 10000 && FServer->waitForReadyRead(10000))
      number += FServer->readAllStandardOutput();
    bool ok = false;
    const int display = number.trimmed().toInt(&ok);
    if (!ok) {
      FServer->kill();
      FServer->waitForFinished();
      FServer.reset();
      return;
    }
    FName = QStringLiteral(":%1").arg(display);
    FKind = "xvfb";
  }
  ~TDisplay() {
    if (FServer) {
      FServer->terminate();
      if (!FServer->waitForFinished(5000)) FServer->kill();
    }
  }

  // The helpers' environment on this display.
  void Apply(QProcessEnvironment& AEnvironment) const {
    if (FName.isEmpty()) return;  // the offscreen platform of ProgramEnvironment
    AEnvironment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    AEnvironment.insert(QStringLiteral("DISPLAY"), FName);
  }
  const char* Kind() const { return FKind; }

 private:
  std::unique_ptr<QProcess> FServer;
  QString FName;
  const char* FKind = "offscreen";
};

TDisplay* display = nullptr;

// One run of AProgram to its "painted" line: the elapsed time from its start and
// the processor time it reports; none when it does not get there or does not end
// normally.
std::optional<tmbench::TtmrTimes> RunToPaint(const QString& AProgram, const QProcessEnvironment& AEnvironment) {
  QProcess process;
  process.setProcessEnvironment(AEnvironment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  process.start(AProgram, {});
  QByteArray output;
  std::optional<tmbench::TtmrTimes> times;
  while (!times && process.waitForReadyRead(60000)) {
    output += process.readAllStandardOutput();
    const qsizetype at = output.startsWith("painted ") ? 0 : output.indexOf("\npainted ") + 1;
    const qsizetype end = at > 0 || output.startsWith("painted ") ? output.indexOf('\n', at) : -1;
    if (end > 0) {
      const double wall = double(clock.nsecsElapsed()) / 1e9;
      bool ok = false;
      const double cpu = output.mid(at + 8, end - at - 8).trimmed().toDouble(&ok) / 1e3;
      if (ok) times = tmbench::TtmrTimes{wall, cpu};
    }
  }
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  return times;
}

void BM_StartToFirstWindow(benchmark::State& AState) {
  QTemporaryDir home;
  if (!home.isValid() || !tmbench::PrepareHome(home.path())) {
    AState.SkipWithError("cannot prepare the home");
    return;
  }
  QProcessEnvironment env = tmbench::ProgramEnvironment(home.path());
  display->Apply(env);
  // On a sanitized build the window system's libraries keep allocations to the
  // end: a start measured here is not a leak check, so leaks do not fail it.
  env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
  const QString program = QStringLiteral(TM_PROGRAM_DIR "/tallymar_firstwindow");
  const QString bare = QStringLiteral(TM_PROGRAM_DIR "/bench_bare_application");
  tmbench::TtmPairedTimer pair(AState, "bare");
  for (auto _ : AState) {
    std::optional<tmbench::TtmrTimes> subject;
    std::optional<tmbench::TtmrTimes> baseline;
    if (pair.SubjectFirst()) {
      subject = RunToPaint(program, env);
      baseline = RunToPaint(bare, env);
    } else {
      baseline = RunToPaint(bare, env);
      subject = RunToPaint(program, env);
    }
    if (!subject || !baseline) {
      AState.SkipWithError(subject ? "the bare window did not paint" : "the program's first window did not paint");
      return;
    }
    pair.Add(*subject, *baseline);
  }
  pair.Report();
}
BENCHMARK(BM_StartToFirstWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TDisplay shown;
  display = &shown;
  benchmark::AddCustomContext("display", shown.Kind());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
