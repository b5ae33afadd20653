// The vessel drop-down list under the M.V. cell of a real workbook window (the
// sheet view tests' window, shown and active), over the program-side vessel
// list holding "SEA 01" ... "SEA 20" (DWT 50,001 ... 50,020) and "Alpha"
// (52,300.4): typing opens it under the cell, the arrow keys walk it and keep
// the selected row in view, Enter gives the sheet the vessel, texts without a
// match hide it, and without the program-side list it never opens.

#include "tmWorkbookFormKeysFixture.h"

#include "tmUndoHints.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "vessellist/mvVLS.h"
#include "vessellist/tmVLS.h"
#include "vessellist/widgets/tmcxListViewforVesselList.h"

#include <QLineEdit>
#include <QScrollBar>

namespace tmworkbooktest {
namespace {

constexpr char kVessel[] = "VesselParticularView";

class VesselDropDownWindowTest : public WorkbookFormKeysTest {
 protected:
  void SetUp() override {
    WorkbookFormTest::SetUp();
    // "SEA 20" first: the list sorts by name.
    for (int n = 20; n >= 1; --n) {
      TmvVesselData vessel;
      vessel.ID = 100 + n;
      vessel.MV = QStringLiteral("SEA %1").arg(n, 2, 10, QLatin1Char('0'));
      vessel.DWT = 50000 + n;
      vessel.Draft = 12.5;
      client.AddVessel(vessel);
    }
    TmvVesselData alpha;
    alpha.ID = 7;
    alpha.MV = QStringLiteral("Alpha");
    alpha.DWT = 52300.4;
    client.AddVessel(alpha);
    programList.SetVLS(&client);
    // The sheet's vessel section is made from a picked vessel by the vessel service.
    vessels.SetService(&vesselService);
    vessels.SetOption(&options);
    // The sheet's view model and the window use the same list, as the shell's do.
    if (WithProgramList()) {
      links.VLS = &programList;
      windowVLS = &programList;
    }
    list = new TtmcxListViewforVesselList;
    vesselDropDownLink = list;
    ShowActiveWindowWithPorts();
    // As the shell does: the window owns its list.
    if (!list->parentWidget()) list->setParent(form);
  }
  void TearDown() override {
    // The window is freed without its close: an edit still open ends first, as
    // closing the window would end it.
    if (qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
      Key(Qt::Key_Escape);
      Settle();
    }
    WorkbookFormKeysTest::TearDown();
  }
  virtual bool WithProgramList() const { return true; }

  // Types into the M.V. cell after a click on it; the editor then open.
  QWidget* TypeName(const QString& AText) {
    ClickCell(QString::fromLatin1(kVessel), QStringLiteral("MV"), 0);
    Type(AText);
    return QApplication::focusWidget();
  }
  QString Selected() const {
    const QTreeWidgetItem* item = list->currentItem();
    return item && item->isSelected() ? item->text(0) : QString();
  }
  // The row at the top of the list's view.
  int FirstRowInView() const {
    QTreeWidgetItem* item = list->itemAt(QPoint(2, 2));
    return item ? list->indexOfTopLevelItem(item) : -1;
  }

  TmvVLS client;
  TtmVLS programList;
  QPointer<TtmcxListViewforVesselList> list;
};

TEST_F(VesselDropDownWindowTest, TypingOpensTheListUnderTheCellWithTheFirstVesselSelected) {
  QWidget* editor = TypeName(QStringLiteral("sea"));
  ASSERT_NE(editor, nullptr);
  ASSERT_TRUE(list);
  ASSERT_TRUE(list->isVisible());
  // In the window's list parent, its top left at the cell's bottom left.
  ASSERT_NE(list->ParentForListBox(), nullptr);
  EXPECT_EQ(list->parentWidget(), list->ParentForListBox());
  EXPECT_TRUE(form->isAncestorOf(list));
  EXPECT_EQ(list->mapToGlobal(QPoint(0, 0)), editor->mapToGlobal(QPoint(0, editor->height())));
  // Twenty rows do not fit in 140 pixels: 263 + 17 wide.
  EXPECT_EQ(list->size(), QSize(280, 140));
  ASSERT_EQ(list->RowCount(), 20);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "SEA 01");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "50,001");
  EXPECT_EQ(list->topLevelItem(19)->text(0), "SEA 20");
  EXPECT_EQ(Selected(), "SEA 01");
  // The editor keeps the keyboard and the typed text.
  EXPECT_EQ(QApplication::focusWidget(), editor);
  EXPECT_EQ(qobject_cast<QLineEdit*>(editor)->text(), "sea");
}

