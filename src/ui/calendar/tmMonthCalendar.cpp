/*
 * Paints and drives a one-month calendar whose state is a single selected date, FDate; the shown
 * month is the month of that date. Measure derives the sizes from the current font, and painting,
 * hit testing, button placement and the size hint all start from it, so they agree without cached
 * geometry. Clicks, keys and buttons end in SelectByUser, which stores the date, repaints and
 * emits DaySelected, while SetYear, SetMonth and SetDay repaint without emitting. The buttons are
 * child widgets with a stored geometry, so PlaceButtons runs again after a resize or a font
 * change.
 */
#include "ui/calendar/tmMonthCalendar.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int kMargin = 4;
// A 31-day month that starts on Saturday needs 6 + 31 = 37 cells, more than the 35 of five rows.
constexpr int kRows = 6;  // 6 weeks hold every month whatever its first weekday
const QColor kWeekendColor(Qt::red);
const QColor kSelectedColor(0x00, 0x80, 0x80);  // teal

QToolButton* MakeNavigationButton(const QString& text, const QString& hint, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);  // flat
  // A click leaves the keyboard focus where it is, so the arrow keys keep reaching a calendar that
  // has it.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

TtmMonthCalendar::TtmMonthCalendar(QWidget* parent)
    : QWidget(parent),
      FDate(QDate::currentDate()),
      FPrevYear(MakeNavigationButton(QStringLiteral("\u00AB"), QStringLiteral("Previous Year"), this)),
      FPrevMonth(MakeNavigationButton(QStringLiteral("\u2039"), QStringLiteral("Previous Month"), this)),
      FNextMonth(MakeNavigationButton(QStringLiteral("\u203A"), QStringLiteral("Next Month"), this)),
      FNextYear(MakeNavigationButton(QStringLiteral("\u00BB"), QStringLiteral("Next Year"), this)) {
  FPrevYear->setObjectName(QStringLiteral("PrevYear"));
  FPrevMonth->setObjectName(QStringLiteral("PrevMonth"));
  FNextMonth->setObjectName(QStringLiteral("NextMonth"));
  FNextYear->setObjectName(QStringLiteral("NextYear"));
  setFocusPolicy(Qt::StrongFocus);
  // paintEvent draws no background of its own; the fill comes from this role together with
  // autoFillBackground.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  connect(FPrevYear, &QToolButton::clicked, this, [this] { MoveMonths(-12); });
  connect(FPrevMonth, &QToolButton::clicked, this, [this] { MoveMonths(-1); });
  connect(FNextMonth, &QToolButton::clicked, this, [this] { MoveMonths(1); });
  connect(FNextYear, &QToolButton::clicked, this, [this] { MoveMonths(12); });
  PlaceButtons();
}

// Tries the new year with the current month and day, so 29 February 2024 cannot move to 2023.
bool TtmMonthCalendar::SetYear(int AYear) {
  const QDate date(AYear, FDate.month(), FDate.day());
  if (!date.isValid()) return false;
  FDate = date;
  update();
  return true;
}

bool TtmMonthCalendar::SetMonth(int AMonth) {
  const QDate date(FDate.year(), AMonth, FDate.day());
  if (!date.isValid()) return false;
  FDate = date;
  update();
  return true;
}

// The allowed range follows from the year and month already in FDate, so a caller that sets all
// three sets the day last.
bool TtmMonthCalendar::SetDay(int ADay) {
  const QDate date(FDate.year(), FDate.month(), ADay);
  if (!date.isValid()) return false;
  FDate = date;
  update();
  return true;
}

// The day of the month is not part of the text: 27 September 2000 gives "Today Wed/09, 2000" in an
// English locale.
QString TtmMonthCalendar::TodayText(const QDate& ATodayDate) {
  const QLocale locale;
  return QStringLiteral("Today %1/%2, %3")
      .arg(locale.dayName(ATodayDate.dayOfWeek(), QLocale::ShortFormat))
      .arg(ATodayDate.month(), 2, 10, QLatin1Char('0'))
      .arg(ATodayDate.year(), 4, 10, QLatin1Char('0'));
}

// Only Sunday changes its number: 7 % 7 = 0, while Monday 1 to Saturday 6 stay as they are.
int TtmMonthCalendar::ColumnOf(int ADayOfWeek) { return ADayOfWeek % 7; }

// The order must match ColumnOf, and paintEvent reads the entries 0 to 6.
QStringList TtmMonthCalendar::DayNames() {
  return {QStringLiteral("일"), QStringLiteral("월"), QStringLiteral("화"), QStringLiteral("수"),
          QStringLiteral("목"), QStringLiteral("금"), QStringLiteral("토")};
}

