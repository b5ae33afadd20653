/*
 * Builds the proxy, authentication and server controls, copies them to and from
 * TmvNetworkPageValues, and keeps their enabled state in step with the chosen mode and protocol.
 * The frame registers itself as the page of FOptions at the end of its constructor and unregisters
 * in its destructor, so FOptions must outlive it. A change of mode runs ApplyModeRules, which ends
 * in ApplyProtocolRules; a change of protocol runs only the latter. Values set from code end in
 * the same rules as the user's choices.
 */
#include "tmNetworkOptionsFrame.h"

#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "online/tmOnlineUI.h"
#include "tmVersion.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kHttpProxy = QStringLiteral("HTTP Proxy");

// The pattern also matches an empty text, so a port may be left blank. It sets no upper limit:
// 99999 can be typed as well as 8080.
QLineEdit* PortEdit(QWidget* AParent) {
  auto* edit = new QLineEdit(AParent);
  // Only digits; the validator lets editing keys through.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  edit->setMaximumWidth(80);
  return edit;
}

}  // namespace

// The order matters: AuthSchemes is carried as an index into this list, and the applied-scheme box
// uses the same list without its first entry.
const QStringList& TNetworkOptionsFrame::SchemeNames() {
  static const QStringList names = {"Auto Detect", "Basic", "Digest", "Proprietary",
                                    "None",        "Ntlm",  "Negotiate", "OAuth"};
  return names;
}

