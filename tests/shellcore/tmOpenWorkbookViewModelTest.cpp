// The open-workbook view model over the real service and model: listing, search, the
// grid rows, delete and move, and the error records the dialog shows.

#include "common/runtime/tmCommonRuntime.h"
#include "common/runtime/tmError.h"
#include "shell/core/tmOpenWorkbookViewModel.h"
#include "storage/option/tmSystemModel.h"
#include "tmOpenWorkBookFixture.h"

#include <QCoreApplication>

using namespace tmopenwbtest;

namespace {

struct NotifyCounter {
  int Count = 0;
  void Hit() { ++Count; }
};

class OpenWorkbookViewModelTest : public OpenWorkBookFixture {
 protected:
  OpenWorkbookViewModelTest() {
    GlobalError.Clear();
    TtmrSystemInfo info;
    info.VersionInfo.FileVersionAsInteger = kProgramVersion;
    system.SetData(info);
    viewModel.SetOpenWorkbookModel(&model);
    viewModel.SetSystemModel(&system);
    viewModel.AttachObserver(&counter, &NotifyCounter::Hit);
  }
  ~OpenWorkbookViewModelTest() override { GlobalError.Clear(); }
  // The deferred calls that carry notifications live while the runtime runs.
  void SetUp() override { TtmCommonRuntime::Start(); }
  void TearDown() override { TtmCommonRuntime::Stop(); }

  // Notifications reach the observers on the next turn of the event loop.
  int Notifications() {
    QCoreApplication::processEvents();
    const int count = counter.Count;
    counter.Count = 0;
    return count;
  }

  // Every row as "file name|M/V".
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    viewModel.Iterate();
    while (viewModel.IsNext()) {
      TtmrWorkBookFileViewItem item;
      viewModel.Next(item);
      rows.push_back((item.GetFileName() + u'|' + item.MV.GetString()).toStdString());
      if (rows.size() > 100) break;  // a row position that never ends
    }
    return rows;
  }

  // w1: two used sheets; w2: one unused sheet (listed bare); w3: one used sheet.
  void MakeThree() {
    MakeWorkBook("w1.tmd3", {{"PANAMAX STAR", "COAL"}, {"CAPE ROSE", "ORE"}});
    MakeWorkBook("w2.tmd3", {{"", "", false}});
    MakeWorkBook("w3.tmd3", {{"HANDY SUN", "GRAIN"}});
  }

  TtmSystemModel system;
  TtmOpenWorkbookViewModel viewModel;
  NotifyCounter counter;
};

TEST_F(OpenWorkbookViewModelTest, LoadGivesOneRowPerListedSheetAndABareRowForNone) {
  MakeThree();
  ASSERT_TRUE(viewModel.Activate());
  // Nothing is listed yet: no row.
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  ASSERT_TRUE(viewModel.Load(Root()));
  EXPECT_EQ(Notifications(), 1);
  EXPECT_TRUE(viewModel.GetIsLoaded());
  EXPECT_EQ(viewModel.GetLoadDirectory(), Root());
  // 2 + 1 (bare) + 1 rows.
  std::vector<std::string> rows = Rows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"w1.tmd3|CAPE ROSE", "w1.tmd3|PANAMAX STAR",
                                            "w2.tmd3|", "w3.tmd3|HANDY SUN"}));

  // A bare row carries the full path alone.
  viewModel.Iterate();
  while (viewModel.IsNext()) {
    TtmrWorkBookFileViewItem item;
    viewModel.Next(item);
    EXPECT_TRUE(item.FileName.GetString().startsWith(Root() + u'/'));
    if (item.GetFileName() == "w2.tmd3") {
      EXPECT_TRUE(item.Modified.IsEmpty());
      EXPECT_TRUE(item.SheetUID.IsEmpty());
    } else {
      EXPECT_FALSE(item.Modified.IsEmpty());
      EXPECT_FALSE(item.SheetUID.IsEmpty());
    }
  }
  EXPECT_EQ(viewModel.SheetCountOfFile(Path("w1.tmd3")), 2);
  EXPECT_EQ(viewModel.SheetCountOfFile(Path("w2.tmd3")), 0);
  EXPECT_EQ(viewModel.SheetCountOfFile(Path("nothing.tmd3")), 0);

  // Deactivation ends the rows.
  ASSERT_TRUE(viewModel.Deactivate(true));
  EXPECT_EQ(Rows(), std::vector<std::string>{});
}

