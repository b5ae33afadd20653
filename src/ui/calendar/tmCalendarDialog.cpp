/*
 * Lets the user edit a UTC time through its local day, hour, minute and zone. TtmCalendar holds
 * the value and the gap, and the dialog works on them through a reference. Refresh carries them
 * into the controls, and TimeCommitted carries the controls back into the value. While Refresh
 * runs, FRefreshing stops the change handlers, so that half-filled controls are never written
 * back. ShowModal on the calendar must set the value and both gaps before the dialog is refreshed,
 * placed and shown.
 */
#include "ui/calendar/tmCalendarDialog.h"

#include "common/runtime/tmLog.h"
#include "common/runtime/tmTimeUtils.h"
#include "common/text/mvUtils.h"
#include "common/widgets/tmTextCap.h"
#include "ui/calendar/tmMonthCalendar.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/tmDialogButton.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <cmath>

namespace {

// A time editor: whole positive figures, at most 10 characters.
TmvcxCurrencyEdit* MakeTimeEdit(const QString& name, QWidget* parent) {
  auto* edit = new TmvcxCurrencyEdit(parent);
  edit->setObjectName(name);
  edit->PlusOnly = true;
  edit->DisplayFormat = QStringLiteral("0");
  edit->EditFormat = QStringLiteral("0");
  edit->DecimalPlaces = 0;
  TtmTextCap::Set(edit, 10);
  edit->setAlignment(Qt::AlignCenter);
  // The width follows the font: three zeros plus 18 pixels. The cap of 10 characters is wider than
  // that, but HourTyped and MinuteTyped empty the editor as soon as the number passes its limit.
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 18);
  return edit;
}

// The clear button's picture: a red cross.
QIcon ClearPicture() {
  QPixmap picture(16, 16);
  // A new QPixmap starts with undefined pixels, so it has to be filled before anything is painted
  // on it.
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(0xC0, 0x20, 0x20), 2.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(4, 4), QPointF(12, 12));
  p.drawLine(QPointF(12, 4), QPointF(4, 12));
  return QIcon(picture);
}

// Sets the flag for the lifetime of the scope, also when a step throws.
struct RefreshScope {
  bool& Flag;
  explicit RefreshScope(bool& flag) : Flag(flag) { Flag = true; }
  // Sets false rather than the earlier value, so scopes must not nest: an inner one would end the
  // outer one's protection early.
  ~RefreshScope() { Flag = false; }
};

// The rows above the days in the month calendar: a double click there moves
// through the months and must not close the dialog.
constexpr int kCalendarHeaderHeight = 30;

}  // namespace

// TtmCalendarDialog ----------------------------------------------------------

