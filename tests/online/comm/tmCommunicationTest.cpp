// The communication service against listener doubles: what a distance request sends
// and imports, the error event and the one retry after a lost session, the switch to
// the alternative server with its 7-day expiry, sign-in and the single-sign-on id.

#include "commTestFixture.h"

#include "common/runtime/tmError.h"

#include "common/system/mvRegUtils.h"
#include "common/types/tmDateTime.h"
#include "common/types/tmmvType.h"
#include "online/route/tmDistance.h"

#include <QDateTime>
#include <QDomDocument>

#include <gtest/gtest.h>

#include <cmath>

using namespace commtest;

namespace {

class CommunicationTest : public ::testing::Test, public CommFixture {
 protected:
  bool Distance(const TtmrCanal& ACanal, TtmeRouteType ARoute = TtmeRouteType::tmeRtOuter250) {
    return Communication.CommunicateDistance(&route_, {"Rotterdam", "Singapore"}, ARoute, true, ACanal, true, 12.7);
  }
  // The attributes of the last GETDIST and its RoutingPoints element.
  QDomElement LastDistanceRequest(QDomElement& APoints) {
    QString text;
    for (const QString& r : Main->Requests())
      if (r.contains("method=\"GETDIST\"")) text = r;
    request_.setContent(text);
    APoints = request_.documentElement().firstChildElement("RoutingPoints");
    return request_.documentElement();
  }
  void SignedIn() {
    SignIn.SetSessionID("S-0");
    SignIn.SetConnected(true);
  }
  // The dialog signs in again with a fresh session.
  void DialogSignsIn() {
    UI.OnDialog = [this](TmvSignIn& ASignIn) {
      ASignIn.SetSessionID("S-again");
      ASignIn.SetConnected(true);
      return TmvSignIn::kOK;
    };
  }
  int Count(const QString& AMethod) { return int(Main->Methods().count(AMethod)); }

