/*
 * Checks the file helpers against a real file system under a temporary home: where product folders
 * lie, how names are built and made unique, and how files are tested, listed, renamed, opened and
 * removed. Each test builds the files it needs with the fixture and then compares paths or looks
 * at the disk. Opening and trashing go through a recording shell, so those tests can read what was
 * handed over and choose the answer of the trash.
 */
#include "common/system/tmFileUtils.h"

#include "tmRecordingShell.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <unistd.h>

namespace {

class FileUtilsTest : public ::testing::Test {
 protected:
  // Makes a one-byte file and the folders above it, so a test can name a nested path directly.
  void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
  }
  // Makes a folder in the home and returns its path, which tests use as a prefix for their files.
  QString Dir(const QString& name) {
    const QString path = home_.Path() + "/" + name;
    QDir().mkpath(path);
    return path;
  }

  tmtest::ScopedHome home_;
};

TEST_F(FileUtilsTest, ProductFoldersLieUnderTheHomeAndAreMadeWhenAskedFor) {
  const QString home = home_.Path();
  EXPECT_EQ(TtmFileUtils::GetAppDataDir(), home + "/AppData/Roaming");
  const QString product = TtmFileUtils::GetAppDataDirForTallymar();
  EXPECT_EQ(product, home + "/AppData/Roaming/Mavrel/Tallymar");
  // The call itself has to make the folder, as nothing in this test did.
  EXPECT_TRUE(QFileInfo(product).isDir());
  EXPECT_EQ(TtmFileUtils::GetTallymarDefaultDataDir(), home + "/Documents/Tallymar Data");
  // This path is only worked out; the caller has to make the folder before writing to it.
  EXPECT_FALSE(QFileInfo(TtmFileUtils::GetTallymarDefaultDataDir()).exists());
  EXPECT_EQ(TtmFileUtils::GetMyDocumentDir(), home + "/Documents");
  EXPECT_EQ(TtmFileUtils::GetDesktopDir(), home + "/Desktop");
  const QString temp = TtmFileUtils::GetMyTemporaryDir();
  EXPECT_EQ(temp, home + "/AppData/Local/Temp");
  EXPECT_TRUE(QFileInfo(temp).isDir());
}

TEST_F(FileUtilsTest, HistoryDatabaseIsNamedAfterTheUserAndNeverLeavesTheProductFolder) {
  const QString product = home_.Path() + "/AppData/Roaming/Mavrel/Tallymar";
  EXPECT_EQ(TtmFileUtils::BuildHistoryDBDir("u42"), product + "/u42.hdb");
  // An empty id gives an empty path and not a file called ".hdb", so callers have to test for the
  // empty result.
  EXPECT_EQ(TtmFileUtils::BuildHistoryDBDir(""), "");
  // Dots alone cannot climb: the name always ends in ".hdb" inside the folder.
  EXPECT_EQ(TtmFileUtils::BuildHistoryDBDir(".."), product + "/...hdb");

  // Separators, reserved characters and a line break all lead to refusal. Dropping them instead
  // could map two users to one database: "a/b" and "ab" would share a name.
  for (const QString& id : QStringList{"../x", "..\\x", "a/b", "/etc/passwd", "x:y", "a*b", "a\nb"}) {
    SCOPED_TRACE(id.toStdString());
    const QString path = TtmFileUtils::BuildHistoryDBDir(id);
    EXPECT_EQ(path, "") << "refused rather than altered";
  }
}

TEST_F(FileUtilsTest, ValidFileNamesDropTheNineForbiddenCharacters) {
  EXPECT_EQ(TtmFileUtils::BuildValidFileName("Voyage/Q3: draft?.tmd"), "VoyageQ3 draft.tmd");
  // Nine characters go and the ten letters stay; nothing is put in their place. Dots and blanks
  // are allowed, as the case above shows.
  EXPECT_EQ(TtmFileUtils::BuildValidFileName("a\\b/c:d*e?f\"g<h>i|j"), "abcdefghij");
  EXPECT_EQ(TtmFileUtils::BuildValidFileName("plain name"), "plain name");
}

