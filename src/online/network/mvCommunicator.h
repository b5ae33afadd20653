#pragma once

// The traffic with the maker's online service: the XML requests "LOGIN", "GETSSOID",
// "GETDIST" and "CheckNetwork", each wrapped in the enciphered envelope (zlib,
// AES-256-CBC, Base64) and posted as the form fields "pcode", "version" and
// "request" to the service listener; the reply is unwrapped and its "code" and
// "message" read (100 success, 224 the session is gone). Messages and the sign-in
// dialog go through the online UI unless SilentMode is set. Calls are synchronous;
// a request made while the same communicator waits for a reply is not sent.

#include "common/text/tmBoundedInput.h"
#include "common/types/mvCommunicateInfo.h"
#include "online/network/mvHttpTransport.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <stdexcept>
#include <functional>

class QDomDocument;
class QXmlStreamWriter;

class TDistanceData;
class TmvSignIn;

// A failed plain Get or Post: the transport's reason.
class TmvTransportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TmvCommunicator {
 public:
  // Direction of a transfer event: 0 sending, 1 receiving.
  static constexpr int kReceiving = 1;
  // Progress of a download: bytes received, percent done (-1 while the size is not
  // known) and a text (empty here).
  std::function<void(int ADirection, qint64 ABytes, int APercentDone, const QString& AText)> OnTransfer;
  std::function<void(int ADirection)> OnEndTransfer;
  // Every failed transfer, service requests included.
  std::function<void(int AErrorCode, const QString& ADescription)> OnError;

  static constexpr char kDamagedMessage[] = "Bad internet connection. Transferred files have been damaged.";

  TmvCommunicator() = default;

  // Test mode: 5 s and 1,024,000 bytes; otherwise 20 s and 7,168,000 bytes.
  bool forTest() const { return FforTest; }
  void SetforTest(bool AValue);
  bool SilentMode = false;
  // Set by a caller that has shown the damaged-transfer message already in the
  // user's current action: a request or reply that cannot be used is then logged
  // (and LastFailureTold) but not shown again.
  bool DamageToldBefore = false;
  TmvSignIn* SignInModel = nullptr;
  const TmvCommunicateInfo* CommunicateInfo = nullptr;
  QString CUID, SUBCUID, PRODUCT_CODE, PRODUCT_BUILD, PRODUCT_NAME;
  QString SERVICE_Listener = QStringLiteral("Listener");
  // The transfer settings (tests give their CA file here).
  TmvHttpTransport Transport;

  int ResponseCode() const { return FResponseCode; }
  // Why the last request got no usable reply, in words (the transport's reason: the
  // time-out, the certificate, the size; or a reply that could not be read); empty
  // after a request that got one.
  const QString& LastFailure() const { return FLastFailure; }
  // Whether the last request's failure was told here as a damaged transfer (shown
  // unless SilentMode): a request or reply that could not be used. A failed transfer
  // or an empty reply is not told here; whoever asked decides.
  bool LastFailureTold() const { return FLastFailureTold; }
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

  // The plain text of a reply body: the envelope undone (inflated under the caps of
  // AKind) and the ANSI round trip; False when the body does not unwrap, with the
  // reason in *AReason.
  static bool UnwrapReply(const QByteArray& ABody, QString& APlain, QString* AReason = nullptr,
                          tmBoundedInput::TtmeInputKind AKind = tmBoundedInput::TtmeInputKind::ikServiceReply);
  // The longest "message" a reply may carry (it is shown in a message box).
  static constexpr int kMaxMessageLength = 4096;
  // Parses a plain reply through the bounded entry (the reply caps of
  // tmBoundedInput): its root's "code" and "message". False for an empty text, one
  // that is no XML or passes a cap, and a message longer than kMaxMessageLength
  // (code, message and document then stay as they were). The reason of a refusal goes
  // to *AReason when given, else to the log.
  static bool ParseReply(const QString& AReply, QDomDocument& ADocument, int& ACode, QString& AMessage,
                         QString* AReason = nullptr);

