#include "shell/window/tmWorkbookWindow.h"

#include "common/runtime/tmError.h"
#include "model/service/tmPortService.h"
#include "model/tmPortModel.h"
#include "online/ptd/tmPTD.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookPortTable.h"
#include "shell/files/tmSaveWorkbookForm.h"
#include "shell/modules/DMLibrary.h"
#include "shell/modules/DMSession.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookWindowParts.h"
#include "vessellist/widgets/tmcxListViewforVesselList.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

// --- The adapter -------------------------------------------------------------------

void TtmWorkbookWindowAdapter::SetForm(TtmWorkbookForm* form) {
  form_ = form;
  window_ = form;
}

QWidget* TtmWorkbookWindowAdapter::Widget() { return Form(); }

TtmDMWorkbook* TtmWorkbookWindowAdapter::Workbook() const { return Form() ? Form()->Workbook() : nullptr; }

bool TtmWorkbookWindowAdapter::IsLoaded() const {
  TtmDMWorkbook* module = Workbook();
  return module && module->WorkbookViewModel() && module->WorkbookViewModel()->GetIsLoaded();
}

QString TtmWorkbookWindowAdapter::LoadFile() const {
  return IsLoaded() ? Workbook()->WorkbookViewModel()->GetLoadFile() : QString();
}

bool TtmWorkbookWindowAdapter::IsChanged() const {
  TtmDMWorkbook* module = Workbook();
  return module && module->GetIsChanged();
}

bool TtmWorkbookWindowAdapter::IsEmptyWorkbook() const {
  // A workbook not loaded from a file and without changes holds nothing the
  // user would lose.
  return Form() && !IsLoaded() && !IsChanged();
}

void TtmWorkbookWindowAdapter::ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> module) {
  if (Form()) Form()->ReplaceWorkbook(std::move(module));
}

void TtmWorkbookWindowAdapter::ShowAndSelectSheet(const QString& sheetUID) {
  if (Form()) Form()->ShowAndSelectSheet(sheetUID);
}

void TtmWorkbookWindowAdapter::CloseWindow() {
  if (Form()) Form()->close();
}

bool TtmWorkbookWindowAdapter::HasSheet(const QString& sheetUID) const {
  TtmDMWorkbook* module = Workbook();
  TtmWorkbookViewModel* workbook = module ? module->WorkbookViewModel() : nullptr;
  if (!workbook) return false;
  const int index = workbook->SheetIndexByUID(sheetUID);
  return index >= 0 && index < workbook->GetSheetCount();
}

bool TtmWorkbookWindowAdapter::IsReadyForRoute() const {
  TtmSheetViewModel* sheet = Form() ? Form()->SheetViewModel() : nullptr;
  return sheet && sheet->GetIsActivated() && sheet->GetIsEmpty();
}

QString TtmWorkbookWindowAdapter::CurrentSheetUID() const {
  TtmDMWorkbook* module = Workbook();
  TtmWorkbookViewModel* workbook = module ? module->WorkbookViewModel() : nullptr;
  if (!workbook) return {};
  const int index = workbook->GetActiveSheetIndex();
  if (index < 0 || index >= workbook->GetSheetCount()) return {};
  return workbook->GetSheetViewSet(index).ItemUID.GetItemUID();
}

bool TtmWorkbookWindowAdapter::ImportRoute(const QString& fileName, bool& notEnoughRoom) {
  notEnoughRoom = false;
  // A window just made finishes its first show on a later turn: only then does
  // it follow the sheet and count the workbook as unsaved from there on. A route
  // imported before would not be shown and would count as saved, so the steps
  // run now (the later turn then finds them done).
  if (Form()) Form()->CompleteFirstShow();
  TtmSheetViewModel* sheet = Form() ? Form()->SheetViewModel() : nullptr;
  if (!sheet) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         QStringLiteral("The workbook window has no sheet to import the route into."));
    return false;
  }
  // One undo point for the whole import, taken back when the import fails (a
  // point that could not be stored is not taken back: that would drop an older
  // one); the import counts as every change of the sheet made outside its grids.
  bool imported = false;
  Form()->ChangeSheet([&] {
    const bool pushed = sheet->PushUndoPoint(QString());
    imported = sheet->ExecuteFromDistance(fileName, notEnoughRoom);
    if (!imported && pushed) sheet->PopUndoPoint();
  });
  return imported;
}

