// A FIFO, a socket, a folder, a link to a device, a dangling link or a link loop where
// one of the other readers and copiers of the program looks for its file: the log,
// the workbook readers, the route, old vessel and vessel-list files, the
// data-protection key, the updater's downloads and the files a release replaces, and
// the certificate file the service transport trusts. Each returns at once with its
// own handling of a file that cannot be read (a link that leads nowhere is a missing
// file), and leaves what stands there as it was unless its handling replaces it.

#include "common/runtime/tmError.h"
#include "common/runtime/tmLog.h"
#include "online/network/mvHttpTransport.h"
#include "online/network/tmDataProtection.h"
#include "model/service/tmDBService.h"
#include "model/tmModelDataType.h"
#include "online/route/mvDistanceService.h"
#include "storage/file/tmFileManagement.h"
#include "storage/file/tmSafeFile.h"
#include "storage/sqldb/tmSQLConnection.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "storage/xml/tmXMLDBManagement_V0001.h"
#include "vessellist/mvOldVesselFile.h"
#include "vessellist/mvVLS.h"

#include "tmSpecialFilesRig.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace tmspecialreaderstest {

using namespace tmspecialfiles;

// A port on the loopback address where connections are taken (by the system, into
// the listening queue) but nothing ever answers.
class TSilentPort {
 public:
  TSilentPort() {
    FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (FSocket >= 0 && ::bind(FSocket, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::listen(FSocket, 4) == 0 && ::getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
      FPort = ntohs(address.sin_port);
  }
  ~TSilentPort() {
    if (FSocket >= 0) ::close(FSocket);
  }
  int Port() const { return FPort; }

 private:
  int FSocket = -1;
  int FPort = 0;
};

QString LogFolder() { return QFileInfo(tmLog::LogFilePath()).path(); }

std::vector<TRow> Rows() {
  return {
      {"the log file",
       [](TScratch&) {
         // Thirty-one old logs: the writer's first task keeps a copy of the current log
         // and then thirty at most, so the oldest going tells that it has run.
         for (int day = 1; day <= 31; ++day)
           WriteBytes(LogFolder() + QStringLiteral("/tallymar-200001%1-000000.log").arg(day, 2, 10, QChar(u'0')),
                      "old");
         return tmLog::LogFilePath();
       },
       [](TScratch&, const QString& APath, TKind AKind) {
         // Where a link leads nowhere there is no log yet: nothing is copied or goes,
         // and the line is written where the link leads (which a loop cannot be).
         const QString oldest = LogFolder() + "/tallymar-20000101-000000.log";
         const auto written = [&] {
           return IsBrokenLink(AKind) ? ReadBytes(DanglingTarget(APath)).contains("a line with nowhere to go")
                                      : !QFileInfo::exists(oldest);
         };
         TtmLog::SetMode(TtmeLogMode::tmeLmFile);
         TtmLog::Info(QStringLiteral("a line with nowhere to go"), QStringLiteral("SpecialFiles"));
         for (int i = 0; i < 2000 && AKind != TKind::LinkLoop && !written(); ++i) QThread::msleep(5);
         TtmLog::SetMode(TtmeLogMode::tmeLmNone);
         EXPECT_EQ(QFileInfo::exists(oldest), IsBrokenLink(AKind));
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
         // No copy of it was made, and it took no old log's room: the thirty left
         // are the newest old ones (all thirty-one where there was no log).
         EXPECT_EQ(QDir(LogFolder()).entryList({"tallymar-*.log"}, QDir::AllEntries | QDir::System).size(),
                   IsBrokenLink(AKind) ? 31 : 30);
         if (AKind == TKind::DanglingLink) {
           EXPECT_TRUE(written());
         }
       }},
      {"a workbook file, read by the storage",
       [](TScratch& S) { return S.Root.filePath("Voyage.tmd3"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         // Handed over to be opened: the message names what stands there; a link
         // that leads nowhere is a file that does not exist.
         GlobalError.Clear();
         TtmDBService service;
         TtmrWorkBookData workbook;
         EXPECT_FALSE(service.LoadData(&workbook, APath));
         EXPECT_EQ(GlobalError.GetMessage(),
                   QStringLiteral("Cannot open \"%1\": %2")
                       .arg(APath, AKind == TKind::DanglingLink
                                       ? QStringLiteral("the file does not exist.")
                                       : QStringLiteral("the file cannot be read (%1).").arg(KindWords(AKind))));
         GlobalError.Clear();
         EXPECT_EQ(TtmFileManagement::GetInteger(APath, 0, TtmeEndianType::tmeEtLittle), 0);
         EXPECT_TRUE(TtmFileManagement::GetByteArray(APath, 0, 16).isEmpty());
         EXPECT_EQ(TtmXMLDBManagement_V0001::GetFileVersion(APath), 0);
         TtmXMLDBManagement xml;
         EXPECT_EQ(xml.GetFileVersion(APath), 0);
         TtmrWorkBookInfoData info;
         EXPECT_FALSE(xml.LoadThumbData(info, APath, 3));
         EXPECT_EQ(TtmSQLDBManagement::GetFileVersion(APath), 0);
         EXPECT_FALSE(TtmSQLConnection::CanShareKeyOf(APath, QStringLiteral("passphrase")));
         // A save over it refuses before it copies anything.
         TtmReplacement replacement;
         EXPECT_FALSE(replacement.Begin(APath, true));
         EXPECT_TRUE(replacement.TempPath().isEmpty());
         GlobalError.Clear();
       }},
      {"a workbook's summary file, written over",
       [](TScratch& S) { return S.Root.filePath("Voyage.tmd3info"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         // Written where a link that leads nowhere points, as any write through a
         // link; refused anywhere else.
         TtmXMLDBManagement xml;
         TtmrWorkBookInfoData info;
         EXPECT_EQ(xml.SaveThumbData(APath, info, 3), AKind == TKind::DanglingLink);
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
         if (AKind == TKind::DanglingLink) {
           EXPECT_EQ(StandsAt(DanglingTarget(APath)), "file");
         }
       }},
      {"a route file handed over",
       [](TScratch& S) { return S.Root.filePath("route.rdml"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         for (const bool enciphered : {true, false}) {
           TDistanceData route;
           EXPECT_FALSE(route.LoadFromRDML(APath, enciphered));
         }
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
      {"an old vessel file",
       [](TScratch& S) { return S.Root.filePath("vessels/Cape Hana.vsl"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         QString text;
         QString error;
         EXPECT_FALSE(ReadOldVesselFileText(APath, text, &error));
         EXPECT_TRUE(error.contains(KindWords(AKind))) << error.toStdString();
         EXPECT_TRUE(text.isEmpty());
       }},
      {"the vessel-list cache",
       [](TScratch&) { return TmvVLS::VesselFileName(QStringLiteral("hana")); },
       [](TScratch&, const QString& APath, TKind AKind) {
         // Neither read nor deleted as an empty cache.
         TmvVLS vls;
         EXPECT_FALSE(vls.LoadFromVesselFile(APath));
         EXPECT_EQ(vls.VesselCount(), 0);
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
      {"the data-protection key file",
       [](TScratch& S) { return S.Root.filePath("keys/protection.key"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         tmDataProtection::TmvFileKeyStore store(APath);
         EXPECT_TRUE(store.Key().isEmpty());
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
      {"the key file of an earlier version",
       [](TScratch& S) { return S.Root.filePath("earlier/protection.key"); },
       [](TScratch& S, const QString& APath, TKind AKind) {
         // Not taken over: a new key is made in the file's place.
         const QString path = S.Root.filePath("keys/protection.key");
         tmDataProtection::TmvFileKeyStore store(path, APath);
         EXPECT_EQ(store.Key().size(), 32);
         EXPECT_EQ(StandsAt(path), "file");
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
      {"a downloaded release file",
       [](TScratch& S) { return S.Downloads() + "a"; },
       [](TScratch& S, const QString& APath, TKind AKind) {
         WriteBytes(S.Downloads() + "updaterTY.dat", TScratch::List("new a", 3219));
         TmvUpdateInstaller installer = S.Installer();
         if (IsBrokenLink(AKind)) {
           // Not downloaded, as when it is missing (the installed file was current):
           // the list goes in, a stays, and the downloads go with the link.
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Installed);
           EXPECT_EQ(ReadBytes(S.Program + "updaterTY.dat"), TScratch::List("new a", 3219));
           EXPECT_EQ(StandsAt(APath), "nothing");
         } else {
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Refused);
           EXPECT_EQ(
               installer.Outcome().Reason,
               QStringLiteral("The download %1 has the wrong size or checksum: nothing is installed.").arg(APath));
           EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
         }
         EXPECT_EQ(ReadBytes(S.Program + "a"), "old a");
       }},
      {"a program file a release replaces",
       [](TScratch& S) { return S.Program + "a"; },
       [](TScratch& S, const QString& APath, TKind AKind) {
         S.Release();
         TmvUpdateInstaller installer = S.Installer();
         if (AKind == TKind::Fifo || AKind == TKind::Socket || AKind == TKind::Folder) {
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Refused);
           EXPECT_EQ(installer.Outcome().Reason,
                     QStringLiteral("%1 cannot be installed: it is no file; nothing is installed.").arg(APath));
           EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
           EXPECT_EQ(ReadBytes(S.Program + "updaterTY.dat"), TScratch::List("old a", 3218));
         } else {
           // A link is replaced, never what it leads to.
           EXPECT_EQ(installer.Run(), TmvUpdateInstaller::TResult::Installed)
               << installer.Outcome().Reason.toStdString();
           EXPECT_EQ(StandsAt(APath), "file");
           EXPECT_EQ(ReadBytes(APath), "new a");
           EXPECT_EQ(ReadBytes(S.Program + "updaterTY.dat"), TScratch::List("new a", 3219));
         }
       }},
      {"the certificate file the service transport trusts",
       [](TScratch& S) { return S.Root.filePath("service.crt"); },
       [](TScratch&, const QString& APath, TKind AKind) {
         // The server takes the connection and never answers: the transfer fails at
         // once on the file, before anything is sent.
         const TSilentPort server;
         ASSERT_NE(server.Port(), 0);
         TmvHttpTransport transport;
         transport.Options.CAFile = APath;
         transport.Options.TimeoutSeconds = 30;
         const TmvTransportResult result = transport.Get(QStringLiteral("https://127.0.0.1:%1/").arg(server.Port()));
         EXPECT_FALSE(result.Ok);
         EXPECT_EQ(result.Error,
                   QStringLiteral("The certificate file \"%1\" cannot be read: %2").arg(APath, KindWords(AKind)));
         EXPECT_EQ(StandsAt(APath), KindStanding(AKind));
       }},
  };
}

}  // namespace tmspecialreaderstest

TEST(SpecialFileInPlaceOfAReadFile, EveryReaderAndCopierReturnsAtOnceAndLeavesItAsItWas) {
  tmspecialfiles::RunRows(tmspecialreaderstest::Rows());
}
