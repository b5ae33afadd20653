// The sheet tab strip with its presenter over the real data module of a new
// workbook: loading, refreshing, adding with the caption typed in, the 150-tab
// limit, the last-sheet guard, deleting, selecting, renaming, reordering by
// dragging, the close button, the slider panel and the look.

#include "sheetview/tabs/tmRenameVoyageDialog.h"
#include "sheetview/tabs/tmSheetTabPresenter.h"
#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/tabs/tmSheetTabBar.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include "common/runtime/tmError.h"
#include "ui/dialogs/mvMsgBox.h"
#include "sheetview/tmSectionGrid.h"
#include "ui/controls/tmcxControls.h"
#include "ui/grid/tmGridDelegate.h"
#include "ui/tips/tmToolTips.h"

#include "../tmSheetSliceFixture.h"
#include "tmScriptedModalBackend.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>

namespace {

using tmsheetviewtest::SheetSliceTest;

class SheetTabTest : public SheetSliceTest {
 protected:
  bool LoadsSample() const override { return false; }

  void SetUp() override {
    SheetSliceTest::SetUp();
    tabs = std::make_unique<TtmSheetTabView>();
    tabs->resize(900, tabs->height());
    presenter = std::make_unique<TtmSheetTabPresenter>(tabs.get(), module.get());
    tabs->OnAddItem = [this](QString& AUID, QString& ATitle, bool& IsSuccess) {
      ++addCalls;
      presenter->AddSheet(AUID, ATitle, IsSuccess);
    };
    tabs->OnInsertItem = [this](const QString& ASrc, QString& AUID, QString& ATitle, bool& IsSuccess) {
      presenter->InsertSheet(ASrc, AUID, ATitle, IsSuccess);
    };
    tabs->OnCopyItem = [this](const QString& ASrc, QString& AUID, QString& ATitle, bool& IsSuccess) {
      presenter->CopySheet(ASrc, AUID, ATitle, IsSuccess);
    };
    tabs->OnDeleteItem = [this](const QString& AUID, bool& IsSuccess) {
      presenter->DeleteSheet(AUID, IsSuccess);
    };
    tabs->OnSelectItem = [this](const QString& AUID, bool& IsSuccess) {
      presenter->SelectSheet(AUID, IsSuccess);
    };
    tabs->OnChangeItem = [this](const QString& AUID, const QString& ATitle, bool& IsSuccess) {
      vm->PushUndoPoint(QStringLiteral("Voyage Name"));
      presenter->ChangeSheetName(AUID, ATitle, IsSuccess);
    };
    presenter->LoadTabs();
    presenter->SelectActiveTab();
    tabs->show();
  }
  void TearDown() override {
    presenter.reset();
    tabs.reset();
    SheetSliceTest::TearDown();
  }

  QTabBar* Bar() const { return tabs->Frame()->TabControl(); }
  TtmSheetTabBar* TabBar() const { return static_cast<TtmSheetTabBar*>(Bar()); }
  QStringList UIDs() {
    tabs->UpdateItems();
    QStringList uids;
    TtmrSheetViewSet item;
    for (int i = 0; tabs->GetItem(i, item); ++i) uids << item.ItemUID.GetItemUID();
    return uids;
  }
  QStringList Titles() {
    tabs->UpdateItems();
    QStringList titles;
    TtmrSheetViewSet item;
    for (int i = 0; tabs->GetItem(i, item); ++i) titles << item.VoyageName.GetString();
    return titles;
  }
  QString ActiveUID() { return vm->GetSheetViewSet().ItemUID.GetItemUID(); }
  void AddAndWait() {
    tabs->AddNewItem();
    QTRY_VERIFY(Bar()->isEnabled());
  }

