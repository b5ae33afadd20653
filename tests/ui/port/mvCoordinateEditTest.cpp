/*
 * Checks an editor for latitude and longitude that offers the same position on three pages:
 * degrees, minutes and seconds; degrees and decimal minutes; and decimal degrees. Most tests send
 * real key presses to the fields of an active window, then read the other pages or the getters to
 * see whether the value was carried over. The conversions between notations are also tested alone
 * as static functions. The last test follows the chosen page through the registry helpers from one
 * editor to the next.
 */
#include "common/system/mvRegUtils.h"
#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvCoordinateEditFrame.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTabWidget>
#include <QTest>

namespace {

using Frame = TCoordinateEditFrame;

class CoordinateEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.resize(260, 120);
    edit = new TmvCoordinateEdit(&window);
    edit->move(5, 5);
    window.show();
    window.activateWindow();
    // Focus only reaches a widget of the application while its window is active. Without this
    // wait, Type could find no focused widget to send its keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // ACoordinate is 0 for latitude and 1 for longitude. AIndex 0 is the degrees and 1 the minutes;
  // 2 is the seconds on the DMS page and the hundredths of a minute on the DM page. The decimal
  // page is read through index 0 alone.
  QLineEdit* Field(int APage, int ACoordinate, int AIndex) const {
    return edit->Frame()->Rows[size_t(APage)][size_t(ACoordinate)].Fields[size_t(AIndex)];
  }
  QComboBox* Direction(int APage, int ACoordinate) const {
    return edit->Frame()->Rows[size_t(APage)][size_t(ACoordinate)].Direction;
  }
  // Types into the field that has the focus, one key at a time.
  void Type(QLineEdit* AStart, const char* AText) {
    AStart->setFocus();
    // The focused widget is looked up again for every key. When a full field passes the focus on,
    // the next digit lands in the following field, so "351230" fills three of them.
    for (const char* c = AText; *c; ++c) QTest::keyClick(QApplication::focusWidget(), *c);
  }
  double DecimalField(int ACoordinate) const {
    // The field uses the decimal separator of the locale, so the text is read with the same
    // locale. An empty field reads as 0.
    return QLocale().toDouble(Field(Frame::PageDecimal, ACoordinate, 0)->text());
  }

  tmtest::ScopedHome home;
  QWidget window;
  TmvCoordinateEdit* edit = nullptr;
};

TEST_F(CoordinateEditTest, DmsInputShowsOnTheDecimalPage) {
  EXPECT_EQ(edit->size(), QSize(237, 98));
  ASSERT_EQ(edit->EditorType(), TmvCoordinateEditorType::etDMS);
  // Full fields move on by themselves: 35 12 30 N, then 139 39 00 E.
  Type(Field(Frame::PageDMS, 0, 0), "351230");
  Type(Field(Frame::PageDMS, 1, 0), "1393900");
  EXPECT_EQ(Field(Frame::PageDMS, 0, 1)->text(), "12");
  EXPECT_EQ(Field(Frame::PageDMS, 1, 1)->text(), "39");
  edit->Frame()->PageControl->setCurrentIndex(Frame::PageDecimal);
  // 35 + 12/60 + 30/3600 = 35.2083333; 139 + 39/60 = 139.65.
  EXPECT_NEAR(DecimalField(0), 35.208333, 5E-7);
  EXPECT_NEAR(DecimalField(1), 139.65, 1E-9);
  // DM: 12' 30" = 12.50'.
  EXPECT_EQ(Field(Frame::PageDM, 0, 1)->text(), "12");
  // The DM page has its values although it was never opened.
  EXPECT_EQ(Field(Frame::PageDM, 0, 2)->text(), "50");
  EXPECT_NEAR(edit->GetLatitude(), 35.2083333, 1E-7);
  // The decimal page has no hint, unlike the DM page with its "Degree, Minutes".
  EXPECT_EQ(edit->Frame()->PageControl->toolTip(), QString());
}

