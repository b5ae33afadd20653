/*
 * Runs the HTTPS server that plays the maker's service on 127.0.0.1. Listen loads the certificate,
 * registers the routes and binds the port; Serve then blocks until Stop is called from another
 * thread. A program request arrives as a form field, is unwrapped, goes through Answer to the
 * session, vessel or distance code, and returns encrypted. Handlers run on the server's threads,
 * so sessions, sign-in names and reports are kept under FMutex. The certificate files must exist
 * before Listen, and the release is to be set before Serve, because handlers read it without the
 * lock.
 */
#include "tmDoubleService.h"

#include "common/crypto/CRC32.h"
#include "common/crypto/mvAES256.h"
#include "common/text/tmBoundedInput.h"
#include "online/network/mvCommunicator.h"
#include "shell/update/core/mvUpdateFileList.h"
#include "shell/update/core/mvUpdateFolders.h"

#include <httplib.h>

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <limits>
#include <memory>
#include <thread>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace tmservicedouble {

namespace {

// "pcode=TY&version=3218&request=" with room for a longer code and build.
constexpr qint64 kFormFieldsBytes = 1024;

// AAttributes is set into the tag as it stands, so it must begin with a space and hold escaped
// values.
QString ServiceReply(int ACode, const QString& AAttributes = {}) {
  return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><reply code=\"%1\" message=\"\"%2/>")
      .arg(ACode)
      .arg(AAttributes);
}

bool AddExtension(X509* ACert, int ANid, const char* AValue) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  // The certificate is given as both issuer and subject because it signs itself.
  X509V3_set_ctx(&ctx, ACert, ACert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, ANid, AValue);
  if (!ext) return false;
  // The certificate takes its own copy, so the extension is freed here in either case; -1 appends
  // it after the others.
  X509_add_ext(ACert, ext, -1);
  X509_EXTENSION_free(ext);
  return true;
}

}  // namespace

TServiceDouble::TServiceDouble(TDoublePortTable ATable) : FTable(std::move(ATable)) {}

qint64 TServiceDouble::MaxRequestBytes() {
  // Percent-encoding can turn one byte into three, as "+" becomes "%2B", so the envelope limit is
  // tripled before the room for the other fields is added.
  return 3 * tmBoundedInput::EnvelopeLimit(tmBoundedInput::TtmeInputKind::ikVesselReply) + kFormFieldsBytes;
}

TServiceDouble::~TServiceDouble() { Stop(); }

// Reply codes: 210 for text that is not XML, 224 for an unknown session, 200 for an unknown
// method. LOGIN and CheckNetwork come before the session check because the caller may have no
// session yet.
QString TServiceDouble::Answer(const QString& ARequest) {
  QDomDocument document;
  if (!document.setContent(ARequest)) return ServiceReply(210);
  const QDomElement root = document.documentElement();
  const QString method = root.attribute(QStringLiteral("method"));
  // Held until the reply is built, so requests are answered one after another; parsing is done
  // before it.
  std::lock_guard<std::mutex> lock(FMutex);
  if (method == QLatin1String("LOGIN")) {
    // Nothing here removes a session, so the next number is new: DOUBLE-1, then DOUBLE-2. The same
    // user signing in twice gets two sessions.
    const QString session = QStringLiteral("DOUBLE-%1").arg(FSessions.size() + 1);
    FSessions.insert(session, root.attribute(QStringLiteral("userId")));
    FSignInUserIds << root.attribute(QStringLiteral("userId"));
    return ServiceReply(100, QStringLiteral(" sessionId=\"%1\"").arg(session));
  }
  if (method == QLatin1String("CheckNetwork")) return ServiceReply(100);
  const QString session = root.attribute(QStringLiteral("sessionId"));
  if (!FSessions.contains(session)) return ServiceReply(224);
  // The user of the session, not the one the request names.
  if (TDoubleVesselStore::IsVesselMethod(method)) return FVessels.Answer(FSessions.value(session), method, root);
  // The session goes into the reply without escaping, because only an id handed out by LOGIN gets
  // past the check above.
  if (method == QLatin1String("GETSSOID"))
    return ServiceReply(100, QStringLiteral(" ssoId=\"SSO-%1\"").arg(root.attribute(QStringLiteral("sessionId"))));
  if (method == QLatin1String("GETDIST")) return DistanceReply(FTable, root);
  return ServiceReply(200);
}

