// The analysis print over the shipped template, filled from view data made
// here (the tests' English number format): the three tables, their intervals,
// tables without rows, the approval block, the shipped template's tags and
// reserved rows, and the form's preview over a real workbook module whose
// analyzer made its tables (previews scripted).
#include "print/template/AnalysisPrint.h"
#include "tmPrintFormTestSupport.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>
#include <QTemporaryDir>

namespace {

const QString kAnalysisTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/Template_Analysis.json");
// The analyzer makes 15 rows in each table.
constexpr int kAnalysisRows = 15;

const QStringList kAnalysisColumns = {"$Freight",   "$Quantity", "$Revenue",    "$DailyHire",
                                      "$TotalHire", "$C/Base",   "$OP.Expense", "$Profit"};
const QStringList kAnalysisSuffixes = {"_F", "_H", "_Q"};

constexpr auto kFreight = TtmeAnalysisType::tmeAtFreight;
constexpr auto kHire = TtmeAnalysisType::tmeAtHire;
constexpr auto kQuantity = TtmeAnalysisType::tmeAtQuantity;

// Row i of a table: column c holds (c + 1) x 1,000 + i.
TtmrAnalysisViewItem AnalysisRow(int ARow) {
  TtmrAnalysisViewItem item;
  item.Init();
  TtmViewData* columns[] = {&item.Freight,   &item.Quantity, &item.Revenue,          &item.DailyHire,
                            &item.TotalHire, &item.CBase,    &item.OperationExpense, &item.ProfitLoss};
  for (int c = 0; c < 8; ++c) columns[c]->SetFloat((c + 1) * 1000.0 + ARow);
  return item;
}
// The same as printed with two decimals: "1,000.00" ... "8,014.00".
QString AnalysisRowText(int AColumn, int ARow) {
  return QStringLiteral("%1,%2.00").arg(AColumn + 1).arg(ARow, 3, 10, QLatin1Char('0'));
}

class AnalysisPrintFrameTest : public tmprintform::TemplatePrintTest<TtmAnalysisPrintView> {
 protected:
  AnalysisPrintFrameTest() : TemplatePrintTest(kAnalysisTemplate) {}
  void AddRows(TtmeAnalysisType AType, int ACount) {
    for (int i = 0; i < ACount; ++i) view.AddItem(AType, AnalysisRow(i));
  }
};

TEST_F(AnalysisPrintFrameTest, ThreeFreightRowsFillTheirRowsInEveryColumn) {
  AddRows(kFreight, 3);
  view.ViewSet.Step(kFreight).SetFloat(0.25);
  view.ViewSet.Step(kHire).SetFloat(50);
  view.VesselInfoSet.VesselName.SetString("MavrelJ");
  view.SheetSet.VoyageName.SetString("V-001");
  view.AuthorSet.Name.SetString("J. Park");
  view.ApprovalInfoSet.Approval3.SetString("Master");
  Fill();
  EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  for (int c = 0; c < kAnalysisColumns.size(); ++c) {
    const QString tag = kAnalysisColumns[c] + "_F";
    SCOPED_TRACE(tag.toStdString());
    for (int row = 0; row < 3; ++row) EXPECT_EQ(At(tag, row), AnalysisRowText(c, row));
    EXPECT_EQ(At(tag, 3), "");  // the reserved row below stays empty
    EXPECT_TRUE(Exists(tag, 3));
  }
  EXPECT_EQ(At("$Interval_F"), "0.25");
  // The hire table has no rows: only its interval; its row tags print empty
  // and keep their cells.
  EXPECT_EQ(At("$Interval_H"), "50.00");
  for (const QString& column : kAnalysisColumns) {
    EXPECT_EQ(At(column + "_H"), "") << column.toStdString();
    EXPECT_TRUE(Exists(column + "_H", 0));
  }
  EXPECT_EQ(At("$Interval_Q"), "0.00");  // empty
  EXPECT_EQ(At("$VesselName"), "MavrelJ");
  EXPECT_EQ(At("$VoyageName"), "V-001");
  EXPECT_EQ(At("$Name"), "J. Park");
  EXPECT_EQ(At("$Department"), "");
  EXPECT_EQ(At("$Approval3"), "Master");
  EXPECT_EQ(At("$S_Start"), "");
  EXPECT_EQ(At("$S_End"), "");
  // The default type has no tags: its interval falls into the hidden column A.
  EXPECT_FALSE(Template().ContainKey("$Interval"));
  EXPECT_EQ(Document().CellText(0, 0), "0.00");
  EXPECT_EQ(Document().ColumnWidth(0), 0);
  for (const auto& [position, cell] : Document().Cells())
    EXPECT_FALSE(cell.Text.startsWith('$')) << cell.Text.toStdString();
}

TEST_F(AnalysisPrintFrameTest, RowsTakeTheWorkbooksDecimalsAndIntervalsTwo) {
  TtmrAnalysisViewItem item;
  item.Init();
  item.Revenue.SetFloat(1234567.8);
  item.ProfitLoss.SetFloat(-2500.456);
  view.AddItem(kQuantity, item);
  view.ViewSet.Step(kQuantity).SetFloat(100);
  view.DecimalPlace = 0;
  Fill();
  EXPECT_EQ(At("$Revenue_Q"), "1,234,568");
  EXPECT_EQ(At("$Profit_Q"), "-2,500");
  EXPECT_EQ(At("$Freight_Q"), "0");  // empty prints zero
  EXPECT_EQ(At("$Interval_Q"), "100.00");
}

TEST_F(AnalysisPrintFrameTest, AHiddenApprovalBlockIsClearedAndThePageKeepsItsMargins) {
  view.ApprovalInfoSet.Approval1.SetString("Master");
  view.AuthorSet.Department.SetString("Chartering");
  view.ShowSignBlock = false;
  Fill();
  const QPoint approval = Template().GetValue("$Approval1");
  EXPECT_EQ(Document().Cell(approval.y(), approval.x()), nullptr);
  EXPECT_EQ(At("$Department"), "Chartering");
  EXPECT_EQ(At("$Interval_F"), "0.00");
  TtmPageSetup& setup = view.Frame().SpreadSheet().PageSetup();
  EXPECT_EQ(setup.MarginTop(), 6400);
  EXPECT_EQ(setup.MarginBottom(), 12700);
  EXPECT_EQ(setup.MarginLeft(), 9500);
  EXPECT_EQ(setup.MarginRight(), 9500);
  EXPECT_EQ(setup.MarginHeader(), 6350);
  EXPECT_EQ(setup.MarginFooter(), 6350);
  EXPECT_FALSE(view.Frame().SpreadSheet().ShowOrientationButton());
  EXPECT_EQ(view.Frame().SpreadSheet().ExportFileOptions().ExcelOptions.DefaultExcelFileName,
            "EstimationAnalysisReport");
}

// The shipped template: its tags once and no other (none of the default type),
// the approval block above three tables in the order freight, hire, quantity,
// each with 15 reserved rows in all eight columns; a fill of 15 rows in each
// loses no write and prints on one portrait page.
TEST_F(AnalysisPrintFrameTest, TheShippedTemplateHoldsThreeTablesOfFifteenRows) {
  for (const TtmeAnalysisType type : {kFreight, kHire, kQuantity}) AddRows(type, kAnalysisRows);
  Fill();
  QSet<QString> expected = {"$S_Start",   "$S_End",     "$Approval1",  "$Approval2", "$Approval3",
                            "$Approval4", "$VesselName", "$VoyageName", "$Department", "$Name"};
  for (const QString& sfx : kAnalysisSuffixes) {
    expected << "$Interval" + sfx;
    for (const QString& column : kAnalysisColumns) expected << column + sfx;
  }
  EXPECT_EQ(Tags(), expected);

  EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  int previousEnd = Template().GetValue("$S_End").y() + 1;
  for (const QString& sfx : kAnalysisSuffixes) {
    SCOPED_TRACE(sfx.toStdString());
    const int first = Template().GetValue("$Freight" + sfx).y();
    EXPECT_GT(first, previousEnd);
    EXPECT_LT(Template().GetValue("$Interval" + sfx).y(), first);
    for (int c = 0; c < kAnalysisColumns.size(); ++c) {
      const QString tag = kAnalysisColumns[c] + sfx;
      EXPECT_EQ(Template().GetValue(tag).y(), first) << tag.toStdString();
      EXPECT_EQ(At(tag, kAnalysisRows - 1), AnalysisRowText(c, kAnalysisRows - 1)) << tag.toStdString();
    }
    previousEnd = first + kAnalysisRows - 1;
  }

  QTemporaryDir dir;
  const QString path = dir.filePath("analysis.pdf");
  ASSERT_TRUE(view.Frame().SpreadSheet().ExportToPDF(path)) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(tmprinttest::PdfPageCount(path), 1);
  EXPECT_TRUE(tmprinttest::PdfInfo(path).contains("595 x 842"));
  const QString text = tmprinttest::PdfText(path);
  for (const char* caption : {"Estimation Analysis Report", "Freight Analysis", "Hire Analysis", "Quantity Analysis",
                              "OP. Expense", "8,014.00"})
    EXPECT_TRUE(text.contains(QLatin1String(caption))) << caption;
}

// The form over a workbook module with the sample sheet, whose analyzer made
// its tables.
class AnalysisPrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->AnalysisViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    form.View().Frame().Template().SetTemplatePath(kAnalysisTemplate);
  }
  void TearDown() override {
    module->AnalysisViewModel()->Deactivate(false);
    GlobalError.Clear();
  }

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend modal;
  TtmAnalysisPrintForm form;
};

