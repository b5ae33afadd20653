// A start that finds a socket where the user's port table stands: nothing holds it,
// so the start does not wait for it to come free. It is kept aside, the user is told
// where and why in one warning, and the program goes on with the installed table.
// Starts with a user's table the user may only read (chmod 444, as a start under sudo
// leaves one) and one the user may not read (000): the first is used as it is, without
// a word; the second gives way to the installed table with one warning. Run as the
// super-user, whom no permission binds, the table's permissions reach the program
// through its file check's seam, as the system answers any other user.

#include "platform/tmFileAttributes.h"
#include "platform/tmPlatformPaths.h"
#include "tmJourneyFixture.h"
#include "tmSocketEntry.h"

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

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

ino_t InodeOf(const QString& APath) {
  struct stat info {};
  return ::stat(QFile::encodeName(APath).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray Bytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The user's table is the installed one, given these permissions; the super-user
// gets the answers of the file check that a user bound by them would get, for as long
// as the object lives.
class TableOfPermissions {
 public:
  TableOfPermissions(const QString& ATable, QFile::Permissions APermissions, tmplatform::TmvFileUse AUse) {
    EXPECT_TRUE(QDir().mkpath(QFileInfo(ATable).path()));
    QFile::remove(ATable);
    EXPECT_TRUE(QFile::copy(QCoreApplication::applicationDirPath() + "/ports.ptd", ATable));
    EXPECT_TRUE(QFile::setPermissions(ATable, APermissions));
    if (::geteuid() != 0) return;
    const ino_t table = InodeOf(ATable);
    previous_ = tmplatform::SetFileUseCheck([table, AUse](const QString& APath) {
      return InodeOf(APath) == table ? AUse : tmplatform::SystemFileUseOf(APath);
    });
    seamed_ = true;
  }
  ~TableOfPermissions() {
    if (seamed_) tmplatform::SetFileUseCheck(previous_);
  }
  TableOfPermissions(const TableOfPermissions&) = delete;
  TableOfPermissions& operator=(const TableOfPermissions&) = delete;

 private:
  tmplatform::TmvFileUseCheck previous_;
  bool seamed_ = false;
};

TEST_F(PortTableStartJourney, AReadOnlyTableIsUsedAndAnUnreadableOneGivesWayToTheInstalledOne) {
  ReturningUser();
  const QString table = tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::AppData) + "/Mavrel/ports.ptd";
  QByteArray before;
  {
    SCOPED_TRACE("read-only (444)");
    TableOfPermissions readOnly(table, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther,
                                tmplatform::TmvFileUse::ReadOnly);
    before = Bytes(table);
    Run([](TDriver& d) {
      // No box before the sign-in: not "We cannot load initial file", nor "Cannot load PTD file".
      ASSERT_TRUE(SignIn(d)) << d.ModalBox().toStdString();
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      EXPECT_EQ(d.WorkbookWindowCount(), 1);
      EXPECT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
      EXPECT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "PortName", 1}).startsWith("ROTTERDAM"); }))
          << d.CellText({"PortRotationView", "PortName", 1}).toStdString();
    });
    EXPECT_FALSE(ProgramEnded());
    EXPECT_EQ(Bytes(table), before);
    EXPECT_FALSE(QFileInfo::exists(table + ".damaged"));
  }
  {
    SCOPED_TRACE("unreadable (000)");
    TableOfPermissions unreadable(table, {}, tmplatform::TmvFileUse::Unreadable);
    Run([&table](TDriver& d) {
      ASSERT_TRUE(d.WaitForModal(QStringLiteral("cannot be read"), kStartWait)) << d.ModalBox().toStdString();
      const QString text = d.ModalText();
      EXPECT_TRUE(text.contains("The port table " + table + " cannot be read (Cannot open file " + table +
                                " (Permission denied))."))
          << text.toStdString();
      EXPECT_TRUE(
          text.contains("It was kept as " + table + ".damaged, and the installed port table is used in its place."))
          << text.toStdString();
      ASSERT_TRUE(d.Click(QStringLiteral("Ok"))) << d.ModalButtons().join('|').toStdString();
      ASSERT_TRUE(SignIn(d)) << d.ModalBox().toStdString();
      ASSERT_TRUE(d.WaitForNoModal()) << d.ModalBox().toStdString();
      EXPECT_TRUE(d.EnterCell({"PortRotationView", "PortName", 1}, "Rotterdam"));
      EXPECT_TRUE(d.Eventually([&] { return d.CellText({"PortRotationView", "PortName", 1}).startsWith("ROTTERDAM"); }))
          << d.CellText({"PortRotationView", "PortName", 1}).toStdString();
    });
    EXPECT_FALSE(ProgramEnded());
    // The installed table in the user's place; the unreadable one kept aside whole.
    EXPECT_EQ(Bytes(table), Bytes(QCoreApplication::applicationDirPath() + "/ports.ptd"));
    QFile::setPermissions(table + ".damaged", QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(Bytes(table + ".damaged"), before);
  }
}

}  // namespace
}  // namespace tmjourney
