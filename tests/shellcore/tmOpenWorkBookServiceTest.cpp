// The listing of a folder from its workbook-info documents and workbooks, the folders
// below it, and the documents written in the background.

#include "common/system/tmSystemUtility.h"
#include "platform/tmFileAttributes.h"
#include "tmOpenWorkBookFixture.h"

#include <QDirIterator>

using namespace tmopenwbtest;

namespace {

using Rows = std::vector<std::pair<QString, QString>>;

class OpenWorkBookListingTest : public OpenWorkBookFixture {};

bool IsHidden(const QString& APath) {
  const qint32 attributes = tmSystemUtility::GetFileAttributesOf(APath);
  return attributes != -1 && (quint32(attributes) & tmplatform::kFileAttributeHidden) != 0;
}

TEST_F(OpenWorkBookListingTest, ReadsDocumentsAndWorkbooksAndMendsTheDocuments) {
  // a: its document says something else than the workbook, so we see which was read.
  MakeWorkBook("a.tmd3", {{"ALPHA WORKBOOK", "COAL"}});
  WriteInfo(InfoOf("a.tmd3"), "ALPHA DOCUMENT");
  // b: no document.
  MakeWorkBook("b.tmd3", {{"BRAVO", "ORE"}});
  // c: a document without its workbook.
  WriteInfo(InfoOf("c.tmd3"), "CHARLIE");
  // Caps: the document's extension in capitals.
  MakeWorkBook("CAPS.TMD3", {{"CAPS WORKBOOK", "SALT"}});
  WriteInfo(Path("CAPS.TMD3INFO"), "CAPS DOCUMENT");
  // d: a backup copy of a document is no document.
  WriteInfo(Path("d.tmd3info.bak"), "DELTA");
  // e: garbage beside its workbook.
  MakeWorkBook("e.tmd3", {{"ECHO", "SUGAR"}});
  {
    QFile garbage(InfoOf("e.tmd3"));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(200, 'x'));
  }

  ASSERT_TRUE(List(Root()));
  // The unreadable document is never removed, not even before its rewrite has run.
  EXPECT_TRUE(QFileInfo::exists(InfoOf("e.tmd3")));
  EXPECT_EQ(SortedResults(), (Rows{{"CAPS.TMD3", "CAPS DOCUMENT"},
                                   {"a.tmd3", "ALPHA DOCUMENT"},
                                   {"b.tmd3", "BRAVO"},
                                   {"e.tmd3", "ECHO"}}));
  EXPECT_FALSE(QFileInfo::exists(InfoOf("c.tmd3")));
  EXPECT_TRUE(QFileInfo::exists(Path("d.tmd3info.bak")));

  service.WaitForPendingWrites();
  // b's document is written (hidden) and e's replaced, from the workbooks.
  EXPECT_EQ(InfoMV(InfoOf("b.tmd3")), "BRAVO");
  EXPECT_TRUE(IsHidden(InfoOf("b.tmd3")));
  EXPECT_EQ(InfoMV(InfoOf("e.tmd3")), "ECHO");
  // a's document was read, so it was left alone.
  EXPECT_EQ(InfoMV(InfoOf("a.tmd3")), "ALPHA DOCUMENT");
  // The capitals document counts as CAPS.TMD3's: no second one is written beside it.
  EXPECT_FALSE(QFileInfo::exists(Path("CAPS.TMD3info")));
  // No temporary file is left behind.
  EXPECT_EQ(QDir(Root()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());

  // The next listing reads b from its document: change the document to see it.
  WriteInfo(InfoOf("b.tmd3"), "BRAVO DOCUMENT");
  ASSERT_TRUE(List(Root()));
  EXPECT_EQ(service.PendingWriteCount(), 0);
  EXPECT_EQ(SortedResults(), (Rows{{"CAPS.TMD3", "CAPS DOCUMENT"},
                                   {"a.tmd3", "ALPHA DOCUMENT"},
                                   {"b.tmd3", "BRAVO DOCUMENT"},
                                   {"e.tmd3", "ECHO"}}));
}

TEST_F(OpenWorkBookListingTest, SubFoldersSkipBackupsAndHiddenBackupIsRenamedFirst) {
  MakeWorkBook("r.tmd3", {{"ROOT", ""}});
  MakeWorkBook("x.backup/x.tmd3", {{"IN X BACKUP", ""}});
  MakeWorkBook("sub/Old.BACKUP/o.tmd3", {{"IN OLD BACKUP", ""}});
  MakeWorkBook("sub/s.tmd3", {{"SUB", ""}});
  MakeWorkBook("backup/h.tmd3", {{"IN HIDDEN BACKUP", ""}});
  ASSERT_EQ(tmSystemUtility::SetFileAttributesOf(Path("backup"),
                                                 qint32(tmplatform::kFileAttributeHidden)),
            0);
  // A visible "backup" stays as it is.
  MakeWorkBook("sub/backup/v.tmd3", {{"IN VISIBLE BACKUP", ""}});

  ASSERT_TRUE(List(Root(), true));
  EXPECT_FALSE(QFileInfo::exists(Path("backup")));
  EXPECT_TRUE(QFileInfo::exists(Path(".backup/h.tmd3")));
  EXPECT_TRUE(IsHidden(Path(".backup")));
  EXPECT_TRUE(QFileInfo::exists(Path("sub/backup/v.tmd3")));

  std::vector<QString> found;
  for (int i = 0; i < model.WorkBookInfoListCount(); ++i)
    found.push_back(model.GetWorkBookInfoData(i).FileName);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<QString>{Path("r.tmd3"), Path("sub/backup/v.tmd3"),
                                         Path("sub/s.tmd3")}));
}

