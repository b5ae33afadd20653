/*
 * Runs the Port Charge window as a modal tool on a workbook's port charge view model. ShowModal
 * stores the workbook and view model, then gives TtmToolModal::Run the steps to activate, load and
 * observe. Edits travel from the view through its callbacks into the view model, and RefreshView
 * copies the lines and totals back into the view. For a canal port a web page can stand beside the
 * charges, and a toll link followed there ends in the view model as well. The callbacks use
 * FViewModel without a check, so they rely on ShowModal having set it.
 */
#include "tools/portcharge/PortCharge.h"

#include "common/runtime/tmError.h"
#include "common/text/tmUtils.h"
#include "tools/portcharge/tmPortChargeView.h"
#include "tools/tmToolShell.h"
#include "ui/controls/mvToolTips.h"
#include "ui/pages/tmEmbeddedPageView.h"
#include "ui/panels/mvRotateImage.h"
#include "ui/panels/tmPanels.h"
#include "ui/tips/tmToolTips.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "ui/tmPopup.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmPortChargeViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QFrame>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kDesignWidth = 1141;
constexpr int kDesignHeight = 468;
// The command a canal-toll page's link carries, spelt exactly so.
const QString kCanalTollCommand = QStringLiteral("canalToll");

}  // namespace

TtmPortChargeForm::TtmPortChargeForm(QWidget* AOwner, ItmToolShell* AShell, ItmEmbeddedPageViewFactory* APageViews)
    : TtmToolForm(AOwner, QStringLiteral("Port Charge"), QSize(kDesignWidth, kDesignHeight), TBorder::Single),
      Scroller(new QScrollArea(this)),
      Panels(new QWidget),
      tmPortChargePanel(new TtmBackgroundPanel(Panels)),
      tmPortChargeView(new TtmPortChargeView(tmPortChargePanel)),
      tmCanalCalcPanel(new TtmBackgroundPanel(Panels)),
      mvRotateImage(new TmvRotateImage(tmCanalCalcPanel)),
      FShell(AShell),
      FPageViews(APageViews) {
  // The panels keep their designed places on one panel; the window shows it
  // whole where the screen holds it and scrolls it where it does not.
  Scroller->setObjectName(QStringLiteral("Scroller"));
  Scroller->setFrameShape(QFrame::NoFrame);
  // Panels keeps the size SizeAndCanalPage gives it; a resizable widget would be fitted to the
  // viewport instead of scrolled.
  Scroller->setWidgetResizable(false);
  Panels->setObjectName(QStringLiteral("Panels"));
  Panels->resize(kDesignWidth, kDesignHeight);
  // The scroll area takes ownership here, which is why Panels was created without a parent.
  Scroller->setWidget(Panels);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Scroller);
  tmPortChargePanel->setObjectName(QStringLiteral("tmPortChargePanel"));
  tmPortChargePanel->installEventFilter(this);
  tmPortChargePanel->SetColor(palette().color(QPalette::Window));
  tmPortChargeView->setObjectName(QStringLiteral("tmPortChargeView"));
  tmCanalCalcPanel->setObjectName(QStringLiteral("tmCanalCalcPanel"));
  tmCanalCalcPanel->SetColor(Qt::white);
  // The flat bevel on the canal panel's left edge.
  auto* bevel = new QFrame(tmCanalCalcPanel);
  bevel->setFrameShape(QFrame::VLine);
  bevel->setFrameShadow(QFrame::Plain);
  bevel->setStyleSheet(QStringLiteral("color: #A0A0A0;"));
  // A child is clipped to its parent, so the line needs no resizing with the panel while that
  // stays under 4096 pixels high.
  bevel->setGeometry(0, 0, 1, 4096);
  mvRotateImage->setObjectName(QStringLiteral("mvRotateImage"));
  mvRotateImage->PropertiesForKV().SetRotationImgType(TRotationImgType::rit32);
  mvRotateImage->hide();
  tmCanalCalcPanel->hide();

  // The tool-tip pair.
  auto* tipWindow = new TmvToolTips(this);
  tipWindow->setObjectName(QStringLiteral("mvToolTips"));
  tipWindow->SetFontColor(Qt::black);
  tipWindow->resize(180, 30);
  auto* tips = new TtmToolTips(this);
  tips->setObjectName(QStringLiteral("tmToolTips"));
  tips->ToolTips = tipWindow;
  tips->SetEnabled(true);
  tmPortChargeView->SetToolTips(tips);

  DragBy(tmPortChargeView->Frame());
  DragBy(tmPortChargeView->Frame()->TotalPanel());
  TtmPortChargeView* view = tmPortChargeView;
  // The callbacks capture only this and read FViewModel when they run, so they work although it is
  // not set until ShowModal.
  view->OnChangeViewSet = [this](TtmrPortChargeViewSet ASet) { FViewModel->SetPortChargeSet(ASet); };
  view->OnChangeViewItem = [this](TtmrPortChargeViewItem AItem) {
    FViewModel->SetPortChargeItem(AItem.ItemID.GetItemID(), AItem);
  };
  view->OnClearItems = [this] { FViewModel->ClearPortChargeItems(); };
  view->OnRecentClick = [this] {
    // Cleared first, so that a failure shows its own error and not one left by an earlier action.
    GlobalError.Clear();
    if (!FViewModel->LoadRecentData()) TtmPopup::MsgError(GlobalError, true);
  };
  view->OnOkClick = [this] { done(mrOk); };
  view->OnCancelClick = [this] { done(mrCancel); };
}

TtmPortChargeForm::~TtmPortChargeForm() = default;

// Each line takes 19 pixels on top of 185 for the rest: 5 lines give 95 + 185 = 280, none gives
// 185, and kMaxClientHeight is the upper limit.
int TtmPortChargeForm::ClientHeightFor(int ALineCount) {
  return std::min(19 * ALineCount + 185, kMaxClientHeight);
}

int TtmPortChargeForm::ShowModal(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm,
                                 const std::function<void()>& AAction, const TtmrPortViewItem& APortItem) {
  if (!AWorkbook || !AWorkbook->PortChargeViewModel()) return mrAbort;
  FWorkbook = AWorkbook;
  FWorkbookForm = AWorkbookForm;
  FViewModel = AWorkbook->PortChargeViewModel();
  CenterOver(AWorkbookForm);
  // A copy, so the steps below keep the port as it was at the call even if the caller's item
  // changes while the window is open.
  const TtmrPortViewItem port = APortItem;
  AWorkbook->SheetViewModel()->SetActivePortIndex(port.ItemID.GetItemID());
  const bool isCanal = port.Port.Data.IsCanal(FShell ? FShell->PortViewTable() : nullptr);

  TtmrToolSteps steps;
  steps.ToolViewModel = FViewModel;
  steps.SheetViewModel = AWorkbook->SheetViewModel();
  steps.Refusal = TtmeToolRefusal::SilentAbort;
  steps.ShowsFinishError = false;
  // The canal page is part of the opening: when its address cannot be built
  // the window is not shown and the view model goes back without commit.
  steps.Activate = [this, &port, isCanal, &AAction] {
    // SizeAndCanalPage sizes the window by the view model's line count, so activation comes first;
    // if it fails, no page is created.
    return FViewModel->Activate() && SizeAndCanalPage(port, isCanal, AAction);
  };
  steps.Load = [this, AWorkbook] { tmPortChargeView->Formats = TtmrToolFormats::Of(AWorkbook); };
  steps.Observer = TtmPullObserver(this, &TtmPortChargeForm::RefreshView);
  const int result = TtmToolModal::Run(*this, steps);
  // The page lives for one showing only; the next call creates its own if its port is a canal.
  FPage.reset();
  return result;
}

// Lays out the panels for this port and starts the canal page if there is one. Returns false only
// when a page was created but there is no shell or no toll address for it; a port without a page
// panel is complete once sized.
bool TtmPortChargeForm::SizeAndCanalPage(const TtmrPortViewItem& APortItem, bool AIsCanal,
                                         const std::function<void()>& AAction) {
  // A canal panel needs a page to show; without one the toll is typed by hand.
  if (AIsCanal && FPageViews) FPage = FPageViews->CreatePageView(tmCanalCalcPanel);
  const bool hasPanel = AIsCanal && FPage;
  const int width = kPortPanelWidth + (hasPanel ? kCanalPanelWidth : 0);
  const int height = ClientHeightFor(FViewModel->GetPortChargeItemCount());
  Panels->resize(width, height);
  // Reads the size of Panels, so it has to follow the resize above.
  FitToPanels();
  tmPortChargePanel->setGeometry(0, 0, kPortPanelWidth, height);
  tmPortChargeView->setGeometry(0, 0, kPortPanelWidth, height);
  tmPortChargeView->Frame()->Arrange();
  tmCanalCalcPanel->setVisible(hasPanel);
  if (!hasPanel) return true;

  tmCanalCalcPanel->setGeometry(kPortPanelWidth, 0, kCanalPanelWidth, height);
  QWidget* page = FPage->Widget();
  // Starts at x = 1 to leave the one-pixel bevel on the left edge visible.
  page->setGeometry(1, 0, kCanalPanelWidth - 1, height);
  // Centres the image over the page area: for a page 400 wide at x = 1 and an image 32 wide, x is
  // 1 + 368 / 2 = 185.
  mvRotateImage->move(page->x() + (page->width() - mvRotateImage->width()) / 2,
                      page->y() + (page->height() - mvRotateImage->height()) / 2);
  mvRotateImage->show();
  mvRotateImage->raise();
  mvRotateImage->PropertiesForKV().SetEnabled(true);
  // The page stays hidden behind the turning image until PageLoadEnd reports its main frame.
  page->hide();
  // The handlers are set before Load below, since a load end that went unheard would leave the
  // page hidden.
  FPage->OnLoadEnd = [this](bool AIsMainFrame, int) { PageLoadEnd(AIsMainFrame); };
  FPage->OnAddressChange = [this](const QString& AURL) { PageAddressChange(AURL); };
  // Escape while the page has the focus closes the window as anywhere else.
  FPage->OnEscape = [this] { reject(); };

  QString address;
  const QString portName = APortItem.Port.Data.GetName().left(50);
  if (!FShell || !FShell->CanalTollURL(address, portName, FWorkbook->SheetViewModel()->GetVesselInfoSet(), AAction)) {
    FPage.reset();
    return false;
  }
  FPage->Load(address);
  return true;
}

