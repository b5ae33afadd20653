/*
 * Turns the communication settings into what a transfer needs: the service URL and the proxy with
 * its credentials. Both functions work only from their arguments and keep no state.
 * GetServiceURLStr picks a server and then lets later settings replace it, so the order of its
 * steps sets the priority. ProxyFor takes the system proxy or the configured firewall and uses
 * AuthMask to decide whether credentials go along.
 */
#include "mvUtilsForCommunicator.h"

#include "common/system/tmBuiltInSettings.h"
#include "online/network/IEProxyInfo.h"

#include <curl/curl.h>

namespace mvUtilsForCommunicator {

// AScheme counts from 0 for Basic, without the "Auto Detect" entry. Indexes 2 and 6 have no curl
// counterpart here and give 0, which ProxyFor takes as "send no credentials".
unsigned long AuthMask(int AScheme) {
  switch (AScheme) {
    case 0: return CURLAUTH_BASIC;
    case 1: return CURLAUTH_DIGEST;
    case 3: return CURLAUTH_NONE;
    case 4: return CURLAUTH_NTLM;
    case 5: return CURLAUTH_NEGOTIATE;
    default: return 0;  // Proprietary, OAuth
  }
}

QString GetServiceURLStr(const TmvCommunicateInfo& AInfo, const QString& AProductCode,
                         const QString& AListener, QString* ATempService) {
  using tmBuiltInSettings::Address;
  using A = tmBuiltInSettings::TtmeMakerAddress;
  const QString path = QStringLiteral("/MLSystem/") + AListener;
  const QString mainURL = QStringLiteral("https://") + Address(A::maMainHost) + path;
  const QString test1 = QStringLiteral("http://") + Address(A::maTestEndpoint1) + QStringLiteral(":80") + path;
  const QString test2 = QStringLiteral("http://") + Address(A::maTestEndpoint2) + QStringLiteral(":80") + path;
  const QString test3 = QStringLiteral("http://") + Address(A::maTestEndpoint3) + QStringLiteral(":80") + path;
  QString url = mainURL;
  // Both flags are needed; otherwise ServiceServer is ignored and the main server stays chosen.
  if (AInfo.AdminMode && AInfo.IPFirst) {
    switch (AInfo.ServiceServer) {
      case TmvNetworkType::mvNetTypeServiceServer: url = mainURL; break;
      // Used exactly as entered: neither scheme nor path is added, unlike the other choices.
      case TmvNetworkType::mvNetTypeUserDefineServer: url = AInfo.UserDefineIP; break;
      case TmvNetworkType::mvNetTypeTestServer1: url = test1; break;
      case TmvNetworkType::mvNetTypeTestServer2: url = test2; break;
      case TmvNetworkType::mvNetTypeTestServer3: url = test3; break;
      case TmvNetworkType::mvNetTypeTestServer4:
        url = QStringLiteral("http://") + Address(A::maTestHost) + path;
        break;
    }
  }
  // Returning here shields these two test servers from the replacements below. Test servers 3 and
  // 4 and a user-defined address can still be replaced by the alternative or temporary server.
  if (url == test1 || url == test2) return url;
  if (AProductCode == QLatin1String("VQ") && url == mainURL)
    url = QStringLiteral("https://") + Address(A::maVQServiceHost) + path;
  // The alternative server wins over the temporary one and also over the VQ host: product "VQ"
  // with AlternativeServer set ends at the alternative host.
  if (AInfo.AlternativeServer) {
    url = QStringLiteral("https://") + Address(A::maAlternativeHost) + path;
  } else if (AInfo.TempServerConnection && !AInfo.TempServerIPOrDomain.isEmpty()) {
    // An address a reply named: reached over https with its certificate checked.
    url = QStringLiteral("https://") + AInfo.TempServerIPOrDomain + path;
    // Written only when the temporary server is used, so the caller has to initialize it.
    if (ATempService) *ATempService = url;
  }
  return url;
}

TmvTransportProxy ProxyFor(const TmvCommunicateInfo& AInfo, const TProxySettingInfo& ASystem,
                           bool AHttps) {
  const TmvProxyInfo& p = AInfo.ProxyInfo;
  TmvTransportProxy proxy;
  const unsigned long mask = AuthMask(p.AuthSchemes);
  const bool credentials = mask != 0 && mask != CURLAUTH_NONE;
  // Host and port come from the system's setting for the protocol in use, but user and password
  // from the IE fields of the options.
  if (!p.UseATCPConn) {
    const TProxySetting setting =
        ASystem.Setting(AHttps ? TProxySettingProtocol::ppHTTPS : TProxySettingProtocol::ppHTTP);
    if (setting.Host.isEmpty()) return proxy;
    proxy.Kind = TmvTransportProxy::TKind::HTTP;
    proxy.Host = setting.Host;
    proxy.Port = setting.Port;
    if (credentials) {
      proxy.User = p.IEUser;
      proxy.Password = p.IEPass;
      proxy.AuthMask = mask;
    }
    return proxy;
  }
  if (p.TCPProtocol == QLatin1String("HTTP Proxy")) {
    proxy.Kind = TmvTransportProxy::TKind::HTTP;
    // Set only for an HTTP proxy; the SOCKS kinds leave Tunnel at its default.
    proxy.Tunnel = p.SSLUse;
  } else if (p.TCPProtocol == QLatin1String("SOCKS4")) {
    proxy.Kind = TmvTransportProxy::TKind::SOCKS4;
  } else if (p.TCPProtocol == QLatin1String("SOCKS5")) {
    proxy.Kind = TmvTransportProxy::TKind::SOCKS5;
  } else {
    // The protocol names are compared exactly, case included; other text, or none, returns the
    // default proxy without host or credentials.
    return proxy;
  }
  proxy.Host = p.TCPAddr;
  proxy.Port = p.TCPPort;
  // SOCKS4 has no password exchange, so credentials are left out. For the others an empty user
  // name drops them too: SOCKS5 with Basic and a user sends them, with OAuth (mask 0) it does not.
  if (proxy.Kind != TmvTransportProxy::TKind::SOCKS4 && credentials && !p.TCPUser.isEmpty()) {
    proxy.User = p.TCPUser;
    proxy.Password = p.TCPPass;
    proxy.AuthMask = mask;
  }
  return proxy;
}

}  // namespace mvUtilsForCommunicator
