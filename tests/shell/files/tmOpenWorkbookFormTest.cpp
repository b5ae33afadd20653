// The open-workbook dialog over the real open-workbook service, model and view
// model, with workbooks and their documents written into a root folder: listing,
// opening on a sheet, the refusals, moving by drop, searching, the root folder.

#include "../../shellcore/tmOpenWorkBookFixture.h"
#include "../tmShellTestSupport.h"
#include "common/runtime/tmError.h"
#include "common/types/tmUserMessage.h"
#include "platform/tmRegistry.h"
#include "shell/core/tmOpenWorkbookViewModel.h"
#include "shell/files/tmDirectoryExplorerForm.h"
#include "shell/files/tmOpenWorkbookForm.h"
#include "shell/files/tmWorkbookSearchView.h"
#include "shell/files/tmcxShellTreeController.h"
#include "shell/tmProgressBar.h"
#include "storage/option/tmSystemModel.h"
#include "tmFilesTestSupport.h"
#include "tmRecordingShell.h"
#include "tmTestSupport.h"
#include "ui/tmAction.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace tmopenwbtest;
using tmfilestest::Clean;

namespace {

// The real view model; can run a step while the list is being rebuilt.
class HookedViewModel : public TtmOpenWorkbookViewModel {
 public:
  void Next(TtmrWorkBookFileViewItem& AItem) override {
    TtmOpenWorkbookViewModel::Next(AItem);
    if (DuringRebuild) DuringRebuild();
  }
  std::function<void()> DuringRebuild;
};

// A message as the box shows it: its line breaks are plain new lines.
QString N(QString AText) { return AText.replace(QStringLiteral("\r\n"), QStringLiteral("\n")); }

struct TLoad {
  QString FileName;
  QString SheetUID;
};

class OpenWorkbookFormTest : public OpenWorkBookFixture {
 protected:
  void SetUp() override {
    GlobalError.Clear();
    TtmrSystemInfo info;
    info.VersionInfo.FileVersionAsInteger = kProgramVersion;
    system.SetData(info);
    viewModel.SetOpenWorkbookModel(&model);
    viewModel.SetSystemModel(&system);
    storedRoot = Clean(Root());
    defaultDir = Clean(defaults.path());
    links.ViewModel = &viewModel;
    links.ProgressBar = &progress;
    links.GetRootDir = [this] { return storedRoot; };
    links.SetRootDir = [this](const QString& ADir) { storedRoot = ADir; };
    links.GetDefaultDataDir = [this] { return defaultDir; };
    links.IsWorkbookOpen = [this](const QString& AFile) { return openFiles.contains(AFile); };
    links.LoadWorkbook = [this](const QString& AFile, const QString& AUID, QWidget*) {
      loads.push_back({AFile, AUID});
      return 1;
    };
  }
  void TearDown() override { GlobalError.Clear(); }

  // a: two sheets in use; b: one sheet not in use (a bare row). Their documents stay.
  void MakeTwo() {
    MakeWorkBook("a.tmd3", {{"PANAMAX STAR", "COAL"}, {"CAPE ROSE", "ORE"}}, true);
    MakeWorkBook("b.tmd3", {{"", "", false}}, true);
    service.WaitForPendingWrites();
  }

  // Runs the dialog; the step drives it and answers its result.
  int Run(const std::function<int(TtmOpenWorkbookForm&)>& AStep, TtmrWorkbookFileData& AOpened) {
    TtmOpenWorkbookForm form(links);
    form.ActionList()->SetActionInterval(0);
    backend.Then([&](QDialog& ADialog) {
      auto& dialog = static_cast<TtmOpenWorkbookForm&>(ADialog);
      dialog.show();
      return AStep(dialog);
    });
    return form.OpenWorkbook(nullptr, AOpened);
  }
  int Run(const std::function<int(TtmOpenWorkbookForm&)>& AStep) {
    TtmrWorkbookFileData opened;
    return Run(AStep, opened);
  }

