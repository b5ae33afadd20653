/*
 * Checks message boxes, form placement, label width, the do-not-show-again option and the mail
 * hand-off without a user. A ScriptedModalBackend takes its steps in the order they were queued:
 * each runs while its box is open, and the number it returns is the user's answer. A
 * RecordingShell notes program starts and opened links and answers as the test sets it. Neither is
 * passed to the functions under test, so each is created before the first call that needs it.
 * Placement is mostly tested on made-up monitor rectangles, with one test on the real screen.
 */
#include "common/system/mvCommonPersistent.h"
#include "common/widgets/mvUtilsForUIWidgets.h"
#include "platform/tmMail.h"

#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QUrlQuery>
#include <QWidget>

using namespace mvUtilsForUI;

namespace {

// What a scripted step saw of a message box.
struct SeenBox {
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QStringList Buttons;
  QString DefaultButton;
  QWidget* Owner = nullptr;
};

// The step keeps a reference to seen, so seen must still exist when the box opens. The cast to a
// reference throws if the dialog is not a QMessageBox. Button texts are sorted so that the checks
// do not depend on the buttons' order.
tmtest::ScriptedModalBackend::Step Capture(SeenBox& seen, int answer) {
  return [&seen, answer](QDialog& dialog) {
    auto& box = dynamic_cast<QMessageBox&>(dialog);
    seen.Text = box.text();
    seen.Icon = box.icon();
    for (QAbstractButton* button : box.buttons()) seen.Buttons << button->text();
    seen.Buttons.sort();
    seen.DefaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
    seen.Owner = box.parentWidget();
    return answer;
  };
}

TEST(MessageBoxes, TheSameTextIsNeverShownTwiceAtOnce) {
  tmtest::ScriptedModalBackend boxes;
  const QString text = "The distance server does not answer.";
  // This and the next variable start with values that fail the checks, so a step that did not run
  // is noticed.
  int shownInside = -1;
  bool askedInside = true;
  boxes.Then([&](QDialog&) {
    // While the first box is open, every request with its text returns at once.
    EXPECT_TRUE(IsMessageBoxOpen(text));
    ShowMessageBox(text, 0);
    ShowInfoMessage(text);
    // A suppressed question counts as not answered with Yes, so both calls give false. If the
    // first gave true, the second would be skipped and the check would still fail.
    askedInside = AskYesNo(text, TmvFocusType::ftYes);
    askedInside = askedInside || AskYesNoOfKind(text, 1, TmvFocusType::ftNo);
    shownInside = int(boxes.Shown.size());
    ShowInfoMessage("Another text");  // a different text may open its own box
    return int(QMessageBox::Ok);
  });
  ShowMessageBox(text, 0);

  EXPECT_EQ(shownInside, 1);
  EXPECT_FALSE(askedInside);
  EXPECT_EQ(boxes.Shown, QStringList({text, "Another text"}));
  EXPECT_FALSE(IsMessageBoxOpen(text));  // the box is freed after the call
}

// The box's text is trimmed for the comparison but the text asked for is not, so callers must pass
// it trimmed.
TEST(MessageBoxes, OpenBoxesAreFoundByTheirTrimmedText) {
  tmtest::ScriptedModalBackend boxes;
  bool trimmedFound = false, untrimmedFound = true;
  boxes.Then([&](QDialog&) {
    trimmedFound = IsMessageBoxOpen("Saved.");
    untrimmedFound = IsMessageBoxOpen("  Saved.\n");
    return int(QMessageBox::Ok);
  });
  ShowInfoMessage("  Saved.\n");
  EXPECT_TRUE(trimmedFound);
  EXPECT_FALSE(untrimmedFound);

  // A window of another kind that shows a message says so by a property.
  QWidget custom;
  // The property's value is trimmed too, the comparison minds letter case, and the widget is found
  // although it was not shown.
  custom.setProperty(kMessageTextProperty, QString("Custom text "));
  EXPECT_TRUE(IsMessageBoxOpen("Custom text"));
  EXPECT_FALSE(IsMessageBoxOpen("custom text"));
}

// The kind picks only the icon, and 4 and 9 give none. The buttons stay the same, and the default
// button follows the focus type.
TEST(MessageBoxes, KindsSelectIconsAndButtons) {
  struct Case {
    quint8 kind;
    QMessageBox::Icon icon;
  } cases[] = {{0, QMessageBox::Warning},     {1, QMessageBox::Critical},
               {2, QMessageBox::Information}, {3, QMessageBox::Question},
               {4, QMessageBox::NoIcon},      {9, QMessageBox::NoIcon}};
  for (const Case& c : cases) {
    tmtest::ScriptedModalBackend boxes;
    SeenBox one, question;
    boxes.Then(Capture(one, QMessageBox::Ok));
    boxes.Then(Capture(question, QMessageBox::Yes));
    ShowMessageBox("One", c.kind);
    EXPECT_TRUE(AskYesNoOfKind("Two?", c.kind, TmvFocusType::ftNo));
    EXPECT_EQ(one.Icon, c.icon) << int(c.kind);
    EXPECT_EQ(one.Buttons, QStringList{"Ok"});
    EXPECT_EQ(question.Icon, c.icon) << int(c.kind);
    EXPECT_EQ(question.Buttons, QStringList({"No", "Yes"}));
    EXPECT_EQ(question.DefaultButton, "No");
  }

  tmtest::ScriptedModalBackend boxes;
  SeenBox info, ask;
  boxes.Then(Capture(info, QMessageBox::Ok));
  boxes.Then(Capture(ask, QMessageBox::Yes));
  ShowInfoMessage("Info");
  EXPECT_TRUE(AskYesNo("Ask?", TmvFocusType::ftYes));
  EXPECT_EQ(info.Icon, QMessageBox::Information);
  EXPECT_EQ(ask.Icon, QMessageBox::Question);
  EXPECT_EQ(ask.DefaultButton, "Yes");
}

TEST(MessageBoxes, QuestionsAreTrueOnlyForYes) {
  tmtest::ScriptedModalBackend boxes;
  boxes.ThenAnswer(QMessageBox::Yes);
  boxes.ThenAnswer(QMessageBox::No);
  boxes.ThenAnswer(QDialog::Rejected);  // closed without a choice
  EXPECT_TRUE(AskYesNo("Delete the sheet?", TmvFocusType::ftNo));
  EXPECT_FALSE(AskYesNo("Delete the sheet?", TmvFocusType::ftNo));
  EXPECT_FALSE(AskYesNo("Delete the sheet?", TmvFocusType::ftNo));
  EXPECT_EQ(boxes.Shown.size(), 3);
}

TEST(MessageBoxes, OwnerIsTheGivenOneElseTheDefaultElseTheMainForm) {
  QWidget mainForm, facadeOwner, given;
  SetMainForm(&mainForm);
  tmtest::ScriptedModalBackend boxes;
  SeenBox a, b, c;
  boxes.Then(Capture(a, QMessageBox::Ok));
  boxes.Then(Capture(b, QMessageBox::Ok));
  boxes.Then(Capture(c, QMessageBox::Ok));
  ShowInfoMessage("a");
  SetDefaultMessageOwner(&facadeOwner);
  ShowInfoMessage("b");
  ShowInfoMessage("c", &given);
  // Both owners are program-wide pointers to widgets on this stack, so they are cleared before the
  // widgets go; a later box could otherwise get a dead parent.
  SetDefaultMessageOwner(nullptr);
  SetMainForm(nullptr);
  EXPECT_EQ(a.Owner, &mainForm);
  EXPECT_EQ(b.Owner, &facadeOwner);
  EXPECT_EQ(c.Owner, &given);
}

// Two monitors side by side; the second, smaller one is primary.
TmvMonitorLayout TwoMonitors(int primary) {
  // The argument is an index into Monitors. The two monitors touch at x = 1920, which the edge
  // cases below use.
  TmvMonitorLayout layout;
  layout.Monitors = {QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
  layout.Primary = primary;
  return layout;
}

TEST(FormPlacement, MonitorOfAFormIsTheOneStrictlyAroundItsLeftEdge) {
  const TmvMonitorLayout layout = TwoMonitors(1);
  EXPECT_EQ(FormMonitorIndex(layout, QRect(100, 100, 400, 300)), 0);
  EXPECT_EQ(FormMonitorIndex(layout, QRect(2000, 100, 400, 300)), 1);
  // Exactly on a monitor's left edge matches no monitor: the primary one.
  EXPECT_EQ(FormMonitorIndex(layout, QRect(0, 100, 400, 300)), 1);
  // 1920 is the first monitor's right edge and the second one's left edge; strictly inside
  // neither, it falls to the primary.
  EXPECT_EQ(FormMonitorIndex(TwoMonitors(0), QRect(1920, 100, 400, 300)), 0);
  EXPECT_EQ(FormMonitorIndex(layout, QRect(-900, 100, 400, 300)), 1);
}

TEST(FormPlacement, AFormIsOnItsMonitorOnlyWhenBothCornersAreInside) {
  const TmvMonitorLayout layout = TwoMonitors(0);
  EXPECT_TRUE(IsOnItsMonitor(layout, QRect(100, 100, 800, 600)));
  EXPECT_FALSE(IsOnItsMonitor(layout, QRect(1500, 100, 800, 600)));  // runs over
  // The far corner on the right edge counts as outside.
  EXPECT_FALSE(IsOnItsMonitor(layout, QRect(1120, 100, 800, 600)));
  // The far corner is left plus width: 1119 + 800 = 1919 lies inside, while 1120 + 800 = 1920 does
  // not.
  EXPECT_TRUE(IsOnItsMonitor(layout, QRect(1119, 100, 800, 600)));
}

TEST(FormPlacement, CentringRoundsHalvesToEven) {
  // Two widths pin the rounding down: 301/2 = 150.5 must give 150, which rounding halves up would
  // miss, and 303/2 = 151.5 must give 152, which cutting off would miss.
  const TmvMonitorLayout layout = TwoMonitors(0);
  // 1920/2 - 301/2 -> 960 - 150 (150.5 to even); 1080/2 - 201/2 -> 540 - 100.
  EXPECT_EQ(CenteredOnOwnMonitorIfOutside(layout, QRect(1700, 100, 301, 201)), QPoint(810, 440));
  // 303/2 = 151.5 goes to 152.
  EXPECT_EQ(CenteredOnOwnMonitorIfOutside(layout, QRect(1700, 100, 303, 201)), QPoint(808, 440));
  // A form wholly on its monitor stays.
  EXPECT_EQ(CenteredOnOwnMonitorIfOutside(layout, QRect(10, 20, 300, 200)), QPoint(10, 20));
  // On the second monitor: 1920 + 640 - 150, 512 - 100.
  EXPECT_EQ(CenteredOnOwnMonitorIfOutside(layout, QRect(3000, 900, 301, 201)), QPoint(2410, 412));

  // Control at 100,50 sized 200x100; form 51x31: 100 + 100 - 26 (25.5 to even),
  // 50 + 50 - 16 (15.5 to even).
  EXPECT_EQ(CenteredOnControl(QRect(0, 0, 51, 31), QRect(100, 50, 200, 100)), QPoint(174, 84));

  EXPECT_EQ(CenteredOnPrimaryMonitor(TwoMonitors(1), QRect(0, 0, 400, 300)), QPoint(2360, 362));
}

TEST(FormPlacement, FormsLostOffScreenComeBackToThePrimaryMonitor) {
  // No monitor holds the left edge: centred horizontally, top raised to 0.
  EXPECT_EQ(OnScreen(TwoMonitors(0), QRect(-500, -20, 400, 300)), QPoint(760, 0));
  EXPECT_EQ(OnScreen(TwoMonitors(1), QRect(5000, 70, 400, 300)), QPoint(2360, 70));
  // The left edge alone decides: 50 lies on a monitor, so the form stays although its top is above
  // the screen.
  EXPECT_EQ(OnScreen(TwoMonitors(0), QRect(50, -20, 400, 300)), QPoint(50, -20));
}

TEST(FormPlacement, RealFormsMoveOnTheRealScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QWidget form;
  form.setGeometry(screen.right() - 50, screen.top() + 10, 200, 100);
  // The positions below are worked out from 200 x 100, so a window frame that added to the size
  // would make them wrong; the test stops here in that case.
  ASSERT_EQ(form.frameGeometry().size(), QSize(200, 100));
  EXPECT_FALSE(IsFormOnItsMonitor(&form));
  CenterOnOwnMonitorIfOutside(&form);
  EXPECT_EQ(form.frameGeometry().topLeft(),
            QPoint(screen.left() + screen.width() / 2 - 100, screen.top() + screen.height() / 2 - 50));
  EXPECT_TRUE(IsFormOnItsMonitor(&form));

  QWidget owner;
  owner.setGeometry(screen.left() + 20, screen.top() + 20, 300, 200);
  CenterFormOnControl(&form, &owner);
  // Owner offset plus half the owner less half the form: 20 + 150 - 100 = 70 across and 20 + 100 -
  // 50 = 70 down.
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(screen.left() + 70, screen.top() + 70));
}

// Only the order of the widths is checked, as the pixels depend on the font.
TEST(LabelWidth, GrowsWithTheCaption) {
  QLabel label;
  EXPECT_EQ(GetLabelTextWidth(&label), 0);
  label.setText("V");
  const int one = GetLabelTextWidth(&label);
  label.setText("Voyage estimate");
  EXPECT_GT(one, 0);
  EXPECT_GT(GetLabelTextWidth(&label), one);
}

TEST(DoNotShowAgain, StartsOffAndNeverHasABlankCaption) {
  TDoNotShowAgainOption option;
  EXPECT_FALSE(option.Enabled);
  EXPECT_FALSE(option.Checked);
  option.SetCaption("Skip this notice");
  EXPECT_EQ(option.Caption(), "Skip this notice");
  // A blank caption brings the default text back rather than keeping the one set before.
  option.SetCaption("   ");
  EXPECT_EQ(option.Caption(), "Do not show again.");
  option.SetCaption("");
  EXPECT_EQ(option.Caption(), "Do not show again.");
}

TEST(MailHandOff, MailtoWarnsWhenNoMailProgramTakesTheLink) {
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend boxes;
  tmplatform::TmvMailDescription mail;
  mail.Mailto = "ops@example.com";
  // Both signs have a meaning in a link; left unescaped, the & would end the subject after "Fix".
  mail.Subject = "Fix & go?";
  mail.Body = "not sent by a mailto link";

  MailtoSendMail(mail);
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  const QUrlQuery query(shell.OpenedUrls[0]);
  EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), "Fix & go?");
  EXPECT_FALSE(query.hasQueryItem("body"));
  EXPECT_TRUE(boxes.Shown.isEmpty());

  // From here the shell reports that no program took the link, which is what brings up the
  // warning.
  shell.OpenUrlAnswer = false;
  SeenBox warning;
  boxes.Then(Capture(warning, QMessageBox::Ok));
  MailtoSendMail(mail);
  EXPECT_EQ(warning.Text,
            "This request cannot be processed because the default mail client is not installed "
            "properly.");
  EXPECT_EQ(warning.Icon, QMessageBox::Warning);
}

TEST(MailHandOff, ComposerGetsTheWholeMailElseTheMailtoLink) {
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend boxes;
  tmplatform::TmvMailDescription mail;
  // The composer gets the body as plain text, so the tags must be gone from its argument. With no
  // recipient or subject set, no arguments for them appear.
  mail.Body = "<p>Hello <b>team</b></p>";
  mail.Attachs = QStringList{"/tmp/vessel.pdf"};

  OutlookSendMail(mail, true);
  ASSERT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(shell.Starts[0].Program, "xdg-email");
  EXPECT_EQ(shell.Starts[0].Arguments,
            QStringList({"--utf8", "--body", "Hello team", "--attach", "/tmp/vessel.pdf"}));
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());

  shell.StartAnswer = false;  // no composer: the mailto link instead
  OutlookSendMail(mail, true);
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(QUrlQuery(shell.OpenedUrls[0]).queryItemValue("Attach", QUrl::FullyDecoded),
            "/tmp/vessel.pdf");
  // A failed composer start alone gives no warning, because the link that follows was taken.
  EXPECT_TRUE(boxes.Shown.isEmpty());
}

}  // namespace
