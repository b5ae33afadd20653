// The one-time upload of old vessel files after sign-in: the stored flag and
// folder, the question, the duplicate question, the refusal, unreadable files,
// and a progress window that is already running. The uploads go to scripted
// service replies; the progress window runs its real modal loop offscreen.

#include "common/text/mvUtils.h"
#include "shell/tmProgressBar.h"
#include "shell/vessel/OldVesselImporter.h"
#include "ui/viewitems/core/tmRegistry.h"
#include "vessellist/tmVLS.h"

#include "../../vessellist/tmVLSTestSupport.h"
#include "../../vessellist/tmVesselSamples.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kImporterSaved = QStringLiteral(
    "<reply code=\"100\" message=\"\"><VesselCharts userID=\"hana\" userName=\"Hana\" phone=\"1\" "
    "email=\"h@x\"><VesselChart vesselID=\"601\" modified=\"1700000000\"/></VesselCharts></reply>");
const QString kImporterRefused = QStringLiteral("<reply code=\"300\" message=\"Refused by the service.\"/>");
const QString kCompleted = QStringLiteral("Completed uploading on Vessel Server.");

class OldVesselImporterTest : public ::testing::Test {
 protected:
  OldVesselImporterTest() {
    list_.SetVLS(&rig_.VLS);
    EXPECT_TRUE(QDir(folder_.path()).mkpath("first/deeper"));
    EXPECT_TRUE(QDir(folder_.path()).mkpath("second"));
  }

  void Write(const QString& AName, const QString& AMV, bool AWrongPassword = false) {
    ASSERT_TRUE(tmvesseltest::WriteOldVesselFile(folder_.filePath(AName), AMV, AWrongPassword));
  }

  // The upload question answered, the progress window run for real.
  void AnswerUpload(const QString& AButton) {
    boxes_.ThenPress(AButton);
    if (AButton == "Yes") boxes_.Then([](QDialog& ADialog) { return TtmExecModalBackend().ExecModal(ADialog); });
  }

  int Execute() {
    TtmOldVesselImporter importer(list_, progress_);
    return importer.Execute(nullptr);
  }

  static bool Uploaded() { return TtmRegistryUtil::EnsureBool("Import Vessel to Server", false); }
  int AddRequests() const { return int(rig_.Sent().filter("AddVessel").size()); }

  tmtest::ScopedHome home_;
  tmvlstest::TRecordingUI ui_;
  tmtest::ScriptedModalBackend boxes_;
  tmvlstest::TClientRig rig_;
  TtmVLS list_;
  TtmProgressBar progress_;
  QTemporaryDir folder_;
};

TEST_F(OldVesselImporterTest, NothingToDoWithoutAFolderOrOnceUploaded) {
  Write("first/a.vsl", "NEW ONE");
  // No folder stored.
  EXPECT_EQ(Execute(), 0);
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.filePath("missing"));
  EXPECT_EQ(Execute(), 0);
  // A folder without ".vsl" files.
  QTemporaryDir empty;
  TtmRegistryUtil::SaveString("VesselRootDir", empty.path());
  EXPECT_EQ(Execute(), 0);
  // Uploaded before: the folder is not looked at.
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  TtmRegistryUtil::SaveBool("Import Vessel to Server", true);
  EXPECT_EQ(Execute(), 0);
  EXPECT_TRUE(boxes_.Shown.isEmpty());
  EXPECT_TRUE(rig_.Sent().isEmpty());
}

TEST_F(OldVesselImporterTest, DecliningAnswers2AndLeavesTheFlag) {
  Write("first/a.vsl", "NEW ONE");
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  AnswerUpload("No");
  EXPECT_EQ(Execute(), 2);
  EXPECT_EQ(boxes_.Shown.size(), 1);
  EXPECT_FALSE(Uploaded());
  EXPECT_TRUE(rig_.Sent().isEmpty());
}

