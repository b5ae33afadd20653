/*
 * Runs the program's life around list_, the open workbook windows. The application calls StartUp
 * and Shutdown through its hooks, and StartUp ends by listening for hand-overs, whose frames
 * HandOver turns into new windows, opened files or imported routes. Windows enter and leave list_
 * through the callbacks in events_, not through the code that makes or closes them, so those
 * callbacks must reach this object for as long as a window lives. When the last window leaves the
 * list, the program finishes, or stays in the tray while an update runs. Steps that fail leave
 * their reason in GlobalError, which ShowFailure displays.
 */
#include "shell/tmMainForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmFileUtils.h"
#include "common/text/mvURL.h"
#include "common/types/tmType.h"
#include "common/widgets/mvURLMessages.h"
#include "common/widgets/tmModalBackend.h"
#include "platform/tmMailHandOff.h"
#include "platform/tmShell.h"
#include "common/types/tmUserMessage.h"
#include "shell/modules/tmShellInterfaces.h"
#include "common/runtime/tmMessage.h"
#include "shell/mvSplash.h"
#include "shell/tmDMApplication.h"
#include "shell/tmEULAForm.h"
#include "shell/tmHandOver.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/update/mvUpdateStart.h"
#include "shell/update/tmUpdate.h"
#include "storage/option/tmSystemModel.h"
#include "ui/tips/tmHintStyle.h"
#include "ui/tmPopup.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>

namespace {
const QString kMainFormSource = QStringLiteral("TtmMainForm");
// The helper that registers the workbook file type, beside the program.
const QString kAssocRegProgram = QStringLiteral("assocreg");
}  // namespace

// Only wires things up. The start-up work waits for OnStart, so the program folder and the
// regional check can still be replaced between construction and start.
TtmMainForm::TtmMainForm(TtmDMApplication& application, ItmShellModules& modules,
                         WindowFactory factory, QObject* parent)
    : QObject(parent),
      application_(application),
      modules_(modules),
      factory_(std::move(factory)),
      eula_(std::make_unique<TtmEULAForm>()),
      regionalCheck_([](bool alternative) { return mvURL::CheckRegionalSeparators(alternative); }) {
  // The splash shows while the program starts.
  splash_ = new TmvSplash(this);
  splash_->SetProductCode(QStringLiteral("TY"));
  splash_->Show();
  TtmMessage::Process(false);
  // The program's hints stay up 6 s unless a window sets a time of its own.
  hintStyle_ = new TtmHintStyleController(this);
  hintStyle_->HintHidePause = kHintHidePause;
  // The loader gets this object as its list of windows, so files it loads are looked up and
  // counted in the same list_ as new workbooks.
  load_ = new TtmLoadWorkbookForm(
      *this, modules_.ProgressBar(), modules_.BackgroundTask(),
      [this](std::unique_ptr<TtmDMWorkbook>& module, const QString& file, const QString& uid) {
        return modules_.CreateWorkbookFromFile(module, file, uid);
      },
      this);
  application_.OnStart = [this] { StartUp(); };
  application_.OnFinish = [this] { Shutdown(); };
  events_.OnCreated = [this](ItmWorkbookWindow* w) { WorkbookFormCreated(w); };
  events_.OnActivated = [this](ItmWorkbookWindow* w) { WorkbookFormActivated(w); };
  events_.OnClosed = [this](ItmWorkbookWindow* w) { WorkbookFormClosed(w); };
  events_.OnCloseAll = [this](ItmWorkbookWindow*) { CloseAllWorkbookForms(); };
  events_.OnResized = [](ItmWorkbookWindow*) {};  // the main form has no window to follow
  // Asked again at each call, so a popup belongs to whichever window is current at that moment, or
  // to none.
  TtmPopup::SetBaseWinControlProc([this](QWidget*& base) {
    base = current_ ? current_->Widget() : nullptr;
  });
  // A fatal error closes every window (the program then ends with the last),
  // or ends the program at once when none is open.
  TtmPopup::SetFatalErrorHook([this] {
    // With no window open, WorkbookFormClosed would never run and so never finish the program;
    // that is why Finish is called directly here.
    if (list_.empty())
      application_.Finish();
    else
      CloseAllWorkbookForms();
  });

  // A tray icon starts hidden. WorkbookFormClosed shows it when the last window goes during an
  // update, and WorkbookFormCreated hides it again.
  tray_ = new QSystemTrayIcon(this);
  tray_->setIcon(QApplication::windowIcon());
  tray_->setToolTip(QStringLiteral("Mavrel Tallymar"));
  // Held by its own pointer because a QMenu takes only a widget as parent, and setContextMenu does
  // not take ownership.
  trayMenu_ = std::make_unique<QMenu>();
  trayMenu_->addAction(QStringLiteral("Show Tallymar"), this, [this] { ShowTallymar(); });
  tray_->setContextMenu(trayMenu_.get());
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick) ShowTallymar();
  });
}

