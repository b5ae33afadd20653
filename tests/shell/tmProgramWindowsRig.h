#pragma once

// The program's workbook windows over real shell modules, wired the way the
// program's entry wires them: the start-up's stored settings, the window
// factory and the main form, and closing every window at the end.

#include "platform/tmRegistry.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookWindow.h"
#include "tmShellTestSupport.h"

#include <functional>
#include <memory>

namespace tmshelltest {

// Before the program modules are made: the agreement accepted, no
// administrator rights (no file-association step) and the stored options as
// AChange leaves them.
inline bool PrepareProgramStart(TtmDMApplication& AApplication, const std::function<void(TtmrOption&)>& AChange) {
  tmplatform::TmvRegistry registry;
  if (!registry.OpenKey("\\Software\\Mavrel\\Tallymar", true)) return false;
  registry.WriteBool("License Agreement", true);
  if (!AApplication.DataModuleCreate()) return false;
  SetAdministrator(*AApplication.SystemModel(), false);
  StoredOptions stored(*AApplication.SystemModel());
  TtmrOption option = stored.Read();
  AChange(option);
  return stored.Write(option);
}

// The window factory and the main form that makes its windows through it.
struct ProgramWindows {
  ProgramWindows(TtmDMApplication& AApplication, TtmProgramShellModules& AModules)
      : Factory(std::make_unique<TtmWorkbookWindowFactory>(&AModules.OptionForm(), &AModules.ProgressBar(),
                                                           AModules.SaveWorkbookLinks())) {
    TtmWorkbookWindowFactory* factory = Factory.get();
    MainForm = std::make_unique<TtmMainForm>(
        AApplication, AModules,
        [factory](std::unique_ptr<TtmDMWorkbook> AModule, const TtmrWorkbookWindowEvents& AEvents) {
          return factory->Create(std::move(AModule), AEvents);
        });
    Factory->SetMainForm(MainForm.get());
    Factory->SetSession(AModules.Modules().Session.get());
  }
  // Every window still open is deleted before the main form and the factory.
  ~ProgramWindows() {
    for (int i = MainForm->GetWorkbookFormCount() - 1; i >= 0; --i) delete MainForm->GetWorkbookForm(i)->Widget();
    MainForm.reset();
    Factory.reset();
  }
  ProgramWindows(const ProgramWindows&) = delete;
  ProgramWindows& operator=(const ProgramWindows&) = delete;

  std::unique_ptr<TtmWorkbookWindowFactory> Factory;
  std::unique_ptr<TtmMainForm> MainForm;
};

}  // namespace tmshelltest
