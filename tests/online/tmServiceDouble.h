#pragma once

// A scripted double of the service listener over loopback HTTPS: decodes form and
// envelope, records each request and answers LOGIN (a new session id for any id and
// password), GETSSOID, CheckNetwork and GETDIST (224 for a session it did not hand
// out, 232 above 21 routing points, otherwise one leg between each pair of points
// whose end waypoints carry the names of its small port table). A scripted reply,
// when set, answers every request instead. Points the service host of the test
// registry at itself.

#include "tmLoopbackHttps.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <mutex>

namespace tmonlinetest {

class ServiceDoubleScripted {
 public:
  struct Port {
    QString Name;  // the waypoint name
    double Latitude;
    double Longitude;
  };

  explicit ServiceDoubleScripted(const TestCertificate& ACert);

  // The reply text for one plain request text (also used by the listener).
  QString Answer(const QString& ARequest);

  QString Base;
  QString ScriptedReply;  // answers every request when not empty
  QStringList Requests;   // the plain request texts in arrival order
  QStringList Sessions;   // the session ids handed out
  static const QMap<QString, Port>& PortTable();

 private:
  LoopbackServer server_;
  std::mutex mutex_;
};

}  // namespace tmonlinetest