TtmMonthCalendar::Metrics TtmMonthCalendar::Measure() const {
  const QFontMetrics fm = fontMetrics();
  Metrics m{};
  m.TitleHeight = std::max(fm.height() + 10, 24);
  m.NamesHeight = fm.height() + 6;
  int namesWidth = 0;
  for (const QString& name : DayNames()) namesWidth = std::max(namesWidth, fm.horizontalAdvance(name));
  m.CellWidth = std::max({fm.horizontalAdvance(QStringLiteral("00")) + 14, namesWidth + 10, 26});
  m.CellHeight = fm.height() + 6;
  m.TodayHeight = fm.height() + 8;
  return m;
}

QSize TtmMonthCalendar::sizeHint() const {
  const Metrics m = Measure();
  const QFontMetrics fm = fontMetrics();
  // The widest title: the longest month name with a four-digit year, between
  // two pairs of buttons.
  int titleWidth = 0;
  const QLocale locale;
  for (int month = 1; month <= 12; ++month) {
    titleWidth = std::max(titleWidth,
                          fm.horizontalAdvance(locale.standaloneMonthName(month) + " 0000"));
  }
  // Must use the same button side as PlaceButtons, TitleHeight - 2.
  const int buttonsWidth = 4 * (m.TitleHeight - 2);
  // The widest of the seven columns, the title row and the today line decides; the today line is
  // measured with a fixed date, so the hint does not change from day to day.
  const int width = std::max({7 * m.CellWidth, titleWidth + buttonsWidth + 16,
                              fm.horizontalAdvance(TodayText(QDate(2000, 9, 27))) + 8});
  const int height = m.TitleHeight + m.NamesHeight + kRows * m.CellHeight + m.TodayHeight;
  return {width + 2 * kMargin, height + 2 * kMargin};
}

// Covers only the day cells and centres them: in a width of 200 with cells of 26 the grid is 182
// wide and starts at 9. Extra height is not shared out; it stays empty below the today line.
QRect TtmMonthCalendar::GridRect() const {
  const Metrics m = Measure();
  const int gridWidth = 7 * m.CellWidth;
  const int left = (width() - gridWidth) / 2;
  return {left, kMargin + m.TitleHeight + m.NamesHeight, gridWidth, kRows * m.CellHeight};
}

// With a width of 200 and a title height of 26 the side is 24, which puts the left pair at 4 and
// 28 and the right pair at 148 and 172.
void TtmMonthCalendar::PlaceButtons() {
  const Metrics m = Measure();
  const int side = m.TitleHeight - 2;
  const int top = kMargin + 1;
  FPrevYear->setGeometry(kMargin, top, side, side);
  FPrevMonth->setGeometry(kMargin + side, top, side, side);
  FNextMonth->setGeometry(width() - kMargin - 2 * side, top, side, side);
  FNextYear->setGeometry(width() - kMargin - side, top, side, side);
}

QRect TtmMonthCalendar::DayRect(const QDate& ADate) const {
  // An invalid date has month 0, so it gets the empty rectangle too.
  if (ADate.year() != FDate.year() || ADate.month() != FDate.month()) return {};
  const Metrics m = Measure();
  const QRect grid = GridRect();
  const int offset = ColumnOf(QDate(FDate.year(), FDate.month(), 1).dayOfWeek());
  // Counts cells from the top left: 1 September 2000 is a Friday, offset 5, so the 27th is cell 5
  // + 27 - 1 = 31, row 4 and column 3.
  const int cell = offset + ADate.day() - 1;
  return {grid.left() + (cell % 7) * m.CellWidth, grid.top() + (cell / 7) * m.CellHeight,
          m.CellWidth, m.CellHeight};
}

QDate TtmMonthCalendar::DateAt(const QPoint& APoint) const {
  const QRect grid = GridRect();
  // Has to come before the divisions, which round towards zero: a point 5 pixels left of the grid
  // would otherwise count as column 0.
  if (!grid.contains(APoint)) return {};
  const Metrics m = Measure();
  const int column = (APoint.x() - grid.left()) / m.CellWidth;
  const int row = (APoint.y() - grid.top()) / m.CellHeight;
  const int offset = ColumnOf(QDate(FDate.year(), FDate.month(), 1).dayOfWeek());
  // Reverses the sum in DayRect: row 4, column 3 and offset 5 give 28 + 3 - 5 + 1 = 27. The blank
  // cells before the first and after the last day fall outside the range tested next.
  const int day = row * 7 + column - offset + 1;
  if (day < 1 || day > FDate.daysInMonth()) return {};
  return {FDate.year(), FDate.month(), day};
}

