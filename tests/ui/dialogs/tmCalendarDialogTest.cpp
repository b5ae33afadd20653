/*
 * Drives the calendar dialog the way a user does and checks the UTC time that TtmCalendar keeps
 * behind it. Except in the SysTime test, a step is queued on a ScriptedModalBackend before
 * ShowModal is called; it runs while the dialog is open, works on the widgets, and returns the
 * result that ShowModal then hands back. Times are TDateTime values counted in days, so a zone gap
 * is a fraction of a day added to UTC for display. Changes reach the TtmCalendar while the dialog
 * is still open, so checks stand both inside the steps and after ShowModal.
 */
#include "common/runtime/tmTimeUtils.h"
#include "ui/calendar/tmCalendarDialog.h"
#include "ui/calendar/tmMonthCalendar.h"
#include "ui/calendar/tmcxComboBoxForTimeZone.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/tmDialogButton.h"

#include "tmScriptedModalBackend.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTextLayout>
#include <QToolButton>

#include <functional>

namespace {

constexpr double kNineHours = 0.375;  // GMT+09:00 in days: 9 / 24
// One minute in days. Comparisons allow a hundredth of it, 0.6 seconds, so rounding in the day
// fraction passes while a value one minute off fails.
constexpr double kOneMinute = 1.0 / 1440.0;

TDateTime At(int y, int mo, int d, int h, int mi) {
  TDateTime value = 0;
  // EXPECT and not ASSERT, because the ASSERT macros of gtest only compile in functions that
  // return void.
  EXPECT_TRUE(tmDateTime::TryEncode(y, mo, d, h, mi, 0, 0, value));
  return value;
}

TtmCalendarDialog& DialogOf(QDialog& dialog) {
  // The backend hands each step a plain QDialog; the cast opens up the editors, the zone box and
  // the buttons. The reference must not be kept beyond the dialog's life.
  auto* form = qobject_cast<TtmCalendarDialog*>(&dialog);
  EXPECT_NE(form, nullptr);
  return *form;
}

// What the dialog shows: the calendar's day, the editors and the zone.
void ExpectShown(TtmCalendarDialog& dialog, QDate day, const char* hour, const char* minute,
                 const char* zone) {
  EXPECT_EQ(dialog.Calendar()->Date(), day);
  // The figures are compared without padding: 05:00 has to be passed as "5" and "0", not as "05"
  // and "00".
  EXPECT_EQ(dialog.HourEdit()->text(), hour);
  EXPECT_EQ(dialog.MinuteEdit()->text(), minute);
  EXPECT_EQ(dialog.TimeZoneBox()->currentText(), zone);
}

// Picks a zone in the box with the arrow keys, as a user does with the list closed.
void ChooseZoneByKeys(TtmcxComboBoxForTimeZone& box, const QString& name) {
  // findText gives -1 for a name that is not in the list, and the assertion then leaves this
  // helper before a key is sent. It does not end the calling test, whose next checks still run.
  const int target = box.findText(name);
  ASSERT_GE(target, 0);
  // The list has 35 entries, so 34 single steps reach an entry from anywhere and 40 is enough. The
  // guard also ends the loop when the box does not react to the keys.
  for (int guard = 0; guard < 40 && box.currentIndex() != target; ++guard) {
    QTest::keyClick(&box, box.currentIndex() > target ? Qt::Key_Up : Qt::Key_Down);
  }
  ASSERT_EQ(box.currentIndex(), target);
}

// A change of zone moves the display, not the instant. 19:30 at GMT+09:00 and 10:30 at GMT are
// both 10:30 UTC, so UtcTime stays, TimeGap goes from 0.375 to 0, and InitialTimeGap keeps the gap
// the dialog was opened with.
TEST(CalendarDialog, ShowsTheValueInTheGapAndAnotherZoneShowsTheSameInstant) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  const TDateTime utc = At(2014, 7, 2, 10, 30);
  // Capturing by reference works because the step runs inside the ShowModal call below, while the
  // locals of the test are still alive.
  backend.Then([&](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Calendar");
    // 10:30 UTC + 9 h = 19:30 on the same day.
    ExpectShown(dialog, QDate(2014, 7, 2), "19", "30", "GMT+09:00");
    EXPECT_EQ(dialog.TimeZoneBox()->count(), 35);  // no port-local entry
    dialog.TimeZoneBox()->setFocus();
    ChooseZoneByKeys(*dialog.TimeZoneBox(), "GMT");
    ExpectShown(dialog, QDate(2014, 7, 2), "10", "30", "GMT");
    EXPECT_DOUBLE_EQ(calendar.UtcTime(), utc);
    EXPECT_DOUBLE_EQ(calendar.TimeGap(), 0.0);
    EXPECT_DOUBLE_EQ(calendar.InitialTimeGap(), kNineHours);
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  EXPECT_EQ(calendar.ShowModal(300, 800, utc, kNineHours), mrOk);
  EXPECT_DOUBLE_EQ(calendar.UtcTime(), utc);
  EXPECT_EQ(backend.Shown, QStringList{"Calendar"});
}

TEST(CalendarDialog, ZoneShiftsCrossMidnight) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([&](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    // 20:00 UTC + 9 h = 05:00 on the next day.
    ExpectShown(dialog, QDate(2014, 7, 3), "5", "0", "GMT+09:00");
    dialog.show();
    dialog.TimeZoneBox()->setFocus();
    // 20:00 UTC - 4:30 = 15:30 on the 2nd.
    ChooseZoneByKeys(*dialog.TimeZoneBox(), "GMT-04:30");
    ExpectShown(dialog, QDate(2014, 7, 2), "15", "30", "GMT-04:30");
    // 4:30 behind UTC is -4.5 / 24 = -0.1875 days, so the gap keeps both its sign and its half
    // hour.
    EXPECT_DOUBLE_EQ(calendar.TimeGap(), -4.5 / 24.0);
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 7, 2, 20, 0), kNineHours), mrCancel);
}