  tmtest::ScriptedModalBackend backend;
  std::unique_ptr<TtmSheetTabView> tabs;
  std::unique_ptr<TtmSheetTabPresenter> presenter;
  int addCalls = 0;
};

TEST_F(SheetTabTest, NewTabTypesItsCaptionWhileTheListHasTheFullTitle) {
  ASSERT_EQ(Bar()->count(), 1);
  tabs->AnimateInterval = 10;
  tabs->AddNewItem();
  ASSERT_EQ(Bar()->count(), 2);
  const QString title = Titles().at(1);
  ASSERT_FALSE(title.isEmpty());
  EXPECT_EQ(UIDs().at(1), ActiveUID());  // added and activated at once
  EXPECT_FALSE(Bar()->isEnabled());
  EXPECT_EQ(Bar()->tabText(1), "");
  // One more character per tick until the title is whole.
  QStringList seen{Bar()->tabText(1)};
  QTRY_VERIFY_WITH_TIMEOUT(
      [&] {
        if (Bar()->tabText(1) != seen.last()) seen << Bar()->tabText(1);
        return Bar()->isEnabled();
      }(),
      5000);
  EXPECT_EQ(Bar()->tabText(1), title);
  for (int i = 1; i < seen.size(); ++i) EXPECT_EQ(seen[i], title.left(seen[i].size()));
  EXPECT_GE(seen.size(), 3);
  EXPECT_EQ(Bar()->currentIndex(), 1);
}

TEST_F(SheetTabTest, SheetLimitAndLastSheetAreGuarded) {
  // 150 tabs in the strip: add, insert and copy refuse with the limit message.
  tabs->ClearItems();
  for (int i = 0; i < 150; ++i) {
    TtmrSheetViewSet item;
    item.Init();
    item.ItemUID.SetItemUID(QStringLiteral("uid%1").arg(i));
    item.VoyageName.SetString(QStringLiteral("v%1").arg(i));
    tabs->AddItem(item);
  }
  tabs->Refresh();
  Bar()->setCurrentIndex(0);
  backend.ThenAnswer(mrOk);
  backend.ThenAnswer(mrOk);
  backend.ThenAnswer(mrOk);
  tabs->AddNewItem();
  tabs->Frame()->InsertTab(false);
  tabs->CopyItem();
  EXPECT_EQ(backend.Shown, (QStringList(3, QStringLiteral("Sheet limit is 150!"))));
  EXPECT_EQ(Bar()->count(), 150);
  EXPECT_EQ(addCalls, 0);

  // One tab: it cannot be deleted.
  presenter->LoadTabs();
  ASSERT_EQ(Bar()->count(), 1);
  backend.Shown.clear();
  backend.ThenAnswer(mrOk);
  tabs->Frame()->DeleteTab(0);
  ASSERT_EQ(backend.Shown.size(), 1);
  // The box shows the lines without their carriage returns.
  EXPECT_EQ(QString(backend.Shown.at(0)).remove(QLatin1Char('\r')),
            "Cannot delete a sheet.\n\nAt least, one sheet is required.");
  EXPECT_EQ(Bar()->count(), 1);
  EXPECT_TRUE(Bar()->isEnabled());
}

TEST_F(SheetTabTest, DeletingActivatesTheSheetNowAtTheIndexOrTheOneBefore) {
  AddAndWait();
  AddAndWait();
  const QStringList uids = UIDs();
  ASSERT_EQ(uids.size(), 3);
  Bar()->setCurrentIndex(1);  // the user picks the middle sheet
  ASSERT_EQ(ActiveUID(), uids[1]);

  tabs->Frame()->DeleteTab(1);
  QTRY_VERIFY(Bar()->isEnabled());
  EXPECT_EQ(UIDs(), (QStringList{uids[0], uids[2]}));
  EXPECT_EQ(ActiveUID(), uids[2]);  // now at index 1
  EXPECT_EQ(Bar()->currentIndex(), 1);

  tabs->Frame()->DeleteTab(1);  // the last tab
  QTRY_VERIFY(Bar()->isEnabled());
  EXPECT_EQ(UIDs(), QStringList{uids[0]});
  EXPECT_EQ(ActiveUID(), uids[0]);
  EXPECT_EQ(module->WorkbookViewModel()->GetSheetCount(), 1);
}

TEST_F(SheetTabTest, RefusedSelectionPutsThePreviousTabBack) {
  AddAndWait();
  const QStringList uids = UIDs();
  tabs->OnSelectItem = [](const QString&, bool& IsSuccess) { IsSuccess = false; };
  Bar()->setCurrentIndex(0);
  EXPECT_EQ(Bar()->currentIndex(), 1);
  EXPECT_EQ(ActiveUID(), uids[1]);
}

// A drag through the bar (press, moves past the neighbours, release) moves the sheet
// in the workbook when it ends; the active sheet stays active and highlighted.
TEST_F(SheetTabTest, ADragMovesTheSheetWhenItEnds) {
  AddAndWait();
  AddAndWait();
  const QStringList uids = UIDs();
  ASSERT_EQ(uids.size(), 3);
  ASSERT_EQ(ActiveUID(), uids[2]);
  QStringList moves;
  tabs->OnMoveItem = [&](const QString& AUID, int AIndex, bool& IsSuccess) {
    moves << QStringLiteral("%1>%2").arg(AUID).arg(AIndex);
    presenter->MoveSheet(AUID, AIndex, IsSuccess);
  };
  const auto modelOrder = [this] {
    QStringList order;
    TtmWorkbookViewModel* workbook = module->WorkbookViewModel();
    for (int i = 0; i < workbook->GetSheetCount(); ++i) order << workbook->GetSheetViewSet(i).ItemUID.GetItemUID();
    return order;
  };
  // The first tab to the end (the press selects it): nothing moves in the workbook
  // until the release.
  // The close button lies over a tab's place, not over the tab as drawn: it is
  // hidden while the tab is dragged and while the dropped tab slides home.
  tmsheetviewtest::DragTab(Bar(), 0, 2, [&] {
    EXPECT_EQ(modelOrder(), uids);
    EXPECT_EQ(TabBar()->CloseButtonIndex(), -1);
  });
  EXPECT_EQ(TabBar()->CloseButtonIndex(), -1);
  QTRY_VERIFY(Bar()->isEnabled() && !moves.isEmpty() && !tabs->Frame()->IsAnimating());
  EXPECT_EQ(TabBar()->CloseButtonIndex(), 2);
  EXPECT_EQ(moves, QStringList{uids[0] + QStringLiteral(">2")});
  const QStringList expected{uids[1], uids[2], uids[0]};
  EXPECT_EQ(UIDs(), expected);
  EXPECT_EQ(modelOrder(), expected);
  EXPECT_EQ(ActiveUID(), uids[0]);
  EXPECT_EQ(module->WorkbookViewModel()->GetActiveSheetIndex(), 2);
  EXPECT_EQ(UIDs().at(Bar()->currentIndex()), uids[0]);

  // A refused move puts the strip back as the workbook has it.
  moves.clear();
  backend.Then([](QDialog&) { return int(mrOk); });
  tabs->OnMoveItem = [&](const QString& AUID, int AIndex, bool& IsSuccess) {
    moves << QStringLiteral("%1>%2").arg(AUID).arg(AIndex);
    GlobalError.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElError, QStringLiteral("No move."));
    IsSuccess = false;
  };
  tmsheetviewtest::DragTab(Bar(), 2, 0);
  QTRY_VERIFY(Bar()->isEnabled() && !moves.isEmpty());
  EXPECT_EQ(UIDs(), expected);
  EXPECT_EQ(modelOrder(), expected);
  EXPECT_EQ(UIDs().at(Bar()->currentIndex()), ActiveUID());
}

