// Folder macros and what a file list may make the updater write: plain names, target
// folders below the program, application-data or temporary folder, https downloads.

#include "shell/update/core/mvUpdateFolders.h"
#include "tmOtherUser.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <iterator>

#include <unistd.h>

namespace {

// Folders as a user's would be, invented for the table.
TmvUpdateFolders SampleFolders() {
  TmvUpdateFolders folders;
  folders.ProgramDir = QStringLiteral("/opt/tallymar/");
  folders.AppDataDir = QStringLiteral("/home/hana/.appdata/");
  // This folder lies below AppDataDir, which is why {comm} and {doc} are accepted as targets
  // further down although only the program, application-data and temporary folders are open to the
  // updater.
  folders.MyDocDir = QStringLiteral("/home/hana/.appdata/Mavrel/");
  folders.TempDir = QStringLiteral("/tmp/hana/");
  folders.WindowsDir = QStringLiteral("/");
  folders.SystemDir = QString();
  return folders;
}

TEST(UpdateFolders, MacrosExpandToTheUsersFolders) {
  // The expected paths have forward slashes, no doubled ones and exactly one at the end, whatever
  // the input used: {app}data\maps\\world becomes /opt/tallymar/data/maps/world/. A second macro
  // is replaced too, so {app}{app} puts one path behind the other, and an unknown macro stays as
  // text.
  const struct {
    const char* destDir;
    const char* expanded;
  } cases[] = {
      {"{app}", "/opt/tallymar/"},
      {"{app}data", "/opt/tallymar/data/"},
      {"{app}data\\maps\\\\world", "/opt/tallymar/data/maps/world/"},
      {"{app}/data//", "/opt/tallymar/data/"},
      {"{comm}", "/home/hana/.appdata/Mavrel/"},
      {"{doc}", "/home/hana/.appdata/Mavrel/"},
      {"{userdoc}Tallymar", "/home/hana/.appdata/Mavrel/Tallymar/"},
      {"{appdata}", "/home/hana/.appdata/"},
      {"{tmp}x", "/tmp/hana/x/"},
      {"{temp}", "/tmp/hana/"},
      {"{win}", "/"},
      {"{sys}", "/"},
      {"{App}", "{App}/"},  // macros are case-sensitive
      {"{app}{app}", "/opt/tallymar/opt/tallymar/"},
  };
  const TmvUpdateFolders folders = SampleFolders();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destDir);
    EXPECT_EQ(mvUpdateFolders::ExpandDirMacros(QString::fromUtf8(c.destDir), folders), QString::fromUtf8(c.expanded));
  }
}

TEST(UpdateFolders, AListIsTakenOnlyWhenEveryFileStaysWhereTheUpdaterMayWrite) {
  // {app}data/../../x is /opt/tallymar/data/../../x, which ends at /opt/x, so it is refused
  // although it starts with {app}. In a name a backslash is refused like a slash. The scheme of
  // the address is compared without case, and the last row shows that the file name in the address
  // may differ from the name in the list.
  const struct {
    const char* name;
    const char* destDir;
    const char* path;
    bool taken;
  } cases[] = {
      {"tallymar", "{app}", "https://h/tallymar", true},
      {"map.bin", "{app}data", "HTTPS://h/map.bin", true},
      {"ports.ptd", "{comm}", "https://h/p", true},
      {"notes.txt", "{doc}", "https://h/n", true},
      {"tmp.bin", "{tmp}", "https://h/t", true},
      {"cfg.ini", "{appdata}Other", "https://h/c", true},
      {"kernel", "{win}", "https://h/k", false},
      {"lib.so", "{sys}", "https://h/l", false},
      {"x.bin", "{app}../x", "https://h/x", false},
      {"x.bin", "{app}data/../../x", "https://h/x", false},
      {"x.bin", "{tmp}..", "https://h/x", false},
      {"x.bin", "/etc", "https://h/x", false},
      {"x.bin", "data", "https://h/x", false},  // no folder at all
      {"../a", "{app}", "https://h/a", false},
      {"sub/a", "{app}", "https://h/a", false},
      {"sub\\a", "{app}", "https://h/a", false},
      {"..", "{app}", "https://h/a", false},
      {"", "{app}", "https://h/a", false},
      {"plain.bin", "{app}", "http://h/plain.bin", false},
      {"plain.bin", "{app}", "", false},
      {"plain.bin", "{app}", "file:///etc/passwd", false},
      // A download is kept under the file name of its address.
      {"plain.bin", "{app}", "https://h/files/", false},
      {"plain.bin", "{app}", "https://h/files/..", false},
      {"plain.bin", "{app}", "https://h/files/.", false},
      {"plain.bin", "{app}", "https://h/files/other.bin", true},
  };
  const TmvUpdateFolders folders = SampleFolders();
  for (const auto& c : cases) {
    // The same rules hold for release and basic files. In the basic round the release files hold
    // only the good entry, so a refusal can come from nothing but the basic one.
    for (bool basic : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + " in " + c.destDir + (basic ? " (basic)" : ""));
      TmvFileListDocument list;
      // A good file goes first, so one bad entry has to refuse the list as a whole, and a check
      // that stopped after the first release file would be caught.
      list.Files << TFileData{"fine.bin", 1, "{app}", "https://h/fine.bin", 1, 1, false, false};
      TFileData file{QString::fromUtf8(c.name), 1, QString::fromUtf8(c.destDir), QString::fromUtf8(c.path), 1, 1,
                     false, false};
      (basic ? list.Basics : list.Files) << file;
      QString reason;
      EXPECT_EQ(mvUpdateFolders::CheckFileListTargets(list, folders, reason), c.taken);
      EXPECT_EQ(reason.isEmpty(), c.taken) << reason.toStdString();
    }
  }
}

