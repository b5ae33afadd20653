// The order of the vessel manager's rows on a large list: own vessels first, then
// those shared for reading, then those shared for writing, list order within each;
// a row added outside a fill goes straight to its place.

#include "VLSManagerSupport.h"
#include "vessellist/widgets/mvVLSManagerPresenter.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace vlsmanagerordertest {

using tmvlsmanagertest::TManagerRig;

constexpr int kVessels = 10000;

// The kind of the i-th vessel of the list (i from 0), by i % 10: 0 to 5 own, 6
// linked with a grant that names no right (ordered with the own ones), 7 and 8
// linked "R", 9 linked "RW". Its ID is i + 1.
int RankOf(int AIndex) {
  const int k = AIndex % 10;
  return k <= 6 ? 0 : k <= 8 ? 1 : 2;
}

class VLSManagerOrder : public ::testing::Test {
 protected:
  VLSManagerOrder() {
    for (int i = 0; i < kVessels; ++i) {
      const int k = i % 10;
      if (k <= 5) {
        rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(i + 1, QStringLiteral("OWN %1").arg(i + 1)));
      } else {
        rig_.Linked(i + 1, QStringLiteral("SHARED %1").arg(i + 1), k == 6 ? "X" : k <= 8 ? "R" : "RW");
      }
    }
    tmvlsmanagertest::Configure(form_, rig_);
  }

  // The IDs of one rank in list order.
  static QList<int> IDsOfRank(int ARank) {
    QList<int> ids;
    for (int i = 0; i < kVessels; ++i)
      if (RankOf(i) == ARank) ids << i + 1;
    return ids;
  }

  TManagerRig rig_;
  TVLSManagerForm form_;
};

TEST_F(VLSManagerOrder, TenThousandRowsKeepTheOrderOfRightThenList) {
  form_.show();
  tmtest::Turn();
  // Per ten vessels 7 rank with the own ones, 2 read, 1 write: 7,000, 2,000 and
  // 1,000 rows.
  const QList<int> ids = form_.RowIDs();
  ASSERT_EQ(ids.size(), kVessels);
  EXPECT_EQ(ids, IDsOfRank(0) + IDsOfRank(1) + IDsOfRank(2));
  // The edges by hand: the last own-rank vessel is i = 9996 (ID 9997); the reads
  // start at i = 7 (ID 8) and end at i = 9998 (ID 9999); the writes start at i = 9
  // (ID 10) and end at i = 9999 (ID 10000).
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[6999], 9997);
  EXPECT_EQ(ids[7000], 8);
  EXPECT_EQ(ids[8999], 9999);
  EXPECT_EQ(ids[9000], 10);
  EXPECT_EQ(ids[9999], 10000);
  EXPECT_EQ(form_.CellText(6999, TVLSManagerForm::colGrant), "");
  EXPECT_EQ(form_.CellText(7000, TVLSManagerForm::colGrant), "Read");
  EXPECT_EQ(form_.CellText(9000, TVLSManagerForm::colGrant), "Write");
  EXPECT_EQ(form_.CellText(9999, TVLSManagerForm::colSEQ), "10000");
  EXPECT_EQ(form_.StatusPanel(0)->text(), "Total : 10,000");
  EXPECT_EQ(form_.GetFocusedVesselID(), 1);

  // Shown again (a search cleared): the same rows in the same order.
  form_.Presenter()->ShowFolder(TmvVLSManagerPresenter::kAllVesselsFolder);
  EXPECT_EQ(form_.RowIDs(), ids);
}

TEST_F(VLSManagerOrder, ARowAddedOutsideAFillGoesToItsPlace) {
  form_.show();
  tmtest::Turn();
  // After the last row of its rank: a "Read" vessel at row 9,000 (before the
  // writes), an own one at row 7,000 (before the reads), a "Write" one last.
  TmvVesselData* read = rig_.Linked(20001, "NEW READ", "R");
  TmvVesselData* own = rig_.Rig.VLS.AddVessel(tmvlstest::Vessel(20002, "NEW OWN"));
  TmvVesselData* write = rig_.Linked(20003, "NEW WRITE", "RW");
  form_.AddVessel(read);
  form_.AddVessel(own);
  form_.AddVessel(write);
  const QList<int> ids = form_.RowIDs();
  ASSERT_EQ(ids.size(), kVessels + 3);
  EXPECT_EQ(ids[7000], 20002);
  EXPECT_EQ(ids[7001], 8);
  // The read went in at 9,000 and moved one down with the own row.
  EXPECT_EQ(ids[9001], 20001);
  EXPECT_EQ(ids[9002], 10);
  EXPECT_EQ(ids[kVessels + 2], 20003);
  EXPECT_EQ(form_.CellText(9001, TVLSManagerForm::colGrant), "Read");
}

}  // namespace vlsmanagerordertest
