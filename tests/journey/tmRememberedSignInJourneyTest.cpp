// A user who asked to be remembered and signed in automatically starts the program.
// With the key that protects the remembered id and password at hand, the start signs
// in silently. With the key file unusable (a FIFO, a folder, a link to a device, a
// dangling link), the remembered values cannot be read: no sign-in goes out with an
// empty id; the Sign In window asks as at a first sign-in.

#include "online/network/mvSignIn.h"
#include "online/network/tmDataProtection.h"
#include "tmDoubleService.h"
#include "tmJourneyFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace tmjourney {
namespace {

const QString kUser = QStringLiteral("hana@charterer.example");
const QString kPassword = QStringLiteral("Passage-2026");

class RememberedSignInJourney : public JourneyTest {
 protected:
  void SetUp() override {
    JourneyTest::SetUp();
    // The home's own key file, as the program uses it without a desktop keyring.
    FKeys = std::make_unique<tmDataProtection::TmvFileKeyStore>(tmDataProtection::KeyFilePath());
    FPrevious = tmDataProtection::SetKeyStore(FKeys.get());
  }
  void TearDown() override {
    tmDataProtection::SetKeyStore(FPrevious);
    JourneyTest::TearDown();
  }

  // What an earlier sign-in with "Remember my ID", "Remember my Password" and "Sign me
  // in automatically" ticked left behind: the three choices and the two values,
  // protected under the key in the home's key file.
  void RememberSignIn() {
    ReturningUser();
    TmvSignIn signIn;
    signIn.SetREG_KEY_Product(QStringLiteral("Software\\Mavrel\\Tallymar"));
    signIn.SetActive(true);
    signIn.HandleSignIn({kUser, kPassword, true, true, true});
    ASSERT_TRUE(QFileInfo(tmDataProtection::KeyFilePath()).isFile());
    // The program's start reads the key file anew.
    FKeys = std::make_unique<tmDataProtection::TmvFileKeyStore>(tmDataProtection::KeyFilePath());
    tmDataProtection::SetKeyStore(FKeys.get());
  }

  std::unique_ptr<tmDataProtection::TmvFileKeyStore> FKeys;
  tmDataProtection::TmvKeyStore* FPrevious = nullptr;
};

TEST_F(RememberedSignInJourney, WithItsKeyTheStartSignsInSilently) {
  RememberSignIn();
  Run([](TDriver& d) {
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().endsWith("[" + kUser + "] Signed In"); }))
        << d.WorkbookTitle().toStdString() << " | " << d.ModalBox().toStdString();
    EXPECT_FALSE(d.HasWindow(QStringLiteral("Sign In")));
  });
  EXPECT_EQ(ServiceDouble().SignInUserIds(), QStringList{kUser});
}

struct TUnusableKeyFile {
  const char* Name;
  // Puts it in the key file's place (the file is gone).
  void (*Make)(const QString& APath);
};

void MakeFifo(const QString& APath) { ASSERT_EQ(::mkfifo(QFile::encodeName(APath).constData(), 0600), 0); }
void MakeFolder(const QString& APath) { ASSERT_TRUE(QDir().mkdir(APath)); }
void MakeDeviceLink(const QString& APath) {
  ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(APath).constData()), 0);
}
void MakeDanglingLink(const QString& APath) {
  ASSERT_EQ(::symlink(QFile::encodeName(APath + ".gone").constData(), QFile::encodeName(APath).constData()), 0);
}

const TUnusableKeyFile kUnusableKeyFiles[] = {
    {"Fifo", MakeFifo}, {"Folder", MakeFolder}, {"DeviceLink", MakeDeviceLink}, {"DanglingLink", MakeDanglingLink}};

class UnusableKeyFileJourney : public RememberedSignInJourney,
                               public ::testing::WithParamInterface<TUnusableKeyFile> {};

TEST_P(UnusableKeyFileJourney, BringsTheSignInWindowAndNoSignInWithAnEmptyId) {
  RememberSignIn();
  const QString keyFile = tmDataProtection::KeyFilePath();
  ASSERT_TRUE(QFile::remove(keyFile));
  GetParam().Make(keyFile);
  if (HasFatalFailure()) return;
  Run([](TDriver& d) {
    // The Sign In window, as at a first sign-in: nothing in its fields, the user's
    // choices as they were.
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("Sign In"))) << d.WindowTitles().join('|').toStdString();
    EXPECT_EQ(d.FieldText(QStringLiteral("UserID")), "");
    EXPECT_EQ(d.FieldText(QStringLiteral("Password")), "");
    EXPECT_EQ(d.CheckState(QStringLiteral("Sign me in automatically")), "checked");
    // The user types them again and is signed in.
    ASSERT_TRUE(SignIn(d, kUser, kPassword));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().endsWith("[" + kUser + "] Signed In"); }))
        << d.WorkbookTitle().toStdString() << " | " << d.ModalBox().toStdString();
  });
  // Only the sign-in the user made went out.
  EXPECT_EQ(ServiceDouble().SignInUserIds(), QStringList{kUser});
  // Nothing was made where the dangling link leads.
  EXPECT_FALSE(QFileInfo::exists(keyFile + ".gone"));
}

INSTANTIATE_TEST_SUITE_P(KeyFiles, UnusableKeyFileJourney, ::testing::ValuesIn(kUnusableKeyFiles),
                         [](const ::testing::TestParamInfo<TUnusableKeyFile>& AInfo) {
                           return std::string(AInfo.param.Name);
                         });

}  // namespace
}  // namespace tmjourney
