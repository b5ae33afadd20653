/*
 * Runs HTTP and HTTPS transfers on the calling thread and turns each outcome into a
 * TmvTransportResult. PostForm, Get and GetToFile all end in Perform, which calls PerformOnce for
 * each address of a redirect chain and judges itself whether the next address may be asked.
 * PerformOnce sets up a fresh libcurl handle and shares a TSink with the callbacks Write and
 * Progress, which store and count the data and note why they stopped a transfer. FailureReason
 * turns those notes or libcurl's code into words. Options is only read here, so the byte count of
 * a chain travels by reference.
 */
#include "mvHttpTransport.h"

#include "common/runtime/tmLog.h"
#include "common/text/mvURL.h"
#include "platform/tmRegularFile.h"

#include <QSaveFile>
#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>

#include <curl/curl.h>

#include <memory>

namespace {

const QString kHttpTransportSource = QStringLiteral("TmvHttpTransport");

// What the libcurl callbacks know of the running transfer. Data goes to File when it is set, else
// to Body; MaxBytes is what the chain has left, not the whole limit. Overflow, WriteFailed and
// Stopped record why a callback ended the transfer. PerformOnce fills the first three members by
// position, so their order matters.
struct TSink {
  CURL* Handle;
  QByteArray* Body;
  qint64 MaxBytes;
  QIODevice* File = nullptr;
  qint64 Written = 0;
  bool Overflow = false;
  bool WriteFailed = false;
  const TmvHttpTransport::TProgress* Progress = nullptr;
  bool Stopped = false;
};

// libcurl calls this for each piece of a body; an answer other than the number of bytes given ends
// the transfer with a write error. The limit is tested before anything is stored: with MaxBytes
// 100 and 60 written, a piece of 40 is taken and one of 41 is refused whole.
size_t Write(char* AData, size_t ASize, size_t ACount, void* AUser) {
  auto* sink = static_cast<TSink*>(AUser);
  const size_t bytes = ASize * ACount;
  if (sink->Written + qint64(bytes) > sink->MaxBytes) {
    sink->Overflow = true;
    return 0;  // stops the transfer
  }
  // The body of a redirect answer is not the reply: it is thrown away, but counted
  // against the same limit, so an endless one ends the transfer like any other.
  long status = 0;
  curl_easy_getinfo(sink->Handle, CURLINFO_RESPONSE_CODE, &status);
  if (status >= 300 && status < 400) {
    sink->Written += qint64(bytes);
    return bytes;
  }
  if (sink->File) {
    // A short write counts as a failure too; GetToFile would otherwise commit a file with bytes
    // missing.
    if (sink->File->write(AData, qint64(bytes)) != qint64(bytes)) {
      sink->WriteFailed = true;
      return 0;
    }
  } else {
    sink->Body->append(AData, qsizetype(bytes));
  }
  sink->Written += qint64(bytes);
  return bytes;
}

// libcurl gives the total first and the received count second, TProgress takes them the other way
// round. The upload counts are ignored. Progress must be set in the sink, which holds because
// PerformOnce installs this callback only then. It may run before the first byte has come and
// again without new data.
int Progress(void* AUser, curl_off_t ATotal, curl_off_t AReceived, curl_off_t, curl_off_t) {
  auto* sink = static_cast<TSink*>(AUser);
  if (!(*sink->Progress)(qint64(AReceived), qint64(ATotal))) {
    sink->Stopped = true;
    return 1;  // stops the transfer
  }
  return 0;
}

// The function-local static runs libcurl's global set-up once, even when the first transfers start
// on several threads together; later calls find it done.
void GlobalInit() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

// Names and values are encoded before they are joined, so a "&" or "=" inside them cannot split a
// field: ("a", "1 2") and ("b", "x&y") give "a=1%202&b=x%26y". A "+", as Base64 text has it,
// becomes "%2B"; left bare, a form decoder would read it as a space.
QByteArray FormBody(const TmvHttpTransport::TFields& AFields) {
  QByteArray body;
  for (const auto& field : AFields) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
  }
  return body;
}

