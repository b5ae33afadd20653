#pragma once

// What a capped text field keeps of what a user types or pastes at its cap,
// shared by the tests of the grid's cell editor and of the dialogs' fields.
// A cap counts UTF-16 units; a character beyond U+FFFF (the ship U+1F6A2,
// D83D DEA2) takes two, a CJK ideograph of the basic plane (船 U+8239) one.
// A field keeps only whole characters: one that does not fit whole is not
// taken, and a paste is cut before its last whole character that fits.

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTest>
#include <QWidget>

#include <vector>

namespace tmtest {

inline const QString kShip = QString::fromUtf8("\xF0\x9F\x9A\xA2");      // U+1F6A2, two units
inline const QString kVessel = QString::fromUtf8("\xE8\x88\xB9");        // 船 U+8239, one unit
inline const QString kVesselPair = QString::fromUtf8("\xE8\x88\xB9\xE8\x88\xB6");  // 船舶
inline const QString kSea = QString::fromUtf8("\xE6\xB5\xB7");           // 海 U+6D77, one unit

// How the text goes in after the field already holds Held (typed).
enum class TCapFeed { Typed, Pasted };

struct TCappedTextCase {
  const char* Name;
  TCapFeed Feed;
  QString Held;   // typed first, key by key
  QString Added;  // then typed key by key, or pasted at once
  QString Kept;   // the field's text afterwards
};

// The cases at a cap of ACap units (ACap at least 4), worked out by hand:
// - typed, emoji at the cap: ACap - 2 units held, a ship fills the last two
//   and a second ship finds no room;
// - typed, a pair across the cap: one unit left, the ship is not taken (no
//   half of it), and a "b" after it still fits;
// - typed, CJK at the cap: one unit left, 船 fills it and 舶 is not taken;
// - pasted, emoji at the cap: 4 units left for "xy", a ship and "z": "xy" and
//   the ship fill them;
// - pasted, a pair across the cap: 3 units left: "xy" and the ship's first
//   half would fill them, so only "xy" is kept;
// - pasted, CJK at the cap: 2 units left for 船舶海: 船舶 is kept.
inline std::vector<TCappedTextCase> CappedTextCases(int ACap) {
  const auto held = [ACap](int ALeft) { return QString(ACap - ALeft, QLatin1Char('a')); };
  const QString xyShipZ = QStringLiteral("xy") + kShip + QStringLiteral("z");
  return {
      {"typed: emoji at the cap", TCapFeed::Typed, held(2), kShip + kShip, held(2) + kShip},
      {"typed: a pair across the cap", TCapFeed::Typed, held(1), kShip + QStringLiteral("b"),
       held(1) + QStringLiteral("b")},
      {"typed: CJK at the cap", TCapFeed::Typed, held(1), kVesselPair, held(1) + kVessel},
      {"pasted: emoji at the cap", TCapFeed::Pasted, held(4), xyShipZ, held(4) + QStringLiteral("xy") + kShip},
      {"pasted: a pair across the cap", TCapFeed::Pasted, held(3), xyShipZ, held(3) + QStringLiteral("xy")},
      {"pasted: CJK at the cap", TCapFeed::Pasted, held(2), kVesselPair + kSea, held(2) + kVesselPair},
  };
}

// Each whole character as one key press to the widget that has the focus at
// that moment (a grid opens its cell editor on the first), as the window
// system delivers a typed character: its code point as the key, the
// character as the text.
inline void TypeWholeCharacters(const QString& AText) {
  for (const char32_t code : AText.toUcs4()) {
    const QString character = QString::fromUcs4(&code, 1);
    QWidget* target = QApplication::focusWidget();
    if (!target) return;
    const Qt::Key key = code < 0x80 ? Qt::Key(QChar::toUpper(code)) : Qt::Key(code);
    QTest::sendKeyEvent(QTest::Click, target, key, character, Qt::NoModifier);
  }
}

// Puts the text on the clipboard and pastes it with Ctrl+V into the widget
// that has the focus.
inline void PasteText(const QString& AText) {
  QApplication::clipboard()->setText(AText);
  if (QWidget* target = QApplication::focusWidget()) QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
}

// Held typed, then Added typed or pasted, into the focused widget.
inline void FeedCappedText(const TCappedTextCase& ACase) {
  TypeWholeCharacters(ACase.Held);
  if (ACase.Feed == TCapFeed::Typed) {
    TypeWholeCharacters(ACase.Added);
  } else {
    PasteText(ACase.Added);
  }
}

}  // namespace tmtest