void TtmWorkbookWindowAdapter::AcExitBySystem() {
  if (Form()) Form()->ExitBySystem();
}

// --- The shell's parts as the windows see them -----------------------------------------

class TtmWorkbookWindowFactory::Links : public ItmMainFormLink,
                                        public ItmSessionLink,
                                        public ItmProgressLink,
                                        public ItmSaveWorkbookLink {
 public:
  Links(ItmOptions* options, TtmProgressBar* progress, const TtmrSaveWorkbookLinks& saveLinks)
      : options_(options), progress_(progress), saver_(WithWindowsOfFiles(saveLinks)) {}

  ItmOptions* options_;
  TtmProgressBar* progress_;
  TtmMainForm* mainForm_ = nullptr;
  TtmDMSession* session_ = nullptr;
  TtmDMLibrary* library_ = nullptr;
  ItmSheetPrintLink* sheetPrint_ = nullptr;
  TtmSaveWorkbookForm saver_;
  // The port table as the windows' port cells see it.
  TtmWorkbookPortTable portTable_;

  // ItmSessionLink over the session module.
  bool IsSignOn() const override { return session_ && session_->GetIsSignOn(); }
  TtmrSession SessionData() const override { return session_ ? session_->Session().SessionData() : TtmrSession(); }
  bool SignOut() override { return session_ && session_->SignOut(); }
  void AttachObserver(const TtmPullObserver& AObserver) override {
    if (session_) session_->AttachObserver(AObserver);
  }
  void DetachObserver(const TtmPullObserver& AObserver) override {
    if (session_) session_->DetachObserver(AObserver);
  }
  void NotifyObservers() override {
    if (session_) session_->NotifyObservers();
  }

  // ItmMainFormLink over the main form's window list.
  int GetWorkbookFormCount() const override { return mainForm_ ? mainForm_->GetWorkbookFormCount() : 0; }
  QWidget* GetWorkbookForm(int AIndex) const override {
    if (!mainForm_ || AIndex < 0 || AIndex >= mainForm_->GetWorkbookFormCount()) return nullptr;
    ItmWorkbookWindow* window = mainForm_->GetWorkbookForm(AIndex);
    return window ? window->Widget() : nullptr;
  }
  void SetRDMLTarget(QWidget* AForm, const QString& ASheetUID) override {
    if (mainForm_) mainForm_->SetRDMLTarget(FindWindow(AForm), AForm ? ASheetUID : QString());
  }
  bool IsRDMLTarget(const QWidget* AForm, const QString& ASheetUID) const override {
    ItmWorkbookWindow* window = FindWindow(AForm);
    return mainForm_ && window && mainForm_->IsRDMLTarget(window, ASheetUID);
  }
  // A new workbook, or a sheet duplicated into "New Workbook", opens in a
  // window of its own.
  QWidget* CreateWorkbookForm(std::unique_ptr<TtmDMWorkbook>& AModule) override {
    ItmWorkbookWindow* window = nullptr;
    if (!mainForm_ || !mainForm_->CreateWorkbookForm(window, AModule) || !window) return nullptr;
    return window->Widget();
  }

  // ItmProgressLink: the modal progress window, and the library's update window
  // (hidden before the window works on a sheet; the update goes on).
  bool GetVisible() const override { return progress_ && progress_->Visible(); }
  void HideUpdateForm() override {
    if (library_) library_->Update().HideUpdateForm();
  }
  // Get Distance runs behind the modal progress window.
  int RunGetDistance(QWidget* AOwner, const std::function<void(int&)>& ARun) override {
    if (!progress_) return ItmProgressLink::RunGetDistance(AOwner, ARun);
    return progress_->ShowModal(TtmeProgressType::tmePrgtGetDistance, ARun, AOwner, 100, 0);
  }

  // ItmSaveWorkbookLink: the save dialog, with the sheets in the order of the
  // window's tabs.
  int SaveWorkbook(TtmDMWorkbook* AWorkbook, QWidget* AOwnerForm, const QString& AFileName) override {
    if (!AWorkbook) return 3;
    auto* form = qobject_cast<TtmWorkbookForm*>(AOwnerForm);
    const QStringList order =
        tmworkbookwindow::SheetOrderForSave(AWorkbook->WorkbookViewModel(), form ? form->SheetTabView() : nullptr);
    return saver_.SaveWorkbook(*AWorkbook, AOwnerForm, AFileName, order);
  }

 private:
  // The save dialog refuses a file that another window holds.
  TtmrSaveWorkbookLinks WithWindowsOfFiles(TtmrSaveWorkbookLinks ALinks) {
    ALinks.GetOtherWindowOfFile = [this](const QString& AFileName, QWidget* AOwnerForm) {
      return OtherWindowOfFile(AFileName, AOwnerForm);
    };
    return ALinks;
  }
  // The title of a window other than AOwnerForm whose workbook was loaded from the file
  // (the same file also through another path to it).
  QString OtherWindowOfFile(const QString& AFileName, const QWidget* AOwnerForm) const {
    if (!mainForm_) return QString();
    const QString file = QFileInfo(AFileName).canonicalFilePath();
    for (int i = 0; i < mainForm_->GetWorkbookFormCount(); ++i) {
      ItmWorkbookWindow* window = mainForm_->GetWorkbookForm(i);
      if (!window || window->Widget() == AOwnerForm || !window->IsLoaded()) continue;
      const QString loaded = window->LoadFile();
      if (loaded == AFileName || (!file.isEmpty() && QFileInfo(loaded).canonicalFilePath() == file))
        return window->Widget()->windowTitle();
    }
    return QString();
  }
  ItmWorkbookWindow* FindWindow(const QWidget* AForm) const {
    if (!mainForm_ || !AForm) return nullptr;
    for (int i = 0; i < mainForm_->GetWorkbookFormCount(); ++i) {
      ItmWorkbookWindow* window = mainForm_->GetWorkbookForm(i);
      if (window && window->Widget() == AForm) return window;
    }
    return nullptr;
  }
};