TEST_F(AnalysisPrintFormTest, PreviewPrintsTheAnalyzersTablesAndProposesTheReportName) {
  TtmAnalysisViewModel& analysis = *module->AnalysisViewModel();
  TtmrAnalysisViewSet steps;
  analysis.GetDataSet(steps);
  const bool wasChanged = module->GetIsChanged();
  QString proposed;
  QString vessel;
  QString hireInterval;
  tmprintform::ThenExcelProposal(modal, proposed, [&](QDialog&) {
    const TtmSpreadSheetTemplate& tags = form.View().Frame().Template();
    TtmSpreadSheetDocument& document = form.View().Frame().SpreadSheet().SheetTable();
    vessel = document.CellText(tags.GetValue("$VesselName").y(), tags.GetValue("$VesselName").x());
    hireInterval = document.CellText(tags.GetValue("$Interval_H").y(), tags.GetValue("$Interval_H").x());
  });
  EXPECT_EQ(form.Preview(module.get()), 1) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(modal.Shown.size(), 2) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(proposed, "EstimationAnalysisReport_" + QDate::currentDate().toString("yyMMdd") + ".xlsx");
  EXPECT_EQ(vessel, "MavrelJ");
  EXPECT_EQ(hireInterval, steps.Step(kHire).GetFloatText(2, true));
  for (const TtmeAnalysisType type : {kFreight, kHire, kQuantity})
    EXPECT_EQ(form.View().ItemCount(type), kAnalysisRows);
  EXPECT_EQ(form.View().Frame().LostWriteCount(), 0);
  EXPECT_EQ(module->GetIsChanged(), wasChanged);
  EXPECT_FALSE(GlobalError.IsError());
}

TEST_F(AnalysisPrintFormTest, AMissingTemplateAnswersThreeWithItsReasonAndShowsNothing) {
  QTemporaryDir dir;
  form.View().Frame().Template().SetTemplatePath(dir.filePath("missing.json"));
  EXPECT_EQ(form.Preview(module.get()), 3);
  tmprintform::ExpectMissingTemplateFailure(modal);
}

}  // namespace
