#include "sheetview/workbook/tmWorkbookForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/tmUtils.h"
#include "model/tmSheetModel.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmSheetBoundKeyHandler.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "sheetview/workbook/tmWorkbookFormTexts.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/helpers/tmDelayedProcessor.h"
#include "ui/helpers/tmSmoothResizer.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/panels/tmPanels.h"
#include "ui/tips/tmToolTips.h"
#include "ui/tmPopup.h"
#include "ui/tmView.h"
#include "ui/tmViewMessage.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "ui/viewitems/tools/tmLoadableQuantityViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/controls/tmcxControls.h"

namespace {

const QString kWorkbookFormSource = QStringLiteral("TtmWorkbookForm");
// The guard of the posted system exit, shared by every window.
bool GIsExitBySystemRunning = false;
// Height of the control strip under the cargo and port rotation views.
constexpr int kPanelBarHeight = 28;

}  // namespace

TtmWorkbookForm::TtmWorkbookForm(QWidget* AMainForm, std::unique_ptr<TtmDMWorkbook> AWorkbook,
                                 const TtmrWorkbookFormEvents& AEvents, const TtmrWorkbookFormLinks& ALinks)
    : QMainWindow(nullptr), FMainForm(AMainForm), FWorkbook(std::move(AWorkbook)), FEvents(AEvents), FLinks(ALinks) {
  // A window of its own on the taskbar; the main form stays a reference.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Tallymar"));
  setMinimumSize(800, 600);
  resize(1136, 730);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

  BuildComponents();
  // The grid the user is in, known as the keyboard reaches it: the grid's own
  // notice comes on a later turn, and input taken before that turn (keys and
  // clicks that waited while the program was busy) that hands the keyboard
  // back to the sheet (Refocus) must find the grid the user went to.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) {
    // Only the grid itself or its cell's editor counts: a control of a
    // section that is no grid (the port rotation's time-zone box) does not.
    bool inGrid = false;
    for (QWidget* widget = ANow; widget && widget != this; widget = widget->parentWidget()) {
      if (qobject_cast<TtmControlledTableView*>(widget)) inGrid = true;
      if (auto* view = qobject_cast<TtmGridView*>(widget)) {
        if (inGrid && view->window() == this) FKeyboardGridView = view;
        return;
      }
    }
  });
  if (FLinks.Options) FLinks.Options->GetOptionData(FOption);
  FToolTips->SetEnabled(FOption.GeneralOption.IsShowTooltips);
  // The presenters give the views the workbook's formats, which follow these
  // options: a later change to the same value reformats nothing.
  FDecimalPlace = FOption.GeneralOption.DefaultDecimalPlace;
  FBunkerSimulatorWindow = nullptr;

  if (!FLinks.Sections) {
    FOwnFactory = std::make_unique<TtmSheetSectionFactory>();
    FLinks.Sections = FOwnFactory.get();
  }
  FSections = FLinks.Sections->CreateSections(this, FSheetPanel);
  FVesselParticularPanel->layout()->addWidget(FSections.VesselParticular->View());
  static_cast<QVBoxLayout*>(FCargoPanel->layout())->insertWidget(0, FSections.Cargo->View());
  static_cast<QVBoxLayout*>(FPortRotationPanel->layout())->insertWidget(0, FSections.PortRotation->View());
  auto* resultRow = static_cast<QHBoxLayout*>(FResultParticularPanel->layout()->itemAt(0)->layout());
  // Side by side the three views fill the sheet panel's width with a gap before,
  // between and after them; FitResultRow shares the width out.
  for (ItmSheetSection* section : {FSections.OperationExpense.get(), FSections.BunkerExpense.get(),
                                   FSections.Result.get()}) {
    section->View()->setMinimumHeight(section->View()->height());
    resultRow->addWidget(section->View(), 0, Qt::AlignTop);
  }
  FitResultRow();
  resultRow->addStretch(1);
  for (ItmSheetSection* section :
       {static_cast<ItmSheetSection*>(FSections.VesselParticular.get()), static_cast<ItmSheetSection*>(FSections.Cargo.get()),
        static_cast<ItmSheetSection*>(FSections.PortRotation.get()), FSections.OperationExpense.get(),
        FSections.BunkerExpense.get(), FSections.Result.get()}) {
    section->SetToolTips(FToolTips);
  }
  FBoundKeyHandler = std::make_unique<TtmSheetBoundKeyHandler>(
      FSections.VesselParticular->View(), FSections.VesselParticular->DoConsView(), FSections.Cargo->View(),
      FSections.PortRotation->View(), FSections.OperationExpense->View(), FSections.BunkerExpense->View(),
      FSections.Result->View());

  FCargoPanel->resize(tmworkbookform::kSheetPanelMinWidth, FSections.Cargo->ViewHeight() + 10 + kPanelBarHeight);
  FPortRotationPanel->resize(tmworkbookform::kSheetPanelMinWidth, FSections.PortRotation->ViewHeight() + 10 + kPanelBarHeight);
  FitSheetPanel();
  CreateSheetTabs();

  CreatePresenters();
  FWindowActions = std::make_unique<TtmWorkbookFormActions>(this);
  if (FEvents.OnCreated) FEvents.OnCreated(this);
}

