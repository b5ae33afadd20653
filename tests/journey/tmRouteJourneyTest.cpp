// A route handed to the standalone distance program with To Distance and sent
// back by it after the voyage's window was closed: the route fills the empty
// sheet of the window still open, with the same ports and the same distances.
// Get Distance run twice leaves the route as the first run made it.

#include "tmJourneyFixture.h"

#include "common/system/mvRegUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tmjourney {
namespace {

using RouteJourney = JourneyTest;

// The route as the active workbook window's port rotation shows it: each row
// that names a port, in order, with its distance and the part of it in
// (S)ECA waters.
QStringList Route(TDriver& ADriver) {
  const QMap<QString, QString> texts = ADriver.SheetTexts();
  QStringList route;
  for (int row = 0;; ++row) {
    const QString cell = QStringLiteral("PortRotationView#0 row %1 ").arg(row);
    if (!texts.contains(cell + QStringLiteral("PortName"))) break;
    const QString port = texts.value(cell + QStringLiteral("PortName"));
    if (port.isEmpty()) continue;
    route << QStringLiteral("%1 | %2 | %3")
                 .arg(port, texts.value(cell + QStringLiteral("Distance")),
                      texts.value(cell + QStringLiteral("DistanceInSeca")));
  }
  return route;
}

TEST_F(RouteJourney, ARouteSentBackFromTheDistanceProgramFillsANewSheetWithTheSameDistances) {
  ReturningUser();
  // The standalone distance program, as its registry values and folder announce it.
  const QString install = HomePath() + QStringLiteral("/Distance");
  ASSERT_TRUE(QDir().mkpath(install));
  ASSERT_TRUE(QFile(install + QStringLiteral("/distance.exe")).open(QIODevice::WriteOnly));
  mvRegUtils::RegWriteString(QStringLiteral("Software\\Mavrel\\Distance"), QStringLiteral("ProductBuild"),
                             QStringLiteral("3110"));
  mvRegUtils::RegWriteString(QStringLiteral("Software\\Mavrel\\Distance"), QStringLiteral("InstallDir"), install);
  const QString returned = DocumentsPath() + QStringLiteral("/RDMLForTly3.rdmltem");

  Run([&](TDriver& d) {
    ASSERT_TRUE(SignIn(d));
    ASSERT_TRUE(d.WaitForNoModal());
    ASSERT_TRUE(EnterVoyageWithLegs(d)) << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    // Singapore, the Suez canal that Get Distance put in, Rotterdam; each leg
    // with its distance.
    const QStringList sent = Route(d);
    ASSERT_EQ(sent.size(), 3) << sent.join('/').toStdString();
    EXPECT_TRUE(sent[1].startsWith("SUEZ CANAL (RP) [+02:00] | ")) << sent[1].toStdString();
    EXPECT_FALSE(d.CellText({"PortRotationView", "Distance", 2}).isEmpty());
    EXPECT_FALSE(d.CellText({"PortRotationView", "Distance", 3}).isEmpty());
    const QString first = d.WorkbookTitle();

    // Get Distance again over the rotation that now holds the canal row: the
    // same three ports and distances, no second canal row (a leg typed over
    // first, so the second run is seen to have ended).
    ASSERT_TRUE(d.EnterCell({"PortRotationView", "Distance", 2}, "1000"));
    ASSERT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "Distance", 2}) == "1,000"; }));
    d.Key(Qt::Key_F9);
    ASSERT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "Distance", 2}) != "1,000"; }, 60000))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    ASSERT_TRUE(d.WaitForNoModal());
    EXPECT_EQ(Route(d), sent) << Route(d).join('/').toStdString();

    // F10: the route goes to the distance program as its hand-off file, which
    // the desktop is asked to open.
    d.Key(Qt::Key_F10);
    ASSERT_TRUE(d.Eventually([&] { return !d.DesktopOpened().isEmpty(); }))
        << d.ModalTitle().toStdString() << ": " << d.ModalText().toStdString();
    const QString handOff = d.DesktopOpened().constFirst();
    EXPECT_EQ(QFileInfo(handOff).fileName(), "RDMLForTly3.rdmldem");
    // The distance program sends the route back unchanged, as its own file.
    ASSERT_TRUE(QFile::copy(handOff, returned));

    // Meanwhile the user opens a new workbook and closes the voyage without
    // saving it.
    ASSERT_TRUE(d.Menu({"File", "New", "Workbook"}));
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 2; }));
    ASSERT_TRUE(d.ActivateWorkbook(first));
    ASSERT_TRUE(d.Menu("File", "Close Workbook"));
    ASSERT_TRUE(d.WaitForModal("Do you want to save"));
    ASSERT_TRUE(d.Click("No")) << d.ModalButtons().join('|').toStdString();
    ASSERT_TRUE(d.Eventually([&] { return d.WorkbookWindowCount() == 1; }));

    // The desktop opens the returned file with the program: the route fills
    // the new workbook's empty sheet from its first row on, with the same
    // ports and distances.
    d.StartAgain({returned});
    EXPECT_TRUE(d.Eventually([&] { return Route(d) == sent; }, 60000))
        << Route(d).join('/').toStdString() << " | " << d.ModalTitle().toStdString() << ": "
        << d.ModalText().toStdString();
    EXPECT_NE(d.WorkbookTitle(), first);
    // The program took the file.
    EXPECT_TRUE(d.Eventually([&] { return !QFile::exists(returned); }));
  });
  EXPECT_FALSE(ProgramEnded());
}

}  // namespace
}  // namespace tmjourney
