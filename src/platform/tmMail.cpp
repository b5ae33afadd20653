/*
 * Turns a mail description into an argument list for xdg-email or a percent-encoded mailto link
 * for xdg-open, then passes either one to StartMailHandOff, whose result is the answer. The To
 * addresses take the same path in both cases: SplitAddresses cuts the list and Recipients encodes
 * and rejoins it. No state is kept between calls.
 */
#include "tmMail.h"

#include <QRegularExpression>
#include <QUrl>

namespace tmplatform {

namespace {

// Addresses of a list written with "," or ";" between them.
QStringList SplitAddresses(const QString& list) {
  static const QRegularExpression separators(QStringLiteral("[,;]"));
  QStringList addresses;
  // A part of blanks passes SkipEmptyParts and is dropped only after trimming: "a@x; ;b@x" gives
  // two addresses.
  for (const QString& part : list.split(separators, Qt::SkipEmptyParts)) {
    const QString address = part.trimmed();
    if (!address.isEmpty()) addresses << address;
  }
  return addresses;
}

// A field value: everything but the unreserved characters is percent-encoded.
QByteArray Field(const QString& value) { return QUrl::toPercentEncoding(value); }

// The recipients part of a mailto link: addresses joined by ",", each encoded
// but for its "@".
QByteArray Recipients(const QString& list) {
  QByteArray out;
  for (const QString& address : SplitAddresses(list)) {
    if (!out.isEmpty()) out += ',';
    out += QUrl::toPercentEncoding(address, "@");
  }
  return out;
}

}  // namespace

QUrl BuildMailtoLink(const TmvMailDescription& mail, bool withBody) {
  // Recipients encodes a "?" inside an address as %3F, so the first plain "?" is the one that
  // starts the fields.
  QByteArray link = "mailto:" + Recipients(mail.Mailto);
  link += "?Subject=" + Field(mail.Subject);
  if (withBody) link += "&body=" + Field(mail.Body);
  // The CC and BCC lists go in as written, separators encoded too ("," becomes %2C), and an empty
  // list still leaves its bare field.
  link += "&CC=" + Field(mail.Reference);
  link += "&BCC=" + Field(mail.HideReference);
  link += "&Attach=" + Field(mail.Attachs.join(u','));
  // The bytes are encoded already; strict parsing rejects a malformed link instead of mending it.
  return QUrl::fromEncoded(link, QUrl::StrictMode);
}

QStringList BuildXdgEmailArguments(const TmvMailDescription& mail) {
  QStringList args{QStringLiteral("--utf8")};
  for (const QString& address : SplitAddresses(mail.Reference)) args << "--cc" << address;
  for (const QString& address : SplitAddresses(mail.HideReference)) args << "--bcc" << address;
  if (!mail.Subject.isEmpty()) args << "--subject" << mail.Subject;
  if (!mail.Body.isEmpty()) args << "--body" << mail.Body;
  for (const QString& path : mail.Attachs) {
    if (!path.isEmpty()) args << "--attach" << path;
  }
  const QByteArray to = Recipients(mail.Mailto);
  if (!to.isEmpty()) args << QString::fromLatin1("mailto:" + to);
  return args;
}

bool StartMailComposer(const TmvMailDescription& mail, const TmvMailHandOff& handOff) {
  return StartMailHandOff(QStringLiteral("xdg-email"), BuildXdgEmailArguments(mail), handOff);
}

bool OpenMailtoLink(const TmvMailDescription& mail, bool withBody, const TmvMailHandOff& handOff) {
  return OpenMailtoUrl(BuildMailtoLink(mail, withBody), handOff);
}

bool OpenMailtoUrl(const QUrl& url, const TmvMailHandOff& handOff) {
  // A link built above and one handed in from elsewhere both pass this test, so xdg-open is
  // started for no other scheme.
  if (!url.isValid() || url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) != 0) return false;
  return StartMailHandOff(QStringLiteral("xdg-open"), {QString::fromUtf8(url.toEncoded())}, handOff);
}

}  // namespace tmplatform