TEST_F(FileUtilsTest, DifferentFilePathSkipsEveryTakenName) {
  const QString dir = Dir("work");
  // A start of 0 tries the name without a number first.
  EXPECT_EQ(TtmFileUtils::BuildDifferentFilePath(dir, "Estimate", "tmd", 0), dir + "/Estimate.tmd");

  Touch(dir + "/Estimate.tmd");
  Touch(dir + "/Estimate (1).tmd");
  EXPECT_EQ(TtmFileUtils::BuildDifferentFilePath(dir, "Estimate", "tmd", 0),
            dir + "/Estimate (2).tmd");

  // A folder takes a name as well as a file does.
  QDir().mkpath(dir + "/Estimate (2).tmd");
  EXPECT_EQ(TtmFileUtils::BuildDifferentFilePath(dir, "Estimate", "tmd", 0),
            dir + "/Estimate (3).tmd");

  // Counting may start further on; name and extension are cleaned first.
  EXPECT_EQ(TtmFileUtils::BuildDifferentFilePath(dir, "Estimate", "tmd", 7),
            dir + "/Estimate (7).tmd");
  // "Q3/Q4: plan" becomes "Q3Q4 plan" and "t?md" becomes "tmd" before the search for a free name.
  EXPECT_EQ(TtmFileUtils::BuildDifferentFilePath(dir, "Q3/Q4: plan", "t?md", 0),
            dir + "/Q3Q4 plan.tmd");
}

TEST_F(FileUtilsTest, DifferentDirectorySkipsFilesAndFolders) {
  const QString base = Dir("work") + "/Backup";
  EXPECT_EQ(TtmFileUtils::BuildDifferentDirectory(base, 0), base);
  QDir().mkpath(base);
  // A file, not a folder, takes the first number, so the result has to skip both kinds.
  Touch(base + " (1)");
  EXPECT_EQ(TtmFileUtils::BuildDifferentDirectory(base, 0), base + " (2)");
}

TEST_F(FileUtilsTest, ExistenceTests) {
  const QString dir = Dir("work");
  Touch(dir + "/file.tmd");
  // symlink() is a system call that wants the path in the file system's encoding. If it failed,
  // the checks on the link would mean nothing, hence the ASSERT.
  ASSERT_EQ(::symlink(QFile::encodeName(dir).constData(),
                      QFile::encodeName(dir + "/link").constData()), 0);

  EXPECT_TRUE(TtmFileUtils::IsExistDirectory(dir));
  EXPECT_TRUE(TtmFileUtils::IsExistDirectory(dir + "/link"));  // links are followed
  EXPECT_FALSE(TtmFileUtils::IsExistDirectory(dir + "/file.tmd"));
  EXPECT_FALSE(TtmFileUtils::IsExistDirectory(dir + "/missing"));
  EXPECT_FALSE(TtmFileUtils::IsExistDirectory(dir + "/file.tmd/below"));  // parent is a file
  EXPECT_FALSE(TtmFileUtils::IsExistDirectory(""));

  EXPECT_TRUE(TtmFileUtils::IsExistFile(dir + "/file.tmd"));
  EXPECT_TRUE(TtmFileUtils::IsExistFile(dir + "/link/file.tmd"));
  EXPECT_FALSE(TtmFileUtils::IsExistFile(dir));
  EXPECT_FALSE(TtmFileUtils::IsExistFile(dir + "/missing.tmd"));

  EXPECT_TRUE(TtmFileUtils::EnsureDirectory(dir + "/a/b/c"));
  EXPECT_TRUE(QFileInfo(dir + "/a/b/c").isDir());
  // A folder that already exists counts as success, so callers need not test for it first.
  EXPECT_TRUE(TtmFileUtils::EnsureDirectory(dir + "/a/b/c"));
  // A file in the middle of the path cannot become a folder, so this fails.
  EXPECT_FALSE(TtmFileUtils::EnsureDirectory(dir + "/file.tmd/sub"));
}