  TtmDistance route_;
  QDomDocument request_;
};

TEST_F(CommunicationTest, DistanceRequestSendsTheOptionsAndImportsNamedLegs) {
  SignedIn();
  ASSERT_TRUE(Distance(TtmrCanal{true, false, false}));
  QDomElement points;
  const QDomElement request = LastDistanceRequest(points);
  EXPECT_EQ(points.attribute("canalBlock"), "PANAMA");
  EXPECT_EQ(request.attribute("piracy"), "2");  // tmeRtOuter250 is the third route type
  EXPECT_EQ(points.attribute("englishChannel"), "true");
  EXPECT_EQ(points.attribute("kielAllowed"), "false");
  EXPECT_EQ(request.attribute("rhumbline"), "true");
  EXPECT_EQ(request.attribute("veerInterval"), "12");  // floor(12.7)
  EXPECT_EQ(request.attribute("pcode"), "TY");
  EXPECT_EQ(request.attribute("version"), "3218");
  EXPECT_EQ(request.attribute("cuid"), "C-1");
  // The legs carry the port table's names of their end waypoints, by Suez.
  ASSERT_EQ(route_.Count(), 1);
  EXPECT_EQ(route_.GetItem(0).FromPort, "ROTTERDAM");
  EXPECT_EQ(route_.GetItem(0).ToPort, "SINGAPORE");
  ASSERT_EQ(route_.GetItem(0).WayPoints.size(), 3u);
  EXPECT_EQ(route_.GetItem(0).WayPoints[1].Name, "SUEZ CANAL (RP)");
  // The connection was checked first, on the main listener.
  EXPECT_EQ(Main->Methods().mid(0, 2), (QStringList{"CheckNetwork", "GETDIST"}));
  EXPECT_TRUE(DistanceErrors.isEmpty());

  const struct {
    TtmrCanal Canal;
    const char* Block;
  } cases[] = {{{true, true, false}, "NONE"}, {{false, false, false}, "BOTH"}, {{false, true, true}, "SUEZ"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(Distance(c.Canal));
    LastDistanceRequest(points);
    EXPECT_EQ(points.attribute("canalBlock"), c.Block);
  }
  EXPECT_EQ(points.attribute("kielAllowed"), "true");
  // Each request ran on a worker while the caller's loop turned; nothing was left
  // behind in the busy cursor.
  EXPECT_EQ(UI.BusyDepth, 0);
  EXPECT_GT(UI.BusyCalls, 0);
}

TEST_F(CommunicationTest, FailedRepliesRaiseTheErrorEvent) {
  SignedIn();
  Main->DistanceCodes = {200};
  EXPECT_FALSE(Distance({}));
  EXPECT_EQ(DistanceErrors, QList<int>{200});
  EXPECT_EQ(UI.SignInDialogs, 0);
}

// A request that gets no reply at all (the check passed, the listener then fails)
// leaves the transport's reason in the error record for the box that reports it.
TEST_F(CommunicationTest, ARequestWithoutReplyRecordsTheTransportsReason) {
  SignedIn();
  Main->DistanceCodes = {ListenerDouble::kUnanswered};
  GlobalError.Clear();
  EXPECT_FALSE(Distance({}));
  EXPECT_EQ(DistanceErrors, QList<int>{0});
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcCommunicationFailure);
  EXPECT_EQ(GlobalError.GetMessage(),
            "The distance service cannot be reached.\r\n\r\nReason: The server answered 503.");
  GlobalError.Clear();
}

TEST_F(CommunicationTest, LostSessionRetriesOnceAfterSigningInAgain) {
  // The dialog cancelled: the event with 224, no retry.
  SignedIn();
  Main->DistanceCodes = {224};
  EXPECT_FALSE(Distance({}));
  EXPECT_EQ(DistanceErrors, QList<int>{224});
  EXPECT_EQ(UI.SignInDialogs, 1);
  EXPECT_EQ(Count("GETDIST"), 1);

  // Signed in again, the retry answered 100.
  DistanceErrors.clear();
  SignedIn();
  DialogSignsIn();
  Main->DistanceCodes = {224};
  EXPECT_TRUE(Distance({}));
  EXPECT_TRUE(DistanceErrors.isEmpty());
  EXPECT_EQ(UI.SignInDialogs, 2);
  EXPECT_EQ(Count("GETDIST"), 3);
  EXPECT_EQ(route_.Count(), 1);

  // Signed in again, the retry answered 224 again: one retry, then the event.
  SignedIn();
  Main->DistanceCodes = {224, 224, 224};
  EXPECT_FALSE(Distance({}));
  EXPECT_EQ(DistanceErrors, QList<int>{224});
  EXPECT_EQ(Count("GETDIST"), 5);
  EXPECT_EQ(UI.SignInDialogs, 4);
}

TEST_F(CommunicationTest, AutoSwitchesToTheAlternativeServerForSevenDays) {
  Options.SetConnectionServerType(TmvConnectionServerType::mvcstAuto);
  Main->Down = true;
  const QDateTime before = QDateTime::currentDateTimeUtc();
  ASSERT_TRUE(Communication.CommunicationTest());
  EXPECT_TRUE(Options.AlternativeServer());
  EXPECT_TRUE(mvRegUtils::RegReadBool(TtmCommunication::kProductKey, "AlternativeServer", false));
  EXPECT_EQ(Alternative->Methods(), QStringList{"CheckNetwork"});
  // Seven days ahead in UTC, within a minute.
  const QDateTime expires = tmDateTime::ToQDateTimeUtc(ExpiryDate());
  EXPECT_LT(std::abs(expires.secsTo(before.addDays(7))), 60);
  EXPECT_EQ(NetworkErrors, 0);

  // A second successful check keeps the date.
  const double first = ExpiryDate();
  ASSERT_TRUE(Communication.CommunicationTest());
  EXPECT_DOUBLE_EQ(ExpiryDate(), first);
  EXPECT_TRUE(Options.AlternativeServer());

  // A date in the past switches the alternative server off before the check; the
  // main server answers again and the date is gone.
  Main->Down = false;
  mvRegUtils::RegWriteFloat(TtmCommunication::kProductKey, "Alternative Server Expired Date",
                            tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc().addDays(-1)));
  ASSERT_TRUE(Communication.CommunicationTest());
  EXPECT_FALSE(Options.AlternativeServer());
  EXPECT_FALSE(ExpiryDateExists());
  EXPECT_EQ(Main->Methods().last(), "CheckNetwork");
}

