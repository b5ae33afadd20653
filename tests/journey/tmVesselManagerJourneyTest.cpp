// The vessel manager as a user meets it: Tools > Vessel Manager lists the
// vessels the service holds for the user, opens one in the detail editor and
// the sharing dialog, and closes with Escape; the vessel section's List opens
// it to pick a vessel, which the sheet then takes as one undoable step (Escape
// picks nothing). A vessel sent from the detail editor goes to the mail
// program as its particulars page, drafts and lengths with their decimals.
// Signing in from a cache of 3,000 vessels brings the list up to date with what
// another client changed meanwhile, and with the service gone Refresh says so once,
// and so does Delete All (its deletion and the reload after it).

#include "tmJourneyFixture.h"

#include "tmDoubleService.h"
#include "tmPrintTestSupport.h"
#include "common/text/mvUtils.h"
#include "online/network/mvCommunicator.h"
#include "vessellist/mvVLS.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <chrono>
#include <thread>

namespace tmjourney {
namespace {

using VesselManagerJourney = JourneyTest;
// ctest runs each suite as one entry: the journey over thousands of vessels runs in
// a suite of its own, so that each entry keeps room under its time-out.
using VesselManagerLargeJourney = JourneyTest;

const QString kManagerUser = QStringLiteral("hana@charterer.example");

// Stores a vessel at the service for the user before the program starts.
void StoreVessel(tmservicedouble::TServiceDouble& AService, const QString& AMV, const QString& AFolder, double ADWT) {
  TmvVesselData vessel;
  vessel.version = 2;
  vessel.TreeListName = AFolder;
  vessel.MV = AMV;
  vessel.DWT = ADWT;
  AService.Vessels().AddVessel(kManagerUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
}

// The first of the rows one of whose cells is the text, whole; -1 when none is.
qsizetype RowWithCell(const QStringList& ARows, const QString& AText) {
  for (qsizetype i = 0; i < ARows.size(); ++i) {
    QString row = ARows[i];
    if (row.startsWith(QLatin1String("> "))) row.remove(0, 2);
    for (const QString& cell : row.split(QStringLiteral(" | ")))
      if (cell.trimmed() == AText) return i;
  }
  return -1;
}

bool RowsName(const QStringList& ARows, const QString& AName) {
  for (const QString& row : ARows) {
    if (row.contains(AName)) return true;
  }
  return false;
}

TEST_F(VesselManagerJourney, TheManagerListsTheVesselsAndOpensTheEditorAndTheSharingDialog) {
  ReturningUser();
  StoreVessel(ServiceDouble(), QStringLiteral("SEA BREEZE"), TmvVLS::kRootFolderName, 58000);
  StoreVessel(ServiceDouble(), QStringLiteral("NORTH STAR"), QStringLiteral("Bulk"), 76000);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Menu("Tools", "Vessel Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == 2; }))
        << d.ViewRows("cxvVesselList").join('\n').toStdString();
    const QStringList rows = d.ViewRows("cxvVesselList");
    EXPECT_TRUE(RowsName(rows, "SEA BREEZE")) << rows.join('\n').toStdString();
    EXPECT_TRUE(RowsName(rows, "76,000")) << rows.join('\n').toStdString();

    // A double click opens the vessel in the detail editor.
    ASSERT_TRUE(d.DoubleClickRow("cxvVesselList", "SEA BREEZE"));
    ASSERT_TRUE(d.WaitForModal("Modify Vessel"));
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Vessel Manager"; })) << d.ModalTitle().toStdString();

    // The share manager's button opens the sharing dialog.
    ASSERT_TRUE(d.Click("Share Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel List Share Manager"));
    ASSERT_TRUE(d.Click("Close"));
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Vessel Manager"; })) << d.ModalTitle().toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
  });
  EXPECT_FALSE(ProgramEnded());
}

TEST_F(VesselManagerJourney, TheVesselSectionsListPicksAVesselIntoTheSheet) {
  ReturningUser();
  StoreVessel(ServiceDouble(), QStringLiteral("SEA BREEZE"), TmvVLS::kRootFolderName, 58000);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    // Escape picks nothing: the sheet keeps its empty vessel.
    ASSERT_TRUE(d.ClickLabel("List", "VesselParticularView"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == 1; }));
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_FALSE(d.SheetTexts().values().contains(QStringLiteral("SEA BREEZE")));

