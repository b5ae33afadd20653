// The user report against a loopback web site: the form filled from the personal
// options, the checks of the three fields, the report type's template, the
// document and fields posted, the thanks, a failed post, and the form's render.

#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmType.h"
#include "platform/tmNetworkState.h"
#include "shell/dialogs/BugReportForm.h"
#include "shell/dialogs/tmBugReport.h"
#include "tmRenderCheck.h"
#include "tmTestSupport.h"
#include "tmWebTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class BugReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousProbe_ = tmplatform::SetConnectionProbe([] { return true; });
    comm_.Communicator.SilentMode = true;
    report_.Communication = &comm_;
    TtmrPersonalOption personal;
    personal.Company = QStringLiteral("Acme & Sons");
    personal.Name = QStringLiteral(" Ops Desk ");
    personal.Email = QStringLiteral("ops@example.com");
    personal.Department = QStringLiteral("Chartering");
    report_.SetPersonalOption(personal);
  }
  void TearDown() override { tmplatform::SetConnectionProbe(previousProbe_); }

  // The report form's step: shown as the user sees it, then AStep.
  void OnForm(const std::function<int(TBugReportForm&)>& AStep) {
    backend_.Then([this, AStep](QDialog& ADialog) {
      auto& form = dynamic_cast<TBugReportForm&>(ADialog);
      // From here on only the form's own boxes are counted.
      backend_.Shown.clear();
      form.show();
      QApplication::processEvents();
      const int result = AStep(form);
      form.hide();
      return result;
    });
  }

  tmtest::ScopedHome home_;
  tmplatform::TmvConnectionProbe previousProbe_ = nullptr;
  tmwebtest::WaitingBackend backend_;
  tmwebtest::WebPeer peer_;
  tmwebtest::WebCommunication comm_;
  TtmBugReport report_;
};