TtmWorkbookWindowFactory::TtmWorkbookWindowFactory(ItmOptions* options, TtmProgressBar* progress,
                                                   const TtmrSaveWorkbookLinks& saveLinks)
    : links_(std::make_unique<Links>(options, progress, saveLinks)) {}

TtmWorkbookWindowFactory::~TtmWorkbookWindowFactory() = default;

void TtmWorkbookWindowFactory::SetMainForm(TtmMainForm* mainForm) {
  links_->mainForm_ = mainForm;
  if (libraryParts_) libraryParts_->SetBrowserCommand(mainForm);
}

void TtmWorkbookWindowFactory::SetSession(TtmDMSession* session) { links_->session_ = session; }

void TtmWorkbookWindowFactory::SetSheetPrint(ItmSheetPrintLink* sheetPrint) { links_->sheetPrint_ = sheetPrint; }

void TtmWorkbookWindowFactory::SetLibraryParts(TtmDMLibrary* library) {
  links_->library_ = library;
  libraryParts_ = library ? std::make_unique<TtmWorkbookLibraryParts>(*library, links_->options_) : nullptr;
  if (libraryParts_) libraryParts_->SetBrowserCommand(links_->mainForm_);
  if (libraryParts_) libraryParts_->SetAnalysisPrint(analysisPrint_);
  if (libraryParts_) libraryParts_->SetWorkbookResultPrint(resultPrint_);
}

