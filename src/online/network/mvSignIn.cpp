/*
 * Keeps the sign-in state between the registry, the dialog and the owner's callbacks.
 * SetActive(true) loads the remembered values, ShowModal does so before the dialog opens, and the
 * dialog's HandleSignIn stores the choices, saves them and raises OnSignIn, during which the owner
 * is expected to set Connected. Saving works only while active. Both remembered values pass
 * through ReadRemembered and WriteRemembered, so reading accepts the protected and the RC4 form
 * while writing produces only the protected one.
 */
#include "mvSignIn.h"

#include "common/crypto/RC4.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/text/mvURL.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvNetworkRegistry.h"
#include "online/network/tmDataProtection.h"
#include "online/tmOnlineUI.h"
#include "platform/tmAnsiCodePage.h"

namespace R = mvNetworkRegistry;

namespace {

const QString kLegacy = QLatin1String(TmvSignIn::kLegacyKey);

}  // namespace

TmvSignIn::~TmvSignIn() { ResetSession(); }

void TmvSignIn::ResetSession() {
  FConnected = false;
  FSessionID.clear();
}

// AUnreadable is written only when a protected value fails to open, so the caller clears it first.
// A missing or empty value gives empty text and no reason.
QString TmvSignIn::ReadRemembered(const QString& AKey, const QString& AName, bool AIsPassword,
                                  QString* AUnreadable) {
  const std::optional<QByteArray> blob = R::ReadBinary(AKey, AName);
  if (!blob || blob->isEmpty()) return {};
  // This test has to come before the RC4 step: RC4 has no integrity check and would turn a
  // protected blob into garbage text instead of failing.
  if (tmDataProtection::IsProtected(*blob)) {
    QString why;
    const std::optional<QString> text = tmDataProtection::Unprotect(*blob, &why);
    if (!text && AUnreadable) *AUnreadable = why;
    return text.value_or(QString()).trimmed();
  }
  using tmBuiltInSettings::TtmeBuiltInKey;
  // User id and password are enciphered under different keys, so a wrong AIsPassword yields
  // unreadable text, not an error.
  const QByteArray key = tmBuiltInSettings::Key(AIsPassword ? TtmeBuiltInKey::bkSignInPassword
                                                            : TtmeBuiltInKey::bkSignInUserID);
  // RC4 is symmetric, so the same call deciphers. The result is text in an ANSI code page, not
  // UTF-16.
  return tmplatform::AnsiToString(RC4::RC4Crypt(key, *blob)).trimmed();
}

void TmvSignIn::WriteRemembered(const QString& AKey, const QString& AName, const QString& AText) {
  const QString text = AText.trimmed();
  if (text.isEmpty()) {
    R::DeleteValue(AKey, AName);
    return;
  }
  const QByteArray blob = tmDataProtection::Protect(text);
  if (blob.isEmpty()) {
    // No key: the value is not remembered rather than stored in a weaker form.
    R::DeleteValue(AKey, AName);
    return;
  }
  R::WriteBinary(AKey, AName, blob);
}

// Setting True again reloads and so overwrites unsaved changes; setting False keeps the values in
// memory but makes Save do nothing.
void TmvSignIn::SetActive(bool AValue) {
  FActive = AValue;
  if (FActive) Load();
}

// When a remember flag is off, its field is not touched and keeps the value it had before the
// load.
void TmvSignIn::Load() {
  FRememberID = R::ReadBool(FREG_KEY_Product, QStringLiteral("RememberID"), false);
  FRememberPassword = R::ReadBool(FREG_KEY_Product, QStringLiteral("RememberPassword"), false);
  FSignInAuto = R::ReadBool(FREG_KEY_Product, QStringLiteral("SignInAuto"), false);
  FUnreadableID.clear();
  FUnreadablePassword.clear();
  if (FRememberID) {
    FUserID = ReadRemembered(FREG_KEY_Product, QStringLiteral("Sign in User"), false, &FUnreadableID);
    // The fallback passes no AUnreadable, so the reason found under the product key survives when
    // the legacy key has nothing either.
    if (FUserID.isEmpty()) FUserID = ReadRemembered(kLegacy, QStringLiteral("User"), false);
    // The earlier programs' copy stood in for it.
    if (!FUserID.isEmpty()) FUnreadableID.clear();
  }
  if (FRememberPassword) {
    const QString name = QStringLiteral("Sign in Password");
    FPassword = ReadRemembered(FREG_KEY_Product, name, true, &FUnreadablePassword);
    if (FPassword.isEmpty()) FPassword = ReadRemembered(kLegacy, QStringLiteral("Password"), true);
    if (!FPassword.isEmpty()) FUnreadablePassword.clear();
    // A password read from an earlier, merely enciphered form moves into the
    // protected store at once; the earlier copy goes once the new one is written.
    const std::optional<QByteArray> stored = R::ReadBinary(FREG_KEY_Product, name);
    // True when the password came in RC4 form from the product key, or from the legacy key with
    // nothing stored under the product key. A value already protected is not written again.
    if (!FPassword.isEmpty() && !(stored && tmDataProtection::IsProtected(*stored))) {
      WriteRemembered(FREG_KEY_Product, name, FPassword);
      // Writes swallow their errors, and WriteRemembered deletes the value when protection fails.
      // Reading it back makes sure the legacy copy is removed only when a protected one really
      // exists.
      const std::optional<QByteArray> written = R::ReadBinary(FREG_KEY_Product, name);
      if (written && tmDataProtection::IsProtected(*written)) RemoveLegacyPassword();
    }
  }
}

