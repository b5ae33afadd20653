/*
 * Exercises the coordinates dialog from its layout to the record it returns. The layout and time
 * zone tests build the form directly. The others go through TtmCoordinates::ShowModal, where each
 * step queued on the scripted backend receives the dialog, acts on its fields or buttons and
 * returns the result code. A step must therefore be queued before the ShowModal call that uses it,
 * and values it reads are copied into locals so they can be checked after the dialog has closed.
 * FakePortTable supplies the record that OK builds from the entered position and zone.
 */
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvCoordinateEditFrame.h"
#include "ui/port/mvSetCoordinates.h"
#include "ui/port/tmCoordinates.h"

#include "common/widgets/tmModalBackend.h"

#include "tmFakePortTable.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>

namespace {

using Frame = TCoordinateEditFrame;

// Backend steps get a plain QDialog, while the fields and the zone box belong to the form, so the
// steps come through this cast.
TSetCoordinatesForm& CoordinatesFormOf(QDialog& ADialog) {
  auto* form = qobject_cast<TSetCoordinatesForm*>(&ADialog);
  EXPECT_NE(form, nullptr);
  return *form;
}

// Reaches the DMS page only. Coordinate 0 is latitude and 1 is longitude; index 0 is degrees, 1
// minutes and 2 seconds, so (1, 1) is the longitude's minutes.
QLineEdit* Field(TSetCoordinatesForm& AForm, int ACoordinate, int AIndex) {
  return AForm.CoordinateEdit()->Frame()->Rows[Frame::PageDMS][size_t(ACoordinate)].Fields[size_t(AIndex)];
}

// The focused widget is looked up again for every character because a completed field passes the
// focus on. "13939" started in the longitude degrees thus ends as 139 degrees and 39 minutes;
// sending all keys to AStart would bypass that step.
void Type(QLineEdit* AStart, const char* AText) {
  AStart->setFocus();
  for (const char* c = AText; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
}

// Key tests depend on QApplication::focusWidget(), which needs an active window. ASSERT_TRUE
// requires a function returning void and leaves this helper only, so the caller still runs on
// after a timeout.
void ShowActive(QDialog& ADialog) {
  ADialog.show();
  ADialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&ADialog));
}

// The tests point TtmCoordinates::PTD at the table by address. It is a fixture member and so
// outlives the objects local to a test body.
class CoordinatesDialogTest : public ::testing::Test {
 protected:
  tmtest::ScopedHome home;
  tmtest::ScriptedModalBackend backend;
  tmuitest::FakePortTable table;
};

TEST_F(CoordinatesDialogTest, LayoutZonesAndRender) {
  TSetCoordinatesForm form;
  EXPECT_EQ(form.windowTitle(), "Coordinates");
  EXPECT_EQ(form.size(), QSize(251, 135));
  EXPECT_EQ(form.TimeZoneBox()->count(), 35);
  EXPECT_EQ(form.TimeZoneBox()->width(), 110);
  EXPECT_EQ(form.TimeZoneBox()->itemText(0), "GMT-12:00");
  EXPECT_EQ(form.TimeZoneBox()->currentText(), "GMT");
  QTabWidget* pages = form.CoordinateEdit()->Frame()->PageControl;
  EXPECT_EQ(pages->tabText(0), "  DMS  ");
  EXPECT_EQ(pages->tabText(1), "  DM  ");
  EXPECT_EQ(pages->tabText(2), " Decimal ");
  EXPECT_EQ(pages->tabToolTip(0), "Degree, Minutes, Seconds");
  ShowActive(form);
  // Three-digit longitude degrees and filled minutes and seconds give the clipping check real text
  // to measure on this page.
  Field(form, 0, 0)->setText("35");
  Field(form, 0, 1)->setText("27");
  Field(form, 0, 2)->setText("00");
  Field(form, 1, 0)->setText("139");
  Field(form, 1, 1)->setText("39");
  Field(form, 1, 2)->setText("00");
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, QStringLiteral("SetCoordinatesForm")));
  // The other two pages show the same position.
  pages->setCurrentIndex(Frame::PageDM);
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, QStringLiteral("SetCoordinatesForm-DM")));
  pages->setCurrentIndex(Frame::PageDecimal);
  tmuitest::ExpectNoClippedText(form);
  EXPECT_TRUE(tmuitest::RenderWindow(form, QStringLiteral("SetCoordinatesForm-Decimal")));
}