  static void DoubleClickRow(TtmOpenWorkbookForm& AForm, int ARow) {
    QTableView* grid = AForm.FileView()->Grid();
    const QPoint point = grid->visualRect(grid->model()->index(ARow, int(TtmeWorkbookFileColumn::Voyage))).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, point);
  }
  // The messages shown (the dialog's own title left out).
  QStringList Messages() const {
    QStringList shown = backend.Shown;
    shown.removeAll(QStringLiteral("Open Workbook"));
    for (QString& text : shown) text = N(text);
    return shown;
  }
  static QString Panel(TtmOpenWorkbookForm& AForm, int AIndex) { return AForm.StatusPanel(AIndex)->text(); }
  static QString Cell(TtmOpenWorkbookForm& AForm, int ARow, TtmeWorkbookFileColumn AColumn) {
    return AForm.FileView()->Model()->CellText(ARow, AColumn);
  }

  tmtest::ScopedHome scopedHome;
  QTemporaryDir defaults;
  tmfilestest::Backend backend;
  TtmSystemModel system;
  HookedViewModel viewModel;
  TtmProgressBar progress;
  TtmrOpenWorkbookLinks links;
  QString storedRoot;
  QString defaultDir;
  QStringList openFiles;
  std::vector<TLoad> loads;
};

TEST_F(OpenWorkbookFormTest, ListsTheRootAndOpensTheDoubleClickedSheet) {
  MakeTwo();
  QString secondUID;
  TtmrWorkbookFileData opened;
  const int result = Run(
      [&](TtmOpenWorkbookForm& AForm) {
        // 2 sheets of a + 1 bare row of b.
        EXPECT_EQ(Panel(AForm, 1), "Result: (3) Items");
        EXPECT_EQ(Panel(AForm, 2), Clean(Root()));
        EXPECT_EQ(Cell(AForm, 0, TtmeWorkbookFileColumn::FileName), "a.tmd3");
        EXPECT_EQ(Cell(AForm, 2, TtmeWorkbookFileColumn::FileName), "b.tmd3");
        // a's name stands once, in one cell over its two rows.
        EXPECT_EQ(AForm.FileView()->Grid()->rowSpan(0, int(TtmeWorkbookFileColumn::FileName)), 2);
        secondUID = Cell(AForm, 1, TtmeWorkbookFileColumn::SheetUID);
        EXPECT_FALSE(secondUID.isEmpty());
        EXPECT_NE(secondUID, Cell(AForm, 0, TtmeWorkbookFileColumn::SheetUID));
        EXPECT_TRUE(AForm.AcFolders->isChecked());
        EXPECT_FALSE(AForm.AcHelp->isEnabled());
        DoubleClickRow(AForm, 1);
        return AForm.result();
      },
      opened);
  EXPECT_EQ(result, 1) << backend.Shown.join("|").toStdString();
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].FileName, Clean(Path("a.tmd3")));
  EXPECT_EQ(loads[0].SheetUID, secondUID);
  EXPECT_EQ(opened.FileName, loads[0].FileName);
  EXPECT_EQ(opened.SheetUID, secondUID);
  // The listing ran in the progress window; the view model is put back to rest.
  EXPECT_EQ(backend.ProgressWindows, 1);
  EXPECT_FALSE(viewModel.GetIsActivated());
  EXPECT_EQ(storedRoot, Clean(Root()));

  // The bare row opens b with an empty sheet UID.
  loads.clear();
  EXPECT_EQ(Run([&](TtmOpenWorkbookForm& AForm) {
              DoubleClickRow(AForm, 2);
              return AForm.result();
            }),
            1);
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0].FileName, Clean(Path("b.tmd3")));
  EXPECT_EQ(loads[0].SheetUID, "");

  // A load that fails leaves the dialog open with the reason shown.
  loads.clear();
  links.LoadWorkbook = [](const QString&, const QString&, QWidget*) {
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, "Load failed.");
    return 3;
  };
  backend.Shown.clear();
  EXPECT_EQ(Run([&](TtmOpenWorkbookForm& AForm) {
              DoubleClickRow(AForm, 0);
              EXPECT_TRUE(AForm.isVisible());
              return 2;
            }),
            2);
  EXPECT_TRUE(backend.Shown.contains("Load failed.")) << backend.Shown.join("|").toStdString();
}

