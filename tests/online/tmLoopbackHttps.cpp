/*
 * Makes a self-signed certificate with OpenSSL and runs an HTTP or HTTPS server on the loopback
 * address. The certificate is written as PEM files, which the server constructor reads back by
 * path. Handlers are added through Server() before Start, which binds the port, serves on a second
 * thread and returns the base URL; the destructor ends both.
 */
#include "tmLoopbackHttps.h"

#include <httplib.h>

#include <QDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace tmonlinetest {

namespace {

// The certificate is its own issuer, so it fills both roles in the context. X509_add_ext stores a
// copy, which is why the extension is freed here.
void AddExtension(X509* ACert, int ANid, const char* AValue) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, ACert, ACert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, ANid, AValue);
  if (!ext) throw std::runtime_error("certificate extension");
  X509_add_ext(ACert, ext, -1);
  X509_EXTENSION_free(ext);
}

}  // namespace

TestCertificate MakeCertificate(const QString& AFolder, const QString& AName, bool AExpired) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // Versions count from zero, so 2 means X.509 v3, which extensions need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), long(std::rand() & 0x7fffffff));
  // Expired runs from 48 to 24 hours ago, otherwise from one hour ago to 24 hours ahead.
  X509_gmtime_adj(X509_getm_notBefore(cert), AExpired ? -2 * 24 * 3600 : -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), AExpired ? -24 * 3600 : 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  AddExtension(cert, NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(cert, NID_subject_alt_name, "IP:127.0.0.1");
  AddExtension(cert, NID_key_usage, "critical,digitalSignature,keyCertSign");
  // Signing comes last because the signature covers all fields set above.
  X509_sign(cert, key, EVP_sha256());

  TestCertificate result{QDir(AFolder).filePath(AName + ".crt"), QDir(AFolder).filePath(AName + ".key")};
  FILE* out = std::fopen(result.CertFile.toLocal8Bit().constData(), "wb");
  PEM_write_X509(out, cert);
  std::fclose(out);
  out = std::fopen(result.KeyFile.toLocal8Bit().constData(), "wb");
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(cert);
  EVP_PKEY_free(key);
  return result;
}

LoopbackServer::LoopbackServer(const TestCertificate* ACertificate) : FHttps(ACertificate != nullptr) {
  if (ACertificate) {
    FServer = std::make_unique<httplib::SSLServer>(ACertificate->CertFile.toLocal8Bit().constData(),
                                                   ACertificate->KeyFile.toLocal8Bit().constData());
  } else {
    FServer = std::make_unique<httplib::Server>();
  }
}

LoopbackServer::~LoopbackServer() {
  // Stop has to precede join, or the join would wait forever. Without Start there is no thread to
  // join.
  FServer->stop();
  if (FThread.joinable()) FThread.join();
}

QString LoopbackServer::Start() {
  // Binding before the thread starts makes the port known for the URL.
  FPort = FServer->bind_to_any_port("127.0.0.1");
  FThread = std::thread([this] { FServer->listen_after_bind(); });
  while (!FServer->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return QStringLiteral("%1://127.0.0.1:%2").arg(FHttps ? "https" : "http").arg(FPort);
}

}  // namespace tmonlinetest
