// The sharing dialog against scripted service replies: the listed users, the
// own-vessel rule, the right sent, the notice mail and the sliding message,
// Copy Message, Unshare and Unshare All, and its look on both pages.

#include "tmRecordingShell.h"
#include "tmRenderCheck.h"
#include "tmScriptedModalBackend.h"
#include "../tmVLSTestSupport.h"
#include "../tmVesselSamples.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "tmTestSupport.h"
#include "vessellist/widgets/mvVLSShare.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One user for each case of the grant attribute: "R" and "RW" have a caption, while "X" stands for
// a value without one, so crew3's row ends after the e-mail address with no bracket.
const QString kShareUsers = QStringLiteral(
    "<reply code=\"100\" message=\"\"><SharedUsers>"
    "<User userID=\"crew1\" name=\"Crew One\" email=\"crew1@x.example\" grant=\"R\"/>"
    "<User userID=\"crew2\" name=\"Crew Two\" email=\"crew2@x.example\" grant=\"RW\"/>"
    "<User userID=\"crew3\" name=\"Crew Three\" email=\"crew3@x.example\" grant=\"X\"/>"
    "</SharedUsers></reply>");
const QString kShareOK = QStringLiteral("<reply code=\"100\" message=\"\"/>");
// A reply code other than 100. The tests use it to show that a refusal leaves the dialog and its
// user list as they were.
const QString kShareRefused = QStringLiteral("<reply code=\"300\" message=\"Refused by the service.\"/>");

// Members are built in the order declared and destroyed in reverse. The form stands last, so the
// client list it points to through VLS, and the scripted boxes, outlive it. Keep form_ below rig_
// when adding members.
class VSLShare : public ::testing::Test {
 protected:
  VSLShare() { form_.VLS = &rig_.VLS; }

  // Shown with the users of the reply.
  void Open(const QString& AUsers = kShareUsers) {
    // The reply has to be in place before show(), because showing the form is what asks for the
    // users. The rows can be read as soon as Open returns.
    rig_.Script({AUsers});
    form_.show();
  }
  void OwnVessel() {
    TmvVesselData own = tmvesseltest::FullVessel(1);
    // A sample vessel counts as linked unless told otherwise, and a linked one is not the user's
    // to share. Clearing the flag is what lets EmailToShare get past its first check.
    own.Linked = false;
    rig_.VLS.AddVessel(own);
  }
  QStringList Items() const {
    QStringList items;
    for (int i = 0; i < form_.UserList()->count(); ++i) items << form_.UserList()->item(i)->text();
    return items;
  }
  // Gives false if the slide still runs after 3 seconds. Callers assert it before reading the
  // message box's geometry, which would otherwise be caught halfway.
  bool SlideDone() { return QTest::qWaitFor([&] { return !form_.IsSliding(); }, 3000); }

  tmvlstest::TRecordingUI ui_;
  tmtest::ScriptedModalBackend boxes_;
  tmvlstest::TClientRig rig_;
  TVSLShareForm form_;
};

TEST_F(VSLShare, ShowingListsTheSharedUsersWithTheirRights) {
  Open();
  EXPECT_EQ(form_.size(), QSize(489, 354));
  EXPECT_EQ(form_.Pages()->currentIndex(), 0);
  EXPECT_EQ(form_.UsersTitle()->text(), "Shared Users");
  EXPECT_EQ(Items(), QStringList({"crew1 (Crew One, crew1@x.example) [Read Only]",
                                  "crew2 (Crew Two, crew2@x.example) [Read / Write]",
                                  "crew3 (Crew Three, crew3@x.example)"}));
  // The row carries the bare user ID as item data, so nothing has to parse it back out of the
  // caption.
  EXPECT_EQ(form_.UserList()->item(1)->data(Qt::UserRole).toString(), "crew2");
  EXPECT_TRUE(form_.GrantButton(0)->isChecked());
  EXPECT_FALSE(form_.CopyButton()->isEnabled());
}

TEST_F(VSLShare, OnlyOwnVesselsCanBeSharedAndTheRightIsSent) {
  Open();
  TmvVesselData linked = tmvesseltest::FullVessel(2);
  rig_.VLS.AddVessel(linked);  // linked: not the user's own
  boxes_.ThenPress("Ok");
  // Counted after Open, so a request made by showing the form does not blur the comparison: a
  // difference could come only from EmailToShare.
  const int sent = int(rig_.Sent().size());
  form_.EmailToShare();
  EXPECT_EQ(boxes_.Shown, QStringList({"You cannot share vessels because you don't have vessels you created."}));
  EXPECT_EQ(rig_.Sent().size(), sent);

  OwnVessel();
  // The number is both the index of the grant button and the case: 0 must be sent as "R", 1 as
  // "RW".
  for (int right : {0, 1}) {
    // The box record adds up over the test, so it is emptied each round for the exact comparison
    // below.
    boxes_.Shown.clear();
    boxes_.ThenPress("Ok");
    form_.GrantButton(right)->setChecked(true);
    rig_.Script({kShareRefused});
    form_.EmailToShare();
    // The notice comes up although an own vessel exists, and the request follows it. The service's
    // refusal text adds no second entry here.
    EXPECT_EQ(boxes_.Shown, QStringList({"You can share only the vessels you created."}));
    EXPECT_EQ(rig_.Request().firstChildElement("Sharing").attribute("grant"), right == 0 ? "R" : "RW")
        << rig_.Sent().last().toStdString();
    // After a refusal the button must be usable again, or the user could not retry without
    // reopening the dialog.
    EXPECT_TRUE(form_.ShareButton()->isEnabled());
  }
}

