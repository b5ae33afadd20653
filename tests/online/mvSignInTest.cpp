// The sign-in component: remembered values in the protected and the earlier RC4 form,
// the legacy values of the maker's earlier programs, remembered values that cannot be
// read, the sign-in handler, Connect and the web links.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

#include "common/crypto/RC4.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvNetworkRegistry.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmDataProtection.h"
#include "platform/tmAnsiCodePage.h"
#include "platform/tmPlatformPaths.h"
#include "tmLoggedWarnings.h"
#include "tmOnlineTestSupport.h"
#include "tmTestSupport.h"

namespace R = mvNetworkRegistry;

namespace {

const QString kSignInProduct = QStringLiteral("Software\\Mavrel\\Tallymar\\");
const QString kLegacy = QStringLiteral("Software\\Mavrel Service");
// The shipped legacy keys, quoted.
const QByteArray kUserKey("BrunvikOtterHallsQZ%^&*");
const QByteArray kPasswordKey("GlendorFrostMarrowQuilbyx%^&*");

class SignIn : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
  }
  void TearDown() override {
    tmDataProtection::SetKeyStore(previous_);
    home_.reset();
  }
  static void WriteLegacy(const QString& AKey, const QString& AName, const QByteArray& ARC4Key,
                          const QString& AText) {
    R::WriteBinary(AKey, AName, RC4::RC4Crypt(ARC4Key, tmplatform::StringToAnsi(AText)));
  }
  static std::unique_ptr<TmvSignIn> Make() {
    auto signIn = std::make_unique<TmvSignIn>();
    signIn->SetREG_KEY_Product(kSignInProduct);
    return signIn;
  }
  std::unique_ptr<tmtest::ScopedHome> home_;
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
};

TEST_F(SignIn, RememberedIdFallsBackToTheLegacyValue) {
  R::WriteBool(kSignInProduct, "RememberID", true);
  {
    auto signIn = Make();
    signIn->SetActive(true);
    EXPECT_EQ(signIn->UserID(), "");  // both missing
  }
  WriteLegacy(kLegacy, "User", kUserKey, " legacy.user ");
  auto signIn = Make();
  signIn->SetActive(true);
  EXPECT_TRUE(signIn->RememberID());
  EXPECT_EQ(signIn->UserID(), "legacy.user");  // trimmed
  EXPECT_EQ(signIn->Password(), "");           // RememberPassword not set
}

TEST_F(SignIn, EarlierPasswordIsReadThenProtectedThenDeleted) {
  R::WriteBool(kSignInProduct, "RememberID", true);
  R::WriteBool(kSignInProduct, "RememberPassword", true);
  WriteLegacy(kSignInProduct, "Sign in Password", kPasswordKey, "pässwörd");
  auto signIn = Make();
  int signIns = 0;
  signIn->OnSignIn = [&] {
    ++signIns;
    signIn->SetConnected(true);
  };
  signIn->SetActive(true);
  EXPECT_EQ(signIn->Password(), "pässwörd");

  // Signing in stores it protected; " user1 " is kept as "user1".
  EXPECT_TRUE(signIn->HandleSignIn({" user1 ", signIn->Password(), true, true, false}));
  EXPECT_EQ(signIns, 1);
  EXPECT_EQ(signIn->UserID(), "user1");
  const std::optional<QByteArray> blob = R::ReadBinary(kSignInProduct, "Sign in Password");
  ASSERT_TRUE(blob.has_value());
  EXPECT_TRUE(tmDataProtection::IsProtected(*blob));
  EXPECT_FALSE(blob->contains(tmplatform::StringToAnsi(u"pässwörd")));
  auto again = Make();
  again->SetActive(true);
  EXPECT_EQ(again->UserID(), "user1");
  EXPECT_EQ(again->Password(), "pässwörd");

  // Clearing "Remember my Password" and signing in deletes the value.
  again->HandleSignIn({"user1", "pässwörd", true, false, false});
  EXPECT_FALSE(R::ReadBinary(kSignInProduct, "Sign in Password").has_value());
  EXPECT_FALSE(R::ReadBool(kSignInProduct, "RememberPassword", true));

  // A protected value under another user's key reads empty, not as the RC4 form.
  tmDataProtection::TmvFileKeyStore other(keys_.filePath("b.key"));
  tmDataProtection::SetKeyStore(&other);
  EXPECT_EQ(TmvSignIn::ReadRemembered(kSignInProduct, "Sign in User", false), "");
  tmDataProtection::SetKeyStore(store_.get());
}