TEST_F(OpenWorkbookViewModelTest, SearchEmptyAndFailingFolders) {
  MakeThree();
  ASSERT_TRUE(viewModel.Activate());
  // M/V "pan" finds PANAMAX STAR; the others are listed bare.
  ASSERT_TRUE(viewModel.Search(Root(), false, QString(), QStringLiteral("pan"), QString()));
  EXPECT_EQ(Notifications(), 1);
  std::vector<std::string> rows = Rows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"w1.tmd3|PANAMAX STAR", "w2.tmd3|", "w3.tmd3|"}));

  // An empty search succeeds and moves LoadDirectory, without a row.
  ASSERT_TRUE(QDir().mkpath(Path("other")));
  ASSERT_TRUE(viewModel.Search(Path("other"), false, QString(), QString(), QString()));
  EXPECT_EQ(viewModel.GetLoadDirectory(), Path("other"));
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  EXPECT_EQ(Notifications(), 1);

  // A folder that cannot be listed: the error text, the old LoadDirectory, one notice.
  EXPECT_FALSE(viewModel.Search(Path("missing"), true, QStringLiteral("w"), QString(), QString()));
  EXPECT_EQ(GlobalError.GetMessage(), "Fail to open workbook.");
  EXPECT_EQ(viewModel.GetLoadDirectory(), Path("other"));
  EXPECT_EQ(Notifications(), 1);
}

TEST_F(OpenWorkbookViewModelTest, ProgramVersionComesFromTheSystemModel) {
  MakeThree();
  // Without the system model the version is 0, which knows no storage: nothing listed.
  viewModel.SetSystemModel(nullptr);
  ASSERT_TRUE(viewModel.Activate());
  ASSERT_TRUE(viewModel.Load(Root()));
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  viewModel.SetSystemModel(&system);
  ASSERT_TRUE(viewModel.Load(Root()));
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(OpenWorkbookViewModelTest, MissingModelIsFatalAndBackgroundTasksProceed) {
  TtmOpenWorkbookViewModel lone;
  EXPECT_FALSE(lone.Activate());
  EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
  EXPECT_EQ(GlobalError.GetMessage(), "OpenWorkbookModel is not attached to OpenWorkbookViewModel.");
  GlobalError.Clear();
  EXPECT_FALSE(lone.Load(Root()));
  EXPECT_TRUE(lone.EnableBackgroundTask(Root()));
  EXPECT_TRUE(lone.DisableBackgroundTask());
  EXPECT_TRUE(lone.PauseBackgroundTask());
  EXPECT_TRUE(lone.ResumeBackgroundTask());
}

class TrashHome {
 public:
  TrashHome() {
    FOldHome = qgetenv("HOME");
    FOldData = qgetenv("XDG_DATA_HOME");
    qputenv("HOME", FHome.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", (FHome.path() + "/share").toLocal8Bit());
  }
  ~TrashHome() {
    qputenv("HOME", FOldHome);
    if (FOldData.isNull()) qunsetenv("XDG_DATA_HOME");
    else qputenv("XDG_DATA_HOME", FOldData);
  }

 private:
  QTemporaryDir FHome;
  QByteArray FOldHome;
  QByteArray FOldData;
};

TEST_F(OpenWorkbookViewModelTest, DeleteMovesToTrashAndRebuildsTheFolder) {
  TrashHome trash;
  MakeThree();
  ASSERT_TRUE(viewModel.Activate());
  ASSERT_TRUE(viewModel.Load(Root()));
  service.WaitForPendingWrites();
  ASSERT_TRUE(QFileInfo::exists(InfoOf("w3.tmd3")));
  Notifications();

  ASSERT_TRUE(viewModel.Delete(Path("w3.tmd3")));
  EXPECT_EQ(Notifications(), 1);
  EXPECT_FALSE(QFileInfo::exists(Path("w3.tmd3")));
  // Its document went with the rebuild of the folder.
  EXPECT_FALSE(QFileInfo::exists(InfoOf("w3.tmd3")));
  std::vector<std::string> rows = Rows();
  std::sort(rows.begin(), rows.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"w1.tmd3|CAPE ROSE", "w1.tmd3|PANAMAX STAR",
                                            "w2.tmd3|"}));

  // A failed delete leaves its text.
  model.SetService(nullptr);
  EXPECT_FALSE(viewModel.Delete(Path("w1.tmd3")));
  EXPECT_EQ(GlobalError.GetMessage(), "Cannot delete file.");
  EXPECT_TRUE(QFileInfo::exists(Path("w1.tmd3")));
}

