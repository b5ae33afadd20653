/*
 * Tests the TtmPopup message boxes: their text, caption, icon, focus, position and answer. A step
 * queued on the backend runs while a box is open, and SeeAndPress copies what it finds into a
 * SeenBox, so the test can check it after the box has closed. TtmPopup is called through static
 * functions and remembers things between calls, such as the last kind of message, the last owner
 * rectangle and the installed callbacks. The order of calls within a test therefore matters, and
 * the fixture takes the callbacks out after each test.
 */
#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "common/types/tmUserMessage.h"
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/mvMsgBoxLayout.h"
#include "ui/tmPopup.h"

#include "tmScriptedModalBackend.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

// What a scripted step saw of a facade box.
struct SeenBox {
  QString Caption;
  TInfoType Icon = TInfoType::itNone;
  QStringList Lines;
  QString Focused;
  bool CountingDown = false;
  QPoint Centre;
};

SeenBox See(QDialog& dialog) {
  // The cast to a reference throws std::bad_cast if the dialog is not a message box form, so a
  // wrong dialog cannot go on unnoticed.
  auto& form = dynamic_cast<TmvMsgBoxForm&>(dialog);
  SeenBox seen;
  seen.Caption = form.windowTitle();
  seen.Icon = form.Box().ImgType;
  seen.Lines = form.Box().MessageStr.BodyStr;
  // Focused stays empty when the form names no button for the first focus.
  if (TmvcxButton* button = form.InitialFocusButton()) seen.Focused = button->text();
  // The count-down line shows (its timer starts when the box is shown).
  seen.CountingDown = !form.lblHide->isHidden();
  // For a top-level form pos() is in screen coordinates: a box of 200 x 100 at (350, 240) has its
  // centre at (450, 290).
  seen.Centre = form.pos() + QPoint(MsgBoxHalf(form.width()), MsgBoxHalf(form.height()));
  return seen;
}

// A step that records the box and presses a button (empty: Esc).
tmtest::ScriptedModalBackend::Step SeeAndPress(SeenBox& seen, const QString& caption) {
  // The step runs later, when the box opens. The record is taken by reference so the test sees the
  // result and must outlive that call; the caption is copied, as the argument may be a temporary.
  return [&seen, caption](QDialog& dialog) {
    seen = See(dialog);
    if (caption.isEmpty()) {
      // The key is sent to a form on screen; Esc closes it, and its own result is handed on.
      dialog.show();
      QTest::keyClick(&dialog, Qt::Key_Escape);
      return dialog.result();
    }
    return tmtest::ScriptedModalBackend::Press(dialog, caption);
  };
}

class PopupTest : public ::testing::Test {
 protected:
  // The callback and the hook are kept outside the test object and often capture locals of a test.
  // Left in place, they would be called by a later test with references to objects that are gone.
  void TearDown() override {
    TtmPopup::SetBaseWinControlProc(nullptr);
    TtmPopup::SetFatalErrorHook(nullptr);
    GlobalError.Clear();
  }
  tmtest::ScriptedModalBackend backend;
};

TEST_F(PopupTest, BusyBoxAnswersNotShownAndANoticeMayOpenOverAQuestion) {
  // The start values are answers the busy box must not give, so the test also fails if the inner
  // calls never ran.
  bool innerAsk = true;
  int innerAskEx = -1;
  backend.Then([&](QDialog& dialog) {
    // The question box is already in use, so this returns false at once and shows nothing; only
    // two texts end up in Shown.
    innerAsk = TtmPopup::Ask("Second question?", TmvFocusType::ftYes);
    // The notice opens a box of its own inside the running step, so its step must be queued before
    // Msg is called.
    backend.ThenPress("Ok");
    TtmPopup::Msg("A notice over the question.", TMsgDlgType::mtInformation);
    return tmtest::ScriptedModalBackend::Press(dialog, "Yes");
  });
  EXPECT_TRUE(TtmPopup::Ask("First question?", TmvFocusType::ftNo));
  EXPECT_FALSE(innerAsk);
  EXPECT_EQ(backend.Shown, (QStringList{"First question?", "A notice over the question."}));

  backend.Shown.clear();
  backend.Then([&](QDialog& dialog) {
    innerAskEx = TtmPopup::AskEx("Second?", TmvFocusType::ftYes);
    return tmtest::ScriptedModalBackend::Press(dialog, "No");
  });
  // The refused inner question leaves the outer one untouched: it still returns the button pressed
  // in it.
  EXPECT_EQ(TtmPopup::AskEx("First?", TmvFocusType::ftYes), mrNo);
  EXPECT_EQ(innerAskEx, mrNone);
  EXPECT_EQ(backend.Shown, QStringList{"First?"});
}

