// The workbook window's commands in the program: a real window over the
// program's modules, its commands going through the shell's command link to
// the main form, the open and load dialogs and the option dialog.

#include "common/runtime/tmError.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/widgets/tmModalBackend.h"
#include "files/tmFilesTestSupport.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmDataProtection.h"
#include "online/tmOnlineUI.h"
#include "platform/tmRegistry.h"
#include "sheetview/actions/tmWorkbookActionIds.h"
#include "sheetview/tmShellIntf.h"
#include "sheetview/workbook/tmWorkbookForm.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/files/tmOpenWorkbookForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmDMApplication.h"
#include "shell/tmMainForm.h"
#include "shell/tmProgramShellModules.h"
#include "shell/window/tmWorkbookCommands.h"
#include "shell/window/tmWorkbookWindow.h"
#include "storage/option/tmOptionModel.h"
#include "tmProgramWindowsRig.h"
#include "tmShellTestSupport.h"
#include "tmTestSupport.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "viewmodel/workbook/DMWorkbook.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Id = TtmWorkbookActionId;

// The program's commands; the sign-in, which every window runs at its first
// show while signed out, answers "already showing" (nothing happens) unless
// the test lets the session module's own dialog come up.
class QuietSignInCommands : public TtmWorkbookCommands {
 public:
  using TtmWorkbookCommands::TtmWorkbookCommands;
  TtmeSignInOutcome SignIn(QWidget* AOwner) override {
    ++SignIns;
    return Quiet ? TtmeSignInOutcome::AlreadyShowing : TtmWorkbookCommands::SignIn(AOwner);
  }
  bool Quiet = true;
  int SignIns = 0;
};

class WorkbookCommandsTest : public tmshelltest::ProgramWindowsTest<tmfilestest::Backend> {
 protected:
  // Four sheets in a new workbook; the program started with the quiet sign-in.
  // Progress windows run for real; every other dialog is scripted.
  void SetUp() override {
    ProgramWindowsTest::SetUp();
    if (HasFatalFailure()) return;
    auto commands = std::make_unique<QuietSignInCommands>(*modules_, *mainForm_);
    commands_ = commands.get();
    windows_->SetCommands(std::move(commands));

    application_.Start();
    ASSERT_FALSE(application_.IsFinished()) << GlobalError.GetMessage().toStdString();
    ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
    first_ = FormOf(mainForm_->GetWorkbookForm(0));
    ASSERT_NE(first_, nullptr);
    ASSERT_NE(first_->WindowActions(), nullptr);
  }
  static int SheetCount(TtmWorkbookForm* AForm) {
    return AForm && AForm->Workbook() ? AForm->Workbook()->WorkbookViewModel()->GetSheetCount() : -1;
  }
  QString Shown() const { return backend_.Shown.join("|"); }

  // A new workbook of four sheets saved as name in the folder.
  QString SaveNewWorkbook(const QTemporaryDir& AFolder, const QString& AName) {
    const QString path = QFileInfo(AFolder.filePath(AName)).absoluteFilePath();
    std::unique_ptr<TtmDMWorkbook> saved;
    EXPECT_TRUE(modules_->CreateNewWorkbook(saved)) << GlobalError.GetMessage().toStdString();
    if (!saved) return path;
    EXPECT_EQ(first_->Links().SaveDialog->SaveWorkbook(saved.get(), first_, path), 1) << Shown().toStdString();
    return path;
  }

  TtmWorkbookForm* first_ = nullptr;
  QuietSignInCommands* commands_ = nullptr;
};

}  // namespace

TEST_F(WorkbookCommandsTest, NewWorkbookOpensASecondWindowWithANewWorkbook) {
  first_->WindowActions()->ExecuteAction(Id::NewWorkbook);
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 2) << Shown().toStdString() << " | "
                                                  << GlobalError.GetMessage().toStdString();
  ItmWorkbookWindow* second = mainForm_->GetWorkbookForm(1);
  TtmWorkbookForm* form = FormOf(second);
  ASSERT_NE(form, nullptr);
  EXPECT_NE(form, first_);
  // A new, unsaved workbook of the stored four sheets, shown, with the commands too.
  EXPECT_EQ(SheetCount(form), 4);
  EXPECT_FALSE(second->IsLoaded());
  EXPECT_TRUE(form->isVisible());
  EXPECT_TRUE(backend_.Shown.isEmpty()) << Shown().toStdString();
  form->WindowActions()->ExecuteAction(Id::NewWorkbook);
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 3);
}

