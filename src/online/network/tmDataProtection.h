#pragma once

// Per-user protection of remembered secrets (sign-in values, proxy passwords), in
// place of the system's per-user data protection: AES-256-GCM under a random key of
// the user. The key lives in the desktop's secret service (QtKeychain) or, where none
// answers (and always under TALLYMAR_HOME), in a file readable only by the user in the
// product's data folder ("protection.key" beside the user's history): never in a cache
// folder, which cleaners empty (the secrets would be lost with it). A key file that an
// earlier version kept in the cache folder is moved there on first use.
//
// A protected blob is "TMDP", a version byte, a 12-byte nonce, the ciphertext and a
// 16-byte tag. The mark lets readers tell a blob of this kind that fails to open
// (another user's, another key) from values of earlier versions in other forms.

#include <QByteArray>
#include <QString>

#include <optional>

namespace tmDataProtection {

// Where the user's key is kept.
class TmvKeyStore {
 public:
  virtual ~TmvKeyStore() = default;
  // The key (32 bytes), made and stored on first use; empty when none can be had.
  virtual QByteArray Key() = 0;
};

// The key in a file of its own, created owner-only and exclusively; a link or a file
// of another length in its place is refused (no key). AEarlierPath, when given, is
// where an earlier version kept the file: a key there (and none at APath) is moved to
// APath before one is made.
//
// A key file that cannot be used is retried at every use (it may be mended while the
// program runs), but the log tells why once, until the reason changes.
class TmvFileKeyStore : public TmvKeyStore {
 public:
  explicit TmvFileKeyStore(QString APath, QString AEarlierPath = {})
      : FPath(std::move(APath)), FEarlierPath(std::move(AEarlierPath)) {}
  QByteArray Key() override;

 private:
  void TakeOverEarlierFile();
  QByteArray NoKey(const QString& AWhy);
  QString FPath;
  QString FEarlierPath;
  QByteArray FKey;
  QString FToldWhy;
};

// Where the key file of the default store lies, and where earlier versions kept it.
QString KeyFilePath();
QString EarlierKeyFilePath();

// The store in use: the secret service when one answers and no TALLYMAR_HOME is set,
// else the key file in the per-user data folder.
TmvKeyStore& CurrentKeyStore();
// Puts a store in place (nullptr restores the default) and answers the previous one.
TmvKeyStore* SetKeyStore(TmvKeyStore* AStore);

// True when the bytes carry the mark of a protected blob.
bool IsProtected(const QByteArray& ABlob);
// The text (UTF-8) protected under the user's key; empty when no key can be had.
QByteArray Protect(const QString& AText);
// The text of a blob of this kind; none when the bytes are no such blob or do not
// open under the user's key, with the reason in AWhy (when given): no key can be had,
// or the blob does not open under the key there is.
std::optional<QString> Unprotect(const QByteArray& ABlob, QString* AWhy = nullptr);

}  // namespace tmDataProtection