TEST(UpdateFolders, AForcedInstallerNeedsAPlainNameAndAnHttpsAddress) {
  const struct {
    const char* name;
    const char* path;
    bool taken;
  } cases[] = {
      {"MavrelTallymar.exe", "https://h/ftp/MavrelTallymar.exe", true},
      {"", "", true},  // a list that names none
      {"../MavrelTallymar.exe", "https://h/a", false},
      {"MavrelTallymar.exe", "http://h/a", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TmvFileListDocument list;
    list.ForceUpdate = true;
    list.ForceName = QString::fromUtf8(c.name);
    list.ForcePath = QString::fromUtf8(c.path);
    QString reason;
    EXPECT_EQ(mvUpdateFolders::CheckFileListTargets(list, SampleFolders(), reason), c.taken) << reason.toStdString();
  }
}

// Where a folder is on disk: the links in its path are followed, the allowed folders'
// too; a part that does not exist yet holds no link.
TEST(UpdateFolders, AFolderIsAllowedOnDiskOnlyWhereItsLinksLead) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The temporary folder may itself be reached through a link. Its canonical path is taken so that
  // the expected text at the end of the test equals a fully resolved path.
  const QString root = QFileInfo(dir.path()).canonicalFilePath() + '/';
  for (const char* sub : {"program/deep", "outside", "appdata", "temp"}) ASSERT_TRUE(QDir().mkpath(root + sub));
  ASSERT_TRUE(QFile::link(root + "program/deep", root + "program/in"));
  ASSERT_TRUE(QFile::link(root + "outside", root + "program/out"));
  ASSERT_TRUE(QFile::link(root + "missing", root + "program/nowhere"));
  // The program folder as the user names it: through a link of its own.
  ASSERT_TRUE(QFile::link(root + "program", root + "programlink"));
  TmvUpdateFolders folders;
  // The allowed folder is itself given through a link, while a row below asks for program/
  // directly. Both forms can be accepted only if both sides are resolved before they are compared.
  folders.ProgramDir = root + "programlink/";
  folders.AppDataDir = root + "appdata/";
  folders.TempDir = root + "temp/";
  // programlink/out/more/ leads to outside/more/ once its links are followed, so beginning with
  // the allowed folder's name does not help it. A link to nothing is refused, while a plain
  // missing part such as new/sub/ is accepted.
  const struct {
    const char* folder;
    bool allowed;
  } cases[] = {
      {"programlink/", true},
      {"program/", true},
      {"program/in/", true},             // a link to a folder inside
      {"program/new/sub/", true},        // not there yet
      {"temp/", true},
      {"program/out/", false},           // a link to a folder outside
      {"programlink/out/more/", false},  // not there yet, below a link to outside
      {"program/nowhere/x/", false},     // a link that leads nowhere
      {"outside/", false},
      {"program/../outside/", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(mvUpdateFolders::IsAllowedFolderOnDisk(root + c.folder, folders), c.allowed);
  }
  // Only the part that exists can be resolved: programlink/in is program/deep, and x/y, which does
  // not exist, is appended unchanged.
  EXPECT_EQ(mvUpdateFolders::ResolvedPath(root + "programlink/in/x/y"), root + "program/deep/x/y");
}

TEST(UpdateFolders, AFolderIsWritableWhenAFileCanBeMadeThereAndItsFilesAreWritable) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile file(dir.filePath(QStringLiteral("tallymar")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  EXPECT_TRUE(mvUpdateFolders::IsFolderWritable(dir.path()));
  // The probe leaves nothing behind.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tallymar")});
  EXPECT_FALSE(mvUpdateFolders::IsFolderWritable(dir.filePath(QStringLiteral("missing"))));
  EXPECT_FALSE(mvUpdateFolders::IsFolderWritable(file.fileName()));  // a file is no folder
  // Permission bits do not bind the super-user, so only an ordinary user can ask the read-only
  // questions directly, and that run ends with the return below.
  if (geteuid() != 0) {
    // A new file could still be made in the folder; the answer is no because an existing one
    // cannot be written.
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner));
    EXPECT_FALSE(mvUpdateFolders::IsFolderWritable(dir.path()));
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_FALSE(mvUpdateFolders::IsFolderWritable(dir.path()));
    // The rights are restored so that QTemporaryDir can delete the contents when it goes out of
    // scope.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return;
  }
  // The super-user may write read-only files and folders: the same questions are
  // asked as another user, of folders and files that belong to this one.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7755)));
  struct Case {
    const char* Folder;
    QFileDevice::Permissions FolderMode;
    QFileDevice::Permissions FileMode;
    bool Writable;
  };
  // The hex digits are owner, user, group and other. The last two are equal in each value, so
  // another user gets the same access whether or not it shares the group: 0x7755 lets it list a
  // folder but not create files there, and 0x6444 lets it read a file but not write it.
  const QFileDevice::Permissions all(0x7777), readable(0x7755), readWrite(0x6666), readOnly(0x6444);
  const Case cases[] = {
      {"open", all, readWrite, true},
      {"read-only-file", all, readOnly, false},
      {"read-only-folder", readable, readWrite, false},
  };
  QStringList folders;
  for (const Case& c : cases) {
    const QString folder = dir.filePath(QLatin1String(c.Folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile inside(folder + QStringLiteral("/tallymar"));
    ASSERT_TRUE(inside.open(QIODevice::WriteOnly));
    inside.close();
    ASSERT_TRUE(inside.setPermissions(c.FileMode));
    ASSERT_TRUE(QFile::setPermissions(folder, c.FolderMode));
    folders << folder;
  }
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("TM_PROBE_FOLDERS"), folders.join(QLatin1Char('\n')));
  // Both strings have to match the probe at the end of the file: the first is its suite and test
  // name, the second the role it compares before doing anything.
  const auto run = tmtest::RunAsOtherUser(QStringLiteral("UpdateFoldersProbe.Writable"),
                                          QStringLiteral("writable"), environment);
  if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].Folder);
    // This must match the probe's printf exactly, with the answer as 1 or 0; for the first folder
    // it is a path ending in open, followed by ": 1" and a newline.
    const QByteArray line = QStringLiteral("%1: %2\n").arg(folders[qsizetype(i)]).arg(int(cases[i].Writable)).toUtf8();
    EXPECT_TRUE(run->Output.contains(line)) << run->Output.constData();
    // The probe left nothing behind.
    EXPECT_EQ(QDir(folders[qsizetype(i)]).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("tallymar")});
  }
}

// Started only by the test above, as another user: whether each folder is writable.
TEST(UpdateFoldersProbe, Writable) {
  // An ordinary run of the test program reaches this test as well; without the role it skips
  // itself.
  if (tmtest::OtherUserRole() != QLatin1String("writable")) GTEST_SKIP() << "started only by the test above";
  // The folders are split at the newline that joined them above. The answers are printed and not
  // asserted, since the calling test holds the expected values.
  for (const QString& folder : qEnvironmentVariable("TM_PROBE_FOLDERS").split(QLatin1Char('\n')))
    std::printf("%s: %d\n", qPrintable(folder), int(mvUpdateFolders::IsFolderWritable(folder)));
}

}  // namespace
