#pragma once

#include "tmMailHandOff.h"

#include <QString>
#include <QStringList>

class QUrl;

// A mail prepared by the program and handed to the user's mail program, which
// shows it for review; the program never sends mail itself.
namespace tmplatform {

// The parts of a mail, named as the callers' name=value lists name them.
struct TmvMailDescription {
  QString Subject;
  QString Body;
  QString Mailto;         // To address(es), separated by "," or ";"
  QString Reference;      // CC address(es)
  QString HideReference;  // BCC address(es)
  QStringList Attachs;    // paths of the files to attach
};

// The mailto link "mailto:<to>?Subject=..[&body=..]&CC=..&BCC=..&Attach=..":
// every part is percent-encoded, so that no "&", "?", "=", "#" or "%" in a
// subject, body or path can end a field or add one. Attachment paths are
// joined with ",". The body is included only when asked.
QUrl BuildMailtoLink(const TmvMailDescription& mail, bool withBody);

// The argument list for xdg-email: options for CC, BCC, subject, body and
// attachments, then the To addresses as one mailto link, so that no address
// can be taken for an option.
QStringList BuildXdgEmailArguments(const TmvMailDescription& mail);

// Opens the mail program's compose window through xdg-email (its arguments
// reach it as a list, never as shell text), handed off as tmMailHandOff.h says:
// whether a mail program took the mail is known only later (handOff). False when
// xdg-email is not there or does not start.
bool StartMailComposer(const TmvMailDescription& mail, const TmvMailHandOff& handOff = {});

// Opens the mailto link with the desktop's handler of links (xdg-open), handed
// off in the same way. False when no handler starts.
bool OpenMailtoLink(const TmvMailDescription& mail, bool withBody, const TmvMailHandOff& handOff = {});
// The same for a mailto link as it stands (a page's).
bool OpenMailtoUrl(const QUrl& url, const TmvMailHandOff& handOff = {});

}  // namespace tmplatform
