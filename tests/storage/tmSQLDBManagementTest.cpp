/*
 * Checks the dispatcher TtmSQLDBManagement: how it finds a file's version, picks the encryption,
 * stamps a version and routes loads and saves to the family registered under a code. The first two
 * tests call it on files built in a temporary directory. The fixture tests put recorders in place
 * of the families of codes 17 and 18; these pass version detection on to the real families but
 * only log loads and write a token table on saves. Backup, restore and stamping seen there are
 * therefore the dispatcher's own work. Registration is static state, so SetUp and TearDown must
 * stay paired.
 */
#include "storage/sqldb/tmSQLDBManagement.h"

#include "common/runtime/tmError.h"
#include "model/tmModelDataType.h"
#include "storage/file/tmFileManagement.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBFamily.h"
#include "storage/sqldb/v3000/tmSQLDBManagement_V3000.h"
#include "storage/sqldb/v3100/tmSQLDBManagement_V3100.h"
#include "storage/sqldb/tmSQLScript.h"
#include "storage/sqldb/tmSQLiteApi.h"

#include "tmStorageTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>


using namespace tmstoragetest;

namespace {

// A family that records what the dispatcher hands it and writes a small
// schema-3100 file, or fails, as the test asks.
class RecordingFamily : public TtmSQLDBFamily {
 public:
  // Keeps a reference, not a copy, so the family passed in must outlive the recorder.
  explicit RecordingFamily(const TtmSQLDBFamily& ARecognise) : FRecognise(ARecognise) {}
  int GetFileVersion(TtmSQLConnection& AConnection) const override {
    return FRecognise.GetFileVersion(AConnection);
  }
  bool LoadData(TtmrWorkBookData&, TtmSQLConnection& AConnection, int AVersion) const override {
    // A load leaves the record it was given unfilled; only the call, the code and the encryption
    // are noted.
    return Record(AConnection, AVersion, false);
  }
  bool LoadThumb(TtmrThumbData&, TtmSQLConnection& AConnection, int AVersion) const override {
    return Record(AConnection, AVersion, false);
  }
  bool SaveData(TtmSQLConnection& AConnection, const TtmrWorkBookData&, int AVersion) const override {
    return Record(AConnection, AVersion, true);
  }
  bool SaveHistory(TtmSQLConnection& AConnection, const TtmrHistoryData&, int AVersion) const override {
    return Record(AConnection, AVersion, true);
  }

  // Returned by Record after its write, so false plays a family that fails when it has already put
  // something on disk.
  bool result = true;
  // Runs on saves only, once the recorder has disconnected and before the dispatcher gets its
  // answer.
  std::function<void(TtmSQLConnection&)> afterWrite;
  // The interface methods are const, so whatever they record has to be mutable.
  mutable int calls = 0;
  // Holds the code of the latest call, which is not the version number the test passed: 3000
  // arrives as 17, 3169 as 20 and 3215 as 21.
  mutable int subVersion = 0;
  mutable bool encrypted = false;

