// A FIFO or a folder where the program expects one of its own files: the start, the
// updater and every reader of such a file return at once (a watchdog fails a step
// that waits at the FIFO, and opens its other end so that the test ends), each with
// that file's own handling of a file that cannot be read.

#include "common/crypto/CRC32.h"
#include "common/runtime/tmError.h"
#include "common/system/mvSystemInfo.h"
#include "online/geo/mvPGNFile.h"
#include "online/ptd/mvPTDFile.h"
#include "online/ptd/mvPTDInterfaces.h"
#include "platform/tmPlatformPaths.h"
#include "platform/tmRegistry.h"
#include "print/tmSpreadSheetDocument.h"
#include "shell/tmEULAForm.h"
#include "shell/tmHandOver.h"
#include "shell/update/core/mvUpdateCheck.h"
#include "shell/update/core/mvUpdateInstall.h"
#include "shell/update/mvUpdateStart.h"
#include "shell/web/tmWebPolicy.h"
#include "storage/option/tmIniService.h"
#include "tmDoubleService.h"
#include "vessellist/widgets/mvVLSManager.h"

#include "../vessellist/tmVLSTestSupport.h"
#include "tmFifoWatchdog.h"
#include "tmScriptedModalBackend.h"
#include "tmTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSslCertificate>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace tmspecialfilestest {

enum class TKind { Fifo, Folder };

const char* KindName(TKind AKind) { return AKind == TKind::Fifo ? "a FIFO" : "a folder"; }

void WriteBytes(const QString& APath, const QByteArray& ABytes) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(APath).path()));
  QFile file(APath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(ABytes), ABytes.size());
}

QByteArray ReadBytes(const QString& APath) {
  QFile file(APath);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What stands at the path, not following a link: "file", "fifo", "folder", "nothing".
QString StandsAt(const QString& APath) {
  struct stat info {};
  if (::lstat(QFile::encodeName(APath).constData(), &info) != 0) return QStringLiteral("nothing");
  if (S_ISREG(info.st_mode)) return QStringLiteral("file");
  if (S_ISFIFO(info.st_mode)) return QStringLiteral("fifo");
  if (S_ISDIR(info.st_mode)) return QStringLiteral("folder");
  return QStringLiteral("other");
}

QString KindStanding(TKind AKind) { return AKind == TKind::Fifo ? QStringLiteral("fifo") : QStringLiteral("folder"); }

struct TPortTableUI : ItmPTDUserInterface {
  void ShowErrorMessage(const QString& AText) override { Errors << AText; }
  void ShowInfoMessage(const QString& AText) override { Infos << AText; }
  void TerminateApplication() override { Terminated = true; }
  QStringList Errors, Infos;
  bool Terminated = false;
};

// One scratch installation a row: a run home, a program folder with a file a and its
// installed list, and the start's and the updater's view of them.
class TScratch {
 public:
  TScratch() {
    Program = Root.filePath(QStringLiteral("program")) + u'/';
    Check.Folders.ProgramDir = Program;
    Check.Folders.AppDataDir = TmvSystemInfo::GetApplicationDataDir();
    Check.Folders.MyDocDir = Check.Folders.AppDataDir + QStringLiteral("Mavrel/");
    Check.Folders.TempDir = Root.filePath(QStringLiteral("temp")) + u'/';
    Check.ProductCode = QStringLiteral("TY");
    Check.ProductName = QStringLiteral("Tallymar");
    // A name no process has.
    Check.ExeFile = QStringLiteral("tm-special-files-%1").arg(QCoreApplication::applicationPid());
    Check.ProductRegKey = QStringLiteral("Software\\Mavrel\\Tallymar");
    Check.IsWritable = [](const QString&) { return true; };
    QDir().mkpath(Program);
    QDir().mkpath(Check.Folders.TempDir);
    WriteBytes(Program + QStringLiteral("a"), "old a");
    WriteBytes(Program + QStringLiteral("updaterTY.dat"), List("old a", 3218));
  }
  // A file list naming a with the given content and build.
  static QByteArray List(const QByteArray& AContent, int ABuild) {
    quint32 checksum = 0;
    CRC32::StringCRC32(AContent, checksum);
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<update uid=\"2\">\n<title>Release</title>\n"
                          "<file name=\"a\" build=\"%1\" destdir=\"{app}\" path=\"https://download.mavrel.example/a\" "
                          "size=\"%2\" checksum=\"%3\"/>\n</update>\n")
        .arg(ABuild)
        .arg(AContent.size())
        .arg(checksum)
        .toUtf8();
  }
  // A downloaded release of a new a.
  void Release() {
    WriteBytes(Downloads() + QStringLiteral("a"), "new a");
    WriteBytes(Downloads() + QStringLiteral("updaterTY.dat"), List("new a", 3219));
  }
  QString Downloads() const { return Check.Folders.MyDocDir + QStringLiteral("updates/TY/"); }
  TmvUpdateInstaller Installer() const {
    TmvUpdateInstaller installer(Check.Folders, Check.ProductCode, Check.ExeFile);
    installer.IsWritable = Check.IsWritable;
    return installer;
  }

  tmtest::ScopedHome Home;
  QTemporaryDir Root;
  QString Program;
  TmvLastUpdateCheck Check;
  tmtest::ScriptedModalBackend Boxes;
};

