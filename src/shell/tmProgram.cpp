#include "shell/tmProgram.h"

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmQtMessageFilter.h"
#include "common/widgets/tmDesktopShell.h"
#include "online/network/mvCommunicator.h"
#include "online/widgets/tmOnlineUIWidgets.h"
#include "platform/tmMailHandOff.h"
#include "print/template/AnalysisPrint.h"
#include "print/template/WorkbookResultPrint.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/modules/DMLibrary.h"
#include "shell/vessel/tmVesselReportLink.h"
#include "shell/window/tmWorkbookCommands.h"
#include "shell/web/tmWebPolicy.h"
#include "shell/window/tmWorkbookSheetPrint.h"
#include "shell/window/tmWorkbookWindow.h"
#include "ui/pages/tmEmbeddedPageView.h"
#include "ui/controls/mvSkins.h"
#include "ui/tips/tmHintStyle.h"
#include "ui/tmUIRuntime.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QSessionManager>

// The common and ui services live as long as the program.
struct TtmProgram::Runtimes {
  Runtimes() {
    TtmCommonRuntime::Start();
    TtmUIRuntime::Start();
  }
  ~Runtimes() {
    TtmUIRuntime::Stop();
    TtmCommonRuntime::Stop();
  }
};

void TtmProgram::SetUpApplication(QApplication& app) {
  // No application display name: the toolkit would append it to every window
  // title, and each window's title is its caption alone.
  // The program lives as long as its workbook windows or an update; the
  // finish sequence alone ends it.
  QApplication::setQuitOnLastWindowClosed(false);
  // The bars' hints come up without delay (before the palette: a new style
  // brings its own).
  TtmHintForNoPause::Install();
  if (const TmvSkin* skin = TmvSkinManager::FindSkin(TmvSkinManager::kSilverSkin))
    app.setPalette(skin->Palette);
}

TtmProgram::TtmProgram(const QStringList& arguments)
    : runtimes_(std::make_unique<Runtimes>()), webPolicy_(std::make_unique<TtmWebPolicy>()), arguments_(arguments) {
  // The online client's boxes and sign-in dialog, and the desktop's handlers
  // for links and mail: without them sign-in could never be answered and the
  // program would end itself at its first window.
  TtmOnlineUIWidgets::Install();
  TtmDesktopShell::Install();
  // The toolkit names whole addresses in its warnings; a page's sign-in query
  // (user id, sign-on id) never reaches the error output.
  tmQtMessageFilter::Install();
  // The vessel windows print and mail their report through the printing part.
  TtmVesselReportLink::Install();
}

TtmProgram::~TtmProgram() {
  // A mail helper that has not answered yet is decided by the next start; nothing of
  // the program is told any more.
  tmplatform::AbandonMailHandOffs();
  // The main form refers to the windows and modules, the windows to the modules.
  mainForm_.reset();
  windows_.reset();
  webPolicy_->CommunicationData = nullptr;
  analysisPrint_.reset();
  sheetPrint_.reset();
  resultPrint_.reset();
  modules_.reset();
  application_.reset();
  // The browser windows went with the modules; their page views' maker goes after.
  pageViews_.reset();
  webPolicy_.reset();
}

ItmWebPolicy& TtmProgram::WebPolicy() { return *webPolicy_; }

void TtmProgram::SetPageViews(std::unique_ptr<ItmEmbeddedPageViewFactory> AFactory) {
  pageViews_ = std::move(AFactory);
}

bool TtmProgram::Create() {
  application_ = std::make_unique<TtmDMApplication>(arguments_);
  // A running instance took the command line, or the lock could not be had.
  if (!application_->DataModuleCreate()) return false;
  application_->OnEndLoop = [this] {
    if (OnEnd) OnEnd();
  };

  // The option and admin dialogs and the network, session, library and service
  // modules; each workbook gets a workbook window wired to them.
  modules_ = std::make_unique<TtmProgramShellModules>(application_->SystemModel());
  TtmShellModules& shell = modules_->Modules();
  shell.Library->SetPageViews(pageViews_.get());
  webPolicy_->CommunicationData = [&shell] {
    const TmvCommunicator* communicator = shell.Network->Communication().SessionCommunicator();
    return communicator && communicator->CommunicateInfo ? *communicator->CommunicateInfo : TmvCommunicateInfo();
  };
  // The print forms, made once and kept for the run in this order; the sheet
  // print exports the windows' sheets behind the service module's progress
  // window.
  resultPrint_ = std::make_unique<TtmWorkbookResultPrintForm>();
  TtmProgramShellModules* modules = modules_.get();
  sheetPrint_ = std::make_unique<TtmWorkbookSheetPrint>(
      modules_->ProgressBar(), &modules_->Modules().Library->PTD(), [modules] { return modules->RootDir(); },
      [modules] { return modules->DefaultDataDir(); });
  analysisPrint_ = std::make_unique<TtmAnalysisPrintForm>();
  windows_ = std::make_unique<TtmWorkbookWindowFactory>(&modules_->OptionForm(), &modules_->ProgressBar(),
                                                        modules_->SaveWorkbookLinks());
  TtmWorkbookWindowFactory* windows = windows_.get();
  mainForm_ = std::make_unique<TtmMainForm>(
      *application_, *modules_,
      [windows](std::unique_ptr<TtmDMWorkbook> module, const TtmrWorkbookWindowEvents& events) {
        return windows->Create(std::move(module), events);
      });
  TtmMainForm* mainForm = mainForm_.get();
  windows_->SetMainForm(mainForm);
  windows_->SetSheetPrint(sheetPrint_.get());
  windows_->SetSession(modules_->Modules().Session.get());
  windows_->SetLibraryParts(shell.Library.get());
  windows_->SetAnalysisPrint(analysisPrint_.get());
  windows_->SetWorkbookResultPrint(resultPrint_.get());
  shell.Network->SetBrowserCommand(mainForm);
  windows_->SetCommands(std::make_unique<TtmWorkbookCommands>(*modules_, *mainForm));
  modules_->SetCurrentWindow([mainForm] { return mainForm->CurrentShellWindow(); });
  // Installing an update closes the windows as the user would and ends the program
  // through its finish sequence.
  TtmDMApplication* application = application_.get();
  modules_->Modules().Library->Update().SetProgramEnd([mainForm] { return mainForm->CloseAllWorkbookForms(); },
                                                      [application] { application->Finish(); });
  if (qApp) {
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, mainForm, [mainForm](QSessionManager& manager) {
      if (!mainForm->QueryEndSession()) manager.cancel();
    });
  }
  return true;
}

bool TtmProgram::Start() {
  application_->Start();
  return !application_->IsFinished();
}

bool TtmProgram::IsFinished() const { return application_ && application_->IsFinished(); }