  // Posts the request and answers the plain reply; empty on any failure. A reply
  // that cannot be unwrapped is told as a damaged transfer; a failed transfer or an
  // empty reply only leaves its reason in LastFailure (the sign-in and the distance
  // requests show nothing for it, the vessel list tells it itself). The reply
  // is unwrapped under the caps of AReplyKind: the distance service's, or the
  // vessel-list service's for its replies, which may carry every vessel of a user
  // (their body on the wire may then be as long as the envelope of the largest
  // list). AProgress follows the reply's body as it arrives (on the calling thread).
  QString SendData(const QString& ARequestText,
                   tmBoundedInput::TtmeInputKind AReplyKind = tmBoundedInput::TtmeInputKind::ikServiceReply,
                   const TmvHttpTransport::TProgress& AProgress = {});
  // The same, the plain reply as its UTF-8 bytes (a vessel list's reply is read from
  // them: its text would take twice their size).
  QByteArray SendDataUtf8(const QString& ARequestText, tmBoundedInput::TtmeInputKind AReplyKind,
                          const TmvHttpTransport::TProgress& AProgress = {});
  // Whether the last request got no reply because the reply was larger than its
  // kind's caps (on the wire or unwrapped). A vessel-list reply refused so is told by
  // the vessel list, not as a damaged transfer.
  bool LastReplyTooLarge() const { return FLastTooLarge; }
  bool SignIn();
  QString GetSSID();
  bool CheckNetwork();
  // Plain GET of the text at AURL; AAuthSchemes 0 or greater sets the server's and
  // the proxy's authentication scheme (0 Basic ... 6 OAuth). Throws TmvTransportError.
  QString Get(const QString& AURL, int AAuthSchemes = -1);
  // GET into ALocalFile with OnTransfer and OnEndTransfer; an earlier file is kept
  // when the transfer fails or is interrupted. Throws TmvTransportError.
  void Get(const QString& AURL, const QString& ALocalFile);
  // Stops the running download (from an OnTransfer handler or another thread).
  void Interrupt() { FInterrupt = true; }

  // Plain form posting: Reset clears the variables, AddFormVar adds one in order,
  // Post sends them and answers the received text (throws TmvTransportError).
  void Reset() { FFormVars.clear(); }
  void AddFormVar(const QString& AName, const QString& AValue) { FFormVars.append({AName, AValue}); }
  int FormVarCount() const { return int(FFormVars.size()); }
  QString Post(const QString& AURL);

  bool GetDistance(const QStringList& APortList, TDistanceData& ADistance, const QString& AType,
                   int APiracy, int ARPCount, int& ACode, QString& AMessage, bool AEnglishChannel,
                   const QString& ACanalBlock, bool AKielAllowed, bool ARhumbline, int AVeerInterval,
                   bool ABypassSECA, bool ACheckBypassSECA);

 private:
  // Parses the reply into code and message; False for an empty reply or no XML.
  bool ReadReply(const QString& AReply, QDomDocument& ADocument);
  void ShowResponse() const;
  // A request or reply that cannot be used: AFailure (with its reason) becomes
  // LastFailure and is logged beside the damaged-transfer message, which the user
  // sees unless the call is silent.
  void ShowDamaged(const QString& AFailure);
  void SessionLost(bool AOfferDialog);
  // The transport with the network settings, user agent and proxy for AURL, following
  // the redirects given.
  TmvHttpTransport TransportFor(const QString& AURL, TmvRedirects ARedirects) const;
  // None for an address that carries a user id, session or password; else the same
  // https origin only.
  static TmvRedirects RedirectsFor(const QString& AURL);
  void ReportError(const TmvTransportResult& AResult);

  bool FforTest = false;
  std::atomic<bool> FBusy{false};
  std::atomic<bool> FInterrupt{false};
  TmvHttpTransport::TFields FFormVars;
  int FResponseCode = 0;
  QString FErrMsg;
  QString FResponseString;
  QString FLastFailure;
  bool FLastFailureTold = false;
  bool FLastTooLarge = false;
};
