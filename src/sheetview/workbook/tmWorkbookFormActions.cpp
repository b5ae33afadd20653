/*
 * Runs the commands of one workbook window. The constructor builds the actions and menus with this
 * object as their target and ties labels, buttons and status panels to those actions.
 * ExecuteAction then turns a command id into a method here, a call on the window or a call through
 * a link to the shell. The links for commands, options, the main form and printing may be absent,
 * and a command that needs a missing one does nothing. Failures are left in GlobalError by the
 * code that fails and shown through ShowErrorRecord. UpdateStates pulls the option, undo and
 * version state back into the actions.
 */
#include "sheetview/workbook/tmWorkbookFormActions.h"

#include "common/runtime/tmError.h"
#include "common/system/tmFileUtils.h"
#include "common/text/tmUtils.h"
#include "common/types/tmmvType.h"
#include "platform/tmRegularFile.h"
#include "platform/tmShell.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "sheetview/history/tmHistoryForms.h"
#include "sheetview/port/tmPortRotationView.h"
#include "sheetview/vessel/tmVesselSectionViews.h"
#include "sheetview/tabs/GetDistance.h"
#include "sheetview/tabs/tmSheetTabCustomView.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "storage/option/tmSystemModel.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "ui/tmPopup.h"
#include "ui/tmView.h"
#include "ui/tmViewMessage.h"
#include "ui/viewitems/core/tmPortViewType.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "tmVersion.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

namespace {

using Id = TtmWorkbookActionId;

// The desktop calculators looked for on PATH, in this order.
const char* const kWorkbookCalculators[] = {"gnome-calculator", "kcalc",    "galculator", "mate-calc",
                                            "qalculate-qt",     "qalculate-gtk", "xcalc"};

}  // namespace

// --- The window's side ------------------------------------------------------------

void TtmWorkbookForm::SetCommandLink(ItmWorkbookCommandLink* ALink) {
  // A link handed over before the window has its actions object is dropped here, not kept for
  // later, so the actions must be built first.
  if (FWindowActions) FWindowActions->SetCommandLink(ALink);
}

// --- Construction and states ------------------------------------------------------

TtmWorkbookFormActions::TtmWorkbookFormActions(TtmWorkbookForm* AForm)
    : QObject(AForm), FForm(AForm), FGetDistance(std::make_unique<TtmGetDistanceForm>()) {
  // Comes before anything else in the body: Action() goes straight through FActions, and the
  // hooks, ConnectControls and UpdateStates below depend on it.
  FActions = std::make_unique<TtmWorkbookActions>(AForm, this, this);
  FActions->BuildMenus(AForm);
  // F10 belongs to To Distance and never reaches the menu bar: the window
  // takes the key itself and runs its To Distance hook.
  Action(Id::ToDistance)->setShortcut(QKeySequence());
  // This hook and the next keep a bare pointer to this object inside the window, so the destructor
  // has to clear them.
  FForm->ToDistanceAction = [this] { Action(Id::ToDistance)->ExecuteGuarded(); };
  FForm->SignInAction = [this] { Action(Id::SignIn)->ExecuteGuarded(); };

  // Behind the shell's progress window; without one the runner runs the
  // request straight through.
  if (ItmProgressLink* progress = FForm->FLinks.Progress) {
    // The link is captured as it is now. A progress link given to the window later is not picked
    // up, and this one has to live as long as FGetDistance may run.
    FGetDistance->SetProgressWindow([progress](QWidget* AOwner, const std::function<void(int&)>& ARun) {
      return progress->RunGetDistance(AOwner, ARun);
    });
  }
  // The sheet's view model is looked up at each run and not captured, so the request works on the
  // sheet that is current then. Without a sheet the answer is mrCancel, which GetDistance takes as
  // a reason to skip its notices. The two flags go to ShowModal in the opposite order to the
  // runner's own parameters.
  GetDistanceRunner = [this](bool AIsSilent, bool& AIsNotEnough) {
    TtmSheetViewModel* vm = FForm->SheetViewModel();
    if (!vm) return mrCancel;
    return FGetDistance->ShowModal(vm, FForm, AIsNotEnough, AIsSilent);
  };
  ConnectControls();
  // Status panels 3 and 4 run the navigation option and anti-piracy
  // commands; panel 5 toggles the (S)ECA option window.
  for (int panel : {3, 4, 5}) {
    // The panels are plain labels without a click signal, so their clicks are caught in
    // eventFilter. A panel the window does not have is skipped.
    if (QLabel* label = FForm->StatusPanel(panel)) label->installEventFilter(this);
  }
  // Runs last, when the buttons already listen to their actions, so states that change here reach
  // the buttons too.
  UpdateStates();
}

