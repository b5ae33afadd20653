// Digits typed quickly into an empty port cell on a desktop whose window
// manager is slow to hand the "Coordinates" dialog the keyboard: the first
// digit opens the dialog, and every key typed after it, at any pace, reaches
// the dialog's fields whole and in order, in the port rotation and in the
// cargo list's port cells alike. The keys come from the X server's keyboard
// (xdotool), as a user's do; the window manager is held while they are typed
// and for a moment after, so the dialog is on its way (shown, blocking the
// workbook window) and not yet active meanwhile.

#include "tmDesktopFixture.h"

#include "ui/port/mvCoordinateEdit.h"
#include "ui/port/mvCoordinateEditFrame.h"
#include "ui/port/mvSetCoordinates.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>

#include <thread>

namespace tmjourney {
namespace {

using DesktopCoordinatesJourney = DesktopJourneyTest;

// What is typed, and the latitude fields of the dialog's degrees, minutes and
// seconds page afterwards. Worked by hand: the first digit starts the degrees;
// two digits fill the degrees and the focus moves on to the minutes; a blank
// is no digit and the field drops it; two digits fill the minutes and the
// focus moves on to the seconds.
struct TTyped {
  const char* Text;
  const char* Degrees;
  const char* Minutes;
  const char* Seconds;
};

const TTyped kTyped[] = {
    {"152", "15", "2", ""},
    {"15 2 30", "15", "23", "0"},
};
const int kGapsMs[] = {0, 30, 70};
// How long the window manager is held after the last key.
constexpr int kHeldAfterTypingMs = 300;

// The empty port cells typed into: a line of the port rotation, the loading
// port of the cargo list's first line.
const TCell kCells[] = {{"PortRotationView", "PortName", 1}, {"CargoView", "LoadingPort", 0}};

// The latitude fields of the DMS page of the Coordinates dialog that is up.
QStringList LatitudeFields() {
  return OnGui([] {
    auto* form = qobject_cast<TSetCoordinatesForm*>(QApplication::activeModalWidget());
    if (!form) return QStringList{QStringLiteral("<no dialog>")};
    const TCoordinateRow& latitude = form->CoordinateEdit()->Frame()->Rows[TCoordinateEditFrame::PageDMS][0];
    return QStringList{latitude.Fields[0]->text(), latitude.Fields[1]->text(), latitude.Fields[2]->text()};
  });
}

// Whether the Coordinates dialog is up and has the keyboard (on the GUI thread).
bool IsCoordinatesActive() {
  QWidget* modal = QApplication::activeModalWidget();
  return qobject_cast<TSetCoordinatesForm*>(modal) && QApplication::activeWindow() == modal;
}

TEST_F(DesktopCoordinatesJourney, DigitsTypedQuicklyIntoAPortCellReachTheDialogWhole) {
  TM_ON_DESKTOP();
  const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
  ReturningUser();
  Run([&xdotool](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    for (const TCell& cell : kCells) {
      for (const TTyped& typed : kTyped) {
        for (const int gap : kGapsMs) {
          const std::string name = cell.View.toStdString() + " \"" + typed.Text + "\" " + std::to_string(gap) + " ms";
          ASSERT_TRUE(d.ClickCell(cell)) << name;
          ASSERT_TRUE(d.Eventually([&] { return d.FocusedCell().endsWith(QStringLiteral(" ") + cell.Column); }))
              << name << ": " << d.FocusedCell().toStdString();
          {
            ASSERT_TRUE(HoldWindowManager(true)) << name;
            const auto goOn = qScopeGuard([] { HoldWindowManager(false); });
            const int typing = QProcess::execute(xdotool, {QStringLiteral("type"), QStringLiteral("--delay"),
                                                           QString::number(gap), QString::fromLatin1(typed.Text)});
            ASSERT_EQ(typing, 0) << name;
            std::this_thread::sleep_for(std::chrono::milliseconds(kHeldAfterTypingMs));
          }
          ASSERT_TRUE(d.WaitForModal("Coordinates")) << name << ": " << d.WindowTitles().join('|').toStdString();
          ASSERT_TRUE(d.WaitUntil(&IsCoordinatesActive, 10000)) << name;
          const QStringList expected{QString::fromLatin1(typed.Degrees), QString::fromLatin1(typed.Minutes),
                                     QString::fromLatin1(typed.Seconds)};
          // Read once the keys have all come in: the fields then stay as they are.
          d.Settle();
          EXPECT_TRUE(d.Eventually([&] { return LatitudeFields() == expected; }, 3000))
              << name << ": " << LatitudeFields().join(QStringLiteral(" | ")).toStdString();
          d.Key(Qt::Key_Escape);
          ASSERT_TRUE(d.WaitForNoModal()) << name << ": " << d.ModalTitle().toStdString();
        }
      }
    }
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
