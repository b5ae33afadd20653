// The about box: the product text from the communication, the copyright's
// year from the tools server's time service (the computer's when it answers no
// number, fails or is not there), its two ends, the licence link with and
// without the agreement file, one form at a time, its place and its render.

#include "shell/dialogs/tmAboutDialog.h"

#include "common/system/mvRegUtils.h"
#include "common/system/tmBuiltInSettings.h"
#include "tmRecordingShell.h"
#include "tmRenderCheck.h"
#include "tmTestSupport.h"
#include "ui/dialogs/mvMsgBox.h"
#include "web/tmWebTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Members are destroyed in reverse order, so the dialog object goes before the owner, the folder
// and the communication it points at, and the home that holds the registry values goes last.
class AboutDialogTest : public ::testing::Test {
 protected:
  // The registry gets the port the peer is listening on before a box opens, so the year request
  // ends in this process.
  void SetUp() override {
    communication.Communicator.PRODUCT_NAME = QStringLiteral("Tallymar");
    communication.Info.VersionInfo.ProductVersion = QStringLiteral("3.2.1.8");
    // The peer stands in for the tools server.
    mvRegUtils::RegWriteString(QString::fromLatin1(tmBuiltInSettings::kRegistryKey),
                               tmBuiltInSettings::AddressValueName(tmBuiltInSettings::TtmeMakerAddress::maToolsServer),
                               QStringLiteral("127.0.0.1:%1").arg(peer.Port));
    about.Communicator = &communication;
    about.ProgramFolder = [this] { return folder.path(); };
    // A fixed place and size give the centring check something definite to compare with.
    owner.setGeometry(100, 80, 900, 700);
    owner.show();
  }
  // The next box is shown and active, AActs works on it; the step answers
  // what its buttons left.
  void ThenAbout(const std::function<void(TtmAboutDialogForm&)>& AActs) {
    // AActs is captured by value because the step runs later, inside ShowModal, when ThenAbout has
    // already returned.
    backend.Then([AActs](QDialog& ADialog) {
      ADialog.show();
      QApplication::setActiveWindow(&ADialog);
      auto* form = qobject_cast<TtmAboutDialogForm*>(&ADialog);
      if (!form) {
        ADD_FAILURE() << "not the about box";
        return -1;
      }
      AActs(*form);
      // A box that its buttons left open answers -1, which is neither mrOk nor mrCancel, so the
      // caller's check on ShowModal fails instead of passing on a result that was never given.
      return ADialog.isVisible() ? -1 : ADialog.result();
    });
  }

  tmtest::ScopedHome home;
  tmwebtest::WebPeer peer;
  tmwebtest::WebCommunication communication;
  tmtest::ScriptedModalBackend backend;
  QTemporaryDir folder;
  QWidget owner;
  TtmAboutDialog about;
};

