// The development service double (tools/servicedouble): great-circle figures worked by
// hand, the canal rule over a small port table, its replies, and a program-like
// communicator that trusts the double only through the certificate setting of the
// run home.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDomDocument>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "online/network/mvSignIn.h"
#include "online/route/mvDistanceService.h"
#include "tmDoubleService.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

using namespace tmservicedouble;

namespace {

TDoublePortTable Table() {
  TDoublePortTable table;
  for (const TDoublePort& p : {
           TDoublePort{"ROTTERDAM", 1, 51.9, 4.483333},
           TDoublePort{"SINGAPORE", 2, 1.266667, 103.833333},
           TDoublePort{"GDANSK", 3, 54.35, 18.66},
           TDoublePort{"HAMBURG", 4, 53.55, 9.97},
           TDoublePort{"NEW YORK", 5, 40.7, -74.0},
           TDoublePort{"LOS ANGELES", 6, 33.72, -118.27},
           TDoublePort{"SHANGHAI", 7, 31.23, 121.47},
           TDoublePort{"SUEZ CANAL (RP)", 8, 30.583333, 32.316667},
           TDoublePort{"PANAMA CANAL (RP)", 9, 9.083333, -79.683333},
           TDoublePort{"KIEL CANAL (RP)", 10, 54.1, 9.6},
           TDoublePort{"EQUATOR A", 11, 0, 0},
           TDoublePort{"EQUATOR B", 12, 0, 10},
       })
    table.Add(p);
  return table;
}

QStringList Names(const QList<TDoublePort>& APoints) {
  QStringList names;
  for (const TDoublePort& p : APoints) names << p.Name;
  return names;
}

QDomElement Request(QDomDocument& ADoc, const QStringList& APoints, const QString& ABlock, bool AKiel) {
  QString text = QStringLiteral("<Request method=\"GETDIST\"><RoutingPoints canalBlock=\"%1\" kielAllowed=\"%2\">")
                     .arg(ABlock, AKiel ? "true" : "false");
  for (const QString& p : APoints) text += QStringLiteral("<RoutingPoint name=\"%1\"/>").arg(p);
  text += "</RoutingPoints></Request>";
  EXPECT_TRUE(ADoc.setContent(text));
  return ADoc.documentElement();
}

}  // namespace

TEST(StandaloneDouble, GreatCircleInNauticalMiles) {
  // One degree of arc is 60 nautical miles.
  EXPECT_NEAR(GreatCircleNM(0, 0, 0, 1), 60.0, 1e-9);
  EXPECT_NEAR(GreatCircleNM(0, 0, 0, 90), 5400.0, 1e-9);    // a quarter of the equator
  EXPECT_NEAR(GreatCircleNM(90, 0, 0, 123), 5400.0, 1e-9);  // pole to equator
  EXPECT_NEAR(GreatCircleNM(10, 179.5, 10, -179.5), 60.0 * std::cos(10 * M_PI / 180), 0.01);  // across 180
}

TEST(StandaloneDouble, FindsPortsByTheirNamesAndPositions) {
  const TDoublePortTable table = Table();
  TDoublePort p;
  for (const char* name : {"rotterdam", " ROTTERDAM (NL) [+00:00]", "ROTTERDAM (NL)", "VIA:ROTTERDAM"}) {
    ASSERT_TRUE(table.Find(name, p)) << name;
    EXPECT_EQ(p.Name, "ROTTERDAM");
  }
  ASSERT_TRUE(table.Find("12.5N 45.25W", p));
  EXPECT_EQ(p.Name, "");
  EXPECT_DOUBLE_EQ(p.Latitude, 12.5);
  EXPECT_DOUBLE_EQ(p.Longitude, -45.25);
  ASSERT_TRUE(table.Find("0S 0W", p));
  EXPECT_FALSE(table.Find("91N 0E", p));
  EXPECT_FALSE(table.Find("NOWHERE", p));
}

