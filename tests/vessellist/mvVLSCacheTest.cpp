// The per-user cache file: its place, its layers (RC4 over zlib over XML), a list
// written and read back, the progress shown on the way, and the files it refuses.

#include "common/crypto/RC4.h"
#include "common/system/mvSystemInfo.h"
#include "common/system/tmBuiltInSettings.h"
#include "common/types/tmDateTime.h"
#include "common/text/mvUtils.h"
#include "online/network/mvSignIn.h"
#include "tmOtherUser.h"
#include "tmTestSupport.h"
#include "tmVLSTestSupport.h"
#include "tmVesselSamples.h"
#include "vessellist/mvLoadProgress.h"
#include "vessellist/mvVLS.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <zlib.h>

namespace {

using RecordingProgress = tmvlstest::TProgressLog;

QByteArray ReadBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteBytes(const QString& APath, const QByteArray& ABytes) {
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(ABytes), ABytes.size());
}

// The file's bytes deciphered under the vessel-list key and inflated.
QByteArray Plain(const QByteArray& AFile) {
  const QByteArray stream = RC4::RC4Crypt(
      tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile), AFile);
  QByteArray out(4 * 1024 * 1024, '\0');
  uLongf size = uLongf(out.size());
  if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                 reinterpret_cast<const Bytef*>(stream.constData()), uLong(stream.size())) != Z_OK)
    return {};
  out.resize(qsizetype(size));
  return out;
}

// Read and write for the owner, nothing for anyone else (Qt's "user" bits mirror the
// owner's for the owner).
bool IsOwnerOnly(const QString& APath) {
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                          QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther |
                                          QFileDevice::ExeOwner;
  const QFileDevice::Permissions mode = QFile::permissions(APath);
  return (mode & others) == 0 && mode.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QByteArray EncodeCache(const QByteArray& APlain, const QByteArray& AKey) {
  uLongf size = compressBound(uLong(APlain.size()));
  QByteArray stream(qsizetype(size), '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
            reinterpret_cast<const Bytef*>(APlain.constData()), uLong(APlain.size()), 9);
  stream.resize(qsizetype(size));
  return RC4::RC4Crypt(AKey, stream);
}

class VLSCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel");
    ASSERT_TRUE(QDir().mkpath(folder_));
    path_ = folder_ + QStringLiteral("/cache.vl1");
  }

  // The three vessels of the issue: a Korean name, the two-line gear text, and a
  // linked vessel with grant "RW" modified one second before 1970.
  static void FillThree(TmvVLS& AList) {
    TmvVesselData korean = tmvesseltest::FullVessel(1);
    korean.MV = QStringLiteral("한국호");
    korean.Linked = false;
    korean.Grant.clear();
    AList.AddVessel(korean);
    TmvVesselData gear;
    gear.ID = 2;
    gear.version = 2;
    gear.TreeListName = QStringLiteral("Vessel Data");
    gear.GearDesc = QStringLiteral("Crane <25T>\r\nGrab & bucket");
    AList.AddVessel(gear);
    TmvVesselData linked = tmvesseltest::FullVessel(3);
    linked.Grant = QStringLiteral("RW");
    ASSERT_TRUE(tmDateTime::TryEncode(1969, 12, 31, 23, 59, 59, 0, linked.Modified));
    AList.AddVessel(linked);
  }

  tmtest::ScopedHome home_;
  QString folder_;
  QString path_;
};