TNetworkOptionsFrame::TNetworkOptionsFrame(TmvNetworkOptions& AOptions, QWidget* AParent)
    : QWidget(AParent), FOptions(AOptions) {
  setObjectName(QStringLiteral("NetworkOptionsFrame"));
  auto* root = new QVBoxLayout(this);

  FUseIE = new QRadioButton(tr("Use the desktop's proxy settings and connection"), this);
  FUseIE->setObjectName(QStringLiteral("UseIE"));
  // Both radio buttons are direct children of the frame, so Qt makes them exclusive: checking one
  // unchecks the other.
  FUseIE->setChecked(true);
  root->addWidget(FUseIE);
  auto* ieBox = new QGroupBox(this);
  auto* ie = new QGridLayout(ieBox);
  FIEAddr = new QLineEdit(ieBox);
  FIEAddr->setReadOnly(true);
  FIEPort = PortEdit(ieBox);
  FIEPort->setReadOnly(true);
  FIEUser = new QLineEdit(ieBox);
  FIEUser->setObjectName(QStringLiteral("IEUser"));
  FIEPass = new QLineEdit(ieBox);
  FIEPass->setObjectName(QStringLiteral("IEPass"));
  FIEPass->setEchoMode(QLineEdit::Password);
  ie->addWidget(new QLabel(tr("Address :"), ieBox), 0, 0);
  ie->addWidget(FIEAddr, 0, 1);
  ie->addWidget(new QLabel(tr("Port :"), ieBox), 0, 2);
  ie->addWidget(FIEPort, 0, 3);
  ie->addWidget(new QLabel(tr("User :"), ieBox), 1, 0);
  ie->addWidget(FIEUser, 1, 1);
  ie->addWidget(new QLabel(tr("Password :"), ieBox), 2, 0);
  ie->addWidget(FIEPass, 2, 1);
  auto* note = new QLabel(tr("The HTTP proxy server and port are the desktop's (its http_proxy, https_proxy and all_proxy "
                                 "settings); set them there."), ieBox);
  note->setWordWrap(true);
  ie->addWidget(note, 3, 0, 1, 4);
  FChangeProxy = new QPushButton(tr("Change proxy setting for OS"), ieBox);
  FChangeProxy->setEnabled(false);  // no counterpart of the system's Internet options here
  // Some styles size a push button to its text alone; keep room around the caption.
  FChangeProxy->setMinimumWidth(FChangeProxy->fontMetrics().horizontalAdvance(FChangeProxy->text()) +
                                3 * FChangeProxy->fontMetrics().averageCharWidth());
  ie->addWidget(FChangeProxy, 4, 0, 1, 4, Qt::AlignLeft);
  root->addWidget(ieBox);

  FUseTCP = new QRadioButton(tr("Use TCP connection"), this);
  FUseTCP->setObjectName(QStringLiteral("UseTCP"));
  root->addWidget(FUseTCP);
  auto* tcpBox = new QGroupBox(this);
  auto* tcp = new QGridLayout(tcpBox);
  FProtocol = new QComboBox(tcpBox);
  FProtocol->setObjectName(QStringLiteral("Protocol"));
  // The empty first entry stands for no protocol; ApplyProtocolRules tests for its empty text, and
  // SetValues falls back to its index 0.
  FProtocol->addItems({QString(), kHttpProxy, QStringLiteral("SOCKS4"), QStringLiteral("SOCKS5")});
  FSSLUse = new QCheckBox(tr("Use SSL"), tcpBox);
  FSSLUse->setObjectName(QStringLiteral("SSLUse"));
  FTCPAddr = new QLineEdit(tcpBox);
  FTCPAddr->setObjectName(QStringLiteral("TCPAddr"));
  FTCPPort = PortEdit(tcpBox);
  FTCPPort->setObjectName(QStringLiteral("TCPPort"));
  FTCPUser = new QLineEdit(tcpBox);
  FTCPUser->setObjectName(QStringLiteral("TCPUser"));
  FTCPPass = new QLineEdit(tcpBox);
  FTCPPass->setObjectName(QStringLiteral("TCPPass"));
  FTCPPass->setEchoMode(QLineEdit::Password);
  FClear = new QPushButton(tr("Clear"), tcpBox);
  FClear->setObjectName(QStringLiteral("Clear"));
  tcp->addWidget(new QLabel(tr("Protocol :"), tcpBox), 0, 0);
  tcp->addWidget(FProtocol, 0, 1);
  tcp->addWidget(FSSLUse, 0, 2, 1, 2);
  tcp->addWidget(new QLabel(tr("Address :"), tcpBox), 1, 0);
  tcp->addWidget(FTCPAddr, 1, 1);
  tcp->addWidget(new QLabel(tr("Port :"), tcpBox), 1, 2);
  tcp->addWidget(FTCPPort, 1, 3);
  tcp->addWidget(new QLabel(tr("User :"), tcpBox), 2, 0);
  tcp->addWidget(FTCPUser, 2, 1);
  tcp->addWidget(FClear, 2, 3);
  tcp->addWidget(new QLabel(tr("Password :"), tcpBox), 3, 0);
  tcp->addWidget(FTCPPass, 3, 1);
  root->addWidget(tcpBox);

  auto* form = new QFormLayout;
  FServerType = new QComboBox(this);
  FServerType->setObjectName(QStringLiteral("ServerType"));
  FServerType->addItems({tr("Auto"), tr("Main"), tr("Alternative")});
  form->addRow(tr("Server : "), FServerType);
  FAuthSchemes = new QComboBox(this);
  FAuthSchemes->setObjectName(QStringLiteral("AuthSchemes"));
  FAuthSchemes->addItems(SchemeNames());
  form->addRow(tr("Authentication schemes : "), FAuthSchemes);
  FAppliedSchemes = new QComboBox(this);
  FAppliedSchemes->setObjectName(QStringLiteral("AppliedSchemes"));
  // "Auto Detect" is left out, so an index here is one less than in FAuthSchemes: "Basic" is 1
  // there and 0 here.
  FAppliedSchemes->addItems(SchemeNames().mid(1));
  FAppliedLabel = new QLabel(tr("Applied scheme : "), this);
  form->addRow(FAppliedLabel, FAppliedSchemes);
  root->addLayout(form);
  FAlternative = new QCheckBox(tr("Alternative server"), this);
  FAlternative->setObjectName(QStringLiteral("Alternative"));
  // Never shown and in no layout: the box only holds the alternative-server flag, which SetValues
  // and ServerTypeChosen write and Values reads.
  FAlternative->setVisible(false);
  FAutoDownload = new QCheckBox(tr("Auto update download"), this);
  FAutoDownload->setObjectName(QStringLiteral("AutoDownload"));
  FAutoDownload->setToolTip(tr("Automatically download the up to date files and ready for program installation."));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(FAutoDownload);
  bottom->addStretch();
  auto* help = new QToolButton(this);
  help->setObjectName(QStringLiteral("Help"));
  help->setText(QStringLiteral("?"));
  help->setToolTip(tr("Help"));
  bottom->addWidget(help);
  root->addLayout(bottom);
  root->addStretch();
  ShowAuthSchemesOnAdmin(false);

  // One connection serves both radio buttons, since checking FUseTCP also toggles FUseIE.
  connect(FUseIE, &QRadioButton::toggled, this, [this] { ApplyModeRules(); });
  connect(FProtocol, &QComboBox::currentIndexChanged, this, [this] { ApplyProtocolRules(); });
  connect(FSSLUse, &QCheckBox::clicked, this, [this] { ApplyProtocolRules(); });
  connect(FClear, &QPushButton::clicked, this, [this] {
    // Leaving a named protocol fires currentIndexChanged, and ApplyProtocolRules then empties user
    // and password. With the empty entry already selected they are empty by the same rule, so only
    // address and port are cleared by hand.
    FProtocol->setCurrentIndex(0);
    FTCPAddr->clear();
    FTCPPort->clear();
  });
  // activated fires for the user's choices only, not for setCurrentIndex. SetValues can therefore
  // load a scheme of 0 without starting a network test, and a server type without overwriting the
  // alternative-server flag.
  connect(FAuthSchemes, &QComboBox::activated, this, [this](int AIndex) { AuthSchemeChosen(AIndex); });
  connect(FServerType, &QComboBox::activated, this, [this](int AIndex) { ServerTypeChosen(AIndex); });
  connect(help, &QToolButton::clicked, this, [this] { ItmOnlineUI::Current().OpenURLInBrowser(HelpURL()); });

  // The initial setChecked and addItems ran before the signals were connected, so the rules have
  // to be applied once by hand.
  ApplyModeRules();
  // Comes last because the component can call the page's methods from here on, and these use
  // nearly all of the controls.
  FOptions.SetPage(this);
}

