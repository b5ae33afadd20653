/*
 * Builds RDML route texts by hand, one Section per leg, so that tests do not depend on the writer
 * they check. Names go in unescaped and must be plain XML text.
 */
#include "tmOnlineTestSupport.h"

namespace tmonlinetest {

QString RDMLText(const std::vector<_DISTANCE_DATA>& ALegs) {
  QString text = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<RDML>\r\n<Header><Title>Mavrel Distance "
      "Route Data Markup Language</Title></Header>\r\n<Body>\r\n");
  for (const _DISTANCE_DATA& leg : ALegs) {
    text += QStringLiteral("<Section><FromPort>%1</FromPort><ToPort>%2</ToPort><WPList>\r\n")
                .arg(leg.FromPort, leg.ToPort);
    // Fifteen significant digits bring coordinates such as 103.83 back as the same double, which
    // exact comparisons need.
    for (const _WAYPOINT& p : leg.WayPoints)
      text += QStringLiteral("<WayPoint wpid=\"%1\" name=\"%2\" lon=\"%3\" lat=\"%4\" seca=\"\"/>\r\n")
                  .arg(p.ID)
                  .arg(p.Name)
                  .arg(p.Longitude, 0, 'g', 15)
                  .arg(p.Latitude, 0, 'g', 15);
    text += QStringLiteral("</WPList></Section>\r\n");
  }
  return text + QStringLiteral("</Body>\r\n</RDML>");
}

}  // namespace tmonlinetest