// Goes through the editors by keyboard. The dialog opens at 10:30 UTC, shown as 19:30; typing 23
// and Enter makes it 23:30, and 45 and Enter makes it 23:45, which is 14:45 UTC.
TEST(CalendarDialog, TimeEditorsEmptyOutOfRangeFiguresAndCommitAlongTheKeyboardPath) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([&](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    // QApplication::focusWidget() only knows a widget in the active window, so without this call
    // the focus checks below could see null.
    QApplication::setActiveWindow(&dialog);
    TmvcxCurrencyEdit* hour = dialog.HourEdit();
    TmvcxCurrencyEdit* minute = dialog.MinuteEdit();
    hour->setFocus();
    // With the old figure selected, the typed digits replace "19" instead of being added to it.
    hour->selectAll();
    QTest::keyClicks(hour, "24");
    // The editor is emptied, not cut back to "2" or clamped to 23. The next figures therefore
    // start from nothing and need no second selectAll.
    EXPECT_EQ(hour->text(), "");  // 24 is no hour
    QTest::keyClicks(hour, "23");
    EXPECT_EQ(hour->text(), "23");
    QTest::keyClick(hour, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), minute);
    // 23:30 at +9 h on 2 July is 14:30 UTC.
    EXPECT_NEAR(calendar.UtcTime(), At(2014, 7, 2, 14, 30), kOneMinute / 100);
    minute->selectAll();
    // 60 is the first figure past the last minute, as 24 is the first past the last hour.
    QTest::keyClicks(minute, "60");
    EXPECT_EQ(minute->text(), "");
    QTest::keyClicks(minute, "45");
    EXPECT_EQ(minute->text(), "45");
    QTest::keyClick(minute, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), dialog.OkButton());
    EXPECT_NEAR(calendar.UtcTime(), At(2014, 7, 2, 14, 45), kOneMinute / 100);
    EXPECT_TRUE(dialog.isVisible());  // Enter in the editors never closes the dialog
    // Right from the end of the hour goes to the minute, from the minute to "Now".
    hour->setFocus();
    // Right leaves the editor only from behind the last figure, so the caret is put there
    // explicitly; false moves it without selecting text.
    hour->end(false);
    QTest::keyClick(hour, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), minute);
    minute->end(false);
    QTest::keyClick(minute, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dialog.NowButton());
    // Enter on the focused OK closes with OK.
    dialog.OkButton()->setFocus();
    QTest::keyClick(dialog.OkButton(), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    // The key press has already closed the dialog, so the step passes on the result the dialog set
    // and does not press a button through the backend.
    return dialog.result();
  });
  EXPECT_EQ(calendar.ShowModal(0, 900, At(2014, 7, 2, 10, 30), kNineHours), mrOk);
  EXPECT_NEAR(calendar.UtcTime(), At(2014, 7, 2, 14, 45), kOneMinute / 100);
}