 private:
  const TtmSQLDBFamily& FRecognise;
  // Notes the call first, then for a save writes a real file, because the dispatcher goes on to
  // stamp and move what the family left on disk.
  bool Record(TtmSQLConnection& AConnection, int AVersion, bool AWrite) const {
    ++calls;
    subVersion = AVersion;
    encrypted = AConnection.IsEncryption();
    if (AWrite) {
      // PrepareConnection hands the connection over with this flag off, so a writer that may face
      // a missing file has to set it before Connect.
      AConnection.SetIsCreateFile(true);
      AConnection.Connect();
      TtmSQLScript script;
      script.SetConnection(&AConnection);
      // IF NOT EXISTS lets the same script serve a new file and one that already has the table;
      // the single row is what a test can count afterwards.
      script.SetSQL(QStringLiteral("CREATE TABLE IF NOT EXISTS TM_SHEET (SHEET_UID TEXT);"
                                   "INSERT INTO TM_SHEET VALUES ('written');"));
      script.Execute();
      // Closed before the hook runs, so that a lock taken there does not collide with this
      // connection.
      AConnection.Disconnect();
      if (afterWrite) afterWrite(AConnection);
    }
    return result;
  }
};

class SQLDBManagement : public ::testing::Test {
 protected:
  void SetUp() override {
    // Version 3000 belongs to code 17 and the versions from 3100 on to code 18.
    TtmSQLDBManagement::SetFamily(17, &family3000_);
    TtmSQLDBManagement::SetFamily(18, &family3100_);
    GlobalError.Clear();
  }
  void TearDown() override {
    // The recorders are members and die with the fixture, so the dispatcher must not keep their
    // addresses after the test.
    TtmSQLDBManagement::SetFamily(17, nullptr);
    TtmSQLDBManagement::SetFamily(18, nullptr);
    GlobalError.Clear();
  }
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  // A backup folder that does not exist gives an empty list, so callers can test for "no backup"
  // without looking for the folder first.
  QStringList BackupFiles() const {
    return QDir(Path(".backup")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  // A schema-3000 workbook as the older program left it.
  QString MakeV3000File(const QString& AName) {
    // The file carries no user version. It counts as 3000 because of the table name
    // Vessel_Manager, not because of the 3000 in its row.
    const QString path = Path(AName);
    MakeDatabase(path, {QStringLiteral("CREATE TABLE Vessel_Manager (ID INTEGER);"),
                        QStringLiteral("INSERT INTO Vessel_Manager VALUES (3000);")});
    return path;
  }

  QTemporaryDir dir_;
  // Declared ahead of the recorders that refer to them: members are built in this order and
  // destroyed in reverse.
  const TtmSQLDBManagement_V3000 builtIn3000_;
  const TtmSQLDBManagement_V3100 builtIn3100_;
  RecordingFamily family3000_{builtIn3000_};
  RecordingFamily family3100_{builtIn3100_};
  TtmrWorkBookData workbook_;
  TtmrHistoryData history_;
  TtmrThumbData thumb_;
};

// Files made without the classes under test, and the version each must show.
TEST(SQLDBFileVersion, DetectsEveryKindOfFile) {
  QTemporaryDir dir;
  auto path = [&dir](const char* AName) { return dir.filePath(QLatin1String(AName)); };
  const QByteArray key = WorkBookKey();

  // Both text files are longer than a 100-byte database header, so they are turned down for their
  // content and not for their length.
  WriteFile(path("notes.txt"), QByteArray("Plain text, not a database.\n").repeated(100));
  WriteFile(path("book.xml"),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WorkBook Version=\"2999\">" +
                QByteArray(2000, ' ') + "</WorkBook>");
  WriteFile(path("empty.tmd3"), QByteArray());
  // Only the header of a plain file: its user version is read without opening it.
  QByteArray header(1024, '\x5a');
  // The length 16 takes in the terminating zero, which is part of the signature.
  header.replace(0, 16, QByteArray("SQLite format 3\0", 16));
  // The user version sits at offset 60, high byte first: 0x0C61 is 12 * 256 + 97. The explicit
  // length is needed because the bytes begin with zeros.
  header.replace(60, 4, QByteArray("\x00\x00\x0c\x61", 4));  // 3169
  header.replace(72, 20, QByteArray(20, '\0'));
  WriteFile(path("header-only.db"), header);
  MakeDatabase(path("plain3169.db"), {"CREATE TABLE TM_SHEET (A);", "PRAGMA user_version = 3169;"});
  // Here the header is encrypted, so the version can be had only by opening the file with the key.
  MakeDatabase(path("keyed3210.tmd3"), {"CREATE TABLE TM_SHEET (A);", "PRAGMA user_version = 3210;"},
               key);
  // With the user version left at 0 the tables decide: TM_SHEET means 3100 and Vessel_Manager
  // 3000, in either letter case, and TM_SHEET wins where both exist.
  MakeDatabase(path("plain-unstamped.tmd3"), {"CREATE TABLE TM_SHEET (A);"});
  MakeDatabase(path("keyed-unstamped.tmd3"), {"CREATE TABLE TM_SHEET (A);"}, key);
  MakeDatabase(path("v3000.tmd"), {"CREATE TABLE Vessel_Manager (A);"});
  MakeDatabase(path("v3000-lower.tmd"), {"CREATE TABLE vessel_manager (A);"});
  MakeDatabase(path("keyed-v3000.tmd"), {"CREATE TABLE Vessel_Manager (A);"}, key);
  MakeDatabase(path("both.tmd3"), {"CREATE TABLE Vessel_Manager (A);", "CREATE TABLE TM_SHEET (A);"});
  MakeDatabase(path("other.db"), {"CREATE TABLE SOMETHING_ELSE (A);"});
  // Table and stamp are both right, yet the expected version is 0 because the workbook key does
  // not open the file.
  MakeDatabase(path("other-key.tmd3"), {"CREATE TABLE TM_SHEET (A);", "PRAGMA user_version = 3210;"},
               "not the workbook key");
  // Makes sure SQLite itself refuses this file; otherwise the 3169 expected below would not prove
  // that the version came from the raw bytes.
  ASSERT_EQ(ProbeDatabase(path("header-only.db")), SQLITE_NOTADB);

  const struct {
    const char* name;
    int version;
  } cases[] = {
      {"notes.txt", 0},           {"book.xml", 0},
      {"empty.tmd3", 0},          {"missing.tmd3", 0},
      {"header-only.db", 3169},   {"plain3169.db", 3169},
      {"keyed3210.tmd3", 3210},   {"plain-unstamped.tmd3", 3100},
      {"keyed-unstamped.tmd3", 3100}, {"v3000.tmd", 3000},
      {"v3000-lower.tmd", 3000},  {"keyed-v3000.tmd", 3000},
      {"both.tmd3", 3100},        {"other.db", 0},
      {"other-key.tmd3", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path(c.name)), c.version) << c.name;
  // A directory is an existing path but no file, and must give 0 as well.
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(dir.path()), 0);
}

// The content on disk decides: a plain header means no key, other content means a key. The create
// argument matters only where there is no content yet, as with a missing file, which is encrypted
// when it is to be created and plain otherwise.
TEST(SQLDBPrepareConnection, ChoosesTheEncryptionFromTheFile) {
  QTemporaryDir dir;
  auto path = [&dir](const char* AName) { return dir.filePath(QLatin1String(AName)); };
  MakeDatabase(path("plain.db"), {"CREATE TABLE T (A);"});
  MakeDatabase(path("keyed.db"), {"CREATE TABLE T (A);"}, WorkBookKey());
  // Fifty bytes are too few for a header, and the file counts as encrypted because the plain
  // signature is absent.
  WriteFile(path("short.db"), QByteArray(50, '\0'));
  WriteFile(path("empty.db"), QByteArray());

  const struct {
    const char* name;
    bool create;
    bool encrypted;
  } cases[] = {
      {"new.tmd3", true, true},   {"new.tmd3", false, false}, {"plain.db", true, false},
      {"plain.db", false, false}, {"keyed.db", false, true},  {"short.db", false, true},
      {"empty.db", true, true},
  };
  for (const auto& c : cases) {
    TtmSQLConnection connection;
    ASSERT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 18, c.create, path(c.name)));
    EXPECT_EQ(connection.IsEncryption(), c.encrypted) << c.name << " " << c.create;
    EXPECT_EQ(connection.ProviderName(), QStringLiteral("SQLite"));
    EXPECT_EQ(connection.FilePath(), path(c.name));
    // Asking for creation does not switch the connection's own create flag on; that is left to
    // whoever writes.
    EXPECT_EQ(connection.IsCreateFile(), false);
  }
  TtmSQLConnection connection;
  EXPECT_TRUE(TtmSQLDBManagement::PrepareConnection(&connection, 17, false, path("plain.db")));
  EXPECT_FALSE(TtmSQLDBManagement::PrepareConnection(nullptr, 18, false, path("plain.db")));
  EXPECT_FALSE(TtmSQLDBManagement::PrepareConnection(&connection, 18, false, QString()));
  // Codes without a family are refused, including 19, which lies just above the valid pair.
  for (int code : {0, 1, 2, 19})
    EXPECT_FALSE(TtmSQLDBManagement::PrepareConnection(&connection, code, false, path("plain.db")));
  // Existing encrypted workbooks open only with the passphrase they were written with, so this
  // text must not change.
  EXPECT_EQ(TtmSQLDBManagement::EncryptionKey(),
            QStringLiteral("qrtvmhoy!pelgnux@fwicatbemqv#unrojex$806%"));
}

