#include "print/tmSpreadSheet.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/system/tmFileUtils.h"
#include "common/widgets/tmModalBackend.h"
#include "print/tmPrintExportFolder.h"
#include "print/tmPrintSaveDialog.h"
#include "print/tmSpreadSheetPages.h"
#include "print/tmSpreadSheetPreviewForm.h"
#include "ui/tmPopup.h"
#include "ui/tmViewUtils.h"

#include <QActionGroup>
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QPdfWriter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

const QString kSpreadSheetSource = QStringLiteral("TtmSpreadSheet");
const QString kSpreadSheetFileInUse = QStringLiteral("Process cannot be accessed since another process currently using the file.");

QString SpreadSheetToday() { return QDate::currentDate().toString(QStringLiteral("yyMMdd")); }

QString SpreadSheetXmlEscaped(const QString& AText) { return AText.toHtmlEscaped(); }

// The PDF's XMP packet with the five document properties; the PDF writer puts
// title and creator into the document information as well.
QByteArray SpreadSheetPdfMetadata(const TtmPDFOptions& AOptions) {
  const QString xmp = QStringLiteral(
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
      "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
      "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'"
      " xmlns:pdf='http://ns.adobe.com/pdf/1.3/' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
      "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
      "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
      "<dc:description><rdf:Alt><rdf:li xml:lang='x-default'>%3</rdf:li></rdf:Alt></dc:description>\n"
      "<pdf:Keywords>%4</pdf:Keywords>\n"
      "<xmp:CreatorTool>%5</xmp:CreatorTool>\n"
      "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
  return xmp
      .arg(SpreadSheetXmlEscaped(AOptions.Title), SpreadSheetXmlEscaped(AOptions.Author), SpreadSheetXmlEscaped(AOptions.Subject),
           SpreadSheetXmlEscaped(AOptions.Keywords), SpreadSheetXmlEscaped(AOptions.Creator))
      .toUtf8();
}

}  // namespace

void TtmPageSetup::SetOrientation(TtmePageOrientation AValue) {
  FOrientation = AValue;
  if ((AValue == TtmePageOrientation::tmePoPortrait || AValue == TtmePageOrientation::tmePoLandscape) &&
      FOwner.Host())
    FOwner.SpreadSheet().Page().Orientation = AValue;
}

void TtmPageSetup::SetMargin(int TtmrSpreadSheetPage::*AField, int AValue) {
  FMargins.*AField = std::max(AValue, 0);
  FOwner.SpreadSheet().Page().*AField = FMargins.*AField;
}

void TtmPageSetup::SetMarginTop(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginTop, AValue); }
void TtmPageSetup::SetMarginBottom(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginBottom, AValue); }
void TtmPageSetup::SetMarginLeft(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginLeft, AValue); }
void TtmPageSetup::SetMarginRight(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginRight, AValue); }
void TtmPageSetup::SetMarginHeader(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginHeader, AValue); }
void TtmPageSetup::SetMarginFooter(int AValue) { SetMargin(&TtmrSpreadSheetPage::MarginFooter, AValue); }

TSmartPrinterForm::TSmartPrinterForm(TtmSpreadSheet& ASpreadSheet) : FSpreadSheet(ASpreadSheet) {
  setWindowTitle(QStringLiteral("SmartPrinterForm"));
  setObjectName(QStringLiteral("SmartPrinterForm"));
}

TtmSpreadSheet::TtmSpreadSheet(QObject* AOwner)
    : QObject(AOwner), FHost(std::make_unique<TSmartPrinterForm>(*this)) {
  SetDefaultMargin();
  // An open preview shows what the outermost update bracket left.
  SpreadSheet().SetOnChanged([this] { Refresh(); });
}

TtmSpreadSheet::~TtmSpreadSheet() = default;

void TtmSpreadSheet::SetDefaultMargin() { FPageSetup.FMargins = TtmrSpreadSheetPage(); }

TtmSpreadSheetPreviewForm* TtmSpreadSheet::PreviewForm() const { return FPreview; }

void TtmSpreadSheet::Raise(const TNotifyEvent& AEvent) {
  if (AEvent) AEvent(FHost.get());
}

QWidget* TtmSpreadSheet::DialogOwner() const {
  if (FPreview) return FPreview;
  return QApplication::activeWindow();
}

bool TtmSpreadSheet::ExportToExcel(const QString& APath) {
  if (!SpreadSheet().SaveToFile(APath)) return false;
  if (FExportFileOptions.ExcelOptions.AutoExcuteExcel) TtmFileUtils::OpenFile(APath);
  return true;
}

bool TtmSpreadSheet::ExportToPDF(const QString& APath) {
  FPdfSettings = FExportFileOptions.PDFOptions;
  QString target = APath;
  if (target.isEmpty()) {
    TtmPrintSaveDialog dialog(DialogOwner(), QStringLiteral("Save to PDF"), QStringLiteral("PDF (*.pdf)"),
                              QStringLiteral("pdf"));
    dialog.selectFile(FExportFileOptions.PDFOptions.DefaultPDFFileName + '_' + SpreadSheetToday() + QStringLiteral(".pdf"));
    if (TtmModalBackend::Execute(dialog) != QDialog::Accepted || dialog.FileName().isEmpty()) return true;
    target = dialog.FileName();
  }
  // The pages are drawn from the document and leave it as it is (row heights
  // included), whether the file is written or not.
  if (!WritePdf(target)) return false;
  if (FExportFileOptions.PDFOptions.AutoExcutePDF) TtmFileUtils::OpenFile(target);
  return true;
}

