// Protection of remembered secrets: round trip, tampering, another key, and the key
// file (owner-only, never read through a link).

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "online/network/tmDataProtection.h"
#include "tmTestSupport.h"

#include <QDir>

namespace {

using namespace tmDataProtection;

TEST(DataProtection, RoundTripTamperingAndOtherKeys) {
  QTemporaryDir dir;
  TmvFileKeyStore mine(dir.filePath("mine.key"));
  TmvKeyStore* previous = SetKeyStore(&mine);

  const QByteArray blob = Protect(QString::fromUtf8("pässwörd Ω"));
  // Mark 4, version 1, nonce 12, the UTF-8 text 13 (p s s w r d, the blank: 7 bytes;
  // "ä", "ö", "Ω": 2 bytes each), tag 16.
  ASSERT_EQ(blob.size(), 4 + 1 + 12 + 13 + 16);
  EXPECT_TRUE(blob.startsWith("TMDP"));
  EXPECT_EQ(Unprotect(blob).value_or("x"), QString::fromUtf8("pässwörd Ω"));
  EXPECT_NE(Protect("same"), Protect("same"));  // a fresh nonce each time
  EXPECT_EQ(Unprotect(Protect(QString())).value_or("x"), "");

  QByteArray tampered = blob;
  tampered[20] = char(tampered[20] ^ 1);
  EXPECT_FALSE(Unprotect(tampered).has_value());
  EXPECT_FALSE(Unprotect("TMDP").has_value());
  EXPECT_FALSE(Unprotect(QByteArray(40, 'x')).has_value());

  TmvFileKeyStore other(dir.filePath("other.key"));
  SetKeyStore(&other);
  EXPECT_FALSE(Unprotect(blob).has_value());
  SetKeyStore(previous);

  // The key file is the user's alone.
  const QFileDevice::Permissions perms = QFileInfo(dir.filePath("mine.key")).permissions();
  EXPECT_TRUE(perms & QFileDevice::ReadOwner);
  EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
}

TEST(DataProtection, KeyFileThroughALinkOrOfAnotherSizeIsRefused) {
  QTemporaryDir dir;
  {
    QFile target(dir.filePath("target"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(QByteArray(32, 'k'));
  }
  ASSERT_TRUE(QFile::link(dir.filePath("target"), dir.filePath("link.key")));
  EXPECT_TRUE(TmvFileKeyStore(dir.filePath("link.key")).Key().isEmpty());
  {
    QFile shortKey(dir.filePath("short.key"));
    ASSERT_TRUE(shortKey.open(QIODevice::WriteOnly));
    shortKey.write(QByteArray(31, 'k'));
  }
  TmvFileKeyStore bad(dir.filePath("short.key"));
  EXPECT_TRUE(bad.Key().isEmpty());
  TmvKeyStore* previous = SetKeyStore(&bad);
  EXPECT_TRUE(Protect("x").isEmpty());  // no key, nothing protected
  SetKeyStore(previous);
}

// The key file lies in the product's data folder, where cache cleaners do not reach;
// one an earlier version kept in the cache folder moves there on first use, same key,
// still owner-only, so that the secrets it protects stay readable.
TEST(DataProtection, TheKeyLivesInTheDataFolderAndAnEarlierOneMovesThere) {
  tmtest::ScopedHome home;
  EXPECT_EQ(KeyFilePath(), home.Path() + "/AppData/Roaming/Mavrel/Tallymar/protection.key");
  EXPECT_EQ(EarlierKeyFilePath(), home.Path() + "/AppData/Local/protection.key");

  const QByteArray earlier(32, 'e');
  ASSERT_TRUE(QDir().mkpath(QFileInfo(EarlierKeyFilePath()).path()));
  {
    QFile file(EarlierKeyFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
  }
  ASSERT_TRUE(QFile::setPermissions(EarlierKeyFilePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  TmvFileKeyStore store(KeyFilePath(), EarlierKeyFilePath());
  EXPECT_EQ(store.Key(), earlier);
  EXPECT_FALSE(QFileInfo::exists(EarlierKeyFilePath()));
  EXPECT_EQ(QFile::permissions(KeyFilePath()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
            QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // A key already in place is kept; a stray earlier file is left alone.
  {
    QFile file(EarlierKeyFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(32, 'x'));
  }
  EXPECT_EQ(TmvFileKeyStore(KeyFilePath(), EarlierKeyFilePath()).Key(), earlier);
}

}  // namespace