TEST_F(VLSCacheTest, ThreeVesselsReadBackEqual) {
  TmvVLS list;
  RecordingProgress progress;
  list.SetLoadProgressForm(&progress);
  FillThree(list);
  list.SetChangeVesselInfo(true);
  ASSERT_TRUE(list.SaveToVesselFileToLocal(path_));
  EXPECT_FALSE(list.ChangeVesselInfo());
  EXPECT_EQ(progress.Calls, (QStringList{"title Saving Vessel Files ...", "min 0", "max 3", "pos 0",
                                          "show", "pos 1", "pos 2", "pos 3", "away"}));
  // Owner-only: names, phones and e-mail addresses.
  EXPECT_TRUE(IsOwnerOnly(path_));

  const QByteArray plain = Plain(ReadBytes(path_));
  EXPECT_TRUE(plain.startsWith(
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL><Vessel version=\"2\"><ID>1</ID><UserID>"))
      << plain.left(120).toStdString();
  // 1969-12-31 23:59:59 is one second before the epoch.
  EXPECT_TRUE(plain.contains("<Modified>-1</Modified>"));
  EXPECT_TRUE(plain.contains("<Shared>true</Shared><Linked>true</Linked><Grant>Ulc=</Grant>"));
  EXPECT_TRUE(plain.endsWith("</Vessel></OV_VL>"));

  TmvVLS read;
  progress.Calls.clear();
  read.SetLoadProgressForm(&progress);
  read.AddVessel(tmvesseltest::FullVessel(99));  // emptied first
  ASSERT_TRUE(read.LoadFromVesselFile(path_));
  // Shown before the file is read, in per cent of the file: a file this small is
  // inflated in one piece.
  EXPECT_EQ(progress.Calls, (QStringList{"title Loading Vessel Files ...", "min 0", "max 100", "pos 0", "show",
                                          "pos 100", "away"}));
  ASSERT_EQ(read.VesselCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(*read.GetVesselByIndex(i), *list.GetVesselByIndex(i)) << i;
  EXPECT_EQ(read.GetVesselByIndex(1)->GearDesc, QStringLiteral("Crane <25T>\r\nGrab & bucket"));
}

TEST_F(VLSCacheTest, EmptyListWritesAnEmptyRoot) {
  TmvVLS list;
  ASSERT_TRUE(list.SaveToVesselFileToLocal(path_));
  EXPECT_EQ(Plain(ReadBytes(path_)),
            QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL></OV_VL>"));
  TmvVLS read;
  read.AddVessel(tmvesseltest::FullVessel());
  EXPECT_TRUE(read.LoadFromVesselFile(path_));
  EXPECT_EQ(read.VesselCount(), 0);
}

TEST_F(VLSCacheTest, ReaderRules) {
  // Written by hand: "version" with a comma or missing, no folder, an unknown
  // element, Created 0, a folder of blanks.
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL>"
      "<Vessel version=\"2,5\"><ID>5</ID><Created>0</Created><Modified>1700000001</Modified>"
      "<Shared>TRUE</Shared><Grant></Grant><Other>x</Other><MV>QQ==</MV></Vessel>"
      "<Any><ID>6</ID><TreeListName>ICA=</TreeListName><GearDesc>a\nb</GearDesc></Any>"
      "</OV_VL>";
  WriteBytes(path_, EncodeCache(
                        xml, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile)));
  TmvVLS read;
  ASSERT_TRUE(read.LoadFromVesselFile(path_));
  ASSERT_EQ(read.VesselCount(), 2);
  const TmvVesselData& first = *read.GetVesselByIndex(0);
  EXPECT_EQ(first.version, 2.5);
  EXPECT_EQ(first.ID, 5);
  EXPECT_EQ(tmDateTime::ToQDateTime(first.Created), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
  EXPECT_EQ(tmDateTime::ToQDateTime(first.Modified), QDateTime(QDate(2023, 11, 14), QTime(22, 13, 21)));
  EXPECT_TRUE(first.Shared);
  EXPECT_TRUE(first.Grant.isEmpty());
  EXPECT_TRUE(first.TreeListName.isEmpty());  // no element: no folder
  EXPECT_EQ(first.MV, QStringLiteral("A"));
  const TmvVesselData& second = *read.GetVesselByIndex(1);
  EXPECT_EQ(second.version, 0);
  EXPECT_EQ(second.TreeListName, QStringLiteral("Vessel Data"));
  EXPECT_EQ(second.GearDesc, QStringLiteral("a\r\nb"));
}

TEST_F(VLSCacheTest, RefusedFiles) {
  // Missing: False, nothing made.
  TmvVLS list;
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
  EXPECT_FALSE(QFile::exists(path_));
  // Zero bytes: deleted, False.
  WriteBytes(path_, {});
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
  EXPECT_FALSE(QFile::exists(path_));
  // Another key: False.
  const QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL></OV_VL>";
  WriteBytes(path_, EncodeCache(xml, "another key"));
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
  // Damaged stream and text that is not XML: False.
  WriteBytes(path_, EncodeCache(xml, tmBuiltInSettings::Key(
                                         tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile))
                        .left(10));
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
  WriteBytes(path_, EncodeCache("<OV_VL><Vessel>", tmBuiltInSettings::Key(
                                                      tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile)));
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
}

TEST_F(VLSCacheTest, VesselsReadBeforeAFailureStay) {
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"utf-8\"?><OV_VL>"
      "<Vessel version=\"2\"><ID>1</ID></Vessel><Vessel version=\"2\"><ID>2</ID></Vessel>"
      "<Vessel version=\"2\"><ID>three</ID></Vessel><Vessel version=\"2\"><ID>4</ID></Vessel>"
      "</OV_VL>";
  WriteBytes(path_, EncodeCache(
                        xml, tmBuiltInSettings::Key(tmBuiltInSettings::TtmeBuiltInKey::bkVesselListFile)));
  TmvVLS list;
  RecordingProgress progress;
  list.SetLoadProgressForm(&progress);
  EXPECT_FALSE(list.LoadFromVesselFile(path_));
  ASSERT_EQ(list.VesselCount(), 2);
  EXPECT_EQ(list.GetVesselByIndex(1)->ID, 2);
  // The progress window is put away on failure too.
  EXPECT_EQ(progress.Calls.last(), QStringLiteral("away"));
}

// A write killed between naming its side file and renaming it over the cache leaves
// the cache's name, a dot and six random letters: the user's next write or sign-in
// removes such files, and only those: a folder, a link to nowhere and a FIFO of such a
// name stay.
TEST_F(VLSCacheTest, SideFilesOfACutWriteGoAtTheNextWriteOrSignIn) {
  const QString cache = TmvVLS::VesselFileName(QStringLiteral("hana"));
  const QStringList kept{"hana.vl1.unreadable", "hana.vl1.unreadable-20250101-101010-000",
                         "hana.vl1.AbCdE",      "hana.vl1.AbCdEfG",
                         "hana.vl1.Ab-dEf",     "kim.vl1.AbCdEf",
                         "xhana.vl1.AbCdEf",    "hana.vt1.AbCdEf"};
  for (const bool signIn : {false, true}) {
    SCOPED_TRACE(signIn ? "sign-in" : "write");
    ASSERT_TRUE(QDir(folder_).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(folder_));
    // One named from the cache's name as Qt names the writer's side file.
    QTemporaryFile named(cache);
    named.setAutoRemove(false);
    ASSERT_TRUE(named.open());
    named.close();
    const QStringList removed{QFileInfo(named.fileName()).fileName(), "hana.vl1.AbCdEf"};
    ASSERT_TRUE(removed[0].startsWith("hana.vl1.")) << removed[0].toStdString();
    for (const QString& name : removed + kept) WriteBytes(folder_ + '/' + name, "side");
    ASSERT_TRUE(QDir(folder_).mkdir(QStringLiteral("hana.vl1.QwErTy")));
    ASSERT_TRUE(QFile::link(folder_ + QStringLiteral("/nowhere"), folder_ + QStringLiteral("/hana.vl1.LiNkEd")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder_ + QStringLiteral("/hana.vl1.FiFoXy")).constData(), 0600), 0);
    if (signIn) {
      tmvlstest::TRecordingUI ui;
      tmvlstest::TClientRig rig(QStringLiteral("hana"));
      rig.VLS.LoadVessels();
    } else {
      TmvVLS list;
      list.AddVessel(tmvesseltest::FullVessel());
      ASSERT_TRUE(list.SaveToVesselFileToLocal(cache));
    }
    QStringList expected = kept;
    expected << "hana.vl1.QwErTy" << "hana.vl1.LiNkEd" << "hana.vl1.FiFoXy";
    if (!signIn) expected << "hana.vl1";
    expected.sort();
    QStringList left = QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, expected);
  }
}

