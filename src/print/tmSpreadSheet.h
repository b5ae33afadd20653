#pragma once

// The print facade every template print goes through (sheet, workbook result,
// analysis, bunker simulator). It owns one hidden spreadsheet document; callers
// load a template into it (TtmSpreadSheetTemplate), write texts between
// BeginUpdate and EndUpdate, then preview it, print it from the preview, or
// export it to Excel (.xlsx, or Excel 97-2003 .xls by the path's extension) or PDF.
// - ExportToExcel and ExportToPDF answer False with the reason in the error
//   record (tmeEcSystemError, tmeElError) when nothing could be written. With
//   the options' AutoExcute… flags the written file is opened through the
//   shell once.
// - ExportToPDF with an empty path asks for the file ("Save to PDF"); cancelled,
//   it writes and opens nothing and answers True (nothing failed). The document
//   is never changed by an export.
// - Preview shows the pages modally (TtmSpreadSheetPreviewForm through the modal
//   backend): OnBeforePreview, then the facade's own commands are added ("Export
//   To Excel" at the end of the "Output" bar, the "Orientation" menu at the end
//   of "Format"), then the window's placement; OnAfterPreview once it closed.
//   Events name the hidden host window as sender. The Excel command's save
//   dialog opens where the sheet export's does (TtmPrintExportFolder).
// - The page setup writes its margins (negative ones as 0) and a portrait or
//   landscape orientation straight into the document's page; lengths are in
//   thousandths of a millimetre.
// UI thread only.

#include "print/tmSpreadSheetDocument.h"
#include "ui/dialogs/mvMsgBox.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class TtmSpreadSheet;
class TtmSpreadSheetPreviewForm;

struct TtmExcelOptions {
  QString DefaultExcelFileName = QStringLiteral("Excel");
  bool AutoExcuteExcel = true;  // open the written workbook
};

struct TtmPDFOptions {
  QString DefaultPDFFileName = QStringLiteral("PDF");
  bool AutoExcutePDF = true;  // open the written PDF
  // Copied into the PDF's document properties at every export.
  QString Title;
  QString Author;
  QString Subject;
  QString Keywords;
  QString Creator;
};

struct TtmExportFileOptions {
  TtmExcelOptions ExcelOptions;
  TtmPDFOptions PDFOptions;
};

class TtmPageSetup {
 public:
  explicit TtmPageSetup(TtmSpreadSheet& AOwner) : FOwner(AOwner) {}

  // Any value is kept; only portrait and landscape reach the page.
  TtmePageOrientation Orientation() const { return FOrientation; }
  void SetOrientation(TtmePageOrientation AValue);
  int MarginTop() const { return FMargins.MarginTop; }
  int MarginBottom() const { return FMargins.MarginBottom; }
  int MarginLeft() const { return FMargins.MarginLeft; }
  int MarginRight() const { return FMargins.MarginRight; }
  int MarginHeader() const { return FMargins.MarginHeader; }
  int MarginFooter() const { return FMargins.MarginFooter; }
  void SetMarginTop(int AValue);
  void SetMarginBottom(int AValue);
  void SetMarginLeft(int AValue);
  void SetMarginRight(int AValue);
  void SetMarginHeader(int AValue);
  void SetMarginFooter(int AValue);

 private:
  friend class TtmSpreadSheet;
  void SetMargin(int TtmrSpreadSheetPage::*AField, int AValue);

  TtmSpreadSheet& FOwner;
  TtmePageOrientation FOrientation = TtmePageOrientation::tmePoPortrait;
  TtmrSpreadSheetPage FMargins;  // only its margins are used: the orientation is FOrientation
};

// The hidden host window: never shown, it holds the document and names the
// facade as the sender of its events.
class TSmartPrinterForm : public QWidget {
  Q_OBJECT
 public:
  explicit TSmartPrinterForm(TtmSpreadSheet& ASpreadSheet);
  TtmSpreadSheet& SpreadSheet() const { return FSpreadSheet; }
  TtmSpreadSheetDocument& Document() { return FDocument; }

