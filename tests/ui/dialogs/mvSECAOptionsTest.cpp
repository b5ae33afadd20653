/*
 * Runs the (S)ECA options dialog through Execute() and checks its placement, texts, keys and
 * stored choice. The dialog tests queue a callback on a scripted modal backend before calling
 * Execute(); the callback receives the live dialog, inspects and closes it, and returns the modal
 * result. What is checked after Execute() is the state left in TmvSECAOptions. The placement test
 * supplies its own screen sizes, so its result does not depend on the machine, and the arithmetic
 * behind it is also checked directly through static functions.
 */
#include "ui/controls/mvcxControls.h"
#include "ui/dialogs/mvMsgBox.h"
#include "ui/dialogs/mvSECAOptions.h"
#include "ui/dialogs/tmDialogButton.h"

#include "tmScriptedModalBackend.h"
#include "tmUITestSupport.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

// A 1920 x 1080 primary screen, also the main window's monitor.
class FakeScreens : public TmvSECAScreens {
 public:
  explicit FakeScreens(QRect available) : Available(available) {}
  QRect PrimaryGeometry() const override { return {0, 0, 1920, 1080}; }
  // The difference from PrimaryGeometry is the taskbar: {0, 0, 1920, 1040} against a height of
  // 1080 means 40 at the bottom.
  QRect PrimaryAvailable() const override { return Available; }
  QRect MainFormMonitor() const override { return {0, 0, 1920, 1080}; }
  QRect Available;
};

// The reference is good only inside the backend callback, since the dialog is gone once Execute()
// returns.
TSECAOptionsForm& SECAFormOf(QDialog& dialog) {
  auto* form = qobject_cast<TSECAOptionsForm*>(&dialog);
  EXPECT_NE(form, nullptr);
  return *form;
}

TEST(SECAOptions, TaskbarAlongTheBottomKeepsTheDialogAboveIt) {
  struct Case {
    const char* Name;
    QRect Available;
    int Top;
    // Taken as y plus height, one past the last pixel row, so 1040 means the dialog just touches a
    // taskbar that begins at 1040.
    int Bottom;  // of the dialog as shown
  };
  // The dialog is 104 high: asked for 1000 it would end at 1104.
  const Case cases[] = {
      {"taskbar 40 at the bottom", {0, 0, 1920, 1040}, 1000, 1040},
      {"taskbar 60 at the left", {60, 0, 1860, 1080}, 1000, 1080},
      {"taskbar 30 at the top", {0, 30, 1920, 1050}, 1000, 1080},
      {"taskbar 50 at the right", {0, 0, 1870, 1080}, 1000, 1080},
      {"no taskbar", {0, 0, 1920, 1080}, 1000, 1080},
      {"room enough above the taskbar", {0, 0, 1920, 1040}, 500, 604},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScriptedModalBackend backend;
    FakeScreens screens(c.Available);
    TmvSECAOptions options;
    // Only the address is passed. Declared before options, screens is destroyed after it.
    options.SetScreens(&screens);
    options.Left = 700;
    options.Top = c.Top;
    backend.Then([&c](QDialog& d) {
      EXPECT_EQ(d.height(), 104);
      EXPECT_EQ(d.x(), 700);
      // With 40 reserved, the requested top of 1000 becomes 1040 - 104 = 936; with a bar on
      // another side it becomes 1080 - 104 = 976. A top of 500 ends at 604 and is left alone.
      EXPECT_EQ(d.y() + d.height(), c.Bottom);
      return tmtest::ScriptedModalBackend::Press(d, "Cancel");
    });
    EXPECT_EQ(options.Execute(), mrCancel);
  }
}

TEST(SECAOptions, BottomReserveIsTheHeightOfABottomTaskbarOnly) {
  const QRect screen(0, 0, 1920, 1080);
  EXPECT_EQ(TmvSECAOptions::BottomReserve(screen, {0, 0, 1920, 1040}), 40);
  EXPECT_EQ(TmvSECAOptions::BottomReserve(screen, {60, 0, 1860, 1080}), 0);
  // The area starts at 30 and is 1050 high, so it reaches 1080 and nothing is reserved. Comparing
  // the heights alone would wrongly give 30.
  EXPECT_EQ(TmvSECAOptions::BottomReserve(screen, {0, 30, 1920, 1050}), 0);
  EXPECT_EQ(TmvSECAOptions::BottomReserve(screen, screen), 0);
  // A monitor below the first: its bottom is its top plus its height.
  EXPECT_EQ(TmvSECAOptions::PlacedTop(2100, 104, {0, 1080, 1920, 1080}, 40), 2160 - 40 - 104);
  // 1500 + 104 = 1604 lies above the limit of 2160 - 40 = 2120, so the requested top comes back
  // unchanged.
  EXPECT_EQ(TmvSECAOptions::PlacedTop(1500, 104, {0, 1080, 1920, 1080}, 40), 1500);
}

