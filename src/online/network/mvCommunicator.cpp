#include "mvCommunicator.h"

#include "common/crypto/mvAES256.h"
#include "common/runtime/tmLog.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "common/text/mvUtils.h"
#include "common/text/tmBoundedInput.h"
#include "online/network/IEProxyInfo.h"
#include "online/network/mvSignIn.h"
#include "online/network/mvUtilsForCommunicator.h"
#include "online/route/mvDistanceService.h"
#include "online/tmOnlineUI.h"
#include "platform/tmAnsiCodePage.h"

#include <QDomDocument>
#include <QXmlStreamWriter>

namespace {

const QString kCommunicatorSource = QStringLiteral("TmvCommunicator");

const char* Bool(bool AValue) { return AValue ? "true" : "false"; }

QString AnsiRoundTrip(const QString& AText) {
  // ASCII is the same in every code page: a text of ASCII alone (a vessel list's
  // reply, tens of megabytes of Base64) needs no round trip and no copies.
  const char16_t* p = reinterpret_cast<const char16_t*>(AText.utf16());
  const char16_t* const end = p + AText.size();
  while (p != end && *p < 0x80) ++p;
  if (p == end) return AText;
  return tmplatform::AnsiToString(tmplatform::StringToAnsi(AText));
}

// The same for the UTF-8 bytes of a text.
QByteArray AnsiRoundTripUtf8(QByteArray ABytes) {
  for (const char c : std::as_const(ABytes))
    if (static_cast<unsigned char>(c) >= 0x80) return AnsiRoundTrip(QString::fromUtf8(ABytes)).toUtf8();
  return ABytes;
}

}  // namespace

void TmvCommunicator::SetforTest(bool AValue) {
  FforTest = AValue;
  Transport.Options.TimeoutSeconds = AValue ? 5 : 20;
  Transport.Options.MaxBytes = AValue ? 1024000 : 7168000;
}

QString TmvCommunicator::GetServiceURLStr() const {
  const TmvCommunicateInfo info = CommunicateInfo ? *CommunicateInfo : TmvCommunicateInfo{};
  return mvUtilsForCommunicator::GetServiceURLStr(info, PRODUCT_CODE, SERVICE_Listener);
}