// A version is rounded down to the revision that contains it: 3215 and 3999 become 3210, 3170
// becomes 3169, 3050 becomes 3000, and 3151 stays.
TEST_F(SQLDBManagement, SetFileVersionStampsTheFirstVersionOfTheRevision) {
  const QString plain = Path("plain.tmd3");
  const QString keyed = Path("keyed.tmd3");
  MakeDatabase(plain, {"CREATE TABLE TM_SHEET (A);"});
  MakeDatabase(keyed, {"CREATE TABLE TM_SHEET (A);"}, WorkBookKey());
  const struct {
    int given;
    int stamped;
  } cases[] = {{3215, 3210}, {3999, 3210}, {3170, 3169}, {3151, 3151}, {3100, 3100}, {3050, 3000}};
  // All cases stamp the same file, so from 3170 on the stamp also has to go down.
  for (const auto& c : cases) {
    EXPECT_TRUE(TtmSQLDBManagement::SetFileVersion(plain, c.given));
    // Reading the header bytes directly keeps the check independent of the class that wrote them.
    EXPECT_EQ(TtmFileManagement::GetInteger(plain, 60, TtmeEndianType::tmeEtBig), c.stamped);
  }
  // The header of a keyed file is not readable as bytes, so the stamp is queried through the key.
  for (const auto& c : {cases[0], cases[2]}) {
    EXPECT_TRUE(TtmSQLDBManagement::SetFileVersion(keyed, c.given));
    EXPECT_EQ(QueryInteger(keyed, "PRAGMA user_version;", WorkBookKey()), c.stamped);
  }
  // Accepted versions run from 3000 to 3999; both neighbours, 2999 and 4000, are refused.
  for (int version : {0, 1, 2999, 4000, -3210})
    EXPECT_FALSE(TtmSQLDBManagement::SetFileVersion(plain, version)) << version;
  EXPECT_FALSE(TtmSQLDBManagement::SetFileVersion(Path("missing.tmd3"), 3210));
  // Opening a database can create it, so a refused stamp must not leave an empty file behind.
  EXPECT_FALSE(QFileInfo::exists(Path("missing.tmd3")));
  // None of these refusals counts as an error to report, unlike the locked file in the next test.
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcNone);
}

