#include "common/widgets/mvURLMessages.h"
#include "platform/tmNetworkState.h"

#include "tmRecordingShell.h"
#include "tmScriptedModalBackend.h"

#include <gtest/gtest.h>

#include <QMessageBox>

namespace {

// Compared whole with the text shown, so the carriage return and line feed have to match too.
const QString kNoConnection =
    "Internet connection has a problem.\r\nPlease check your Internet connection or firewall.";

// Puts a fixed answer in place of the system's connection state.
class ConnectionState {
 public:
  // SetConnectionProbe hands back the probe it replaces; the destructor needs it to undo the
  // change. Nested objects must therefore end in reverse order.
  explicit ConnectionState(bool connected)
      : previous_(tmplatform::SetConnectionProbe(connected ? &Yes : &No)) {}
  ~ConnectionState() { tmplatform::SetConnectionProbe(previous_); }

 private:
  static bool Yes() { return true; }
  static bool No() { return false; }
  tmplatform::TmvConnectionProbe previous_;
};

// Records the icon of each box and closes it.
tmtest::ScriptedModalBackend::Step RecordIcon(QList<QMessageBox::Icon>& icons) {
  // The list is captured by reference and has to outlive the step.
  return [&icons](QDialog& dialog) {
    const auto* box = qobject_cast<QMessageBox*>(&dialog);
    // A dialog that is no message box is recorded as NoIcon, so a comparison with a real icon then
    // fails.
    icons << (box ? box->icon() : QMessageBox::NoIcon);
    return int(QMessageBox::Ok);
  };
}

// Codes 100 and 500 show the server's text and stay silent when it is empty. Code 220 has a text
// of its own, which wins over "bad login".
TEST(ResponseMessageBox, ShowsCodeTextOrServerTextWithTheRightIcon) {
  struct Case {
    int code;
    QString server;
    QString shown;  // empty: no box
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {100, "", "", QMessageBox::NoIcon},
      {100, "Distance table updated", "Distance table updated", QMessageBox::Information},
      {500, "", "", QMessageBox::NoIcon},
      {500, "Maintenance until 14:00", "Maintenance until 14:00", QMessageBox::Critical},
      {220, "bad login", "Your ID or password is not valid. Please try again.",
       QMessageBox::Critical},
  };
  for (const auto& c : cases) {
    // A new backend for each row keeps boxes of earlier rows out of Shown.
    tmtest::ScriptedModalBackend modal;
    QList<QMessageBox::Icon> icons;
    modal.Then(RecordIcon(icons));
    mvURL::ShowResponseMessage(c.code, c.server);
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(modal.Shown.isEmpty()) << c.code;
    } else {
      EXPECT_EQ(modal.Shown, QStringList{c.shown}) << c.code;
      // Stops the test before icons[0] could read an empty list.
      ASSERT_EQ(icons.size(), 1);
      EXPECT_EQ(icons[0], c.icon) << c.code;
    }
  }
}

TEST(InternetConnection, WarnsOnlyWhenAskedAndDisconnected) {
  tmtest::ScriptedModalBackend modal;
  QList<QMessageBox::Icon> icons;
  modal.Then(RecordIcon(icons));
  {
    ConnectionState online(true);
    EXPECT_TRUE(mvURL::CheckInternetConnection(true));
  }
  ConnectionState offline(false);
  EXPECT_FALSE(mvURL::CheckInternetConnection(false));
  // Covers both calls so far: connected and asked to warn, disconnected and not asked.
  EXPECT_TRUE(modal.Shown.isEmpty());
  EXPECT_FALSE(mvURL::CheckInternetConnection(true));
  EXPECT_EQ(modal.Shown, QStringList{kNoConnection});
  EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
}

TEST(InternetConnection, BrowserOpensOnlyWhenConnected) {
  tmtest::RecordingShell shell;
  tmtest::ScriptedModalBackend modal;
  const QString address = "https://www.mavrel.example/aboutus.php?pc=TY&build=3218";
  {
    ConnectionState offline(false);
    EXPECT_FALSE(mvURL::OpenURLInBrowser(address));
    EXPECT_TRUE(shell.OpenedUrls.isEmpty());
    EXPECT_EQ(modal.Shown, QStringList{kNoConnection});
  }
  ConnectionState online(true);
  EXPECT_TRUE(mvURL::OpenURLInBrowser(address));
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(shell.OpenedUrls[0].toString(), address);
  // Still the one box from the offline attempt, so a successful opening adds none.
  EXPECT_EQ(modal.Shown.size(), 1);
}

TEST(InternetConnection, AnAddressNoBrowserTakesIsToldInOneWarning) {
  tmtest::RecordingShell shell;
  shell.OpenUrlAnswer = false;  // the desktop has no browser
  tmtest::ScriptedModalBackend modal;
  QList<QMessageBox::Icon> icons;
  modal.Then(RecordIcon(icons));
  // With the connection up, the shell's refusal is the one thing left to warn about.
  ConnectionState online(true);
  const QString address = "https://www.mavrel.example/support/product_FAQ.php?pc=TY&sid=SSO-1";
  EXPECT_FALSE(mvURL::OpenURLInBrowser(address));
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(shell.OpenedUrls[0].toString(), address);
  EXPECT_EQ(modal.Shown, QStringList{"Not found Web Browser."});
  EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
}

// A page's mail link that no mail program takes is told as the mail hand-off tells
// it, in one warning, and not as a missing browser: at once where no handler starts,
// or when the handler answers so later.
TEST(InternetConnection, AMailLinkNoMailProgramTakesIsToldAsSuch) {
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    tmtest::RecordingShell shell;
    shell.NoMailProgram(c.LateAnswer);
    tmtest::ScriptedModalBackend modal;
    QList<QMessageBox::Icon> icons;
    modal.Then(RecordIcon(icons));
    ConnectionState online(true);
    // With a late answer the hand-off has already counted as started, so the call returns true and
    // the failure shows afterwards.
    EXPECT_EQ(mvURL::OpenURLInBrowser("mailto:support@mavrel.example?subject=Ports"), c.LateAnswer);
    // Waits for the late verdict; comparing Shown earlier could miss its warning.
    ASSERT_TRUE(tmtest::AwaitMailVerdicts());
    ASSERT_EQ(shell.OpenedUrls.size(), 1);
    EXPECT_EQ(shell.OpenedUrls[0].toString(), "mailto:support@mavrel.example?subject=Ports");
    EXPECT_EQ(modal.Shown, QStringList{"This request cannot be processed because the default mail client is not "
                                       "installed properly."});
    EXPECT_EQ(icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
  }
}

}  // namespace