TtmWorkbookForm::~TtmWorkbookForm() {
  TtmViewMessage::Cancel(this, &TtmWorkbookForm::DoExitBySystem);
  // A window deleted without being closed first (closing hides it, which
  // commits an open editor while the sheet is still there): an editor left
  // open would commit as the window goes, into sections already destroyed.
  for (TtmControlledTableView* view : findChildren<TtmControlledTableView*>()) view->DropEditor();
  if (FIsPresenterCreated) ReleaseWorkbook();
  FWorkbook.reset();
  FBoundKeyHandler.reset();
  FEvents = TtmrWorkbookFormEvents{};
}

TtmSheetViewModel* TtmWorkbookForm::SheetViewModel() const {
  return FWorkbook ? FWorkbook->SheetViewModel() : nullptr;
}

// --- Presenters and observers -----------------------------------------------------

void TtmWorkbookForm::CreatePresenters() {
  if (FIsPresenterCreated || !FWorkbook) return;
  FSections.VesselParticular->CreatePresenter(FWorkbook.get());
  FSections.Cargo->CreatePresenter(FWorkbook.get());
  FSections.PortRotation->CreatePresenter(FWorkbook.get());
  FSections.OperationExpense->CreatePresenter(FWorkbook.get());
  FSections.BunkerExpense->CreatePresenter(FWorkbook.get());
  FSections.Result->CreatePresenter(FWorkbook.get());
  CreateSheetTabPresenter();
  FIsPresenterCreated = true;
}

void TtmWorkbookForm::ReleaseWorkbook() {
  TtmSheetViewModel* vm = SheetViewModel();
  if (FIsObserverAttached) {
    if (vm) {
      vm->SetOnGetUndoItem(nullptr);
      vm->DetachObserver(this, &TtmWorkbookForm::RefreshSheetViews);
    }
    if (FLinks.Session) FLinks.Session->DetachObserver(TtmPullObserver(this, &TtmWorkbookForm::SessionChanged));
    if (FLinks.Options) FLinks.Options->DetachObserver(TtmPullObserver(this, &TtmWorkbookForm::OptionsChanged));
    FIsObserverAttached = false;
  }
  if (FBunkerSimulatorWindow) FBunkerSimulatorWindow->close();
  if (FNavigationOptionWindow) FNavigationOptionWindow->close();
  if (FSECAOptionWindow) FSECAOptionWindow->close();
  if (FResultPlusWindow) FResultPlusWindow->close();
  if (FWorkbookResultWindow) FWorkbookResultWindow->close();
  FSections.VesselParticular->FreePresenter();
  FSections.Cargo->FreePresenter();
  FSections.PortRotation->FreePresenter();
  FSections.OperationExpense->FreePresenter();
  FSections.BunkerExpense->FreePresenter();
  FSections.Result->FreePresenter();
  FreeSheetTabPresenter();
  FIsPresenterCreated = false;
  FDelayedProcessorForSignIn->CancelDelayedMessage();
}

void TtmWorkbookForm::ReplaceWorkbook(std::unique_ptr<TtmDMWorkbook> AWorkbook) {
  ReleaseWorkbook();
  std::unique_ptr<TtmDMWorkbook> old = std::move(FWorkbook);
  FWorkbook = std::move(AWorkbook);
  old.reset();
  FIsProfitNoticeShown = false;
  FLastFocusedGridView = nullptr;
  FKeyboardGridView = nullptr;
  ShowSequence();
}

