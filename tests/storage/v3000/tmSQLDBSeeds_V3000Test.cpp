// Seeds of the schema-3000 fuzz target, made from the format's tables: with
// TM_WRITE_FUZZ_SEEDS set to a folder the test writes them there. Each seed also loads
// here, so a seed that stops loading is noticed.

#include "model/tmModelDataType.h"
#include "storage/sqldb/tmSQLDBManagement.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmV3000Fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace tmv3000test;

namespace {

// The order matters: the files are made, their bytes are kept, then both are loaded, and only the
// kept bytes are written out. Reading them after the load would turn the partial seed into a
// completed file.
TEST(SQLDBSeeds3000, SeedsLoad) {
  tmtest::ScopedHome home;
  const QDir folder(home.Path());
  const QString full = folder.filePath(QStringLiteral("full"));
  // Nothing is left out here, so this seed goes straight to the row readers. PORT_SECA_DIST is
  // stored as text with a decimal comma, '12,5', and the load has to accept it.
  MakeFixture(full, {}, {},
              {InsertStatement(QStringLiteral("Vessel_Manager"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("TITLE_NM"), Quote(QStringLiteral("V-1"))},
                                {QStringLiteral("RMRK"), Quote(QStringLiteral("Q2Fmw6k="))}}),
               InsertStatement(QStringLiteral("CARGO_REVENUE"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("CARGO_ID"), QStringLiteral("1")},
                                {QStringLiteral("CARGO_QTY"), QStringLiteral("50000")}}),
               InsertStatement(QStringLiteral("PORT_ROTATION"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("PORT_ID"), QStringLiteral("1")},
                                {QStringLiteral("PORT_SECA_DIST"), Quote(QStringLiteral("12,5"))}}),
               InsertStatement(QStringLiteral("port_charge"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")},
                                {QStringLiteral("PORT_ID"), QStringLiteral("1")},
                                {QStringLiteral("PILOT"), QStringLiteral("300")}}),
               InsertStatement(QStringLiteral("LOADABLE_QUANTITY"),
                               {{QStringLiteral("Sheet_idx"), QStringLiteral("1")},
                                {QStringLiteral("LPDraftQty"), QStringLiteral("30")}})});
  const QString partial = folder.filePath(QStringLiteral("partial"));
  // Two tables and one column are missing, which takes the load through both the creating and the
  // altering part of the completion. The single row sets nothing but its index.
  MakeFixture(partial, {QStringLiteral("OTHER_EXP"), QStringLiteral("port_charge")},
              {QStringLiteral("Vessel_Manager.TALLYMAR_VERSION")},
              {InsertStatement(QStringLiteral("Vessel_Manager"),
                               {{QStringLiteral("SHEET_IDX"), QStringLiteral("1")}})});
  // The files as they were made: loading completes them.
  const QByteArray seeds[] = {tmstoragetest::ReadFile(full), tmstoragetest::ReadFile(partial)};
  // EXPECT lets the second file be checked even when the first one fails.
  for (const QString& path : {full, partial}) {
    TtmrWorkBookData workbook;
    EXPECT_TRUE(TtmSQLDBManagement::LoadData(&workbook, path, 3000)) << path.toStdString();
    EXPECT_EQ(workbook.SheetList.size(), 1u);
  }
  const QByteArray target = qgetenv("TM_WRITE_FUZZ_SEEDS");
  // With the variable unset or empty the test ends here, having checked only that the seeds load.
  if (target.isEmpty()) return;
  const QDir out(QString::fromLocal8Bit(target));
  // Creates the folder itself with any missing parents; an existing one is fine.
  out.mkpath(QStringLiteral("."));
  // The names are fixed and WriteFile truncates, so another run replaces the old seeds.
  tmstoragetest::WriteFile(out.filePath(QStringLiteral("workbook-3000-full")), seeds[0]);
  tmstoragetest::WriteFile(out.filePath(QStringLiteral("workbook-3000-partial")), seeds[1]);
}

}  // namespace