// A transfer that failed, in words: what happened, then libcurl's own text.
QString FailureReason(CURLcode ACode, const char* AErrorText, const TSink& ASink,
                      const TmvTransportOptions& AOptions) {
  // The error buffer can stay empty after a failure; libcurl's general text for the code is used
  // then.
  const QString detail = QString::fromUtf8(*AErrorText ? AErrorText : curl_easy_strerror(ACode));
  // The sink's notes are asked before the code, because an overflow and a failed write reach
  // libcurl as the same write error. The number named is the whole limit, even when earlier
  // answers of the chain used up part of it.
  if (ASink.Overflow) return QStringLiteral("The reply is larger than %1 bytes.").arg(AOptions.MaxBytes);
  if (ASink.Stopped) return QStringLiteral("The transfer was stopped.");
  if (ASink.WriteFailed) return QStringLiteral("The received data cannot be written.");
  switch (ACode) {
    // libcurl refused the size by itself, for example one announced in the headers, so Write noted
    // no overflow.
    case CURLE_FILESIZE_EXCEEDED:
      return QStringLiteral("The reply is larger than %1 bytes.").arg(AOptions.MaxBytes);
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("The server did not answer within %1 seconds (%2).")
          .arg(AOptions.TimeoutSeconds)
          .arg(detail);
    case CURLE_PEER_FAILED_VERIFICATION:
      return QStringLiteral("The server's certificate is not accepted (%1).").arg(detail);
    case CURLE_SSL_CONNECT_ERROR:
      return QStringLiteral("The secure connection could not be made (%1).").arg(detail);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("The server's name cannot be found (%1).").arg(detail);
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("The server cannot be reached (%1).").arg(detail);
    case CURLE_OUT_OF_MEMORY:
      // libcurl's answer to a header larger than it holds (its own text, "Out of
      // memory", would send the user looking for the wrong cause).
      return QStringLiteral("The server's reply is larger than the program accepts (its headers pass the "
                            "transfer's limit).");
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_PARTIAL_FILE:
      return QStringLiteral("The connection broke off (%1).").arg(detail);
    default:
      return detail;
  }
}

bool SameHttpsOrigin(const QUrl& AFrom, const QUrl& ATo) {
  return AFrom.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         ATo.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
         AFrom.host().compare(ATo.host(), Qt::CaseInsensitive) == 0 && AFrom.port(443) == ATo.port(443);
}

}  // namespace

// Only the query is looked at, and a sign-in item with an empty value does not count.
bool TmvHttpTransport::CarriesCredentials(const QString& AURL) {
  const QUrlQuery query(QUrl(AURL).query());
  for (const auto& item : query.queryItems())
    if (mvURL::IsSignInQueryItem(item.first) && !item.second.isEmpty()) return true;
  return false;
}

QString TmvHttpTransport::RedactedURL(const QString& AURL) {
  QUrl url(AURL);
  if (!url.hasQuery()) return AURL;
  QUrlQuery query(url.query());
  // The items are taken fully encoded and put back so; decoded, a "%26" within a value would turn
  // into a separator and change the address shown.
  QList<QPair<QString, QString>> items = query.queryItems(QUrl::FullyEncoded);
  for (auto& item : items)
    if (mvURL::IsSignInQueryItem(item.first) && !item.second.isEmpty()) item.second = QStringLiteral("*");
  query.setQueryItems(items);
  url.setQuery(query);
  return url.toString();
}

// An empty AProgress becomes a null pointer, which is what PerformOnce tests; calling an empty
// std::function would throw. The encoded body is a local that outlives the synchronous Perform, as
// libcurl needs it to.
TmvTransportResult TmvHttpTransport::PostForm(const QString& AURL, const TFields& AFields,
                                              const TProgress& AProgress) const {
  const QByteArray body = FormBody(AFields);
  return Perform(AURL, &body, nullptr, AProgress ? &AProgress : nullptr);
}

TmvTransportResult TmvHttpTransport::Get(const QString& AURL) const { return Perform(AURL, nullptr); }

