#include "ui/port/tmcxListBoxforPortList.h"

#include "tmFakePortTable.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

QStringList Entries(const QListWidget& AList) {
  QStringList texts;
  for (int i = 0; i < AList.count(); ++i) texts << AList.item(i)->text();
  return texts;
}

TEST(PortListBox, FillsByCaseBlindPrefixInTableOrder) {
  tmuitest::FakePortTable table;
  TtmcxListBoxforPortList list;
  // No table: nothing, whatever the keyword.
  EXPECT_FALSE(list.FillPortList(QStringLiteral("rot")));
  list.SetPTD(&table);
  const QStringList rot = {"ROTA [ES]", "ROTHESAY [CA]", "ROTI [ID]", "ROTTERDAM [NL]", "ROTTNEROS [SE]"};
  struct Case {
    const char* Keyword;
    bool Found;
    QStringList Expected;
  };
  const Case cases[] = {
      {"ro", false, {}},                 // two characters list nothing
      {"rot", true, rot},                // not "PORT ROTTERDAM EAST", which only contains it
      {"ROT", true, rot},
      {"RoTt", true, {"ROTTERDAM [NL]", "ROTTNEROS [SE]"}},
      {"xyz", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keyword);
    EXPECT_EQ(list.FillPortList(QString::fromLatin1(c.Keyword)), c.Found);
    EXPECT_EQ(Entries(list), c.Expected);
  }
  // Every entry carries its own record.
  list.FillPortList(QStringLiteral("rotterdam"));
  ASSERT_EQ(list.count(), 1);
  EXPECT_STREQ(list.EntryPort(0)->Name, "ROTTERDAM");
  // No limit on the number of entries: all twenty "SAN PORT" ports.
  EXPECT_TRUE(list.FillPortList(QStringLiteral("san")));
  EXPECT_EQ(list.count(), 20);
  // The minimum keyword length never goes below 3.
  list.ForPortListData().SetMinVisualKeywordLength(1);
  EXPECT_EQ(list.ForPortListData().MinVisualKeywordLength(), 3);
  list.ForPortListData().SetMinVisualKeywordLength(4);
  EXPECT_FALSE(list.FillPortList(QStringLiteral("rot")));
  list.SetPTD(nullptr);
  EXPECT_EQ(list.ForPortListData().PTDFile, nullptr);
}

// The list is 150 pixels wide; a name wider than that is read whole in the
// entry's tip.
TEST(PortListBox, EveryEntryShowsItsWholeTextInItsTip) {
  tmuitest::FakePortTable table;
  table.Texts.append(QStringLiteral("SANTA CRUZ DE TENERIFE (Spain) <Canary Islands> [+00:00]"));
  table.Ports.push_back(_PTD_PORT{});
  TtmcxListBoxforPortList list;
  list.SetPTD(&table);
  ASSERT_TRUE(list.FillPortList(QStringLiteral("santa")));
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->toolTip(), "SANTA CRUZ DE TENERIFE (Spain) <Canary Islands> [+00:00]");
  EXPECT_GT(list.fontMetrics().horizontalAdvance(list.item(0)->text()), list.ForPortListData().Width);
  ASSERT_TRUE(list.FillPortList(QStringLiteral("rot")));
  for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.item(i)->toolTip(), list.item(i)->text());
}

TEST(PortListBox, PageKeysClampAndScrollOneLineAtATime) {
  tmuitest::FakePortTable table;
  TtmcxListBoxforPortList list;
  list.SetPTD(&table);
  ASSERT_TRUE(list.FillPortList(QStringLiteral("SAN")));
  ASSERT_EQ(list.count(), 20);
  list.setCurrentRow(0);
  // 0 + 8 = 8; 8 - 0 >= 8 visible rows: one line down, top row 1.
  list.MoveItemIndex(list.VisibleRowCount);
  EXPECT_EQ(list.currentRow(), 8);
  EXPECT_EQ(list.TopRow(), 1);
  // 16 (top row 9), then 24 held at the last entry 19 (top row 12).
  list.MoveItemIndex(8);
  EXPECT_EQ(list.currentRow(), 16);
  EXPECT_EQ(list.TopRow(), 9);
  list.MoveItemIndex(8);
  EXPECT_EQ(list.currentRow(), 19);
  EXPECT_EQ(list.TopRow(), 12);
  // Up by 8 gives 11, above the top row 12: one line up, top row 11.
  list.MoveItemIndex(-8);
  EXPECT_EQ(list.currentRow(), 11);
  EXPECT_EQ(list.TopRow(), 11);
  list.MoveItemIndex(-100);
  EXPECT_EQ(list.currentRow(), 0);
  EXPECT_EQ(list.TopRow(), 0);
  list.MoveItemIndex(1);
  EXPECT_EQ(list.TopRow(), 0);
  // Hiding empties the list and resets the counter.
  list.MoveItemIndex(10);
  list.HidePortList();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.TopRow(), 0);
}

class PortListBoxWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    area = new QWidget(&window);
    area->setGeometry(10, 10, 380, 200);  // the sheet's scroll area: bottom at 210
    edit = new QLineEdit(area);
    edit->setGeometry(20, 30, 150, 20);
    list = new TtmcxListBoxforPortList(&window);
    list->SetPTD(&table);
    list->SetParentForListBox(area);
  }

  tmuitest::FakePortTable table;
  QWidget window;
  QWidget* area = nullptr;
  QLineEdit* edit = nullptr;
  TtmcxListBoxforPortList* list = nullptr;
};

TEST_F(PortListBoxWindow, OpensOnlyWhileTheApplicationHasAnActiveWindow) {
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  if (QApplication::activeWindow()) QApplication::setActiveWindow(nullptr);
  if (QApplication::activeWindow()) GTEST_SKIP() << "the platform keeps a window active";
  list->ShowPortList(QStringLiteral("rot"), edit);
  EXPECT_FALSE(list->isVisible());
}

TEST_F(PortListBoxWindow, OpensUnderTheControlOrAboveItAtTheAreaBottom) {
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  list->ShowPortList(QStringLiteral("ro"), edit);
  EXPECT_FALSE(list->isVisible());
  list->ShowPortList(QStringLiteral("rot"), edit);
  ASSERT_TRUE(list->isVisible());
  EXPECT_EQ(list->parentWidget(), area);
  EXPECT_EQ(list->size(), QSize(150, 71));
  // Under the editor: x 20, y 30 + 20.
  EXPECT_EQ(list->pos(), QPoint(20, 50));
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_TRUE(tmuitest::RenderWindow(window, QStringLiteral("PortListBox")));
  // Margins move it.
  list->ForPortListData().LeftMargin = -3;
  list->ForPortListData().TopMargin = 2;
  list->ShowPortList(QStringLiteral("rot"), edit);
  EXPECT_EQ(list->pos(), QPoint(17, 52));
  // At y 150 the list would end at 150 + 20 + 2 + 71 = 243 > 200: it opens
  // above the editor, its top at 150 - 71 = 79.
  edit->move(20, 150);
  list->ShowPortList(QStringLiteral("rot"), edit);
  EXPECT_EQ(list->pos(), QPoint(17, 79));
  list->HidePortList();
  EXPECT_FALSE(list->isVisible());
}

}  // namespace