TEST_F(WorkbookCommandsTest, OpenBringsASavedFileIntoAWindowAndReloadReplacesItsWorkbook) {
  QTemporaryDir folder;
  const QString path = SaveNewWorkbook(folder, QStringLiteral("a.tmd3"));
  ASSERT_TRUE(QFileInfo::exists(path));
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1) << Shown().toStdString();
  ASSERT_EQ(FormOf(mainForm_->GetWorkbookForm(0)), first_) << Shown().toStdString();
  modules_->Modules().Service->SetRootDir(QFileInfo(folder.path()).absoluteFilePath());
  backend_.Shown.clear();

  // The open dialog lists the root folder; a double-click on the file's first
  // row opens it.
  QString listed;
  backend_.Then([&](QDialog& ADialog) {
    auto* dialog = qobject_cast<TtmOpenWorkbookForm*>(&ADialog);
    if (!dialog) return int(QDialog::Rejected);
    dialog->show();
    QTableView* grid = dialog->FileView()->Grid();
    if (grid->model()->rowCount() < 1) return int(QDialog::Rejected);
    listed = dialog->FileView()->Model()->CellText(0, TtmeWorkbookFileColumn::FileName);
    const QPoint point = grid->visualRect(grid->model()->index(0, int(TtmeWorkbookFileColumn::Voyage))).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
    return dialog->result();
  });
  QWidget* opened = nullptr;
  ItmWorkbookCommandLink* commands = first_->WindowActions()->CommandLink();
  ASSERT_NE(commands, nullptr);
  ASSERT_EQ(commands->OpenWorkbook(first_, opened), 1)
      << Shown().toStdString() << " | " << GlobalError.GetMessage().toStdString();
  EXPECT_EQ(listed, "a.tmd3");
  // The start-up window was empty and unchanged, so the file went there.
  EXPECT_EQ(opened, first_);
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  ItmWorkbookWindow* window = mainForm_->GetWorkbookForm(0);
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->LoadFile(), path);
  EXPECT_EQ(SheetCount(first_), 4);
  EXPECT_TRUE(first_->windowTitle().contains(QStringLiteral("a.tmd3"))) << first_->windowTitle().toStdString();

  // A fifth sheet added in the window; Reload asks first, "No" keeps it.
  first_->WindowActions()->ExecuteAction(Id::NewSheet);
  ASSERT_EQ(SheetCount(first_), 5);
  TtmDMWorkbook* before = first_->Workbook();
  backend_.Shown.clear();
  backend_.ThenPress("No");
  first_->WindowActions()->ExecuteAction(Id::Reload);
  EXPECT_EQ(first_->Workbook(), before);
  EXPECT_EQ(SheetCount(first_), 5);
  ASSERT_FALSE(backend_.Shown.isEmpty());
  EXPECT_TRUE(backend_.Shown.first().contains(QStringLiteral("Do you want to reopen?"))) << Shown().toStdString();

  // "Yes": the window's workbook is replaced by the file's four sheets, in the same window.
  backend_.Shown.clear();
  backend_.ThenPress("Yes");
  first_->WindowActions()->ExecuteAction(Id::Reload);
  EXPECT_NE(first_->Workbook(), before);
  EXPECT_EQ(SheetCount(first_), 4) << Shown().toStdString();
  EXPECT_EQ(mainForm_->GetWorkbookFormCount(), 1);
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->LoadFile(), path);
  EXPECT_EQ(backend_.Shown.size(), 1) << Shown().toStdString();
}