TEST_F(CommunicationTest, MainServerOnlyDoesNotSwitch) {
  Options.SetConnectionServerType(TmvConnectionServerType::mvcstMainServer);
  Main->Down = true;
  CheckServerUnreachable();
  EXPECT_FALSE(Communication.CommunicationTest());
  EXPECT_FALSE(Options.AlternativeServer());
  EXPECT_TRUE(Alternative->Methods().isEmpty());
  EXPECT_EQ(Alternative->TestPageFetches(), 0);
  EXPECT_EQ(NetworkErrors, 1);
  ASSERT_EQ(UI.Messages.size(), 1);
  EXPECT_EQ(UI.Messages[0].Text, TmvConnectionTest::FirewallAdvice() + "\r\n\r\nReason: The server answered 503.");
  EXPECT_EQ(UI.Messages[0].Kind, ItmOnlineUI::kError);
  // A distance request stops at the check: the network event, no distance event.
  SignedIn();
  EXPECT_FALSE(Distance({}));
  EXPECT_EQ(NetworkErrors, 2);
  EXPECT_TRUE(DistanceErrors.isEmpty());
}

TEST_F(CommunicationTest, SignInAndTheSessionId) {
  TtmrSession session;
  ASSERT_TRUE(Communication.CommunicateSession(session, false));
  EXPECT_EQ(session.SessionID, "S-1");
  EXPECT_EQ(Main->Methods(), (QStringList{"CheckNetwork", "LOGIN"}));
  EXPECT_TRUE(Main->Requests().last().contains("passwd=\"secret\""));
  // A refused sign-in leaves the previous session id in the record; silent: no message.
  Main->LoginCode = 220;
  session.SessionID = "stale";
  EXPECT_FALSE(Communication.CommunicateSession(session, true));
  EXPECT_EQ(session.SessionID, "S-1");
  EXPECT_TRUE(UI.Messages.isEmpty());
  EXPECT_FALSE(SessionComm.SilentMode);
  // Not silent: the catalogue text.
  EXPECT_FALSE(Communication.CommunicateSession(session, false));
  ASSERT_EQ(UI.Messages.size(), 1);
  EXPECT_EQ(UI.Messages[0].Text, "Your ID or password is not valid. Please try again.");
}

TEST_F(CommunicationTest, SingleSignOnIdAfterTwoEmptyAnswers) {
  Main->SSOIDs = {"", ""};
  SignIn.SetConnected(false);
  SignIn.SetSessionID("S-0");
  EXPECT_EQ(Communication.GetSSOID(), "Error: No Login");
  EXPECT_EQ(Main->Methods().count("GETSSOID"), 2);
  Main->SSOIDs = {"", ""};
  SignIn.SetConnected(true);
  EXPECT_EQ(Communication.GetSSOID(), "");
  Main->SSOIDs = {"", "SSO-7"};
  EXPECT_EQ(Communication.GetSSOID(), "SSO-7");
}

TEST_F(CommunicationTest, WithoutPartsNothingIsSent) {
  TtmCommunication bare;
  TtmrSession session;
  TtmDistance route;
  EXPECT_FALSE(bare.CommunicateDistance(&route, {"A", "B"}, TtmeRouteType::tmeRtDefaultRoute, false, {}, false, 0));
  EXPECT_FALSE(bare.CommunicateSession(session, false));
  EXPECT_EQ(bare.GetSSOID(), "");
  EXPECT_FALSE(bare.NetworkTest());
  EXPECT_FALSE(bare.CommunicationTest());
  EXPECT_EQ(bare.CommunicationData(), TmvCommunicateInfo{});
  // An empty port list or a plain record without legs sends nothing either.
  EXPECT_FALSE(Communication.CommunicateDistance(&route_, {}, TtmeRouteType::tmeRtDefaultRoute, false, {}, false, 0));
  EXPECT_FALSE(Communication.CommunicateDistance(nullptr, {"A"}, TtmeRouteType::tmeRtDefaultRoute, false, {}, false, 0));
  EXPECT_TRUE(Main->Methods().isEmpty());
}

}  // namespace
