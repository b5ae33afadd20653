#include "mvUtilsForCommunicator.h"

#include "online/network/IEProxyInfo.h"

#include <curl/curl.h>

namespace mvUtilsForCommunicator {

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

TmvTransportProxy ProxyFor(const TmvCommunicateInfo& AInfo, const TProxySettingInfo& ASystem,
                           bool AHttps) {
  const TmvProxyInfo& p = AInfo.ProxyInfo;
  TmvTransportProxy proxy;
  const unsigned long mask = AuthMask(p.AuthSchemes);
  const bool credentials = mask != 0 && mask != CURLAUTH_NONE;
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
    proxy.Tunnel = p.SSLUse;
  } else if (p.TCPProtocol == QLatin1String("SOCKS4")) {
    proxy.Kind = TmvTransportProxy::TKind::SOCKS4;
  } else if (p.TCPProtocol == QLatin1String("SOCKS5")) {
    proxy.Kind = TmvTransportProxy::TKind::SOCKS5;
  } else {
    return proxy;
  }
  proxy.Host = p.TCPAddr;
  proxy.Port = p.TCPPort;
  if (proxy.Kind != TmvTransportProxy::TKind::SOCKS4 && credentials && !p.TCPUser.isEmpty()) {
    proxy.User = p.TCPUser;
    proxy.Password = p.TCPPass;
    proxy.AuthMask = mask;
  }
  return proxy;
}

}  // namespace mvUtilsForCommunicator
