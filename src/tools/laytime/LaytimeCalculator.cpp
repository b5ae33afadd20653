/*
 * Runs the modal laytime window for one port line and joins its view to the workbook's laytime
 * view model. An edit leaves the view through OnChangeViewSet and goes to SetLaytimeSet;
 * RefreshView, handed to the modal run as observer, reads the whole set again and refills the
 * view. ShowModal stores the port line and workbook first, because the caption, the refresh and
 * the holiday link read them later.
 */
#include "tools/laytime/LaytimeCalculator.h"

#include "tools/frame/tmToolPages.h"
#include "tools/laytime/tmLaytimeCalculatorView.h"
#include "tools/tmToolShell.h"
#include "ui/viewitems/tools/tmLaytimeCalculatorViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmLaytimeViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

TtmLaytimeCalculatorForm::TtmLaytimeCalculatorForm(QWidget* AOwner, ItmToolShell* AShell, ItmPageOpener* APages)
    : TtmToolForm(AOwner, QStringLiteral("Laytime Calculator"), QSize(638, 493), TBorder::Single),
      tmLaytimeCalculatorView(new TtmLaytimeCalculatorView(this)),
      FShell(AShell),
      FPages(APages) {
  FPortItem.Init();
  TtmLaytimeCalculatorView* view = tmLaytimeCalculatorView;
  view->setObjectName(QStringLiteral("tmLaytimeCalculatorView"));
  // The frame is wider than designed where the font needs more for figures.
  setFixedSize(view->Frame()->size());
  // Follows setFixedSize, since rect() has to give the final client area.
  view->setGeometry(rect());
  for (QWidget* surface : view->Frame()->DragSurfaces()) DragBy(surface);
  view->SetToolTips(CreateToolTips());
  view->OnOkClick = [this] { done(mrOk); };
  view->OnCancelClick = [this] { done(mrCancel); };
  view->OnHolidayClick = [this] { HolidayClick(); };
}

// With port "Santos" and account "ABC" the result is "Laytime Calculator - Santos, ABC"; an empty
// account leaves out the comma too.
QString TtmLaytimeCalculatorForm::CaptionFor(const TtmrPortViewItem& APortItem) const {
  ItmPortViewTable* ports = FShell ? FShell->PortViewTable() : nullptr;
  QString caption = QStringLiteral("Laytime Calculator - %1").arg(APortItem.Port.Data.GetDisplayName(ports, false));
  if (!APortItem.CargoAccount.isEmpty()) caption += QStringLiteral(", ") + APortItem.CargoAccount;
  return caption;
}

int TtmLaytimeCalculatorForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm,
                                        const TtmrPortViewItem& APortItem) {
  if (!AWorkbook) return mrAbort;
  FPortItem = APortItem;
  FWorkbook = AWorkbook;
  CenterOver(AWorkbookForm);
  TtmSheetViewModel* sheet = AWorkbook->SheetViewModel();
  TtmLaytimeViewModel* laytime = AWorkbook->LaytimeViewModel();
  if (!sheet || !laytime) return mrAbort;
  sheet->SetActivePortIndex(APortItem.ItemID.GetItemID());
  TtmrToolSteps steps;
  steps.ToolViewModel = laytime;
  steps.SheetViewModel = sheet;
  steps.Refusal = TtmeToolRefusal::ShowError;
  steps.Load = [this, AWorkbook] {
    // Only stored here; the editors take the formats when UpdateFrame next reaches ApplyFormats.
    tmLaytimeCalculatorView->Formats = TtmrToolFormats::Of(AWorkbook);
    // The caption is the label of OK's undo point.
    setWindowTitle(CaptionFor(FPortItem));
  };
  steps.Observer = TtmPullObserver(this, &TtmLaytimeCalculatorForm::RefreshView);
  // Assigned anew on each call, so that edits reach the view model of this call's workbook.
  tmLaytimeCalculatorView->OnChangeViewSet = [laytime](TtmrLaytimeViewSet ASet) { laytime->SetLaytimeSet(ASet); };
  return TtmToolModal::Run(*this, steps);
}

// FWorkbook is null until ShowModal has stored one; the view then keeps its content.
void TtmLaytimeCalculatorForm::RefreshView() {
  if (!FWorkbook || !FWorkbook->LaytimeViewModel()) return;
  TtmrLaytimeViewSet set;
  FWorkbook->LaytimeViewModel()->GetLaytimeSet(set);
  tmLaytimeCalculatorView->ViewSet = set;
  tmLaytimeCalculatorView->Refresh();
}

// FillControls picks this target by whether the cargo quantity is enabled, so the frame must be
// filled before the focus is set.
void TtmLaytimeCalculatorForm::InitFocus() {
  TtmViewUtils::SetFocus(tmLaytimeCalculatorView->Frame()->FTrapToFirst->Target);
}

void TtmLaytimeCalculatorForm::HolidayClick() {
  TtmToolPages::OpenPortInfo(FPages, FPortItem.Port.Data.GetPortName(), this);
}
