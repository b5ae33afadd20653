// The search panel: edits reach the properties at once, Refresh writes the
// properties back without echoing, Clear keeps the check box, Search raises the event.

#include "shell/files/tmWorkbookSearchView.h"
#include "../tmShellTestSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(WorkbookSearchViewTest, EditsClearAndSearch) {
  TtmWorkbookSearchView view;
  EXPECT_EQ(view.FileName(), "");
  EXPECT_TRUE(view.IsIncludeSubFolder());
  EXPECT_TRUE(view.SubFolderCheck()->isChecked());
  int searches = 0;
  view.OnSearch = [&](QObject* ASender) {
    EXPECT_EQ(ASender, &view);
    ++searches;
  };
  view.show();
  QTest::keyClicks(view.FileNameEdit(), "voy");
  QTest::keyClicks(view.MVEdit(), "PANAMAX");
  QTest::keyClicks(view.CargoEdit(), "COAL");
  QTest::mouseClick(view.SubFolderCheck(), Qt::LeftButton, {}, QPoint(5, view.SubFolderCheck()->height() / 2));
  EXPECT_EQ(view.FileName(), "voy");
  EXPECT_EQ(view.MV(), "PANAMAX");
  EXPECT_EQ(view.CargoName(), "COAL");
  EXPECT_FALSE(view.IsIncludeSubFolder());

  QTest::mouseClick(view.SearchButton(), Qt::LeftButton);
  EXPECT_EQ(searches, 1);

  // Clear empties the three texts; the check box stays as it is.
  QTest::mouseClick(view.ClearButton(), Qt::LeftButton);
  EXPECT_EQ(view.FileName(), "");
  EXPECT_EQ(view.MV(), "");
  EXPECT_EQ(view.CargoName(), "");
  EXPECT_FALSE(view.IsIncludeSubFolder());
  EXPECT_EQ(searches, 1);

  // Refresh shows the properties.
  view.SetMV("CAPE");
  view.SetIsIncludeSubFolder(true);
  view.Refresh();
  EXPECT_EQ(view.MVEdit()->text(), "CAPE");
  EXPECT_TRUE(view.SubFolderCheck()->isChecked());
  EXPECT_EQ(view.MV(), "CAPE");
}

TEST(WorkbookSearchViewTest, RendersWithoutClippedText) {
  TtmWorkbookSearchView view;
  view.resize(260, 400);
  view.show();
  tmshelltest::ExpectNoClippedText(view);
  EXPECT_TRUE(tmshelltest::RenderWindow(view, "WorkbookSearchView"));
}