QString TmvCommunicator::RequestText(const QString& AMethod, bool AIncludeSystemInfo,
                                     bool ARhumbline, int AVeerInterval, bool ABypassSECA,
                                     bool ACheckBypassSECA,
                                     const QList<QPair<QString, QString>>& AExtraAttributes,
                                     const std::function<void(QXmlStreamWriter&)>& AChildren) const {
  QString body;
  QXmlStreamWriter w(&body);
  w.setAutoFormatting(true);
  w.writeStartElement(QStringLiteral("Request"));
  const QString terminal = QLatin1String(Bool(mvUtils::IsTerminalSession()));
  const QList<QPair<QString, QString>> common = {
      {"method", AMethod},
      {"cuid", CUID},
      {"subcuid", SUBCUID},
      {"pcode", PRODUCT_CODE},
      {"version", PRODUCT_BUILD},
      {"userId", SignInModel ? SignInModel->UserID() : QString()},
      {"winUserName", mvUtils::EncodeBase64Text(TmvSystemInfo::GetWindowsUserName()).trimmed()},
      {"hostName", mvUtils::EncodeBase64Text(TmvSystemInfo::GetComputerName()).trimmed()},
      {"winSessionId", TmvSystemInfo::GetWindowsSessionID()},
      {"terminal", terminal},
      {"citrix", terminal},
      {"rhumbline", QLatin1String(Bool(ARhumbline))},
      {"veerInterval", QString::number(AVeerInterval)},
      {"bypassSECA", QLatin1String(Bool(ABypassSECA))},
      {"checkBypassSECA", QLatin1String(Bool(ACheckBypassSECA))},
      {"sessionId", SignInModel ? SignInModel->SessionID() : QString()},
  };
  for (const auto& a : common) w.writeAttribute(a.first, a.second);
  for (const auto& a : AExtraAttributes) w.writeAttribute(a.first, a.second);
  if (AIncludeSystemInfo) {
    w.writeStartElement(QStringLiteral("SystemInfo"));
    w.writeTextElement(QStringLiteral("CPUInfo"), TmvSystemInfo::GetCPU());
    w.writeTextElement(QStringLiteral("RAMInfo"), QString());
    w.writeTextElement(QStringLiteral("SCRInfo"), TmvSystemInfo::GetResolution());
    w.writeTextElement(QStringLiteral("OSVersion"), TmvSystemInfo::GetOS());
    w.writeTextElement(QStringLiteral("OfficeVersion"), TmvSystemInfo::GetMSOfficeVersion());
    w.writeTextElement(QStringLiteral("DefaultMUA"), TmvSystemInfo::GetDefaultMUA());
    w.writeTextElement(QStringLiteral("IEVersion"), TmvSystemInfo::GetIEVersion());
    w.writeEndElement();
  }
  if (AChildren) AChildren(w);
  w.writeEndElement();
  w.writeEndDocument();
  QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + body.trimmed();
  return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QByteArray TmvCommunicator::EnvelopeRequest(const QString& ARequestText) {
  QString text = ARequestText + QLatin1String("\r\n");
  if (!text.contains(QLatin1String("<?xml")))
    text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n") + text;
  return TmvAES256().Encrypt_AES256(AnsiRoundTrip(text), true);
}

bool TmvCommunicator::DecimalPositionName(const QString& AEntry, QString& AName) {
  const QString rest = AEntry.mid(AEntry.indexOf(QLatin1String("DEC:")) + 4).trimmed();
  const QStringList parts = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  double latitude = 0, longitude = 0;
  if (parts.size() != 2 || !mvUtils::TryStrToFloatAnySeparator(parts[0], latitude) ||
      !mvUtils::TryStrToFloatAnySeparator(parts[1], longitude))
    return false;
  AName = mvUtils::FloatToDotStr(std::abs(latitude)) + (latitude > 0 ? QLatin1Char('N') : QLatin1Char('S')) +
          QLatin1Char(' ') + mvUtils::FloatToDotStr(std::abs(longitude)) +
          (longitude > 0 ? QLatin1Char('E') : QLatin1Char('W'));
  return true;
}

QString TmvCommunicator::SendData(const QString& ARequestText, tmBoundedInput::TtmeInputKind AReplyKind,
                                  const TmvHttpTransport::TProgress& AProgress) {
  return QString::fromUtf8(SendDataUtf8(ARequestText, AReplyKind, AProgress));
}

QByteArray TmvCommunicator::SendDataUtf8(const QString& ARequestText, tmBoundedInput::TtmeInputKind AReplyKind,
                                         const TmvHttpTransport::TProgress& AProgress) {
  bool expected = false;
  if (!FBusy.compare_exchange_strong(expected, true)) return {};  // a transfer is running
  struct TRelease {
    std::atomic<bool>& Flag;
    ~TRelease() { Flag = false; }
  } release{FBusy};
  FLastFailure.clear();
  FLastFailureTold = false;
  FLastTooLarge = false;
  const QByteArray request = EnvelopeRequest(ARequestText);
  if (request.isEmpty()) {
    ShowDamaged(QStringLiteral("The request cannot be put into its envelope."));
    return {};
  }
  const QString url = GetServiceURLStr();
  // Every request carries the user id and the session, the sign-in the password too:
  // it is sent to this address only, never on to another.
  TmvHttpTransport transport = TransportFor(url, TmvRedirects::None);
  // A reply that may be as long as the largest vessel list is taken as long as its
  // envelope may be.
  transport.Options.MaxBytes = qMax(transport.Options.MaxBytes, tmBoundedInput::EnvelopeLimit(AReplyKind));
  TmvTransportResult reply = transport.PostForm(url,
                                                {{QStringLiteral("pcode"), PRODUCT_CODE},
                                                 {QStringLiteral("version"), PRODUCT_BUILD},
                                                 {QStringLiteral("request"), QString::fromLatin1(request)}},
                                                AProgress);
  if (!reply.Ok) {
    ReportError(reply);
    FLastTooLarge = reply.TooLarge;
    return {};
  }
  if (reply.Body.isEmpty()) {
    FLastFailure = QStringLiteral("The service sent an empty reply.");
    return {};
  }
  QString reason;
  bool unwrapped = false;
  QByteArray plain = TmvAES256().Decrypt_AES256ToUtf8(reply.Body, true, &unwrapped, &reason, AReplyKind);
  reply.Body = QByteArray();  // the body's bytes go before the text is used
  if (!unwrapped && AReplyKind == tmBoundedInput::TtmeInputKind::ikVesselReply &&
      tmBoundedInput::IsOverCap(reason)) {
    // Not damage: the vessel list says that it is larger than the program reads.
    FLastTooLarge = true;
    FLastFailure = QStringLiteral("The service's reply is larger than the program reads: %1").arg(reason);
    TtmLog::Warn(FLastFailure, kCommunicatorSource);
    return {};
  }
  if (!unwrapped) {
    ShowDamaged(QStringLiteral("The service's reply cannot be unwrapped (it is damaged or larger than the "
                               "program accepts): %1")
                    .arg(reason));
    return {};
  }
  return AnsiRoundTripUtf8(std::move(plain));
}

bool TmvCommunicator::UnwrapReply(const QByteArray& ABody, QString& APlain, QString* AReason,
                                  tmBoundedInput::TtmeInputKind AKind) {
  bool ok = false;
  const QString plain = TmvAES256().Decrypt_AES256(ABody, true, &ok, AReason, AKind);
  if (!ok) return false;
  APlain = AnsiRoundTrip(plain);
  return true;
}

bool TmvCommunicator::ParseReply(const QString& AReply, QDomDocument& ADocument, int& ACode,
                                 QString& AMessage, QString* AReason) {
  if (AReply.isEmpty()) return false;
  const auto refuse = [AReason](const QString& AWhy) {
    if (AReason) *AReason = AWhy;
    else TtmLog::Warn(QStringLiteral("The service's reply is refused: %1").arg(AWhy), kCommunicatorSource);
    return false;
  };
  QString error;
  QDomDocument document;
  if (!tmBoundedInput::LoadXML(AReply, tmBoundedInput::TtmeInputKind::ikServiceReply, document, &error))
    return refuse(error);
  const QDomElement root = document.documentElement();
  const QString message = root.attribute(QStringLiteral("message"));
  if (message.size() > kMaxMessageLength)
    return refuse(QStringLiteral("Its message is longer than %1 characters.").arg(kMaxMessageLength));
  ADocument = document;
  ACode = root.attribute(QStringLiteral("code")).toInt();
  AMessage = message;
  return true;
}

TmvHttpTransport TmvCommunicator::TransportFor(const QString& AURL, TmvRedirects ARedirects) const {
  TmvHttpTransport transport = Transport;
  transport.Options.Redirects = ARedirects;
  const TmvCommunicateInfo info = CommunicateInfo ? *CommunicateInfo : TmvCommunicateInfo{};
  transport.Options.Proxy = mvUtilsForCommunicator::ProxyFor(
      info, TProxySettingInfo(), AURL.startsWith(QLatin1String("https:"), Qt::CaseInsensitive));
  transport.Options.UserAgent = QStringLiteral("%1 build(%2)").arg(PRODUCT_NAME, PRODUCT_BUILD);
  // An installation may name the certificates its service hosts are checked against.
  if (transport.Options.CAFile.isEmpty())
    transport.Options.CAFile =
        tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates);
  return transport;
}