// The zone is first moved to GMT, so that finding GMT+09:00 again can only come from the Now
// button.
TEST(CalendarDialog, NowReturnsToTheZoneTheDialogWasOpenedWith) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  TDateTime before = 0;
  TDateTime after = 0;
  backend.Then([&](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    dialog.TimeZoneBox()->setFocus();
    ChooseZoneByKeys(*dialog.TimeZoneBox(), "GMT");
    EXPECT_DOUBLE_EQ(calendar.TimeGap(), 0.0);
    // The exact moment the button reads the clock is unknown, so it is enclosed between two
    // readings and the value is compared with both after closing.
    before = TtmTimeUtils::UtcNow();
    dialog.NowButton()->setFocus();
    // Space presses the button. Enter would not do here: on this button it confirms the date shown
    // and closes the dialog, as the Enter test further down checks.
    QTest::keyClick(dialog.NowButton(), Qt::Key_Space);
    after = TtmTimeUtils::UtcNow();
    EXPECT_EQ(dialog.TimeZoneBox()->currentText(), "GMT+09:00");
    EXPECT_DOUBLE_EQ(calendar.TimeGap(), kNineHours);
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 7, 2, 10, 30), kNineHours), mrOk);
  // The lower bound also shows that Now keeps the seconds: a time cut to the whole minute would
  // nearly always lie before the first reading.
  EXPECT_GE(calendar.UtcTime(), before);
  EXPECT_LE(calendar.UtcTime(), after);
}

// The second ShowModal finds the calendar still on 31 March from the first one. Setting the month
// to April while the day is 31 would be refused and leave the old month standing.
TEST(CalendarDialog, RefreshFromTheThirtyFirstOfMarchShowsTheAprilDay) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.ThenPress("Cancel");
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 3, 31, 12, 0), 0.0), mrCancel);
  // The dialog outlives ShowModal, so its widgets can still be read after it has closed.
  TtmCalendarDialog* first = calendar.Dialog();
  EXPECT_EQ(first->Calendar()->Date(), QDate(2014, 3, 31));
  // The month calendar refuses 31 April itself, so the day must go to 1 first.
  backend.ThenPress("Cancel");
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 4, 15, 8, 5), 0.0), mrCancel);
  EXPECT_EQ(calendar.Dialog(), first);  // one dialog for every call
  EXPECT_EQ(first->Calendar()->Date(), QDate(2014, 4, 15));
  EXPECT_EQ(first->HourEdit()->text(), "8");
  EXPECT_EQ(first->MinuteEdit()->text(), "5");
}

// Each case opens at the same instant in GMT and leaves by one action. Only the double click on a
// day may change the time; the other ways out keep the start value and differ by their result
// alone.
TEST(CalendarDialog, ClosesWithTheResultOfEachWayOut) {
  struct Case {
    const char* Name;
    std::function<void(TtmCalendarDialog&)> Act;
    int Result;
    TDateTime UtcAfter;
  };
  const TDateTime start = At(2014, 7, 2, 10, 30);
  const Case cases[] = {
      // A double click on the 15th selects it and closes with OK; time and zone stay.
      {"double click on a day",
       [](TtmCalendarDialog& dialog) {
         TtmMonthCalendar* month = dialog.Calendar();
         // DayRect is in the month calendar's own coordinates, as mouseDClick expects, so the
         // click hits the 15th whatever size the widget has.
         QTest::mouseDClick(month, Qt::LeftButton, {}, month->DayRect(QDate(2014, 7, 15)).center());
       },
       mrOk, At(2014, 7, 15, 10, 30)},
      {"clear button",
       [](TtmCalendarDialog& dialog) { QTest::mouseClick(dialog.ClearButton(), Qt::LeftButton); },
       mrNo, start},
      {"Esc", [](TtmCalendarDialog& dialog) { QTest::keyClick(dialog.Calendar(), Qt::Key_Escape); },
       mrCancel, start},
      {"Cancel",
       [](TtmCalendarDialog& dialog) { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); },
       mrCancel, start},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // A new backend and a new calendar for each case keep steps and values of one case out of the
    // next.
    tmtest::ScriptedModalBackend backend;
    TtmCalendar calendar;
    backend.Then([&c](QDialog& d) {
      TtmCalendarDialog& dialog = DialogOf(d);
      dialog.show();
      c.Act(dialog);
      // The action alone must have closed the dialog; only then is result() the answer of this way
      // out.
      EXPECT_FALSE(dialog.isVisible());
      return dialog.result();
    });
    EXPECT_EQ(calendar.ShowModal(0, 0, start, 0.0), c.Result);
    EXPECT_NEAR(calendar.UtcTime(), c.UtcAfter, kOneMinute / 100);
  }
}

