// The vessel list marks a vessel read-only exactly when it was shared to the user
// with read right only: grant "R", matched exactly.

#include "common/types/mvTypesForGEO.h"
#include "vessellist/tmVLS.h"

#include <gtest/gtest.h>

TEST(VLSRights, ReadOnlyOnlyForGrantR) {
  struct Case {
    const char* Grant;
    bool ReadOnly;
  };
  TtmVLS list;
  for (const Case& c : {Case{"R", true}, Case{"RW", false}, Case{"", false}, Case{"r", false}}) {
    SCOPED_TRACE(c.Grant);
    TmvVesselData vessel;
    vessel.ID = 5;
    vessel.Linked = true;
    vessel.Grant = QString::fromLatin1(c.Grant);
    EXPECT_EQ(list.IsReadOnlyVessel(vessel), c.ReadOnly);
  }
}