TEST(StandaloneDouble, CanalsWhereTheOptionsAllowThem) {
  const TDoublePortTable table = Table();
  struct Case {
    const char* From;
    const char* To;
    const char* Block;
    bool Kiel;
    QStringList Expected;
  };
  const Case cases[] = {
      {"ROTTERDAM", "SINGAPORE", "NONE", true, {"ROTTERDAM", "SUEZ CANAL (RP)", "SINGAPORE"}},
      {"SINGAPORE", "ROTTERDAM", "PANAMA", true, {"SINGAPORE", "SUEZ CANAL (RP)", "ROTTERDAM"}},
      {"ROTTERDAM", "SINGAPORE", "SUEZ", true, {"ROTTERDAM", "SINGAPORE"}},
      {"ROTTERDAM", "SINGAPORE", "BOTH", true, {"ROTTERDAM", "SINGAPORE"}},
      {"NEW YORK", "LOS ANGELES", "SUEZ", true, {"NEW YORK", "PANAMA CANAL (RP)", "LOS ANGELES"}},
      {"NEW YORK", "LOS ANGELES", "PANAMA", true, {"NEW YORK", "LOS ANGELES"}},
      {"ROTTERDAM", "GDANSK", "NONE", true, {"ROTTERDAM", "KIEL CANAL (RP)", "GDANSK"}},
      {"ROTTERDAM", "GDANSK", "NONE", false, {"ROTTERDAM", "GDANSK"}},
      // Hamburg lies on the North Sea side of the canal.
      {"ROTTERDAM", "HAMBURG", "NONE", true, {"ROTTERDAM", "HAMBURG"}},
      {"GDANSK", "SINGAPORE", "NONE", true, {"GDANSK", "KIEL CANAL (RP)", "SUEZ CANAL (RP)", "SINGAPORE"}},
      // Both canals apply; by Suez is the shorter way (about 6,200 against 12,000 miles).
      {"ROTTERDAM", "SHANGHAI", "NONE", true, {"ROTTERDAM", "SUEZ CANAL (RP)", "SHANGHAI"}},
      {"ROTTERDAM", "SHANGHAI", "SUEZ", true, {"ROTTERDAM", "PANAMA CANAL (RP)", "SHANGHAI"}},
      // A rotation that already holds the canal row: the legs to and from the
      // canal do not pass it again.
      {"SINGAPORE", "SUEZ CANAL (RP)", "NONE", true, {"SINGAPORE", "SUEZ CANAL (RP)"}},
      {"SUEZ CANAL (RP)", "ROTTERDAM", "NONE", true, {"SUEZ CANAL (RP)", "ROTTERDAM"}},
      {"PANAMA CANAL (RP)", "LOS ANGELES", "NONE", true, {"PANAMA CANAL (RP)", "LOS ANGELES"}},
      {"KIEL CANAL (RP)", "GDANSK", "NONE", true, {"KIEL CANAL (RP)", "GDANSK"}},
  };
  for (const Case& c : cases) {
    TDoublePort from, to;
    ASSERT_TRUE(table.Find(c.From, from));
    ASSERT_TRUE(table.Find(c.To, to));
    TRouteOptions options;
    options.CanalBlock = c.Block;
    options.KielAllowed = c.Kiel;
    EXPECT_EQ(Names(LegPoints(table, from, {}, to, options)), c.Expected) << c.From << " " << c.To << " " << c.Block;
  }
}

TEST(StandaloneDouble, DistanceReplies) {
  const TDoublePortTable table = Table();
  QDomDocument doc, reply;
  // Ten degrees along the equator: 600 miles.
  ASSERT_TRUE(reply.setContent(DistanceReply(table, Request(doc, {"EQUATOR A", "EQUATOR B"}, "NONE", true))));
  EXPECT_EQ(reply.documentElement().attribute("code"), "100");
  TDistanceData legs;
  ASSERT_TRUE(legs.ImportResponseXML(reply));
  ASSERT_EQ(legs.Count(), 1);
  EXPECT_DOUBLE_EQ(legs.GetItem(0).Distance, 600.0);
  EXPECT_DOUBLE_EQ(legs.TotalDistance(), 600.0);
  ASSERT_EQ(legs.GetItem(0).WayPoints.size(), 2u);
  EXPECT_EQ(legs.GetItem(0).WayPoints.back().Name, "EQUATOR B");
  EXPECT_EQ(legs.GetItem(0).WayPoints.back().ID, 12);

  ASSERT_TRUE(reply.setContent(DistanceReply(table, Request(doc, {"ROTTERDAM", "NOWHERE"}, "NONE", true))));
  EXPECT_EQ(reply.documentElement().attribute("code"), "230");
  EXPECT_TRUE(reply.documentElement().attribute("message").contains("NOWHERE"));

  QStringList many;
  for (int i = 0; i < 22; ++i) many << (i % 2 ? "EQUATOR A" : "EQUATOR B");
  ASSERT_TRUE(reply.setContent(DistanceReply(table, Request(doc, many, "NONE", true))));
  EXPECT_EQ(reply.documentElement().attribute("code"), "232");
  many.removeLast();
  ASSERT_TRUE(reply.setContent(DistanceReply(table, Request(doc, many, "NONE", true))));
  EXPECT_EQ(reply.documentElement().attribute("code"), "100");
}

