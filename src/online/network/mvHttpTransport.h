#pragma once

// HTTPS transfers over libcurl, synchronous: a URL-encoded form post and a GET to
// memory. Certificates are checked (the system's trust store, or a CA file given by
// tests); redirects are followed, but never from https to plain http; the transfer
// stops at a time-out and at a size limit. Proxies: an HTTP proxy (tunnelled when
// asked), SOCKS4 or SOCKS5, with user, password and authentication scheme.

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

struct TmvTransportOptions {
  QString UserAgent;
  int TimeoutSeconds = 60;
  qint64 MaxBytes = 64 * 1024 * 1024;
  // Trusted certificates (PEM); empty: the system's trust store.
  QString CAFile;
  TmvTransportProxy Proxy;
};

struct TmvTransportResult {
  bool Ok = false;       // a reply with status 2xx arrived within the limits
  long HttpStatus = 0;
  QByteArray Body;
  QString Error;         // why it failed
};

class TmvHttpTransport {
 public:
  using TFields = QList<QPair<QString, QString>>;

  TmvTransportOptions Options;

  // Posts the fields (in order, URL-encoded as an HTML form does).
  TmvTransportResult PostForm(const QString& AURL, const TFields& AFields) const;
  TmvTransportResult Get(const QString& AURL) const;

 private:
  TmvTransportResult Perform(const QString& AURL, const QByteArray* APostBody) const;
};