// The earlier programs' password (RC4 under "Software\Mavrel Service") is moved into
// the protected store as soon as it is read and removed from where it was; a sign-in
// with "remember my password" cleared leaves no copy anywhere. The hives that hold
// the remembered values are the user's alone.
TEST_F(SignIn, TheLegacyPasswordIsRemovedOnceStoredAnew) {
  R::WriteBool(kSignInProduct, "RememberPassword", true);
  WriteLegacy(kLegacy, "Password", kPasswordKey, "old-secret");
  WriteLegacy(kLegacy, "User", kUserKey, "ann");
  {
    auto signIn = Make();
    signIn->SetActive(true);
    EXPECT_EQ(signIn->Password(), "old-secret");
  }
  EXPECT_FALSE(R::ReadBinary(kLegacy, "Password").has_value());
  const std::optional<QByteArray> stored = R::ReadBinary(kSignInProduct, "Sign in Password");
  ASSERT_TRUE(stored.has_value());
  EXPECT_TRUE(tmDataProtection::IsProtected(*stored));
  EXPECT_TRUE(R::ReadBinary(kLegacy, "User").has_value());  // a user id is no secret: left for the earlier programs
  {
    auto again = Make();
    again->SetActive(true);
    EXPECT_EQ(again->Password(), "old-secret");
  }

  // Written again by an earlier program, then a sign-in without remembering.
  WriteLegacy(kLegacy, "Password", kPasswordKey, "old-secret");
  R::WriteBool(kSignInProduct, "RememberPassword", false);
  auto signIn = Make();
  signIn->SetActive(true);
  signIn->OnSignIn = [&] { signIn->SetConnected(true); };
  EXPECT_TRUE(signIn->HandleSignIn({"ann", "new-secret", false, false, false}));
  EXPECT_FALSE(R::ReadBinary(kLegacy, "Password").has_value());
  EXPECT_FALSE(R::ReadBinary(kSignInProduct, "Sign in Password").has_value());

  const QDir hives(tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry));
  const QStringList files = hives.entryList({"*.ini"}, QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& name : files) {
    const QFileDevice::Permissions others = QFile::permissions(hives.filePath(name)) &
                                           ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_EQ(others, QFileDevice::Permissions()) << name.toStdString();
  }
  EXPECT_EQ(QFile::permissions(hives.path()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup |
                                                QFileDevice::ExeOther | QFileDevice::ExeGroup),
            QFileDevice::Permissions());
}

TEST_F(SignIn, InactiveComponentWritesNothing) {
  auto signIn = Make();
  signIn->HandleSignIn({"user", "pw", true, true, true});
  EXPECT_FALSE(R::ReadBinary(kSignInProduct, "Sign in User").has_value());
  EXPECT_FALSE(R::ReadBool(kSignInProduct, "SignInAuto", false));
  EXPECT_FALSE(signIn->Connected());
}

