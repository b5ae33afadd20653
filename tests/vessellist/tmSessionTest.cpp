// The session component: binding in either order, signing in and out with the
// events it raises, and the sign-in component's own events reaching it.

#include <gtest/gtest.h>

#include "online/network/mvNetworkOptions.h"
#include "tmSessionFakes.h"
#include "tmTestSupport.h"
#include "vessellist/tmSession.h"

#include <QStringList>

namespace {

using tmsessiontest::FakeCommunication;

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    signIn_.SetProductCode(QStringLiteral("TM"));
    signIn_.SetPRODUCT_BUILD(QStringLiteral("3218"));
    signIn_.SetNetworkOptions(&options_);
    signIn_.SetUserID(QStringLiteral("user"));
    signIn_.SetPassword(QStringLiteral("pw"));
    comm_.SignIn = &signIn_;
    session_.SetOnSignIn([this](TtmSession*) { events_ << QStringLiteral("in"); });
    session_.SetOnSignOut([this](TtmSession*) { events_ << QStringLiteral("out"); });
  }

  tmtest::ScopedHome home_;
  TmvNetworkOptions options_;
  TmvSignIn signIn_;
  FakeCommunication comm_;
  TtmSession session_;
  QStringList events_;
};

void ExpectBound(const FakeCommunication& AComm, TmvSignIn* ASignIn, TmvNetworkOptions* AOptions) {
  EXPECT_EQ(AComm.Info.ProductCode, QStringLiteral("TM"));
  EXPECT_EQ(AComm.Info.VersionInfo.FileVersion, QStringLiteral("3218"));
  EXPECT_EQ(AComm.ConnectionTestOptions, AOptions);
  EXPECT_EQ(AComm.Session->SignInModel, ASignIn);
  EXPECT_EQ(AComm.SSOID->SignInModel, ASignIn);
  EXPECT_EQ(AComm.Test->SignInModel, ASignIn);
}

TEST_F(SessionTest, BindsOnlyWithBothComponentsInEitherOrder) {
  // Sign-in component first: nothing is bound until the communication component comes.
  session_.SetSignInModel(&signIn_);
  EXPECT_TRUE(comm_.Info.ProductCode.isEmpty());
  EXPECT_EQ(comm_.Session->SignInModel, nullptr);
  session_.SetCommunication(&comm_);
  ExpectBound(comm_, &signIn_, &options_);

  // The other order ends in the same state.
  FakeCommunication other;
  TtmSession second;
  second.SetCommunication(&other);
  EXPECT_EQ(other.Session->SignInModel, nullptr);
  second.SetSignInModel(&signIn_);
  ExpectBound(other, &signIn_, &options_);
}

TEST_F(SessionTest, SignInAndOutMoveTheStateAndRaiseTheEvents) {
  session_.SetSignInModel(&signIn_);
  session_.SetCommunication(&comm_);
  EXPECT_FALSE(session_.GetIsSignOn());
  EXPECT_EQ(session_.GetSignInTime(), 0.0);

  ASSERT_TRUE(session_.SignIn(true));
  ASSERT_EQ(comm_.Calls.size(), 1u);
  EXPECT_TRUE(comm_.Calls[0].Silent);
  EXPECT_EQ(comm_.Calls[0].Session.ID, QStringLiteral("user"));
  EXPECT_TRUE(session_.IsSignOn());
  EXPECT_EQ(session_.SessionData().SessionID, QStringLiteral("S-1"));
  EXPECT_GT(session_.GetSignInTime(), 0.0);

  ASSERT_TRUE(session_.SignOut());
  EXPECT_FALSE(session_.IsSignOn());
  EXPECT_TRUE(session_.SessionData().SessionID.isEmpty());
  EXPECT_EQ(session_.GetSignInTime(), 0.0);
  // Signing out while signed out still raises the event.
  EXPECT_TRUE(session_.SignOut());
  EXPECT_EQ(events_, (QStringList{"in", "out", "out"}));
}

TEST_F(SessionTest, FailedSignInChangesNothing) {
  session_.SetSignInModel(&signIn_);
  session_.SetCommunication(&comm_);
  signIn_.SetPassword(QStringLiteral("wrong"));
  EXPECT_FALSE(session_.SignIn(false));
  EXPECT_FALSE(session_.IsSignOn());
  EXPECT_EQ(session_.GetSignInTime(), 0.0);
  EXPECT_TRUE(events_.isEmpty());
}

TEST_F(SessionTest, MissingPartsAnswerFalse) {
  // Without a test communicator the binding fails, so right credentials do not sign in.
  FakeCommunication noTest(false);
  session_.SetSignInModel(&signIn_);
  session_.SetCommunication(&noTest);
  EXPECT_FALSE(session_.SignIn(true));
  EXPECT_TRUE(noTest.Calls.empty());

  TtmSession bare;
  EXPECT_FALSE(bare.SignIn(true));
  EXPECT_FALSE(bare.SignOut());
  EXPECT_FALSE(bare.IsSignOn());
  EXPECT_FALSE(bare.GetIsAutoSignIn());
  EXPECT_EQ(bare.ShowModal(), 0);
  EXPECT_FALSE(bare.SetSessionRegistry(QStringLiteral("Software\\Mavrel\\Tallymar")));
  EXPECT_EQ(bare.SessionData(), TtmrSession{});
}

TEST_F(SessionTest, SignInComponentEventsReachTheSession) {
  int networkClicks = 0;
  // Assigned before the sign-in component: reaches it when it is set later.
  session_.SetOnNetworkOptionClick([&](TtmSession* ASender) {
    EXPECT_EQ(ASender, &session_);
    ++networkClicks;
  });
  session_.SetSignInModel(&signIn_);
  session_.SetCommunication(&comm_);
  signIn_.HandleNetworkSettings();
  EXPECT_EQ(networkClicks, 1);

  // "Sign In" in the dialog signs in (not silent); "Cancel" signs out.
  signIn_.HandleSignIn({QStringLiteral("user"), QStringLiteral("pw"), false, false, false});
  ASSERT_EQ(comm_.Calls.size(), 1u);
  EXPECT_FALSE(comm_.Calls[0].Silent);
  EXPECT_TRUE(session_.IsSignOn());
  signIn_.HandleCancel();
  EXPECT_FALSE(session_.IsSignOn());
  EXPECT_EQ(events_, (QStringList{"in", "out"}));
}

TEST_F(SessionTest, SessionRegistryActivatesTheSignInComponent) {
  session_.SetSignInModel(&signIn_);
  EXPECT_TRUE(session_.SetSessionRegistry(QStringLiteral("Software\\Mavrel\\Tallymar")));
  EXPECT_EQ(signIn_.REG_KEY_Product(), QStringLiteral("Software\\Mavrel\\Tallymar"));
  EXPECT_TRUE(signIn_.Active());
}

}  // namespace