TNetworkOptionsFrame::~TNetworkOptionsFrame() {
  // The check keeps a page that has registered itself in the meantime from being removed by the
  // destruction of an older one.
  if (FOptions.Page() == this) FOptions.SetPage(nullptr);
}

// Reads the controls of both modes, disabled ones included, so the settings of the mode not in use
// are kept too. The protocol travels as its text, while the schemes and server type travel as list
// indexes.
TmvNetworkPageValues TNetworkOptionsFrame::Values() const {
  TmvNetworkPageValues v;
  v.UseATCPConn = FUseTCP->isChecked();
  v.IEAddr = FIEAddr->text();
  v.IEPort = FIEPort->text();
  v.IEUser = FIEUser->text();
  v.IEPass = FIEPass->text();
  v.TCPProtocol = FProtocol->currentText();
  v.TCPAddr = FTCPAddr->text();
  v.TCPPort = FTCPPort->text();
  v.TCPUser = FTCPUser->text();
  v.TCPPass = FTCPPass->text();
  v.SSLUse = FSSLUse->isChecked();
  v.AuthSchemes = FAuthSchemes->currentIndex();
  v.AuthSchemesReal = FAppliedSchemes->currentIndex();
  v.ServerType = FServerType->currentIndex();
  v.AlternativeServer = FAlternative->isChecked();
  v.AutoDownloadProduct = FAutoDownload->isChecked();
  return v;
}

// The text fields are filled whichever mode is chosen. With an empty protocol, the closing rules
// clear the TCP user and password that were just set.
void TNetworkOptionsFrame::SetValues(const TmvNetworkPageValues& AValues) {
  (AValues.UseATCPConn ? FUseTCP : FUseIE)->setChecked(true);
  FIEAddr->setText(AValues.IEAddr);
  FIEPort->setText(AValues.IEPort);
  FIEUser->setText(AValues.IEUser);
  FIEPass->setText(AValues.IEPass);
  const int protocol = FProtocol->findText(AValues.TCPProtocol);
  // findText answers -1 for a name not in the list, and its default match is case-sensitive:
  // "SOCKS5" gives 3, while "socks5" falls back to the empty entry 0.
  FProtocol->setCurrentIndex(protocol < 0 ? 0 : protocol);
  FTCPAddr->setText(AValues.TCPAddr);
  FTCPPort->setText(AValues.TCPPort);
  FTCPUser->setText(AValues.TCPUser);
  FTCPPass->setText(AValues.TCPPass);
  FSSLUse->setChecked(AValues.SSLUse);
  // Keeps a stored number inside the eight names: -1 becomes 0 and 9 becomes 7.
  FAuthSchemes->setCurrentIndex(qBound(0, AValues.AuthSchemes, int(SchemeNames().size()) - 1));
  SetAppliedScheme(AValues.AuthSchemesReal);
  FServerType->setCurrentIndex(qBound(0, AValues.ServerType, 2));
  FAlternative->setChecked(AValues.AlternativeServer);
  FAutoDownload->setChecked(AValues.AutoDownloadProduct);
  // Needed even though the setters above fire signals: toggled and currentIndexChanged come only
  // on an actual change, so loading the same mode and protocol would otherwise skip the rules.
  ApplyModeRules();
}

