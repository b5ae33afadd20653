// Ports typed into the port rotation as a user types them: a name that several
// ports share, a name with a state after it, a position in the decimal form
// and a name with its accent, each with Enter; then a position typed quickly
// into an empty line, its digits, Tab past the N/S box and the longitude all
// on their way before the coordinates dialog is up, none of them lost. Then
// names the trade writes otherwise than the port index, and the index's own;
// and names the trade writes without the index's word for bay or roads, the
// town's river or the "St" of its spelling.

#include "tmJourneyFixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace tmjourney {
namespace {

using TypedPortsJourney = JourneyTest;

TCell Line(int ARow) { return {"PortRotationView", "PortName", ARow}; }

// Each character as its own key, as the driver types; a letter outside
// Latin-1's plain letters (the accent of "Gdańsk") goes to the focused field
// as a key that carries it.
void TypeUnicode(TDriver& d, const QString& AText) {
  for (const QChar c : AText) {
    if (c.unicode() < 0x80) {
      d.Type(QString(c));
      continue;
    }
    OnGui([c] {
      if (QWidget* focus = QApplication::focusWidget()) {
        QTest::sendKeyEvent(QTest::Press, focus, Qt::Key_unknown, QString(c), {});
        QTest::sendKeyEvent(QTest::Release, focus, Qt::Key_unknown, QString(c), {});
      }
    });
    d.Settle();
  }
}

// The keys all posted at once to the focused widget, as a quick typist's keys
// wait in the window system's queue while the program works.
void QueueKeys(const QList<QPair<int, QString>>& AKeys) {
  OnGui([AKeys] {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    for (const auto& [key, text] : AKeys) {
      QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
      QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
    }
  });
}

// One typed text a line and what the line then shows.
struct TTypedLine {
  const char* Typed;
  const char* Shown;
};

// Types each text into the next port line from the first, each with Enter, and
// waits for the line to show its port.
bool TypeLines(TDriver& d, std::initializer_list<TTypedLine> ALines) {
  int row = 0;
  for (const TTypedLine& line : ALines) {
    if (!d.ClickCell(Line(row))) {
      ADD_FAILURE() << "no port line " << row;
      return false;
    }
    TypeUnicode(d, QString::fromUtf8(line.Typed));
    d.Key(Qt::Key_Return);
    if (!d.Eventually([&] { return d.CellText(Line(row)) == QString::fromUtf8(line.Shown); })) {
      ADD_FAILURE() << row << ": " << d.CellText(Line(row)).toStdString() << " | " << d.ModalText().toStdString();
      return false;
    }
    ++row;
  }
  return true;
}

QList<QPair<int, QString>> Digits(const char* ADigits) {
  QList<QPair<int, QString>> keys;
  for (const char* c = ADigits; *c; ++c) keys << qMakePair(int(Qt::Key_0) + (*c - '0'), QString(QLatin1Char(*c)));
  return keys;
}

TEST_F(TypedPortsJourney, TypedPortsAndAQuicklyTypedPosition) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());

    // Each typed name with Enter: the list's first entry, or the port table's
    // look-up where no entry begins with the text. Index figures of the port
    // table: LAGOS of Nigeria (+01:00, not the Greek or the Portuguese one),
    // NEWCASTLE of Australia (+10:00), GDANSK (+01:00); the position with the
    // zone of its longitude, 129.04 E being nearest 135 E = +09:00.
    ASSERT_TRUE(TypeLines(d, {
                                 {"Lagos", "LAGOS (NG) [+01:00]"},
                                 {"Newcastle (NSW)", "NEWCASTLE (AU) [+10:00]"},
                                 {"DEC:35.1 129.04", "35\u00BA 06' 00\" N 129\u00BA 02' 24\" E [+09:00]"},
                                 {"Gda\u0144sk", "GDANSK (PL) [+01:00]"},
                             }));
    EXPECT_FALSE(d.WaitForModal("Cannot find Port", kWait)) << d.ModalBox().toStdString();

    // 1 12 00 N, Tab past the N/S box, 103 48 00 E, all queued behind the
    // first digit, which opens the dialog on a later turn.
    ASSERT_TRUE(d.ClickCell(Line(4)));
    QList<QPair<int, QString>> keys = Digits("011200");
    keys << qMakePair(int(Qt::Key_Tab), QStringLiteral("\t"));
    keys += Digits("1034800");
    QueueKeys(keys);
    ASSERT_TRUE(d.WaitForModal("Coordinates")) << d.WindowTitles().join('|').toStdString();
    d.Settle();
    ASSERT_TRUE(d.Click("OK"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    // 103.8 E is nearest 105 E: +07:00.
    EXPECT_TRUE(d.Eventually([&] {
      return d.CellText(Line(4)) == QStringLiteral("1\u00BA 12' 00\" N 103\u00BA 48' 00\" E [+07:00]");
    })) << d.CellText(Line(4)).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// Names the trade writes and the World Port Index's own names of renamed
// ports, each with Enter: the port the trade means, shown under the table's
// name. Zones are the standard times of Sweden, Korea, France, Vietnam,
// Spain, Chile and Costa Rica (+01:00, +09:00, +01:00, +07:00, +01:00,
// -04:00, -06:00). PUERTO CALDERA of Chile and of Costa Rica are equal
// harbours that the trade calls CALDERA: the index's name alone gives
// neither (the box says so), the bare name the list's first, Chile's.
TEST_F(TypedPortsJourney, TradeNamesAndIndexNames) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.ClickCell(Line(0)));
    d.Type(QStringLiteral("Puerto Caldera"));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Cannot find Port (Puerto Caldera)"))) << d.ModalText().toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalText().toStdString();
    EXPECT_EQ(d.CellText(Line(0)), QString());
    ASSERT_TRUE(TypeLines(d, {
                                 // The index's names GOTEBORG and PUSAN, not in the drop-down list.
                                 {"Goteborg", "GOTHENBURG (SE) [+01:00]"},
                                 {"Pusan", "BUSAN (KR) [+09:00]"},
                                 // France's port (DUNKERQUE PORT EST), not the Lake Erie harbour.
                                 {"Dunkirk", "DUNKIRK (FR) [+01:00]"},
                                 {"Hai Phong", "HAIPHONG (VN) [+07:00]"},
                                 // Equal harbours of Spain and the Northern Marianas: Spain's code first.
                                 {"Rota", "ROTA (ES) [+01:00]"},
                                 {"Caldera", "CALDERA (CL) [-04:00]"},
                                 {"Puerto Caldera (CR)", "CALDERA (CR) [-06:00]"},
                             }));
    EXPECT_FALSE(d.WaitForModal("Cannot find Port", kWait)) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// KINGSTON UPON HULL is HULL and owns the name, so the Gatineau harbour is
// "HULL (CA)"; RADA PUNTA ARENAS, ST JOHN (New Brunswick) and BUKHTA NAGAYEVA
// (MAGADAN) are found by the names the trade writes. Zones are the standard
// times of the United Kingdom, Quebec, Chile's Magallanes region, New
// Brunswick and Magadan (+00:00, -05:00, -03:00, -04:00, +11:00).
TEST_F(TypedPortsJourney, TradeNamesWithoutTheIndexsWords) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(TypeLines(d, {
                                 {"Hull", "HULL (GB) [+00:00]"},
                                 {"Hull (CA)", "HULL (CA) [-05:00]"},
                                 {"Punta Arenas", "PUNTA ARENAS (CL) [-03:00]"},
                                 {"Saint John", "SAINT JOHN (CA) [-04:00]"},
                                 {"Magadan", "MAGADAN (RU) [+11:00]"},
                             }));
    EXPECT_FALSE(d.WaitForModal("Cannot find Port", kWait)) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