TEST_F(VSLShare, ACodeMailsTheLinkAndSlidesTheMessageOpen) {
  tmtest::RecordingShell shell;
  Open();
  OwnVessel();
  boxes_.ThenPress("Ok");
  rig_.Script({"<reply code=\"100\" message=\"\"><Sharing>K7Q2</Sharing></reply>"});
  form_.EmailToShare();
  // The shipped web site "http://www.mavrel.example", over https.
  const QString link = "https://www.mavrel.example/myaccount/linkvoyage?code=K7Q2";
  ASSERT_EQ(shell.Starts.size(), 1);
  // Joined into one text so that the checks do not depend on which argument carries the subject or
  // the body.
  const QString mail = shell.Starts[0].Arguments.join('\n');
  EXPECT_TRUE(mail.contains(TVSLShareForm::kMailSubject)) << mail.toStdString();
  EXPECT_TRUE(mail.contains("Share link : " + link)) << mail.toStdString();
  EXPECT_FALSE(mail.contains("--attach"));
  ASSERT_TRUE(SlideDone());
  const QRect box = form_.MessageBox()->geometry();
  EXPECT_EQ(box.top(), 133);
  EXPECT_EQ(box.height(), 155);
  const QStringList lines = form_.MessageBox()->toPlainText().split('\n');
  // The count is asserted first because the indexes up to 8 below would run past the end of a
  // shorter message.
  ASSERT_EQ(lines.size(), 9);
  EXPECT_EQ(lines[1], QString(109, '-'));
  EXPECT_EQ(lines[6], "Share link : " + link);
  EXPECT_EQ(lines[8], "This link is valid for 7 days after issued.");
  EXPECT_TRUE(form_.CopyButton()->isEnabled());
  tmtest::ExpectCleanRender(form_, "VesselShareMessage");

  // Kept before the click, since Copy Message also empties the box and slides it shut; afterwards
  // there would be nothing to compare with.
  const QString text = form_.MessageBox()->toPlainText();
  form_.CopyButton()->click();
  EXPECT_EQ(QApplication::clipboard()->text(), text);
  ASSERT_TRUE(SlideDone());
  EXPECT_EQ(form_.MessageBox()->height(), 0);
  EXPECT_TRUE(form_.MessageBox()->toPlainText().isEmpty());
  EXPECT_FALSE(form_.CopyButton()->isEnabled());
}

// Without a mail program the notice mail is told as not sent, in one box, whether no
// mail helper starts or the helper answers so later, and the link is still shown for
// copying.
TEST_F(VSLShare, ANoticeMailNoMailProgramTakesIsToldOnce) {
  Open();
  OwnVessel();
  // The shell is new in each round, so its counts start at zero, while the form is shared: the
  // second round shares again with the first message still open.
  for (const tmtest::TNoMailProgram& c : tmtest::kNoMailProgram) {
    SCOPED_TRACE(c.Name);
    tmtest::RecordingShell shell;
    shell.NoMailProgram(c.LateAnswer);
    boxes_.Shown.clear();
    boxes_.ThenPress("Ok");
    rig_.Script({"<reply code=\"100\" message=\"\"><Sharing>K7Q2</Sharing></reply>"});
    form_.EmailToShare();
    // A late answer arrives after EmailToShare has returned, so the boxes can be counted only once
    // the verdicts are in.
    ASSERT_TRUE(tmtest::AwaitMailVerdicts());
    EXPECT_EQ(boxes_.Shown, QStringList({"You can share only the vessels you created.",
                                         "This request cannot be processed because the default mail client is not "
                                         "installed properly."}));
    EXPECT_EQ(shell.Starts.size(), 1);
    // When no helper starts, one URL is opened as a second attempt. When a helper did start and
    // reports failure later, no URL is opened.
    EXPECT_EQ(shell.OpenedUrls.size(), c.LateAnswer ? 0 : 1);
    ASSERT_TRUE(SlideDone());
    EXPECT_TRUE(form_.MessageBox()->toPlainText().contains("linkvoyage?code=K7Q2"));
    EXPECT_TRUE(form_.CopyButton()->isEnabled());
  }
}

// The reply code alone is not enough: with 100 but an empty Sharing element there is no link to
// send, so the message box stays shut as well.
TEST_F(VSLShare, AnEmptyCodeSendsNoMail) {
  tmtest::RecordingShell shell;
  Open();
  OwnVessel();
  boxes_.ThenPress("Ok");
  rig_.Script({"<reply code=\"100\" message=\"\"><Sharing></Sharing></reply>"});
  form_.EmailToShare();
  EXPECT_TRUE(shell.Starts.isEmpty());
  EXPECT_FALSE(form_.CopyButton()->isEnabled());
  EXPECT_EQ(form_.MessageBox()->height(), 0);
}