// Finds the controls by type or object name and ties them to the actions; a control that is not
// found is skipped without a message. Must run once per window: a second run would connect the
// buttons again, and one click would then run its command twice.
void TtmWorkbookFormActions::ConnectControls() {
  // The tab strip's "Remark" runs the remark command.
  FForm->RemarkAction = [this] { Action(Id::Remark)->ExecuteGuarded(); };
  // The port rotation view's Get Distance and To Distance labels.
  if (auto* ports = dynamic_cast<TtmPortRotationCustomView*>(FForm->Sections().PortRotation->View())) {
    // The view receives the action objects themselves, not callbacks as the vessel labels do, so
    // it can also read their state.
    ports->GetDistanceAction = Action(Id::GetDistance);
    ports->ToDistanceAction = Action(Id::ToDistance);
  }
  // The vessel section's bottom labels.
  if (auto* info = FForm->Sections().VesselParticular->View()->findChild<TtmVesselInfoView*>()) {
    // Builds one callback per command. The id is captured by value because the parameter is gone
    // once run returns; the sender passed to the callback is ignored.
    const auto run = [this](Id AId) { return [this, AId](QObject*) { Action(AId)->ExecuteGuarded(); }; };
    info->OnNewVessel = run(Id::VesselNew);
    info->OnEditVessel = run(Id::VesselEdit);
    info->OnSaveVessel = run(Id::VesselSave);
    info->OnListVessel = run(Id::VesselList);
    info->OnHistoryVessel = run(Id::VesselHistory);
  }
  // The buttons of the cargo and result panels follow their commands.
  const std::pair<const char*, Id> buttons[] = {
      {"cxbFreightSimulator", Id::FreightSimulator}, {"cxbBunkerPrice", Id::BunkerIndex},
      {"cxbRecent", Id::RecentBunkerPrice},          {"cxbBunkerSimulator", Id::BunkerSimulator},
      {"cxbMemo", Id::Remark},                       {"cxbAnalysis", Id::AnalyzeSheet},
      {"cxbResultPlus", Id::ResultPlus}};
  for (const auto& [name, id] : buttons) {
    // The lookup goes by object name, so renaming one of these buttons in its panel silently cuts
    // it off from its command.
    auto* button = FForm->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) continue;
    TtmAction* action = Action(id);
    // The changed signal reports later changes only, so the present state is copied once by hand.
    button->setEnabled(action->isEnabled());
    // The button is the context object of this connection, so Qt drops the connection with the
    // button and the lambda never touches a deleted one. The click connection below is bound to
    // the action in the same way.
    connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    connect(button, &QAbstractButton::clicked, action, [action] { action->ExecuteGuarded(); });
  }
  // Also a label: its click arrives in eventFilter, which runs the loadable quantity calculator.
  if (QLabel* quantity = FForm->LoadableQuantityLabel()) quantity->installEventFilter(this);
}

// Cuts the ways back into this object before it goes: a low-sulphur check that may still be
// queued, and the two window hooks that hold a bare pointer to it.
TtmWorkbookFormActions::~TtmWorkbookFormActions() {
  TtmViewMessage::Cancel(this, &TtmWorkbookFormActions::DoCheckLsValues);
  if (FForm->ToDistanceAction) FForm->ToDistanceAction = nullptr;
  if (FForm->SignInAction) FForm->SignInAction = nullptr;
}