TEST_F(OpenWorkbookViewModelTest, MoveRefusesAndFailsWithoutLosingTheFile) {
  MakeWorkBook("a.tmd3", {{"ALPHA", ""}});
  MakeWorkBook("dst/a.tmd3", {{"OTHER ALPHA", ""}});
  ASSERT_TRUE(viewModel.Activate());
  ASSERT_TRUE(viewModel.Search(Root(), true, QStringLiteral("a"), QString(), QString()));
  service.WaitForPendingWrites();
  Notifications();

  struct Case {
    const char* Name;
    QString Destination;
    bool Expected;
  };
  const Case cases[] = {
      {"same path", Path("a.tmd3"), true},
      {"existing name", Path("dst/a.tmd3"), false},
      {"missing folder", Path("nowhere/a.tmd3"), false},
      // 300 characters are more than one name may hold: the rename fails.
      {"name too long", Path(QString(296, u'n') + QStringLiteral(".tmd3")), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(viewModel.Move(Path("a.tmd3"), c.Destination), c.Expected) << c.Name;
    EXPECT_TRUE(QFileInfo::exists(Path("a.tmd3"))) << c.Name;
    EXPECT_EQ(InfoMV(InfoOf("dst/a.tmd3")), "OTHER ALPHA") << c.Name;
  }
  EXPECT_FALSE(QFileInfo::exists(Path(QString(296, u'n') + QStringLiteral(".tmd3"))));
  // Only the successful (same-path) move notified.
  EXPECT_EQ(Notifications(), 1);
}

TEST_F(OpenWorkbookViewModelTest, MoveRebuildsBothFolders) {
  MakeWorkBook("a.tmd3", {{"ALPHA", ""}});
  ASSERT_TRUE(QDir().mkpath(Path("dst")));
  ASSERT_TRUE(viewModel.Activate());
  ASSERT_TRUE(viewModel.Search(Root(), true, QStringLiteral("a"), QString(), QString()));
  service.WaitForPendingWrites();
  ASSERT_TRUE(QFileInfo::exists(InfoOf("a.tmd3")));

  ASSERT_TRUE(viewModel.Move(Path("a.tmd3"), Path("dst/a.tmd3")));
  EXPECT_FALSE(QFileInfo::exists(Path("a.tmd3")));
  // The old document is gone with the rebuild; a new one is written beside the move.
  EXPECT_FALSE(QFileInfo::exists(InfoOf("a.tmd3")));
  service.WaitForPendingWrites();
  EXPECT_EQ(InfoMV(InfoOf("dst/a.tmd3")), "ALPHA");
  EXPECT_EQ(Rows(), (std::vector<std::string>{"a.tmd3|ALPHA"}));
  viewModel.Iterate();
  ASSERT_TRUE(viewModel.IsNext());
  TtmrWorkBookFileViewItem item;
  viewModel.Next(item);
  EXPECT_EQ(item.FileName.GetString(), Path("dst/a.tmd3"));
}

}  // namespace