// Enter confirms the date shown wherever the keyboard is, as OK does, and
// never takes the current time: 29 Feb 2028 23:56 at GMT stays 29 Feb 2028
// 23:56. In the editors it walks hour -> minute -> OK first; on Cancel and the
// clear button it presses them, as on every button of the small dialogs.
TEST(CalendarDialog, EnterKeepsTheDateShownWhereverTheKeyboardIs) {
  // Four minutes before midnight on a leap day, a small shift forward or a wrongly rebuilt date
  // would show up as 1 March.
  const TDateTime shown = At(2028, 2, 29, 23, 56);
  struct Case {
    const char* Place;
    std::function<QWidget*(TtmCalendarDialog&)> Focus;
    // Enters before the dialog closes (the editors walk on first).
    int Enters;
    // The number of Enters follows from the walk: from the hour, the first goes to the minute, the
    // second to OK and the third presses OK, so 3; from the minute it is 2; elsewhere the first
    // one closes.
    int Result;
  };
  const Case cases[] = {
      {"month calendar", [](TtmCalendarDialog& d) -> QWidget* { return d.Calendar(); }, 1, mrOk},
      {"Now", [](TtmCalendarDialog& d) -> QWidget* { return d.NowButton(); }, 1, mrOk},
      {"time-zone box", [](TtmCalendarDialog& d) -> QWidget* { return d.TimeZoneBox(); }, 1, mrOk},
      {"OK", [](TtmCalendarDialog& d) -> QWidget* { return d.OkButton(); }, 1, mrOk},
      {"hour", [](TtmCalendarDialog& d) -> QWidget* { return d.HourEdit(); }, 3, mrOk},
      {"minute", [](TtmCalendarDialog& d) -> QWidget* { return d.MinuteEdit(); }, 2, mrOk},
      {"Cancel", [](TtmCalendarDialog& d) -> QWidget* { return d.CancelButton(); }, 1, mrCancel},
      {"clear button", [](TtmCalendarDialog& d) -> QWidget* { return d.ClearButton(); }, 1, mrNo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Place);
    tmtest::ScriptedModalBackend backend;
    TtmCalendar calendar;
    int enters = 0;
    backend.Then([&](QDialog& d) {
      TtmCalendarDialog& dialog = DialogOf(d);
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      c.Focus(dialog)->setFocus();
      // Five is more than the largest expected count, 3, so a place where Enter does not close the
      // dialog ends the loop and fails the comparison of the counts below.
      while (dialog.isVisible() && enters < 5) {
        ++enters;
        // As the window system delivers a key: to the widget with the keyboard.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Never the current time, not even for a moment.
        EXPECT_NEAR(calendar.UtcTime(), shown, kOneMinute / 100) << "after Enter " << enters;
        ExpectShown(dialog, QDate(2028, 2, 29), "23", "56", "GMT");
      }
      // If the dialog is still open, Cancel ends it, so ShowModal returns and the checks after it
      // can report the case.
      return dialog.isVisible() ? tmtest::ScriptedModalBackend::Press(d, "Cancel") : dialog.result();
    });
    EXPECT_EQ(calendar.ShowModal(0, 0, shown, 0.0), c.Result);
    EXPECT_EQ(enters, c.Enters);
    EXPECT_NEAR(calendar.UtcTime(), shown, kOneMinute / 100);
  }
}

TEST(CalendarDialog, DoubleClickOnTheHeaderDoesNotClose) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    TtmMonthCalendar* month = dialog.Calendar();
    // Half the width and 10 pixels down lies in the header, where there is no day to select. Only
    // a double click on a day may close the dialog.
    QTest::mouseDClick(month, Qt::LeftButton, {}, QPoint(month->width() / 2, 10));
    EXPECT_TRUE(dialog.isVisible());
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 7, 2, 10, 30), 0.0), mrCancel);
}

