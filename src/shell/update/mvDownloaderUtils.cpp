#include "shell/update/mvDownloaderUtils.h"

#include "common/system/tmBuiltInSettings.h"
#include "online/network/mvUtilsForCommunicator.h"
#include "shell/update/core/mvUpdateFolders.h"

namespace {

constexpr int kBasicScheme = 0;

}  // namespace

QString TmvDownloaderUtils::ExtractURLFileName(const QString& AURL) { return mvUpdateFolders::URLFileName(AURL); }

void TmvDownloaderUtils::HTTPSNetworkSetting(TmvHttpTransport& AHTTPS,
                                             const TmvCommunicateInfo& ACommunicateInfo,
                                             const TProxySettingInfo& ASystem) {
  using TKind = TmvTransportProxy::TKind;
  TmvTransportOptions& options = AHTTPS.Options;
  options.UserAgent = QStringLiteral("Mavrel Updater");
  options.ServerAuthMask = mvUtilsForCommunicator::AuthMask(kBasicScheme);
  options.Proxy = TmvTransportProxy();
  options.CAFile = tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates);

  const TmvProxyInfo& p = ACommunicateInfo.ProxyInfo;
  const bool httpProtocol = p.TCPProtocol.contains(QLatin1String("HTTP"), Qt::CaseInsensitive);
  TmvTransportProxy& proxy = options.Proxy;
  if ((p.UseATCPConn && !httpProtocol) || p.SSLUse) {
    const QString protocol = p.TCPProtocol.trimmed();
    if (protocol.compare(QLatin1String("SOCKS5"), Qt::CaseInsensitive) == 0) {
      proxy.Kind = TKind::SOCKS5;
    } else if (protocol.compare(QLatin1String("SOCKS4"), Qt::CaseInsensitive) == 0) {
      proxy.Kind = TKind::SOCKS4;
    } else if (httpProtocol) {
      proxy.Kind = TKind::HTTP;
      proxy.Tunnel = true;
    } else {
      return;  // no firewall
    }
    proxy.Host = p.TCPAddr.trimmed();
    const QString port = p.TCPPort.trimmed();
    proxy.Port = port.isEmpty() ? QStringLiteral("0") : port;
    proxy.AuthMask = mvUtilsForCommunicator::AuthMask(p.AuthSchemes);
    if (proxy.Kind != TKind::SOCKS4) {
      proxy.User = p.TCPUser.trimmed();
      proxy.Password = p.TCPPass.trimmed();
    }
    return;
  }
  // The system's proxy (what proxy detection finds).
  const TProxySetting system = ASystem.Setting(TProxySettingProtocol::ppHTTPS);
  if (system.Host.isEmpty()) return;
  proxy.Kind = TKind::HTTP;
  proxy.Host = system.Host;
  proxy.Port = system.Port;
  proxy.AuthMask = mvUtilsForCommunicator::AuthMask(kBasicScheme);
  const QString user = (p.UseATCPConn ? p.TCPUser : p.IEUser).trimmed();
  if (!user.isEmpty()) {
    proxy.User = user;
    proxy.Password = (p.UseATCPConn ? p.TCPPass : p.IEPass).trimmed();
  }
}

TmvTransportResult TmvDownloaderUtils::Get(const QString& AURL, const TmvCommunicateInfo& ACommunicateInfo) {
  TmvHttpTransport https;
  HTTPSNetworkSetting(https, ACommunicateInfo);
  return https.Get(AURL);
}