// A stamp that cannot be written is reported, not passed over.
TEST_F(SQLDBManagement, AFailedStampIsReported) {
  const QString path = Path("locked.tmd3");
  MakeDatabase(path, {"CREATE TABLE TM_SHEET (A);", "PRAGMA user_version = 3151;"});
  sqlite3* holder = nullptr;
  ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
  // An exclusive transaction keeps other connections from writing until it ends.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
  EXPECT_FALSE(TtmSQLDBManagement::SetFileVersion(path, 3210));
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(GlobalError.FLevel, TtmeErrorLevel::tmeElError);
  EXPECT_EQ(GlobalError.FMessage, QStringLiteral("database is locked"));
  sqlite3_exec(holder, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  // Checked once the lock is gone: the old stamp is intact.
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3151);
}

// Saving a new workbook over an older-format file: the old file moves into
// the backup folder and is archived; the new file is encrypted and stamped.
TEST_F(SQLDBManagement, SaveOverAFileOfTheOtherFamilyKeepsItInTheBackupFolder) {
  // The name already ends in .tmd3; that the file belongs to the other family shows only in its
  // content.
  const QString path = MakeV3000File("Voyage.tmd3");
  const QByteArray original = ReadFile(path);
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook_, 3215));
  EXPECT_EQ(family3100_.calls, 1);
  EXPECT_EQ(family3100_.subVersion, 21);
  // The old file was plain, but the new one starts from nothing and therefore gets the key.
  EXPECT_TRUE(family3100_.encrypted);
  EXPECT_EQ(family3000_.calls, 0);

  EXPECT_FALSE(ReadFile(path).startsWith("SQLite format 3"));
  EXPECT_EQ(ProbeDatabase(path), SQLITE_NOTADB);
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3210);
  const QStringList backups = BackupFiles();
  ASSERT_EQ(backups.size(), 1);
  EXPECT_TRUE(backups.first().startsWith(QLatin1String("Voyage_"))) << backups.first().toStdString();
  // The backup has to be the old file byte for byte, not a converted one.
  EXPECT_EQ(ReadFile(QDir(Path(".backup")).filePath(backups.first())), original);
}

TEST_F(SQLDBManagement, AFailedSaveRestoresTheOriginalFile) {
  const QString path = MakeV3000File("Voyage.tmd3");
  const QByteArray original = ReadFile(path);
  // The recorder still writes its table and row before it reports failure, so there is something
  // to undo.
  family3100_.result = false;
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &workbook_, 3210));
  EXPECT_EQ(family3100_.calls, 1);
  EXPECT_EQ(ReadFile(path), original);
  // The archived copy must go too, or each failed save would leave one more backup.
  EXPECT_TRUE(BackupFiles().isEmpty());
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3000);
}

