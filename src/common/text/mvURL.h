#pragma once

#include <QString>

#include <QtGlobal>

// Addresses of the maker's web pages and services with the identification
// query, the messages for service reply codes, the expiry of the temporary
// switch to the alternative server and the check of the regional number
// separators. Nothing here shows a window: where a message belongs, the
// operation answers what to show and the caller shows it.
namespace mvURL {

// base + "?" ("&" when base already holds "?") + "pc=" + product code
// + "&build=" + build + "&userid=" + user id + "&sid=" + session id
// + "&alter=" + "true"/"false". User id and session id are percent-encoded;
// product code and build go in as they are.
QString BuildServiceURL(const QString& ABaseAddress, const QString& AProductCode,
                        const QString& ABuild, const QString& AUserID, const QString& ASessionID,
                        bool AIsAlternative);
// The same followed by "&type=" and the type text (not encoded).
QString BuildServiceURLWithType(const QString& ABaseAddress, const QString& AProductCode,
                                const QString& ABuild, const QString& AUserID,
                                const QString& ASessionID, bool AIsAlternative,
                                const QString& AType);

// Whether a query item of that name says who the user is or carries a secret of the
// sign-in: a user id, a session or single-sign-on id, a password (the name compared
// without regard to case).
bool IsSignInQueryItem(const QString& AName);

// The address as the program's own log may name it: the items of its query that
// IsSignInQueryItem names are left out (with their names), the rest stays as it is.
QString WithoutSignInItems(const QString& AURL);

// The text with the query and the fragment of every address in it ("scheme://...")
// left out: for messages written elsewhere (the toolkit's), which may name an address
// with a sign-on id or a password in any form. An address in quotes (or in "<" ">")
// ends at the closing one, since a decoded query may hold blanks; any other at the
// first blank.
QString WithoutAddressQueries(const QString& AText);

// The maker's web site over https: "https://" and the host (with its port, when
// the setting names one) of the web-site setting, whatever scheme that names.
// Every page address that carries the sign-in query starts here.
QString WebSiteSecureBase();

// Whether an address may carry the sign-in query (and may be shown in the
// program's own browser windows, and whether the updater may download from it):
// https, no user information, and the host of one of the maker's host settings
// (the service hosts, the file servers, the download host of the full installer
// and of the download page) or of the web site. A setting written with a
// port ("127.0.0.1:4443") admits that port alone; one without admits the
// default port alone.
bool IsMakerSecureAddress(const QString& AURL);

// Message-box kinds the reply messages use.
inline constexpr quint8 kMsgKindError = 1;
inline constexpr quint8 kMsgKindInformation = 2;

// What to show for a service reply: for code 100 a non-empty server text as
// information; for any other code the code's text, else a non-empty server
// text, as an error; otherwise nothing (Show False).
struct TmvResponseMessage {
  bool Show = false;
  quint8 Kind = kMsgKindError;
  QString Text;
};
TmvResponseMessage ResponseMessage(int ACode, const QString& AServerText);

// The warning shown when the machine reports no connection.
QString InternetProblemText();

// The warning shown when no web browser takes an address.
QString NoBrowserText();

// What the expiry check needs of the network options component.
class ImvAlternativeServerOption {
 public:
  virtual ~ImvAlternativeServerOption() = default;
  virtual bool AlternativeServer() const = 0;
  // Switches the alternative server on or off and saves the choice.
  virtual void SetAlternativeServer(bool AValue) = 0;
};

// The registry value under the product key that holds the expiry (UTC).
inline constexpr char kAlternativeServerExpiredDate[] = "Alternative Server Expired Date";

// ARegistryKey is a key under HKEY_CURRENT_USER. When it holds the expiry
// value: with the alternative server on and the current UTC time later than
// the stored date (an unreadable date counts as 0), the value is deleted and
// the alternative server switched off; with it off, the value is deleted.
// Nothing happens when the value is missing.
void CheckAlternativeServerExpiry(const QString& ARegistryKey,
                                  ImvAlternativeServerOption& ANetworkOptions);

// The regional-settings warning: shown when the decimal and thousands
// separators are equal (also both empty), as a warning box with one button;
// pressing the button opens HelpURL and ends the program.
struct TmvRegionalSeparatorWarning {
  bool Show = false;
  QString Text;
  QString ButtonCaption;
  QString HelpURL;
};
// Checks the user's regional format.
TmvRegionalSeparatorWarning CheckRegionalSeparators(bool AIsAlternative);
// Checks the given separators.
TmvRegionalSeparatorWarning CheckRegionalSeparators(const QString& ADecimal,
                                                    const QString& AThousand,
                                                    bool AIsAlternative);

}  // namespace mvURL
