// The workbook result print over the shipped template, filled from view data
// made here (the tests' English number format): the formats of the figures,
// the approval block, the page, the shipped template's tags and layout, and
// the form's preview over a real workbook module (previews scripted).
#include "print/template/WorkbookResultPrint.h"
#include "tmPrintFormTestSupport.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "ui/viewitems/sheet/tmStatisticsViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>

namespace {

// TM_SOURCE_DIR is a compile definition joined to the literal, so the tests read the template in
// the source tree. An edit of that file's layout or tags is therefore seen here directly.
const QString kResultTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/Template_WorkbookResult.json");

// Every tag of the workbook result print.
const QStringList kResultTags = {
    "$S_Start",      "$S_End",         "$Approval1",     "$Approval2",    "$Approval3",   "$Approval4",
    "$VesselName",   "$VoyageName",    "$Department",    "$Name",         "$UsedVoyages", "$Positions",
    "$Duration",     "$SeaDays",       "$PortDays",      "$BunkerExpense", "$NetHire",     "$C/Base",
    "$Revenue",      "$OP.Expense",    "$OP.Profit",     "$Hire",         "$Profit/Loss", "$ProfitRate",
    "$DailyRevenue", "$DailyExpense",  "$DailyProfit",   "$UnitProfit",   "$BunkerExpenseRate",
    "$PortChargeRate", "$Dem/DesRate", "$HireRateRate",  "$OthersRate"};

class WorkbookResultPrintFrameTest : public tmprintform::TemplatePrintTest<TtmWorkbookResultPrintView> {
 protected:
  WorkbookResultPrintFrameTest() : TemplatePrintTest(kResultTemplate) {}
};

TEST_F(WorkbookResultPrintFrameTest, TheFiguresTakeTheirFormats) {
  // A reference into the view: the values set here are what Fill() prints. Several fields stay
  // unset on purpose, so that the table below also covers empty input.
  TtmrWorkBookResultViewSet& set = view.ViewSet;
  set.MV.SetString("MavrelJ");
  set.Voyage.SetString("V-001");
  set.UsedVoyages.SetInteger(3);
  set.Positions.SetInteger(12);
  set.Revenue.SetFloat(1234567.8);
  // 45.125 has an exact binary form, so this is a true tie at two decimals. 45.13 is expected,
  // where rounding half to even would give 45.12.
  set.Duration.SetFloat(45.125);
  set.ProfitLoss.SetFloat(-2500);
  // Rates are already percentages: 37.5 prints as "37.50 %", with no scaling by 100.
  set.HireRate.SetFloat(37.5);
  // A value below half of the last decimal: 0.004 prints as "0.00".
  set.DailyProfit.SetFloat(0.004);
  view.PersonalInfoSet.Department.SetString("Chartering");
  view.PersonalInfoSet.Name.SetString("J. Park");
  view.ApprovalInfoSet.Approval1.SetString("Master");
  view.ApprovalInfoSet.Approval4.SetString("CEO");
  Fill();
  EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  struct Expected {
    const char* Tag;
    QString Text;
  };
  // Empty input differs by kind: an unset text such as $Approval2 prints nothing, an unset figure
  // prints a formatted zero. The block markers $S_Start and $S_End must leave an empty text
  // behind.
  const Expected expected[] = {
      {"$VesselName", "MavrelJ"},     {"$VoyageName", "V-001"},
      {"$Department", "Chartering"},  {"$Name", "J. Park"},
      {"$Approval1", "Master"},       {"$Approval2", ""},
      {"$Approval4", "CEO"},          {"$UsedVoyages", "3 EA"},
      {"$Positions", "12 EA"},        {"$Revenue", "1,234,567.80"},
      {"$Duration", "45.13"},         {"$Profit/Loss", "-2,500.00"},
      {"$DailyProfit", "0.00"},       {"$SeaDays", "0.00"},  // empty prints zero
      {"$ProfitRate", "0.00 %"},      {"$HireRateRate", "37.50 %"},
      {"$OthersRate", "0.00 %"},      {"$S_Start", ""},
      {"$S_End", ""}};
  for (const Expected& e : expected) EXPECT_EQ(At(e.Tag), e.Text) << e.Tag;

  // No decimals: rounded, thousands separators kept.
  view.DecimalPlace = 0;
  // The second fill works on the same view, with the values above still set. The counts with "EA"
  // do not follow DecimalPlace, so "3 EA" stays as it was.
  Fill();
  EXPECT_EQ(At("$Revenue"), "1,234,568");
  EXPECT_EQ(At("$Duration"), "45");
  EXPECT_EQ(At("$HireRateRate"), "38 %");
  EXPECT_EQ(At("$ProfitRate"), "0 %");
  EXPECT_EQ(At("$UsedVoyages"), "3 EA");
}

TEST_F(WorkbookResultPrintFrameTest, TheApprovalBlockShowsOrIsClearedAndNoTagReachesThePaper) {
  view.ApprovalInfoSet.Approval1.SetString("Master");
  view.PersonalInfoSet.Name.SetString("J. Park");
  // The shown pass runs first on the same view, so a "Master" left over from it would fail the
  // hidden pass.
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown ? "shown" : "hidden");
    view.ShowSignBlock = shown;
    Fill();
    // The template gives a tag's position as a point with x as column and y as row, while Cell()
    // takes the row first; hence the swapped arguments below.
    const QPoint approval = Template().GetValue("$Approval1");
    // Hidden means that the document has no cell at that position, not a cell with an empty text.
    if (shown) EXPECT_EQ(At("$Approval1"), "Master");
    else EXPECT_EQ(Document().Cell(approval.y(), approval.x()), nullptr);
    EXPECT_EQ(At("$Name"), "J. Park");  // left of the block
    // Goes over the cells of the document instead of the known tags, so a tag that no value
    // replaced is found even if kResultTags lacks it.
    for (const auto& [position, cell] : Document().Cells())
      EXPECT_FALSE(cell.Text.startsWith('$')) << cell.Text.toStdString();
  }
}