struct TRow {
  const char* Title;
  // Where the FIFO or the folder goes.
  std::function<QString(TScratch&)> Path;
  // The step (the start, the updater or the file's reader) and its checks.
  std::function<void(TScratch&, const QString& APath, TKind AKind)> Step;
};

QString SetAsideSentence(const QString& AAside) {
  return QStringLiteral("The journal of an earlier update of Tallymar could not be read; it has been set aside as "
                        "\"%1\", and the files of Tallymar were left as they were.")
      .arg(AAside);
}

const QString kUndone = QStringLiteral("The last update of Tallymar was interrupted and has been undone: every file "
                                       "of Tallymar is as it was before the update.\nNot installed: a.");

std::vector<TRow> Rows() {
  return {
      {"the update journal, met by the start",
       [](TScratch& S) { return S.Program + "updaterTY.journal"; },
       [](TScratch& S, const QString& APath, TKind AKind) {
         const QString aside = APath + "-damaged";
         EXPECT_EQ(mvUpdateStart::CheckLastUpdate(S.Check), QStringList{SetAsideSentence(aside)});
         EXPECT_EQ(StandsAt(aside), KindStanding(AKind));
         EXPECT_EQ(StandsAt(APath), "nothing");
         // Told once.
         EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(S.Check).isEmpty());
       }},
      {"the update journal, met by the updater",
       [](TScratch& S) { return S.Program + "updaterTY.journal"; },
       [](TScratch& S, const QString& APath, TKind AKind) {
         S.Release();
         TmvUpdateInstaller installer = S.Installer();
         EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Installed);
         EXPECT_EQ(installer.Outcome().SetAside, APath + "-damaged");
         EXPECT_EQ(StandsAt(APath + "-damaged"), KindStanding(AKind));
         EXPECT_EQ(ReadBytes(S.Program + "a"), "new a");
       }},
      {"the update outcome",
       [](TScratch& S) { return mvUpdateOutcome::OutcomePath(S.Check.Folders, S.Check.ProductCode); },
       [](TScratch& S, const QString&, TKind) {
         // No outcome to tell.
         EXPECT_TRUE(mvUpdateStart::CheckLastUpdate(S.Check).isEmpty());
         TmvUpdateOutcome outcome;
         EXPECT_FALSE(mvUpdateOutcome::Read(mvUpdateOutcome::OutcomePath(S.Check.Folders, "TY"), outcome));
       }},
      {"the update lock, met by the start",
       [](TScratch& S) { return S.Program + "updaterTY.lock"; },
       [](TScratch& S, const QString& APath, TKind) {
         // An interrupted installation: the start takes the stale lock over and undoes it.
         WriteBytes(S.Program + "a", "new a");
         WriteBytes(S.Program + "a.tmold", "old a");
         WriteBytes(S.Program + "updaterTY.journal", "tallymar-update-journal 2\ninstalling\n1\t" +
                                                         (S.Program + "a").toUtf8() + "\n1\t" +
                                                         (S.Program + "updaterTY.dat").toUtf8() + "\n");
         EXPECT_EQ(mvUpdateStart::CheckLastUpdate(S.Check), QStringList{kUndone});
         EXPECT_EQ(ReadBytes(S.Program + "a"), "old a");
         EXPECT_EQ(StandsAt(APath), "nothing");
       }},
      {"the update lock, met by the updater",
       [](TScratch& S) { return S.Program + "updaterTY.lock"; },
       [](TScratch& S, const QString& APath, TKind) {
         S.Release();
         EXPECT_EQ(S.Installer().Run(), TmvUpdateInstaller::TResult::Installed);
         EXPECT_EQ(ReadBytes(S.Program + "a"), "new a");
         EXPECT_EQ(StandsAt(APath), "nothing");
       }},
      {"the installed file list",
       [](TScratch& S) { return S.Program + "updaterTY.dat"; },
       [](TScratch& S, const QString&, TKind) {
         // An installed list that cannot be read marks every file of the release.
         TmvUpdateCheck check(S.Check.Folders);
         check.SetProductCode("TY");
         check.BuildFileNames();
         ASSERT_TRUE(check.ApplyReply(QString::fromUtf8(TScratch::List("new a", 3219))));
         EXPECT_TRUE(check.MustUpdateTestsFire());
         EXPECT_EQ(check.CheckLog().filter("[Must Update] --- Except Get Current Files Info ---").size(), 1)
             << check.CheckLog().join('\n').toStdString();
       }},
      {"the downloaded file list",
       [](TScratch& S) { return S.Downloads() + "updaterTY.dat"; },
       [](TScratch& S, const QString&, TKind) {
         WriteBytes(S.Downloads() + "a", "new a");
         TmvUpdateInstaller installer = S.Installer();
         EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Refused);
         EXPECT_TRUE(installer.Outcome().Reason.startsWith("The downloaded list is not taken: "))
             << installer.Outcome().Reason.toStdString();
         EXPECT_EQ(ReadBytes(S.Program + "a"), "old a");
       }},
      {"the option file config.ini",
       [](TScratch&) { return TtmIniManagement::OptionFilePath(); },
       [](TScratch&, const QString&, TKind) {
         // Read as empty: every option keeps its value.
         TtmrOptionData data;
         data.Status.Decimal = 3;
         const TtmrOptionData before = data;
         EXPECT_TRUE(TtmIniManagement::LoadOptionData(data, 3));
         EXPECT_EQ(data, before);
       }},
      {"a registry hive",
       [](TScratch&) {
         return tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry) + "/HKEY_CURRENT_USER.ini";
       },
       [](TScratch&, const QString& APath, TKind AKind) {
         // Read as empty; written anew where nothing but a FIFO stood.
         tmplatform::TmvRegistry registry;
         EXPECT_FALSE(registry.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
         ASSERT_TRUE(registry.OpenKey("Software\\Mavrel\\Tallymar", true));
         EXPECT_TRUE(registry.WriteString("Kept", "yes"));
         EXPECT_EQ(registry.Flush(), AKind == TKind::Fifo);
         if (AKind == TKind::Fifo) {
           EXPECT_EQ(StandsAt(APath), "file");
           tmplatform::TmvRegistry again;
           ASSERT_TRUE(again.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
           EXPECT_EQ(again.ReadString("Kept"), std::optional<QString>("yes"));
         }
       }},
      {"a registry hive's lock",
       [](TScratch&) {
         return tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry) + "/HKEY_CURRENT_USER.ini.lock";
       },
       [](TScratch&, const QString&, TKind) {
         // A stale lock: taken over, the hive written and read back.
         {
           tmplatform::TmvRegistry registry;
           ASSERT_TRUE(registry.OpenKey("Software\\Mavrel\\Tallymar", true));
           EXPECT_TRUE(registry.WriteString("Kept", "yes"));
           EXPECT_TRUE(registry.Flush());
         }
         tmplatform::TmvRegistry again;
         ASSERT_TRUE(again.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
         EXPECT_EQ(again.ReadString("Kept"), std::optional<QString>("yes"));
       }},
      {"the user's port table",
       [](TScratch& S) { return S.Root.filePath("user/ports.ptd"); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // Kept aside, and the installed table used in its place.
         TPortTableUI ui;
         TmvPTDFile table;
         table.SetUserFolder(S.Root.filePath("user"));
         table.SetInstalledFolder(TM_PROGRAM_DIR);
         table.SetUserInterface(&ui);
         EXPECT_TRUE(table.LoadAndSetPortList(false));
         EXPECT_GT(table.PortCount(), 0);
         EXPECT_EQ(StandsAt(APath + ".damaged"), KindStanding(AKind));
         EXPECT_EQ(StandsAt(APath), "file");
         EXPECT_TRUE(table.StartUpNotice().contains("cannot be read")) << table.StartUpNotice().toStdString();
         EXPECT_TRUE(ui.Errors.isEmpty()) << ui.Errors.join('\n').toStdString();
         EXPECT_FALSE(ui.Terminated);
       }},
      {"the single-instance lock",
       [](TScratch& S) { return S.Root.filePath("run/tallymar.lock"); },
       [](TScratch& S, const QString& APath, TKind) {
         // A stale lock: taken over.
         tmHandOver::TtmrInstanceNames names;
         names.LockPath = APath;
         names.ServerName = S.Root.filePath("run/tallymar.socket");
         TtmSingleInstance instance(names);
         EXPECT_TRUE(instance.TryLock()) << instance.LockError().toStdString();
         EXPECT_TRUE(instance.LockError().isEmpty());
         EXPECT_EQ(StandsAt(APath), "file");
         TtmSingleInstance second(names);
         EXPECT_FALSE(second.TryLock());
         instance.ReleaseLock();
         EXPECT_EQ(StandsAt(APath), "nothing");
       }},
      {"the vessel manager's tree file",
       [](TScratch&) { return TVLSManagerForm::TreeFileName("hana"); },
       [](TScratch& S, const QString&, TKind) {
         // The tree is made from the vessels' folders.
         tmvlstest::TClientRig rig;
         TVLSManagerForm form;
         form.SetVLS(&rig.VLS);
         form.SetSignIn(&rig.SignIn);
         form.show();
         tmtest::Turn();
         EXPECT_EQ(form.TreeLines(), (TVLSManagerForm::TTreeLines{{0, "Vessel Data"}}));
         EXPECT_TRUE(S.Boxes.Shown.isEmpty()) << S.Boxes.Shown.join('\n').toStdString();
         form.hide();
       }},
      {"a print template",
       [](TScratch& S) { return S.Root.filePath("template_Sheet_Portrait.json"); },
       [](TScratch&, const QString& APath, TKind) {
         GlobalError.Clear();
         TtmSpreadSheetDocument document;
         EXPECT_FALSE(document.LoadFromFile(APath));
         EXPECT_TRUE(GlobalError.GetMessage().contains("Cannot open the template \"" + APath + "\""))
             << GlobalError.GetMessage().toStdString();
         GlobalError.Clear();
       }},
      {"an ECA polygon file",
       [](TScratch& S) { return S.Root.filePath("seca2.pgn"); },
       [](TScratch&, const QString& APath, TKind) {
         TmvPGNFile polygons;
         EXPECT_FALSE(polygons.LoadFromFile(APath, TmvPGNFile::kGlobalClass));
         EXPECT_TRUE(polygons.GetList().IsEmpty());
       }},
      {"the agreement file",
       [](TScratch& S) { return S.Root.filePath("end_user_license_agreement.rtf"); },
       [](TScratch& S, const QString& APath, TKind) {
         // Refused with its words: the start ends.
         TtmEULAForm form;
         form.SetProgramDir(QFileInfo(APath).path());
         EXPECT_FALSE(form.CheckAgreement());
         ASSERT_EQ(S.Boxes.Shown.size(), 1);
         EXPECT_TRUE(S.Boxes.Shown[0].contains("Cannot read the license agreement file")) << S.Boxes.Shown[0].toStdString();
       }},
      {"the web pages' certificate file",
       [](TScratch& S) { return S.Root.filePath("service.crt"); },
       [](TScratch& S, const QString& APath, TKind) {
         // A certificate that its own file would trust is refused.
         const QString made = S.Root.filePath("made.crt");
         QString error;
         ASSERT_TRUE(tmservicedouble::MakeCertificate(made, S.Root.filePath("made.key"), error)) << error.toStdString();
         const QList<QSslCertificate> certificates = QSslCertificate::fromData(ReadBytes(made));
         ASSERT_EQ(certificates.size(), 1);
         const QList<QByteArray> chain{certificates.first().toDer()};
         ASSERT_TRUE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.1", made));
         EXPECT_FALSE(tmWebPolicy::IsChainTrusted(chain, "127.0.0.1", APath));
       }},
  };
}

}  // namespace tmspecialfilestest

using namespace tmspecialfilestest;

TEST(SpecialFileInPlace, TheStartTheUpdaterAndEveryReaderReturnAtOnceWithThatFilesHandling) {
  for (const TRow& row : Rows()) {
    for (const TKind kind : {TKind::Fifo, TKind::Folder}) {
      SCOPED_TRACE(std::string(row.Title) + ", " + KindName(kind) + " in its place");
      TScratch scratch;
      const QString path = row.Path(scratch);
      ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
      QFile::remove(path);
      if (kind == TKind::Fifo)
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
      else
        ASSERT_TRUE(QDir().mkdir(path)) << path.toStdString();
      EXPECT_TRUE(tmtest::ReturnsAtOnce({path}, [&] { row.Step(scratch, path, kind); }))
          << "it waited at " << path.toStdString();
    }
  }
}
