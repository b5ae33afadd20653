// The bunker simulator print form over a workbook module with the sample
// sheet and its simulator opened (previews scripted): what it reads, the
// preview's events and Excel name, and a failure.
#include "print/template/BunkerSimulatorPrint.h"
#include "print/tmSpreadSheetPreviewForm.h"
#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmWorkbookModuleRig.h"

#include "common/runtime/tmError.h"
#include "model/tmDistanceObject.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "viewmodel/tools/bunker/tmBunkerSimulatorViewModel.h"
#include "viewmodel/workbook/DMWorkbook.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

const QString kBunkerFormTemplate = QStringLiteral(TM_SOURCE_DIR "/data/print/Template_BunkerSimulator_Portrait.json");

// A route that always holds a text, as every sheet has after Get Distance
// (the simulator opens only then).
class BunkerPrintFetchedRoute : public TtmDistanceObject {
 public:
  QString GetText() const override { return FText.isEmpty() ? QStringLiteral("<RDML/>") : FText; }
  void SetText(const QString& AText) override { FText = AText; }
  TtmeDistanceType GetDistanceType() const override { return FType; }
  void SetDistanceType(TtmeDistanceType AType) override { FType = AType; }

 private:
  QString FText;
  TtmeDistanceType FType = TtmeDistanceType::tmeDtDefaultDistance;
};

class BunkerSimulatorPrintFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    TtmDistanceObject::SetFactory([] { return std::make_unique<BunkerPrintFetchedRoute>(); });
    module = rig.CreateNew();
    ASSERT_NE(module, nullptr) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->SheetViewModel()->LoadSample()) << GlobalError.GetMessage().toStdString();
    ASSERT_TRUE(module->BunkerSimulatorViewModel()->Activate()) << GlobalError.GetMessage().toStdString();
    form = std::make_unique<TtmBunkerSimulatorPrintForm>(nullptr);
    form->View().Frame().Template().SetTemplatePath(kBunkerFormTemplate);
  }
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

QAction* BunkerPreviewCommand(QToolBar* ABar, const QString& AText) {
  if (!ABar) return nullptr;
  for (QAction* action : ABar->actions())
    if (action->text() == AText) return action;
  return nullptr;
}

TEST_F(BunkerSimulatorPrintFormTest, PreviewPrintsTheSimulatorAndProposesTheReportName) {
  TtmBunkerSimulatorViewModel& simulator = *module->BunkerSimulatorViewModel();
  const int ports = simulator.GetBunkerSupplyItemCount(TtmeSpeedType::tmeStFull);
  ASSERT_GT(ports, 1);
  const TtmeBunkerSimulatorBunkerViewTypes filter = simulator.GetFilterTypes();
  const bool wasChanged = module->GetIsChanged();
  QStringList events;
  form->View().OnBeforePreview = [&](QObject*) { events << "before"; };
  form->View().OnAfterPreview = [&](QObject*) { events << "after"; };
  QString vessel;
  QString proposed;
  modal.Then([&](QDialog& ADialog) {
    events << "shown";
    const TtmSpreadSheetTemplate& tags = form->View().Frame().Template();
    const QPoint at = tags.GetValue("$Info_VesselName");
    vessel = form->View().Frame().SpreadSheet().SheetTable().CellText(at.y(), at.x());
    auto& preview = static_cast<TtmSpreadSheetPreviewForm&>(ADialog);
    if (QAction* excel = BunkerPreviewCommand(preview.Bar("Output"), "Export To Excel")) excel->trigger();
    return int(QDialog::Rejected);
  });
  modal.Then([&](QDialog& ADialog) {
    proposed = QFileInfo(static_cast<QFileDialog&>(ADialog).selectedFiles().value(0)).fileName();
    return int(QDialog::Rejected);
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
  EXPECT_EQ(module->GetIsChanged(), wasChanged);
  EXPECT_FALSE(GlobalError.IsError());
}

TEST_F(BunkerSimulatorPrintFormTest, AMissingTemplateAnswersFalseWithItsReasonAndShowsNothing) {
  QTemporaryDir dir;
  form->View().Frame().Template().SetTemplatePath(dir.filePath("missing.json"));
  EXPECT_FALSE(form->Preview(module.get(), TtmePrintViewMode::tmePmPortrait));
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join('|').toStdString();
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElError);
  EXPECT_TRUE(GlobalError.GetMessage().contains("missing.json")) << GlobalError.GetMessage().toStdString();

  GlobalError.Clear();
  EXPECT_FALSE(form->Preview(nullptr, TtmePrintViewMode::tmePmPortrait));
  EXPECT_TRUE(GlobalError.IsError());
  EXPECT_TRUE(modal.Shown.isEmpty());
}

}  // namespace
