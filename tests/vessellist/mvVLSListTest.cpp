// The in-memory vessel list: ownership and order, the look-ups that tell own and
// linked vessels of one ID apart, the name filter and the folder tree update.

#include "tmTestSupport.h"
#include "vessellist/mvVLS.h"

#include <gtest/gtest.h>

namespace {

// Sets just the fields these tests look at; the rest keep the defaults of TmvVesselData. AMV may
// be left out, as the look-up and delete tests never read the name.
TmvVesselData Vessel(int AID, bool ALinked, const QString& AUserID, const QString& AMV = {}) {
  TmvVesselData v;
  v.ID = AID;
  v.Linked = ALinked;
  v.UserID = AUserID;
  v.MV = AMV;
  return v;
}

// Two entries share ID 7 and differ in the Linked flag and in the letter case of the user ID, so
// each look-up has to pick the right one of the pair. The pointers AddVessel returns are kept and
// compared by address, which shows that the list hands out its own records and not equal copies.
TEST(VLSList, OwnAndLinkedVesselsOfOneID) {
  TmvVLS list;
  const PmvVesselData own = list.AddVessel(Vessel(7, false, QStringLiteral("owner7")));
  const PmvVesselData linked = list.AddVessel(Vessel(7, true, QStringLiteral("Owner7")));
  list.AddVessel(Vessel(8, false, QStringLiteral("owner7")));
  ASSERT_EQ(list.VesselCount(), 3);

  EXPECT_EQ(list.GetVesselID(7), own);  // the one nearer the start
  EXPECT_EQ(list.GetVesselID(9), nullptr);
  EXPECT_EQ(list.IndexOfVessel(7, false), 0);
  EXPECT_EQ(list.IndexOfVessel(7, true), 1);
  // ID 8 is in the list but not as a linked vessel: ID and flag must both match, or the answer is
  // -1.
  EXPECT_EQ(list.IndexOfVessel(8, true), -1);
  EXPECT_EQ(list.GetVesselByIndex(1), linked);
  // With three entries, 3 is the first index past the end; an index out of range on either side
  // gives null.
  EXPECT_EQ(list.GetVesselByIndex(3), nullptr);
  EXPECT_EQ(list.GetVesselByIndex(-1), nullptr);
  // Letter case counts.
  EXPECT_EQ(list.UserVesselCount(QStringLiteral("owner7")), 2);
  EXPECT_EQ(list.UserVesselCount(QStringLiteral("Owner7")), 1);
  EXPECT_EQ(list.UserVesselCount(QStringLiteral("OWNER7")), 0);

  // By ID, the entry nearest the end goes: the linked one at 1.
  list.DeleteVessel(7);
  // One call removes a single entry although two have ID 7, so the count goes from 3 to 2 and
  // vessel 8 moves from index 2 to 1.
  ASSERT_EQ(list.VesselCount(), 2);
  EXPECT_EQ(list.GetVesselByIndex(0), own);  // the survivor keeps its address
  EXPECT_EQ(list.IndexOfVessel(7, true), -1);
  EXPECT_EQ(list.GetVesselByIndex(1)->ID, 8);
  list.DeleteVessel(99);  // nothing matches: nothing happens
  EXPECT_EQ(list.VesselCount(), 2);
}

TEST(VLSList, DeleteByUserAndClear) {
  TmvVLS list;
  list.AddVessel(Vessel(1, false, QStringLiteral("a")));
  list.AddVessel(Vessel(2, true, QStringLiteral("b")));
  list.AddVessel(Vessel(3, false, QStringLiteral("a")));
  list.AddVessel(Vessel(4, true, QStringLiteral("A")));
  // The overload taking a user ID removes every match, unlike the one taking a vessel ID: 1 and 3
  // go, while 4 stays because "A" is not "a".
  list.DeleteVessel(QStringLiteral("a"));
  ASSERT_EQ(list.VesselCount(), 2);
  EXPECT_EQ(list.GetVesselByIndex(0)->ID, 2);  // order kept
  EXPECT_EQ(list.GetVesselByIndex(1)->ID, 4);
  list.ClearVesselList();
  EXPECT_EQ(list.VesselCount(), 0);
  // List operations leave the change flag alone.
  EXPECT_FALSE(list.ChangeVesselInfo());
}

TEST(VLSList, NewVesselIsEmptyAndOwnedOnceAdded) {
  TmvVLS list;
  std::unique_ptr<TmvVesselData> fresh = TmvVLS::NewVessel();
  EXPECT_EQ(*fresh, TmvVesselData{});
  // Taken before the move, since the unique_ptr is null afterwards. AddVessel must return this
  // same address: it takes over the object instead of copying it.
  TmvVesselData* raw = fresh.get();
  EXPECT_EQ(list.AddVessel(std::move(fresh)), raw);
  // Later additions do not move earlier records.
  for (int i = 0; i < 100; ++i) list.AddVessel(Vessel(i, false, {}));
  EXPECT_EQ(list.GetVesselByIndex(0), raw);
  // A null record is refused and not stored, so the count below is 1 + 100 = 101.
  EXPECT_EQ(list.AddVessel(std::unique_ptr<TmvVesselData>()), nullptr);
  EXPECT_EQ(list.VesselCount(), 101);
}

TEST(VLSList, NameFilterIsACaseInsensitivePrefix) {
  TmvVLS list;
  TmvVesselData alpha = Vessel(1, false, {}, QStringLiteral("Alpha"));
  alpha.DWT = 52300.4;
  list.AddVessel(alpha);
  TmvVesselData almeria = Vessel(2, true, {}, QStringLiteral("ALMERIA"));
  almeria.DWT = 1234567.5;  // rounds half away from zero
  list.AddVessel(almeria);
  // Contains "al" but does not start with it, so the filter below finds two rows, not three.
  list.AddVessel(Vessel(3, false, {}, QStringLiteral("Beta al")));

  // The locale is passed in explicitly, so the expected DWT text does not depend on the machine's
  // settings.
  const QLocale english(QLocale::English, QLocale::UnitedStates);
  const std::vector<TmvVesselListRow> rows = list.VesselListFilter(QStringLiteral("al"), english);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Caption, QStringLiteral("Alpha"));
  EXPECT_EQ(rows[0].DWTText, QStringLiteral("52,300"));
  EXPECT_EQ(rows[0].Vessel, list.GetVesselByIndex(0));
  EXPECT_EQ(rows[1].Caption, QStringLiteral("ALMERIA"));
  EXPECT_EQ(rows[1].DWTText, QStringLiteral("1,234,568"));
  EXPECT_EQ(rows[1].Vessel, list.GetVesselByIndex(1));

