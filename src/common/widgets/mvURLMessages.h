#pragma once

#include <QString>

// The parts of the maker's URL unit that show message boxes or open the
// browser (the addresses and texts themselves are in common/mvURL.h).
namespace mvURL {

// Shows the reply of a service request: for code 100 a non-empty server text
// as information; for any other code the code's text, else a non-empty server
// text, as an error; otherwise nothing. A box with the same text already open
// is not shown twice.
void ShowResponseMessage(int ACode, const QString& AServerText);

// Whether the machine reports a connection; when it does not and
// AShowMessage is set, warns "Internet connection has a problem. ...".
bool CheckInternetConnection(bool AShowMessage);

// Opens the address with the desktop's browser when CheckInternetConnection
// (with its message) succeeds; otherwise does nothing. When no browser takes
// the address, warns "Not found Web Browser.", as the mail hand-off tells of a
// missing mail program (and a "mailto:" link that no mail program takes gets
// the mail hand-off's own warning). True when a browser took it; the user has
// been told whenever it answers False.
bool OpenURLInBrowser(const QString& AURL);

}  // namespace mvURL