TEST_F(OpenWorkbookFormTest, RefusalsAndMessages) {
  MakeTwo();
  openFiles << Clean(Path("b.tmd3"));
  Run([&](TtmOpenWorkbookForm& AForm) {
    // No row: "Open..." and "Send to E-mail" ask for one.
    AForm.AcOpen->trigger();
    AForm.AcSendToEmail->trigger();
    // The tree has the focus on the root: the root cannot be deleted.
    AForm.activateWindow();
    AForm.ShellTreeView()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return AForm.TreeController()->Focused(); }, 2000));
    EXPECT_EQ(AForm.TreeController()->CurrentPath(), Clean(Root()));
    AForm.AcDelete->trigger();
    // The list has the focus on b, which is open in a window: it is neither deleted
    // nor moved.
    AForm.FileView()->Grid()->setFocus();
    AForm.FileView()->Grid()->setCurrentIndex(AForm.FileView()->Model()->index(2, 3));
    AForm.AcDelete->trigger();
    AForm.FileView()->OnBeginDragItem(AForm.FileView()->Grid(), {Clean(Path("b.tmd3")), {}});
    AForm.TreeController()->OnDragDrop(Path("sub"));
    // a dropped on its own folder: the destination exists.
    AForm.FileView()->OnBeginDragItem(AForm.FileView()->Grid(), {Clean(Path("a.tmd3")), {}});
    AForm.TreeController()->OnDragDrop(Clean(Root()));
    return 2;
  });
  EXPECT_EQ(Messages(),
            (QStringList{"Please select a workbook.", "Please select a workbook.",
                         "Cannot delete the root directory.",
                         N(TtmUserMessage::MsgCannotDeleteWorkbook()),
                         N("You cannot move the running Workbook.\r\n\r\nPlease close the Workbook "
                           "first and try again."),
                         N("You cannot move the Workbook.\r\n\r\nFile name is already exist.")}));
  EXPECT_TRUE(QFileInfo::exists(Path("a.tmd3")));
  EXPECT_TRUE(QFileInfo::exists(Path("b.tmd3")));
}

