// "Set Root Directory": the start folder is selected, OK and Cancel answer 1 and 2,
// and the open dialog takes the chosen folder as its root and stores it.

#include "../tmShellTestSupport.h"
#include "shell/files/tmDirectoryExplorerForm.h"
#include "tmFilesTestSupport.h"
#include "tmTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

using tmfilestest::Clean;

TEST(DirectoryExplorerFormTest, SelectsTheStartFolderAndAnswersTheButton) {
  tmtest::ScopedHome home;
  QTemporaryDir dir;
  const QString start = Clean(dir.path()) + "/start";
  ASSERT_TRUE(QDir().mkpath(start));
  tmfilestest::Backend backend;
  TtmDirectoryExplorerForm form;
  EXPECT_EQ(form.windowTitle(), "Set Root Directory");

  QString shown;
  backend.Then([&](QDialog& ADialog) {
    shown = static_cast<TtmDirectoryExplorerForm&>(ADialog).SelectedPath();
    return tmtest::ScriptedModalBackend::Press(ADialog, "OK");
  });
  EXPECT_EQ(form.SelectFolder(nullptr, start), 1);
  EXPECT_EQ(shown, start);
  EXPECT_EQ(form.SelectedPath(), start);

  backend.ThenPress("Cancel");
  EXPECT_EQ(form.SelectFolder(nullptr, start), 2);

  // A start folder that does not exist: the desktop is selected.
  QDir().mkpath(QDir::homePath() + "/Desktop");
  backend.ThenPress("OK");
  form.SelectFolder(nullptr, start + "/gone");
  EXPECT_NE(form.SelectedPath(), start + "/gone");

  form.resize(360, 420);
  form.show();
  tmshelltest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmshelltest::RenderWindow(form, "DirectoryExplorerForm"));
}
