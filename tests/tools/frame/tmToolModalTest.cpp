// The modal pattern of the tool window frame, over a fake tool view model and
// the smallest tool that uses the frame as every tool does: a form, a view
// holding one view set, a frame with one currency editor and OK / Cancel.

#include "tmToolsFixture.h"

#include "tools/frame/tmToolFrame.h"
#include "ui/tmView.h"
#include "viewmodel/tmViewModel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace tmtoolstest {
namespace {

// Runs the modal sequence of TtmToolModal::Run through refusal, commit, discard, failed commit and
// exceptions, judging each by the fake view model's call log, its observer balance, the windows
// shown and the sheet's undo state. An edit goes from the editor's text signal through the guard
// to OnChangeViewSet, which the form passes to SetSet; the view model merges it and notifies, and
// RefreshView copies its set back into the view and refills the editor. The form's view model
// pointer is null until ShowModal sets it, so no edit or refresh may reach the form before that.
struct FakeSet {
  TtmrViewSet Lumpsum;
  TtmrViewSet Total;
};

// A tool view model whose activation and deactivation answer what the test
// says; it notes every call and notifies after each change of its set.
class FakeToolViewModel : public TtmViewModel {
 public:
  bool ActivateResult = true;
  bool ActivateLeavesActive = false;  // refused after it became active
  QString ActivateError;
  bool DeactivateResult = true;
  QString DeactivateError;
  // Whether the sheet had an undo point when Deactivate(True) ran.
  TtmSheetCustomViewModel* Sheet = nullptr;
  bool HadUndoPointAtCommit = false;
  QStringList Calls;
  // Attachments minus detachments. Zero after a run means that each observer attached was taken
  // off again.
  int Observers = 0;
  FakeSet Set;
  // Sets as they arrived, stored before merging, so that the tests can still see which cells were
  // flagged.
  QList<FakeSet> Changes;

  bool GetIsActivated() const override { return FActive; }
  bool Activate() override {
    Calls << QStringLiteral("Activate");
    // Activity and the answer are separate here: with ActivateLeavesActive the call returns false
    // while the tool is active, so the caller has to ask for the state as well.
    FActive = ActivateResult || ActivateLeavesActive;
    if (!ActivateResult && !ActivateError.isEmpty()) {
      GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, ActivateError);
    }
    if (ActivateResult) NotifyObservers(true);
    return ActivateResult;
  }
  bool Deactivate(bool AIsSave) override {
    Calls << (AIsSave ? QStringLiteral("Deactivate(True)") : QStringLiteral("Deactivate(False)"));
    // Read before the failure check and before anything is cleared, so it records the sheet as the
    // commit found it.
    if (AIsSave && Sheet) HadUndoPointAtCommit = Sheet->GetIsEnableUndo();
    if (!DeactivateResult) {
      GlobalError.SetError(TtmeErrorCode::tmeEcUnknown, TtmeErrorLevel::tmeElError, DeactivateError);
      // Returns before FActive is cleared, so a failed deactivation leaves the fake active.
      return false;
    }
    FActive = false;
    return true;
  }
  bool Apply() override { return true; }
  void Refresh(bool) override { NotifyObservers(false); }
  bool BeginUpdate() override { return true; }
  bool EndUpdate(bool) override { return true; }
  void AttachObserver(const TtmPullObserver& AObserver) override {
    ++Observers;
    TtmViewModel::AttachObserver(AObserver);
  }
  void DetachObserver(const TtmPullObserver& AObserver) override {
    --Observers;
    TtmViewModel::DetachObserver(AObserver);
  }
  // Takes the lumpsum only when it is flagged, but recomputes the total each time as twice the
  // lumpsum: 950 gives 1900. The notification then carries both back to the view.
  void SetSet(const FakeSet& ASet) {
    Changes << ASet;
    if (ASet.Lumpsum.IsChanged) Set.Lumpsum.Data = ASet.Lumpsum.Data;
    Set.Total.SetFloat(Set.Lumpsum.GetFloat() * 2);
    NotifyObservers(true);
  }

 private:
  bool FActive = false;
};

