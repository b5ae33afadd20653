#pragma once

// The network page of the option dialog: system proxy or a proxy/SOCKS firewall with
// its user and password, the authentication scheme (and the applied one, shown to
// administrators), the server type and automatic update downloads. It shows and
// takes the values of its TmvNetworkOptions component (ItmNetworkOptionsPage) and
// keeps the enabling rules of the page. The button that opens the operating system's
// Internet options has no counterpart here and stays disabled.

#include "online/network/mvNetworkOptions.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QLabel;

class TNetworkOptionsFrame : public QWidget, public ItmNetworkOptionsPage {
 public:
  static const QStringList& SchemeNames();  // "Auto Detect", "Basic", ... "OAuth"

  explicit TNetworkOptionsFrame(TmvNetworkOptions& AOptions, QWidget* AParent = nullptr);
  ~TNetworkOptionsFrame() override;

  // ItmNetworkOptionsPage
  TmvNetworkPageValues Values() const override;
  void SetValues(const TmvNetworkPageValues& AValues) override;
  void SetAppliedScheme(int AIndex) override;
  void ShowAuthSchemesOnAdmin(bool AShow) override;

  // The help page: "support/" on the maker's web host with the identification query
  // and "&nd=11".
  QString HelpURL() const;

 private:
  void ApplyModeRules();
  void ApplyProtocolRules();
  void AuthSchemeChosen(int AIndex);
  void ServerTypeChosen(int AIndex);

  TmvNetworkOptions& FOptions;
  QRadioButton* FUseIE = nullptr;
  QRadioButton* FUseTCP = nullptr;
  QLineEdit* FIEAddr = nullptr;
  QLineEdit* FIEPort = nullptr;
  QLineEdit* FIEUser = nullptr;
  QLineEdit* FIEPass = nullptr;
  QComboBox* FProtocol = nullptr;
  QLineEdit* FTCPAddr = nullptr;
  QLineEdit* FTCPPort = nullptr;
  QLineEdit* FTCPUser = nullptr;
  QLineEdit* FTCPPass = nullptr;
  QPushButton* FClear = nullptr;
  QCheckBox* FSSLUse = nullptr;
  QPushButton* FChangeProxy = nullptr;
  QComboBox* FServerType = nullptr;
  QCheckBox* FAlternative = nullptr;
  QComboBox* FAuthSchemes = nullptr;
  QComboBox* FAppliedSchemes = nullptr;
  QLabel* FAppliedLabel = nullptr;
  QCheckBox* FAutoDownload = nullptr;
};
