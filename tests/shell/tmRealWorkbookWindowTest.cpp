// The program's workbook windows: the main form, over the program's real
// modules, opens each workbook in a real workbook window wired to the option
// dialog, the save dialog, the progress window and the main form's window list.

#include "common/runtime/tmError.h"
#include "common/widgets/tmModalBackend.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmRegistry.h"
#include "sheetview/tmOptionsIntf.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmLoadWorkbookForm.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/tmProgressBar.h"
#include "shell/window/tmWorkbookWindow.h"
#include "storage/option/tmOptionModel.h"
#include "tmScriptedModalBackend.h"
#include "tmProgramWindowsRig.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Four sheets in a new workbook, stored before the program starts.
using RealWorkbookWindowTest = tmshelltest::ProgramWindowsTest<tmtest::ScriptedModalBackend>;

}  // namespace

TEST_F(RealWorkbookWindowTest, TheMainFormOpensAWorkbookInARealWorkbookWindow) {
  application_.Start();
  ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString() << " | "
                                          << backend_.Shown.join("|").toStdString();
  // The empty command line opened one new workbook of four sheets in a real window.
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  ItmWorkbookWindow* first = mainForm_->GetWorkbookForm(0);
  TtmWorkbookForm* form = FormOf(first);
  ASSERT_NE(form, nullptr);
  ASSERT_NE(form->Workbook(), nullptr);
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetCount(), 4);
  EXPECT_TRUE(first->IsEmptyWorkbook());
  EXPECT_FALSE(first->IsLoaded());
  // The window talks to the option dialog, the save dialog, the progress window
  // and the main form's list.
  EXPECT_EQ(form->Links().Options, static_cast<ItmOptions*>(&modules_->OptionForm()));
  ASSERT_NE(form->Links().MainForm, nullptr);
  ASSERT_NE(form->Links().SaveDialog, nullptr);
  ASSERT_NE(form->Links().Progress, nullptr);
  ASSERT_NE(form->Links().Session, nullptr);
  // Signed out: the session link says so, and the title shows no user id.
  EXPECT_FALSE(form->Links().Session->IsSignOn());
  EXPECT_EQ(form->Links().MainForm->GetWorkbookFormCount(), 1);
  EXPECT_EQ(form->Links().MainForm->GetWorkbookForm(0), form);
  EXPECT_EQ(form->Links().MainForm->GetWorkbookForm(1), nullptr);
  // The sheet shown is the workbook's active one, and a UID it holds is known.
  const QString uid = first->CurrentSheetUID();
  EXPECT_FALSE(uid.isEmpty());
  EXPECT_TRUE(first->HasSheet(uid));
  EXPECT_FALSE(first->HasSheet(QStringLiteral("no such sheet")));
  // The route target set through the window's link is the main form's.
  form->Links().MainForm->SetRDMLTarget(form, uid);
  EXPECT_TRUE(mainForm_->IsRDMLTarget(first, uid));
  EXPECT_TRUE(form->Links().MainForm->IsRDMLTarget(form, uid));
  form->Links().MainForm->SetRDMLTarget(nullptr, QString());
  EXPECT_FALSE(mainForm_->IsRDMLTarget(first, uid));

  // a.tmd3, saved with four sheets by the window's save dialog link.
  QTemporaryDir folder;
  const QString path = folder.filePath("a.tmd3");
  std::unique_ptr<TtmDMWorkbook> saved;
  ASSERT_TRUE(modules_->CreateNewWorkbook(saved)) << GlobalError.GetMessage().toStdString();
  backend_.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  ASSERT_EQ(form->Links().SaveDialog->SaveWorkbook(saved.get(), form, path), 1)
      << GlobalError.GetMessage().toStdString() << " | " << backend_.Shown.join("|").toStdString();
  ASSERT_TRUE(QFileInfo::exists(path));
  saved.reset();

  // The load takes the unchanged new workbook's window; its title names the file.
  backend_.Then([](QDialog& d) { return TtmExecModalBackend().ExecModal(d); });
  ItmWorkbookWindow* window = nullptr;
  ASSERT_EQ(mainForm_->LoadWorkbookForm().LoadWorkbook(window, path, nullptr, QString()), 1)
      << GlobalError.GetMessage().toStdString() << " | " << backend_.Shown.join("|").toStdString();
  ASSERT_EQ(window, first);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  EXPECT_EQ(FormOf(window), form);
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->LoadFile(), path);
  EXPECT_FALSE(window->IsEmptyWorkbook());
  EXPECT_EQ(form->Workbook()->WorkbookViewModel()->GetSheetCount(), 4);
  EXPECT_TRUE(form->windowTitle().contains(QStringLiteral("a.tmd3"))) << form->windowTitle().toStdString();
  EXPECT_TRUE(tmuitest::RenderWindow(*form, "RealWorkbookWindow"));

  // The data modules close the program through the window: the posted exit
  // closes every window through the main form.
  static_cast<ItmShellWindow*>(static_cast<TtmWorkbookWindowAdapter*>(window))->AcExitBySystem();
  EXPECT_TRUE(QTest::qWaitFor([this] { return mainForm_->GetWorkbookFormCount() == 0; }, 5000));
}