void TmvCommunicator::ReportError(const TmvTransportResult& AResult) {
  FLastFailure = AResult.Error;
  if (OnError) OnError(int(AResult.HttpStatus), AResult.Error);
}

TmvRedirects TmvCommunicator::RedirectsFor(const QString& AURL) {
  return TmvHttpTransport::CarriesCredentials(AURL) ? TmvRedirects::None : TmvRedirects::SameOrigin;
}

QString TmvCommunicator::Get(const QString& AURL, int AAuthSchemes) {
  FLastFailure.clear();
  TmvHttpTransport transport = TransportFor(AURL, RedirectsFor(AURL));
  if (AAuthSchemes >= 0) {
    const unsigned long mask = mvUtilsForCommunicator::AuthMask(AAuthSchemes);
    transport.Options.ServerAuthMask = mask;
    transport.Options.Proxy.AuthMask = mask;
  }
  const TmvTransportResult reply = transport.Get(AURL);
  if (!reply.Ok) {
    ReportError(reply);
    throw TmvTransportError(reply.Error.toStdString());
  }
  return QString::fromUtf8(reply.Body);
}

void TmvCommunicator::Get(const QString& AURL, const QString& ALocalFile) {
  FInterrupt = false;
  qint64 reported = -1;
  const TmvHttpTransport::TProgress progress = [&](qint64 AReceived, qint64 ATotal) {
    if (AReceived != reported && AReceived > 0) {
      reported = AReceived;
      if (OnTransfer) OnTransfer(kReceiving, AReceived, ATotal > 0 ? int(AReceived * 100 / ATotal) : -1, QString());
    }
    return !FInterrupt.load();
  };
  FLastFailure.clear();
  const TmvTransportResult reply = TransportFor(AURL, RedirectsFor(AURL)).GetToFile(AURL, ALocalFile, progress);
  if (!reply.Ok) {
    ReportError(reply);
    throw TmvTransportError(reply.Error.toStdString());
  }
  if (OnEndTransfer) OnEndTransfer(kReceiving);
}

