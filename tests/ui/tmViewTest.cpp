/*
 * Tests the focus notification and formats of grid views, and how forms and dialogs stack while
 * they run modally. The modal tests queue a step on the scripted backend with Then before they
 * open a window; the step runs in place of the user, inspects the window flags and owner while the
 * window is open, and its return value ends the modal call. The checks after that call show
 * whether flags, owner and base window were put back.
 */
#include "common/runtime/tmMessage.h"
#include "common/runtime/tmTimeUtils.h"
#include "ui/calendar/tmCalendarDialog.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/mvMsgBoxLayout.h"
#include "ui/dialogs/mvSECAOptions.h"
#include "ui/tmForm.h"
#include "ui/tmPopup.h"
#include "ui/tmView.h"
#include "ui/tmViewMessage.h"

#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWindow>

#include <functional>
#include <stdexcept>

namespace {

TEST(GridView, FocusIsNotifiedOnceOnTheNextTurnAndNeverAfterDestruction) {
  int focusCount = 0;
  {
    TtmGridView view;
    view.OnFocus = [&focusCount](TtmGridView*) { ++focusCount; };
    view.SetFocus();
    view.SetFocus();
    int key = Qt::Key_Tab;
    // FocusCell asks for the focus a third time within the same turn, yet the count becomes 1, not
    // 3.
    view.FocusCell(key, Qt::NoModifier, 0, 0);
    EXPECT_TRUE(view.IsNotifiedOnFocus());
    EXPECT_EQ(focusCount, 0);
    TtmMessage::Process(true);
    EXPECT_EQ(focusCount, 1);
    EXPECT_FALSE(view.IsNotifiedOnFocus());
    view.SetFocus();  // pending when the view goes
  }
  // The request made last was still pending when the view was destroyed, so this turn must not
  // call OnFocus; the counter lives outside the block to show it.
  TtmMessage::Process(true);
  EXPECT_EQ(focusCount, 1);
}

TEST(GridView, DefaultsAndDateFormat) {
  TtmGridView view;
  EXPECT_EQ(view.CurrencyFormat, ",0.00");
  EXPECT_EQ(view.EditFormat, "0.00");
  EXPECT_EQ(view.DecimalPlace, 2);
  EXPECT_EQ(view.DateFormat(), TtmTimeUtils::GetSystemDateTimeFormat());
  view.SetDateFormat("dd/mm/yyyy");
  EXPECT_EQ(view.DateFormat(), "dd/mm/yyyy");
  // An empty format does not stay empty but brings the system format back.
  view.SetDateFormat("");
  EXPECT_EQ(view.DateFormat(), TtmTimeUtils::GetSystemDateTimeFormat());

  TtmView plain;
  plain.Refresh();
  plain.Refresh();
  EXPECT_EQ(plain.RefreshSequence(), 2);
}

TEST(GridView, CellPointNamesItsView) {
  TtmrGridCellPoint none;
  // With no view the text starts with [NULL], and a grid index of -1 is left out; index 0 below is
  // printed as a third number.
  none.Init(-1, 1, 2, -1);
  EXPECT_EQ(none.ToString(), "[NULL] 1, 2");
  TtmGridView view;
  view.setObjectName("PortGrid");
  TtmrGridCellPoint point = view.GetGridPoint();
  EXPECT_EQ(point.FRecordIndex, -1);
  point.FRecordIndex = 1;
  point.FItemIndex = 2;
  point.FGridIndex = 0;
  EXPECT_EQ(point.ToString(), "[PortGrid] 1, 2, 0");
}

// Sets up two visible stay-on-top windows, a form and a base window procedure that names the first
// window. A modal step should turn the windows ordinary and make the form the base, then undo
// both.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QWidget* window : {&first, &second}) {
      window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
      window->resize(100, 80);
      window->show();
    }
    first.setWindowTitle("Vessel list");
    second.setWindowTitle("Distance");
    form.setGeometry(200, 150, 400, 300);
    TtmPopup::SetBaseWinControlProc([this](QWidget*& base) { base = &first; });
  }
  // The procedure captures this fixture, which is destroyed after each test, so it must not stay
  // installed.
  void TearDown() override { TtmPopup::SetBaseWinControlProc(nullptr); }

  static bool OnTop(const QWidget& window) {
    return window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  }
  // Asks whichever procedure is installed at the moment, so a test can see the base change during
  // the modal step; null when none is installed.
  QWidget* BaseWindow() {
    TtmBaseWinControlProc proc;
    TtmPopup::GetBaseWinControlProc(proc);
    QWidget* base = nullptr;
    if (proc) proc(base);
    return base;
  }

  QWidget first;
  QWidget second;
  TtmForm form;
  tmtest::ScriptedModalBackend backend;
};