TEST_F(FileUtilsTest, SameExtensionIgnoresCase) {
  struct Case {
    const char* path;
    const char* ext;
    bool same;
  } cases[] = {
      {"/w/Estimate.TMD", "tmd", true},  {"/w/Estimate.tmd", "TMD", true},
      {"/w/archive.tar.gz", "gz", true}, {"/w/archive.tar.gz", "tar.gz", false},
      {"/w/Estimate.tmd", "tm", false},  {"/w/noext", "", false},
      {"/w.d/noext", "d/noext", false},
  };
  for (const Case& c : cases) {
    // Only the part after the last dot of the file name counts: "archive.tar.gz" matches "gz" but
    // not "tar.gz". A dot in a folder name is ignored, and a name without an extension does not
    // match even an empty one.
    EXPECT_EQ(TtmFileUtils::IsSameExtension(c.path, c.ext), c.same) << c.path << " / " << c.ext;
  }
}

TEST_F(FileUtilsTest, WritabilityFollowsTheFolderRights) {
  const QString dir = Dir("work");
  EXPECT_TRUE(TtmFileUtils::IsWritable(dir));
  EXPECT_FALSE(TtmFileUtils::IsWritable(dir + "/missing"));
  if (::geteuid() != 0) {  // root may write anywhere
    const QString locked = Dir("locked");
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(TtmFileUtils::IsWritable(locked));
    // Gives the write right back before the home goes away; without it, entries in the folder
    // could not be added or removed.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
}

TEST_F(FileUtilsTest, FileSizeReachesBeyondFourGigabytes) {
  const QString path = Dir("work") + "/big.bin";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The size is 5368709120, above the 32-bit limit of 4294967296; cut to 32 bits it would read
  // 1073741824. The LL suffix makes the product itself 64 bits wide.
  ASSERT_TRUE(file.resize(5LL * 1024 * 1024 * 1024));  // sparse: takes no space
  file.close();
  EXPECT_EQ(TtmFileUtils::GetFileSize(path), 5368709120LL);
  // A missing file gives -1, which keeps it apart from an empty file of size 0.
  EXPECT_EQ(TtmFileUtils::GetFileSize(path + ".missing"), -1);
}

TEST_F(FileUtilsTest, ListingMatchesThePatternWithoutRegardToCase) {
  const QString dir = Dir("work");
  Touch(dir + "/b.tmd");
  Touch(dir + "/A.TMD");
  Touch(dir + "/notes.txt");
  Touch(dir + "/sub/c.tmd");

  // The old entry shows that this form replaces the contents of the list.
  QStringList files{"stale"};
  ASSERT_TRUE(TtmFileUtils::GetFiles(files, dir, "*.tmd"));
  // Sorted here so that the check does not depend on the order in which the folder is read.
  files.sort();
  EXPECT_EQ(files, QStringList({dir + "/A.TMD", dir + "/b.tmd"}));

  ASSERT_TRUE(TtmFileUtils::GetFiles(files, dir, "*.tmd", TtmSearchOption::soAllDirectories));
  files.sort();
  EXPECT_EQ(files, QStringList({dir + "/A.TMD", dir + "/b.tmd", dir + "/sub/c.tmd"}));

  ASSERT_TRUE(TtmFileUtils::GetFiles(files, dir, "*.*"));
  // The three files directly in the folder; neither the folder "sub" nor the file inside it is
  // counted.
  EXPECT_EQ(files.size(), 3);

  EXPECT_FALSE(TtmFileUtils::GetFiles(files, dir + "/missing", "*.tmd"));
  // On failure this form leaves the list empty, not with the result of the call before.
  EXPECT_TRUE(files.isEmpty());
}

TEST_F(FileUtilsTest, ListingIntoAListAppendsAndSorts) {
  const QString dir = Dir("work");
  Touch(dir + "/b.tmd");
  Touch(dir + "/C.tmd");
  QStringList list{dir + "/a.tmd"};
  // The form with a bool adds to the list, and true sorts the whole of it. Case is ignored: by
  // character code "C.tmd" would come before "a.tmd".
  ASSERT_TRUE(TtmFileUtils::GetFiles(list, dir, "*.tmd", true));
  EXPECT_EQ(list, QStringList({dir + "/a.tmd", dir + "/b.tmd", dir + "/C.tmd"}));

  QStringList kept{"x"};
  // On failure this form leaves the list as it was, unlike the one above that empties it.
  EXPECT_FALSE(TtmFileUtils::GetFiles(kept, dir + "/missing", "*.tmd", false));
  EXPECT_EQ(kept, QStringList{"x"});
}

TEST_F(FileUtilsTest, RenameNeverReplacesAnExistingFile) {
  const QString dir = Dir("work");
  Touch(dir + "/a.tmd");
  Touch(dir + "/b.tmd");
  // The target exists, so the call fails and both files stay. POSIX rename() alone would replace
  // the target without a word.
  EXPECT_FALSE(TtmFileUtils::RenameFile(dir + "/a.tmd", dir + "/b.tmd"));
  EXPECT_TRUE(QFile::exists(dir + "/a.tmd"));
  EXPECT_TRUE(QFile::exists(dir + "/b.tmd"));

  EXPECT_TRUE(TtmFileUtils::RenameFile(dir + "/a.tmd", dir + "/c.tmd"));
  EXPECT_FALSE(QFile::exists(dir + "/a.tmd"));
  EXPECT_TRUE(QFile::exists(dir + "/c.tmd"));
  EXPECT_FALSE(TtmFileUtils::RenameFile(dir + "/missing.tmd", dir + "/d.tmd"));
}

TEST_F(FileUtilsTest, OpenFileHandsOnlyExistingFilesToTheShell) {
  tmtest::RecordingShell shell;
  const QString dir = Dir("work");
  // The blank and the "#" test the conversion to a URL: read as URL text, "#" would start a
  // fragment and cut the path short.
  Touch(dir + "/a b#1.pdf");
  EXPECT_TRUE(TtmFileUtils::OpenFile(dir + "/a b#1.pdf"));
  ASSERT_EQ(shell.OpenedUrls.size(), 1);
  EXPECT_EQ(shell.OpenedUrls[0].toLocalFile(), dir + "/a b#1.pdf");

  EXPECT_FALSE(TtmFileUtils::OpenFile(dir + "/missing.pdf"));
  // Still one entry: the missing file was turned down before it reached the shell.
  EXPECT_EQ(shell.OpenedUrls.size(), 1);
}

TEST_F(FileUtilsTest, RecycleBinCountsWhatIsGone) {
  tmtest::RecordingShell shell;
  const QString dir = Dir("work");
  Touch(dir + "/kept.tmd");

  shell.TrashAnswer = false;  // the trash refuses and the file stays
  EXPECT_FALSE(TtmFileUtils::MoveToRecycleBin(dir + "/kept.tmd"));
  EXPECT_FALSE(TtmFileUtils::MoveToRecycleBin(dir));  // a folder that stays
  // True although the trash refuses, because the result says whether the path is gone and not
  // whether the trash took it.
  EXPECT_TRUE(TtmFileUtils::MoveToRecycleBin(dir + "/gone.tmd"));  // nothing there any more

  shell.TrashAnswer = true;
  EXPECT_TRUE(TtmFileUtils::MoveToRecycleBin(dir + "/kept.tmd"));
  EXPECT_EQ(shell.Trashed.last(), dir + "/kept.tmd");
}

}  // namespace
