// The sign-in form and the network page, offscreen: driven with key and mouse events,
// rendered, and checked for clipped captions.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "common/system/mvRegUtils.h"
#include "online/network/mvNetworkOptions.h"
#include "online/network/mvSignIn.h"
#include "online/network/tmDataProtection.h"
#include "online/widgets/tmNetworkOptionsFrame.h"
#include "online/widgets/tmOnlineUIWidgets.h"
#include "online/widgets/tmSignInForm.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

namespace {

// Every caption of a label or button fits its widget.
void ExpectNoClippedText(QWidget& AWindow) {
  // Hidden children are skipped, so the window must be shown first, or this passes without
  // measuring anything. Wrapping labels are skipped too, since their text may be wider than one
  // line.
  for (QLabel* label : AWindow.findChildren<QLabel*>()) {
    if (!label->isVisible() || label->wordWrap() || label->text().isEmpty()) continue;
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width())
        << label->text().toStdString();
  }
  // A button is measured against its full width, with any & mnemonic mark in the text counted as a
  // character.
  for (QAbstractButton* button : AWindow.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || button->text().isEmpty()) continue;
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
        << button->text().toStdString();
  }
}

// Gives each test its own home, key file and online UI. The key store and the UI are process-wide
// settings, so SetUp keeps the previous ones and TearDown puts them back.
class OnlineWidgets : public ::testing::Test {
 protected:
  void SetUp() override {
    home_ = std::make_unique<tmtest::ScopedHome>();
    store_ = std::make_unique<tmDataProtection::TmvFileKeyStore>(keys_.filePath("a.key"));
    previous_ = tmDataProtection::SetKeyStore(store_.get());
    ui_ = ItmOnlineUI::SetCurrent(&widgets_);
  }
  void TearDown() override {
    // Both settings go back before the fixture's members are destroyed; otherwise they would still
    // point at widgets_ and store_ after those are gone.
    ItmOnlineUI::SetCurrent(ui_);
    tmDataProtection::SetKeyStore(previous_);
    home_.reset();
  }
  std::unique_ptr<tmtest::ScopedHome> home_;
  // Declared before store_ and so destroyed after it: the directory of the key file outlives the
  // store that uses it.
  QTemporaryDir keys_;
  std::unique_ptr<tmDataProtection::TmvFileKeyStore> store_;
  tmDataProtection::TmvKeyStore* previous_ = nullptr;
  TtmOnlineUIWidgets widgets_;
  ItmOnlineUI* ui_ = nullptr;
};

TEST_F(OnlineWidgets, SignInClosesOnlyWhenConnected) {
  for (const bool succeeds : {true, false}) {
    TmvSignIn signIn;
    signIn.SetREG_KEY_Product("Software\\Mavrel\\Tallymar\\");
    QString seenUser;
    // Takes the place of a real sign-in: it notes the id the model holds at that moment and sets
    // the outcome the form has to react to.
    signIn.OnSignIn = [&] {
      seenUser = signIn.UserID();
      signIn.SetConnected(succeeds);
    };
    tmtest::ScriptedModalBackend backend;
    bool stillOpen = false, buttonEnabled = false;
    // The script plays the user while ShowModal runs, and its return value serves as the dialog's
    // result. The cast is to a reference, so a dialog of another type throws instead of giving
    // null.
    backend.Then([&](QDialog& ADialog) {
      auto& form = dynamic_cast<TSignInForm&>(ADialog);
      form.show();
      // The blanks around the id are deliberate input: the model is expected to receive "user1"
      // without them.
      QTest::keyClicks(form.UserIDEdit(), " user1 ");
      QTest::keyClick(form.UserIDEdit(), Qt::Key_Return);  // moves to the password
      // Offscreen the window may never become active, and then no widget has the focus; that case
      // is accepted.
      EXPECT_TRUE(form.PasswordEdit()->hasFocus() || !QApplication::focusWidget());
      QTest::keyClicks(form.PasswordEdit(), "pw");
      QTest::mouseClick(form.SignInButton(), Qt::LeftButton);
      // Visibility and button state are read here, while the dialog is certain to exist, and
      // checked after ShowModal returns.
      stillOpen = form.isVisible();
      buttonEnabled = form.SignInButton()->isEnabled();
      return form.result();
    });
    const int result = signIn.ShowModal();
    EXPECT_EQ(seenUser, "user1") << succeeds;
    EXPECT_EQ(result, succeeds ? TmvSignIn::kOK : TmvSignIn::kCancel);
    EXPECT_EQ(stillOpen, !succeeds);
    // Holds for both outcomes: after a failed attempt the user can press the button again.
    EXPECT_TRUE(buttonEnabled);
  }
}

