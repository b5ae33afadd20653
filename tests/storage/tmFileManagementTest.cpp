/*
 * Checks the file helpers below the database storage against real files in a temporary folder, and
 * the zlib and RC4 routines against known byte sequences. The backup tests follow a two-step
 * protocol: CreateBackupFile moves the current file into the .backup folder under its plain name,
 * then ModifyBackupFile settles it, archiving the copy under a timed name after a good save or
 * moving it back after a failed one. The other tests cover merging folders, reads at an offset and
 * the refusal of bad input.
 */
#include "storage/file/tmCompression.h"
#include "storage/file/tmEncryption.h"
#include "storage/file/tmFileManagement.h"

#include "tmStorageTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tmstoragetest;

namespace {

class FileManagement : public ::testing::Test {
 protected:
  QString Path(const QString& AName) const { return dir_.filePath(AName); }
  QString BackupDir() const { return Path(QStringLiteral(".backup")); }
  QStringList BackupFiles() const {
    // Hidden files are listed too, so a leftover with a leading dot cannot escape the counts.
    return QDir(BackupDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  }
  QTemporaryDir dir_;
};

TEST_F(FileManagement, BackingUpAMissingFileDoesNothing) {
  // A first save has nothing to back up, which counts as success and creates no folder.
  EXPECT_TRUE(TtmFileManagement::CreateBackupFile(Path("Voyage.tmd3")));
  EXPECT_FALSE(QFileInfo::exists(BackupDir()));
  EXPECT_TRUE(TtmFileManagement::ModifyBackupFile(Path("Voyage.tmd3"), true));
  // With no backup present, settling a good save is fine, but a failed save cannot be undone,
  // hence false.
  EXPECT_FALSE(TtmFileManagement::ModifyBackupFile(Path("Voyage.tmd3"), false));
  EXPECT_FALSE(QFileInfo::exists(Path("Voyage.tmd3")));
}

TEST_F(FileManagement, ArchiveNamesCarryTheTimeAndStayUnique) {
  // The time is passed in, which makes the names predictable: 14:05:09 on 3 March 2017 becomes
  // 20170303_140509.
  const QDateTime time(QDate(2017, 3, 3), QTime(14, 5, 9));
  const QString first = TtmFileManagement::GetArchiveFilePath(Path("Voyage.tmd3"), time);
  EXPECT_EQ(first, Path("Voyage_20170303_140509.tmd3"));
  // The file has to exist before the next call, because a number is added only when the name is
  // taken; without it the second call would return the first name again.
  WriteFile(first, "one");
  const QString second = TtmFileManagement::GetArchiveFilePath(Path("Voyage.tmd3"), time);
  EXPECT_EQ(second, Path("Voyage_20170303_140509 (2).tmd3"));
  WriteFile(second, "two");
  EXPECT_EQ(TtmFileManagement::GetArchiveFilePath(Path("Voyage.tmd3"), time),
            Path("Voyage_20170303_140509 (3).tmd3"));
  // Only the last suffix is split off, so the stamp goes after "a.b" and not after "a".
  EXPECT_EQ(TtmFileManagement::GetArchiveFilePath(Path("a.b.tmd3"), time),
            Path("a.b_20170303_140509.tmd3"));
  EXPECT_EQ(TtmFileManagement::GetBackupFilePath(Path("Voyage.tmd3")), Path(".backup/Voyage.tmd3"));
}

// Two saves in a row: the first copy is archived when the second is taken,
// the second stays under the plain name until the save settles; copies made
// within one second keep separate names.
TEST_F(FileManagement, BackupsOfSuccessfulSavesAreArchived) {
  const QString file = Path("Voyage.tmd3");
  // The optional number in brackets is needed because both copies may be archived within the same
  // second.
  const QRegularExpression archived(QStringLiteral("^Voyage_\\d{8}_\\d{6}( \\(\\d+\\))?\\.tmd3$"));

  WriteFile(file, "first");
  ASSERT_TRUE(TtmFileManagement::CreateBackupFile(file));
  // The file is moved rather than copied, so the save that follows starts with its path free.
  EXPECT_FALSE(QFileInfo::exists(file));
  EXPECT_EQ(BackupFiles(), QStringList({"Voyage.tmd3"}));
  EXPECT_TRUE(QFileInfo(BackupDir()).isHidden());

  WriteFile(file, "second");
  // The plain name is still held by "first", which has to be archived before "second" can take it.
  ASSERT_TRUE(TtmFileManagement::CreateBackupFile(file));
  QStringList files = BackupFiles();
  ASSERT_EQ(files.size(), 2);
  EXPECT_TRUE(files.contains(QStringLiteral("Voyage.tmd3")));
  EXPECT_EQ(ReadFile(Path(".backup/Voyage.tmd3")), "second");

  WriteFile(file, "third");
  // Settling renames the remaining plain copy, so there are still two files, now both with a time;
  // the saved file itself is not touched.
  ASSERT_TRUE(TtmFileManagement::ModifyBackupFile(file, true));
  files = BackupFiles();
  ASSERT_EQ(files.size(), 2);
  QByteArrayList contents;
  for (const QString& name : files) {
    EXPECT_TRUE(archived.match(name).hasMatch()) << name.toStdString();
    contents << ReadFile(QDir(BackupDir()).filePath(name));
  }
  // Name order need not be age order: a space sorts before a dot, so a copy ending in " (2).tmd3"
  // would come ahead of the unnumbered one.
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, QByteArrayList({"first", "second"}));
  EXPECT_EQ(ReadFile(file), "third");
  // Nothing left to settle.
  EXPECT_TRUE(TtmFileManagement::ModifyBackupFile(file, true));
  EXPECT_EQ(BackupFiles().size(), 2);
}

TEST_F(FileManagement, AFailedSaveRestoresTheOriginalFile) {
  const QString file = Path("Voyage.tmd3");
  WriteFile(file, "original");
  ASSERT_TRUE(TtmFileManagement::CreateBackupFile(file));
  WriteFile(file, "damaged by the failed save");
  EXPECT_TRUE(TtmFileManagement::ModifyBackupFile(file, false));
  EXPECT_EQ(ReadFile(file), "original");
  // The backup was moved back, not copied, and the damaged file is not archived either.
  EXPECT_TRUE(BackupFiles().isEmpty());

  // Also when the failed save left no file at all.
  ASSERT_TRUE(TtmFileManagement::CreateBackupFile(file));
  EXPECT_TRUE(TtmFileManagement::ModifyBackupFile(file, false));
  EXPECT_EQ(ReadFile(file), "original");
}

TEST_F(FileManagement, MovingAFolderKeepsFilesOfTheSameName) {
  const QString from = Path("backup");
  const QString to = Path(".backup");
  ASSERT_TRUE(QDir().mkpath(from));
  ASSERT_TRUE(QDir().mkpath(to));
  WriteFile(QDir(from).filePath("A.tmd3"), "new A");
  WriteFile(QDir(from).filePath(".hidden"), "h");
  WriteFile(QDir(to).filePath("A.tmd3"), "old A");
  // Neither folder is created on demand: a missing target or a missing source makes the move fail.
  EXPECT_FALSE(TtmFileManagement::MoveFileInDirectory(from, Path("missing")));
  EXPECT_FALSE(TtmFileManagement::MoveFileInDirectory(Path("missing"), to));

  ASSERT_TRUE(TtmFileManagement::MoveFileInDirectory(from, to));
  EXPECT_TRUE(QDir(from).entryList(QDir::Files | QDir::Hidden).isEmpty());
  const QStringList files = QDir(to).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  // The three are the moved A.tmd3, the moved .hidden and the old A.tmd3, which was renamed to
  // make room.
  ASSERT_EQ(files.size(), 3);
  EXPECT_EQ(ReadFile(QDir(to).filePath("A.tmd3")), "new A");
  const QStringList archived = files.filter(QRegularExpression(QStringLiteral("^A_\\d{8}_\\d{6}\\.tmd3$")));
  ASSERT_EQ(archived.size(), 1);
  EXPECT_EQ(ReadFile(QDir(to).filePath(archived.first())), "old A");
}

TEST_F(FileManagement, PositionalReads) {
  const QString file = Path("bytes.bin");
  // Offsets 0 to 49 are valid, which the boundary reads at the end rely on.
  QByteArray bytes(50, '\0');
  bytes.replace(0, 15, "SQLite format 3");
  bytes[20] = '\x01';
  bytes[21] = '\x02';
  bytes[22] = '\x03';
  bytes[23] = '\x84';
  // Bytes 0xE9 and 0x80 are é and € in Windows-1252; as Latin-1 the second would be a control
  // character, and as UTF-8 the pair would be invalid.
  bytes[30] = '\xe9';
  bytes[31] = '\x80';
  WriteFile(file, bytes);

  EXPECT_EQ(TtmFileManagement::GetString(file, 0, 15), QStringLiteral("SQLite format 3"));
  EXPECT_EQ(TtmFileManagement::GetString(file, 30, 2), QStringLiteral("\u00e9\u20ac"));
  EXPECT_EQ(TtmFileManagement::GetInteger(file, 20, TtmeEndianType::tmeEtBig), 0x01020384);
  // Read from the low end, 01 02 03 84 gives 0x84030201. Its top bit is set, so the signed result
  // is negative and the literal needs the cast.
  EXPECT_EQ(TtmFileManagement::GetInteger(file, 20, TtmeEndianType::tmeEtLittle),
            static_cast<qint32>(0x84030201u));
  // The default value names no byte order and yields 0, not the order of the machine.
  EXPECT_EQ(TtmFileManagement::GetInteger(file, 20, TtmeEndianType::tmeEtDefaultEndian), 0);
  EXPECT_EQ(TtmFileManagement::GetByteArray(file, 20, 3), QByteArray("\x01\x02\x03"));
  // Reads past the end fail as a whole.
  EXPECT_EQ(TtmFileManagement::GetInteger(file, 60, TtmeEndianType::tmeEtBig), 0);
  // 48 + 3 = 51 runs one byte past the 50 in the file, so nothing is returned, not the two bytes
  // that exist; 47 + 3 = 50 just fits.
  EXPECT_TRUE(TtmFileManagement::GetByteArray(file, 48, 3).isEmpty());
  EXPECT_EQ(TtmFileManagement::GetByteArray(file, 47, 3).size(), 3);
  EXPECT_TRUE(TtmFileManagement::GetString(Path("missing"), 0, 1).isEmpty());
  EXPECT_TRUE(TtmFileManagement::GetByteArray(file, -1, 1).isEmpty());
}

TEST(Compression, ReadsStandardZlibStreams) {
  // zlib.compress(b"hello world") as made by the reference library.
  const QByteArray stream = QByteArray::fromHex("789ccb48cdc9c95728cf2fca4901001a0b045d");
  EXPECT_EQ(TtmCompression::ZDecompressString(stream), QByteArray("hello world"));

  QByteArray large;
  // The values run from 0 to 250 and repeat every 251 bytes, so the data packs well and still
  // includes zero bytes and bytes above 127.
  for (int i = 0; i < 100000; ++i) large += static_cast<char>(i * 7 % 251);
  const QByteArray packed = TtmCompression::ZCompressString(large);
  // 0x78 opens a zlib stream with deflate and a 32 KB window, which shows that the output has the
  // zlib header and is not raw deflate.
  EXPECT_EQ(static_cast<quint8>(packed[0]), 0x78);
  EXPECT_EQ(TtmCompression::ZDecompressString(packed), large);
  // Empty data packs into a stream that unpacks to nothing, whereas a stream of no bytes at all is
  // an error, as the last check shows.
  EXPECT_EQ(TtmCompression::ZDecompressString(TtmCompression::ZCompressString(QByteArray())),
            QByteArray());

  QByteArray damaged = stream;
  // Byte 5 lies behind the two-byte header, so the damage hits the compressed data itself.
  damaged[5] = static_cast<char>(damaged[5] ^ 0x55);
  EXPECT_THROW(TtmCompression::ZDecompressString(damaged), TtmCompressionError);
  // Ten of the 19 bytes: a stream cut short must throw rather than return the part already
  // unpacked.
  EXPECT_THROW(TtmCompression::ZDecompressString(stream.left(10)), TtmCompressionError);
  EXPECT_THROW(TtmCompression::ZDecompressString("plain text"), TtmCompressionError);
  EXPECT_THROW(TtmCompression::ZDecompressString(QByteArray()), TtmCompressionError);
}

TEST(Encryption, RC4InPlaceOverTheGivenLength) {
  // The published RC4 example: key "Key", plaintext "Plaintext".
  QByteArray data("Plaintext and more");
  ASSERT_TRUE(TtmEncryption::RC4EncryptData(data, 9, "Key"));
  EXPECT_EQ(data.left(9), QByteArray::fromHex("bbf316e8d940af0ad3"));
  // The length limits the change: bytes from 9 on stay as plain text.
  EXPECT_EQ(data.mid(9), QByteArray(" and more"));
  ASSERT_TRUE(TtmEncryption::RC4DecryptData(data, 9, "Key"));
  EXPECT_EQ(data, QByteArray("Plaintext and more"));

  // The data has 18 bytes, so 19 is one too many. The next calls try a negative length, an empty
  // key and a key one byte over RC4's limit of 256.
  EXPECT_FALSE(TtmEncryption::RC4EncryptData(data, 19, "Key"));
  EXPECT_FALSE(TtmEncryption::RC4EncryptData(data, -1, "Key"));
  EXPECT_FALSE(TtmEncryption::RC4EncryptData(data, 4, QByteArray()));
  EXPECT_FALSE(TtmEncryption::RC4EncryptData(data, 4, QByteArray(257, 'k')));
  // Refused calls must leave the buffer as it was, since the work is done in place.
  EXPECT_EQ(data, QByteArray("Plaintext and more"));
}

}  // namespace
