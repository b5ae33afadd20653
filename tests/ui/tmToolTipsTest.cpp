#include "tmFakeGridSurface.h"
#include "tmUITestSupport.h"
#include "ui/controls/mvToolTips.h"
#include "ui/tips/tmToolTips.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QElapsedTimer>
#include <QLabel>
#include <QTest>

namespace {

TEST(TmToolTipsTest, KeywordsBecomeTheirTexts) {
  struct Case {
    const char* Keyword;
    const char* Text;
  };
  const Case cases[] = {
      {"#MSG59", "Input daily Hire cost."},
      {"#msg59", "Input daily Hire cost."},
      {"#MSG17", "Input the Cargo Name."},
      {"#MSG1", "Vessel name."},
      {"#MSG77", "Bring unit prices from the main sheet."},
      {"#MSG78", ""},   // past the last entry
      {"#MSGab", ""},   // no number reads as 0, entry 0 is empty
      {"#MSG37", ""},   // empty entry
      {"#MSG-1", ""},
      {" Net Hire", " Net Hire"},  // no keyword: the caption is its own tip
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TtmToolTips::GetToolTipMsgAsKeyWord(QString::fromUtf8(c.Keyword)), QString::fromUtf8(c.Text))
        << c.Keyword;
  }
  // Texts as written: the double blank of entry 29, the quotes, "&&" of 72.
  EXPECT_TRUE(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG29").startsWith("Input port name or coordinates.  Or"));
  EXPECT_TRUE(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG29").endsWith("clicking \"Find Port\"."));
  EXPECT_TRUE(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG72").contains("charge && Others."));
  EXPECT_EQ(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG68"), "Profit = Total Revenue -  Operation Expense - Total Hire");
}

TEST(TmToolTipsTest, LineBreakMarksAndTrailingBlanks) {
  EXPECT_EQ(TtmToolTips::PrepareText("a#13#10b  \r\n #13#10"), "a\nb");
  const QStringList lines = TtmToolTips::PrepareText(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG64")).split('\n');
  ASSERT_EQ(lines.size(), 3);
  EXPECT_TRUE(lines[2].startsWith(QString(36, ' ') + "Bunker Expense"));
  EXPECT_TRUE(lines[2].endsWith("Others"));
}

TEST(TmToolTipsTest, PositionBesideTheCursor) {
  // Parent 400 x 300, tip 120 x 40.
  // (350, 100): 365 + 120 > 400 -> 350 - 120 = 230; 120 + 40 <= 280 -> 120.
  EXPECT_EQ(TtmToolTipPosition(QSize(400, 300), QPoint(350, 100), QSize(120, 40)), QPoint(230, 120));
  // (100, 280): 115 + 120 <= 400; 300 + 40 > 280 -> 280 - 40 = 240.
  EXPECT_EQ(TtmToolTipPosition(QSize(400, 300), QPoint(100, 280), QSize(120, 40)), QPoint(115, 240));
  EXPECT_EQ(TtmToolTipPosition(QSize(400, 300), QPoint(10, 10), QSize(120, 40)), QPoint(25, 30));
}

// A shown window 400 x 300 with the tip window and the component; the cursor
// is set by the test in window coordinates.
class TmToolTipsWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(400, 300);
    window.show();
    tips.ToolTips = tipWindow;
    tips.CursorPosition = [this] { return window.mapToGlobal(cursor); };
  }
  QString Shown() const { return tipWindow->HintLabel()->text(); }
  QWidget window;
  TmvToolTips* tipWindow = new TmvToolTips(&window);
  TtmToolTips tips;
  QPoint cursor{100, 100};
  QObject senderA, senderB;
};

TEST_F(TmToolTipsWindowTest, ShowsTextNumberAndValueTips) {
  tips.ShowToolTips(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG61"), &senderA, Qt::black);
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(Shown(), "Daily Net Hire amount.\n(Net Hire = Hire/Day * (H. Add Comm))");
  EXPECT_EQ(tipWindow->pos(), TtmToolTipPosition(window.size(), cursor, tipWindow->size()));
  EXPECT_EQ(tips.Sender(), &senderA);
  EXPECT_TRUE(tmuitest::RenderWindow(window, "tooltip-text"));

  tips.ShowToolTips(1234.5, &senderB, Qt::black);
  EXPECT_EQ(Shown(), "1,234.5");
  tips.ShowToolTips(0.12345678, &senderA, Qt::black);
  EXPECT_EQ(Shown(), "0.123457");  // seven decimals rounded to six

  tips.ShowToolTips("Hire", "12,000", &senderB, Qt::black, Qt::AlignRight);
  EXPECT_EQ(Shown(), "Hire");
  EXPECT_EQ(tipWindow->ValueLabel()->text(), "12,000");
  EXPECT_TRUE(tipWindow->AlignValue() & Qt::AlignRight);
  EXPECT_EQ(tips.UpdateCount(), 4);

  tips.HideToolTips();
  EXPECT_FALSE(tips.Visible());
  EXPECT_EQ(tips.Sender(), nullptr);
  EXPECT_EQ(tips.UpdateCount(), 5);
}

TEST_F(TmToolTipsWindowTest, EmptyTipIsNotShown) {
  tips.ShowToolTips(TtmToolTips::GetToolTipMsgAsKeyWord("#MSG78"), &senderA, Qt::black);
  EXPECT_FALSE(tips.Visible());
  EXPECT_EQ(tips.UpdateCount(), 1);
}

TEST_F(TmToolTipsWindowTest, SameSenderOnlyMovesTheTip) {
  tips.ShowToolTips("First", &senderA, Qt::black);
  cursor = QPoint(350, 280);
  tips.ShowToolTips("Second", &senderA, Qt::black);
  EXPECT_EQ(Shown(), "First");  // not rebuilt
  EXPECT_EQ(tipWindow->pos(), TtmToolTipPosition(window.size(), cursor, tipWindow->size()));
  EXPECT_LT(tipWindow->x(), 350);  // opens to the left near the right edge
  tips.ShowToolTips("Third", &senderB, Qt::black);
  EXPECT_EQ(Shown(), "Third");
  // A hidden window is refilled even for the same sender.
  tipWindow->hide();
  tips.ShowToolTips("Fourth", &senderB, Qt::black);
  EXPECT_EQ(Shown(), "Fourth");
  // No sender always refills.
  tips.ShowToolTips("Fifth", nullptr, Qt::black);
  EXPECT_EQ(Shown(), "Fifth");
}

TEST_F(TmToolTipsWindowTest, SwitchedOffShowsNothing) {
  tips.ShowToolTips("Shown", &senderA, Qt::black);
  ASSERT_TRUE(tips.Visible());
  tips.SetEnabled(false);
  EXPECT_FALSE(tips.Visible());
  const int count = tips.UpdateCount();
  tips.ShowToolTips("Not shown", &senderB, Qt::black);
  tips.ShowToolTips(5.0, &senderB, Qt::black);
  EXPECT_FALSE(tips.Visible());
  EXPECT_EQ(tips.UpdateCount(), count);
  tips.SetEnabled(true);
  EXPECT_FALSE(tips.Visible());
}

// The fake grid with a band strip above the header (y < 0) and captions.
class BandedFakeGrid : public FakeGridSurface {
 public:
  BandedFakeGrid() : FakeGridSurface(3, 3) {}
  TtmrGridPosition HitTest(const QPoint& APoint) const override {
    if (APoint.y() < 0 && APoint.y() >= -20) {
      TtmrGridPosition position;
      position.PositionType = TtmeGridPositionType::tmeGptBandHeader;
      position.Band = APoint.x() / 100;
      return position;
    }
    return FakeGridSurface::HitTest(APoint);
  }
  QString ColumnAlternateCaption(int AColumn) const override {
    return AColumn == 0 ? QStringLiteral("#MSG59") : AColumn == 1 ? QStringLiteral(" Net Hire") : QString();
  }
  QString BandAlternateCaption(int ABand) const override {
    return ABand == 0 ? QStringLiteral("#msg17") : QString();
  }
};

TEST_F(TmToolTipsWindowTest, GridTipsFollowTheHitTest) {
  BandedFakeGrid grid;  // header y 0..21, rows of 20 from 22, columns of 50
  TtmGridToolTipController controller;
  controller.ToolTips = &tips;
  controller.GridView = &grid;
  int asked = 0;
  controller.OnGetCellHint = [&](int record, int item, TtmrGridToolTipCellHint& hint) {
    ++asked;
    hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtValue;
    hint.TextHint = QStringLiteral("Cell");
    hint.TextValue = QStringLiteral("%1,%2").arg(record).arg(item);
    hint.TextValueAlignment = Qt::AlignRight;
  };
  QObject gridWidget;
  // Cell (0, 0), then within the same cell: the tip only follows the cursor.
  controller.ProcessGridMouseMove(&gridWidget, {}, 10, 30);
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(tipWindow->ValueLabel()->text(), "0,0");
  const int count = tips.UpdateCount();
  cursor = QPoint(200, 150);
  controller.ProcessGridMouseMove(&gridWidget, {}, 20, 35);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tips.UpdateCount(), count);
  EXPECT_EQ(tipWindow->pos(), TtmToolTipPosition(window.size(), cursor, tipWindow->size()));
  // The next cell rebuilds it (hide and show).
  controller.ProcessGridMouseMove(&gridWidget, {}, 60, 35);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(tips.UpdateCount(), count + 2);
  EXPECT_EQ(tipWindow->ValueLabel()->text(), "0,1");
  // Column headers and band headers by their alternate captions.
  controller.ProcessGridMouseMove(&gridWidget, {}, 10, 5);
  EXPECT_EQ(Shown(), "Input daily Hire cost.");
  controller.ProcessGridMouseMove(&gridWidget, {}, 60, 5);
  EXPECT_EQ(Shown(), " Net Hire");
  controller.ProcessGridMouseMove(&gridWidget, {}, 120, 5);  // no caption: nothing shown
  EXPECT_FALSE(tips.Visible());
  controller.ProcessGridMouseMove(&gridWidget, {}, 10, -5);
  EXPECT_EQ(Shown(), "Input the Cargo Name.");
  // Nothing hit: the tip stays, and the next hit counts as a change.
  controller.ProcessGridMouseMove(&gridWidget, {}, 10, 500);
  EXPECT_TRUE(tips.Visible());
  controller.ProcessGridMouseMove(&gridWidget, {}, 10, -5);
  EXPECT_EQ(Shown(), "Input the Cargo Name.");
  // Leaving hides.
  controller.ProcessGridMouseLeave(&gridWidget);
  EXPECT_FALSE(tips.Visible());
  // A float cell hint.
  controller.OnGetCellHint = [](int, int, TtmrGridToolTipCellHint& hint) {
    hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleFloat;
    hint.FloatHint = 1234.5;
  };
  controller.ProcessGridMouseMove(&gridWidget, {}, 110, 50);
  EXPECT_EQ(Shown(), "1,234.5");
}

// The mouse over a grid as a user moves it: the cursor goes to a point, and
// the grid hears of the move there. A move every 50 ms to and fro inside one
// cell keeps the tip beside the cursor, but it goes one second after it
// appeared all the same; the next move brings it back, and a mouse come to
// rest leaves it gone.
TEST_F(TmToolTipsWindowTest, ATipShownWhileTheMouseKeepsMovingHidesOneSecondAfterItAppearedAndComesBackOnTheNextMove) {
  FakeGridSurface grid(3, 3);  // header y 0..21, rows of 20 from 22, columns of 50
  TtmGridToolTipController controller;
  controller.ToolTips = &tips;
  controller.GridView = &grid;
  controller.OnGetCellHint = [](int, int, TtmrGridToolTipCellHint& hint) {
    hint.HintType = TtmeGridToolTipCellHintType::tmeGttchtSingleText;
    hint.TextHint = QStringLiteral("THURSDAY ISLAND (AU) [+10:00]");
  };
  tips.CursorPosition = {};  // where the cursor really is
  QObject gridWidget;
  QPoint at(10, 30);  // in cell (0, 0)
  const auto move = [&] {
    at.setX(at.x() == 10 ? 30 : 10);
    QCursor::setPos(window.mapToGlobal(at));
    controller.ProcessGridMouseMove(&gridWidget, {}, at.x(), at.y());
  };
  // Timer ticks come no sooner than 95% of their interval (coarse timers).
  constexpr qint64 kAtLeastOneSecond = 950;

  QElapsedTimer clock;
  clock.start();
  move();
  ASSERT_TRUE(tips.Visible());
  qint64 hiddenAt = -1;
  int movesWhileShown = 0;
  while (clock.elapsed() < 3000) {
    QTest::qWait(50);
    if (!tips.Visible()) {
      hiddenAt = clock.elapsed();
      break;
    }
    move();
    ++movesWhileShown;
    EXPECT_EQ(tipWindow->pos(), TtmToolTipPosition(window.size(), at, tipWindow->size()));
  }
  ASSERT_GE(hiddenAt, 0) << "the tip stayed while the mouse kept moving";
  EXPECT_GE(hiddenAt, kAtLeastOneSecond);
  // The mouse moved on all the while (about one move each 50 ms).
  EXPECT_GE(movesWhileShown, 5);

  // The next move shows it again, in the same cell.
  const qint64 shownAgainAt = clock.elapsed();
  move();
  ASSERT_TRUE(tips.Visible());
  EXPECT_EQ(Shown(), "THURSDAY ISLAND (AU) [+10:00]");
  // The mouse rests: the tip goes a second later and stays gone.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !tips.Visible(); }, 3000));
  EXPECT_GE(clock.elapsed() - shownAgainAt, kAtLeastOneSecond);
  QTest::qWait(300);
  EXPECT_FALSE(tips.Visible());
}

}  // namespace
