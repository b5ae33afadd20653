#include "shell/tmEntry.h"

#include "common/runtime/tmCommonRuntime.h"
#include "platform/tmHeap.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/window/tmWorkbookCommands.h"
#include "shell/window/tmWorkbookWindow.h"
#include "ui/controls/mvSkins.h"
#include "ui/tmUIRuntime.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QSessionManager>

namespace {
// Stops the runtimes however the entry ends.
struct Runtimes {
  Runtimes() {
    TtmCommonRuntime::Start();
    TtmUIRuntime::Start();
  }
  ~Runtimes() {
    TtmUIRuntime::Stop();
    TtmCommonRuntime::Stop();
  }
};
}  // namespace

int TallymarMain(int argc, char** argv, const TtmrEntryHooks& hooks) {
  tmHeap::KeepFreedMemoryForReuse();
  QApplication app(argc, argv);
  QApplication::setApplicationDisplayName(QStringLiteral("Mavrel Tallymar"));
  // The program lives as long as its workbook windows or an update; the
  // finish sequence alone ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  Runtimes runtimes;
  if (const TmvSkin* skin = TmvSkinManager::FindSkin(TmvSkinManager::kSilverSkin))
    app.setPalette(skin->Palette);

  TtmDMApplication application(QCoreApplication::arguments());
  // A running instance took the command line (0), or the lock could not be had (1).
  if (!application.DataModuleCreate()) return application.ExitCode();
  application.OnEndLoop = [] { QCoreApplication::exit(0); };

  // The option and admin dialogs and the network, session, library and service
  // modules; each workbook gets a workbook window wired to them.
  TtmProgramShellModules modules(application.SystemModel());
  TtmWorkbookWindowFactory windows(&modules.OptionForm(), &modules.ProgressBar(), modules.SaveWorkbookLinks());
  TtmMainForm mainForm(application, modules,
                       [&windows](std::unique_ptr<TtmDMWorkbook> module, const TtmrWorkbookWindowEvents& events) {
                         return windows.Create(std::move(module), events);
                       });
  windows.SetMainForm(&mainForm);
  windows.SetSession(modules.Modules().Session.get());
  windows.SetLibraryParts(modules.Modules().Library.get());
  windows.SetCommands(std::make_unique<TtmWorkbookCommands>(modules, mainForm));
  modules.SetCurrentWindow([&mainForm] { return mainForm.CurrentShellWindow(); });
  QObject::connect(&app, &QGuiApplication::commitDataRequest, &mainForm,
                   [&mainForm](QSessionManager& manager) {
                     if (!mainForm.QueryEndSession()) manager.cancel();
                   });
  if (hooks.OnMainForm) hooks.OnMainForm(mainForm);

  application.Start();
  if (application.IsFinished()) return 0;
  return QApplication::exec();
}
