/*
 * Shows a spreadsheet document as printed pages in a window with command bars above and below. The
 * preview widget asks for its pages by a signal, and PaintPages answers with a layout newly made
 * from the document, so after a change of the document a call of UpdatePages is enough. Commands
 * are added through AddCommand, which refreshes the page and zoom labels after running them.
 * Printing makes its own layout with the same code, so paper and preview match. The document is
 * held by reference and must outlive the form.
 */
#include "print/tmSpreadSheetPreviewForm.h"

#include "common/widgets/tmModalBackend.h"
#include "print/tmSpreadSheetPages.h"
#include "ui/tmPopup.h"

#include <QBoxLayout>
#include <QGraphicsView>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// The glyph drawings use fixed coordinates for a square of 32, so changing this size alone would
// crop them or leave a gap.
constexpr int kPreviewGlyphSize = 32;
// Zooming in multiplies and zooming out divides by this step, so one of each leads back: 100%,
// 125%, 100%.
constexpr double kPreviewZoomStep = 1.25;

// A sheet of paper with a folded corner, in the glyph's coordinates.
void PreviewPaper(QPainter& APainter, const QRectF& ARect) {
  QPainterPath path;
  // The cut corner is a third of the sheet's width on both sides, so a sheet must be higher than
  // that.
  const double fold = ARect.width() / 3;
  path.moveTo(ARect.topLeft());
  path.lineTo(ARect.right() - fold, ARect.top());
  path.lineTo(ARect.right(), ARect.top() + fold);
  path.lineTo(ARect.bottomRight());
  path.lineTo(ARect.bottomLeft());
  path.closeSubpath();
  APainter.setBrush(Qt::white);
  APainter.drawPath(path);
}

void PreviewTriangle(QPainter& APainter, double AX, bool ARight) {
  // AX is the upright side and the tip lies 9 to its right or left: 20 with ARight false puts the
  // tip at 11.
  const double tip = ARight ? AX + 9 : AX - 9;
  const QPointF points[] = {{AX, 8}, {tip, 16}, {AX, 24}};
  APainter.setBrush(QColor(60, 60, 60));
  APainter.drawPolygon(points, 3);
}

void PreviewMagnifier(QPainter& APainter, bool APlus) {
  APainter.setPen(QPen(QColor(60, 60, 60), 2.5));
  APainter.setBrush(Qt::white);
  APainter.drawEllipse(QRectF(5, 5, 16, 16));
  APainter.drawLine(QPointF(19, 19), QPointF(27, 27));
  APainter.setPen(QPen(QColor(60, 60, 60), 2));
  APainter.drawLine(QPointF(9, 13), QPointF(17, 13));
  // The horizontal bar is drawn for both glyphs; the upright one through the lens's centre, (13,
  // 13), turns minus into plus.
  if (APlus) APainter.drawLine(QPointF(13, 9), QPointF(13, 17));
}

}  // namespace

// A glyph is painted in layers on a transparent pixmap. Pen and brush stay as the last step left
// them, and PreviewPaper leaves a white brush, so colours must be set after it.
QIcon TtmSpreadSheetPreviewForm::Glyph(TGlyph AGlyph) {
  QPixmap pixmap(kPreviewGlyphSize, kPreviewGlyphSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(60, 60, 60), 1.5));
  QFont font = painter.font();
  font.setBold(true);
  // A size in pixels keeps the letters within their boxes whatever the screen's resolution.
  font.setPixelSize(10);
  painter.setFont(font);
  switch (AGlyph) {
    case TGlyph::Print:
      PreviewPaper(painter, QRectF(9, 3, 14, 12));
      painter.setBrush(QColor(150, 150, 150));
      painter.drawRoundedRect(QRectF(3, 13, 26, 11), 2, 2);
      // Order makes the picture: the body covers the lower end of the first sheet, and this second
      // sheet lies over the body as the printed page coming out.
      PreviewPaper(painter, QRectF(9, 20, 14, 9));
      break;
    case TGlyph::Pdf:
      PreviewPaper(painter, QRectF(6, 3, 20, 26));
      painter.fillRect(QRectF(3, 15, 22, 10), QColor(200, 30, 30));
      painter.setPen(Qt::white);
      painter.drawText(QRectF(3, 15, 22, 10), Qt::AlignCenter, QStringLiteral("PDF"));
      break;
    case TGlyph::Excel:
      PreviewPaper(painter, QRectF(10, 3, 19, 26));
      painter.setBrush(QColor(30, 120, 60));
      painter.setPen(Qt::NoPen);
      painter.drawRoundedRect(QRectF(3, 8, 16, 16), 2, 2);
      painter.setPen(Qt::white);
      painter.drawText(QRectF(3, 8, 16, 16), Qt::AlignCenter, QStringLiteral("X"));
      break;
    case TGlyph::Orientation:
      PreviewPaper(painter, QRectF(3, 3, 15, 21));
      PreviewPaper(painter, QRectF(10, 15, 20, 14));
      break;
    case TGlyph::Close:
      painter.setPen(QPen(QColor(180, 40, 40), 3));
      painter.drawLine(QPointF(8, 8), QPointF(24, 24));
      painter.drawLine(QPointF(24, 8), QPointF(8, 24));
      break;
    case TGlyph::First:
      painter.drawLine(QPointF(9, 8), QPointF(9, 24));
      PreviewTriangle(painter, 21, false);
      break;
    case TGlyph::Previous: PreviewTriangle(painter, 20, false); break;
    case TGlyph::Next: PreviewTriangle(painter, 12, true); break;
    case TGlyph::Last:
      PreviewTriangle(painter, 11, true);
      painter.drawLine(QPointF(23, 8), QPointF(23, 24));
      break;
    case TGlyph::ZoomOut: PreviewMagnifier(painter, false); break;
    case TGlyph::ZoomIn: PreviewMagnifier(painter, true); break;
    case TGlyph::PageWidth:
      PreviewPaper(painter, QRectF(8, 4, 16, 24));
      painter.setPen(QPen(QColor(40, 90, 180), 2));
      painter.drawLine(QPointF(3, 16), QPointF(29, 16));
      break;
    case TGlyph::WholePage:
      PreviewPaper(painter, QRectF(8, 4, 16, 24));
      painter.setPen(QPen(QColor(40, 90, 180), 2));
      // Without this the white brush left by PreviewPaper would fill the frame and hide the sheet.
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(5, 2, 22, 28));
      break;
  }
  return QIcon(pixmap);
}

