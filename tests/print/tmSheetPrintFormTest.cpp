// The sheet print form over a real workbook module holding the built-in sample
// sheet (two decimals; the root folder a temporary folder; dialogs scripted):
// the proposed file names, the exports read back, the progress step, what is
// opened, the remembered Excel format, failures and the PDF pair of the mail.
#include "print/template/SheetPrint.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {

// The names differ from kPortrait and kLandscape of the sheet print frame test. Both files declare
// theirs in an unnamed namespace, and a unity batch merges those, so equal names would collide.
constexpr auto kFormPortrait = TtmePrintViewMode::tmePmPortrait;
constexpr auto kFormLandscape = TtmePrintViewMode::tmePmLandscape;

// Each test gets its own workbook module, form and temporary root folder. A test queues the
// dialog's answer with ThenSave, calls an export on the form, then compares what the dialog
// proposed, what lies in the root folder, what the shell was asked to open and what the progress
// recorded.
class SheetPrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    // The exports read the sheet from this module, so the sample has to be in it before a test
    // runs. A fatal failure here skips the test body, but TearDown still runs, with the form
    // possibly null.
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    TtmrSheetPrintLinks links;
    // The form gets a plain pointer to the fixture's progress and a callback that captures the
    // fixture, so it must not outlive either. TearDown destroys it first.
    links.Progress = &progress;
    links.GetRootDir = [this] { return root.path(); };
    form = std::make_unique<TtmSheetPrintForm>(links);
    form->View().Frame().PortraitTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Portrait.json");
    form->View().Frame().LandscapeTemplate().SetTemplatePath(TM_SOURCE_DIR "/data/print/template_Sheet_Landscape.json");
  }
  void TearDown() override {
    // The form goes before the module it exported from, while the scripted dialogs, the recording
    // shell and the progress are still alive.
    form.reset();
    module.reset();
    GlobalError.Clear();
  }

  // The next save dialog: its proposal is kept, then it is confirmed with
  // that file, or cancelled.
  void ThenSave(bool AConfirm = true) {
    // This only queues the answer, so it must come before the export that opens the dialog. The
    // step runs after ThenSave has returned, which is why AConfirm is captured by value.
    modal.Then([this, AConfirm](QDialog& ADialog) {
      auto& dialog = static_cast<QFileDialog&>(ADialog);
      title = dialog.windowTitle();
      filters = dialog.nameFilters();
      // value(0) gives an empty string instead of failing when the dialog has nothing selected.
      proposed = dialog.selectedFiles().value(0);
      if (!AConfirm) return int(QDialog::Rejected);
      // QFileDialog::accept is protected, so it is called by name through the meta object. The
      // direct connection runs it at once, and result() on the next line already holds the
      // outcome.
      QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
      return dialog.result();
    });
  }
  // Sorted by name, so a whole list can be compared with the expected one in a fixed order.
  QStringList Files() const { return QDir(root.path()).entryList(QDir::Files, QDir::Name); }
  // Two digits each for year, month and day: 14 March 2026 gives 260314.
  QString Today() const { return QDate::currentDate().toString("yyMMdd"); }

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  QTemporaryDir root;
  TtmStraightPrintProgress progress;
  std::unique_ptr<TtmSheetPrintForm> form;
  tmtest::ScriptedModalBackend modal;
  tmtest::RecordingShell shell;
  QString title;
  QStringList filters;
  QString proposed;
};

