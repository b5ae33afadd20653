// The program's modules under the main form: the real network, session, library and
// service modules made under a test home start, and a saved workbook goes through
// the main form's load path (progress window included) into a window whose workbook
// data module is linked to the service module's application-wide parts.

#include "common/runtime/tmError.h"
#include "common/widgets/tmModalBackend.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmRegistry.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/tmProgressBar.h"
#include "tmStandInWorkbookWindow.h"
#include "model/tmWorkBookModel.h"
#include "storage/option/tmOptionModel.h"
#include "tmScriptedModalBackend.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class ProgramShellModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    tmplatform::TmvRegistry registry;
    ASSERT_TRUE(registry.OpenKey("\\Software\\Mavrel\\Tallymar", true));
    registry.WriteBool("License Agreement", true);
    ASSERT_TRUE(application_.DataModuleCreate());
    tmshelltest::SetAdministrator(*application_.SystemModel(), false);  // no file-association step
    // Four sheets in a new workbook, stored before the program starts, and
    // the personal information given at an earlier start.
    tmshelltest::StoredOptions stored(*application_.SystemModel());
    TtmrOption option = stored.Read();
    option.GeneralOption.DefaultSheetCount = 4;
    option.PersonalOption.Name = QStringLiteral("Hana Weber");
    ASSERT_TRUE(stored.Write(option));

    modules_ = std::make_unique<TtmProgramShellModules>(application_.SystemModel());
    modules_->Modules().Library->SetProgramFolder(QStringLiteral(TM_PROGRAM_DIR));
    mainForm_ = std::make_unique<TtmMainForm>(application_, *modules_, &TtmStandInWorkbookWindow::Create);
  }
  void TearDown() override {
    if (mainForm_) {
      for (int i = mainForm_->GetWorkbookFormCount() - 1; i >= 0; --i)
        delete mainForm_->GetWorkbookForm(i)->Widget();
    }
    mainForm_.reset();
    modules_.reset();
    tmDataProtection::SetKeyStore(previous_);
    GlobalError.Clear();
  }

  static TtmDMWorkbook* WorkbookOf(ItmWorkbookWindow* AWindow) {
    auto* window = dynamic_cast<TtmStandInWorkbookWindow*>(AWindow);
    return window ? window->Workbook() : nullptr;
  }

  tmtest::ScopedHome home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  tmtest::ScriptedModalBackend backend_;
  TtmDMApplication application_{QStringList{"tallymar"}};
  std::unique_ptr<TtmProgramShellModules> modules_;
  std::unique_ptr<TtmMainForm> mainForm_;
};

}  // namespace

TEST_F(ProgramShellModulesTest, ASavedWorkbookLoadsIntoAWindowLinkedToTheServiceModule) {
  application_.Start();
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString() << " | "
                                          << backend_.Shown.join("|").toStdString();
  // The program's own empty command line opened one new workbook of four sheets.
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  TtmDMWorkbook* first = WorkbookOf(mainForm_->GetWorkbookForm(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->WorkbookViewModel()->GetSheetCount(), 4);
  EXPECT_TRUE(mainForm_->GetWorkbookForm(0)->IsEmptyWorkbook());

  // Every application-wide part of the workbook module is the service module's.
  TtmShellModules& parts = modules_->Modules();
  const TtmrDMWorkbookLinks& links = first->Links();
  EXPECT_EQ(links.SheetService, &parts.Service->SheetService);
  EXPECT_EQ(links.WorkBookService, &parts.Service->WorkBookService);
  EXPECT_EQ(links.HistoryService, &parts.Service->HistoryService);
  EXPECT_EQ(links.InteractionSimulatorService, &parts.Service->InteractionSimulatorService);
  EXPECT_EQ(links.VesselModel, &parts.Service->VesselModel);
  EXPECT_EQ(links.PortModel, &parts.Service->PortModel);
  EXPECT_EQ(links.Progress, &modules_->ProgressBar());
  EXPECT_EQ(links.OptionModel, modules_->OptionForm().OptionModel());
  EXPECT_EQ(links.SystemModel, application_.SystemModel());
  EXPECT_EQ(links.VLS, &parts.Library->VLS());
  EXPECT_EQ(links.Session, &parts.Session->Session());

  // A workbook saved with four sheets; the default then drops to two, so the
  // count below comes from the file.
  QTemporaryDir folder;
  const QString path = folder.filePath("voyage.tmd3");
  std::unique_ptr<TtmDMWorkbook> saved;
  ASSERT_TRUE(modules_->CreateNewWorkbook(saved)) << GlobalError.GetMessage().toStdString();
  ASSERT_TRUE(saved->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
  saved.reset();
  TtmrOption option = modules_->OptionForm().OptionModel()->Data();
  option.GeneralOption.DefaultSheetCount = 2;
  modules_->OptionForm().OptionModel()->SetData(option);

  // The progress window runs for real.
  backend_.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  ItmWorkbookWindow* window = nullptr;
  ASSERT_EQ(mainForm_->LoadWorkbookForm().LoadWorkbook(window, path, nullptr, QString()), 1)
      << GlobalError.GetMessage().toStdString() << " | " << backend_.Shown.join("|").toStdString();
  // The unchanged new workbook's window took the file.
  ASSERT_EQ(window, mainForm_->GetWorkbookForm(0));
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->LoadFile(), path);
  TtmDMWorkbook* loaded = WorkbookOf(window);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->WorkbookViewModel()->GetSheetCount(), 4);
  EXPECT_EQ(loaded->WorkbookName(), "voyage.tmd3");
  EXPECT_EQ(loaded->LoadStatus(), TtmeWorkbookLoadStatus::tmeWlsSuccess);
  EXPECT_EQ(loaded->Links().SheetService, &parts.Service->SheetService);
  // The progress window ran the load and is gone again; the one modal window was it.
  EXPECT_FALSE(modules_->ProgressBar().Visible());
  EXPECT_EQ(modules_->ProgressBar().ProgressType(), TtmeProgressType::tmePrgtLoadWorkbook);
  EXPECT_EQ(backend_.Shown.size(), 1) << backend_.Shown.join("|").toStdString();
}