// Callers use the result without testing it, so an id passed here must have an action in FActions.
TtmAction* TtmWorkbookFormActions::Action(TtmWorkbookActionId AId) const { return FActions->Action(AId); }

// Prefers the version in the system model's data. The version text built into the program is used
// when there is no workbook, no system model or an empty version there.
QString TtmWorkbookFormActions::ProductVersion() const {
  TtmDMWorkbook* workbook = FForm->Workbook();
  if (workbook && workbook->Links().SystemModel) {
    const QString version = workbook->Links().SystemModel->Data().VersionInfo.ProductVersion;
    if (!version.isEmpty()) return version;
  }
  return QStringLiteral(TM_VERSION_TEXT);
}

// Collects the states afresh and applies them in one go. It keeps nothing between calls, so it can
// be called again whenever the options, the sheet or the sign-in may have changed.
void TtmWorkbookFormActions::UpdateStates() {
  TtmrOption option;
  // Without an options link the record keeps its initial values, and the administrator state
  // follows those.
  GetOptionData(option);
  TtmWorkbookActionStates states;
  states.IsAdministrator = option.NetworkOption.AdminMode;
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  // Undo and redo are read from an activated sheet only; otherwise both keep the defaults of the
  // states record.
  if (vm && vm->GetIsActivated()) {
    states.IsEnableUndo = vm->GetIsEnableUndo();
    states.IsEnableRedo = vm->GetIsEnableRedo();
  }
  // With no command link there is nobody to ask for the permission, and the command stays visible.
  states.IsCheckForUpdatesVisible = !FCommands || FCommands->IsUpdatePermissionAllowed();
  states.ProductVersion = ProductVersion();
  FActions->ApplyStates(states);
  if (QLabel* panel = FForm->StatusPanel(6)) {
    // The server caption is fetched for an administrator only; for others the text is emptied as
    // well as the panel hidden, so no old caption stays behind.
    panel->setText(states.IsAdministrator && FCommands ? FCommands->GetServerCaption() : QString());
    panel->setVisible(states.IsAdministrator);
  }
}

// Turns a left-button release on a watched label into its command. The event is passed on to the
// base class and not swallowed, so the label still handles it itself.
bool TtmWorkbookFormActions::eventFilter(QObject* AWatched, QEvent* AEvent) {
  if (AEvent->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(AEvent)->button() == Qt::LeftButton) {
    // A panel that does not exist gives null, which never equals the watched object, so these
    // comparisons need no test of their own.
    if (AWatched == FForm->StatusPanel(3)) Action(Id::NavigationOption)->ExecuteGuarded();
    if (AWatched == FForm->StatusPanel(4)) Action(Id::AntiPiracyRoute)->ExecuteGuarded();
    if (AWatched == FForm->StatusPanel(5)) ToggleRouteOptionWindow(TtmeWorkbookModeless::SECAOption);
    if (AWatched == FForm->LoadableQuantityLabel()) Action(Id::LoadableQuantityCalculator)->ExecuteGuarded();
  }
  return QObject::eventFilter(AWatched, AEvent);
}

// Left edge of a status panel: the widths of the panels before it plus the offset. With widths
// 100, 50, 80 and offset 3, index 2 gives 100 + 50 + 3 = 153. An index outside the list, such as 3
// or -1 here, gives the offset alone, 3.
int TtmWorkbookFormActions::StatusPanelLeft(const QList<int>& AWidths, int AIndex, int AOffset) {
  if (AIndex < 0 || AIndex >= AWidths.size()) return AOffset;
  int left = 0;
  for (int i = 0; i < AIndex; ++i) left += AWidths.at(i);
  return left + AOffset;
}

// --- The action target ------------------------------------------------------------

bool TtmWorkbookFormActions::IsRefreshing() const { return FForm->IsRefreshing(); }

void TtmWorkbookFormActions::FlushSheetEvent(bool AIsCancel, bool AIsApply, bool AIsHideUpdater) {
  FForm->FlushSheetEvent(AIsCancel, AIsApply, AIsHideUpdater);
}

// Shows whatever GlobalError holds at this moment, so the failing step must have filled it before
// this is called.
void TtmWorkbookFormActions::ShowErrorRecord() { TtmPopup::MsgError(GlobalError, true); }

void TtmWorkbookFormActions::FocusLastGrid() {
  if (TtmGridView* view = FForm->LastFocusedGridView()) view->SetFocus();
}

bool TtmWorkbookFormActions::IsSignedOn() const { return FForm->IsSignOn(); }

void TtmWorkbookFormActions::ApplyDecimalPlace(int ADecimalPlace) { FForm->ApplyDecimalPlace(ADecimalPlace); }

// Without an options link AOption is left as the caller passed it, so callers should hand in an
// initialised record.
void TtmWorkbookFormActions::GetOptionData(TtmrOption& AOption) const {
  if (FForm->FLinks.Options) FForm->FLinks.Options->GetOptionData(AOption);
}

// Takes the whole record, not single fields. To change one option, read the record with
// GetOptionData just before, alter the field and write it back, as GetDistance does; a stale copy
// would overwrite other options.
void TtmWorkbookFormActions::SetOptionData(const TtmrOption& AOption) {
  if (FForm->FLinks.Options) FForm->FLinks.Options->SetOptionData(AOption);
}

void TtmWorkbookFormActions::ExecuteAction(TtmWorkbookActionId AId) {
  // A command whose subsystem is missing does nothing, also from code.
  // A disabled command (outside administrator mode, say) does nothing either.
  if (!TtmWorkbookActions::IsAvailable(AId) || !Action(AId)->isEnabled()) return;
  // May be null when the window has no sheet. Only the two filling commands below use it directly;
  // the methods called here look the sheet up themselves.
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  switch (AId) {
    case Id::NewWorkbook: NewWorkbook(); break;
    case Id::NewSheet: NewSheet(); break;
    case Id::Load: OpenWorkbook(); break;
    // The command from the menu and the one run from code share one path; Email uses the second to
    // save before it sends.
    case Id::Save:
    case Id::SaveBySystem: FForm->SaveBySystem(); break;
    case Id::SaveAs:
    case Id::SaveAsBySystem: FForm->SaveAsBySystem(); break;
    case Id::Reload: Reload(); break;
    case Id::CloseWorkbook: FForm->close(); break;
    case Id::Exit:
      if (FForm->FEvents.OnCloseAll) FForm->FEvents.OnCloseAll(FForm);
      break;
    case Id::Email: Email(); break;
    case Id::ExcelPortrait:
    case Id::ExcelLandscape:
    case Id::PDFPortrait:
    case Id::PDFLandscape: ExportSheet(AId); break;
    case Id::PrintPortrait: PrintPreview(TtmePrintViewMode::tmePmPortrait); break;
    case Id::PrintLandscape: PrintPreview(TtmePrintViewMode::tmePmLandscape); break;
    case Id::PrintWBPortrait: PrintWorkbook(TtmePrintViewMode::tmePmPortrait); break;
    case Id::PrintWBLandscape: PrintWorkbook(TtmePrintViewMode::tmePmLandscape); break;
    case Id::EmailAsPDF: EmailAsPDF(); break;
    case Id::Options:
      if (FCommands) FCommands->ShowOptions(FForm, 5);
      break;
    // The two distance commands differ only in the silent flag, which GetDistance hands on to its
    // runner; the notices afterwards are the same for both.
    case Id::GetDistance: GetDistance(false); break;
    case Id::GetDistanceAuto: GetDistance(true); break;
    case Id::AntiPiracyRoute: AntiPiracyRoute(); break;
    case Id::NavigationOption: ToggleRouteOptionWindow(TtmeWorkbookModeless::NavigationOption); break;
    case Id::BunkerSimulator: BunkerSimulator(); break;
    case Id::Remark: FForm->OpenTool(TtmeWorkbookTool::Remark, {}); break;
    case Id::ResultPlus: ResultPlus(); break;
    case Id::WorkbookResult: WorkbookResult(); break;
    case Id::ToDistance: ToDistance(); break;
    case Id::Undo: UndoRedo(true); break;
    case Id::Redo: UndoRedo(false); break;
    case Id::RecentBunkerPrice: RecentBunkerPrice(); break;
    case Id::LoadableQuantityCalculator: FForm->OpenTool(TtmeWorkbookTool::LoadableQuantity, {}); break;
    case Id::FreightSimulator: FForm->OpenTool(TtmeWorkbookTool::FreightSimulator, {}); break;
    // The analyzer changes nothing: no refresh of the sheet afterwards.
    case Id::AnalyzeSheet: FForm->OpenTool(TtmeWorkbookTool::Analysis, {}); break;
    case Id::FullFilling:
      // The change goes through ChangeSheet and not straight to the view model, with the action's
      // text passed along. The lambda has run by the time ChangeSheet returns; Sample reads its
      // result right after the call.
      if (vm) FForm->ChangeSheet(Action(AId)->text(), [vm] { vm->Full(); });
      break;
    case Id::Compaction:
      if (vm) FForm->ChangeSheet(Action(AId)->text(), [vm] { vm->Compact(); });
      break;
    case Id::Sample: Sample(); break;
    case Id::MakeFullSheet: MakeFullSheets(); break;
    case Id::MakeWorkbook: MakeWorkbooks(); break;
    case Id::VesselHistory: VesselHistory(); break;
    case Id::VesselNew: FForm->ShowVesselDetail(0, false); break;
    case Id::VesselEdit: FForm->ShowVesselDetail(1, false); break;
    case Id::VesselSave: FForm->ShowVesselDetail(0, true); break;
    case Id::VesselList: FForm->ShowVesselManager(true); break;
    case Id::VesselManager: FForm->ShowVesselManager(false); break;
    case Id::SignIn: SignIn(); break;
    case Id::SignOut: SignOut(); break;
    case Id::ExitBySystem: FForm->ExitBySystem(); break;
    case Id::PortUpdate:
      // The error record is shown only when a link exists and its update failed; a missing link is
      // no error.
      if (FCommands && !FCommands->UpdatePortTable()) ShowErrorRecord();
      break;
    case Id::Calculator: Calculator(); break;
    case Id::Comments:
      if (FCommands) FCommands->ShowComments(FForm);
      break;
    case Id::About:
      if (FCommands) FCommands->ShowAbout(FForm);
      break;
    case Id::Admin: Admin(); break;
    case Id::BunkerIndex: ShowPage(TtmeWorkbookPage::BunkerIndex, 660, 630); break;
    case Id::Weather: ShowPage(TtmeWorkbookPage::Weather, 830, 535); break;
    case Id::Help: ShowPage(TtmeWorkbookPage::Help, 0, 0); break;
    case Id::MyAccount: ShowPage(TtmeWorkbookPage::MyAccount, 0, 0); break;
    case Id::FAQ: ShowPage(TtmeWorkbookPage::FAQ, 0, 0); break;
    case Id::QuickHelp: ShowPage(TtmeWorkbookPage::QuickHelp, 0, 0); break;
    case Id::ContactUs: ShowPage(TtmeWorkbookPage::ContactUs, 0, 0); break;
    case Id::GoToHomepage: ShowPage(TtmeWorkbookPage::HomePage, 0, 0); break;
    case Id::CheckForUpdates:
    case Id::CheckForUpdatesAfterSignIn:
      // The flag is true only when the user asked for the check; the run that SignIn starts after
      // a sign-in passes false.
      if (FCommands) FCommands->CheckForUpdates(AId == Id::CheckForUpdates);
      break;
    default: break;
  }
}

