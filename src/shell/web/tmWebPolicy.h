#pragma once

// What the program's browser engine asks of the shell for every page it shows,
// whichever window shows it: whether a certificate the engine refused may be
// accepted after all, and what to answer a proxy that asks for credentials.
//
// A refused certificate is accepted only for an https address of the maker's
// hosts whose chain verifies against the certificates of the ServiceCertificates
// setting (the file the service's transport trusts) for that host; without that
// setting nothing is accepted. A proxy's challenge is answered with the proxy
// user and password of the network settings (the SOCKS/HTTP proxy's own when the
// settings use it, else the system proxy's); an empty one is not given. A web
// site's own challenge is never answered.

#include "common/types/mvCommunicateInfo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QUrl;

struct TtmrProxyCredentials {
  std::optional<QString> User;
  std::optional<QString> Password;
};

class ItmWebPolicy {
 public:
  virtual ~ItmWebPolicy() = default;
  // The engine refused the chain (DER, the server's own certificate first) that
  // the server of AURL presented: True accepts it.
  virtual bool IsTrustedCertificate(const QUrl& AURL, const QList<QByteArray>& ADerChain) = 0;
  // The credentials for a proxy's challenge.
  virtual TtmrProxyCredentials ProxyCredentials() = 0;
};

namespace tmWebPolicy {

// The proxy's credentials in the settings: TCPUser/TCPPass with UseATCPConn,
// else IEUser/IEPass; an empty value is left out.
TtmrProxyCredentials CredentialsOf(const TmvProxyInfo& AProxy);
// Whether the chain verifies for the host (a name or an IP address) with the
// certificates of the PEM file as the only trust anchors.
bool IsChainTrusted(const QList<QByteArray>& ADerChain, const QString& AHost, const QString& APemFile);

}  // namespace tmWebPolicy

// The program's policy: the maker's hosts and certificate file from the built-in
// settings, the proxy settings from the communication component's data.
class TtmWebPolicy : public ItmWebPolicy {
 public:
  // The network settings as they are now (none until the modules exist).
  std::function<TmvCommunicateInfo()> CommunicationData;

  bool IsTrustedCertificate(const QUrl& AURL, const QList<QByteArray>& ADerChain) override;
  TtmrProxyCredentials ProxyCredentials() override;
};