TEST_F(AboutDialogTest, TheProductAndTheServicesYearFillTheBoxAndOkGivesOne) {
  // The line break after the number must not reach the label: the check below wants a space right
  // behind 2031.
  peer.Then(200, QStringLiteral("2031\n"));
  ThenAbout([this](TtmAboutDialogForm& F) {
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Tallymar 3.2.1.8"));
    EXPECT_EQ(F.lblProduct->text(), QStringLiteral("Tallymar 3.2.1.8"));
    EXPECT_TRUE(F.lblCopyright->text().contains(QStringLiteral("-2031 "))) << F.lblCopyright->text().toStdString();
    EXPECT_EQ(F.lblLicense->text(), QStringLiteral("View the End User License Agreement"));
    EXPECT_EQ(F.lblLicense->cursor().shape(), Qt::PointingHandCursor);
    // Centred over its owner.
    EXPECT_LE((F.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength(), 2);
    tmtest::ExpectCleanRender(F, QStringLiteral("AboutDialog"));
    QTest::mouseClick(F.btnOk, Qt::LeftButton);
  });
  EXPECT_EQ(about.ShowModal(&owner), mrOk);
  ASSERT_EQ(peer.Requests().size(), 1);
  EXPECT_EQ(peer.Requests()[0].Target, QStringLiteral("/gmtYear.php"));
}

TEST_F(AboutDialogTest, WithoutANumberFromTheServiceTheComputersYearShowsAndEscapeGivesTwo) {
  const QString year = QString::number(QDate::currentDate().year());
  // The 404 row carries a usable number, so the status has to count and not just the body. The row
  // without a peer stands last because nothing starts the peer again after Stop.
  const struct {
    const char* Name;
    int Status;
    const char* Body;
    bool Stop;
  } cases[] = {
      {"not a number", 200, "abc", false},
      {"404", 404, "2031", false},
      {"no peer", 200, "2031", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    peer.Then(c.Status, QString::fromLatin1(c.Body));
    if (c.Stop) peer.Stop();
    ThenAbout([&year](TtmAboutDialogForm& F) {
      EXPECT_TRUE(F.lblCopyright->text().contains(QStringLiteral("-%1 ").arg(year)))
          << F.lblCopyright->text().toStdString();
      // The button has no use for Escape, so Qt passes the key up to the dialog, which rejects.
      QTest::keyClick(F.btnOk, Qt::Key_Escape);
    });
    EXPECT_EQ(about.ShowModal(&owner), mrCancel);
  }
}

TEST_F(AboutDialogTest, TheLinkOpensTheAgreementOrSaysTheFileIsMissing) {
  tmtest::RecordingShell shell;
  const QString agreement = folder.filePath(QString::fromLatin1(TtmAboutDialog::kLicenseFileName));
  {
    QFile file(agreement);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 agreement}");
  }
  ThenAbout([](TtmAboutDialogForm& F) {
    QTest::mouseClick(F.lblLicense, Qt::LeftButton);
    QTest::mouseClick(F.btnOk, Qt::LeftButton);
  });
  EXPECT_EQ(about.ShowModal(&owner), mrOk);
  EXPECT_EQ(shell.OpenedUrls, QList<QUrl>{QUrl::fromLocalFile(agreement)});
  // The about box is recorded by its title. It stands alone here, so the click on the link brought
  // up no message.
  EXPECT_EQ(backend.Shown, QStringList{QStringLiteral("Tallymar 3.2.1.8")});

  // Without the file: the message, once per click, and nothing opened.
  ASSERT_TRUE(QFile::remove(agreement));
  // Only the list of shown boxes is emptied. OpenedUrls keeps the link from the first run, which
  // is why its size must still be 1 at the end.
  backend.Shown.clear();
  // The message box opens while this step is still running and has no step of its own; the click
  // on OK follows once it is gone.
  ThenAbout([](TtmAboutDialogForm& F) {
    QTest::mouseClick(F.lblLicense, Qt::LeftButton);
    QTest::mouseClick(F.btnOk, Qt::LeftButton);
  });
  EXPECT_EQ(about.ShowModal(&owner), mrOk);
  EXPECT_EQ(backend.Shown, (QStringList{QStringLiteral("Tallymar 3.2.1.8"), QStringLiteral("Not found file.")}));
  EXPECT_EQ(shell.OpenedUrls.size(), 1);
}

TEST_F(AboutDialogTest, ASecondCallFreesTheFirstForm) {
  ThenAbout([](TtmAboutDialogForm& F) { QTest::mouseClick(F.btnOk, Qt::LeftButton); });
  ASSERT_EQ(about.ShowModal(&owner), mrOk);
  // The form outlives ShowModal and is still there after the box has closed. A QPointer turns null
  // when its object is deleted, so it can be asked later without touching freed memory.
  const QPointer<TtmAboutDialogForm> first = about.Form();
  ASSERT_NE(first, nullptr);
  // Looking from inside the second box proves that the first form is gone before the new one is
  // worked on, not merely by the time ShowModal returns.
  ThenAbout([&first](TtmAboutDialogForm& F) {
    EXPECT_EQ(first, nullptr);
    EXPECT_NE(&F, first.data());
    QTest::keyClick(&F, Qt::Key_Escape);
  });
  EXPECT_EQ(about.ShowModal(&owner), mrCancel);
  EXPECT_EQ(first, nullptr);
  EXPECT_NE(about.Form(), nullptr);
}

}  // namespace