TEST_F(WorkbookResultPrintFrameTest, ThePageHidesColumnAWithItsMargins) {
  Fill();
  // Column index 0 is column A; hidden is expressed as a width of zero.
  EXPECT_EQ(Document().ColumnWidth(0), 0);
  TtmPageSetup& setup = view.Frame().SpreadSheet().PageSetup();
  EXPECT_EQ(setup.MarginTop(), 6400);
  EXPECT_EQ(setup.MarginBottom(), 12700);
  EXPECT_EQ(setup.MarginLeft(), 9500);
  EXPECT_EQ(setup.MarginRight(), 9500);
  EXPECT_EQ(setup.MarginHeader(), 6350);
  EXPECT_EQ(setup.MarginFooter(), 6350);
  EXPECT_EQ(setup.Orientation(), TtmePageOrientation::tmePoPortrait);
  // This flag is seen again in the form test, where the preview must have no Orientation command.
  EXPECT_FALSE(view.Frame().SpreadSheet().ShowOrientationButton());
  // The default name carries neither date nor extension; the proposal checked in the form test has
  // both added.
  EXPECT_EQ(view.Frame().SpreadSheet().ExportFileOptions().ExcelOptions.DefaultExcelFileName, "WorkbookResultReport");
  EXPECT_EQ(view.Frame().SpreadSheet().ExportFileOptions().PDFOptions.DefaultPDFFileName, "WorkbookResultReport");
}

// One portrait page with the title, the captions and the figures.
TEST_F(WorkbookResultPrintFrameTest, ThePdfIsOnePortraitPageWithTheFigures) {
  view.ViewSet.UsedVoyages.SetInteger(3);
  view.ViewSet.Revenue.SetFloat(1234567.8);
  view.ApprovalInfoSet.Approval2.SetString("Manager");
  Fill();
  QTemporaryDir dir;
  const QString path = dir.filePath("result.pdf");
  // Fatal on failure, because the checks below read the written file. The temporary directory
  // removes it at the end of the test.
  ASSERT_TRUE(view.Frame().SpreadSheet().ExportToPDF(path)) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(tmprinttest::PdfPageCount(path), 1);
  // 595 x 842 points is A4 upright; a landscape page would give the two numbers the other way
  // round.
  EXPECT_TRUE(tmprinttest::PdfInfo(path).contains("595 x 842")) << tmprinttest::PdfInfo(path).toStdString();
  const QString text = tmprinttest::PdfText(path);
  // Mixes captions that come from the template with values set above, so losing either kind fails.
  for (const char* expected : {"Workbook Result Report", "Used Voyages", "3 EA", "Revenue", "1,234,567.80", "Manager",
                               "Expense Rate"})
    EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
  // Stricter than the check on the cells: a dollar sign anywhere in the page text fails, not just
  // at the start of a cell.
  EXPECT_FALSE(text.contains('$')) << text.toStdString();
}

