/*
 * Hosts the vessel, supply, price and total views on one scrollable panel and ties them to the
 * workbook's simulator view model. The constructor builds views, adapters and key routing; Show
 * then supplies the workbook, creates the presenters and attaches the observers. Edits go from a
 * view's callback through its presenter, while view model notifications come back through
 * RefreshViews. The price view's size drives the panel's size, which in turn drives the window's.
 * Closing detaches the observers first and then deactivates the simulator, with or without its
 * changes.
 */
#include "tools/bunker/tmBunkerSimulatorForm.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmType.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/vessel/tmVesselParticularView.h"
#include "tools/bunker/tmBunkerPriceView.h"
#include "tools/bunker/tmBunkerSimulatorBoundKeyHandler.h"
#include "tools/frame/tmToolIcons.h"
#include "tools/bunker/tmBunkerSimulatorPresenters.h"
#include "tools/bunker/tmBunkerSupplyView.h"
#include "tools/bunker/tmBunkerTotalView.h"
#include "tools/tmToolShell.h"
#include "ui/controls/tmcxControls.h"
#include "ui/viewitems/core/tmViewType.h"
#include "ui/helpers/tmSmoothResizer.h"
#include "ui/pages/tmPageOpener.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

constexpr int kSidePanelWidth = 5;
// Holds while the supply view is at its least width; SupplyPanelWidth adds what it needs beyond
// that.
constexpr int kSupplyPanelWidth = 719;
// The right panel's designed width; it widens with the price view, which it
// holds 10 pixels in.
constexpr int kRightPanelWidth = 387;
constexpr int kPriceViewLeft = 10;
// Relayout centres this height within the taller vessel panel.
constexpr int kVesselViewHeight = 96;
constexpr QSize kIndexPageSize{660, 630};

// The views as the presenters see them.
class SupplyAdapter : public ItmBunkerSupplyPresenterView {
 public:
  explicit SupplyAdapter(TtmBunkerSupplyView* AView) : FView(AView) {}
  void SetFormats(const QString& ACurrency, const QString& AEdit, int ADecimals) override {
    FView->CurrencyFormat = ACurrency;
    FView->EditFormat = AEdit;
    FView->DecimalPlace = ADecimals;
  }
  void ClearItems() override { FView->ClearItems(); }
  void AddItem(const TtmrBunkerSimulatorBunkerSupplyViewItem& AItem) override { FView->AddItem(AItem); }
  void SetTotalSet(const TtmrBunkerSimulatorBunkerSupplyTotalViewSet& ASet) override { FView->TotalSet = ASet; }
  void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) override { FView->FilterTypes = ATypes; }
  // The two refreshes exclude each other: the flag picks the one that leaves the ports out, which
  // suffices only while the ports shown are current.
  void Refresh(bool AIsExceptPort) override {
    if (AIsExceptPort) FView->RefreshExceptPort();
    else FView->Refresh();
  }

 private:
  TtmBunkerSupplyView* FView;
};

class PriceAdapter : public ItmBunkerPricePresenterView {
 public:
  explicit PriceAdapter(TtmBunkerPriceView* AView) : FView(AView) {}
  void SetFormats(const QString& ACurrency, const QString& AEdit, int ADecimals) override {
    FView->CurrencyFormat = ACurrency;
    FView->EditFormat = AEdit;
    FView->DecimalPlace = ADecimals;
  }
  // ItemSet is a plain member of the view, so new figures need a Refresh after them to be shown.
  void SetItemSet(const TtmrBunkerSimulatorBunkerPriceViewItemSet& ASet) override { FView->ItemSet = ASet; }
  void SetFilterTypes(const TtmeBunkerSimulatorBunkerViewTypes& ATypes) override { FView->FilterTypes = ATypes; }
  void Refresh() override { FView->Refresh(); }

 private:
  TtmBunkerPriceView* FView;
};

class TotalAdapter : public ItmBunkerTotalPresenterView {
 public:
  explicit TotalAdapter(TtmBunkerTotalView* AView) : FView(AView) {}
  void SetFormats(const QString& ACurrency, const QString& AEdit, int ADecimals) override {
    FView->CurrencyFormat = ACurrency;
    FView->EditFormat = AEdit;
    FView->DecimalPlace = ADecimals;
  }
  void SetItemSet(const TtmrBunkerSimulatorTotalViewItemSet& ASet) override { FView->ItemSet = ASet; }
  void Refresh() override { FView->Refresh(); }

 private:
  TtmBunkerTotalView* FView;
};

}  // namespace

// Held by value in one block because the presenters and the key handler keep pointers to these
// members; the block must stay in place for as long as either is used. VesselDoKeys is only a
// target for the focus and raises no keys through this form.
struct TtmBunkerSimulatorForm::TAdapters {
  SupplyAdapter Supply;
  PriceAdapter Price;
  TotalAdapter Total;
  TtmBunkerBoundKeyGridView VesselKeys;
  TtmBunkerBoundKeyGridView VesselDoKeys;
  TtmBunkerBoundKeyGridView SupplyKeys;
  TtmBunkerBoundKeyGridView PriceKeys;
  TtmBunkerBoundKeyGridView TotalKeys;
};

// Exists from a Show that finds a simulator until Finish, so the callbacks test for it before each
// use.
struct TtmBunkerSimulatorForm::TPresenters {
  TtmBunkerSimulatorVesselParticularPresenter Vessel;
  TtmBunkerSimulatorBunkerSupplyPresenter Supply;
  TtmBunkerSimulatorBunkerPricePresenter Price;
  TtmBunkerSimulatorTotalPresenter Total;
};

TtmBunkerSimulatorForm::TtmBunkerSimulatorForm(QWidget* AOwner, TCloseCallback AOnClose,
                                               const TtmrBunkerSimulatorLinks& ALinks)
    : TtmCalculatorForm(AOwner), FOnClose(std::move(AOnClose)), FLinks(ALinks) {
  setObjectName(QStringLiteral("BunkerSimulatorForm"));
  // Closing also destroys the form, so all closing work has to be done within closeEvent.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);

  // The views keep their designed places on one panel; the window shows it
  // whole where the screen holds it and scrolls it where it does not.
  Scroller = new QScrollArea(this);
  Scroller->setObjectName(QStringLiteral("Scroller"));
  Scroller->setFrameShape(QFrame::NoFrame);
  // The panel keeps the size set by this code; with a resizable widget the scroll area would
  // stretch it to the viewport and WantedWidth would no longer hold.
  Scroller->setWidgetResizable(false);
  Panels = new QWidget;
  Panels->setObjectName(QStringLiteral("Panels"));
  Scroller->setWidget(Panels);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Scroller);

  VesselParticularView = new TtmVesselParticularView(Panels);
  VesselParticularView->setObjectName(QStringLiteral("VesselParticularView"));
  VesselParticularView->SetIsLockingVesselInfo(true);
  SupplyView = new TtmBunkerSupplyView(Panels);
  SupplyView->setObjectName(QStringLiteral("BunkerSupplyView"));
  SupplyView->PTD = FLinks.PortTable;
  PriceView = new TtmBunkerPriceView(Panels);
  PriceView->setObjectName(QStringLiteral("BunkerPriceView"));
  TotalView = new TtmBunkerTotalView(Panels);
  TotalView->setObjectName(QStringLiteral("BunkerTotalView"));

  ImportButton = new QToolButton(Panels);
  ImportButton->setObjectName(QStringLiteral("ImportButton"));
  ImportButton->setText(QStringLiteral("\u21E9"));
  ImportButton->setToolTip(QStringLiteral("Bring unit prices from the main sheet."));
  ImportButton->setFixedSize(22, 22);
  CloseButton = new QPushButton(QStringLiteral("Close"), Panels);
  CloseButton->setObjectName(QStringLiteral("CloseButton"));
  IndexButton = new QPushButton(QStringLiteral("Index (by VIVOZE)"), Panels);
  IndexButton->setObjectName(QStringLiteral("IndexButton"));
  // Without a page opener there is nothing to open; IndexClick tests the same link again.
  IndexButton->setEnabled(FLinks.Pages != nullptr);
  PrintButton = new QToolButton(Panels);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  PrintButton->setIcon(TtmToolIcons::Printer(palette()));
  PrintButton->setFixedSize(22, 22);
  PrintButton->setEnabled(FLinks.Shell && FLinks.Shell->HasBunkerSimulatorPrint());

  Resizer = new TtmPanelSmoothResizer(this);
  Resizer->Panel = Panels;
  Resizer->Interval = 25;
  Resizer->Rate = 1.0;

  // The values follow the order of the fields in TAdapters. The five key adapters share one type,
  // so a swapped pair would compile and send the focus to the wrong view.
  FAdapters.reset(new TAdapters{SupplyAdapter(SupplyView), PriceAdapter(PriceView), TotalAdapter(TotalView),
                                TtmBunkerBoundKeyGridView(VesselParticularView),
                                TtmBunkerBoundKeyGridView(VesselParticularView->VesselDoConsView()),
                                TtmBunkerBoundKeyGridView(SupplyView), TtmBunkerBoundKeyGridView(PriceView),
                                TtmBunkerBoundKeyGridView(TotalView)});
  // The handler takes total and price before supply, unlike the order in TAdapters; all five
  // parameters have the same type, so the compiler does not catch a mix-up.
  FBoundKeyHandler = std::make_unique<TtmBunkerSimulatorBoundKeyHandler>(
      &FAdapters->VesselKeys, &FAdapters->VesselDoKeys, &FAdapters->TotalKeys, &FAdapters->PriceKeys,
      &FAdapters->SupplyKeys);
  // Needs the adapters and the key handler, as the key callbacks capture pointers to them.
  WireEvents();
  PriceView->installEventFilter(this);
  Panels->installEventFilter(this);
  // The signal reports focus changes in the whole application. The connection is kept so that the
  // destructor can cut it before the child widgets go.
  FFocusWatch =
      connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ANow) { ShowFocused(ANow); });
  Panels->resize(WantedWidth(), kClientHeight);
  // A widget that is not yet visible gets its resize event only when it is shown, so the event
  // filter has not run for the resize above and both steps are done by hand.
  Relayout();
  FitToPanels();
}

TtmBunkerSimulatorForm::~TtmBunkerSimulatorForm() {
  // The panel goes with the children, which may move the focus on their way.
  disconnect(FFocusWatch);
  // Does nothing after a normal close, where Finish has detached already; it matters when the form
  // is destroyed without a close event, for instance with its owner.
  Detach();
  // The child widgets are deleted by the base class after this body, so their late events must no
  // longer reach this form's filter.
  if (PriceView) PriceView->removeEventFilter(this);
  if (Panels) Panels->removeEventFilter(this);
}

// Each edit callback raises FIsModified before it calls its presenter, so the mark stands even if
// the presenter throws. Finish reads it to choose between taking over and dropping the simulation.
void TtmBunkerSimulatorForm::WireEvents() {
  VesselParticularView->SetOnChangeSpeedMode([this](TtmViewData ACell) {
    FIsModified = true;
    if (FPresenters) FPresenters->Vessel.ChangeSpeedMode(ACell);
  });
  VesselParticularView->SetOnChangeSpeedViewSet([this](TtmrVesselSpeedViewSet ASet) {
    FIsModified = true;
    if (FPresenters) FPresenters->Vessel.ChangeSpeedViewSet(ASet);
  });
  VesselParticularView->SetOnChangeFoViewSet([this](TtmrVesselFoConsViewSet ASet) {
    FIsModified = true;
    if (FPresenters) FPresenters->Vessel.ChangeFoViewSet(ASet);
  });
  VesselParticularView->SetOnChangeDoViewSet([this](TtmrVesselDoConsViewSet ASet) {
    FIsModified = true;
    if (FPresenters) FPresenters->Vessel.ChangeDoViewSet(ASet);
  });
  SupplyView->OnChangeItem = [this](TtmrBunkerSimulatorBunkerSupplyViewItem ARow) {
    FIsModified = true;
    if (FPresenters) FPresenters->Supply.ChangeItem(ARow);
  };
  // A changed fuel filter counts as a modification too, just like an edited figure.
  SupplyView->OnChangeFilter = [this](TtmeBunkerSimulatorBunkerViewTypes AFuels) {
    FIsModified = true;
    if (FPresenters) FPresenters->Supply.ChangeFilter(AFuels);
  };
  PriceView->OnChangeItemSet = [this](TtmrBunkerSimulatorBunkerPriceViewItemSet ASet) {
    FIsModified = true;
    if (FPresenters) FPresenters->Price.ChangeItemSet(ASet);
  };
  TotalView->OnChangeItemSet = [this](TtmrBunkerSimulatorTotalViewItemSet ASet) {
    FIsModified = true;
    if (FPresenters) FPresenters->Total.ChangeItemSet(ASet);
  };
  // Captures the view's key adapter by pointer, which is the identity the handler compares to find
  // out where the key came from.
  const auto bind = [this](TtmGridView* AView, ItmBunkerBoundKeyView* AKeys) {
    AView->SetOnBoundKey([this, AKeys](int& Key, Qt::KeyboardModifiers Shift, int ARecordIndex, int AItemIndex) {
      ProcessBoundKey(AKeys, Key, Shift, ARecordIndex, AItemIndex);
    });
  };
  bind(VesselParticularView, &FAdapters->VesselKeys);
  bind(SupplyView, &FAdapters->SupplyKeys);
  bind(PriceView, &FAdapters->PriceKeys);
  bind(TotalView, &FAdapters->TotalKeys);
  connect(ImportButton, &QToolButton::clicked, this, &TtmBunkerSimulatorForm::ImportClick);
  connect(IndexButton, &QPushButton::clicked, this, &TtmBunkerSimulatorForm::IndexClick);
  connect(PrintButton, &QToolButton::clicked, this, &TtmBunkerSimulatorForm::PrintClick);
  connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
}

void TtmBunkerSimulatorForm::ProcessBoundKey(ItmBunkerBoundKeyView* AView, int& Key, Qt::KeyboardModifiers Shift,
                                             int ARecordIndex, int AItemIndex) {
  // The two indexes change places here: the grids give record before item, the handler takes item
  // before record. Both are int, so a wrong order would go unnoticed.
  FBoundKeyHandler->ProcessBoundKey(AView, Key, AItemIndex, ARecordIndex, Shift);
}

// Null until Show has set a workbook, so callers test the result; the same goes for
// SimulatorViewModel.
TtmSheetViewModel* TtmBunkerSimulatorForm::SheetViewModel() const {
  return FWorkbook ? FWorkbook->SheetViewModel() : nullptr;
}

TtmBunkerSimulatorViewModel* TtmBunkerSimulatorForm::SimulatorViewModel() const {
  return FWorkbook ? FWorkbook->BunkerSimulatorViewModel() : nullptr;
}

// The order counts: the flags are reset and the presenters created before the observers are
// attached, because RefreshViews reads both and returns early without presenters.
void TtmBunkerSimulatorForm::Show(TtmDMWorkbook* AWorkbook, QWidget* AWorkbookForm) {
  FWorkbook = AWorkbook;
  FWorkbookForm = AWorkbookForm;
  FIsPortsCurrent = false;
  FIsModified = false;
  TtmSheetViewModel* sheet = SheetViewModel();
  TtmBunkerSimulatorViewModel* simulator = SimulatorViewModel();
  if (sheet) {
    const QString voyage = sheet->GetSheetViewSet().VoyageName.GetString();
    setWindowTitle(TtmViewUtils::SetFormCaption(QStringLiteral("[%1] Bunker Simulator").arg(voyage)));
  }
  if (simulator) {
    FPresenters.reset(new TPresenters{
        TtmBunkerSimulatorVesselParticularPresenter(VesselParticularView, simulator),
        TtmBunkerSimulatorBunkerSupplyPresenter(&FAdapters->Supply, simulator),
        TtmBunkerSimulatorBunkerPricePresenter(&FAdapters->Price, simulator),
        TtmBunkerSimulatorTotalPresenter(&FAdapters->Total, simulator)});
  }
  // FocusCell takes the key by reference and may change it, so a local 0 stands in for no key.
  int key = 0;
  VesselParticularView->VesselSpeedView()->FocusCell(key, Qt::NoModifier, 0, 0);
  // Attaches to both view models or to neither, so that the single flag FIsAttached tells Detach
  // all it needs.
  if (sheet && simulator) {
    sheet->AttachObserver(this, &TtmBunkerSimulatorForm::SheetViewModelChanged);
    simulator->AttachObserver(this, &TtmBunkerSimulatorForm::RefreshViews);
    FIsAttached = true;
  }
  show();
}

void TtmBunkerSimulatorForm::showEvent(QShowEvent* event) {
  TtmCalculatorForm::showEvent(event);
  TtmViewUtils::SetTopMostWindow(this);
  // The size must be settled before the window is centred, as centring depends on it.
  FitToPanels();
  if (FWorkbookForm) TtmViewUtils::SetCenterPosition(this, FWorkbookForm);
  VesselParticularView->InitFocus();
}

