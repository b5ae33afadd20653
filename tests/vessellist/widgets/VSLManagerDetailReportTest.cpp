// The vessel detail editor's Print and Send to E-Mail: the report gets the
// record the controls show (the owner's name from the vessel, Built 0 when the
// box is blank), and the mail hands over the PDF under the vessel's file-safe
// name, from a folder only the user may enter, with nothing else in the mail.

#include "tmRecordingShell.h"
#include "tmRecordingVesselReport.h"
#include "tmScriptedModalBackend.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"
#include "vessellist/widgets/mvVesselReport.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using tmvlstest::RecordingVesselReport;

TmvVesselData ReportedVessel() {
  TmvVesselData vessel;
  vessel.ID = 9;
  vessel.MV = QStringLiteral("M/V ORION*");
  vessel.UserName = QStringLiteral("Hana Park");
  vessel.VesselCode = QStringLiteral("OLD-CODE");
  vessel.HullNo = QStringLiteral("OLD-HULL");
  vessel.Built = 2011;
  return vessel;
}

TEST(VSLManagerDetailReport, PrintShowsWhatTheControlsHold) {
  RecordingVesselReport report;
  TmvVesselData vessel = ReportedVessel();
  TVSLManagerDetailForm form;
  form.Mode = 1;
  form.LoadVesselData(&vessel);
  form.show();
  EXPECT_FALSE(form.PrintButton()->isHidden());
  form.TextEdit("edtVesselCode")->setText("NEW-CODE");
  form.TextEdit("edtHullNo")->setText("NEW-HULL");
  form.NumberEdit("edtBuilt")->setText(QString());
  form.PrintButton()->click();
  ASSERT_EQ(report.Previewed.size(), 1u);
  EXPECT_EQ(report.Previewed[0].VesselCode, "NEW-CODE");
  EXPECT_EQ(report.Previewed[0].HullNo, "NEW-HULL");
  EXPECT_EQ(report.Previewed[0].UserName, "Hana Park");
  EXPECT_EQ(report.Previewed[0].Built, 0);
  // Printing writes nothing into the list's record.
  EXPECT_EQ(vessel.VesselCode, "OLD-CODE");
}

TEST(VSLManagerDetailReport, TheMailCarriesThePDFUnderTheVesselsNameAndNothingElse) {
  RecordingVesselReport report;
  tmtest::RecordingShell shell;
  TmvVesselData vessel = ReportedVessel();
  TVSLManagerDetailForm form;
  form.Mode = 1;
  form.LoadVesselData(&vessel);
  form.show();
  ASSERT_FALSE(form.MailButton()->isHidden());
  form.MailButton()->click();
  // The hand-off waits for the dialog to repaint first.
  EXPECT_TRUE(shell.Starts.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.Starts.isEmpty(); }, 2000));
  ASSERT_EQ(shell.Starts.size(), 1);
  ASSERT_EQ(report.Exported.size(), 1u);
  const QStringList arguments = shell.Starts[0].Arguments;
  // No recipient, subject or body: only the attachment.
  ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
  EXPECT_EQ(arguments[1], "--attach");
  const QFileInfo attachment(arguments[2]);
  EXPECT_EQ(attachment.fileName(), "M V ORION .pdf");
  // The mail program reads the file after the hand-off: it is still there, in
  // a folder of the user's alone.
  EXPECT_TRUE(attachment.exists());
  const QFileDevice::Permissions folder = QFileInfo(attachment.path()).permissions();
  EXPECT_FALSE(folder & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                         QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
}

// Without a mail program the user reads it once, and the PDF made for the mail goes,
// whether no mail helper starts (the mailto link is tried too) or the helper answers
// so later.
TEST(VSLManagerDetailReport, AMailNoMailProgramTakesIsToldOnceAndItsPDFGoes) {
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    RecordingVesselReport report;
    tmtest::RecordingShell shell;
    shell.NoMailProgram(c.LateAnswer);
    tmtest::ScriptedModalBackend modal;
    TmvVesselData vessel = ReportedVessel();
    TVSLManagerDetailForm form;
    form.Mode = 1;
    form.LoadVesselData(&vessel);
    form.show();
    form.MailButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !modal.Shown.isEmpty(); }, 5000));
    ASSERT_TRUE(tmtest::AwaitMailVerdicts());
    QTest::qWait(50);
    EXPECT_EQ(modal.Shown, QStringList{"This request cannot be processed because the default mail client is not "
                                       "installed properly."});
    ASSERT_EQ(shell.Starts.size(), 1);
    ASSERT_EQ(shell.OpenedUrls.size(), c.LateAnswer ? 0 : 1);
    ASSERT_EQ(report.ExportedFiles.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(report.ExportedFiles[0]));
  }
}

TEST(VSLManagerDetailReport, ANewVesselNeitherPrintsNorMails) {
  RecordingVesselReport report;
  TVSLManagerDetailForm form;
  form.show();
  EXPECT_TRUE(form.PrintButton()->isHidden());
  EXPECT_TRUE(form.MailButton()->isHidden());
  form.Print();
  form.SendMail();
  EXPECT_TRUE(report.Previewed.empty());
  EXPECT_TRUE(report.Exported.empty());
}

}  // namespace