// The shipped template holds every tag once, no other, and the approval block
// above the figures.
TEST_F(WorkbookResultPrintFrameTest, TheShippedTemplateHoldsItsTagsWithTheApprovalBlockOnTop) {
  Fill();
  // Fails both ways, for a tag missing from the template and for one unknown to kResultTags. A new
  // tag has to be added in both places.
  EXPECT_EQ(Tags(), QSet<QString>(kResultTags.cbegin(), kResultTags.cend()));
  const int blockEnd = Template().GetValue("$S_End").y();
  EXPECT_LT(Template().GetValue("$S_Start").y(), blockEnd);
  for (const QString& tag : kResultTags) {
    // These tags belong to the approval block or to the values beside it, so the rule that figures
    // lie below the block does not apply to them.
    if (tag.startsWith("$S_") || tag.startsWith("$Approval") || tag == "$VesselName" || tag == "$VoyageName" ||
        tag == "$Department" || tag == "$Name")
      continue;
    // The strict comparison keeps one row free: with the block ending in row 5, the first figure
    // may stand in row 7.
    EXPECT_GT(Template().GetValue(tag).y(), blockEnd + 1) << tag.toStdString();
  }
  // The author's values lie left of the cleared area (from one column left
  // of $S_Start).
  for (const char* tag : {"$VesselName", "$VoyageName", "$Department", "$Name"})
    EXPECT_LT(Template().GetValue(tag).x(), Template().GetValue("$S_Start").x() - 1) << tag;
}

// The form over a workbook module made by the shared rig.
class WorkbookResultPrintFormTest : public ::testing::Test {
 protected:
  // GlobalError is shared by the whole process, so it is cleared before and after each test. A
  // failed ASSERT here keeps the test body from running with a null module.
  void SetUp() override {
    GlobalError.Clear();
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    form.View().Frame().Template().SetTemplatePath(kResultTemplate);
  }
  void TearDown() override { GlobalError.Clear(); }

  // Members are destroyed in reverse order: the form before the modal backend and the shell, the
  // module before the rig, the home last. Keep this order when adding members.
  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend modal;
  TtmWorkbookResultPrintForm form;
};

TEST_F(WorkbookResultPrintFormTest, PreviewShowsTheResultAndItsExcelCommandProposesTheReportName) {
  QString proposed;
  // Starts as true so that the check for false below fails if the preview callback never runs.
  bool orientation = true;
  QString approval;
  module->SetIsSaved(false);
  // Read after SetIsSaved(), so that the comparison at the end covers just what the preview does
  // to the mark.
  const bool wasChanged = module->GetIsChanged();
  // Scripts the dialogs before Preview() opens them. The callback runs while the preview is up and
  // copies what it finds into the locals, which are checked afterwards.
  tmprintform::ThenExcelProposal(modal, proposed, [&](QDialog& APreview) {
    orientation = tmprintform::PreviewCommand(APreview, "Format", "Orientation") != nullptr;
    const QPoint at = form.View().Frame().Template().GetValue("$Approval1");
    approval = form.View().Frame().SpreadSheet().SheetTable().CellText(at.y(), at.x());
  });
  EXPECT_EQ(form.Preview(module.get()), 1) << GlobalError.GetMessage().toStdString();
  // Two dialogs: the preview itself and the one opened by its Excel command.
  EXPECT_EQ(modal.Shown.size(), 2) << modal.Shown.join('|').toStdString();
  EXPECT_TRUE(form.View().ShowSignBlock);
  EXPECT_FALSE(orientation);
  EXPECT_EQ(proposed, "WorkbookResultReport_" + QDate::currentDate().toString("yyMMdd") + ".xlsx");
  EXPECT_EQ(approval, module->WorkbookViewModel()->GetApprovalInfo().Approval1.GetString());
  EXPECT_EQ(form.View().DecimalPlace, module->WorkbookViewModel()->GetDecimalPlace());
  EXPECT_EQ(module->GetIsChanged(), wasChanged);
  EXPECT_FALSE(GlobalError.IsError());
}