// Ask has only true and false, so Esc becomes the false of No. AskEx can keep the two apart and
// gives mrCancel.
TEST_F(PopupTest, EscCountsAsNoForAskAndCancelForAskEx) {
  SeenBox seen;
  backend.Then(SeeAndPress(seen, ""));
  EXPECT_FALSE(TtmPopup::Ask("Delete?", TmvFocusType::ftYes));
  backend.Then(SeeAndPress(seen, ""));
  EXPECT_EQ(TtmPopup::AskEx("Delete?", TmvFocusType::ftYes), mrCancel);
}

// Only a pressed No may give mrNo, the answer that stands for closing without saving. Esc gives
// mrCancel, and so does a box that is already open, where AskEx would give mrNone.
TEST_F(PopupTest, CloseWorkbookOnlyDiscardsOnAnExplicitNo) {
  struct Case {
    const char* Name;
    bool YesNoOnly;
    const char* Press;  // "" Esc, "busy" the box is already showing
    int Expected;
  };
  const Case cases[] = {
      {"two buttons, Yes", true, "Yes", mrYes},
      {"two buttons, No", true, "No", mrNo},
      {"two buttons, Esc", true, "", mrCancel},
      {"two buttons, busy", true, "busy", mrCancel},
      {"three buttons, Cancel", false, "Cancel", mrCancel},
      {"three buttons, No", false, "No", mrNo},
      {"three buttons, busy", false, "busy", mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SeenBox seen;
    int result = -1;
    if (QString(c.Press) == "busy") {
      // Asked again while its own box is open.
      backend.Then([&](QDialog& dialog) {
        result = TtmPopup::AskCloseWorkbook(c.YesNoOnly);
        return tmtest::ScriptedModalBackend::Press(dialog, "Yes");
      });
      // The answer of this outer call is dropped; the case checks what the call made inside the
      // step returned.
      TtmPopup::AskCloseWorkbook(c.YesNoOnly);
    } else {
      backend.Then(SeeAndPress(seen, c.Press));
      result = TtmPopup::AskCloseWorkbook(c.YesNoOnly);
      EXPECT_EQ(seen.Lines, QStringList{TtmUserMessage::AskCloseWorkbook()});
      EXPECT_EQ(seen.Focused, "Yes");
    }
    EXPECT_EQ(result, c.Expected);
  }
}

// Each case calls one method and compares the box with the catalogue. The catalogue breaks lines
// with "\r\n", while the form holds a list of lines, so a blank line in the text appears as an
// empty entry between two others.
TEST_F(PopupTest, NamedMethodsShowTheirCatalogueTextWithTheirKindAndFocus) {
  struct Case {
    const char* Name;
    std::function<void()> Call;
    QStringList Lines;
    QString Caption;
    TInfoType Icon;
    // The button with the first focus: No for the two questions about deleting, Yes for the one
    // about synchronizing.
    QString Focused;
    QString Press;
  };
  const Case cases[] = {
      {"AskCargoDelete", [] { TtmPopup::AskCargoDelete(); },
       {"Cargo data exist.", "", "Do you want to delete?"}, "Question",
       TInfoType::itConfirmation, "No", "No"},
      {"AskSynchronizeQuantity", [] { TtmPopup::AskSynchronizeQuantity(); },
       TtmUserMessage::AskSynchronizeQuantity().split("\r\n"), "Question",
       TInfoType::itConfirmation, "Yes", "No"},
      {"MsgPortMax", [] { TtmPopup::MsgPortMax(); }, {"Port limit is 21 lines!"}, "Information",
       TInfoType::itInformation, "Ok", "Ok"},
      {"MsgCannotMoveWorkbook", [] { TtmPopup::MsgCannotMoveWorkbook(true); },
       {"You cannot move the Workbook.", "", "File name is already exist."}, "Warning",
       TInfoType::itWarning, "Ok", "Ok"},
      {"MsgCannotCreateDirectory", [] { TtmPopup::MsgCannotCreateDirectory(nullptr, "/data", false); },
       {"Cannot create directory."}, "Error", TInfoType::itError, "Ok", "Ok"},
      {"AskCargoPortDelete one name", [] { TtmPopup::AskCargoPortDelete("A"); },
       TtmUserMessage::AskDeleteCargoPort("A", "").split("\r\n"), "Question",
       TInfoType::itConfirmation, "No", "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    SeenBox seen;
    backend.Then(SeeAndPress(seen, c.Press));
    // The wrappers in the table drop the answer, so only the look of the box is checked here; that
    // Yes gives true is checked at the end.
    c.Call();
    EXPECT_EQ(seen.Lines, c.Lines);
    EXPECT_EQ(seen.Caption, c.Caption);
    EXPECT_EQ(seen.Icon, c.Icon);
    EXPECT_EQ(seen.Focused, c.Focused);
  }
  // The one-name form equals the two-name form with an empty second name.
  EXPECT_EQ(TtmUserMessage::AskDeleteCargoPort("A", ""),
            "(A) of the Port table\r\n\r\nPort connected with Cargo data will be deleted.\r\n"
            "Do you want to delete?");
  backend.ThenPress("Yes");
  EXPECT_TRUE(TtmPopup::AskCargoPortDelete("A"));
}

// mtCustom sets no icon or caption of its own, so the box still has those of the warning before
// it. The first message has to come first for this reason.
TEST_F(PopupTest, CustomKindKeepsTheIconAndCaptionOfThePreviousUse) {
  SeenBox seen;
  backend.Then(SeeAndPress(seen, "Ok"));
  TtmPopup::Msg("Careful.", TMsgDlgType::mtWarning);
  backend.Then(SeeAndPress(seen, "Ok"));
  TtmPopup::Msg("Still careful.", TMsgDlgType::mtCustom);
  // See fills a new record each time, so this is the caption of the second box and not a leftover
  // from the first.
  EXPECT_EQ(seen.Caption, "Warning");
  EXPECT_EQ(seen.Icon, TInfoType::itWarning);
}

TEST_F(PopupTest, CanalNoticeClosesByItselfAndKeepsTheCheckBoxAsLeft) {
  backend.Then([](QDialog& dialog) {
    auto& form = dynamic_cast<TmvMsgBoxForm&>(dialog);
    // The five seconds count from the showing of the box.
    EXPECT_FALSE(form.HideTimer->isActive());
    EXPECT_FALSE(form.chbDoNotShow->isChecked());
    form.show();
    EXPECT_TRUE(form.HideTimer->isActive());
    EXPECT_EQ(form.RemainingSeconds(), 5);
    // The tick must be taken over although no button is pressed later, and it must not stop the
    // count-down.
    QTest::mouseClick(form.chbDoNotShow, Qt::LeftButton);
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "popup-canal-notice"));
    // The ticks are called directly instead of waiting five seconds: they take the count from 5 to
    // 0, and the box closes itself.
    for (int second = 0; second < 5; ++second) form.HideTimerTick();
    EXPECT_FALSE(form.isVisible());
    return dialog.result();
  });
  bool doNotShowAgain = false;
  TtmPopup::MsgCanalNotice(doNotShowAgain, "Panama", nullptr);
  EXPECT_TRUE(doNotShowAgain);
  // The backend records the text with "\n", the catalogue has "\r\n", so the breaks are brought
  // into line before comparing.
  EXPECT_EQ(backend.Shown.last(), TtmUserMessage::MsgCanalNotice("Panama").replace("\r\n", "\n"));

  SeenBox seen;
  backend.Then(SeeAndPress(seen, "Ok"));
  // The flag goes in as true from the notice before and comes out as false, so the check box does
  // not start from the caller's value.
  TtmPopup::MsgBunkerSimulatorNotice(doNotShowAgain, nullptr);
  EXPECT_FALSE(seen.CountingDown);  // waits for the user
  EXPECT_FALSE(doNotShowAgain);     // unchecked again at this showing
}

