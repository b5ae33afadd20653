#pragma once

// The print preview window of the spreadsheet facade: the document's pages in a
// QPrintPreviewWidget with tool bars above and below.
// - "Output": "Print…" (the print dialog, through the modal backend; the pages
//   go to the printer chosen there) and "Export To PDF…" (the command set with
//   SetOnExportToPDF). "Format": empty until a caller adds to it; a bar without
//   commands is hidden. "Close": closes the window.
// - Below: page navigation (first, previous, next, last, "Page n of N") and zoom
//   (out, in, page width, whole page, the zoom in per cent).
// Bars are found by their caption (Bar("Output")) so that the facade appends its
// own commands to them. The pages are laid out again from the document at every
// redraw (UpdatePages). Shown with ShowModal like every form.

#include "print/tmSpreadSheetDocument.h"
#include "ui/tmForm.h"

#include <QPrinter>

#include <functional>

class QLabel;
class QPrintPreviewWidget;
class QToolBar;

class TtmSpreadSheetPreviewForm : public TtmPrintForm {
  Q_OBJECT
 public:
  // The glyphs of the preview's commands, drawn by the program.
  enum class TGlyph { Print, Pdf, Excel, Orientation, Close, First, Previous, Next, Last, ZoomOut, ZoomIn, PageWidth, WholePage };
  static QIcon Glyph(TGlyph AGlyph);

  TtmSpreadSheetPreviewForm(TtmSpreadSheetDocument& ADocument, QWidget* AParent = nullptr);
  ~TtmSpreadSheetPreviewForm() override;

  // The tool bar with this caption; nullptr when there is none.
  QToolBar* Bar(const QString& ACaption) const;
  QPrintPreviewWidget* PreviewWidget() const { return FPreview; }
  void SetOnExportToPDF(std::function<void()> AEvent) { FOnExportToPDF = std::move(AEvent); }
  // Draws the pages again from the document as it is now.
  void UpdatePages();

 protected:
  void showEvent(QShowEvent* AEvent) override;

 private:
  QToolBar* AddBar(const QString& ACaption);
  QAction* AddCommand(QToolBar* ABar, const QString& AText, TGlyph AGlyph, std::function<void()> ARun);
  void PaintPages(QPrinter* APrinter);
  void PrintCommand();
  void UpdateStatus();

  TtmSpreadSheetDocument& FDocument;
  QPrinter FPrinter{QPrinter::HighResolution};
  QPrintPreviewWidget* FPreview = nullptr;
  QList<QToolBar*> FBars;
  QLabel* FPageLabel = nullptr;
  QLabel* FZoomLabel = nullptr;
  std::function<void()> FOnExportToPDF;
};
