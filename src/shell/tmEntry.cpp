/*
 * Builds the program and runs its event loop in a fixed order: page views are set before Create,
 * while OnEnd and the main form hook follow Create and precede Start.
 */
#include "shell/tmEntry.h"

#include "platform/tmHeap.h"
#include "shell/tmProgram.h"
#include "ui/pages/tmEmbeddedPageView.h"

#include <QApplication>

int TallymarMain(int argc, char** argv, const TtmrEntryHooks& hooks) {
  tmHeap::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  TtmProgram::SetUpApplication(app);
  TtmProgram program(QCoreApplication::arguments());
  if (hooks.PageViews) program.SetPageViews(hooks.PageViews(program.WebPolicy()));
  // A running instance took the command line (0), or the lock could not be had (1).
  if (!program.Create()) return program.Application().ExitCode();
  program.OnEnd = [] { QCoreApplication::exit(0); };
  if (hooks.OnMainForm) hooks.OnMainForm(program.MainForm());
  // When Start answers False the loop is never entered.
  if (!program.Start()) return 0;
  return QApplication::exec();
}