QString TServiceDouble::CanalTollPage(const QString& ATarget) {
  // The query is split while still encoded and each value decoded afterwards, so an encoded "&"
  // inside a value does not start a new item.
  const QUrlQuery query(QUrl(ATarget).query(QUrl::FullyEncoded));
  const auto figure = [&query](const char* AKey) {
    return query.queryItemValue(QString::fromLatin1(AKey), QUrl::FullyDecoded).toDouble();
  };
  // A missing or unreadable figure counts as 0, and then gt is used. With scnt=0 and gt=20000 the
  // toll is 150000.00; with neither it is 0.00.
  const double tons = figure("scnt") > 0 ? figure("scnt") : figure("gt");
  const QString toll = QString::number(tons * 7.5, 'f', 2);
  QString rows;
  for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
    // The sign-in query identifies the user; it is not shown.
    if (key == QLatin1String("sid")) continue;
    rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>\n").arg(key.toHtmlEscaped(), value.toHtmlEscaped());
  }
  const QString command = QString::fromLatin1(QStringLiteral("canalToll[%1]").arg(toll).toUtf8().toBase64());
  // A link within the page: the browser moves to the page's own address with the
  // command behind it, and the page itself holds no copy of the sign-in query.
  const QString link = QStringLiteral("#mls:") + command + QLatin1Char('#');
  return QStringLiteral(
             "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Canal Toll (service double)</title></head>"
             "<body><h3>Canal toll of %1</h3><p>The service double's figure, no tariff: 7.50 USD per ton.</p>"
             "<table>\n%2</table><p>Toll: %3 USD</p><p><a id=\"apply\" href=\"%4\">Apply %3 USD</a></p></body></html>")
      .arg(query.queryItemValue(QStringLiteral("pname"), QUrl::FullyDecoded).toHtmlEscaped(), rows, toll,
           link.toHtmlEscaped());
}

void TServiceDouble::SetRelease(const QString& AFolder, int ABuild) {
  FReleaseFolder = AFolder;
  FReleaseBuild = ABuild;
}

// For a type other than "files", or without a release folder, the list still carries build and
// title but no entries. The folder is read at each call, so changes to it show in the next check.
QString TServiceDouble::UpdateList(const QString& AType, const QString& AHost) const {
  TmvFileListDocument list;
  list.Uid = FReleaseBuild;
  list.Title = QStringLiteral("Tallymar build %1 (service double)").arg(FReleaseBuild);
  if (AType == QLatin1String("files") && !FReleaseFolder.isEmpty()) {
    const QFileInfoList files = QDir(FReleaseFolder).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& info : files) {
      // The list holds sizes in 32 bits; a larger file would be announced with a wrapped size, so
      // it is left out.
      if (info.size() > qint64(std::numeric_limits<quint32>::max())) continue;
      TFileData file;
      file.Name = info.fileName();
      file.Build = FReleaseBuild;
      file.DestDir = QStringLiteral("{app}");
      // AHost is the host the caller used, which sends the download back to this server. The
      // encoded name is what the release route in ServeUpdates matches.
      file.Path = QStringLiteral("https://%1/update2/release/%2")
                      .arg(AHost, QString::fromLatin1(QUrl::toPercentEncoding(file.Name)));
      file.Size = quint32(info.size());
      CRC32::FileCRC32(info.filePath(), file.Checksum);
      list.Files << file;
    }
  }
  return mvUpdateFileList::FileListText(list);
}