void TtmWorkbookWindowFactory::SetWorkbookResultPrint(TtmWorkbookResultPrintForm* print) {
  resultPrint_ = print;
  if (libraryParts_) libraryParts_->SetWorkbookResultPrint(print);
}

void TtmWorkbookWindowFactory::SetAnalysisPrint(TtmAnalysisPrintForm* print) {
  analysisPrint_ = print;
  if (libraryParts_) libraryParts_->SetAnalysisPrint(print);
}

void TtmWorkbookWindowFactory::SetCommands(std::unique_ptr<ItmWorkbookCommandLink> commands) {
  commands_ = std::move(commands);
}

ItmWorkbookWindow* TtmWorkbookWindowFactory::Create(std::unique_ptr<TtmDMWorkbook> module,
                                                    const TtmrWorkbookWindowEvents& events) {
  auto* adapter = new TtmWorkbookWindowAdapter;
  // Every callback hands the main form the adapter; the window announces
  // itself while it is made, so the adapter learns its window right there.
  auto forward = [adapter](const std::function<void(ItmWorkbookWindow*)>& event) -> TtmWorkbookFormEvent {
    if (!event) return {};
    return [adapter, event](TtmWorkbookForm*) { event(adapter); };
  };
  TtmrWorkbookFormEvents formEvents;
  formEvents.OnCreated = [adapter, event = events.OnCreated](TtmWorkbookForm* form) {
    adapter->SetForm(form);
    if (event) event(adapter);
  };
  formEvents.OnActivated = forward(events.OnActivated);
  formEvents.OnClosed = forward(events.OnClosed);
  formEvents.OnCloseAll = forward(events.OnCloseAll);
  formEvents.OnResized = forward(events.OnResized);

  TtmrWorkbookFormLinks links;
  links.Options = links_->options_;
  // The port table and the shared vessel list are the ones the workbook's
  // module works with: the port service's table and the library's list.
  if (module) {
    const TtmrDMWorkbookLinks& moduleLinks = module->Links();
    auto* portService =
        moduleLinks.PortModel ? dynamic_cast<TtmPortService*>(moduleLinks.PortModel->Service()) : nullptr;
    if (auto* ptd = portService ? dynamic_cast<TtmPTD*>(portService->PTD()) : nullptr) {
      links_->portTable_.SetPTD(ptd);
      links.PortListTable = &links_->portTable_;
      links.PortViewTable = &links_->portTable_;
      links.PortTable = &links_->portTable_;
    }
    links.VLS = moduleLinks.VLS;
  }
  links.MainForm = links_.get();
  // The window's title names the program by the application title the
  // application data module set at start ("Tallymar 3.2.1.8 (Build 3218)").
  links.ApplicationTitle = QCoreApplication::applicationName();
  if (links_->session_) links.Session = links_.get();
  links.Progress = links_.get();
  links.SaveDialog = links_.get();
  links.SheetPrint = links_->sheetPrint_;
  // The library's parts, where the program handed them in, serve the vessel
  // list and the tool windows.
  if (libraryParts_) {
    links.VesselList = libraryParts_.get();
    links.ToolOpener = libraryParts_.get();
  }
  // The window's own drop-down list of the vessel-name cell; the window owns
  // it from its making on.
  auto* vesselDropDown = new TtmcxListViewforVesselList;
  links.VesselDropDownList = vesselDropDown;
  auto* form = new TtmWorkbookForm(nullptr, std::move(module), formEvents, links);
  if (!vesselDropDown->parentWidget()) vesselDropDown->setParent(form);
  if (commands_) form->SetCommandLink(commands_.get());
  adapter->SetForm(form);
  adapter->setParent(form);
  return adapter;
}