// Both hooks are static and capture this object, so they must be cleared before it goes.
TtmMainForm::~TtmMainForm() {
  TtmPopup::SetBaseWinControlProc(nullptr);
  TtmPopup::SetFatalErrorHook(nullptr);
}

// Each step builds on the ones before it: no options without an agreement, no modules before the
// last update is settled, no hand-overs before the modules run. A step that ends the start calls
// Finish first, and StartUp then just returns.
void TtmMainForm::StartUp() {
  // 1. Agreement.
  splash_->SetProgressTitle(QStringLiteral("Checking license agreement ..."));
  eula_->DeleteStaleAgreementFile();
  if (!eula_->CheckAgreement()) {
    application_.Finish();
    return;
  }
  // 2. Options, regional separators and folders.
  if (!CheckOptionsAndFolders()) return;
  // The last update: an interrupted installation finished or undone, and what the
  // updater installed, or did not, told.
  CheckLastUpdate();
  // 3. Data modules.
  if (!modules_.StartModules()) {
    TtmPopup::MsgError(GlobalError, true);
    application_.Finish();
    return;
  }
  // 4. File association. 5. Personal information.
  CheckFileExtension();
  CheckPersonalInformation();
  // 6. Automatic sign-in. 7. Open-workbook background task.
  splash_->SetProgressTitle(QStringLiteral("Signing in now ..."));
  // Sign-in comes before the background task is enabled; Shutdown undoes the two in reverse.
  modules_.SignInAutomatically();
  modules_.EnableBackgroundTask();
  // 9. Hand-overs are taken from here on.
  if (!application_.Instance()->Listen([this](const TtmrHandOverFrame& f) { HandOver(f); })) {
    TtmPopup::Msg(TtmUserMessage::MsgCannotLaunchApplication(
                      QStringLiteral("Cannot listen for other starts of the program.")),
                  TMsgDlgType::mtError);
    application_.Finish();
  }
}

// Whenever this returns false, Finish has already been called, so the caller must only return.
bool TtmMainForm::CheckOptionsAndFolders() {
  // The options are read first: the regional check names the help page on the
  // main or the alternative server.
  TtmrOption option;
  if (!modules_.LoadOptions(option)) {
    TtmPopup::MsgError(GlobalError, true);
    application_.Finish();
    return false;
  }
  const mvURL::TmvRegionalSeparatorWarning warning =
      regionalCheck_(option.NetworkOption.AlternativeServer);
  if (warning.Show) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(), warning.Text);
    QPushButton* help = box.addButton(warning.ButtonCaption, QMessageBox::AcceptRole);
    TtmModalBackend::Execute(box);
    // Choosing help opens the page and ends the program, so the separators can be changed before
    // the next start. Otherwise start-up goes on.
    if (box.clickedButton() == help) {
      mvURL::OpenURLInBrowser(warning.HelpURL);
      application_.Finish();
      return false;
    }
  }
  // Folders (failures are ignored).
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  TtmFileUtils::EnsureDirectory(TtmFileUtils::GetTallymarDefaultDataDir());
  TtmFileUtils::EnsureDirectory(TtmFileUtils::GetAppDataDirForTallymar());
  // Files made for mails that an earlier run handed off and that no mail program
  // took go now.
  tmplatform::CleanUpMailHandOffs();
  return true;
}