// Returns the first field of that name, decoded, or nothing when there is none; a field with an
// empty value gives an empty array. From "a=1&request=x%2By+z" the name "request" yields "x+y z".
std::optional<QByteArray> TServiceDouble::FormValue(std::string_view ABody, std::string_view AName) {
  const auto hex = [](char AChar) {
    if (AChar >= '0' && AChar <= '9') return AChar - '0';
    if (AChar >= 'a' && AChar <= 'f') return AChar - 'a' + 10;
    if (AChar >= 'A' && AChar <= 'F') return AChar - 'A' + 10;
    return -1;
  };
  for (std::size_t start = 0; start <= ABody.size();) {
    // When no "&" is left the field runs to the end of the body; start then moves past the size
    // and the loop ends.
    const std::size_t end = std::min(ABody.find('&', start), ABody.size());
    const std::string_view field = ABody.substr(start, end - start);
    start = end + 1;
    // The character after the name must be "=", so "requests=1" is not taken for "request".
    if (field.size() <= AName.size() || field.substr(0, AName.size()) != AName || field[AName.size()] != '=')
      continue;
    const std::string_view text = field.substr(AName.size() + 1);
    QByteArray value;
    value.reserve(qsizetype(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '+') {
        value += ' ';
      } else if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0) {
        // Two hex digits make one byte: "2B" is 2 * 16 + 11 = 43, a plus sign. A "%" without two
        // hex digits behind it is kept as an ordinary character.
        value += char(hex(text[i + 1]) * 16 + hex(text[i + 2]));
        i += 2;
      } else {
        value += text[i];
      }
    }
    return value;
  }
  return std::nullopt;
}

// Returns the bound port, or 0 with AError. It does not answer requests yet; that begins with
// Serve.
int TServiceDouble::Listen(const QString& ACertFile, const QString& AKeyFile, int APort, QString& AError) {
  FServer = std::make_unique<httplib::SSLServer>(ACertFile.toLocal8Bit().constData(),
                                                 AKeyFile.toLocal8Bit().constData());
  if (!FServer->is_valid()) {
    AError = QStringLiteral("the certificate cannot be used");
    return 0;
  }
  ServeListener();
  ServeShareLink();
  ServePages();
  ServeUpdates();
  // One call answers yes or no, the other gives the port it found; both are brought to one number,
  // where 0 or less means failure.
  const int port = APort > 0 ? (FServer->bind_to_port("127.0.0.1", APort) ? APort : -1)
                             : FServer->bind_to_any_port("127.0.0.1");
  if (port <= 0) {
    AError = QStringLiteral("cannot listen on 127.0.0.1");
    return 0;
  }
  return port;
}

void TServiceDouble::ServeListener() {
  // The listener reads its form itself: the library refuses a form body of more than
  // 8 KiB before any handler sees it, and the program's vessel-list requests carry a
  // chart per vessel. A body announced longer than the request limit is refused (413)
  // by the library, which reads past it without keeping it; one sent in chunks, as
  // soon as it passes it.
  // The request inside is unwrapped under the vessel-list caps its size comes from.
  const qint64 maxRequest = FRequestLimit;
  FServer->set_payload_max_length(size_t(maxRequest));
  FServer->Post("/MLSystem/Listener", [this, maxRequest](const httplib::Request&, httplib::Response& res,
                                                         const httplib::ContentReader& content) {
    std::string body;
    bool tooLong = false;
    const bool read = content([&](const char* AData, size_t ALength) {
      // Tested before the piece is kept, so the body never grows past the limit. Returning false
      // ends the reading and makes the content call fail.
      if (qint64(body.size() + ALength) > maxRequest) {
        tooLong = true;
        return false;
      }
      body.append(AData, ALength);
      return true;
    });
    if (!read) {
      // Too long is 413, whether noticed here or by the library; a body that breaks off for
      // another reason is 400.
      res.status = tooLong || res.status == 413 ? 413 : 400;
      return;
    }
    std::optional<QByteArray> request = FormValue(body, "request");
    // The field has been copied out, so the raw body is given up before unwrapping needs memory of
    // its own.
    body = std::string();
    QString plain;
    const QString answer =
        request && TmvCommunicator::UnwrapReply(*request, plain, nullptr, tmBoundedInput::TtmeInputKind::ikVesselReply)
            ? Answer(plain)
            : ServiceReply(210);
    // Failures are encrypted like any other answer: a missing field or a failed unwrapping reaches
    // the program as reply code 210 with a normal HTTP status.
    res.set_content(TmvAES256().Encrypt_AES256(answer, true).toStdString(), "text/plain");
  });
}