TEST_F(CoordinateEditTest, DegreeFieldsEmptyOrMoveOnByTheTable) {
  struct Case {
    int Coordinate;
    const char* Keys;
    const char* Text;   // left in the degree field
    // Whether the focus went on to the minutes. It must stay when the field was emptied or when
    // another digit could still follow.
    bool MovedOn;
  };
  const Case cases[] = {
      {0, "95", "", false},    // 95 >= 90 empties the latitude degrees
      {0, "45", "45", true},
      {0, "7", "7", false},
      {1, "95", "95", true},   // two digits with a first digit above 1
      {1, "12", "12", false},  // could still become 120..179
      {1, "123", "123", true},
      {1, "190", "", false},   // 190 >= 180 empties
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    QLineEdit* degrees = Field(Frame::PageDMS, c.Coordinate, 0);
    // All cases share one editor, so digits left by the case before would count as part of the new
    // number.
    degrees->clear();
    Type(degrees, c.Keys);
    EXPECT_EQ(degrees->text(), c.Text);
    EXPECT_EQ(window.focusWidget() == Field(Frame::PageDMS, c.Coordinate, 1), c.MovedOn);
  }
  // Minutes of 60 empty; letters never enter a number field.
  QLineEdit* minutes = Field(Frame::PageDMS, 0, 1);
  minutes->clear();
  // The letter is dropped, so 6 and 0 meet as 60 and the field is emptied. Had the letter got in,
  // the text would not be empty.
  Type(minutes, "6a0");
  EXPECT_EQ(minutes->text(), "");
  // The decimal field takes one separator, never as its first character.
  QLineEdit* decimal = Field(Frame::PageDecimal, 0, 0);
  const char point = QLocale().decimalPoint().at(0).toLatin1();
  // The first separator is refused because the field is empty, the second is taken after 12, the
  // third is refused as a repeat, and x is no digit. That leaves 12, the separator and 5.
  const char keys[] = {point, '1', '2', point, '5', point, 'x', '\0'};
  Type(decimal, keys);
  EXPECT_EQ(decimal->text(), QStringLiteral("12") + QLocale().decimalPoint() + QStringLiteral("5"));
}

TEST_F(CoordinateEditTest, DirectionsStayInStepAndNegateTheValue) {
  // Index 1 is S. The choice reaches the latitude box of every page but leaves the longitude at E.
  Direction(Frame::PageDMS, 0)->setCurrentIndex(1);
  EXPECT_EQ(Direction(Frame::PageDM, 0)->currentText(), "S");
  EXPECT_EQ(Direction(Frame::PageDecimal, 0)->currentText(), "S");
  EXPECT_EQ(Direction(Frame::PageDecimal, 1)->currentText(), "E");
  Type(Field(Frame::PageDMS, 0, 0), "33");
  // The field holds 33 without a sign; the S alone makes the value negative.
  EXPECT_DOUBLE_EQ(edit->GetLatitude(), -33);
  // A negative longitude turns the longitude boxes to W.
  edit->SetLongitude(-70.5);
  EXPECT_EQ(Direction(Frame::PageDMS, 1)->currentText(), "W");
  // The fields show the size of the value, 70.5 = 70 degrees 30 minutes, and the W carries the
  // sign.
  EXPECT_EQ(Field(Frame::PageDMS, 1, 1)->text(), "30");
  EXPECT_DOUBLE_EQ(edit->GetLongitude(), -70.5);
}

TEST_F(CoordinateEditTest, PagesCarryOnlyAPositionOffBothZeroLines) {
  // On the equator: latitude 0, longitude 100.
  Type(Field(Frame::PageDMS, 0, 0), "0");
  Type(Field(Frame::PageDMS, 1, 0), "100");
  edit->Frame()->PageControl->setCurrentIndex(Frame::PageDecimal);
  // A latitude of 0 keeps the whole position from being carried, so the longitude of 100 does not
  // arrive on the new page either.
  EXPECT_EQ(Field(Frame::PageDecimal, 0, 0)->text(), "");
  EXPECT_EQ(Field(Frame::PageDecimal, 1, 0)->text(), "");
  // The first field of the new page has the focus, the hint follows.
  EXPECT_EQ(window.focusWidget(), Field(Frame::PageDecimal, 0, 0));
  edit->Frame()->PageControl->setCurrentIndex(Frame::PageDM);
  EXPECT_EQ(edit->Frame()->PageControl->toolTip(), "Degree, Minutes");
}

TEST_F(CoordinateEditTest, WritingCarriesSixtySecondsAndMinutesIntoTheDegrees) {
  // 10.9999999 is 10 deg 59.999994 min: 10 59 60 on DMS and 10 60.00 on DM
  // once rounded, both carried to 11 00 00.
  edit->SetLatitude(10.9999999);
  EXPECT_EQ(Field(Frame::PageDMS, 0, 0)->text(), "11");
  EXPECT_EQ(Field(Frame::PageDMS, 0, 1)->text(), "00");
  EXPECT_EQ(Field(Frame::PageDMS, 0, 2)->text(), "00");
  EXPECT_EQ(Field(Frame::PageDM, 0, 0)->text(), "11");
  EXPECT_EQ(Field(Frame::PageDM, 0, 1)->text(), "00");
  EXPECT_EQ(Field(Frame::PageDM, 0, 2)->text(), "00");
  // Limits: 95 latitude shows 90, 200 longitude 180, 1E-8 shows 0.
  edit->SetLatitude(95);
  EXPECT_EQ(Field(Frame::PageDMS, 0, 0)->text(), "90");
  edit->SetLongitude(200);
  EXPECT_EQ(Field(Frame::PageDMS, 1, 0)->text(), "180");
  edit->SetLongitude(1E-8);
  // The DMS page pads a zero to two digits, while the decimal page shows a single one.
  EXPECT_EQ(Field(Frame::PageDMS, 1, 0)->text(), "00");
  EXPECT_EQ(Field(Frame::PageDecimal, 1, 0)->text(), "0");
}

