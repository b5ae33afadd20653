// The workbook window's print commands over a fake sheet print link: the
// preview of the active sheet in each layout, the workbook print through the
// chooser, the guard against a second start, and the changed state kept.

#include "tmWorkbookFormActionsFixture.h"

#include "viewmodel/workbook/DMWorkbook.h"

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

// The preview and the chooser as the window sees them: each call recorded;
// the chooser answers as told and hands the given UIDs; the preview flips the
// workbook's changed state (as a careless run would) and runs a hook.
class FakePrintRun : public ItmSheetPrintLink {
 public:
  QStringList Calls;
  int ChooserResult = 1;
  QStringList Chosen{QStringLiteral("uid-2"), QStringLiteral("uid-1")};
  std::function<void()> DuringChooser;
  std::function<void(TtmDMWorkbook&)> DuringPreview;

  int ExportToExcel(TtmDMWorkbook*, TtmePrintViewMode, QWidget*) override { return 1; }
  int ExportToPDF(TtmDMWorkbook*, TtmePrintViewMode, QWidget*) override { return 1; }
  bool ExportToPDFFiles(TtmDMWorkbook*, const QString&, QWidget*, const QString&) override { return true; }
  int PrintPreview(TtmDMWorkbook* AWorkbook, const QStringList& ASheetUIDs, QWidget*,
                   TtmePrintViewMode APrintMode) override {
    Calls << QStringLiteral("preview %1 %2").arg(int(APrintMode)).arg(ASheetUIDs.join(','));
    if (AWorkbook) AWorkbook->SetIsSaved(!AWorkbook->GetIsChanged());
    if (AWorkbook && DuringPreview) DuringPreview(*AWorkbook);
    return 2;
  }
  int ChooseSheets(TtmDMWorkbook*, TtmSheetTabCustomView* ASheetTabView, QWidget*, QStringList& ASheetUIDs) override {
    Calls << QStringLiteral("chooser %1").arg(ASheetTabView ? "tabs" : "none");
    if (DuringChooser) DuringChooser();
    if (ChooserResult == 1) ASheetUIDs << Chosen;
    return ChooserResult;
  }
};

class WorkbookFormPrintTest : public WorkbookFormActionsTest {
 protected:
  void SetUp() override {
    WorkbookFormActionsTest::SetUp();
    sheetPrintLink = &print;
  }
  FakePrintRun print;
};

TEST_F(WorkbookFormPrintTest, PreviewPassesTheActiveSheetInTheCommandsLayout) {
  MakeActionWindow();
  ShowActive();
  const QString uid = form->ActiveSheetUID();
  ASSERT_FALSE(uid.isEmpty());
  for (const Id id : {Id::PrintPortrait, Id::PrintLandscape}) {
    ASSERT_TRUE(Action(id)->isEnabled());
    Run(id);
  }
  EXPECT_EQ(print.Calls, (QStringList{"preview 0 " + uid, "preview 1 " + uid}));
}

TEST_F(WorkbookFormPrintTest, WorkbookPrintRunsTheChooserAndThePreviewOnlyAfterPrint) {
  MakeActionWindow();
  ShowActive();
  ASSERT_TRUE(Action(Id::PrintWBLandscape)->isEnabled());
  Run(Id::PrintWBLandscape);
  EXPECT_EQ(print.Calls, (QStringList{"chooser tabs", "preview 1 uid-2,uid-1"}));
  print.Calls.clear();
  print.ChooserResult = 2;
  Run(Id::PrintWBPortrait);
  EXPECT_EQ(print.Calls, (QStringList{"chooser tabs"}));
  EXPECT_FALSE(form->IsPrinting());
}

TEST_F(WorkbookFormPrintTest, ASecondWorkbookPrintWhileOneRunsIsIgnored) {
  MakeActionWindow();
  ShowActive();
  bool printingMeanwhile = false;
  print.DuringChooser = [&] {
    printingMeanwhile = form->IsPrinting();
    print.DuringChooser = nullptr;
    Commands()->ExecuteAction(Id::PrintWBPortrait);
  };
  Run(Id::PrintWBLandscape);
  EXPECT_TRUE(printingMeanwhile);
  EXPECT_EQ(print.Calls, (QStringList{"chooser tabs", "preview 1 uid-2,uid-1"}));
  EXPECT_FALSE(form->IsPrinting());
}

TEST_F(WorkbookFormPrintTest, PrintingLeavesTheChangedStateAsItWas) {
  MakeActionWindow();
  ShowActive();
  for (const bool changed : {false, true}) {
    for (const Id id : {Id::PrintPortrait, Id::PrintWBPortrait}) {
      SCOPED_TRACE(testing::Message() << "changed " << changed << " command " << int(id));
      form->Workbook()->SetIsSaved(changed);
      Run(id);
      EXPECT_EQ(form->Workbook()->GetIsChanged(), changed);
    }
  }
  EXPECT_EQ(print.Calls.count("chooser tabs"), 2);
}

TEST_F(WorkbookFormPrintTest, TheStatusBarShowsTheChangedStateAsItWasAfterThePreview) {
  MakeActionWindow();
  ShowActive();
  // As the real run: the printed sheet is activated again, which counts as an
  // update, and the preview's own event loop lets the window refresh meanwhile.
  print.DuringPreview = [](TtmDMWorkbook& AWorkbook) {
    ASSERT_TRUE(AWorkbook.SheetViewModel()->Deactivate(false));
    ASSERT_TRUE(AWorkbook.SheetViewModel()->Activate());
    Turn();
  };
  for (const bool changed : {false, true}) {
    for (const Id id : {Id::PrintPortrait, Id::PrintLandscape, Id::PrintWBPortrait}) {
      SCOPED_TRACE(testing::Message() << "changed " << changed << " command " << int(id));
      form->Workbook()->SetIsSaved(changed);
      Run(id);
      EXPECT_EQ(form->Workbook()->GetIsChanged(), changed);
      EXPECT_EQ(form->StatusPanel(1)->text(), changed ? "Modified" : "");
      Turn();
      EXPECT_EQ(form->StatusPanel(1)->text(), changed ? "Modified" : "");
    }
  }
}

}  // namespace

}  // namespace tmworkbooktest