// The page shows the workbook at the moment of printing: a sheet deleted and an
// edit of the sheet shown (not applied yet) since the figures were last read.
TEST_F(WorkbookResultPrintFormTest, ThePagePrintsTheWorkbookAsItIsNow) {
  TtmWorkbookViewModel* workbook = module->WorkbookViewModel();
  TtmSheetViewModel* vm = module->SheetViewModel();
  // Two sample sheets (each 117 days, operation profit 1,562,700, hire 1,000 a day
  // less 1 %: 115,830, profit 1,446,870).
  ASSERT_TRUE(vm->LoadSample());
  // The sheet view model works on the active sheet, so each switch follows one order: Deactivate,
  // change the sheet list or index, then Activate.
  ASSERT_TRUE(vm->Deactivate(true));
  ASSERT_TRUE(workbook->AddSheet());
  workbook->SetActiveSheetIndex(1);
  ASSERT_TRUE(vm->Activate());
  ASSERT_TRUE(vm->LoadSample());
  ASSERT_TRUE(vm->Deactivate(true));
  workbook->SetActiveSheetIndex(0);
  ASSERT_TRUE(vm->Activate());
  // Makes the workbook hold figures for two sheets. Without this read there would be nothing
  // outdated for the print to get wrong.
  workbook->Refresh(true);
  ASSERT_EQ(workbook->GetWorkbookResult().UsedVoyages.GetInteger(), 2);  // what a window read

  // Sheet 2 deleted; the sheet shown gets Hire/Day 2,000.
  ASSERT_TRUE(vm->Deactivate(true));
  // Sheet indexes start at zero, so 1 is the second sheet; index 0 is then made active again.
  ASSERT_TRUE(workbook->DeleteSheet(1));
  workbook->SetActiveSheetIndex(0);
  ASSERT_TRUE(vm->Activate());
  // A copy of the data set: the edit reaches the view model through SetResultDataSet() below. No
  // Deactivate follows, which leaves the edit pending when the preview starts.
  TtmrResultViewSet set = vm->GetResultDataSet();
  set.HireDay.SetFloat(2000);
  set.HireDay.IsChanged = true;
  vm->SetResultDataSet(set);
  module->SetIsSaved(true);

  QMap<QString, QString> page;
  // The cell texts are copied while the preview is open. The dialog's own answer of 0 is not the
  // form's result: Preview() still returns 1.
  modal.Then([&](QDialog&) {
    for (const char* tag : {"$UsedVoyages", "$Hire", "$Profit/Loss", "$Revenue"}) {
      const QPoint at = form.View().Frame().Template().GetValue(tag);
      page[tag] = form.View().Frame().SpreadSheet().SheetTable().CellText(at.y(), at.x());
    }
    return 0;
  });
  EXPECT_EQ(form.Preview(module.get()), 1) << GlobalError.GetMessage().toStdString();
  // The outdated figures would print "2 EA" here.
  EXPECT_EQ(page["$UsedVoyages"], "1 EA");
  EXPECT_EQ(page["$Revenue"], "5,000,000.00");
  // 2,000 x 117 days x 0.99.
  EXPECT_EQ(page["$Hire"], "231,660.00");
  // 1,562,700 - 231,660.
  EXPECT_EQ(page["$Profit/Loss"], "1,331,040.00");
  EXPECT_TRUE(module->GetIsChanged());  // the mark as it was
}

TEST_F(WorkbookResultPrintFormTest, AMissingTemplateAnswersThreeWithItsReasonAndShowsNothing) {
  QTemporaryDir dir;
  // A path inside a fresh temporary directory, so the file cannot exist.
  form.View().Frame().Template().SetTemplatePath(dir.filePath("missing.json"));
  EXPECT_EQ(form.Preview(module.get()), 3);
  tmprintform::ExpectMissingTemplateFailure(modal);

  // Cleared between the two calls, so that the error checked below comes from the call with a null
  // module.
  GlobalError.Clear();
  EXPECT_EQ(form.Preview(nullptr), 3);
  EXPECT_TRUE(GlobalError.IsError());
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace
