/*
 * Fills in a mail description and tries the composer first, then a mailto link only if that did
 * not start.
 */
#include "mvMapi.h"

#include "tmMail.h"

#include <QFileInfo>

namespace mvMapi {

bool MapiSendMail(const QString& recipient, const QString& subject, const QString& note,
                  const QStringList& attachments, const tmplatform::TmvMailHandOff& handOff) {
  tmplatform::TmvMailDescription mail;
  mail.Mailto = recipient;
  mail.Subject = subject;
  mail.Body = note;
  mail.Attachs = attachments;
  if (!attachments.isEmpty()) {
    if (mail.Subject.isEmpty()) {
      QStringList names;
      for (const QString& path : attachments) names << QFileInfo(path).fileName();
      mail.Subject = names.join(QStringLiteral("; "));
    }
    // Runs after the subject is filled: a.txt and b.txt with both texts empty give "a.txt; b.txt"
    // as subject and body.
    if (mail.Body.isEmpty()) mail.Body = mail.Subject;
  }
  if (tmplatform::StartMailComposer(mail, handOff)) return true;
  return tmplatform::OpenMailtoLink(mail, true, handOff);
}

}  // namespace mvMapi
