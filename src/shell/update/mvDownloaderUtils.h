#pragma once

// How the program updater reaches the network: the one place that configures and uses
// the HTTPS transport for it. HTTPSNetworkSetting applies the user's network settings
// the updater's way (user agent "Mavrel Updater", basic authentication for server and
// proxy, the service certificates an installation names):
//   - a TCP connection whose protocol is not an HTTP proxy, or "Use SSL": the TCP
//     fields as the proxy: "SOCKS5" and "SOCKS4" (whole text, any case), any protocol
//     naming "HTTP" an HTTP proxy tunnelled with CONNECT, anything else none; host and
//     port trimmed (a blank port is 0); user and password only for SOCKS5 and HTTP; the
//     authentication scheme of the settings;
//   - otherwise the system's proxy for https, with the TCP user and password (TCP
//     connection) or the IE ones when the user is not blank.

#include "common/types/mvCommunicateInfo.h"
#include "online/network/IEProxyInfo.h"
#include "online/network/mvHttpTransport.h"

#include <QString>

class TmvDownloaderUtils {
 public:
  // The text after the last "/".
  static QString ExtractURLFileName(const QString& AURL);
  static void HTTPSNetworkSetting(TmvHttpTransport& AHTTPS, const TmvCommunicateInfo& ACommunicateInfo,
                                  const TProxySettingInfo& ASystem = TProxySettingInfo());
  // GET of the address with the settings above.
  static TmvTransportResult Get(const QString& AURL, const TmvCommunicateInfo& ACommunicateInfo);
};
