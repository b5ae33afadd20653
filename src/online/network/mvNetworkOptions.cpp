/*
 * Keeps the network settings in step between three places: the stored values, the fields of
 * TmvNetworkOptions and the settings page. SetActive loads the fields, rebuilds the
 * TmvCommunicateInfo record that describes the connection and fills the page; SaveSettings takes
 * the page's values back through the setters. A setter for a stored value does nothing until
 * SetActive(true) has run; then it changes the field and writes the value. CommunicateInfoforTest
 * makes a second record from what the page shows, so that unsaved settings can be tried.
 */
#include "mvNetworkOptions.h"

#include "online/network/IEProxyInfo.h"
#include "online/network/mvNetworkRegistry.h"
#include "online/network/tmDataProtection.h"

namespace R = mvNetworkRegistry;

namespace {

const QString kNetwork = QLatin1String(TmvNetworkOptions::kNetworkKey);

}  // namespace

// The temporary server lasts no longer than this object. The values are written directly because
// the setters would return early on an object that is not active.
TmvNetworkOptions::~TmvNetworkOptions() {
  R::WriteBool(kNetwork, QStringLiteral("TempServerConn"), false);
  R::WriteString(kNetwork, QStringLiteral("TempServerIPOrDomain"), QString());
}

// One name may hold a password in two forms. A text value is taken as it stands and wins; only
// without one is the binary value read and unprotected. A blob that cannot be unprotected gives an
// empty password, the same as none stored.
QString TmvNetworkOptions::ReadPassword(const QString& AKey, const QString& AName) {
  if (const std::optional<QString> text = R::ReadStringValue(AKey, AName)) return *text;
  if (const std::optional<QByteArray> blob = R::ReadBinary(AKey, AName))
    return tmDataProtection::Unprotect(*blob).value_or(QString());
  return {};
}

void TmvNetworkOptions::WritePassword(const QString& AKey, const QString& AName,
                                      const QString& APassword) {
  R::WriteBinary(AKey, AName, tmDataProtection::Protect(APassword));
}

// Load has to come first, since the record and the page are both built from the fields. False
// reloads everything just as True does; it only shuts the setters.
void TmvNetworkOptions::SetActive(bool AValue) {
  FActive = AValue;
  Load();
  CommunicateInfo();
  FillPage();
}

// Assigns the fields directly, so nothing is written back and it works while the object is not
// active. A missing value gets the default given here; AutoDownloadProduct is the only switch that
// is then on. The temporary server is not read.
void TmvNetworkOptions::Load() {
  const QString product = FREG_KEY_Product;
  FAdminMode = R::ReadBool(product, QStringLiteral("AdminMode"), false);
  FServiceServer = TmvNetworkType(R::ReadInteger(product, QStringLiteral("ServiceServer"), 0));
  FUseATCPConn = R::ReadBool(kNetwork, QStringLiteral("UseATCPConn"), false);
  FIEAddr = R::ReadString(kNetwork, QStringLiteral("IEAddr"), QString());
  FIEPort = R::ReadString(kNetwork, QStringLiteral("IEPort"), QString());
  FIEUser = R::ReadString(kNetwork, QStringLiteral("IEUser"), QString());
  FIEPass = ReadPassword(kNetwork, QStringLiteral("IEPass"));
  FTCPProtocol = R::ReadString(kNetwork, QStringLiteral("TCPProtocol"), QString());
  FTCPAddr = R::ReadString(kNetwork, QStringLiteral("TCPAddr"), QString());
  FTCPPort = R::ReadString(kNetwork, QStringLiteral("TCPPort"), QString());
  FTCPUser = R::ReadString(kNetwork, QStringLiteral("TCPUser"), QString());
  FTCPPass = ReadPassword(kNetwork, QStringLiteral("TCPPass"));
  FSSLUse = R::ReadBool(kNetwork, QStringLiteral("SSLUse"), false);
  FAuthSchemes = R::ReadInteger(kNetwork, QStringLiteral("AuthSchemes"), 0);
  FAuthSchemesReal = R::ReadInteger(kNetwork, QStringLiteral("AuthSchemesReal"), 0);
  FConnectionServerType =
      TmvConnectionServerType(R::ReadInteger(product, QStringLiteral("ConnectionServerType"), 0));
  FAlternativeServer = R::ReadBool(product, QStringLiteral("AlternativeServer"), false);
  FAutoDownloadProduct = R::ReadBool(product, QStringLiteral("AutoDownloadProduct"), true);
  FUserDefineIP = R::ReadString(kNetwork, QStringLiteral("UserDefineIP"), QString());
}