// "Send to E-mail" on a desktop without a mail program: the user reads it once,
// whether no mail helper starts or the helper answers so later, and the folder holds
// what it held (the workbook is the user's, and the mail made no file of its own).
TEST_F(OpenWorkbookFormTest, AMailNoMailProgramTakesIsToldOnce) {
  MakeTwo();
  const QStringList before = QDir(Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    tmtest::RecordingShell shell;
    shell.NoMailProgram(c.LateAnswer);
    backend.Shown.clear();
    Run([&](TtmOpenWorkbookForm& AForm) {
      AForm.FileView()->Grid()->setFocus();
      AForm.FileView()->Grid()->setCurrentIndex(AForm.FileView()->Model()->index(1, 3));
      AForm.AcSendToEmail->trigger();
      EXPECT_TRUE(tmtest::AwaitMailVerdicts());
      return 2;
    });
    EXPECT_EQ(Messages(), QStringList{"Not found Mail Client."});
    ASSERT_EQ(shell.Starts.size(), 1);
    EXPECT_EQ(shell.Starts[0].Program, "xdg-email");
    EXPECT_EQ(QDir(Root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
  }
}

TEST_F(OpenWorkbookFormTest, ADroppedRowMovesTheFileAndTheListIsRebuilt) {
  MakeTwo();
  ASSERT_TRUE(QDir(Root()).mkdir("sub"));
  Run([&](TtmOpenWorkbookForm& AForm) {
    AForm.FileView()->OnBeginDragItem(AForm.FileView()->Grid(), {Clean(Path("a.tmd3")), {}});
    AForm.TreeController()->OnDragDrop(Clean(Path("sub")));
    // The root keeps b alone.
    EXPECT_EQ(Panel(AForm, 1), "Result: (1) Items");
    EXPECT_EQ(Cell(AForm, 0, TtmeWorkbookFileColumn::FileName), "b.tmd3");
    return 2;
  });
  EXPECT_TRUE(Messages().isEmpty()) << backend.Shown.join("|").toStdString();
  EXPECT_FALSE(QFileInfo::exists(Path("a.tmd3")));
  EXPECT_TRUE(QFileInfo::exists(Path("sub/a.tmd3")));
  // Listing the root, then the move.
  EXPECT_EQ(backend.ProgressWindows, 2);
}

TEST_F(OpenWorkbookFormTest, SearchPageAndAnEmptySearch) {
  MakeTwo();
  Run([&](TtmOpenWorkbookForm& AForm) {
    AForm.AcSearch->trigger();
    EXPECT_TRUE(AForm.IsSearchPage());
    EXPECT_TRUE(AForm.AcSearch->isChecked());
    EXPECT_FALSE(AForm.AcFolders->isChecked());
    EXPECT_FALSE(AForm.AcNewFolder->isEnabled());
    EXPECT_FALSE(AForm.AcRefresh->isEnabled());
    EXPECT_FALSE(AForm.AcSetRootDir->isEnabled());
    // The rows stay until a search runs.
    EXPECT_EQ(Panel(AForm, 1), "Result: (3) Items");
    QTest::mouseClick(AForm.SearchView()->SearchButton(), Qt::LeftButton);
    EXPECT_EQ(Panel(AForm, 1), "Result: (0) Items");
    EXPECT_EQ(Panel(AForm, 2), Clean(Root()));
    // Back to the folders: the tree's folder is listed again.
    AForm.AcFolders->trigger();
    EXPECT_FALSE(AForm.IsSearchPage());
    EXPECT_TRUE(AForm.AcNewFolder->isEnabled());
    EXPECT_EQ(Panel(AForm, 1), "Result: (3) Items");
    return 2;
  });
}

TEST_F(OpenWorkbookFormTest, ActionsDuringARebuildDoNothing) {
  MakeTwo();
  int tried = 0;
  Run([&](TtmOpenWorkbookForm& AForm) {
    viewModel.DuringRebuild = [&] {
      ++tried;
      EXPECT_TRUE(AForm.IsBusy());
      AForm.AcOpen->trigger();    // would ask for a row
      AForm.AcSearch->trigger();  // would switch the page
    };
    AForm.AcRefresh->trigger();
    viewModel.DuringRebuild = nullptr;
    EXPECT_FALSE(AForm.IsBusy());
    EXPECT_FALSE(AForm.IsSearchPage());
    return 2;
  });
  EXPECT_EQ(tried, 3);
  EXPECT_TRUE(Messages().isEmpty()) << backend.Shown.join("|").toStdString();
}

TEST_F(OpenWorkbookFormTest, AStoredRootThatIsGoneIsReplacedByTheDefaultFolder) {
  MakeTwo();
  storedRoot = Path("gone");
  backend.ThenAnswer(1);  // the message
  Run([&](TtmOpenWorkbookForm& AForm) {
    EXPECT_EQ(AForm.TreeController()->RootPath(), defaultDir);
    EXPECT_EQ(AForm.TreeController()->CurrentPath(), defaultDir);
    EXPECT_EQ(Panel(AForm, 1), "Result: (0) Items");
    return 2;
  });
  ASSERT_GE(Messages().size(), 1);
  EXPECT_EQ(Messages()[0], N(TtmUserMessage::MsgCannotLoadRootDirectory(Path("gone"), defaultDir)));
  EXPECT_TRUE(Messages()[0].startsWith("Failed to load directory "));
  EXPECT_EQ(storedRoot, defaultDir);
}

TEST_F(OpenWorkbookFormTest, SetRootDirectoryListsAndStoresTheChosenFolder) {
  MakeTwo();
  MakeWorkBook("other/c.tmd3", {{"HANDY SUN", "GRAIN"}}, true);
  service.WaitForPendingWrites();
  TtmDirectoryExplorerForm explorer;
  links.DirectoryExplorer = &explorer;
  const QString other = Clean(Path("other"));
  Run([&](TtmOpenWorkbookForm& AForm) {
    backend.Then([&](QDialog& ADialog) {
      auto& chooser = static_cast<TtmDirectoryExplorerForm&>(ADialog);
      // It starts at the current root.
      EXPECT_EQ(chooser.SelectedPath(), Clean(Root()));
      chooser.SelectPath(other);
      return 1;
    });
    AForm.AcSetRootDir->trigger();
    EXPECT_EQ(AForm.TreeController()->RootPath(), other);
    EXPECT_EQ(AForm.TreeController()->CurrentPath(), other);
    EXPECT_EQ(Panel(AForm, 1), "Result: (1) Items");
    EXPECT_EQ(Panel(AForm, 2), other);
    EXPECT_EQ(storedRoot, other);
    // Refresh keeps that root without storing it again.
    storedRoot.clear();
    AForm.AcRefresh->trigger();
    EXPECT_EQ(Panel(AForm, 1), "Result: (1) Items");
    EXPECT_EQ(storedRoot, "");
    return 2;
  });
}

TEST_F(OpenWorkbookFormTest, SizeAndColumnWidthsAreKept) {
  MakeTwo();
  Run([&](TtmOpenWorkbookForm& AForm) {
    EXPECT_EQ(AForm.FileView()->FileNameWidth(), 120);
    EXPECT_EQ(AForm.FileView()->ModifiedWidth(), 150);
    AForm.FileView()->SetVoyageWidth(210);
    AForm.resize(900, 600);
    return 2;
  });
  TtmOpenWorkbookForm again(links);
  EXPECT_EQ(again.FileView()->VoyageWidth(), 210);
  EXPECT_EQ(again.size(), QSize(900, 600));
  tmplatform::TmvRegistry registry;
  ASSERT_TRUE(registry.OpenKeyReadOnly("\\Software\\Mavrel\\Tallymar\\TallymarOpenWorkbookPropertiesStore"));
  EXPECT_EQ(registry.ReadInteger("VoyageWidth").value_or(0), 210);
}

TEST_F(OpenWorkbookFormTest, RendersWithoutClippedText) {
  MakeTwo();
  Run([&](TtmOpenWorkbookForm& AForm) {
    tmshelltest::ExpectNoClippedText(AForm);
    EXPECT_TRUE(tmshelltest::RenderWindow(AForm, "OpenWorkbookForm"));
    return 2;
  });
}

}  // namespace

namespace {

// The real view model, with its background-task calls noted in order (Enable
// with its folder); Disable answers as told, with a reason when it refuses.
class TaskNotingViewModel : public TtmOpenWorkbookViewModel {
 public:
  bool EnableBackgroundTask(const QString& ADirectory) override {
    Calls << QStringLiteral("enable ") + ADirectory;
    return TtmOpenWorkbookViewModel::EnableBackgroundTask(ADirectory);
  }
  bool DisableBackgroundTask() override {
    Calls << QStringLiteral("disable");
    if (Stops) return TtmOpenWorkbookViewModel::DisableBackgroundTask();
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError,
                         QStringLiteral("The background task does not stop."));
    return false;
  }
  QStringList Calls;
  bool Stops = true;
};

}  // namespace