    // A double click picks the vessel; the sheet loads it. (The window lets the
    // same command through once in 300 ms: the user pauses first.)
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ASSERT_TRUE(d.ClickLabel("List", "VesselParticularView"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == 1; }));
    ASSERT_TRUE(d.DoubleClickRow("cxvVesselList", "SEA BREEZE"));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
    EXPECT_TRUE(d.Eventually([&] { return d.SheetTexts().values().contains(QStringLiteral("SEA BREEZE")); }));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"VesselParticularView", "DWT", 0}).contains("58"); }))
        << d.CellText({"VesselParticularView", "DWT", 0}).toStdString();
    // The pick is one step to undo.
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(d.Eventually([&] { return !d.SheetTexts().values().contains(QStringLiteral("SEA BREEZE")); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

// Another client of the service signs in as the user, deletes the vessel ADeleted and
// renames AChanged to "VESSEL SEVEN" with a DWT of 77,777, as the program's own
// requests would.
void ChangeAtTheService(tmservicedouble::TServiceDouble& AService, int ADeleted, int AChanged) {
  QDomDocument login;
  ASSERT_TRUE(login.setContent(AService.Answer(
      QStringLiteral("<Request method=\"LOGIN\" userId=\"%1\" passwd=\"x\"/>").arg(kManagerUser))));
  const QString session = login.documentElement().attribute(QStringLiteral("sessionId"));
  ASSERT_FALSE(session.isEmpty());
  TmvVesselData vessel;
  vessel.version = 2;
  vessel.TreeListName = TmvVLS::kRootFolderName;
  vessel.MV = QStringLiteral("VESSEL SEVEN");
  vessel.DWT = 77777;
  const QString requests[] = {
      QStringLiteral("<Request method=\"DeleteVessel\" sessionId=\"%1\"><VesselCharts>"
                     "<VesselChart vesselID=\"%2\"/></VesselCharts></Request>")
          .arg(session)
          .arg(ADeleted),
      QStringLiteral("<Request method=\"ModifyVessel\" sessionId=\"%1\"><VesselCharts>"
                     "<VesselChart vesselID=\"%2\" vesselName=\"%3\"><XMLBody>%4</XMLBody></VesselChart>"
                     "</VesselCharts><LinkedVesselCharts/></Request>")
          .arg(session)
          .arg(AChanged)
          .arg(mvUtils::EncodeBase64Text(vessel.MV),
               QString::fromLatin1(mvUtils::EncodeBase64UTF8(TmvVLS::VesselDataToXML(vessel)))),
  };
  for (const QString& request : requests) {
    QDomDocument reply;
    ASSERT_TRUE(reply.setContent(AService.Answer(request)));
    ASSERT_EQ(reply.documentElement().attribute(QStringLiteral("code")), "100") << request.left(80).toStdString();
  }
}

// The user signed in once (3,000 vessels came from the service) and out again (they
// went into the cache). Meanwhile another client deleted one vessel and changed
// another. Signing in again reads the cache and lists its 3,000 vessels to the service
// in one request: the manager then shows 2,999 with the change. With the service gone,
// Refresh tells the failed transfer once and the list stays; so does Delete All.
TEST_F(VesselManagerLargeJourney, SigningInFromALargeCacheBringsTheChangesAndAFailedRefreshIsTold) {
  ReturningUser();
  constexpr int kVessels = 3000;
  // Ids count on from the first: VESSEL 5 and VESSEL 7 are the fifth and seventh.
  const int first = StoreNumberedVessels(kManagerUser, kVessels) - kVessels + 1;
  const QString cache = TmvVLS::VesselFileName(kManagerUser);
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Menu("File", "Sign Out"));
    ASSERT_TRUE(d.WaitForModal("Sign In"));
    ASSERT_TRUE(QFile::exists(cache)) << cache.toStdString();

    ASSERT_NO_FATAL_FAILURE(ChangeAtTheService(ServiceDouble(), first + 4, first + 6));
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal(60000)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Menu("Tools", "Vessel Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == kVessels - 1; }, 30000))
        << d.ViewRows("cxvVesselList").size();
    const QStringList rows = d.ViewRows("cxvVesselList");
    EXPECT_EQ(RowWithCell(rows, "VESSEL 5"), -1);
    EXPECT_EQ(RowWithCell(rows, "VESSEL 7"), -1);
    EXPECT_GE(RowWithCell(rows, "VESSEL 3000"), 0);
    const qsizetype changed = RowWithCell(rows, "VESSEL SEVEN");
    ASSERT_GE(changed, 0);
    EXPECT_TRUE(rows[changed].contains("77,777")) << rows[changed].toStdString();

    // The service goes away: Refresh (F5) says so once, and the list stays.
    StopDouble();
    d.Key(Qt::Key_F5);
    ASSERT_TRUE(d.WaitForModal(QString::fromLatin1(TmvCommunicator::kDamagedMessage), 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalButtons().join('|').toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Vessel Manager"; })) << d.ModalTitle().toStdString();
    d.Settle();
    EXPECT_EQ(d.ModalTitle(), "Vessel Manager") << d.ModalText().toStdString();
    EXPECT_EQ(d.ViewRows("cxvVesselList").size(), kVessels - 1);

    // Delete All Vessel Files, Yes, the service still gone: the deletion and the
    // reload after it are one command, which says so once; the list stays.
    ASSERT_TRUE(d.Click("Delete All Vessel Files"));
    ASSERT_TRUE(d.WaitForModal("All Vessel Data will be deleted. Do you wish to continue?"))
        << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click("Yes")) << d.ModalButtons().join('|').toStdString();
    ASSERT_TRUE(d.WaitForModal(QString::fromLatin1(TmvCommunicator::kDamagedMessage), 60000))
        << d.ModalBox().toStdString();
    ASSERT_TRUE(d.Click("Ok")) << d.ModalButtons().join('|').toStdString();
    // The command is over once the busy cursor has gone; no second box came first.
    ASSERT_TRUE(d.Eventually([&] { return !d.IsBusy() || d.ModalTitle() != "Vessel Manager"; }, 60000));
    EXPECT_EQ(d.ModalTitle(), "Vessel Manager") << d.ModalBox().toStdString();
    EXPECT_FALSE(d.IsBusy());
    EXPECT_EQ(d.ViewRows("cxvVesselList").size(), kVessels - 1);
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

// A vessel with a draft of 13.10 m and a length of 189.99 m sent from the
// detail editor: the PDF handed to the mail program prints both as the editor
// keeps them, two decimals, and the tonnages whole.
TEST_F(VesselManagerJourney, TheMailedParticularsPrintMeasuresWithTheirDecimals) {
  ReturningUser();
  TmvVesselData vessel;
  vessel.version = 2;
  vessel.TreeListName = TmvVLS::kRootFolderName;
  vessel.MV = QStringLiteral("SEA BREEZE");
  vessel.DWT = 58000;
  vessel.Draft = 13.1;
  vessel.DraftType = QStringLiteral("M");
  vessel.LOA = 189.99;
  vessel.LOAType = QStringLiteral("M");
  vessel.GRT = 32000.4;
  ServiceDouble().Vessels().AddVessel(kManagerUser, vessel.MV, TmvVLS::VesselDataToXML(vessel));
  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.Menu("Tools", "Vessel Manager"));
    ASSERT_TRUE(d.WaitForModal("Vessel Manager"));
    ASSERT_TRUE(d.Eventually([&] { return d.ViewRows("cxvVesselList").size() == 1; }));
    ASSERT_TRUE(d.DoubleClickRow("cxvVesselList", "SEA BREEZE"));
    ASSERT_TRUE(d.WaitForModal("Modify Vessel"));
    ASSERT_TRUE(d.Click("Send to E-Mail"));
    ASSERT_TRUE(d.Eventually([&] { return !d.DesktopStarted().isEmpty(); }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QStringList mail = d.DesktopStarted().constFirst();
    ASSERT_GE(mail.size(), 4) << mail.join('|').toStdString();
    EXPECT_EQ(mail[2], "--attach");
    EXPECT_TRUE(mail[3].endsWith(".pdf")) << mail[3].toStdString();
    const QString text = tmprinttest::PdfText(mail[3]);
    for (const char* figure : {"Vessel Particular", "13.10", "189.99", "58,000", "32,000", "HA Typq"})
      EXPECT_TRUE(text.contains(figure)) << figure << " not in\n" << text.toStdString();
    // Whole, the draft would read 13.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("Draft\\s+13\\s")).match(text).hasMatch()) << text.toStdString();
    ASSERT_TRUE(d.Click("Cancel"));
    ASSERT_TRUE(d.Eventually([&] { return d.ModalTitle() == "Vessel Manager"; })) << d.ModalTitle().toStdString();
    d.Key(Qt::Key_Escape);
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalTitle().toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