void TmvNetworkOptions::FillPage() {
  if (!FPage) return;
  TmvNetworkPageValues v;
  v.UseATCPConn = FUseATCPConn;
  v.IEAddr = FIEAddr;
  v.IEPort = FIEPort;
  v.IEUser = FIEUser;
  v.IEPass = FIEPass;
  v.TCPProtocol = FTCPProtocol;
  v.TCPAddr = FTCPAddr;
  v.TCPPort = FTCPPort;
  v.TCPUser = FTCPUser;
  v.TCPPass = FTCPPass;
  v.SSLUse = FSSLUse;
  v.AuthSchemes = FAuthSchemes;
  v.AuthSchemesReal = FAuthSchemesReal;
  v.ServerType = int(FConnectionServerType);
  v.AlternativeServer = FAlternativeServer;
  v.AutoDownloadProduct = FAutoDownloadProduct;
  // Only the page's copy is replaced; FIEAddr and FIEPort keep the stored values, and user and
  // password are shown as stored.
  if (!v.UseATCPConn) {
    // The system's proxy for HTTP is what the read-only address and port show.
    TProxySetting setting;
    GetIEProxySetting(TProxySettingProtocol::ppHTTP, setting);
    v.IEAddr = setting.Host;
    v.IEPort = setting.Port;
  }
  FPage->SetValues(v);
}

// The page is read once, before the first setter: SetAuthSchemesReal calls back into the page, and
// that must not change what is still to be saved. While the object is not active every setter
// returns at once and nothing is saved.
void TmvNetworkOptions::SaveSettings() {
  if (!FPage) return;
  const TmvNetworkPageValues v = FPage->Values();
  SetUseATCPConn(v.UseATCPConn);
  SetIEAddr(v.IEAddr);
  SetIEPort(v.IEPort);
  SetIEUser(v.IEUser);
  SetIEPass(v.IEPass);
  SetTCPProtocol(v.TCPProtocol);
  SetTCPAddr(v.TCPAddr);
  SetTCPPort(v.TCPPort);
  SetTCPUser(v.TCPUser);
  SetTCPPass(v.TCPPass);
  SetSSLUse(v.SSLUse);
  SetAuthSchemes(v.AuthSchemes);
  SetAuthSchemesReal(v.AuthSchemesReal);
  SetConnectionServerType(TmvConnectionServerType(v.ServerType));
  SetAlternativeServer(v.AlternativeServer);
  SetAutoDownloadProduct(v.AutoDownloadProduct);
}

// The record's AuthSchemes comes from FAuthSchemesReal; FAuthSchemes goes to the page and the
// store only. A proxy setting added here also belongs in Load, FillPage, SaveSettings and
// CommunicateInfoforTest, which list the same values by hand.
void TmvNetworkOptions::RefreshProxy(TmvProxyInfo& AProxy) const {
  AProxy.UseATCPConn = FUseATCPConn;
  AProxy.SSLUse = FSSLUse;
  AProxy.IEAddr = FIEAddr;
  AProxy.IEPort = FIEPort;
  AProxy.IEUser = FIEUser;
  AProxy.IEPass = FIEPass;
  AProxy.TCPProtocol = FTCPProtocol;
  AProxy.TCPAddr = FTCPAddr;
  AProxy.TCPPort = FTCPPort;
  AProxy.TCPUser = FTCPUser;
  AProxy.TCPPass = FTCPPass;
  AProxy.AuthSchemes = FAuthSchemesReal;
}

// Rebuilds one record in place and returns a reference to it, so whoever keeps that reference sees
// the new values after a later change.
const TmvCommunicateInfo& TmvNetworkOptions::CommunicateInfo() {
  TmvCommunicateInfo& info = FCommunicateInfo;
  // No field holds this value: it is read at each rebuild and needs no Load to take effect.
  info.IPFirst = R::ReadBool(FREG_KEY_Product, QStringLiteral("IP First"), false);
  info.AdminMode = FAdminMode;
  info.ServiceServer = FServiceServer;
  info.UserDefineIP = FUserDefineIP;
  info.ConnectionServerType = FConnectionServerType;
  info.AlternativeServer = FAlternativeServer;
  info.TempServerConnection = FTempServerConn;
  info.TempServerIPOrDomain = FTempServerIPOrDomain;
  RefreshProxy(info.ProxyInfo);
  return info;
}

// Server type, alternative server and proxy come from the page as it stands, the rest from the
// fields. A record of its own keeps unsaved values out of the one CommunicateInfo returns. Without
// a page there is nothing unsaved and the normal record is used.
const TmvCommunicateInfo& TmvNetworkOptions::CommunicateInfoforTest() {
  if (!FPage) return CommunicateInfo();
  const TmvNetworkPageValues v = FPage->Values();
  TmvCommunicateInfo& info = FCommunicateInfoforTest;
  info.IPFirst = R::ReadBool(FREG_KEY_Product, QStringLiteral("IP First"), false);
  info.AdminMode = FAdminMode;
  info.ServiceServer = FServiceServer;
  info.UserDefineIP = FUserDefineIP;
  info.TempServerConnection = FTempServerConn;
  info.TempServerIPOrDomain = FTempServerIPOrDomain;
  info.ConnectionServerType = TmvConnectionServerType(v.ServerType);
  info.AlternativeServer = v.AlternativeServer;
  TmvProxyInfo& p = info.ProxyInfo;
  p.UseATCPConn = v.UseATCPConn;
  p.SSLUse = v.SSLUse;
  p.IEAddr = v.IEAddr;
  p.IEPort = v.IEPort;
  p.IEUser = v.IEUser;
  p.IEPass = v.IEPass;
  p.TCPProtocol = v.TCPProtocol;
  p.TCPAddr = v.TCPAddr;
  p.TCPPort = v.TCPPort;
  p.TCPUser = v.TCPUser;
  p.TCPPass = v.TCPPass;
  p.AuthSchemes = v.AuthSchemesReal;
  return info;
}