TEST_F(VLSCacheTest, UserIdNamesTheFile) {
  EXPECT_EQ(TmvVLS::VesselFileName(QStringLiteral("kim.lee")),
            TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("Mavrel/kim.lee.vl1"));
  for (const char* id : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(TmvVLS::VesselFileName(QLatin1String(id)).isEmpty());
  }

  TmvVLS list;
  list.AddVessel(tmvesseltest::FullVessel());
  list.SetChangeVesselInfo(true);
  EXPECT_FALSE(list.SaveToVesselFile());  // no sign-in component
  TmvSignIn signIn;
  list.SetSignInModel(&signIn);
  for (const char* id : {"", "../x", "..", "a\\b"}) {
    signIn.SetUserID(QLatin1String(id));
    EXPECT_FALSE(list.SaveToVesselFile()) << id;
  }
  EXPECT_TRUE(list.ChangeVesselInfo());
  // Nothing was written anywhere in the home.
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList());
  EXPECT_FALSE(QFile::exists(TmvSystemInfo::GetApplicationDataDir() + QStringLiteral("x.vl1")));

  signIn.SetUserID(QStringLiteral("kim"));
  ASSERT_TRUE(list.SaveToVesselFile());
  EXPECT_FALSE(list.ChangeVesselInfo());
  TmvVLS read;
  ASSERT_TRUE(read.LoadFromVesselFile(TmvVLS::VesselFileName(QStringLiteral("kim"))));
  EXPECT_EQ(*read.GetVesselByIndex(0), tmvesseltest::FullVessel());
}

