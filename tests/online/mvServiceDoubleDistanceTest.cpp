// Sign-in and distance requests end to end against the scripted service double: the
// session id the double hands out carries the distance request; a session it never
// handed out is refused with 224; more than 21 routing points with 232; legs come
// back named after the end waypoints of the double's port table.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

#include "common/text/mvURL.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/route/mvDistanceService.h"
#include "tmOnlineTestSupport.h"
#include "tmServiceDouble.h"
#include "tmTestSupport.h"

using namespace tmonlinetest;

namespace {

class ServiceDoubleDistance : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    cert_ = MakeCertificate(dir_.path(), "service");
    double_ = std::make_unique<ServiceDoubleScripted>(cert_);
    comm_.Transport.Options.CAFile = cert_.CertFile;
    comm_.SignInModel = &signIn_;
    comm_.PRODUCT_CODE = "TY";
    comm_.PRODUCT_BUILD = "3218";
    comm_.PRODUCT_NAME = "Tallymar";
    signIn_.SetUserID("anyone");
    signIn_.SetPassword("anything");
  }
  void TearDown() override {
    double_.reset();
    home_.reset();
  }
  bool Distance(const QStringList& APorts) {
    return comm_.GetDistance(APorts, data_, "", 0, int(APorts.size()), code_, message_, false, "NONE", false,
                             false, 0, false, false);
  }

  std::unique_ptr<tmtest::ScopedHome> home_;
  QTemporaryDir dir_;
  TestCertificate cert_;
  std::unique_ptr<ServiceDoubleScripted> double_;
  RecordingOnlineUI ui_;
  TmvSignIn signIn_;
  TmvCommunicator comm_;
  TDistanceData data_;
  int code_ = 0;
  QString message_;
};

TEST_F(ServiceDoubleDistance, SessionCarriesTheDistanceRequest) {
  ASSERT_TRUE(comm_.SignIn());
  EXPECT_EQ(signIn_.SessionID(), "S-1");  // the first session the double handed out
  ASSERT_TRUE(Distance({"HAMBURG", "ROTTERDAM", "NOWHERE"}));
  EXPECT_EQ(code_, 100);
  // Three points, two legs; the ends named from the port table, an end the table does
  // not know keeps the service's port name.
  ASSERT_EQ(data_.Count(), 2);
  EXPECT_EQ(data_.GetItem(0).FromPort, "HAMBURG (DE)");
  EXPECT_EQ(data_.GetItem(0).ToPort, "ROTTERDAM (NL)");
  EXPECT_EQ(data_.GetItem(1).FromPort, "ROTTERDAM (NL)");
  EXPECT_EQ(data_.GetItem(1).ToPort, "NOWHERE");
  EXPECT_EQ(comm_.GetSSID(), "SSO-1");
}

TEST_F(ServiceDoubleDistance, RefusedRequests) {
  // A session the double never handed out: 224, the session is lost, the dialog offered.
  signIn_.SetSessionID("S-99");
  signIn_.SetConnected(true);
  EXPECT_FALSE(Distance({"HAMBURG", "KIEL"}));
  EXPECT_EQ(code_, 224);
  EXPECT_FALSE(signIn_.Connected());
  EXPECT_EQ(ui_.SignInDialogs, 1);

  // 21 points pass, 22 are refused with 232 and its catalogue text.
  ASSERT_TRUE(comm_.SignIn());
  QStringList ports;
  for (int i = 0; i < 21; ++i) ports << (i % 2 ? "KIEL" : "HAMBURG");
  ASSERT_TRUE(Distance(ports));
  EXPECT_EQ(data_.Count(), 20);  // 21 points, 20 legs
  ui_.Messages.clear();
  ports << "ROTTERDAM";
  EXPECT_FALSE(Distance(ports));
  EXPECT_EQ(code_, 232);
  ASSERT_EQ(ui_.Messages.size(), 1);
  EXPECT_EQ(ui_.Messages[0].Text, mvURL::ResponseMessage(232, "").Text);
}

}  // namespace
