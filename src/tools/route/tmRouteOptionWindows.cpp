/*
 * Two popups that edit a sheet's options, sharing one base that handles placing, loading,
 * committing and closing. Show stores the workbook, anchors the window, attaches Reload to the
 * current sheet view model and fills the controls through the subclass's Load. OK goes through the
 * change handler, if one is set, to an undo point and then the subclass's Commit. OK, Cancel and
 * Escape end in closeEvent, which detaches the loader before it tells the caller. Subclass
 * constructors must settle the size before they call PlaceButtons, which works from it.
 */
#include "tools/route/tmRouteOptionWindows.h"

#include "common/runtime/tmError.h"
#include "tools/route/mvNavigationFormula.h"
#include "tools/route/tmSECAControls.h"
#include "ui/controls/tmcxControls.h"
#include "ui/tmPopup.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kRouteButtonWidth = 60;
constexpr int kRouteButtonHeight = 25;
constexpr int kRouteMargin = 3;

}  // namespace

// --- The popup --------------------------------------------------------------------

TtmRouteOptionWindow::TtmRouteOptionWindow(QWidget* AOwner, const QString& ACaption, QSize AClientSize,
                                           TCloseCallback AOnClose)
    : QFrame(AOwner), FOnClose(std::move(AOnClose)) {
  setWindowTitle(ACaption);
  // Closing frees the window later from the event loop, so a handler that calls close() still
  // returns into a live object.
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setAutoFillBackground(true);
  QFont face = font();
  face.setPointSize(8);
  setFont(face);
  resize(AClientSize);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  OKButton->setAutoDefault(true);
  CancelButton->setAutoDefault(true);
  connect(OKButton, &QPushButton::clicked, this, &TtmRouteOptionWindow::OKClick);
  connect(CancelButton, &QPushButton::clicked, this, &QWidget::close);
  // The owner's resize is not sent to its children, so it is watched here and answered in
  // eventFilter.
  if (AOwner) AOwner->installEventFilter(this);
  // An explicitly hidden child does not appear along with its parent; it waits for Show.
  hide();
}

// Covers a window destroyed with its owner, which gets no close event; after a normal close Detach
// finds nothing to do.
TtmRouteOptionWindow::~TtmRouteOptionWindow() { Detach(); }

void TtmRouteOptionWindow::PlaceButtons() {
  // At 219 x 92 both buttons start at 64, Cancel at x 219 - 3 - 60 = 156 and OK at 156 - 4 - 60 =
  // 92.
  const int top = height() - kRouteMargin - kRouteButtonHeight;
  CancelButton->setGeometry(width() - kRouteMargin - kRouteButtonWidth, top, kRouteButtonWidth, kRouteButtonHeight);
  OKButton->setGeometry(CancelButton->x() - 4 - kRouteButtonWidth, top, kRouteButtonWidth, kRouteButtonHeight);
}

TtmSheetViewModel* TtmRouteOptionWindow::SheetViewModel() const {
  return FWorkbook ? FWorkbook->SheetViewModel() : nullptr;
}

void TtmRouteOptionWindow::Show(TtmDMWorkbook* AWorkbook, int ABottom, int ALeft) {
  FWorkbook = AWorkbook;
  FLeft = ALeft;
  FBottomGap = parentWidget() ? parentWidget()->height() - ABottom : 0;
  Anchor();
  if (TtmSheetViewModel* sheet = SheetViewModel()) {
    sheet->AttachObserver(this, &TtmRouteOptionWindow::Reload);
    // Remembers the very view model attached to, so Detach does not depend on what the workbook
    // answers later.
    FAttached = sheet;
  }
  Reload();
  show();
  raise();
  OKButton->setFocus();
}

void TtmRouteOptionWindow::Reload() {
  if (TtmSheetViewModel* sheet = SheetViewModel()) Load(*sheet);
}

// With an owner 700 high and a bottom of 680 the gap is 20; at 500 high the bottom becomes 480,
// and a window 92 high moves to 388. A left of 100 in an owner 300 wide gives 81 for a width of
// 219, and an owner narrower than the window gives 0.
void TtmRouteOptionWindow::Anchor() {
  QWidget* owner = parentWidget();
  const int bottom = owner ? owner->height() - FBottomGap : FBottomGap;
  // Inside its window, whose narrow width would cut its right part (its
  // buttons) off: moved left as far as it needs.
  const int left = owner ? std::max(0, std::min(FLeft, owner->width() - width())) : FLeft;
  move(left, bottom - height());
}

