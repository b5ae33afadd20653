// The bunker simulator print form over a workbook module with the sample
// sheet and its simulator opened (previews scripted): what it reads, the
// preview's events and Excel name, and a failure.
#include "print/template/BunkerSimulatorPrint.h"
#include "tmFetchedRoute.h"
#include "tmPrintFormTestSupport.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

namespace {

// Runs the print form's preview from a live simulator to the Excel name it proposes, with scripted
// dialogs in place of a user. The fixture builds the chain in order: route factory, workbook
// module, sample sheet, activated simulator, then the form with its template path. The first test
// notes the simulator's state before the preview and compares the form's view with it afterwards.
// The second drives the two failing inputs, a template path without a file and a null module.
const QString kBunkerFormTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/Template_BunkerSimulator_Portrait.json");

class BunkerSimulatorPrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    // Set before the module exists, so that a route object made while the sample loads or the
    // simulator opens already comes from this factory.
    TtmDistanceObject::SetFactory([] { return std::make_unique<tmtest::FetchedRoute>(); });
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->BunkerSimulatorViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    form = std::make_unique<TtmBunkerSimulatorPrintForm>(nullptr);
    form->View().Frame().Template().SetTemplatePath(kBunkerFormTemplate);
  }
  // Undoes the setup in reverse: the form goes first, the simulator is deactivated while its
  // module still lives, and the factory, which outlives the fixture, is emptied last so that later
  // tests do not inherit it.
  void TearDown() override {
    form.reset();
    module->BunkerSimulatorViewModel()->Deactivate(false);
    module.reset();
    TtmDistanceObject::SetFactory({});
    GlobalError.Clear();
  }

  tmtest::ScopedHome home;
  tmtest::WorkbookModuleRig rig;
  std::unique_ptr<TtmDMWorkbook> module;
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend modal;
  std::unique_ptr<TtmBunkerSimulatorPrintForm> form;
};

TEST_F(BunkerSimulatorPrintFormTest, PreviewPrintsTheSimulatorAndProposesTheReportName) {
  TtmBunkerSimulatorViewModel& simulator = *module->BunkerSimulatorViewModel();
  const int ports = simulator.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStFull);
  // With no ports, the count comparison after the preview would pass on two empty lists.
  ASSERT_GT(ports, 1);
  const TtmeBunkerSimulatorBunkerViewTypes filter = simulator.GetFilterTypes();
  const bool wasChanged = module->GetIsChanged();
  QStringList events;
  form->View().OnBeforePreview = [&](QObject*) { events << "before"; };
  form->View().OnAfterPreview = [&](QObject*) { events << "after"; };
  QString vessel;
  QString proposed;
  // Scripted before the preview starts, because the callback runs while the dialog is up; the
  // order of events below depends on that.
  tmprintform::ThenExcelProposal(modal, proposed, [&](QDialog&) {
    events << "shown";
    const TtmSpreadSheetTemplate& tags = form->View().Frame().Template();
    const QPoint at = tags.GetValue("$Info_VesselName");
    // A tag's position is a point with the column in x and the row in y, while CellText takes the
    // row first.
    vessel = form->View().Frame().SpreadSheet().SheetTable().CellText(at.y(), at.x());
  });
  EXPECT_TRUE(form->Preview(module.get(), TtmePrintViewMode::tmePmLandscape)) << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(events, QStringList({"before", "shown", "after"}));
  EXPECT_EQ(proposed, "BunkerSimulationReport_" + QDate::currentDate().toString("yyMMdd") + ".xlsx");
  EXPECT_EQ(vessel, "MavrelJ");
  TtmBunkerSimulatorPrintView& view = form->View();
  EXPECT_EQ(view.PrintMode, TtmePrintViewMode::tmePmLandscape);
  EXPECT_TRUE(view.ShowSignBlock);
  EXPECT_EQ(view.BunkerFilterTypes, filter);
  EXPECT_EQ(view.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStFull), ports);
  EXPECT_EQ(view.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStEconomic),
            simulator.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStEconomic));
  EXPECT_EQ(view.Frame().LostWriteCount(), 0);
  // Compared with the earlier value, not with false, since loading the sample may itself have
  // marked the workbook changed.
  EXPECT_EQ(module->GetIsChanged(), wasChanged);
  EXPECT_FALSE(GlobalError.IsError());
}

TEST_F(BunkerSimulatorPrintFormTest, AMissingTemplateAnswersFalseWithItsReasonAndShowsNothing) {
  QTemporaryDir dir;
  form->View().Frame().Template().SetTemplatePath(dir.filePath("missing.json"));
  EXPECT_FALSE(form->Preview(module.get(), TtmePrintViewMode::tmePmPortrait));
  tmprintform::ExpectMissingTemplateFailure(modal);

  // Drops the missing template's error, so that the error found below can only come from the null
  // module.
  GlobalError.Clear();
  EXPECT_FALSE(form->Preview(nullptr, TtmePrintViewMode::tmePmPortrait));
  EXPECT_TRUE(GlobalError.IsError());
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace
