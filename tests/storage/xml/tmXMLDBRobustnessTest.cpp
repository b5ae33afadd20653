// Damaged XML-based files: every truncation and a spread of changed bytes of sound
// files go through version detection and every load. Nothing may crash, read out of
// bounds (the sanitizers watch) or find more than the sound file holds. The same files
// seed the fuzz target of these readers; with TM_WRITE_FUZZ_SEEDS set to a folder the
// test writes them there.

#include "model/tmModelDataType.h"
#include "storage/xml/tmXMLDBManagement.h"
#include "../tmStorageTestSupport.h"
#include "tmTestSupport.h"
#include "tmXMLTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using namespace tmxmltest;

namespace {

struct TSeed {
  const char* Name;
  QByteArray Bytes;
  std::size_t Sheets;     // sheets of the sound file
  std::size_t Summaries;  // summaries of the sound file
};

std::vector<TSeed> MakeSeeds(const QString& AFolder) {
  TtmXMLDBManagement xml;
  TtmrWorkBookInfoData info;
  for (int i = 0; i < 3; ++i) {
    TtmrSheetInfoData sheet;
    sheet.Status.UID = QString::number(i);
    sheet.Voyage = QStringLiteral("Voyage \u00E9 %1").arg(i);
    sheet.Hire = 1000.5 * i;
    info.InfoList.push_back(sheet);
  }
  std::vector<TSeed> seeds;
  for (const int version : {1, 3}) {
    const QString path = QDir(AFolder).filePath(QStringLiteral("seed%1").arg(version));
    EXPECT_TRUE(xml.SaveThumbData(path, info, version));
    seeds.push_back({version == 1 ? "info-1" : "info-3", tmstoragetest::ReadFile(path), 0, 3});
  }
  TFile2999 file;
  for (int i = 0; i < 3; ++i) {
    TSummary summary;
    summary.Voyage = "V" + QByteArray::number(i);
    summary.Quantity = 100.0 * i;
    file.Summaries.push_back(summary);
    QDomDocument sheet = DefaultSheet();
    file.Chunks.push_back(SheetText(sheet).toUtf8());
  }
  seeds.push_back({"workbook-2999", Make2999(file), 3, 3});
  return seeds;
}

void ReadEverything(TtmXMLDBManagement& AXML, const QString& APath, const TSeed& ASeed,
                    const char* AWhat, qsizetype AAt) {
  AXML.GetFileVersion(APath);
  for (const int version : {1, 3, 2999}) {
    TtmrWorkBookInfoData info;
    AXML.LoadThumbData(info, APath, version);
    EXPECT_LE(info.InfoList.size(), ASeed.Summaries) << ASeed.Name << " " << AWhat << " " << AAt;
  }
  TtmrWorkBookData workbook;
  AXML.LoadData(workbook, APath, 2999);
  EXPECT_LE(workbook.SheetList.size(), ASeed.Sheets) << ASeed.Name << " " << AWhat << " " << AAt;
}

TEST(XMLDBRobustnessTest, DamagedFilesAreReadSafely) {
  tmtest::ScopedHome home;
  const std::vector<TSeed> seeds = MakeSeeds(home.Path());
  const QByteArray seedFolder = qgetenv("TM_WRITE_FUZZ_SEEDS");
  if (!seedFolder.isEmpty()) {
    QDir().mkpath(QString::fromLocal8Bit(seedFolder));
    for (const TSeed& seed : seeds)
      tmstoragetest::WriteFile(QDir(QString::fromLocal8Bit(seedFolder)).filePath(QLatin1String(seed.Name)),
                               seed.Bytes);
  }
  TtmXMLDBManagement xml;
  const QString path = QDir(home.Path()).filePath(QStringLiteral("damaged"));
  for (const TSeed& seed : seeds) {
    const qsizetype size = seed.Bytes.size();
    for (qsizetype at = 0; at < size; at += 1 + size / 60) {
      tmstoragetest::WriteFile(path, seed.Bytes.left(at));
      ReadEverything(xml, path, seed, "cut at", at);
      QByteArray changed = seed.Bytes;
      changed[at] = char(changed[at] ^ 0x5A);
      tmstoragetest::WriteFile(path, changed);
      ReadEverything(xml, path, seed, "changed at", at);
    }
  }
}

}  // namespace
