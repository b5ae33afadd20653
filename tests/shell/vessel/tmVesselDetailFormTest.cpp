// The vessel detail editor opened from a sheet: a new vessel filled from the
// sheet's vessel section, saved into the list with the service's ID written
// back into the sheet as one undoable step; cancelling; a sheet whose vessel
// left the list; the fixed name; and an empty sheet.

#include "common/runtime/tmError.h"
#include "model/tmSheetModel.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "shell/vessel/VesselDetail.h"
#include "ui/controls/mvcxEdits.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "viewmodel/sheetvm/tmSheetViewModel.h"
#include "vessellist/mvVLS.h"
#include "vessellist/tmVLS.h"
#include "vessellist/widgets/mvVLSDetailNumberEdit.h"
#include "vessellist/widgets/mvVLSManagerDetail.h"

#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUndoHints.h"
#include "tmWorkbookModuleRig.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

// The service's answer to the upload of one vessel: ID 501.
const QString kVesselSaved = QStringLiteral(
    "<reply code=\"100\" message=\"\"><VesselCharts userID=\"hana\" userName=\"Hana\" phone=\"1\" "
    "email=\"h@x\"><VesselChart vesselID=\"501\" modified=\"1700000000\"/></VesselCharts></reply>");

// Wires a signed-in client, the vessel list over it and a new workbook. Each test queues a step on
// modal_ for the dialog it expects, then calls ShowModal, which runs that step against the real
// editor.
class VesselDetailFromSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // GlobalError is shared by the whole process, so an error left by an earlier test would
    // otherwise show up in the failure text and the error checks below.
    GlobalError.Clear();
    communicator_.SignInModel = &signIn_;
    communicator_.PRODUCT_CODE = QStringLiteral("TM");
    signIn_.SetUserID(QStringLiteral("hana"));
    signIn_.SetSessionID(QStringLiteral("S-1"));
    signIn_.SetConnected(true);
    client_.SetCommunicator(&communicator_);
    client_.SetSignInModel(&signIn_);
    // Stands in for the network: each request takes the front of replies_, and an empty queue
    // answers with an empty text. A test that saves must therefore queue its reply before the
    // request goes out.
    client_.SetSendData([this](const QString&) { return replies_.isEmpty() ? QString() : replies_.takeFirst(); });
    list_.SetVLS(&client_);
    // Set before CreateNew, so that the list is already linked when the workbook module is made.
    rig_.Links.VLS = &list_;
    module_ = rig_.CreateNew();
    ASSERT_NE(module_, nullptr) << GlobalError.GetMessage().toStdString();
    // Borrowed from module_, so vm_ is valid only while module_ lives.
    vm_ = module_->SheetViewModel();
    ASSERT_NE(vm_, nullptr);
  }

  // Tests compare this count with one taken after FillSheet, so the points made by filling the
  // sheet do not matter.
  int UndoPoints() const { return module_->tmSheetModel()->UndoStorageCount(); }

  // The sheet's vessel section as a user fills it in.
  void FillSheet() {
    // Sets the value together with the changed mark, so the set handed back tells edited cells
    // from those merely read.
    const auto set = [](TtmrViewSet& ACell, double AValue) {
      ACell.SetFloat(AValue);
      ACell.IsChanged = true;
    };
    // Read, change, write back: the cells not touched here return as they were read.
    TtmrVesselInfoViewSet info = vm_->GetVesselInfoSet();
    info.VesselName.Data.SetString(QStringLiteral("NEW STAR"));
    info.VesselName.IsChanged = true;
    set(info.VesselDWT, 61000);
    set(info.VesselDraft, 12.2);
    vm_->SetVesselInfoSet(info);
    // Within each column the two speeds differ (FoIdle 2 and 3, DoSea 0.5 and 0.3), so an editor
    // page filled from the wrong speed fails the test.
    const struct {
      TtmeSpeedType Speed;
      double Ballast, Laden, FoBallast, FoIdle, DoSea;
    } speeds[] = {{TtmeSpeedType::tmeStFull, 14, 13, 30, 2, 0.5}, {TtmeSpeedType::tmeStEconomic, 12, 11, 22, 3, 0.3}};
    for (const auto& s : speeds) {
      // Declared inside the loop, so no cell of the full speed carries over into the economic one.
      TtmrVesselSpeedViewSet speed;
      vm_->GetVesselSpeedSet(s.Speed, speed);
      set(speed.Ballast, s.Ballast);
      set(speed.Laden, s.Laden);
      vm_->SetVesselSpeedSet(s.Speed, speed);
      TtmrVesselFoConsViewSet fo;
      vm_->GetVesselFoConsSet(s.Speed, fo);
      set(fo.FoBallast, s.FoBallast);
      set(fo.FoIdle, s.FoIdle);
      vm_->SetVesselFoConsSet(s.Speed, fo);
      TtmrVesselDoConsViewSet diesel;
      vm_->GetVesselDoConsSet(s.Speed, diesel);
      set(diesel.DoSea, s.DoSea);
      vm_->SetVesselDoConsSet(s.Speed, diesel);
    }
  }

  static TVSLManagerDetailForm& Editor(QDialog& ADialog) {
    auto* editor = qobject_cast<TVSLManagerDetailForm*>(&ADialog);
    EXPECT_NE(editor, nullptr);
    return *editor;
  }
  // Reads the edit as a number, so the tests compare figures and not their formatting.
  static double Figure(TVSLManagerDetailForm& AEditor, const char* AName) {
    return AEditor.NumberEdit(QLatin1String(AName))->Figure();
  }

  // Members are destroyed in reverse order: module_ goes before the rig, list and client it was
  // wired to, and home_ goes last.
  tmtest::ScopedHome home_;
  tmtest::ScriptedModalBackend modal_;
  TmvCommunicator communicator_;
  TmvSignIn signIn_;
  TmvVLS client_;
  TtmVLS list_;
  QStringList replies_;
  tmtest::WorkbookModuleRig rig_;
  std::unique_ptr<TtmDMWorkbook> module_;
  TtmSheetViewModel* vm_ = nullptr;
};

