#pragma once

// The system's proxy list as "protocol=host:port" entries (an entry without a
// protocol serves every protocol) with its bypass list. Here the system's proxy is
// the environment's: http_proxy, https_proxy, ftp_proxy, all_proxy (upper-case names
// too) and no_proxy become the same entries the Windows query gives.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

enum class TProxySettingProtocol { ppHTTP, ppHTTPS, ppFTP, ppGOPHER, ppSOCKS, ppUnknown };

struct TProxySetting {
  TProxySettingProtocol Protocol = TProxySettingProtocol::ppUnknown;
  QString Host;
  QString Port;

  bool operator==(const TProxySetting&) const = default;
};

class TProxySettingInfo {
 public:
  // The system's settings (the environment of the process).
  TProxySettingInfo();
  // Settings as the system query answers them: the proxy text and the bypass text
  // (entries separated by blanks or commas) and whether a proxy is in use.
  TProxySettingInfo(const QString& AProxyText, const QString& ABypassText, bool AEnabled);

  bool Enabled() const { return FEnabled; }
  int ProxyCount() const { return int(FProxyList.size()); }
  const QStringList& ProxyList() const { return FProxyList; }
  const QStringList& ProxyBypassList() const { return FProxyBypassList; }

  // One entry into a setting: "http=host:port", "host:port", "https=host".
  static TProxySetting ParseProxyEntry(const QString& AEntry);
  // The first entry for the protocol (or for every protocol), with Protocol set to
  // AProtocol; an empty setting when none fits or no proxy is in use.
  TProxySetting Setting(TProxySettingProtocol AProtocol) const;
  // The proxy text and the bypass text the environment gives.
  static void FromEnvironment(const QProcessEnvironment& AEnvironment, QString& AProxyText,
                              QString& ABypassText);

 private:
  void Fill(const QString& AProxyText, const QString& ABypassText, bool AEnabled);

  bool FEnabled = false;
  QStringList FProxyList;
  QStringList FProxyBypassList;
};

// The system proxy for the protocol; Enabled of the system's settings as the result.
bool GetIEProxySetting(TProxySettingProtocol AProtocol, TProxySetting& ASetting);
