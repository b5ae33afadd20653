// The folder tree and its controller over real folders: root and current folder,
// the deferred change event, new folders, and drops of workbook rows.

#include "common/system/tmFileUtils.h"
#include "shell/files/tmWorkbookFileView.h"
#include "shell/files/tmcxShellTreeController.h"
#include "tmFilesTestSupport.h"
#include "tmTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using tmfilestest::Clean;

namespace {

class ShellTreeControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = Clean(dir.path());
    ASSERT_TRUE(QDir(root).mkpath("one/deep"));
    ASSERT_TRUE(QDir(root).mkpath("two"));
    controller.SetShellTreeView(&tree);
    controller.OnChangeCurrentPath = [this](QObject*) { changes << controller.CurrentPath(); };
    controller.OnDragDrop = [this](const QString& APath) { drops << APath; };
    controller.SetRootPath(root);
    controller.SetCurrentPath(root);
    controller.Refresh();
    tree.resize(300, 300);
    tree.show();
  }
  QString Path(const QString& ARelative) const { return root + u'/' + ARelative; }
  // Waits until the tree lists the folder (the file system model reads in the
  // background).
  bool WaitFor(const QString& APath) {
    return QTest::qWaitFor([&] { return Listed(APath).isValid(); }, 5000);
  }
  QModelIndex Listed(const QString& APath) {
    QModelIndex index = tree.IndexOf(APath);
    return index.isValid() && tree.model()->rowCount(index.parent()) > 0 ? index : QModelIndex();
  }

  tmtest::ScopedHome home;
  QTemporaryDir dir;
  QString root;
  TtmShellTreeView tree;
  TtmcxShellTreeController controller;
  QStringList changes;
  QStringList drops;
};

TEST_F(ShellTreeControllerTest, TheRootIsTheOneTopNodeAndTheCurrentFolderIsSelected) {
  EXPECT_EQ(tree.Root(), root);
  EXPECT_EQ(tree.SelectedPath(), root);
  // The root stands alone at the top: its siblings are left out.
  EXPECT_EQ(tree.model()->rowCount(tree.rootIndex()), 1);
  EXPECT_EQ(tree.PathOf(tree.model()->index(0, 0, tree.rootIndex())), root);
  ASSERT_TRUE(WaitFor(Path("one")));

  controller.SetCurrentPath(Path("two"));
  controller.Refresh();
  EXPECT_EQ(tree.SelectedPath(), Path("two"));
  // Refreshing is no user selection: no event.
  QCoreApplication::processEvents();
  EXPECT_TRUE(changes.isEmpty());

  // A root that does not exist: the desktop, and the root path is cleared.
  controller.SetRootPath(Path("gone"));
  controller.SetCurrentPath(Path("gone"));
  controller.Refresh();
  EXPECT_EQ(tree.Root(), Clean(TtmFileUtils::GetDesktopDir()));
  EXPECT_EQ(controller.RootPath(), "");
  EXPECT_EQ(tree.SelectedPath(), "");
}

TEST_F(ShellTreeControllerTest, SelectionChangesRaiseOneDeferredEvent) {
  ASSERT_TRUE(WaitFor(Path("one")));
  ASSERT_TRUE(tree.SelectPath(Path("one")));
  ASSERT_TRUE(tree.SelectPath(Path("two")));
  // Nothing before the next turn of the event loop, then one event with the folder
  // selected last.
  EXPECT_TRUE(changes.isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, 2000));
  QCoreApplication::processEvents();
  EXPECT_EQ(changes, QStringList{Path("two")});
  EXPECT_EQ(controller.CurrentPath(), Path("two"));
}

TEST_F(ShellTreeControllerTest, NewFolderGetsTheFirstFreeName) {
  ASSERT_TRUE(QDir(root).mkdir("New Folder"));
  ASSERT_TRUE(QDir(root).mkdir("New Folder (1)"));
  EXPECT_TRUE(controller.CreateNewFolder(&tree, true));
  EXPECT_TRUE(QFileInfo(Path("New Folder (2)")).isDir());
  EXPECT_TRUE(controller.CreateNewFolder(&tree, true));
  EXPECT_TRUE(QFileInfo(Path("New Folder (3)")).isDir());
  // Without a current folder nothing is made anywhere.
  controller.SetCurrentPath(QString());
  EXPECT_FALSE(controller.CreateNewFolder(&tree, false));
}

TEST_F(ShellTreeControllerTest, OnlyWorkbookRowsAreDroppedOnAFolder) {
  ASSERT_TRUE(WaitFor(Path("two")));
  tree.expandAll();
  QCoreApplication::processEvents();
  const QPoint target = tree.visualRect(tree.IndexOf(Path("two"))).center();
  ASSERT_FALSE(target.isNull());

  QMimeData text;
  text.setText(Path("x.tmd3"));
  QDragEnterEvent enterText(target, Qt::MoveAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(tree.viewport(), &enterText);
  EXPECT_FALSE(enterText.isAccepted());
  QDropEvent dropText(target, Qt::MoveAction, &text, Qt::LeftButton, {});
  QCoreApplication::sendEvent(tree.viewport(), &dropText);
  EXPECT_TRUE(drops.isEmpty());

  QMimeData row;
  row.setData(kWorkbookRowMimeType, (Path("x.tmd3") + "\nS-1").toUtf8());
  QDragEnterEvent enterRow(target, Qt::MoveAction, &row, Qt::LeftButton, {});
  QCoreApplication::sendEvent(tree.viewport(), &enterRow);
  EXPECT_TRUE(enterRow.isAccepted());
  QDropEvent dropRow(target, Qt::MoveAction, &row, Qt::LeftButton, {});
  QCoreApplication::sendEvent(tree.viewport(), &dropRow);
  EXPECT_EQ(drops, QStringList{Path("two")});
}

}  // namespace