bool TtmWorkbookFormActions::ShowPage(TtmeWorkbookPage APage, int AWidth, int AHeight) {
  // A page that cannot open while nobody is signed on ends the windows.
  return FCommands && FCommands->ShowPage(APage, AWidth, AHeight, FForm, Action(Id::ExitBySystem));
}

// --- Sheets and tabs --------------------------------------------------------------

int TtmWorkbookFormActions::SheetCount() const {
  // Gives 0 without a workbook. CopyCurrentSheet compares this count before and after a copy to
  // learn whether a sheet was really added, which is what ends the loop of MakeFullSheets.
  TtmDMWorkbook* module = FForm->Workbook();
  return module && module->WorkbookViewModel() ? module->WorkbookViewModel()->GetSheetCount() : 0;
}

// Called after undo, redo and loading the sample, which can all change the voyage name, so that
// the tab shows the sheet's current one.
void TtmWorkbookFormActions::SetCurrentTabName(const QString& AName) {
  if (TtmSheetTabCustomView* tabs = FForm->SheetTabView()) tabs->ChangeItemName(AName);
}

void TtmWorkbookFormActions::NewSheet() { FForm->SheetTabView()->AddNewItem(); }

// --- Files ------------------------------------------------------------------------

void TtmWorkbookFormActions::NewWorkbook() {
  if (!FCommands) return;
  std::unique_ptr<TtmDMWorkbook> module;
  bool ok = FCommands->CreateNewWorkbook(module);
  if (ok) {
    ItmMainFormLink* mainForm = FForm->FLinks.MainForm;
    // The module is passed by reference, so the main form can take it over for the new window.
    // With no main form, or when no window comes back, the command counts as failed.
    if (QWidget* window = mainForm ? mainForm->CreateWorkbookForm(module) : nullptr) {
      window->show();
    } else {
      ok = false;
    }
  }
  // A module no window took (25 windows open) goes here.
  module.reset();
  // Shown after the unused module is gone. MakeWorkbooks repeats this command until the number of
  // windows stops growing, so its last round can end in this message.
  if (!ok) ShowErrorRecord();
}

