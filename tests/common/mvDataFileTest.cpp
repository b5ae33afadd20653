#include "common/system/mvDataFile.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QStringList>

#include <memory>

namespace {

// A data file whose "file" is a list of names: loading reads records one by
// one and fails at a record named "bad", after part of the data is in.
class TestDataFile : public TmvDataFile {
 public:
  using TmvDataFile::TmvDataFile;
  bool CreateFile(TtmSQLConnection*, const QString&, bool) override { return false; }
  bool LoadFromFile(const QString& AFileName, bool AAES256Encrypt) override {
    ++loads;
    lastEncrypted = AAES256Encrypt;
    for (const QString& record : AFileName.split(u',', Qt::SkipEmptyParts)) {
      if (record == "bad") return false;
      records << record;
    }
    if (OnLoaded) OnLoaded(this);
    return true;
  }
  void UnLoad() override {
    ++unloads;
    records.clear();
  }
  QStringList records;
  int loads = 0;
  int unloads = 0;
  bool lastEncrypted = true;
};

TEST(DataFile, LoadReadsTheFileNameUnenciphered) {
  TestDataFile file;
  int loadedEvents = 0;
  file.OnLoaded = [&](QObject* sender) {
    EXPECT_EQ(sender, &file);
    ++loadedEvents;
  };
  file.SetFileName("a,b");
  EXPECT_TRUE(file.Load());
  EXPECT_EQ(file.records, QStringList({"a", "b"}));
  EXPECT_FALSE(file.lastEncrypted);
  EXPECT_EQ(loadedEvents, 1);
}

TEST(DataFile, AFileThatFailsToLoadLeavesNothingLoaded) {
  TestDataFile file;
  file.SetFileName("a,b");
  ASSERT_TRUE(file.Load());
  file.SetFileName("c,bad,d");
  EXPECT_FALSE(file.Load());
  EXPECT_TRUE(file.records.isEmpty());
}

TEST(DataFile, OnlyAChangedNameUnloads) {
  TestDataFile file;
  file.SetFileName("ports.ptd");
  ASSERT_EQ(file.unloads, 1);
  file.records << "loaded";
  file.SetFileName("ports.ptd");
  EXPECT_EQ(file.unloads, 1);
  EXPECT_EQ(file.records.size(), 1);
  // The comparison is exact: other letter case is another name.
  file.SetFileName("PORTS.ptd");
  EXPECT_EQ(file.unloads, 2);
  EXPECT_TRUE(file.records.isEmpty());
  EXPECT_EQ(file.FileName(), "PORTS.ptd");
}

TEST(DataFile, IsFreedWithItsOwner) {
  auto owner = std::make_unique<QObject>();
  QPointer<TestDataFile> file = new TestDataFile(owner.get());
  owner.reset();
  EXPECT_TRUE(file.isNull());
}

}  // namespace