TEST_F(OnlineWidgets, SignInFormTakesTheFirstKeysInTheFieldToFill) {
  // Nothing remembered: the id; the id remembered: the password; both: the id.
  const struct {
    bool RememberID;
    bool RememberPassword;
    const char* Focused;
  } cases[] = {{false, false, "UserID"}, {true, false, "Password"}, {true, true, "UserID"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Focused);
    // A fresh home for each row, inside the fixture's, keeps the remembered values of one row out
    // of the next.
    tmtest::ScopedHome home;
    const QString product = QStringLiteral("Software\\Mavrel\\Tallymar");
    mvRegUtils::RegWriteBool(product, "RememberID", c.RememberID);
    mvRegUtils::RegWriteBool(product, "RememberPassword", c.RememberPassword);
    // Id and password are stored in every row, even where the flags are false, so only the two
    // flags can make the focus differ.
    TmvSignIn::WriteRemembered(product, "Sign in User", "hana@charterer.example");
    TmvSignIn::WriteRemembered(product, "Sign in Password", "Passage-2026");
    TmvSignIn signIn;
    signIn.SetREG_KEY_Product(product + "\\");
    signIn.SetActive(true);
    QString focused;
    tmtest::ScriptedModalBackend backend;
    backend.Then([&](QDialog& ADialog) {
      ADialog.show();
      ADialog.activateWindow();
      // The application reports a focus widget only while one of its windows is active, hence the
      // wait before asking.
      EXPECT_TRUE(QTest::qWaitForWindowActive(&ADialog));
      focused = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
      return int(QDialog::Rejected);
    });
    signIn.ShowModal();
    EXPECT_EQ(focused, c.Focused);
  }
}

TEST_F(OnlineWidgets, SignInFormRenders) {
  TmvSignIn signIn;
  TSignInForm form(signIn);
  form.show();
  const QImage image = form.grab().toImage();
  // The grabbed image is in device pixels: at a ratio of 2 the 496 x 368 form gives 992 x 736.
  EXPECT_EQ(image.size(), QSize(496, 368) * form.devicePixelRatioF());
  image.save(QDir::temp().filePath("tm-signin-form.png"));
  ExpectNoClippedText(form);
}

