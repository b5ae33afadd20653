/*
 * Prints one sheet: loads the template of the chosen layout into a spreadsheet facade, writes the
 * view's data into its tagged cells, then previews, refreshes or exports the outcome. Refresh and
 * both exports go through the frame's UpdateFrame, which runs Fill first, so the view's data must
 * be complete before any of them is called. The print mode lives in the view's options; the
 * preview's orientation commands change it there and fill again, so a later export uses the layout
 * picked last.
 */
#include "print/template/tmSheetPrintView.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/tmUtils.h"

#include <QVBoxLayout>

#include <exception>

namespace {

const QString kSheetPrintViewSource = QStringLiteral("TtmSheetPrintView");
const QString kSheetPrintPortraitTemplate = QStringLiteral("template_Sheet_Portrait.json");
const QString kSheetPrintLandscapeTemplate = QStringLiteral("template_Sheet_Landscape.json");

// Page margins of the sheet print, thousandths of a millimetre.
constexpr int kSheetPrintMarginTop = 6400;
constexpr int kSheetPrintMarginBottom = 12500;
constexpr int kSheetPrintMarginHeader = 6350;
constexpr int kSheetPrintMarginFooter = 6350;
constexpr int kSheetPrintMarginSidePortrait = 9000;
constexpr int kSheetPrintMarginSideLandscape = 15000;

// Unlocks the facade's document when a fill step ends, also by an exception.
struct SheetPrintUpdate {
  explicit SheetPrintUpdate(TtmSpreadSheet& ASheet) : Sheet(ASheet) { Sheet.BeginUpdate(); }
  ~SheetPrintUpdate() { Sheet.EndUpdate(); }
  SheetPrintUpdate(const SheetPrintUpdate&) = delete;
  SheetPrintUpdate& operator=(const SheetPrintUpdate&) = delete;
  TtmSpreadSheet& Sheet;
};

}  // namespace

// --- The view ----------------------------------------------------------------------

TtmSheetPrintView::TtmSheetPrintView(QWidget* AParent)
    : TtmSheetPrintCustomView(AParent), FFrame(new TtmSheetPrintFrame(*this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FFrame);
  FFrame->setVisible(true);
  // The handler is looked up when the event comes, so it may be set or replaced after
  // construction; it receives the frame as sender, not the facade.
  FFrame->SpreadSheet().SetOnBeforePreview([this](QObject*) {
    if (OnBeforePreview) OnBeforePreview(FFrame);
  });
  FFrame->SpreadSheet().SetOnAfterPreview([this](QObject*) {
    if (OnAfterPreview) OnAfterPreview(FFrame);
  });
}

TtmSheetPrintView::~TtmSheetPrintView() = default;

bool TtmSheetPrintView::ExportToPDF(const QString& APath) { return Export(APath, true); }

bool TtmSheetPrintView::ExportToExcel(const QString& APath) { return Export(APath, false); }