TEST_F(CoordinateEditTest, EnterActsAsTabAClickSelectsAndKeyEventsComeFirst) {
  QLineEdit* degrees = Field(Frame::PageDMS, 0, 0);
  degrees->setFocus();
  QTest::keyClick(degrees, Qt::Key_Return);
  EXPECT_EQ(window.focusWidget(), Field(Frame::PageDMS, 0, 1));
  QComboBox* north = Direction(Frame::PageDMS, 0);
  north->setFocus();
  QTest::keyClick(north, Qt::Key_Return);
  // The direction box is the last stop of the latitude, so Enter goes on to the longitude degrees.
  EXPECT_EQ(window.focusWidget(), Field(Frame::PageDMS, 1, 0));
  // A left click selects the whole field.
  QLineEdit* minutes = Field(Frame::PageDMS, 0, 1);
  minutes->setText("27");
  QTest::mouseClick(minutes, Qt::LeftButton, {}, QPoint(4, 4));
  // Pending events run before the selection is read, so a selection made after the click itself
  // counts too.
  QCoreApplication::processEvents();
  EXPECT_EQ(minutes->selectedText(), "27");
  // A key used up by OnKeyDown never reaches the field.
  edit->OnKeyDown = [](QObject*, QKeyEvent* AEvent) { return AEvent->key() == Qt::Key_7; };
  minutes->clear();
  Type(minutes, "17");
  EXPECT_EQ(minutes->text(), "1");
}

TEST(CoordinateNotation, ReadAndSplitByArithmetic) {
  // 35 12 30 = 35 + 12/60 + 30/3600 = 35.2083333.
  EXPECT_NEAR(TmvCoordinateEdit::ReadDMS(35, 12, 30, 0), 35.2083333333, 1E-9);
  // 12.5 minutes = 0.2083333 degrees; 45 30 15.50 = 45 + 30/60 + 15.5/3600 = 45.5043056.
  EXPECT_NEAR(TmvCoordinateEdit::ReadDM(35, 12, 50, 0), 35.2083333333, 1E-9);
  // The fourth number is hundredths of a second, so 15 and 50 make 15.50. In ReadDM the third is
  // hundredths of a minute, 12 and 50 making 12.50.
  EXPECT_NEAR(TmvCoordinateEdit::ReadDMS(45, 30, 15, 50), 45.5043055556, 1E-9);
  using Parts = std::array<int, 4>;
  EXPECT_EQ(TmvCoordinateEdit::SplitDMS(35.2083333333), (Parts{35, 12, 30, 0}));
  EXPECT_EQ(TmvCoordinateEdit::SplitDM(35.2083333333), (Parts{35, 12, 50, 0}));
  EXPECT_EQ(TmvCoordinateEdit::SplitDMS(139.65), (Parts{139, 39, 0, 0}));
  // The carry goes through both steps: 60.00 seconds make the 60th minute, and that makes the 11th
  // degree.
  EXPECT_EQ(TmvCoordinateEdit::SplitDMS(10.9999999), (Parts{11, 0, 0, 0}));
  EXPECT_EQ(TmvCoordinateEdit::SplitDM(10.9999999), (Parts{11, 0, 0, 0}));
  // 89.99999999 rounds to 90 00 00 and stays within the latitude limit.
  EXPECT_EQ(TmvCoordinateEdit::SplitDMS(89.99999999), (Parts{90, 0, 0, 0}));
}

TEST(CoordinateEditPages, TheLastPageComesFirstNextTime) {
  tmtest::ScopedHome home;
  {
    TmvCoordinateEdit first;
    // Nothing has been stored yet, so the editor starts on DMS.
    EXPECT_EQ(first.EditorType(), TmvCoordinateEditorType::etDMS);
    first.Frame()->PageControl->setCurrentIndex(Frame::PageDM);
  }
  // The fallback of -1 is no page number, so a missing entry cannot pass for a stored one. The
  // first editor is gone by now, so its choice has to be in the registry already.
  EXPECT_EQ(mvRegUtils::RegReadInteger(TmvCoordinateEdit::kRegistryKey, TmvCoordinateEdit::kRegistryValue, -1), 1);
  {
    TmvCoordinateEdit second;
    EXPECT_EQ(second.EditorType(), TmvCoordinateEditorType::etDM);
  }
  // The distance program stores Decimal.
  mvRegUtils::RegWriteInteger("Software\\Mavrel\\Distance", "Coordinate Input Type", 2);
  TmvCoordinateEdit third;
  EXPECT_EQ(third.EditorType(), TmvCoordinateEditorType::etDecimal);
  // Without saving, a page change leaves the registry alone.
  third.SaveEditorType = false;
  third.Frame()->PageControl->setCurrentIndex(Frame::PageDMS);
  EXPECT_EQ(mvRegUtils::RegReadInteger(TmvCoordinateEdit::kRegistryKey, TmvCoordinateEdit::kRegistryValue, -1), 2);
}

}  // namespace