// Does nothing without a system model or a product code. It must run before StartModules, so that
// an interrupted installation is settled before the modules start.
void TtmMainForm::CheckLastUpdate() {
  const TtmSystemModel* system = application_.SystemModel();
  if (!system) return;
  TmvLastUpdateCheck check;
  check.Folders =
      TmvUpdateFolders::ForProgram(programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_);
  check.ProductCode = system->Data().ProductCode;
  check.ProductName = system->Data().VersionInfo.ProductName;
  check.ExeFile = system->Data().VersionInfo.OriginalFilename;
  check.ProductRegKey = QLatin1String(TtmUpdate::kProductRegKey);
  if (check.ProductCode.isEmpty()) return;
  mvUpdateStart::CheckLastUpdate(check);
}

void TtmMainForm::CheckFileExtension() {
  // Only an administrator registers the file type, and only once. The helper is
  // started as it is (no elevation is asked for) and never waited for.
  const TtmSystemModel* system = application_.SystemModel();
  if (!system || !system->Data().IsAdministration) return;
  // The key itself is the mark that registration was done. Nothing here writes it, so while it is
  // missing the step repeats at each start by an administrator.
  if (mvRegUtils::RegKeyExists(QStringLiteral("MavrelTallymar.tmd3"),
                               tmplatform::TmvRootKey::ClassesRoot))
    return;
  splash_->SetProgressTitle(QStringLiteral("Checking Extentions ..."));
  TtmPopup::Msg(TtmUserMessage::MsgRegisterNewFileExtension(), TMsgDlgType::mtInformation);
  const QString folder = programDir_.isEmpty() ? QCoreApplication::applicationDirPath() : programDir_;
  const QString helper = QDir(folder).filePath(kAssocRegProgram);
  if (!QFileInfo(helper).isFile()) return;
  tmplatform::TmvShellBackend::Current().StartDetached(helper, {QStringLiteral("RegistrationQKICON")});
}

void TtmMainForm::CheckPersonalInformation() {
  // Asked only once the options dialog has its Personal Information page.
  constexpr int kPersonalInformationPage = 1;
  if (!modules_.HasOptionPage(kPersonalInformationPage)) return;
  splash_->SetProgressTitle(QStringLiteral("Checking personal information ..."));
  TtmrOption option;
  modules_.GetOptionData(option);
  const TtmrPersonalOption& p = option.PersonalOption;
  // One filled field is enough to skip the dialog: with only Email set, nothing is asked. The text
  // is not trimmed, so a single blank counts as filled.
  if (p.Department.isEmpty() && p.Title.isEmpty() && p.Name.isEmpty() && p.Company.isEmpty() &&
      p.Phone.isEmpty() && p.Email.isEmpty())
    modules_.ShowOptionDialog(nullptr, kPersonalInformationPage);
}

// The instance is closed first, before anything a hand-over would need is taken down. The
// background task then stops before the sign-out.
void TtmMainForm::Shutdown() {
  TtmLog::Debug(QStringLiteral("Terminate Process: Application Termination Event"), kMainFormSource);
  application_.Instance()->Close();
  try {
    TtmLog::Debug(QStringLiteral("Terminate Process: Stop OpenWorkbookBackgroundTask"), kMainFormSource);
    modules_.DisableBackgroundTask();
    if (modules_.IsSignedOn()) {
      TtmLog::Debug(QStringLiteral("Terminate Process: SignOut"), kMainFormSource);
      modules_.SignOut();
    }
  } catch (...) {
  }
  TtmLog::Debug(QStringLiteral("Terminate Process: MainForm Close"), kMainFormSource);
  TtmLog::Debug(QStringLiteral("Terminate Process: MainForm Close Event"), kMainFormSource);
  splash_->Hide();
  tray_->hide();
}

