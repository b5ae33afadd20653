/*
 * Collects report pages, shows them in a Qt print preview and sends them to a printer. The view
 * holds the data of the sheet loaded last and passes its operations on to the frame, whose page
 * list FPages serves both the screen and the printer. A run calls Init, then PrepareSheet after
 * loading each sheet, then Print; new pages appear only with Print, as painting is refused while
 * the blank page is there. FKeepTop links paging, scrolling and input: whatever moves the view on
 * purpose must clear it first, or KeepTop moves the scroll bar back.
 */
#include "print/preview/tmPrintPreviewView.h"

#include "common/runtime/tmLog.h"
#include "common/widgets/tmModalBackend.h"
#include "print/report/tmSheetReport.h"
#include "print/tmSpreadSheetPreviewForm.h"
#include "ui/helpers/tmFakeLayer.h"

#include <QAction>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kPrintPreviewViewSource = QStringLiteral("TtmPrintPreviewView");
const QString kPrintPreviewFrameSource = QStringLiteral("TtmPrintPreviewFrame");
constexpr int kPreviewOutlineWidth = 200;
constexpr int kPreviewPanelWidths[] = {150, 60};

using TPreviewGlyph = TtmSpreadSheetPreviewForm::TGlyph;

}  // namespace

// --- The frame ----------------------------------------------------------------------

TtmPrintPreviewFrame::TtmPrintPreviewFrame(TtmPrintPreviewView* AView) : QWidget(AView), FView(AView) {
  setObjectName(QStringLiteral("PrintPreviewFrame"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  FToolBar = new QToolBar(this);
  FToolBar->setObjectName(QStringLiteral("PreviewToolBar"));
  FToolBar->setIconSize(QSize(16, 16));
  FToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  auto add = [this](const QString& ACaption, const QString& AHint, const QIcon& AIcon, Qt::ToolButtonStyle AStyle,
                    std::function<void()> ARun) {
    auto* action = new QAction(AIcon, ACaption, this);
    action->setToolTip(AHint);
    action->setStatusTip(AHint);
    connect(action, &QAction::triggered, this, [run = std::move(ARun)] { run(); });
    FToolBar->addAction(action);
    // The bar creates the button when the action is added, so its own style can only be set from
    // here on.
    if (auto* button = qobject_cast<QToolButton*>(FToolBar->widgetForAction(action)))
      button->setToolButtonStyle(AStyle);
    return action;
  };
  add(QStringLiteral("Previous Page"), QStringLiteral("Previous Page"),
      TtmSpreadSheetPreviewForm::Glyph(TPreviewGlyph::Previous), Qt::ToolButtonIconOnly,
      [this] { GoToPage(CurrentPage() - 1); });
  add(QStringLiteral("Next Page"), QStringLiteral("Next Page"), TtmSpreadSheetPreviewForm::Glyph(TPreviewGlyph::Next),
      Qt::ToolButtonIconOnly, [this] { GoToPage(CurrentPage() + 1); });
  add(QStringLiteral("&Print"), QStringLiteral("Print"), TtmSpreadSheetPreviewForm::Glyph(TPreviewGlyph::Print),
      Qt::ToolButtonTextBesideIcon, [this] {
        // The handler is looked up at the click, so it may be set or replaced after the frame is
        // built; an empty one makes the button do nothing.
        if (FView->OnPrintClick) FView->OnPrintClick(this);
      });
  add(QStringLiteral("Close"), QStringLiteral("Close"), QIcon(), Qt::ToolButtonTextOnly, [this] {
    if (FView->OnCloseClick) FView->OnCloseClick(this);
  });
  layout->addWidget(FToolBar);

  auto* body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  FOutline = new QListWidget(this);
  FOutline->setObjectName(QStringLiteral("PreviewOutline"));
  FOutline->setFixedWidth(kPreviewOutlineWidth);
  connect(FOutline, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* AItem) { ShowOutlineEntry(FOutline->row(AItem)); });
  body->addWidget(FOutline);
  FPreview = new QPrintPreviewWidget(&FPrinter, this);
  FPreview->setObjectName(QStringLiteral("frxPreviewBody"));
  FPreview->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // The preview widget stores no report content itself: each updatePreview asks PaintPages to draw
  // FPages again.
  connect(FPreview, &QPrintPreviewWidget::paintRequested, this, &TtmPrintPreviewFrame::PaintPages);
  body->addWidget(FPreview, 1);
  // The pages open at the top of the first one. The preview keeps the point
  // in the middle of its view when it is laid out again (the window shown,
  // placed or sized), which would show the middle of the page: until the user
  // scrolls, turns a page or clicks, every change of the scroll bar goes back
  // to the top.
  if (auto* view = FPreview->findChild<QGraphicsView*>()) {
    QScrollBar* bar = view->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &TtmPrintPreviewFrame::KeepTop);
    connect(bar, &QScrollBar::rangeChanged, this, &TtmPrintPreviewFrame::KeepTop);
  }
  connect(FPreview, &QPrintPreviewWidget::previewChanged, this, &TtmPrintPreviewFrame::KeepTop);
  // Wheel and mouse events go to the inner widgets of the preview, not to the preview itself, so
  // each child needs the filter as well.
  for (QWidget* child : FPreview->findChildren<QWidget*>()) child->installEventFilter(this);
  FPreview->installEventFilter(this);
  layout->addLayout(body, 1);

  // Three panels that stay empty.
  FStatusBar = new QStatusBar(this);
  FStatusBar->setObjectName(QStringLiteral("PreviewStatusBar"));
  FStatusBar->setSizeGripEnabled(false);
  for (int width : kPreviewPanelWidths) {
    auto* panel = new QLabel(FStatusBar);
    panel->setFixedWidth(width);
    FStatusBar->addWidget(panel);
    FPanels.append(panel);
  }
  auto* rest = new QLabel(FStatusBar);
  FStatusBar->addWidget(rest, 1);
  FPanels.append(rest);
  layout->addWidget(FStatusBar);

  FFakeLayer = new TtmFakeLayer(this);
}

