#pragma once

// Running the program as a process from a benchmark: a run home in which it starts
// straight to its first window (the agreement accepted, the personal information
// given and the workbook file type registered, so that no box waits for a click),
// one run of a program beside tallymar under that home, offscreen, and the main()
// of such benchmark programs.

#include "platform/tmRegistry.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace tmbench {

inline bool PrepareHome(const QString& AHome) {
  qputenv("TALLYMAR_HOME", AHome.toLocal8Bit());
  tmplatform::TmvRegistry user;
  if (!user.OpenKey("\\Software\\Mavrel\\Tallymar", true)) return false;
  user.WriteBool("License Agreement", true);
  // The personal information a first start asks for (the author's name).
  tmplatform::TmvRegistry status;
  if (!status.OpenKey("\\Software\\Mavrel\\Tallymar\\Option\\Status", true)) return false;
  status.WriteString("Author", "Bench User");
  tmplatform::TmvRegistry classes(tmplatform::TmvRootKey::ClassesRoot);
  if (!classes.OpenKey("\\MavrelTallymar.tmd3", true)) return false;
  classes.WriteString("", "Tallymar Workbook");
  return true;
}

// The environment of a run under AHome, with the extra variables.
inline QProcessEnvironment ProgramEnvironment(const QString& AHome,
                                              const QList<QPair<QString, QString>>& AExtra = {}) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLYMAR_HOME"), AHome);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  for (const auto& [name, value] : AExtra) env.insert(name, value);
  return env;
}

// True when the program ran and ended normally with exit code 0 within a minute.
inline bool RunProgram(const QString& AProgram, const QProcessEnvironment& AEnvironment) {
  QProcess process;
  process.setProcessEnvironment(AEnvironment);
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(AProgram, {});
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return true;
}

// The main() of a benchmark program that runs the program as processes: a core
// application (for QProcess), then the benchmarks.
inline int RunProcessBenchmarks(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace tmbench
