#pragma once

// HTTPS transfers over libcurl, synchronous: a URL-encoded form post and a GET to
// memory. Certificates are checked (the system's trust store, or a CA file given by
// tests); the transfer stops at a time-out and at a size limit. Redirects are
// followed by the transport itself, as the options allow: a request that carries the
// user's credentials or session follows none (the server's answer is the failure),
// any other only within its own https origin (scheme, host and port); the size limit
// holds for the bodies of the whole chain of redirects together. A failure
// says why in words: the time-out, the certificate problem, the size limit, the
// server's status. Logged addresses never show a user id, session or password.
// Proxies: an HTTP proxy (tunnelled when asked), SOCKS4 or SOCKS5, with user,
// password and authentication scheme.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

struct TmvTransportProxy {
  enum class TKind { None, HTTP, SOCKS4, SOCKS5 };
  TKind Kind = TKind::None;
  QString Host;
  QString Port;
  QString User;
  QString Password;
  bool Tunnel = false;  // CONNECT through an HTTP proxy also for plain http
  // libcurl's authentication mask (CURLAUTH_*); 0 for none.
  unsigned long AuthMask = 0;

  bool operator==(const TmvTransportProxy&) const = default;
};

// Which redirects a transfer follows.
enum class TmvRedirects {
  None,        // the request carries credentials or a session: never sent elsewhere
  SameOrigin,  // only to the same https scheme, host and port (at most 10)
};

struct TmvTransportOptions {
  QString UserAgent;
  TmvRedirects Redirects = TmvRedirects::SameOrigin;
  int TimeoutSeconds = 60;
  // The longest body accepted. A caller whose replies may be longer (the vessel-list
  // service's, up to the largest vessel list) gives its own.
  qint64 MaxBytes = 64 * 1024 * 1024;
  // Trusted certificates (PEM); empty: the system's trust store.
  QString CAFile;
  TmvTransportProxy Proxy;
  // libcurl's authentication mask for the server (CURLAUTH_*); 0 for none.
  unsigned long ServerAuthMask = 0;
};

struct TmvTransportResult {
  bool Ok = false;       // a reply with status 2xx arrived within the limits
  long HttpStatus = 0;
  QByteArray Body;
  QString Error;         // why it failed
  bool TooLarge = false; // it failed because the body passed MaxBytes
};

class TmvHttpTransport {
 public:
  using TFields = QList<QPair<QString, QString>>;
  // Progress of a download: bytes received so far and the whole size (0 while the
  // peer has not said it). Answers False to stop the transfer.
  using TProgress = std::function<bool(qint64 AReceived, qint64 ATotal)>;

  TmvTransportOptions Options;

  // Posts the fields (in order, URL-encoded as an HTML form does). AProgress, when
  // given, follows the reply's body as it arrives (on the calling thread).
  TmvTransportResult PostForm(const QString& AURL, const TFields& AFields, const TProgress& AProgress = {}) const;
  TmvTransportResult Get(const QString& AURL) const;
  // Whether the address carries a session, user id or password in its query (such a
  // request follows no redirect).
  static bool CarriesCredentials(const QString& AURL);
  // The address as it may be logged or shown: the values of user ids, sessions and
  // passwords in its query are replaced by "*".
  static QString RedactedURL(const QString& AURL);
  // Gets into the local file: the file is replaced only when the whole body arrived
  // (an earlier file stays as it was after a failure or a stop). Body stays empty.
  TmvTransportResult GetToFile(const QString& AURL, const QString& ALocalFile,
                               const TProgress& AProgress = {}) const;

 private:
  TmvTransportResult Perform(const QString& AURL, const QByteArray* APostBody,
                             class QIODevice* AFile = nullptr, const TProgress* AProgress = nullptr) const;
  // One request to one address; ARedirect receives the address a 3xx answer names.
  // ARead counts the bytes of the chain so far: this request's body may take what
  // the earlier ones left of MaxBytes, and its bytes are added.
  TmvTransportResult PerformOnce(const QString& AURL, const QByteArray* APostBody, QIODevice* AFile,
                                 const TProgress* AProgress, QString& ARedirect, qint64& ARead) const;
};