TEST_F(FormTest, ModalStepMakesTopMostWindowsOrdinaryAndCentresPopupsOverTheForm) {
  // The user is in the vessel list.
  first.activateWindow();
  // The form is expected to belong to the active window, and activation arrives through events, so
  // the test waits for it first.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
  QPoint popupCentre;
  backend.Then([&](QDialog& dialog) {
    EXPECT_FALSE(OnTop(first));
    EXPECT_FALSE(OnTop(second));
    EXPECT_TRUE(first.isVisible());  // still shown, only ordinary
    EXPECT_TRUE(OnTop(form));        // the form above them all,
    // and belonging to the window it was opened from
    const QWindow* owner = form.windowHandle() ? form.windowHandle()->transientParent() : nullptr;
    EXPECT_EQ(owner, first.windowHandle());
    EXPECT_EQ(BaseWindow(), &form);
    dialog.show();
    // The step for the message box is queued from inside the form's step, before Msg opens the box
    // it answers.
    backend.Then([&](QDialog& box) {
      // Position plus half the size is the centre of the box; it is kept outside the step to be
      // compared after the form has closed.
      popupCentre = box.pos() + QPoint(MsgBoxHalf(box.width()), MsgBoxHalf(box.height()));
      return tmtest::ScriptedModalBackend::Press(box, "Ok");
    });
    TtmPopup::Msg("Raised inside the form.", TMsgDlgType::mtInformation);
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(form.ShowModal(), int(QDialog::Accepted));
  // Form at (200, 150), 400 x 300: centre (400, 300).
  EXPECT_EQ(popupCentre, QPoint(400, 300));
  EXPECT_TRUE(OnTop(first));
  EXPECT_TRUE(OnTop(second));
  EXPECT_FALSE(OnTop(form));
  EXPECT_EQ(form.windowHandle()->transientParent(), nullptr);  // its own owner again
  EXPECT_EQ(BaseWindow(), &first);
}

TEST_F(FormTest, RestoresAlsoWhenTheModalStepThrows) {
  // The lambda only throws, so its int return type has to be spelled out to fit the backend's
  // steps.
  backend.Then([](QDialog&) -> int { throw std::runtime_error("modal step failed"); });
  EXPECT_THROW(form.ShowModal(), std::runtime_error);
  EXPECT_TRUE(OnTop(first));
  EXPECT_TRUE(OnTop(second));
  EXPECT_FALSE(OnTop(form));
  EXPECT_EQ(BaseWindow(), &first);
}

// A form that is a stay-on-top window of its own stays one after its modal step.
TEST_F(FormTest, AStayOnTopFormStaysOnTop) {
  // The flag is set before ShowModal, so clearing it afterwards would be wrong here: the form must
  // return to its own earlier state.
  form.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  backend.Then([&](QDialog&) {
    EXPECT_FALSE(OnTop(first));
    EXPECT_TRUE(OnTop(form));
    return int(QDialog::Accepted);
  });
  EXPECT_EQ(form.ShowModal(), int(QDialog::Accepted));
  EXPECT_TRUE(OnTop(form));
  EXPECT_TRUE(OnTop(first));
}

TEST(Forms, EscClosesASubFormWithCancelButNotAPlainForm) {
  TtmForm plain;
  plain.show();
  QTest::keyClick(&plain, Qt::Key_Escape);
  EXPECT_TRUE(plain.isVisible());

  TtmSubForm sub;
  sub.show();
  QTest::keyClick(&sub, Qt::Key_Escape);
  EXPECT_FALSE(sub.isVisible());
  // Closing by Esc must also leave a result, so that a caller can tell it from an accepted form.
  EXPECT_EQ(sub.result(), mrCancel);

  TtmCalculatorForm calculator;
  calculator.show();
  QTest::keyClick(&calculator, Qt::Key_Escape);
  EXPECT_FALSE(calculator.isVisible());
}

TEST(Forms, ToFrontIsOnTopOnlyUntilTheNextTurn) {
  TtmForm form;
  form.show();
  form.ToFront();
  EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The flag lasts until this turn runs.
  TtmViewMessage::Process(true);
  EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Changing window flags hides a Qt widget, so the form has to be shown again after the flag is
  // dropped.
  EXPECT_TRUE(form.isVisible());
}

bool AbovePageOnTop(const QWidget& AWindow) { return AWindow.windowFlags().testFlag(Qt::WindowStaysOnTopHint); }

// The modal windows of the view components, each shown as the program shows
// it from a stay-on-top browser page of the program's that has the keyboard
// ("When You Pass the (S)ECA"): while each shows, the page is an ordinary
// window and the modal window a stay-on-top one that belongs to the page, so
// that the window system keeps it above the page and gives it the keyboard;
// afterwards the page stays on top again and the modal window is ordinary.
TEST(ModalWindowsAbovePage, EachModalWindowLiesAboveTheStayOnTopPageWhileItShows) {
  QWidget workbook;
  workbook.setWindowTitle(QStringLiteral("Workbook1"));
  workbook.setGeometry(0, 0, 900, 700);
  workbook.show();
  QWidget page(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
  page.setWindowTitle(QStringLiteral("When You Pass the (S)ECA"));
  page.setGeometry(300, 400, 500, 300);
  page.show();
  page.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&page));

  struct TCase {
    const char* Name;
    // Shows the window as the program does; the scripted backend answers it.
    std::function<void()> Show;
  };
  // Each entry builds its window inside the callable, so it exists only during its own case, while
  // the page is there to be its owner. The message box gets no parent and the others get the
  // workbook; neither may change who owns the window.
  const TCase cases[] = {
      {"(S)ECA Options",
       [&workbook] {
         TmvSECAOptions options(&workbook);
         options.PortName = QStringLiteral("ROTTERDAM");
         // The page covers x 300 to 799 and y 400 to 699, so a window placed at 350, 420 lies over
         // it.
         options.Left = 350;
         options.Top = 420;
         options.Execute();
       }},
      {"message box",
       [] {
         TmvMsgBox box;
         box.MessageStr.BodyStr = QStringList{QStringLiteral("Cannot save to read-only file.")};
         box.ShowModal();
       }},
      {"question of the popup facade",
       [&workbook] { TtmPopup::Ask(QStringLiteral("Delete the port?"), TmvFocusType::ftNo, &workbook); }},
      {"modal form",
       [&workbook] {
         TtmSubForm form(&workbook);
         form.ShowModal();
       }},
      {"calendar",
       [&workbook] {
         TtmCalendar calendar(&workbook);
         calendar.ShowModal(420, 350, 45000.5, 0);
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh backend for each case keeps an unused step from answering the next window.
    tmtest::ScriptedModalBackend backend;
    bool seen = false;
    backend.Then([&](QDialog& ADialog) {
      seen = true;
      EXPECT_FALSE(AbovePageOnTop(page));
      EXPECT_TRUE(page.isVisible());
      EXPECT_TRUE(AbovePageOnTop(ADialog));
      // The owner must be the page that has the keyboard, not the workbook passed as parent.
      EXPECT_EQ(ADialog.windowHandle() ? ADialog.windowHandle()->transientParent() : nullptr, page.windowHandle());
      return int(QDialog::Rejected);
    });
    c.Show();
    // The checks above run only if the window was really shown; without this one a case that
    // opened nothing would pass.
    EXPECT_TRUE(seen);
    EXPECT_TRUE(AbovePageOnTop(page));
    EXPECT_FALSE(AbovePageOnTop(workbook));
  }
}

}  // namespace