  EXPECT_EQ(list.VesselListFilter(QStringLiteral("ALPHA"), english).size(), 1u);
  EXPECT_TRUE(list.VesselListFilter(QStringLiteral("lpha"), english).empty());
  // An empty filter gives no rows, although an empty string is a prefix of every name.
  EXPECT_TRUE(list.VesselListFilter(QString(), english).empty());
  // The locale's group separator.
  const QLocale german(QLocale::German, QLocale::Germany);
  // "alp" fits Alpha but not ALMERIA, so row 0 is Alpha.
  EXPECT_EQ(list.VesselListFilter(QStringLiteral("alp"), german)[0].DWTText, QStringLiteral("52.300"));
}

TEST(VLSList, FolderTreeUpdate) {
  // Nodes are the captions already in the tree, root first; Folders gives one vessel per entry;
  // Added is what the tree still lacks.
  struct Case {
    const char* Name;
    QStringList Nodes;
    QStringList Folders;
    QStringList Added;
  };
  // In the first case " Bulk" and "Bulk" trim to one folder and "Vessel Data" is the root itself,
  // which leaves Bulk and Tankers to add.
  const Case cases[] = {
      {"root renamed, blanks and duplicates folded",
       {QStringLiteral("vessel data")},
       {QStringLiteral(" Bulk"), QStringLiteral("Bulk"), QStringLiteral("Tankers"),
        QStringLiteral("Vessel Data")},
       {QStringLiteral("Bulk"), QStringLiteral("Tankers")}},
      {"empty tree", {}, {QStringLiteral("Tankers")}, {QStringLiteral("Tankers")}},
      {"existing folders are not added again, letter case counts",
       {QStringLiteral("Vessel Data"), QStringLiteral(" Bulk ")},
       {QStringLiteral("Bulk"), QStringLiteral("bulk")},
       {QStringLiteral("bulk")}},
      {"an empty folder name is a folder of its own",
       {QStringLiteral("Vessel Data")},
       {QString(), QStringLiteral("  ")},
       {QString()}},
      {"the old root caption is no folder any more",
       {QStringLiteral("My Vessels")},
       {QStringLiteral("My Vessels")},
       {QStringLiteral("My Vessels")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TmvVLS list;
    for (const QString& folder : c.Folders) {
      TmvVesselData v;
      v.TreeListName = folder;
      list.AddVessel(v);
    }
    const TmvVesselFolders folders = list.SearchVesselList(c.Nodes);
    EXPECT_EQ(folders.RootCaption, QStringLiteral("Vessel Data"));
    // QStringList equality compares position by position, so the order of the added folders is
    // checked too.
    EXPECT_EQ(folders.Added, c.Added);
  }
}

}  // namespace
