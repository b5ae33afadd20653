/*
 * Builds the small HTML pages the double shows in place of the maker's and decodes the reports
 * posted to it. WebPages is the one list of paths and titles: the server registers a route for
 * each entry, and PageHtml looks the title up in it again. Text that comes from a request is
 * escaped before it enters the markup.
 */
#include "tmDoublePages.h"

#include <QByteArray>

namespace tmservicedouble {

namespace {

QString Escaped(const QString& AText) { return AText.toHtmlEscaped(); }

}  // namespace

const QList<TDoublePage>& WebPages() {
  // Built on the first call and kept until the process ends, so a caller may hold references into
  // it.
  static const QList<TDoublePage> pages = {
      {QStringLiteral("/bunker/bunkerprice.php"), QStringLiteral("Bunker Prices")},
      {QStringLiteral("/portinfo/index.php"), QStringLiteral("Port Information")},
      {QStringLiteral("/extension/tallymar/information/seca_list.php"), QStringLiteral("(S)ECA List")},
      {QStringLiteral("/extension/tallymar/information/When_u_pass_the_SECA.php"),
       QStringLiteral("When You Pass the (S)ECA")},
      {QStringLiteral("/extension/tallymar/weather/weather.php"), QStringLiteral("Mavrel Weather Service")},
      {QStringLiteral("/pages/aboutus.php"), QStringLiteral("About Us")},
      {QStringLiteral("/support/product_FAQ.php"), QStringLiteral("FAQ")},
      {QStringLiteral("/support/index.php"), QStringLiteral("Support")},
      {QStringLiteral("/index.php"), QStringLiteral("Mavrel")},
      {QStringLiteral("/myaccount/myaccount.php"), QStringLiteral("My Account")},
      {QLatin1String(kNoticePath), QStringLiteral("News from Mavrel")},
  };
  return pages;
}

QString PageHtml(const QString& APath, const QString& AUserID, const QString& APortName) {
  // A path outside the list is shown with the path itself as its title.
  QString title = APath;
  for (const TDoublePage& page : WebPages())
    if (page.Path == APath) title = page.Title;
  QString body;
  if (APath == QLatin1String(kNoticePath)) {
    // The notice number sits in a comment, as the maker's page writes it; the
    // link's command is "adviceReport[]" in Base64.
    body = QStringLiteral(
        "<!-- ID:1 -->\n<h2>Welcome to Tallymar</h2>\n"
        "<p>This notice is shown once on each computer. Tell us what you miss:</p>\n"
        "<p><a id=\"adviceReport\" href=\"#mls:YWR2aWNlUmVwb3J0W10=#\">Send us a comment</a></p>\n");
  } else {
    body = QStringLiteral("<h2>%1</h2>\n").arg(Escaped(title));
    if (!APortName.isEmpty()) body += QStringLiteral("<p>Port: <b>%1</b></p>\n").arg(Escaped(APortName));
  }
  if (!AUserID.isEmpty()) body += QStringLiteral("<p>Signed in as %1.</p>\n").arg(Escaped(AUserID));
  body += QStringLiteral(
      "<p><small>This page stands in for the maker's page: it is served by the Tallymar service double.</small></p>\n");
  // Title and body go in through one arg call, so a "%2" typed in a port name stays as it is and
  // is not taken for a placeholder.
  return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n<body>\n%2"
                        "</body></html>\n")
      .arg(Escaped(title), body);
}

bool ReadReport(const QString& ASubject, const QString& AContent, const QString& AEncoding, TDoubleReport& AReport) {
  if (AEncoding != QLatin1String("base64") || ASubject.isEmpty() || AContent.isEmpty()) return false;
  // Characters outside the Base64 alphabet are skipped, so a damaged field still gives True;
  // "T0s=" decodes to "OK". UserID is left for the caller to fill.
  AReport.Subject = QString::fromUtf8(QByteArray::fromBase64(ASubject.toLatin1()));
  AReport.Content = QString::fromUtf8(QByteArray::fromBase64(AContent.toLatin1()));
  return true;
}

}  // namespace tmservicedouble