class FakeView : public TtmView {
 public:
  explicit FakeView(QWidget* AParent) : TtmView(AParent), Edit(new TtmToolCurrencyEdit(this, 15)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Edit);
    layout->addWidget(OK);
    layout->addWidget(Cancel);
    Edit->setObjectName(QStringLiteral("Lumpsum"));
    // Filling the editor changes its text: the guard keeps that from being an edit.
    connect(Edit, &QLineEdit::textChanged, this, [this] {
      // The lambda names the one cell this editor stands for; the rest of ViewSet travels with it
      // unflagged.
      TtmToolEdit::Raise(FGuard, ViewSet, [](FakeSet& S) -> TtmrViewSet& { return S.Lumpsum; },
                         TtmToolEdit::ValueOf(Edit), OnChangeViewSet);
    });
  }
  void Refresh() override {
    TtmView::Refresh();
    // Has to be a named local: it lasts to the end of the method, whereas an unnamed temporary
    // would be gone before SetCell changes the text, and the fill would count as an edit.
    const auto filling = FGuard.Fill();
    ++Fills;
    Edit->SetFormats(Formats);
    Edit->SetCell(ViewSet.Lumpsum.Data);
  }

  FakeSet ViewSet;
  TtmViewChangeEvent<FakeSet> OnChangeViewSet;
  TtmrToolFormats Formats;
  TtmToolCurrencyEdit* Edit;
  QPushButton* OK = new QPushButton(QStringLiteral("OK"), this);
  QPushButton* Cancel = new QPushButton(QStringLiteral("Cancel"), this);
  int Fills = 0;

 private:
  TtmFrameGuard FGuard;
};