TtmPrintPreviewFrame::~TtmPrintPreviewFrame() = default;

// The outline list and FOutlinePages are emptied together because a row of one is the index into
// the other. The blank page takes index 0, so the first sheet's pages start at index 1 until
// PrintFrame.
void TtmPrintPreviewFrame::InitPrinter() {
  FPages.clear();
  FOutlinePages.clear();
  FOutline->clear();
  FPages.emplace_back(TtmReportPage::A4(false));
  FHasBlankPage = true;
}

void TtmPrintPreviewFrame::PrepareSheet() {
  TtmLog::StartProfile();
  // Any mode other than landscape is laid out as portrait.
  const TtmePrintViewMode mode = FView->PrintOption().PrintMode == TtmePrintViewMode::tmePmLandscape
                                     ? TtmePrintViewMode::tmePmLandscape
                                     : TtmePrintViewMode::tmePmPortrait;
  FTables.FillTables(*FView, mode, FView->PTD());
  AddPages(TtmSheetReport::Prepare(FTables, mode), FView->SheetDataSet.VoyageName.GetString());
  TtmLog::EndProfile(QStringLiteral("Add Sheet Duration"), kPrintPreviewFrameSource);
}

void TtmPrintPreviewFrame::AddPages(const std::vector<TtmReportPage>& APages, const QString& AOutlineName) {
  // Leaving before the outline is touched keeps an entry from pointing at a page that does not
  // exist.
  if (APages.empty()) return;
  // The start index is the list size before the pages go in. With the blank page and two sheets of
  // two pages each, the entries are 1 and 3.
  FOutlinePages.push_back(int(FPages.size()));
  FOutline->addItem(AOutlineName);
  FPages.insert(FPages.end(), APages.begin(), APages.end());
}

void TtmPrintPreviewFrame::PrintFrame() {
  if (FHasBlankPage && !FPages.empty()) {
    FPages.erase(FPages.begin());
    // Dropping the first page moves every start index down by one: 1 and 3 become 0 and 2.
    // FHasBlankPage guards this, so a second call without Init removes no real page.
    for (int& page : FOutlinePages) --page;
  }
  // Must be cleared before updatePreview, since PaintPages draws nothing while it is set.
  FHasBlankPage = false;
  FPreview->updatePreview();
  GoToPage(1);
  // Set after GoToPage, which clears it.
  FKeepTop = true;
  KeepTop();
}

void TtmPrintPreviewFrame::KeepTop() {
  if (!FKeepTop || PageCount() == 0) return;
  if (auto* view = FPreview->findChild<QGraphicsView*>()) {
    QScrollBar* bar = view->verticalScrollBar();
    // setValue emits valueChanged, which calls KeepTop again; the comparison ends that recursion
    // once the bar is at its minimum.
    if (bar->value() != bar->minimum()) bar->setValue(bar->minimum());
  }
}

