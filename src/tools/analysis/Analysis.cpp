/*
 * Runs the modal analyzer window over two view models of one workbook. The constructor connects
 * the view's callbacks to the form; ShowModal picks up the view models and describes activation,
 * loading and closing as steps that TtmToolModal::Run carries out. Data flows back through two
 * observers, LoadTables and LoadInteractive, which copy the figures into the view and refresh it.
 * Edits go the other way, from the view's callbacks to SetDataSet of the view model concerned.
 */
#include "tools/analysis/Analysis.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "tools/analysis/tmAnalysisView.h"
#include "tools/tmToolShell.h"
#include "ui/pages/tmPageOpener.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/tools/tmInteractiveCalculatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

#include <exception>

namespace {

const QString kAnalysisFormSource = QStringLiteral("TtmAnalysisForm");

}  // namespace

// The callbacks are set before any workbook is known, so those that use a view model test its
// pointer first; both pointers stay null until ShowModal fills them.
TtmAnalysisForm::TtmAnalysisForm(QWidget* AOwner, ItmToolShell* AShell, ItmPageOpener* APages)
    : TtmToolForm(AOwner, QStringLiteral("Estimation Analyzer"), QSize(780, 377), TBorder::Single),
      tmAnalysisView(new TtmAnalysisView(this)),
      FShell(AShell),
      FPages(APages) {
  setObjectName(QStringLiteral("AnalysisForm"));
  tmAnalysisView->setGeometry(0, 0, 780, 377);
  TtmAnalysisFrame* frame = tmAnalysisView->Frame();
  tmAnalysisView->OnCloseClick = [this] { done(mrAnalysisClose); };
  tmAnalysisView->OnPrintClick = [this] { PrintClick(); };
  tmAnalysisView->OnHintClick = [this] { HintClick(); };
  tmAnalysisView->OnResetClick = [this] {
    if (FInteractive) FInteractive->SetIsReset(true);
  };
  tmAnalysisView->OnchangeViewSet = [this](const TtmrAnalysisViewSet& ASet) {
    if (FAnalysis) FAnalysis->SetDataSet(ASet);
  };
  tmAnalysisView->OnChangeInteractiveViewSet = [this](const TtmrInteractiveCalculatorViewSet& ASet) {
    if (FInteractive) FInteractive->SetDataSet(ASet);
  };
  frame->cxbPrint->setEnabled(FShell && FShell->HasAnalysisPrint());
  // A press on the body of the window moves it.
  DragBy(frame);
  DragBy(frame->pnlBottom);
  for (int page = 0; page < frame->cxpcAnalysis->count(); ++page) DragBy(frame->cxpcAnalysis->widget(page));
  for (QGroupBox* group : frame->Groups) DragBy(group);
}

// Without a workbook or either view model the answer is mrAbort, before anything is activated or
// attached. The steps below capture locals by reference, so they must not outlive this call.
int TtmAnalysisForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm) {
  FWorkbook = AWorkbook;
  FAnalysis = AWorkbook ? AWorkbook->AnalysisViewModel() : nullptr;
  FInteractive = AWorkbook ? AWorkbook->InteractiveCalculatorViewModel() : nullptr;
  if (!FAnalysis || !FInteractive) return mrAbort;
  CenterOver(AWorkbookForm);

  // The same observer value serves for attaching and detaching. The flag beside it tells the guard
  // whether a detach is still due, so that a normal finish does not detach twice.
  const TtmPullObserver interactive(this, &TtmAnalysisForm::LoadInteractive);
  bool isInteractiveAttached = false;
  // Whatever happens after the activation, the interactive observer goes.
  const auto detach = qScopeGuard([&] {
    if (isInteractiveAttached) FInteractive->DetachObserver(interactive);
  });

  TtmrToolSteps steps;
  steps.ToolViewModel = FAnalysis;
  steps.Refusal = TtmeToolRefusal::ShowError;
  steps.Activate = [this] {
    if (!FAnalysis->Activate()) return false;
    if (FInteractive->Activate()) return true;
    // The analysis is already active when the calculator refuses, so it has to be undone here.
    // Deactivate may set GlobalError itself; the calculator's reason is saved around it so that
    // the refusal is the error that remains.
    const TtmError reason = GlobalError;
    FAnalysis->Deactivate(false);
    GlobalError = reason;
    return false;
  };
  steps.Load = [&] {
    FInteractive->AttachObserver(interactive);
    isInteractiveAttached = true;
    // The first fill is made directly, so the interactive figures are in the view before a page is
    // chosen.
    LoadInteractive();
    const int stored = TtmRegistryUtil::EnsureInteger(QString::fromLatin1(kPageIndexName), 0);
    // The window knows the four tabs only; any other index opens Freight.
    tmAnalysisView->SetPage(stored >= TtmAnalysisView::kFreightPage && stored <= TtmAnalysisView::kInteractivePage
                                ? stored
                                : TtmAnalysisView::kFreightPage);
  };
  steps.Observer = TtmPullObserver(this, &TtmAnalysisForm::LoadTables);
  // Nothing is committed: both view models go without apply, both always,
  // and a failure is shown without changing the answer.
  steps.Finish = [&](bool) {
    // SetPage and every change of tab keep PageIndex current, so this stores the tab that is open
    // at closing.
    TtmRegistryUtil::SaveInteger(QString::fromLatin1(kPageIndexName), tmAnalysisView->PageIndex);
    // The observer goes before the deactivation, so nothing the view model reports while it closes
    // reaches LoadInteractive.
    FInteractive->DetachObserver(interactive);
    isInteractiveAttached = false;
    // Each result is stored before either is tested; joining the two calls with || would skip the
    // second after a failure of the first.
    const bool interactiveDone = FInteractive->Deactivate(false);
    const bool analysisDone = FAnalysis->Deactivate(false);
    if (!interactiveDone || !analysisDone) TtmPopup::MsgError(GlobalError, true);
    return true;
  };
  return TtmToolModal::Run(*this, steps);
}