QString TmvCommunicator::Post(const QString& AURL) {
  FLastFailure.clear();
  // A form may carry anything: it is sent to this address only.
  const TmvTransportResult reply = TransportFor(AURL, TmvRedirects::None).PostForm(AURL, FFormVars);
  if (!reply.Ok) {
    ReportError(reply);
    throw TmvTransportError(reply.Error.toStdString());
  }
  return QString::fromUtf8(reply.Body);
}

bool TmvCommunicator::ReadReply(const QString& AReply, QDomDocument& ADocument) {
  FResponseString = AReply;
  if (AReply.isEmpty()) return false;
  QString reason;
  if (!ParseReply(AReply, ADocument, FResponseCode, FErrMsg, &reason)) {
    ShowDamaged(QStringLiteral("The service's reply cannot be read (it is no XML or larger than the "
                               "program accepts): %1")
                    .arg(reason));
    return false;
  }
  return true;
}

void TmvCommunicator::ShowDamaged(const QString& AFailure) {
  // The user sees one message for every reply that cannot be used; the log keeps it
  // with the reason (envelope, size cap, depth, ...) beside it, in silent calls too.
  FLastFailure = AFailure;
  FLastFailureTold = true;
  TtmLog::Warn(QStringLiteral("%1 %2").arg(QLatin1String(kDamagedMessage), AFailure), kCommunicatorSource);
  if (!SilentMode && !DamageToldBefore)
    ItmOnlineUI::Current().ShowMessageBox(QLatin1String(kDamagedMessage), ItmOnlineUI::kError);
}

void TmvCommunicator::ShowResponse() const {
  const mvURL::TmvResponseMessage message = mvURL::ResponseMessage(FResponseCode, FErrMsg);
  if (message.Show) ItmOnlineUI::Current().ShowMessageBox(message.Text, message.Kind);
}

void TmvCommunicator::SessionLost(bool AOfferDialog) {
  if (!SignInModel) return;
  SignInModel->SetConnected(false);
  if (AOfferDialog && !SilentMode) SignInModel->Connect(true);
}

