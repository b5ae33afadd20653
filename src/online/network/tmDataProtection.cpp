/*
 * Turns text into authenticated, encrypted blobs and back, under one 32-byte key per user that a
 * key store supplies. Protect and Unprotect ask CurrentKeyStore for the key at each call and pass
 * it to Crypt, which works in both directions. The store is the one put in place by SetKeyStore,
 * otherwise a default that DefaultStore picks: the keychain with the key file behind it, or the
 * key file alone. A store remembers its key once it has one. Failures travel upwards as empty byte
 * arrays, so callers judge a key or nonce by its size.
 */
#include "tmDataProtection.h"

#include "common/runtime/tmLog.h"
#include "platform/tmPlatformPaths.h"
#include "platform/tmRegularFile.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <qt6keychain/keychain.h>

#include <memory>

namespace tmDataProtection {

namespace {

const QString kDataProtectionSource = QStringLiteral("tmDataProtection");
constexpr char kMark[] = "TMDP";
constexpr int kMarkSize = 4;
constexpr char kVersion = 1;
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
// 4 + 1 = 5 bytes. Crypt authenticates them with the text, so a changed mark or version byte makes
// the tag check fail.
constexpr int kHeaderSize = kMarkSize + 1;
const QString kKeychainService = QStringLiteral("Tallymar");
const QString kKeychainKey = QStringLiteral("data-protection-key");

QByteArray RandomBytes(int ACount) {
  QByteArray bytes(ACount, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), ACount) != 1) return {};
  return bytes;
}

// The key in the desktop's secret service; the file store when the service fails.
class TmvKeychainKeyStore : public TmvKeyStore {
 public:
  explicit TmvKeychainKeyStore(TmvKeyStore& AFallback) : FFallback(AFallback) {}
  QByteArray Key() override {
    if (!FKey.isEmpty()) return FKey;
    QKeychain::ReadPasswordJob read(kKeychainService);
    // The job lives on the stack, so it must not delete itself when it finishes.
    read.setAutoDelete(false);
    read.setKey(kKeychainKey);
    Run(read);
    if (read.error() == QKeychain::NoError && read.binaryData().size() == kKeySize) {
      FKey = read.binaryData();
      return FKey;
    }
    // A new key is made only when the entry is missing. After another error a key may still exist,
    // and replacing it would make the blobs sealed under it unreadable.
    if (read.error() == QKeychain::EntryNotFound) {
      const QByteArray key = RandomBytes(kKeySize);
      QKeychain::WritePasswordJob write(kKeychainService);
      write.setAutoDelete(false);
      write.setKey(kKeychainKey);
      write.setBinaryData(key);
      Run(write);
      // The key is adopted only once it is stored; a blob sealed under an unstored key could not
      // be opened in the next run.
      if (write.error() == QKeychain::NoError && key.size() == kKeySize) {
        FKey = key;
        return FKey;
      }
    }
    TtmLog::Warn(QStringLiteral("The secret service does not answer (%1); the key file is used.")
                     .arg(read.errorString()),
                 kDataProtectionSource);
    // The fallback's key is not kept in FKey, so the next call tries the secret service again.
    return FFallback.Key();
  }

