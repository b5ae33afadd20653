// The Excel files of the sheet print and the bunker simulator print as a real
// spreadsheet program shows them: LibreOffice Calc, headless (Debian's
// libreoffice-calc-nogui, installed by scripts/setup), turns each print's
// .xls and .xlsx into PDFs, all in one run with a profile folder of the
// test's own; pdftotext must then find every figure of the print whole, and
// pdfinfo as many pages for both formats.
//
// A column too narrow for its figure shows only the figure's right part
// ("0,000.000" for "20,000.000"): that is what this catches.
//
// LibreOffice starts slowly (seconds a file, more on a loaded machine): the
// six files go through one conversion with a generous time limit, and this
// suite runs on its own.
#include "print/template/BunkerSimulatorPrint.h"
#include "print/template/SheetPrint.h"
#include "print/tmSpreadSheet.h"
#include "tmFetchedRoute.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>
#include <vector>

namespace {

// Ten minutes for the whole conversion: a cold start of LibreOffice with a
// new profile on a busy two-core machine takes well under that.
constexpr int kCalcTimeoutMs = 600000;

// A figure as the prints write it: digits with thousands separators,
// decimals, a sign, a "%" after it.
const QRegularExpression kFigure(QStringLiteral("^-?\\d{1,3}(,\\d{3})*(\\.\\d+)?%?$"));

// How often the figure stands whole in the text: not as the end of a longer
// figure ("0,000.000" in "20,000.000") nor as its start.
int WholeCount(const QString& AText, const QString& AFigure) {
  const QRegularExpression whole(QStringLiteral("(?<![\\d,.])") + QRegularExpression::escape(AFigure) +
                                 QStringLiteral("(?![\\d,.%])"));
  int count = 0;
  for (auto it = whole.globalMatch(AText); it.hasNext(); it.next()) ++count;
  return count;
}

// One print, written both ways, with the figures looked for by hand.
struct CalcPrint {
  QString Name;
  std::map<QString, int> Figures;          // figure -> cells showing it
  std::map<QString, int> DocumentFigures;  // every figure on the printed cells -> cells
  int Pages = 0;                           // 0: as many in both formats, whatever they are
};

class SpreadSheetCalcRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
  }
  void TearDown() override {
    TtmDistanceObject::SetFactory({});
    GlobalError.Clear();
  }

  QString Path(const QString& AName) const { return QDir(dir.path()).filePath(AName); }

  // The file of a print in one format: "sheet-xls.xls", "sheet-xlsx.xlsx",
  // so that the PDFs made of them have names of their own.
  static QString FileName(const QString& ABase, const QString& AFormat) {
    return ABase + '-' + AFormat + '.' + AFormat;
  }

  // Writes the document as .xls and .xlsx and notes its figures: every cell
  // text that is a figure, on a row and a column that print.
  void WriteBoth(TtmSpreadSheet& ASheet, const QString& ABase, CalcPrint& APrint) {
    ASheet.ExportFileOptions().ExcelOptions.AutoExcuteExcel = false;
    for (const char* format : {"xls", "xlsx"})
      ASSERT_TRUE(ASheet.ExportToExcel(Path(FileName(ABase, format)))) << GlobalError.GetMessage().toStdString();
    const TtmSpreadSheetDocument& document = ASheet.SheetTable();
    for (const auto& [position, cell] : document.Cells()) {
      const auto [row, col] = position;
      if (document.RowHeight(row) == 0 || document.ColumnWidth(col) == 0) continue;
      if (kFigure.match(cell.Text).hasMatch()) ++APrint.DocumentFigures[cell.Text];
    }
    APrint.Name = ABase;
  }

  // The sample sheet of a new workbook through the sheet print, with three
  // decimals and the figures that were cut: the first cargo 45,000 t, the
  // four cargo ports at 20,000 t/day and port charges that add up to 113,000.
  void SheetPrint(TtmePrintViewMode AMode, const QString& ABase, CalcPrint& APrint) {
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    sheetForm = std::make_unique<TtmSheetPrintForm>();
    TtmSheetPrintFrame& frame = sheetForm->View().Frame();
    frame.PortraitTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
    frame.LandscapeTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");
    frame.SpreadSheet().ExportFileOptions().PDFOptions.AutoExcutePDF = false;
    // The PDF pair reads the sheet into the view.
    ASSERT_TRUE(sheetForm->ExportToPDFFiles(module.get(), Path("p.pdf"), nullptr, Path("l.pdf")))
        << GlobalError.GetMessage().toStdString();

    // The view's lists are read only: the sheet is taken apart and put
    // together again with the figures changed.
    TtmSheetPrintView& view = sheetForm->View();
    std::vector<TtmrCargoViewItem> cargoes;
    for (int i = 0; i < view.CargoItemCount(); ++i) cargoes.push_back(view.CargoItem(i));
    std::vector<TtmrPortViewItem> ports;
    for (int i = 0; i < view.PortItemCount(); ++i) ports.push_back(view.PortItem(i));
    std::vector<TtmrOtherExpenseViewItem> others;
    for (int i = 0; i < view.OtherItemCount(); ++i) others.push_back(view.GetOtherItem(i));
    const auto approval = view.ApprovalInfoSet;
    const auto sheet = view.SheetDataSet;
    const auto author = view.AuthorDataSet;
    const auto speedMode = view.VesselSpeedMode;
    const auto vessel = view.VesselInfoDataSet;
    const auto speed = view.VesselSpeedDataSet;
    const auto fo = view.VesselFoConsDataSet;
    const auto dO = view.VesselDoConsDataSet;
    auto cargoTotals = view.CargoDataSet;
    auto portTotals = view.PortDataSet;
    auto operation = view.OperationExpenseDataSet;
    const auto bunker = view.BunkerExpenseDataSet;
    const auto result = view.ResultDataSet;
    // The sample: cargoes of 10,000 and 20,000 t (and an empty row); ports
    // New York (ballast), New Amsterdam and New Castle (loading), New Bedford
    // and New Glasgow (discharging), then the default port and the margin.
    ASSERT_GE(cargoes.size(), 2u);
    ASSERT_GE(ports.size(), 5u);
    cargoes[0].Quantity.SetFloat(45000);
    cargoTotals.ResultOfQuantity.SetFloat(65000);  // 45,000 + 20,000
    const double charges[] = {8000, 25000, 30000, 22000, 28000};  // 113,000 in all
    for (int i = 0; i < 5; ++i) {
      ports[i].PortCharge.SetFloat(charges[i]);
      if (i > 0) ports[i].LDRate.SetFloat(20000);
    }
    portTotals.ResultOfPortCharge.SetFloat(113000);
    operation.PortCharge.SetFloat(113000);
    view.Clear();
    view.DecimalPlace = 3;
    view.ApprovalInfoSet = approval;
    view.SheetDataSet = sheet;
    view.AuthorDataSet = author;
    view.VesselSpeedMode = speedMode;
    view.VesselInfoDataSet = vessel;
    view.VesselSpeedDataSet = speed;
    view.VesselFoConsDataSet = fo;
    view.VesselDoConsDataSet = dO;
    view.CargoDataSet = cargoTotals;
    view.PortDataSet = portTotals;
    view.OperationExpenseDataSet = operation;
    view.BunkerExpenseDataSet = bunker;
    view.ResultDataSet = result;
    for (const auto& item : cargoes) view.AddCargoItem(item);
    for (const auto& item : ports) view.AddPortItem(item);
    for (const auto& item : others) view.AddOtherItem(item);
    view.PrintOption().PrintMode = AMode;
    ASSERT_TRUE(frame.UpdateFrame(true)) << GlobalError.GetMessage().toStdString();
    WriteBoth(frame.SpreadSheet(), ABase, APrint);
    APrint.Pages = 1;  // a sheet print is one page
    // By hand: four L/D rates and the second cargo's 20,000 t; the first
    // cargo's quantity in its row and the total of both under them; the
    // total port charge under the port rows and among the operation
    // expenses; each port's charge in its row.
    APrint.Figures = {{"20,000.000", 4 + 1}, {"45,000.000", 1}, {"65,000.000", 1}, {"113,000.000", 2},
                      {"8,000.000", 1},  {"25,000.000", 1}, {"30,000.000", 1}, {"22,000.000", 1},
                      {"28,000.000", 1}};
  }

  // The sample sheet's bunker simulator through its print, written while
  // its preview is open. F.O and D.O only, so that the print is about one
  // page high once scaled to the page's width: narrower columns scale it
  // less, and it runs onto a page more than the .xlsx has. (With the four
  // fuels it takes two pages either way, and the page count would tell
  // nothing.)
  void BunkerPrint(const QString& ABase, CalcPrint& APrint) {
    bunkerModule = rig.CreateNew();
    ASSERT_NE(bunkerModule, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(bunkerModule->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(bunkerModule->BunkerSimulatorViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    bunkerModule->BunkerSimulatorViewModel()->SetFilterTypes(
        {TtmeBunkerSimulatorBunkerViewType::tmeBsbvtFO, TtmeBunkerSimulatorBunkerViewType::tmeBsbvtDO});
    TtmBunkerSimulatorPrintForm form(nullptr);
    form.View().Frame().Template().SetTemplatePath(TM_SOURCE_DIR "/data/print/Template_BunkerSimulator_Portrait.json");
    tmtest::ScriptedModalBackend modal;
    bool written = false;
    modal.Then([&](QDialog&) {
      WriteBoth(form.View().Frame().SpreadSheet(), ABase, APrint);
      written = true;
      return int(QDialog::Rejected);
    });
    EXPECT_TRUE(form.Preview(bunkerModule.get(), TtmePrintViewMode::tmePmPortrait))
        << GlobalError.GetMessage().toStdString();
    bunkerModule->BunkerSimulatorViewModel()->Deactivate(false);
    ASSERT_TRUE(written);
  }

  tmtest::ScopedHome home;
  tmtest::RecordingShell shell;
  QTemporaryDir dir;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  std::unique_ptr<TtmDMWorkbook> bunkerModule;
  std::unique_ptr<TtmSheetPrintForm> sheetForm;
};

TEST_F(SpreadSheetCalcRenderTest, CalcShowsEveryFigureWholeOnAsManyPagesInBothFormats) {
  std::vector<CalcPrint> prints(3);
  SheetPrint(TtmePrintViewMode::tmePmPortrait, "sheet-portrait", prints[0]);
  SheetPrint(TtmePrintViewMode::tmePmLandscape, "sheet-landscape", prints[1]);
  BunkerPrint("bunker-simulator", prints[2]);
  if (HasFatalFailure()) return;

  // One conversion for all six files.
  const QString out = Path("pdf");
  ASSERT_TRUE(QDir().mkpath(out));
  QStringList arguments{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(Path("profile")).toString(),
                        "--headless", "--norestore", "--nolockcheck", "--convert-to", "pdf", "--outdir", out};
  for (const CalcPrint& print : prints)
    for (const char* format : {"xls", "xlsx"}) arguments << Path(FileName(print.Name, format));
  QProcess calc;
  calc.setProcessChannelMode(QProcess::MergedChannels);
  calc.start(QStringLiteral("soffice"), arguments);
  ASSERT_TRUE(calc.waitForStarted(60000))
      << "soffice cannot be started: scripts/setup installs libreoffice-calc-nogui";
  if (!calc.waitForFinished(kCalcTimeoutMs)) {
    calc.kill();
    calc.waitForFinished(10000);
    FAIL() << "soffice did not finish: " << calc.readAll().toStdString();
  }
  const std::string log = calc.readAll().toStdString();
  ASSERT_EQ(calc.exitCode(), 0) << log;

  for (const CalcPrint& print : prints) {
    SCOPED_TRACE(print.Name.toStdString());
    std::map<QString, int> pages;
    for (const QString format : {"xls", "xlsx"}) {
      SCOPED_TRACE(format.toStdString());
      const QString pdf = QDir(out).filePath(QFileInfo(FileName(print.Name, format)).completeBaseName() + ".pdf");
      ASSERT_TRUE(QFileInfo::exists(pdf)) << log;
      const QString text = tmprinttest::PdfText(pdf);
      ASSERT_FALSE(text.isEmpty());
      for (const auto& [figure, cells] : print.Figures)
        EXPECT_EQ(WholeCount(text, figure), cells) << figure.toStdString();
      for (const auto& [figure, cells] : print.DocumentFigures)
        EXPECT_GE(WholeCount(text, figure), cells) << figure.toStdString();
      pages[format] = tmprinttest::PdfPageCount(pdf);
    }
    EXPECT_GT(pages["xls"], 0);
    EXPECT_EQ(pages["xls"], pages["xlsx"]);
    if (print.Pages > 0) {
      EXPECT_EQ(pages["xlsx"], print.Pages);
    }
  }
}

}  // namespace
