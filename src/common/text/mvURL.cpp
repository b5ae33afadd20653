#include "common/text/mvURL.h"

#include "common/text/mvMsgStrCommon.h"
#include "common/text/mvUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"

#include "platform/tmNetworkState.h"
#include "platform/tmRegistry.h"

#include <QDateTime>
#include <QUrl>

namespace mvURL {

QString BuildServiceURL(const QString& ABaseAddress, const QString& AProductCode,
                        const QString& ABuild, const QString& AUserID, const QString& ASessionID,
                        bool AIsAlternative) {
  // Older Windows versions took the alternative host instead of the main one;
  // this program runs only where the main host serves.
  const QChar separator = ABaseAddress.contains(u'?') ? u'&' : u'?';
  return ABaseAddress + separator + QStringLiteral("pc=") + AProductCode +
         QStringLiteral("&build=") + ABuild + QStringLiteral("&userid=") + mvUtils::URLEncode(AUserID) +
         QStringLiteral("&sid=") + mvUtils::URLEncode(ASessionID) + QStringLiteral("&alter=") +
         (AIsAlternative ? QStringLiteral("true") : QStringLiteral("false"));
}

QString BuildServiceURLWithType(const QString& ABaseAddress, const QString& AProductCode,
                                const QString& ABuild, const QString& AUserID,
                                const QString& ASessionID, bool AIsAlternative,
                                const QString& AType) {
  return BuildServiceURL(ABaseAddress, AProductCode, ABuild, AUserID, ASessionID,
                         AIsAlternative) +
         QStringLiteral("&type=") + AType;
}

namespace {

// The host and port a host setting names: "host", "host:port" or a whole address.
// Port -1 for none.
QUrl SettingOrigin(const QString& ASetting) {
  const QString text = ASetting.trimmed();
  if (text.isEmpty()) return {};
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
  if (!address.isValid() || address.scheme().compare(u"https", Qt::CaseInsensitive) != 0 ||
      !address.userInfo().isEmpty() || address.host().isEmpty())
    return false;
  const QString host = address.host().toLower();
  const int port = address.port(443);
  const auto admits = [&](const QString& ASetting) {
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
  if (!reg.OpenKey(ARegistryKey, false)) return;
  const QString name = QString::fromLatin1(kAlternativeServerExpiredDate);
  if (!reg.ValueExists(name)) return;
  if (ANetworkOptions.AlternativeServer()) {
    TDateTime expires = 0;
    try {
      expires = reg.ReadFloat(name).value_or(0);
    } catch (const tmplatform::TmvRegistryError&) {
      expires = 0;
    }
    const TDateTime now = tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc());
    if (now > expires) {
      reg.DeleteValue(name);
      ANetworkOptions.SetAlternativeServer(false);
    }
  } else {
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
