#pragma once

// The traffic with the maker's online service: the XML requests "LOGIN", "GETSSOID",
// "GETDIST" and "CheckNetwork", each wrapped in the enciphered envelope (zlib,
// AES-256-CBC, Base64) and posted as the form fields "pcode", "version" and
// "request" to the service listener; the reply is unwrapped and its "code" and
// "message" read (100 success, 224 the session is gone). Messages and the sign-in
// dialog go through the online UI unless SilentMode is set. Calls are synchronous;
// a request made while the same communicator waits for a reply is not sent.

#include "common/types/mvCommunicateInfo.h"
#include "online/network/mvHttpTransport.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class QXmlStreamWriter;

class TDistanceData;
class TmvSignIn;

class TmvCommunicator {
 public:
  static constexpr char kDamagedMessage[] = "Bad internet connection. Transferred files have been damaged.";

  TmvCommunicator() = default;

  // Test mode: 5 s and 1,024,000 bytes; otherwise 20 s and 7,168,000 bytes.
  bool forTest() const { return FforTest; }
  void SetforTest(bool AValue);
  bool SilentMode = false;
  TmvSignIn* SignInModel = nullptr;
  const TmvCommunicateInfo* CommunicateInfo = nullptr;
  QString CUID, SUBCUID, PRODUCT_CODE, PRODUCT_BUILD, PRODUCT_NAME;
  QString SERVICE_Listener = QStringLiteral("Listener");
  // The transfer settings (tests give their CA file here).
  TmvHttpTransport Transport;

  int ResponseCode() const { return FResponseCode; }
  const QString& ErrMsg() const { return FErrMsg; }
  const QString& ResponseString() const { return FResponseString; }

  QString GetServiceURLStr() const;

  // The request text (declaration, lines joined by CR LF): root "Request" with the
  // common attributes in their order, then the extra ones, the SystemInfo child when
  // asked and what AChildren writes.
  QString RequestText(const QString& AMethod, bool AIncludeSystemInfo, bool ARhumbline,
                      int AVeerInterval, bool ABypassSECA, bool ACheckBypassSECA,
                      const QList<QPair<QString, QString>>& AExtraAttributes = {},
                      const std::function<void(QXmlStreamWriter&)>& AChildren = {}) const;
  // The "request" field: CR LF appended, the declaration put in front when missing,
  // the ANSI round trip, then the envelope with Base64 lines of 76 characters.
  static QByteArray EnvelopeRequest(const QString& ARequestText);
  // "DEC:lat lon" as "12.5N 45.25W"; False when the numbers cannot be read.
  static bool DecimalPositionName(const QString& AEntry, QString& AName);

  // Posts the request and answers the plain reply; empty on any failure.
  QString SendData(const QString& ARequestText);
  bool SignIn();
  QString GetSSID();
  bool CheckNetwork();
  bool GetDistance(const QStringList& APortList, TDistanceData& ADistance, const QString& AType,
                   int APiracy, int ARPCount, int& ACode, QString& AMessage, bool AEnglishChannel,
                   const QString& ACanalBlock, bool AKielAllowed, bool ARhumbline, int AVeerInterval,
                   bool ABypassSECA, bool ACheckBypassSECA);

 private:
  // Parses the reply into code and message; False for an empty reply or no XML.
  bool ReadReply(const QString& AReply, class QDomDocument& ADocument);
  void ShowResponse() const;
  void SessionLost(bool AOfferDialog);

  bool FforTest = false;
  std::atomic<bool> FBusy{false};
  int FResponseCode = 0;
  QString FErrMsg;
  QString FResponseString;
};