// The formats and all three tables are in the view before the single Refresh at the end, so the
// frame never paints new rows with old formats or intervals.
void TtmAnalysisForm::LoadTables() {
  if (!FAnalysis || !FWorkbook) return;
  const TtmrToolFormats formats = TtmrToolFormats::Of(FWorkbook);
  tmAnalysisView->DecimalPlace = formats.DecimalPlace;
  tmAnalysisView->CurrencyFormat = formats.CurrencyFormat;
  tmAnalysisView->EditFormat = formats.EditFormat;
  for (const TtmeAnalysisType type :
       {TtmeAnalysisType::tmeAtFreight, TtmeAnalysisType::tmeAtHire, TtmeAnalysisType::tmeAtQuantity}) {
    // AddItem appends, so without this the rows of the previous load would stay in front of the
    // new ones.
    tmAnalysisView->ClearItems(type);
    const int count = FAnalysis->GetAnalysisItemCount(type);
    for (int i = 0; i < count; ++i) {
      TtmrAnalysisViewItem item;
      FAnalysis->GetAnalysisItem(type, i, item);
      tmAnalysisView->AddItem(type, item);
    }
  }
  FAnalysis->GetDataSet(tmAnalysisView->ViewSet);
  tmAnalysisView->Refresh();
}

// Replaces only the sixteen calculator figures and the two formats used with them; the table rows
// and the intervals in the view stay as LoadTables left them.
void TtmAnalysisForm::LoadInteractive() {
  if (!FInteractive || !FWorkbook) return;
  const TtmrToolFormats formats = TtmrToolFormats::Of(FWorkbook);
  tmAnalysisView->DecimalPlace = formats.DecimalPlace;
  tmAnalysisView->CurrencyFormat = formats.CurrencyFormat;
  FInteractive->GetDataSet(tmAnalysisView->InteractiveCalculatorViewSet);
  tmAnalysisView->Refresh();
}

void TtmAnalysisForm::InitFocus() { tmAnalysisView->InitFocus(); }

void TtmAnalysisForm::PrintClick() {
  if (!FShell || !FShell->HasAnalysisPrint() || !FWorkbook) return;
  // This runs from a button click inside Qt's event handling, where an exception must not pass
  // through. A failed preview is logged and the analyzer stays open.
  try {
    FShell->PreviewAnalysisPrint(FWorkbook, this);
  } catch (const std::exception& e) {
    TtmLog::Warn("Exception occured from AnalysisPrintForm [%s]", {QString::fromUtf8(e.what())}, kAnalysisFormSource);
  }
}

void TtmAnalysisForm::HintClick() {
  if (!FPages) return;
  TtmrPageRequest request;
  request.Kind = TtmePageKind::AnalysisHelp;
  request.Owner = this;
  FPages->OpenPage(request);
}