TEST_F(OpenWorkBookListingTest, HiddenBackupMergesIntoAnExistingHiddenOne) {
  MakeWorkBook("backup/h.tmd3", {{"H", ""}});
  ASSERT_EQ(tmSystemUtility::SetFileAttributesOf(Path("backup"),
                                                 qint32(tmplatform::kFileAttributeHidden)),
            0);
  ASSERT_TRUE(QDir().mkpath(Path(".backup")));
  ASSERT_TRUE(QFile(Path(".backup/old.tmd3")).open(QIODevice::WriteOnly));

  ASSERT_TRUE(List(Root()));
  EXPECT_FALSE(QFileInfo::exists(Path("backup")));
  EXPECT_TRUE(QFileInfo::exists(Path(".backup/h.tmd3")));
  EXPECT_TRUE(QFileInfo::exists(Path(".backup/old.tmd3")));
}

TEST_F(OpenWorkBookListingTest, MissingRootAndUnknownVersion) {
  MakeWorkBook("a.tmd3", {{"ALPHA", ""}});
  // A missing root lists nothing; with its sub-folders it cannot be listed at all.
  EXPECT_TRUE(List(Path("missing")));
  EXPECT_EQ(model.WorkBookInfoListCount(), 0);
  EXPECT_FALSE(List(Path("missing"), true));
  EXPECT_EQ(model.WorkBookInfoListCount(), 0);

  // Version 0 knows no storage: nothing is read and nothing written.
  EXPECT_TRUE(List(Root(), false, 0));
  EXPECT_EQ(model.WorkBookInfoListCount(), 0);
  EXPECT_EQ(service.PendingWriteCount(), 0);
  EXPECT_FALSE(QFileInfo::exists(InfoOf("a.tmd3")));
}

TEST_F(OpenWorkBookListingTest, ListingAgainWhileDocumentsAreWrittenLosesNone) {
  // 50 copies of one workbook without documents.
  MakeWorkBook("seed.tmd3", {{"SEED", "GRAIN"}});
  for (int i = 0; i < 50; ++i)
    ASSERT_TRUE(QFile::copy(Path("seed.tmd3"), Path(QStringLiteral("w%1.tmd3").arg(i, 2, 10, QChar('0')))));
  ASSERT_TRUE(QFile::remove(Path("seed.tmd3")));

  ASSERT_TRUE(List(Root()));
  EXPECT_EQ(model.WorkBookInfoListCount(), 50);
  // Listed again at once: the first listing's writes are still queued or running.
  ASSERT_TRUE(List(Root()));
  EXPECT_EQ(model.WorkBookInfoListCount(), 50);
  service.WaitForPendingWrites();

  for (int i = 0; i < 50; ++i) {
    const QString name = QStringLiteral("w%1.tmd3").arg(i, 2, 10, QChar('0'));
    EXPECT_EQ(InfoMV(InfoOf(name)), "SEED") << name.toStdString();
  }
  EXPECT_EQ(QDir(Root()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(OpenWorkBookListingTest, DroppedServiceDiscardsQueuedWritesWithoutLeaks) {
  MakeWorkBook("a.tmd3", {{"ALPHA", ""}});
  MakeWorkBook("b.tmd3", {{"BRAVO", ""}});
  {
    TtmOpenWorkBookService own;
    own.SetDB(&db);
    TtmrOpenWorkBookData data;
    data.Version = kProgramVersion;
    data.DirectoryPath = Root();
    ASSERT_TRUE(own.CreateData(&data));
    EXPECT_EQ(data.SearchList.size(), 2u);
  }  // the destructor lets the write in hand finish and drops the rest
  // Whatever was written is whole: a document either reads or does not exist.
  for (const char* name : {"a.tmd3", "b.tmd3"}) {
    if (QFileInfo::exists(InfoOf(name))) {
      EXPECT_FALSE(InfoMV(InfoOf(name)).isEmpty()) << name;
    }
  }
}

}  // namespace