TtmCalendarDialog::TtmCalendarDialog(TtmCalendar& ACalendar, QWidget* parent)
    : TtmForm(parent),
      FOwner(ACalendar),
      FCalendar(new TtmMonthCalendar(this)),
      FHourEdit(MakeTimeEdit(QStringLiteral("HourEdit"), this)),
      FColon(new QLabel(QStringLiteral(":"), this)),
      FMinuteEdit(MakeTimeEdit(QStringLiteral("MinuteEdit"), this)),
      FNowButton(new TtmDialogButton(QStringLiteral("Now"), this)),
      FTimeZoneBox(new TtmcxComboBoxForTimeZone(this)),
      FOkButton(new TtmDialogButton(QStringLiteral("OK"), this)),
      FCancelButton(new TtmDialogButton(QStringLiteral("Cancel"), this)),
      FClearButton(new TtmDialogButton(QString(), this)) {
  setWindowTitle(QStringLiteral("Calendar"));
  // A single border and the system menu only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  FCalendar->setObjectName(QStringLiteral("MonthCalendar"));
  FColon->setObjectName(QStringLiteral("ColonLabel"));
  FNowButton->setObjectName(QStringLiteral("NowButton"));
  FTimeZoneBox->setObjectName(QStringLiteral("TimeZoneBox"));
  FTimeZoneBox->SetUsePortLocal(false);
  FOkButton->setObjectName(QStringLiteral("OkButton"));
  FCancelButton->setObjectName(QStringLiteral("CancelButton"));
  FClearButton->setObjectName(QStringLiteral("ClearButton"));
  FClearButton->setIcon(ClearPicture());
  FClearButton->setAccessibleName(QStringLiteral("Clear"));

  // Enter: hour -> minute -> OK; Right: hour -> minute -> "Now".
  TFocusControl& hour = FHourEdit->FocusControl();
  hour.FocusControlOnEnter()->GoToNextEditOnEnter = true;
  hour.FocusControlOnEnter()->mvNextEditor = FMinuteEdit;
  hour.mvRight = FMinuteEdit;
  TFocusControl& minute = FMinuteEdit->FocusControl();
  minute.FocusControlOnEnter()->GoToNextEditOnEnter = true;
  minute.FocusControlOnEnter()->mvNextEditor = FOkButton;
  minute.mvRight = FNowButton;
  // Enter elsewhere confirms the date shown, as OK does: never "Now" (which
  // would put the current time in place of the date the user looks at).
  FHourEdit->installEventFilter(this);
  FMinuteEdit->installEventFilter(this);
  FNowButton->installEventFilter(this);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setSpacing(6);
  layout->addWidget(FCalendar);
  auto* timeRow = new QHBoxLayout;
  timeRow->setSpacing(4);
  timeRow->addWidget(FHourEdit);
  timeRow->addWidget(FColon);
  timeRow->addWidget(FMinuteEdit);
  timeRow->addStretch(1);
  timeRow->addWidget(FNowButton);
  layout->addLayout(timeRow);
  layout->addWidget(FTimeZoneBox);
  auto* buttonRow = new QHBoxLayout;
  buttonRow->setSpacing(6);
  buttonRow->addWidget(FClearButton);
  buttonRow->addStretch(1);
  buttonRow->addWidget(FOkButton);
  buttonRow->addWidget(FCancelButton);
  layout->addLayout(buttonRow);
  // Without a caption the button takes its width from its height hint, plus 6 pixels. This has to
  // come before the dialog's size is fixed, because that size is computed from the finished
  // layout.
  FClearButton->setFixedWidth(FClearButton->sizeHint().height() + 6);
  setFixedSize(sizeHint());

  // Qt's default order is the order of creation, which would put the clear button last. This chain
  // follows the rows on screen instead, with the clear button before OK.
  setTabOrder(FCalendar, FHourEdit);
  setTabOrder(FHourEdit, FMinuteEdit);
  setTabOrder(FMinuteEdit, FNowButton);
  setTabOrder(FNowButton, FTimeZoneBox);
  setTabOrder(FTimeZoneBox, FClearButton);
  setTabOrder(FClearButton, FOkButton);
  setTabOrder(FOkButton, FCancelButton);

  // The handlers are connected after the controls are set up, so changes made during that setup
  // reach none of them.
  connect(FCalendar, &TtmMonthCalendar::DaySelected, this, &TtmCalendarDialog::DayChanged);
  connect(FCalendar, &TtmMonthCalendar::DoubleClicked, this,
          &TtmCalendarDialog::CalendarDoubleClicked);
  // The editors validate their text on commit first (connected in their
  // constructor), so a text that is no number arrives here as 0.
  connect(FHourEdit, &QLineEdit::editingFinished, this, &TtmCalendarDialog::TimeCommitted);
  connect(FMinuteEdit, &QLineEdit::editingFinished, this, &TtmCalendarDialog::TimeCommitted);
  // Unlike textChanged, textEdited stays silent when code sets the text, so emptying an editor in
  // its own handler does not call that handler again.
  connect(FHourEdit, &QLineEdit::textEdited, this, &TtmCalendarDialog::HourTyped);
  connect(FMinuteEdit, &QLineEdit::textEdited, this, &TtmCalendarDialog::MinuteTyped);
  connect(FTimeZoneBox, &QComboBox::currentIndexChanged, this,
          &TtmCalendarDialog::TimeZoneChanged);
  connect(FNowButton, &QPushButton::clicked, this, &TtmCalendarDialog::NowClicked);
  connect(FOkButton, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(FCancelButton, &QPushButton::clicked, this, [this] { done(mrCancel); });
  connect(FClearButton, &QPushButton::clicked, this, [this] { done(mrNo); });
}

// Shows the calendar's value without changing it. The same gap picks the zone entry and shifts the
// UTC time to local parts, so the two always agree: with a gap of 0.375 days, 20:00 UTC appears as
// 5:00 on the next day.
void TtmCalendarDialog::Refresh() {
  RefreshScope scope(FRefreshing);
  // The zone of the gap; a gap that no zone of the list has leaves the box
  // empty rather than naming another zone.
  TtmrTimeZoneViewData zone;
  // The gap is in days and the zone list works in hours: 0.375 * 24 = 9.
  zone.InitByGmtTime(FOwner.TimeGap() * 24.0);
  if (zone.ZoneType == TtmeZoneType::tmeZtDefaultZone) {
    FTimeZoneBox->setCurrentIndex(-1);
  } else {
    FTimeZoneBox->SetTimeZone(zone);
  }
  // Seconds and milliseconds are decoded but not shown; the next commit writes both as 0.
  quint16 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
  TtmTimeUtils::DecodeUtc(FOwner.UtcTime(), year, month, day, hour, minute, second, msec,
                          FOwner.TimeGap());
  // Day 1 first: the old day may not exist in the new month (31 March to April).
  FCalendar->SetDay(1);
  FCalendar->SetYear(year);
  FCalendar->SetMonth(month);
  // The real day goes in last, when the year and month that allow it are in place: 29 February
  // needs both the month and a leap year.
  FCalendar->SetDay(day);
  FHourEdit->setText(QString::number(hour));
  FMinuteEdit->setText(QString::number(minute));
}

void TtmCalendarDialog::SetAnchor(int ATop, int ALeft) {
  FTop = ATop;
  FLeft = ALeft;
}

void TtmCalendarDialog::Place() {
  // With an anchor at left 500 and an outer width of 300, x becomes 199. The dialog then covers
  // columns 199 to 498 and leaves column 499 free.
  const int outerWidth = std::max(frameGeometry().width(), width());
  move(FLeft - outerWidth - 1, FTop);
}

// ShowModal has already placed the dialog, but before the first show the window frame may not be
// counted in its width. Placing it again here uses the geometry known by now.
void TtmCalendarDialog::showEvent(QShowEvent* event) {
  TtmForm::showEvent(event);
  Place();
}

// A day cannot be stored alone: the UTC value is rebuilt from the day, hour and minute together.
void TtmCalendarDialog::DayChanged() { TimeCommitted(); }

// Rebuilds the value from all the controls and the current gap. If the encoding throws, SetUtcTime
// is not reached, so the old value stays while the editors keep what was entered.
void TtmCalendarDialog::TimeCommitted() {
  if (FRefreshing) return;
  const double hour = std::floor(FHourEdit->Value());
  const double minute = std::floor(FMinuteEdit->Value());
  try {
    // The clamp only keeps the figures within what quint16 can hold, so 70000 becomes 65535.
    // Whether a figure is a real hour or minute is left to EncodeUtc, whose EConvertError is
    // caught below.
    FOwner.SetUtcTime(TtmTimeUtils::EncodeUtc(
        quint16(FCalendar->Year()), quint16(FCalendar->Month()), quint16(FCalendar->Day()),
        quint16(std::clamp(hour, 0.0, 65535.0)), quint16(std::clamp(minute, 0.0, 65535.0)), 0, 0,
        FOwner.TimeGap()));
  } catch (const EConvertError& error) {
    // Out-of-range figures keep the last good value.
    TtmLog::Warn(QString::fromStdString(error.what()), QStringLiteral("TtmCalendarDialog"));
  }
}

// Checks the raw text at each keystroke, before any commit: 2 and then 5 makes 25, which is over
// 23, so the editor is emptied. Text that does not parse is left for the validation on commit.
// UtcTime is not touched here.
void TtmCalendarDialog::HourTyped() {
  if (FRefreshing) return;
  double value = 0;
  if (TmvcxCurrencyEdit::ParseNumber(FHourEdit->text(), value) && (value < 0 || value > 23)) {
    FHourEdit->clear();
  }
}

// The same check with the limit 59: 5 and then 9 stays, 6 and then 0 empties the editor.
void TtmCalendarDialog::MinuteTyped() {
  if (FRefreshing) return;
  double value = 0;
  if (TmvcxCurrencyEdit::ParseNumber(FMinuteEdit->text(), value) && (value < 0 || value > 59)) {
    FMinuteEdit->clear();
  }
}

// Index -1 is the empty box Refresh leaves for a gap outside the list, and there is no zone to
// read from it. Only the gap changes; Refresh then recomputes the local parts, so 23:00 in a zone
// at 0 hours becomes 1:00 on the next day at +2.
void TtmCalendarDialog::TimeZoneChanged() {
  if (FRefreshing || FTimeZoneBox->currentIndex() < 0) return;
  FOwner.SetTimeGap(FTimeZoneBox->GetTimeZone().GmtTime / 24.0);  // hours to days
  Refresh();
}

// The gap is put back as well, so a zone picked since the opening is given up. Both values must be
// set before Refresh, which reads them together.
void TtmCalendarDialog::NowClicked() {
  if (FRefreshing) return;
  FOwner.SetTimeGap(FOwner.InitialTimeGap());
  FOwner.SetUtcTime(TtmTimeUtils::UtcNow());
  Refresh();
}

// The click must lie below the header rows and hit a cell with a date. This only closes the
// dialog; storing the day is the work of DayChanged.
void TtmCalendarDialog::CalendarDoubleClicked(const QPoint& APoint) {
  if (APoint.y() > kCalendarHeaderHeight && FCalendar->DateAt(APoint).isValid()) done(mrOk);
}

namespace {

// Enter on the number pad carries the keypad modifier, so that bit is masked out. With Shift, Ctrl
// or Alt held, the key is not plain.
bool IsPlainEnter(const QKeyEvent& AEvent) {
  return (AEvent.key() == Qt::Key_Return || AEvent.key() == Qt::Key_Enter) &&
         (AEvent.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// On "Now" the key is swallowed and OK pressed in its place. For the editors the event is only
// remembered and still delivered, so that they can move the focus; keyPressEvent recognises it if
// it travels up to the dialog.
bool TtmCalendarDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && IsPlainEnter(*static_cast<QKeyEvent*>(event))) {
    if (watched == FNowButton) {
      FOkButton->click();
      return true;
    }
    // The time editors walk on with Enter themselves (hour, minute, OK) and
    // leave the key unaccepted: it must not confirm the dialog on its way up.
    if (watched == FHourEdit || watched == FMinuteEdit) FWalkedEnter = event;
  }
  return TtmForm::eventFilter(watched, event);
}

void TtmCalendarDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    done(mrCancel);
    return;
  }
  if (IsPlainEnter(*event)) {
    event->accept();
    // Qt passes the same event object up to the parent, so comparing addresses is enough and the
    // pointer is never followed. It is cleared at once, so a later event at the same address is
    // not mistaken for this one.
    const bool walked = event == FWalkedEnter;
    FWalkedEnter = nullptr;
    if (!walked) FOkButton->click();
    return;
  }
  TtmForm::keyPressEvent(event);
}

