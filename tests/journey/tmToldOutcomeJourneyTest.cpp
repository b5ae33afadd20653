// What a user is told when the program cannot do what was asked, met as the user
// meets it: Save As onto the file of a workbook open in another window is refused
// with a box naming that window, the file and both windows staying as they were; an
// import of old vessel files of which five are damaged ends with a box that counts
// the files uploaded and skipped and names each skipped file with its reason; the
// mail commands on a desktop without a mail program say so in one box each and leave
// none of the files they made for the mail.

#include "tmJourneyFixture.h"

#include "../vessellist/tmVesselSamples.h"
#include "common/system/tmFileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tmjourney {
namespace {

using ToldOutcomeJourney = JourneyTest;

QByteArray FileBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Ctrl+S on a workbook without a file: the Save As dialog, the name typed over the
// proposed one, Enter.
void TypeSaveAsName(TDriver& d, const QString& AName) {
  d.Key(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(d.WaitForModal("Save As")) << d.ModalBox().toStdString();
  d.Key(Qt::Key_A, Qt::ControlModifier);
  d.Type(AName);
  d.Key(Qt::Key_Return);
}

TEST_F(ToldOutcomeJourney, SaveAsOntoAWorkbookOpenInAnotherWindowIsRefusedNamingThatWindow) {
  ReturningUser();
  Run([this](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));
    TypeSaveAsName(d, "Voyage A");
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Voyage A"); })) << d.WorkbookTitle().toStdString();
    const QString first = d.WorkbookTitle();
    const QString file = FindWorkbook(HomePath(), "Voyage A");
    ASSERT_FALSE(file.isEmpty());
    const QByteArray saved = FileBytes(file);

    // A second window with another voyage, saved as the first one's file.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.Eventually([&] { return !d.WorkbookTitle().startsWith("Voyage A"); }));
    const QString second = d.WorkbookTitle();
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "55000"));
    TypeSaveAsName(d, "Voyage A");
    // Refused before the question whether to replace the file: the box names the
    // window that holds it.
    ASSERT_TRUE(d.WaitForModal("running Workbook")) << d.ModalBox().toStdString();
    const QString text = d.ModalText();
    EXPECT_TRUE(text.contains("It is open in the window \"" + first + "\".")) << text.toStdString();
    EXPECT_FALSE(text.contains("replace it?")) << text.toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    // The dialog stays for another name; the user cancels it.
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Save As"; })) << d.ModalBox().toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();

    // Nothing was written, and each window is still its own.
    EXPECT_EQ(FileBytes(file), saved);
    EXPECT_EQ(d.WorkbookWindowCount(), 2);
    EXPECT_EQ(d.WorkbookTitle(), second);
    EXPECT_EQ(d.CellText({"VesselParticularView", "DWT", 0}), "55,000");
    ASSERT_TRUE(d.ActivateWorkbook("Voyage A"));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle() == first; })) << d.WorkbookTitle().toStdString();
    EXPECT_EQ(d.CellText({"VesselParticularView", "DWT", 0}), "82,000");
  });
  EXPECT_FALSE(ProgramEnded());
}