void TtmPortChargeForm::FitToPanels() {
  // Before the window is framed it is about to be centred over its workbook
  // window, on that window's screen.
  const bool framed = isVisible() && frameGeometry() != geometry();
  // Once framed, the window is measured where it stands; before that the workbook window gives the
  // place, or the window's own geometry when there is none.
  const QRect base = framed || !FWorkbookForm ? frameGeometry() : TtmViewUtils::ScreenRect(FWorkbookForm);
  // A vertical bar costs width and a horizontal one costs height, hence one measure from each.
  const QSize bars(Scroller->verticalScrollBar()->sizeHint().width(),
                   Scroller->horizontalScrollBar()->sizeHint().height());
  setFixedSize(TtmViewUtils::ScrolledClientSize(Panels->size(), TtmViewUtils::ShownWorkArea(base),
                                                TtmViewUtils::FrameMargins(this), bars));
}

void TtmPortChargeForm::RefreshView() {
  // The lines are rebuilt from nothing on each refresh; without clearing they would be added a
  // second time.
  tmPortChargeView->ClearItems();
  for (int i = 0; i < FViewModel->GetPortChargeItemCount(); ++i) {
    TtmrPortChargeViewItem line;
    FViewModel->GetPortChargeItem(i, line);
    tmPortChargeView->AddItem(line);
  }
  TtmrPortChargeViewSet set;
  FViewModel->GetPortChargeSet(set);
  tmPortChargeView->ViewSet = set;
  tmPortChargeView->Refresh();
}

void TtmPortChargeForm::showEvent(QShowEvent* event) {
  // Reset for each showing, so that the first paint after it sets the focus again.
  FIsPainted = false;
  TtmToolForm::showEvent(event);
}

bool TtmPortChargeForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tmPortChargePanel && event->type() == QEvent::Paint && !FIsPainted) {
    // The first focus once the charges have painted themselves (the overlay
    // over "Recent" is a picture of the painted button).
    FIsPainted = true;
    FShownAt = TtmUserInput::Instance().Stamp();
    // A filter sees the event before the panel does, so nothing is painted yet at this point. The
    // zero timer waits for the event loop to come round again, and the checks run then because the
    // window may have closed or the user may have acted meanwhile.
    QTimer::singleShot(0, this, [this] {
      if (isVisible() && TtmUserInput::Instance().MayMove(FShownAt)) tmPortChargeView->InitFocus();
    });
  }
  return TtmToolForm::eventFilter(watched, event);
}

void TtmPortChargeForm::PageLoadEnd(bool AIsMainFrame) {
  // Inner frames finish on their own and must not uncover the page early.
  if (!AIsMainFrame || !FPage) return;
  mvRotateImage->PropertiesForKV().SetEnabled(false);
  mvRotateImage->hide();
  FPage->Widget()->show();
  // Uses the stamp taken at the first paint, so a slow page does not pull the focus back when
  // MayMove refuses it.
  if (TtmUserInput::Instance().MayMove(FShownAt)) tmPortChargeView->InitFocus();
}

void TtmPortChargeForm::PageAddressChange(const QString& AURL) {
  QString command;
  QString argument;
  // A result of 0 is taken as an address without a command, which is ordinary browsing and changes
  // nothing here.
  if (!FShell || FShell->ExecuteBrowserCommand(AURL, command, argument) == 0) return;
  if (command != kCanalTollCommand) return;
  tmPortChargeView->ResetFocus();
  GlobalError.Clear();
  // The argument is read with a dot as decimal sign whatever the locale; 0 is the fallback for a
  // text that is no number.
  if (!FViewModel->AddOrSetCanalToll(TtmUtils::DotStrToFloatDef(argument, 0))) TtmPopup::MsgError(GlobalError, true);
}