TEST_F(BugReportTest, SendPostsTheReportAsBase64AndThanksTheUserByName) {
  QString content;
  OnForm([&](TBugReportForm& AForm) {
    EXPECT_EQ(AForm.windowTitle(), "Missing Ports and Bugs Reporting");
    EXPECT_EQ(AForm.edtCompany->text(), "Acme & Sons");
    EXPECT_EQ(AForm.edtName->text(), " Ops Desk ");
    EXPECT_EQ(AForm.edtEmail->text(), "ops@example.com");
    EXPECT_TRUE(AForm.rbMissingPort->isChecked());
    content = AForm.Content();
    AForm.btnSend->click();
    return AForm.result();
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 1);

  const QList<tmwebtest::WebPeer::Request> requests = peer_.Requests();
  ASSERT_EQ(requests.size(), 1);
  EXPECT_EQ(requests[0].Target,
            "/extension/distance/sendreport/report_to_office.php?pc=TY&build=3.2.1.8&userid=&sid=&alter=false");
  // "Missing port or Wrong route" in Base64.
  EXPECT_EQ(requests[0].Fields.value("subject"), "TWlzc2luZyBwb3J0IG9yIFdyb25nIHJvdXRl");
  EXPECT_EQ(requests[0].Fields.value("encodetype"), "base64");
  const QString posted = QString::fromUtf8(QByteArray::fromBase64(requests[0].Fields.value("content").toLatin1()));
  EXPECT_EQ(posted, content);
  // Typed texts are escaped; the name keeps its blanks; lines become "<br>".
  EXPECT_TRUE(posted.contains("<td class=\"label\">Product</td><td>Mavrel Tallymar</td>"));
  EXPECT_TRUE(posted.contains("<td class=\"label\">Report Type</td><td>Missing port or Wrong route</td>"));
  EXPECT_TRUE(posted.contains("<td class=\"label\">Name</td><td> Ops Desk </td>"));
  EXPECT_TRUE(posted.contains("<td class=\"label\">Company</td><td>Acme &amp; Sons</td>"));
  EXPECT_TRUE(posted.contains(
      "<td class=\"label\">E-mail</td><td><a href=\"mailto:ops@example.com\">ops@example.com</a></td>"));
  EXPECT_TRUE(posted.contains(
      "<td colspan=\"2\">Without coordinates (Lat &amp; Lon), it is hard to list up your port.<br><br>Port name: "
      "<br>Country name: <br>Lat &amp; Lon: <br><br></td>"))
      << posted.toStdString();
  EXPECT_TRUE(posted.contains("Missing Ports and Bug Reporting"));
  // The thanks, with the name as typed.
  EXPECT_EQ(backend_.Shown, QStringList{"Thank you,  Ops Desk !"});
  // The personal options are gone: the next showing has empty fields.
  EXPECT_TRUE(report_.PersonalOptionData().Company.isEmpty());
  OnForm([](TBugReportForm& AForm) {
    EXPECT_TRUE(AForm.edtCompany->text().isEmpty());
    return 2;
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 2);
}

TEST_F(BugReportTest, TypedMarkupAndLinesAreEscapedBeforeTheyBecomeBreaks) {
  OnForm([](TBugReportForm& AForm) {
    AForm.edtEmail->setText(QStringLiteral("a\"b@x.example"));
    AForm.Memo1->setPlainText(QStringLiteral("<b>one</b>\ntwo & \"three\"\nfour"));
    const QString content = AForm.Content();
    EXPECT_TRUE(content.contains("<td colspan=\"2\">&lt;b&gt;one&lt;/b&gt;<br>two &amp; &quot;three&quot;<br>four</td>"))
        << content.toStdString();
    EXPECT_TRUE(content.contains("<a href=\"mailto:a&quot;b@x.example\">a&quot;b@x.example</a>"));
    return 2;
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 2);
  EXPECT_EQ(TBugReportForm::EscapeHtml("a&<>\"b"), "a&amp;&lt;&gt;&quot;b");
}

TEST_F(BugReportTest, ABlankFieldIsNamedAndNothingIsSent) {
  OnForm([&](TBugReportForm& AForm) {
    AForm.edtName->setText(QStringLiteral("   "));
    AForm.btnSend->click();
    EXPECT_EQ(backend_.Shown, QStringList{"Please Input your name."});
    EXPECT_EQ(QApplication::focusWidget(), AForm.edtName);
    AForm.edtName->setText(QStringLiteral("Hana"));
    AForm.edtCompany->clear();
    AForm.btnSend->click();
    AForm.edtCompany->setText(QStringLiteral("Acme"));
    AForm.edtEmail->clear();
    AForm.btnSend->click();
    // Each field is at most 100 characters long.
    AForm.edtEmail->setText(QString(150, u'x'));
    EXPECT_EQ(AForm.edtEmail->text().size(), 100);
    return 2;
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 2);
  EXPECT_EQ(backend_.Shown, (QStringList{"Please Input your name.", "Please Input your company name.",
                                         "Please Input your e-mail address."}));
  EXPECT_TRUE(peer_.Requests().isEmpty());
}

TEST_F(BugReportTest, TheReportTypeChoosesTheTemplate) {
  OnForm([](TBugReportForm& AForm) {
    AForm.Memo1->setPlainText(QStringLiteral("typed"));
    QTest::mouseClick(AForm.rbSoftwareBug, Qt::LeftButton, {}, QPoint(8, AForm.rbSoftwareBug->height() / 2));
    EXPECT_TRUE(AForm.Memo1->toPlainText().isEmpty());
    EXPECT_EQ(AForm.Subject(), "Advice or Bug");
    QTest::mouseClick(AForm.rbMissingPort, Qt::LeftButton, {}, QPoint(8, AForm.rbMissingPort->height() / 2));
    EXPECT_EQ(AForm.Memo1->toPlainText(), QLatin1String(TBugReportForm::kTemplate));
    EXPECT_EQ(AForm.Subject(), "Missing port or Wrong route");
    // Enter in a field moves on to the next one.
    AForm.edtCompany->setFocus();
    QTest::keyClick(AForm.edtCompany, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), AForm.edtName);
    // Escape closes the form.
    QTest::keyClick(&AForm, Qt::Key_Escape);
    return AForm.result();
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 2);
}

TEST_F(BugReportTest, AFailedPostSaysWhyOnceAndLeavesTheFormOpen) {
  peer_.Then(500, QStringLiteral("down"));
  OnForm([&](TBugReportForm& AForm) {
    AForm.btnSend->click();
    EXPECT_TRUE(AForm.isVisible());
    EXPECT_EQ(AForm.result(), 0);
    EXPECT_TRUE(AForm.btnSend->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(backend_.Shown.size(), 1);
    EXPECT_TRUE(backend_.Shown.value(0).contains("500")) << backend_.Shown.join('|').toStdString();
    // Sent again once the site answers.
    AForm.btnSend->click();
    return AForm.result();
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 1);
  EXPECT_EQ(peer_.Requests().size(), 2);
}

TEST_F(BugReportTest, WithoutTheCommunicationComponentNoFormShows) {
  report_.Communication = nullptr;
  EXPECT_EQ(report_.ShowModal(nullptr), 0);
  EXPECT_TRUE(backend_.Shown.isEmpty());
}

TEST_F(BugReportTest, TheFormRendersAtItsSize) {
  OnForm([](TBugReportForm& AForm) {
    EXPECT_EQ(AForm.size(), QSize(470, 500));
    tmtest::ExpectCleanRender(AForm, QStringLiteral("bug_report"));
    return 2;
  });
  EXPECT_EQ(report_.ShowModal(nullptr), 2);
}

}  // namespace