void TtmWorkbookForm::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) ShowSequence();
}

void TtmWorkbookForm::ShowSequence() {
  CreatePresenters();
  SelectActiveSheetTab();
  UpdateReadOnlyBanner();
  UpdateSession();
  if (FWorkbook) FWorkbook->SetIsSaved(false);
  RefreshSheetViews();
  FIsFirstShowDone = false;
  FDelayedProcessorForSignIn->SendDelayedMessage();
  RestorePlacement();
}

void TtmWorkbookForm::DoFirstShow(QObject* ASender) {
  Q_UNUSED(ASender);
  FirstShowSteps();
}

void TtmWorkbookForm::CompleteFirstShow() {
  if (isVisible() && !FIsFirstShowDone) FirstShowSteps();
}

void TtmWorkbookForm::FirstShowSteps() {
  // The vessel section takes the initial focus in every case.
  auto finalFocus = qScopeGuard([this] {
    if (FSections.VesselParticular) FSections.VesselParticular->View()->InitFocus();
  });
  if (FIsFirstShowDone) return;
  FIsFirstShowDone = true;
  if (isEnabled()) FSections.VesselParticular->View()->InitFocus();
  TtmSheetViewModel* vm = SheetViewModel();
  if (!FIsObserverAttached) {
    if (FLinks.Options) FLinks.Options->AttachObserver(TtmPullObserver(this, &TtmWorkbookForm::OptionsChanged));
    if (FLinks.Session) FLinks.Session->AttachObserver(TtmPullObserver(this, &TtmWorkbookForm::SessionChanged));
    if (vm) {
      vm->AttachObserver(this, &TtmWorkbookForm::RefreshSheetViews);
      vm->SetOnGetUndoItem([this](TtmrSheetUndoItem& AItem) { FillUndoItem(AItem); });
    }
    FIsObserverAttached = true;
  }
  if (SignInAction) SignInAction();
  if (FWorkbook) FWorkbook->SetIsSaved(false);
  // The notice comes once per opened workbook, however often the window is
  // shown again.
  if (FWorkbook && FWorkbook->LoadStatus() == TtmeWorkbookLoadStatus::tmeWlsSuccessButProfitChanged &&
      FLinks.ToolOpener && !FIsProfitNoticeShown) {
    FIsProfitNoticeShown = true;
    if (auto notice = FLinks.ToolOpener->CreateTool(TtmeWorkbookTool::ProfitChangedNotice, this)) {
      TtmrWorkbookToolArgs args;
      args.Workbook = FWorkbook.get();
      args.Window = this;
      // The window can go while the notice waits (the program ends).
      QPointer<TtmWorkbookForm> self(this);
      notice->ShowModal(args);
      if (!self) {
        finalFocus.dismiss();
        return;
      }
    }
  }
  if (FEvents.OnResized) FEvents.OnResized(this);
}

void TtmWorkbookForm::FillUndoItem(TtmrSheetUndoItem& AUndoItem) {
  if (FLastFocusedGridView) {
    AUndoItem.GridCellPoint = FLastFocusedGridView->GetGridPoint();
  } else {
    AUndoItem.GridCellPoint.Init(-1, -1, -1, -1);
  }
}

// --- Refresh --------------------------------------------------------------------

void TtmWorkbookForm::RefreshSheetViews() {
  TtmSheetViewModel* vm = SheetViewModel();
  if (!vm || !vm->GetIsActivated() || FIsPrinting || !FIsPresenterCreated) return;
  FIsRefreshing = true;
  vm->BeginUpdate();
  // The bracket is closed without commit and the flag cleared, also when a
  // step throws.
  const auto closeBracket = qScopeGuard([this, vm] {
    vm->EndUpdate(false);
    FIsRefreshing = false;
  });
  FSections.VesselParticular->UpdateView();
  FSections.Cargo->UpdateView();
  FSections.PortRotation->UpdateView();
  FSections.OperationExpense->UpdateView();
  FSections.BunkerExpense->UpdateView();
  FSections.Result->UpdateView();
  FitResultRow();
  UpdateSheetPanels();
  UpdateSyncAndCanals();
  UpdateTitle();
  UpdateModified();
  FToolTips->HideToolTips();
  if (FWindowActions) FWindowActions->UpdateStates();
}

