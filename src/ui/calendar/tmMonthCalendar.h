#pragma once

#include <QDate>
#include <QWidget>

class QToolButton;

// A flat calendar that shows one month at a time: a title with the month name
// of the system's locale and the year between the buttons "Previous Year",
// "Previous Month", "Next Month" and "Next Year"; the day names "월" to "일"
// in columns that start on Sunday; the days, weekends in red and the selected
// day teal with white text; and the today line ("Today" with the short day
// name, the month and the year).
//
// Year, month and day are set one at a time; a setting that would give no
// date (the 31st in April) is refused, so callers set the day to 1 before they
// change the month. A click, the arrow keys (a day or a week), Page Up and
// Page Down (a month), Home and End (first and last day) and the navigation
// buttons move the selected day and report it through DaySelected. The
// navigation keeps the day number where the new month has it, else its last
// day.
class TtmMonthCalendar : public QWidget {
  Q_OBJECT
 public:
  explicit TtmMonthCalendar(QWidget* parent = nullptr);

  int Year() const { return FDate.year(); }
  int Month() const { return FDate.month(); }
  int Day() const { return FDate.day(); }
  QDate Date() const { return FDate; }
  // False (and nothing changes) when the result is no date.
  bool SetYear(int AYear);
  bool SetMonth(int AMonth);
  bool SetDay(int ADay);

  // The today line's text for the date: "Today" Mon/12, 2026 without quotes.
  static QString TodayText(const QDate& ATodayDate);
  // The column of a day of the week (Qt: 1 Monday ... 7 Sunday); Sunday is 0.
  static int ColumnOf(int ADayOfWeek);
  // Where a day of the shown month is drawn, in the calendar's coordinates;
  // empty for a day of another month.
  QRect DayRect(const QDate& ADate) const;
  // The date drawn at the point; invalid where no day is drawn.
  QDate DateAt(const QPoint& APoint) const;
  // The day names, Sunday first.
  static QStringList DayNames();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The navigation buttons, for the dialog's tests.
  QToolButton* PrevYearButton() const { return FPrevYear; }
  QToolButton* PrevMonthButton() const { return FPrevMonth; }
  QToolButton* NextMonthButton() const { return FNextMonth; }
  QToolButton* NextYearButton() const { return FNextYear; }

 signals:
  // The user selected a day (click, key or navigation).
  void DaySelected();
  // A double click at the point (in the calendar's coordinates).
  void DoubleClicked(const QPoint& APoint);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Metrics {
    int TitleHeight;
    int NamesHeight;
    int CellWidth;
    int CellHeight;
    int TodayHeight;
  };
  Metrics Measure() const;
  QRect GridRect() const;
  void PlaceButtons();
  // Moves the selection by whole months, keeping the day where it can.
  void MoveMonths(int ACount);
  // The user's change: selects the date and reports it.
  void SelectByUser(const QDate& ADate);

  QDate FDate;
  QToolButton* FPrevYear;
  QToolButton* FPrevMonth;
  QToolButton* FNextMonth;
  QToolButton* FNextYear;
};
