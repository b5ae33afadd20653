#pragma once

// The network settings record handed to every communicator: which service server is
// addressed and how proxies are used. The network options component fills it; the
// option records only hold it.

#include <QString>

#include <cstdint>

// Service server choice.
enum class TmvNetworkType : std::uint8_t {
  mvNetTypeServiceServer,
  mvNetTypeUserDefineServer,
  mvNetTypeTestServer1,
  mvNetTypeTestServer2,
  mvNetTypeTestServer3,
  mvNetTypeTestServer4
};

// Which server the connection test may switch to.
enum class TmvConnectionServerType : std::uint8_t { mvcstAuto, mvcstMainServer, mvcstAlterServer };

struct TmvProxyInfo {
  // False: the system proxy with the IE fields; True: the TCP fields.
  bool UseATCPConn = false;
  // With "HTTP Proxy": tunnel through the proxy.
  bool SSLUse = false;
  QString IEAddr;
  QString IEPort;
  QString IEUser;
  QString IEPass;
  // "HTTP Proxy", "SOCKS4", "SOCKS5" or empty.
  QString TCPProtocol;
  QString TCPAddr;
  QString TCPPort;
  QString TCPUser;
  QString TCPPass;
  // 0 Basic, 1 Digest, 2 Proprietary, 3 None, 4 Ntlm, 5 Negotiate, 6 OAuth.
  std::int32_t AuthSchemes = 0;

  bool operator==(const TmvProxyInfo&) const = default;
};

struct TmvCommunicateInfo {
  bool IPFirst = false;
  bool AdminMode = false;
  TmvNetworkType ServiceServer = TmvNetworkType::mvNetTypeServiceServer;
  QString UserDefineIP;
  TmvConnectionServerType ConnectionServerType = TmvConnectionServerType::mvcstAuto;
  bool AlternativeServer = false;
  bool TempServerConnection = false;
  QString TempServerIPOrDomain;
  // Owned by the record: copied with it.
  TmvProxyInfo ProxyInfo;

  bool operator==(const TmvCommunicateInfo&) const = default;
};