void TServiceDouble::ServeShareLink() {
  // Captures nothing and is copied into both handlers, which are called long after this method has
  // returned.
  const auto sharePage = [](const TDoubleVesselStore::TPage& APage, httplib::Response& res) {
    res.status = APage.Status;
    res.set_content(APage.Html.toStdString(), "text/html; charset=utf-8");
  };
  FServer->Get("/myaccount/linkvoyage", [this, sharePage](const httplib::Request& req, httplib::Response& res) {
    sharePage(FVessels.SharePage(QString::fromStdString(req.get_param_value("code"))), res);
  });
  FServer->Post("/myaccount/linkvoyage", [this, sharePage](const httplib::Request& req, httplib::Response& res) {
    sharePage(FVessels.LinkByCode(QString::fromStdString(req.get_param_value("code")),
                                  QString::fromStdString(req.get_param_value("userid"))),
              res);
  });
}

void TServiceDouble::ServePages() {
  for (const TDoublePage& page : WebPages()) {
    const QString path = page.Path;
    FServer->Get(path.toStdString(), [path](const httplib::Request& req, httplib::Response& res) {
      res.set_content(PageHtml(path, QString::fromStdString(req.get_param_value("userid")),
                               QString::fromStdString(req.get_param_value("pname")))
                          .toStdString(),
                      "text/html; charset=utf-8");
    });
  }
  FServer->Post(kReportPath, [this](const httplib::Request& req, httplib::Response& res) {
    TDoubleReport report;
    if (!ReadReport(QString::fromStdString(req.get_param_value("subject")),
                    QString::fromStdString(req.get_param_value("content")),
                    QString::fromStdString(req.get_param_value("encodetype")), report)) {
      res.status = 400;
      return;
    }
    // The user name comes as plain text, unlike subject and content, so it is set here and not in
    // ReadReport.
    report.UserID = QString::fromStdString(req.get_param_value("userid"));
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FReports << report;
    }
    res.set_content("OK", "text/plain");
  });
  FServer->Get("/extension/portinfo/canalTollForApply.php", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(CanalTollPage(QString::fromStdString(req.target)).toStdString(), "text/html; charset=utf-8");
  });
  FServer->Get("/portinfo/", [](const httplib::Request& req, httplib::Response& res) {
    const QString name = QString::fromStdString(req.get_param_value("pname"));
    const QString id = QString::fromStdString(req.get_param_value("portID"));
    // The id is shown only beside a name, as in "Rotterdam (port id 12)"; an id alone leaves the
    // port line out of the page.
    const QString port = name.isEmpty() || id.isEmpty() ? name : QStringLiteral("%1 (port id %2)").arg(name, id);
    res.set_content(PageHtml(QStringLiteral("/portinfo/index.php"), QString::fromStdString(req.get_param_value("userid")),
                             port)
                        .toStdString(),
                    "text/html; charset=utf-8");
  });
  FServer->Get("/gmtYear.php", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(QString::number(Year()).toStdString(), "text/plain");
  });
  FServer->Get("/MLSystem/connection_test.jsp",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("OK", "text/plain"); });
}

void TServiceDouble::ServeUpdates() {
  FServer->Get("/update2/update_check.php", [this](const httplib::Request& req, httplib::Response& res) {
    const QString host = QString::fromStdString(req.get_header_value("Host"));
    res.set_content(UpdateList(QString::fromStdString(req.get_param_value("type")), host).toStdString(),
                    "text/xml");
  });
  FServer->Get(R"(/update2/release/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const QString name = QString::fromStdString(req.matches[1].str());
    // Shared with the content provider, which runs after this handler has returned; the file
    // closes when the last holder lets go.
    auto file = std::make_shared<QFile>(QDir(FReleaseFolder).filePath(name));
    // Opening is the last test, so a name that is refused is never opened.
    if (FReleaseFolder.isEmpty() || !mvUpdateFolders::IsPlainFileName(name) || !file->open(QIODevice::ReadOnly)) {
      res.status = 404;
      return;
    }
    // The library calls the provider with a rising offset and the length still to send. A file of
    // 150000 bytes goes out as 65536, 65536 and 18928.
    res.set_content_provider(size_t(file->size()), "application/octet-stream",
                             [file](size_t AOffset, size_t ALength, httplib::DataSink& ASink) {
                               file->seek(qint64(AOffset));
                               const QByteArray chunk = file->read(qint64(qMin<size_t>(ALength, 65536)));
                               // An empty read before the announced size is reached, such as after
                               // the file was shortened, ends the transfer instead of calling
                               // again without end.
                               if (chunk.isEmpty()) return false;
                               ASink.write(chunk.constData(), size_t(chunk.size()));
                               return true;
                             });
  });
}

