/*
 * Passes the main form's requests on to the dialog, data module or progress window that can answer
 * them, and owns all of these. The constructor builds them in dependency order, and the destructor
 * takes them down the other way. LoadOptions fills the option dialog from storage, and
 * GetOptionData then reads from that dialog; StartModules initializes the data modules. Workbook
 * folders and the background task go through the service module, sign-in through the session
 * module, and the browser, user report and update state through the library.
 */
#include "shell/tmProgramShellModules.h"

#include "online/network/mvNetworkOptions.h"
#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/dialogs/tmOptionPages.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookWindowParts.h"
#include "storage/option/tmSystemModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QTabWidget>

TtmProgramShellModules::TtmProgramShellModules(TtmSystemModel* ASystem,
                                               ItmShellCommunication* ACommunication,
                                               std::unique_ptr<TtmVLS> AVLS)
    : FSystem(ASystem),
      FProgress(std::make_unique<TtmProgressBar>()),
      FAdminForm(std::make_unique<TtmAdminForm>()),
      FOptionForm(std::make_unique<TtmOptionForm>(ASystem)) {
  // The window lambda looks at FCurrentWindow on each call, so a provider given later through
  // SetCurrentWindow takes effect without rebuilding the modules; until then they get null. The
  // lambda holds this object's address, which is why the class must stay where it was built.
  FModules = CreateShellModules(
      *FOptionForm, ACommunication,
      [this]() -> ItmShellWindow* { return FCurrentWindow ? FCurrentWindow() : nullptr; },
      FAdminForm.get(), std::move(AVLS));
  FModules->Service->SetProgress(FProgress.get());
  // The library pages are built on the library module and the option pages on the library pages,
  // so neither can be made before CreateShellModules has returned.
  FLibraryPages = std::make_unique<TtmWorkbookLibraryParts>(*FModules->Library);
  FOptionPages = std::make_unique<TtmOptionPages>(*FOptionForm, FLibraryPages.get());
}

TtmProgramShellModules::~TtmProgramShellModules() {
  // The pages and the modules refer to the dialogs and the progress window: they go first.
  FOptionPages.reset();
  // Built on FModules' library and handed to FOptionPages, so it has to go between the two.
  FLibraryPages.reset();
  FModules.reset();
  FOptionForm.reset();
  // FProgress is left to the member destructors, which run after this body, so the service
  // module's pointer to it stays valid until the module is gone.
  FAdminForm.reset();
}

// The links borrow: they carry a raw pointer to the progress window and lambdas bound to this
// object, so they must not be used after it is destroyed. The folders are looked up when a link is
// called, not when it is made.
TtmrSaveWorkbookLinks TtmProgramShellModules::SaveWorkbookLinks() {
  TtmrSaveWorkbookLinks links;
  links.ProgressBar = FProgress.get();
  links.PauseBackgroundTask = [this] { return PauseBackgroundTask(); };
  links.ResumeBackgroundTask = [this] { return ResumeBackgroundTask(); };
  links.GetRootDir = [this] { return RootDir(); };
  links.GetDefaultDataDir = [this] { return DefaultDataDir(); };
  return links;
}

QString TtmProgramShellModules::RootDir() {
  QString dir;
  FModules->Service->GetRootDir(dir);
  return dir;
}

void TtmProgramShellModules::SetRootDir(const QString& ADir) { FModules->Service->SetRootDir(ADir); }

QString TtmProgramShellModules::DefaultDataDir() {
  QString dir;
  FModules->Service->GetDefaultDataDir(dir);
  return dir;
}

bool TtmProgramShellModules::LoadOptions(TtmrOption& AOption) {
  // The stored options come first: the library and the workbooks read them.
  if (!FOptionForm->Load()) return false;
  FOptionForm->GetOptionData(AOption);
  // The alternative server is filled in separately, from the dialog's network options, after
  // GetOptionData has written the record. A caller of this class's GetOptionData does not get this
  // extra step.
  AOption.NetworkOption.AlternativeServer = FOptionForm->NetworkOptions()->AlternativeServer();
  return true;
}

bool TtmProgramShellModules::StartModules() {
  // Without a system model the modules start with a default-constructed system record.
  return FModules->Initialize(FSystem ? FSystem->Data() : TtmrSystemInfo());
}

void TtmProgramShellModules::EnableBackgroundTask() {
  // The root folder is read at this moment and handed to the task as its starting point.
  FModules->Service->OpenWorkbookViewModel.EnableBackgroundTask(RootDir());
}

void TtmProgramShellModules::DisableBackgroundTask() {
  FModules->Service->OpenWorkbookViewModel.DisableBackgroundTask();
}

bool TtmProgramShellModules::PauseBackgroundTask() {
  return FModules->Service->OpenWorkbookViewModel.PauseBackgroundTask();
}

bool TtmProgramShellModules::ResumeBackgroundTask() {
  return FModules->Service->OpenWorkbookViewModel.ResumeBackgroundTask();
}

bool TtmProgramShellModules::HasOptionPage(int APage) {
  // Network (4) is always there; the others once their page is installed.
  if (APage < 0 || APage >= TtmOptionForm::kPageCount) return false;
  // The page number doubles as the tab index. widget() gives null for an index that has no tab
  // yet, so a page not installed counts as absent, and so does a disabled tab.
  return FOptionForm->Pages()->widget(APage) && FOptionForm->Pages()->isTabEnabled(APage);
}

int TtmProgramShellModules::ShowOptionDialog(QWidget* AOwner, int APage) {
  return FOptionForm->ShowModal(AOwner, APage);
}

void TtmProgramShellModules::GetOptionData(TtmrOption& AOption) { FOptionForm->GetOptionData(AOption); }

ItmBrowser& TtmProgramShellModules::Browser() { return FModules->Library->Browser(); }

ItmUserReport* TtmProgramShellModules::UserReport() { return &FModules->Library->BugReport(); }

bool TtmProgramShellModules::CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& module) {
  TtmrDMWorkbookLinks links;
  // The links are fetched anew for each workbook, so it gets the service module's parts as they
  // are at that time.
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