bool TtmSpreadSheet::WritePdf(const QString& APath) {
  if (QFileInfo(APath).isDir()) {
    ReportFailureReplacing(kSpreadSheetSource, QStringLiteral("Cannot write \"%1\": it is a folder").arg(APath));
    return false;
  }
  QPdfWriter writer(APath);
  writer.setTitle(FPdfSettings.Title);
  writer.setCreator(FPdfSettings.Creator);
  if (!FPdfSettings.Author.isEmpty() || !FPdfSettings.Subject.isEmpty() || !FPdfSettings.Keywords.isEmpty())
    writer.setDocumentXmpMetadata(SpreadSheetPdfMetadata(FPdfSettings));
  if (!TtmSpreadSheetPages(SpreadSheet()).Print(writer)) {
    ReportFailureReplacing(kSpreadSheetSource, QStringLiteral("Cannot write \"%1\"").arg(APath));
    return false;
  }
  return true;
}

void TtmSpreadSheet::Refresh() {
  if (FPreview) FPreview->UpdatePages();
}

void TtmSpreadSheet::Preview() {
  TtmSpreadSheetPreviewForm form(SpreadSheet(), QApplication::activeWindow());
  form.SetOnExportToPDF([this] {
    GlobalError.Clear();
    if (!ExportToPDF(QString())) TtmPopup::MsgError(GlobalError, true);
  });
  FPreview = &form;
  Raise(FOnBeforePreview);
  if (FShowExcelButton) AddExcelButton();
  if (FShowOrientationButton) AddOrientationMenu();
  // Width and Height are the window's frame; where the screen's work area
  // cannot hold them the window takes the area's size, so that its bars stay
  // on the screen.
  const QSize frame(FWidth, FHeight);
  const QScreen* screen = form.screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  if (FPosition == TPosition::poOwnerFormCenter && form.parentWidget()) {
    TtmViewUtils::SetFrameSizeCentered(&form, frame, TtmViewUtils::ScreenRect(form.parentWidget()));
  } else if (FPosition == TPosition::poDefault) {
    // Where the window system puts it, at the size the area holds.
    const QSize size = area.isEmpty() ? frame : frame.boundedTo(area.size());
    form.resize(size.shrunkBy(TtmViewUtils::FrameMargins(&form)));
  } else {
    TtmViewUtils::SetFrameSizeCentered(&form, frame, area, area);
  }
  form.setWindowState(FWindowState);
  form.ShowModal();
  FPreview = nullptr;
  Raise(FOnAfterPreview);
}

void TtmSpreadSheet::AddExcelButton() {
  QToolBar* output = FPreview->Bar(QStringLiteral("Output"));
  if (!output) return;
  output->setUpdatesEnabled(false);
  QAction* excel = output->addAction(TtmSpreadSheetPreviewForm::Glyph(TtmSpreadSheetPreviewForm::TGlyph::Excel),
                                     QStringLiteral("Export To Excel"));
  excel->setObjectName(QStringLiteral("Export To Excel"));
  connect(excel, &QAction::triggered, this, &TtmSpreadSheet::ExportExcelCommand);
  output->setUpdatesEnabled(true);
}

void TtmSpreadSheet::AddOrientationMenu() {
  QToolBar* format = FPreview->Bar(QStringLiteral("Format"));
  if (!format) return;
  auto* menu = new QMenu(QStringLiteral("Orientation"), FPreview);
  menu->setIcon(TtmSpreadSheetPreviewForm::Glyph(TtmSpreadSheetPreviewForm::TGlyph::Orientation));
  auto* group = new QActionGroup(menu);
  group->setExclusive(true);
  QAction* portrait = menu->addAction(QStringLiteral("Print Preview (Portrait)"));
  QAction* landscape = menu->addAction(QStringLiteral("Print Preview (Landscape)"));
  for (QAction* action : {portrait, landscape}) {
    action->setCheckable(true);
    group->addAction(action);
  }
  portrait->setChecked(FPageSetup.Orientation() == TtmePageOrientation::tmePoPortrait);
  landscape->setChecked(FPageSetup.Orientation() == TtmePageOrientation::tmePoLandscape);
  connect(portrait, &QAction::triggered, this, [this] { Raise(FOnChangePortrait); });
  connect(landscape, &QAction::triggered, this, [this] { Raise(FOnChangeLandscape); });
  QAction* orientation = menu->menuAction();
  orientation->setObjectName(QStringLiteral("Orientation"));
  format->addAction(orientation);
  if (auto* button = qobject_cast<QToolButton*>(format->widgetForAction(orientation)))
    button->setPopupMode(QToolButton::InstantPopup);
}

void TtmSpreadSheet::ExportExcelCommand() {
  TtmPrintSaveDialog dialog(DialogOwner());
  // Where the sheet export starts, not the program's working folder (which an
  // installed program may not write).
  const QString folder = TtmPrintExportFolder::Current();
  if (!folder.isEmpty()) dialog.setDirectory(folder);
  TtmViewUtils::InitExcelSaveDialog(dialog,
                                    FExportFileOptions.ExcelOptions.DefaultExcelFileName + '_' + SpreadSheetToday());
  if (TtmModalBackend::Execute(dialog) != QDialog::Accepted) return;
  const QString file = dialog.FileName();
  if (file.isEmpty()) return;
  const auto fileInUse = [this] {
    TtmPopup::Msg(kSpreadSheetFileInUse, TMsgDlgType::mtWarning, DialogOwner());
    GlobalError.Clear();  // the reason went to the log; the box is what the user sees
  };
  const QFileInfo info(file);
  if ((info.exists() || info.isSymLink()) && !QFile::remove(file)) {
    TtmLog::Warn(QStringLiteral("Cannot replace \"%1\"").arg(file), kSpreadSheetSource);
    fileInUse();
    return;
  }
  if (!ExportToExcel(file)) {
    fileInUse();
    return;
  }
  TtmViewUtils::SetLastExportedExcelFormat(info.suffix());
}