TmvTransportResult TmvHttpTransport::GetToFile(const QString& AURL, const QString& ALocalFile,
                                               const TProgress& AProgress) const {
  // QSaveFile writes to a temporary file and puts it in the place of ALocalFile at commit, so
  // until then an earlier file is untouched.
  QSaveFile file(ALocalFile);
  if (!file.open(QIODevice::WriteOnly)) {
    TmvTransportResult result;
    result.Error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(ALocalFile, file.errorString());
    return result;
  }
  TmvTransportResult result = Perform(AURL, nullptr, &file, AProgress ? &AProgress : nullptr);
  if (!result.Ok) {
    // The temporary file may hold half a body or the text of an error answer such as a 404, since
    // Write stores those too; it is dropped here.
    file.cancelWriting();
  } else if (!file.commit()) {
    // The transfer itself went well, but the data did not reach its place, so the success has to
    // be taken back.
    result.Ok = false;
    result.Error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(ALocalFile, file.errorString());
  }
  return result;
}

TmvTransportResult TmvHttpTransport::Perform(const QString& AURL, const QByteArray* APostBody,
                                             QIODevice* AFile, const TProgress* AProgress) const {
  constexpr int kMaxRedirects = 10;
  QString address = AURL;
  const QByteArray* body = APostBody;
  // The bodies of every answer of the chain count against the one limit.
  qint64 read = 0;
  for (int hop = 0;; ++hop) {
    QString redirect;
    TmvTransportResult result = PerformOnce(address, body, AFile, AProgress, redirect, read);
    // No address to go on to: a success, a failure, or a 3xx answer that names none. The result
    // stands as PerformOnce left it.
    if (redirect.isEmpty()) return result;
    const QUrl from(address);
    const QUrl to = from.resolved(QUrl(redirect));
    // A 3xx answer has Ok False already, so a refusal only needs a clearer Error; HttpStatus keeps
    // the server's code.
    if (Options.Redirects == TmvRedirects::None) {
      result.Error = QStringLiteral("The server answered %1 and sends the request on to %2; a request that "
                                    "carries the sign-in or a session is never sent elsewhere.")
                         .arg(result.HttpStatus)
                         .arg(RedactedURL(to.toString()));
    } else if (!SameHttpsOrigin(from, to)) {
      result.Error = QStringLiteral("The server answered %1 and sends the request on to %2, another "
                                    "address; it is not followed.")
                         .arg(result.HttpStatus)
                         .arg(RedactedURL(to.toString()));
    } else if (hop + 1 > kMaxRedirects) {
      // hop counts from 0: the redirects met at hops 0 to 9 are followed, and the one met at hop
      // 10, after eleven requests, ends here.
      result.Error = QStringLiteral("The server sends the request on more than %1 times.").arg(kMaxRedirects);
    } else {
      // 307 and 308 repeat the request as it was; the others ask for the new address.
      if (result.HttpStatus != 307 && result.HttpStatus != 308) body = nullptr;
      address = to.toString();
      continue;
    }
    // Only refused redirects get here. The log names the address first asked for, the message the
    // one refused, both redacted.
    TtmLog::Warn(QStringLiteral("%1: %2").arg(RedactedURL(AURL), result.Error), kHttpTransportSource);
    return result;
  }
}

