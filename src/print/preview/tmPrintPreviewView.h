#pragma once

// The print-preview view: the data of one sheet for printing (the print run
// loads each sheet into it), the collection of the report pages of a run, and
// the frame that shows them.
// - TtmPrintPreviewCustomView: the sheet's print data (Clear, the Add
//   functions, GetOtherItem) and the operations the preview window calls.
// - TtmPrintPreviewView: the print option (portrait after creation), the close
//   and print events (the sender is the frame), the port table naming the
//   printed ports, and the frame.
// - TtmPrintPreviewFrame, top to bottom: the tool bar ("Previous Page", "Next
//   Page", "&Print", "Close"), the pages in a QPrintPreviewWidget with the
//   outline pane (200 px: the run's sheets by voyage name, a click shows the
//   sheet's first page) at its left, and a status bar of three panels (150, 60,
//   the rest) that stays empty.
// Page collection: Init starts a collection of one blank page; PrepareSheet
// fills the report tables from the view and appends the sheet's pages in the
// print mode's layout (profile line "Add Sheet Duration"); AddPages appends the
// ready pages of another report; Print drops the blank page and shows the
// collected pages from the top of the first (kept there while the window is
// shown, placed and sized, until the user scrolls, turns a page or clicks). The
// pages stay until the next Init.
// PrintPreview prints them through the print dialog (modal backend) with the
// frame under a frozen screenshot meanwhile: True when they went to the printer.

#include "print/report/tmPrintPreviewData.h"
#include "print/report/tmReportPage.h"
#include "print/report/tmSheetReportTables.h"
#include "ui/tmView.h"
#include "ui/viewitems/core/tmViewType.h"

#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class ItmPortViewTable;
class QAction;
class QLabel;
class QListWidget;
class QPrintPreviewWidget;
class QStatusBar;
class QToolBar;
class TtmFakeLayer;
class TtmPrintPreviewView;

class TtmPrintPreviewCustomView : public TtmView, public TtmrPrintPreviewData {
  Q_OBJECT
 public:
  explicit TtmPrintPreviewCustomView(QWidget* AParent = nullptr) : TtmView(AParent) {}

  virtual void Print() = 0;
  virtual void Init() = 0;
  virtual void PrepareSheet() = 0;
  virtual void MouseWheel(int AWheelDelta) = 0;
  // Page Up and Page Down (Qt key codes); other keys do nothing.
  virtual void PreviewKeyDown(int AKey) = 0;
  virtual bool PrintPreview() = 0;
};

struct TtmrPrintOption {
  TtmePrintViewMode PrintMode = TtmePrintViewMode::tmePmPortrait;
};

class TtmPrintPreviewFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TtmPrintPreviewFrame(TtmPrintPreviewView* AView);
  ~TtmPrintPreviewFrame() override;

  void InitPrinter();
  void PrepareSheet();
  void AddPages(const std::vector<TtmReportPage>& APages, const QString& AOutlineName);
  void PrintFrame();
  bool PrintPages();

  // The collected pages (the blank first one until PrintFrame).
  const std::vector<TtmReportPage>& Pages() const { return FPages; }
  QPrintPreviewWidget* Preview() const { return FPreview; }
  QListWidget* Outline() const { return FOutline; }
  QToolBar* ToolBar() const { return FToolBar; }
  QStatusBar* StatusBar() const { return FStatusBar; }
  QList<QLabel*> StatusPanels() const { return FPanels; }
  TtmSheetReportTables& Tables() { return FTables; }
  // 1-based like the preview's pages; 0 without pages.
  int CurrentPage() const;
  int PageCount() const;
  // Turns to the page (clamped to the pages there are).
  void GoToPage(int APage);
  // Stops holding the pages at the top of the first page, where they open
  // until the user scrolls, turns a page or clicks.
  void StopKeepingTop() { FKeepTop = false; }

 protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

 private:
  void PaintPages(QPrinter* APrinter);
  void ShowOutlineEntry(int ARow);
  void KeepTop();

  TtmPrintPreviewView* FView;
  QPrinter FPrinter{QPrinter::HighResolution};
  std::vector<TtmReportPage> FPages;
  bool FHasBlankPage = false;
  bool FKeepTop = false;
  // Outline rows: the index in FPages of each entry's first page.
  std::vector<int> FOutlinePages;
  TtmSheetReportTables FTables;
  QToolBar* FToolBar = nullptr;
  QPrintPreviewWidget* FPreview = nullptr;
  QListWidget* FOutline = nullptr;
  QStatusBar* FStatusBar = nullptr;
  QList<QLabel*> FPanels;
  TtmFakeLayer* FFakeLayer = nullptr;
};

class TtmPrintPreviewView : public TtmPrintPreviewCustomView {
  Q_OBJECT
 public:
  explicit TtmPrintPreviewView(QWidget* AParent = nullptr);
  ~TtmPrintPreviewView() override;

  TtmrPrintOption& PrintOption() { return *FPrintOption; }
  const TtmrPrintOption& PrintOption() const { return *FPrintOption; }
  ItmPortViewTable* PTD() const { return FPTD; }
  void SetPTD(ItmPortViewTable* APTD) { FPTD = APTD; }
  TtmPrintPreviewFrame& Frame() const { return *FFrame; }

  std::function<void(QObject* ASender)> OnCloseClick;
  std::function<void(QObject* ASender)> OnPrintClick;

  void Print() override;
  void Init() override;
  void PrepareSheet() override;
  void MouseWheel(int AWheelDelta) override;
  void PreviewKeyDown(int AKey) override;
  bool PrintPreview() override;
  void Refresh() override;

 private:
  std::unique_ptr<TtmrPrintOption> FPrintOption;
  ItmPortViewTable* FPTD = nullptr;
  TtmPrintPreviewFrame* FFrame;
};