TEST_F(SheetPrintFormTest, ExcelProposesTheDatedNameAndWritesTheSheetBehindOneProgressStep) {
  ThenSave();
  // The exports answer 1 when the file was written, 0 when the dialog was cancelled and 3 when the
  // export failed, as the tests below check.
  EXPECT_EQ(form->ExportToExcel(module.get(), kFormPortrait, nullptr), 1) << GlobalError.GetMessage().toStdString();
  const QString name = "Sheet_Portrait_" + Today() + ".xlsx";
  EXPECT_EQ(title, "Save to Excel");
  EXPECT_EQ(proposed, QDir(root.path()).filePath(name));
  EXPECT_EQ(Files(), QStringList{name});
  const QString path = QDir(root.path()).filePath(name);
  const QStringList strings = tmprinttest::XlsxStrings(path);
  EXPECT_TRUE(strings.contains("MavrelJ")) << strings.join('|').toStdString();
  EXPECT_TRUE(strings.contains("1,446,870.00")) << strings.join('|').toStdString();  // the profit
  EXPECT_EQ(progress.Runs, 1);
  EXPECT_EQ(progress.Steps, 1);
  EXPECT_EQ(progress.Completions, 1);
  EXPECT_EQ(progress.LastMax, 2);
  EXPECT_EQ(progress.LastKind, TtmePrintProgressKind::tmePpkExportWorkbook);
  // Fatal when the count differs, because the next line indexes the list.
  ASSERT_EQ(shell.OpenedUrls.size(), 1);  // once, by the facade
  EXPECT_EQ(shell.OpenedUrls[0].toLocalFile(), path);
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), "xlsx");

  // The same day again, with the first file still there: number 1.
  ThenSave();
  EXPECT_EQ(form->ExportToExcel(module.get(), kFormPortrait, nullptr), 1);
  EXPECT_EQ(QFileInfo(proposed).fileName(), "Sheet_Portrait_" + Today() + " (1).xlsx");
  EXPECT_EQ(Files().size(), 2);
}

// With .xls remembered the dialog offers the Excel 97-2003 filter first, and
// the sheet is written in that format; the numbered name counts .xls files.
TEST_F(SheetPrintFormTest, TheRememberedXlsFormatIsOfferedAndWritten) {
  TtmRegistryUtil::SaveString("LastExportedExcelFormat", "xls");
  QString selectedFilter;
  // The first round writes the plain name. The second finds that file and is offered number 1, so
  // after the loop "proposed" names the second file.
  for (int round = 0; round < 2; ++round) {
    modal.Then([&](QDialog& ADialog) {
      auto& dialog = static_cast<QFileDialog&>(ADialog);
      selectedFilter = dialog.selectedNameFilter();
      proposed = dialog.selectedFiles().value(0);
      QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
      return dialog.result();
    });
    EXPECT_EQ(form->ExportToExcel(module.get(), kFormLandscape, nullptr), 1) << GlobalError.GetMessage().toStdString();
    EXPECT_EQ(selectedFilter, "Excel 97 - 2003 (*.xls)");
  }
  EXPECT_EQ(QFileInfo(proposed).fileName(), "Sheet_Landscape_" + Today() + " (1).xls");
  // The numbered file comes first because a space sorts before a full stop.
  EXPECT_EQ(Files(), (QStringList{"Sheet_Landscape_" + Today() + " (1).xls", "Sheet_Landscape_" + Today() + ".xls"}));
  QStringList texts;
  for (const QJsonValue& cell : tmprinttest::XlsRead(proposed)["cells"].toArray()) texts << cell["text"].toString();
  EXPECT_TRUE(texts.contains("MavrelJ")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("1,446,870.00"));
  EXPECT_EQ(TtmRegistryUtil::EnsureString("LastExportedExcelFormat", "none"), "xls");
}

TEST_F(SheetPrintFormTest, ACancelledDialogReadsNothing) {
  ThenSave(false);
  EXPECT_EQ(form->ExportToExcel(module.get(), kFormLandscape, nullptr), 0);
  EXPECT_EQ(QFileInfo(proposed).fileName(), "Sheet_Landscape_" + Today() + ".xlsx");
  // The sample sheet does hold data, so no cargo rows and no vessel name in the view show that the
  // sheet was not loaded into it before the dialog was answered.
  EXPECT_EQ(form->View().CargoItemCount(), 0);
  EXPECT_EQ(form->View().VesselInfoDataSet.VesselName.GetString(), "");
  EXPECT_EQ(progress.Runs, 0);
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
  ThenSave(false);
  EXPECT_EQ(form->ExportToPDF(module.get(), kFormPortrait, nullptr), 0);
  EXPECT_EQ(progress.Runs, 0);
}

