#include "shell/tmProgramShellModules.h"

#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmProgressBar.h"
#include "storage/option/tmSystemModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmProgramShellModules::TtmProgramShellModules(TtmSystemModel* ASystem,
                                               ItmShellCommunication* ACommunication,
                                               std::unique_ptr<TtmVLS> AVLS)
    : FSystem(ASystem),
      FProgress(std::make_unique<TtmProgressBar>()),
      FAdminForm(std::make_unique<TtmAdminForm>()),
      FOptionForm(std::make_unique<TtmOptionForm>(ASystem)) {
  FModules = CreateShellModules(
      *FOptionForm, ACommunication,
      [this]() -> ItmShellWindow* { return FCurrentWindow ? FCurrentWindow() : nullptr; },
      FAdminForm.get(), std::move(AVLS));
  FModules->Service->SetProgress(FProgress.get());
}

TtmProgramShellModules::~TtmProgramShellModules() {
  // The modules refer to the dialogs and the progress window: they go first.
  FModules.reset();
  FOptionForm.reset();
  FAdminForm.reset();
}

bool TtmProgramShellModules::StartModules() {
  // The stored options first: the library and the workbooks read them.
  if (!FOptionForm->Load()) return false;
  return FModules->Initialize(FSystem ? FSystem->Data() : TtmrSystemInfo());
}

bool TtmProgramShellModules::CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) {
  TtmrDMWorkbookLinks links;
  FModules->Service->GetWorkbookLinks(links);
  return TtmDMWorkbook::CreateNew(module, links);
}

bool TtmProgramShellModules::CreateWorkbookFromFile(std::unique_ptr<TtmDMWorkbook>& module,
                                                    const QString& fileName,
                                                    const QString& sheetUID) {
  TtmrDMWorkbookLinks links;
  FModules->Service->GetWorkbookLinks(links);
  return TtmDMWorkbook::CreateFromFile(module, links, fileName, sheetUID);
}

bool TtmProgramShellModules::IsSignedOn() { return FModules->Session->GetIsSignOn(); }

void TtmProgramShellModules::SignInAutomatically() { FModules->Session->AutoSignIn(); }

void TtmProgramShellModules::SignOut() { FModules->Session->SignOut(); }

bool TtmProgramShellModules::IsUpdating() { return FModules->Library->Update().IsUpdating(); }