TEST_F(VLSCacheTest, RewriteReplacesTheOldFileOwnerOnly) {
  WriteBytes(path_, "old");
  ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther));
  TmvVLS list;
  list.AddVessel(tmvesseltest::FullVessel());
  ASSERT_TRUE(list.SaveToVesselFileToLocal(path_));
  EXPECT_TRUE(IsOwnerOnly(path_));
  TmvVLS read;
  ASSERT_TRUE(read.LoadFromVesselFile(path_));
  EXPECT_EQ(read.VesselCount(), 1);
  // No side file is left behind.
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"cache.vl1"});
}

TEST_F(VLSCacheTest, FailedWriteKeepsTheOldFileAndTheFlag) {
  TmvVLS list;
  list.AddVessel(tmvesseltest::FullVessel());
  ASSERT_TRUE(list.SaveToVesselFileToLocal(path_));
  const QByteArray before = ReadBytes(path_);
  list.AddVessel(tmvesseltest::FullVessel(2));
  list.SetChangeVesselInfo(true);
  // A folder that does not exist: the write fails.
  EXPECT_FALSE(list.SaveToVesselFileToLocal(folder_ + QStringLiteral("/missing/cache.vl1")));
  EXPECT_TRUE(list.ChangeVesselInfo());
  // A folder without write permission: the old file stays as it was.
  if (::geteuid() != 0) {
    ASSERT_TRUE(QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool saved = list.SaveToVesselFileToLocal(path_);
    QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(list.ChangeVesselInfo());
    EXPECT_EQ(ReadBytes(path_), before);
    return;
  }
  // The super-user may write any folder: the write is tried as another user, in a
  // folder of this one that the other may enter but not write.
  QTemporaryDir shared;
  ASSERT_TRUE(QFile::setPermissions(shared.path(), QFileDevice::Permissions(0x7755)));
  const QString cache = shared.filePath(QStringLiteral("cache.vl1"));
  ASSERT_TRUE(QFile::copy(path_, cache));
  QProcessEnvironment environment;
  environment.insert(QStringLiteral("TM_PROBE_CACHE"), cache);
  const auto run = tmtest::RunAsOtherUser(QStringLiteral("VLSCacheProbe.WriteInAFolderOfAnother"),
                                          QStringLiteral("write"), environment);
  if (!run) GTEST_SKIP() << "this process cannot run a test as another user";
  EXPECT_EQ(run->ExitCode, 0) << run->Output.constData();
  EXPECT_TRUE(run->Output.contains("saved: 0, changed: 1\n")) << run->Output.constData();
  EXPECT_EQ(ReadBytes(cache), before);
}

// Started only by the test above, as another user: a changed list of two vessels
// written over the cache file of another user's folder.
TEST(VLSCacheProbe, WriteInAFolderOfAnother) {
  if (tmtest::OtherUserRole() != QLatin1String("write")) GTEST_SKIP() << "started only by the test above";
  TmvVLS list;
  list.AddVessel(tmvesseltest::FullVessel());
  list.AddVessel(tmvesseltest::FullVessel(2));
  list.SetChangeVesselInfo(true);
  const bool saved = list.SaveToVesselFileToLocal(qEnvironmentVariable("TM_PROBE_CACHE"));
  std::printf("saved: %d, changed: %d\n", int(saved), int(list.ChangeVesselInfo()));
}

}  // namespace