// With more tabs than fit, a click on a wholly shown tab selects it where it is;
// only a tab cut at an edge scrolls into view, and the last tab is shown whole.
TEST_F(SheetTabTest, AClickOnAWhollyShownTabNeverScrollsTheStrip) {
  for (int i = 0; i < 29; ++i) AddAndWait();
  tabs->resize(500, tabs->height());
  QTRY_VERIFY(!tabs->Frame()->IsAnimating());
  const auto shown = [this](int AIndex) {
    const QRect tab = Bar()->tabRect(AIndex);
    // Left of the scroll buttons.
    int right = Bar()->width();
    for (QAbstractButton* arrow : Bar()->findChildren<QAbstractButton*>()) {
      if (arrow != TabBar()->CloseButton() && arrow->isVisible()) right = std::min(right, arrow->x());
    }
    return tab.left() >= 0 && tab.right() < right;
  };
  // The last tab (added last, current) is wholly shown.
  ASSERT_EQ(Bar()->currentIndex(), 29);
  EXPECT_TRUE(shown(29));
  Bar()->setCurrentIndex(20);
  ASSERT_TRUE(shown(20));
  QList<int> whole;  // the tabs wholly shown now, left to right
  for (int i = 0; i < Bar()->count(); ++i) {
    if (shown(i)) whole << i;
  }
  ASSERT_GE(whole.size(), 3);
  ASSERT_TRUE(whole.contains(20));
  for (int pick : {whole[1], whole[0], whole[2], whole[1]}) {
    ASSERT_TRUE(shown(pick)) << pick;
    const int x = Bar()->tabRect(pick).x();
    QList<int> xs;
    for (int i = 0; i < Bar()->count(); ++i) xs << Bar()->tabRect(i).x();
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(pick).center());
    QTRY_VERIFY(!tabs->Frame()->IsAnimating());
    EXPECT_EQ(Bar()->currentIndex(), pick);
    EXPECT_EQ(ActiveUID(), UIDs().at(pick));
    EXPECT_EQ(Bar()->tabRect(pick).x(), x) << "the strip scrolled on a click on tab " << pick;
    for (int i = 0; i < Bar()->count(); ++i) EXPECT_EQ(Bar()->tabRect(i).x(), xs[i]) << pick << " " << i;
    EXPECT_EQ(TabBar()->CloseButtonIndex(), pick);
  }
  // A click and a double click on the same spot rename the sheet clicked.
  const int spot = whole[0];
  const QPoint at = Bar()->tabRect(spot).center();
  QTest::mouseClick(Bar(), Qt::LeftButton, {}, at);
  backend.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    dialog.VoyageNameEdit()->setText(QStringLiteral("CLICKED"));
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Return);
    return dialog.result();
  });
  QTest::mouseDClick(Bar(), Qt::LeftButton, {}, at);
  EXPECT_EQ(Bar()->tabText(spot), "CLICKED");
  EXPECT_EQ(vm->GetSheetViewSet().VoyageName.GetString(), "CLICKED");
  EXPECT_EQ(UIDs().at(spot), ActiveUID());

  // The last tab selected is scrolled whole into view.
  Bar()->setCurrentIndex(0);
  ASSERT_FALSE(shown(29));
  Bar()->setCurrentIndex(29);
  EXPECT_TRUE(shown(29));
}

