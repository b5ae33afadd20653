// Listing a folder of 200 workbooks for the open-workbook browser: from their
// workbook-info documents (the usual case), and as baseline the same folder without
// documents, where every workbook file is opened and a document write is queued.
// The background writes are waited for outside the timed part.

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "model/service/tmDBService.h"
#include "model/service/tmOnlineInterfaces.h"
#include "model/service/tmSessionService.h"
#include "model/service/tmWorkBookService.h"
#include "model/tmDataUtility.h"
#include "model/tmModelDataType.h"
#include "shell/core/tmOpenWorkBookService.h"
#include "storage/tmDBStorage.h"
#include "storage/xml/tmXMLDBManagement.h"

namespace {

// Also the count that each listing must return; the three-digit file names leave room for up to
// 1,000.
constexpr int kWorkbooks = 200;
constexpr int kProgramVersion = 3218;

// A session that is signed on from the start, so the services can be wired up without a real
// sign-on.
class BenchUser : public ItmSession {
 public:
  bool IsSignOn() const override { return true; }
  TtmrSession SessionData() const override { return {QStringLiteral("bench"), {}, {}}; }
};

// A temporary folder of workbooks with the services needed to save and list them. The services are
// connected by pointers to sibling members, so the object must stay where it was built. Members
// are destroyed in reverse order: the two workbook services go before the database service they
// use, and the folder goes last.
struct TtmBenchFolder {
  TtmBenchFolder() {
    session.SetSession(&user);
    db.SetSQLDB(&sql);
    db.SetXMLDB(&xml);
    db.SetFileManagement(&backups);
    db.SetSession(&session);
    workbooks.SetDB(&db);
    service.SetDB(&db);
    TtmrWorkBookData workbook = TtmWorkBookDataUtility::NewData(3, 0);
    workbook.FileVersion = 3210;
    workbook.DataVersion = 3151;
    for (TtmrSheetData& sheet : workbook.SheetList) {
      sheet.MV = QStringLiteral("PANAMAX STAR");
      sheet.IsUse = true;
    }
    // One workbook is saved and then copied with its info document, so all 200 entries have the
    // same content and differ only in name.
    const QString seed = Path(QStringLiteral("seed.tmd3"));
    workbooks.SaveData(seed, QString(), workbook);
    for (int i = 0; i < kWorkbooks; ++i) {
      // The number is padded to three digits: 7 gives "w007.tmd3" with the document
      // "w007.tmd3info".
      const QString name = QStringLiteral("w%1.tmd3").arg(i, 3, 10, QChar(u'0'));
      QFile::copy(seed, Path(name));
      QFile::copy(seed + QStringLiteral("info"), Path(name + QStringLiteral("info")));
    }
    // The seed must go, or the folder would hold 201 workbooks and the count check would fail.
    QFile::remove(seed);
    QFile::remove(seed + QStringLiteral("info"));
  }
  QString Path(const QString& AName) const { return dir.path() + u'/' + AName; }
  // Waiting comes first: a write still queued from the last listing could otherwise put a document
  // back after its removal. The filter includes hidden files, which entryList would leave out by
  // default.
  void RemoveDocuments() {
    service.WaitForPendingWrites();
    for (const QString& name : QDir(dir.path()).entryList({"*.tmd3info"}, QDir::Files | QDir::Hidden))
      QFile::remove(Path(name));
  }
  // Each call starts with a fresh request, so the returned size counts the entries of this listing
  // alone.
  std::size_t List() {
    TtmrOpenWorkBookData data;
    data.Version = kProgramVersion;
    data.IsUseSheet = true;
    data.DirectoryPath = dir.path();
    service.CreateData(&data);
    return data.SearchList.size();
  }

  QTemporaryDir dir;
  BenchUser user;
  TtmSessionService session;
  TtmSQLDBStorage sql;
  TtmXMLDBManagement xml;
  TtmFileStorage backups;
  TtmDBService db;
  TtmWorkBookService workbooks;
  TtmOpenWorkBookService service;
};

// The folder is built before the timed loop and its documents are left in place, so each iteration
// lists the same prepared state.
void BM_ListFromDocuments(benchmark::State& state) {
  TtmBenchFolder folder;
  for (auto _ : state) {
    if (folder.List() != std::size_t(kWorkbooks)) state.SkipWithError("not every workbook listed");
  }
}
BENCHMARK(BM_ListFromDocuments)->Unit(benchmark::kMillisecond);

void BM_ListWithoutDocuments(benchmark::State& state) {
  TtmBenchFolder folder;
  for (auto _ : state) {
    // Each listing queues new documents, so they are removed again before the next one. The pause
    // keeps both the removal and the wait for earlier writes out of the measured time.
    state.PauseTiming();
    folder.RemoveDocuments();
    state.ResumeTiming();
    if (folder.List() != std::size_t(kWorkbooks)) state.SkipWithError("not every workbook listed");
  }
  // The last listing's writes have no later RemoveDocuments() to wait for them, so they are
  // finished here, before the folder is deleted.
  folder.service.WaitForPendingWrites();
}
BENCHMARK(BM_ListWithoutDocuments)->Unit(benchmark::kMillisecond);

}  // namespace
