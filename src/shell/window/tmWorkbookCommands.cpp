#include "shell/window/tmWorkbookCommands.h"

#include "common/runtime/tmError.h"
#include "common/types/tmType.h"
#include "common/text/tmUtils.h"
#include "shell/dialogs/tmAdminForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/files/tmDirectoryExplorerForm.h"
#include "shell/files/tmOpenWorkbookForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/vessel/OldVesselImporter.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmPopup.h"

#include <QDialog>
#include <QWidget>

TtmWorkbookCommands::TtmWorkbookCommands(TtmProgramShellModules& modules, TtmMainForm& mainForm)
    : modules_(modules), mainForm_(mainForm) {}

TtmWorkbookCommands::~TtmWorkbookCommands() = default;

bool TtmWorkbookCommands::CreateNewWorkbook(std::unique_ptr<TtmDMWorkbook>& AModule) {
  return modules_.CreateNewWorkbook(AModule);
}

int TtmWorkbookCommands::OpenWorkbook(QWidget* AOwner, QWidget*& AOpenedForm) {
  AOpenedForm = nullptr;
  if (!directoryExplorer_) directoryExplorer_ = std::make_unique<TtmDirectoryExplorerForm>();
  QWidget* opened = nullptr;
  TtmrOpenWorkbookLinks links;
  links.ViewModel = &modules_.Modules().Service->OpenWorkbookViewModel;
  links.ProgressBar = &modules_.ProgressBar();
  links.DirectoryExplorer = directoryExplorer_.get();
  links.GetRootDir = [this] { return modules_.RootDir(); };
  links.SetRootDir = [this](const QString& ADir) { modules_.SetRootDir(ADir); };
  links.GetDefaultDataDir = [this] { return modules_.DefaultDataDir(); };
  links.IsWorkbookOpen = [this](const QString& AFileName) { return mainForm_.IsWorkbookOpen(AFileName); };
  links.OpenSupportPage = [this] { modules_.Browser().OpenPage(TtmeLibraryPage::tmeLpSupport, {}); };
  // The chosen file goes through the load dialog into a window (an empty one,
  // the one that already shows it, or a new one).
  links.LoadWorkbook = [this, &opened](const QString& AFileName, const QString& ASheetUID, QWidget* ALoadOwner) {
    ItmWorkbookWindow* window = nullptr;
    const int result = mainForm_.LoadWorkbookForm().LoadWorkbook(window, AFileName, ALoadOwner, ASheetUID);
    if (result == QDialog::Accepted && window) opened = window->Widget();
    return result;
  };
  TtmOpenWorkbookForm dialog(links);
  TtmrWorkbookFileData chosen;
  const int result = dialog.OpenWorkbook(AOwner, chosen);
  if (result == QDialog::Accepted) AOpenedForm = opened;
  return result;
}

int TtmWorkbookCommands::ReloadWorkbook(QWidget* AOwner, const QString& AFileName, const QString& ASheetUID) {
  // The owner shows the file, so the load dialog asks before reopening it and
  // then replaces the owner's workbook.
  ItmWorkbookWindow* window = nullptr;
  return mainForm_.LoadWorkbookForm().LoadWorkbook(window, AFileName, AOwner, ASheetUID);
}

bool TtmWorkbookCommands::SendEmail(const QString& AFileName, QWidget* AOwner) {
  // The workbook file is the user's: it stays whatever becomes of the mail. A helper
  // that answers later that no mail program took it is told then.
  tmplatform::TmvMailHandOff handOff;
  handOff.OnNotTaken = [] { TtmPopup::MsgError(GlobalError, true); };
  return TtmUtils::SendEmail(AFileName, AOwner ? quintptr(AOwner->winId()) : quintptr(0), handOff);
}

TtmeSignInOutcome TtmWorkbookCommands::SignIn(QWidget* AOwner) {
  TtmDMSession& session = *modules_.Modules().Session;
  if (session.IsShowingSignIn()) return TtmeSignInOutcome::AlreadyShowing;
  // Only an error of this sign-in counts.
  GlobalError.Clear();
  if (session.ShowSignIn(AOwner)) return TtmeSignInOutcome::SignedOn;
  return GlobalError.IsError() ? TtmeSignInOutcome::Failed : TtmeSignInOutcome::Closed;
}

void TtmWorkbookCommands::ShowNotice(QWidget* AOwner) {
  modules_.Modules().Library->NoticePopup().ShowPopupNotice(AOwner);
}

int TtmWorkbookCommands::ImportOldVessels(QWidget* AOwner) {
  TtmDMLibrary* library = modules_.Modules().Library.get();
  if (!library) return 0;
  TtmOldVesselImporter importer(library->VLS(), modules_.ProgressBar());
  return importer.Execute(AOwner);
}

int TtmWorkbookCommands::ShowOptions(QWidget* AOwner, int APageIndex) {
  return modules_.ShowOptionDialog(AOwner, APageIndex);
}

int TtmWorkbookCommands::ShowAdmin(QWidget* AOwner) { return modules_.AdminForm().ShowModal(AOwner); }

QString TtmWorkbookCommands::GetServerCaption() const {
  QString caption;
  modules_.AdminForm().GetServerCaption(caption);
  return caption;
}

void TtmWorkbookCommands::NotifyOptionObservers() { modules_.OptionForm().NotifyObservers(); }

bool TtmWorkbookCommands::UpdatePortTable() { return modules_.Modules().Library->PTD().UpdatePTDData(); }

int TtmWorkbookCommands::ShowComments(QWidget* AOwner) { return modules_.ShowUserReport(AOwner); }

int TtmWorkbookCommands::ShowAbout(QWidget* AOwner) {
  return modules_.Modules().Library->AboutDialog().ShowModal(AOwner);
}

bool TtmWorkbookCommands::ShowPage(TtmeWorkbookPage APage, int AWidth, int AHeight, QWidget* AOwner,
                                   QAction* AFallback) {
  TtmDMLibrary& library = *modules_.Modules().Library;
  switch (APage) {
    case TtmeWorkbookPage::BunkerIndex: return library.ShowBunkerPricePage(AWidth, AHeight, AFallback, AOwner);
    case TtmeWorkbookPage::Weather: return library.ShowWeatherPage(AWidth, AHeight, AFallback, AOwner);
    case TtmeWorkbookPage::SECANotice: return library.ShowSECANoticePage(AWidth, AHeight, AFallback, AOwner);
    case TtmeWorkbookPage::Help: return library.OpenSupportPage(AFallback);
    case TtmeWorkbookPage::MyAccount: return library.OpenMyAccountPage(AFallback);
    case TtmeWorkbookPage::FAQ: return library.OpenFAQPage(AFallback);
    case TtmeWorkbookPage::QuickHelp: return library.OpenQuickHelpPage(AFallback);
    case TtmeWorkbookPage::ContactUs: return library.OpenAboutUsPage(AFallback);
    case TtmeWorkbookPage::HomePage: return library.OpenHomePage(AFallback);
  }
  return false;
}

bool TtmWorkbookCommands::IsUpdatePermissionAllowed() const {
  return modules_.Modules().Library->Update().IsPermissionAllowed();
}

void TtmWorkbookCommands::CheckForUpdates(bool AIsShowMessage) {
  modules_.Modules().Library->CheckForUpdates(AIsShowMessage);
}