TEST_F(SheetTabTest, RenameThroughTheDialog) {
  const QString uid = ActiveUID();
  const QString before = Bar()->tabText(0);
  vm->ClearUndoPoints();
  // The same text again still renames and records the undo point.
  backend.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Return);
    return dialog.result();
  });
  emit Bar()->tabBarDoubleClicked(0);
  EXPECT_EQ(Bar()->tabText(0), before);
  EXPECT_EQ(UndoHints(vm), QList<QString>{"Voyage Name"});

  backend.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    dialog.VoyageNameEdit()->setText(QStringLiteral("MV TALLY 7"));
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Return);
    return dialog.result();
  });
  emit Bar()->tabBarDoubleClicked(0);
  EXPECT_EQ(Bar()->tabText(0), "MV TALLY 7");
  EXPECT_EQ(vm->GetSheetViewSet().VoyageName.GetString(), "MV TALLY 7");
  EXPECT_EQ(Titles(), QStringList{"MV TALLY 7"});

  backend.Then([](QDialog& ADialog) {
    auto& dialog = static_cast<TtmRenameVoyageDialog&>(ADialog);
    dialog.VoyageNameEdit()->setText(QStringLiteral("dropped"));
    QTest::keyClick(dialog.VoyageNameEdit(), Qt::Key_Escape);
    return dialog.result();
  });
  emit Bar()->tabBarDoubleClicked(0);
  EXPECT_EQ(Bar()->tabText(0), "MV TALLY 7");
  EXPECT_EQ(ActiveUID(), uid);
}

TEST_F(SheetTabTest, SliderPanelSlidesOpenAndClosed) {
  tabs->AnimateInterval = 10;
  QSignalSpy heights(tabs->Frame(), &TtmSheetTabFrame::PanelHeightChanged);
  EXPECT_EQ(tabs->Frame()->TopPanel()->height(), 1);
  EXPECT_EQ(tabs->height(), 26);
  for (int i = 0; i < 4; ++i) AddAndWait();
  heights.clear();
  tabs->resize(120, tabs->height());  // too narrow for five tabs
  QTRY_COMPARE(tabs->Frame()->TopPanel()->height(), 20);
  QList<int> grown;
  for (int i = 0; i < heights.count(); ++i) grown << heights.at(i).at(0).toInt();
  // r = 19: +11; r = 8: +5; r = 3: below 3 after rounding, the rest at once.
  EXPECT_EQ(grown, (QList<int>{12, 17, 20}));
  EXPECT_EQ(tabs->height(), 45);
  EXPECT_GT(tabs->Frame()->TrackBar()->maximum(), 0);

  heights.clear();
  tabs->resize(900, tabs->height());
  QTRY_COMPARE(tabs->Frame()->TopPanel()->height(), 1);
  QList<int> shrunk;
  for (int i = 0; i < heights.count(); ++i) shrunk << heights.at(i).at(0).toInt();
  EXPECT_EQ(shrunk, (QList<int>{9, 4, 1}));
  EXPECT_EQ(tabs->height(), 26);
}

TEST_F(SheetTabTest, Renders) {
  AddAndWait();
  tabs->resize(600, tabs->height());
  tmsheetviewtest::ExpectCleanRender(*tabs, QStringLiteral("SheetTabView"));
  // The close button shows on the active tab only.
  const int current = Bar()->currentIndex();
  EXPECT_EQ(TabBar()->CloseButtonIndex(), current);
  ASSERT_NE(TabBar()->CloseButton(), nullptr);
  EXPECT_TRUE(Bar()->tabRect(current).contains(TabBar()->CloseButton()->geometry()));
  EXPECT_EQ(Bar()->focusPolicy(), Qt::NoFocus);
}