TEST_F(SheetPrintFormTest, APdfInLandscapeShowsTheSheetAndIsOpenedOnce) {
  ThenSave();
  EXPECT_EQ(form->ExportToPDF(module.get(), kFormLandscape, nullptr), 1) << GlobalError.GetMessage().toStdString();
  const QString path = QDir(root.path()).filePath("Sheet_Landscape_" + Today() + ".pdf");
  EXPECT_EQ(proposed, path);
  EXPECT_EQ(title, "Save to PDF");
  EXPECT_EQ(filters, QStringList{"PDF (*.pdf)"});
  const QString text = tmprinttest::PdfText(path);
  EXPECT_TRUE(text.contains("MavrelJ")) << text.toStdString();
  // 2,400 + 9,360 + 10,080 + 1,080 miles of the sample's legs.
  EXPECT_TRUE(text.contains("22,920")) << text.toStdString();
  EXPECT_TRUE(text.contains("Voyage Estimation Report"));
  // A4 in points, width first: 297 mm / 25.4 x 72 is about 842 and 210 mm about 595. Portrait
  // gives the two the other way round.
  EXPECT_TRUE(tmprinttest::PdfInfo(path).contains("842 x 595")) << tmprinttest::PdfInfo(path).toStdString();
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(shell.OpenedUrls[0].toLocalFile(), path);
  EXPECT_EQ(progress.Steps, 1);
}

TEST_F(SheetPrintFormTest, AMissingTemplateFailsWithItsReasonAndOpensNothing) {
  // Only the landscape template is replaced, so both exports below have to ask for landscape to
  // meet the missing file.
  form->View().Frame().LandscapeTemplate().SetTemplatePath(QDir(root.path()).filePath("missing.json"));
  ThenSave();
  EXPECT_EQ(form->ExportToPDF(module.get(), kFormLandscape, nullptr), 3);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json")) << GlobalError.GetMessage().toStdString();
  EXPECT_TRUE(Files().isEmpty());
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
  // Without this, the message left by the PDF export could satisfy the check on the Excel export.
  GlobalError.Clear();
  ThenSave();
  EXPECT_EQ(form->ExportToExcel(module.get(), kFormLandscape, nullptr), 3);
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json"));
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
}

TEST_F(SheetPrintFormTest, AnExportLeavesTheChangedStateAsItWas) {
  for (const bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "saved");
    // The argument acts as the changed flag: SetIsSaved(true) makes GetIsChanged() true. The next
    // line insists on that before anything is exported, so both starting states are really
    // covered.
    module->SetIsSaved(changed);
    ASSERT_EQ(module->GetIsChanged(), changed);
    ThenSave();
    EXPECT_EQ(form->ExportToPDF(module.get(), kFormPortrait, nullptr), 1);
    EXPECT_EQ(module->GetIsChanged(), changed);
    EXPECT_TRUE(form->ExportToPDFFiles(module.get(), QDir(root.path()).filePath("a.pdf"), nullptr,
                                       QDir(root.path()).filePath("b.pdf")));
    EXPECT_EQ(module->GetIsChanged(), changed);
  }
}

TEST_F(SheetPrintFormTest, ThePdfPairIsWrittenWithoutDialogAndOpensNothing) {
  const QString portrait = QDir(root.path()).filePath("Test_Portrait.pdf");
  const QString landscape = QDir(root.path()).filePath("Test_Landscape.pdf");
  // The path before the null argument receives the portrait pages and the one after it the
  // landscape pages. The page sizes below would show them swapped.
  EXPECT_TRUE(form->ExportToPDFFiles(module.get(), portrait, nullptr, landscape));
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_EQ(progress.Runs, 0);
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
  EXPECT_TRUE(tmprinttest::PdfInfo(portrait).contains("595 x 842"));
  EXPECT_TRUE(tmprinttest::PdfInfo(landscape).contains("842 x 595"));
  EXPECT_TRUE(tmprinttest::PdfText(portrait).contains("MavrelJ"));

  // A portrait export that fails writes no landscape file.
  QFile::remove(portrait);
  QFile::remove(landscape);
  // Only the portrait template is broken and both earlier files are removed. The landscape export
  // could still succeed by itself, so an empty folder shows that the portrait failure ended the
  // pair.
  form->View().Frame().PortraitTemplate().SetTemplatePath(QDir(root.path()).filePath("missing.json"));
  EXPECT_FALSE(form->ExportToPDFFiles(module.get(), portrait, nullptr, landscape));
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json"));
  EXPECT_TRUE(Files().isEmpty());
}

}  // namespace