TEST_F(VesselDetailFromSheet, ANewVesselFromTheSheetIsSavedAndTheSheetTakesItsID) {
  FillSheet();
  const int undoBefore = UndoPoints();
  // Only queued here; it runs inside ShowModal below, and what it returns is the dialog's modal
  // result.
  modal_.Then([this](QDialog& ADialog) {
    TVSLManagerDetailForm& editor = Editor(ADialog);
    EXPECT_EQ(editor.windowTitle(), "New Vessel");
    EXPECT_EQ(editor.TextEdit("edtMV")->text(), "NEW STAR");
    EXPECT_TRUE(editor.TextEdit("edtMV")->isEnabled());
    EXPECT_EQ(Figure(editor, "edtDWT"), 61000);
    EXPECT_EQ(Figure(editor, "edtDraft"), 12.2);
    EXPECT_EQ(editor.Combo("cbDraftType")->currentText(), "M");
    EXPECT_EQ(Figure(editor, "edtFSBallast"), 14);
    EXPECT_EQ(Figure(editor, "edtFSLaden"), 13);
    EXPECT_EQ(Figure(editor, "edtECBallast"), 12);
    EXPECT_EQ(Figure(editor, "edtECLaden"), 11);
    EXPECT_EQ(Figure(editor, "edtFSFOBallast"), 30);
    EXPECT_EQ(Figure(editor, "edtECFOBallast"), 22);
    // Filled, not typed: the two pages keep their own port figures.
    EXPECT_EQ(Figure(editor, "edtFSFOIdle"), 2);
    EXPECT_EQ(Figure(editor, "edtECFOIdle"), 3);
    EXPECT_EQ(Figure(editor, "edtFSDOSea"), 0.5);
    EXPECT_EQ(Figure(editor, "edtECDOSea"), 0.3);
    // Queued just before the click, because saving takes its answer from replies_. Returning
    // editor.result() passes on what ClickOK set, so a refused save would not count as accepted.
    replies_ << kVesselSaved;
    editor.ClickOK();
    return editor.result();
  });
  TtmVesselDetailForm detail(&client_, nullptr);
  // The third argument is the vessel's ID, 0 for a new one; the fourth fixes the name. The tests
  // here see 1 for saved, 2 for cancelled and 3 for an error.
  ASSERT_EQ(detail.ShowModal(vm_, nullptr, 0, false), 1);
  ASSERT_EQ(client_.VesselCount(), 1);
  // 501 can only come from the service's reply, as the sheet held no ID.
  EXPECT_EQ(client_.GetVesselByIndex(0)->ID, 501);
  EXPECT_EQ(client_.GetVesselByIndex(0)->MV, "NEW STAR");
  EXPECT_EQ(vm_->GetVesselInfoSet().VesselID.GetInteger(), 501);
  EXPECT_EQ(UndoPoints(), undoBefore + 1);
  // The newest undo point carries no hint, and undoing it takes the ID back.
  const QList<QString> hints = tmtest::UndoHints(vm_);
  // Has to stop the test, since first() needs a list that is not empty.
  ASSERT_FALSE(hints.isEmpty());
  EXPECT_EQ(hints.first(), QString());
}

