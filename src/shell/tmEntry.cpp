#include "shell/tmEntry.h"

#include "platform/tmHeap.h"
#include "shell/tmProgram.h"

#include <QApplication>

int TallymarMain(int argc, char** argv, const TtmrEntryHooks& hooks) {
  tmHeap::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  TtmProgram::SetUpApplication(app);
  TtmProgram program(QCoreApplication::arguments());
  if (!program.Create()) return 0;  // a running instance took the command line
  program.OnEnd = [] { QCoreApplication::exit(0); };
  if (hooks.OnMainForm) hooks.OnMainForm(program.MainForm());
  if (!program.Start()) return 0;
  return QApplication::exec();
}
