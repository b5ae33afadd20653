#include "IEProxyInfo.h"


namespace {

QStringList SplitEntries(const QString& AText) {
  QString text = AText;
  text.replace(QLatin1Char(' '), QLatin1Char(','));
  return text.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

// "http://user:pass@host:port/" or "host:port" → "host:port" (credentials and path
// dropped, the host as written).
QString HostAndPort(const QString& AValue) {
  QString value = AValue.trimmed();
  const qsizetype scheme = value.indexOf(QLatin1String("://"));
  if (scheme >= 0) value = value.mid(scheme + 3);
  const qsizetype slash = value.indexOf(QLatin1Char('/'));
  if (slash >= 0) value.truncate(slash);
  const qsizetype at = value.lastIndexOf(QLatin1Char('@'));
  if (at >= 0) value = value.mid(at + 1);
  return value;
}

}  // namespace

TProxySettingInfo::TProxySettingInfo() {
  QString proxy, bypass;
  FromEnvironment(QProcessEnvironment::systemEnvironment(), proxy, bypass);
  Fill(proxy, bypass, !proxy.isEmpty());
}

TProxySettingInfo::TProxySettingInfo(const QString& AProxyText, const QString& ABypassText,
                                     bool AEnabled) {
  Fill(AProxyText, ABypassText, AEnabled);
}

void TProxySettingInfo::Fill(const QString& AProxyText, const QString& ABypassText, bool AEnabled) {
  FEnabled = AEnabled;
  FProxyList = SplitEntries(AProxyText);
  FProxyBypassList = SplitEntries(ABypassText);
  for (const QString& entry : FProxyList) {
    const qsizetype eq = entry.indexOf(QLatin1Char('='));
    FProxyBypassList.removeAll(eq >= 0 ? entry.mid(eq + 1) : entry);
  }
}

TProxySetting TProxySettingInfo::ParseProxyEntry(const QString& AEntry) {
  TProxySetting setting;
  QString rest = AEntry;
  const qsizetype eq = AEntry.indexOf(QLatin1Char('='));
  if (eq >= 0) {
    const QString name = AEntry.left(eq).toLower();
    static const char* const kNames[] = {"http", "https", "ftp", "gopher", "socks"};
    for (int i = 0; i < 5; ++i)
      if (name == QLatin1String(kNames[i])) setting.Protocol = TProxySettingProtocol(i);
    rest = AEntry.mid(eq + 1);
  }
  const qsizetype colon = rest.indexOf(QLatin1Char(':'));
  if (colon >= 0) {
    setting.Host = rest.left(colon);
    setting.Port = rest.mid(colon + 1);
  } else {
    setting.Host = rest;
  }
  return setting;
}

TProxySetting TProxySettingInfo::Setting(TProxySettingProtocol AProtocol) const {
  if (!FEnabled) return {};
  for (const QString& entry : FProxyList) {
    TProxySetting setting = ParseProxyEntry(entry);
    if (setting.Protocol == AProtocol || setting.Protocol == TProxySettingProtocol::ppUnknown) {
      setting.Protocol = AProtocol;
      return setting;
    }
  }
  return {};
}

void TProxySettingInfo::FromEnvironment(const QProcessEnvironment& AEnvironment, QString& AProxyText,
                                        QString& ABypassText) {
  const auto value = [&AEnvironment](const char* AName) {
    const QString lower = AEnvironment.value(QLatin1String(AName));
    return lower.isEmpty() ? AEnvironment.value(QString::fromLatin1(AName).toUpper()) : lower;
  };
  QStringList entries;
  const struct {
    const char* variable;
    const char* protocol;
  } kinds[] = {{"http_proxy", "http"}, {"https_proxy", "https"}, {"ftp_proxy", "ftp"}};
  for (const auto& kind : kinds) {
    const QString hostPort = HostAndPort(value(kind.variable));
    if (!hostPort.isEmpty()) entries << QStringLiteral("%1=%2").arg(QLatin1String(kind.protocol), hostPort);
  }
  // all_proxy serves every protocol; a SOCKS one is the SOCKS entry.
  const QString allValue = value("all_proxy").trimmed();
  const QString all = HostAndPort(allValue);
  if (!all.isEmpty())
    entries << (allValue.startsWith(QLatin1String("socks"), Qt::CaseInsensitive)
                    ? QStringLiteral("socks=") + all
                    : all);
  AProxyText = entries.join(QLatin1Char(' '));
  ABypassText = value("no_proxy");
}

bool GetIEProxySetting(TProxySettingProtocol AProtocol, TProxySetting& ASetting) {
  const TProxySettingInfo info;
  ASetting = info.Setting(AProtocol);
  return info.Enabled();
}
