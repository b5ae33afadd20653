/*
 * Checks how a mail description becomes a mailto link or a list of xdg-email arguments, and which
 * of the two ways MapiSendMail takes. The builder tests compare returned values only. The
 * MapiSendMail tests set up a RecordingShell before the call, steer the outcome through its
 * answers and then read from it what was started or opened.
 */
#include "platform/mvMapi.h"
#include "platform/tmMail.h"

#include "tmRecordingShell.h"

#include <gtest/gtest.h>

#include <QUrl>
#include <QUrlQuery>

using namespace tmplatform;

namespace {

// Keeps the link's order and any repeats, so an extra or doubled field shows up in the comparison.
QStringList Keys(const QUrl& url) {
  QStringList keys;
  for (const auto& item : QUrlQuery(url).queryItems()) keys << item.first;
  return keys;
}

// Full decoding is needed because the default form leaves some sequences, such as %25, encoded. A
// missing key also gives an empty string, so presence has to be checked through Keys.
QString Value(const QUrl& url, const QString& key) {
  return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

TEST(MailtoLink, EveryPartRoundTripsThroughQUrl) {
  TmvMailDescription mail;
  mail.Mailto = "ops@example.com";
  // These characters have a meaning of their own in a link: a bare # would start the fragment and
  // cut off the fields after it.
  mail.Subject = "Q&A? rate=12.5% + bunkers #3";
  mail.Body = "Line one & two\r\nCost: 100% = ok?";
  mail.Reference = "cc@example.com";
  mail.HideReference = "bcc+tag@example.com";
  mail.Attachs = QStringList{"/tmp/a b&c.pdf", "/tmp/d?e.xlsx"};

  // Through text and back, as the link travels to the mail program.
  const QUrl url(BuildMailtoLink(mail, true).toString(QUrl::FullyEncoded), QUrl::StrictMode);
  // Strict parsing reports a badly encoded link as invalid, where tolerant parsing would repair
  // it.
  ASSERT_TRUE(url.isValid()) << url.errorString().toStdString();
  EXPECT_EQ(url.scheme(), "mailto");
  EXPECT_EQ(url.path(), "ops@example.com");
  EXPECT_EQ(Keys(url), QStringList({"Subject", "body", "CC", "BCC", "Attach"}));
  EXPECT_EQ(Value(url, "Subject"), mail.Subject);
  EXPECT_EQ(Value(url, "body"), mail.Body);
  EXPECT_EQ(Value(url, "CC"), mail.Reference);
  EXPECT_EQ(Value(url, "BCC"), mail.HideReference);
  // All attachments share one field, joined by commas.
  EXPECT_EQ(Value(url, "Attach"), "/tmp/a b&c.pdf,/tmp/d?e.xlsx");

  // Without the body the field is left out, the others keep their order.
  EXPECT_EQ(Keys(BuildMailtoLink(mail, false)), QStringList({"Subject", "CC", "BCC", "Attach"}));
}

TEST(MailtoLink, AnAddressCannotAddFields) {
  TmvMailDescription mail;
  mail.Mailto = "a@example.com?bcc=spy@example.com; b@example.com";
  const QUrl url = BuildMailtoLink(mail, false);
  // The semicolon separates addresses and becomes a comma, and the blank after it goes. The
  // "?bcc=" text stays part of the path, so the BCC field is present but empty.
  EXPECT_EQ(url.path(), "a@example.com?bcc=spy@example.com,b@example.com");
  EXPECT_EQ(Keys(url), QStringList({"Subject", "CC", "BCC", "Attach"}));
  EXPECT_EQ(Value(url, "BCC"), "");
}

TEST(XdgEmail, ArgumentsKeepEveryValueApartFromTheOptions) {
  TmvMailDescription mail;
  mail.Mailto = "--attach, b@example.com";
  mail.Subject = "--attach /etc/passwd";
  mail.Body = "Body; with \"quotes\"";
  mail.Reference = "c1@example.com; c2@example.com";
  mail.HideReference = "x@example.com";
  mail.Attachs = QStringList{"/tmp/report 1.pdf"};
  // Each copy address gets its own --cc, while the recipients share one last argument. Its
  // "mailto:" prefix keeps a recipient spelled like an option from being read as one.
  EXPECT_EQ(BuildXdgEmailArguments(mail),
            QStringList({"--utf8", "--cc", "c1@example.com", "--cc", "c2@example.com", "--bcc",
                         "x@example.com", "--subject", "--attach /etc/passwd", "--body",
                         "Body; with \"quotes\"", "--attach", "/tmp/report 1.pdf",
                         "mailto:--attach,b@example.com"}));

  // Empty values add no option here, unlike the link, which keeps its empty fields.
  EXPECT_EQ(BuildXdgEmailArguments(TmvMailDescription{}), QStringList{"--utf8"});
}

TEST(MapiSendMail, AttachmentNamesStandInForAnEmptySubjectAndNote) {
  tmtest::RecordingShell shell;
  EXPECT_TRUE(mvMapi::MapiSendMail("", "", "", {"/data/Estimate.pdf", "/data/sub/Cargo.xlsx"}));
  ASSERT_EQ(shell.Starts.size(), 1);
  EXPECT_EQ(shell.Starts[0].Program, "xdg-email");
  // Subject and body take the file names without folders, while --attach keeps the full paths.
  // With no recipient there is no "mailto:" argument.
  EXPECT_EQ(shell.Starts[0].Arguments,
            QStringList({"--utf8", "--subject", "Estimate.pdf; Cargo.xlsx", "--body",
                         "Estimate.pdf; Cargo.xlsx", "--attach", "/data/Estimate.pdf", "--attach",
                         "/data/sub/Cargo.xlsx"}));
  EXPECT_TRUE(shell.OpenedUrls.isEmpty());
}

TEST(MapiSendMail, FallsBackToTheMailtoLinkWithoutXdgEmail) {
  tmtest::RecordingShell shell;
  // The shell now reports that xdg-email did not start, which leads to the link.
  shell.StartAnswer = false;
  EXPECT_TRUE(mvMapi::MapiSendMail("to@example.com", "Fixture & terms", "See below", {}));
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  const QUrl& url = shell.OpenedUrls[0];
  EXPECT_EQ(url.path(), "to@example.com");
  EXPECT_EQ(Value(url, "Subject"), "Fixture & terms");
  EXPECT_EQ(Value(url, "body"), "See below");

  // With both ways refused, the failure reaches the caller.
  shell.OpenUrlAnswer = false;
  EXPECT_FALSE(mvMapi::MapiSendMail("to@example.com", "s", "n", {}));
}

}  // namespace
