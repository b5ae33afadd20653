#pragma once

#include "common/types/tmDateTime.h"
#include "ui/tmForm.h"

#include <QPointer>

class QLabel;
class TmvcxCurrencyEdit;
class TtmCalendar;
class TtmDialogButton;
class TtmMonthCalendar;
class TtmcxComboBoxForTimeZone;

// The date and time picker of a UTC time shown in a time zone. The calendar
// keeps the value in UTC and the zone's offset (the gap, in days); the dialog
// shows the value's local day in a month calendar, its hour and minute in two
// editors and the zone in a fixed zone list without the port-local entry.
//
// Every edit goes straight into the calendar's UtcTime: a day chosen, an hour
// or minute committed (whole hours and minutes, second 0). Choosing another
// zone changes the gap and shows the same instant in it; "Now" takes the
// current time in the zone the dialog was opened with. Typing an hour above
// 23 or a minute above 59 empties the editor. A double click on a day closes
// with OK, Esc and "Cancel" with Cancel, the clear button with No (7). Enter
// walks from the hour to the minute editor and on to OK; anywhere else it
// confirms the date shown as OK does (on "Now" too), except on "Cancel" and
// the clear button, which it presses as on every button of the small dialogs.
class TtmCalendarDialog : public TtmForm {
  Q_OBJECT
 public:
  explicit TtmCalendarDialog(TtmCalendar& ACalendar, QWidget* parent = nullptr);

  // Fills the controls from the calendar's UtcTime and gap; the change
  // handlers do nothing meanwhile.
  void Refresh();
  // The point the dialog's top-right corner is placed at when shown.
  void SetAnchor(int ATop, int ALeft);
  // Moves the dialog so that its top lies at the anchor's top and its right
  // edge 1 pixel left of the anchor.
  void Place();

  TtmMonthCalendar* Calendar() const { return FCalendar; }
  TmvcxCurrencyEdit* HourEdit() const { return FHourEdit; }
  TmvcxCurrencyEdit* MinuteEdit() const { return FMinuteEdit; }
  TtmcxComboBoxForTimeZone* TimeZoneBox() const { return FTimeZoneBox; }
  TtmDialogButton* NowButton() const { return FNowButton; }
  TtmDialogButton* OkButton() const { return FOkButton; }
  TtmDialogButton* CancelButton() const { return FCancelButton; }
  TtmDialogButton* ClearButton() const { return FClearButton; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void DayChanged();
  void TimeCommitted();
  void HourTyped();
  void MinuteTyped();
  void TimeZoneChanged();
  void NowClicked();
  void CalendarDoubleClicked(const QPoint& APoint);

  TtmCalendar& FOwner;
  bool FRefreshing = false;
  // The Enter the time editors walked on with, on its way up to the dialog.
  const QEvent* FWalkedEnter = nullptr;
  int FTop = 0;
  int FLeft = 0;
  TtmMonthCalendar* FCalendar;
  TmvcxCurrencyEdit* FHourEdit;
  QLabel* FColon;
  TmvcxCurrencyEdit* FMinuteEdit;
  TtmDialogButton* FNowButton;
  TtmcxComboBoxForTimeZone* FTimeZoneBox;
  TtmDialogButton* FOkButton;
  TtmDialogButton* FCancelButton;
  TtmDialogButton* FClearButton;
};

// The date and time picker: holds the UTC value and the zone it is shown in,
// and reuses one dialog (caption "Calendar") for every call.
class TtmCalendar : public QObject {
  Q_OBJECT
 public:
  // The dialog is a child of the owner's window when the owner is a widget.
  explicit TtmCalendar(QObject* AOwner = nullptr);
  ~TtmCalendar() override;

  // Takes the value and the gap (days east of UTC, also kept as the initial
  // gap for "Now"), fills the dialog, places its top-right corner at (ALeft,
  // ATop) and shows it modally. Answers OK (1: the value is in UtcTime), No (7:
  // the user cleared the value; UtcTime means nothing) or Cancel (2).
  int ShowModal(int ATop, int ALeft, TDateTime AUtcTime, double ATimeGap);

  TDateTime UtcTime() const { return FUtcTime; }
  void SetUtcTime(TDateTime AValue) { FUtcTime = AValue; }
  // UtcTime as the PC's local time; writing converts from the PC's local time.
  TDateTime SysTime() const;
  void SetSysTime(TDateTime AValue);
  // The offset the dialog shows the value in, in days.
  double TimeGap() const { return FTimeGap; }
  void SetTimeGap(double AValue) { FTimeGap = AValue; }
  double InitialTimeGap() const { return FInitialTimeGap; }

  TtmCalendarDialog* Dialog() const { return FDialog; }

 private:
  TDateTime FUtcTime = 0;
  double FTimeGap = 0;
  double FInitialTimeGap = 0;
  QPointer<TtmCalendarDialog> FDialog;
};