TEST_F(VSLShare, UnshareReleasesTheCheckedUsersOnly) {
  Open();
  // Nothing checked: asked, nothing sent, nothing changed.
  boxes_.ThenPress("Yes");
  int sent = int(rig_.Sent().size());
  form_.Unshare();
  EXPECT_EQ(boxes_.Shown, QStringList({"Do you really want to Unshare?"}));
  EXPECT_EQ(rig_.Sent().size(), sent);
  EXPECT_EQ(Items().size(), 3);

  // Rows 0 and 2 are checked around an unchecked one, so a removal that shifts the indexes as it
  // goes would release the wrong user.
  form_.UserList()->item(0)->setCheckState(Qt::Checked);
  form_.UserList()->item(2)->setCheckState(Qt::Checked);
  // Refused: unchanged.
  rig_.Script({kShareRefused});
  boxes_.ThenPress("Yes");
  form_.Unshare();
  // The checks survive the refusal too: the next Unshare releases both users without their being
  // checked again.
  EXPECT_EQ(Items().size(), 3);
  // Released: the checked ones are gone.
  rig_.Script({kShareOK});
  boxes_.ThenPress("Yes");
  form_.Unshare();
  EXPECT_EQ(Items(), QStringList({"crew2 (Crew Two, crew2@x.example) [Read / Write]"}));
  // Unshare blanks a released entry in place instead of erasing it, so crew2 keeps index 1
  // although its row is now the first. Code walking SharedUsers must expect empty IDs.
  EXPECT_TRUE(form_.SharedUsers[0].userID.isEmpty());
  EXPECT_EQ(form_.SharedUsers[1].userID, "crew2");
  EXPECT_TRUE(rig_.Sent().last().contains("crew1"));
  EXPECT_FALSE(rig_.Sent().last().contains("crew2"));
}

TEST_F(VSLShare, UnshareAllAsksOnlyWithUsersAndSelectLabelsCheck) {
  Open();
  form_.SelectAll(true);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form_.UserList()->item(i)->checkState(), Qt::Checked);
  form_.SelectAll(false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(form_.UserList()->item(i)->checkState(), Qt::Unchecked);
  rig_.Script({kShareOK});
  boxes_.ThenPress("Yes");
  // Nothing is checked at this point, so Unshare All does not depend on the check boxes. Unlike
  // Unshare, it empties SharedUsers altogether.
  form_.UnshareAll();
  EXPECT_EQ(boxes_.Shown, QStringList({"Are you sure that you want to Delete All?"}));
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_TRUE(form_.SharedUsers.empty());
  boxes_.Shown.clear();
  const int sent = int(rig_.Sent().size());
  form_.UnshareAll();
  EXPECT_TRUE(boxes_.Shown.isEmpty());
  EXPECT_EQ(rig_.Sent().size(), sent);
}

TEST_F(VSLShare, BothPagesLookWhole) {
  Open();
  tmtest::ExpectCleanRender(form_, "VesselShareSharePage");
  form_.Pages()->setCurrentIndex(1);
  tmtest::ExpectCleanRender(form_, "VesselShareUnsharePage");
}

TEST(VSLShareLink, TheLinkIsTheWebSitesPageOverHttps) {
  tmtest::ScopedHome home;
  const QString settings = QString::fromLatin1(tmBuiltInSettings::kRegistryKey);
  const QString site = tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maWebSite);
  const struct {
    const char* setting;  // the web-site setting (none: the shipped "http://www.mavrel.example")
    const char* code;
    const char* link;
  } cases[] = {
      {nullptr, "K7Q2", "https://www.mavrel.example/myaccount/linkvoyage?code=K7Q2"},
      {"https://web.example:8443", "K7Q2", "https://web.example:8443/myaccount/linkvoyage?code=K7Q2"},
      // A plain-http site's own port serves no https: the default port is meant.
      {"http://web.example:8080", "K7Q2", "https://web.example/myaccount/linkvoyage?code=K7Q2"},
      // " " is %20 and "&" %26: the code stays the query's value.
      {nullptr, "a b&c", "https://www.mavrel.example/myaccount/linkvoyage?code=a%20b%26c"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    if (c.setting)
      mvRegUtils::RegWriteString(settings, site, QString::fromLatin1(c.setting));
    else
      mvRegUtils::RegDeleteValue(settings, site);
    EXPECT_EQ(TVSLShareForm::ShareLink(QString::fromLatin1(c.code)), QString::fromLatin1(c.link));
  }
  // The shipped setting itself is as it was.
  EXPECT_EQ(tmBuiltInSettings::DefaultAddress(tmBuiltInSettings::TtmeMakerAddress::maWebSite),
            "http://www.mavrel.example");
}

}  // namespace