bool TmvSignIn::CanSignInAutomatically(QString* AWhy) const {
  const auto refuse = [AWhy](const QString& AText) {
    if (AWhy) *AWhy = AText;
    return false;
  };
  if (!FSignInAuto) return refuse(QStringLiteral("Automatic sign-in is off."));
  // Checked before the empty tests, because an unreadable value also reads empty and would
  // otherwise be reported as not remembered. The reasons date from the last load; only Load
  // changes them.
  if (!FUnreadableID.isEmpty() || !FUnreadablePassword.isEmpty()) {
    const QString what = FUnreadablePassword.isEmpty() ? QStringLiteral("user id")
                         : FUnreadableID.isEmpty()     ? QStringLiteral("password")
                                                       : QStringLiteral("user id and password");
    // With both values unreadable the text names both but gives the user id's reason; with only
    // the password unreadable it gives the password's.
    const QString why = FUnreadableID.isEmpty() ? FUnreadablePassword : FUnreadableID;
    return refuse(QStringLiteral("The remembered %1 cannot be read (%2).").arg(what, why));
  }
  if (FUserID.isEmpty()) return refuse(QStringLiteral("No user id is remembered."));
  if (FPassword.isEmpty()) return refuse(QStringLiteral("No password is remembered."));
  return true;
}

void TmvSignIn::RemoveLegacyPassword() {
  // Only a binary value is deleted; one of another type under that name stays.
  if (R::ReadBinary(kLegacy, QStringLiteral("Password"))) R::DeleteValue(kLegacy, QStringLiteral("Password"));
}

void TmvSignIn::Save() {
  if (!FActive) return;
  R::WriteBool(FREG_KEY_Product, QStringLiteral("RememberID"), FRememberID);
  R::WriteBool(FREG_KEY_Product, QStringLiteral("RememberPassword"), FRememberPassword);
  R::WriteBool(FREG_KEY_Product, QStringLiteral("SignInAuto"), FSignInAuto);
  // With the flag off, empty text is passed, which makes WriteRemembered delete what an earlier
  // save stored.
  WriteRemembered(FREG_KEY_Product, QStringLiteral("Sign in User"), FRememberID ? FUserID : QString());
  WriteRemembered(FREG_KEY_Product, QStringLiteral("Sign in Password"),
                  FRememberPassword ? FPassword : QString());
  // After a sign-in the protected store holds what is to be remembered: the earlier
  // programs' enciphered password is no longer needed, whatever the choice.
  RemoveLegacyPassword();
}

int TmvSignIn::ShowModal() {
  FModalResult = kCancel;
  // Loads the remembered values before the dialog opens, so the dialog can show them.
  SetActive(true);
  FModalResult = ItmOnlineUI::Current().ShowSignInDialog(*this);
  // The dialog attached itself while it was shown; dropping the pointer keeps Connect and the
  // button methods from using it after it has closed.
  FDialog = nullptr;
  return FModalResult;
}

bool TmvSignIn::Connect(bool AIsShow) {
  if (FDialog) {
    FDialog->SetSignInButtonEnabled(true);
  } else if (AIsShow) {
    ShowModal();
  }
  return true;
}

bool TmvSignIn::isVisible() const { return FDialog && FDialog->IsVisible(); }

bool TmvSignIn::SignInButtonEnabled() const { return FDialog && FDialog->SignInButtonEnabled(); }

void TmvSignIn::SetSignInButtonEnabled(bool AValue) {
  if (FDialog) FDialog->SetSignInButtonEnabled(AValue);
}

bool TmvSignIn::HandleSignIn(const TmvSignInChoices& AChoices) {
  // Blocks a second click while the owner signs in. Nothing here enables the button again; that
  // takes Connect or SetSignInButtonEnabled(true).
  SetSignInButtonEnabled(false);
  FRememberID = AChoices.RememberID;
  FRememberPassword = AChoices.RememberPassword;
  FSignInAuto = AChoices.SignInAuto;
  FUserID = AChoices.UserID.trimmed();
  FPassword = AChoices.Password.trimmed();
  // Saved before OnSignIn, so the choices are kept even when the sign-in then fails.
  Save();
  if (OnSignIn) OnSignIn();
  // FConnected is not reset first, so without a handler the earlier state is returned.
  return FConnected;
}

void TmvSignIn::HandleCancel() {
  if (OnSignOut) OnSignOut();
}

void TmvSignIn::HandleNetworkSettings() {
  if (OnNetworkSettingsChanged) OnNetworkSettingsChanged();
}

QString TmvSignIn::WebLink(TmvSignInLink ALink) const {
  if (!FNetworkOptions) return {};
  // Indexed by TmvSignInLink, so the order must match the enum: slHomepage is 3 and picks the
  // empty entry, which gives the site address with just a trailing slash.
  static const char* const kPages[] = {"register.php", "login/findid.php", "login/findpasswd.php", "",
                                       "aboutus.php"};
  const QString base =
      tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite) + QLatin1Char('/') +
      QLatin1String(kPages[int(ALink)]);
  return mvURL::BuildServiceURL(base, FProductCode, FPRODUCT_BUILD, QString(), QString(),
                                FNetworkOptions->CommunicateInfo().AlternativeServer);
}

void TmvSignIn::OpenWebLink(TmvSignInLink ALink) const {
  const QString url = WebLink(ALink);
  if (!url.isEmpty()) ItmOnlineUI::Current().OpenURLInBrowser(url);
}
