// The workbook window's Excel, PDF and PDF mail commands over a fake sheet
// print link: the layout each command asks for, the error record of a failed
// export, and the PDF pair mailed from the temporary folder.

#include "tmWorkbookFormActionsFixture.h"

#include "common/system/tmFileUtils.h"
#include "tmRecordingShell.h"

#include <QFile>
#include <QFileInfo>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

// The sheet print form as the window sees it: it records each call and
// answers as told; the PDF pair is written as small files.
class FakeSheetPrint : public ItmSheetPrintLink {
 public:
  QStringList Calls;
  int Result = 1;
  bool FilesResult = true;
  TtmDMWorkbook* Workbook = nullptr;
  QWidget* Base = nullptr;

  int ExportToExcel(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) override {
    return Answer(QStringLiteral("excel %1").arg(int(APrintMode)), AWorkbook, ABaseWindow);
  }
  int ExportToPDF(TtmDMWorkbook* AWorkbook, TtmePrintViewMode APrintMode, QWidget* ABaseWindow) override {
    return Answer(QStringLiteral("pdf %1").arg(int(APrintMode)), AWorkbook, ABaseWindow);
  }
  bool ExportToPDFFiles(TtmDMWorkbook* AWorkbook, const QString& APortraitPath, QWidget* AOwner,
                        const QString& ALandscapePath) override {
    Answer(QStringLiteral("files"), AWorkbook, AOwner);
    Calls.last() += QStringLiteral(" %1 %2").arg(APortraitPath, ALandscapePath);
    if (!FilesResult) return false;
    for (const QString& path : {APortraitPath, ALandscapePath}) {
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly) || file.write("%PDF-1.4\n") < 0) return false;
    }
    return true;
  }

 private:
  int Answer(const QString& ACall, TtmDMWorkbook* AWorkbook, QWidget* ABase) {
    Calls << ACall;
    Workbook = AWorkbook;
    Base = ABase;
    if (Result == 3 || !FilesResult)
      GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                           QStringLiteral("The file is used by another program."));
    return Result;
  }
};

class WorkbookFormExportTest : public WorkbookFormActionsTest {
 protected:
  void SetUp() override {
    WorkbookFormActionsTest::SetUp();
    sheetPrintLink = &print;
  }
  FakeSheetPrint print;
  tmtest::RecordingShell shell;
};

TEST_F(WorkbookFormExportTest, EachExportCommandAsksForItsLayout) {
  MakeActionWindow();
  ShowActive();
  modal.Shown.clear();
  for (const Id id : {Id::ExcelPortrait, Id::ExcelLandscape, Id::PDFPortrait, Id::PDFLandscape}) {
    ASSERT_TRUE(Action(id)->isEnabled());
    Run(id);
  }
  EXPECT_EQ(print.Calls, (QStringList{"excel 0", "excel 1", "pdf 0", "pdf 1"}));
  EXPECT_EQ(print.Workbook, form->Workbook());
  EXPECT_EQ(print.Base, form.data());
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();

  // A failed export shows the reason; a cancelled dialog shows nothing.
  print.Result = 3;
  Run(Id::PDFLandscape);
  EXPECT_EQ(modal.Shown, QStringList{"The file is used by another program."});
  EXPECT_FALSE(GlobalError.IsError());
  modal.Shown.clear();
  print.Result = 0;
  Run(Id::ExcelPortrait);
  EXPECT_TRUE(modal.Shown.isEmpty());
}

TEST_F(WorkbookFormExportTest, ThePdfPairOfTheVoyageIsMailedFromTheTemporaryFolder) {
  MakeActionWindow();
  ShowActive();
  RenameVoyage(QStringLiteral("Atlantic/2"));
  modal.Shown.clear();
  Run(Id::EmailAsPDF);
  const QString folder = TtmFileUtils::GetMyTemporaryDir();
  ASSERT_FALSE(folder.isEmpty());
  const QString portrait = folder + QStringLiteral("/Atlantic2_Portrait.pdf");
  const QString landscape = folder + QStringLiteral("/Atlantic2_Landscape.pdf");
  EXPECT_EQ(print.Calls, QStringList{QStringLiteral("files %1 %2").arg(portrait, landscape)});
  // Both files go to the mail program, with neither subject nor body.
  ASSERT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(shell.Starts[0].Program, "xdg-email");
  EXPECT_EQ(shell.Starts[0].Arguments,
            (QStringList{"--utf8", "--attach", portrait, "--attach", landscape}));
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();

  // A failed export mails nothing and shows the reason.
  print.FilesResult = false;
  Run(Id::EmailAsPDF);
  EXPECT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(modal.Shown, QStringList{"The file is used by another program."});
}

// Without a mail program the PDF pair is told as not sent, once, and neither PDF
// made for it stays in the temporary folder, whether no mail helper starts or the
// helper answers so later; an export that failed halfway leaves none either.
TEST_F(WorkbookFormExportTest, ThePdfPairNoMailProgramTakesIsToldOnceAndRemoved) {
  MakeActionWindow();
  ShowActive();
  RenameVoyage(QStringLiteral("Atlantic"));
  const QString folder = TtmFileUtils::GetMyTemporaryDir();
  ASSERT_FALSE(folder.isEmpty());
  const QString portrait = folder + QStringLiteral("/Atlantic_Portrait.pdf");
  const QString landscape = folder + QStringLiteral("/Atlantic_Landscape.pdf");
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    tmtest::RecordingShell desktop;
    desktop.NoMailProgram(c.LateAnswer);
    modal.Shown.clear();
    print.Calls.clear();
    Run(Id::EmailAsPDF);
    EXPECT_EQ(print.Calls, QStringList{QStringLiteral("files %1 %2").arg(portrait, landscape)});
    EXPECT_EQ(desktop.Starts.size(), 1);
    ASSERT_TRUE(tmtest::AwaitMailVerdicts());
    EXPECT_EQ(modal.Shown, QStringList{"Not found Mail Client."});
    EXPECT_FALSE(QFileInfo::exists(portrait));
    EXPECT_FALSE(QFileInfo::exists(landscape));
  }

  // The portrait written, the landscape not.
  modal.Shown.clear();
  print.FilesResult = false;
  {
    QFile file(portrait);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Run(Id::EmailAsPDF);
  EXPECT_EQ(modal.Shown, QStringList{"The file is used by another program."});
  EXPECT_FALSE(QFileInfo::exists(portrait));
}

TEST_F(WorkbookFormExportTest, WithoutALinkTheCommandsDoNothing) {
  sheetPrintLink = nullptr;
  MakeActionWindow();
  ShowActive();
  modal.Shown.clear();
  for (const Id id : {Id::ExcelPortrait, Id::PDFLandscape, Id::EmailAsPDF}) Run(id);
  EXPECT_TRUE(print.Calls.isEmpty());
  EXPECT_TRUE(shell.Starts.isEmpty());
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace

}  // namespace tmworkbooktest