// Returns without touching anything before Show or after Finish has dropped the presenters.
// Otherwise it refreshes all four views inside one update bracket on both view models, then fits
// the width.
void TtmBunkerSimulatorForm::RefreshViews() {
  TtmSheetViewModel* sheet = SheetViewModel();
  TtmBunkerSimulatorViewModel* simulator = SimulatorViewModel();
  if (!FPresenters || !sheet || !simulator) return;
  TtmLog::StartProfile();
  sheet->BeginUpdate();
  simulator->BeginUpdate();
  // Runs on the normal and on the failing path, so each BeginUpdate gets its EndUpdate, in reverse
  // order. After a failure the exception goes on to the caller and the width is not fitted.
  const auto finish = [&] {
    simulator->EndUpdate(false);
    sheet->EndUpdate(false);
    FIsPortsCurrent = true;
    TtmLog::EndProfile(QStringLiteral("BunkerSimulator Refresh Duration"),
                       QStringLiteral("TtmBunkerSimulatorForm"));
  };
  try {
    FPresenters->Total.Refresh();
    FPresenters->Price.Refresh();
    // False on the first refresh after Show and after a sheet change, which asks for the ports as
    // well; once a refresh has finished, later ones leave them out.
    FPresenters->Supply.Refresh(FIsPortsCurrent);
    FPresenters->Vessel.Refresh();
  } catch (...) {
    finish();
    throw;
  }
  finish();
  // The workbook's decimals may have changed the price view's figures.
  FitWidth();
}

// A price view at its least width of 367 needs 10 + 367 = 377, so the designed 387 stands; one
// needing 400 widens the panel to 410.
int TtmBunkerSimulatorForm::RightPanelWidth() const {
  return std::max(kRightPanelWidth, kPriceViewLeft + PriceView->Frame()->FullWidth());
}

// A DesignWidth 30 above kMinWidth gives 719 + 30 = 749.
int TtmBunkerSimulatorForm::SupplyPanelWidth() const {
  // Wider by what the supply view needs more for its figures.
  return kSupplyPanelWidth - TtmBunkerSupplyView::kMinWidth + SupplyView->DesignWidth();
}

// With both panels at their designed widths this is 2 * 5 + 719 + 387 = 1116.
int TtmBunkerSimulatorForm::WantedWidth() const {
  return 2 * kSidePanelWidth + SupplyPanelWidth() + RightPanelWidth();
}

// Changes the width only. On a visible panel the resize event then brings Relayout and FitToPanels
// through the event filter.
void TtmBunkerSimulatorForm::FitWidth() {
  if (Panels->width() != WantedWidth()) Panels->resize(WantedWidth(), Panels->height());
}

// Sizes the window to the whole panel or, where the work area is too small, to a scrolled part of
// it. It never resizes the panel itself, which keeps the two from chasing each other.
void TtmBunkerSimulatorForm::FitToPanels() {
  const QSize panels = Panels->size();
  const QMargins margins = TtmViewUtils::FrameMargins(this);
  // Until the window system has added a frame, frameGeometry equals geometry, even on a visible
  // window.
  const bool framed = isVisible() && frameGeometry() != geometry();
  // Before the window is framed it is about to be centred over its workbook
  // window, on that window's screen.
  const QRect base = framed || !FWorkbookForm ? frameGeometry() : TtmViewUtils::ScreenRect(FWorkbookForm);
  const QRect area = TtmViewUtils::ShownWorkArea(base);
  // The size hints serve here because hidden scroll bars have no laid-out size to rely on.
  const QSize bars(Scroller->verticalScrollBar()->sizeHint().width(),
                   Scroller->horizontalScrollBar()->sizeHint().height());
  const QSize client = TtmViewUtils::ScrolledClientSize(panels, area, margins, bars);
  if (!area.isEmpty()) {
    // A shown window that would reach past the area is moved back onto it.
    const QRect frame(frameGeometry().topLeft(), client.grownBy(margins));
    if (framed && !area.contains(frame)) {
      // Sets position and size together, so the plain resize below must not follow.
      TtmViewUtils::SetFrameGeometry(this, frame, area);
      return;
    }
  }
  if (size() != client) resize(client);
}

// The new focus widget is null when the application loses the focus, and it may belong to another
// window; both cases are passed over.
void TtmBunkerSimulatorForm::ShowFocused(QWidget* AWidget) {
  if (AWidget && Panels->isAncestorOf(AWidget)) Scroller->ensureWidgetVisible(AWidget);
}