void TtmWorkbookForm::UpdateSheetPanels() {
  TtmSheetViewModel* vm = SheetViewModel();
  const TtmrSheetViewSet sheet = vm->GetSheetViewSet();
  const QString remark = sheet.Remark.Data.GetString();
  FRemarkButton->setToolTip(tmworkbookform::RemarkHint(remark));
  FRemarkButton->setProperty("ImageIndex", remark.isEmpty() ? 30 : 29);

  if (TtmSheetModel* model = vm->GetSheetModel()) {
    const TtmrSheetData data = model->Data();
    FStatusPanels.at(4)->setText(tmworkbookform::AntiPiracyText(data.RouteType));
    FStatusPanels.at(5)->setText(tmworkbookform::SecaText(data.ECA.IsGlobal, data.ECA.IsLocal, data.ECA.IsSelective));
  }
  // The sheet record above comes without its sections; the navigation record is
  // one of them and comes through its own view set.
  const TtmrNavigationOptionViewSet navigation = vm->GetNavigationOptionSet();
  FStatusPanels.at(3)->setText(tmworkbookform::NavigationText(navigation.NavigationType.GetNavigationType(),
                                                              std::max(0, navigation.VeerPointInterval.GetInteger())));
  const TtmrLoadableQuantityViewSet quantity = vm->GetLoadableQuantity();
  FLoadableQuantityLabel->setText(tmworkbookform::LoadableQuantityText(
      quantity.Value.Data.IsEmpty(), quantity.Value.Data.GetFloat(), quantity.UnitType.Data.GetString()));
}

void TtmWorkbookForm::UpdateSyncAndCanals() {
  TtmSheetViewModel* vm = SheetViewModel();
  const bool sync = vm->GetIsSyncPortAndCargo();
  FSyncBox->setChecked(sync);
  if (!sync) HideFocusPortBoxes();
  const TtmrPortResultViewSet ports = FSections.PortRotation->GetPortDataSet();
  FSuezBox->setChecked(ports.IsPassSuez.Data.GetBoolean());
  FPanamaBox->setChecked(ports.IsPassPanama.Data.GetBoolean());
  FKielBox->setChecked(ports.IsPassKiel.Data.GetBoolean());
  FPortSummaryLabel->setText(ports.Summary.GetString());
}

void TtmWorkbookForm::HideFocusPortBoxes() {
  FSections.PortRotation->HideFocusPortBox();
  FSections.Cargo->HideFocusPortBox();
}

bool TtmWorkbookForm::IsSignOn() const { return FLinks.Session && FLinks.Session->IsSignOn(); }

void TtmWorkbookForm::UpdateTitle() {
  if (!FWorkbook) return;
  const bool signOn = IsSignOn();
  setWindowTitle(tmworkbookform::Title(FWorkbook->WorkbookName(), FLinks.ApplicationTitle, signOn,
                                       signOn ? FLinks.Session->SessionData().ID : QString()));
}

void TtmWorkbookForm::UpdateModified() {
  FStatusPanels.at(1)->setText(FWorkbook && FWorkbook->GetIsChanged() ? QStringLiteral("Modified") : QString());
}

void TtmWorkbookForm::RestoreChangeState(bool AIsChanged) {
  if (FWorkbook) FWorkbook->SetIsSaved(AIsChanged);
  UpdateModified();
}

void TtmWorkbookForm::UpdateSession() {
  UpdateTitle();
  FIsConnectionGreen = IsSignOn();
  FStatusPanels.at(0)->setStyleSheet(FIsConnectionGreen
                                         ? QStringLiteral("background-color: #20a020; border-radius: 6px;")
                                         : QStringLiteral("background-color: #d02020; border-radius: 6px;"));
  FStatusPanels.at(0)->setToolTip(FIsConnectionGreen ? QStringLiteral("Signed In") : QStringLiteral("Signed Out"));
}

