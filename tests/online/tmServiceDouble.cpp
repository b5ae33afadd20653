/*
 * Plays the online service for client tests over loopback HTTPS. Each posted request is decrypted,
 * recorded and answered by Answer, and the reply goes back encrypted. The constructor enters the
 * server's address in the registry, where the client looks up its main host. Sessions handed out
 * by LOGIN are remembered and checked on later requests.
 */
#include "tmServiceDouble.h"

#include "common/crypto/mvAES256.h"
#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"

#include <httplib.h>

#include <QDomDocument>

namespace tmonlinetest {

namespace {

QString Reply(int ACode, const QString& AExtra = {}, const QString& ABody = {}) {
  // AExtra needs a leading space, as it follows the message attribute directly. The two-argument
  // arg fills both places in one pass, so a percent sign in AExtra is not taken for a placeholder.
  return QStringLiteral("<reply code=\"%1\" message=\"\"%2>%3</reply>").arg(ACode).arg(AExtra, ABody);
}

// The waypoint carries the table's longer name, such as KIEL (DE) for KIEL. An unlisted port gets
// an empty name at 0, 0.
QString Waypoint(int AID, const QString& APort) {
  const auto& table = ServiceDoubleScripted::PortTable();
  const auto it = table.constFind(APort);
  const ServiceDoubleScripted::Port p = it != table.constEnd() ? *it : ServiceDoubleScripted::Port{{}, 0, 0};
  return QStringLiteral("<wp wpid=\"%1\" name=\"%2\" lat=\"%3\" lon=\"%4\"/>")
      .arg(AID)
      .arg(p.Name.toHtmlEscaped())
      .arg(p.Latitude)
      .arg(p.Longitude);
}

}  // namespace

const QMap<QString, ServiceDoubleScripted::Port>& ServiceDoubleScripted::PortTable() {
  static const QMap<QString, Port> table = {
      {QStringLiteral("HAMBURG"), {QStringLiteral("HAMBURG (DE)"), 53.55, 9.97}},
      {QStringLiteral("KIEL"), {QStringLiteral("KIEL (DE)"), 54.32, 10.14}},
      {QStringLiteral("ROTTERDAM"), {QStringLiteral("ROTTERDAM (NL)"), 51.92, 4.48}},
  };
  return table;
}

ServiceDoubleScripted::ServiceDoubleScripted(const TestCertificate& ACert) : server_(&ACert) {
  server_.Server().Post("/MLSystem/Listener", [this](const httplib::Request& req, httplib::Response& res) {
    bool ok = false;
    const QString plain =
        TmvAES256().Decrypt_AES256(QByteArray::fromStdString(req.get_param_value("request")), true, &ok);
    QString answer;
    {
      // Handlers run on the server's threads, so the lock covers both the request list and the
      // sessions that Answer changes.
      std::lock_guard<std::mutex> lock(mutex_);
      Requests << plain;
      answer = ok ? Answer(plain) : QString();
    }
    res.set_content(TmvAES256().Encrypt_AES256(answer, true).toStdString(), "text/plain");
  });
  Base = server_.Start();
  mvRegUtils::RegWriteString(tmBuiltInSettings::kRegistryKey,
                             tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maMainHost),
                             Base.mid(QStringLiteral("https://").size()));
}

// A scripted reply wins over all other rules. LOGIN and CheckNetwork come before the session check
// because they must work without a session.
QString ServiceDoubleScripted::Answer(const QString& ARequest) {
  if (!ScriptedReply.isEmpty()) return ScriptedReply;
  QDomDocument doc;
  if (!doc.setContent(ARequest)) return Reply(200);
  const QDomElement root = doc.documentElement();
  const QString method = root.attribute(QStringLiteral("method"));
  if (method == QLatin1String("LOGIN")) {
    Sessions << QStringLiteral("S-%1").arg(Sessions.size() + 1);
    return Reply(100, QStringLiteral(" sessionId=\"%1\"").arg(Sessions.last()));
  }
  if (method == QLatin1String("CheckNetwork")) return Reply(100);
  if (!Sessions.contains(root.attribute(QStringLiteral("sessionId")))) return Reply(224);
  if (method == QLatin1String("GETSSOID")) return Reply(100, QStringLiteral(" ssoId=\"SSO-1\""));
  if (method != QLatin1String("GETDIST")) return Reply(200);
  QStringList points;
  const QDomElement list = root.firstChildElement(QStringLiteral("RoutingPoints"));
  for (QDomElement p = list.firstChildElement(QStringLiteral("RoutingPoint")); !p.isNull();
       p = p.nextSiblingElement(QStringLiteral("RoutingPoint")))
    points << p.attribute(QStringLiteral("name"));
  if (points.size() > 21) return Reply(232);
  QString legs;
  // Each neighbouring pair makes a leg: the 21 points still allowed give 20, and a single point
  // gives none but still code 100.
  for (int i = 1; i < points.size(); ++i)
    legs += QStringLiteral("<leg><FromPort>%1</FromPort><ToPort>%2</ToPort><WPList>%3%4</WPList></leg>")
                .arg(points[i - 1].toHtmlEscaped(), points[i].toHtmlEscaped(), Waypoint(1, points[i - 1]),
                     Waypoint(2, points[i]));
  return Reply(100, {}, QStringLiteral("<route crossSECA=\"false\"><legs>%1</legs></route>").arg(legs));
}

}  // namespace tmonlinetest
