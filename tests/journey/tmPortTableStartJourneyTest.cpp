// A start that finds a socket where the user's port table stands: nothing holds it,
// so the start does not wait for it to come free. It is kept aside, the user is told
// where and why in one warning, and the program goes on with the installed table.

#include "platform/tmPlatformPaths.h"
#include "tmJourneyFixture.h"
#include "tmSocketEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace tmjourney {
namespace {

bool IsSocket(const QString& APath) {
  struct stat info {};
  return ::lstat(QFile::encodeName(APath).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

using PortTableStartJourney = JourneyTest;

TEST_F(PortTableStartJourney, ASocketAtTheUsersPortTableIsKeptAsideAndTheStartGoesOn) {
  ReturningUser();
  const QString table = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::AppData) + "/Mavrel/ports.ptd";
  ASSERT_TRUE(QDir().mkpath(QFileInfo(table).path()));
  ASSERT_EQ(tmtest::MakeSocketAt(table), "");
  Run([&table](TDriver& d) {
    ASSERT_TRUE(d.WaitForModal(QStringLiteral("cannot be read"))) << d.WindowTitles().join('|').toStdString();
    const QString text = d.ModalText();
    EXPECT_TRUE(text.contains("The port table " + table + " cannot be read")) << text.toStdString();
    EXPECT_TRUE(text.contains("(it is not a regular file)")) << text.toStdString();
    EXPECT_TRUE(
        text.contains("It was kept as " + table + ".damaged, and the installed port table is used in its place."))
        << text.toStdString();
    EXPECT_FALSE(text.contains("try again")) << text.toStdString();
    ASSERT_TRUE(d.Click(QStringLiteral("Ok"))) << d.ModalButtons().join('|').toStdString();
    // The start goes on: the user signs in and works on the installed table.
    ASSERT_TRUE(SignIn(d)) << d.ModalBox().toStdString();
    ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
    EXPECT_EQ(d.WorkbookWindowCount(), 1);
    EXPECT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
    EXPECT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "PortName", 1}).startsWith("ROTTERDAM"); }))
        << d.CellText({"PortRotationView", "PortName", 1}).toStdString();
  });
  EXPECT_FALSE(ProgramEnded());
  EXPECT_TRUE(QFileInfo(table).isFile());
  EXPECT_TRUE(IsSocket(table + ".damaged"));
}

}  // namespace
}  // namespace tmjourney