// A communicator set up as the program sets it up (no CA file of its own) reaches the
// double only through the run home's certificate setting.
// The double's look-up follows the port table the build writes: the names a
// user types are there, and a display name finds its own record where the
// index repeats a name.
TEST(StandaloneDouble, FollowsTheGeneratedPortTable) {
  TDoublePortTable table;
  QString error;
  ASSERT_TRUE(table.Load(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd"), error)) << qPrintable(error);
  TDoublePort p;
  const struct {
    const char* Name;
    double Latitude, Longitude;  // the index's figures
  } cases[] = {
      {"SINGAPORE", 1.283333, 103.85},
      {"Singapore (SG) [+08:00]", 1.283333, 103.85},
      {"NEW YORK", 40.7, -74.016667},
      {"SYDNEY (AU)", -33.866667, 151.2},
      {"SYDNEY (NS) (CA)", 46.15, -60.2},
      {"KINGSTON (JM)", 17.966667, -76.783333},
      {"Newcastle (NSW)", -32.916667, 151.783333},  // a state: dropped
      {"Chennai (Madras)", 13.1, 80.3},             // an older name: dropped
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(table.Find(c.Name, p)) << c.Name;
    EXPECT_NEAR(p.Latitude, c.Latitude, 1e-6) << c.Name;
    EXPECT_NEAR(p.Longitude, c.Longitude, 1e-6) << c.Name;
  }
  // A country that has no port of the name: none, as in the program.
  for (const char* name : {"Dunkirk (BE)", "Newcastle (GB)", "Victoria (AU)"}) EXPECT_FALSE(table.Find(name, p)) << name;

  // Get Distance from Singapore to Rotterdam: legs, not 230 (unknown port).
  QDomDocument doc, reply;
  ASSERT_TRUE(reply.setContent(DistanceReply(table, Request(doc, {"SINGAPORE", "ROTTERDAM"}, "NONE", true))));
  EXPECT_EQ(reply.documentElement().attribute("code"), "100");
  TDistanceData legs;
  ASSERT_TRUE(legs.ImportResponseXML(reply));
  ASSERT_EQ(legs.Count(), 1);
  const auto& points = legs.GetItem(0).WayPoints;
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].Name, "SINGAPORE");
  EXPECT_EQ(points[1].Name, "SUEZ CANAL (RP)");
  EXPECT_EQ(points[2].Name, "ROTTERDAM");
  // Great circles on a sphere of 60 miles a degree, by the spherical law of
  // cosines: Singapore - Suez 73.500 degrees (4,410.0 miles), Suez - Rotterdam
  // 29.526 degrees (1,771.6 miles); the reply gives one decimal.
  EXPECT_NEAR(legs.GetItem(0).Distance, 6181.6, 0.05);
}

namespace {

// The double on 127.0.0.1 with a certificate of its own, serving on a thread
// until the end of the test.
class ListeningDouble {
 public:
  ListeningDouble() : Service(Table()) {
    Cert = dir_.filePath("double.crt");
    const QString key = dir_.filePath("double.key");
    QString error;
    EXPECT_TRUE(MakeCertificate(Cert, key, error)) << error.toStdString();
    Port = Service.Listen(Cert, key, 0, error);
    EXPECT_GT(Port, 0) << error.toStdString();
    if (Port > 0) serving_ = std::thread([this] { Service.Serve(); });
  }
  ~ListeningDouble() {
    Service.Stop();
    if (serving_.joinable()) serving_.join();
  }

  TServiceDouble Service;
  QString Cert;
  int Port = 0;

 private:
  QTemporaryDir dir_;
  std::thread serving_;
};

}  // namespace

TEST(StandaloneDouble, ProgramTrustsItThroughTheRunHomeSettings) {
  tmtest::ScopedHome home;
  ListeningDouble running;
  ASSERT_GT(running.Port, 0);
  const int port = running.Port;
  const QString cert = running.Cert;
  const QString settings = tmBuiltInSettings::kRegistryKey;
  mvRegUtils::RegWriteString(settings, tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maMainHost),
                             QStringLiteral("127.0.0.1:%1").arg(port));

  tmonlinetest::RecordingOnlineUI ui;
  TmvSignIn signIn;
  signIn.SetUserID("whoever");
  signIn.SetPassword("whatever");
  TmvCommunicator comm;
  comm.SignInModel = &signIn;
  comm.PRODUCT_CODE = "TY";
  comm.PRODUCT_BUILD = "3218";
  comm.SilentMode = true;
  // Without the setting the system's trust store refuses the certificate.
  EXPECT_FALSE(comm.SignIn());
  mvRegUtils::RegWriteString(settings,
                             tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates),
                             cert);
  ASSERT_TRUE(comm.SignIn());
  EXPECT_EQ(signIn.SessionID(), "DOUBLE-1");
  TDistanceData legs;
  int code = 0;
  QString message;
  ASSERT_TRUE(comm.GetDistance({"ROTTERDAM", "SINGAPORE"}, legs, "", 0, 2, code, message, false, "NONE", true,
                               false, 0, false, false));
  ASSERT_EQ(legs.Count(), 1);
  EXPECT_EQ(legs.GetItem(0).FromPort, "ROTTERDAM");
  EXPECT_EQ(legs.GetItem(0).ToPort, "SINGAPORE");
  ASSERT_EQ(legs.GetItem(0).WayPoints.size(), 3u);
  EXPECT_EQ(legs.GetItem(0).WayPoints[1].Name, "SUEZ CANAL (RP)");
}

