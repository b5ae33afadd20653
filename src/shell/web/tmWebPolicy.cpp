/*
 * Decides whether a server's certificate chain is accepted for an address and picks the proxy
 * credentials to use. IsTrustedCertificate admits only the maker's https addresses, then has
 * IsChainTrusted verify the chain against the anchors of one PEM file and against the host. Each
 * step that fails on the way ends in a refusal. The OpenSSL objects are held by owning pointers,
 * so the early returns free them.
 */
#include "shell/web/tmWebPolicy.h"

#include "common/runtime/tmLog.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "platform/tmRegularFile.h"

#include <QHostAddress>
#include <QUrl>

#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <memory>

namespace {

const QString kWebPolicySource = QStringLiteral("TtmWebPolicy");

template <class T, void (*Free)(T*)>
struct TOpenSSLFree {
  void operator()(T* p) const { Free(p); }
};
using TX509 = std::unique_ptr<X509, TOpenSSLFree<X509, X509_free>>;
using TStore = std::unique_ptr<X509_STORE, TOpenSSLFree<X509_STORE, X509_STORE_free>>;
using TStoreCtx = std::unique_ptr<X509_STORE_CTX, TOpenSSLFree<X509_STORE_CTX, X509_STORE_CTX_free>>;

// Frees the certificates together with the stack, so whatever is pushed onto it must belong to it.
void FreeX509Stack(STACK_OF(X509) * AStack) { sk_X509_pop_free(AStack, X509_free); }
using TX509Stack = std::unique_ptr<STACK_OF(X509), TOpenSSLFree<STACK_OF(X509), FreeX509Stack>>;

TX509 FromDer(const QByteArray& ADer) {
  // d2i_X509 moves the pointer it is given, so it gets a local copy. Bytes that do not decode give
  // a null result, which the callers test.
  const auto* data = reinterpret_cast<const unsigned char*>(ADer.constData());
  return TX509(d2i_X509(nullptr, &data, long(ADer.size())));
}

// The certificates of the PEM file as a store of trust anchors; none when the
// file cannot be read or holds none.
TStore StoreOf(const QString& APemFile) {
  // Only a regular file is read: anything else in its place holds no certificate.
  QByteArray pem;
  if (!tmplatform::ReadRegularFile(APemFile, pem)) return {};
  std::unique_ptr<BIO, TOpenSSLFree<BIO, BIO_free_all>> bio(BIO_new_mem_buf(pem.constData(), int(pem.size())));
  if (!bio) return {};
  TStore store(X509_STORE_new());
  int count = 0;
  while (TX509 cert{PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr)}) {
    // The store takes its own reference, so the loop's certificate can be freed on each round. The
    // count tells a file without certificates from a usable one.
    if (X509_STORE_add_cert(store.get(), cert.get()) == 1) ++count;
  }
  return count > 0 ? std::move(store) : TStore();
}

}  // namespace

TtmrProxyCredentials tmWebPolicy::CredentialsOf(const TmvProxyInfo& AProxy) {
  // The flag picks user and password as a pair, so the two sources are never mixed. An empty value
  // leaves its field as constructed.
  const QString& user = AProxy.UseATCPConn ? AProxy.TCPUser : AProxy.IEUser;
  const QString& password = AProxy.UseATCPConn ? AProxy.TCPPass : AProxy.IEPass;
  TtmrProxyCredentials credentials;
  if (!user.isEmpty()) credentials.User = user;
  if (!password.isEmpty()) credentials.Password = password;
  return credentials;
}

bool tmWebPolicy::IsChainTrusted(const QList<QByteArray>& ADerChain, const QString& AHost,
                                 const QString& APemFile) {
  if (ADerChain.isEmpty() || AHost.isEmpty() || APemFile.isEmpty()) return false;
  TStore store = StoreOf(APemFile);
  if (!store) return false;
  TX509 leaf = FromDer(ADerChain.first());
  if (!leaf) return false;
  TX509Stack intermediates(sk_X509_new_null());
  for (qsizetype i = 1; i < ADerChain.size(); ++i) {
    // The first certificate is the leaf, so this starts at 1. release() hands ownership to the
    // stack; one that does not decode is left out, and the chain has to verify without it.
    if (TX509 cert = FromDer(ADerChain.at(i))) sk_X509_push(intermediates.get(), cert.release());
  }
  // Declared last and so freed first, before the store, leaf and stack it refers to.
  TStoreCtx context(X509_STORE_CTX_new());
  if (!context || X509_STORE_CTX_init(context.get(), store.get(), leaf.get(), intermediates.get()) != 1) return false;
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(context.get());
  // A certificate of the file is an anchor even when it is no root (the
  // service's own certificate may be named there directly).
  X509_VERIFY_PARAM_set_flags(param, X509_V_FLAG_PARTIAL_CHAIN);
  const QByteArray host = AHost.toLatin1();
  // Addresses and names are matched against different entries of a certificate, so a numeric host
  // needs the IP call. X509_verify_cert then checks the host along with the chain.
  const bool hostSet = QHostAddress().setAddress(AHost)
                           ? X509_VERIFY_PARAM_set1_ip_asc(param, host.constData()) == 1
                           : X509_VERIFY_PARAM_set1_host(param, host.constData(), size_t(host.size())) == 1;
  if (!hostSet) return false;
  return X509_verify_cert(context.get()) == 1;
}

bool TtmWebPolicy::IsTrustedCertificate(const QUrl& AURL, const QList<QByteArray>& ADerChain) {
  const QString address = AURL.toString();
  if (!mvURL::IsMakerSecureAddress(address)) return false;
  const QString file = tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maServiceCertificates);
  const bool trusted = tmWebPolicy::IsChainTrusted(ADerChain, AURL.host(), file);
  if (!trusted) TtmLog::Warn(QStringLiteral("Certificate refused [%1]").arg(AURL.host()), kWebPolicySource);
  return trusted;
}

TtmrProxyCredentials TtmWebPolicy::ProxyCredentials() {
  // Asked for anew on each call, so changed proxy settings take effect; without the callback the
  // credentials stay empty.
  return CommunicationData ? tmWebPolicy::CredentialsOf(CommunicationData().ProxyInfo) : TtmrProxyCredentials();
}
