#pragma once

// The main() of a benchmark program that needs widgets: offscreen when no
// display is set, a temporary run home (TALLYMAR_HOME), the C number format,
// the QApplication and the common and ui runtimes. The program's fixture
// (TRig) is made after them and kept in ARig while the benchmarks run.

#include "common/runtime/tmCommonRuntime.h"
#include "ui/tmUIRuntime.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

template <typename TRig>
int tmRunGuiBenchmarks(int argc, char** argv, TRig*& ARig) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QTemporaryDir home;
  qputenv("TALLYMAR_HOME", home.path().toUtf8());
  QLocale::setDefault(QLocale::c());
  QApplication app(argc, argv);
  TtmCommonRuntime::Start();
  TtmUIRuntime::Start();
  int status = 0;
  {
    TRig rig;
    ARig = &rig;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
      status = 1;
    } else {
      benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
    ARig = nullptr;
  }
  TtmUIRuntime::Stop();
  TtmCommonRuntime::Stop();
  return status;
}
