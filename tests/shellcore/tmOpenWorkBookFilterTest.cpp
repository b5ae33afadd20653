// The filters over collected summaries and the model's reading of the results.

#include "shell/core/tmOpenWorkBookDataUtility.h"
#include "shell/core/tmOpenWorkBookModel.h"

#include <gtest/gtest.h>

namespace {

TtmrSheetInfoData Sheet(const char* AMV, const char* ACargo, bool AIsUse = true) {
  TtmrSheetInfoData sheet;
  sheet.MV = QString::fromLatin1(AMV);
  sheet.Cargo = QString::fromLatin1(ACargo);
  sheet.IsUse = AIsUse;
  return sheet;
}

TtmrWorkBookInfoData Book(const char* AName, std::vector<TtmrSheetInfoData> ASheets) {
  TtmrWorkBookInfoData book;
  book.FileName = QString::fromLatin1(AName);
  book.InfoList = std::move(ASheets);
  return book;
}

// Two folders: /r holds star.tmd3 (two used sheets and one unused) and idle.tmd3 (no
// used sheet); /r/s holds coal.tmd3.
TtmrOpenWorkBookData Listing() {
  TtmrOpenWorkBookData data;
  TtmrThumbData root;
  root.DirectoryPath = QStringLiteral("/r");
  root.List.push_back(Book("star.tmd3", {Sheet("PANAMAX STAR", "Iron Ore"),
                                         Sheet("CAPE ROSE", "coal"),
                                         Sheet("PANAMAX SUN", "COAL", false)}));
  root.List.push_back(Book("idle.tmd3", {Sheet("PANAMAX IDLE", "coal", false)}));
  TtmrThumbData sub;
  sub.DirectoryPath = QStringLiteral("/r/s");
  sub.List.push_back(Book("Coal.tmd3", {Sheet("HANDY", "Coal")}));
  data.ThumbList = {root, sub};
  data.IsUseSheet = true;
  return data;
}

TEST(OpenWorkBookFilterTest, SearchesFileNameMVAndCargoWithoutRegardToCase) {
  struct Case {
    const char* Name;
    bool IsSearch;
    const char* FileName;
    const char* MV;
    const char* Cargo;
    // "file:passed sheet M/Vs" per result, in listing order.
    std::vector<std::string> Expected;
  };
  const Case cases[] = {
      // No search: every workbook with its used sheets; idle has none and still shows.
      {"no search", false, "", "", "", {"star.tmd3:PANAMAX STAR,CAPE ROSE", "idle.tmd3:", "Coal.tmd3:HANDY"}},
      // Texts are ignored without the search flag.
      {"texts off", false, "zzz", "zzz", "zzz", {"star.tmd3:PANAMAX STAR,CAPE ROSE", "idle.tmd3:", "Coal.tmd3:HANDY"}},
      // "pan" matches PANAMAX STAR; a workbook without a matching sheet is listed bare.
      {"mv pan", true, "", "pan", "", {"star.tmd3:PANAMAX STAR", "idle.tmd3:", "Coal.tmd3:"}},
      // Cargo "COAL" matches "coal" and "Coal" (the unused PANAMAX SUN stays out).
      {"cargo", true, "", "", "COAL", {"star.tmd3:CAPE ROSE", "idle.tmd3:", "Coal.tmd3:HANDY"}},
      // Both sheet texts must hold.
      {"mv and cargo", true, "", "pan", "ore", {"star.tmd3:PANAMAX STAR", "idle.tmd3:", "Coal.tmd3:"}},
      // The file-name text drops whole workbooks.
      {"file name", true, "COAL", "", "", {"Coal.tmd3:HANDY"}},
      {"file none", true, "nothing", "", "", {}},
  };
  for (const Case& c : cases) {
    TtmrOpenWorkBookData data = Listing();
    data.IsSearch = c.IsSearch;
    data.Search = {QString::fromLatin1(c.FileName), QString::fromLatin1(c.MV),
                   QString::fromLatin1(c.Cargo)};
    ASSERT_TRUE(TtmOpenWorkBookCalculation::CalculateData(
        &data, TtmeServiceVersionType::tmeSvtVersion_V3151))
        << c.Name;
    std::vector<std::string> found;
    for (const TtmrWorkBookInfoData* book : data.SearchList) {
      QStringList mvs;
      for (const TtmrSheetInfoData* sheet : book->SearchList) mvs << sheet->MV;
      found.push_back((book->FileName + u':' + mvs.join(u',')).toStdString());
    }
    EXPECT_EQ(found, c.Expected) << c.Name;
  }
}

TEST(OpenWorkBookFilterTest, ResultsCarryTheirFolderAndUnknownVersionFails) {
  TtmrOpenWorkBookData data = Listing();
  ASSERT_TRUE(TtmOpenWorkBookCalculation::CalculateData(
      &data, TtmeServiceVersionType::tmeSvtVersion_V3000));
  ASSERT_EQ(data.SearchList.size(), 3u);
  EXPECT_EQ(data.SearchList[0]->DirectoryPath, "/r");
  EXPECT_EQ(data.SearchList[2]->DirectoryPath, "/r/s");
  EXPECT_FALSE(TtmOpenWorkBookCalculation::CalculateData(
      &data, TtmeServiceVersionType::tmeSvtDefaultVersion));
  EXPECT_FALSE(TtmOpenWorkBookCalculation_V3000::CalculateData(nullptr));
  EXPECT_FALSE(TtmWorkBookInfoCalculation_V3000::CalculateData(nullptr, true, false, {}));
  // The utility's new record holds that many empty folder entries and no result.
  const TtmrOpenWorkBookData fresh = TtmOpenWorkBookDataUtility::NewData(2);
  EXPECT_EQ(fresh.ThumbList.size(), 2u);
  EXPECT_TRUE(fresh.SearchList.empty());
}

TEST(OpenWorkBookModelTest, EmptyModelAnswersAndDataKeepsTheLists) {
  TtmOpenWorkBookModel model;
  EXPECT_EQ(model.WorkBookInfoListCount(), 0);
  EXPECT_EQ(model.FirstWorkBookInfoIndex(), 0);
  EXPECT_EQ(model.LastWorkBookInfoIndex(), -1);
  EXPECT_EQ(model.GetWorkBookInfoData(0).FileName, QString());
  EXPECT_EQ(model.GetSheetInfoCount(5), 0);
  EXPECT_EQ(model.GetSheetInfoData(0, 0).MV, QString());
  // Without a service nothing can be listed, deleted or moved.
  EXPECT_FALSE(model.CreateData());
  EXPECT_FALSE(model.DeleteFile(QStringLiteral("/r/a.tmd3")));
  EXPECT_FALSE(model.MoveFile(QStringLiteral("/r/a.tmd3"), QStringLiteral("/s/a.tmd3")));

  TtmrOpenWorkBookData data = Listing();
  data.Version = 3218;
  data.DirectoryPath = QStringLiteral("/r");
  data.Search.MV = QStringLiteral("pan");
  model.SetData(data);
  const TtmrOpenWorkBookData read = model.Data();
  EXPECT_EQ(read.Version, 3218);
  EXPECT_EQ(read.DirectoryPath, "/r");
  EXPECT_EQ(read.Search.MV, "pan");
  // The lists are the model's own: none were taken over, none are handed out.
  EXPECT_TRUE(read.ThumbList.empty());
  EXPECT_EQ(model.WorkBookInfoListCount(), 0);
}

}  // namespace