 private:
  TtmSpreadSheet& FSpreadSheet;
  TtmSpreadSheetDocument FDocument;
};

class TtmSpreadSheet : public QObject {
  Q_OBJECT
 public:
  using TNotifyEvent = std::function<void(QObject* ASender)>;

  explicit TtmSpreadSheet(QObject* AOwner = nullptr);
  ~TtmSpreadSheet() override;

  // The preview window: size in pixels, placement and state.
  int Width() const { return FWidth; }
  void SetWidth(int AValue) { FWidth = AValue; }
  int Height() const { return FHeight; }
  void SetHeight(int AValue) { FHeight = AValue; }
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition AValue) { FPosition = AValue; }
  Qt::WindowState WindowState() const { return FWindowState; }
  void SetWindowState(Qt::WindowState AValue) { FWindowState = AValue; }
  bool ShowExcelButton() const { return FShowExcelButton; }
  void SetShowExcelButton(bool AValue) { FShowExcelButton = AValue; }
  bool ShowOrientationButton() const { return FShowOrientationButton; }
  void SetShowOrientationButton(bool AValue) { FShowOrientationButton = AValue; }

  TtmExportFileOptions& ExportFileOptions() { return FExportFileOptions; }
  TtmPageSetup& PageSetup() { return FPageSetup; }

  void SetOnBeforePreview(TNotifyEvent AEvent) { FOnBeforePreview = std::move(AEvent); }
  void SetOnAfterPreview(TNotifyEvent AEvent) { FOnAfterPreview = std::move(AEvent); }
  void SetOnChangePortrait(TNotifyEvent AEvent) { FOnChangePortrait = std::move(AEvent); }
  void SetOnChangeLandscape(TNotifyEvent AEvent) { FOnChangeLandscape = std::move(AEvent); }

  // The hidden document and its sheet (the same object: the document has one).
  TtmSpreadSheetDocument& SpreadSheet() { return FHost->Document(); }
  TtmSpreadSheetDocument& SheetTable() { return FHost->Document(); }
  TSmartPrinterForm* Host() const { return FHost.get(); }
  // The preview window while Preview runs, else nullptr.
  TtmSpreadSheetPreviewForm* PreviewForm() const;

  void BeginUpdate() { SpreadSheet().BeginUpdate(); }
  void EndUpdate() { SpreadSheet().EndUpdate(); }
  bool ExportToExcel(const QString& APath);
  bool ExportToPDF(const QString& APath);
  void Preview();
  // Redraws the open preview from the document as it is now.
  void Refresh();
  // Margins back to 12700 (top, bottom, left, right) and 6350 (header,
  // footer), in the page setup only; the page keeps its margins.
  void SetDefaultMargin();

 private:
  void AddExcelButton();
  void AddOrientationMenu();
  void ExportExcelCommand();
  bool WritePdf(const QString& APath);
  QWidget* DialogOwner() const;
  void Raise(const TNotifyEvent& AEvent);

  std::unique_ptr<TSmartPrinterForm> FHost;
  TtmExportFileOptions FExportFileOptions;
  TtmPageSetup FPageSetup{*this};
  TtmPDFOptions FPdfSettings;  // the PDF properties of the last export
  int FWidth = 1200;
  int FHeight = 1000;
  TPosition FPosition = TPosition::poScreenCenter;
  Qt::WindowState FWindowState = Qt::WindowNoState;
  bool FShowExcelButton = true;
  bool FShowOrientationButton = false;
  TNotifyEvent FOnBeforePreview;
  TNotifyEvent FOnAfterPreview;
  TNotifyEvent FOnChangePortrait;
  TNotifyEvent FOnChangeLandscape;
  QPointer<TtmSpreadSheetPreviewForm> FPreview;
};
