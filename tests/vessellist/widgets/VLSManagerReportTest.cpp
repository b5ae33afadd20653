// The vessel manager's Print and Send to e-mail for the focused vessel, the
// folder tree as the user edits it (a label edit through the tree's editor,
// Enter on a folder, a new folder) and the tree file's name and writing.

#include "VLSManagerSupport.h"
#include "tmRecordingShell.h"
#include "tmRecordingVesselReport.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using tmvlsmanagertest::TManagerRig;

class VLSManagerReport : public ::testing::Test {
 protected:
  VLSManagerReport() { tmvlsmanagertest::Configure(form_, rig_); }
  void Open() {
    form_.show();
    tmtest::Turn();
  }

  TManagerRig rig_;
  TVLSManagerForm form_;
};

TEST_F(VLSManagerReport, PrintPreviewsTheFocusedVessel) {
  tmvlstest::RecordingVesselReport report;
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "ORION"));
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(2, "VEGA"));
  Open();
  form_.Grid()->selectRow(1);
  form_.Action("acPrint")->trigger();
  ASSERT_EQ(report.Previewed.size(), 1u);
  EXPECT_EQ(report.Previewed[0].MV, "VEGA");
  EXPECT_TRUE(rig_.Boxes.Shown.isEmpty());
}

TEST_F(VLSManagerReport, SendToEmailMailsThePDFNamedAfterTheVesselAfterItsPause) {
  tmvlstest::RecordingVesselReport report;
  tmtest::RecordingShell shell;
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "M/V ORION*"));
  Open();
  form_.Action("acSendtoEmailRecipient")->trigger();
  EXPECT_TRUE(shell.Starts.isEmpty());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.Starts.isEmpty(); }, 2000));
  ASSERT_EQ(report.Exported.size(), 1u);
  EXPECT_EQ(report.Exported[0].MV, "M/V ORION*");
  const QStringList arguments = shell.Starts[0].Arguments;
  ASSERT_EQ(arguments.size(), 3) << arguments.join(' ').toStdString();
  EXPECT_EQ(arguments[1], "--attach");
  EXPECT_EQ(QFileInfo(arguments[2]).fileName(), "M V ORION .pdf");
}

// Without a mail program the user reads it once, and the PDF made for the mail goes,
// whether no mail helper starts or the helper answers so later.
TEST_F(VLSManagerReport, SendToEmailWithoutAMailProgramIsToldOnceAndItsPDFGoes) {
  rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(1, "ORION"));
  Open();
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    tmvlstest::RecordingVesselReport report;
    tmtest::RecordingShell shell;
    shell.NoMailProgram(c.LateAnswer);
    rig_.Boxes.Shown.clear();
    form_.Action("acSendtoEmailRecipient")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rig_.Boxes.Shown.isEmpty(); }, 5000));
    ASSERT_TRUE(tmtest::AwaitMailVerdicts());
    QTest::qWait(50);
    EXPECT_EQ(rig_.Boxes.Shown, QStringList{"This request cannot be processed because the default mail client is "
                                            "not installed properly."});
    ASSERT_EQ(report.ExportedFiles.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(report.ExportedFiles[0]));
    EXPECT_EQ(shell.Starts.size(), 1);
  }
}

TEST_F(VLSManagerReport, AFolderLabelEditedInTheTreeMovesItsVessels) {
  const int a = rig_.Stored("ORION", "Bulk");
  rig_.Load();
  Open();
  ASSERT_TRUE(form_.SelectFolder("Bulk"));
  // Enter on the folder loads it.
  form_.Tree()->setFocus();
  QTest::keyClick(form_.Tree(), Qt::Key_Return);
  ASSERT_EQ(form_.RowIDs(), QList<int>({a}));
  form_.RenameFolder();
  auto* editor = form_.Tree()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QString::fromUtf8("  Ελληνικά "));
  QTest::keyClick(editor, Qt::Key_Return);
  // The caption changes once the edit is over.
  ASSERT_TRUE(QTest::qWaitFor([&] { return rig_.Rig.VLS.GetVesselID(a)->TreeListName != "Bulk"; }, 2000));
  EXPECT_EQ(rig_.Rig.VLS.GetVesselID(a)->TreeListName, QString::fromUtf8("Ελληνικά"));
  EXPECT_EQ(form_.Tree()->currentItem()->text(0), QString::fromUtf8("Ελληνικά"));
  EXPECT_EQ(rig_.Requests("ModifyVessel").size(), 1);
}

TEST_F(VLSManagerReport, AnEmptyNewFolderLivesInTheTreeFileOnly) {
  Open();
  form_.NewFolder();
  QTreeWidgetItem* folder = form_.Tree()->currentItem();
  ASSERT_EQ(folder->text(0), "New Folder");
  form_.FolderEdited(folder, "Reefers");
  EXPECT_TRUE(rig_.Requests("ModifyVessel").isEmpty());
  form_.reject();
  QFile file(TVLSManagerForm::TreeFileName("hana"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBFVessel Data\r\n\tReefers\r\n"));
  // The next opening reads it back.
  TVLSManagerForm again;
  tmvlsmanagertest::Configure(again, rig_);
  again.show();
  EXPECT_TRUE(again.SelectFolder("Reefers"));
}

TEST_F(VLSManagerReport, TheTreeFileIsNamedByAPlainUserIDOnly) {
  EXPECT_TRUE(TVLSManagerForm::TreeFileName(" hana ").endsWith("/Mavrel/hana.vt1"))
      << TVLSManagerForm::TreeFileName("hana").toStdString();
  for (const char* id : {"", "..", "../hana", "a/b", "a\\b"}) EXPECT_EQ(TVLSManagerForm::TreeFileName(id), "") << id;
  // Without a user nothing is written at close.
  rig_.Rig.SignIn.SetUserID("");
  Open();
  form_.reject();
  EXPECT_FALSE(QFile::exists(TVLSManagerForm::TreeFileName("hana")));
}

}  // namespace