TEST_F(CoordinatesDialogTest, OkWithoutAPositionAsksAndStaysOpen) {
  TtmCoordinates coordinates;
  coordinates.PTD = &table;
  bool stayedOpen = false;
  backend.Then([&](QDialog& d) {
    ShowActive(d);
    tmtest::ScriptedModalBackend::Press(d, "OK");
    // A result of 0 is also QDialog::Rejected, so it can't tell an open dialog from a cancelled
    // one; visibility has to be checked with it.
    stayedOpen = d.isVisible() && d.result() == 0;
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  EXPECT_EQ(coordinates.ShowModal(QPoint(300, 400), _PTD_PORT{}, QChar()), QDialog::Rejected);
  EXPECT_TRUE(stayedOpen);
  // The message passes through the same backend as the dialog, so both titles are recorded, in the
  // order they came up.
  EXPECT_EQ(backend.Shown, (QStringList{"Coordinates", "Please input coordinates."}));
}

TEST_F(CoordinatesDialogTest, LongitudePicksTheZoneUntilTheUserTouchesTheBox) {
  TSetCoordinatesForm form;
  ShowActive(form);
  // 139 39 E: (ceil(139.65 / 15) - 1) * 60 = 540 minutes.
  Type(Field(form, 1, 0), "13939");
  // 139.65 / 15 is 9.31, rounded up to 10, less 1 gives 9 hours.
  EXPECT_EQ(form.TimeZoneBox()->currentText(), "GMT+09:00");
  // W turns it to -540.
  form.CoordinateEdit()->Frame()->Rows[Frame::PageDMS][1].Direction->setCurrentIndex(1);
  EXPECT_EQ(form.TimeZoneBox()->currentText(), "GMT-09:00");
  // Back to E, so the box shows GMT+09:00 again before automatic choice is switched off.
  form.CoordinateEdit()->Frame()->Rows[Frame::PageDMS][1].Direction->setCurrentIndex(0);
  // The press alone ends the automatic choice, with no zone picked. It also opens the list, which
  // is closed again before typing goes on.
  QTest::mousePress(form.TimeZoneBox(), Qt::LeftButton);
  form.TimeZoneBox()->hidePopup();
  EXPECT_FALSE(form.IsAutoTimeZone());
  Field(form, 1, 0)->clear();
  Type(Field(form, 1, 0), "100");  // would be GMT+06:00
  // 100 / 15 rounds up to 7, less 1 would give 6 hours; the zone from before the press must stay.
  EXPECT_EQ(form.TimeZoneBox()->currentText(), "GMT+09:00");
}

TEST_F(CoordinatesDialogTest, OpensAboveThePointAndKeepsTheTablesRecordOnOk) {
  TtmCoordinates coordinates;
  coordinates.PTD = &table;
  _PTD_PORT init{};
  init.Latitude = 35.45;   // 35 27 N
  init.Longitude = 139.65; // 139 39 E
  init.TimeZone = 9.0;
  QRect placed;
  QString zone;
  QString latitudeMinutes;
  backend.Then([&](QDialog& d) {
    placed = d.geometry();
    zone = CoordinatesFormOf(d).TimeZoneBox()->currentText();
    latitudeMinutes = Field(CoordinatesFormOf(d), 0, 1)->text();
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  ASSERT_EQ(coordinates.ShowModal(QPoint(400, 600), init, QChar()), QDialog::Accepted);
  // Left at x 400; bottom 20 above y 600.
  EXPECT_EQ(placed.left(), 400);
  EXPECT_EQ(placed.top() + placed.height(), 580);
  EXPECT_EQ(zone, "GMT+09:00");
  EXPECT_EQ(latitudeMinutes, "27");
  const _PTD_PORT result = coordinates.Result();
  // The initial record has an empty name, so this prefix shows that the result was built by the
  // table's GetPort and not handed back from init.
  EXPECT_EQ(std::strncmp(result.Name, "DEC:", 4), 0);
  EXPECT_NEAR(result.Latitude, 35.45, 1E-9);
  EXPECT_NEAR(result.Longitude, 139.65, 1E-9);
  EXPECT_DOUBLE_EQ(result.TimeZone, 9.0);
  // Cancel keeps the result of before.
  _PTD_PORT other = init;
  other.Latitude = -10;
  backend.ThenPress("Cancel");
  // The rejected call started from latitude -10, so a result overwritten on opening or on Cancel
  // would show up in the next check.
  EXPECT_EQ(coordinates.ShowModal(QPoint(400, 600), other, QChar()), QDialog::Rejected);
  EXPECT_NEAR(coordinates.Result().Latitude, 35.45, 1E-9);
  // Without a port table OK builds nothing and is not reported as OK.
  TtmCoordinates orphan;
  backend.ThenPress("OK");
  EXPECT_EQ(orphan.ShowModal(QPoint(400, 600), init, QChar()), QDialog::Rejected);
}

TEST_F(CoordinatesDialogTest, EnterInTheLongitudeBoxConfirmsAndEscapeCancels) {
  TtmCoordinates coordinates;
  coordinates.PTD = &table;
  backend.Then([&](QDialog& d) {
    ShowActive(d);
    TSetCoordinatesForm& form = CoordinatesFormOf(d);
    QComboBox* east = form.CoordinateEdit()->Frame()->Rows[Frame::PageDMS][1].Direction;
    Field(form, 0, 0)->clear();
    east->setFocus();
    QTest::keyClick(east, Qt::Key_Return);  // nothing entered: the message, still open
    EXPECT_EQ(d.result(), 0);
    EXPECT_TRUE(d.isVisible());
    // Degrees alone are enough: the minutes and seconds left empty count as zero, giving exactly
    // 10 and 20 below.
    Field(form, 0, 0)->setText("10");
    Field(form, 1, 0)->setText("20");
    QTest::keyClick(east, Qt::Key_Return);
    return d.result();
  });
  EXPECT_EQ(coordinates.ShowModal(QPoint(300, 400), _PTD_PORT{}, QChar()), QDialog::Accepted);
  // Checked before the second ShowModal, which would add another title to the list.
  EXPECT_EQ(backend.Shown, (QStringList{"Coordinates", "Please input coordinates."}));
  EXPECT_DOUBLE_EQ(coordinates.Result().Latitude, 10);
  EXPECT_DOUBLE_EQ(coordinates.Result().Longitude, 20);
  // Escape in a field clicks Cancel.
  backend.Then([&](QDialog& d) {
    ShowActive(d);
    QLineEdit* minutes = Field(CoordinatesFormOf(d), 0, 1);
    minutes->setFocus();
    QTest::keyClick(minutes, Qt::Key_Escape);
    return d.result();
  });
  EXPECT_EQ(coordinates.ShowModal(QPoint(300, 400), _PTD_PORT{}, QChar()), QDialog::Rejected);
  EXPECT_DOUBLE_EQ(coordinates.Result().Latitude, 10);
}

TEST_F(CoordinatesDialogTest, ATypedDigitStartsTheInput) {
  TtmCoordinates coordinates;
  coordinates.PTD = &table;
  QString text;
  int caret = -1;
  bool focused = false;
  backend.Then([&](QDialog& d) {
    ShowActive(d);
    QLineEdit* first = Field(CoordinatesFormOf(d), 0, 0);
    // Read before the next key, to capture what the opening digit alone did: its text, with the
    // caret behind it so that 5 makes 35 and not 53.
    text = first->text();
    caret = first->cursorPosition();
    focused = first->hasFocus();
    // 3 then 5: 35 N, then 139 E, OK.
    QTest::keyClick(first, '5');
    Type(Field(CoordinatesFormOf(d), 1, 0), "139");
    return tmtest::ScriptedModalBackend::Press(d, "OK");
  });
  ASSERT_EQ(coordinates.ShowModal(QPoint(100, 500), _PTD_PORT{}, QChar('3')), QDialog::Accepted);
  EXPECT_EQ(text, "3");
  EXPECT_EQ(caret, 1);
  EXPECT_TRUE(focused);
  EXPECT_DOUBLE_EQ(coordinates.Result().Latitude, 35);
  EXPECT_DOUBLE_EQ(coordinates.Result().Longitude, 139);
  // No zone was chosen: 139 / 15 rounds up to 10, less 1 gives 9 hours.
  EXPECT_DOUBLE_EQ(coordinates.Result().TimeZone, 9.0);
}

// The keys typed after the digit that opened the dialog: one held while the
// dialog was on its way, one that reached the dialog before it had the
// keyboard. Both go to its fields once it has the keyboard, in the order
// typed: 5 completes the degrees (the focus moves on), 2 is the minutes.
TEST_F(CoordinatesDialogTest, KeysTypedBeforeTheDialogHasTheKeyboardReachItInOrder) {
  TtmCoordinates coordinates;
  coordinates.PTD = &table;
  QWidget window;
  auto* cell = new QLineEdit(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  cell->setFocus();
  // Held since the digit (as the port cell holds it).
  TtmUserInput::THold hold;
  QTest::keyClick(cell, '5');
  EXPECT_EQ(cell->text(), "");
  // Its press and release.
  ASSERT_EQ(TtmUserInput::Instance().QueuedCount(), 2);
  QStringList before;
  QStringList after;
  bool modalBackendHolds = false;
  backend.Then([&](QDialog& d) {
    TSetCoordinatesForm& form = CoordinatesFormOf(d);
    // Read before the dialog is shown, as the holding must already be in force when the first key
    // arrives.
    modalBackendHolds = TtmModalBackend::IsHoldingInputUntilItHasTheKeyboard(d);
    // The step calls show() and not exec(), so modality has to be set by hand, and before showing
    // for Qt to apply it.
    d.setAttribute(Qt::WA_ShowModal, true);
    d.show();
    // Not active yet: the key goes to the dialog's focus widget.
    QWidget* focus = d.focusWidget();
    EXPECT_EQ(focus, Field(form, 0, 0));
    if (focus) QTest::keyClick(focus, '2');
    before = {Field(form, 0, 0)->text(), Field(form, 0, 1)->text()};
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    // Runs the event loop a little longer after activation, so the held keys can be delivered
    // before the fields are read.
    QTest::qWait(50);
    after = {Field(form, 0, 0)->text(), Field(form, 0, 1)->text()};
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  EXPECT_EQ(coordinates.ShowModal(QPoint(100, 500), _PTD_PORT{}, QChar('1'), &hold), QDialog::Rejected);
  EXPECT_TRUE(modalBackendHolds);
  EXPECT_EQ(before, (QStringList{"1", ""}));
  EXPECT_EQ(after, (QStringList{"15", "2"}));
  // The hold object is still in scope here, so it was ShowModal that ended the holding, not the
  // destructor.
  EXPECT_FALSE(hold.IsHolding());
  // Once handed over, the cell's window has its keys again.
  QTest::keyClick(cell, '7');
  EXPECT_EQ(cell->text(), "7");
}

}  // namespace
