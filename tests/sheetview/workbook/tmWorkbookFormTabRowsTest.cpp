// The sheet tab strip of the real workbook window, a table of short mouse
// sequences, each after a review's report: after every step the highlighted tab
// is the sheet shown (its UID and its name), and the strip lists the workbook's
// sheets in the workbook's order.
// - a tab dragged, then the sheet shown deleted (by its close button, by the tab
//   menu): tabs A B C, A dragged behind C (B C A, A shown), A deleted; the sheet
//   at A's place or the one before it is shown: C, the strip reads B C;
// - a tab dragged, then Insert Sheet / Copy Sheet: B C A with A shown; the new
//   sheet comes before A (B C N A) / after it (B C A A'), and is shown;
// - with more tabs than fit, the strip scrolled to its end, a click on a wholly
//   shown tab selects it and no tab moves.

#include "tmWorkbookFormFixture.h"

#include "sheetview/tabs/tmSheetTabView.h"
#include "sheetview/workbook/tmWorkbookFormActions.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/tmAction.h"
#include "sheetview/actions/tmWorkbookActions.h"
#include "viewmodel/workbook/tmWorkbookViewModel.h"

#include <QAbstractButton>
#include <QMenu>
#include <QTabBar>
#include <QToolButton>

#include <functional>

namespace tmworkbooktest {

namespace {

class WorkbookFormTabRowsTest;

struct TStripRow {
  const char* Name;
  int Sheets;
  int Width;
  std::function<void(WorkbookFormTabRowsTest&)> Steps;
};

void PrintTo(const TStripRow& ARow, std::ostream* AOut) { *AOut << ARow.Name; }

class WorkbookFormTabRowsTest : public WorkbookFormTest, public ::testing::WithParamInterface<TStripRow> {
 public:
  // A new workbook of ASheets sheets in a window AWidth wide.
  void MakeStrip(int ASheets, int AWidth) {
    TtmrOption option = options.Data();
    option.GeneralOption.DefaultSheetCount = std::min(ASheets, 3);
    options.SetData(option);
    MakeWindow();
    form->WindowActions()->Actions()->ActionList()->SetActionInterval(0);
    Tabs()->AnimateInterval = 0;
    form->resize(AWidth, 900);
    ShowWindow();
    Settle();
    while (Bar()->count() < ASheets) {
      QTest::mouseClick(Tabs()->Frame()->NewTabButton(), Qt::LeftButton);
      Settle();
    }
    vm = form->SheetViewModel();
  }

  TtmSheetTabView* Tabs() const { return static_cast<TtmSheetTabView*>(form->SheetTabView()); }
  QTabBar* Bar() const { return Tabs()->Frame()->TabControl(); }
  QString TabUID(int AIndex) const { return Bar()->tabData(AIndex).toStringList().value(0); }
  QStringList TabUIDs() const {
    QStringList uids;
    for (int i = 0; i < Bar()->count(); ++i) uids << TabUID(i);
    return uids;
  }
  QString ShownUID() const { return form->SheetViewModel()->GetSheetViewSet().ItemUID.GetItemUID(); }
  void Settle() {
    QTRY_VERIFY(Bar()->isEnabled() && !Tabs()->Frame()->IsAnimating());
    Turn();
  }

  // What must hold after every step.
  void Check(const char* AStep) {
    SCOPED_TRACE(AStep);
    ASSERT_GE(Bar()->currentIndex(), 0);
    EXPECT_EQ(TabUID(Bar()->currentIndex()), ShownUID()) << "the highlighted tab is not the sheet shown";
    EXPECT_EQ(Bar()->tabText(Bar()->currentIndex()), form->SheetViewModel()->GetSheetViewSet().VoyageName.GetString());
    QStringList book;
    TtmWorkbookViewModel* workbook = form->Workbook()->WorkbookViewModel();
    for (int i = 0; i < workbook->GetSheetCount(); ++i) book << workbook->GetSheetViewSet(i).ItemUID.GetItemUID();
    EXPECT_EQ(TabUIDs(), book) << "the strip's order is not the workbook's";
  }