TEST_F(OldVesselImporterTest, FilesInSubFoldersAreUploadedOnceAndTheFlagIsSet) {
  rig_.VLS.AddVessel(tmvesseltest::FullVessel(1));  // "Pacific Dawn" is listed
  Write("first/deeper/new.vsl", "NEW ONE");
  Write("second/dup.VSL", "Pacific Dawn");
  Write("second/bad.vsl", "BAD ONE", true);
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  rig_.Script({kImporterSaved});
  AnswerUpload("Yes");
  boxes_.ThenPress("No");  // the duplicate is not registered again
  boxes_.ThenPress("Ok");  // the completion message
  EXPECT_EQ(Execute(), 1);
  EXPECT_EQ(AddRequests(), 1);
  EXPECT_TRUE(rig_.Sent().last().contains(mvUtils::EncodeBase64Text("NEW ONE")));
  EXPECT_TRUE(Uploaded());
  ASSERT_EQ(boxes_.Shown.size(), 4);  // question, progress window, duplicate, closing box
  EXPECT_TRUE(boxes_.Shown.at(2).contains("Pacific Dawn")) << boxes_.Shown.at(2).toStdString();
  // Not told as completed: of three files one went up, one was left out by the user,
  // one was skipped, named with its reason.
  EXPECT_EQ(boxes_.Shown.at(3),
            "Not every vessel file could be uploaded.\n\n1 of 3 vessel files uploaded.\n"
            "1 left out, as already in the vessel list.\n1 skipped, as unreadable:\n"
            "bad.vsl: Invalid File Password.");
  EXPECT_EQ(rig_.VLS.VesselCount(), 2);
  // Once set, the next sign-in has nothing to do.
  boxes_.Shown.clear();
  EXPECT_EQ(Execute(), 0);
  EXPECT_TRUE(boxes_.Shown.isEmpty());
}

TEST_F(OldVesselImporterTest, ARefusedUploadAnswers3WithoutTheFlagOrMessage) {
  Write("first/a.vsl", "NEW ONE");
  Write("second/b.vsl", "NEW TWO");
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  rig_.Script({kImporterRefused});
  AnswerUpload("Yes");
  EXPECT_EQ(Execute(), 3);
  EXPECT_EQ(AddRequests(), 1);
  EXPECT_FALSE(Uploaded());
  EXPECT_TRUE(boxes_.Shown.filter("vessel files uploaded").isEmpty()) << boxes_.Shown.join('|').toStdString();
  EXPECT_TRUE(ui_.Texts().contains("Refused by the service."));
}

TEST_F(OldVesselImporterTest, OnlyUnreadableFilesEndTheRunSayingSoAndSetTheFlag) {
  Write("first/a.vsl", "BAD ONE", true);
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  AnswerUpload("Yes");
  boxes_.ThenPress("Ok");
  EXPECT_EQ(Execute(), 1);
  EXPECT_EQ(AddRequests(), 0);
  EXPECT_TRUE(Uploaded());
  EXPECT_EQ(boxes_.Shown.last(),
            "Not every vessel file could be uploaded.\n\n0 of 1 vessel files uploaded.\n"
            "1 skipped, as unreadable:\na.vsl: Invalid File Password.");
}

TEST_F(OldVesselImporterTest, ARunWithEveryFileReadIsToldCompleted) {
  Write("first/a.vsl", "NEW ONE");
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  rig_.Script({kImporterSaved});
  AnswerUpload("Yes");
  boxes_.ThenPress("Ok");
  EXPECT_EQ(Execute(), 1);
  EXPECT_EQ(boxes_.Shown.last(), kCompleted + "\n\n1 of 1 vessel files uploaded.");
}

TEST_F(OldVesselImporterTest, ABusyProgressWindowAnswers3AndAsksAgainNextTime) {
  Write("first/a.vsl", "NEW ONE");
  TtmRegistryUtil::SaveString("VesselRootDir", folder_.path());
  boxes_.Then([](QDialog& ADialog) { return TtmExecModalBackend().ExecModal(ADialog); });  // the other work
  boxes_.ThenPress("Yes");
  int inner = -1;
  progress_.ShowModal(
      TtmeProgressType::tmePrgtSaveWorkbook,
      [&](int& AResult) {
        inner = Execute();
        AResult = 1;
      },
      nullptr, 100, 150);
  EXPECT_EQ(inner, 3);
  EXPECT_FALSE(Uploaded());
  EXPECT_TRUE(rig_.Sent().isEmpty());
}

}  // namespace