void TtmRouteOptionWindow::OKClick() {
  // Without a workbook or sheet nothing is written and the window just closes.
  if (TtmSheetViewModel* sheet = SheetViewModel()) {
    // The undo point comes before Commit so that undoing leads back to the old options. The
    // handler must run this while the window and the sheet exist, as both are held by plain
    // pointers.
    const auto change = [this, sheet] {
      sheet->PushUndoPoint(Caption());
      Commit(*sheet);
    };
    if (FChangeSheet) {
      FChangeSheet(change);
    } else {
      change();
    }
  }
  close();
}

void TtmRouteOptionWindow::Detach() {
  if (FAttached) FAttached->DetachObserver(this, &TtmRouteOptionWindow::Reload);
  FAttached = nullptr;
}

void TtmRouteOptionWindow::closeEvent(QCloseEvent* event) {
  QFrame::closeEvent(event);
  // A second close before the deferred delete must not call back again.
  if (FIsClosed) return;
  FIsClosed = true;
  Detach();
  if (parentWidget()) parentWidget()->removeEventFilter(this);
  if (FOnClose) FOnClose(this);
}

void TtmRouteOptionWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    close();
    return;
  }
  QFrame::keyPressEvent(event);
}

bool TtmRouteOptionWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) Anchor();
  return QFrame::eventFilter(watched, event);
}

// --- Navigation Fomulae -----------------------------------------------------------

TtmNavigationOptionForm::TtmNavigationOptionForm(QWidget* AOwner, TCloseCallback AOnClose,
                                                 std::function<void()> AAfterOk)
    : TtmRouteOptionWindow(AOwner, QStringLiteral("Navigation Fomulae"), kClientSize, std::move(AOnClose)),
      FAfterOk(std::move(AAfterOk)) {
  setObjectName(QStringLiteral("tmNavigationOptionForm"));
  NavigationFormula = new TmvNavigationFormula(this);
  // A font that needs more room than the design widens the window.
  const QSize formula = NavigationFormula->size();
  // At the 215 x 56 design the height needs 56 + 6 + 25 + 4 = 91, so 92 stands; the width needs
  // exactly 219.
  resize(std::max(kClientSize.width(), formula.width() + 4),
         std::max(kClientSize.height(), formula.height() + 2 * kRouteMargin + kRouteButtonHeight + 4));
  NavigationFormula->move(2, 2);
  PlaceButtons();
}

void TtmNavigationOptionForm::Load(TtmSheetViewModel& ASheet) {
  const TtmrNavigationOptionViewSet set = ASheet.GetNavigationOptionSet();
  // A type other than these two leaves the buttons as they were, while the interval is still
  // shown.
  switch (set.NavigationType.GetNavigationType()) {
    case TtmeNavigationType::tmeNtGreatCircleLine: NavigationFormula->SetRhumbline(false); break;
    case TtmeNavigationType::tmeNtRhumbLine: NavigationFormula->SetRhumbline(true); break;
    default: break;
  }
  NavigationFormula->SetVeerPointInterval(set.VeerPointInterval.GetInteger());
}

void TtmNavigationOptionForm::Commit(TtmSheetViewModel& ASheet) {
  // Read before the write, after which the old values could not be compared.
  const TtmrNavigationOptionViewSet current = ASheet.GetNavigationOptionSet();
  TtmrNavigationOptionViewSet set;
  set.Init();
  set.NavigationType.SetNavigationType(NavigationFormula->Rhumbline() ? TtmeNavigationType::tmeNtRhumbLine
                                                                     : TtmeNavigationType::tmeNtGreatCircleLine);
  set.NavigationType.IsChanged = true;
  set.VeerPointInterval.SetInteger(NavigationFormula->VeerPointInterval());
  set.VeerPointInterval.IsChanged = true;
  ASheet.SetNavigationOptionSet(set);
  // Only a new formula asks the service for the distances again: the same
  // formula leaves them, and with them the sheet, as they are.
  const bool isNew = set.NavigationType.GetNavigationType() != current.NavigationType.GetNavigationType() ||
                     set.VeerPointInterval.GetInteger() != current.VeerPointInterval.GetInteger();
  // The sets are compared, not the controls, which the write may have reloaded; moving the
  // interval from 100 to 50 under great circle counts as new too.
  if (isNew && FAfterOk) FAfterOk();
}

