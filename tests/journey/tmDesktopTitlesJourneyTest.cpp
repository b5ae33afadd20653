// Window titles as the window system holds them (the name the window manager's
// title bar and task list show): each window's own caption and nothing after
// it. The workbook window names the workbook and the application title, and
// the user once signed in; a box of the program's catalogue carries the caption
// of its kind, the coordinates dialog its own, and a box of the maker's message
// helpers the maker's box caption "Mavrel".

#include "tmDesktopFixture.h"

#include "sheetview/workbook/tmWorkbookForm.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace tmjourney {
namespace {

using DesktopTitlesJourney = DesktopJourneyTest;

// The application title: product name, version and build of the program.
const QString kApplicationTitle = QStringLiteral("Tallymar 3.2.1.8 (Build 3218)");
const QString kUserID = QStringLiteral("hana@charterer.example");

// The window system's name of an X window (its _NET_WM_NAME, else WM_NAME, as
// xdotool reads them); "<no window>" when there is none to ask about.
QString WindowSystemName(WId AWindow) {
  if (!AWindow) return QStringLiteral("<no window>");
  QProcess xdotool;
  xdotool.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")),
                {QStringLiteral("getwindowname"), QString::number(AWindow)});
  if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0) return QStringLiteral("<no window>");
  QString name = QString::fromUtf8(xdotool.readAllStandardOutput());
  if (name.endsWith(QLatin1Char('\n'))) name.chop(1);
  return name;
}

// The X window of the visible workbook window, of the box or dialog the program
// waits on; 0 when there is none.
WId WorkbookWindow() {
  return OnGui([] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (qobject_cast<TtmWorkbookForm*>(window) && window->isVisible()) return window->internalWinId();
    }
    return WId(0);
  });
}

WId ModalWindow() {
  return OnGui([] {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal->internalWinId() : WId(0);
  });
}

// Waits until the window system names the window as expected; the name it
// holds at the end.
QString NameOnceItIs(TDriver& ADriver, const std::function<WId()>& AWindow, const QString& AExpected) {
  QString name;
  ADriver.Eventually([&] {
    name = WindowSystemName(AWindow());
    return name == AExpected;
  }, 5000);
  return name;
}

TEST_F(DesktopTitlesJourney, TheWindowSystemShowsEachWindowsCaptionAndNothingAfterIt) {
  TM_ON_DESKTOP();
  ReturningUser();
  Run([](TDriver& d) {
    // Not signed in yet: "<workbook> - <application title>", the new workbook
    // of the run named "Work" and its number.
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Sign In")));
    const QString workbook = QStringLiteral("Work1");
    EXPECT_EQ(NameOnceItIs(d, WorkbookWindow, workbook + " - " + kApplicationTitle),
              workbook + " - " + kApplicationTitle);

    // Signed in: "<workbook> - <application title> - [<user id>] Signed In".
    ASSERT_TRUE(SignIn(d, kUserID));
    ASSERT_TRUE(d.WaitForNoModal());
    const QString signedIn = workbook + " - " + kApplicationTitle + " - [" + kUserID + "] Signed In";
    EXPECT_EQ(NameOnceItIs(d, WorkbookWindow, signedIn), signedIn);

    // A box of the program's catalogue: an information box for a port no one knows.
    const TCell port{"PortRotationView", "PortName", 1};
    ASSERT_TRUE(d.ClickCell(port));
    d.Type(QStringLiteral("Qzxport"));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Cannot find Port (Qzxport)")));
    EXPECT_EQ(NameOnceItIs(d, ModalWindow, QStringLiteral("Information")), QStringLiteral("Information"));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();

    // A digit typed into the port cell opens the coordinates dialog; OK on a
    // position of 0 and 0 brings the maker's box that asks for one.
    ASSERT_TRUE(d.ClickCell(port));
    d.Type(QStringLiteral("0"));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Coordinates")));
    EXPECT_EQ(NameOnceItIs(d, ModalWindow, QStringLiteral("Coordinates")), QStringLiteral("Coordinates"));
    ASSERT_TRUE(d.Click(QStringLiteral("OK")));
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Please input coordinates.")));
    EXPECT_EQ(NameOnceItIs(d, ModalWindow, QStringLiteral("Mavrel")), QStringLiteral("Mavrel"));
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == QLatin1String("Coordinates"); }))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