 private:
  // Makes the asynchronous job a blocking call. The connection is made before the start so that
  // the end cannot be missed. Events of this thread are still handled meanwhile, so other code may
  // run during the wait.
  static void Run(QKeychain::Job& AJob) {
    QEventLoop loop;
    QObject::connect(&AJob, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    AJob.start();
    loop.exec();
  }
  TmvKeyStore& FFallback;
  QByteArray FKey;
};

TmvKeyStore*& Installed() {
  static TmvKeyStore* store = nullptr;
  return store;
}

TmvKeyStore& DefaultStore() {
  // The file store comes first because the keychain store refers to it; statics are destroyed in
  // reverse order, so it also outlives it.
  static TmvFileKeyStore file(KeyFilePath(), EarlierKeyFilePath());
  static TmvKeychainKeyStore keychain(file);
  const bool useKeychain =
      !tmplatform::HasHomeOverride() && qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
  return useKeychain ? static_cast<TmvKeyStore&>(keychain) : file;
}

// AES-256-GCM in one pass. ATag is a result when encrypting and the expected value when
// decrypting. After false, AOutput may hold unverified bytes and must be dropped.
bool Crypt(bool AEncrypt, const QByteArray& AKey, const QByteArray& ANonce, const QByteArray& AAad,
           const QByteArray& AInput, QByteArray& AOutput, QByteArray& ATag) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                      EVP_CIPHER_CTX_free);
  if (!ctx) return false;
  const auto* key = reinterpret_cast<const unsigned char*>(AKey.constData());
  const auto* nonce = reinterpret_cast<const unsigned char*>(ANonce.constData());
  // The cipher is set first, then the nonce length, and only then key and nonce, since the length
  // must be fixed before the nonce is read.
  if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, AEncrypt) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_CipherInit_ex(ctx.get(), nullptr, nullptr, key, nonce, AEncrypt) != 1)
    return false;
  int length = 0;
  // A null output makes this update take the additional data, which is authenticated but not
  // encrypted.
  if (EVP_CipherUpdate(ctx.get(), nullptr, &length,
                       reinterpret_cast<const unsigned char*>(AAad.constData()), int(AAad.size())) != 1)
    return false;
  // GCM adds no padding, so input and output have the same length.
  AOutput.resize(AInput.size());
  if (!AInput.isEmpty() &&
      EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(AOutput.data()), &length,
                       reinterpret_cast<const unsigned char*>(AInput.constData()), int(AInput.size())) != 1)
    return false;
  if (!AEncrypt && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, ATag.data()) != 1)
    return false;
  unsigned char rest[16];
  if (EVP_CipherFinal_ex(ctx.get(), rest, &length) != 1) return false;  // a wrong tag fails here
  if (AEncrypt) {
    ATag.resize(kTagSize);
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, ATag.data()) != 1) return false;
  }
  return true;
}

}  // namespace

QString KeyFilePath() {
  return tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::AppData) +
         QStringLiteral("/Mavrel/Tallymar/protection.key");
}

QString EarlierKeyFilePath() {
  return tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::LocalAppData) + QStringLiteral("/protection.key");
}