void TServiceDouble::Serve() {
  if (!FServer) return;
  // Set before FStopped is read. A Stop at the same moment is then either seen here, and listening
  // is skipped, or it sees FServing and waits for the server to run.
  FServing = true;
  if (!FStopped) FServer->listen_after_bind();
  // Also releases a Stop that waits while Serve leaves without having listened.
  FServing = false;
}

// Has no effect before Listen. After it, FStopped stays set, so a Serve that comes later returns
// without listening.
void TServiceDouble::Stop() {
  if (!FServer) return;
  FStopped = true;
  // A Serve on its way to listening is waited for: stopped before it listens, it
  // would listen for ever.
  while (FServing && !FServer->is_running()) std::this_thread::yield();
  if (FServer->is_running()) FServer->stop();
}

QList<TDoubleReport> TServiceDouble::Reports() {
  // The list is copied while the lock is held, so the caller's copy does not change when further
  // reports arrive.
  std::lock_guard<std::mutex> lock(FMutex);
  return FReports;
}

QStringList TServiceDouble::SignInUserIds() {
  std::lock_guard<std::mutex> lock(FMutex);
  return FSignInUserIds;
}

// Writes a self-signed certificate and its P-256 key as PEM files. Each stage runs only when the
// one before succeeded, and any failure gives the same AError text.
bool MakeCertificate(const QString& ACertFile, const QString& AKeyFile, QString& AError) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool ok = key && cert;
  if (ok) {
    unsigned char serial[8];
    RAND_bytes(serial, sizeof(serial));
    BIGNUM* number = BN_bin2bn(serial, sizeof(serial), nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    // The stored value 2 means X.509 version 3, the version that allows the extensions added
    // below.
    X509_set_version(cert, 2);
    // Starting an hour back lets a clock that runs slightly behind accept it at once. It is valid
    // for 30 days from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 30L * 24 * 3600);
    X509_set_pubkey(cert, key);
    // The name belongs to the certificate, so it is edited in place and not freed. The same name
    // then serves as issuer.
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("Tallymar service double 127.0.0.1"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    // As its own authority the certificate can be named directly in the trusted certificates, and
    // the address entry is what a client compares with 127.0.0.1. Signing comes last because the
    // signature covers the extensions.
    ok = AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE") &&
         AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1") &&
         AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign") &&
         X509_sign(cert, key, EVP_sha256()) > 0;
  }
  if (ok) {
    FILE* out = std::fopen(ACertFile.toLocal8Bit().constData(), "wb");
    ok = out && PEM_write_X509(out, cert) == 1;
    if (out) std::fclose(out);
  }
  if (ok) {
    FILE* out = std::fopen(AKeyFile.toLocal8Bit().constData(), "wb");
    ok = out && PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (out) std::fclose(out);
    if (ok) QFile::setPermissions(AKeyFile, QFile::ReadOwner | QFile::WriteOwner);
  }
  if (!ok) AError = QStringLiteral("cannot make the certificate");
  // Both calls accept null, so the path where creation failed needs no check. The certificate
  // holds its own reference to the key, so both are released here.
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

int TServiceDouble::Year() const {
  // Read once, so the test and the result use the same value. A positive FYear replaces the
  // current UTC year.
  const int year = FYear;
  return year > 0 ? year : QDateTime::currentDateTimeUtc().date().year();
}

}  // namespace tmservicedouble