// Six old vessel files: one sound, five damaged as old disks damage them.
void WriteVesselFiles(const QString& AFolder) {
  using namespace tmvesseltest;
  ASSERT_TRUE(QDir().mkpath(AFolder));
  const auto write = [&](const char* AName, const QByteArray& ABytes) {
    QFile file(QDir(AFolder).filePath(QLatin1String(AName)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(ABytes), ABytes.size());
  };
  ASSERT_TRUE(WriteOldVesselFile(QDir(AFolder).filePath("good.vsl"), "SOUND SHIP"));
  // Noise from a fixed sequence: its first four bytes are no file type of 200.
  QByteArray noise;
  quint32 seed = 12345;
  for (int i = 0; i < 600; ++i) noise += char((seed = seed * 1103515245u + 12345u) >> 24);
  write("noise.vsl", noise);
  write("empty.vsl", QByteArray());
  TOldVesselFile huge;
  huge.Text = OldVesselText();
  huge.StoredLength = 0x7fffffff;
  write("huge.vsl", MakeOldVesselFile(huge));
  TOldVesselFile negative;
  negative.Text = OldVesselText();
  negative.StoredLength = -5;
  write("negative.vsl", MakeOldVesselFile(negative));
  TOldVesselFile whole;
  whole.Text = OldVesselText();
  write("truncated.vsl", MakeOldVesselFile(whole).left(400));
}

TEST_F(ToldOutcomeJourney, AnImportOfDamagedVesselFilesCountsThemInItsClosingBox) {
  ReturningUser();
  const QString folder = QDir(HomePath()).filePath("OldVessels");
  WriteVesselFiles(folder);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Menu("Tools", "Vessel Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Click("Import Vessel Files"));
    ASSERT_TRUE(d.WaitForModal("Load Vessel List")) << d.ModalBox().toStdString();
    // Into the folder, then all six files by name.
    d.Type(folder);
    d.Key(Qt::Key_Return);
    d.Type("\"good.vsl\" \"noise.vsl\" \"empty.vsl\" \"huge.vsl\" \"negative.vsl\" \"truncated.vsl\"");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForModal("vessel files uploaded", 60000)) << d.ModalBox().toStdString();
    const QString text = d.ModalText();
    // Not told as done: one of six came in, five were skipped, each with its reason.
    EXPECT_FALSE(text.contains("completed")) << text.toStdString();
    for (const char* line : {"Not every vessel file could be uploaded.", "1 of 6 vessel files uploaded.",
                             "5 skipped, as unreadable:", "noise.vsl: Invalid File Type.",
                             "empty.vsl: Stream read error.", "huge.vsl: Stream read error.",
                             "negative.vsl: Stream read error.", "truncated.vsl: Stream read error."})
      EXPECT_TRUE(text.contains(line)) << line << " not in\n" << text.toStdString();
    EXPECT_FALSE(text.contains("good.vsl")) << text.toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Vessel Manager"; })) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").join('\n').contains("SOUND SHIP"); }))
        << d.ViewRows("cxvVesselList").join('\n').toStdString();
    EXPECT_EQ(d.ViewRows("cxvVesselList").size(), 1);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// The PDFs of the voyage in the temporary folder.
QStringList VoyagePdfs() {
  return QDir(TtmFileUtils::GetMyTemporaryDir()).entryList({"*.pdf"}, QDir::Files | QDir::Hidden);
}

TEST_F(ToldOutcomeJourney, MailCommandsWithoutAMailProgramSaySoOnceAndLeaveNoFile) {
  ReturningUser();
  Run([](TDriver& d) {
    TJourneyDesktop::SetHasMailProgram(false);
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(d.EnterCell({"VesselParticularView", "DWT", 0}, "82000"));

    // The sheet as its pair of PDFs: both are made, no mail program takes them, the
    // user reads it once, and neither PDF stays.
    ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "As PDF file attached"}));
    ASSERT_TRUE(d.WaitForModal("Not found Mail Client.", 60000)) << d.ModalBox().toStdString();
    ASSERT_EQ(d.DesktopStarted().size(), 1);
    EXPECT_EQ(d.DesktopStarted().constFirst().value(0), "xdg-email");
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    EXPECT_FALSE(d.WaitForModal("", 2000)) << "a second box: " << d.ModalBox().toStdString();
    EXPECT_TRUE(VoyagePdfs().isEmpty()) << VoyagePdfs().join('|').toStdString();

    // The workbook as an attachment: saved first (it has no file yet), then the same
    // one box; the workbook is the user's and stays.
    ASSERT_TRUE(d.Menu({"File", "Send to E-mail", "Send to E-mail Recipient (As Attachment)..."}));
    ASSERT_TRUE(d.WaitForModal("Save As")) << d.ModalBox().toStdString();
    d.Key(Qt::Key_A, Qt::ControlModifier);
    d.Type("Mailed Voyage");
    d.Key(Qt::Key_Return);
    ASSERT_TRUE(d.WaitForModal("Not found Mail Client.", 60000)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    EXPECT_FALSE(d.WaitForModal("", 2000)) << "a second box: " << d.ModalBox().toStdString();
    EXPECT_TRUE(d.WorkbookTitle().startsWith("Mailed Voyage")) << d.WorkbookTitle().toStdString();
    EXPECT_EQ(d.DesktopStarted().size(), 2);
    EXPECT_TRUE(VoyagePdfs().isEmpty()) << VoyagePdfs().join('|').toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
