/*
 * Checks how mvURL builds and cleans addresses, turns response codes into messages and judges
 * stored settings, all as returned values without a window or a browser. Tests that touch the
 * registry create a ScopedHome first and store their values before calling the function that reads
 * them. Tables of cases carry the rules, with boundary and malformed input beside the plain rows.
 * The message filter test differs in that it installs a handler for the whole process and reads
 * the captured error output.
 */
#include "common/runtime/tmQtMessageFilter.h"
#include "common/text/mvMsgStrCommon.h"
#include "common/text/mvURL.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"
#include "platform/tmRegistry.h"

#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>

using namespace mvURL;

namespace {

// The items follow in a fixed order: pc, build, userid, sid, alter. Empty values keep their names,
// as in "userid=&sid=", so the query has the same shape for a user who is not signed in.
TEST(ServiceURL, AppendsTheIdentificationQuery) {
  struct Case {
    QString base, user, session;
    bool alternative;
    QString expected;
  };
  // Encoding is selective: in "a+b=c/d" the plus becomes %2B while "=" and "/" stay. The é of the
  // last row goes in as the single code %E9 and not as the two bytes of UTF-8.
  const Case cases[] = {
      {"https://www.mavrel.example/update2/update_check.php", "captain", "S1", false,
       "https://www.mavrel.example/update2/update_check.php?pc=TY&build=3218&userid=captain"
       "&sid=S1&alter=false"},
      // A base that already holds a query continues it with "&".
      {"https://www.mavrel.example/portinfo/?lang=en", "", "", true,
       "https://www.mavrel.example/portinfo/?lang=en&pc=TY&build=3218&userid=&sid=&alter=true"},
      // User id and session id are percent-encoded.
      {"https://h/p", "Jan de Vries&Co", "a+b=c/d", false,
       "https://h/p?pc=TY&build=3218&userid=Jan%20de%20Vries%26Co&sid=a%2Bb=c/d&alter=false"},
      {"https://h/p", QString::fromUtf8("Ren\u00e9@x"), "", false,
       "https://h/p?pc=TY&build=3218&userid=Ren%E9%40x&sid=&alter=false"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BuildServiceURL(c.base, "TY", "3218", c.user, c.session, c.alternative), c.expected);
  // Product code and build go in as they are.
  EXPECT_EQ(BuildServiceURL("https://h/p", "T Y", "3.2 1", "", "", false),
            "https://h/p?pc=T Y&build=3.2 1&userid=&sid=&alter=false");
  // The type comes last and unencoded: the blank in "u 1" turns into %20, the one in "basic Files"
  // stays.
  EXPECT_EQ(BuildServiceURLWithType("https://h/p", "TY", "3218", "u 1", "", false, "basic Files"),
            "https://h/p?pc=TY&build=3218&userid=u%201&sid=&alter=false&type=basic Files");
}

// The program's own log names a page without who the user is: the user id, the
// sign-on id and any password item go, with their names, from the query and the
// fragment; everything else stays as it was written.
TEST(ServiceURL, TheLogsFormLeavesTheSignInItemsOut) {
  // Names match in any letter case and after percent-decoding, so "%73id" counts as sid. They must
  // match whole: "sidebar" and "usr" stay. When the last item goes, its "?" or "#" goes with it,
  // and an item that remains moves up, as "#sid=q&x=1" becomes "#x=1". A kept value such as
  // "A%26B" is not decoded on the way.
  const struct {
    QString url, logged;
  } cases[] = {
      {"https://h/support/index.php?pc=TY&build=3218&userid=Jan%20de%20Vries%26Co&sid=SSO-1&alter=false&p=0",
       "https://h/support/index.php?pc=TY&build=3218&alter=false&p=0"},
      {"https://h/p?USERID=a&SessionId=b&ssoid=c&user=d&password=e&passwd=f&pass=g", "https://h/p"},
      {"https://h/p?userid=a&sid=b#sid=q&x=1", "https://h/p#x=1"},
      {"https://h/p?%73id=encoded-name&pname=A%26B", "https://h/p?pname=A%26B"},
      {"https://h/file.zip", "https://h/file.zip"},
      {"https://h/p?userid", "https://h/p"},
      {"https://h/p#mls:Y2FuYWxUb2xsWzEyXQ==#", "https://h/p#mls:Y2FuYWxUb2xsWzEyXQ==#"},
      {"https://h/p?sidebar=1&usr=2", "https://h/p?sidebar=1&usr=2"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutSignInItems(c.url), c.logged) << c.url.toStdString();
}

// The toolkit's messages keep every address without its query and fragment; a
// query decoded into blanks and quotes runs to the last closing quote of its line.
TEST(ServiceURL, MessagesFromElsewhereKeepAddressesWithoutTheirQueries) {
  const struct {
    QString text, kept;
  } cases[] = {
      {"This plugin does not support QPlatformServices::openUrl() for "
       "'https://127.0.0.1:4443/support/index.php?pc=TY&build=3219&userid=hana@charterer.example&sid=SSO-DOUBLE-1"
       "&alter=false'.",
       "This plugin does not support QPlatformServices::openUrl() for 'https://127.0.0.1:4443/support/index.php'."},
      {"Unable to detect a web browser to launch 'https://h/p?userid=Jan de Vries&sid=x'y'z&alter=false'",
       "Unable to detect a web browser to launch 'https://h/p'"},
      {"loading \"https://h/a?sid=1\" then <https://h/b#sid=2> done",
       "loading \"https://h/a\" then <https://h/b> done"},
      {"two https://h/a and https://h/b?userid=x y=z\nnext line https://h/c?sid=1",
       "two https://h/a and https://h/b\nnext line https://h/c"},
      {"no address here: userid=x", "no address here: userid=x"},
      {"file:///tmp/x.pdf?page=2 opened", "file:///tmp/x.pdf"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(WithoutAddressQueries(c.text), c.kept) << c.text.toStdString();
}

// Once the filter is in (twice changes nothing), a warning of the toolkit reaches the
// error output with the address but without its sign-in query.
TEST(ServiceURL, TheToolkitsWarningsReachTheErrorOutputWithoutTheQuery) {
  tmQtMessageFilter::Install();
  tmQtMessageFilter::Install();
  // Capturing starts after both installations, so the output holds what the warning below writes.
  testing::internal::CaptureStderr();
  qWarning("Unable to detect a web browser to launch '%s'", "https://h/p.php?userid=hana%40x&sid=SSO-7&alter=false");
  // Ends the capture and returns its text, so it can be taken just once; the checks share this
  // copy.
  const QString out = QString::fromStdString(testing::internal::GetCapturedStderr());
  // Counting, instead of searching, also shows that the second installation does not print the
  // message twice.
  EXPECT_EQ(out.count(QStringLiteral("Unable to detect a web browser to launch 'https://h/p.php'")), 1)
      << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("sid="))) << out.toStdString();
  EXPECT_FALSE(out.contains(QStringLiteral("hana"))) << out.toStdString();
}

// Codes without an entry, among them 0, 222 and -1, give an empty text. ResponseMessage depends on
// that to tell when the server's text has to stand in, as for 500.
TEST(ResponseCode, EveryCodeHasItsText) {
  tmtest::ScopedHome home;
  struct Case {
    int code;
    QString text;
  };
  const Case cases[] = {
      {100, "OK"},
      {200, "Mavrel server has an error. Please try again after minutes."},
      {210, "Bad request caused by bad Internet connection."},
      {220, "Your ID or password is not valid. Please try again."},
      {221, "Your ID or password is not valid. Please try again."},
      {224, "You did not sign in. Please sign in again."},
      {225, "Your ID has been stopped. Please contact Mavrel support team. "
            "(help@shipping.example)"},
      {232, "Sorry, your ports number can not over 21."},
      {234, "Mavrel Tallymar does not support [Position to Position]. Please try [Port to "
            "Position] or [Position to Port]"},
      {0, ""}, {101, ""}, {222, ""}, {223, ""}, {500, ""}, {-1, ""},
  };
  tmplatform::TmvRegistry reg;
  // The support address inside the text of code 225 comes from this setting, so it has to be
  // stored before the loop asks for the texts.
  ASSERT_TRUE(reg.OpenKey(tmBuiltInSettings::kRegistryKey, true));
  ASSERT_TRUE(reg.WriteString(tmBuiltInSettings::AddressValueName(
                                  tmBuiltInSettings::TtmeMakerAddress::maSupportMail),
                              "help@shipping.example"));
  for (const auto& c : cases) EXPECT_EQ(mvMsgStrCommon::ResponseCodeText(c.code), c.text) << c.code;
}

// A code with its own text shows it even if the server sent another, as 224 does with "session
// gone". Code 100 is the exception: its "OK" is not shown, and an empty server text means no
// message. The kind is information for 100 and error for the other codes here.
TEST(ResponseCode, MessageShowsTheCodeTextOrTheServerText) {
  struct Case {
    int code;
    QString server;
    bool show;
    quint8 kind;
    QString text;
  };
  const Case cases[] = {
      {100, "", false, kMsgKindInformation, ""},
      {100, "Welcome back", true, kMsgKindInformation, "Welcome back"},
      {500, "", false, kMsgKindError, ""},
      {500, "Quota exceeded", true, kMsgKindError, "Quota exceeded"},
      {224, "session gone", true, kMsgKindError, "You did not sign in. Please sign in again."},
      {210, "", true, kMsgKindError, "Bad request caused by bad Internet connection."},
  };
  for (const auto& c : cases) {
    const TmvResponseMessage m = ResponseMessage(c.code, c.server);
    EXPECT_EQ(m.Show, c.show) << c.code;
    // Kind and text are compared just for messages that are to be shown; the values in the other
    // rows have no effect.
    if (c.show) {
      EXPECT_EQ(m.Kind, c.kind) << c.code;
      EXPECT_EQ(m.Text, c.text) << c.code;
    }
  }
}

// Holds the option in memory and counts the writes to it, so a test can tell an unchanged option
// from one written again with the same value.
class FakeNetworkOptions : public ImvAlternativeServerOption {
 public:
  bool AlternativeServer() const override { return alternative; }
  void SetAlternativeServer(bool value) override {
    alternative = value;
    ++switches;
  }
  bool alternative = false;
  int switches = 0;
};

// The stored date outlives the check in one case: the option is on and the date lies ahead. With
// the option off the date is removed as left over, and a value that cannot be read as a date
// counts as expired. Without a value the option stays on, since nothing limits it.
TEST(AlternativeServer, ExpiresOnlyWhenTheDateHasPassed) {
  const QString key = "Software\\Mavrel\\Tallymar";
  // TDateTime counts in days, so "now - 1" and "now + 1" are 24 hours off. That is more than any
  // time zone offset, and the rows hold whichever zone the comparison uses.
  const TDateTime now = tmDateTime::FromQDateTime(QDateTime::currentDateTimeUtc());
  enum class Stored { None, Date, Text };
  struct Case {
    const char* name;
    bool alternative;
    Stored stored;
    TDateTime date;
    bool valueRemains;
    bool alternativeAfter;
  };
  const Case cases[] = {
      {"no value", true, Stored::None, 0, false, true},
      {"on, a day past", true, Stored::Date, now - 1, false, false},
      {"on, a day ahead", true, Stored::Date, now + 1, true, true},
      {"on, unreadable date", true, Stored::Text, 0, false, false},
      {"off, date ahead", false, Stored::Date, now + 1, false, false},
  };
  for (const auto& c : cases) {
    // A new home for each row, or the "no value" row could find a date left by another.
    tmtest::ScopedHome home;
    {
      // The inner block ends the writing registry object before the check opens the key on its
      // own.
      tmplatform::TmvRegistry reg;
      ASSERT_TRUE(reg.OpenKey(key, true));
      if (c.stored == Stored::Date) reg.WriteFloat(kAlternativeServerExpiredDate, c.date);
      // A text under the name where a number is expected makes the value present but unreadable.
      if (c.stored == Stored::Text) reg.WriteString(kAlternativeServerExpiredDate, "soon");
    }
    FakeNetworkOptions options;
    options.alternative = c.alternative;
    CheckAlternativeServerExpiry(key, options);
    tmplatform::TmvRegistry reg;
    // The key itself must still open afterwards; the check may remove the value in it, not the
    // key.
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    EXPECT_EQ(reg.ValueExists(kAlternativeServerExpiredDate), c.valueRemains) << c.name;
    EXPECT_EQ(options.alternative, c.alternativeAfter) << c.name;
    // One write when the option changes and none when it does not, so writing the old value again
    // would fail here.
    EXPECT_EQ(options.switches, c.alternative != c.alternativeAfter ? 1 : 0) << c.name;
  }
}

// The comparison is plain equality, so two empty separators warn as well as two dots or two
// commas.
TEST(RegionalSeparators, WarnsWhenDecimalAndThousandsSeparatorsAreEqual) {
  tmtest::ScopedHome home;
  // Taken from the settings and not written out, so the expected help address follows the
  // configured site.
  const QString site =
      tmBuiltInSettings::Address(tmBuiltInSettings::TtmeMakerAddress::maWebSite);
  for (const auto& [decimal, thousand] :
       {std::pair<QString, QString>{".", "."}, {"", ""}, {",", ","}}) {
    const TmvRegionalSeparatorWarning w = CheckRegionalSeparators(decimal, thousand, true);
    EXPECT_TRUE(w.Show);
    EXPECT_EQ(w.ButtonCaption, "Go to help page");
    EXPECT_TRUE(w.Text.startsWith("Due to inappropriate windows setting on your pc, Distance "
                                  "program might\r\nnot work properly.\r\n"));
    EXPECT_TRUE(w.Text.endsWith("\"go to help page\" below\r\nand change window system "
                                "setting as instruction."));
    // The query follows the anchor.
    EXPECT_EQ(w.HelpURL,
              site + "/support/faq/nd/36#36?pc=&build=&userid=&sid=&alter=true");
    // The help page keeps the scheme of the site setting, unlike WebSiteSecureBase, which turns it
    // into https.
    EXPECT_TRUE(w.HelpURL.startsWith("http://"));
  }
  EXPECT_FALSE(CheckRegionalSeparators(".", ",", false).Show);
  // A comma with a no-break space is an ordinary regional pair; the two differ, so there is no
  // warning.
  EXPECT_FALSE(CheckRegionalSeparators(",", "\u00a0", false).Show);
}

// One built-in address setting of the run's registry.
void SetMakerAddress(tmBuiltInSettings::TtmeMakerAddress AAddress, const QString& AValue) {
  tmplatform::TmvRegistry reg;
  ASSERT_TRUE(reg.OpenKey(tmBuiltInSettings::kRegistryKey, true));
  ASSERT_TRUE(reg.WriteString(tmBuiltInSettings::AddressValueName(AAddress), AValue));
}

TEST(MakerAddress, OnlyHttpsPagesOfTheMakersHostsMayCarryTheSignInQuery) {
  tmtest::ScopedHome home;
  using A = tmBuiltInSettings::TtmeMakerAddress;
  // The shipped settings: the web site "http://www.mavrel.example", hosts without ports.
  const struct {
    const char* url;
    bool allowed;
  } shipped[] = {
      {"https://www.mavrel.example/bunker/bunkerprice.php?pc=TY", true},
      {"https://WWW.Mavrel.Example/support/", true},
      {"https://www.mavrel.example:443/index.php", true},
      {"https://alt.mavrel.example/x", true},
      // The download host: the full installer's and the download page's.
      {"https://download.mavrel.example/ftp/MavrelTallymar.exe", true},
      {"https://download.mavrel.example:8443/ftp/MavrelTallymar.exe", false},
      {"https://downloads.mavrel.example/ftp/MavrelTallymar.exe", false},
      {"http://www.mavrel.example/bunker/bunkerprice.php", false},
      {"https://user@www.mavrel.example/", false},
      {"https://user:pw@www.mavrel.example/", false},
      {"https://www.mavrel.example.evil.test/", false},
      {"https://evil.test/?www.mavrel.example", false},
      {"https://www.mavrel.example:8443/", false},
      {"ftp://www.mavrel.example/", false},
      {"www.mavrel.example/index.php", false},
      {"", false},
  };
  for (const auto& c : shipped) EXPECT_EQ(IsMakerSecureAddress(c.url), c.allowed) << c.url;
  // The setting says http, yet the base for pages with a sign-in query comes out as https.
  EXPECT_EQ(WebSiteSecureBase(), "https://www.mavrel.example");

  // A host setting with a port admits that port alone, and the web site's host
  // counts over https whatever its setting's scheme.
  SetMakerAddress(A::maMainHost, "127.0.0.1:4443");
  // Port 8080 belongs to an http address here, so the rows below refuse it for https and accept
  // web.example without a port.
  SetMakerAddress(A::maWebSite, "http://web.example:8080");
  const struct {
    const char* url;
    bool allowed;
  } local[] = {
      {"https://127.0.0.1:4443/extension/common/notice_popup.php", true},
      {"https://127.0.0.1:9999/extension/common/notice_popup.php", false},
      {"https://127.0.0.1/extension/common/notice_popup.php", false},
      {"http://127.0.0.1:4443/", false},
      {"https://web.example/support/index.php", true},
      {"https://web.example:8080/support/index.php", false},
      {"https://www.mavrel.example:4443/", false},
      // Still the port file service's host (its shipped setting).
      {"https://www.mavrel.example/", true},
      {"https://ws.mavrel.example:4443/", false},
  };
  for (const auto& c : local) EXPECT_EQ(IsMakerSecureAddress(c.url), c.allowed) << c.url;
  // An http site's port serves no https: the default port is meant.
  EXPECT_EQ(WebSiteSecureBase(), "https://web.example");
  // An https setting already names a port that serves https, so this time the port is kept.
  SetMakerAddress(A::maWebSite, "https://127.0.0.1:4443");
  EXPECT_EQ(WebSiteSecureBase(), "https://127.0.0.1:4443");
  // Both functions have to agree: a page built on the secure base must pass the address check,
  // port included.
  EXPECT_TRUE(IsMakerSecureAddress(WebSiteSecureBase() + "/index.php"));
}

}  // namespace