// Only a sheet change makes the ports stale. The simulator's own notifications go straight to
// RefreshViews and keep the flag.
void TtmBunkerSimulatorForm::SheetViewModelChanged() {
  FIsPortsCurrent = false;
  RefreshViews();
}

// Only the price view's height varies, with its visible fuel records; the other terms are fixed
// panel heights.
int TtmBunkerSimulatorForm::WantedHeight() const {
  return PriceView->height() + kVesselPanelHeight + kMarginPanelHeight + kTotalPanelHeight + kButtonPanelHeight;
}

// Watches without consuming: the events go on to the base class. A price view resize can come from
// Relayout itself, but by then the width already matches and Relayout does not set it again, so
// the chain ends.
bool TtmBunkerSimulatorForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PriceView && event->type() == QEvent::Resize) {
    FitWidth();
    // FitWidth does nothing when only the height has changed, so the views below the price view
    // are moved here.
    Relayout();
    // The panel's height follows through the resizer, and each step comes back as a resize of
    // Panels.
    Resizer->Resize(WantedHeight());
  } else if (watched == Panels && event->type() == QEvent::Resize) {
    Relayout();
    FitToPanels();
  }
  return TtmCalculatorForm::eventFilter(watched, event);
}

void TtmBunkerSimulatorForm::Relayout() {
  // TotalView is the last view created, so once it exists the others used here exist too.
  if (!TotalView) return;
  const int w = Panels->width();
  const int h = Panels->height();
  const int left = kSidePanelWidth;
  const int right = w - kSidePanelWidth;
  const int top = kVesselPanelHeight;
  VesselParticularView->setGeometry(left, (kVesselPanelHeight - kVesselViewHeight) / 2, right - left,
                                    kVesselViewHeight);
  // The right panel hangs on the right edge. On a panel 1116 wide, right is 1111 and rightLeft
  // 1111 - 387 = 724, which leaves the supply view 724 - 5 = 719, its full width, and puts the
  // price view at 734 with a width of 377.
  const int rightLeft = right - RightPanelWidth();
  SupplyView->setGeometry(left, top, std::min(SupplyPanelWidth(), rightLeft - left), h - top);
  const int priceWidth = RightPanelWidth() - kPriceViewLeft;
  PriceView->move(rightLeft + kPriceViewLeft, top);
  // Only the width is set; the height belongs to the price view, which derives it from its visible
  // records. Skipping an equal width also stops the round trip through the event filter.
  if (PriceView->width() != priceWidth) PriceView->resize(priceWidth, PriceView->height());
  // The import button stands in the price view's title bar, before its price modes.
  const int importLeft = PriceView->Frame()->AverageButton()->x() - 6 - ImportButton->width();
  ImportButton->move(PriceView->x() + importLeft, top + (TtmBunkerGrid::kPanelHeight - ImportButton->height()) / 2);
  // The button overlaps the price view, its sibling on the panel, and has to stay above it.
  ImportButton->raise();
  // The button panel keeps the bottom; the margin above the totals gives way
  // while the window is shorter than its views (it opens at its designed height
  // and then follows the price view).
  const int buttonTop = h - kButtonPanelHeight;
  // What remains between the price view and the totals, held between 0 and the designed margin; a
  // negative remainder counts as 0.
  const int margin =
      std::clamp(buttonTop - kTotalPanelHeight - top - PriceView->height(), 0, int(kMarginPanelHeight));
  const int totalTop = top + PriceView->height() + margin;
  TotalView->setGeometry(rightLeft + kPriceViewLeft, totalTop, priceWidth, kTotalPanelHeight);
  // The buttons are placed from right to left, each from the position of the one before, so this
  // order must stay. With right at 1111, Close stands at 1036, Index at 1036 - 4 - 120 = 912 and
  // Print at 912 - 4 - 22 = 886.
  CloseButton->setGeometry(right - 75, buttonTop + 1, 75, 23);
  IndexButton->setGeometry(CloseButton->x() - 4 - 120, buttonTop + 1, 120, 23);
  PrintButton->move(IndexButton->x() - 4 - PrintButton->width(), buttonTop + 1);
}

