// The cap's guard beyond typing and pasting (the shared table of the grid and
// dialog tests): texts the program sets, a lone surrogate pasted on its own,
// a field's own figure rule, the field's modified flag and a changed cap.

#include "common/widgets/tmTextCap.h"

#include "tmCappedText.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

const QChar kLoneHigh(0xD83D);  // the first half of the ship
const QChar kLoneLow(0xDEA2);   // its second half

class TextCapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
  }
  QLineEdit field;
};

// A text the program sets (a record shown in its field) is cut like a paste;
// a lone half in it, from whatever source, is not kept.
TEST_F(TextCapTest, ASetTextKeepsWholeCharactersAndNoLoneHalf) {
  TtmTextCap::Set(&field, 6);
  const QString ship = tmtest::kShip;
  const struct {
    const char* Name;
    QString Set;
    QString Kept;
  } cases[] = {
      // "abcde" and a ship: 7 units; the sixth is the ship's first half.
      {"a pair across the cap", QStringLiteral("abcde") + ship, QStringLiteral("abcde")},
      {"a pair at the cap", QStringLiteral("abcd") + ship + QStringLiteral("e"), QStringLiteral("abcd") + ship},
      {"a lone high half inside", QStringLiteral("ab") + kLoneHigh + QStringLiteral("cd"), QStringLiteral("abcd")},
      {"a lone low half first", kLoneLow + QStringLiteral("abc"), QStringLiteral("abc")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    field.setText(c.Set);
    EXPECT_EQ(field.text(), c.Kept);
  }
}

// A lone half pasted into the middle of the text goes, and the caret stays
// after what was pasted.
TEST_F(TextCapTest, ALoneHalfPastedIntoTheTextIsNotKept) {
  TtmTextCap::Set(&field, 20);
  field.setText(QStringLiteral("abcd"));
  field.setCursorPosition(2);
  tmtest::PasteText(QStringLiteral("x") + kLoneLow + QStringLiteral("y"));
  EXPECT_EQ(field.text(), QStringLiteral("abxycd"));
  EXPECT_EQ(field.cursorPosition(), 4);
}

// A field's own rule (figures only) keeps working inside the guard: a letter,
// or a character beyond U+FFFF at the cap, is refused whole; a second Set
// changes the cap and keeps the rule.
TEST_F(TextCapTest, AFieldsOwnRuleStaysAndACapSetAgainKeepsIt) {
  field.setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), &field));
  TtmTextCap::Set(&field, 4);
  tmtest::TypeWholeCharacters(QStringLiteral("12a3"));
  EXPECT_EQ(field.text(), QStringLiteral("123"));
  // One unit left: the ship's first half would fit, the rule refuses it.
  tmtest::TypeWholeCharacters(tmtest::kShip);
  EXPECT_EQ(field.text(), QStringLiteral("123"));
  // "123", then "45b67" at 6 units: the letter is refused, "456" fill the
  // cap and the 7 finds no room.
  TtmTextCap::Set(&field, 6);
  tmtest::TypeWholeCharacters(QStringLiteral("45b67"));
  EXPECT_EQ(field.text(), QStringLiteral("123456"));
  EXPECT_EQ(field.maxLength(), 6);
}

// Fields that write their value only when the user changed it (isModified)
// still see the typing after a half was taken out at the cap.
TEST_F(TextCapTest, TheFieldStaysModifiedWhenAHalfIsTakenOut) {
  TtmTextCap::Set(&field, 3);
  field.setText(QString());
  ASSERT_FALSE(field.isModified());
  tmtest::TypeWholeCharacters(QStringLiteral("ab") + tmtest::kShip);
  EXPECT_EQ(field.text(), QStringLiteral("ab"));
  EXPECT_TRUE(field.isModified());
}

}  // namespace