TEST_F(WorkbookCommandsTest, OptionsShowsTheOptionDialogOnThePageShownLast) {
  // Page 3 (installed here) shown last; the command asks for "the page shown last".
  modules_->OptionForm().SetPage(TtmeOptionPage::tmeOpCanal, new tmshelltest::FakeGeneralPage);
  TtmRegistryUtil::SaveInteger("OptionPageIndex", 3);
  QDialog* shown = nullptr;
  int page = -1;
  backend_.Then([&](QDialog& ADialog) {
    shown = &ADialog;
    page = modules_->OptionForm().Pages()->currentIndex();
    return int(QDialog::Rejected);
  });
  first_->WindowActions()->ExecuteAction(Id::Options);
  EXPECT_EQ(shown, static_cast<QDialog*>(&modules_->OptionForm()));
  EXPECT_EQ(page, 3);
  EXPECT_EQ(backend_.Shown.size(), 1) << Shown().toStdString();

  // The admin tools' caption is the stored service server's; the update
  // permission is the program updater's (none yet: allowed).
  ItmWorkbookCommandLink* commands = first_->WindowActions()->CommandLink();
  ASSERT_NE(commands, nullptr);
  EXPECT_FALSE(commands->GetServerCaption().isEmpty());
  EXPECT_TRUE(commands->IsUpdatePermissionAllowed());
  // The about box shows over the window (its time service refuses at once:
  // the computer's year); no notice pop-up in the program: nothing shown.
  mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                             tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maToolsServer),
                             QStringLiteral("127.0.0.1:9"));
  backend_.Shown.clear();
  backend_.ThenAnswer(2);
  EXPECT_EQ(commands->ShowAbout(first_), 2);
  ASSERT_EQ(backend_.Shown.size(), 1) << Shown().toStdString();
  EXPECT_TRUE(backend_.Shown[0].startsWith(QStringLiteral("Tallymar "))) << Shown().toStdString();
  backend_.Shown.clear();
  commands->ShowNotice(first_);
  EXPECT_TRUE(backend_.Shown.isEmpty()) << Shown().toStdString();
}

namespace {

// The session's sign-in dialog, closed without signing on; while it shows,
// a second sign-in through the commands is asked for.
class ClosingSignInUI : public ItmOnlineUI {
 public:
  void ShowMessageBox(const QString& AText, quint8) override { Messages << AText; }
  void OpenURLInBrowser(const QString&) override {}
  int ShowSignInDialog(TmvSignIn&) override {
    ++Shown;
    if (Commands) Nested = Commands->TtmWorkbookCommands::SignIn(nullptr);
    return TmvSignIn::kCancel;
  }
  TtmWorkbookCommands* Commands = nullptr;
  int Shown = 0;
  TtmeSignInOutcome Nested = TtmeSignInOutcome::SignedOn;
  QStringList Messages;
};

}  // namespace

TEST_F(WorkbookCommandsTest, SignInClosedAtTheFirstShowClosesEveryWindow) {
  // Signed out, each shown window offers the session's sign-in dialog once its
  // first show is done; closing it without signing on ends the program's windows.
  ClosingSignInUI ui;
  ui.Commands = commands_;
  ItmOnlineUI* previous = ItmOnlineUI::SetCurrent(&ui);
  commands_->Quiet = false;
  first_->WindowActions()->ExecuteAction(Id::NewWorkbook);
  ASSERT_EQ(mainForm_->GetWorkbookFormCount(), 2);
  const bool closed = QTest::qWaitFor([this] { return mainForm_->GetWorkbookFormCount() == 0; }, 5000);
  ItmOnlineUI::SetCurrent(previous);
  EXPECT_TRUE(closed) << Shown().toStdString();
  EXPECT_GE(ui.Shown, 1);
  EXPECT_GE(commands_->SignIns, 1);
  // A sign-in asked for while the dialog shows does nothing.
  EXPECT_EQ(ui.Nested, TtmeSignInOutcome::AlreadyShowing);
  // Closed, not failed: no error was shown.
  EXPECT_TRUE(ui.Messages.isEmpty()) << ui.Messages.join("|").toStdString();
  EXPECT_TRUE(backend_.Shown.isEmpty()) << Shown().toStdString();
}