// TtmCalendar ----------------------------------------------------------------

TtmCalendar::TtmCalendar(QObject* AOwner) : QObject(AOwner) {
  // An owner that is not a widget gives a dialog without a parent.
  auto* ownerWidget = qobject_cast<QWidget*>(AOwner);
  FDialog = new TtmCalendarDialog(*this, ownerWidget ? ownerWidget->window() : nullptr);
}

// The dialog's parent is the owner's window, not this object, so it must be deleted here: it holds
// a reference to the calendar. If the window went first, the QPointer is null and nothing happens.
TtmCalendar::~TtmCalendar() { delete FDialog.data(); }

// Refresh reads the value and gap from this object, so they are set first, and the anchor is set
// before Place uses it. Cancel does not restore the value, since edits are written as they are
// made; the caller should take UtcTime only on OK.
int TtmCalendar::ShowModal(int ATop, int ALeft, TDateTime AUtcTime, double ATimeGap) {
  FUtcTime = AUtcTime;
  FTimeGap = ATimeGap;
  FInitialTimeGap = ATimeGap;
  FDialog->Refresh();
  FDialog->SetAnchor(ATop, ALeft);
  FDialog->Place();
  return FDialog->ShowModal();
}

// Converts by the PC's own zone; FTimeGap plays no part.
TDateTime TtmCalendar::SysTime() const {
  return tmDateTime::FromQDateTime(tmDateTime::ToQDateTimeUtc(FUtcTime).toLocalTime());
}

// The inverse of SysTime, again by the PC's zone. An open dialog does not follow the new value
// until its next Refresh.
void TtmCalendar::SetSysTime(TDateTime AValue) {
  FUtcTime = tmDateTime::FromQDateTime(tmDateTime::ToQDateTime(AValue).toUTC());
}