void TtmWorkbookFormActions::OpenWorkbook() {
  if (!FCommands) return;
  QWidget* opened = nullptr;
  // Leaving the dialog without opening anything is not an error and shows nothing; the same goes
  // for an accepted dialog that gives no window.
  if (FCommands->OpenWorkbook(FForm, opened) != mrOk || !opened) return;
  // The opened window comes up a moment later, once the dialog has gone; the
  // timer dies with this window and the call is skipped when that one closed.
  QPointer<QWidget> target = opened;
  QTimer::singleShot(OpenShowDelay, this, [target] {
    if (!target) return;
    // A workbook window has its own way to come up and select a sheet; any other widget is shown,
    // raised and activated by hand.
    if (auto* form = qobject_cast<TtmWorkbookForm*>(target.data())) {
      form->ShowAndSelectSheet(QString());
    } else {
      target->show();
      target->raise();
      target->activateWindow();
    }
  });
}

void TtmWorkbookFormActions::Reload() {
  TtmDMWorkbook* module = FForm->Workbook();
  TtmWorkbookViewModel* workbook = module ? module->WorkbookViewModel() : nullptr;
  // Needs a workbook that counts as loaded, since the file to read again comes from it. The id of
  // the active sheet goes along with the file name.
  if (!FCommands || !workbook || !workbook->GetIsLoaded()) return;
  if (FCommands->ReloadWorkbook(FForm, workbook->GetLoadFile(), FForm->ActiveSheetUID()) != mrOk) ShowErrorRecord();
}

void TtmWorkbookFormActions::Email() {
  // Saves first, because the mail takes the file on disk and not the sheets in memory. The
  // workbook is looked up only after the save, and one that still does not count as loaded then is
  // not sent.
  Action(Id::SaveBySystem)->Execute();
  TtmDMWorkbook* module = FForm->Workbook();
  TtmWorkbookViewModel* workbook = module ? module->WorkbookViewModel() : nullptr;
  if (!FCommands || !workbook || !workbook->GetIsLoaded()) return;
  if (!FCommands->SendEmail(workbook->GetLoadFile(), FForm)) ShowErrorRecord();
}