TEST(CalendarDialog, OpensWithItsTopRightCornerAtThePoint) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([](QDialog& d) {
    // Before and after showing: left = 800 - width - 1, top = 300.
    EXPECT_EQ(d.x(), 800 - d.width() - 1);
    EXPECT_EQ(d.y(), 300);
    d.show();
    // QRect::right() is the last column inside, left + width - 1. With a width of 250 the left
    // edge is 549, right() is 798, and adding 1 gives the 799 expected here.
    EXPECT_EQ(d.frameGeometry().right() + 1, 800 - 1);
    EXPECT_EQ(d.frameGeometry().top(), 300);
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  // The top comes before the horizontal position: 300 is the upper edge and 800 the point where
  // the right edge goes.
  calendar.ShowModal(300, 800, At(2014, 7, 2, 10, 30), 0.0);
}

TEST(CalendarDialog, DaySelectedByKeyOrNavigationEncodesTheShownTime) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([&](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    TtmMonthCalendar* month = dialog.Calendar();
    // Shown 19:30 on 2 July at +9 h; Right gives 3 July 19:30 local = 10:30 UTC.
    QTest::keyClick(month, Qt::Key_Right);
    EXPECT_NEAR(calendar.UtcTime(), At(2014, 7, 3, 10, 30), kOneMinute / 100);
    // Navigation takes the same road as a key: the day changes from 3 July to 3 August, 19:30
    // stays, and the UTC time follows at once without OK.
    QTest::mouseClick(month->NextMonthButton(), Qt::LeftButton);
    EXPECT_EQ(month->Date(), QDate(2014, 8, 3));
    EXPECT_NEAR(calendar.UtcTime(), At(2014, 8, 3, 10, 30), kOneMinute / 100);
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  EXPECT_EQ(calendar.ShowModal(0, 0, At(2014, 7, 2, 10, 30), kNineHours), mrOk);
}

TEST(CalendarDialog, SysTimeConvertsThroughThePCsZone) {
  TtmCalendar calendar;
  calendar.SetUtcTime(At(2014, 7, 2, 10, 30));
  const QDateTime utc(QDate(2014, 7, 2), QTime(10, 30), Qt::UTC);
  // The offset is taken for this very instant, since a zone with summer time has another one in
  // winter. At +2 hours it is 7200 seconds, or 7200 / 86400 = 0.0833 days.
  const int offsetSeconds = utc.toLocalTime().offsetFromUtc();
  EXPECT_NEAR(calendar.SysTime(), At(2014, 7, 2, 10, 30) + offsetSeconds / 86400.0, 1e-9);
  // The way back: writing the local time that was just read must give the first UTC time again, to
  // within 1e-9 days or about 0.09 milliseconds.
  calendar.SetSysTime(calendar.SysTime());
  EXPECT_NEAR(calendar.UtcTime(), At(2014, 7, 2, 10, 30), 1e-9);
}

// Whether every character of the text has a glyph in the fonts Qt picks for it.
bool HasGlyphs(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  // glyphRuns() has nothing to return until the text is laid out in a line, and the layout is also
  // where Qt picks substitute fonts for characters the given font lacks.
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int glyphs = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    for (quint32 index : run.glyphIndexes()) {
      // Glyph 0 is the one a font draws for a character it does not have.
      if (index == 0) return false;
      ++glyphs;
    }
  }
  // One glyph per character is expected, which holds for the day names, each a single Hangul
  // syllable. Text with ligatures or combining marks could give another count.
  return glyphs == text.size();
}

TEST(CalendarDialog, RendersWithoutClippedTextAndWithHangulDayNames) {
  tmtest::ScriptedModalBackend backend;
  TtmCalendar calendar;
  backend.Then([](QDialog& d) {
    TtmCalendarDialog& dialog = DialogOf(d);
    dialog.show();
    tmuitest::ExpectNoClippedText(dialog);
    EXPECT_TRUE(tmuitest::RenderWindow(dialog, "calendar-dialog"));
    for (const QString& name : TtmMonthCalendar::DayNames()) {
      EXPECT_TRUE(HasGlyphs(name, dialog.Calendar()->font())) << name.toStdString();
    }
    // The widest month title fits between the navigation buttons.
    TtmMonthCalendar* month = dialog.Calendar();
    EXPECT_LE(month->PrevMonthButton()->geometry().right(), month->NextMonthButton()->x());
    // The calendar must get at least the width it asks for from the dialog's layout.
    EXPECT_LE(month->sizeHint().width(), month->width());
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  // September is the longest English month name, so the title is at its widest.
  calendar.ShowModal(400, 900, At(2014, 9, 30, 10, 30), 0.0);
}

}  // namespace
