// The workbook window's commands on a real window: short-cut keys, undo and
// redo with their questions and boxes, decimal places, the refresh guard, the
// save routes, the administrator states and the render check with the bars.

#include "tmWorkbookFormActionsFixture.h"

#include "sheetview/statistics/tmResultView.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/grid/tmControlledTableView.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/panels/mvGradationPanel.h"
#include "ui/viewitems/sheet/tmSheetViewType.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolBar>

namespace tmworkbooktest {

namespace {

using Id = TtmWorkbookActionId;

void TypeInto(TtmSectionGrid* AGrid, int ARecord, const QString& AText) {
  QTest::mouseClick(AGrid->Grid()->viewport(), Qt::LeftButton, {},
                    AGrid->Grid()->visualRect(AGrid->Model()->index(ARecord, 0)).center());
  QCoreApplication::processEvents();
  QTest::keyClick(AGrid->Grid(), AText.at(0).toLatin1());
  QWidget* editor = AGrid->Grid()->Delegate()->CurrentEditor();
  ASSERT_NE(editor, nullptr);
  QTest::keyClicks(editor, AText.mid(1));
  QTest::keyClick(editor, Qt::Key_Return);
}

}  // namespace

TEST_F(WorkbookFormActionsTest, ShortCutKeysReachTheirCommands) {
  MakeActionWindow();
  int distanceRuns = 0;
  bool lastSilent = true;
  Commands()->GetDistanceRunner = [&](bool AIsSilent, bool&) {
    ++distanceRuns;
    lastSilent = AIsSilent;
    return 3;
  };
  ShowActive();
  commands.Calls.clear();

  QTest::keyClick(form.data(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(commands.Calls, QStringList{QStringLiteral("open")});
  QTest::keyClick(form.data(), Qt::Key_F9);
  EXPECT_EQ(distanceRuns, 1);
  EXPECT_FALSE(lastSilent);
  // A new workbook has no file: Ctrl+S asks for a name (the save dialog with none).
  QTest::keyClick(form.data(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveDialog.Calls, QStringList{QString()});
  // Reload needs a file: F5 does nothing here.
  QTest::keyClick(form.data(), Qt::Key_F5);
  EXPECT_EQ(commands.Calls, QStringList{QStringLiteral("open")});

  // F10 runs To Distance (one port short: its message) and leaves the menu bar alone.
  modal.Shown.clear();
  QTest::keyClick(form.data(), Qt::Key_F10);
  EXPECT_EQ(modal.Shown, QStringList{QStringLiteral("Please input more than 2 ports.")});
  EXPECT_EQ(form->menuBar()->activeAction(), nullptr);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(Action(Id::ToDistance)->isEnabled());
}

TEST_F(WorkbookFormActionsTest, UndoAndRedoOfANamedEditShowTheHintAndRestoreTheName) {
  MakeActionWindow();
  ShowActive();
  const QString before = VoyageName();
  ASSERT_FALSE(before.isEmpty());
  ASSERT_FALSE(Action(Id::Undo)->isEnabled());
  RenameVoyage(QStringLiteral("Atlantic"));
  ASSERT_EQ(VoyageName(), QStringLiteral("Atlantic"));
  EXPECT_TRUE(Action(Id::Undo)->isEnabled());
  EXPECT_FALSE(Action(Id::Redo)->isEnabled());

  modal.Shown.clear();
  QTest::keyClick(form.data(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(modal.Shown, QStringList{QStringLiteral("Undo applied to Voyage Name.")});
  EXPECT_EQ(VoyageName(), before);
  EXPECT_TRUE(Action(Id::Redo)->isEnabled());

  modal.Shown.clear();
  QTest::keyClick(form.data(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(modal.Shown, QStringList{QStringLiteral("Redo applied to Voyage Name.")});
  EXPECT_EQ(VoyageName(), QStringLiteral("Atlantic"));
}

TEST_F(WorkbookFormActionsTest, UndoOfATypedCellShowsNoBoxAndFocusesTheCellAgain) {
  MakeActionWindow();
  ShowActive();
  auto* result = static_cast<TtmResultView*>(form->Sections().Result->View());
  TtmSectionGrid* grid1 = result->Frame()->Grid1();
  TypeInto(grid1, 0, QStringLiteral("12500"));
  Turn();
  ASSERT_EQ(grid1->Model()->index(0, 0).data().toString(), QStringLiteral("12,500.00"));
  // Focus elsewhere first, so that the undo has to bring it back.
  form->Sections().VesselParticular->FocusFirstCell();
  Turn();

  modal.Shown.clear();
  QTest::keyClick(form.data(), Qt::Key_Z, Qt::ControlModifier);
  Turn();
  EXPECT_TRUE(modal.Shown.isEmpty()) << modal.Shown.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(grid1->Model()->index(0, 0).data().toString(), QString());
  EXPECT_TRUE(grid1->Grid()->hasFocus());
  EXPECT_EQ(grid1->Grid()->currentIndex().row(), 0);
}

TEST_F(WorkbookFormActionsTest, UndoWithTheBunkerSimulatorOpenAsksFirst) {
  MakeActionWindow();
  ShowActive();
  RenameVoyage(QStringLiteral("Atlantic"));
  auto* simulator = new QWidget;
  simulator->setAttribute(Qt::WA_DeleteOnClose);
  simulator->show();
  form->SetBunkerSimulatorWindow(simulator);
  // The user is back in the workbook window (commands with a short-cut run
  // only for the active window).
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));

  // No: sheet and simulator stay as they were.
  modal.Shown.clear();
  modal.ThenPress(QStringLiteral("No"));
  Run(Id::Undo);
  ASSERT_EQ(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown.at(0).startsWith(QStringLiteral("Do you really want to undo?")));
  EXPECT_TRUE(modal.Shown.at(0).contains(QStringLiteral("Bunker simulator will be closed.")));
  EXPECT_EQ(VoyageName(), QStringLiteral("Atlantic"));
  EXPECT_TRUE(form->IsBunkerSimulatorOpen());

  // Yes: the simulator closes and the undo runs.
  modal.ThenPress(QStringLiteral("Yes"));
  Run(Id::Undo);
  Turn();
  EXPECT_FALSE(form->IsBunkerSimulatorOpen());
  EXPECT_NE(VoyageName(), QStringLiteral("Atlantic"));

  // A pending route exchange for this sheet asks too; Yes forgets the target.
  TtmWorkbookViewModel* workbook = form->Workbook()->WorkbookViewModel();
  countingMainForm.SetRDMLTarget(
      form.data(), workbook->GetSheetViewSet(workbook->GetActiveSheetIndex()).ItemUID.GetItemUID());
  ASSERT_FALSE(countingMainForm.TargetUID.isEmpty());
  ASSERT_TRUE(Action(Id::Redo)->isEnabled());
  // Commands with a short-cut run only for the active window.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  modal.Shown.clear();
  modal.ThenPress(QStringLiteral("Yes"));
  Run(Id::Redo);
  ASSERT_GE(modal.Shown.size(), 1);
  EXPECT_TRUE(modal.Shown.at(0).startsWith(QStringLiteral("Do you really want to redo?")));
  EXPECT_EQ(countingMainForm.Target, nullptr);
  EXPECT_EQ(VoyageName(), QStringLiteral("Atlantic"));
}

TEST_F(WorkbookFormActionsTest, DecimalStepsClampStoreAndReformatTheSixViews) {
  MakeActionWindow();
  ShowWindow();
  struct Case {
    int Stored;
    Id Step;
    int Expected;
    int Reformats;  // ApplyFormats calls: six views once, or none when unchanged
  };
  // 2+1=3, 3+1 clamps to 3, 1-1=0, 0-1 clamps to 0.
  const Case cases[] = {{2, Id::IncreaseDecimal, 3, 6}, {3, Id::IncreaseDecimal, 3, 0},
                        {1, Id::DecreaseDecimal, 0, 6}, {0, Id::DecreaseDecimal, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Stored);
    SetOption([&](TtmrOption& o) { o.GeneralOption.DefaultDecimalPlace = c.Stored; });
    Turn();
    factory.Log.Calls.clear();
    Run(c.Step);
    EXPECT_EQ(Option().GeneralOption.DefaultDecimalPlace, c.Expected);
    EXPECT_EQ(form->DecimalPlace(), c.Expected);
    EXPECT_EQ(factory.Log.Calls.filter(QStringLiteral("ApplyFormats %1").arg(c.Expected)).size(), c.Reformats);
  }
}

TEST_F(WorkbookFormActionsTest, ACommandChosenWhileTheWindowRefreshesIsIgnored) {
  MakeActionWindow();
  ShowWindow();
  int during = 0;
  factory.DuringVesselUpdate = [&] {
    if (during++ > 0) return;
    ASSERT_TRUE(form->IsRefreshing());
    Run(Id::IncreaseDecimal);
    Run(Id::Save);
  };
  vm->Refresh(false);
  Turn();
  ASSERT_GE(during, 1);
  EXPECT_EQ(Option().GeneralOption.DefaultDecimalPlace, 2);
  EXPECT_TRUE(saveDialog.Calls.isEmpty());
}

TEST_F(WorkbookFormActionsTest, SaveGoesToSaveAsWithoutAFileAndToTheFileWithOne) {
  MakeActionWindow();
  ShowActive();
  // The save dialog "saves": the module takes the file name like the real one.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Voyages.tmw"));
  saveDialog.Answers = {1, 1, 1};
  vm->PushUndoPoint(QString());
  TtmrSheetViewSet sheet = vm->GetSheetViewSet();
  sheet.VoyageName.Data.SetString(QStringLiteral("Atlantic"));
  sheet.VoyageName.IsChanged = true;
  vm->SetSheetViewSet(sheet);
  Turn();
  ASSERT_EQ(form->StatusPanel(1)->text(), QStringLiteral("Modified"));

  Run(Id::Save);
  EXPECT_EQ(saveDialog.Calls, QStringList{QString()});
  ASSERT_TRUE(form->Workbook()->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
  form->Workbook()->SetIsSaved(false);
  Run(Id::Save);
  EXPECT_EQ(saveDialog.Calls, (QStringList{QString(), path}));
  // On OK the title shows the file's name and "Modified" is gone.
  EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Voyages")));
  EXPECT_EQ(form->StatusPanel(1)->text(), QString());
  EXPECT_FALSE(form->ReadOnlyBanner()->isVisible());

  // E-mail saves first, then hands the file over.
  Run(Id::Email);
  EXPECT_EQ(saveDialog.Calls.last(), path);
  EXPECT_EQ(commands.Calls.filter(QStringLiteral("mail")), QStringList{QStringLiteral("mail ") + path});

}

// Marks a file immutable while it lives, where the file system allows it
// (and the user may), so that it is read-only even for the superuser.
class ImmutableFile {
 public:
  explicit ImmutableFile(const QString& APath) : FPath(APath) { FIsSet = SetFlag(true); }
  ~ImmutableFile() {
    if (FIsSet) SetFlag(false);
  }

 private:
  bool SetFlag(bool AOn) const {
    const int fd = ::open(QFile::encodeName(FPath).constData(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
      flags = AOn ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
      ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
  }
  QString FPath;
  bool FIsSet = false;
};

TEST_F(WorkbookFormActionsTest, SaveOfAReadOnlyFileGoesToSaveAsAndShowsTheBanner) {
  MakeActionWindow();
  ShowActive();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Voyages.tmw"));
  ASSERT_TRUE(form->Workbook()->SaveWorkbook(path)) << GlobalError.GetMessage().toStdString();
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
  // Permissions do not bind the superuser; an immutable file binds it too.
  ImmutableFile immutable(path);
  if (QFileInfo(path).isWritable()) GTEST_SKIP() << "the file stays writable for this user";
  saveDialog.Answers = {1};
  Run(Id::Save);
  EXPECT_EQ(saveDialog.Calls, QStringList{QString()});
  EXPECT_TRUE(form->ReadOnlyBanner()->isVisible());
}

TEST_F(WorkbookFormActionsTest, AdministratorModeShowsTheAdminItemsAndTheServerPanel) {
  MakeActionWindow();
  ShowWindow();
  const auto* actions = form->WindowActions()->Actions();
  const Id adminIds[] = {Id::Sample, Id::FullFilling, Id::Compaction, Id::MakeFullSheet, Id::MakeWorkbook,
                         Id::Admin};
  EXPECT_FALSE(actions->AdminMenu()->menuAction()->isVisible());
  for (Id id : adminIds) EXPECT_FALSE(Action(id)->isEnabled()) << int(id);
  EXPECT_TRUE(form->StatusPanel(6)->isHidden());
  // Outside the mode a sample command from code does nothing.
  const QString before = VoyageName();
  Action(Id::Sample)->Execute();
  EXPECT_EQ(VoyageName(), before);

  SetOption([](TtmrOption& o) { o.NetworkOption.AdminMode = true; });
  EXPECT_TRUE(actions->AdminMenu()->menuAction()->isVisible());
  for (Id id : adminIds) EXPECT_TRUE(Action(id)->isEnabled()) << int(id);
  EXPECT_FALSE(form->StatusPanel(6)->isHidden());
  EXPECT_EQ(form->StatusPanel(6)->text(), QStringLiteral("Service Server : test.example"));

  // Admin Tools: OK notifies the option observers, Cancel does not.
  commands.AdminResult = 1;
  Run(Id::Admin);
  commands.AdminResult = 2;
  Run(Id::Admin);
  EXPECT_EQ(commands.Calls.filter(QStringLiteral("admin")).size(), 2);
  EXPECT_EQ(commands.Calls.filter(QStringLiteral("notifyOptions")).size(), 1);

  // The sample sheet in administrator mode.
  Run(Id::Sample);
  Turn();
  EXPECT_NE(VoyageName(), before);

  SetOption([](TtmrOption& o) { o.NetworkOption.AdminMode = false; });
  EXPECT_FALSE(actions->AdminMenu()->menuAction()->isVisible());
  EXPECT_TRUE(form->StatusPanel(6)->isHidden());
  EXPECT_EQ(form->StatusPanel(6)->text(), QString());
  EXPECT_EQ(Action(Id::About)->text(), QStringLiteral("About Mavrel Tallymar 3.2.1.8"));
}

TEST_F(WorkbookFormActionsTest, RendersWithItsMenuBarAndShortCutBar) {
  MakeActionWindow();
  ShowWindow();
  // The frame, title bar included, is 1,125 x 780.
  ASSERT_EQ(form->frameGeometry().size(), QSize(1125, 780));
  QStringList titles;
  for (QAction* menu : form->menuBar()->actions()) {
    if (menu->isVisible()) titles << menu->text();
  }
  EXPECT_EQ(titles, (QStringList{QStringLiteral("&File"), QStringLiteral("&View"), QStringLiteral("&Tools"),
                                 QStringLiteral("&Help")}));
  QToolBar* bar = form->WindowActions()->Actions()->ShortcutBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->isVisible());
  EXPECT_GT(bar->height(), 0);
  // The bars sit above the sheet, which keeps its place below them.
  EXPECT_LE(bar->geometry().bottom(), form->centralWidget()->geometry().top());
  tmsheetviewtest::ExpectCleanRender(*form, QStringLiteral("WorkbookFormWithBars"));
}

}  // namespace tmworkbooktest