TEST_F(OnlineWidgets, NetworkPageRules) {
  TmvNetworkOptions options;
  options.SetREG_KEY_Product("Software\\Mavrel\\Tallymar\\");
  int tests = 0;
  options.OnNetworkTest = [&] { ++tests; };
  TNetworkOptionsFrame frame(options);
  options.SetActive(true);
  options.SetShowAuthSchemesOnAdmin(true);
  frame.show();
  auto* schemes = frame.findChild<QComboBox*>("AuthSchemes");
  auto* applied = frame.findChild<QComboBox*>("AppliedSchemes");
  auto* protocol = frame.findChild<QComboBox*>("Protocol");
  auto* user = frame.findChild<QLineEdit*>("TCPUser");
  auto* pass = frame.findChild<QLineEdit*>("TCPPass");
  auto* ssl = frame.findChild<QCheckBox*>("SSLUse");
  // findChild gives null for an object name that is not there; stopping here keeps the lines below
  // from using a null pointer.
  ASSERT_TRUE(schemes && applied && protocol && user && pass && ssl);

  // Scheme list: Auto Detect, Basic, Digest ... ; the applied list lacks Auto Detect.
  schemes->setFocus();
  QTest::keyClick(schemes, Qt::Key_Down);  // Basic
  QTest::keyClick(schemes, Qt::Key_Down);  // Digest
  EXPECT_EQ(schemes->currentText(), "Digest");
  EXPECT_EQ(applied->currentText(), "Digest");
  EXPECT_EQ(tests, 0);
  // Going back to Auto Detect runs the network test once, while choosing Basic or Digest ran none.
  // The applied list has no such entry and falls back to Basic.
  QTest::keyClick(schemes, Qt::Key_Home);  // Auto Detect
  EXPECT_EQ(applied->currentText(), "Basic");
  EXPECT_EQ(tests, 1);

  // TCP mode, then the protocols.
  // Radio buttons take clicks on their indicator and caption, at the left.
  auto* useTCP = frame.findChild<QAbstractButton*>("UseTCP");
  QTest::mouseClick(useTCP, Qt::LeftButton, {}, QPoint(6, useTCP->height() / 2));
  ASSERT_TRUE(useTCP->isChecked());
  const struct {
    const char* protocol;
    bool userEnabled;
    bool sslVisible;
  } cases[] = {{"HTTP Proxy", true, true}, {"SOCKS4", false, false}, {"SOCKS5", true, false}};
  // The order matters: SOCKS5 comes last and leaves the user field enabled for the typing after
  // the loop.
  for (const auto& c : cases) {
    protocol->setFocus();
    // Setting the index in code emits currentIndexChanged but not activated, which Qt keeps for
    // choices made by the user.
    protocol->setCurrentIndex(protocol->findText(c.protocol));
    EXPECT_EQ(user->isEnabled(), c.userEnabled) << c.protocol;
    EXPECT_EQ(pass->isEnabled(), c.userEnabled) << c.protocol;
    EXPECT_EQ(ssl->isVisible(), c.sslVisible) << c.protocol;
  }
  // No protocol ("Clear"): user and password disabled and emptied, address and port too.
  QTest::keyClicks(user, "u");
  QTest::keyClicks(frame.findChild<QLineEdit*>("TCPAddr"), "proxy.example");
  QTest::keyClicks(frame.findChild<QLineEdit*>("TCPPort"), "80a80");
  EXPECT_EQ(frame.findChild<QLineEdit*>("TCPPort")->text(), "8080");  // digits only
  QTest::mouseClick(frame.findChild<QAbstractButton*>("Clear"), Qt::LeftButton);
  EXPECT_EQ(protocol->currentText(), "");
  EXPECT_FALSE(user->isEnabled());
  EXPECT_EQ(user->text(), "");
  EXPECT_EQ(frame.findChild<QLineEdit*>("TCPAddr")->text(), "");
  EXPECT_FALSE(ssl->isVisible());

  // Saved values come from the page.
  protocol->setCurrentIndex(protocol->findText("SOCKS5"));
  // Clear had emptied and disabled this field; choosing SOCKS5 enables it again, so the saved name
  // is exactly what is typed here.
  QTest::keyClicks(user, "tcpuser");
  options.SaveSettings();
  EXPECT_EQ(options.TCPProtocol(), "SOCKS5");
  EXPECT_EQ(options.TCPUser(), "tcpuser");
  // Clear emptied the fields but left the TCP choice made earlier in place.
  EXPECT_TRUE(options.UseATCPConn());

  // The first choice is the desktop's proxy settings, which the transport reads
  // from the environment: the page says so and names no other program.
  auto* useDesktop = frame.findChild<QAbstractButton*>("UseIE");
  ASSERT_NE(useDesktop, nullptr);
  EXPECT_TRUE(useDesktop->text().contains("desktop's proxy settings"));
  // Hidden labels and buttons are searched as well, unlike in ExpectNoClippedText.
  for (QLabel* label : frame.findChildren<QLabel*>()) EXPECT_FALSE(label->text().contains("Explorer")) << label->text().toStdString();
  for (QAbstractButton* button : frame.findChildren<QAbstractButton*>())
    EXPECT_FALSE(button->text().contains("Explorer")) << button->text().toStdString();

  // Captions are judged at the page's preferred size. SOCKS5 is still chosen, so the SSL box is
  // hidden and its caption is not measured.
  frame.resize(frame.sizeHint());
  const QImage image = frame.grab().toImage();
  EXPECT_FALSE(image.isNull());
  image.save(QDir::temp().filePath("tm-network-page.png"));
  ExpectNoClippedText(frame);
}

}  // namespace