// Every web page the program opens is an HTML page of the double's, the notice
// carries its number and report link, and a report posted as the program posts
// it is answered 200 and kept; one without the Base64 marking is refused.
TEST(StandaloneDouble, ServesTheWebPagesAndTakesReports) {
  tmtest::ScopedHome home;
  ListeningDouble running;
  ASSERT_GT(running.Port, 0);
  const int port = running.Port;
  mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                             tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates),
                             running.Cert);
  TmvCommunicator comm;
  comm.SilentMode = true;
  const QString site = QStringLiteral("https://127.0.0.1:%1").arg(port);
  const QString query = QStringLiteral("?pc=TY&build=3218&userid=u1&sid=&alter=false");

  ASSERT_EQ(WebPages().size(), 11);
  for (const TDoublePage& page : WebPages()) {
    QString html;
    ASSERT_NO_THROW(html = comm.Get(site + page.Path + query)) << page.Path.toStdString();
    EXPECT_TRUE(html.startsWith("<!DOCTYPE html>")) << page.Path.toStdString();
    EXPECT_TRUE(html.contains("<title>" + page.Title.toHtmlEscaped() + "</title>")) << page.Path.toStdString();
  }
  const QString notice = comm.Get(site + kNoticePath + query + "&id=");
  EXPECT_TRUE(notice.contains("<!-- ID:1 -->"));
  EXPECT_TRUE(notice.contains("href=\"#mls:YWR2aWNlUmVwb3J0W10=#\""));
  // The port's name comes back escaped.
  EXPECT_TRUE(comm.Get(site + "/portinfo/index.php" + query + "&pname=A%20%26%20B").contains("<b>A &amp; B</b>"));

  comm.Reset();
  comm.AddFormVar("subject", QString::fromLatin1(QByteArray("Advice or Bug").toBase64()));
  comm.AddFormVar("content", QString::fromLatin1(QByteArray("<p>Hi</p>").toBase64()));
  comm.AddFormVar("encodetype", "base64");
  ASSERT_NO_THROW(comm.Post(site + kReportPath + query));
  comm.Reset();
  comm.AddFormVar("subject", "plain");
  comm.AddFormVar("content", "plain");
  EXPECT_ANY_THROW(comm.Post(site + kReportPath + query));
  const QList<TDoubleReport> reports = running.Service.Reports();
  ASSERT_EQ(reports.size(), 1);
  EXPECT_EQ(reports[0].Subject, "Advice or Bug");
  EXPECT_EQ(reports[0].Content, "<p>Hi</p>");
}

TEST(StandaloneDouble, TheCanalTollPageOffersItsTollAsTheProgramsCommand) {
  const QString target = QStringLiteral(
      "/extension/portinfo/canalTollForApply.php?pc=TY&userid=u1&sid=SSO-1&alter=false&pname=SUEZ%20CANAL%20%26%20CO"
      "&scnt=30000&draft=12.4968&beam=30.48&gt=32000&dwt=58000&currency=usd");
  const QString page = TServiceDouble::CanalTollPage(target);
  // The query's figures, the name decoded and escaped, and no session id.
  EXPECT_TRUE(page.contains("<h3>Canal toll of SUEZ CANAL &amp; CO</h3>")) << page.toStdString();
  EXPECT_TRUE(page.contains("<tr><td>scnt</td><td>30000</td></tr>"));
  EXPECT_TRUE(page.contains("<tr><td>dwt</td><td>58000</td></tr>"));
  EXPECT_FALSE(page.contains("SSO-1"));
  // 30,000 SCNT x 7.50 USD = 225,000.00 USD, as the program's link command: a
  // link within the page, so the browser moves to the page's address with it.
  const int start = page.indexOf("href=\"") + 6;
  const QString href = page.mid(start, page.indexOf('"', start) - start);
  EXPECT_TRUE(href.startsWith("#mls:")) << href.toStdString();
  QString command, argument;
  ASSERT_TRUE(mvUtils::ParseLinkText(target + href, command, argument));
  EXPECT_EQ(command, "canalToll");
  EXPECT_EQ(argument, "225000.00");
  // Without SCNT the gross tonnage counts: 32,000 x 7.50 = 240,000.
  QString gross = target;
  gross.replace("scnt=30000", "scnt=0");
  ASSERT_TRUE(mvUtils::ParseLinkText(gross + TServiceDouble::CanalTollPage(gross).section("href=\"", 1).section('"', 0, 0),
                                     command, argument));
  EXPECT_EQ(argument, "240000.00");
}