bool TtmPrintPreviewFrame::eventFilter(QObject* AWatched, QEvent* AEvent) {
  switch (AEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      // The filter runs before the widget handles the event, so the scrolling that this event
      // causes is no longer undone. The event itself is passed on.
      FKeepTop = false;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(AWatched, AEvent);
}

void TtmPrintPreviewFrame::PaintPages(QPrinter* APrinter) {
  // The blank page of a collection not shown yet is never painted.
  if (FHasBlankPage) return;
  TtmReportPage::Print(*APrinter, FPages);
}

int TtmPrintPreviewFrame::PageCount() const { return FPreview->pageCount(); }

int TtmPrintPreviewFrame::CurrentPage() const { return PageCount() > 0 ? FPreview->currentPage() : 0; }

void TtmPrintPreviewFrame::GoToPage(int APage) {
  // Cleared before the page is turned, as the scroll bar change from setCurrentPage would
  // otherwise be reset to the top.
  FKeepTop = false;
  if (PageCount() == 0) return;
  // Previous on page 1 asks for 0 and stays on 1; Next on the last of 4 pages asks for 5 and stays
  // on 4. The return above ensures the upper bound is at least 1.
  FPreview->setCurrentPage(std::clamp(APage, 1, PageCount()));
}

void TtmPrintPreviewFrame::ShowOutlineEntry(int ARow) {
  if (ARow < 0 || ARow >= int(FOutlinePages.size())) return;
  // FOutlinePages counts from 0, the preview from 1.
  GoToPage(FOutlinePages[std::size_t(ARow)] + 1);
}

// Prints through a printer of its own, so the choices made in the dialog leave the preview's
// FPrinter as it is. A cancelled dialog gives False.
bool TtmPrintPreviewFrame::PrintPages() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print"));
  // The maximum is held at 1 or more, so that the range stays valid with no pages collected.
  dialog.setMinMax(1, std::max(1, int(FPages.size())));
  FFakeLayer->ShowFakeLayer(this);
  const bool accepted = TtmModalBackend::Execute(dialog) == QDialog::Accepted;
  bool printed = false;
  if (accepted) {
    // The page range chosen in the dialog; all pages otherwise.
    std::vector<TtmReportPage> pages = FPages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
      const int from = std::clamp(printer.fromPage(), 1, int(pages.size()));
      // A missing end page means the last one, and an end before the start is raised to the start.
      // With 5 pages, a range of 2 to 9 becomes 2 to 5, and the copy below takes indexes 1 to 4.
      const int to = std::clamp(printer.toPage() > 0 ? printer.toPage() : int(pages.size()), from, int(pages.size()));
      pages = std::vector<TtmReportPage>(FPages.begin() + (from - 1), FPages.begin() + to);
    }
    // Nothing collected: nothing to print, and the window may close.
    printed = pages.empty() || TtmReportPage::Print(printer, pages);
  }
  FFakeLayer->HideFakeLayer();
  return printed;
}

// --- The view -----------------------------------------------------------------------

TtmPrintPreviewView::TtmPrintPreviewView(QWidget* AParent)
    : TtmPrintPreviewCustomView(AParent), FPrintOption(std::make_unique<TtmrPrintOption>()) {
  setObjectName(QStringLiteral("tmPrintPreviewView"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  FFrame = new TtmPrintPreviewFrame(this);
  layout->addWidget(FFrame);
  FFrame->setVisible(true);
}

TtmPrintPreviewView::~TtmPrintPreviewView() = default;

void TtmPrintPreviewView::Print() { FFrame->PrintFrame(); }

void TtmPrintPreviewView::Init() { FFrame->InitPrinter(); }

void TtmPrintPreviewView::PrepareSheet() { FFrame->PrepareSheet(); }

void TtmPrintPreviewView::MouseWheel(int AWheelDelta) {
  // Without this KeepTop would put the bar back at the top as soon as its value changes.
  FFrame->StopKeepingTop();
  if (auto* view = FFrame->Preview()->findChild<QGraphicsView*>()) {
    QScrollBar* bar = view->verticalScrollBar();
    // A positive delta scrolls up: at 300 a delta of 120 gives 180. The scroll bar limits the
    // value to its own range.
    bar->setValue(bar->value() - AWheelDelta);
  }
}

void TtmPrintPreviewView::PreviewKeyDown(int AKey) {
  if (AKey == Qt::Key_PageUp) FFrame->GoToPage(FFrame->CurrentPage() - 1);
  else if (AKey == Qt::Key_PageDown) FFrame->GoToPage(FFrame->CurrentPage() + 1);
}

bool TtmPrintPreviewView::PrintPreview() { return FFrame->PrintPages(); }

void TtmPrintPreviewView::Refresh() {
  TtmPrintPreviewCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh [%1]").arg(RefreshSequence()), kPrintPreviewViewSource);
}
