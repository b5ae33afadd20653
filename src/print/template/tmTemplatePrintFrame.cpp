#include "print/template/tmTemplatePrintFrame.h"

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/text/tmUtils.h"
#include "ui/tmViewUtils.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <exception>

TtmTemplatePrintFrame::TtmTemplatePrintFrame(QWidget* AParent, const QString& ATemplateFile,
                                             const QString& AFileName, const QString& ASource)
    : QWidget(AParent), FSource(ASource) {
  FSpreadSheet.SetShowOrientationButton(false);
  TtmExportFileOptions& options = FSpreadSheet.ExportFileOptions();
  options.ExcelOptions.DefaultExcelFileName = AFileName;
  options.PDFOptions.DefaultPDFFileName = AFileName;
  FTemplate.SetSpreadSheet(&FSpreadSheet);
  FTemplate.SetTemplatePath(TtmUtils::GetPrintTemplateDirectoryFile(ATemplateFile));
}

bool TtmTemplatePrintFrame::UpdateFrame(bool ARefresh) {
  if (!Fill()) return false;
  if (ARefresh) FSpreadSheet.Refresh();
  else FSpreadSheet.Preview();
  return true;
}

bool TtmTemplatePrintFrame::ShowPreview() {
  try {
    return UpdateFrame(false);
  } catch (const std::exception& e) {
    ReportFailureReplacing(FSource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(FSource, QStringLiteral("The print could not be filled."));
  }
  return false;
}

bool TtmTemplatePrintFrame::Fill() {
  FLostWrites = 0;
  {
    TtmSpreadSheetUpdateLock lock(FSpreadSheet);
    if (!FTemplate.LoadXLSTemplete()) return false;
  }
  {
    TtmSpreadSheetUpdateLock lock(FSpreadSheet);
    WriteValues();
  }
  {
    TtmSpreadSheetUpdateLock lock(FSpreadSheet);
    DeleteUnusedRows();
  }
  {
    TtmSpreadSheetUpdateLock lock(FSpreadSheet);
    if (ShowSignBlock()) {
      Write(QStringLiteral("$S_Start"), QString());
      Write(QStringLiteral("$S_End"), QString());
    } else {
      FTemplate.ClearSignBlock();
    }
    // No tag text reaches the paper, rows without items included.
    FTemplate.ClearUnusedTags();
  }
  FSpreadSheet.SheetTable().SetColumnWidth(0, 0);
  const TtmrTemplatePrintMargins margins = Margins();
  TtmPageSetup& setup = FSpreadSheet.PageSetup();
  setup.SetMarginTop(margins.Top);
  setup.SetMarginBottom(margins.Bottom);
  setup.SetMarginLeft(margins.Left);
  setup.SetMarginRight(margins.Right);
  setup.SetMarginHeader(margins.Header);
  setup.SetMarginFooter(margins.Footer);
  return true;
}

void TtmTemplatePrintFrame::Write(const QString& ATag, const QString& AText, int ARowOffset) {
  const QPoint at = FTemplate.GetValue(ATag);
  if (TtmViewUtils::SetSpreadSheetCellValue(&FSpreadSheet.SheetTable(), at.y() + ARowOffset, at.x(), AText)) return;
  ++FLostWrites;
  TtmLog::Warn(QStringLiteral("No cell for %1 (row %2) in %3")
                   .arg(ATag)
                   .arg(at.y() + ARowOffset + 1)
                   .arg(FTemplate.TemplatePath()),
               FSource);
}

bool ReadForPrint(TtmDMWorkbook* AWorkbook, const QString& ASource, const QString& ANoWorkbook,
                  const std::function<void(TtmDMWorkbook&)>& ARead) {
  if (!AWorkbook || !AWorkbook->WorkbookViewModel()) {
    ReportFailureReplacing(ASource, ANoWorkbook);
    return false;
  }
  // Reading commits nothing; the workbook's changed state stays as it was.
  const bool wasChanged = AWorkbook->GetIsChanged();
  bool read = false;
  try {
    ARead(*AWorkbook);
    read = true;
  } catch (const std::exception& e) {
    ReportFailureReplacing(ASource, QString::fromLocal8Bit(e.what()));
  } catch (...) {
    ReportFailureReplacing(ASource, QStringLiteral("The workbook could not be read for the print."));
  }
  if (AWorkbook->GetIsChanged() != wasChanged) AWorkbook->SetIsSaved(wasChanged);
  return read;
}
