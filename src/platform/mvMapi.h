#pragma once

#include "tmMailHandOff.h"

#include <QString>
#include <QStringList>

// Hands a message with attachments to the user's mail program, which opens its
// compose window so that the user can sign in, edit and send it.
namespace mvMapi {

// With attachments, an empty subject becomes the attachment file names joined
// by "; " and an empty note becomes the subject. The mail goes to xdg-email,
// else as a mailto link to the desktop's handler (which may drop the
// attachments). True when one of them started; whether a mail program took the
// mail is told later, through handOff (tmMailHandOff.h).
bool MapiSendMail(const QString& recipient, const QString& subject, const QString& note,
                  const QStringList& attachments, const tmplatform::TmvMailHandOff& handOff = {});

}  // namespace mvMapi
