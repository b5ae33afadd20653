#pragma once

// The network settings of the program: system proxy or a proxy/SOCKS firewall given
// here (with user names, protected passwords and the authentication scheme), the
// service server choice and automatic update downloads. Kept in the registry (the
// maker's network key and the product key), shown on the network page of the option
// dialog (through ItmNetworkOptionsPage), and handed to every communicator as one
// TmvCommunicateInfo refreshed in place.
//
// Inactive after creation: property writes change nothing until Active is set, which
// reloads everything from the registry; afterwards every write is saved at once. The
// temporary-server values are reset in the registry when the component goes.

#include "common/types/mvCommunicateInfo.h"

#include <QString>

#include <functional>

// The values on the network page.
struct TmvNetworkPageValues {
  bool UseATCPConn = false;
  QString IEAddr, IEPort, IEUser, IEPass;
  QString TCPProtocol, TCPAddr, TCPPort, TCPUser, TCPPass;
  bool SSLUse = false;
  int AuthSchemes = 0;      // index of the scheme list: 0 Auto Detect, 1 Basic ... 7 OAuth
  int AuthSchemesReal = 0;  // index of the applied list: 0 Basic ... 6 OAuth
  int ServerType = 0;       // 0 Auto, 1 Main, 2 Alternative
  bool AlternativeServer = false;
  bool AutoDownloadProduct = true;

  bool operator==(const TmvNetworkPageValues&) const = default;
};

// The network page as the component sees it.
class ItmNetworkOptionsPage {
 public:
  virtual ~ItmNetworkOptionsPage() = default;
  virtual TmvNetworkPageValues Values() const = 0;
  virtual void SetValues(const TmvNetworkPageValues& AValues) = 0;
  virtual void SetAppliedScheme(int AIndex) = 0;
  virtual void ShowAuthSchemesOnAdmin(bool AShow) = 0;
};

class TmvNetworkOptions {
 public:
  static constexpr char kNetworkKey[] = "Software\\Mavrel\\Mavrel Network";

  TmvNetworkOptions() = default;
  ~TmvNetworkOptions();
  TmvNetworkOptions(const TmvNetworkOptions&) = delete;
  TmvNetworkOptions& operator=(const TmvNetworkOptions&) = delete;

  // The page that shows the values; not owned (the widgets' frame registers itself).
  void SetPage(ItmNetworkOptionsPage* APage) { FPage = APage; }
  ItmNetworkOptionsPage* Page() const { return FPage; }

  bool Active() const { return FActive; }
  // Stores the flag and, whatever its value, reloads every value and fills the page.
  void SetActive(bool AValue);
  // Takes the page's values into the fields and the registry.
  void SaveSettings();

  // The saved settings, refreshed at every call ("IP First" read now) and at every
  // change of a setting; always the same record.
  const TmvCommunicateInfo& CommunicateInfo();
  // The same built from the values on the page (CommunicateInfo without a page).
  const TmvCommunicateInfo& CommunicateInfoforTest();

  const QString& REG_KEY_Product() const { return FREG_KEY_Product; }
  void SetREG_KEY_Product(const QString& AValue) { FREG_KEY_Product = AValue; }
  bool ShowAuthSchemesOnAdmin() const { return FShowAuthSchemesOnAdmin; }
  void SetShowAuthSchemesOnAdmin(bool AValue);

  // Fired when "Auto Detect" is chosen on the page.
  std::function<void()> OnNetworkTest;

  // Properties: readers give the field; writers store and save only while active.
  bool UseATCPConn() const { return FUseATCPConn; }
  void SetUseATCPConn(bool AValue);
  QString IEAddr() const { return FIEAddr; }
  void SetIEAddr(const QString& AValue);
  QString IEPort() const { return FIEPort; }
  void SetIEPort(const QString& AValue);
  QString IEUser() const { return FIEUser; }
  void SetIEUser(const QString& AValue);
  QString IEPass() const { return FIEPass; }
  void SetIEPass(const QString& AValue);
  QString TCPProtocol() const { return FTCPProtocol; }
  void SetTCPProtocol(const QString& AValue);
  QString TCPAddr() const { return FTCPAddr; }
  void SetTCPAddr(const QString& AValue);
  QString TCPPort() const { return FTCPPort; }
  void SetTCPPort(const QString& AValue);
  QString TCPUser() const { return FTCPUser; }
  void SetTCPUser(const QString& AValue);
  QString TCPPass() const { return FTCPPass; }
  void SetTCPPass(const QString& AValue);
  bool SSLUse() const { return FSSLUse; }
  void SetSSLUse(bool AValue);
  int AuthSchemes() const { return FAuthSchemes; }
  void SetAuthSchemes(int AValue);
  int AuthSchemesReal() const { return FAuthSchemesReal; }
  void SetAuthSchemesReal(int AValue);
  TmvConnectionServerType ConnectionServerType() const { return FConnectionServerType; }
  void SetConnectionServerType(TmvConnectionServerType AValue);
  bool AlternativeServer() const { return FAlternativeServer; }
  void SetAlternativeServer(bool AValue);
  bool AutoDownloadProduct() const { return FAutoDownloadProduct; }
  void SetAutoDownloadProduct(bool AValue);
  QString UserDefineIP() const { return FUserDefineIP; }
  void SetUserDefineIP(const QString& AValue);
  bool AdminMode() const { return FAdminMode; }
  TmvNetworkType ServiceServer() const { return FServiceServer; }
  void SetServiceServer(TmvNetworkType AValue);
  bool TempServerConn() const { return FTempServerConn; }
  void SetTempServerConn(bool AValue);
  QString TempServerIPOrDomain() const { return FTempServerIPOrDomain; }
  void SetTempServerIPOrDomain(const QString& AValue);

  // A protected password value: binary values are opened (a blob that does not open
  // reads empty), a string value of an earlier version is taken as it is.
  static QString ReadPassword(const QString& AKey, const QString& AName);
  static void WritePassword(const QString& AKey, const QString& AName, const QString& APassword);

 private:
  void Load();
  void FillPage();
  void RefreshProxy(TmvProxyInfo& AProxy) const;

  ItmNetworkOptionsPage* FPage = nullptr;
  TmvCommunicateInfo FCommunicateInfo;
  TmvCommunicateInfo FCommunicateInfoforTest;
  QString FREG_KEY_Product;
  bool FActive = false;
  bool FShowAuthSchemesOnAdmin = false;

  bool FUseATCPConn = false;
  QString FIEAddr, FIEPort, FIEUser, FIEPass;
  QString FTCPProtocol, FTCPAddr, FTCPPort, FTCPUser, FTCPPass;
  bool FSSLUse = false;
  int FAuthSchemes = 0;
  int FAuthSchemesReal = 0;
  TmvConnectionServerType FConnectionServerType = TmvConnectionServerType::mvcstAuto;
  bool FAlternativeServer = false;
  bool FAutoDownloadProduct = true;
  QString FUserDefineIP;
  bool FAdminMode = false;
  TmvNetworkType FServiceServer = TmvNetworkType::mvNetTypeServiceServer;
  bool FTempServerConn = false;
  QString FTempServerIPOrDomain;
};