// While windows are open but nobody is signed on, the request is dropped without a message. With
// no window open it goes through even when signed out.
void TtmMainForm::HandOver(const TtmrHandOverFrame& frame) {
  if (!list_.empty() && !modules_.IsSignedOn()) return;
  splash_->SetProgressTitle(QStringLiteral("Loading Workbook ..."));
  TtmMessage::Process(false);
  splash_->Hide();
  switch (frame.Kind) {
    case TtmeCopyDataKind::tmeCdkOpenNew:
      if (!AcOpenNew()) ShowFailure();
      break;
    case TtmeCopyDataKind::tmeCdkImportRoute:
      if (!AcOpenNew()) ShowFailure();
      handOverPath_ = frame.Path;
      if (!AcOpenRDML()) ShowFailure();
      break;
    case TtmeCopyDataKind::tmeCdkOpenFile:
      // Makes sure a window exists before the file is loaded; with windows already open it only
      // brings the current one forward. A failure here is shown, but the file is still tried.
      if (!AcOpenNew()) ShowFailure();
      // Kept in a member because AcOpenFile and AcOpenRDML take no argument and read the path from
      // there.
      handOverPath_ = frame.Path;
      if (!AcOpenFile()) ShowFailure();
      break;
  }
}

void TtmMainForm::ShowFailure() { TtmPopup::MsgError(GlobalError, true); }

// Makes the data module first, then its window. If the window is refused, the module is still
// owned here and is freed on return. The output pointer is written only on success.
bool TtmMainForm::CreateNewWorkbookWindow(ItmWorkbookWindow** created) {
  std::unique_ptr<TtmDMWorkbook> module;
  if (!modules_.CreateNewWorkbook(module)) return false;
  ItmWorkbookWindow* form = nullptr;
  if (!CreateWorkbookForm(form, module)) return false;
  form->ShowAndSelectSheet({});
  if (created) *created = form;
  return true;
}

bool TtmMainForm::AcOpenNew() {
  // Any open window is enough, so no second empty one is made. Right after the current window
  // closed there may be no current one; the call then succeeds without showing anything.
  if (!list_.empty()) {
    if (current_) current_->ShowAndSelectSheet({});
    return true;
  }
  return CreateNewWorkbookWindow();
}

bool TtmMainForm::AcOpenFile() {
  ItmWorkbookWindow* form = nullptr;
  // A file that is already open is brought forward instead of loaded again, so the loader has no
  // reload to ask about.
  if (FindWorkbookFormByFile(form, handOverPath_)) {
    form->ShowAndSelectSheet({});
    return true;
  }
  if (load_->LoadWorkbook(form, handOverPath_, nullptr, {}) != 1) return false;
  form->ShowAndSelectSheet({});
  return true;
}

void TtmMainForm::ShowTallymar() {
  if (!AcOpenNew()) ShowFailure();
}

// Compares the paths character by character, so a different spelling of the same file does not
// match. The form is left untouched when nothing matches.
bool TtmMainForm::FindWorkbookFormByFile(ItmWorkbookWindow*& form, const QString& fileName) {
  for (ItmWorkbookWindow* w : list_) {
    if (w->IsLoaded() && w->LoadFile() == fileName) {
      form = w;
      return true;
    }
  }
  return false;
}

bool TtmMainForm::IsWorkbookOpen(const QString& fileName) {
  ItmWorkbookWindow* form = nullptr;
  return FindWorkbookFormByFile(form, fileName);
}

bool TtmMainForm::FindEmptyWorkbookForm(ItmWorkbookWindow*& form) {
  for (ItmWorkbookWindow* w : list_) {
    if (w->IsEmptyWorkbook()) {
      form = w;
      return true;
    }
  }
  return false;
}

