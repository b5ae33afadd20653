#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/mvMsgBoxLayout.h"

#include "tmScriptedModalBackend.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <stdexcept>

namespace {

// A question box as the popup facade makes it: "Yes", "No", "Cancel".
void MakeQuestion(TmvMsgBox& box, const QString& body) {
  box.ImgType = TInfoType::itConfirmation;
  box.MessageStr.BodyStr = QStringList{body};
  box.ButtonOption.SetButtonCnt(3);
  box.ButtonOption.BtnCaption = {"Yes", "No", "Cancel"};
  box.ButtonOption.BtnModalResult = {mrYes, mrNo, mrCancel, mrNone, mrNone};
}

TmvMsgBoxForm& FormOf(QDialog& dialog) {
  auto* form = qobject_cast<TmvMsgBoxForm*>(&dialog);
  EXPECT_NE(form, nullptr);
  return *form;
}

// Layout rules on measured sizes alone.
struct LayoutCase {
  const char* Name;
  TmvMsgBoxMeasures Measures;
  int BodyTop;
  int ButtonTop;
  QList<int> ButtonLefts;
  QList<int> ButtonWidths;
  QSize Client;
};

TEST(MsgBoxLayout, FollowsTheStepsOnMeasuredSizes) {
  TmvMsgBoxMeasures yesNoCancel;
  yesNoCancel.Body = QSize(30, 13);
  yesNoCancel.ButtonCount = 3;
  yesNoCancel.CaptionWidths = {20, 15, 35};  // every caption + 25 stays below 75

  TmvMsgBoxMeasures tallBody = yesNoCancel;
  tallBody.Body = QSize(30, 60);
  TmvMsgBoxMeasures tallBodyAutoClose = tallBody;
  tallBodyAutoClose.HideForm = true;
  tallBodyAutoClose.HideLabel = QSize(200, 13);

  TmvMsgBoxMeasures noCaption;
  noCaption.Body = QSize(30, 13);
  noCaption.CaptionWidths = {-1};

  TmvMsgBoxMeasures exactly75;  // caption 50 + 25 = 75 becomes 100
  exactly75.Body = QSize(30, 13);
  exactly75.CaptionWidths = {50};

  TmvMsgBoxMeasures titled;  // title at 25, body below it; wide body widens the box
  titled.HasTitle = true;
  titled.Title = QSize(80, 15);
  titled.Body = QSize(300, 26);
  titled.CaptionWidths = {20};

  const LayoutCase cases[] = {
      // Buttons 3 x 75 + 2 x 5 = 235 wide; client 235 + 30 = 265 (text 30 + 64 + 60 = 154
      // is smaller); buttons at (265 - 235) / 2 = 15, 95, 175; top 25 + 13 + 5 = 43 -> 90;
      // height 90 + 25 + 10 = 125.
      {"three buttons", yesNoCancel, 25, 90, {15, 95, 175}, {75, 75, 75}, {265, 125}},
      // 25 + 60 + 5 = 90; with auto-close 25 + 60 + 30 = 115, height 115 + 35 = 150;
      // width max(200 + 124, 265) = 324, buttons at (324 - 235) / 2 = 44.5 -> 44.
      {"tall body", tallBody, 25, 90, {15, 95, 175}, {75, 75, 75}, {265, 125}},
      {"tall body, auto-close", tallBodyAutoClose, 25, 115, {44, 124, 204}, {75, 75, 75}, {324, 150}},
      // Design width 75 becomes 100; client max(154, 130) = 154; left (154 - 100) / 2 = 27.
      {"caption left empty", noCaption, 25, 90, {27}, {100}, {154, 125}},
      {"caption exactly 75", exactly75, 25, 90, {27}, {100}, {154, 125}},
      // Title top 25, body top 25 + 15 = 40; buttons 40 + 26 + 5 = 71 -> 90; client
      // 300 + 64 + 60 = 424; one button 75 at (424 - 75) / 2 = 174.5 -> 174.
      {"with title", titled, 40, 90, {174}, {75}, {424, 125}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const TmvMsgBoxLayout layout = LayoutMsgBox(c.Measures);
    EXPECT_EQ(layout.Body.top(), c.BodyTop);
    EXPECT_EQ(layout.Body.left(), 10 + 64 + 10);
    ASSERT_EQ(layout.Buttons.size(), c.ButtonLefts.size());
    for (qsizetype i = 0; i < layout.Buttons.size(); ++i) {
      EXPECT_EQ(layout.Buttons[i].top(), c.ButtonTop);
      EXPECT_EQ(layout.Buttons[i].left(), c.ButtonLefts[i]);
      EXPECT_EQ(layout.Buttons[i].width(), c.ButtonWidths[i]);
    }
    EXPECT_EQ(layout.Client, c.Client);
  }
}

TEST(MsgBoxLayout, NoIconNarrowsTheImageAndCheckBoxAddsItsHeight) {
  TmvMsgBoxMeasures m;
  m.Image = QSize(5, 64);
  m.Body = QSize(200, 13);
  m.CaptionWidths = {20};
  m.CheckBox = true;
  m.CheckBoxSize = QSize(120, 18);
  const TmvMsgBoxLayout layout = LayoutMsgBox(m);
  EXPECT_EQ(layout.Body.left(), 10 + 5 + 10);
  // Width 200 + 5 + 60 = 265; check box at (20, 90 + 25 + 5); height 125 + 18 + 5.
  EXPECT_EQ(layout.Client, QSize(265, 148));
  EXPECT_EQ(layout.CheckBox.topLeft(), QPoint(20, 120));
}

TEST(MsgBox, QuestionIsLaidOutAndShownThroughTheBackend) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  MakeQuestion(box, "Save?");
  box.FocusType = TmvFocusType::ftNo;
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    EXPECT_TRUE(form.lblBodyTitleStr->isHidden());
    EXPECT_EQ(form.lblBodyStr->y(), 25);
    EXPECT_EQ(form.lblBodyStr->x(), 84);
    const int lefts[] = {15, 95, 175};
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(form.Buttons[n]->geometry(), QRect(lefts[n], 90, 75, 25)) << n;
    }
    EXPECT_TRUE(form.Buttons[3]->isHidden());
    EXPECT_EQ(form.size(), QSize(265, 125));
    EXPECT_EQ(form.windowTitle(), "Mavrel");
    EXPECT_TRUE(form.HideTimer->isActive() == false);
    form.show();
    EXPECT_EQ(form.focusWidget(), form.Buttons[1]);  // ftNo: the "No" button
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "msgbox-question"));
    return tmtest::ScriptedModalBackend::Press(dialog, "No");
  });
  EXPECT_EQ(box.ShowModal(), mrNo);
  EXPECT_EQ(box.ModalResult, mrNo);
  EXPECT_EQ(backend.Shown, QStringList{"Save?"});
  // After closing, title and body are empty until set again.
  EXPECT_TRUE(box.MessageStr.BodyStr.isEmpty());
  EXPECT_TRUE(box.MessageStr.BodyTitleStr.isEmpty());
  EXPECT_EQ(box.Form(), nullptr);
}