void TtmMonthCalendar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const Metrics m = Measure();
  const QColor text = palette().color(QPalette::Text);
  const QColor line = palette().color(QPalette::Mid);

  // Title: month name and year, bold, between the buttons.
  QFont titleFont = font();
  titleFont.setBold(true);
  p.setFont(titleFont);
  p.setPen(text);
  const QRect title(kMargin, kMargin, width() - 2 * kMargin, m.TitleHeight);
  p.drawText(title, Qt::AlignCenter,
             QStringLiteral("%1 %2").arg(QLocale().standaloneMonthName(FDate.month())).arg(FDate.year()));
  // Back to the normal font, which Measure used for the names and cells.
  p.setFont(font());

  // Day names, Sunday first, with a line below.
  const QRect grid = GridRect();
  const QStringList names = DayNames();
  const int namesTop = kMargin + m.TitleHeight;
  for (int column = 0; column < 7; ++column) {
    p.drawText(QRect(grid.left() + column * m.CellWidth, namesTop, m.CellWidth, m.NamesHeight),
               Qt::AlignCenter, names[column]);
  }
  p.setPen(line);
  p.drawLine(grid.left(), grid.top() - 2, grid.right(), grid.top() - 2);

  // Days.
  for (int day = 1; day <= FDate.daysInMonth(); ++day) {
    const QDate date(FDate.year(), FDate.month(), day);
    const QRect cell = DayRect(date);
    const int column = ColumnOf(date.dayOfWeek());
    if (day == FDate.day()) {
      // One pixel smaller on each side, which leaves the cell's edge to the focus frame drawn
      // later.
      p.fillRect(cell.adjusted(1, 1, -1, -1), kSelectedColor);
      p.setPen(Qt::white);
    } else {
      p.setPen(column == 0 || column == 6 ? kWeekendColor : text);
    }
    p.drawText(cell, Qt::AlignCenter, QString::number(day));
  }
  if (hasFocus()) {
    p.setPen(QPen(text, 1, Qt::DotLine));
    // drawRect with a pen of width 1 reaches one pixel past the rectangle's size, so taking 1 off
    // keeps the frame inside the cell.
    p.drawRect(DayRect(FDate).adjusted(0, 0, -1, -1));
  }

  // The today line, below a line.
  const int todayTop = grid.bottom() + 1;
  p.setPen(line);
  p.drawLine(grid.left(), todayTop + 2, grid.right(), todayTop + 2);
  p.setPen(text);
  // Starts 2 pixels into the band and is 2 shorter, so it ends where TodayHeight ends. The current
  // date is read at each paint.
  p.drawText(QRect(kMargin, todayTop + 2, width() - 2 * kMargin, m.TodayHeight - 2),
             Qt::AlignCenter, TodayText(QDate::currentDate()));
}

// An invalid date is dropped without a signal, which keeps FDate valid. The date is stored before
// the signal goes out, so a slot reads the new one; choosing the day already selected emits as
// well.
void TtmMonthCalendar::SelectByUser(const QDate& ADate) {
  if (!ADate.isValid()) return;
  FDate = ADate;
  update();
  emit DaySelected();
}

// A lost day number does not come back: 31 January goes to 28 February in 2023, and one month back
// is then 28 January.
void TtmMonthCalendar::MoveMonths(int ACount) {
  // QDate::addMonths keeps the day where it can, else takes the month's last.
  SelectByUser(FDate.addMonths(ACount));
}

void TtmMonthCalendar::mousePressEvent(QMouseEvent* event) {
  QWidget::mousePressEvent(event);
  if (event->button() != Qt::LeftButton) return;
  const QDate date = DateAt(event->position().toPoint());
  if (date.isValid()) SelectByUser(date);
}

// The base class answers a double click by calling mousePressEvent, so a day under the point is
// selected and reported before DoubleClicked goes out. That signal comes for blank cells and the
// title too.
void TtmMonthCalendar::mouseDoubleClickEvent(QMouseEvent* event) {
  QWidget::mouseDoubleClickEvent(event);
  if (event->button() == Qt::LeftButton) emit DoubleClicked(event->position().toPoint());
}

void TtmMonthCalendar::keyPressEvent(QKeyEvent* event) {
  // Keys with Ctrl, Shift or Alt are left to the base class; the keypad flag alone is let through,
  // since keypad arrows carry it.
  if (event->modifiers() & ~Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left: SelectByUser(FDate.addDays(-1)); break;
    case Qt::Key_Right: SelectByUser(FDate.addDays(1)); break;
    // A week keeps the column and may leave the month: up from 3 March 2023 gives 24 February.
    case Qt::Key_Up: SelectByUser(FDate.addDays(-7)); break;
    case Qt::Key_Down: SelectByUser(FDate.addDays(7)); break;
    case Qt::Key_PageUp: MoveMonths(-1); break;
    case Qt::Key_PageDown: MoveMonths(1); break;
    case Qt::Key_Home: SelectByUser(QDate(FDate.year(), FDate.month(), 1)); break;
    case Qt::Key_End: SelectByUser(QDate(FDate.year(), FDate.month(), FDate.daysInMonth())); break;
    // Returns before accept(), so that a parent can still handle keys the calendar does not use.
    default: QWidget::keyPressEvent(event); return;
  }
  event->accept();
}

void TtmMonthCalendar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceButtons();
}

void TtmMonthCalendar::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // The sizes depend on the font: updateGeometry makes a layout ask for the new sizeHint, and the
  // buttons are placed here because a font change need not bring a resize.
  if (event->type() == QEvent::FontChange) {
    updateGeometry();
    PlaceButtons();
  }
}
