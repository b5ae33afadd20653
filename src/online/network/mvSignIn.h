#pragma once

// The user's account of the maker's online service for the running program: user id,
// password, the session id of the current sign-in and whether the session is valid.
// Remembers the id and password between runs when asked (protected for the user;
// values of earlier versions, RC4 under the legacy keys, are still read; a password
// read in that form is written protected at once and the earlier programs' copy
// under "Software\Mavrel Service" is deleted then and at every save), and shows the
// sign-in dialog through the online UI.
// It does not talk to the service: "Sign In" saves the choices and raises OnSignIn;
// the owner signs in and sets Connected.

#include <QString>

#include <functional>

class TmvNetworkOptions;

// The sign-in dialog as the component sees it while it is shown.
class ItmSignInDialog {
 public:
  virtual ~ItmSignInDialog() = default;
  virtual bool IsVisible() const = 0;
  virtual bool SignInButtonEnabled() const = 0;
  virtual void SetSignInButtonEnabled(bool AValue) = 0;
};

// The choices of the dialog when "Sign In" is clicked.
struct TmvSignInChoices {
  QString UserID;
  QString Password;
  bool RememberID = false;
  bool RememberPassword = false;
  bool SignInAuto = false;
};

enum class TmvSignInLink { slSignUp, slForgotID, slForgotPassword, slHomepage, slContactUs };

class TmvSignIn {
 public:
  // Dialog results.
  static constexpr int kCancel = 0;
  static constexpr int kOK = 1;
  static constexpr char kLegacyKey[] = "Software\\Mavrel Service";

  TmvSignIn() = default;
  ~TmvSignIn();
  TmvSignIn(const TmvSignIn&) = delete;
  TmvSignIn& operator=(const TmvSignIn&) = delete;

  const QString& UserID() const { return FUserID; }
  void SetUserID(const QString& AValue) { FUserID = AValue; }
  const QString& Password() const { return FPassword; }
  void SetPassword(const QString& AValue) { FPassword = AValue; }
  const QString& SessionID() const { return FSessionID; }
  void SetSessionID(const QString& AValue) { FSessionID = AValue; }
  bool RememberID() const { return FRememberID; }
  bool RememberPassword() const { return FRememberPassword; }
  bool SignInAuto() const { return FSignInAuto; }
  void SetSignInAuto(bool AValue) { FSignInAuto = AValue; }
  bool Connected() const { return FConnected; }
  void SetConnected(bool AValue) { FConnected = AValue; }
  int ModalResult() const { return FModalResult; }
  const QString& REG_KEY_Product() const { return FREG_KEY_Product; }
  void SetREG_KEY_Product(const QString& AValue) { FREG_KEY_Product = AValue; }
  const QString& ProductCode() const { return FProductCode; }
  void SetProductCode(const QString& AValue) { FProductCode = AValue; }
  const QString& PRODUCT_BUILD() const { return FPRODUCT_BUILD; }
  void SetPRODUCT_BUILD(const QString& AValue) { FPRODUCT_BUILD = AValue; }
  TmvNetworkOptions* NetworkOptions() const { return FNetworkOptions; }
  void SetNetworkOptions(TmvNetworkOptions* AValue) { FNetworkOptions = AValue; }

  bool Active() const { return FActive; }
  // Switching on loads the remembered values.
  void SetActive(bool AValue);

  // Signed out: not connected, no session id.
  void ResetSession();

  // Shows the dialog modally (the component is activated first) and answers its result.
  int ShowModal();
  // With the dialog open, enables its "Sign In" button again; otherwise shows the
  // dialog when AIsShow. Always True.
  bool Connect(bool AIsShow);
  // The dialog exists and is visible.
  bool isVisible() const;
  bool SignInButtonEnabled() const;
  void SetSignInButtonEnabled(bool AValue);

  // Called by the dialog. "Sign In": takes the choices (ids trimmed), saves the
  // remembered values and raises OnSignIn; answers Connected afterwards.
  bool HandleSignIn(const TmvSignInChoices& AChoices);
  // "Cancel" or the close picture: raises OnSignOut.
  void HandleCancel();
  // "Network Settings": raises OnNetworkSettingsChanged.
  void HandleNetworkSettings();
  // The address of a web page of the maker; empty without network options.
  QString WebLink(TmvSignInLink ALink) const;
  // Opens it in the browser (nothing without network options).
  void OpenWebLink(TmvSignInLink ALink) const;
  // The dialog registers itself while it is shown.
  void AttachDialog(ItmSignInDialog* ADialog) { FDialog = ADialog; }

  std::function<void()> OnSignIn;
  std::function<void()> OnSignOut;
  std::function<void()> OnNetworkSettingsChanged;

  // Whether the start may sign in silently: automatic sign-in is on and a user id and
  // a password are remembered and could be read. Otherwise False, with the reason in
  // AWhy: a value that is remembered but cannot be read is not remembered, and no
  // sign-in goes out with an empty id or password (the Sign In window asks instead).
  bool CanSignInAutomatically(QString* AWhy = nullptr) const;

  // A remembered value: protected values are opened (a protected value that does not
  // open reads empty, with the reason in AUnreadable); others are the earlier RC4
  // form; trimmed.
  static QString ReadRemembered(const QString& AKey, const QString& AName, bool AIsPassword,
                                QString* AUnreadable = nullptr);
  // Trimmed; empty deletes the value, other text is stored protected.
  static void WriteRemembered(const QString& AKey, const QString& AName, const QString& AText);

 private:
  void Load();
  void Save();
  // Deletes the password the maker's earlier programs left (RC4 form).
  static void RemoveLegacyPassword();

  ItmSignInDialog* FDialog = nullptr;
  QString FUserID;
  QString FPassword;
  QString FSessionID;
  bool FRememberID = false;
  bool FRememberPassword = false;
  bool FSignInAuto = false;
  bool FActive = false;
  bool FConnected = false;
  // Why a remembered user id or password that is stored could not be read at the
  // last load; empty when both read (or none is stored).
  QString FUnreadableID;
  QString FUnreadablePassword;
  int FModalResult = kCancel;
  QString FProductCode;
  QString FPRODUCT_BUILD;
  QString FREG_KEY_Product;
  TmvNetworkOptions* FNetworkOptions = nullptr;
};