void TmvFileKeyStore::TakeOverEarlierFile() {
  if (FEarlierPath.isEmpty() || FEarlierPath == FPath) return;
  const QFileInfo earlier(FEarlierPath);
  const QFileInfo target(FPath);
  // A target that exists is never replaced, as it may hold the key in use. The link test is
  // separate because exists() is false for a dangling link.
  if (earlier.isSymLink() || !earlier.isFile() || target.exists() || target.isSymLink()) return;
  QDir().mkpath(target.path());
  // A rename keeps the file's owner-only rights; across file systems a copy does it.
  if (!QFile::rename(FEarlierPath, FPath)) {
    if (!tmplatform::CopyRegularFile(FEarlierPath, FPath)) {
      TtmLog::Warn(QStringLiteral("The key file %1 cannot be moved to %2.").arg(FEarlierPath, FPath),
                   kDataProtectionSource);
      return;
    }
    QFile::setPermissions(FPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::remove(FEarlierPath);
  }
  TtmLog::Info(QStringLiteral("The key file moved from %1 to %2.").arg(FEarlierPath, FPath), kDataProtectionSource);
}

QByteArray TmvFileKeyStore::NoKey(const QString& AWhy) {
  if (AWhy != FToldWhy) TtmLog::Warn(AWhy, kDataProtectionSource);
  FToldWhy = AWhy;
  return {};
}

QByteArray TmvFileKeyStore::Key() {
  if (!FKey.isEmpty()) return FKey;
  // Must come before the file is examined, so that a key moved just now is found at FPath in the
  // same call.
  TakeOverEarlierFile();
  const QFileInfo info(FPath);
  if (info.isSymLink()) return NoKey(QStringLiteral("%1 is a link; no key is read through it.").arg(FPath));
  QFile file(FPath);
  if (info.exists()) {
    // Only a regular file is read: a FIFO in its place would never answer.
    QString why;
    if (tmplatform::OpenRegularFile(file, &why)) {
      // One byte more than a key is asked for, so that a longer file shows: one of 40 bytes gives
      // 33 here and is refused.
      const QByteArray key = file.read(kKeySize + 1);
      if (key.size() == kKeySize) FKey = key;
      else why = QStringLiteral("it does not hold a key");
    }
    // An unusable file is left as it is and no new key is made in its place.
    if (FKey.isEmpty()) return NoKey(QStringLiteral("The key file %1 cannot be used (%2).").arg(FPath, why));
    FToldWhy.clear();
    return FKey;
  }
  QDir().mkpath(info.path());
  const QByteArray key = RandomBytes(kKeySize);
  // NewOnly fails when the file has appeared since the check, so a key written by another process
  // is not overwritten; the next call then reads that file.
  if (key.size() != kKeySize ||
      !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write(key) != kKeySize || !file.flush()) {
    return NoKey(QStringLiteral("Cannot create the key file %1.").arg(FPath));
  }
  FKey = key;
  FToldWhy.clear();
  return FKey;
}

TmvKeyStore& CurrentKeyStore() {
  TmvKeyStore* store = Installed();
  return store ? *store : DefaultStore();
}

// Only the pointer is kept: the caller owns the store and must keep it alive while it is in place.
TmvKeyStore* SetKeyStore(TmvKeyStore* AStore) {
  TmvKeyStore* previous = Installed();
  Installed() = AStore;
  return previous;
}

// The least size is 5 + 12 + 16 = 33 bytes, the blob of an empty text. The version byte is not
// looked at here; Unprotect checks it.
bool IsProtected(const QByteArray& ABlob) {
  return ABlob.size() >= kHeaderSize + kNonceSize + kTagSize && ABlob.startsWith(kMark);
}

QByteArray Protect(const QString& AText) {
  const QByteArray key = CurrentKeyStore().Key();
  if (key.size() != kKeySize) return {};
  QByteArray header(kMark, kMarkSize);
  header.append(kVersion);
  // Each blob needs a fresh nonce: GCM loses its protection when one repeats under the same key.
  const QByteArray nonce = RandomBytes(kNonceSize);
  QByteArray cipher, tag;
  if (nonce.size() != kNonceSize || !Crypt(true, key, nonce, header, AText.toUtf8(), cipher, tag))
    return {};
  // For "abc" this gives 5 + 12 + 3 + 16 = 36 bytes. Unprotect cuts the blob by the same sizes, so
  // the order here must match it.
  return header + nonce + cipher + tag;
}

std::optional<QString> Unprotect(const QByteArray& ABlob, QString* AWhy) {
  const auto fail = [AWhy](const char* AText) {
    if (AWhy) *AWhy = QLatin1String(AText);
    return std::nullopt;
  };
  if (!IsProtected(ABlob) || ABlob.at(kMarkSize) != kVersion) return fail("it is no protected value of this program");
  const QByteArray key = CurrentKeyStore().Key();
  if (key.size() != kKeySize) return fail("the protection key cannot be had");
  const QByteArray header = ABlob.left(kHeaderSize);
  const QByteArray nonce = ABlob.mid(kHeaderSize, kNonceSize);
  // What remains between nonce and tag, 36 - 5 - 12 - 16 = 3 bytes for "abc". IsProtected has
  // ruled out a negative length.
  const QByteArray cipher = ABlob.mid(kHeaderSize + kNonceSize, ABlob.size() - kHeaderSize - kNonceSize - kTagSize);
  QByteArray tag = ABlob.right(kTagSize);
  QByteArray plain;
  if (!Crypt(false, key, nonce, header, cipher, plain, tag))
    return fail("it does not open under this user's protection key");
  return QString::fromUtf8(plain);
}

}  // namespace tmDataProtection