// Concerns the display alone: it is not stored and works while the object is not active.
void TmvNetworkOptions::SetShowAuthSchemesOnAdmin(bool AValue) {
  FShowAuthSchemesOnAdmin = AValue;
  if (FPage) FPage->ShowAuthSchemesOnAdmin(AValue);
}

// NAME serves three times: TM_BOOL_SETTER(SSLUse, kNetwork) defines SetSSLUse, assigns FSSLUse and
// writes the value "SSLUse". Renaming an entry therefore changes the stored name, which Load
// spells out separately. The record is rebuilt last, when the field already has its new value.
#define TM_BOOL_SETTER(NAME, KEY)                                   \
  void TmvNetworkOptions::Set##NAME(bool AValue) {                   \
    if (!FActive) return;                                            \
    F##NAME = AValue;                                                \
    R::WriteBool(KEY, QStringLiteral(#NAME), AValue);                \
    CommunicateInfo();                                               \
  }
#define TM_STRING_SETTER(NAME, KEY)                                  \
  void TmvNetworkOptions::Set##NAME(const QString& AValue) {         \
    if (!FActive) return;                                            \
    F##NAME = AValue;                                                \
    R::WriteString(KEY, QStringLiteral(#NAME), AValue);              \
    CommunicateInfo();                                               \
  }

// The key must be the one Load reads the value from. Passwords, numbers and enumerations have
// setters of their own below, because they are protected or converted before they are written.
TM_BOOL_SETTER(UseATCPConn, kNetwork)
TM_STRING_SETTER(IEAddr, kNetwork)
TM_STRING_SETTER(IEPort, kNetwork)
TM_STRING_SETTER(IEUser, kNetwork)
TM_STRING_SETTER(TCPProtocol, kNetwork)
TM_STRING_SETTER(TCPAddr, kNetwork)
TM_STRING_SETTER(TCPPort, kNetwork)
TM_STRING_SETTER(TCPUser, kNetwork)
TM_BOOL_SETTER(SSLUse, kNetwork)
TM_BOOL_SETTER(AlternativeServer, FREG_KEY_Product)
TM_BOOL_SETTER(AutoDownloadProduct, FREG_KEY_Product)
TM_STRING_SETTER(UserDefineIP, kNetwork)
TM_BOOL_SETTER(TempServerConn, kNetwork)
TM_STRING_SETTER(TempServerIPOrDomain, kNetwork)

#undef TM_BOOL_SETTER
#undef TM_STRING_SETTER

void TmvNetworkOptions::SetIEPass(const QString& AValue) {
  if (!FActive) return;
  FIEPass = AValue;
  // The field keeps the plain password for the record; only the stored form is protected.
  WritePassword(kNetwork, QStringLiteral("IEPass"), AValue);
  CommunicateInfo();
}

void TmvNetworkOptions::SetTCPPass(const QString& AValue) {
  if (!FActive) return;
  FTCPPass = AValue;
  WritePassword(kNetwork, QStringLiteral("TCPPass"), AValue);
  CommunicateInfo();
}

// The one stored setting whose setter rebuilds no record, since no record carries FAuthSchemes.
void TmvNetworkOptions::SetAuthSchemes(int AValue) {
  if (!FActive) return;
  FAuthSchemes = AValue;
  R::WriteInteger(kNetwork, QStringLiteral("AuthSchemes"), AValue);
}

void TmvNetworkOptions::SetAuthSchemesReal(int AValue) {
  if (!FActive) return;
  FAuthSchemesReal = AValue;
  R::WriteInteger(kNetwork, QStringLiteral("AuthSchemesReal"), AValue);
  // Tells the page which scheme is now in force, also when the change did not come from the page.
  if (FPage) FPage->SetAppliedScheme(AValue);
  CommunicateInfo();
}

void TmvNetworkOptions::SetConnectionServerType(TmvConnectionServerType AValue) {
  if (!FActive) return;
  FConnectionServerType = AValue;
  // The enumerator's number is what is stored, and Load casts it back, so renumbering the type
  // would change the meaning of settings already saved.
  R::WriteInteger(FREG_KEY_Product, QStringLiteral("ConnectionServerType"), int(AValue));
  CommunicateInfo();
}

void TmvNetworkOptions::SetServiceServer(TmvNetworkType AValue) {
  if (!FActive) return;
  FServiceServer = AValue;
  R::WriteInteger(FREG_KEY_Product, QStringLiteral("ServiceServer"), int(AValue));
  CommunicateInfo();
}