void TtmBunkerSimulatorForm::ImportClick() {
  // The presenters are tested first, so the user is not asked when there is no simulator to import
  // into.
  if (!FPresenters || !TtmPopup::AskImportBunkerUnitPriceToBunkerSimulator(this)) return;
  if (!FPresenters->Price.ImportBunkerUnitPrice()) TtmPopup::MsgError(GlobalError, true);
}

void TtmBunkerSimulatorForm::IndexClick() {
  if (!FLinks.Pages) return;
  TtmrPageRequest request;
  request.Kind = TtmePageKind::BunkerPrice;
  request.ClientSize = kIndexPageSize;
  request.Owner = this;
  FLinks.Pages->OpenPage(request);
}

void TtmBunkerSimulatorForm::PrintClick() {
  if (!FLinks.Shell || !FLinks.Shell->HasBunkerSimulatorPrint() || !FWorkbook) return;
  // The preview comes up above the simulator, which is top-most otherwise.
  TtmViewUtils::SetBottomWindow(this);
  // A failing preview ends in the log, since Qt does not support exceptions that leave a slot.
  try {
    FLinks.Shell->PreviewBunkerSimulatorPrint(FWorkbook, TtmePrintViewMode::tmePmPortrait, this);
    TtmViewUtils::SetTopMostWindow(this);
  } catch (const std::exception& e) {
    TtmLog::Warn("Exception occured from BunkerSimulatorPrintForm [%s]", {QString::fromUtf8(e.what())},
                 QStringLiteral("TtmBunkerSimulatorForm"));
  }
}

// Clears the flag before detaching, so a second call from the destructor after Finish does
// nothing.
void TtmBunkerSimulatorForm::Detach() {
  if (!FIsAttached) return;
  FIsAttached = false;
  if (TtmBunkerSimulatorViewModel* simulator = SimulatorViewModel())
    simulator->DetachObserver(this, &TtmBunkerSimulatorForm::RefreshViews);
  if (TtmSheetViewModel* sheet = SheetViewModel())
    sheet->DetachObserver(this, &TtmBunkerSimulatorForm::SheetViewModelChanged);
}

// Escape reaches a QDialog as reject. Turning it into close makes closeEvent, and with it Finish,
// run on this way out too.
void TtmBunkerSimulatorForm::reject() { close(); }

// Does not call the base class, because QDialog's own closeEvent calls reject, which leads back to
// close. FIsClosed keeps Finish to a single run.
void TtmBunkerSimulatorForm::closeEvent(QCloseEvent* event) {
  if (!FIsClosed) Finish();
  event->accept();
}

// The flag is set first because the message boxes below run their own event loops, in which
// another close may arrive. Observers and presenters go before Deactivate, so its changes do not
// refresh views that are about to disappear.
void TtmBunkerSimulatorForm::Finish() {
  FIsClosed = true;
  Detach();
  FPresenters.reset();
  TtmSheetViewModel* sheet = SheetViewModel();
  TtmBunkerSimulatorViewModel* simulator = SimulatorViewModel();
  if (simulator && FIsModified) {
    const auto apply = [this, sheet, simulator] {
      // The undo point must come before Deactivate, so that undoing returns to the sheet as it was
      // before the simulation; it carries the window's title.
      if (sheet) sheet->PushUndoPoint(windowTitle());
      if (!simulator->Deactivate(true)) TtmPopup::MsgError(GlobalError, true);
    };
    // The link, when set, is given the whole step to run, undo point included; otherwise the step
    // runs directly.
    if (FLinks.ChangeSheet) {
      FLinks.ChangeSheet(apply);
    } else {
      apply();
    }
    TtmrOption options;
    // The full option record is read, one flag changed and the record written back, so the other
    // options keep their values.
    if (FLinks.Options) FLinks.Options->GetOptionData(options);
    if (FLinks.Options && options.GeneralOption.IsShowBunkerNotice) {
      bool doNotShowAgain = false;
      TtmPopup::MsgBunkerSimulatorNotice(doNotShowAgain, this);
      if (doNotShowAgain) {
        options.GeneralOption.IsShowBunkerNotice = false;
        FLinks.Options->SetOptionData(options);
      }
    }
  } else if (simulator && !simulator->Deactivate(false)) {
    TtmPopup::MsgError(GlobalError, true);
  }
  // Comes last, so the owner hears of the closing only after the simulator has been deactivated
  // and the messages are answered.
  if (FOnClose) FOnClose(this);
}
