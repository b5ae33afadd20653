// A FIFO, a socket, a folder, a link to a device, a dangling link or a link loop
// where the program expects one of its own files: the start, the updater and every
// reader of such a file return at once, each with that file's own handling of a file
// that cannot be read (a link that leads nowhere is a missing file). A registry hive
// that cannot be read stops the start and is left as it was; the installed port table
// is copied only when it is a regular file; nothing is waited for as if it were in
// use.

#include "common/runtime/tmError.h"
#include "online/geo/mvPGNFile.h"
#include "online/network/tmDataProtection.h"
#include "online/ptd/mvPTDFile.h"
#include "platform/tmPlatformPaths.h"
#include "platform/tmRegistry.h"
#include "print/tmSpreadSheetDocument.h"
#include "shell/dialogs/tmOptionForm.h"
#include "shell/modules/tmShellModules.h"
#include "shell/tmEULAForm.h"
#include "shell/tmHandOver.h"
#include "shell/update/core/mvUpdateCheck.h"
#include "shell/web/tmWebPolicy.h"
#include "storage/option/tmIniService.h"
#include "tmDoubleService.h"
#include "vessellist/widgets/mvVLSManager.h"

#include "../vessellist/tmVLSTestSupport.h"
#include "tmShellTestSupport.h"
#include "tmSpecialFilesRig.h"

#include <QSslCertificate>

#include <ctime>

#include <fcntl.h>

namespace tmspecialfilestest {

using namespace tmspecialfiles;

QString SetAsideSentence(const QString& AAside) {
  return QStringLiteral("The journal of an earlier update of Tallymar could not be read; it has been set aside as "
                        "\"%1\", and the files of Tallymar were left as they were.")
      .arg(AAside);
}

const QString kUndone = QStringLiteral("The last update of Tallymar was interrupted and has been undone: every file "
                                       "of Tallymar is as it was before the update.\nNot installed: a.");

QString HivePath(tmplatform::TmvRootKey ARoot) {
  return tmplatform::SpecialFolder(tmplatform::TmvSpecialFolder::Registry) + u'/' + tmplatform::RootKeyName(ARoot) +
         QStringLiteral(".ini");
}

// The session module set up as the start sets it up, after the options dialog and
// the network module have read their settings. A FIFO, a socket or a device at the
// hive holds no values: the session starts and the hive is written anew in its place.
// A link that leads nowhere is a hive not written yet: it is written where the link
// leads (a link loop, which leads nowhere it could be written, is replaced by it). A
// folder there stops the start with the launch-failure message naming the file, and
// stays as it was.
void StartTheSession(TScratch& S, tmplatform::TmvRootKey ARoot, const QString& APath, TKind AKind) {
  struct stat before {};
  ASSERT_EQ(::lstat(QFile::encodeName(APath).constData(), &before), 0);
  tmDataProtection::TmvFileKeyStore keys(S.Root.filePath("protection.key"));
  tmDataProtection::TmvKeyStore* previous = tmDataProtection::SetKeyStore(&keys);
  GlobalError.Clear();
  bool started = false;
  {
    tmshelltest::SystemRig system;
    TtmOptionForm options(&system.System);
    const std::unique_ptr<TtmShellModules> modules = CreateShellModules(options, nullptr, {}, nullptr, nullptr);
    started = modules->Session->Initialize();
  }
  tmDataProtection::SetKeyStore(previous);
  if (AKind != TKind::Folder) {
    EXPECT_TRUE(started) << GlobalError.GetMessage().toStdString();
    tmplatform::TmvRegistry registry(ARoot);
    ASSERT_TRUE(registry.OpenKey("Software\\Mavrel\\Tallymar", true));
    EXPECT_TRUE(registry.WriteString("Kept", "yes"));
    EXPECT_TRUE(registry.Flush());
    EXPECT_EQ(StandsAt(APath), AKind == TKind::DanglingLink ? "link" : "file");
    if (AKind == TKind::DanglingLink) {
      EXPECT_EQ(StandsAt(DanglingTarget(APath)), "file");
    }
    tmplatform::TmvRegistry again(ARoot);
    ASSERT_TRUE(again.OpenKeyReadOnly("Software\\Mavrel\\Tallymar"));
    EXPECT_EQ(again.ReadString("Kept"), std::optional<QString>("yes"));
  } else {
    EXPECT_FALSE(started);
    EXPECT_EQ(GlobalError.GetLevel(), TtmeErrorLevel::tmeElFatal);
    EXPECT_EQ(GlobalError.GetMessage(), QStringLiteral("Failed to launch Mavrel Tallymar.\r\n\r\nCannot load session.\r\n"
                                                       "The settings file %1 cannot be read (it is a folder, not a "
                                                       "file).")
                                            .arg(APath));
    // The same folder, nothing put in it or taken out.
    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(APath).constData(), &after), 0);
    EXPECT_TRUE(S_ISDIR(after.st_mode));
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_TRUE(QDir(APath).isEmpty());
  }
  GlobalError.Clear();
}

