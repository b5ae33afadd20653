// Workbooks of the older XML format opened as a user opens them, from the desktop
// with the program running (a second start with the file): a file of four sheets none
// of which can be read is refused with the reason and stays where it was, no new
// workbook beside it and nothing in its backup folder; a file of which two sheets of
// four cannot be read opens with the other two, converted, and the user is told which
// were left out and where the file as it was is kept.

#include "tmJourneyFixture.h"
#include "tmJourneyOldWorkbook.h"

#include "online/network/tmOnlineCall.h"

#include <QDir>
#include <QFile>

namespace tmjourney {
namespace {

using OldWorkbookJourney = JourneyTest;

QStringList Entries(const QString& AFolder) {
  return QDir(AFolder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

void Write(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(ABytes), ABytes.size());
}

TEST_F(OldWorkbookJourney, AFileOfNoReadableSheetStaysAndLeftOutSheetsAreNamed) {
  ReturningUser();
  const QString noneFolder = DocumentsPath() + "/none";
  const QString someFolder = DocumentsPath() + "/some";
  ASSERT_TRUE(QDir().mkpath(noneFolder));
  ASSERT_TRUE(QDir().mkpath(someFolder));
  const QString none = noneFolder + "/Fleet 2019.tmd";
  const QString some = someFolder + "/Fleet 2020.tmd";
  const QByteArray noneBytes = Format2999Workbook(
      {{"Voyage A", false}, {"Voyage B", false}, {"Voyage C", false}, {"Voyage D", false}});
  const QByteArray someBytes = Format2999Workbook(
      {{"Voyage A", true}, {"Voyage B", false}, {"Voyage C", true}, {"Voyage D", false}});
  Write(none, noneBytes);
  Write(some, someBytes);

  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    // The vessel list loads after the sign-in, holding the user's input meanwhile; the
    // files are opened once it has loaded.
    ASSERT_TRUE(d.Eventually([] { return !OnGui([] { return tmOnlineCall::IsHoldingInput(); }); }, 60000));
    const QString first = d.WorkbookTitle();

    d.StartAgain({none});
    ASSERT_TRUE(d.WaitForModal("none of its 4 sheets can be read", 60000)) << d.ModalBox().toStdString();
    EXPECT_TRUE(d.ModalText().contains("Cannot open \"" + none + "\"")) << d.ModalText().toStdString();
    EXPECT_TRUE(d.ModalText().contains("so it is not converted and stays as it was.")) << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_EQ(d.WorkbookTitle(), first);

    d.StartAgain({some});
    // The sheets read are recalculated as they open: the notice of figures that
    // changed with it comes first.
    ASSERT_TRUE(d.WaitForModal("Profit and other figures are changed.", 60000)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click("OK")) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForModal("were left out")) << d.ModalBox().toStdString();
    const QString told = d.ModalText();
    EXPECT_TRUE(told.contains("These sheets of \"" + some +
                              "\" cannot be read and were left out: sheet 2 \"Voyage B\", sheet 4 \"Voyage D\"."))
        << told.toStdString();
    EXPECT_TRUE(told.contains("The file as it was is kept as \"" + someFolder + "/.backup/Fleet 2020_"))
        << told.toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookTitle().startsWith("Fleet 2020"); })) << d.WorkbookTitle().toStdString();
    EXPECT_EQ(d.SheetTabCount(), 2);
  });
  EXPECT_FALSE(ProgramEnded());

  // The refused file is where it was, as it was, alone.
  EXPECT_EQ(Entries(noneFolder), QStringList{"Fleet 2019.tmd"});
  QFile refused(none);
  ASSERT_TRUE(refused.open(QIODevice::ReadOnly));
  EXPECT_EQ(refused.readAll(), noneBytes);
  // The converted one took its place; the file as it was is in the backup folder.
  EXPECT_EQ(Entries(someFolder), (QStringList{".backup", "Fleet 2020.tmd3", "Fleet 2020.tmd3info"}));
  const QStringList kept = QDir(someFolder + "/.backup").entryList(QDir::Files);
  ASSERT_EQ(kept.size(), 1);
  QFile original(someFolder + "/.backup/" + kept[0]);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), someBytes);
}

}  // namespace
}  // namespace tmjourney