TEST_F(OpenWorkbookFormTest, TheBackgroundTaskStopsWhileTheDialogShowsAndRestartsOnTheStoredRoot) {
  MakeTwo();
  TaskNotingViewModel noting;
  noting.SetOpenWorkbookModel(&model);
  noting.SetSystemModel(&system);
  links.ViewModel = &noting;
  const QString other = Clean(Path("other"));
  ASSERT_TRUE(QDir().mkpath(other));
  Run([&](TtmOpenWorkbookForm&) {
    // Stopped before the dialog showed.
    EXPECT_EQ(noting.Calls, QStringList{"disable"});
    // A root chosen meanwhile is stored ...
    storedRoot = other;
    return 2;
  });
  // ... and the task starts again on the root as stored when the dialog closed.
  EXPECT_EQ(noting.Calls, (QStringList{"disable", "enable " + other}));

  // A task that does not stop: its reason is shown, the dialog does not show,
  // and the task is not started again.
  noting.Calls.clear();
  noting.Stops = false;
  backend.Shown.clear();
  backend.ThenAnswer(1);  // the message
  TtmOpenWorkbookForm form(links);
  TtmrWorkbookFileData opened;
  EXPECT_EQ(form.OpenWorkbook(nullptr, opened), 3);
  EXPECT_EQ(Messages(), QStringList{"The background task does not stop."});
  EXPECT_EQ(noting.Calls, QStringList{"disable"});
  EXPECT_FALSE(GlobalError.IsError());
}