TEST_F(PopupTest, MsgErrorShowsByLevelAndClearsWhenAsked) {
  struct Case {
    const char* Name;
    TtmeErrorLevel Level;
    QString Caption;
  };
  const Case cases[] = {
      {"info", TtmeErrorLevel::tmeElInfo, "Information"},
      {"warning", TtmeErrorLevel::tmeElWarn, "Warning"},
      {"error", TtmeErrorLevel::tmeElError, "Error"},
  };
  // The level alone decides the caption; code and message are the same in each case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TtmError error;
    error.SetError(TtmeErrorCode::tmeEcSystemError, c.Level, "Sheet is not active.");
    SeenBox seen;
    backend.Then(SeeAndPress(seen, "Ok"));
    TtmPopup::MsgError(error, false);
    EXPECT_EQ(seen.Caption, c.Caption);
    EXPECT_EQ(seen.Lines, QStringList{"Sheet is not active."});
    EXPECT_TRUE(error.IsError());  // kept without auto-reset
  }
  // A cleared record and a record without message show nothing; auto-reset
  // clears the record all the same.
  backend.Shown.clear();
  TtmError cleared;
  TtmPopup::MsgError(cleared, true);
  TtmError silent;
  // This record is an error but has no text, so there is nothing to show; with auto-reset on, it
  // must still be cleared.
  silent.SetError(TtmeErrorCode::tmeEcMaxPort, TtmeErrorLevel::tmeElInfo, "");
  TtmPopup::MsgError(silent, true);
  EXPECT_TRUE(backend.Shown.isEmpty());
  EXPECT_FALSE(silent.IsError());
}