// --- (S)ECA Option ----------------------------------------------------------------

TtmSECAOptionForm::TtmSECAOptionForm(QWidget* AOwner, TCloseCallback AOnClose, ItmPageOpener* APages)
    : TtmRouteOptionWindow(AOwner, QStringLiteral("(S)ECA Option"), kClientSize, std::move(AOnClose)) {
  setObjectName(QStringLiteral("tmSECAOptionForm"));
  lblTitle = new QLabel(QStringLiteral("(S)ECA Option"), this);
  lblTitle->setObjectName(QStringLiteral("lblTitle"));
  QFont bold = lblTitle->font();
  bold.setBold(true);
  lblTitle->setFont(bold);
  lblSECAList = new TtmSECAListLink(APages, this);
  lblSECAList->Over = AOwner;
  const TtmSECABoxes boxes(this);
  cxcbGlobalSeca = boxes.IMO;
  lblGlobalSeca = boxes.IMOLabel;
  cxcbLocalSeca = boxes.Country;
  cxcbSelectiveSeca = boxes.Beta;

  // Rows from the top; a font that needs more room than the design widens the window.
  const int rowHeight = std::max(19, cxcbLocalSeca->sizeHint().height());
  const int indicator = cxcbGlobalSeca->width();
  // The widest row decides: title and link with 10 between, or one of the three box rows.
  const int contentWidth =
      std::max({lblTitle->sizeHint().width() + 10 + lblSECAList->sizeHint().width(),
                indicator + 4 + lblGlobalSeca->sizeHint().width(), cxcbLocalSeca->sizeHint().width(),
                cxcbSelectiveSeca->sizeHint().width()});
  const int top = 4 + lblTitle->sizeHint().height() + 4;
  // With a title 13 high the rows start at 21; rows of 19 need 21 + 57 + 25 + 6 = 109 and the
  // design's 119 stands, rows of 24 need 124 and stretch the window.
  resize(std::max(kClientSize.width(), contentWidth + 2 * 8),
         std::max(kClientSize.height(), top + 3 * rowHeight + kRouteButtonHeight + 2 * kRouteMargin));
  lblTitle->setGeometry(8, 4, lblTitle->sizeHint().width(), lblTitle->sizeHint().height());
  lblSECAList->setGeometry(width() - 8 - lblSECAList->sizeHint().width(), 4, lblSECAList->sizeHint().width(),
                           lblTitle->sizeHint().height());
  cxcbGlobalSeca->setGeometry(8, top, indicator, rowHeight);
  lblGlobalSeca->setGeometry(8 + indicator + 4, top, lblGlobalSeca->sizeHint().width(), rowHeight);
  cxcbLocalSeca->setGeometry(8, top + rowHeight, cxcbLocalSeca->sizeHint().width(), rowHeight);
  cxcbSelectiveSeca->setGeometry(8, top + 2 * rowHeight, cxcbSelectiveSeca->sizeHint().width(), rowHeight);
  PlaceButtons();
}

void TtmSECAOptionForm::Load(TtmSheetViewModel& ASheet) {
  const TtmrSecaOptionViewSet set = ASheet.GetSECAOptionSet();
  cxcbGlobalSeca->setChecked(set.UseGlobalSeca.GetBoolean());
  cxcbLocalSeca->setChecked(set.UseLocalSeca.GetBoolean());
  cxcbSelectiveSeca->setChecked(set.UseSelectiveSeca.GetBoolean());
}

void TtmSECAOptionForm::Commit(TtmSheetViewModel& ASheet) {
  TtmrSecaOptionViewSet set;
  set.Init();
  set.UseGlobalSeca.SetBoolean(cxcbGlobalSeca->isChecked());
  set.UseLocalSeca.SetBoolean(cxcbLocalSeca->isChecked());
  set.UseSelectiveSeca.SetBoolean(cxcbSelectiveSeca->isChecked());
  for (TtmrViewSet* cell : {&set.UseGlobalSeca, &set.UseLocalSeca, &set.UseSelectiveSeca}) cell->IsChanged = true;
  // Drops an error left from earlier, which would otherwise be reported as this write's.
  GlobalError.Clear();
  ASheet.SetSECAOptionSet(set);
  if (GlobalError.IsError()) TtmPopup::MsgError(GlobalError, true);
}