bool TtmMainForm::CreateWorkbookForm(ItmWorkbookWindow*& form,
                                     std::unique_ptr<TtmDMWorkbook>& module) {
  // Checked before the module is moved, so a refused caller keeps it. With 24 windows open the
  // 25th is made; with 25 open the call fails with an information-level error.
  if (list_.size() >= std::size_t(kMaxWorkbookForms)) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgMaxWorkbook());
    return false;
  }
  // The new window is not added to list_ here; it adds itself by reporting OnCreated while the
  // factory runs.
  form = factory_(std::move(module), events_);
  return form != nullptr;
}

// Gives null for an index out of range, which CloseAllWorkbookForms relies on when the list
// shrinks under its loop.
ItmWorkbookWindow* TtmMainForm::GetWorkbookForm(int index) const {
  return index >= 0 && index < GetWorkbookFormCount() ? list_[std::size_t(index)] : nullptr;
}

ItmShellWindow* TtmMainForm::CurrentShellWindow() const {
  return dynamic_cast<ItmShellWindow*>(current_);
}

void TtmMainForm::WorkbookFormCreated(ItmWorkbookWindow* form) {
  list_.push_back(form);
  tray_->hide();
}

void TtmMainForm::WorkbookFormActivated(ItmWorkbookWindow* form) {
  // Only a listed window becomes current: an activation that arrives after its
  // window closed must not leave a dangling current window.
  if (form && std::find(list_.begin(), list_.end(), form) == list_.end()) return;
  current_ = form;
}

// Every reference to the window held here is dropped before the list is checked for being empty.
// No other window is made current; the next activation does that.
void TtmMainForm::WorkbookFormClosed(ItmWorkbookWindow* form) {
  if (form && form->Widget()) form->Widget()->setEnabled(false);
  list_.erase(std::remove(list_.begin(), list_.end(), form), list_.end());
  if (current_ == form) current_ = nullptr;
  if (rdmlTargetForm_ == form) rdmlTargetForm_ = nullptr;
  if (!list_.empty()) return;
  TtmLog::Debug(QStringLiteral("Terminate Process: WorkbookForm Count is Zero. "), kMainFormSource);
  // While an update runs the program stays alive, and the tray icon is the way back to a window
  // through ShowTallymar. Otherwise this is what ends the program, since the toolkit's own quit on
  // the last closed window is switched off.
  if (modules_.IsUpdating()) {
    TtmLog::Debug(QStringLiteral("Terminate Process: Updating. TrayIcon"), kMainFormSource);
    tray_->show();
  } else {
    TtmLog::Debug(QStringLiteral("Terminate Process: Call Application Finish"), kMainFormSource);
    application_.Finish();
  }
}

// Changed windows go first, so a cancel leaves the unchanged ones open. Closing the last window
// also finishes the program through WorkbookFormClosed, unless an update runs.
bool TtmMainForm::CloseAllWorkbookForms() {
  // Runs from the end because each close removes an entry: with three windows and only index 1
  // changed, index 2 is skipped, index 1 closes, and index 0 is still in place.
  for (int i = GetWorkbookFormCount() - 1; i >= 0; --i) {
    ItmWorkbookWindow* w = GetWorkbookForm(i);
    if (!w || !w->IsChanged()) continue;
    const int before = GetWorkbookFormCount();
    w->ShowAndSelectSheet({});
    w->CloseWindow();
    // A cancel is recognised by the count alone: 3 before and 3 after means the window stayed.
    // This needs the window to report OnClosed before CloseWindow returns.
    if (GetWorkbookFormCount() >= before) return false;
  }
  for (int i = GetWorkbookFormCount() - 1; i >= 0; --i) {
    if (ItmWorkbookWindow* w = GetWorkbookForm(i)) {
      w->ShowAndSelectSheet({});
      w->CloseWindow();
    }
  }
  return list_.empty();
}

// The answer comes from list_ itself, so a window that stayed open makes it false, and the
// program's session handler then cancels the end of the session.
bool TtmMainForm::QueryEndSession() {
  TtmLog::Info(QStringLiteral("Query WindowsSessionEnd"), kMainFormSource);
  if (current_) CloseAllWorkbookForms();
  return list_.empty();
}
