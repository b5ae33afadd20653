/*
 * Checks the conversion of RTF to plain text and the licence question asked at program start. The
 * form tests run CheckAgreement on a temporary program folder and a home of their own, while a
 * scripted backend takes the place of the user. What was decided is then read back from the
 * registry, independently of the form. Steps must be queued on the backend before CheckAgreement,
 * since the dialog is handled inside that call.
 */
#include "platform/tmRegistry.h"
#include "shell/tmEULAForm.h"
#include "shell/tmRtfText.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"
#include "tmUITestSupport.h"

#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// Keeps a missing key (nullopt) apart from a stored refusal (false), so a test can tell that an
// answer really was written.
std::optional<bool> StoredAnswer() {
  tmplatform::TmvRegistry registry;
  if (!registry.OpenKeyReadOnly("\\Software\\Mavrel\\Tallymar")) return std::nullopt;
  return registry.ReadBool("License Agreement");
}

TEST(RtfText, ReadsTextAndLeavesOutControlAndTables) {
  struct Case {
    const char* rtf;
    const char* text;
  } cases[] = {
      {"{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}Hello\\par World}", "Hello\nWorld"},
      {"{\\rtf1 {\\b bold} and\\tab tab}", "bold and\ttab"},
      // \'93 and \'94 are windows-1252 quotes, \u8364 the euro with one fallback "?".
      {"{\\rtf1 \\'93q\\'94 \\u8364?5}", "\u201Cq\u201D \u20AC5"},
      {"{\\rtf1 \\{x\\} a\\\\b{\\*\\generator Word;}}", "{x} a\\b"},
      {"{\\rtf1\\uc2 \\u233xy.}", "\u00E9."},
  };
  for (const Case& c : cases) {
    QString text;
    ASSERT_TRUE(tmRtfText::ToPlainText(c.rtf, text)) << c.rtf;
    EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.rtf;
  }
  QString text;
  // Input without the RTF opening is refused, not passed through as text.
  EXPECT_FALSE(tmRtfText::ToPlainText("plain text", text));
}

TEST(RtfText, ShippedAgreementReads) {
  QFile file(TM_SOURCE_DIR "/data/end_user_license_agreement.rtf");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QString text;
  ASSERT_TRUE(tmRtfText::ToPlainText(file.readAll(), text));
  EXPECT_TRUE(text.startsWith("END USER LICENSE AGREEMENT"));
  EXPECT_FALSE(text.contains('\\'));
  // The name of a font in the text would mean that the font table had leaked into it.
  EXPECT_FALSE(text.contains("Arial"));
}

// The agreement is copied, so a test can delete it without touching the source tree.
class EULAFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    QFile::copy(TM_SOURCE_DIR "/data/end_user_license_agreement.rtf",
                dir_.filePath("end_user_license_agreement.rtf"));
  }
  tmtest::ScopedHome home_;
  QTemporaryDir dir_;
};

TEST_F(EULAFormTest, FirstStartAsksAcceptingIsKeptAndLaterStartsSkip) {
  tmtest::ScriptedModalBackend backend;
  // Starts as true so that the check after the dialog also fails if the step never ran.
  bool okAtStart = true;
  backend.Then([&](QDialog& dialog) {
    auto& form = static_cast<TtmEULAForm&>(dialog);
    okAtStart = form.OkButton()->isEnabled();
    // At this point the first start has stored False.
    EXPECT_EQ(StoredAnswer(), std::optional<bool>(false));
    EXPECT_TRUE(form.RejectButton()->isChecked());
    EXPECT_TRUE(form.AgreementBox()->toPlainText().contains("No warranty"));
    QTest::mouseClick(form.AcceptButton(), Qt::LeftButton);
    EXPECT_TRUE(form.OkButton()->isEnabled());
    QTest::mouseClick(form.RejectButton(), Qt::LeftButton);
    EXPECT_FALSE(form.OkButton()->isEnabled());
    // Accepting a second time is needed because the rejection just before disabled OK, and a click
    // on a disabled button would not close the dialog.
    QTest::mouseClick(form.AcceptButton(), Qt::LeftButton);
    // The step runs in place of the modal loop, so the form has to be shown and its events handled
    // before its layout can be measured.
    form.show();
    QCoreApplication::processEvents();
    tmuitest::ExpectNoClippedText(form);
    EXPECT_TRUE(tmuitest::RenderWindow(form, "EULAForm"));
    QTest::mouseClick(form.OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  {
    TtmEULAForm form;
    form.SetProgramDir(dir_.path());
    EXPECT_TRUE(form.CheckAgreement());
  }
  EXPECT_FALSE(okAtStart);
  EXPECT_EQ(StoredAnswer(), std::optional<bool>(true));
  // A new form has no memory of the first one, so its answer can only come from what was stored.
  // No step is queued for it.
  TtmEULAForm again;
  again.SetProgramDir(dir_.path());
  EXPECT_TRUE(again.CheckAgreement());
  EXPECT_EQ(backend.Shown.size(), 1);  // no second dialog
}

TEST_F(EULAFormTest, CancelRejectsAndStoresFalse) {
  tmtest::ScriptedModalBackend backend;
  backend.ThenPress("Cancel");
  TtmEULAForm form;
  form.SetProgramDir(dir_.path());
  EXPECT_FALSE(form.CheckAgreement());
  EXPECT_EQ(StoredAnswer(), std::optional<bool>(false));
}

TEST_F(EULAFormTest, MissingAgreementFileEndsStartWithMessageNamingIt) {
  QFile::remove(dir_.filePath("end_user_license_agreement.rtf"));
  tmtest::ScriptedModalBackend backend;
  TtmEULAForm form;
  form.SetProgramDir(dir_.path());
  EXPECT_FALSE(form.CheckAgreement());
  // The one box shown is the failure message; the agreement dialog itself does not appear.
  ASSERT_EQ(backend.Shown.size(), 1);
  EXPECT_TRUE(backend.Shown[0].startsWith("Failed to launch Mavrel Tallymar."));
  EXPECT_TRUE(backend.Shown[0].contains("end_user_license_agreement.rtf"));
}

TEST_F(EULAFormTest, StaleAgreementFileIsDeleted) {
  QFile stale(dir_.filePath("License.rtf"));
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.close();
  TtmEULAForm form;
  form.SetProgramDir(dir_.path());
  form.DeleteStaleAgreementFile();
  EXPECT_FALSE(QFile::exists(dir_.filePath("License.rtf")));
  form.DeleteStaleAgreementFile();  // missing: nothing happens
}

}  // namespace