TEST_F(PopupTest, FatalErrorCallsTheHookOnceAfterItsBoxClosed) {
  int hookCalls = 0;
  // Starts as true, so the check further down also fails if the hook was never called.
  bool boxOpenAtHook = true;
  TtmPopup::SetFatalErrorHook([&] {
    ++hookCalls;
    // Form() is null once the message box has closed, which tells the hook whether it runs after
    // the box or on top of it.
    boxOpenAtHook = TtmPopup::Box(TtmePopupBox::Message)->Form() != nullptr;
  });
  TtmError fatal;
  fatal.SetError(TtmeErrorCode::tmeEcSystemError, TtmeErrorLevel::tmeElFatal,
                 "SheetViewModel is not attached.");
  SeenBox seen;
  backend.Then([&](QDialog& dialog) {
    EXPECT_EQ(hookCalls, 0);
    // SeeAndPress only builds a step; the second pair of brackets runs it at once on this dialog.
    return SeeAndPress(seen, "Ok")(dialog);
  });
  // A fatal record shows the same "Error" caption as an ordinary one. What sets it apart is the
  // hook, and auto-reset clears it all the same.
  TtmPopup::MsgError(fatal, true);
  EXPECT_EQ(hookCalls, 1);
  EXPECT_FALSE(boxOpenAtHook);
  EXPECT_EQ(seen.Caption, "Error");
  EXPECT_FALSE(fatal.IsError());
}

TEST_F(PopupTest, BoxIsCentredOverItsOwnerInScreenCoordinates) {
  QWidget window;
  window.setGeometry(300, 200, 400, 300);
  auto* control = new QWidget(&window);
  control->setGeometry(50, 40, 200, 100);
  window.show();
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  // The expected centres below count from this corner, so the test stops here if the platform
  // placed the window elsewhere.
  ASSERT_EQ(origin, QPoint(300, 200));

  // Control at (300 + 50, 200 + 40), 200 x 100: centre (450, 290).
  SeenBox seen;
  backend.Then(SeeAndPress(seen, "Ok"));
  TtmPopup::Msg("Over the control.", TMsgDlgType::mtInformation, control);
  EXPECT_EQ(seen.Centre, QPoint(450, 290));
  // The control was given as owner, but the message owner kept from it is the window that holds
  // it.
  EXPECT_EQ(mvUtilsForUI::MessageOwner(nullptr), &window);

  // Without owner and callback: the same rectangle.
  backend.Then(SeeAndPress(seen, "Ok"));
  TtmPopup::Msg("Over the last owner.", TMsgDlgType::mtInformation);
  // The rectangle of the last owner is remembered, so a box without an owner appears at the same
  // place again.
  EXPECT_EQ(seen.Centre, QPoint(450, 290));

  // A callback naming the window: centred over the whole window,
  // (300 + 200, 200 + 150).
  TtmPopup::SetBaseWinControlProc([&window](QWidget*& base) { base = &window; });
  backend.Then(SeeAndPress(seen, "Yes"));
  TtmPopup::Ask("Over the window?", TmvFocusType::ftYes);
  EXPECT_EQ(seen.Centre, QPoint(500, 350));

  // A throwing callback is logged and the box goes over the last rectangle.
  TtmPopup::SetBaseWinControlProc([](QWidget*&) { throw std::runtime_error("no window"); });
  // Console mode sends the log to standard output, where gtest can capture it. It must be on
  // before the question is asked, and it is switched off again below so that later tests stay
  // quiet.
  TtmLog::SetMode(TtmeLogMode::tmeLmConsole);
  testing::internal::CaptureStdout();
  backend.Then(SeeAndPress(seen, "Yes"));
  const bool answered = TtmPopup::Ask("Still asked?", TmvFocusType::ftYes);
  const QString log = QString::fromStdString(testing::internal::GetCapturedStdout());
  TtmLog::SetMode(TtmeLogMode::tmeLmNone);
  EXPECT_TRUE(answered);
  // The last rectangle is now that of the window from the question before, hence (500, 350) and
  // not the (450, 290) of the control.
  EXPECT_EQ(seen.Centre, QPoint(500, 350));
  EXPECT_TRUE(log.contains("TtmPopup")) << log.toStdString();
  EXPECT_TRUE(log.contains("Error occured [no window]")) << log.toStdString();
}

TEST_F(PopupTest, CallbackIsInstalledAndReadBack) {
  TtmBaseWinControlProc proc;
  TtmPopup::GetBaseWinControlProc(proc);
  // No callback is installed at the start of a test; this relies on TearDown having removed the
  // one from the test before.
  EXPECT_FALSE(proc);
  QWidget window;
  TtmPopup::SetBaseWinControlProc([&window](QWidget*& base) { base = &window; });
  TtmPopup::GetBaseWinControlProc(proc);
  ASSERT_TRUE(proc);
  // Starts as null, so only the callback that was read back can put the window there.
  QWidget* base = nullptr;
  proc(base);
  EXPECT_EQ(base, &window);
}

}  // namespace
