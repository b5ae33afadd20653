// The notice pop-up against a loopback web site: the request with the numbers
// already shown, the number read from the page's marker, the window opened only
// for a new number, the ten numbers kept, and silence on every failure.

#include "common/system/mvRegUtils.h"
#include "online/network/mvSignIn.h"
#include "platform/tmNetworkState.h"
#include "shell/web/BrowserForm.h"
#include "shell/web/mvNoticePopup.h"
#include "shell/web/tmNoticePopup.h"
#include "tmFakePageView.h"
#include "tmRecordingShell.h"
#include "tmTestSupport.h"
#include "tmWebTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>

namespace {

const QString kNoticeKey = QStringLiteral("Software\\Mavrel\\Tallymar");

class NoticePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProbe_ = tmplatform::SetConnectionProbe([] { return true; });
    signIn_.SetUserID(QStringLiteral("u1"));
    comm_.Communicator.SignInModel = &signIn_;
    comm_.Communicator.SilentMode = true;
    popup_.Browser().SetPageViews(&views_);
    notice_.NoticePopup = &popup_;
    notice_.Communication = &comm_;
  }
  void TearDown() override { tmplatform::SetConnectionProbe(previousProbe_); }

  static QString Shown() { return mvRegUtils::RegReadString(kNoticeKey, QStringLiteral("Popup Notice"), QString()); }
  static void SetShown(const QString& AList) {
    mvRegUtils::RegWriteString(kNoticeKey, QStringLiteral("Popup Notice"), AList);
  }

  tmtest::ScopedHome home_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
  tmtest::RecordingShell shell_;
  tmwebtest::WaitingBackend backend_;
  tmwebtest::WebPeer peer_;
  TmvSignIn signIn_;
  tmwebtest::WebCommunication comm_;
  tmtest::FakePageViewFactory views_;
  TmvNoticePopup popup_;
  TtmNoticePopup notice_;
};

TEST(NoticeNumber, IsReadFromTheMarkerOfThePage) {
  const struct {
    const char* page;
    int number;
  } cases[] = {
      {"<html><!-- ID:15 --><p>News</p></html>", 15},
      {"<!-- ID:11 -->", 11},
      // Without the blank the last digit is taken for it.
      {"<!-- ID:15-->", 1},
      {"ID:15 --> and <!-- ID:20 -->", 15},
      {"<!-- ID:x -->", 0},
      {"<!-- ID: -->", 0},
      {"<!-- ID:15 ", 0},
      {"<!-- 15 -->", 0},
      {"--> ID:15 -->", 0},
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TmvNoticePopup::NoticeNumber(c.page), c.number) << c.page;
}

TEST_F(NoticePopupTest, ANewNumberOpensTheNoticeOnceAndJoinsTheLastTen) {
  SetShown(QStringLiteral("1,2,3,4,5,6,7,8,9,10"));
  peer_.Then(200, QStringLiteral("<html><!-- ID:11 --><p>New ports</p></html>"));
  notice_.ShowPopupNotice(nullptr);

  const QList<tmwebtest::WebPeer::Request> requests = peer_.Requests();
  ASSERT_EQ(requests.size(), 1);
  const QString target = requests[0].Target;
  EXPECT_EQ(target, QStringLiteral("/extension/common/notice_popup.php?pc=TY&build=3.2.1.8&userid=u1&sid=&alter=false"
                                   "&id=1,2,3,4,5,6,7,8,9,10"));
  // One window, on the same address, 740 x 630.
  EXPECT_EQ(views_.Loads, QStringList{peer_.Base() + target});
  ASSERT_EQ(popup_.Browser().Windows().size(), 1);
  EXPECT_EQ(popup_.Browser().Windows()[0]->size(), QSize(740, 630));
  EXPECT_FALSE(popup_.Browser().Windows()[0]->DoNotShowAgainBox()->isVisible());
  EXPECT_EQ(Shown(), "2,3,4,5,6,7,8,9,10,11");
  EXPECT_EQ(popup_.REG_KEY, kNoticeKey);
  EXPECT_EQ(popup_.Communicator, &comm_.Communicator);

  // The same notice again: no second window, the list as it was.
  peer_.Then(200, QStringLiteral("<html><!-- ID:11 --></html>"));
  notice_.ShowPopupNotice(nullptr);
  EXPECT_EQ(views_.Made, 1);
  EXPECT_EQ(Shown(), "2,3,4,5,6,7,8,9,10,11");
  EXPECT_TRUE(peer_.Requests().last().Target.endsWith("&id=2,3,4,5,6,7,8,9,10,11"));
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();
}

TEST_F(NoticePopupTest, AKnownNumberAndEveryFailureShowNothing) {
  SetShown(QStringLiteral("12,15,18"));
  // Known number; no marker end; an empty page; the server's error; then no peer at all.
  peer_.Then(200, QStringLiteral("<!-- ID:15 -->"));
  peer_.Then(200, QStringLiteral("<!-- ID:16 no end"));
  peer_.Then(200, QStringLiteral("   \r\n "));
  peer_.Then(500, QStringLiteral("<!-- ID:17 -->"));
  for (int i = 0; i < 4; ++i) notice_.ShowPopupNotice(nullptr);
  EXPECT_EQ(peer_.Requests().size(), 4);
  peer_.Stop();
  notice_.ShowPopupNotice(nullptr);
  EXPECT_EQ(views_.Made, 0);
  EXPECT_TRUE(shell_.OpenedUrls.isEmpty());
  EXPECT_EQ(Shown(), "12,15,18");
  EXPECT_TRUE(backend_.Shown.isEmpty()) << backend_.Shown.join('|').toStdString();
}

TEST_F(NoticePopupTest, TheFirstNoticeStartsTheListAndItsLinksAreRaised) {
  QStringList raised;
  QObject* sender = nullptr;
  popup_.OnChromeEvent = [&](QObject* ASender, const QString& AURL) {
    sender = ASender;
    raised << AURL;
  };
  peer_.Then(200, QStringLiteral("<!-- ID:15-->"));
  notice_.ShowPopupNotice(nullptr);
  EXPECT_TRUE(peer_.Requests().last().Target.endsWith("&alter=false&id="));
  EXPECT_EQ(Shown(), "1");
  ASSERT_EQ(views_.Views.size(), 1);
  const QString link = peer_.Base() + QStringLiteral("/extension/common/notice_popup.php#mls:YWR2aWNlUmVwb3J0W10=#");
  views_.Views[0]->ChangeAddress(link);
  EXPECT_EQ(raised, QStringList{link});
  EXPECT_EQ(sender, &popup_);

  // Nothing happens while a link is missing.
  notice_.Communication = nullptr;
  notice_.ShowPopupNotice(nullptr);
  EXPECT_EQ(peer_.Requests().size(), 1);
}

TEST_F(NoticePopupTest, WithoutAWindowToShowItTheNoticeStaysNew) {
  views_.MakesViews = false;
  peer_.Then(200, QStringLiteral("<!-- ID:3 -->"));
  notice_.ShowPopupNotice(nullptr);
  EXPECT_EQ(peer_.Requests().size(), 1);
  EXPECT_EQ(Shown(), "");
}

}  // namespace