// The strip shows one close button, on the current tab; it follows the current tab,
// closes that tab, and every tab keeps room for it, so no tab moves when another
// becomes current.
TEST_F(SheetTabTest, TheCloseButtonFollowsTheCurrentTabAndNoTabMoves) {
  AddAndWait();
  AddAndWait();
  ASSERT_EQ(Bar()->count(), 3);
  // The tab the one button is shown on (by where it lies).
  const auto holder = [this]() -> int {
    QAbstractButton* button = TabBar()->CloseButton();
    if (!button || !button->isVisible()) return -1;
    int found = -1;
    for (int i = 0; i < Bar()->count(); ++i) {
      if (Bar()->tabRect(i).contains(button->geometry())) found = i;
    }
    return found;
  };
  QList<QRect> places;
  for (int i = 0; i < Bar()->count(); ++i) places << Bar()->tabRect(i);
  for (int pick : {0, 2, 1}) {
    Bar()->setCurrentIndex(pick);
    EXPECT_EQ(holder(), pick);
    for (int i = 0; i < Bar()->count(); ++i) EXPECT_EQ(Bar()->tabRect(i), places[i]) << pick << " " << i;
  }

  // Its click deletes the tab it sits on.
  const QStringList uids = UIDs();
  Bar()->setCurrentIndex(1);
  ASSERT_EQ(holder(), 1);
  QTest::mouseClick(TabBar()->CloseButton(), Qt::LeftButton);
  QTRY_VERIFY(Bar()->isEnabled());
  EXPECT_EQ(UIDs(), (QStringList{uids[0], uids[2]}));
  EXPECT_EQ(holder(), Bar()->currentIndex());
}

// A refresh brings the tabs in line with the items: the tabs whose sheets stay keep
// their place, the current tab stays current, only changed captions change.
TEST_F(SheetTabTest, RefreshKeepsTheTabsOfTheSheetsThatStay) {
  const auto load = [this](const QList<QPair<QString, QString>>& AItems) {
    tabs->ClearItems();
    for (const auto& [uid, title] : AItems) {
      TtmrSheetViewSet item;
      item.Init();
      item.ItemUID.SetItemUID(uid);
      item.VoyageName.SetString(title);
      tabs->AddItem(item);
    }
    tabs->Refresh();
  };
  QStringList selected;
  tabs->OnSelectItem = [&](const QString& AUID, bool& IsSuccess) {
    selected << AUID;
    IsSuccess = true;
  };
  load({{"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"}, {"d", "Delta"}});
  Bar()->setCurrentIndex(2);
  ASSERT_EQ(selected, QStringList{"c"});
  struct Step {
    const char* name;
    QList<QPair<QString, QString>> items;
    int current;  // the index of "c" afterwards
  };
  const Step steps[] = {
      {"nothing changed", {{"a", "Alpha"}, {"b", "Bravo"}, {"c", "Charlie"}, {"d", "Delta"}}, 2},
      {"one renamed", {{"a", "Alpha"}, {"b", "Bravo 2"}, {"c", "Charlie"}, {"d", "Delta"}}, 2},
      {"one inserted before", {{"a", "Alpha"}, {"e", "Echo"}, {"b", "Bravo 2"}, {"c", "Charlie"}, {"d", "Delta"}}, 3},
      {"two removed", {{"a", "Alpha"}, {"c", "Charlie"}, {"d", "Delta"}}, 1},
      {"the last replaced", {{"a", "Alpha"}, {"c", "Charlie"}, {"f", "Foxtrot"}}, 1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    load(step.items);
    QStringList uids;
    QStringList titles;
    for (const auto& [uid, title] : step.items) {
      uids << uid;
      titles << title;
    }
    EXPECT_EQ(UIDs(), uids);
    EXPECT_EQ(Titles(), titles);
    ASSERT_EQ(Bar()->count(), titles.size());
    for (int i = 0; i < Bar()->count(); ++i) EXPECT_EQ(Bar()->tabText(i), titles[i]);
    EXPECT_EQ(Bar()->currentIndex(), step.current);
    EXPECT_EQ(TabBar()->CloseButtonIndex(), step.current);
  }
  // The current sheet never left: the strip asked for no other sheet.
  EXPECT_EQ(selected, QStringList{"c"});

  // The current tab's sheet gone: every tab replaced, the first one current.
  load({{"x", "X-ray"}, {"y", "Yankee"}});
  EXPECT_EQ(UIDs(), (QStringList{"x", "y"}));
  EXPECT_EQ(Bar()->currentIndex(), 0);
}

}  // namespace