void TtmWorkbookForm::SessionChanged() {
  UpdateSession();
  TtmSheetViewModel* vm = SheetViewModel();
  if (!IsSignOn()) return;
  if (vm) vm->Refresh(false);
  // An open bunker simulator shows the vessel list's highlights too.
  TtmBunkerSimulatorViewModel* simulator = FWorkbook ? FWorkbook->BunkerSimulatorViewModel() : nullptr;
  if (simulator && simulator->GetIsActivated()) simulator->Refresh(false);
}

void TtmWorkbookForm::UpdateReadOnlyBanner() {
  auto* workbook = FWorkbook ? FWorkbook->WorkbookViewModel() : nullptr;
  if (!workbook || !workbook->GetIsLoaded()) return;
  const QFileInfo file(workbook->GetLoadFile());
  FReadOnlyBanner->setVisible(file.exists() && !file.isWritable());
}

// --- Options ----------------------------------------------------------------------

void TtmWorkbookForm::OptionsChanged() {
  if (!FLinks.Options) return;
  TtmrOption option;
  FLinks.Options->GetOptionData(option);
  const auto remember = qScopeGuard([this] { FLinks.Options->GetOptionData(FOption); });
  TtmSheetViewModel* vm = SheetViewModel();

  if (option.GeneralOption.IsHideVesselHireCEVILOHC != FOption.GeneralOption.IsHideVesselHireCEVILOHC) {
    if (option.GeneralOption.IsHideVesselHireCEVILOHC && FLinks.VesselList &&
        !FLinks.VesselList->DeleteVesselExpense()) {
      ShowError();
    }
    if (FLinks.Session) FLinks.Session->NotifyObservers();
  }
  if (option.GeneralOption.DefaultTimeType != FOption.GeneralOption.DefaultTimeType && vm && FWorkbook) {
    const bool changed = FWorkbook->GetIsChanged();
    const bool ok = vm->Deactivate(true) && vm->Activate();
    FWorkbook->SetIsSaved(changed);
    if (!ok) ShowError();
  }
  FToolTips->SetEnabled(option.GeneralOption.IsShowTooltips);
  const bool zoneChanged = option.GeneralOption.IsShowTimeZoneOfPort != FOption.GeneralOption.IsShowTimeZoneOfPort;
  const bool countryChanged =
      option.GeneralOption.IsShowFullCountryName != FOption.GeneralOption.IsShowFullCountryName;
  if (zoneChanged && FLinks.PortTable) FLinks.PortTable->SetIsShowTimeZone(option.GeneralOption.IsShowTimeZoneOfPort);
  if (countryChanged && FLinks.PortTable) {
    FLinks.PortTable->SetIsShowFullCountryName(option.GeneralOption.IsShowFullCountryName);
  }
  if ((zoneChanged || countryChanged) && vm) vm->Refresh(false);
  ApplyDecimalPlace(option.GeneralOption.DefaultDecimalPlace);
  if (FWindowActions) FWindowActions->UpdateStates();
}

void TtmWorkbookForm::ApplyDecimalPlace(int ADecimalPlace) {
  if (ADecimalPlace == FDecimalPlace) return;
  const QString currency = TtmUtils::GetCurrencyFormat(ADecimalPlace);
  const QString edit = TtmUtils::GetEditFormat(ADecimalPlace);
  FSections.VesselParticular->ApplyFormats(currency, edit, ADecimalPlace);
  FSections.Cargo->ApplyFormats(currency, edit, ADecimalPlace);
  FSections.PortRotation->ApplyFormats(currency, edit, ADecimalPlace);
  FSections.OperationExpense->ApplyFormats(currency, edit, ADecimalPlace);
  FSections.BunkerExpense->ApplyFormats(currency, edit, ADecimalPlace);
  FSections.Result->ApplyFormats(currency, edit, ADecimalPlace);
  FDecimalPlace = ADecimalPlace;
  FitResultRow();
}

void TtmWorkbookForm::ShowError() { TtmPopup::MsgError(GlobalError, true); }

// --- Flush, placement, keys, wheel ----------------------------------------------

