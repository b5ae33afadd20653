// What a counterparty finds in an exported Excel file of each template print:
// the sample sheet of a new workbook through the sheet print (portrait and
// landscape, from the export's save dialog) and through the workbook result,
// analysis and bunker simulator prints (from the Excel command of their
// previews), each written as .xls and .xlsx and read back cell by cell, the
// hidden row 1 and column A included. No working text of the print's template
// ("Skip" markers, layout notes) is in any file, no tag text either, and what
// a print writes into column A on purpose is still there.
#include "print/template/AnalysisPrint.h"
#include "print/template/BunkerSimulatorPrint.h"
#include "print/template/SheetPrint.h"
#include "print/template/WorkbookResultPrint.h"
#include "tmFetchedRoute.h"
#include "tmPrintFormTestSupport.h"
#include "tmPrintTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/tools/tmAnalysisViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <utility>

namespace {

QString ShippedTemplate(const char* AName) { return QStringLiteral(TM_SOURCE_DIR "/data/print/") + AName; }

class PrintExportNotesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
  }
  void TearDown() override {
    module.reset();
    TtmDistanceObject::SetFactory({});
    GlobalError.Clear();
  }

  QString Path(const QString& AName) const { return QDir(dir.path()).filePath(AName); }
  // The next save dialog is confirmed with the file.
  void ThenSaveAs(const QString& APath) {
    modal.Then([APath](QDialog& ADialog) {
      auto& dialog = static_cast<QFileDialog&>(ADialog);
      dialog.selectFile(APath);
      QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection);
      return dialog.result();
    });
  }
  // The next preview runs its Excel command once for each file, then closes.
  void ThenPreviewExports(const QStringList& APaths) {
    modal.Then([count = APaths.size()](QDialog& APreview) {
      QAction* excel = tmprintform::PreviewCommand(APreview, QStringLiteral("Output"), QStringLiteral("Export To Excel"));
      EXPECT_NE(excel, nullptr);
      for (qsizetype i = 0; excel && i < count; ++i) excel->trigger();
      return int(QDialog::Rejected);
    });
    for (const QString& path : APaths) ThenSaveAs(path);
  }

  void ExportSheet(TtmePrintViewMode AMode, const QStringList& APaths) {
    TtmrSheetPrintLinks links;
    links.GetRootDir = [this] { return dir.path(); };
    TtmSheetPrintForm form(links);
    form.View().Frame().PortraitTemplate().SetTemplatePath(ShippedTemplate("template_Sheet_Portrait.json"));
    form.View().Frame().LandscapeTemplate().SetTemplatePath(ShippedTemplate("template_Sheet_Landscape.json"));
    for (const QString& path : APaths) {
      ThenSaveAs(path);
      EXPECT_EQ(form.ExportToExcel(module.get(), AMode, nullptr), 1) << GlobalError.GetMessage().toStdString();
    }
  }
  void ExportWorkbookResult(const QStringList& APaths) {
    TtmWorkbookResultPrintForm form;
    form.View().Frame().Template().SetTemplatePath(ShippedTemplate("Template_WorkbookResult.json"));
    ThenPreviewExports(APaths);
    EXPECT_EQ(form.Preview(module.get()), 1) << GlobalError.GetMessage().toStdString();
  }
  void ExportAnalysis(const QStringList& APaths) {
    ASSERT_TRUE(module->AnalysisViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    TtmAnalysisPrintForm form;
    form.View().Frame().Template().SetTemplatePath(ShippedTemplate("Template_Analysis.json"));
    ThenPreviewExports(APaths);
    EXPECT_EQ(form.Preview(module.get()), 1) << GlobalError.GetMessage().toStdString();
    module->AnalysisViewModel()->Deactivate(false);
  }
  void ExportBunkerSimulator(const QStringList& APaths) {
    ASSERT_TRUE(module->BunkerSimulatorViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    TtmBunkerSimulatorPrintForm form(nullptr);
    form.View().Frame().Template().SetTemplatePath(ShippedTemplate("Template_BunkerSimulator_Portrait.json"));
    ThenPreviewExports(APaths);
    EXPECT_TRUE(form.Preview(module.get(), TtmePrintViewMode::tmePmPortrait)) << GlobalError.GetMessage().toStdString();
    module->BunkerSimulatorViewModel()->Deactivate(false);
  }

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend modal;
  QTemporaryDir dir;
};

TEST_F(PrintExportNotesTest, NoExportedFileCarriesAWorkingTextOfItsTemplate) {
  struct Case {
    const char* Name;
    const char* Template;
    std::function<void(const QStringList&)> Export;
    // What the print writes into column A on purpose: (row, text), 0-based.
    std::map<int, QString> ColumnA;
    QString Figure;  // one figure of the print, to show the file was filled
  };
  const Case cases[] = {
      {"sheet-portrait", "template_Sheet_Portrait.json",
       [this](const QStringList& APaths) { ExportSheet(TtmePrintViewMode::tmePmPortrait, APaths); }, {}, "1,446,870.00"},
      {"sheet-landscape", "template_Sheet_Landscape.json",
       [this](const QStringList& APaths) { ExportSheet(TtmePrintViewMode::tmePmLandscape, APaths); }, {},
       "1,446,870.00"},
      // The sample typed into the sheet shown is the workbook's one used voyage
      // (the print reads the workbook as it is): its count prints as "1 EA".
      {"workbook-result", "Template_WorkbookResult.json",
       [this](const QStringList& APaths) { ExportWorkbookResult(APaths); }, {}, "1 EA"},
      // The analyzer's default table has no tags in the template: its
      // interval, never set (0 with two decimals), lands in A1.
      {"analysis", "Template_Analysis.json", [this](const QStringList& APaths) { ExportAnalysis(APaths); },
       {{0, "0.00"}}, "0.25"},
      {"bunker-simulator", "Template_BunkerSimulator_Portrait.json",
       [this](const QStringList& APaths) { ExportBunkerSimulator(APaths); }, {}, "MavrelJ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QStringList notes = tmprinttest::TemplateWorkingTexts(ShippedTemplate(c.Template));
    // The template does carry working texts: the marker and a layout note.
    ASSERT_TRUE(notes.contains("Skip")) << notes.join('|').toStdString();
    ASSERT_GE(notes.size(), 2) << notes.join('|').toStdString();
    const QStringList paths{Path(QStringLiteral("%1.xls").arg(c.Name)), Path(QStringLiteral("%1.xlsx").arg(c.Name))};
    c.Export(paths);
    for (const QString& path : paths) {
      SCOPED_TRACE(QFileInfo(path).fileName().toStdString());
      const QMap<std::pair<int, int>, QString> texts = tmprinttest::ExcelCellTexts(path);
      ASSERT_FALSE(texts.isEmpty());
      EXPECT_TRUE(texts.values().contains(c.Figure)) << c.Figure.toStdString();
      for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        const auto [row, col] = it.key();
        const QString where = QStringLiteral("%1 at row %2, column %3").arg(it.value()).arg(row + 1).arg(col + 1);
        EXPECT_FALSE(notes.contains(it.value())) << "working text " << where.toStdString();
        EXPECT_FALSE(it.value().startsWith('$')) << "tag " << where.toStdString();
        if (col == 0) {
          EXPECT_TRUE(c.ColumnA.contains(row)) << "in column A: " << where.toStdString();
        }
      }
      for (const auto& [row, text] : c.ColumnA)
        EXPECT_EQ(texts.value({row, 0}), text) << "column A, row " << row + 1;
    }
  }
  EXPECT_EQ(shell.OpenedUrls.size(), 10);  // each file once
}

}  // namespace