bool TmvCommunicator::SignIn() {
  const QString password = SignInModel ? SignInModel->Password() : QString();
  const QString text = RequestText(QStringLiteral("LOGIN"), true, false, 0, false, false,
                                   {{QStringLiteral("passwd"), password}});
  QDomDocument document;
  if (!ReadReply(SendData(text), document)) return false;
  if (!SilentMode) ShowResponse();
  if (FResponseCode == 100) {
    if (SignInModel) SignInModel->SetSessionID(document.documentElement().attribute(QStringLiteral("sessionId")));
    return true;
  }
  if (FResponseCode == 224) SessionLost(true);
  return false;
}

QString TmvCommunicator::GetSSID() {
  QDomDocument document;
  if (!ReadReply(SendData(RequestText(QStringLiteral("GETSSOID"), false, false, 0, false, false)), document))
    return {};
  const bool connected = SignInModel && SignInModel->Connected();
  if (connected && !SilentMode) ShowResponse();
  if (FResponseCode == 100) return document.documentElement().attribute(QStringLiteral("ssoId"));
  if (FResponseCode == 224 && connected) SessionLost(true);
  return {};
}

bool TmvCommunicator::CheckNetwork() {
  QDomDocument document;
  return ReadReply(SendData(RequestText(QStringLiteral("CheckNetwork"), false, false, 0, false, false)),
                   document) &&
         FResponseCode == 100;
}

bool TmvCommunicator::GetDistance(const QStringList& APortList, TDistanceData& ADistance,
                                  const QString& AType, int APiracy, int ARPCount, int& ACode,
                                  QString& AMessage, bool AEnglishChannel, const QString& ACanalBlock,
                                  bool AKielAllowed, bool ARhumbline, int AVeerInterval,
                                  bool ABypassSECA, bool ACheckBypassSECA) {
  // Routing points with their "VIA:" children.
  QList<QPair<QString, QStringList>> points;
  for (const QString& entry : APortList) {
    if (entry.startsWith(QLatin1String("VIA:")) && !points.isEmpty()) {
      points.last().second << entry.mid(4);
      continue;
    }
    QString name = entry;
    if (entry.contains(QLatin1String("DEC:")) && !DecimalPositionName(entry, name)) return false;
    points.append({name, {}});
  }
  const QString text = RequestText(
      QStringLiteral("GETDIST"), false, ARhumbline, AVeerInterval, ABypassSECA, ACheckBypassSECA,
      {{QStringLiteral("reqCoord"), QStringLiteral("DEC")},
       {QStringLiteral("type"), AType},
       {QStringLiteral("piracy"), QString::number(APiracy)},
       {QStringLiteral("rpCount"), QString::number(ARPCount)}},
      [&](QXmlStreamWriter& w) {
        w.writeStartElement(QStringLiteral("RoutingPoints"));
        w.writeAttribute(QStringLiteral("canalBlock"), ACanalBlock);
        w.writeAttribute(QStringLiteral("kielAllowed"), QLatin1String(Bool(AKielAllowed)));
        w.writeAttribute(QStringLiteral("englishChannel"), QLatin1String(Bool(AEnglishChannel)));
        for (const auto& point : points) {
          w.writeStartElement(QStringLiteral("RoutingPoint"));
          w.writeAttribute(QStringLiteral("name"), point.first);
          for (const QString& via : point.second) {
            w.writeEmptyElement(QStringLiteral("Via"));
            w.writeAttribute(QStringLiteral("name"), via);
          }
          w.writeEndElement();
        }
        w.writeEndElement();
      });
  QDomDocument document;
  if (!ReadReply(SendData(text), document)) return false;
  if (!SilentMode) ShowResponse();
  ACode = FResponseCode;
  AMessage = FErrMsg;
  if (FResponseCode == 224) {
    SessionLost(true);
    return false;
  }
  if (FResponseCode != 100 || !ADistance.ImportResponseXML(document)) return false;
  ADistance.NameLegsByWayPoints();
  return true;
}
