#include "mvHttpTransport.h"

#include "common/runtime/tmLog.h"

#include <QSaveFile>
#include <QUrl>

#include <curl/curl.h>

#include <memory>

namespace {

const QString kHttpTransportSource = QStringLiteral("TmvHttpTransport");

struct TSink {
  QByteArray* Body;
  qint64 MaxBytes;
  QIODevice* File = nullptr;
  qint64 Written = 0;
  bool Overflow = false;
  bool WriteFailed = false;
  const TmvHttpTransport::TProgress* Progress = nullptr;
  bool Stopped = false;
};

size_t Write(char* AData, size_t ASize, size_t ACount, void* AUser) {
  auto* sink = static_cast<TSink*>(AUser);
  const size_t bytes = ASize * ACount;
  if (sink->Written + qint64(bytes) > sink->MaxBytes) {
    sink->Overflow = true;
    return 0;  // stops the transfer
  }
  if (sink->File) {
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

int Progress(void* AUser, curl_off_t ATotal, curl_off_t AReceived, curl_off_t, curl_off_t) {
  auto* sink = static_cast<TSink*>(AUser);
  if (!(*sink->Progress)(qint64(AReceived), qint64(ATotal))) {
    sink->Stopped = true;
    return 1;  // stops the transfer
  }
  return 0;
}

void GlobalInit() {
  static const bool done = [] { return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }();
  (void)done;
}

QByteArray FormBody(const TmvHttpTransport::TFields& AFields) {
  QByteArray body;
  for (const auto& field : AFields) {
    if (!body.isEmpty()) body += '&';
    body += QUrl::toPercentEncoding(field.first) + '=' + QUrl::toPercentEncoding(field.second);
  }
  return body;
}

}  // namespace

TmvTransportResult TmvHttpTransport::PostForm(const QString& AURL, const TFields& AFields) const {
  const QByteArray body = FormBody(AFields);
  return Perform(AURL, &body);
}

TmvTransportResult TmvHttpTransport::Get(const QString& AURL) const { return Perform(AURL, nullptr); }

TmvTransportResult TmvHttpTransport::GetToFile(const QString& AURL, const QString& ALocalFile,
                                               const TProgress& AProgress) const {
  QSaveFile file(ALocalFile);
  if (!file.open(QIODevice::WriteOnly)) {
    TmvTransportResult result;
    result.Error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(ALocalFile, file.errorString());
    return result;
  }
  TmvTransportResult result = Perform(AURL, nullptr, &file, AProgress ? &AProgress : nullptr);
  if (!result.Ok) {
    file.cancelWriting();
  } else if (!file.commit()) {
    result.Ok = false;
    result.Error = QStringLiteral("The file \"%1\" cannot be written: %2").arg(ALocalFile, file.errorString());
  }
  return result;
}

TmvTransportResult TmvHttpTransport::Perform(const QString& AURL, const QByteArray* APostBody,
                                             QIODevice* AFile, const TProgress* AProgress) const {
  GlobalInit();
  TmvTransportResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    result.Error = QStringLiteral("The transfer cannot be set up.");
    return result;
  }
  CURL* c = curl.get();
  const QByteArray url = AURL.toUtf8();
  const QByteArray agent = Options.UserAgent.toUtf8();
  const QByteArray caFile = Options.CAFile.toLocal8Bit();
  TSink sink{&result.Body, Options.MaxBytes};
  sink.File = AFile;
  sink.Progress = AProgress;
  char errorText[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(c, CURLOPT_URL, url.constData());
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorText);
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Write);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  if (AProgress) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  if (Options.ServerAuthMask != 0) curl_easy_setopt(c, CURLOPT_HTTPAUTH, Options.ServerAuthMask);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, long(Options.TimeoutSeconds));
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, long(Options.TimeoutSeconds));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(Options.MaxBytes));
  if (!agent.isEmpty()) curl_easy_setopt(c, CURLOPT_USERAGENT, agent.constData());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!caFile.isEmpty()) curl_easy_setopt(c, CURLOPT_CAINFO, caFile.constData());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
  // Never from https down to plain http.
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR,
                   AURL.startsWith(QLatin1String("https:"), Qt::CaseInsensitive) ? "https" : "http,https");
  if (APostBody) {
    curl_easy_setopt(c, CURLOPT_POST, 1L);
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
    const long type = proxy.Kind == TmvTransportProxy::TKind::SOCKS4   ? long(CURLPROXY_SOCKS4)
                      : proxy.Kind == TmvTransportProxy::TKind::SOCKS5 ? long(CURLPROXY_SOCKS5)
                                                                       : long(CURLPROXY_HTTP);
    curl_easy_setopt(c, CURLOPT_PROXYTYPE, type);
    if (proxy.Tunnel) curl_easy_setopt(c, CURLOPT_HTTPPROXYTUNNEL, 1L);
    if (!proxyUser.isEmpty()) {
      curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
      curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPassword.constData());
      if (proxy.AuthMask != 0) curl_easy_setopt(c, CURLOPT_PROXYAUTH, proxy.AuthMask);
    }
  }

  const CURLcode code = curl_easy_perform(c);
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.HttpStatus);
  if (code != CURLE_OK) {
    result.Error = sink.Overflow      ? QStringLiteral("The reply is larger than %1 bytes.").arg(Options.MaxBytes)
                   : sink.Stopped     ? QStringLiteral("The transfer was stopped.")
                   : sink.WriteFailed ? QStringLiteral("The received data cannot be written.")
                                      : QString::fromUtf8(*errorText ? errorText : curl_easy_strerror(code));
    result.Body.clear();
    TtmLog::Warn(QStringLiteral("%1: %2").arg(AURL, result.Error), kHttpTransportSource);
    return result;
  }
  if (result.HttpStatus < 200 || result.HttpStatus >= 300) {
    result.Error = QStringLiteral("The server answered %1.").arg(result.HttpStatus);
    return result;
  }
  result.Ok = true;
  return result;
}