// The data were written but the version could not be stamped: the save fails, the
// file in the path stays as it was and no half-made file is left beside it.
TEST_F(SQLDBManagement, AnUnstampedSaveFailsAndRestoresTheOriginalFile) {
  const QString path = MakeV3000File("Voyage.tmd3");
  const QByteArray original = ReadFile(path);
  sqlite3* holder = nullptr;
  // The new content is written into a file beside the target; another program locks
  // that one between the write and the stamp.
  family3100_.afterWrite = [&holder](TtmSQLConnection& AConnection) {
    // FilePath names the file being written at that moment, which is not the target path.
    sqlite3_open(AConnection.FilePath().toUtf8().constData(), &holder);
    // The key has to be set before the first statement, since BEGIN EXCLUSIVE already reads the
    // file.
    sqlite3_key(holder, WorkBookKey().constData(), static_cast<int>(WorkBookKey().size()));
    sqlite3_exec(holder, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr);
  };
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &workbook_, 3210));
  // Closing ends the open transaction and with it the lock.
  sqlite3_close(holder);
  EXPECT_EQ(GlobalError.FCode, TtmeErrorCode::tmeEcSystemError);
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_TRUE(BackupFiles().isEmpty());
  // Hidden files are listed too, so a leftover working file or journal would show up here.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Voyage.tmd3"});
}

TEST_F(SQLDBManagement, SaveInPlaceOverTheSameFamily) {
  const QString path = Path("Voyage.tmd3");
  MakeDatabase(path, {"CREATE TABLE TM_SHEET (SHEET_UID TEXT);", "PRAGMA user_version = 3151;"});
  ASSERT_TRUE(TtmSQLDBManagement::SaveData(path, &workbook_, 3218));
  EXPECT_FALSE(family3100_.encrypted);  // an existing plain file stays plain
  // Within one family the file is updated and no backup folder is made.
  EXPECT_FALSE(QFileInfo::exists(Path(".backup")));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(path), 3210);
  // The table began empty, so the one row is the recorder's.
  EXPECT_EQ(QueryInteger(path, "SELECT count(*) FROM TM_SHEET;"), 1);
}

TEST_F(SQLDBManagement, SavesThatNoFamilyTakesLeaveTheFileAlone) {
  const QString path = Path("user.hdb");
  MakeDatabase(path, {"CREATE TABLE TM_HISTORY (A);", "PRAGMA user_version = 3210;"});
  const QByteArray original = ReadFile(path);
  // The 3000 family has no history, so this version is refused before any family is called.
  EXPECT_FALSE(TtmSQLDBManagement::SaveHistory(path, &history_, 3000));
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &workbook_, 0));
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, &workbook_, 2999));
  EXPECT_FALSE(TtmSQLDBManagement::SaveHistory(path, nullptr, 3210));
  EXPECT_FALSE(TtmSQLDBManagement::SaveData(path, nullptr, 3210));
  EXPECT_EQ(family3000_.calls + family3100_.calls, 0);
  EXPECT_EQ(ReadFile(path), original);
  EXPECT_FALSE(QFileInfo::exists(Path(".backup")));

  // A history file of the other family is replaced, not kept.
  const QString old = MakeV3000File("old.hdb");
  // Unlike SaveData in the same position, SaveHistory makes no backup of the file it replaces.
  ASSERT_TRUE(TtmSQLDBManagement::SaveHistory(old, &history_, 3210));
  EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(old), 3210);
  EXPECT_FALSE(QFileInfo::exists(Path(".backup")));
}

TEST_F(SQLDBManagement, LoadsGoToTheFamilyOfTheVersion) {
  const QString path = MakeV3000File("Voyage.tmd");
  EXPECT_TRUE(TtmSQLDBManagement::LoadData(&workbook_, path, 3000));
  EXPECT_EQ(family3000_.calls, 1);
  EXPECT_EQ(family3000_.subVersion, 17);
  EXPECT_FALSE(family3000_.encrypted);
  // The version argument picks the family, not the file: this is still a 3000 file, yet it goes to
  // the 3100 family.
  EXPECT_TRUE(TtmSQLDBManagement::LoadData(&workbook_, path, 3169));
  EXPECT_EQ(family3100_.subVersion, 20);

  // Thumbnails are not offered for version 3000, so the recorder is not reached.
  EXPECT_FALSE(TtmSQLDBManagement::LoadThumb(&thumb_, path, 3000));
  EXPECT_FALSE(TtmSQLDBManagement::LoadData(&workbook_, path, 2999));
  EXPECT_FALSE(TtmSQLDBManagement::LoadData(nullptr, path, 3210));
  // The two successful loads above; the three refused ones added nothing.
  EXPECT_EQ(family3000_.calls + family3100_.calls, 2);
  family3100_.result = false;
  // Here the family is called and its own failure is passed on, which is why the 3100 count rises
  // to 2.
  EXPECT_FALSE(TtmSQLDBManagement::LoadThumb(&thumb_, path, 3210));
  EXPECT_EQ(family3100_.calls, 2);
}

}  // namespace