// The find-port dialog's port page names the port and its id; the time service
// answers its UTC year, or the year set for a journey.
TEST(StandaloneDouble, ServesThePortPageAndTheYear) {
  tmtest::ScopedHome home;
  ListeningDouble running;
  ASSERT_GT(running.Port, 0);
  mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                             tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates),
                             running.Cert);
  TmvCommunicator comm;
  comm.SilentMode = true;
  const QString site = QStringLiteral("https://127.0.0.1:%1").arg(running.Port);
  const QString page =
      comm.Get(site + "/portinfo/?pc=TY&build=3.2.1.8&userid=u1&sid=&alter=false&pname=A%20%26%20B&portID=6");
  EXPECT_TRUE(page.contains("<title>Port Information</title>")) << page.toStdString();
  EXPECT_TRUE(page.contains("<b>A &amp; B (port id 6)</b>")) << page.toStdString();
  EXPECT_TRUE(page.contains("Signed in as u1.")) << page.toStdString();
  EXPECT_EQ(comm.Get(site + "/gmtYear.php").toInt(), QDateTime::currentDateTimeUtc().date().year());
  running.Service.SetYear(2031);
  EXPECT_EQ(comm.Get(site + "/gmtYear.php"), "2031");
}

// The listener's form is read by the double itself: the field named, its "+" a
// blank and its "%XX" the byte they give; a "%" without two hex digits after it
// stays as it is; a field of a longer or shorter name is another field; the first
// field of the name counts.
TEST(StandaloneDouble, ReadsTheFieldOfTheListenersForm) {
  struct Case {
    const char* Body;
    std::optional<QByteArray> Request;
  };
  const Case cases[] = {
      {"pcode=TY&version=3218&request=AbC%2B%2F%3D%0D%0A", QByteArray("AbC+/=\r\n")},
      {"request=a+b%20c&pcode=TY", QByteArray("a b c")},
      {"pcode=TY&request=", QByteArray()},
      {"request=%41%4a%4A%zz%4&x=1", QByteArray("AJJ%zz%4")},
      {"request=100%", QByteArray("100%")},
      {"request=first&request=second", QByteArray("first")},
      {"xrequest=1&requests=2&request", std::nullopt},
      {"pcode=TY&version=3218", std::nullopt},
      {"", std::nullopt},
      {"&&request=%E2%82%AC&", QByteArray("\xE2\x82\xAC")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Body);
    EXPECT_EQ(TServiceDouble::FormValue(c.Body, "request"), c.Request);
  }
}

// A stop that comes before the serving thread listens (a double made and dropped at
// once) ends the serving all the same: whether it comes before Serve begins or while
// Serve is on its way to listening, Serve returns.
TEST(StandaloneDouble, AStopBeforeItListensEndsTheServing) {
  for (const bool stopFirst : {true, false}) {
    SCOPED_TRACE(stopFirst ? "stopped before Serve begins" : "stopped as Serve begins");
    for (int round = 0; round < (stopFirst ? 1 : 20); ++round) {
      QTemporaryDir dir;
      const QString cert = dir.filePath("double.crt");
      const QString key = dir.filePath("double.key");
      QString error;
      ASSERT_TRUE(MakeCertificate(cert, key, error)) << error.toStdString();
      TServiceDouble service(Table());
      ASSERT_GT(service.Listen(cert, key, 0, error), 0) << error.toStdString();
      std::atomic<bool> served{false};
      if (stopFirst) service.Stop();
      std::thread serving([&] {
        service.Serve();
        served = true;
      });
      if (!stopFirst) service.Stop();
      const QDateTime until = QDateTime::currentDateTime().addSecs(5);
      while (!served && QDateTime::currentDateTime() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_TRUE(served) << "round " << round;
      // A serving that went on listening is ended now that it listens, so that the
      // test ends.
      if (!served) service.Stop();
      serving.join();
    }
  }
}
