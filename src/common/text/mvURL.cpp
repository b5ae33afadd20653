/*
 * Builds the service addresses that carry the user's sign-in, takes sign-in data out of addresses
 * and texts again, and tells whether an address belongs to the maker's configured hosts.
 * BuildServiceURL writes the user and session ids into the query; IsSignInQueryItem knows those
 * names, and WithoutSignInItems relies on it. WithoutAddressQueries instead drops whole queries
 * from running text. The remaining functions prepare user messages and end an expired use of the
 * alternative server.
 */
#include "common/text/mvURL.h"

#include "common/text/mvMsgStrCommon.h"
#include "common/text/mvUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"

#include "platform/tmNetworkState.h"
#include "platform/tmRegistry.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>

namespace mvURL {

QString BuildServiceURL(const QString& ABaseAddress, const QString& AProductCode,
                        const QString& ABuild, const QString& AUserID, const QString& ASessionID,
                        bool AIsAlternative) {
  // Older Windows versions took the alternative host instead of the main one;
  // this program runs only where the main host serves.
  const QChar separator = ABaseAddress.contains(u'?') ? u'&' : u'?';
  // Only the user and session ids are encoded here; the product code and build go in as they are,
  // so they must already be fit for a query. A base of "page?x=1" continues with "&pc=", a plain
  // "page" with "?pc=".
  return ABaseAddress + separator + QStringLiteral("pc=") + AProductCode +
         QStringLiteral("&build=") + ABuild + QStringLiteral("&userid=") + mvUtils::URLEncode(AUserID) +
         QStringLiteral("&sid=") + mvUtils::URLEncode(ASessionID) + QStringLiteral("&alter=") +
         (AIsAlternative ? QStringLiteral("true") : QStringLiteral("false"));
}

QString BuildServiceURLWithType(const QString& ABaseAddress, const QString& AProductCode,
                                const QString& ABuild, const QString& AUserID,
                                const QString& ASessionID, bool AIsAlternative,
                                const QString& AType) {
  // The type goes in unencoded as well, so an "&" within it would start a new item.
  return BuildServiceURL(ABaseAddress, AProductCode, ABuild, AUserID, ASessionID,
                         AIsAlternative) +
         QStringLiteral("&type=") + AType;
}

bool IsSignInQueryItem(const QString& AName) {
  static const char* const kNames[] = {"userid", "user", "sid", "sessionid", "ssoid", "passwd", "password", "pass"};
  // The name is decoded before comparing, so "%73id" is recognised as "sid" too. The list above
  // must cover the sign-in names BuildServiceURL writes, or WithoutSignInItems would let them
  // through.
  const QString name = QUrl::fromPercentEncoding(AName.toUtf8());
  for (const char* known : kNames)
    if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
  return false;
}

namespace {

// The items of a query or fragment ("a=1&b=2") without the sign-in items.
QString KeptItems(QStringView AItems) {
  // Kept items stay in their original encoding and order; empty ones vanish, so "a=1&&b=2" becomes
  // "a=1&b=2". An item without "=" is judged by its whole text.
  QStringList kept;
  for (const QStringView item : AItems.split(u'&', Qt::SkipEmptyParts))
    if (!IsSignInQueryItem(item.left(item.indexOf(u'=')).toString())) kept << item.toString();
  return kept.join(u'&');
}

}  // namespace

QString WithoutSignInItems(const QString& AURL) {
  const qsizetype hash = AURL.indexOf(u'#');
  // The "?" is sought only ahead of the "#", since one after it belongs to the fragment.
  const qsizetype query = AURL.left(hash < 0 ? AURL.size() : hash).indexOf(u'?');
  const qsizetype pathEnd = query >= 0 ? query : hash >= 0 ? hash : AURL.size();
  QString out = AURL.left(pathEnd);
  if (query >= 0) {
    const QString items = KeptItems(QStringView(AURL).sliced(query + 1, (hash < 0 ? AURL.size() : hash) - query - 1));
    if (!items.isEmpty()) out += u'?' + items;
  }
  // The "#" stays even when nothing after it is kept: "p?sid=1&a=2#user=x" becomes "p?a=2#". A
  // query left empty loses its "?" instead.
  if (hash >= 0) out += u'#' + KeptItems(QStringView(AURL).sliced(hash + 1));
  return out;
}

QString WithoutAddressQueries(const QString& AText) {
  static const QRegularExpression scheme(QStringLiteral("[A-Za-z][A-Za-z0-9+.\\-]*://"));
  QString out;
  qsizetype done = 0;
  QRegularExpressionMatchIterator matches = scheme.globalMatch(AText);
  while (matches.hasNext()) {
    const QRegularExpressionMatch match = matches.next();
    const qsizetype start = match.capturedStart();
    // A dropped query may itself hold an address; handling that one would copy text from behind
    // the point already reached.
    if (start < done) continue;  // in a part already passed
    qsizetype lineEnd = start;
    while (lineEnd < AText.size() && AText[lineEnd] != u'\n' && AText[lineEnd] != u'\r') ++lineEnd;
    const QChar before = start > 0 ? AText[start - 1] : QChar();
    // A quote or "<" right before the scheme means that the address runs to the matching mark and
    // may contain blanks; otherwise the first blank ends it.
    const QChar closing = before == u'\'' || before == u'"' ? before : before == u'<' ? QChar(u'>') : QChar();
    // The address without its query: up to a blank, or the closing quote.
    qsizetype cut = match.capturedEnd();
    while (cut < lineEnd && AText[cut] != u'?' && AText[cut] != u'#' &&
           (closing.isNull() ? !AText[cut].isSpace() : AText[cut] != closing))
      ++cut;
    // Copies the text since the last stop together with the address up to its query. From here on,
    // done marks where copying resumes, and whatever lies between cut and a later done is left
    // out.
    out += QStringView(AText).sliced(done, cut - done);
    done = cut;
    if (cut == lineEnd || (AText[cut] != u'?' && AText[cut] != u'#')) continue;
    // A query, decoded, may hold blanks and quotes: it runs to the last closing
    // quote of the line, or without quotes to the line's end.
    const qsizetype last = closing.isNull() ? -1 : AText.lastIndexOf(closing, lineEnd - 1);
    done = last > cut ? last : lineEnd;
  }
  out += QStringView(AText).sliced(done);
  return out;
}

namespace {

// The host and port a host setting names: "host", "host:port" or a whole address.
// Port -1 for none.
QUrl SettingOrigin(const QString& ASetting) {
  const QString text = ASetting.trimmed();
  if (text.isEmpty()) return {};
  // Without a scheme in front, "host:8080" would be parsed as a scheme named "host", so https is
  // put before a bare host.
  QUrl url(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
  return url.isValid() ? url : QUrl();
}

}  // namespace

QString WebSiteSecureBase() {
  const QUrl site = SettingOrigin(tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite));
  QUrl base;
  base.setScheme(QStringLiteral("https"));
  base.setHost(site.host());
  if (site.port() > 0 && site.port() != 443 && site.scheme() == QLatin1String("https")) base.setPort(site.port());
  // A plain-http site with its own port names the http port, which serves no
  // https: the default https port is meant then.
  return base.toString();
}

bool IsMakerSecureAddress(const QString& AURL) {
  using tmBuiltInSettings::TtmeMakerAddress;
  const QUrl address(AURL, QUrl::StrictMode);
  // User information is refused because a name before the "@" can be mistaken for the host.
  if (!address.isValid() || address.scheme().compare(u"https", Qt::CaseInsensitive) != 0 ||
      !address.userInfo().isEmpty() || address.host().isEmpty())
    return false;
  const QString host = address.host().toLower();
  const int port = address.port(443);
  const auto admits = [&](const QString& ASetting) {
    // Hosts must match in full, so a subdomain of a configured host is not admitted. A port left
    // out counts as 443 on both sides; the scheme and path of the setting play no part.
    const QUrl origin = SettingOrigin(ASetting);
    return !origin.host().isEmpty() && origin.host().toLower() == host && origin.port(443) == port;
  };
  for (const TtmeMakerAddress setting :
       {TtmeMakerAddress::maMainHost, TtmeMakerAddress::maAlternativeHost, TtmeMakerAddress::maPortFileService,
        TtmeMakerAddress::maFileServer, TtmeMakerAddress::maVQServiceHost, TtmeMakerAddress::maWebServiceHost,
        TtmeMakerAddress::maFullVersionInstaller, TtmeMakerAddress::maDownloadPage}) {
    if (admits(tmBuiltInSettings::Address(setting))) return true;
  }
  // The web site is reached over https on its host, whatever scheme its setting names.
  return admits(WebSiteSecureBase());
}

// For 100 the server's text is shown as information; for other codes the built-in text wins over
// the server's, which serves only codes without one. If both are empty, Show is false.
TmvResponseMessage ResponseMessage(int ACode, const QString& AServerText) {
  TmvResponseMessage m;
  if (ACode == 100) {
    m.Kind = kMsgKindInformation;
    m.Text = AServerText;
  } else {
    m.Kind = kMsgKindError;
    m.Text = mvMsgStrCommon::ResponseCodeText(ACode);
    if (m.Text.isEmpty()) m.Text = AServerText;
  }
  m.Show = !m.Text.isEmpty();
  return m;
}

QString InternetProblemText() {
  return QStringLiteral(
      "Internet connection has a problem.\r\nPlease check your Internet connection or "
      "firewall.");
}

QString NoBrowserText() { return QStringLiteral("Not found Web Browser."); }

void CheckAlternativeServerExpiry(const QString& ARegistryKey,
                                  ImvAlternativeServerOption& ANetworkOptions) {
  tmplatform::TmvRegistry reg(tmplatform::TmvRootKey::CurrentUser);
  // A key that cannot be opened, or one without the date, leaves the option as it is: without a
  // date the alternative server never expires here.
  if (!reg.OpenKey(ARegistryKey, false)) return;
  const QString name = QString::fromLatin1(kAlternativeServerExpiredDate);
  if (!reg.ValueExists(name)) return;
  if (ANetworkOptions.AlternativeServer()) {
    TDateTime expires = 0;
    try {
      // A missing or unreadable number counts as 0, a date long past, so the alternative server is
      // switched off rather than kept without limit.
      expires = reg.ReadFloat(name).value_or(0);
    } catch (const tmplatform::TmvRegistryError&) {
      expires = 0;
    }
    // The current time is taken in UTC, so the stored date has to be a UTC figure too.
    const TDateTime now = tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc());
    if (now > expires) {
      reg.DeleteValue(name);
      ANetworkOptions.SetAlternativeServer(false);
    }
  } else {
    // With the option already off, a leftover date is removed so that it cannot cut short a later
    // use of the alternative server.
    reg.DeleteValue(name);
  }
}

TmvRegionalSeparatorWarning CheckRegionalSeparators(bool AIsAlternative) {
  const tmplatform::TmvNumberSeparators s = tmplatform::UserNumberSeparators();
  return CheckRegionalSeparators(s.Decimal, s.Thousand, AIsAlternative);
}

TmvRegionalSeparatorWarning CheckRegionalSeparators(const QString& ADecimal,
                                                    const QString& AThousand,
                                                    bool AIsAlternative) {
  TmvRegionalSeparatorWarning w;
  // Only equal separators call for the warning: "." for both does, "," with "." does not.
  if (ADecimal != AThousand) return w;
  w.Show = true;
  w.Text = QStringLiteral(
      "Due to inappropriate windows setting on your pc, Distance program might\r\nnot work "
      "properly.\r\nWe strongly recommend users seeing this message \"go to help page\" "
      "below\r\nand change window system setting as instruction.");
  w.ButtonCaption = QStringLiteral("Go to help page");
  const QString page =
      tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite) +
      QStringLiteral("/support/faq/nd/36#36");
  w.HelpURL = BuildServiceURL(page, QString(), QString(), QString(), QString(), AIsAlternative);
  return w;
}

}  // namespace mvURL