bool TtmSheetPrintView::Export(const QString& APath, bool AIsPDF) {
  try {
    // True refreshes the sheet without opening the preview. When the fill fails, no export is
    // attempted.
    if (!FFrame->UpdateFrame(true)) return false;
    TtmSpreadSheet& sheet = FFrame->SpreadSheet();
    return AIsPDF ? sheet.ExportToPDF(APath) : sheet.ExportToExcel(APath);
  } catch (const std::exception& e) {
    ReportFailureReplacing(kSheetPrintViewSource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(kSheetPrintViewSource, QStringLiteral("The sheet could not be exported."));
  }
  return false;
}

void TtmSheetPrintView::Refresh() {
  TtmSheetPrintCustomView::Refresh();
  TtmLog::Debug(QStringLiteral("Refresh [%1]").arg(RefreshSequence()), kSheetPrintViewSource);
  // False opens the preview. The result is dropped here: a failed fill just shows none.
  FFrame->UpdateFrame(false);
}

// --- The frame: loading, brackets and the page ------------------------------------------

TtmSheetPrintFrame::TtmSheetPrintFrame(TtmSheetPrintView& AView)
    : QWidget(&AView), FView(AView), FTemplate(&FPortraitTemplate) {
  FSpreadSheet.SetShowOrientationButton(true);
  TtmExportFileOptions& options = FSpreadSheet.ExportFileOptions();
  options.ExcelOptions.DefaultExcelFileName = QStringLiteral("Excel");
  options.PDFOptions.DefaultPDFFileName = QStringLiteral("PDF");
  // The form opens an exported PDF itself (once), and the PDF mail opens none.
  options.PDFOptions.AutoExcutePDF = false;
  // Both templates load into the one facade, so only one layout is present at a time and Fill
  // loads its template anew on each run.
  FPortraitTemplate.SetSpreadSheet(&FSpreadSheet);
  FPortraitTemplate.SetTemplatePath(TtmUtils::GetPrintTemplateDirectoryFile(kSheetPrintPortraitTemplate));
  FLandscapeTemplate.SetSpreadSheet(&FSpreadSheet);
  FLandscapeTemplate.SetTemplatePath(TtmUtils::GetPrintTemplateDirectoryFile(kSheetPrintLandscapeTemplate));
  // The preview's orientation commands show the other layout in place.
  FSpreadSheet.SetOnChangePortrait([this](QObject*) {
    // Set before UpdateFrame, because Fill picks the template from the print mode.
    FView.PrintOption().PrintMode = TtmePrintViewMode::tmePmPortrait;
    UpdateFrame(true);
  });
  FSpreadSheet.SetOnChangeLandscape([this](QObject*) {
    FView.PrintOption().PrintMode = TtmePrintViewMode::tmePmLandscape;
    UpdateFrame(true);
  });
}

bool TtmSheetPrintFrame::UpdateFrame(bool ARefresh) {
  if (!Fill()) return false;
  if (ARefresh) FSpreadSheet.Refresh();
  else FSpreadSheet.Preview();
  return true;
}

// Works in a fixed order: load, write the values, delete empty rows, clear left-over tags, set up
// the page. Each step has its own block so that its update lock ends before the next step starts,
// also on the early return when loading fails.
bool TtmSheetPrintFrame::Fill() {
  const bool portrait = FView.PrintOption().PrintMode == TtmePrintViewMode::tmePmPortrait;
  FTemplate = portrait ? &FPortraitTemplate : &FLandscapeTemplate;
  FLostWrites = 0;
  {
    SheetPrintUpdate update(FSpreadSheet);
    if (!FTemplate->LoadXLSTemplete()) return false;
  }
  // Copied once per fill, so writing rows and deleting the unused ones work from the same counts.
  FCargoCount = FView.CargoItemCount();
  FPortCount = FView.PortItemCount();
  FDecimalPlace = FView.DecimalPlace;
  {
    SheetPrintUpdate update(FSpreadSheet);
    WriteValues();
  }
  {
    SheetPrintUpdate update(FSpreadSheet);
    DeleteEmptyRows();
  }
  {
    SheetPrintUpdate update(FSpreadSheet);
    if (FView.PrintOption().ShowSignBlock) {
      // A shown block keeps its cells; only the texts of its two marker tags are blanked.
      Write(QStringLiteral("$S_Start"), QString());
      Write(QStringLiteral("$S_End"), QString());
    } else {
      FTemplate->ClearSignBlock();
    }
    // No tag text reaches the paper, wherever its cell moved to.
    FTemplate->ClearUnusedTags();
  }
  // Repeated on each fill, since the orientation and the side margins depend on the print mode,
  // which may have changed.
  SetPage();
  return true;
}

void TtmSheetPrintFrame::SetPage() {
  const bool portrait = FView.PrintOption().PrintMode == TtmePrintViewMode::tmePmPortrait;
  FSpreadSheet.SheetTable().SetColumnWidth(0, 0);
  TtmPageSetup& setup = FSpreadSheet.PageSetup();
  setup.SetOrientation(portrait ? TtmePageOrientation::tmePoPortrait : TtmePageOrientation::tmePoLandscape);
  setup.SetMarginTop(kSheetPrintMarginTop);
  setup.SetMarginBottom(kSheetPrintMarginBottom);
  setup.SetMarginHeader(kSheetPrintMarginHeader);
  setup.SetMarginFooter(kSheetPrintMarginFooter);
  const int side = portrait ? kSheetPrintMarginSidePortrait : kSheetPrintMarginSideLandscape;
  setup.SetMarginLeft(side);
  setup.SetMarginRight(side);
}

// Writes into the tag's column (x), ARowOffset rows below its row (y): a tag at row 20 with offset
// 2 gives row 22. A failed write is counted and logged, and the fill goes on.
void TtmSheetPrintFrame::Write(const QString& ATag, const QString& AText, int ARowOffset) {
  const QPoint at = FTemplate->GetValue(ATag);
  if (TtmViewUtils::SetSpreadSheetCellValue(&FSpreadSheet.SheetTable(), at.y() + ARowOffset, at.x(), AText)) return;
  ++FLostWrites;
  TtmLog::Warn(QStringLiteral("No cell for %1 (row %2) in %3").arg(ATag).arg(at.y() + ARowOffset + 1)
                   .arg(FTemplate->TemplatePath()),
               QStringLiteral("TtmSheetPrintFrame"));
}