class FakeToolForm : public TtmToolForm {
 public:
  explicit FakeToolForm(QWidget* AOwner)
      : TtmToolForm(AOwner, QStringLiteral("Fake Tool"), QSize(200, 120), TBorder::Single), View(new FakeView(this)) {
    View->setGeometry(rect());
    // The button only ends the dialog with a result. The form never deactivates the view model
    // itself; that is left to the modal run.
    connect(View->OK, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(View->Cancel, &QPushButton::clicked, this, [this] { done(mrCancel); });
    View->OnChangeViewSet = [this](FakeSet ASet) { FViewModel->SetSet(ASet); };
  }

  // The view model pointer is set before Run, because both the edit handler and RefreshView
  // dereference it. An overload declared here hides the base class's ShowModal, hence the using
  // declaration after it.
  int ShowModal(FakeToolViewModel* AViewModel, TtmSheetCustomViewModel* ASheet, QWidget* AWorkbookForm,
                TtmeToolRefusal ARefusal, const std::function<void()>& ALoad = {}) {
    FViewModel = AViewModel;
    CenterOver(AWorkbookForm);
    TtmrToolSteps steps;
    steps.ToolViewModel = AViewModel;
    steps.SheetViewModel = ASheet;
    steps.Refusal = ARefusal;
    // Runs once the tool is active, so a throw from ALoad has an activation to undo. ALoad is
    // captured by copy and does not depend on the caller's reference.
    steps.Load = [this, ALoad] {
      View->Formats.CurrencyFormat = QStringLiteral(",0.00");
      if (ALoad) ALoad();
    };
    steps.Observer = TtmPullObserver(this, &FakeToolForm::RefreshView);
    return TtmToolModal::Run(*this, steps);
  }
  using TtmToolForm::ShowModal;

  // The view works on its own copy of the set, so typing does not touch the view model's data
  // until SetSet is called.
  void RefreshView() {
    View->ViewSet = FViewModel->Set;
    View->Refresh();
  }

  FakeView* View;

 protected:
  void InitFocus() override { View->Edit->setFocus(); }

 private:
  FakeToolViewModel* FViewModel = nullptr;
};

using ToolModalTest = ToolsTest;

// ShowError and SilentAbort both give 3 and differ only in the box shown; SilentNone gives 0. The
// two cases that stay active expect the same results plus a Deactivate(False).
TEST_F(ToolModalTest, ARefusedActivationShowsItsTextOnceOrNothingAndNeverLeavesTheToolActive) {
  const struct {
    const char* Name;
    TtmeToolRefusal Refusal;
    bool LeavesActive;
    int Result;
    QStringList Shown;
    QStringList Calls;
  } cases[] = {
      {"error shown", TtmeToolRefusal::ShowError, false, 3, {"Port is not active."}, {"Activate"}},
      {"abort silently", TtmeToolRefusal::SilentAbort, false, 3, {}, {"Activate"}},
      {"none silently", TtmeToolRefusal::SilentNone, false, 0, {}, {"Activate"}},
      // Refused after the view model became active: deactivated without apply,
      // the reason still the one the user is told.
      {"active, error shown", TtmeToolRefusal::ShowError, true, 3, {"Port is not active."},
       {"Activate", "Deactivate(False)"}},
      {"active, none silently", TtmeToolRefusal::SilentNone, true, 0, {}, {"Activate", "Deactivate(False)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeToolViewModel tool;
    tool.ActivateResult = false;
    tool.ActivateLeavesActive = c.LeavesActive;
    // Set for the silent cases too, so an error is pending there and must be cleared without being
    // shown.
    tool.ActivateError = QStringLiteral("Port is not active.");
    // The record of shown windows is shared by all cases; without clearing, a case would also see
    // the boxes of those before it.
    modal.Shown.clear();
    FakeToolForm form(owner.get());
    EXPECT_EQ(form.ShowModal(&tool, vm, owner.get(), c.Refusal), c.Result);
    // The window never showed; the error box at most once; nothing left for
    // the next box to report.
    EXPECT_EQ(modal.Shown, c.Shown);
    EXPECT_FALSE(GlobalError.IsError());
    EXPECT_EQ(tool.Calls, c.Calls);
    EXPECT_FALSE(tool.IsActivated());
    EXPECT_EQ(tool.Observers, 0);
    EXPECT_FALSE(vm->GetIsEnableUndo());
  }
}

TEST_F(ToolModalTest, OkPushesOneUndoPointLabelledWithTheCaptionThenDeactivatesWithApply) {
  FakeToolViewModel tool;
  tool.Sheet = vm;
  tool.Set.Lumpsum.SetFloat(800);
  FakeToolForm form(owner.get());
  int fillsWhenShown = 0;
  ThenShow([&](QDialog&) {
    fillsWhenShown = form.View->Fills;
    // The activated state is shown at once, in the workbook's format.
    // Focused: the edit format.
    EXPECT_EQ(form.View->Edit->text(), "800.00");
    EXPECT_TRUE(form.View->Edit->hasFocus());
    // One edit: the whole set with only the typed cell flagged.
    form.View->Edit->selectAll();
    // With the old figure selected, the typed one replaces it instead of being inserted into
    // 800.00.
    QTest::keyClicks(form.View->Edit, "950");
    Turn();
    QTest::mouseClick(form.View->OK, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(&tool, vm, owner.get(), TtmeToolRefusal::ShowError), mrOk);
  // Exactly one fill is allowed before the window is used, although the fake also notifies from
  // Activate.
  EXPECT_EQ(fillsWhenShown, 1);
  ASSERT_FALSE(tool.Changes.isEmpty());
  // The keys arrive one at a time, so the number of changes is left open; each must carry the
  // right flags and the last must hold 950.
  for (const FakeSet& change : tool.Changes) {
    EXPECT_TRUE(change.Lumpsum.IsChanged);
    EXPECT_FALSE(change.Total.IsChanged);
  }
  EXPECT_DOUBLE_EQ(tool.Changes.last().Lumpsum.GetFloat(), 950);
  EXPECT_EQ(tool.Calls, (QStringList{"Activate", "Deactivate(True)"}));
  // Noted inside the commit, because a look at the sheet afterwards could not tell whether the
  // undo point came first.
  EXPECT_TRUE(tool.HadUndoPointAtCommit);
  EXPECT_EQ(tool.Observers, 0);
  EXPECT_EQ(tmtest::UndoHints(vm), QList<QString>{"Fake Tool"});
}

TEST_F(ToolModalTest, CancelEscapeAndTheCloseBoxDiscardWithoutAnUndoPoint) {
  const struct {
    const char* Name;
    std::function<void(FakeToolForm&, QDialog&)> Close;
  } cases[] = {
      {"Cancel", [](FakeToolForm& AForm, QDialog&) { QTest::mouseClick(AForm.View->Cancel, Qt::LeftButton); }},
      // Escape while an editor has the focus and holds a typed figure.
      {"Escape in an editor",
       [](FakeToolForm& AForm, QDialog&) {
         // Nothing is processed between typing and Escape, so the window is left while the edit is
         // still fresh.
         QTest::keyClicks(AForm.View->Edit, "12");
         QTest::keyClick(AForm.View->Edit, Qt::Key_Escape);
       }},
      {"close box", [](FakeToolForm&, QDialog& ADialog) { ADialog.close(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    FakeToolViewModel tool;
    FakeToolForm form(owner.get());
    ThenShow([&](QDialog& ADialog) { c.Close(form, ADialog); });
    EXPECT_EQ(form.ShowModal(&tool, vm, owner.get(), TtmeToolRefusal::ShowError), mrCancel);
    EXPECT_EQ(tool.Calls, (QStringList{"Activate", "Deactivate(False)"}));
    EXPECT_EQ(tool.Observers, 0);
    // The sheet is shared by the three cases, so an undo point left by one would also fail the
    // next.
    EXPECT_FALSE(vm->GetIsEnableUndo());
  }
}

TEST_F(ToolModalTest, AFailedDeactivationGivesAbortWithItsMessage) {
  FakeToolViewModel tool;
  tool.DeactivateResult = false;
  tool.DeactivateError = QStringLiteral("The tool could not be applied.");
  FakeToolForm form(owner.get());
  ThenShow([&](QDialog&) { QTest::mouseClick(form.View->OK, Qt::LeftButton); });
  // OK was pressed, yet the failed commit replaces mrOk with mrAbort.
  EXPECT_EQ(form.ShowModal(&tool, vm, owner.get(), TtmeToolRefusal::ShowError), mrAbort);
  // The list records the tool window by its caption as well as message boxes, so the order shows
  // that the message came after the window.
  EXPECT_EQ(modal.Shown, (QStringList{"Fake Tool", "The tool could not be applied."}));
  EXPECT_FALSE(GlobalError.IsError());
}

TEST_F(ToolModalTest, AThrowAfterActivationDeactivatesWithoutCommitAndReachesTheCaller) {
  // Thrown while loading, before the window shows.
  FakeToolViewModel loading;
  FakeToolForm first(owner.get());
  EXPECT_THROW(first.ShowModal(&loading, vm, owner.get(), TtmeToolRefusal::ShowError,
                               [] { throw std::runtime_error("load failed"); }),
               std::runtime_error);
  EXPECT_EQ(loading.Calls, (QStringList{"Activate", "Deactivate(False)"}));
  EXPECT_EQ(loading.Observers, 0);
  EXPECT_TRUE(modal.Shown.isEmpty());

  // Thrown while the window is open.
  FakeToolViewModel open;
  FakeToolForm second(owner.get());
  // The return type is spelled out because a body that only throws would be deduced as void.
  modal.Then([](QDialog&) -> int { throw std::runtime_error("shown failed"); });
  EXPECT_THROW(second.ShowModal(&open, vm, owner.get(), TtmeToolRefusal::ShowError), std::runtime_error);
  EXPECT_EQ(open.Calls, (QStringList{"Activate", "Deactivate(False)"}));
  // The observer points at the form, which is destroyed before the view model declared ahead of
  // it; one left attached would refer to a dead form.
  EXPECT_EQ(open.Observers, 0);
  EXPECT_FALSE(vm->GetIsEnableUndo());
}

TEST_F(ToolModalTest, ARefreshDuringAFillRaisesNoChange) {
  FakeToolViewModel tool;
  tool.Set.Lumpsum.SetFloat(800);
  FakeToolForm form(owner.get());
  ThenShow([&](QDialog&) {
    // Refreshes from the view model fill the editor again and again.
    tool.Set.Lumpsum.SetFloat(1200);
    // The set was changed directly, not through SetSet, so whatever lands in Changes can only have
    // come from the editor.
    tool.NotifyObservers(true);
    Turn();
    tool.Refresh(false);
    Turn();
    EXPECT_EQ(form.View->Edit->text(), "1200.00");
    QTest::mouseClick(form.View->Cancel, Qt::LeftButton);
  });
  EXPECT_EQ(form.ShowModal(&tool, vm, owner.get(), TtmeToolRefusal::ShowError), mrCancel);
  // The fill on opening plus one for each of the two refreshes.
  EXPECT_GE(form.View->Fills, 3);
  // The text went from 800 to 1200 and so did emit its change signal; only the guard keeps that
  // from being reported as an edit.
  EXPECT_TRUE(tool.Changes.isEmpty());
}

}  // namespace
}  // namespace tmtoolstest
