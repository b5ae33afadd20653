#include "shell/tmMainForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/types/tmUserMessage.h"
#include "shell/tmDMApplication.h"
#include "shell/tmEULAForm.h"
#include "shell/tmHandOver.h"
#include "shell/tmLoadWorkbookForm.h"
#include "ui/tmPopup.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include <algorithm>

namespace {
const QString kMainFormSource = QStringLiteral("TtmMainForm");
}

TtmMainForm::TtmMainForm(TtmDMApplication& application, ItmShellModules& modules,
                         WindowFactory factory, QObject* parent)
    : QObject(parent),
      application_(application),
      modules_(modules),
      factory_(std::move(factory)),
      eula_(std::make_unique<TtmEULAForm>()) {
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
  TtmPopup::SetBaseWinControlProc([this](QWidget*& base) {
    base = current_ ? current_->Widget() : nullptr;
  });
  // A fatal error closes every window (the program then ends with the last),
  // or ends the program at once when none is open.
  TtmPopup::SetFatalErrorHook([this] {
    if (list_.empty())
      application_.Finish();
    else
      CloseAllWorkbookForms();
  });

  tray_ = new QSystemTrayIcon(this);
  tray_->setIcon(QApplication::windowIcon());
  tray_->setToolTip(QStringLiteral("Mavrel Tallymar"));
  trayMenu_ = std::make_unique<QMenu>();
  trayMenu_->addAction(QStringLiteral("Show Tallymar"), this, [this] { ShowTallymar(); });
  tray_->setContextMenu(trayMenu_.get());
  connect(tray_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
    if (r == QSystemTrayIcon::DoubleClick) ShowTallymar();
  });
}

TtmMainForm::~TtmMainForm() {
  TtmPopup::SetBaseWinControlProc(nullptr);
  TtmPopup::SetFatalErrorHook(nullptr);
}

void TtmMainForm::StartUp() {
  // 1. Agreement.
  eula_->DeleteStaleAgreementFile();
  if (!eula_->CheckAgreement()) {
    application_.Finish();
    return;
  }
  // 2. Folders (failures are ignored). Options and the regional-separator check
  // come with the option dialog.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  TtmFileUtils::EnsureDirectory(TtmFileUtils::GetTallymarDefaultDataDir());
  TtmFileUtils::EnsureDirectory(TtmFileUtils::GetAppDataDirForTallymar());
  // 3. Data modules.
  if (!modules_.StartModules()) {
    TtmPopup::MsgError(GlobalError, true);
    application_.Finish();
    return;
  }
  // 4 (file association) and 5 (personal information) come with the option
  // dialog's wiring. 6. Automatic sign-in. 7. Open-workbook background task.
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
  tray_->hide();
}

void TtmMainForm::HandOver(const TtmrHandOverFrame& frame) {
  if (!list_.empty() && !modules_.IsSignedOn()) return;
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
      if (!AcOpenNew()) ShowFailure();
      handOverPath_ = frame.Path;
      if (!AcOpenFile()) ShowFailure();
      break;
  }
}

void TtmMainForm::ShowFailure() { TtmPopup::MsgError(GlobalError, true); }

bool TtmMainForm::CreateNewWorkbookWindow() {
  std::unique_ptr<TtmDMWorkbook> module;
  if (!modules_.CreateNewWorkbook(module)) return false;
  ItmWorkbookWindow* form = nullptr;
  if (!CreateWorkbookForm(form, module)) return false;
  form->ShowAndSelectSheet({});
  return true;
}

bool TtmMainForm::AcOpenNew() {
  if (!list_.empty()) {
    if (current_) current_->ShowAndSelectSheet({});
    return true;
  }
  return CreateNewWorkbookWindow();
}

bool TtmMainForm::AcOpenFile() {
  ItmWorkbookWindow* form = nullptr;
  if (FindWorkbookFormByFile(form, handOverPath_)) {
    form->ShowAndSelectSheet({});
    return true;
  }
  if (load_->LoadWorkbook(form, handOverPath_, nullptr, {}) != 1) return false;
  form->ShowAndSelectSheet({});
  return true;
}

bool TtmMainForm::AcOpenRDML() {
  // The route import into a sheet comes with the workbook window.
  GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                       QStringLiteral("Route files cannot be imported in this version."));
  return false;
}

void TtmMainForm::ShowTallymar() {
  if (!AcOpenNew()) ShowFailure();
}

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
  if (list_.size() >= std::size_t(kMaxWorkbookForms)) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         TtmUserMessage::MsgMaxWorkbook());
    return false;
  }
  form = factory_(std::move(module), events_);
  return form != nullptr;
}

ItmWorkbookWindow* TtmMainForm::GetWorkbookForm(int index) const {
  return index >= 0 && index < GetWorkbookFormCount() ? list_[std::size_t(index)] : nullptr;
}

void TtmMainForm::WorkbookFormCreated(ItmWorkbookWindow* form) {
  list_.push_back(form);
  tray_->hide();
}

void TtmMainForm::WorkbookFormActivated(ItmWorkbookWindow* form) { current_ = form; }

void TtmMainForm::WorkbookFormClosed(ItmWorkbookWindow* form) {
  if (form && form->Widget()) form->Widget()->setEnabled(false);
  list_.erase(std::remove(list_.begin(), list_.end(), form), list_.end());
  if (current_ == form) current_ = nullptr;
  if (!list_.empty()) return;
  TtmLog::Debug(QStringLiteral("Terminate Process: WorkbookForm Count is Zero. "), kMainFormSource);
  if (modules_.IsUpdating()) {
    TtmLog::Debug(QStringLiteral("Terminate Process: Updating. TrayIcon"), kMainFormSource);
    tray_->show();
  } else {
    TtmLog::Debug(QStringLiteral("Terminate Process: Call Application Finish"), kMainFormSource);
    application_.Finish();
  }
}

bool TtmMainForm::CloseAllWorkbookForms() {
  for (int i = GetWorkbookFormCount() - 1; i >= 0; --i) {
    ItmWorkbookWindow* w = GetWorkbookForm(i);
    if (!w || !w->IsChanged()) continue;
    const int before = GetWorkbookFormCount();
    w->ShowAndSelectSheet({});
    w->CloseWindow();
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

bool TtmMainForm::QueryEndSession() {
  TtmLog::Info(QStringLiteral("Query WindowsSessionEnd"), kMainFormSource);
  if (current_) CloseAllWorkbookForms();
  return list_.empty();
}