void TNetworkOptionsFrame::SetAppliedScheme(int AIndex) {
  // The applied list has one entry fewer than SchemeNames, so its last index is 8 - 2 = 6; a 7
  // passed in becomes 6.
  FAppliedSchemes->setCurrentIndex(qBound(0, AIndex, int(SchemeNames().size()) - 2));
}

void TNetworkOptionsFrame::ShowAuthSchemesOnAdmin(bool AShow) {
  FAppliedSchemes->setVisible(AShow);
  FAppliedLabel->setVisible(AShow);
}

// The alternative-server flag comes from the component's CommunicateInfo, not from the page's
// FAlternative. The suffix starts with "&", so it relies on BuildServiceURL having already begun
// the query.
QString TNetworkOptionsFrame::HelpURL() const {
  const QString base = tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite) +
                       QStringLiteral("/support/");
  return mvURL::BuildServiceURL(base, QStringLiteral("TY"), QString::number(TM_BUILD_NUMBER),
                                QString(), QString(), FOptions.CommunicateInfo().AlternativeServer) +
         QStringLiteral("&nd=11");
}

// The desktop's address and port are read-only and need no switching. The TCP user and password
// are left to ApplyProtocolRules, because they depend on the protocol as well as on the mode.
void TNetworkOptionsFrame::ApplyModeRules() {
  const bool tcpMode = FUseTCP->isChecked();
  FIEUser->setEnabled(!tcpMode);
  FIEPass->setEnabled(!tcpMode);
  FProtocol->setEnabled(tcpMode);
  FTCPAddr->setEnabled(tcpMode);
  FTCPPort->setEnabled(tcpMode);
  FClear->setEnabled(tcpMode);
  FSSLUse->setEnabled(tcpMode);
  ApplyProtocolRules();
}

// SOCKS4 disables user and password but keeps their text, so going back to SOCKS5 shows them
// again; only the empty protocol erases them. In desktop mode both fields are disabled whatever
// the protocol.
void TNetworkOptionsFrame::ApplyProtocolRules() {
  const bool tcpMode = FUseTCP->isChecked();
  const QString protocol = FProtocol->currentText();
  const bool withUser = protocol == kHttpProxy || protocol == QLatin1String("SOCKS5");
  FTCPUser->setEnabled(tcpMode && withUser);
  FTCPPass->setEnabled(tcpMode && withUser);
  if (protocol.isEmpty()) {
    FTCPUser->clear();
    FTCPPass->clear();
  }
  FSSLUse->setVisible(protocol == kHttpProxy);
}

// Shifts the index to the shorter applied list: "Proprietary" is 3 in the full list and becomes 2.
// "Auto Detect" has no counterpart there, so it starts at 0, "Basic". The test handler runs after
// this, so a scheme it sets through SetAppliedScheme is not overwritten.
void TNetworkOptionsFrame::AuthSchemeChosen(int AIndex) {
  SetAppliedScheme(AIndex <= 0 ? 0 : AIndex - 1);
  if (AIndex == 0 && FOptions.OnNetworkTest) FOptions.OnNetworkTest();
}

// "Main" clears the flag and "Alternative" sets it; "Auto" leaves it as it was.
void TNetworkOptionsFrame::ServerTypeChosen(int AIndex) {
  if (AIndex == 1) FAlternative->setChecked(false);
  if (AIndex == 2) FAlternative->setChecked(true);
}