TEST(SECAOptions, CaptionTextsHintsAndTheShownChoice) {
  tmtest::ScriptedModalBackend backend;
  TmvSECAOptions options;
  options.PortName = "ROTTERDAM";
  options.SECAOption = TmveSECAOption::mvesoInSECA;
  backend.Then([&options](QDialog& d) {
    TSECAOptionsForm& form = SECAFormOf(d);
    EXPECT_EQ(form.windowTitle(), "(S)ECA Options - ROTTERDAM");
    // The stored option decides which item is chosen at opening: mvesoInSECA is item 1, while the
    // next test opens with the default option on item 0.
    EXPECT_EQ(form.ItemIndex(), 1);
    const char* texts[] = {"Keep (S)ECA regulation", "Use low sulfur bunker at this port.",
                           "Use low sulfur bunker at this port and steaming to this port."};
    const char* hints[] = {
        "Keep IMO and each countrys' (S)ECA regulations.",
        "Calculate with LS bunker price and consumption even if this port is not regulated by "
        "(S)ECA.",
        "Calculate with LS bunker price and consumption even if this port and route are not "
        "regulated by (S)ECA."};
    for (int n = 0; n < 3; ++n) {
      EXPECT_EQ(form.Label(n)->text(), texts[n]);
      EXPECT_EQ(form.Label(n)->toolTip(), hints[n]);
      EXPECT_EQ(form.Label(n)->toolTipDuration(), 10000);
      // The radio items have no text of their own. The words are in separate labels, so a click on
      // a label has to be passed on to its item.
      EXPECT_TRUE(form.Item(n)->text().isEmpty());
    }
    form.show();
    EXPECT_TRUE(options.isVisible());
    // Qt::Tool consists of several bits and testFlag wants all of them, so a plain Qt::Dialog
    // window would not pass.
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::Tool));
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  EXPECT_EQ(options.Execute(), mrCancel);
  EXPECT_FALSE(options.isVisible());
  EXPECT_EQ(options.Form(), nullptr);  // the dialog exists only during Execute
}

TEST(SECAOptions, CancelAndEscKeepTheChoiceOkStoresIt) {
  struct Case {
    const char* Name;
    std::function<void(TSECAOptionsForm&)> Close;
    int Result;
    // The option held after Execute(): the new choice after mrOk, the one from before after
    // mrCancel.
    TmveSECAOption After;
  };
  const Case cases[] = {
      {"Esc", [](TSECAOptionsForm& form) { QTest::keyClick(form.Item(2), Qt::Key_Escape); },
       mrCancel, TmveSECAOption::mvesoSECARagulation},
      {"Cancel",
       [](TSECAOptionsForm& form) { QTest::mouseClick(form.CancelButton(), Qt::LeftButton); },
       mrCancel, TmveSECAOption::mvesoSECARagulation},
      {"Enter on the focused OK",
       [](TSECAOptionsForm& form) {
         form.OkButton()->setFocus();
         QTest::keyClick(form.OkButton(), Qt::Key_Return);
       },
       mrOk, TmveSECAOption::mvesoInSECAonComingRoute},
      {"Enter on the chosen item",
       [](TSECAOptionsForm& form) {
         // A radio item with the focus takes Enter as OK, so the dialog can be accepted without
         // moving to a button.
         form.Item(2)->setFocus();
         QTest::keyClick(form.Item(2), Qt::Key_Return);
       },
       mrOk, TmveSECAOption::mvesoInSECAonComingRoute},
      {"keypad Enter on the chosen item",
       [](TSECAOptionsForm& form) { QTest::keyClick(form.Item(2), Qt::Key_Enter, Qt::KeypadModifier); },
       mrOk, TmveSECAOption::mvesoInSECAonComingRoute},
      {"Enter on the focused Cancel",
       [](TSECAOptionsForm& form) {
         // Enter follows the focus: here it presses Cancel, and the choice is dropped although
         // item 2 is checked.
         form.CancelButton()->setFocus();
         QTest::keyClick(form.CancelButton(), Qt::Key_Return);
       },
       mrCancel, TmveSECAOption::mvesoSECARagulation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    tmtest::ScriptedModalBackend backend;
    TmvSECAOptions options;
    options.PortName = "ROTTERDAM";
    backend.Then([&c](QDialog& d) {
      TSECAOptionsForm& form = SECAFormOf(d);
      form.show();
      // No option was set, so the dialog opens on item 0. Moving to item 2 before closing makes a
      // kept choice and a stored one differ.
      EXPECT_EQ(form.ItemIndex(), 0);
      // A click on the third label selects the third item.
      QTest::mouseClick(form.Label(2), Qt::LeftButton);
      EXPECT_EQ(form.ItemIndex(), 2);
      EXPECT_TRUE(form.Item(2)->isChecked());
      c.Close(form);
      EXPECT_FALSE(form.isVisible());
      // The case has already closed the form, so the form's own result is returned instead of
      // pressing a button through the backend.
      return form.result();
    });
    EXPECT_EQ(options.Execute(), c.Result);
    EXPECT_EQ(options.SECAOption, c.After);
  }
}

TEST(SECAOptions, RendersWithoutClippedText) {
  tmtest::ScriptedModalBackend backend;
  TmvSECAOptions options;
  options.PortName = "ROTTERDAM";
  backend.Then([](QDialog& d) {
    TSECAOptionsForm& form = SECAFormOf(d);
    form.show();
    // 324 by 104, wider only where the font's third text needs it.
    EXPECT_EQ(form.height(), 104);
    EXPECT_GE(form.width(), 324);
    // Measured after show(), when the form has its final size and the labels their places.
    tmuitest::ExpectNoClippedText(form);
    for (int n = 0; n < 3; ++n) {
      // Each label sits inside the radio group, to the right of its item.
      EXPECT_TRUE(form.RadioGroup()->rect().contains(form.Label(n)->geometry()));
      EXPECT_GE(form.Label(n)->x(), form.Item(n)->geometry().right());
    }
    EXPECT_TRUE(tmuitest::RenderWindow(form, "seca-options"));
    return tmtest::ScriptedModalBackend::Press(d, "Cancel");
  });
  // The checks above run only inside this call; the result is of no interest here.
  options.Execute();
}

}  // namespace
