// What the program answers when the user asks: questions answered by Enter,
// a deletion that asks first, To Distance that says why nothing was handed
// over.

#include "tmJourneyFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <thread>

namespace tmjourney {
namespace {

using AnswersJourney = JourneyTest;

// The files below the folder whose names start with the text.
QStringList FilesStartingWith(const QString& AFolder, const QString& AStart) {
  QStringList found;
  QDirIterator files(AFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    if (QFileInfo(path).fileName().startsWith(AStart)) found << path;
  }
  return found;
}

// Saves the active workbook under the name through Ctrl+S and the Save As dialog.
void SaveAs(TDriver& d, const QString& AName) {
  d.Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(d.WaitForModal("Save As"));
  d.Key(Qt::Key_A, Qt::ControlModifier);
  d.Type(AName);
  d.Key(Qt::Key_Return);
  ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
  ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith(AName); }));
}

// Closing a changed workbook asks whether to save it: the box opens with a
// button focused, Tab moves the focus, and Enter presses the focused button.
TEST_F(AnswersJourney, EnterAnswersAQuestionWithTheFocusedButton) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("save changed data"));
    const QStringList buttons = d.ModalButtons();
    ASSERT_TRUE(buttons.contains("Cancel")) << buttons.join('|').toStdString();
    const QString first = d.ModalFocus();
    EXPECT_TRUE(buttons.contains(first)) << "no button has the focus";
    // Tab until Cancel has the focus, then Enter: the box goes, the workbook stays.
    for (int i = 0; i < buttons.size() && d.ModalFocus() != "Cancel"; ++i) d.Key(Qt::Key_Tab);
    ASSERT_EQ(d.ModalFocus(), "Cancel");
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.WaitForNoModal(5000)) << "Enter left the question up";
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_EQ(d.CellText({"VesselParticularView", "DWT", 0}), "82,000");
  });
  EXPECT_FALSE(ProgramEnded());
}

// Delete in the open dialog asks first: No keeps the workbook and its info
// document; Yes moves the workbook to the trash (its info document goes with it).
TEST_F(AnswersJourney, DeleteInTheOpenDialogAsksFirst) {
  ReturningUser();
  const QString home = HomePath();
  Run([home](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    SaveAs(d, "Voyage 03");
    const QStringList saved = FilesStartingWith(home, "Voyage 03.tmd3");
    ASSERT_FALSE(saved.isEmpty());
    const QString workbook = QFileInfo(saved.first()).absolutePath() + "/Voyage 03.tmd3";
    // A workbook open in a window cannot be deleted: a second window, the first closed.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.ActivateWorkbook("Voyage 03"));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));
    ASSERT_TRUE(d.Menu("File", "Open Workbook"));
    ASSERT_TRUE(d.WaitForModal("Open Workbook"));
    // The info document is written beside the workbook once the dialog has listed it.
    ASSERT_TRUE(d.Eventually([&] { return QFileInfo::exists(workbook + "info"); }));
    ASSERT_TRUE(d.Eventually([&] { return !d.ViewRows("tmWorkbookFileGrid").filter("Voyage 03").isEmpty(); }));
    ASSERT_TRUE(d.ClickRow("tmWorkbookFileGrid", "Voyage 03"));

    ASSERT_TRUE(d.Click("Delete"));
    ASSERT_TRUE(d.WaitForModal("trash", 5000)) << "Delete asked nothing: " << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Voyage 03.tmd3")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("No"));
    ASSERT_TRUE(d.WaitForModal("Open Workbook"));
    EXPECT_TRUE(QFileInfo::exists(workbook));
    EXPECT_TRUE(QFileInfo::exists(workbook + "info"));
    EXPECT_TRUE(FilesStartingWith(home + "/xdg/data/Trash", "Voyage 03").isEmpty());

    // A command repeated within its interval (300 ms, against double clicks)
    // is ignored: the user takes a moment.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.Click("Delete"));
    ASSERT_TRUE(d.WaitForModal("trash", 5000)) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Yes"));
    ASSERT_TRUE(d.Eventually([&] { return !QFileInfo::exists(workbook); }));
    EXPECT_TRUE(d.Eventually([&] { return !QFileInfo::exists(workbook + "info"); }));
    EXPECT_FALSE(FilesStartingWith(home + "/xdg/data/Trash/files", "Voyage 03.tmd3").isEmpty())
        << FilesStartingWith(home, "").join('\n').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// To Distance hands the route over, or says why it did not: here no
// standalone distance program is installed.
TEST_F(AnswersJourney, ToDistanceSaysThatNoDistanceProgramIsInstalled) {
  ReturningUser();
  Run([](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterVoyageWithLegs(d));
    // The canal notice closes itself; a box left by Get Distance is answered.
    while (d.WaitForModal("", 3000)) {
      d.Key(Qt::Key_Return);
      d.WaitForNoModal(3000);
    }
    d.Key(Qt::Key_F10);
    ASSERT_TRUE(d.WaitForModal("Mavrel Distance", 10000)) << "To Distance showed nothing";
    d.Key(Qt::Key_Return);
    EXPECT_TRUE(d.WaitForNoModal(5000));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