QString InstalledPortTable(TScratch& S) { return S.Root.filePath("installed/ports.ptd"); }
QString UserPortTable(TScratch& S) { return S.Root.filePath("user/ports.ptd"); }
QByteArray BuiltPortTable() { return ReadBytes(QStringLiteral(TM_PROGRAM_DIR "/ports.ptd")); }

void LookForPortTables(TScratch& S, TPortTableUI& AUI, TmvPTDFile& ATable) {
  ATable.SetUserFolder(QFileInfo(UserPortTable(S)).path());
  ATable.SetInstalledFolder(QFileInfo(InstalledPortTable(S)).path());
  ATable.SetUserInterface(&AUI);
}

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
       [](TScratch& S, const QString& APath, TKind AKind) {
         // An installed list that cannot be read (or is missing, where a link leads
         // nowhere) marks every file of the release.
         TmvUpdateCheck check(S.Check.Folders);
         check.SetProductCode("TY");
         check.BuildFileNames();
         ASSERT_TRUE(check.ApplyReply(QString::fromUtf8(TScratch::List("new a", 3219))));
         EXPECT_TRUE(check.MustUpdateTestsFire());
         const QString logged = IsBrokenLink(AKind) ? "[Must Update] NotFoundFile: " + APath
                                                    : "[Must Update] --- Except Get Current Files Info ---";
         EXPECT_EQ(check.CheckLog().filter(logged).size(), 1) << check.CheckLog().join('\n').toStdString();
       }},
      {"the downloaded file list",
       [](TScratch& S) { return S.Downloads() + "updaterTY.dat"; },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // Refused; where a link leads nowhere there is no download to install.
         WriteBytes(S.Downloads() + "a", "new a");
         TmvUpdateInstaller installer = S.Installer();
         if (IsBrokenLink(AKind)) {
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::NothingToInstall);
         } else {
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Refused);
           EXPECT_TRUE(installer.Outcome().Reason.startsWith("The downloaded list is not taken: "))
               << installer.Outcome().Reason.toStdString();
         }
         EXPECT_EQ(ReadBytes(S.Program + "a"), "old a");
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
         // The next check compares it with the reply as a list it cannot read (or
         // downloads anew).
         TmvUpdateCheck check(S.Check.Folders);
         check.SetProductCode("TY");
         check.BuildFileNames();
         ASSERT_TRUE(check.ApplyReply(QString::fromUtf8(TScratch::List("new a", 3219))));
         check.MustUpdateTestsFire();
         EXPECT_EQ(check.CheckLog().filter("Compare Data Files: " + APath).size(), IsBrokenLink(AKind) ? 0 : 1)
             << check.CheckLog().join('\n').toStdString();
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
      {"the registry hive HKEY_CURRENT_USER",
       [](TScratch&) { return HivePath(tmplatform::TmvRootKey::CurrentUser); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         StartTheSession(S, tmplatform::TmvRootKey::CurrentUser, APath, AKind);
       }},
      {"the registry hive HKEY_LOCAL_MACHINE",
       [](TScratch&) { return HivePath(tmplatform::TmvRootKey::LocalMachine); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         StartTheSession(S, tmplatform::TmvRootKey::LocalMachine, APath, AKind);
       }},
      {"the registry hive HKEY_CLASSES_ROOT",
       [](TScratch&) { return HivePath(tmplatform::TmvRootKey::ClassesRoot); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         StartTheSession(S, tmplatform::TmvRootKey::ClassesRoot, APath, AKind);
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
       [](TScratch& S) {
         // An installed table older than anything at the user's place: the start
         // loads the user's copy, nothing is copied over it first.
         WriteBytes(InstalledPortTable(S), BuiltPortTable());
         const timespec old[2] = {{946684800, 0}, {946684800, 0}};
         EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(InstalledPortTable(S)).constData(), old, 0), 0);
         return UserPortTable(S);
       },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // Nothing is waited for: what holds no table is kept aside, and the
         // installed table used in its place. A link that leads nowhere is a missing
         // copy: the installed table takes its place.
         TPortTableUI ui;
         TmvPTDFile table;
         LookForPortTables(S, ui, table);
         EXPECT_TRUE(table.LoadAndSetPortList(false)) << table.LastError().toStdString();
         EXPECT_GT(table.PortCount(), 0);
         EXPECT_EQ(StandsAt(APath + ".damaged"), IsBrokenLink(AKind) ? "nothing" : KindStanding(AKind));
         EXPECT_EQ(StandsAt(APath), "file");
         EXPECT_EQ(ReadBytes(APath), BuiltPortTable());
         if (IsBrokenLink(AKind)) {
           EXPECT_TRUE(table.StartUpNotice().isEmpty()) << table.StartUpNotice().toStdString();
         } else {
           EXPECT_EQ(table.StartUpNotice(),
                     QStringLiteral("The port table %1 cannot be read (Cannot open file %1 (%2)).\r\n\r\nIt was kept "
                                    "as %1.damaged, and the installed port table is used in its place.")
                         .arg(APath, KindWords(AKind)));
         }
         EXPECT_TRUE(ui.Errors.isEmpty()) << ui.Errors.join('\n').toStdString();
         EXPECT_FALSE(ui.Terminated);
       }},
      {"the installed port table, with a user copy",
       [](TScratch& S) {
         // The user's copy is older: the installed table would be copied over it.
         WriteBytes(UserPortTable(S), BuiltPortTable());
         const timespec old[2] = {{std::time(nullptr) - 3 * 86400, 0}, {std::time(nullptr) - 3 * 86400, 0}};
         EXPECT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(UserPortTable(S)).constData(), old, 0), 0);
         return InstalledPortTable(S);
       },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // Nothing is copied: the start goes on with the user's copy as it is.
         TPortTableUI ui;
         TmvPTDFile table;
         LookForPortTables(S, ui, table);
         EXPECT_TRUE(table.LoadAndSetPortList(false)) << table.LastError().toStdString();
         EXPECT_GT(table.PortCount(), 0);
         EXPECT_EQ(ReadBytes(UserPortTable(S)), BuiltPortTable());
         EXPECT_EQ(StandsAt(UserPortTable(S) + ".copy"), "nothing");
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
         EXPECT_TRUE(table.StartUpNotice().isEmpty()) << table.StartUpNotice().toStdString();
         EXPECT_TRUE(ui.Errors.isEmpty()) << ui.Errors.join('\n').toStdString();
         EXPECT_FALSE(ui.Terminated);
       }},
      {"the installed port table, with a damaged user copy",
       [](TScratch& S) {
         WriteBytes(UserPortTable(S), QByteArray(5000, '\x5a'));
         return InstalledPortTable(S);
       },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // The installed table cannot take the damaged copy's place: the copy stays
         // where it is, and the start stops on it.
         TPortTableUI ui;
         TmvPTDFile table;
         LookForPortTables(S, ui, table);
         EXPECT_FALSE(table.LoadAndSetPortList(false));
         // Where a link leads nowhere there is no installed table to try.
         EXPECT_EQ(table.LastError().endsWith("(the installed table cannot take its place)"), !IsBrokenLink(AKind))
             << table.LastError().toStdString();
         EXPECT_TRUE(table.LastError().startsWith("The port table cannot be decompressed."))
             << table.LastError().toStdString();
         EXPECT_EQ(ReadBytes(UserPortTable(S)), QByteArray(5000, '\x5a'));
         EXPECT_EQ(StandsAt(UserPortTable(S) + ".damaged"), "nothing");
         EXPECT_EQ(StandsAt(UserPortTable(S) + ".copy"), "nothing");
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
      {"the installed port table, without a user copy",
       [](TScratch& S) { return InstalledPortTable(S); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // No table to start on: the start stops with the port table's message and
         // names the file and why (a link that leads nowhere is no installed table,
         // as when none is there).
         TPortTableUI ui;
         TmvPTDFile table;
         LookForPortTables(S, ui, table);
         EXPECT_FALSE(table.LoadAndSetPortList(false));
         const QString why =
             QStringLiteral("The installed port table %1 cannot be copied (%2)").arg(APath, KindWords(AKind));
         EXPECT_EQ(table.LastError(), IsBrokenLink(AKind) ? QString() : why);
         EXPECT_EQ(ui.Errors, QStringList{"Failed to load port data file.\r\nPlease restart \"Mavrel Distance\""});
         EXPECT_TRUE(ui.Terminated);
         EXPECT_EQ(StandsAt(UserPortTable(S)), "nothing");
         EXPECT_EQ(StandsAt(UserPortTable(S) + ".copy"), "nothing");
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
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

TEST(SpecialFileInPlace, TheStartTheUpdaterAndEveryReaderReturnAtOnceWithThatFilesHandling) {
  tmspecialfiles::RunRows(tmspecialfilestest::Rows());
}
