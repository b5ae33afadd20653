/*
 * Tests the month calendar widget by itself: its date setters, the place of the day cells, the
 * moves by key and button, and the painting. The setters change one field at a time and refuse a
 * combination that is no date, so the tests set the day to 1 first, then year and month, and the
 * wanted day last. Tests that use cells or clicks first resize the widget to its size hint,
 * because DayRect and DateAt work on the current layout.
 */
#include "ui/calendar/tmMonthCalendar.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

namespace {

TEST(MonthCalendar, RefusesASettingThatGivesNoDate) {
  TtmMonthCalendar calendar;
  // Day 1 exists in every month, so the year and month that follow cannot be refused, whatever
  // date a new calendar starts with.
  ASSERT_TRUE(calendar.SetDay(1));
  ASSERT_TRUE(calendar.SetYear(2014));
  ASSERT_TRUE(calendar.SetMonth(3));
  ASSERT_TRUE(calendar.SetDay(31));
  EXPECT_FALSE(calendar.SetMonth(4));  // 31 April
  // A refused setting returns false and leaves the whole date as it was.
  EXPECT_EQ(calendar.Date(), QDate(2014, 3, 31));
  EXPECT_FALSE(calendar.SetDay(32));
  EXPECT_FALSE(calendar.SetMonth(2));  // 31 February neither
  ASSERT_TRUE(calendar.SetDay(29));
  EXPECT_FALSE(calendar.SetMonth(2));  // 2014 is no leap year
  ASSERT_TRUE(calendar.SetYear(2016));
  EXPECT_TRUE(calendar.SetMonth(2));   // 2016 is
  EXPECT_EQ(calendar.Date(), QDate(2016, 2, 29));
  // The year is refused as well when it would give 29 February 2017. The setter does not fall back
  // to the 28th, as the Next Year button does in the table below.
  EXPECT_FALSE(calendar.SetYear(2017));
}

TEST(MonthCalendar, WeeksStartOnSundayAndDaysSitInTheirColumns) {
  EXPECT_EQ(TtmMonthCalendar::DayNames(),
            (QStringList{"일", "월", "화", "수", "목", "금", "토"}));
  TtmMonthCalendar calendar;
  calendar.SetDay(1);
  calendar.SetYear(2014);
  calendar.SetMonth(7);
  calendar.resize(calendar.sizeHint());
  // 1 July 2014 was a Tuesday: column 2 of the first row; the 6th (Sunday) starts row 2;
  // 31 July (Thursday) is column 4 of row 5.
  const QRect first = calendar.DayRect(QDate(2014, 7, 1));
  const QRect sixth = calendar.DayRect(QDate(2014, 7, 6));
  const QRect last = calendar.DayRect(QDate(2014, 7, 31));
  const int w = first.width();
  const int h = first.height();
  // The 1st is in column 2 and the 6th in column 0, hence two cell widths to the left. The 31st is
  // in column 4, two widths to the right, and four rows below the first.
  EXPECT_EQ(sixth.x(), first.x() - 2 * w);
  EXPECT_EQ(sixth.y(), first.y() + h);
  EXPECT_EQ(last.x(), first.x() + 2 * w);
  EXPECT_EQ(last.y(), first.y() + 4 * h);
  // A day outside the month shown has no cell and gives an empty rectangle.
  EXPECT_TRUE(calendar.DayRect(QDate(2014, 8, 1)).isEmpty());
  EXPECT_EQ(calendar.DateAt(last.center()), QDate(2014, 7, 31));
  // Before the 1st in the first row no day is drawn.
  EXPECT_FALSE(calendar.DateAt(first.center() - QPoint(w, 0)).isValid());
}

TEST(MonthCalendar, KeysAndNavigationButtonsMoveTheSelectedDay) {
  struct Case {
    const char* Name;
    QDate Start;
    int Key;            // 0: a button instead
    const char* Button; // object name
    QDate Expected;
  };
  // Unlike the setters, these moves always end on a date: where the target month lacks the day,
  // its last day is taken, so 31 January goes to 28 February.
  const Case cases[] = {
      {"Right", {2014, 7, 31}, Qt::Key_Right, "", {2014, 8, 1}},
      {"Left", {2014, 7, 1}, Qt::Key_Left, "", {2014, 6, 30}},
      {"Down a week", {2014, 7, 28}, Qt::Key_Down, "", {2014, 8, 4}},
      {"Up a week", {2014, 7, 3}, Qt::Key_Up, "", {2014, 6, 26}},
      {"Page Down keeps the day or takes the last", {2014, 1, 31}, Qt::Key_PageDown, "", {2014, 2, 28}},
      {"Page Up", {2014, 3, 15}, Qt::Key_PageUp, "", {2014, 2, 15}},
      {"End", {2014, 2, 3}, Qt::Key_End, "", {2014, 2, 28}},
      {"Home", {2014, 2, 3}, Qt::Key_Home, "", {2014, 2, 1}},
      {"Next Year from a leap day", {2016, 2, 29}, 0, "NextYear", {2017, 2, 28}},
      {"Previous Year", {2016, 5, 9}, 0, "PrevYear", {2015, 5, 9}},
      {"Previous Month over a year end", {2015, 1, 9}, 0, "PrevMonth", {2014, 12, 9}},
      {"Next Month", {2014, 12, 31}, 0, "NextMonth", {2015, 1, 31}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmMonthCalendar calendar;
    calendar.resize(calendar.sizeHint());
    calendar.SetDay(1);
    calendar.SetYear(c.Start.year());
    calendar.SetMonth(c.Start.month());
    calendar.SetDay(c.Start.day());
    // The spy starts after the date is set up, so only signals of the move itself are counted.
    QSignalSpy selected(&calendar, &TtmMonthCalendar::DaySelected);
    if (c.Key) {
      QTest::keyClick(&calendar, Qt::Key(c.Key));
    } else {
      auto* button = calendar.findChild<QToolButton*>(c.Button);
      ASSERT_NE(button, nullptr);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(calendar.Date(), c.Expected);
    // One move gives one signal, even when it changes day, month and year together, as from 31
    // December 2014 to 31 January 2015.
    EXPECT_EQ(selected.count(), 1);
  }
}

TEST(MonthCalendar, NavigationHintsAndTodayLine) {
  TtmMonthCalendar calendar;
  EXPECT_EQ(calendar.PrevYearButton()->toolTip(), "Previous Year");
  EXPECT_EQ(calendar.PrevMonthButton()->toolTip(), "Previous Month");
  EXPECT_EQ(calendar.NextMonthButton()->toolTip(), "Next Month");
  EXPECT_EQ(calendar.NextYearButton()->toolTip(), "Next Year");
  // "Today" DDD/mm, YYYY: 14 December 2026 was a Monday; the tests run in the C locale.
  EXPECT_EQ(TtmMonthCalendar::TodayText(QDate(2026, 12, 14)), "Today Mon/12, 2026");
  // The number after the slash is the month, not the day: 7 March gives Sun/03.
  EXPECT_EQ(TtmMonthCalendar::TodayText(QDate(2027, 3, 7)), "Today Sun/03, 2027");
}

// How many pixels of the area are close to the colour.
int CountNear(const QImage& image, const QRect& area, QColor colour) {
  int count = 0;
  // right() and bottom() are the last column and row inside, hence <=. An empty rectangle has them
  // before left and top, so the loops do not run and the count is 0.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      // Every channel must differ by less than 40, so for pure red the red value is 216 or more
      // and the others at most 39. Some blended edge pixels of the figures still count.
      if (std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
          std::abs(pixel.blue() - colour.blue()) < 40) {
        ++count;
      }
    }
  }
  return count;
}

TEST(MonthCalendar, PaintsWeekendsRedAndTheSelectedDayTeal) {
  TtmMonthCalendar calendar;
  calendar.SetDay(1);
  calendar.SetYear(2014);
  calendar.SetMonth(7);
  calendar.SetDay(9);  // a Wednesday
  calendar.resize(calendar.sizeHint());
  // DayRect gives widget coordinates, which match the pixels of the grabbed image at a device
  // pixel ratio of 1.
  const QImage image = calendar.grab().toImage();
  const QColor red(255, 0, 0);
  const QColor teal(0, 128, 128);
  // 5 July 2014 a Saturday, 6 July a Sunday, 8 July a Tuesday.
  EXPECT_GT(CountNear(image, calendar.DayRect(QDate(2014, 7, 5)), red), 0);
  EXPECT_GT(CountNear(image, calendar.DayRect(QDate(2014, 7, 6)), red), 0);
  // The Tuesday is the counter-check: without it, a calendar that paints every day red would pass.
  EXPECT_EQ(CountNear(image, calendar.DayRect(QDate(2014, 7, 8)), red), 0);
  const QRect selected = calendar.DayRect(QDate(2014, 7, 9));
  // Most of the selected cell is teal, with white figures on it.
  EXPECT_GT(CountNear(image, selected, teal), selected.width() * selected.height() / 2);
  EXPECT_GT(CountNear(image, selected, Qt::white), 0);
  // The 8th is the left neighbour of the selected 9th, so the teal must stop at the edge of the
  // cell.
  EXPECT_EQ(CountNear(image, calendar.DayRect(QDate(2014, 7, 8)), teal), 0);
}

}  // namespace