TEST(MsgBox, EscTheCloseButtonAndTheCountDownGiveCancel) {
  struct Case {
    const char* Name;
    std::function<void(TmvMsgBoxForm&)> Act;
  };
  const Case cases[] = {
      {"Esc on the focused button",
       [](TmvMsgBoxForm& form) { QTest::keyClick(form.focusWidget(), Qt::Key_Escape); }},
      {"close button", [](TmvMsgBoxForm& form) { form.close(); }},
      {"count-down", [](TmvMsgBoxForm& form) { for (int i = 0; i < 5; ++i) form.HideTimerTick(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScriptedModalBackend backend;
    TmvMsgBox box;
    MakeQuestion(box, "Close the workbook?");
    box.HideOption.HideForm = true;
    box.HideOption.HideInterval = 5000;
    backend.Then([&c](QDialog& dialog) {
      TmvMsgBoxForm& form = FormOf(dialog);
      form.show();
      c.Act(form);
      EXPECT_FALSE(form.isVisible());
      return dialog.result();
    });
    EXPECT_EQ(box.ShowModal(), mrCancel);
    EXPECT_NE(mrCancel, int(QDialog::Rejected));
  }
}

// Every box opens with a focused button, and Enter (or the keypad's Enter)
// presses whichever button has the focus then.
TEST(MsgBox, EnterPressesTheFocusedButton) {
  struct Case {
    const char* Name;
    int Buttons;  // 1: a notice "Ok" (mrOk), 3: "Yes", "No", "Cancel"
    TmvFocusType Focus;
    QList<int> KeysBefore;  // keys pressed before Enter
    Qt::KeyboardModifiers EnterModifiers;
    const char* Focused;  // the caption focused when the box opens
    int Result;
  };
  const Case cases[] = {
      {"notice", 1, TmvFocusType::ftYes, {}, Qt::NoModifier, "Ok", mrOk},
      {"question, Yes chosen", 3, TmvFocusType::ftYes, {}, Qt::NoModifier, "Yes", mrYes},
      {"question, No chosen", 3, TmvFocusType::ftNo, {}, Qt::NoModifier, "No", mrNo},
      {"Tab from No to Cancel", 3, TmvFocusType::ftNo, {Qt::Key_Tab}, Qt::NoModifier, "No", mrCancel},
      {"Shift+Tab from No to Yes", 3, TmvFocusType::ftNo, {Qt::Key_Backtab}, Qt::NoModifier, "No", mrYes},
      {"keypad Enter", 3, TmvFocusType::ftCancel, {}, Qt::KeypadModifier, "Cancel", mrCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScriptedModalBackend backend;
    TmvMsgBox box;
    if (c.Buttons == 1) {
      box.ImgType = TInfoType::itInformation;
      box.MessageStr.BodyStr = QStringList{"New file format is registered."};
      box.ButtonOption.BtnCaption[0] = "Ok";
      box.ButtonOption.BtnModalResult[0] = mrOk;
    } else {
      MakeQuestion(box, "Save the workbook?");
    }
    box.FocusType = c.Focus;
    QString focused;
    bool closed = false;
    backend.Then([&](QDialog& dialog) {
      TmvMsgBoxForm& form = FormOf(dialog);
      form.show();
      QApplication::setActiveWindow(&form);
      if (auto* button = qobject_cast<QAbstractButton*>(form.focusWidget())) focused = button->text();
      // The focus is drawn from the start.
      EXPECT_TRUE(form.testAttribute(Qt::WA_KeyboardFocusChange));
      for (int key : c.KeysBefore) QTest::keyClick(form.focusWidget(), Qt::Key(key));
      const Qt::Key enter = c.EnterModifiers.testFlag(Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return;
      QTest::keyClick(form.focusWidget(), enter, c.EnterModifiers);
      closed = !form.isVisible();
      return dialog.result();
    });
    EXPECT_EQ(box.ShowModal(), c.Result);
    EXPECT_EQ(focused, c.Focused);
    EXPECT_TRUE(closed);
  }
}

TEST(MsgBox, CountDownShowsTheSecondsLeftAndClosesAtZero) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  MakeQuestion(box, "Your ship passes \"Panama\".");
  box.HideOption.HideForm = true;
  box.HideOption.HideInterval = 5000;
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    EXPECT_EQ(form.lblHide->text(), "This window will be closed after 5 seconds.");
    EXPECT_FALSE(form.lblHide->isHidden());
    // With auto-close the buttons sit 30 below the body: at least 90 still.
    EXPECT_EQ(form.Buttons[0]->y(),
              std::max(90, form.lblBodyStr->y() + form.lblBodyStr->height() + 30));
    // The count-down starts when the box is shown, not when it is laid out:
    // a box that comes up late still gives the user its five seconds.
    EXPECT_FALSE(form.HideTimer->isActive());
    form.show();
    EXPECT_TRUE(form.HideTimer->isActive());
    EXPECT_EQ(form.HideTimer->interval(), 1000);
    EXPECT_EQ(form.RemainingSeconds(), 5);
    for (int i = 0; i < 4; ++i) form.HideTimerTick();
    EXPECT_EQ(form.lblHide->text(), "This window will be closed after 1 seconds.");
    EXPECT_TRUE(form.isVisible());
    form.HideTimerTick();
    EXPECT_FALSE(form.isVisible());
    return dialog.result();
  });
  EXPECT_EQ(box.ShowModal(), mrCancel);
}

// The program's stay-on-top windows (a browser page, the progress window)
// would cover the box: while it shows they are ordinary windows, and they stay
// on top again once it has closed, also when the showing ends by an exception.
// A window that was ordinary stays so. The box belongs to the window the
// user is in (here the page) while it shows.
TEST(MsgBox, StayOnTopWindowsStepBelowTheBoxWhileItShows) {
  QWidget page(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  page.setWindowTitle("When You Pass the (S)ECA");
  QWidget progress(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  QWidget hiddenPage(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  QWidget workbook;
  page.show();
  progress.show();
  workbook.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
  const auto onTop = [](const QWidget& AWindow) { return AWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint); };

  struct Case {
    const char* Name;
    bool Throws;
  };
  for (const Case& c : {Case{"closed by its button", false}, Case{"an exception inside the showing", true}}) {
    SCOPED_TRACE(c.Name);
    tmtest::ScriptedModalBackend backend;
    TmvMsgBox box;
    box.MessageStr.BodyStr = QStringList{"Cannot save to read-only file."};
    box.ButtonOption.BtnCaption[0] = "Ok";
    box.ButtonOption.BtnModalResult[0] = mrOk;
    bool seen = false;
    backend.Then([&](QDialog& dialog) -> int {
      seen = true;
      EXPECT_FALSE(onTop(page));
      EXPECT_FALSE(onTop(progress));
      EXPECT_TRUE(page.isVisible());  // still there, only no longer above the box
      EXPECT_TRUE(progress.isVisible());
      EXPECT_FALSE(onTop(workbook));
      // The box belongs to the page the user is in meanwhile (the window
      // system raises it with the page) and stays on top itself: no window of
      // the program the window system brings forward comes over it.
      EXPECT_EQ(dialog.windowHandle() ? dialog.windowHandle()->transientParent() : nullptr, page.windowHandle());
      EXPECT_TRUE(onTop(dialog));
      if (c.Throws) throw std::runtime_error("showing failed");
      return tmtest::ScriptedModalBackend::Press(dialog, "Ok");
    });
    if (c.Throws) {
      EXPECT_THROW(box.ShowModal(), std::runtime_error);
    } else {
      EXPECT_EQ(box.ShowModal(), mrOk);
    }
    EXPECT_TRUE(seen);
    EXPECT_TRUE(onTop(page));
    EXPECT_TRUE(onTop(progress));
    EXPECT_TRUE(page.isVisible());
    EXPECT_TRUE(progress.isVisible());
    EXPECT_TRUE(onTop(hiddenPage));  // not shown, not touched
    EXPECT_FALSE(onTop(workbook));
  }
}

TEST(MsgBox, CtrlCCopiesTitleAndBody) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  MakeQuestion(box, "line one");
  box.MessageStr.BodyTitleStr = "Port limit";
  box.MessageStr.BodyStr << "line two";
  QApplication::clipboard()->clear();
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    form.show();
    QTest::keyClick(form.Buttons[0], Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(form.isVisible());  // copying does not close the box
    return tmtest::ScriptedModalBackend::Press(dialog, "Yes");
  });
  EXPECT_EQ(box.ShowModal(), mrYes);
  EXPECT_EQ(QApplication::clipboard()->text(), "[MsgBox Content]\nPort limit\n\nline one\nline two");
}

TEST(MsgBox, CheckBoxStartsUncheckedAtEveryShowing) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  box.ImgType = TInfoType::itInformation;
  box.ButtonOption.BtnCaption[0] = "Ok";
  box.ButtonOption.BtnModalResult[0] = mrYes;
  box.DoNotShowAgainOption.Enabled = true;
  box.MessageStr.BodyStr = QStringList{"Simulated values will not apply to Estimation",
                                       "sheet automatically not to make confused."};
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    form.show();
    EXPECT_FALSE(form.chbDoNotShow->isHidden());
    EXPECT_EQ(form.chbDoNotShow->text(), "Do not show again.");
    EXPECT_EQ(form.chbDoNotShow->x(), 20);
    EXPECT_EQ(form.chbDoNotShow->y(), form.Buttons[0]->y() + 25 + 5);
    EXPECT_EQ(form.height(), form.Buttons[0]->y() + 25 + 10 + form.chbDoNotShow->height() + 5);
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "msgbox-notice"));
    QTest::mouseClick(form.chbDoNotShow, Qt::LeftButton);
    return tmtest::ScriptedModalBackend::Press(dialog, "Ok");
  });
  box.ShowModal();
  EXPECT_TRUE(box.DoNotShowAgainOption.Checked);

  box.MessageStr.BodyStr = QStringList{"Again"};
  bool checkedAtStart = true;
  backend.Then([&](QDialog& dialog) {
    checkedAtStart = FormOf(dialog).chbDoNotShow->isChecked();
    return tmtest::ScriptedModalBackend::Press(dialog, "Ok");
  });
  box.ShowModal();
  EXPECT_FALSE(checkedAtStart);
  EXPECT_FALSE(box.DoNotShowAgainOption.Checked);
}

