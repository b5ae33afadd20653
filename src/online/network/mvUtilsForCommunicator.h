#pragma once

// How the network settings apply to a transfer: the proxy of the settings record as
// the transport's proxy. In system proxy mode the system's (environment's) proxy for
// the address's protocol is used with the IE user and password; in firewall mode the
// TCP fields with their protocol ("HTTP Proxy", tunnelled when "Use SSL" is set;
// "SOCKS4" without credentials; "SOCKS5"). The Proprietary and OAuth schemes have no
// counterpart and send no credentials.

#include "common/types/mvCommunicateInfo.h"
#include "online/network/mvHttpTransport.h"

class TProxySettingInfo;

namespace mvUtilsForCommunicator {

// libcurl's authentication mask for the applied scheme (0 Basic ... 6 OAuth); 0 for
// the schemes without a counterpart.
unsigned long AuthMask(int AScheme);

// The service URL: the service host (https) with "/MLSystem/" and the listener; in
// administrator mode with "IP First" the server choice decides; the alternative
// host, or the temporary server of the connection test (also over https, its
// certificate checked), take over after that. ATempService receives the temporary
// server's URL when it is used.
QString GetServiceURLStr(const TmvCommunicateInfo& AInfo, const QString& AProductCode,
                         const QString& AListener, QString* ATempService = nullptr);

// The proxy for a transfer to an https (AHttps) or http address.
TmvTransportProxy ProxyFor(const TmvCommunicateInfo& AInfo, const TProxySettingInfo& ASystem,
                           bool AHttps);

}  // namespace mvUtilsForCommunicator