void TtmWorkbookForm::FlushSheetEvent(bool AFocusVesselView, bool AApply, bool AHideUpdateForm) {
  TtmLog::Debug(QStringLiteral("Flush Sheet Event"), kWorkbookFormSource);
  // Taking the focus away ends any cell editing and commits the value.
  if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
    focused->clearFocus();
  }
  if (AHideUpdateForm && FLinks.Progress) FLinks.Progress->HideUpdateForm();
  if (AApply && SheetViewModel()) SheetViewModel()->Apply();
  if (AFocusVesselView) {
    FSections.VesselParticular->FocusFirstCell();
  } else if (FLastFocusedGridView) {
    FLastFocusedGridView->SetFocus();
  }
}

void TtmWorkbookForm::RestorePlacement() {
  const QList<tmworkbookform::TtmrMonitor> monitors =
      FLinks.Monitors ? FLinks.Monitors() : tmworkbookform::DesktopMonitors();
  const tmworkbookform::TtmrPlacement placement = tmworkbookform::RestorePlacement(
      monitors, [](const QString& AName, int ADefault) { return TtmRegistryUtil::EnsureInteger(AName, ADefault); },
      [](const QString& AName, double ADefault) { return TtmRegistryUtil::EnsureFloat(AName, ADefault); });
  // The stored rectangle is the window's frame, title bar included; the whole
  // frame stays on the work area of its monitor.
  QRect area;
  for (const tmworkbookform::TtmrMonitor& monitor : monitors) {
    if (monitor.Rect.contains(placement.Rect.center()) || (area.isEmpty() && monitor.IsPrimary)) area = monitor.Rect;
  }
  TtmViewUtils::SetFrameGeometry(this, placement.Rect, area);
  if (placement.IsMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TtmWorkbookForm::SavePlacement() {
  int monitor = -1;
  if (isMaximized()) {
    const QList<tmworkbookform::TtmrMonitor> monitors =
        FLinks.Monitors ? FLinks.Monitors() : tmworkbookform::DesktopMonitors();
    const QPoint centre = geometry().center();
    for (int i = 0; i < monitors.size(); ++i) {
      if (monitors.at(i).Rect.contains(centre)) {
        monitor = i;
        break;
      }
    }
  }
  const QRect frame = frameGeometry();
  TtmRegistryUtil::SaveInteger(QStringLiteral("MaximizedMonitor"), monitor);
  TtmRegistryUtil::SaveFloat(QStringLiteral("Top"), frame.y());
  TtmRegistryUtil::SaveFloat(QStringLiteral("Left"), frame.x());
  TtmRegistryUtil::SaveInteger(QStringLiteral("Width"), frame.width());
  TtmRegistryUtil::SaveInteger(QStringLiteral("Height"), frame.height());
}

void TtmWorkbookForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::NoModifier) {
    if (ToDistanceAction) ToDistanceAction();
    event->accept();
    return;
  }
  // No Esc close: a workbook window closes only by its commands.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool TtmWorkbookForm::WheelOffered(int ADelta) {
  for (ItmSheetSection* section :
       {static_cast<ItmSheetSection*>(FSections.VesselParticular.get()), static_cast<ItmSheetSection*>(FSections.Cargo.get()),
        static_cast<ItmSheetSection*>(FSections.PortRotation.get()), FSections.OperationExpense.get(),
        FSections.BunkerExpense.get(), FSections.Result.get()}) {
    bool take = false;
    section->ScrollChanged(take);
    if (take) return true;
  }
  // Nobody took it: one line of the scroll box, down when the wheel turned
  // towards the user.
  QScrollBar* bar = FScrollBox->verticalScrollBar();
  bar->triggerAction(ADelta < 0 ? QAbstractSlider::SliderSingleStepAdd : QAbstractSlider::SliderSingleStepSub);
  return false;
}

bool TtmWorkbookForm::eventFilter(QObject* watched, QEvent* event) {
  if (FScrollBox && watched == FScrollBox->viewport() && event->type() == QEvent::Wheel) {
    const auto* wheel = static_cast<QWheelEvent*>(event);
    // A view that takes the wheel lets the ordinary handling run.
    return !WheelOffered(wheel->angleDelta().y());
  }
  if (event->type() == QEvent::Resize && (watched == FCargoPanel || watched == FPortRotationPanel)) {
    FitSheetPanel();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TtmWorkbookForm::CargoViewResized(int AViewHeight) {
  FCargoPanelResizer->Resize(AViewHeight + 10 + kPanelBarHeight);
}

void TtmWorkbookForm::PortViewResized(int AViewHeight) {
  FPortPanelResizer->Resize(AViewHeight + 10 + kPanelBarHeight);
}

// --- Activation, size, closing ------------------------------------------------------

void TtmWorkbookForm::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && FEvents.OnActivated) {
    FEvents.OnActivated(this);
  }
}