TtmSpreadSheetPreviewForm::TtmSpreadSheetPreviewForm(TtmSpreadSheetDocument& ADocument, QWidget* AParent)
    : TtmPrintForm(AParent), FDocument(ADocument) {
  setWindowTitle(QStringLiteral("Print Preview"));
  setObjectName(QStringLiteral("SpreadSheetPreviewForm"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(4, 2, 4, 2);
  layout->addLayout(top);
  QToolBar* output = AddBar(QStringLiteral("Output"));
  AddCommand(output, QStringLiteral("Print…"), TGlyph::Print, [this] { PrintCommand(); });
  // The callback is looked up when the command runs, so it may be set after the form is made;
  // while it is unset the command does nothing.
  AddCommand(output, QStringLiteral("Export To PDF…"), TGlyph::Pdf, [this] {
    if (FOnExportToPDF) FOnExportToPDF();
  });
  // This bar gets no command here. It can be found by its caption through Bar, and showEvent hides
  // it while it is empty.
  QToolBar* format = AddBar(QStringLiteral("Format"));
  QToolBar* close = AddBar(QStringLiteral("Close"));
  AddCommand(close, QStringLiteral("Close Print Preview"), TGlyph::Close, [this] { reject(); });
  top->addWidget(output);
  top->addWidget(format);
  top->addStretch(1);
  top->addWidget(close);

  FPreview = new QPrintPreviewWidget(&FPrinter, this);
  FPreview->setObjectName(QStringLiteral("PreviewPages"));
  FPreview->setZoomMode(QPrintPreviewWidget::FitInView);
  layout->addWidget(FPreview, 1);
  connect(FPreview, &QPrintPreviewWidget::paintRequested, this, &TtmSpreadSheetPreviewForm::PaintPages);
  // The number of pages is known once the preview has been made, so the labels are refreshed on
  // this signal as well as after commands.
  connect(FPreview, &QPrintPreviewWidget::previewChanged, this, &TtmSpreadSheetPreviewForm::UpdateStatus);
  // Scrolling moves the current page; the preview raises no signal of its own.
  if (auto* view = FPreview->findChild<QGraphicsView*>()) {
    // The view is an inner child of Qt's widget, hence the test: without it the page label would
    // still follow commands and preview changes, but not scrolling.
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TtmSpreadSheetPreviewForm::UpdateStatus);
  }

  auto* bottom = new QHBoxLayout;
  bottom->setContentsMargins(4, 2, 4, 2);
  layout->addLayout(bottom);
  QToolBar* navigation = AddBar(QStringLiteral("Navigation"));
  navigation->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  navigation->setIconSize(QSize(16, 16));
  AddCommand(navigation, QStringLiteral("First Page"), TGlyph::First, [this] { FPreview->setCurrentPage(1); });
  // Page numbers start at 1. On the first page this asks for page 0, which Qt ignores, as it does
  // a number past the last page; so no check is needed here or in Next Page.
  AddCommand(navigation, QStringLiteral("Previous Page"), TGlyph::Previous,
             [this] { FPreview->setCurrentPage(FPreview->currentPage() - 1); });
  FPageLabel = new QLabel(this);
  FPageLabel->setObjectName(QStringLiteral("PageLabel"));
  FPageLabel->setAlignment(Qt::AlignCenter);
  // Room for the longest expected text keeps the buttons beside the label from moving as the
  // numbers change.
  FPageLabel->setMinimumWidth(FPageLabel->fontMetrics().horizontalAdvance(QStringLiteral("Page 999 of 999")) + 16);
  navigation->addWidget(FPageLabel);
  AddCommand(navigation, QStringLiteral("Next Page"), TGlyph::Next,
             [this] { FPreview->setCurrentPage(FPreview->currentPage() + 1); });
  AddCommand(navigation, QStringLiteral("Last Page"), TGlyph::Last,
             [this] { FPreview->setCurrentPage(FPreview->pageCount()); });
  QToolBar* zoom = AddBar(QStringLiteral("Zoom"));
  zoom->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  zoom->setIconSize(QSize(16, 16));
  AddCommand(zoom, QStringLiteral("Zoom Out"), TGlyph::ZoomOut, [this] { FPreview->zoomOut(kPreviewZoomStep); });
  FZoomLabel = new QLabel(this);
  FZoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
  FZoomLabel->setAlignment(Qt::AlignCenter);
  FZoomLabel->setMinimumWidth(FZoomLabel->fontMetrics().horizontalAdvance(QStringLiteral("9999%")) + 16);
  zoom->addWidget(FZoomLabel);
  AddCommand(zoom, QStringLiteral("Zoom In"), TGlyph::ZoomIn, [this] { FPreview->zoomIn(kPreviewZoomStep); });
  AddCommand(zoom, QStringLiteral("Page Width"), TGlyph::PageWidth, [this] { FPreview->fitToWidth(); });
  AddCommand(zoom, QStringLiteral("Whole Page"), TGlyph::WholePage, [this] { FPreview->fitInView(); });
  bottom->addWidget(navigation);
  bottom->addStretch(1);
  bottom->addWidget(zoom);
  // This reads the preview and writes both labels, so it has to come after all three are made.
  UpdateStatus();
}

TtmSpreadSheetPreviewForm::~TtmSpreadSheetPreviewForm() = default;

// The caption serves as window title, by which Bar finds the bar, and with "Bar" added as object
// name. The bar belongs to the form, but the caller must put it into a layout.
QToolBar* TtmSpreadSheetPreviewForm::AddBar(const QString& ACaption) {
  auto* bar = new QToolBar(ACaption, this);
  bar->setObjectName(ACaption + QStringLiteral("Bar"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar->setIconSize(QSize(kPreviewGlyphSize, kPreviewGlyphSize));
  FBars << bar;
  return bar;
}

QAction* TtmSpreadSheetPreviewForm::AddCommand(QToolBar* ABar, const QString& AText, TGlyph AGlyph,
                                               std::function<void()> ARun) {
  QAction* action = ABar->addAction(Glyph(AGlyph), AText);
  action->setObjectName(AText);
  // The labels are refreshed after the command, so they show its result. ARun must not delete the
  // form, because UpdateStatus still runs on it afterwards.
  connect(action, &QAction::triggered, this, [this, run = std::move(ARun)] {
    run();
    UpdateStatus();
  });
  return action;
}

// The caption must match exactly, including case; the answer is null when no bar has it, so
// callers must test for that.
QToolBar* TtmSpreadSheetPreviewForm::Bar(const QString& ACaption) const {
  for (QToolBar* bar : FBars) {
    if (bar->windowTitle() == ACaption) return bar;
  }
  return nullptr;
}

// The preview answers this with paintRequested, which leads to PaintPages.
void TtmSpreadSheetPreviewForm::UpdatePages() { FPreview->updatePreview(); }

void TtmSpreadSheetPreviewForm::showEvent(QShowEvent* AEvent) {
  // Visibility is decided at each showing, so commands added between construction and showing
  // count. A bar first filled while the form is open stays hidden until this runs again or it is
  // shown by hand.
  for (QToolBar* bar : FBars) bar->setVisible(!bar->actions().isEmpty());
  TtmPrintForm::showEvent(AEvent);
}

void TtmSpreadSheetPreviewForm::PaintPages(QPrinter* APrinter) { TtmSpreadSheetPages(FDocument).Print(*APrinter); }

void TtmSpreadSheetPreviewForm::PrintCommand() {
  // The dialog works on a printer of its own, so the user's choices there leave the preview's
  // printer alone. Print then sets A4 and the document's orientation on it, which override what
  // the dialog chose for these.
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  dialog.setWindowTitle(QStringLiteral("Print"));
  // Cancelling the dialog ends the command without a message; a message appears when Print reports
  // failure.
  if (TtmModalBackend::Execute(dialog) != QDialog::Accepted) return;
  if (!TtmSpreadSheetPages(FDocument).Print(printer))
    TtmPopup::Msg(QStringLiteral("The pages cannot be printed."), TMsgDlgType::mtError, this);
}

void TtmSpreadSheetPreviewForm::UpdateStatus() {
  const int count = FPreview->pageCount();
  // Before any page has been made the count is 0 and the label reads "Page 0 of 0" rather than
  // naming a current page.
  FPageLabel->setText(QStringLiteral("Page %1 of %2").arg(count > 0 ? FPreview->currentPage() : 0).arg(count));
  // The factor is a share of 1: 1.25 shows as 125%, and a further step, 1.5625, as 156%.
  FZoomLabel->setText(QStringLiteral("%1%").arg(qRound(FPreview->zoomFactor() * 100)));
}