TEST(MsgBox, ButtonHandlersRunAndCaptionsFallBack) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  box.SetCaption("   ");
  EXPECT_EQ(box.Caption(), "Mavrel");
  box.ButtonOption.SetButtonCnt(9);
  EXPECT_EQ(box.ButtonOption.ButtonCnt(), 5);
  box.ButtonOption.SetButtonCnt(0);
  EXPECT_EQ(box.ButtonOption.ButtonCnt(), 1);
  box.ButtonOption.SetButtonCnt(2);
  box.ButtonOption.BtnCaption = {"  ", "Go"};
  box.ButtonOption.BtnModalResult = {mrOk, mrNone};
  box.MessageStr.BodyStr = QStringList{"Body"};
  QString sender;
  box.OnBtnClick[1] = [&sender](QObject* button) {
    sender = qobject_cast<TmvcxButton*>(button)->text();
  };
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    EXPECT_EQ(form.Buttons[0]->text(), "btn01");  // blank caption keeps the design one
    EXPECT_EQ(form.Buttons[0]->width(), 100);     // design 75 becomes 100
    return tmtest::ScriptedModalBackend::Press(dialog, "Go");
  });
  // A button without modal result still closes the box, with mrNone.
  EXPECT_EQ(box.ShowModal(), mrNone);
  EXPECT_EQ(sender, "Go");
}

TEST(MsgBox, RenderWithTitleLongBodyAndCountDown) {
  tmtest::ScriptedModalBackend backend;
  TmvMsgBox box;
  box.ImgType = TInfoType::itWarning;
  box.SetCaption("Warning");
  box.MessageStr.BodyTitleStr = "Cannot create directory.";
  box.MessageStr.BodyStr = QStringList{"No permission for creating directory.",
                                       "[/home/user/Tallymar/Workbooks/2026/December]"};
  box.ButtonOption.BtnCaption[0] = "Ok";
  box.ButtonOption.BtnModalResult[0] = mrYes;
  box.HideOption.HideForm = true;
  box.HideOption.HideInterval = 5000;
  box.DoNotShowAgainOption.Enabled = true;
  backend.Then([](QDialog& dialog) {
    TmvMsgBoxForm& form = FormOf(dialog);
    form.show();
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "msgbox-warning"));
    return mrYes;
  });
  EXPECT_EQ(box.ShowModal(), mrYes);
}

}  // namespace