TEST_F(VesselDropDownWindowTest, TheArrowKeysWalkTheListOneRowAtATimeAndKeepTheRowInView) {
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list && list->isVisible());
  const int rows = list->RowsPerPage();
  ASSERT_GE(rows, 3);
  ASSERT_LE(rows + 3, 20);
  // R + 2 downs from "SEA 01" (row 0): row R + 2, three rows scrolled.
  for (int i = 0; i < rows + 2; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(list->SelectedIndex(), rows + 2);
  EXPECT_EQ(Selected(), QStringLiteral("SEA %1").arg(rows + 3, 2, 10, QLatin1Char('0')));
  EXPECT_EQ(list->TopRow(), 3);
  EXPECT_EQ(list->verticalScrollBar()->value(), 3);
  EXPECT_EQ(FirstRowInView(), 3);
  // R + 5 ups: back at "SEA 01", the list at its top.
  for (int i = 0; i < rows + 5; ++i) Key(Qt::Key_Up);
  EXPECT_EQ(Selected(), "SEA 01");
  EXPECT_EQ(list->TopRow(), 0);
  EXPECT_EQ(FirstRowInView(), 0);
  // Past "SEA 20" the selection stays there, the last row in view.
  for (int i = 0; i < 25; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(Selected(), "SEA 20");
  EXPECT_EQ(list->TopRow(), 20 - rows);
  EXPECT_EQ(FirstRowInView(), 20 - rows);
  // Page Up moves a page of rows.
  Key(Qt::Key_PageUp);
  EXPECT_EQ(list->SelectedIndex(), 19 - rows);
  // The keys stayed in the cell: still editing the typed text.
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), "sea");
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(VesselDropDownWindowTest, EnterGivesTheSheetTheSelectedVessel) {
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list && list->isVisible());
  Key(Qt::Key_Down);
  Key(Qt::Key_Down);
  ASSERT_EQ(Selected(), "SEA 03");
  Key(Qt::Key_Return);
  Settle();
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(list->RowCount(), 0);
  // The vessel section took vessel 103: its name and particulars.
  const TtmrVesselInfoViewSet info = vm->GetVesselInfoSet();
  EXPECT_EQ(info.VesselID.GetInteger(), 103);
  EXPECT_EQ(info.VesselName.GetString(), "SEA 03");
  EXPECT_EQ(CellText(QString::fromLatin1(kVessel), QStringLiteral("MV"), 0), "SEA 03");
  EXPECT_EQ(CellText(QString::fromLatin1(kVessel), QStringLiteral("DWT"), 0), "50,003");
  EXPECT_EQ(CellText(QString::fromLatin1(kVessel), QStringLiteral("Draft"), 0), "12.50");
  // In one undo point, and no question about a new vessel.
  EXPECT_EQ(tmtest::UndoHints(vm).size(), 1);
  EXPECT_TRUE(loop.Shown.isEmpty()) << loop.Shown.join('|').toStdString();
}

TEST_F(VesselDropDownWindowTest, AClickOnARowGivesTheSheetThatVessel) {
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list && list->isVisible());
  // The press takes the keyboard into the list and ends the cell's edit; the
  // typed "sea" is not committed as a name, the clicked vessel is taken.
  const QRect row = list->visualItemRect(list->topLevelItem(4));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
  Settle();
  EXPECT_FALSE(list->isVisible());
  const TtmrVesselInfoViewSet info = vm->GetVesselInfoSet();
  EXPECT_EQ(info.VesselID.GetInteger(), 105);
  EXPECT_EQ(info.VesselName.GetString(), "SEA 05");
  EXPECT_EQ(CellText(QString::fromLatin1(kVessel), QStringLiteral("DWT"), 0), "50,005");
  EXPECT_EQ(tmtest::UndoHints(vm).size(), 1);
  // The keyboard is back in the vessel section.
  EXPECT_NE(FocusIn(QString::fromLatin1(kVessel), QStringLiteral("MV")), QPoint(-1, -1));
}

TEST_F(VesselDropDownWindowTest, ATextWithoutAMatchOrNoTextHidesTheList) {
  // One match: one row, 263 wide once the width has caught up with the rows
  // (the list opened for "sea" first, 280 wide).
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list && list->isVisible());
  EXPECT_EQ(list->width(), 280);
  Key(Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(list->isVisible());
  // Typing after Escape filters again.
  TypeName(QStringLiteral("al"));
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->RowCount(), 1);
  EXPECT_EQ(list->topLevelItem(0)->text(0), "Alpha");
  EXPECT_EQ(list->topLevelItem(0)->text(1), "52,300");
  EXPECT_EQ(list->size(), QSize(263, 140));
  // No vessel starts with "alz": hidden; back to "al": shown again.
  Type(QStringLiteral("z"));
  EXPECT_FALSE(list->isVisible());
  Key(Qt::Key_Backspace);
  EXPECT_TRUE(list->isVisible());
  // Nothing typed: hidden.
  Key(Qt::Key_Backspace);
  Key(Qt::Key_Backspace);
  EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), "");
  EXPECT_FALSE(list->isVisible());
  Key(Qt::Key_Escape);
  Settle();
  TypeName(QStringLiteral("zz"));
  EXPECT_FALSE(list->isVisible());
  Key(Qt::Key_Escape);
  Settle();
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(VesselDropDownWindowTest, LeavingTheCellHidesTheList) {
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list && list->isVisible());
  ClickCell(QString::fromLatin1(kVessel), QStringLiteral("Ballast"), 0);
  Settle();
  EXPECT_FALSE(list->isVisible());
}

class VesselDropDownWithoutListTest : public VesselDropDownWindowTest {
 protected:
  bool WithProgramList() const override { return false; }
};

TEST_F(VesselDropDownWithoutListTest, TheListNeverOpensWithoutTheProgramSideList) {
  TypeName(QStringLiteral("sea"));
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(list->RowCount(), 0);
}

}  // namespace
}  // namespace tmworkbooktest