  void ClickTab(int AIndex) {
    QTest::mouseClick(Bar(), Qt::LeftButton, {}, Bar()->tabRect(AIndex).center());
    Settle();
    Check("a click on a tab");
  }
  void Drag(int AFrom, int ATo) {
    tmsheetviewtest::DragTab(Bar(), AFrom, ATo);
    Settle();
    Check("a drag");
  }
  void DeleteByCloseButton() {
    auto* button = Bar()->findChild<QAbstractButton*>(QStringLiteral("TabCloseButton"));
    ASSERT_TRUE(button && button->isVisible());
    modal.ThenAnswer(mrYes);
    QTest::mouseClick(button, Qt::LeftButton);
    Settle();
    Check("the delete by the close button");
  }
  void TabMenu(const QString& AItem) {
    if (AItem.startsWith(QLatin1String("Delete"))) modal.ThenAnswer(mrYes);
    for (QAction* action : Tabs()->Frame()->PopupMenu()->actions()) {
      if (action->text() == AItem) action->trigger();
    }
    Settle();
    Check("an item of the tab menu");
  }
  // Whether the tab lies wholly in the part of the bar that shows tabs (left of
  // its scroll buttons).
  bool IsWhollyShown(int AIndex) const {
    int right = Bar()->width();
    for (QToolButton* arrow : Bar()->findChildren<QToolButton*>()) {
      if (arrow->isVisible()) right = std::min(right, arrow->x());
    }
    const QRect tab = Bar()->tabRect(AIndex);
    return tab.left() >= 0 && tab.right() < right;
  }
};

// Tabs A B C, A shown and dragged behind C: B C A.
void DragFirstBehindLast(WorkbookFormTabRowsTest& ATest, QStringList& AStart) {
  AStart = ATest.TabUIDs();
  ATest.ClickTab(0);
  ATest.Drag(0, 2);
  EXPECT_EQ(ATest.TabUIDs(), (QStringList{AStart[1], AStart[2], AStart[0]}));
  EXPECT_EQ(ATest.ShownUID(), AStart[0]);
}

const TStripRow kRows[] = {
    {"ADragThenTheSheetShownDeletedByItsCloseButton", 3, 1400,
     [](WorkbookFormTabRowsTest& t) {
       QStringList start;
       DragFirstBehindLast(t, start);
       t.DeleteByCloseButton();
       EXPECT_EQ(t.TabUIDs(), (QStringList{start[1], start[2]}));
       EXPECT_EQ(t.ShownUID(), start[2]);
     }},
    {"ADragThenTheSheetShownDeletedFromTheTabMenu", 3, 1400,
     [](WorkbookFormTabRowsTest& t) {
       QStringList start;
       DragFirstBehindLast(t, start);
       t.TabMenu(QStringLiteral("Delete Sheet"));
       EXPECT_EQ(t.TabUIDs(), (QStringList{start[1], start[2]}));
       EXPECT_EQ(t.ShownUID(), start[2]);
     }},
    {"ADragThenInsertSheet", 3, 1400,
     [](WorkbookFormTabRowsTest& t) {
       QStringList start;
       DragFirstBehindLast(t, start);
       t.TabMenu(QStringLiteral("Insert Sheet"));
       ASSERT_EQ(t.Bar()->count(), 4);
       EXPECT_EQ(t.TabUIDs(), (QStringList{start[1], start[2], t.ShownUID(), start[0]}));
     }},
    {"ADragThenCopySheet", 3, 1400,
     [](WorkbookFormTabRowsTest& t) {
       QStringList start;
       DragFirstBehindLast(t, start);
       t.TabMenu(QStringLiteral("Copy Sheet"));
       ASSERT_EQ(t.Bar()->count(), 4);
       EXPECT_EQ(t.TabUIDs(), (QStringList{start[1], start[2], start[0], t.ShownUID()}));
     }},
    {"AClickOnAWhollyShownTabOfAStripThatDoesNotFit", 30, 700,
     [](WorkbookFormTabRowsTest& t) {
       // The last tab added is shown, the strip scrolled to its end; the tabs
       // wholly shown then.
       QList<int> whole;
       for (int i = 0; i < t.Bar()->count(); ++i) {
         if (t.IsWhollyShown(i)) whole << i;
       }
       ASSERT_GE(whole.size(), 4) << "the strip shows too few tabs";
       ASSERT_GT(whole.first(), 0) << "the strip is not scrolled";
       const auto lefts = [&t] {
         QList<int> xs;
         for (int i = 0; i < t.Bar()->count(); ++i) xs << t.Bar()->tabRect(i).x();
         return xs;
       };
       for (int pick : {whole[2], whole[1], whole[3], whole[0]}) {
         const QList<int> before = lefts();
         t.ClickTab(pick);
         EXPECT_EQ(t.Bar()->currentIndex(), pick);
         EXPECT_EQ(lefts(), before) << "a click on the wholly shown tab " << pick << " moved the tabs";
       }
     }},
};

}  // namespace

TEST_P(WorkbookFormTabRowsTest, TheHighlightedTabIsTheSheetShown) {
  const TStripRow& row = GetParam();
  MakeStrip(row.Sheets, row.Width);
  ASSERT_EQ(Bar()->count(), row.Sheets);
  Check("the start");
  row.Steps(*this);
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkbookFormTabRowsTest, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TStripRow>& AInfo) { return std::string(AInfo.param.Name); });

}  // namespace tmworkbooktest