// Four commands share this method, and the id decides two things apart from each other: the page
// direction and the format. PDFLandscape gives landscape and PDF; ExcelPortrait matches neither
// test and gives portrait and Excel.
void TtmWorkbookFormActions::ExportSheet(TtmWorkbookActionId AId) {
  ItmSheetPrintLink* print = FForm->FLinks.SheetPrint;
  TtmDMWorkbook* module = FForm->Workbook();
  if (!print || !module) return;
  const TtmePrintViewMode mode = AId == Id::ExcelLandscape || AId == Id::PDFLandscape
                                     ? TtmePrintViewMode::tmePmLandscape
                                     : TtmePrintViewMode::tmePmPortrait;
  const bool pdf = AId == Id::PDFPortrait || AId == Id::PDFLandscape;
  const int result = pdf ? print->ExportToPDF(module, mode, FForm) : print->ExportToExcel(module, mode, FForm);
  if (result != mrOk) ShowErrorRecord();
}

// Exports the sheet in both page directions to the temporary folder and hands the two files to the
// mail program. What happens to the files depends on how far that gets: they stay once the mail is
// taken and are removed when a step fails.
void TtmWorkbookFormActions::EmailAsPDF() {
  ItmSheetPrintLink* print = FForm->FLinks.SheetPrint;
  TtmDMWorkbook* module = FForm->Workbook();
  TtmSheetViewModel* vm = FForm->SheetViewModel();
  if (!print || !module || !vm) return;
  // "<temporary folder>/<voyage>_Portrait.pdf" and "..._Landscape.pdf".
  const QString folder = TtmFileUtils::GetMyTemporaryDir();
  if (folder.isEmpty()) {
    // Nothing below has reported this case, so the record is filled here before it is shown.
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         QStringLiteral("The temporary folder cannot be made."));
    ShowErrorRecord();
    return;
  }
  // The voyage name is free text and may hold characters a file name cannot, such as a slash,
  // which would point into another folder.
  const QString voyage = TtmFileUtils::BuildValidFileName(vm->GetSheetViewSet().VoyageName.GetString());
  // Both values go into one arg call, which replaces the markers in a single pass. With two
  // chained calls, a folder name containing "%2" would be changed by the second one.
  const QString portrait = QStringLiteral("%1/%2_Portrait.pdf").arg(folder, voyage);
  const QString landscape = QStringLiteral("%1/%2_Landscape.pdf").arg(folder, voyage);
  // The files were made for this mail alone: a mail that no mail program takes leaves
  // none of them behind (a taken one needs them until the mail program sent it). The
  // helper may answer only later; the hand-off then removes them and this tells.
  tmplatform::TmvMailHandOff handOff;
  handOff.MadeForMail = {portrait, landscape};
  // Captures nothing, because the answer may come after this object and its window are gone.
  handOff.OnNotTaken = [] { TtmPopup::MsgError(GlobalError, true); };
  // The order matters: the mail is tried only when the export succeeded, and only success of both
  // leaves the method here with the files in place.
  if (print->ExportToPDFFiles(module, portrait, FForm, landscape) &&
      TtmUtils::SendEmail(QString(), QString(), quintptr(FForm->winId()), {portrait, landscape}, handOff))
    return;
  // Reached when either the export or the hand-off failed. After a failed export one or both files
  // may not exist; the result of the removal is not looked at.
  for (const QString& path : {portrait, landscape}) tmplatform::RemoveRegularFile(path);
  ShowErrorRecord();
}

// Returns the full path of the first listed program found on PATH, or an empty string when there
// is none. With both kcalc and xcalc installed, kcalc wins because it stands earlier in the list.
QString TtmWorkbookFormActions::FindCalculator() {
  for (const char* name : kWorkbookCalculators) {
    const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
    if (!path.isEmpty()) return path;
  }
  return {};
}

void TtmWorkbookFormActions::Calculator() {
  const QString program = FindCalculator();
  // The test for an empty path comes first, so nothing is started without a program. A calculator
  // that is not found and one that does not start end in the same record, which is set here
  // without a message box.
  if (program.isEmpty() || !tmplatform::TmvShellBackend::Current().StartDetached(program, {})) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElInfo,
                         QStringLiteral("No calculator could be started."));
  }
}

void TtmWorkbookFormActions::VesselHistory() { FForm->ShowVesselHistory(); }