void TtmWorkbookForm::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (FEvents.OnResized) FEvents.OnResized(this);
}

bool TtmWorkbookForm::AskSaveOnClose() {
  // The vessels named anew first: saving one changes its sheet.
  AskNewVessels();
  if (!FWorkbook || !FWorkbook->GetIsChanged()) return true;
  const bool onlyYesNo = !IsSignOn();
  for (;;) {
    const int answer = TtmPopup::AskCloseWorkbook(onlyYesNo);
    if (answer == mrYes) {
      if (SaveBySystem() == mrOk) return true;
      continue;  // the save did not complete: ask again
    }
    // Only an explicit No closes without saving; Cancel, Esc, the close
    // button and a box that could not be shown keep the window open.
    return answer == mrNo;
  }
}

void TtmWorkbookForm::closeEvent(QCloseEvent* event) {
  // Full sheets are made in a loop that uses this window while it turns the
  // events; closing (and deleting) it then would pull the window from under
  // the loop. The close is refused and the making stops; a later close works.
  if (FWindowActions && FWindowActions->IsMakingFullSheets()) {
    FWindowActions->StopMakingFullSheets();
    event->ignore();
    return;
  }
  FlushSheetEvent(false, true, false);
  if (!AskSaveOnClose()) {
    event->ignore();
    return;
  }
  SavePlacement();
  if (FIsPresenterCreated) ReleaseWorkbook();
  if (FEvents.OnClosed) FEvents.OnClosed(this);
  event->accept();
}

// --- Saving and the system exit ---------------------------------------------------

int TtmWorkbookForm::SaveBySystem() {
  auto* workbook = FWorkbook ? FWorkbook->WorkbookViewModel() : nullptr;
  if (!workbook || !workbook->GetIsLoaded()) return SaveAsBySystem();
  UpdateReadOnlyBanner();
  const QFileInfo file(workbook->GetLoadFile());
  if (file.exists() && !file.isWritable()) return SaveAsBySystem();
  return SaveWorkbookAs(workbook->GetLoadFile());
}

int TtmWorkbookForm::SaveAsBySystem() { return SaveWorkbookAs(QString()); }

int TtmWorkbookForm::SaveWorkbookAs(const QString& AFileName) {
  if (!FLinks.SaveDialog || !FWorkbook) return mrCancel;
  // The vessels named anew are offered for saving first, so that the sheets
  // are saved with the list vessels they then refer to.
  const QPointer<TtmWorkbookForm> self(this);
  AskNewVessels();
  if (!self || !FWorkbook) return mrCancel;
  const int result = FLinks.SaveDialog->SaveWorkbook(FWorkbook.get(), this, AFileName);
  if (result != mrOk) {
    ShowError();
  } else {
    UpdateTitle();
    UpdateModified();
  }
  UpdateReadOnlyBanner();
  return result;
}

void TtmWorkbookForm::ExitBySystem() { TtmViewMessage::Notify(this, &TtmWorkbookForm::DoExitBySystem); }

bool TtmWorkbookForm::IsExitBySystemRunning() { return GIsExitBySystemRunning; }

void TtmWorkbookForm::DoExitBySystem(const QVariant& AParam) {
  Q_UNUSED(AParam);
  if (GIsExitBySystemRunning) return;
  GIsExitBySystemRunning = true;
  const auto clear = qScopeGuard([] { GIsExitBySystemRunning = false; });
  if (FEvents.OnCloseAll) FEvents.OnCloseAll(this);
}

void TtmWorkbookForm::ShowAndSelectSheet(const QString& ASheetUID) {
  // A minimised window comes back too.
  TtmViewUtils::BringToFront(this);
  if (ASheetUID.isEmpty() || !FWorkbook) return;
  // The path of a tab click: the chosen sheet becomes the active one.
  SelectSheetThroughTabs(ASheetUID);
}