// Automatic sign-in runs only with a user id and a password to send. A remembered
// value whose key is lost (the key file unusable, or another key in its place)
// counts as not remembered; the reason names which and why, and the key file's own
// trouble is logged once however often the values are read.
TEST_F(SignIn, ARememberedValueThatCannotBeReadIsNotUsedForAutomaticSignIn) {
  const QString keyFile = keys_.filePath("a.key");
  const auto remember = [&](bool AID, bool APassword, bool AAuto) {
    auto signIn = Make();
    signIn->SetActive(true);
    signIn->HandleSignIn({"hana", "secret", AID, APassword, AAuto});
  };
  const auto replaceKeyFile = [&](const std::function<void()>& AMake) {
    ASSERT_TRUE(QFile::remove(keyFile));
    AMake();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keyFile);
    tmDataProtection::SetKeyStore(store_.get());
  };
  const auto canSignIn = [&](QString& AWhy) {
    auto signIn = Make();
    signIn->SetActive(true);
    return signIn->CanSignInAutomatically(&AWhy);
  };
  QString why;

  remember(true, true, true);
  EXPECT_TRUE(canSignIn(why)) << why.toStdString();
  remember(true, true, false);
  EXPECT_FALSE(canSignIn(why));
  EXPECT_EQ(why, "Automatic sign-in is off.");
  // Nothing remembered (or nothing could be stored): nothing to sign in with.
  remember(false, true, true);
  EXPECT_FALSE(canSignIn(why));
  EXPECT_EQ(why, "No user id is remembered.");
  remember(true, false, true);
  EXPECT_FALSE(canSignIn(why));
  EXPECT_EQ(why, "No password is remembered.");

  const struct {
    const char* kind;
    std::function<void()> make;
    QString keyTrouble;  // what the log says of the key file
  } unusable[] = {
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(keyFile).constData(), 0600), 0); },
       "The key file " + keyFile + " cannot be used (it is not a regular file)."},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(keyFile)); },
       "The key file " + keyFile + " cannot be used (it is a folder, not a file)."},
      {"a link to a device", [&] { ASSERT_TRUE(QFile::link("/dev/zero", keyFile)); },
       keyFile + " is a link; no key is read through it."},
      {"a dangling link", [&] { ASSERT_TRUE(QFile::link(keyFile + ".gone", keyFile)); },
       keyFile + " is a link; no key is read through it."},
      {"a file too short", [&] { ASSERT_TRUE(QFile(keyFile).open(QIODevice::WriteOnly)); },
       "The key file " + keyFile + " cannot be used (it does not hold a key)."},
  };
  for (const auto& u : unusable) {
    SCOPED_TRACE(u.kind);
    remember(true, true, true);
    replaceKeyFile(u.make);
    const QStringList warnings = tmtest::LoggedWarnings([&] {
      EXPECT_FALSE(canSignIn(why));
      EXPECT_EQ(why, "The remembered user id and password cannot be read (the protection key cannot be had).");
      // Read again (the Sign In window reloads them): empty, and no second warning.
      auto signIn = Make();
      signIn->SetActive(true);
      EXPECT_EQ(signIn->UserID(), "");
      EXPECT_EQ(signIn->Password(), "");
      EXPECT_TRUE(signIn->RememberID());
    });
    EXPECT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings.join(QString()).endsWith(u.keyTrouble)) << warnings.join('\n').toStdString();
    // A usable key file again for the next round.
    QFile::remove(keyFile);
    QDir(keyFile).removeRecursively();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keyFile);
    tmDataProtection::SetKeyStore(store_.get());
  }

  // Another key in the file's place: the values do not open under it.
  remember(true, true, true);
  replaceKeyFile([&] {
    tmDataProtection::TmvFileKeyStore other(keyFile);
    EXPECT_EQ(other.Key().size(), 32);
  });
  EXPECT_FALSE(canSignIn(why));
  EXPECT_EQ(why, "The remembered user id and password cannot be read (it does not open under this user's protection "
                 "key).");

  // Only the password lost, with its earlier programs' copy gone: the id alone is no
  // sign-in.
  remember(true, true, true);
  R::WriteBinary(kSignInProduct, "Sign in Password", QByteArray("TMDP\x01") + QByteArray(40, 'x'));
  EXPECT_FALSE(canSignIn(why));
  EXPECT_EQ(why, "The remembered password cannot be read (it does not open under this user's protection key).");
}

TEST_F(SignIn, ConnectDialogAndLinks) {
  tmonlinetest::RecordingOnlineUI ui;
  auto signIn = Make();
  // Without a dialog and without showing: nothing happens, True.
  EXPECT_TRUE(signIn->Connect(false));
  EXPECT_EQ(ui.SignInDialogs, 0);
  EXPECT_FALSE(signIn->isVisible());
  EXPECT_FALSE(signIn->SignInButtonEnabled());
  // Showing runs the dialog through the UI and keeps its result.
  ui.SignInResult = TmvSignIn::kOK;
  EXPECT_TRUE(signIn->Connect(true));
  EXPECT_EQ(ui.SignInDialogs, 1);
  EXPECT_EQ(signIn->ModalResult(), TmvSignIn::kOK);
  EXPECT_TRUE(signIn->Active());  // activated to show the dialog

  int signOuts = 0, settings = 0;
  signIn->OnSignOut = [&] { ++signOuts; };
  signIn->OnNetworkSettingsChanged = [&] { ++settings; };
  signIn->HandleCancel();
  signIn->HandleNetworkSettings();
  EXPECT_EQ(signOuts, 1);
  EXPECT_EQ(settings, 1);

  // Web links need the network options; the query carries product, build, no ids.
  signIn->OpenWebLink(TmvSignInLink::slSignUp);
  EXPECT_TRUE(ui.Pages.isEmpty());
  TmvNetworkOptions options;
  signIn->SetNetworkOptions(&options);
  signIn->SetProductCode("TY");
  signIn->SetPRODUCT_BUILD("3218");
  signIn->OpenWebLink(TmvSignInLink::slForgotPassword);
  ASSERT_EQ(ui.Pages.size(), 1);
  EXPECT_TRUE(ui.Pages[0].contains("/login/findpasswd.php?pc=TY&build=3218&userid=&sid=&alter=false"))
      << ui.Pages[0].toStdString();

  signIn->SetSessionID("s1");
  signIn->SetConnected(true);
  signIn->ResetSession();
  EXPECT_FALSE(signIn->Connected());
  EXPECT_EQ(signIn->SessionID(), "");
}

}  // namespace