TmvTransportResult TmvHttpTransport::PerformOnce(const QString& AURL, const QByteArray* APostBody,
                                                 QIODevice* AFile, const TProgress* AProgress,
                                                 QString& ARedirect, qint64& ARead) const {
  GlobalInit();
  TmvTransportResult result;
  // The trusted certificates are read here and handed over in memory: libcurl would
  // open the file by its name and wait for ever at a FIFO in its place.
  QByteArray certificates;
  QString why;
  // Without a CAFile nothing is read and the system's trust store applies. An unreadable file ends
  // the request before anything is sent, rather than falling back to that store.
  if (!Options.CAFile.isEmpty() && !tmplatform::ReadRegularFile(Options.CAFile, certificates, &why)) {
    result.Error = QStringLiteral("The certificate file \"%1\" cannot be read: %2").arg(Options.CAFile, why);
    TtmLog::Warn(QStringLiteral("%1: %2").arg(RedactedURL(AURL), result.Error), kHttpTransportSource);
    return result;
  }
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.Error = QStringLiteral("The transfer cannot be set up.");
    return result;
  }
  CURL* c = curl.get();
  const QByteArray url = AURL.toUtf8();
  const QByteArray agent = Options.UserAgent.toUtf8();
  // What the earlier answers of a redirect chain left of the limit (0 leaves room
  // for an answer without a body only).
  const qint64 left = qMax<qint64>(0, Options.MaxBytes - ARead);
  // With MaxBytes 1000 and a redirect body of 300 bytes before, this request may take 700.
  TSink sink{c, &result.Body, left};
  // Adds this answer's bytes to the chain on every return below, failures included. It is declared
  // after the sink, so it runs while the sink still exists.
  const auto count = qScopeGuard([&] { ARead += sink.Written; });
  sink.File = AFile;
  sink.Progress = AProgress;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  // Keeps libcurl from using signals for its time-outs, which would not suit a program with
  // several threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  // libcurl calls no progress function until NOPROGRESS is set to 0.
  if (AProgress) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  if (Options.ServerAuthMask != 0) curl_easy_setopt(c, CURLOPT_HTTPAUTH, Options.ServerAuthMask);
  // This covers the whole request, body included, and not just the wait for the first byte. Each
  // hop of a chain has its own handle and starts the time anew.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(Options.TimeoutSeconds));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(Options.TimeoutSeconds));
  // libcurl reads 0 as no limit: the sink holds that case.
  if (left > 0) curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(left));
  if (!agent.isEmpty()) curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // With CURL_BLOB_COPY libcurl keeps its own copy of the certificates.
  curl_blob trusted{certificates.data(), size_t(certificates.size()), CURL_BLOB_COPY};
  if (!Options.CAFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO_BLOB, &trusted);
  // Other schemes libcurl may know, such as file or ftp, are refused.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Redirects are judged by Perform, never followed by libcurl.
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  if (APostBody) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so the body must stay alive and unchanged until
    // the transfer is over.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, APostBody->constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(APostBody->size()));
  }

  const TmvTransportProxy& proxy = Options.Proxy;
  const QByteArray proxyHost = proxy.Host.toUtf8();
  const QByteArray proxyUser = proxy.User.toUtf8();
  const QByteArray proxyPassword = proxy.Password.toUtf8();
  if (proxy.Kind == TmvTransportProxy::TKind::None) {
    curl_easy_setopt(c, CURLOPT_PROXY, "");  // no proxy from the environment either
  } else {
    curl_easy_setopt(c, CURLOPT_PROXY, proxyHost.constData());
    curl_easy_setopt(c, CURLOPT_PROXYPORT, proxy.Port.toLong());
    // HTTP is the remaining case. With both SOCKS kinds used here, libcurl looks up the server's
    // name itself instead of leaving that to the proxy.
    const long type = proxy.Kind == TmvTransportProxy::TKind::SOCKS4   ? long(CURLPROXY_SOCKS4)
                      : proxy.Kind == TmvTransportProxy::TKind::SOCKS5 ? long(CURLPROXY_SOCKS5)
                                                                       : long(CURLPROXY_HTTP);
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, type);
    if (proxy.Tunnel) curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
    // Password and authentication scheme count only together with a user name.
    if (!proxyUser.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
      if (proxy.AuthMask != 0) curl_easy_setopt(c, CURLOPT_PROXYAUTH, proxy.AuthMask);
    }
  }

  const CURLcode code = curl_easy_perform(c);
  // Read before the code is tested, so a transfer that broke off after the headers still reports
  // its status; 0 means that no answer came.
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.HttpStatus);
  if (code != CURLE_OK) {
    result.Error = FailureReason(code, errorText, sink, Options);
    result.TooLarge = sink.Overflow || code == CURLE_FILESIZE_EXCEEDED;
    // Part of a body may have arrived; a failed result never hands it out.
    result.Body.clear();
    TtmLog::Warn(QStringLiteral("%1: %2").arg(RedactedURL(AURL), result.Error), kHttpTransportSource);
    return result;
  }
  if (result.HttpStatus >= 300 && result.HttpStatus < 400) {
    char* location = nullptr;
    // libcurl gives the address it would have gone to, already made absolute. The string belongs
    // to the handle and is copied before the handle goes.
    curl_easy_getinfo(c, CURLINFO_REDIRECT_URL, &location);
    if (location && *location) ARedirect = QString::fromUtf8(location);
  }
  // A 3xx answer passes here as well; Perform drops this result when it follows the redirect and
  // rewords Error when it refuses.
  if (result.HttpStatus < 200 || result.HttpStatus >= 300) {
    result.Error = QStringLiteral("The server answered %1.").arg(result.HttpStatus);
    result.Body.clear();
    return result;
  }
  result.Ok = true;
  return result;
}
