// A user's port table that the user may only read, or not read at all (one a start
// under sudo left, chmod 444 or 000): the start uses a table it can read as it is and
// waits for nothing; one it cannot read is put aside and the installed table used,
// with one notice; an update replaces a read-only table where its folder lets it, and
// where not says so once and downloads nothing. The permissions bind only a user who is not the super-user: run
// as the super-user, the cases run through the file check's own seam, and once more
// as another user.

#include "online/ptd/mvPTDFile.h"
#include "platform/tmFileAttributes.h"
#include "ptdTestFakes.h"
#include "ptdTestTables.h"
#include "tmOtherUser.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using mvPTDFormat::TPTDContent;
using ptdtest::Port;

namespace {

enum class TAccess { ReadOnly, ReadOnlyInAFolderThatCannotBeWritten, Unreadable, UnreadableInAFolderThatCannotBeWritten };

const char* Name(TAccess AAccess) {
  switch (AAccess) {
    case TAccess::ReadOnly: return "read-only (444)";
    case TAccess::ReadOnlyInAFolderThatCannotBeWritten: return "read-only (444) in a folder of 555";
    case TAccess::Unreadable: return "unreadable (000)";
    case TAccess::UnreadableInAFolderThatCannotBeWritten: return "unreadable (000) in a folder of 555";
  }
  return "?";
}

ino_t InodeOf(const QString& APath) {
  struct stat info {};
  return ::stat(QFile::encodeName(APath).constData(), &info) == 0 ? info.st_ino : 0;
}

QByteArray TableOf(const char* APort, const QByteArray& ATrailer = {}) {
  TPTDContent table;
  table.Ports = {Port(1, APort, "Norway", "NO")};
  return ptdtest::FileBytes(table, ATrailer);
}

// A start with the user's table of one port, USERS, beside an older installed table
// of the port INSTALLED, the user's table made as AAccess says: by its permissions
// (AThroughSeam false), or through the check's seam, which answers for the user's
// table as the system answers a user who is not the super-user. Then an update of the
// port table to one of the port NEWER.
void ExpectStart(TAccess AAccess, bool AThroughSeam) {
  SCOPED_TRACE(Name(AAccess));
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString userFolder = dir.filePath("user");
  ASSERT_TRUE(QDir().mkpath(userFolder));
  ASSERT_TRUE(QDir().mkpath(dir.filePath("installed")));
  TmvPTDFile file;
  ptdtest::FakeUserInterface ui;
  file.SetUserFolder(userFolder);
  file.SetInstalledFolder(dir.filePath("installed"));
  file.SetUserInterface(&ui);
  // A wait for a file in use would end in the "cannot load" box within this.
  file.SetFileWaitMilliseconds(500);
  const QString user = file.UserFilePath();
  const QByteArray users = TableOf("USERS");
  const QByteArray installed = TableOf("INSTALLED");
  ASSERT_TRUE(ptdtest::WriteFile(user, users));
  ASSERT_TRUE(ptdtest::WriteFile(file.InstalledFilePath(), installed));
  {
    QFile older(file.InstalledFilePath());
    ASSERT_TRUE(older.open(QIODevice::ReadWrite) &&
                older.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
  }
  const bool readable = AAccess == TAccess::ReadOnly || AAccess == TAccess::ReadOnlyInAFolderThatCannotBeWritten;
  const bool lockedFolder = AAccess == TAccess::ReadOnlyInAFolderThatCannotBeWritten ||
                            AAccess == TAccess::UnreadableInAFolderThatCannotBeWritten;
  ASSERT_TRUE(QFile::setPermissions(
      user, readable ? QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther : QFile::Permissions()));
  const QFile::Permissions folderRights = QFile::permissions(userFolder);
  if (lockedFolder) {
    ASSERT_TRUE(QFile::setPermissions(userFolder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
  }
  tmplatform::TmvFileUseCheck previous;
  if (AThroughSeam) {
    // The permissions belong to the file, wherever it is moved; another file put at its
    // path has its own.
    const ino_t table = InodeOf(user);
    previous = tmplatform::SetFileUseCheck([table, readable](const QString& APath) {
      if (InodeOf(APath) == table) return readable ? tmplatform::TmvFileUse::ReadOnly : tmplatform::TmvFileUse::Unreadable;
      return tmplatform::SystemFileUseOf(APath);
    });
  }

  EXPECT_TRUE(file.LoadAndSetPortList(false)) << file.LastError().toStdString();
  EXPECT_TRUE(ui.Errors.isEmpty()) << ui.Errors.join('|').toStdString();
  EXPECT_EQ(ui.Terminations, 0);
  const QString native = QDir::toNativeSeparators(user);
  if (readable) {
    // Used as it is, with nothing to tell.
    EXPECT_NE(file.GetPort("USERS"), nullptr);
    EXPECT_TRUE(file.StartUpNotice().isEmpty()) << file.StartUpNotice().toStdString();
    EXPECT_EQ(ptdtest::ReadFile(user), users);
  } else {
    EXPECT_NE(file.GetPort("INSTALLED"), nullptr);
    const QString notice = file.StartUpNotice();
    EXPECT_TRUE(notice.startsWith("The port table " + native + " cannot be read (Cannot open file " + user +
                                  " (Permission denied)).\r\n\r\n"))
        << notice.toStdString();
    if (lockedFolder) {
      // Nothing can be put aside: the installed table is used where it is.
      EXPECT_TRUE(notice.endsWith("It cannot be put aside, and the installed port table " +
                                  QDir::toNativeSeparators(file.InstalledFilePath()) + " is used in its place."))
          << notice.toStdString();
      EXPECT_TRUE(QFileInfo::exists(user));
      EXPECT_FALSE(QFileInfo::exists(user + ".damaged"));
    } else {
      // Kept aside whole, the installed table in its place.
      EXPECT_TRUE(notice.endsWith("It was kept as " + native +
                                  ".damaged, and the installed port table is used in its place."))
          << notice.toStdString();
      EXPECT_EQ(ptdtest::ReadFile(user), installed);
      ASSERT_TRUE(QFile::setPermissions(user + ".damaged", QFile::ReadOwner | QFile::WriteOwner));
      EXPECT_EQ(ptdtest::ReadFile(user + ".damaged"), users);
    }
  }

  if (readable) {
    // An update: a read-only table gives way to the new one by a rename; in a folder
    // that takes no new file the update says so once, downloads nothing, and the
    // table in use stays.
    ptdtest::FakeDownload download;
    // Random bytes after the records do not compress: the file passes the 350,000
    // bytes a download must exceed.
    download.Bodies["getDistancePortFile.php"] = TableOf("NEWER", ptdtest::RandomBytes(360000));
    file.SetCommunicator(&download);
    if (lockedFolder) {
      EXPECT_FALSE(file.UpdatePortList(false, true));
      EXPECT_EQ(ui.Infos, QStringList{"The port table " + native +
                                      " cannot be replaced (its folder cannot be written).\r\n\r\nThe port table "
                                      "in use stays."});
      EXPECT_TRUE(download.Requests.isEmpty()) << download.Requests.join('|').toStdString();
      EXPECT_NE(file.GetPort("USERS"), nullptr);
      EXPECT_EQ(ptdtest::ReadFile(user), users);
    } else {
      EXPECT_TRUE(file.UpdatePortList(false, true));
      EXPECT_EQ(ui.Infos, QStringList{"Port update complete.\r\nMap will be reloaded."});
      EXPECT_NE(file.GetPort("NEWER"), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(file.TempFilePath()));
  }
  if (AThroughSeam) tmplatform::SetFileUseCheck(previous);
  if (lockedFolder) QFile::setPermissions(userFolder, folderRights);
}

const TAccess kEveryAccess[] = {TAccess::ReadOnly, TAccess::ReadOnlyInAFolderThatCannotBeWritten, TAccess::Unreadable,
                                TAccess::UnreadableInAFolderThatCannotBeWritten};

// Through the check's seam: as the system answers a user who is not the super-user,
// whoever runs the tests. (A folder that cannot be written binds such a user alone:
// that case runs below.)
TEST(PTDFileAccess, AReadOnlyTableIsUsedAndAnUnreadableOneGivesWay) {
  ExpectStart(TAccess::ReadOnly, true);
  ExpectStart(TAccess::Unreadable, true);
}

// By the permissions themselves, for a user who is not the super-user: this user where
// the tests run as one; else another user the test executable is started as.
TEST(PTDFileAccessOfAnotherUser, PermissionsOfTheTableBindAUserWhoIsNotTheSuperUser) {
  if (::geteuid() != 0) {
    for (const TAccess access : kEveryAccess) ExpectStart(access, false);
    return;
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("TMPDIR"), QStringLiteral("/tmp"));
  const auto run = tmtest::RunAsOtherUser(QStringLiteral("PTDFileAccessProbe.*"), QStringLiteral("ptd-access"),
                                          environment);
  if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
  EXPECT_TRUE(run->Output.contains("[  PASSED  ] 1 test.")) << run->Output.constData();
}

// Started only by the test above, as another user.
TEST(PTDFileAccessProbe, AsTheOtherUser) {
  if (tmtest::OtherUserRole() != QLatin1String("ptd-access")) GTEST_SKIP() << "started only by the test above";
  for (const TAccess access : kEveryAccess) ExpectStart(access, false);
}

}  // namespace
