// The vessel manager opened from the workbook window: select mode hands back
// an info set holding only the picked vessel's ID (own or linked), Escape
// picks nothing, manage mode answers the window's result, and a window kept on
// top is an ordinary one while the manager is up and on top again afterwards,
// also when the manager could not be made.

#include "shell/vessel/VesselManager.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/viewitems/core/tmVesselViewType.h"
#include "vessellist/widgets/mvVLSManager.h"

#include "../../vessellist/tmVLSTestSupport.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs the wrapper against a list holding an own vessel (7) and a linked one (42), beside a
// separate window kept on top. A test queues a step on boxes_ before calling the wrapper; the step
// drives the manager's dialog and its return value stands for the dialog's result. The test then
// checks the wrapper's answer, the info set and the flag on onTop_.
class VesselManagerWrapper : public ::testing::Test {
 protected:
  VesselManagerWrapper() {
    rig_.VLS.AddVessel(tmvlstest::Vessel(7, "OWN ONE"));
    TmvVesselData linked = tmvlstest::Vessel(42, "SHARED", true, "owner7");
    linked.Grant = "R";
    rig_.VLS.AddVessel(linked);
    onTop_.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    onTop_.show();
  }

  // The step that picks the vessel by a double click on its row.
  void PickOnShow(int AID) {
    // The step runs after PickOnShow has returned, so AID is captured by value. The cast to a
    // reference throws if any other dialog comes up.
    boxes_.Then([this, AID](QDialog& ADialog) {
      // Read inside the step, because the flag is expected back by the time the wrapper returns.
      wasOnTopMeanwhile_ = onTop_.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
      auto& form = dynamic_cast<TVLSManagerForm&>(ADialog);
      form.show();
      tmtest::Turn();
      const int row = int(form.RowIDs().indexOf(AID));
      // An ID not in the grid ends as a rejected dialog instead of indexing row -1.
      if (row < 0) return int(QDialog::Rejected);
      const QModelIndex cell = form.Grid()->model()->index(row, TVLSManagerForm::colVesselName);
      form.Grid()->setCurrentIndex(cell);
      // Emitting the signal directly needs no mouse position; the form's own handler must set the
      // result returned next.
      emit form.Grid()->doubleClicked(cell);
      return form.result();
    });
  }
  bool OnTop() const { return onTop_.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

  // Members are built in this order and destroyed in reverse, so home_ exists before rig_ and
  // outlives it.
  tmtest::ScopedHome home_;
  tmvlstest::TRecordingUI ui_;
  tmtest::ScriptedModalBackend boxes_;
  tmvlstest::TClientRig rig_;
  QWidget onTop_;
  // Starts true, so a step that never ran cannot pass for a lowered window.
  bool wasOnTopMeanwhile_ = true;
};

TEST_F(VesselManagerWrapper, APickComesBackAsTheVesselIDAloneMarkedChanged) {
  for (int id : {7, 42}) {  // own and linked alike
    SCOPED_TRACE(id);
    TtmVesselManagerForm wrapper(&rig_.VLS, &rig_.SignIn, nullptr, true);
    TtmrVesselInfoViewSet set;
    // Stale name, change mark and loaded state go in first, so the checks below show that a pick
    // clears them.
    set.VesselName.SetString("OLD NAME");
    set.VesselName.IsChanged = true;
    set.VesselState = TtmeVesselViewState::tmeVvsLoaded;
    PickOnShow(id);
    ASSERT_TRUE(wrapper.SelectVessel(set, nullptr));
    EXPECT_EQ(set.VesselID.GetInteger(), id);
    EXPECT_TRUE(set.VesselID.IsChanged);
    EXPECT_TRUE(set.VesselName.IsEmpty());
    EXPECT_FALSE(set.VesselName.IsChanged);
    EXPECT_EQ(set.VesselState, TtmeVesselViewState::tmeVvsNone);
    EXPECT_FALSE(wasOnTopMeanwhile_);
    EXPECT_TRUE(OnTop());
  }
}

TEST_F(VesselManagerWrapper, TheWorkbookWindowsCallHandsThePickBack) {
  TtmVesselManagerForm wrapper(&rig_.VLS, &rig_.SignIn, nullptr, true);
  PickOnShow(42);
  TtmrWorkbookToolArgs args;
  EXPECT_EQ(wrapper.ShowModal(args), mrOk);
  TtmrVesselInfoViewSet set;
  ASSERT_TRUE(wrapper.GetSelectedVessel(set));
  EXPECT_EQ(set.VesselID.GetInteger(), 42);
}

TEST_F(VesselManagerWrapper, EscapePicksNothingAndLeavesTheSet) {
  TtmVesselManagerForm wrapper(&rig_.VLS, &rig_.SignIn, nullptr, true);
  boxes_.Then([](QDialog& ADialog) {
    ADialog.show();
    tmtest::Turn();
    QTest::keyClick(&ADialog, Qt::Key_Escape);
    return ADialog.result();
  });
  TtmrVesselInfoViewSet set;
  // A preset ID shows that a cancelled pick neither overwrites nor empties the caller's set.
  set.VesselID.SetInteger(7);
  EXPECT_FALSE(wrapper.SelectVessel(set, nullptr));
  EXPECT_EQ(set.VesselID.GetInteger(), 7);
  EXPECT_FALSE(set.VesselID.IsChanged);
  TtmrVesselInfoViewSet none;
  EXPECT_FALSE(wrapper.GetSelectedVessel(none));
  EXPECT_TRUE(OnTop());
}

TEST_F(VesselManagerWrapper, ManageModeAnswersTheWindowsResult) {
  TtmVesselManagerForm wrapper(&rig_.VLS, &rig_.SignIn, nullptr, false);
  // Starts true, so the check below also fails if the step never ran.
  bool selectShown = true;
  boxes_.Then([&](QDialog& ADialog) {
    auto& form = dynamic_cast<TVLSManagerForm&>(ADialog);
    form.show();
    selectShown = form.Action("acSelectData")->isVisible();
    form.reject();
    return form.result();
  });
  EXPECT_EQ(wrapper.ShowModal(nullptr), mrCancel);
  EXPECT_FALSE(selectShown);
  EXPECT_TRUE(OnTop());
}

TEST_F(VesselManagerWrapper, AManagerThatCannotBeMadeShowsNothingAndRestoresTheWindowsOnTop) {
  // The null vessel list is what keeps the manager from being made; no step is queued, as no
  // dialog may appear.
  TtmVesselManagerForm wrapper(nullptr, &rig_.SignIn, nullptr, true);
  TtmrVesselInfoViewSet set;
  EXPECT_FALSE(wrapper.SelectVessel(set, nullptr));
  EXPECT_EQ(wrapper.ShowModal(nullptr), 0);
  EXPECT_TRUE(boxes_.Shown.isEmpty());
  EXPECT_TRUE(OnTop());
}

}  // namespace