TEST_F(VesselDetailFromSheet, CancelLeavesTheSheetAlone) {
  FillSheet();
  const int undoBefore = UndoPoints();
  modal_.ThenPress(QStringLiteral("Cancel"));
  TtmVesselDetailForm detail(&client_, nullptr);
  EXPECT_EQ(detail.ShowModal(vm_, nullptr, 0, false), 2);
  EXPECT_EQ(UndoPoints(), undoBefore);
  // Still 0, the ID of a sheet whose vessel was never saved.
  EXPECT_EQ(vm_->GetVesselInfoSet().VesselID.GetInteger(), 0);
  EXPECT_EQ(client_.VesselCount(), 0);
}

TEST_F(VesselDetailFromSheet, EditOfAVesselThatLeftTheListIsASystemErrorWithoutText) {
  TtmVesselDetailForm detail(&client_, nullptr);
  // The client's list is empty, so ID 1 cannot be found.
  EXPECT_EQ(detail.ShowModal(vm_, nullptr, 1, false), 3);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
  EXPECT_TRUE(GlobalError.GetMessage().isEmpty());
  // Nothing was shown, so the editor is refused before it opens and no modal step is needed.
  EXPECT_TRUE(modal_.Shown.isEmpty());
}

TEST_F(VesselDetailFromSheet, SaveKeepsTheNameFixedAndAnEmptySheetShowsEmptyFillsAndDefaults) {
  FillSheet();
  modal_.Then([](QDialog& ADialog) {
    EXPECT_FALSE(Editor(ADialog).TextEdit("edtMV")->isEnabled());
    EXPECT_EQ(Editor(ADialog).TextEdit("edtMV")->text(), "NEW STAR");
    // Ends the dialog as cancelled without a click, so nothing is sent and no reply is queued.
    return 2;
  });
  TtmVesselDetailForm detail(&client_, nullptr);
  EXPECT_EQ(detail.ShowModal(vm_, nullptr, 0, true), 2);

  // A second workbook that FillSheet never touched; module_ keeps the filled one.
  std::unique_ptr<TtmDMWorkbook> empty = rig_.CreateNew();
  ASSERT_NE(empty, nullptr);
  // The combos the sheet fills show the sheet's texts, whatever they are.
  TtmSheetViewModel* blank = empty->SheetViewModel();
  TtmrVesselFoConsViewSet fullFo, ecoFo;
  blank->GetVesselFoConsSet(TtmeSpeedType::tmeStFull, fullFo);
  blank->GetVesselFoConsSet(TtmeSpeedType::tmeStEconomic, ecoFo);
  TtmrVesselDoConsViewSet ecoDo;
  blank->GetVesselDoConsSet(TtmeSpeedType::tmeStEconomic, ecoDo);
  const TtmrVesselInfoViewSet info = blank->GetVesselInfoSet();
  // Pairs each combo with the sheet cell it must show. The texts are read before the editor opens,
  // so the test does not depend on a new workbook's own values.
  const std::pair<const char*, QString> filled[] = {
      {"cbGeneralType", info.VesselType.Data.GetString()}, {"cbDraftType", info.VesselDraftUnit.Data.GetString()},
      {"cbFSFOType", fullFo.FoType.Data.GetString()},      {"cbFSLSFOType", fullFo.LsfoType.Data.GetString()},
      {"cbECFOType", ecoFo.FoType.Data.GetString()},       {"cbECLSDOType", ecoDo.LsdoType.Data.GetString()}};
  // filled is captured by reference and outlives the ShowModal call that runs this step.
  modal_.Then([&filled](QDialog& ADialog) {
    TVSLManagerDetailForm& editor = Editor(ADialog);
    EXPECT_EQ(editor.TextEdit("edtMV")->text(), "");
    EXPECT_EQ(Figure(editor, "edtDWT"), 0);
    EXPECT_EQ(Figure(editor, "edtFSFOBallast"), 0);
    for (const auto& [name, text] : filled) {
      EXPECT_EQ(editor.Combo(QLatin1String(name))->currentText(), text) << name;
    }
    // These combos have no counterpart in filled: the editor supplies their texts itself. Names
    // and texts are compared literally.
    const std::pair<const char*, const char*> defaults[] = {
        {"cbGrainType", "CBM"},       {"cbTPCTPITyep", "TPC"},      {"cbLOAType", "M"},
        {"cbGearDescType", "Crane"},  {"cbGearDescPosition", "Midship"},
        {"cbHOType", "Single Deck"}, {"cbHAType", "Mc Greegor"}};
    for (const auto& [name, text] : defaults) {
      EXPECT_EQ(editor.Combo(QLatin1String(name))->currentText(), QLatin1String(text)) << name;
    }
    return 2;
  });
  // The same detail object serves a second sheet, so figures left from the first would show up as
  // non-zero edits or a name.
  EXPECT_EQ(detail.ShowModal(blank, nullptr, 0, false), 2);
}

}  // namespace
